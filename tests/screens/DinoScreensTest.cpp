// The dinosaur screens on the shipped templates: the list's cards, the
// dinosaur panel's growth states, skips and roles, and the upgrade tree.
#include <gtest/gtest.h>

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/UI.h"
#include "engine/util/Clock.h"
#include "modes/squad/PlayerSquadController.h"
#include "screens/dinos/DinoListPanelController.h"
#include "screens/dinos/DinoPanelController.h"
#include "screens/dinos/DinoUpgrades.h"
#include "tests/camp/CampFixture.h"
#include "world/player/PlayerMountSwapper.h"

namespace game::testing {
namespace {

// Drives the dinosaur list, panel and upgrade tree through their own buttons and reads back labels
// and visible containers. The fixture builds the three screens under one canvas. Tests write
// ownership or kind data into the shared controllers first, then open a screen, so that it reads
// the prepared state. Two kinds of time are in play: the engine clock jumps without running a
// frame, while steps run frames and let ticking screens notice the jump. Visibility here means an
// object's own active flag, whatever its parents do, and a null reference counts as hidden.
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }

// Derives from the camp fixture, which supplies the data, the inventory and the stepping used
// below. The screen pointers are raw: the canvas hierarchy holds the objects.
class DinoScreensTest : public CampTest {
protected:
    // Prefab entries are registered before the screens exist, so a card or tree can look up a
    // kind's prefab as soon as it is built. The two closing steps let the new screens run before a
    // test body uses them.
    DinoScreensTest() {
        for (const auto& entry : data().DinoData) {
            PrefabConfig::cache()[entry.value.prefab] = {entry.value.prefab};
            PrefabConfig::cache()[entry.value.upgradesPrefab] = {entry.value.upgradesPrefab};
        }
        canvas_ = engine::UI::CreateCanvas("Canvas")->gameObject();
        list_ = Make<DinoListPanelController>("dino_list_panel");
        panel_ = Make<DinoPanelController>("dino_panel");
        upgrades_ = Make<DinoUpgradePanelController>("dino_upgrade_panel");
        Step(2);
    }
    // Uses EXPECT, not ASSERT, because a fatal assertion cannot sit in a function that returns a
    // value. A failed instantiation is recorded and yields null.
    template <class T> T* Make(const char* id) {
        engine::GameObject* go = engine::Prefabs::Instantiate(id, canvas_->transform());
        EXPECT_NE(go, nullptr) << id;
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
    static DinoInventoryController& dinos() { return DinoInventoryController::Instance(); }
    // Hands out a reference into the shared table, so an edit such as stackCost = 30 is what the
    // screens read afterwards.
    static DinoData& kind(const std::string& id) { return data().DinoData.GetOrAdd(id); }
    /// Owns `id` at `stage` with `stacks`.
    static DinoDataInstance& Own(const std::string& id, int stage, int stacks) {
        dinos().Add(id, 0);
        DinoDataInstance& dino = *dinos().Get(id);
        dino.stage = stage;
        dino.stacks = stacks;
        // Stage and stacks were written straight into the instance, so its caches must be rebuilt
        // after both writes.
        dino.RefreshCaches();
        return dino;
    }
    // The perspective is either the player, for the mount role, or a squad slot index such as 0. A
    // failed assertion here leaves this helper but does not stop the calling test.
    void Open(const std::string& id, int perspective = DinoPanelController::PlayerPerspective) {
        panel_->Display(perspective, id);
        Step();
        ASSERT_TRUE(panel_->IsOpen());
    }
    /// Builds every card (one a frame) and returns the card of `id`.
    DinoHolder* Card(const std::string& id) {
        StepSeconds(1.0);
        // Empty references are skipped, and an id without a card gives null, so callers assert on
        // the result first.
        for (const auto& holder : list_->holders())
            if (holder && holder->data()->id == id) return holder.Get();
        return nullptr;
    }

    engine::GameObject* canvas_ = nullptr;
    DinoListPanelController* list_ = nullptr;
    DinoPanelController* panel_ = nullptr;
    DinoUpgradePanelController* upgrades_ = nullptr;
};

TEST_F(DinoScreensTest, SkipPricesFollowTheRemainingTime) {
    // The prices fit one gem per 72 seconds with a minimum of 20: 10800 / 72 = 150, and 1500 / 72
    // = 20.83 gives 21. The half at 1476 / 72 = 20.5 goes to 20, and 10 seconds still costs 20.
    const std::pair<float, int> cases[] = {{10800, 150}, {3600, 50}, {1500, 21}, {1476, 20}, {1440, 20}, {10, 20}};
    for (const auto& [seconds, gems] : cases) EXPECT_EQ(panel_->GetSkipCost(seconds), gems) << seconds;
}

TEST_F(DinoScreensTest, CollectingShowsEggsOverTheStageCost) {
    kind("dino_c_1").stages[0].stackCost = 30;
    Own("dino_c_1", 0, 20);
    Open("dino_c_1");
    EXPECT_TRUE(Shown(panel_->ProgressContainer));
    EXPECT_FALSE(Shown(panel_->ProgressCompleteContainer));
    EXPECT_EQ(panel_->GrowthProgressLabel->text(), "20 / 30");
    // 20 of 30 eggs fill 20 / 30 = 0.667 of the bar.
    EXPECT_NEAR(panel_->GrowthStacksProgress->value(), 0.667f, 0.001f);
    panel_->Close();
    // Stacks change while the panel is closed; reopening reads them again. Reaching the cost
    // exactly, 30 of 30, is enough for the complete look.
    dinos().Get("dino_c_1")->stacks = 30;
    Open("dino_c_1");
    EXPECT_TRUE(Shown(panel_->ProgressCompleteContainer));
    EXPECT_EQ(panel_->GrowthProgressCompleteLabel->text(), "30 / 30");
}

TEST_F(DinoScreensTest, ThreeStagesLightTrackPositionsZeroTwoAndFour) {
    ASSERT_EQ(kind("dino_c_1").stages.size(), 3u);
    Own("dino_c_1", 1, 0);
    Open("dino_c_1");
    // Collects the visible indices as digits, so one string comparison covers both the lit
    // positions and the dark ones.
    std::string bars, fills;
    for (size_t k = 0; k < panel_->StageBars.size(); ++k) {
        if (Shown(panel_->StageBars[k])) bars += std::to_string(k);
        if (Shown(panel_->StageInnerProgressBars[k])) fills += std::to_string(k);
    }
    // Stage n sits at position 2 * n, so three stages give 0, 2 and 4. The dinosaur is at stage 1,
    // hence the single inner fill at 2.
    EXPECT_EQ(bars, "024");
    EXPECT_EQ(fills, "2");
}

TEST_F(DinoScreensTest, GrowthRunsOnTheWallClockAndTheVideoSkipShowsBelowFiveMinutes) {
    // One second under the 300-second limit, so the video skip takes the place of the gem skip.
    kind("dino_c_1").stages[0].duration = 299;
    Own("dino_c_1", 0, 10);
    Open("dino_c_1");
    panel_->GrowStartButton->Click();
    EXPECT_TRUE(Shown(panel_->TimerContainer));
    EXPECT_TRUE(panel_->isTicking());
    EXPECT_TRUE(Shown(panel_->SkipRVButton));
    EXPECT_FALSE(Shown(panel_->SkipHCButton));
    // Passes the 299-second end without running a frame; the 0.6 seconds of steps after it let the
    // panel's tick see that.
    engine::Clock::Advance(300);
    StepSeconds(0.6);
    EXPECT_TRUE(Shown(panel_->TimerCompleteContainer));
    panel_->GrowCompleteButton->Click();
    // The new stage is read after seven stepped seconds, so the click need not raise it at once.
    StepSeconds(7);
    EXPECT_EQ(dinos().Get("dino_c_1")->stage, 1);
}

TEST_F(DinoScreensTest, AGemSkipPressedAfterTheGrowthEndedOnlyRefreshes) {
    kind("dino_c_1").stages[0].duration = 3600;
    Own("dino_c_1", 0, 10);
    inventory().AddItem("hc_item", 100);
    Open("dino_c_1");
    panel_->GrowStartButton->Click();
    ASSERT_TRUE(Shown(panel_->SkipHCButton));
    EXPECT_EQ(panel_->SkipHCLabel->text(), "50");
    // The panel still offers the gem skip because no frame has run since the jump. The click must
    // therefore check the time again and leave all 100 gems in place.
    engine::Clock::Advance(3601); // before the next tick
    panel_->SkipHCButton->Click();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 100);
    EXPECT_TRUE(Shown(panel_->TimerCompleteContainer));
}

TEST_F(DinoScreensTest, AGemSkipPaysTheShownPrice) {
    kind("dino_c_1").stages[0].duration = 3600;
    Own("dino_c_1", 0, 10);
    inventory().AddItem("hc_item", 100);
    Open("dino_c_1");
    panel_->GrowStartButton->Click();
    // No time passes between the two clicks, so the full 3600 seconds are priced at 50 and 100 -
    // 50 = 50 gems remain.
    panel_->SkipHCButton->Click();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 50);
    EXPECT_TRUE(Shown(panel_->TimerCompleteContainer));
}

