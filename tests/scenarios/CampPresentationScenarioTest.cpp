// What the camp shows and plays around the main road, seen through play: the
// camp music, a sound as a panel opens and a click as a button is pressed, the
// dinosaur portraits of the level-up screens, the camera flying to what a level
// opened (the buildings that unlock at it, the landmark the healed land reaches),
// and the order widget and labels of a building's order box.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "camp/buildings/BuildingController.h"
#include "camp/orders/OrderBox.h"
#include "camp/orders/OrderComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Find.h"
#include "engine/render/Camera.h"
#include "engine/util/Format.h"
#include "fx/render/TextureCameraRenderer.h"
#include "screens/levelup/FeatureUnlockOverlay.h"
#include "screens/levelup/LevelUpCards.h"
#include "screens/levelup/LevelUpPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/OrderContextUI.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/camera/HighlightableObject.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using scenario::SavedValue;
using support::GameHarness;

/// A sound whose clip name starts with `clip` is playing now (into `group` when given).
bool Sounding(std::string_view clip, std::string_view group = {}) {
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
        if (!source->isPlaying() || !source->clip() || !source->clip()->name().starts_with(clip)) continue;
        if (group.empty() ||
            (source->outputAudioMixerGroup() && source->outputAudioMixerGroup()->name() == group))
            return true;
    }
    return false;
}

game::BuildingController* Building(std::string_view id) {
    for (auto* b : engine::FindObjectsOfType<game::BuildingController>(true)) {
        if (b->Id == id) return b;
    }
    return nullptr;
}

/// Steps frames until the panel shows (at most `seconds`); true when it did.
bool StepUntilOpen(GameHarness& game, const game::IGamePanelController& panel, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !panel.IsOpen(); ++frame)
        game.StepFrames(1);
    return panel.IsOpen();
}

/// Plays the camera's highlight sequence to its end; the highlightable objects the camera
/// rig came to stand over on the way (by object name).
std::set<std::string> WatchFlights(GameHarness& game) {
    std::set<std::string> visited;
    auto* highlight = game::CameraHighlightController::Instance();
    const auto targets = engine::FindObjectsOfType<game::HighlightableObject>();
    for (int frame = 0; frame < 60 * 60 && highlight->IsAnimating(); ++frame) {
        game.StepFrames(1);
        engine::Vector3 rig = game::CameraController::Instance()->transform()->position();
        for (game::HighlightableObject* target : targets) {
            engine::Vector3 d = target->transform()->position() - rig;
            d.y = 0;
            if (d.magnitude() < 0.05f) visited.insert(target->gameObject()->name());
        }
    }
    game.StepFrames(2); // the player takes the controls back in its next update
    return visited;
}

/// Walks to the level-0 grove by the spawn and fells it, as the console's main road does.
void FellTheGrove(GameHarness& game) {
    for (const char* tree :
         {"walk -5.6 -2.1 1.5", "walk -2.4 -5.5 1.5", "walk -1.4 -7.9 1.5", "walk -4.0 -8.6 1.5"}) {
        auto walk = game.Run(tree);
        ASSERT_TRUE(walk.ok) << walk.err;
        game.StepSeconds(12);
    }
}

