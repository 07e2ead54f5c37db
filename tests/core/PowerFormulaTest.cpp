/*
 * Checks the arithmetic and texts of GameUtils: power from stats, dinosaurs and squads, the rule
 * for spending stacks, and the strings that show stats to the player. Power is built from parts
 * that are weighted and rounded one by one and then added as integers, so rounding decides many of
 * the expected values. The weights come from the current GameConfig, which is shared state: the
 * fixture puts in a default one, and some tests replace it. Owned dinosaurs are passed in as plain
 * objects or through a lookup function.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/data/GameUtils.h"
#include "engine/math/Mathf.h"
#include "tests/core/DataTestSupport.h"

namespace game {
namespace {

class PowerFormulas : public testing::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // This comes after the base SetUp so that it replaces the config from the fixture's data.
        // Tests that need that config call ResetCurrent.
        GameConfig::SetCurrent(std::make_shared<GameConfig>()); // the default weights
    }
};

TEST(PowerRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int32_t rounded;
    };
    // A half goes to the even neighbour in both directions, so 2.5 gives 2 but 3.5 gives 4. The
    // values just beside 2.5 show that only an exact half is treated this way.
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{0.5f, 0}, Case{1.5f, 2},
                          Case{2.4999f, 2}, Case{2.5001f, 3}, Case{-0.6f, -1}})
        EXPECT_EQ(engine::Mathf::RoundToInt(c.value), c.rounded) << c.value;
}

TEST_F(PowerFormulas, StatToPowerWeighsAndRounds) {
    struct Case {
        PlayerStat stat;
        float amount;
        int32_t power;
    };
    // With the default weights Hp counts a tenth, so 25 is 2.5 and rounds to 2, while 35 is 3.5
    // and rounds to 4. Attack speed counts five times: 5 gives 25, and 0.1 gives 0.5, which rounds
    // to 0. A stat value outside the enum gives 0.
    for (const Case& c : {Case{PlayerStat::Hp, 25, 2}, Case{PlayerStat::Hp, 35, 4},
                          Case{PlayerStat::Hp, 100, 10}, Case{PlayerStat::Damage, 10, 10},
                          Case{PlayerStat::AttackSpeed, 5, 25}, Case{PlayerStat::HarvestSpeed, 10, 10},
                          Case{PlayerStat::HarvestRadius, 0, 0}, Case{PlayerStat::MovementSpeed, 2, 4},
                          Case{PlayerStat::AttackSpeed, 0.1f, 0}, Case{PlayerStat::Damage, 0.5f, 0},
                          Case{PlayerStat::Damage, 1.5f, 2}, Case{static_cast<PlayerStat>(9), 100, 0}})
        EXPECT_EQ(GameUtils::StatToPower(c.stat, c.amount), c.power)
            << static_cast<int>(c.stat) << " x " << c.amount;

    auto weights = std::make_shared<GameConfig>();
    weights->PowerHPMult = 3;
    // The weights are read from the current config at each call, so the change acts at once.
    GameConfig::SetCurrent(weights);
    EXPECT_EQ(GameUtils::StatToPower(PlayerStat::Hp, 50), 2) << "3 x 50 / 100 = 1.5 rounds to 2";
}

TEST_F(PowerFormulas, CharacterPowerSumsRoundedParts) {
    // The worked example: 10 + 10 + 25 + 10 + 0 + 4.
    EXPECT_EQ(GameUtils::GetTotalCharacterPower(10, 5, 100, 10, 0, 2), 59);
    PlayerUpgrade row;
    row.damage = 10;
    row.hp = 100;
    row.attackSpeedPerc = 5;
    row.harvestSpeedPerc = 10;
    row.harvestRadiusPerc = 0;
    row.movementSpeedPerc = 2;
    EXPECT_EQ(GameUtils::GetTotalCharacterPower(row), 59);
    // Two halves that each round down: Hp 25 (2.5) and Damage 0.5 (0.5) give 2, not 3.
    EXPECT_EQ(GameUtils::GetTotalCharacterPower(0.5f, 0, 25, 0, 0, 0), 2);

    // An unrelated local type is accepted because the function needs only these getters by name.
    // Renaming one of them in the game's own controller would break the call in the same way.
    struct StatController {
        float GetCalculatedDamage() const { return 10; }
        float GetCalculatedAttackSpeedPerc() const { return 5; }
        float GetCalculatedHp() const { return 100; }
        float GetCalculatedHarvestSpeedPerc() const { return 10; }
        float GetCalculatedHarvestRadiusPerc() const { return 0; }
        float GetCalculatedMovementSpeedPerc() const { return 2; }
    };
    EXPECT_EQ(GameUtils::GetTotalCharacterPower(StatController{}), 59);
}

/// An owned dinosaur as the power formulas read it.
struct OwnedDino {
    std::string upgrades; ///< '1' for an unlocked upgrade
    int stage = 0;
    int stageCount = 1;
    int stacks = 0;
    // An index past the end of the string counts as locked, so "1" describes a dinosaur with only
    // its first upgrade.
    bool IsUpgradeUnlocked(int index) const {
        return index < static_cast<int>(upgrades.size()) && upgrades[static_cast<size_t>(index)] == '1';
    }
    // Stages count from 0, so the last of 2 stages is 1. With the defaults, stage 0 of 1, a
    // dinosaur is already at its last stage.
    bool IsMaxStage() const { return stage >= stageCount - 1; }
};

TEST_F(PowerFormulas, DinosaurPowerAndStats) {
    const DinoData* starter = DataLoader::Instance().GetDinoData("dino_c_0");
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(GameUtils::GetBaseDinoPower(nullptr), 0);
    EXPECT_EQ(GameUtils::GetBaseDinoPower(starter), 30);
    // Upgrades: Damage 2 (power 2) and Hp 25 (2.5, rounds to 2).
    OwnedDino none{"00"}, first{"1"}, both{"11"};
    EXPECT_EQ(GameUtils::GetTotalDinoPower(starter, &none), 30);
    EXPECT_EQ(GameUtils::GetTotalDinoPower(starter, &first), 32);
    EXPECT_EQ(GameUtils::GetTotalDinoPower(starter, &both), 34);
    // A null owned dinosaur means not owned and gives the base power, whereas a null kind gives 0.
    // The casts tell the template which type the null pointer stands for.
    EXPECT_EQ(GameUtils::GetTotalDinoPower(starter, static_cast<const OwnedDino*>(nullptr)), 30);
    EXPECT_EQ(GameUtils::GetTotalDinoPower(static_cast<const DinoData*>(nullptr), &both), 0);

    std::map<std::string, OwnedDino> owned{{"dino_c_0", both}};
    // The lookup returns a pointer into the map, or null for a dinosaur that is not owned. The
    // formulas must accept that null.
    auto find = [&](std::string_view id) -> const OwnedDino* {
        auto it = owned.find(std::string(id));
        return it == owned.end() ? nullptr : &it->second;
    };
    // Squad: the starter (34) and dino_e_0 not owned (15); empty slots count nothing.
    EXPECT_EQ(GameUtils::GetTotalPlayerPower(59, {"dino_c_0", "", "dino_e_0"}, find), 59 + 34 + 15);

    EXPECT_FLOAT_EQ(GameUtils::GetBaseDinoStat("dino_c_0", PlayerStat::Hp), 100);
    EXPECT_FLOAT_EQ(GameUtils::GetBaseDinoStat("dino_c_0", PlayerStat::AttackSpeed), 0);
    EXPECT_FLOAT_EQ(GameUtils::GetBaseDinoStat("", PlayerStat::Hp), 0);
    EXPECT_FLOAT_EQ(GameUtils::GetBaseDinoStat("dino_e_1", PlayerStat::Hp), 0) << "a kind without stages";
    // The base of 100 plus the unlocked Hp upgrade of 25.
    EXPECT_FLOAT_EQ(GameUtils::GetUpgradedDinoStat("dino_c_0", PlayerStat::Hp, find), 125);
    auto nothingOwned = [](std::string_view) -> const OwnedDino* { return nullptr; };
    // Without an owned dinosaur no upgrade applies, so the base stat is returned.
    EXPECT_FLOAT_EQ(GameUtils::GetUpgradedDinoStat("dino_c_0", PlayerStat::Hp, nothingOwned), 100);
    EXPECT_FLOAT_EQ(GameUtils::GetUpgradedDinoStat("nobody", PlayerStat::Hp, find), 0);
}

TEST_F(PowerFormulas, StacksCanBeSpentOnlyByAnAdultWithEnoughStacks) {
    const DinoData* starter = DataLoader::Instance().GetDinoData("dino_c_0"); // upgrade costs 5 and 10
    struct Case {
        OwnedDino dino;
        bool canSpend;
    };
    // Spending needs the last stage and enough stacks for the next locked upgrade. With "00" the
    // next one costs 5, so 5 is enough and 4 is not. With "10" it costs 10, so 9 fails and 10
    // passes. With "11" nothing is left to buy, and at stage 0 of 2 even 99 stacks do not help.
    for (const Case& c :
         {Case{{"00", 1, 2, 5}, true}, Case{{"00", 1, 2, 4}, false}, Case{{"10", 1, 2, 9}, false},
          Case{{"10", 1, 2, 10}, true}, Case{{"11", 1, 2, 99}, false}, Case{{"00", 0, 2, 99}, false},
          Case{{"00", 1, 2, 0}, false}})
        EXPECT_EQ(GameUtils::CanSpendStacksOnUpgrades(&c.dino, starter), c.canSpend)
            << c.dino.upgrades << " stage " << c.dino.stage << " stacks " << c.dino.stacks;
    EXPECT_FALSE(GameUtils::CanSpendStacksOnUpgrades(static_cast<const OwnedDino*>(nullptr), starter));
}

TEST_F(PowerFormulas, StatTextsAndChestResources) {
    // The default config from SetUp has no languages or resources, which the texts and chest
    // amounts below need.
    GameConfig::ResetCurrent(); // the fixture's asset, with its languages and exchangeable resources
    EXPECT_EQ(GameUtils::GetPlayerStatName(PlayerStat::Damage), "Damage");
    EXPECT_EQ(GameUtils::GetPlayerStatName(PlayerStat::Hp), "UI.PlayerStat.Hp")
        << "missing keys show the key";
    EXPECT_EQ(GameUtils::GetPlayerStatIcon(PlayerStat::HarvestRadius), "HarvestRadius");
    EXPECT_EQ(GameUtils::PercentText(2.5f), "+2.5%");
    EXPECT_EQ(GameUtils::PercentText(10.f), "+10%");
    EXPECT_EQ(GameUtils::PercentText(0.1f), "+0.1%");

    LeaderboardProfile player{"", true, 0, 0, 0, 0}, bot{"StoneClaw", false, 1, 3, 7, 20};
    EXPECT_EQ(GameUtils::GetName(player), "<color=#50BC31>You</color>");
    EXPECT_EQ(GameUtils::GetName(bot), "StoneClaw");
    // The player's score is the one passed in, while a bot keeps its own 7 whatever is passed.
    EXPECT_EQ(player.GetCurrentScore(12), 12);
    EXPECT_EQ(bot.GetCurrentScore(12), 7);

    // Level 0 chest: wood 20 -> 30, stone 10 -> 30 (minimum 30): 60.
    EXPECT_EQ(GameUtils::GetTotalChestResourceRVAmount(0), 60);
    // Level 1 chest: wood 44 and fiber 35 (meat is not exchangeable): 79 -> 80.
    EXPECT_EQ(GameUtils::GetTotalChestResourceRVAmount(1), 80);
    // A level without a chest gives 0.
    EXPECT_EQ(GameUtils::GetTotalChestResourceRVAmount(9), 0);
}

TEST(StatValueTexts, AtAnUpgradeRowAddTheTreeAndTheMount) {
    PlayerUpgrade row;
    row.damage = 1480;
    row.hp = 90;
    row.harvestSpeedPerc = 2.5f;
    row.attackSpeedPerc = 1;
    struct Case {
        PlayerStat stat;
        float tree, mount;
        const char* text;
    };
    // Hp shows why the cut comes first: 90 + 5 + 4 = 99, where the float sum 100.49 would show
    // 100. The cut goes towards zero, so -0.5 adds 0 and leaves 90. For Damage, 1480 + 20 + 0 =
    // 1500 becomes 1.5K. Harvest speed adds 2.5 + 1.25 + 0.25 = 4 without any cut.
    for (const Case& c : {
             // Flat stats: each part cut to an integer before the sum, then shortened.
             Case{PlayerStat::Damage, 20.9f, 0.9f, "1.5K"},
             Case{PlayerStat::Damage, 0, 0, "1.48K"},
             Case{PlayerStat::Hp, 5.5f, 4.99f, "99"},
             Case{PlayerStat::Hp, -0.5f, 0, "90"},
             // Percentages: the plain float sum.
             Case{PlayerStat::HarvestSpeed, 1.25f, 0.25f, "+4%"},
             Case{PlayerStat::AttackSpeed, 0.5f, 0, "+1.5%"},
             Case{PlayerStat::HarvestRadius, 0, 0, "+0%"},
             Case{PlayerStat::MovementSpeed, 0, 3, "+3%"},
             Case{static_cast<PlayerStat>(9), 1, 1, "???"},
         })
        EXPECT_EQ(GameUtils::GetPlayerStatValueString(c.stat, &row, c.tree, c.mount), c.text)
            << static_cast<int>(c.stat) << " " << c.tree << " " << c.mount;
    // No row means there is no further upgrade to show, so the tree and mount values are ignored.
    EXPECT_EQ(GameUtils::GetPlayerStatValueString(PlayerStat::Damage, nullptr, 5, 5), "max");
}

TEST(StatValueTexts, FlatStatsFillTheFormatAndTheOthersArePercentages) {
    struct PlayerCase {
        PlayerStat stat;
        float value;
        const char* format;
        const char* text;
    };
    // Flat stats lose their fraction before they are shortened, so 1500.9 shows as 1.5K and 12.7
    // as 12. Percentages ignore the format: attack speed is given "{0}" without a plus sign and
    // still shows +2.5%.
    for (const PlayerCase& c : {PlayerCase{PlayerStat::Damage, 1500.9f, "{0}", "1.5K"},
                                PlayerCase{PlayerStat::Hp, 12.7f, "+{0}", "+12"},
                                PlayerCase{PlayerStat::Hp, 1234567, "+{0}", "+1.23M"},
                                PlayerCase{PlayerStat::AttackSpeed, 2.5f, "{0}", "+2.5%"},
                                PlayerCase{PlayerStat::HarvestRadius, 10, "+{0}", "+10%"}})
        EXPECT_EQ(GameUtils::GetPlayerStatValueString(c.stat, c.value, c.format), c.text) << c.value;

    struct TreeCase {
        UpgradeTreeStat stat;
        float value;
        const char* text;
    };
    // The same value 2.9 shows both kinds: carrying is flat and is cut to 2, while moving speed is
    // a percentage and keeps its fraction.
    for (const TreeCase& c : {TreeCase{UpgradeTreeStat::WorkerCarry, 2.9f, "+2"},
                              TreeCase{UpgradeTreeStat::PlayerHP, 2500, "+2.5K"},
                              TreeCase{UpgradeTreeStat::PlayerDamage, 7, "+7"},
                              TreeCase{UpgradeTreeStat::WorkerMoveSpeed, 2.9f, "+2.9%"},
                              TreeCase{UpgradeTreeStat::PlayerHarvestSpeed, 15, "+15%"}})
        EXPECT_EQ(GameUtils::GetTreeStatValueString(c.stat, c.value, "+{0}"), c.text) << c.value;
}

TEST(StatValueTexts, EachPlayerStatHasItsTreeStat) {
    const std::map<PlayerStat, UpgradeTreeStat> expected = {
        {PlayerStat::HarvestRadius, UpgradeTreeStat::PlayerHarvestRadius},
        {PlayerStat::HarvestSpeed, UpgradeTreeStat::PlayerHarvestSpeed},
        {PlayerStat::MovementSpeed, UpgradeTreeStat::PlayerMoveSpeed},
        {PlayerStat::AttackSpeed, UpgradeTreeStat::PlayerAttackSpeed},
        {PlayerStat::Damage, UpgradeTreeStat::PlayerDamage},
        {PlayerStat::Hp, UpgradeTreeStat::PlayerHP}};
    // A stat added to the game has to be added to the map above as well, since the loop checks
    // only the pairs listed there.
    for (const auto& [stat, tree] : expected)
        EXPECT_EQ(GameUtils::GetTreeStat(stat), tree);
}

TEST(ClampRarity, StaysInsideTheRarities) {
    // Values past either end go to the nearest rarity, so an offset added to a rarity can be
    // passed in without a check by the caller.
    EXPECT_EQ(GameUtils::ClampRarity(7), Rarity::Legendary);
    EXPECT_EQ(GameUtils::ClampRarity(-2), Rarity::Common);
    EXPECT_EQ(GameUtils::ClampRarity(2), Rarity::Rare);
}

} // namespace
} // namespace game