TEST_F(DinoScreensTest, ChoosingASquadMemberAsMountSwapsTheRoles) {
    Own("dino_c_1", 2, 0);
    PlayerSquadController& squad = PlayerSquadController::Instance();
    ASSERT_GE(squad.SquadMembers().size(), 3u);
    squad.ChangeDino(1, "dino_c_1");
    // Copied before the click, which replaces the current mount. The old mount must then turn up
    // in slot 1, the place the new one leaves.
    const std::string previous = PlayerMountSwapper::Instance().CurrentMount();
    Open("dino_c_1");
    EXPECT_TRUE(Shown(panel_->MountButton));
    panel_->MountButton->Click();
    EXPECT_EQ(PlayerMountSwapper::Instance().CurrentMount(), "dino_c_1");
    EXPECT_EQ(squad.GetSquadMember(1), previous);
    EXPECT_FALSE(panel_->IsOpen());
}

TEST_F(DinoScreensTest, ChoosingForOneSlotADinosaurOfAnotherSwapsTheSlots) {
    Own("dino_c_1", 2, 0);
    Own("dino_c_2", 2, 0);
    PlayerSquadController& squad = PlayerSquadController::Instance();
    ASSERT_GE(squad.SquadMembers().size(), 3u);
    squad.ChangeDino(0, "dino_c_1");
    squad.ChangeDino(2, "dino_c_2");
    // Opens dino_c_2 for slot 0 while it stands in slot 2. The click exchanges the two, so
    // dino_c_1 moves to slot 2 and neither is lost or doubled.
    Open("dino_c_2", 0);
    EXPECT_TRUE(Shown(panel_->AddToSquadButton));
    EXPECT_FALSE(Shown(panel_->MountButton));
    panel_->AddToSquadButton->Click();
    EXPECT_EQ(squad.GetSquadMember(0), "dino_c_2");
    EXPECT_EQ(squad.GetSquadMember(2), "dino_c_1");
}