TEST(CampPresentationScenario, MusicPlaysAndTheFirstLevelUpShowsPortraitsClicksAndFliesToWhatItOpened) {
    GameHarness game;
    BootToCamp(game);

    // The camp's track plays on the music group soon after the camp opens.
    EXPECT_TRUE(Sounding("music_camp", "Background"));

    game::BuildingController* firePit = Building("fire_pit");
    game::BuildingController* lumberHut = Building("lumber_hut");
    ASSERT_NE(firePit, nullptr);
    ASSERT_NE(lumberHut, nullptr);
    EXPECT_FALSE(firePit->IsBuildingUnlocked()) << "both open at the first level-up";
    EXPECT_FALSE(lumberHut->IsBuildingUnlocked());
    EXPECT_FALSE(firePit->OrderBox->gameObject()->activeSelf());

    // The first level-up: the panel opens with its sound...
    ASSERT_TRUE(game.Run("cheat xp 100").ok);
    auto* panel = game::LevelUpPanelController::Instance();
    ASSERT_TRUE(StepUntilOpen(game, *panel, 5.0));
    game.StepFrames(1);
    EXPECT_TRUE(Sounding("panel_open"));

    // ...and its dinosaur card shows the portrait the texture camera rendered into it.
    for (int i = 0; i < 12 && !panel->sequenceDone(); ++i)
        game.StepSeconds(0.5);
    ASSERT_TRUE(panel->sequenceDone());
    auto* renderer = game::TextureCameraRenderer::Instance();
    ASSERT_NE(renderer, nullptr) << "the camp has a portrait camera";
    // (One card for each dinosaur still to come, as far as the panel has room.)
    std::set<uint64_t> cardTextures;
    for (auto* card : engine::FindObjectsOfType<game::LevelUpDinoComponent>()) {
        if (card->DinoRenderFront && card->DinoRenderFront->texture)
            cardTextures.insert(card->DinoRenderFront->texture->id());
    }
    ASSERT_FALSE(cardTextures.empty());
    bool portrait = false;
    for (const engine::CameraRenderRecord& record : renderer->Camera->renderHistory()) {
        if (!cardTextures.contains(record.targetId)) continue;
        for (const engine::RenderedItem& item : record.items)
            portrait |= item.objectName.starts_with("dino_c_1");
    }
    EXPECT_TRUE(portrait) << "the level's new dinosaur was drawn into its card's texture";
    EXPECT_EQ(renderer->Camera->targetTexture(), nullptr) << "the camera lets go of the texture";

    // Continue clicks.
    ASSERT_TRUE(game.TapUI("Canvas/Panels/levelup_panel/Container/Continue").ok);
    EXPECT_TRUE(Sounding("button_click"));
    EXPECT_FALSE(panel->IsOpen());

    // The feature page of the new dinosaur has its portrait too; its Continue clicks as well.
    auto* overlay = game::FeatureUnlockOverlay::Instance();
    ASSERT_TRUE(StepUntilOpen(game, *overlay, 3.0));
    bool clicked = false;
    for (int i = 0; i < 10 && overlay->IsOpen(); ++i) {
        game.StepSeconds(0.5);
        if (game.TapUI("Canvas/Panels/feature_unlock_overlay/Container/Continue").ok)
            clicked |= Sounding("button_click");
    }
    ASSERT_FALSE(overlay->IsOpen());
    EXPECT_TRUE(clicked);
    ASSERT_TRUE(overlay->DinoRender && overlay->DinoRender->texture);
    EXPECT_EQ(renderer->Camera->lastRender()->targetId, overlay->DinoRender->texture->id());

    // Once the circle has grown, the camera flies to both buildings that the level opened,
    // holding the player meanwhile, and then gives the player back.
    for (int i = 0; i < 20 && !game::CameraHighlightController::Instance()->isAnimating; ++i)
        game.StepSeconds(0.5);
    EXPECT_TRUE(game::PlayerController::Instance()->DisableControl);
    const std::set<std::string> flights = WatchFlights(game);
    EXPECT_TRUE(flights.contains("FirePit")) << "flights: " << flights.size();
    EXPECT_TRUE(flights.contains("LumberHut"));
    EXPECT_FALSE(flights.contains("StoneQuarry")) << "it opens at the next level";
    EXPECT_FALSE(game::PlayerController::Instance()->DisableControl);
    EXPECT_TRUE(firePit->IsBuildingUnlocked());
    EXPECT_TRUE(firePit->OrderBox->gameObject()->activeSelf());

    // The second level: the quarry opens, and the healed land reaches the standing stones,
    // which the camera shows once (the inclusion is saved).
    ASSERT_TRUE(game.Run("cheat xp 120").ok);
    ASSERT_TRUE(StepUntilOpen(game, *panel, 5.0));
    for (int i = 0; i < 12 && !panel->sequenceDone(); ++i)
        game.StepSeconds(0.5);
    ASSERT_TRUE(game.TapUI("Canvas/Panels/levelup_panel/Container/Continue").ok);
    for (int i = 0; i < 10 && StepUntilOpen(game, *overlay, 2.0); ++i) {
        game.StepSeconds(0.5);
        game.TapUI("Canvas/Panels/feature_unlock_overlay/Container/Continue");
    }
    for (int i = 0; i < 20 && !game::CameraHighlightController::Instance()->isAnimating; ++i)
        game.StepSeconds(0.5);
    const std::set<std::string> second = WatchFlights(game);
    EXPECT_TRUE(second.contains("StoneQuarry"));
    EXPECT_TRUE(second.contains("StandingStones"));
    EXPECT_FALSE(second.contains("LumberHut")) << "a building is shown once, when it opens";
    EXPECT_EQ(SavedValue(game, "included_3001"), "true");
}

