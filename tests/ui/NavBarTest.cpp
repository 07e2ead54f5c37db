// The navigation bar and its feature buttons, built in code: the press rules,
// selection by other code, locks by level (and the lock message), the unlock
// flight of the store alone, and the dots of the dinosaur list, hunting
// grounds and squad buttons. The buttons whose screens are not in the game yet
// are given a recording screen, the way their screens will be found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camp/dinos/DinoInventoryController.h"
#include "core/ScriptableAsset.h"
#include "core/ScriptableInstance.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "engine/object/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/util/Clock.h"
#include "modes/squad/PlayerSquadController.h"
#include "screens/store/StorePanelController.h"
#include "tests/world/WorldFixture.h"
#include "ui/hud/NavBarController.h"
#include "ui/hud/NavBarDinoListButton.h"
#include "ui/hud/NavBarHuntingGroundButton.h"
#include "ui/hud/NavBarSquadButton.h"
#include "ui/hud/NavBarStoreButton.h"
#include "ui/hud/UpgradeNavBarButton.h"
#include "ui/widgets/ContextUIController.h"
#include "ui/widgets/FloatingContextUI.h"
#include "world/camera/CameraHighlightController.h"

namespace game::testing {
namespace {

using engine::GameObject;

/// A feature screen that counts how often it was shown and closed.
class RecordingScreen : public IGamePanelController {
public:
    bool HideBanner() const override { return false; }
    void SetHideBanner(bool) override {}
    // Counts calls even when the screen is already open, so that a button opening it twice shows
    // up in the count.
    void Display() override {
        ++displays;
        open = true;
    }
    void Close() override {
        ++closes;
        open = false;
    }
    bool IsOpen() const override { return open; }
    int displays = 0;
    int closes = 0;
    bool open = false;
};

// The buttons whose screens come later, each with a screen found the way theirs will be.
template <class Base> class Screened : public engine::ComponentT<Screened<Base>, Base> {
public:
    // A null pointer here stands for a feature with no screen, which keeps the button locked
    // whatever the level.
    IGamePanelController* Screen() const override { return screen; }
    // Not owned: the test that sets it keeps the screen alive for as long as the button may be
    // pressed.
    RecordingScreen* screen = nullptr;
};

// SetUp prepares what the bar depends on (level rows, config, camera rig, floating text, store),
// and each test then calls Build with its own starting level. Anything the buttons read at their
// start, such as owned dinosaurs, new marks or replaced level rows, has to be set before Build.
// Levels in the code are zero-based: level 4 is shown to the player as 5.
class NavBarTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Levels 1 and 2 unlock a dinosaur each; the hunting grounds open at level 1.
        SetLevelRows(9, [](LevelXPData& row) {
            if (row.level == 1) row.unlockDinoId = "dino_c_1";
            if (row.level == 2) row.unlockDinoId = "dino_c_2";
        });
        // The shipped thresholds: the store opens at level 2 (shown 3), the dinosaur list at 5,
        // the squad slots at 6, 12 and 20.
        auto config = std::make_shared<GameConfig>();
        config->UnlockStoreAtLevel = 2;
        config->SquadSlotUnlockLevels = {6, 12, 20};
        GameObject* assets = GameObject::Create("Assets");
        // The config asset is added to the map while the object is inactive, so that it is there
        // when the instance is activated.
        assets->SetActive(false);
        assets->AddComponent<ScriptableInstance>()->scriptableMap.push_back(ScriptableAsset::Of(config));
        assets->SetActive(true);
        MakeRig();
        GameObject::Create("Highlight")->AddComponent<CameraHighlightController>();
        canvas_ = engine::UI::CreateCanvas("Canvas");
        canvas_->gameObject()->SetTag("Canvas");
        PoolFloatingText();
        // The store button gets no recording screen; it works on this real panel, which therefore
        // has to exist before the bar is built.
        MakeStore();
    }