TEST_F(DinoScreensTest, TheRoleHolderShowsTheEquippedMark) {
    // The current mount is viewed from the player's perspective, so it already holds the role on
    // offer and the mount button gives way to the mark.
    Open(PlayerMountSwapper::Instance().CurrentMount());
    EXPECT_TRUE(Shown(panel_->EquippedContainer));
    EXPECT_FALSE(Shown(panel_->MountButton));
}

TEST_F(DinoScreensTest, TheAdultGrowthGrantSetsTheLastStageSavesAndAnnounces) {
    Own("dino_c_1", 1, 7);
    int updates = 0;
    std::string maxed;
    // Listening starts after Own, so updates raised while setting up the dinosaur stay out of the
    // count.
    auto token = dinos().onUpdated.Add([&] { ++updates; });
    auto token2 = dinos().onDinoMaxStage.Add([&](const std::string& id) { maxed = id; });
    Open("dino_c_1");
    // Calls the purchase callback directly, with no shop involved. Stage 1 goes to 2, the last of
    // three, and the 7 stacks drop to 0.
    panel_->OnIapGrowthPurchase(true, 1);
    const DinoDataInstance& dino = *dinos().Get("dino_c_1");
    EXPECT_EQ(dino.stage, 2);
    EXPECT_EQ(dino.stacks, 0);
    EXPECT_EQ(dino.growthEndTime, -1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(maxed, "dino_c_1");
    panel_->OnIapGrowthPurchase(true, 1); // never past the last stage
    EXPECT_EQ(dinos().Get("dino_c_1")->stage, 2);
    // The callbacks capture locals by reference and the controller is shared, so both must be
    // removed before those locals go out of scope.
    dinos().onUpdated.Remove(token);
    dinos().onDinoMaxStage.Remove(token2);
}

TEST_F(DinoScreensTest, CardsShowTheirState) {
    kind("dino_c_1").stages[0].stackCost = 10;
    Own("dino_c_1", 0, 3);
    list_->Display();
    DinoHolder* card = Card("dino_c_1");
    ASSERT_NE(card, nullptr);
    // Refreshes by hand, so the label is read without waiting for a card tick.
    card->Refresh();
    EXPECT_EQ(card->ProgressBarLabel->text(), "3 / 10");
    EXPECT_TRUE(Shown(card->ProgressBarContainer));
    // Nothing here gives the player this kind, yet it has a card: the list holds one per kind,
    // owned or not.
    DinoHolder* locked = Card("dino_e_0");
    ASSERT_NE(locked, nullptr);
    locked->Refresh();
    EXPECT_TRUE(Shown(locked->LockedContainer));
    EXPECT_EQ(locked->DinoPower->text(), std::to_string(kind("dino_e_0").basePower));
    EXPECT_EQ(list_->holders().size(), data().DinoData.size());
}

TEST_F(DinoScreensTest, AFinishedGrowthReadsDoneOnTheNextTick) {
    kind("dino_c_1").stages[0].duration = 30;
    Own("dino_c_1", 0, 10);
    ASSERT_TRUE(dinos().StartGrowth("dino_c_1"));
    list_->Display();
    DinoHolder* card = Card("dino_c_1");
    ASSERT_NE(card, nullptr);
    card->Refresh();
    EXPECT_TRUE(card->isTicking());
    // 31 seconds passes the 30-second growth. No Refresh follows, so the change to Done has to
    // come from the card's own tick.
    engine::Clock::Advance(31);
    StepSeconds(0.6);
    EXPECT_EQ(card->ProgressBarLabel->text(), data().GetLocalized("UI.Label.Done"));
    EXPECT_TRUE(Shown(card->ProgressBarCompleteContainer));
}

TEST_F(DinoScreensTest, TenSetupsOfACardKeepOneTexture) {
    DinoHolder* card = Card("dino_c_0");
    ASSERT_NE(card, nullptr);
    // Counted after the card's first setup, so its texture is included. If a repeated Init kept
    // the old texture and made another, the count would climb.
    const int before = engine::RenderTexture::LiveCount();
    for (int i = 0; i < 10; ++i) card->Init(kind("dino_c_0"), DinoPanelController::PlayerPerspective);
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before);
}

