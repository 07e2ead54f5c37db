// Building reward rows: merging, the kinds of reward id, rolling the random
// entries, replacing a dinosaur that can take no more, and the caller's
// trailing objects.
#include <gtest/gtest.h>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/orders/OrderComponent.h"
#include "economy/rewards/BoostRewardComponent.h"
#include "economy/rewards/RewardController.h"
#include "engine/scene/Assets.h"
#include "engine/ui/UI.h"
#include "engine/util/Random.h"
#include "screens/rewards/RewardDinoCards.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

// Turns lists of reward ids and amounts into a row of widgets and checks both halves of the
// result. Each test calls Build, which hands the list to the loaded RewardController together with
// the shared row. SpawnRewardComponents then holds the widgets, and UnpackedRewards holds what is
// given, summed by id. The roll flag decides whether random entries are drawn or only displayed,
// and the payload changes how single rewards are replaced or drawn.
class RewardGrantingTest : public CampTest {
protected:
    // Done in the constructor, which runs after the constructor of CampTest but before any SetUp,
    // so it can rely only on what the base constructor has prepared.
    RewardGrantingTest() {
        builder_ = engine::Assets::Load<RewardController>("RewardController");
        row_ = engine::UI::CreateElement("Row", engine::UI::CreateCanvas("Canvas")->transform())->transform();
    }

    RewardControllerResults Build(const std::vector<RewardMap>& rewards, bool roll,
                                  RewardPayload payload = {},
                                  const std::vector<engine::Ref<engine::GameObject>>& anchors = {}) {
        // The anchors come before the payload here, the other way round from Build's own
        // parameters.
        return builder_->BuildRewardList(rewards, row_, roll, anchors, payload);
    }
    // Gives an empty string when the widget has no OrderComponent or no amount label, so a wrong
    // kind of widget fails the comparison instead of crashing the test.
    static std::string AmountShown(const engine::Ref<engine::GameObject>& widget) {
        auto* line = widget->GetComponent<OrderComponent>();
        return line != nullptr && line->AmountText ? line->AmountText->text() : "";
    }
    /// Owns the dinosaur with more stacks than it can ever use.
    static void OwnFinished(const std::string& id) {
        DinoInventoryController::Instance().Add(id, 1'000'000);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_FALSE(DinoInventoryController::Instance().Get(id)->IsAllowedToDrop());
    }

    std::shared_ptr<const RewardController> builder_;
    engine::Transform* row_ = nullptr;
};

TEST_F(RewardGrantingTest, ARepeatedItemIsOneWidgetWithTheSum) {
    auto results = Build({{"bone_0", 5}, {"bone_0", 3}}, true);
    ASSERT_EQ(results.SpawnRewardComponents.size(), 1u);
    EXPECT_EQ(AmountShown(results.SpawnRewardComponents[0].first), "8");
    EXPECT_EQ(results.UnpackedRewards.size(), 1u);
    EXPECT_EQ(results.UnpackedRewards.at("bone_0"), 8);
}

TEST_F(RewardGrantingTest, RarityEntriesStayApartAndEachRollsAlone) {
    // Repeated rarities get a numbered suffix and stay separate, while plain ids are summed: 2 + 3
    // meat becomes 5. The table keeps the order of first appearance, so meat stays between the two
    // Epic entries.
    const RewardTable merged = MergeRewardList({{"Epic", 50}, {"meat", 2}, {"Epic", 50}, {"meat", 3}});
    std::vector<std::string> keys;
    for (const auto& [id, amount] : merged)
        keys.push_back(id);
    EXPECT_EQ(keys, (std::vector<std::string>{"Epic?1", "meat", "Epic?2"}));
    EXPECT_EQ(merged.at("meat"), 5);

    // Without a roll each entry keeps its own widget with its own 50, but the unpacked amounts are
    // summed under the plain id without suffix: 50 + 50 = 100.
    auto shown = Build({{"Epic", 50}, {"Epic", 50}}, false);
    EXPECT_EQ(shown.SpawnRewardComponents.size(), 2u) << "two eggs";
    EXPECT_EQ(shown.UnpackedRewards.size(), 1u);
    EXPECT_EQ(shown.UnpackedRewards.at("Epic"), 100);
    EXPECT_EQ(AmountShown(shown.SpawnRewardComponents[0].first), "x50");

    // Rolled, each entry draws its own chance: over many builds both none, one and two dinosaurs come.
    std::set<size_t> counts;
    // The fixed seed makes the draws repeatable. Two separate 50 percent chances give no dinosaur
    // or two about a quarter of the time each, so 40 builds are ample to meet all three counts.
    engine::Random::InitState(7);
    for (int i = 0; i < 40; ++i)
        counts.insert(Build({{"Epic", 50}, {"Epic", 50}}, true).SpawnRewardComponents.size());
    EXPECT_EQ(counts, (std::set<size_t>{0, 1, 2}));
}