    /// The bar: dinosaur list, camp, hunting grounds, store and squad, in that order.
    void Build(int32_t level) {
        // Set before any button exists, so that their first look comes from this level and not
        // from a level-up. That is why a bar built at level 1 shows no hunting dot, although level
        // 1 unlocks a dinosaur.
        PlayerLevelXPController::Instance().Override(level, 0);
        GameObject* root = engine::UI::CreateElement("NavBar", canvas_->transform());
        // The buttons, their screens and the default selection are all assigned before activation,
        // so the bar never starts half filled.
        root->SetActive(false);
        bar_ = root->AddComponent<NavBarController>();
        dinos_ = AddButton<Screened<NavBarDinoListButton>>(root, NavBarButtonType::DinoList);
        dinos_->screen = &dinoScreen_;
        camp_ = AddButton<CampNavBarButton>(root, NavBarButtonType::Camp);
        hunt_ = AddButton<Screened<NavBarHuntingGroundButton>>(root, NavBarButtonType::HuntingGrounds);
        hunt_->screen = &huntScreen_;
        store_ = AddButton<NavBarStoreButton>(root, NavBarButtonType::Store);
        squad_ = AddButton<Screened<NavBarSquadButton>>(root, NavBarButtonType::Squad);
        squad_->screen = &squadScreen_;
        bar_->NavBarButtons = {dinos_, camp_, hunt_, store_, squad_};
        bar_->DefaultSelected = NavBarButtonType::Camp;
        root->SetActive(true);
        // Without this frame the buttons would not have run their start, and the looks and dots
        // read by the tests would not be set yet.
        engine::Engine::StepFrames(1); // the buttons' scene start
    }

    // Builds a button with one child for each look, a dot and an icon, which are the objects that
    // Look, Dot and the flight tests inspect. The children are created here and not looked up, so
    // a new kind of button needs nothing more than its type and, where it uses one, a screen.
    template <class T> T* AddButton(GameObject* root, NavBarButtonType type) {
        GameObject* go = engine::UI::CreateElement(std::string(engine::EnumToName(type)), root->transform());
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<T>();
        button->Type = type;
        button->Button = go->AddComponent<engine::Button>();
        button->LockedState = engine::UI::CreateElement("Locked", go->transform());
        button->NotSelectedState = engine::UI::CreateElement("NotSelected", go->transform());
        button->SelectedState = engine::UI::CreateElement("Selected", go->transform());
        button->Notification = engine::UI::CreateElement("Dot", go->transform());
        button->UnlockedIconAnimation = engine::UI::CreateElement("Icon", go->transform());
        // Off the screen centre (540, 960), so that an unlock flight moves the icon visibly and
        // its return can be measured.
        button->UnlockedIconAnimation->transform()->SetPosition({810, 100, 0});
        return button;
    }

    // Puts one ready-made, inactive text widget into the pool under the key "floating_text". The
    // lock messages end up in its label, where FloatingTexts reads them.
    void PoolFloatingText() {
        auto* manager = GameObject::Create("ContextUI")->AddComponent<ContextUIController>();
        GameObject* root =
            engine::UI::CreateElement("floating_text", manager->ParentLastSiblings()->transform());
        auto* widget = root->AddComponent<FloatingTextContextUI>();
        widget->Container = engine::UI::CreateElement("Container", root->transform());
        widget->text = engine::UI::CreateElement("Label", root->transform())->AddComponent<engine::Text>();
        widget->data = ContextUIMap{"floating_text", "floating_text"};
        // Deactivated before it enters the pool, as a widget waiting to be used.
        root->SetActive(false);
        manager->pool["floating_text"].emplace_back(widget);
    }

    void MakeStore() {
        GameObject* root = engine::UI::CreateElement("Store", canvas_->transform());
        // As with the bar, the panel is activated after its container is assigned.
        root->SetActive(false);
        store = root->AddComponent<StorePanelController>();
        store->Container = engine::UI::CreateElement("Container", root->transform());
        root->SetActive(true);
    }