TEST_F(DinoScreensTest, TheGridOpensScrolledToTheMountsRow) {
    const int rowHeight = 430; // the card template's cell and spacing
    // Makes the dinosaur at the given index an adult and the mount, then closes and reopens the
    // list, since the scroll offset is checked as it stands after opening.
    auto mountAt = [&](size_t index) {
        const std::string id = list_->holders().at(index)->data()->id;
        Own(id, static_cast<int>(kind(id).stages.size()) - 1, 0);
        PlayerMountSwapper::Instance().SetMount(id, false);
        list_->Close();
        list_->Display();
        Step();
        return list_->GetOffset();
    };
    // The cards must be built first, because at() throws for an index that has no holder yet.
    StepSeconds(1.0);
    // Index 7 opens half a row down, 430 * 0.5 = 215. Going to index 3 afterwards shows that the
    // offset returns to the top and does not keep its old value.
    EXPECT_FLOAT_EQ(mountAt(7), rowHeight * 0.5f);
    EXPECT_FLOAT_EQ(mountAt(3), 0.0f);
}

TEST_F(DinoScreensTest, ClosingTheListClearsNewMarks) {
    Own("dino_c_1", 0, 0);
    ASSERT_TRUE(dinos().IsNew("dino_c_1"));
    list_->Display();
    Step();
    // Closing is the step checked: the mark is present before the list opens and gone after this
    // call.
    list_->Close();
    EXPECT_FALSE(dinos().IsNew("dino_c_1"));
}

