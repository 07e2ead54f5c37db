// The camp's dinosaurs as a player meets them: a cleared herd drops an egg whose
// widget hatches it (free, by video or for gems) into the reward panel; the
// dinosaur stand opens at level 4, shows its price and sells its dinosaur grown
// and mounted; a restart keeps it all. A purchase the store defers, approved
// after a restart, is granted once. The gem nest, paid through its widget, stays
// bought after a restart and its young dinosaurs wander the camp; the West Shore
// opens at level 5 with its herd and its video nest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "camp/dinos/BabyDinoCampSpawnerController.h"
#include "camp/dinos/DinoInventoryController.h"
#include "camp/dinos/DroppedEggController.h"
#include "camp/dinos/EggNestController.h"
#include "camp/dinos/IAPDinoController.h"
#include "core/scene/SceneCache.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/Find.h"
#include "engine/util/Format.h"
#include "platform/iap/StoreServiceStandIn.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/DinoContextUIs.h"
#include "world/inventory/InventoryController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"

namespace {

using scenario::BootToCamp;
using support::GameHarness;

// Clears whatever covers the camp, one screen per half-second turn, for up to 120 turns (60
// simulated seconds). It returns only on a turn that finds no dialog, no open panel and a player
// whose control is enabled, so it also waits out moments when control is taken away. FAIL leaves
// this function alone; the calling test is marked failed but runs on.
void AnswerScreens(GameHarness& game) {
    for (int i = 0; i < 120; ++i) {
        game.StepSeconds(0.5);
        // Dialogs are looked at before panels, and each branch ends its turn with continue, so the
        // next screen is judged only after the game has stepped again.
        if (game::DialogPanelController::Instance()->IsActive()) {
            game.Tap(540, 960);
            continue;
        }
        if (game::SceneCache::Instance().IsAnyPanelOpen()) {
            if (!game.Run("press Continue").ok) game.Run("press Close"); // a special offer
            continue;
        }
        game::PlayerController* player = game::PlayerController::Instance();
        if (player != nullptr && !player->DisableControl) return;
    }
    FAIL() << "the camp never came free";
}

/// Opens the reward panel's chest and continues.
void OpenTheChestAndContinue(GameHarness& game) {
    // The panel needs time to appear after a reward is granted, and the chest needs its own time
    // before Continue can be pressed. Callers must have caused a reward first, since a closed
    // panel ends the helper here.
    game.StepSeconds(1.5);
    ASSERT_TRUE(game::RewardPanelController::Instance()->IsOpen());
    ASSERT_TRUE(game.Run("tapui Canvas/Panels/reward_panel/Container/Chest").ok);
    game.StepSeconds(3.0);
    ASSERT_TRUE(game.Run("press Continue").ok);
    game.StepSeconds(1.0);
}

/// Experience until the HUD shows `level` (the save counts one less).
void ReachLevel(GameHarness& game, int level) {
    // For level 4 the loop runs until level() reads 3. Screens are answered after each grant of
    // 60, so none pile up over the next one, and the cap of 30 grants stops an endless loop if
    // experience no longer raises the level.
    for (int i = 0; i < 30 && game::PlayerLevelXPController::Instance().level() < level - 1; ++i) {
        ASSERT_TRUE(game.Run("cheat xp 60").ok);
        AnswerScreens(game);
    }
    ASSERT_GE(game::PlayerLevelXPController::Instance().level(), level - 1);
    // Offers are declined before the wait for focus flights, so that callers get the player back
    // with neither in the way of a walk.
    scenario::DeclineSpecialOffers(game);
    scenario::WaitForFocusFlights(game);
}

void ReachLevelFour(GameHarness& game) { ReachLevel(game, 4); }

// A herd is known by the name of the spawn point it hangs under, not by its own name. Groups
// without a parent are skipped, and null means that no herd exists at that point, which the West
// Shore test relies on while the region is locked.
game::EnemyGroupController* Herd(const std::string& spawnPoint) {
    for (auto* group : engine::FindObjectsOfType<game::EnemyGroupController>()) {
        const engine::Transform* parent = group->transform()->parent();
        if (parent != nullptr && parent->gameObject()->name() == spawnPoint) return group;
    }
    return nullptr;
}

// Clears a herd by walking the player up to one living member after another; no attack is ordered
// here. The herd is looked up again each round, so no pointer to it is kept while the game steps.
// Sixty rounds without allKilled being set count as a failure.
void HuntDown(GameHarness& game, const std::string& spawnPoint) {
    for (int i = 0; i < 60; ++i) {
        game::EnemyGroupController* herd = Herd(spawnPoint);
        ASSERT_NE(herd, nullptr);
        if (herd->allKilled) return;
        game::NPCEnemyController* prey = nullptr;
        // The loop does not stop at the first match, so the prey is the last member in the list
        // that is active and not dead.
        for (const auto& member : herd->NPCEnemyControllers)
            if (member && member->gameObject()->activeInHierarchy() && !member->GetHPController()->IsDead())
                prey = member.Get();
        // No member can be hunted, yet the herd does not count as killed: the round is spent
        // waiting a second, then everything is checked again.
        if (prey == nullptr) {
            game.StepSeconds(1.0);
            continue;
        }
        // The position is a snapshot and the prey may move during the walk. The walk's result is
        // not asserted, because the next round aims afresh.
        const engine::Vector3 at = prey->transform()->position();
        game.Run(engine::Format("walk {0} {1} 1.5", at.x, at.z));
        game.StepSeconds(1.0);
    }
    FAIL() << "the herd " << spawnPoint << " was never cleared";
}

// Null is a meaningful answer here: the tests read it as proof that the stand has gone after its
// sale.
game::IAPDinoController* Stand() {
    auto stands = engine::FindObjectsOfType<game::IAPDinoController>();
    return stands.empty() ? nullptr : stands.front();
}

/// Steps onto the stand until its widget offers the purchase.
void StepOntoStand(GameHarness& game) {
    // Up to five walks are tried, each after the screens are answered. The stand must exist on
    // entry, so this can only be called before its dinosaur is bought.
    game::IAPDinoController* stand = Stand();
    ASSERT_NE(stand, nullptr);
    const engine::Vector3 at = stand->transform()->position();
    for (int i = 0; i < 5 && !stand->IsPlayerInside(); ++i) {
        AnswerScreens(game);
        // The steering finger sidesteps; a walk that sticks on the way is tried again.
        game.Run(engine::Format("walk {0} {1} 0.5", at.x, at.z));
        game.StepSeconds(1.0);
    }
    ASSERT_TRUE(stand->IsPlayerInside());
    // The cast gives null both when the attacher has no widget and when the widget is of another
    // type, so the next assertion covers both cases.
    auto* widget = dynamic_cast<game::IAPDinoContextUI*>(stand->GetComponent<game::ContextUIAttacher>()->contextUI());
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->MaximisedContainer->activeSelf());
    EXPECT_EQ(widget->PriceText->text(), "$0.99");
    EXPECT_EQ(widget->RarityText->text(), "Rare");
}