    /// The floating texts on screen, oldest first.
    static std::vector<std::string> FloatingTexts() {
        std::vector<std::string> out;
        for (auto* w : engine::FindObjectsOfType<FloatingTextContextUI>())
            if (w->text && w->IsAttached()) out.push_back(w->text->text());
        return out;
    }
    /// Which look shows: "locked", "idle" or "selected" (or "?" for none or several).
    static std::string Look(const NavBarButton& b) {
        const bool l = b.LockedState->activeSelf(), n = b.NotSelectedState->activeSelf(),
                   s = b.SelectedState->activeSelf();
        // The three flags add up as integers, so any sum but 1 means that no look or several looks
        // show. A button with both its locked and selected objects active gives 2 and so "?".
        if (l + n + s != 1) return "?";
        return l ? "locked" : n ? "idle" : "selected";
    }
    static bool Dot(const NavBarButton& b) { return b.Notification->activeSelf(); }
    static void Press(NavBarButton* b) { b->Button->Click(); }
    // The tests rely on this amount of XP being worth exactly one level with the fixture's rows:
    // from 4 it leads to 5, where the dinosaur list opens.
    static void LevelUp() { PlayerLevelXPController::Instance().AddXP(100); }
    // Adds the dinosaur directly to the inventory map, replacing a record with the same id. No
    // inventory event is raised here, so a bar that is already built has to be told in another
    // way. Don't use the returned reference after the entry is erased or replaced.
    static DinoDataInstance& Own(const std::string& id) {
        auto record = DinoDataInstance::Create(id);
        DinoInventoryController::Instance().GetAllDinos().insert_or_assign(id, record);
        return *record;
    }
    static void MakeAdult(DinoDataInstance& dino) {
        // The last stage index counts as grown: with three stages this gives 2. The id must exist
        // in the game data, since the lookup result is dereferenced unchecked.
        dino.stage = static_cast<int32_t>(DataLoader::Instance().GetDinoData(dino.id)->stages.size()) - 1;
    }

    engine::Canvas* canvas_ = nullptr;
    StorePanelController* store = nullptr;
    NavBarController* bar_ = nullptr;
    Screened<NavBarDinoListButton>* dinos_ = nullptr;
    CampNavBarButton* camp_ = nullptr;
    Screened<NavBarHuntingGroundButton>* hunt_ = nullptr;
    NavBarStoreButton* store_ = nullptr;
    Screened<NavBarSquadButton>* squad_ = nullptr;
    // Members of the fixture, so they outlive the test bodies whose buttons point at them.
    RecordingScreen dinoScreen_, huntScreen_, squadScreen_;
};

TEST_F(NavBarTest, TheBarStartsAtTheCampWithEveryLookFromItsLock) {
    // Level 1 is below the dinosaur list's 5 but meets the hunting grounds' 1, so the first is
    // locked and the second idle.
    Build(1);
    EXPECT_EQ(bar_->SelectedType(), NavBarButtonType::Camp);
    EXPECT_EQ(Look(*camp_), "selected");
    EXPECT_EQ(Look(*dinos_), "locked");
    EXPECT_EQ(Look(*hunt_), "idle");
    EXPECT_FALSE(Dot(*hunt_)) << "no dot before a level-up";
}

TEST_F(NavBarTest, PressingTheSelectedFeatureButtonReturnsToTheCampAndClosesItsScreen) {
    Build(9);
    Press(dinos_);
    EXPECT_EQ(bar_->SelectedType(), NavBarButtonType::DinoList);
    EXPECT_EQ(Look(*dinos_), "selected");
    EXPECT_EQ(dinoScreen_.displays, 1);
    // The second press acts as a toggle: it selects the camp and closes the screen once.
    Press(dinos_);
    EXPECT_EQ(bar_->SelectedType(), NavBarButtonType::Camp);
    EXPECT_EQ(Look(*dinos_), "idle");
    EXPECT_EQ(dinoScreen_.closes, 1);
    Press(camp_); // the camp again: nothing changes, no handler runs
    EXPECT_EQ(dinoScreen_.displays, 1);
    EXPECT_EQ(dinoScreen_.closes, 1);
}

