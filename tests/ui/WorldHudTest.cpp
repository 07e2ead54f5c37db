/*
 * Drives the inventory strip, joystick, level badge and held button through the engine loop and
 * the shared inventory and level controllers, then checks what the player would see. Each test
 * builds its elements under the fixture's canvas, fills in the component's references, changes the
 * game state, and reads texts, scales or positions. Where the root starts inactive, the references
 * are in place before activation. The badge animates after its controller has already changed, so
 * many checks depend on exactly how much time was stepped before them.
 */
#include <limits>
#include <set>
#include <string>

#include "core/config/ConfigAssets.h"
#include "core/save/Database.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "fx/audio/AudioController.h"
#include "tests/world/WorldFixture.h"
#include "ui/hud/InventoryHUD.h"
#include "ui/hud/JoystickHUD.h"
#include "ui/hud/PlayerLevelHUD.h"

namespace game::testing {
namespace {

using engine::Vector3;

class HudTest : public WorldTest {
protected:
    // The base set-up goes first, so the canvas is added to the world it leaves behind.
    void SetUp() override {
        WorldTest::SetUp();
        canvas = engine::UI::CreateCanvas("Canvas");
    }
    // The size matters where a test measures or hits the element: the joystick's knob travel comes
    // from the ring's width, and the held button must lie under the injected finger.
    engine::GameObject* Element(const std::string& name, engine::Transform* parent, engine::Vector2 size = {100, 100}) {
        engine::GameObject* go = engine::UI::CreateElement(name, parent);
        engine::RectTransform::Of(go)->SetSizeDelta(size);
        return go;
    }
    // Gives an inventory entry its icon and amount text as children, so the result can serve as a
    // complete template for InventoryHUD.
    InventoryItemComponent* Entry(const std::string& name, engine::Transform* holder) {
        engine::GameObject* go = Element(name, holder);
        auto* entry = go->AddComponent<InventoryItemComponent>();
        entry->Icon = Element("Icon", go->transform())->AddComponent<engine::Image>();
        entry->AmountText = Element("Amount", go->transform())->AddComponent<engine::Text>();
        return entry;
    }
    engine::Canvas* canvas = nullptr;
};

// Entries follow the inventory through its own calls: the test never tells the strip to refresh
// after AddItem or RemoveItems. An ordinary item is visible while some is held, the gems even at
// 0.
TEST_F(HudTest, TheInventoryStripShowsHeldItemsAndAlwaysTheGems) {
    engine::GameObject* root = Element("Inventory", canvas->transform());
    root->SetActive(false);
    auto* hud = root->AddComponent<InventoryHUD>();
    engine::GameObject* templates = Element("Templates", root->transform());
    hud->InventoryItemComponentPrefab = Entry("Item", templates->transform());
    hud->HCInventoryItemComponentPrefab = Entry("Gems", templates->transform());
    // Only the holder is switched off, so the templates stay out of sight while their own active
    // flags remain on.
    templates->SetActive(false);
    hud->ParentContainer = Element("Items", root->transform())->transform();
    root->SetActive(true);

    ASSERT_NE(hud->Entry("meat"), nullptr);
    ASSERT_NE(hud->Entry("hc_item"), nullptr);
    EXPECT_FALSE(hud->Entry("meat")->gameObject()->activeSelf()) << "nothing held: hidden";
    EXPECT_TRUE(hud->Entry("hc_item")->gameObject()->activeSelf());
    EXPECT_EQ(hud->Entry("hc_item")->AmountText->text(), "0");

    auto& inventory = InventoryController::Instance();
    inventory.AddItem("meat", 1999);
    EXPECT_TRUE(hud->Entry("meat")->gameObject()->activeSelf());
    // Amounts are cut, not rounded: 1999 is 1.999 thousand and shows as 1.99K, where rounding
    // would give 2.00K.
    EXPECT_EQ(hud->Entry("meat")->AmountText->text(), "1.99K");
    inventory.RemoveItems("meat", 1999);
    EXPECT_FALSE(hud->Entry("meat")->gameObject()->activeSelf());

    // Hidden for good by ShowOnly, whatever comes later; gems still shown.
    inventory.AddItem("wood", 5);
    hud->ShowOnly({"meat"});
    EXPECT_FALSE(hud->Entry("wood")->gameObject()->activeSelf());
    inventory.AddItem("wood", 5);
    EXPECT_FALSE(hud->Entry("wood")->gameObject()->activeSelf());
    // Naming wood again does not bring it back, so successive ShowOnly calls can narrow the strip
    // but not widen it. The gems stay although neither list names them.
    hud->ShowOnly({"meat", "wood"});
    EXPECT_FALSE(hud->Entry("wood")->gameObject()->activeSelf());
    EXPECT_TRUE(hud->Entry("hc_item")->gameObject()->activeSelf());
}

// Use takes the ring's place first and the drag second. Only the drag's direction sets where the
// knob goes; its distance from the ring's centre is a third of the ring's width.
TEST_F(HudTest, TheJoystickKnobSitsAThirdOfTheRingAwayTowardTheDrag) {
    engine::GameObject* root = Element("Joystick", canvas->transform(), {1080, 1920});
    root->SetActive(false);
    auto* joystick = root->AddComponent<JoystickHUD>();
    engine::GameObject* ring = Element("Outer", root->transform(), {300, 300});
    engine::GameObject* knob = Element("Inner", ring->transform(), {100, 100});
    joystick->OuterCircle = engine::RectTransform::Of(ring);
    joystick->InnerCircle = engine::RectTransform::Of(knob);
    root->SetActive(true);
    // Local position of the ring before any use, which SetDefault has to restore.
    const Vector3 rest = ring->transform()->localPosition();

    joystick->Use({200, 200, 0}, {0, 50, 0}); // before its first frame: nothing
    ExpectNear(ring->transform()->localPosition(), rest);
    engine::Engine::Step();
    EXPECT_TRUE(joystick->isActive());
    joystick->Use({200, 300, 0}, {0, 50, 0});
    ExpectNear(ring->transform()->position(), {200, 300, 0});
    ExpectNear(knob->transform()->position(), {200, 400, 0}); // 300 / 3 up, however far the finger went
    // A zero drag has no direction, so the knob must sit at the ring's centre rather than at an
    // undefined point.
    joystick->Use({200, 300, 0}, {0, 0, 0});
    ExpectNear(knob->transform()->position(), {200, 300, 0});
    joystick->SetDefault();
    ExpectNear(ring->transform()->localPosition(), rest);
    ExpectNear(knob->transform()->localPosition(), {0, 0, 0});
    joystick->SetState(false);
    EXPECT_FALSE(joystick->isActive());
}

// Levels count from 0 inside the controller and from 1 on the badge. The controller changes at
// once, while the badge catches up after a delay, so the checks between steps catch it halfway.
TEST_F(HudTest, TheLevelBadgeCountsExperienceUpAndFillsOnceForSeveralLevels) {
    SetLevels({100, 200, 300, 400});
    engine::GameObject* root = Element("Level", canvas->transform());
    root->SetActive(false);
    auto* badge = root->AddComponent<PlayerLevelHUD>();
    badge->LevelIcon = Element("Icon", root->transform())->transform();
    badge->LevelText = Element("LevelText", root->transform())->AddComponent<engine::Text>();
    badge->XPText = Element("XPText", root->transform())->AddComponent<engine::Text>();
    badge->Slider = Element("Bar", root->transform())->AddComponent<engine::Slider>();
    badge->LevelUpContainer = Element("Banner", root->transform());
    engine::GameObject::Create("Audio")->AddComponent<AudioController>();
    badge->XPAnimationSpeed = 100.0f;
    badge->XPAnimationDelay = 0.5f;
    root->SetActive(true);
    EXPECT_EQ(badge->LevelText->text(), "1");
    EXPECT_EQ(badge->XPText->text(), "0/100");

    auto& levels = PlayerLevelXPController::Instance();
    levels.AddXP(50);
    engine::Engine::StepSeconds(0.4);
    EXPECT_EQ(badge->XPText->text(), "0/100") << "the count waits XPAnimationDelay";
    levels.AddXP(0); // a gain during the wait restarts it
    engine::Engine::StepSeconds(0.4);
    // 0.8 s have passed since the first gain but only 0.4 s since the second, which is less than
    // the 0.5 s delay, so counting has not begun.
    EXPECT_EQ(badge->xpValue, 0.0f);
    engine::Engine::StepSeconds(1.0);
    EXPECT_EQ(badge->XPText->text(), "50/100");
    // The bar holds the share of the current level: 50 of 100 is 0.5.
    EXPECT_NEAR(badge->sliderValue, 0.5f, 1e-4f);

    // Two levels at once: the banner shows, one fill to the new level, then the leftover
    // counts up from 0.
    levels.AddXP(50 + 200 + 40);
    // The badge stood at 50/100. Of the 290 gained, 50 finish level 0 and 200 finish level 1,
    // which leaves 40 towards the 300 of level 2.
    EXPECT_EQ(levels.level(), 2);
    EXPECT_TRUE(badge->LevelUpContainer->activeSelf());
    EXPECT_EQ(badge->XPText->text(), "0/300");
    engine::Engine::StepSeconds(0.2);
    // The experience text already refers to the new level, but the level number waits for the
    // fill.
    EXPECT_EQ(badge->LevelText->text(), "1");
    engine::Engine::StepSeconds(1.5);
    EXPECT_EQ(badge->levelValue, 2);
    EXPECT_EQ(badge->LevelText->text(), "3");
    engine::Engine::StepSeconds(1.5);
    EXPECT_EQ(badge->XPText->text(), "40/300");

    // The last level shows "MAX" as soon as the level-up is handled, and stays so.
    levels.AddXP(260);
    // 40 + 260 fills the 300 of level 2 and reaches level 3, the last of the four, shown as 4.
    ASSERT_TRUE(levels.isMax());
    EXPECT_EQ(badge->XPText->text(), "MAX");
    engine::Engine::StepSeconds(3.0);
    EXPECT_EQ(badge->XPText->text(), "MAX");
    EXPECT_EQ(badge->LevelText->text(), "4");
}

// Guards the banner's rest scale against being taken from a half-finished unfold. If the second
// level-up took the scale of that moment as its target, the banner would stay too small from then
// on.
TEST_F(HudTest, TwoLevelUpsWithinTheBannersUnfoldLeaveItAtItsRestScale) {
    // Five levels of 100 leave room for three level-ups of 100 each: the last one reaches level 3,
    // still below the final level 4.
    SetLevels({100, 100, 100, 100, 100});
    engine::GameObject* root = Element("Level", canvas->transform());
    auto* badge = root->AddComponent<PlayerLevelHUD>();
    badge->LevelUpContainer = Element("Banner", root->transform());
    engine::GameObject::Create("Audio")->AddComponent<AudioController>();
    engine::Transform* banner = badge->LevelUpContainer->transform();
    // The axes differ and two are not 1, so resetting to a uniform or unit scale would be noticed.
    const Vector3 rest(1.2f, 0.8f, 1.0f);
    banner->SetLocalScale(rest);
    auto& levels = PlayerLevelXPController::Instance();
    const auto expectAtRest = [&](const char* when) {
        const Vector3 scale = banner->localScale();
        EXPECT_NEAR(scale.x, rest.x, 1e-4f) << when;
        EXPECT_NEAR(scale.y, rest.y, 1e-4f) << when;
        EXPECT_NEAR(scale.z, rest.z, 1e-4f) << when;
    };

    levels.AddXP(100);
    engine::Engine::StepFrames(3);  // early in the unfold
    // Confirms that the second gain really interrupts the unfold: the height must still be under
    // 0.8 * 0.8 = 0.64.
    ASSERT_LT(banner->localScale().y, rest.y * 0.8f) << "still unfolding";
    levels.AddXP(100);
    engine::Engine::StepSeconds(0.5);
    expectAtRest("after the second unfold");

    engine::Engine::StepSeconds(2.0);  // the banner fades out and hides
    ASSERT_FALSE(badge->LevelUpContainer->activeSelf());
    levels.AddXP(100);
    engine::Engine::StepSeconds(0.5);
    EXPECT_TRUE(badge->LevelUpContainer->activeSelf());
    expectAtRest("a later level-up unfolds it to the same scale");
}

// The icons become children of the badge's root, so the test counts that root's children. At the
// last level no icon is made, not even for a moment.
TEST_F(HudTest, ExperienceIconsFlyToTheBadgeOnlyWhileThePlayerCanStillLevelUp) {
    SetLevels({100, 100});
    auto& templates = PrefabConfig::cache();
    // A reference to the shared prefab cache, not a copy. The saved map is put back at the end so
    // the added template does not reach other tests.
    const auto saved = templates;
    templates["icon_prefab"] = {"icon_prefab"};
    auto& levels = PlayerLevelXPController::Instance();
    levels.BurstXPIcons({540, 960, 0}, 0.5f); // no badge in the scene: nothing, and no crash

    engine::GameObject* root = Element("Level", canvas->transform());
    auto* badge = root->AddComponent<PlayerLevelHUD>();
    badge->LevelIcon = Element("Icon", root->transform())->transform();
    // The badge's own icon is already a child, so the burst is measured as a difference.
    const int before = root->transform()->childCount();
    levels.BurstXPIcons({540, 960, 0}, 0.5f);
    EXPECT_EQ(root->transform()->childCount() - before, PlayerLevelXPController::kBurstIconCount);
    engine::Engine::StepSeconds(3.0);
    EXPECT_EQ(root->transform()->childCount(), before) << "the icons vanish once they arrived";

    // Two levels of 100: one full gain moves from level 0 to level 1, which is the last.
    levels.AddXP(100); // to the last level
    ASSERT_TRUE(levels.isMax());
    levels.BurstXPIcons({540, 960, 0}, 0.5f);
    EXPECT_EQ(root->transform()->childCount(), before);
    templates = saved;
}

} // namespace
} // namespace game::testing