TEST(CampPresentationScenario, TheFirePitsOrderWidgetShowsItsLinesAndTheBoxItsNameAndLevels) {
    GameHarness game;
    BootToCamp(game);
    ASSERT_TRUE(game.Run("cheat xp 100").ok); // the fire pit opens at the first level-up
    auto* panel = game::LevelUpPanelController::Instance();
    ASSERT_TRUE(StepUntilOpen(game, *panel, 5.0));
    for (int i = 0; i < 12 && !panel->sequenceDone(); ++i)
        game.StepSeconds(0.5);
    ASSERT_TRUE(game.TapUI("Canvas/Panels/levelup_panel/Container/Continue").ok);
    auto* overlay = game::FeatureUnlockOverlay::Instance();
    for (int i = 0; i < 10 && StepUntilOpen(game, *overlay, 2.0); ++i) {
        game.StepSeconds(0.5);
        game.TapUI("Canvas/Panels/feature_unlock_overlay/Container/Continue");
    }
    for (int i = 0; i < 20 && !game::CameraHighlightController::Instance()->isAnimating; ++i)
        game.StepSeconds(0.5);
    WatchFlights(game);

    game::BuildingController* firePit = Building("fire_pit");
    ASSERT_NE(firePit, nullptr);
    game::OrderBox* box = firePit->OrderBox.Get();
    EXPECT_EQ(box->OrderName->text(), "Fire Pit");
    EXPECT_TRUE(box->UnlockedContainer->activeSelf());
    EXPECT_FALSE(box->OrderLevelContainer->activeSelf()) << "level 0 shows no level";
    game::OrderContextUI* widget = nullptr;
    if (auto* attacher = box->GetComponent<game::ContextUIAttacher>())
        widget = dynamic_cast<game::OrderContextUI*>(attacher->contextUI());
    ASSERT_NE(widget, nullptr) << "the fire pit's box carries the order widget";
    EXPECT_FALSE(widget->Container->activeSelf()) << "far from the box, the widget stands back";

    // Near the box the widget shows the order: one line, the 20 wood it still needs.
    const engine::Vector3 at = box->transform()->position();
    auto walk = game.Run(engine::Format("walk {0} {1} 4", at.x, at.z));
    ASSERT_TRUE(walk.ok) << walk.err;
    game.StepSeconds(0.5);
    ASSERT_TRUE(widget->Container->activeInHierarchy());
    EXPECT_TRUE(widget->UnlockedContainer->activeSelf());
    ASSERT_EQ(widget->OrderComponents.size(), 1u);
    EXPECT_TRUE(widget->OrderComponents[0]->gameObject()->activeInHierarchy());
    EXPECT_EQ(widget->OrderComponents[0]->ItemId, "wood");
    EXPECT_EQ(widget->OrderComponents[0]->AmountText->text(), "20");
    EXPECT_EQ(widget->OrderName->text(), "Fire Pit");
    EXPECT_FALSE(widget->OrderLevelContainer->activeSelf());

    // Wood from the grove fills it in one go: the fire pit needs no construction, so its
    // level comes at once, and the next order waits for the player's next level.
    FellTheGrove(game);
    ASSERT_GE(game::InventoryController::Instance().GetAmount("wood"), 20);
    walk = game.Run(engine::Format("walk {0} {1} 0.5", at.x, at.z));
    ASSERT_TRUE(walk.ok) << walk.err;
    for (int i = 0; i < 40 && firePit->level == 0; ++i)
        game.StepSeconds(0.25);
    ASSERT_EQ(firePit->level, 1);
    EXPECT_FALSE(firePit->isUpgradeOngoing());
    EXPECT_EQ(SavedValue(game, "b_level_1002"), "1");
    game.StepSeconds(0.5);
    EXPECT_EQ(widget->OrderLevel->text(), "1");
    EXPECT_TRUE(widget->OrderLevelContainer->activeSelf());
    EXPECT_FALSE(widget->UnlockedContainer->activeSelf()) << "the next order opens at player level 3";
    // The box's own labels: locked, opening at level 3 (counted from 1), level 1.
    EXPECT_TRUE(box->LockedContainer->activeSelf());
    EXPECT_FALSE(box->UnlockedContainer->activeSelf());
    EXPECT_EQ(box->OrderUnlockLevel->text(), "3");
    EXPECT_EQ(box->OrderLevel->text(), "1");
}

} // namespace