TEST_F(NavBarTest, ALockedButtonSaysTheLevelAsTheHudShowsItAndChangesNothing) {
    Build(4); // shown as level 5; the dinosaur list opens at 5 (shown 6)
    // Pins the stored level that the message is derived from: 5 is written as 5 + 1 = 6.
    ASSERT_EQ(dinos_->UnlockLevel(), 5);
    Press(dinos_);
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"Unlocks at level 6"});
    EXPECT_EQ(bar_->SelectedType(), NavBarButtonType::Camp);
    EXPECT_EQ(Look(*dinos_), "locked");
    EXPECT_EQ(dinoScreen_.displays, 0);
}

TEST_F(NavBarTest, CodeMaySelectALockedButtonWhichKeepsItsLockedLook) {
    Build(1);
    // Selection by code skips the lock test that a press goes through, so the screen opens while
    // the look stays locked.
    bar_->SetSelection(NavBarButtonType::DinoList, false);
    EXPECT_TRUE(dinos_->IsSelected());
    EXPECT_EQ(dinoScreen_.displays, 1);
    EXPECT_EQ(Look(*dinos_), "locked");
    EXPECT_EQ(Look(*camp_), "idle");
}

TEST_F(NavBarTest, ATypeNoButtonHasDeselectsEveryButtonAndHasNoButton) {
    Build(9);
    Press(hunt_);
    // The bar was built without an upgrades button, so the hunting button loses the selection and
    // no other gains it.
    bar_->SetSelection(NavBarButtonType::PlayerUpgrades, false);
    for (const auto& b : bar_->NavBarButtons)
        EXPECT_FALSE(b->IsSelected()) << engine::EnumToName(b->Type);
    EXPECT_EQ(bar_->GetButton(NavBarButtonType::PlayerUpgrades), nullptr);
    EXPECT_EQ(bar_->GetButton(NavBarButtonType::Squad), squad_);
}

TEST_F(NavBarTest, SelectingTheSelectedTypeAgainDoesNotOpenItsScreenTwice) {
    Build(9);
    bar_->SetSelection(NavBarButtonType::Squad, false);
    // Unlike a second press, a repeated selection by code is no toggle: it neither reopens nor
    // closes the screen.
    bar_->SetSelection(NavBarButtonType::Squad, false);
    EXPECT_EQ(squadScreen_.displays, 1);
    EXPECT_EQ(squadScreen_.closes, 0);
}

TEST_F(NavBarTest, TheDinosaurListUnlocksOnItsLevelUpWithoutAFlight) {
    Build(4);
    // Recorded before the level-up, so that any movement of the icon afterwards would show as a
    // difference.
    const engine::Vector3 home = dinos_->UnlockedIconAnimation->transform()->position();
    LevelUp();
    EXPECT_EQ(Look(*dinos_), "idle");
    engine::Engine::StepFrames(100); // two seconds: a flight would be at the screen centre
    EXPECT_EQ(dinos_->UnlockedIconAnimation->transform()->position(), home);
}

TEST_F(NavBarTest, TheStoreIconFliesToTheScreenCentreAsTheStoreUnlocks) {
    Build(1);
    EXPECT_EQ(Look(*store_), "locked");
    // Goes from level 1 to 2, which is UnlockStoreAtLevel. The lock look changes at once, without
    // waiting for the flight.
    LevelUp();
    EXPECT_EQ(Look(*store_), "idle");
    // At 50 frames a second this is 1.8 seconds, past the 1.5 needed to arrive, and the icon is
    // still held at the centre.
    engine::Engine::StepFrames(90); // a free second, then half a second of flight
    ExpectNear(store_->UnlockedIconAnimation->transform()->position(), {540, 960, 0}, 1.0f);
    // By now the icon must be back at the place AddButton gave it.
    engine::Engine::StepFrames(120);
    ExpectNear(store_->UnlockedIconAnimation->transform()->position(), {810, 100, 0}, 0.1f);
}

