/*
 * Checks when the result overlays open and close, by stepping engine time past each deadline.
 * Every test builds its overlay inactive, fills in its fields, activates it and then triggers it,
 * either through a mount change or through Display. The timings are picked to fall just before or
 * just after a deadline.
 */
#include <string>

#include "camp/dinos/DinoInventoryController.h"
#include "core/scene/SceneCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "screens/results/ResultOverlays.h"
#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

class OverlayTest : public WorldTest {
protected:
    // Returns the overlay still inactive, so the caller can set the fields of its own type before
    // activating it.
    template <class T>
    T* Overlay(const std::string& name) {
        engine::Canvas* canvas = engine::UI::CreateCanvas(name + "Canvas");
        engine::GameObject* root = engine::UI::CreateElement(name, canvas->transform());
        root->SetActive(false);
        T* overlay = root->AddComponent<T>();
        overlay->Container = engine::UI::CreateElement("Container", root->transform());
        // The type of overlay depends on T, so the template keyword is needed for the call to
        // parse.
        overlay->Container->template AddComponent<engine::Image>();
        return overlay;
    }
};

TEST_F(OverlayTest, AFirstRideShowsTheMountTamedOverlayOnceAndItClosesByItself) {
    auto* overlay = Overlay<MountTamedOverlayController>("MountTamed");
    overlay->OverlayDuration = 2.0f;
    overlay->TamedCounter = engine::UI::CreateElement("Counter", overlay->Container->transform())->AddComponent<engine::Text>();
    overlay->gameObject()->SetActive(true);

    PlayerMountSwapper::Instance().SetMount("dino_u_0", true);
    EXPECT_TRUE(SceneCache::Instance().IsAnyPanelOpen());
    engine::Engine::StepFrames(2);
    EXPECT_TRUE(overlay->IsOpen());
    int adults = 0; // owned kinds at their last stage (the starter comes grown)
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos()) adults += dino->IsMaxStage() ? 1 : 0;
    EXPECT_EQ(overlay->TamedCounter->text(),
              std::to_string(adults) + "/" + std::to_string(DataLoader::Instance().DinoData.size()));
    // Just past the duration of 2 s; the overlay must also stop counting as an open panel.
    engine::Engine::StepSeconds(2.1);
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen());

    // Riding the starter in between makes the next call a real change of mount, so only the
    // earlier ride can keep the overlay shut.
    PlayerMountSwapper::Instance().SetMount("dino_c_0", true); // ridden before (the starter)
    PlayerMountSwapper::Instance().SetMount("dino_u_0", true); // ridden before
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(overlay->IsOpen());
}

TEST_F(OverlayTest, TheDefeatOverlayOpensAfterItsDelayAndWaitsForItsButton) {
    auto* defeat = Overlay<DefeatOverlayController>("Defeat");
    defeat->CloseButton = engine::UI::CreateElement("Close", defeat->Container->transform())->AddComponent<engine::Button>();
    defeat->gameObject()->SetActive(true);
    // With a delay of 1 s it is still shut at 0.9 s and open at 1.1 s.
    defeat->Display(1.0f);
    engine::Engine::StepSeconds(0.9);
    EXPECT_FALSE(defeat->IsOpen());
    engine::Engine::StepSeconds(0.2);
    EXPECT_TRUE(defeat->IsOpen());
    engine::Engine::StepSeconds(10.0);
    EXPECT_TRUE(defeat->IsOpen());
    defeat->CloseButton->Click();
    EXPECT_FALSE(defeat->IsOpen());
}

TEST_F(OverlayTest, AnAnnouncementShownAgainWhileOpenKeepsTheFirstScheduledClose) {
    auto* overlay = Overlay<RegionDiscoveredOverlayController>("Region");
    overlay->OverlayDuration = 2.0f;
    overlay->gameObject()->SetActive(true);
    overlay->Display();
    engine::Engine::StepSeconds(1.0);
    ASSERT_TRUE(overlay->IsOpen());
    overlay->Display(); // already open: nothing, and no second close scheduled
    // 2.1 s after the first Display. A close counted from the second one would come only at 3 s.
    engine::Engine::StepSeconds(1.1);
    EXPECT_FALSE(overlay->IsOpen()) << "closed by the first display's close, on time";

    // Closed early by other code, then shown again: the first display's close still comes.
    overlay->Display();
    engine::Engine::StepSeconds(0.5);
    overlay->Close();
    engine::Engine::StepSeconds(0.5);
    overlay->Display();
    // Counted from the display before the early close, the overlay reopens at 1 s and is checked
    // at 2.2 s. The first close, due at 2 s, has shut it by then; the reopening's own would fall
    // at 3 s.
    engine::Engine::StepSeconds(1.2);
    EXPECT_FALSE(overlay->IsOpen()) << "the early display's close falls 2 s after it";
}

} // namespace
} // namespace game::testing