// For a rolled rarity the amount is a percentage, not a quantity: 100 still gives a single
// dinosaur, with amount 1. The builds are repeated because one lucky draw would prove nothing.
TEST_F(RewardGrantingTest, ChanceOneHundredAlwaysGivesADinosaurAndZeroNever) {
    for (int i = 0; i < 20; ++i) {
        auto sure = Build({{"Epic", 100}}, true);
        ASSERT_EQ(sure.UnpackedRewards.size(), 1u);
        const auto& [id, amount] = *sure.UnpackedRewards.begin();
        ASSERT_NE(data().GetDinoData(id), nullptr);
        EXPECT_EQ(data().GetDinoData(id)->rarity, Rarity::Epic);
        EXPECT_EQ(amount, 1);
        EXPECT_TRUE(Build({{"Epic", 0}}, true).UnpackedRewards.empty());
    }
}

TEST_F(RewardGrantingTest, ABundleTooSmallToShareGivesNothing) {
    DynamicRVData row;
    row.dynamicHUDResourceMap = {{"wood", 1}, {"hc_item", 1}, {"stone", 1}, {"fiber", 1}};
    // The bundle is shared by the row of the player's current level, so the test row is stored
    // under that level.
    data().DynamicRVData[PlayerLevelXPController::Instance().level()] = row;
    // 2 over three resources is 0 each in whole numbers, and a share of 0 gives neither a widget
    // nor a reward.
    auto small = Build({{"daily_resources", 2}}, true);
    EXPECT_TRUE(small.SpawnRewardComponents.empty());
    EXPECT_TRUE(small.UnpackedRewards.empty());
    auto shared = Build({{"daily_resources", 100}}, true);
    // If gems took a share too, this would be 100 / 4 = 25 instead of 33.
    EXPECT_EQ(shared.UnpackedRewards.at("wood"), 33) << "100 over three resources, gems left out";
    EXPECT_EQ(shared.UnpackedRewards.at("fiber"), 33);
    EXPECT_FALSE(shared.UnpackedRewards.contains("hc_item"));
}

TEST_F(RewardGrantingTest, AnyIdHoldingResourcesShowsAsTheBundle) {
    auto shown = Build({{"x_resources", 40}}, false);
    ASSERT_EQ(shown.SpawnRewardComponents.size(), 1u);
    // The amount is recorded under the common id "resources", not the id that was passed in, and
    // stays undivided because nothing is rolled.
    EXPECT_EQ(shown.UnpackedRewards.at("resources"), 40);
}

