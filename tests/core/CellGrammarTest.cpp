/*
 * Pins down how the text of one sheet cell turns into rewards, enemy units, string pieces, numbers
 * and booleans. In the lists a dash separates entries and a colon separates a name from its
 * amount. The Fill functions append to the caller's container and skip incomplete pieces, whereas
 * the strict list parser refuses them. Text that is present but is not a valid number or boolean
 * raises CellError.
 */
#include <gtest/gtest.h>

#include "core/data/CellGrammar.h"

namespace game {
namespace {

using Rewards = std::vector<RewardMap>;

struct RewardCase {
    std::string cell;
    Rewards expected;
};

class RewardListGrammar : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardListGrammar, FillsTheValidEntries) {
    Rewards list;
    FillRewardList(GetParam().cell, list);
    EXPECT_EQ(list, GetParam().expected) << "cell: " << GetParam().cell;
}

// "meat:20--bone_0:5" splits into "meat:20", an empty piece and "bone_0:5", and the empty piece is
// dropped. A missing name or amount skips the entry without an error, fields after the second are
// ignored, and an amount of 0 is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardListGrammar,
    ::testing::Values(RewardCase{"meat:20-bone_0:5", {{"meat", 20}, {"bone_0", 5}}},
                      RewardCase{"meat:20--bone_0:5", {{"meat", 20}, {"bone_0", 5}}}, RewardCase{"meat:", {}},
                      RewardCase{":5", {}}, RewardCase{"meat", {}}, RewardCase{"", {}}, RewardCase{"-", {}},
                      RewardCase{"meat:0", {{"meat", 0}}}, RewardCase{"meat:20-", {{"meat", 20}}},
                      RewardCase{"meat:3:extra", {{"meat", 3}}}, RewardCase{"Epic:100", {{"Epic", 100}}},
                      RewardCase{"meat: 7", {{"meat", 7}}}));

// A missing amount is skipped, but one that is present and malformed throws. Entries already in
// the list stay in front of the new ones.
TEST(RewardList, AppendsAndRefusesAmountsThatAreNotIntegers) {
    Rewards list{{"wood", 1}};
    FillRewardList("meat:2", list);
    EXPECT_EQ(list, (Rewards{{"wood", 1}, {"meat", 2}}));
    EXPECT_THROW(FillRewardList("meat:two", list), CellError);
    EXPECT_THROW(FillRewardList("meat:2.5", list), CellError);
}

TEST(EnemyUnitList, UsesTheRewardGrammar) {
    std::vector<EnemyTribeUnitData> units;
    // Five pieces come out of this cell: "spear:3", an empty one, "archer:2", ":4" without a name
    // and "club" without a count. Only the first and third are complete, hence two units.
    FillEnemyUnitList("spear:3--archer:2-:4-club", units);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].Prefab, "spear");
    EXPECT_EQ(units[0].Count, 3);
    EXPECT_EQ(units[1].Prefab, "archer");
    EXPECT_EQ(units[1].Count, 2);
}

TEST(StringSet, KeepsNonEmptyPiecesAndDuplicates) {
    using V = std::vector<std::string>;
    struct Case {
        std::string cell;
        V expected;
    };
    // Only the colon splits here, so "x-y" remains one piece.
    for (const Case& c : {Case{"a::b:", {"a", "b"}}, Case{"", {}}, Case{"a:a", {"a", "a"}},
                          Case{"x-y", {"x-y"}}, Case{":::", {}}}) {
        V set;
        FillStringSet(c.cell, set);
        EXPECT_EQ(set, c.expected) << c.cell;
    }
}

TEST(StrictRewardList, EveryPieceMustBeAnEntry) {
    EXPECT_EQ(ParseStrictRewardList("meat:50-bone_0:2"), (Rewards{{"meat", 50}, {"bone_0", 2}}));
    EXPECT_EQ(ParseStrictRewardList("meat:0"), (Rewards{{"meat", 0}}));
    // Several of these, such as "meat", ":5" and the empty cell, are quietly skipped by
    // FillRewardList; here each one fails the whole cell.
    for (const char* bad : {"", "meat:50--bone_0:2", "meat", ":5", "meat:", "meat:x", "meat:5-"})
        EXPECT_THROW(ParseStrictRewardList(bad), CellError) << bad;
}

TEST(CellNumbers, ParseIndependentlyOfTheLocale) {
    EXPECT_EQ(ParseCellInt("42"), 42);
    EXPECT_EQ(ParseCellInt(" -7 "), -7);
    EXPECT_EQ(ParseCellInt("+3"), 3);
    // The largest 32-bit int is accepted; one more, 2147483648, must throw instead of wrapping
    // round.
    EXPECT_EQ(ParseCellInt("2147483647"), 2147483647);
    for (const char* bad : {"", "1.5", "1,5", "abc", "2147483648", "--1", "+-1", "1e3", "0x10"})
        EXPECT_THROW(ParseCellInt(bad), CellError) << bad;

    EXPECT_FLOAT_EQ(ParseCellFloat("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(ParseCellFloat(" -0.065 "), -0.065f);
    EXPECT_FLOAT_EQ(ParseCellFloat("1e2"), 100.f);
    EXPECT_FLOAT_EQ(ParseCellFloat(".5"), 0.5f);
    EXPECT_FLOAT_EQ(ParseCellFloat("3"), 3.f);
    // "nan" and "inf" are valid input to the C library's float parser, so they need an explicit
    // refusal.
    for (const char* bad : {"", "2,5", "abc", "nan", "inf", "1.2.3"})
        EXPECT_THROW(ParseCellFloat(bad), CellError) << bad;
}

TEST(CellBooleans, TrueOrFalseInAnyCase) {
    for (const char* yes : {"True", "true", "TRUE", " tRuE "})
        EXPECT_TRUE(ParseCellBool(yes)) << yes;
    for (const char* no : {"False", "false", "FALSE"})
        EXPECT_FALSE(ParseCellBool(no)) << no;
    for (const char* bad : {"", "1", "0", "yes", "Truee"})
        EXPECT_THROW(ParseCellBool(bad), CellError) << bad;
}

} // namespace
} // namespace game