// Checks the outcome of a paid stand: last stage reached, no growth end pending (-1) and the
// dinosaur set as the current mount. It runs both right after the grant and after a restart, so
// the live state and the restored state meet the same conditions.
void ExpectGrownAndMounted(const std::string& id) {
    const game::DinoDataInstance* record = game::DinoInventoryController::Instance().Get(id);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsMaxStage());
    EXPECT_EQ(record->growthEndTime, -1);
    EXPECT_EQ(game::PlayerMountSwapper::Instance().CurrentMount(), id);
}

TEST(DinosaurCampScenario, HatchByTheEggWidgetBuyTheStandAndRestart) {
    GameHarness game;
    BootToCamp(game);
    ReachLevelFour(game);

    HuntDown(game, "HerdDinoC1");
    game.StepSeconds(3.0);
    const auto dropped = engine::FindObjectsOfType<game::DroppedEggController>();
    ASSERT_EQ(dropped.size(), 1u);
    // Held through a Ref because hatching destroys the egg: the Ref then tests false, which is
    // checked below, where a raw pointer would dangle. The position is copied for the same reason
    // of outliving a change, as the gem path walks back to it.
    const engine::Ref<game::DroppedEggController> egg(dropped.front());
    const engine::Vector3 eggAt = egg->transform()->position();
    ASSERT_TRUE(game.Run(engine::Format("walk {0} {1} 0.8", eggAt.x, eggAt.z)).ok);
    game.StepSeconds(1.0);
    auto* widget = dynamic_cast<game::EggContextUI*>(egg->GetComponent<game::ContextUIAttacher>()->contextUI());
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->ActiveContainer->activeSelf());
    ASSERT_TRUE(widget->portrait());
    EXPECT_EQ(widget->DinoRender->texture, widget->portrait());
    EXPECT_EQ(widget->AmountLabel->text(), "+" + std::to_string(egg->Count));
    // Whatever way the egg chose, its one button hatches it (gems are given for the gem egg).
    const game::PurchaseMethod method = egg->PurchaseMethod;
    // The given gems arrive through the reward panel themselves. That panel must be opened and
    // closed first, or it would stand in for the hatch's own panel later; then the player walks to
    // the egg again.
    if (method == game::PurchaseMethod::HC) {
        ASSERT_TRUE(game.Run("cheat reward hc_item 200").ok);
        OpenTheChestAndContinue(game);
        ASSERT_TRUE(game.Run(engine::Format("walk {0} {1} 0.8", eggAt.x, eggAt.z)).ok);
        game.StepSeconds(1.0);
    }
    const std::string label = method == game::PurchaseMethod::Free ? "Hatch"
                              : method == game::PurchaseMethod::RV ? "Watch"
                                                                   : "Gems";
    ASSERT_TRUE(game.Run("press " + label).ok);
    game.StepSeconds(1.5);
    game::RewardPanelController* panel = game::RewardPanelController::Instance();
    ASSERT_TRUE(panel->IsOpen());
    ASSERT_TRUE(game.Run("tapui Canvas/Panels/reward_panel/Container/Chest").ok);
    game.StepSeconds(3.0);
    ASSERT_TRUE(game.Run("press Continue").ok);
    game.StepSeconds(1.0);
    ASSERT_TRUE(game::DinoInventoryController::Instance().Has("dino_c_1"));
    // The number of stacks comes from the egg, so it is remembered and compared with itself after
    // the restart instead of with a fixed number.
    const int32_t stacks = game::DinoInventoryController::Instance().Get("dino_c_1")->stacks;
    EXPECT_GE(stacks, 1);
    EXPECT_FALSE(egg);

    StepOntoStand(game);
    ASSERT_TRUE(game.Run("press Buy").ok);
    game.StepSeconds(1.0);
    ExpectGrownAndMounted("dino_r_3");
    EXPECT_EQ(Stand(), nullptr) << "the stand went with its sale";
    EXPECT_NEAR(game::IAPManager::LTV(), 0.99f, 1e-4);

    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    BootToCamp(game);
    game.StepSeconds(1.0);
    ExpectGrownAndMounted("dino_r_3");
    EXPECT_EQ(game::DinoInventoryController::Instance().Get("dino_c_1")->stacks, stacks);
    EXPECT_EQ(Stand(), nullptr) << "a stand whose dinosaur is grown removes itself";
}