TEST_F(DinoScreensTest, StatsAKindLacksShowDashes) {
    Own("dino_c_0", 2, 0);
    Open("dino_c_0");
    // The label exists even for a stat the kind lacks; its value becomes dashes and its icon still
    // names a material.
    DinoStatLabel* radius = panel_->DinoStatLayout->GetStatLabel(PlayerStat::HarvestRadius);
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->StatValue->text(), "---");
    EXPECT_FALSE(radius->StatIcon->materialName.empty());
}

TEST_F(DinoScreensTest, EitherRequirementOpensANodeAndOnlyUnlockableNodesSell) {
    const std::string id = "dino_e_0";
    // The node numbers and requirements below belong to this layout, so a kind using another one
    // must stop the test here.
    ASSERT_EQ(kind(id).upgradesPrefab, "dino_upgrade_layout_6");
    Own(id, static_cast<int>(kind(id).stages.size()) - 1, 1000);
    upgrades_->Display(id);
    Step();
    DinoUpgradeLayout* tree = upgrades_->layoutInstance();
    ASSERT_NE(tree, nullptr);
    DinoUpgradeComponent& node3 = *tree->Components[3]; // needs node 1 or node 2
    EXPECT_FALSE(node3.IsUnlockable());
    node3.UpgradeButton->Click(); // locked: not for sale
    EXPECT_FALSE(dinos().Get(id)->IsUpgradeUnlocked(3));
    // Taken after the refused click, so the difference covers the two purchases below, which
    // together add 2 bones.
    const int bones = inventory().GetAmount("bone_1");
    tree->Components[0]->UpgradeButton->Click();
    // Node 1 stays unbought, which shows that node 2 alone meets node 3's requirement.
    tree->Components[2]->UpgradeButton->Click();
    EXPECT_TRUE(node3.IsUnlockable());
    EXPECT_TRUE(Shown(node3.UnlockableContainer));
    EXPECT_EQ(inventory().GetAmount("bone_1"), bones + 2);
}

TEST_F(DinoScreensTest, BouncedStatsCountUpToTheirNewValue) {
    const std::string id = "dino_e_0";
    DinoData& dino = kind(id);
    // The numbers are set before Own refreshes the instance: harvest speed goes from 10 to 10 + 15
    // = 25, damage from 900 to 900 + 600 = 1500.
    dino.upgrades[0].stat = {PlayerStat::HarvestSpeed, 15};
    dino.stages.back().stats = {{PlayerStat::HarvestSpeed, 10}, {PlayerStat::Damage, 900}};
    dino.upgrades[1].stat = {PlayerStat::Damage, 600};
    Own(id, static_cast<int>(dino.stages.size()) - 1, 1000);
    upgrades_->Display(id);
    StepSeconds(0.6);
    DinoStatLabel* harvest = upgrades_->DinoStatLayout->GetStatLabel(PlayerStat::HarvestSpeed);
    EXPECT_EQ(harvest->StatValue->text(), "+10%");
    upgrades_->layoutInstance()->Components[0]->UpgradeButton->Click();
    StepSeconds(0.3);
    // At 0.3 seconds the count is still under way; after 1.2 more it must rest on the final value.
    EXPECT_NE(harvest->StatValue->text(), "+25%");
    StepSeconds(1.2);
    EXPECT_EQ(harvest->StatValue->text(), "+25%");
    DinoStatLabel* damage = upgrades_->DinoStatLayout->GetStatLabel(PlayerStat::Damage);
    EXPECT_EQ(damage->StatValue->text(), "900");
    upgrades_->layoutInstance()->Components[1]->UpgradeButton->Click();
    StepSeconds(1.5);
    // 900 is written in full, while 1500 takes the short form 1.5K.
    EXPECT_EQ(damage->StatValue->text(), "1.5K");
}

} // namespace
} // namespace game::testing