#include "engine/input/InputInjector.h"
#include "world/input/TapAndHoldButton.h"

namespace game::testing {
namespace {

// Holding repeats the click while the finger stays down, and letting go still gives the normal
// click.
TEST_F(HudTest, AHeldButtonRepeatsItsClickEveryTapAndHoldDelay) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* go = Element("Plus", canvas->transform(), {200, 200});
    // Anchored to the canvas's lower left corner, so the anchored position {300, 300} is also the
    // pixel the injected finger touches.
    engine::RectTransform::Of(go)->SetAnchors({0, 0}, {0, 0});
    engine::RectTransform::Of(go)->SetAnchoredPosition({300, 300});
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    auto* hold = go->AddComponent<TapAndHoldButton>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    engine::InputInjector::Tap({300, 300});
    engine::Engine::StepFrames(3);
    EXPECT_EQ(clicks, 1) << "a tap clicks once";
    // Held for 1 s with a 0.15 s delay: the tap's own click on release plus six repeats.
    engine::InputInjector::Hold({300, 300}, 1.0f);
    engine::Engine::StepSeconds(1.1);
    // The counter is not reset after the tap, hence the first 1. One second holds six whole delays
    // of 0.15 s (0.9 s), and the release adds the last 1.
    EXPECT_EQ(clicks, 1 + 6 + 1);
    EXPECT_FALSE(hold->isPressed);
    button->SetInteractable(false);
    // The look is brought up to date by a frame, not by SetInteractable itself.
    engine::Engine::Step();
    EXPECT_EQ(hold->shown, TapAndHoldButton::Look::Disabled);
}

// A save at the largest level an integer holds (the sheet numbers its last level so):
// the badge shows it as the largest number, never wrapped round to a negative one.
TEST_F(HudTest, TheBadgeOfTheLargestLevelShowsItWithoutOverflowing) {
    // The badge normally shows the level plus one, and for this value that sum does not fit into
    // int32_t, so the number itself has to be shown.
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    SetLevels({100, 100});
    LevelXPData top;
    top.level = kMost;
    top.xpThreshold = 100;
    // Added directly to the loaded table, which then jumps from its two ordinary levels to the
    // largest integer.
    DataLoader::Instance().LevelXPData.push_back(top);
    Database::Instance().SetData(PlayerLevelXPController::kLevelKey, kMost, true);
    // Must come after the table and the save are changed: the next Instance() then starts from the
    // saved level, which the assertion below confirms.
    PlayerLevelXPController::ResetForTests();
    auto& levels = PlayerLevelXPController::Instance();
    ASSERT_EQ(levels.level(), kMost);
    EXPECT_TRUE(levels.isMax()) << "no level after the largest";

    engine::GameObject* root = Element("Level", canvas->transform());
    root->SetActive(false);
    auto* badge = root->AddComponent<PlayerLevelHUD>();
    badge->LevelText = Element("LevelText", root->transform())->AddComponent<engine::Text>();
    badge->XPText = Element("XPText", root->transform())->AddComponent<engine::Text>();
    root->SetActive(true);
    EXPECT_EQ(badge->LevelText->text(), "2147483647");
    EXPECT_EQ(badge->XPText->text(), "MAX");
    levels.AddXP(50);
    engine::Engine::StepSeconds(0.5);
    // Experience gained at the last level must not push the shown number past the limit either.
    EXPECT_EQ(badge->LevelText->text(), "2147483647");
}

} // namespace
} // namespace game::testing