TEST_F(NavBarTest, TheStoreButtonOpensAndClosesTheStore) {
    Build(9);
    Press(store_);
    engine::Engine::StepFrames(1); // the fade starts
    EXPECT_TRUE(store->IsOpen());
    Press(store_);
    // Closing shows at once, whereas opening needed a frame first.
    EXPECT_FALSE(store->IsOpen());
    EXPECT_EQ(bar_->SelectedType(), NavBarButtonType::Camp);
}

TEST_F(NavBarTest, OpeningTheDinosaurListClearsEveryNewMark) {
    Own("dino_c_1");
    // Marked before Build, so the dot has to be found by the button's start and not by a later
    // change.
    DinoInventoryController::Instance().MarkNew("dino_c_1");
    Build(9);
    EXPECT_TRUE(Dot(*dinos_));
    Press(dinos_);
    EXPECT_FALSE(DinoInventoryController::Instance().IsNew("dino_c_1"));
    EXPECT_FALSE(Dot(*dinos_));
}

TEST_F(NavBarTest, AGrowthThatEndsLightsTheDotWithinAFrameButNotUnderAPanel) {
    DinoDataInstance& dino = Own("dino_c_1");
    // Growth is measured against the engine clock, not frame time. The end lies 30 seconds ahead,
    // so advancing by 31 passes it by one.
    dino.growthEndTime = engine::Clock::Now().ToUnixSeconds() + 30;
    Build(9);
    EXPECT_FALSE(Dot(*dinos_));
    {
        // Counts as an open panel until the closing brace, so the frame stepped after the block is
        // the first one free of panels.
        ScopedOpenPanel panel;
        engine::Clock::Advance(31);
        engine::Engine::StepFrames(5);
        EXPECT_FALSE(Dot(*dinos_)) << "a panel is open";
    }
    engine::Engine::StepFrames(1);
    EXPECT_TRUE(Dot(*dinos_));
}

TEST_F(NavBarTest, TwoLevelUpsThatBothUnlockADinosaurLeaveOnePendingHuntingDot) {
    // Starts below the first unlock so that both level-ups, 0 to 1 and 1 to 2, are seen by the
    // button, and each unlocks a dinosaur.
    Build(0);
    EXPECT_EQ(Look(*hunt_), "locked");
    LevelUp();
    LevelUp();
    EXPECT_EQ(Look(*hunt_), "idle");
    EXPECT_TRUE(Dot(*hunt_));
    Press(hunt_);
    EXPECT_FALSE(Dot(*hunt_));
    // The pending flag must go together with the dot, or leaving the hunting grounds would light
    // it again.
    EXPECT_FALSE(hunt_->cacheNotifActive);
    Press(hunt_);
    EXPECT_FALSE(Dot(*hunt_)) << "the second unlock left no second dot";
    EXPECT_EQ(huntScreen_.closes, 0) << "leaving the hunting grounds closes nothing by its code";
}