TEST(DinosaurCampScenario, ADeferredStandPurchaseApprovedAfterARestartIsGrantedOnce) {
    GameHarness game;
    BootToCamp(game);
    ReachLevelFour(game);
    // The outcome is scripted per product and must be set before Buy is pressed. It holds for this
    // stand's product alone.
    game.standIns().store->script.perProduct["dino_stand_0"].outcome = platform::PurchaseScript::Outcome::Deferred;
    StepOntoStand(game);
    ASSERT_TRUE(game.Run("press Buy").ok);
    game.StepSeconds(1.0);
    EXPECT_FALSE(game::DinoInventoryController::Instance().Has("dino_r_3"));
    ASSERT_NE(Stand(), nullptr) << "a deferred purchase leaves the stand";
    AnswerScreens(game);
    ASSERT_TRUE(game.Run("save").ok);

    game.Restart();
    BootToCamp(game);
    game.StepSeconds(1.0);
    // Shows that the restart by itself grants nothing, so the dinosaur found further down can only
    // come from the approval.
    EXPECT_FALSE(game::DinoInventoryController::Instance().Has("dino_r_3"));
    ASSERT_TRUE(game.Run("iap approve").ok);
    game.StepSeconds(1.0);
    AnswerScreens(game);
    ExpectGrownAndMounted("dino_r_3");
    EXPECT_EQ(Stand(), nullptr);
    ASSERT_TRUE(game.Run("save").ok);

    // A second approval and another start grant nothing more.
    EXPECT_TRUE(game.Run("iap approve").ok);
    game.Restart();
    BootToCamp(game);
    game.StepSeconds(2.0);
    ExpectGrownAndMounted("dino_r_3");
    // One grant leaves the stacks at 0 and the lifetime value at 0.99; a purchase counted twice
    // would read 1.98, far outside the tolerance.
    EXPECT_EQ(game::DinoInventoryController::Instance().Get("dino_r_3")->stacks, 0);
    EXPECT_NEAR(game::IAPManager::LTV(), 0.99f, 1e-4);
}

