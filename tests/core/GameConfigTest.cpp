/*
 * Checks how a GameConfig is read from JSON, how its faults are worded, how its lookups treat bad
 * arguments, and which config object Current() hands out. DataFaults decides how a fault arrives:
 * thrown as a DataError, or collected for the test to inspect. The last tests change the asset in
 * use through scene objects and SetCurrent, then compare addresses, because the identity of the
 * object matters there and not just its values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/ScriptableAssets.h"
#include "core/ScriptableInstance.h"
#include "core/config/GameConfig.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/util/Debug.h"
#include "modes/perks/PerkController.h"
#include "tests/core/DataTestSupport.h"

namespace game {
namespace {

class GameConfigAsset : public testing::DataTest {};

TEST_F(GameConfigAsset, FieldsTheAssetLeavesOutKeepTheirDefaults) {
    // With Throw, a fault in the asset ends the test at once instead of letting a default value
    // hide it.
    DataFaults faults(DataFaults::Mode::Throw);
    auto config = GameConfig::Load("config/GameConfig", faults);
    ASSERT_NE(config, nullptr);
    // Set by the fixture.
    EXPECT_EQ(config->UnlockStoreAtLevel, 2);
    EXPECT_EQ(config->ContructionSFX, "build_hammer");
    EXPECT_TRUE(config->ShowInterstitialOnReturningSession);
    EXPECT_EQ(config->BabyDinoSpawnDistanceFromCenter, (Vector2{4, 9}));
    EXPECT_EQ(config->HarvestableLayer.layers, (std::vector<std::string>{"Harvestable"}));
    // The size is asserted before indexing, since reading past the end of a vector is undefined.
    ASSERT_EQ(config->FillerTasks.size(), 1u);
    EXPECT_EQ(config->FillerTasks[0].Parameter, std::nullopt);
    ASSERT_EQ(config->FirstChestDrops.size(), 1u);
    EXPECT_EQ(config->FirstChestDrops[0].PurchaseMethod, PurchaseMethod::RV);
    EXPECT_EQ(config->FirstChestDrops[0].RarityColor, (Color{1, 0.5f, 0, 1}));
    ASSERT_EQ(config->Languages.size(), 2u);
    EXPECT_EQ(config->Languages[1].SystemLanguage, "French");
    ASSERT_EQ(config->Perks.size(), 1u);
    EXPECT_EQ(config->Perks[0]->TypeName(), "BuilderBossPerkData");
    EXPECT_EQ(config->Perks[0]->Cost, 250);
    EXPECT_TRUE(config->ChestSpawnParameters[0].IsSpawnable(2));
    // The upper limit falls between 9 and 10, so both sides of it are tried.
    EXPECT_TRUE(config->ChestSpawnParameters[0].IsSpawnable(9));
    EXPECT_FALSE(config->ChestSpawnParameters[0].IsSpawnable(10));
    // Defaults.
    EXPECT_EQ(config->UnlockMapSceneAt, 19);
    EXPECT_EQ(config->LeaderboardDuration, 259200);
    EXPECT_EQ(config->BotMultiplayerRarityAdded, (Vector2Int{-1, 2}));
    EXPECT_FLOAT_EQ(config->OrderHCSkipCostPerAmount, 0.065f);
    EXPECT_FLOAT_EQ(config->TapAndHoldDelay, 0.15f);
    EXPECT_FLOAT_EQ(config->PowerAttackSpeedMult, 500.f);
    EXPECT_EQ(config->HCChestEverySpawn, 4);
    EXPECT_EQ(config->UnlockPerksAt, 17);
}

TEST_F(GameConfigAsset, FaultsNameTheDocumentAndTheField) {
    // These lists are put into every document below so that the field under test is the first
    // thing to fail; a document without languages is a fault in itself, as the second table shows.
    const std::string languages =
        R"("Languages": [{"Name": "English", "SystemLanguage": "English", "Code": "en"}],
        "RarityInfo": [{}, {}, {}, {}, {}])";
    struct Case {
        std::string body;
        std::string message;
    };
    // A path names list entries by index and members after a dot, as in
    // FirstChestDrops[0].RarityColor.q. Enum names are case-sensitive: "Epic" passes at index 0
    // and "epic" is refused at index 1. The value 3000000000 is a whole number but exceeds the
    // 32-bit limit of 2147483647, so it gets its own message.
    for (const Case& c : {
             Case{R"("UnlockMapSceneAt": 1.5)", "config/X: field \"UnlockMapSceneAt\": expected an integer"},
             Case{R"("UnlockMapSceneAt": 3000000000)",
                  "config/X: field \"UnlockMapSceneAt\": the integer is out of range"},
             Case{R"("Unknown": 1)", "config/X: field \"Unknown\": unknown field"},
             Case{R"("HelloSFX": 3)", "config/X: field \"HelloSFX\": expected a text"},
             Case{R"("ShowInterT1": "yes")", "config/X: field \"ShowInterT1\": expected true or false"},
             Case{R"("LeaderboardRankIndexEggRarityRewards": ["Epic", "epic"])",
                  "config/X: field \"LeaderboardRankIndexEggRarityRewards[1]\": \"epic\" is not a known "
                  "value"},
             Case{R"("FirstChestDrops": [{"RarityColor": {"r": 1, "q": 2}}])",
                  "config/X: field \"FirstChestDrops[0].RarityColor.q\": unknown field"},
             Case{R"("SquadSlotUnlockLevels": 3)",
                  "config/X: field \"SquadSlotUnlockLevels\": expected a list"},
             Case{R"("EnemyLayer": [1])", "config/X: field \"EnemyLayer[0]\": expected a text"},
         }) {
        std::string text =
            "{\"type\": \"GameConfig\", \"id\": \"GameConfig\", " + languages + ", " + c.body + "}";
        DataFaults faults(DataFaults::Mode::Throw);
        try {
            GameConfig::Parse(text, "config/X", faults);
            // Reached only when Parse returns without throwing, which would otherwise let the row
            // pass unnoticed.
            ADD_FAILURE() << "no fault for " << c.body;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // These faults concern the document as a whole. Only the first collected one is compared, so
    // order counts: the PrefabConfig document also lacks languages, yet its wrong type must be
    // reported first. The last row supplies five rarity entries so that the missing languages come
    // first.
    for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
             {"{", "config/X: the document is not valid JSON"},
             {"[]", "config/X: the document is not a JSON object"},
             {R"({"type": "PrefabConfig"})", "config/X: field \"type\": expected the type \"GameConfig\""},
             {R"({"type": "GameConfig", "RarityInfo": [{}, {}, {}, {}, {}]})",
              "config/X: field \"Languages\": at least one language must be defined"}}) {
        DataFaults faults(DataFaults::Mode::Collect);
        GameConfig::Parse(text, "config/X", faults);
        ASSERT_FALSE(faults.Empty()) << text;
        EXPECT_EQ(faults.All()[0].Text(), message);
    }
}

TEST_F(GameConfigAsset, RarityInfoAndRankRewardsStayInsideTheirLists) {
    const GameConfig& config = GameConfig::Current();
    EXPECT_EQ(config.GetRarityInfo(Rarity::Common).EggSprite, "egg_0");
    EXPECT_EQ(config.GetRarityInfo(Rarity::Legendary).HCEggCost, 100);
    // The capture has to exist before the lookups, as it is the errors they log that are checked.
    engine::LogCapture log;
    // A cast can produce a rarity outside the list on either side; the lookup answers with a blank
    // entry and logs an error instead of indexing out of range.
    EXPECT_EQ(config.GetRarityInfo(static_cast<Rarity>(7)).EggSprite, "");
    EXPECT_EQ(config.GetRarityInfo(static_cast<Rarity>(-1)).EggSprite, "");
    EXPECT_TRUE(log.Contains("no RarityInfo for rarity 7", engine::LogLevel::Error));

    // Three rank rewards of 30, 20 and 10 trophies.
    EXPECT_EQ(config.GetMultiplayerRankReward(0).Trophies, 30);
    EXPECT_EQ(config.GetMultiplayerRankReward(1).Trophies, 30);
    EXPECT_EQ(config.GetMultiplayerRankReward(2).Trophies, 20);
    EXPECT_EQ(config.GetMultiplayerRankReward(50).Trophies, 10);
    // A default config still answers, with a reward of 0 trophies.
    GameConfig empty;
    EXPECT_EQ(empty.GetMultiplayerRankReward(1).Trophies, 0);
}

TEST_F(GameConfigAsset, PerksAreActiveOnceBought) {
    const GameConfig& config = GameConfig::Current();
    const PerkData& builder = *config.Perks.at(0);
    EXPECT_EQ(builder.PurchasedKey(), "perk_purchased_BuilderBossPerkData");
    EXPECT_FALSE(builder.IsActive());
    // The flag is written straight to the save store and the same perk object reports it, so
    // IsActive follows the store and not a value fixed at load. The key is a prefix plus the
    // perk's type name, so renaming a type would lose its purchases.
    Db().SetData("perk_purchased_BuilderBossPerkData", true, true);
    EXPECT_TRUE(builder.IsActive());

    // The controller outlives a single test; it is reset before use so that it takes its perks
    // from this config, and again afterwards so that none stay behind.
    PerkController::ResetForTests();
    // Comparing addresses shows that the controller hands out the config's own perk and not a
    // copy.
    EXPECT_EQ(PerkController::Instance().GetPerk<BuilderBossPerkData>().get(), &builder);
    EXPECT_EQ(PerkController::Instance().GetPerk<HealPerkData>(), nullptr);
    PerkController::ResetForTests();
}

TEST(ChestChoiceReward, DuplicateCopiesOnlyWhatIsShown) {
    // Id, VipIdFallback and VIPOnly are filled in too, so that finding them at their defaults in
    // the copy proves they were dropped.
    ChestChoiceReward reward;
    reward.Id = "first_meat";
    reward.Name = "Meat";
    reward.Description = "Some meat";
    reward.RarityColor = {1, 0, 0, 1};
    reward.ChoiceReward = {"meat", 10};
    reward.PurchaseMethod = PurchaseMethod::HC;
    reward.Price = 40;
    reward.VipIdFallback = "vip";
    reward.VIPOnly = true;
    ChestChoiceReward copy = reward.Duplicate();
    EXPECT_EQ(copy.Name, "Meat");
    EXPECT_EQ(copy.Description, "Some meat");
    EXPECT_EQ(copy.RarityColor, reward.RarityColor);
    EXPECT_EQ(copy.ChoiceReward, (RewardMap{"meat", 10}));
    EXPECT_EQ(copy.PurchaseMethod, PurchaseMethod::HC);
    EXPECT_EQ(copy.Price, 40);
    EXPECT_EQ(copy.Id, std::nullopt);
    EXPECT_EQ(copy.VipIdFallback, std::nullopt);
    EXPECT_FALSE(copy.VIPOnly);
}

} // namespace
} // namespace game

namespace game {
namespace {

class GameConfigInScenes : public testing::DataTest {
protected:
    void TearDown() override {
        // The engine goes first so that assets listed by scene objects are forgotten before the
        // base fixture takes its data down.
        engine::Engine::Reset();
        DataTest::TearDown();
    }
};

TEST_F(GameConfigInScenes, TheListedAssetAndTheRegistryShareOneObject) {
    engine::Engine::Reset();
    // Without a scene, the registry's shipped asset (here the fixture's).
    auto shipped = ScriptableAssets::Find("GameConfig").As<GameConfig>();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(&GameConfig::Current(), shipped.get());
    EXPECT_EQ(GameConfig::Current().UnlockStoreAtLevel, 2);

    // A scene that lists another asset of the type: that one is in use.
    auto listed = std::make_shared<GameConfig>();
    listed->UnlockStoreAtLevel = 7;
    auto* go = engine::GameObject::Create("Scriptables");
    // The object stays inactive until its list is filled, so the component first becomes active
    // with scriptableMap in place.
    go->SetActive(false);
    go->AddComponent<ScriptableInstance>()->scriptableMap = {ScriptableAsset::Of(listed)};
    go->SetActive(true);
    EXPECT_EQ(GameConfig::Current().UnlockStoreAtLevel, 7);
}

TEST_F(GameConfigInScenes, AnOverrideSetOrDroppedAfterReadsIsSeenAtTheNextRead) {
    engine::Engine::Reset();
    const GameConfig* shipped = &GameConfig::Current();
    auto first = std::make_shared<GameConfig>();
    first->UnlockStoreAtLevel = 11;
    GameConfig::SetCurrent(first);
    // Reading between the two overrides matters: an answer remembered here must not survive the
    // next SetCurrent.
    EXPECT_EQ(&GameConfig::Current(), first.get());
    auto second = std::make_shared<GameConfig>();
    second->UnlockStoreAtLevel = 12;
    GameConfig::SetCurrent(second);
    EXPECT_EQ(GameConfig::Current().UnlockStoreAtLevel, 12);
    // Null removes the override, and the very object seen at the start is in use again. It also
    // leaves no override for later tests.
    GameConfig::SetCurrent(nullptr);
    EXPECT_EQ(&GameConfig::Current(), shipped);
}

// Current() answers from the override slot and the listed asset's cache in place: each
// change below must reach the next read, in the order override, listed, shipped.
TEST_F(GameConfigInScenes, EveryChangeOfTheAssetInUseReachesTheNextRead) {
    engine::Engine::Reset();
    const GameConfig* shipped = &GameConfig::Current();
    // These pointers keep the three configs alive for the whole table, which compares raw
    // addresses.
    auto listed = std::make_shared<GameConfig>();
    auto override = std::make_shared<GameConfig>();
    auto other = std::make_shared<GameConfig>();
    struct Case {
        const char* what;
        std::function<void()> change;
        const GameConfig* expected;
    };
    // The rows build on one another, so their order is part of the test: the fourth finds the
    // listed asset only because the first row listed it, and the sixth runs after the engine reset
    // has forgotten it.
    const Case cases[] = {
        {"a scene lists an asset",
         [&] {
             auto* go = engine::GameObject::Create("Scriptables");
             go->SetActive(false);
             go->AddComponent<ScriptableInstance>()->scriptableMap = {ScriptableAsset::Of(listed)};
             go->SetActive(true);
         },
         listed.get()},
        {"an override comes before the listed asset", [&] { GameConfig::SetCurrent(override); }, override.get()},
        {"another override", [&] { GameConfig::SetCurrent(other); }, other.get()},
        {"the override dropped: the listed asset again", [&] { GameConfig::SetCurrent(nullptr); }, listed.get()},
        {"the listed asset forgotten with the scenes", [] { engine::Engine::Reset(); }, shipped},
        {"an override once nothing is listed", [&] { GameConfig::SetCurrent(override); }, override.get()},
        {"the override dropped: the shipped asset", [&] { GameConfig::SetCurrent(nullptr); }, shipped},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(&GameConfig::Current(), c.expected) << c.what;
        // The second read shows that answering once does not alter the answer.
        EXPECT_EQ(&GameConfig::Current(), c.expected) << c.what << " (read again)";
    }
}

} // namespace
} // namespace game