TEST_F(NavBarTest, TheSquadDotLightsOnlyForAnEmptySlotAndAFreeGrownDinosaur) {
    // Taken from the configured slot levels: the first slot opens at 6 and the second at 12, so at
    // level 6 there is a single open slot.
    const int32_t squadLevel = PlayerSquadController::GetSlotUnlockLevel(0);
    ASSERT_LT(squadLevel, PlayerSquadController::GetSlotUnlockLevel(1))
        << "one slot open at the first squad level";
    // Replaces the rows before Build with ones that unlock no dinosaur, so the owned dinosaurs are
    // those the test adds itself.
    SetLevelRows(squadLevel + 1, [](LevelXPData&) {});
    MakeAdult(Own("dino_c_1"));
    Build(squadLevel);
    PlayerSquadController& squad = PlayerSquadController::Instance();
    EXPECT_TRUE(Dot(*squad_)) << "slot 0 is empty, dino_c_1 is grown and free";

    squad.ChangeDino(0, "dino_c_1");
    EXPECT_FALSE(Dot(*squad_)) << "every open slot is filled";
    MakeAdult(Own("dino_c_2"));
    // MakeAdult only writes the stage, so the event that normally reports a grown dinosaur is
    // raised by hand to make the button look again.
    DinoInventoryController::Instance().onDinoMaxStage.Invoke("dino_c_2");
    EXPECT_FALSE(Dot(*squad_)) << "a free grown dinosaur, but no open slot";

    // Slot 0 empty again; the starter is ridden, dino_c_1 sits in the (locked) slot 1 and
    // dino_c_2 is gone: every grown dinosaur is used.
    squad.ChangeDino(1, "dino_c_1");
    DinoInventoryController::Instance().GetAllDinos().erase("dino_c_2");
    // Slot 0 is emptied last, when dino_c_1 already sits in slot 1 and dino_c_2 is gone. There is
    // now an open slot, so a dark dot can only come from the lack of a free dinosaur.
    squad.ChangeDino(0, "");
    EXPECT_FALSE(Dot(*squad_)) << "every grown dinosaur is ridden or in the squad";
    // Confirms the assumption behind the check above: the starter is grown too, but being ridden
    // keeps it from counting as free.
    ASSERT_EQ(PlayerMountSwapper::Instance().CurrentMount(), "dino_c_0");
}

TEST_F(NavBarTest, TheUpgradesDotFollowsTheMeatForAStatUpgradeOnceUnlocked) {
    const int32_t cost = DataLoader::Instance().GetPlayerUpgrade(0)->cost;
    // Exactly the price of the first upgrade, so that a single piece of meat less makes it too
    // expensive.
    InventoryController::Instance().AddItem("meat", cost);
    Build(4);
    GameObject* root = bar_->gameObject();
    auto* upgrades = AddButton<Screened<UpgradeNavBarButton>>(root, NavBarButtonType::PlayerUpgrades);
    RecordingScreen screen;
    upgrades->screen = &screen;
    // This button joins a bar that is already running, so it has to be listed by hand and given a
    // frame for its start before the level-up.
    bar_->NavBarButtons.push_back(upgrades);
    engine::Engine::StepFrames(1); // its scene start
    EXPECT_FALSE(upgrades->IsNotifActive()) << "locked";
    LevelUp();
    EXPECT_TRUE(Dot(*upgrades));
    // Drops the meat to cost - 1 and the dot goes out without a frame in between; adding one piece
    // brings it back to the price.
    InventoryController::Instance().RemoveItems("meat", 1);
    EXPECT_FALSE(Dot(*upgrades));
    InventoryController::Instance().AddItem("meat", 1);
    EXPECT_TRUE(Dot(*upgrades));
}

TEST_F(NavBarTest, AFeatureButtonWhoseScreenIsMissingStaysLocked) {
    Build(9);
    // Taken away after Build, which shows that the lock is worked out when asked and not stored at
    // the start.
    dinos_->screen = nullptr;
    EXPECT_FALSE(dinos_->IsUnlocked());
    Press(dinos_);
    EXPECT_EQ(bar_->SelectedType(), NavBarButtonType::Camp);
    // Level 9 is past the required 5, so naming a level would mislead and the plain message is
    // used.
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"Locked"}) << "not a level already reached";
}

TEST_F(NavBarTest, WithoutALevelThatUnlocksADinosaurTheHuntingGroundsStayLocked) {
    // Has to come before Build: the hunting grounds take their unlock level from the first row
    // that unlocks a dinosaur, and here there is none, even at level 9.
    SetLevelRows(9, [](LevelXPData&) {});
    Build(9);
    EXPECT_FALSE(hunt_->IsUnlocked());
    Press(hunt_);
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"Unlock a dinosaur to hunt it here"});
}

} // namespace
} // namespace game::testing