// Finds a nest by its Id. Null after a purchase means the nest is gone, and the tests check this
// again after a restart.
game::EggNestController* Nest(const std::string& id) {
    for (auto* nest : engine::FindObjectsOfType<game::EggNestController>())
        if (nest->Id == id) return nest;
    return nullptr;
}

/// Walks into the nest's zone until its widget shows; returns the widget.
game::EggNestContextUI* StepIntoNest(GameHarness& game, game::EggNestController* nest) {
    // Up to six walks are tried. Unlike the stand's helper, this one answers no screens, so the
    // caller must have closed them beforehand.
    const engine::Vector3 at = nest->transform()->position();
    for (int i = 0; i < 6 && !nest->IsPlayerNearby(); ++i) {
        game.Run(engine::Format("walk {0} {1} 0.5", at.x, at.z));
        game.StepSeconds(1.0);
    }
    // EXPECT is used because gtest's fatal assertions cannot stand in a function that returns a
    // value. The caller therefore has to assert that the returned widget is not null before using
    // it.
    EXPECT_TRUE(nest->IsPlayerNearby());
    auto* widget =
        dynamic_cast<game::EggNestContextUI*>(nest->GetComponent<game::ContextUIAttacher>()->contextUI());
    EXPECT_NE(widget, nullptr);
    if (widget != nullptr) {
        EXPECT_TRUE(widget->Container->activeSelf());
    }
    return widget;
}

size_t OwnedKinds() { return game::DinoInventoryController::Instance().GetAllDinos().size(); }

// Returns -1 when the camp has no spawner, so a result of 0 proves that the spawner is there and
// shows no figures.
int Figures() {
    auto camps = engine::FindObjectsOfType<game::BabyDinoCampSpawnerController>();
    return camps.empty() ? -1 : camps.front()->Count();
}