TEST_F(RewardGrantingTest, AFinishedDinosaurIsReplacedOnlyWhenTheCallerSaysBy) {
    OwnFinished("dino_e_0");
    RewardPayload replace;
    replace.replace_max_gacha = "bone_1";
    auto replaced = Build({{"dino_e_0", 3}}, true, replace);
    ASSERT_EQ(replaced.SpawnRewardComponents.size(), 1u);
    // The replacement takes over the amount unchanged: 3 of the dinosaur become 3 of bone_1.
    EXPECT_EQ(replaced.UnpackedRewards.at("bone_1"), 3);
    EXPECT_NE(replaced.SpawnRewardComponents[0].first->GetComponent<OrderComponent>(), nullptr)
        << "a bone widget";

    // Same finished dinosaur with an empty payload: it keeps its card and its id.
    auto card = Build({{"dino_e_0", 3}}, true);
    ASSERT_EQ(card.SpawnRewardComponents.size(), 1u);
    EXPECT_EQ(card.UnpackedRewards.at("dino_e_0"), 3);
    EXPECT_NE(card.SpawnRewardComponents[0].first->GetComponent<RewardDinoHolder>(), nullptr);
}

TEST_F(RewardGrantingTest, TheCallersAnchorsCloseTheRowInTheirOrder) {
    // Both anchors are in the row before the build, at places 0 and 1, so the builder has to move
    // them behind the new widgets.
    engine::Ref<engine::GameObject> a(engine::UI::CreateElement("A", row_));
    engine::Ref<engine::GameObject> b(engine::UI::CreateElement("B", row_));
    Build({{"wood", 1}, {"stone", 2}, {"nothing_of_the_kind", 3}}, true, {}, {a, b});
    // Two widgets and two anchors; the unknown id adds no child.
    ASSERT_EQ(row_->childCount(), 4);
    EXPECT_EQ(row_->GetChild(2), a->transform());
    EXPECT_EQ(row_->GetChild(3), b->transform());
}

TEST_F(RewardGrantingTest, AnUnknownIdBuildsAndGivesNothing) {
    auto results = Build({{"blueprint", 4}, {"nothing_of_the_kind", 1}}, true);
    EXPECT_TRUE(results.SpawnRewardComponents.empty());
    EXPECT_TRUE(results.UnpackedRewards.empty());
    // The blueprint id is recognised as a kind of its own, even though building it gives nothing.
    EXPECT_TRUE(RewardController::IsBlueprint("blueprint"));
}

TEST_F(RewardGrantingTest, BoostsShowTheirDurationAndDinosaurCardsTheirProgress) {
    auto boost = Build({{"attack_boost", 60}}, true);
    ASSERT_EQ(boost.SpawnRewardComponents.size(), 1u);
    auto* widget = boost.SpawnRewardComponents[0].first->GetComponent<BoostRewardComponent>();
    ASSERT_NE(widget, nullptr);
    // For a boost the amount is its duration in seconds.
    EXPECT_EQ(widget->TimeText->text(), "60s");

    auto card = Build({{"dino_e_1", 2}}, true);
    auto* holder = card.SpawnRewardComponents.at(0).first->GetComponent<RewardDinoHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->NewContainer->activeSelf()) << "not owned yet";
    // The cost is read from the data, so the test holds when the balancing of the first stage
    // changes.
    const int32_t cost = data().GetDinoData("dino_e_1")->GetStage(0)->stackCost;
    EXPECT_EQ(holder->ProgressLabel->text(), "2 / " + std::to_string(cost));
    EXPECT_EQ(holder->AmountLabel->text(), "+2");
}

TEST_F(RewardGrantingTest, DinosaurCardsGiveTheirTexturesBackWhenDestroyed) {
    // Counted relative to the start, so textures alive for other reasons do not matter.
    const int before = engine::RenderTexture::LiveCount();
    auto card = Build({{"dino_e_1", 2}}, true);
    RewardPayload small;
    // The minimised payload selects the small portrait, a different component from the full card;
    // each of the two holds one texture, hence before + 2.
    small.minimised = true;
    auto portrait = Build({{"dino_e_2", 1}}, true, small);
    ASSERT_NE(portrait.SpawnRewardComponents.at(0).first->GetComponent<RewardDinoComponent>(), nullptr);
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before + 2);
    engine::Destroy(card.SpawnRewardComponents[0].first.Get());
    engine::Destroy(portrait.SpawnRewardComponents[0].first.Get());
    // Destruction takes effect in the engine step, so the count is read only after it.
    Step();
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before);
}

} // namespace
} // namespace game::testing