TEST(DinosaurCampScenario, TheGemNestPaidThroughItsWidgetStaysBoughtAfterARestart) {
    GameHarness game;
    BootToCamp(game);
    EXPECT_EQ(Figures(), 0) << "the starter is grown: no young figure";
    ASSERT_TRUE(game.Run("cheat reward hc_item 200").ok);
    OpenTheChestAndContinue(game);
    // The balance is read after the reward is collected, so the later checks depend only on the
    // price: from 200 gems, 150 must remain, both at once and after the restart.
    const int32_t gems = game::InventoryController::Instance().GetAmount("hc_item");
    ASSERT_GE(gems, 50);

    const engine::Ref<game::EggNestController> nest(Nest("egg_nest_0"));
    ASSERT_TRUE(nest);
    game::EggNestContextUI* widget = StepIntoNest(game, nest.Get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->RarityText->text(), "Uncommon");
    EXPECT_EQ(widget->HCCost->text(), "50");
    ASSERT_TRUE(widget->HCButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(widget->RVButton->gameObject()->activeInHierarchy());
    // Taken just before paying. The count is of owned kinds, so it rises only if the nest brings a
    // kind the player did not have.
    const size_t before = OwnedKinds();
    ASSERT_TRUE(game.Run("press NestGems").ok);
    OpenTheChestAndContinue(game);
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("hc_item"), gems - 50);
    EXPECT_GT(OwnedKinds(), before) << "the nest's uncommon dinosaurs";
    EXPECT_FALSE(nest) << "a paid nest goes";
    EXPECT_GE(Figures(), 1) << "the young dinosaurs wander the camp";
    const int figures = Figures();

    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    BootToCamp(game);
    game.StepSeconds(1.0);
    EXPECT_EQ(Nest("egg_nest_0"), nullptr) << "bought for good";
    EXPECT_NE(Nest("egg_nest_1"), nullptr);
    // Every kind gained must have one young figure, while the grown starter has none: with 1 kind
    // before and 2 figures, 3 kinds are owned.
    EXPECT_EQ(OwnedKinds(), before + static_cast<size_t>(figures));
    EXPECT_EQ(Figures(), figures);
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("hc_item"), gems - 50);
}

TEST(DinosaurCampScenario, TheWestShoreOpensAtLevelFiveWithItsHerdAndItsVideoNest) {
    GameHarness game;
    BootToCamp(game);
    // This pointer serves only the checks made before the game steps on; after the level-ups the
    // nest is looked up again.
    game::EggNestController* nest = Nest("egg_nest_1");
    ASSERT_NE(nest, nullptr);
    EXPECT_FALSE(nest->IsUnlocked());
    EXPECT_EQ(nest->GetComponent<game::ContextUIAttacher>()->contextUI(), nullptr) << "no widget while walled off";
    EXPECT_EQ(Herd("HerdDinoC2"), nullptr) << "a locked spawn point makes no herd";

    ReachLevel(game, 5);
    // Screens are answered on both sides of the camera highlight: first those left by the
    // level-up, then whatever follows it. The second call also waits until the player has control
    // for the walk to the nest.
    AnswerScreens(game);
    game.StepSeconds(6.0); // the region's camera highlight
    AnswerScreens(game);
    EXPECT_NE(Herd("HerdDinoC2"), nullptr) << "the opened region's herd";
    const engine::Ref<game::EggNestController> open(Nest("egg_nest_1"));
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->IsUnlocked());
    game::EggNestContextUI* widget = StepIntoNest(game, open.Get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->RarityText->text(), "Rare");
    // The reverse of the gem nest: here the video button is shown and the gem button hidden, so
    // each nest offers a single way to pay.
    ASSERT_TRUE(widget->RVButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(widget->HCButton->gameObject()->activeInHierarchy());
    const size_t before = OwnedKinds();
    ASSERT_TRUE(game.Run("press NestVideo").ok);
    // Time for the video to play. With the helper's own wait, 3.5 seconds pass before the reward
    // panel must be open.
    game.StepSeconds(2.0);
    OpenTheChestAndContinue(game);
    EXPECT_GT(OwnedKinds(), before);
    EXPECT_FALSE(open);

    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    BootToCamp(game);
    game.StepSeconds(1.0);
    EXPECT_EQ(Nest("egg_nest_1"), nullptr);
}

} // namespace
