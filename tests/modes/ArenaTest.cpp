// The arena's start ring over the noise map, and its match: who is knocked out
// by whom, the power a knock-out passes on, the placement the camp reads and
// the end of the match; and the bots' choice of opponent.
#include <gtest/gtest.h>

#include <cmath>

#include "core/config/GameConfig.h"
#include "core/scene/SceneCache.h"
#include "engine/util/Random.h"
#include "modes/arena/LastManStandingAttempts.h"
#include "modes/arena/LastManStandingGenerator.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/arena/MultiplayerBotAIController.h"
#include "modes/arena/MultiplayerBotStatController.h"
#include "screens/modes/ArenaOverlays.h"
#include "tests/modes/SquadFixture.h"
#include "world/characters/HPController.h"
#include "world/stats/PlayerStatController.h"

namespace game::testing {
namespace {

// ---- the start ring ----

TEST(ArenaStartRing, FourParticipantsStartAtQuarterTurnsFromPlusZWithinTheRing) {
    engine::Random::InitState(3);
    LastManStandingGenerationParameters p;
    p.Tiles = 32;
    p.PlayerCount = 4;
    p.SetData(TerrainType::Valley);
    ASSERT_EQ(p.PlayerSpawnLocations.size(), 4u);
    p.GeneratePerlinNoise();
    const float expectedDegrees[] = {0.0f, 90.0f, 180.0f, 270.0f};
    for (size_t i = 0; i < 4; ++i) {
        const engine::Vector3& at = p.PlayerSpawnLocations[i];
        SCOPED_TRACE(i);
        float degrees = std::atan2(at.x, at.z) * 180.0f / 3.14159265f;
        if (degrees < -0.01f) degrees += 360.0f;
        EXPECT_NEAR(degrees, expectedDegrees[i], 0.01f);
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        // 30 % to 80 % of the circle's radius (32 units on 32 tiles).
        const float distance = std::sqrt(at.x * at.x + at.z * at.z);
        EXPECT_GE(distance, 0.3f * 32.0f - 1e-3f);
        EXPECT_LE(distance, 0.8f * 32.0f + 1e-3f);
    }
}

TEST(ArenaStartRing, TheStartSquareIsEmptiedAndClippedAtTheGridsEdge) {
    engine::Random::InitState(11);
    LastManStandingGenerationParameters p;
    p.Tiles = 12; // radius 6 tiles: a start 1.8 .. 4.8 tiles out reaches past the edge
    p.PlayerCount = 1;
    p.Seed = 0.37f;
    const std::vector<float> map = p.GeneratePerlinNoise();
    ASSERT_EQ(map.size(), 144u);
    const engine::Vector3 start = p.PlayerSpawnLocations.at(0);
    const int cx = 6 + static_cast<int>(std::nearbyint(start.x / 2.0f));
    const int cz = 6 + static_cast<int>(std::nearbyint(start.z / 2.0f));
    EXPECT_EQ(cx, 6);
    EXPECT_GT(cz + 4, 11) << "the square reaches past the grid's edge";
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            const bool inSquare = std::abs(i - cx) <= 4 && std::abs(j - cz) <= 4;
            const float v = map[static_cast<size_t>(i + j * 12)];
            if (inSquare)
                EXPECT_EQ(v, 0.0f) << i << ", " << j;
            else
                EXPECT_GT(v, 0.0f) << i << ", " << j;
        }
}

TEST(ArenaStartRing, AParticipantCountBelowOneReadsOneAndLeavesTheMapUnchanged) {
    LastManStandingGenerationParameters p;
    p.Tiles = 16;
    p.PlayerCount = 0;
    p.SetData(TerrainType::Valley);
    EXPECT_EQ(p.PlayerSpawnLocations.size(), 1u);
    SceneGenerationParameters base;
    base.Tiles = 16;
    base.Seed = p.Seed;
    EXPECT_EQ(p.GeneratePerlinNoise(), base.GeneratePerlinNoise());
}

// ---- the match ----

class ArenaMatchTest : public SquadTest {
protected:
    ArenaMatchTest() {
        rider_ = MakeRider();
        rider_->GetComponent<HPController>()->SetTeamTag("0");
        riderStats_ = rider_->gameObject()->AddComponent<PlayerStatController>();
        riderStats_->CanCollectPower = true;
        match_ = engine::GameObject::Create("match")->AddComponent<LastManStandingObjectiveController>();
        match_->OnParticipantEliminated.Add([this](engine::GameObject* victim, engine::GameObject* killer) {
            feed_.emplace_back(victim, killer);
        });
    }

    MultiplayerBotStatController* Bot(const std::string& team, engine::Vector3 at = {}) {
        engine::GameObject* go = engine::GameObject::Create("bot" + team);
        go->transform()->SetPosition(at);
        go->AddComponent<NPCController>();
        auto* hp = go->AddComponent<HPController>();
        hp->HP = 50;
        hp->ForceInit();
        hp->SetTeamTag(team);
        auto* stats = go->AddComponent<MultiplayerBotStatController>();
        return stats;
    }
    static void Kill(MultiplayerBotStatController* bot, engine::GameObject* killer) {
        HPController* hp = bot->GetComponent<HPController>();
        hp->Hit(hp->GetCurrentHP() + 1000, killer);
    }
    static int32_t Rank() {
        const auto& result = SceneCache::Instance().ActiveMultiplayer;
        return result ? result->PlayerRank : -1;
    }

    PlayerController* rider_ = nullptr;
    PlayerStatController* riderStats_ = nullptr;
    LastManStandingObjectiveController* match_ = nullptr;
    std::vector<std::pair<engine::GameObject*, engine::GameObject*>> feed_;
};

TEST_F(ArenaMatchTest, TheLastBotKnockedOutByThePlayerWinsWithRankOne) {
    auto* a = Bot("1");
    auto* b = Bot("2");
    match_->AddEnemy(a);
    match_->AddEnemy(b);
    match_->AddEnemy(a); // twice: counted once
    match_->Init();
    EXPECT_EQ(match_->TotalEnemies(), 2);
    EXPECT_EQ(Rank(), 0);
    Kill(a, rider_->gameObject());
    EXPECT_EQ(match_->CurrentEnemies(), 1);
    EXPECT_TRUE(match_->IsActive());
    Kill(b, rider_->gameObject());
    EXPECT_EQ(Rank(), 1);
    EXPECT_FALSE(match_->IsActive());
    ASSERT_EQ(feed_.size(), 2u);
    EXPECT_EQ(feed_[0].first, a->gameObject());
    EXPECT_EQ(feed_[0].second, rider_->gameObject());
    StepSeconds(0.5); // the win banner's stay (none here) then the fade
    EXPECT_TRUE(match_->IsLeaving());
}

TEST_F(ArenaMatchTest, ThePlayerDownWithTwelveLeftPlacesThirteenthAndTheReviveWinsAfterTheLastFalls) {
    std::vector<MultiplayerBotStatController*> bots;
    for (int i = 0; i < 12; ++i) bots.push_back(Bot(std::to_string(i + 1)));
    for (auto* bot : bots) match_->AddEnemy(bot);
    match_->Init();
    HPController* riderHP = rider_->GetComponent<HPController>();
    riderHP->Hit(riderHP->GetCurrentHP() + 1000, bots[0]->gameObject());
    EXPECT_EQ(Rank(), 13);
    EXPECT_FALSE(match_->IsActive());
    EXPECT_EQ(feed_.back().first, rider_->gameObject());
    // Every bot falls while the player is down (to wild dinosaurs): no win yet.
    for (auto* bot : bots) Kill(bot, nullptr);
    EXPECT_EQ(match_->CurrentEnemies(), 0);
    EXPECT_EQ(Rank(), 13);
    riderHP->Revive();
    EXPECT_EQ(Rank(), 1) << "the revive wins the match at once";
}

TEST_F(ArenaMatchTest, OnlyACollectorOfPowerTakesTheVictimsPowerPlusTheBonus) {
    auto* killer = Bot("1");
    auto* victim = Bot("2");
    auto* third = Bot("3");
    auto* fourth = Bot("4");
    for (auto* b : {killer, victim, third, fourth}) match_->AddEnemy(b);
    match_->Init();
    victim->PowerFromKills = 25.0f;
    const float before = killer->PowerFromKills;
    Kill(victim, killer->gameObject());
    EXPECT_FLOAT_EQ(killer->PowerFromKills, before + 25.0f + GameConfig::Current().PowerLevelFromPlayerKills);

    // A squad member (stats that collect no power) and no killer at all: counted, no power.
    engine::GameObject* member = engine::GameObject::Create("member");
    member->AddComponent<PlayerStatController>()->CanCollectPower = false;
    const float powerBefore = killer->PowerFromKills;
    Kill(third, member);
    Kill(fourth, nullptr);
    EXPECT_FLOAT_EQ(killer->PowerFromKills, powerBefore);
    EXPECT_EQ(match_->CurrentEnemies(), 1);
    EXPECT_EQ(feed_.size(), 3u);
}

TEST_F(ArenaMatchTest, DeathsFromDestroyAndOfUnregisteredBotsAreIgnored) {
    auto* a = Bot("1");
    auto* stranger = Bot("9");
    match_->AddEnemy(a);
    match_->Init();
    match_->OnEnemyDeath(*a->GetComponent<HPController>(), rider_->gameObject(), true);
    EXPECT_EQ(match_->CurrentEnemies(), 1);
    Kill(stranger, rider_->gameObject());
    match_->OnEnemyDeath(*stranger->GetComponent<HPController>(), rider_->gameObject(), false);
    EXPECT_EQ(match_->CurrentEnemies(), 1);
    EXPECT_TRUE(feed_.empty());
    EXPECT_EQ(Rank(), 0);
}

// ---- the bots' choice ----

struct ChoiceCase {
    const char* name;
    int32_t botPower, botHP;
    int32_t theirPower, theirHP;
    bool attacked;
};

TEST_F(ArenaMatchTest, ABotPicksOnWhatIsNotStrongerInPowerOrInHealth) {
    const ChoiceCase cases[] = {{"equal power, more health", 10, 50, 10, 80, true},
                                {"more of both", 10, 50, 11, 80, false},
                                {"more power, less health", 10, 50, 20, 40, true}};
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bot = Bot("1");
        auto* other = Bot("2", {3.0f, 0.0f, 0.0f});
        auto* ai = bot->gameObject()->AddComponent<MultiplayerBotAIController>();
        ai->AggroRange = 10.0f;
        bot->PowerLevel = c.botPower;
        bot->GetComponent<HPController>()->currentHP = c.botHP;
        other->PowerLevel = c.theirPower;
        other->GetComponent<HPController>()->currentHP = c.theirHP;
        EXPECT_EQ(ai->CanAttack(other->gameObject()), c.attacked);
    }
}

TEST_F(ArenaMatchTest, ABotRefusesATeammateAndDropsATargetBeyondTheSquareRootOfTwoTimesItsAggro) {
    auto* bot = Bot("1");
    auto* mate = Bot("1", {2.0f, 0.0f, 0.0f});
    auto* far = Bot("2", {14.0f, 0.0f, 0.0f});
    auto* ai = bot->gameObject()->AddComponent<MultiplayerBotAIController>();
    ai->AggroRange = 10.0f;
    ai->AttackTarget(mate->gameObject());
    EXPECT_EQ(ai->TargetHPController(), nullptr);
    EXPECT_EQ(ai->CurrentState(), MultiplayerBotAIController::State::Roaming);
    // 14 units is within sqrt(2) x 10 = 14.14: valid; 14.2 is not.
    EXPECT_FALSE(ai->IsTargetHPInvalid(far->GetComponent<HPController>()));
    far->transform()->SetPosition({14.2f, 0.0f, 0.0f});
    EXPECT_TRUE(ai->IsTargetHPInvalid(far->GetComponent<HPController>()));
}


// ---- the entry attempts ----

class ArenaAttemptsTest : public CampTest {};

TEST_F(ArenaAttemptsTest, EnteringFromTheFullStockStartsTheCountdownAndALaterEntryKeepsIt) {
    namespace a = LastManStandingAttempts;
    const int64_t now = 1'000'000;
    EXPECT_EQ(a::Attempts(), 3) << "first start";
    EXPECT_EQ(a::RefreshTime(), -1);
    ASSERT_TRUE(a::Use(now));
    EXPECT_EQ(a::Attempts(), 2);
    EXPECT_EQ(a::RefreshTime(), now + 21600);
    ASSERT_TRUE(a::Use(now + 100));
    EXPECT_EQ(a::RefreshTime(), now + 21600) << "at 2/3 the refresh time stays";
    ASSERT_TRUE(a::Use(now + 200));
    EXPECT_FALSE(a::Use(now + 300)) << "none left";
    EXPECT_EQ(a::Attempts(), 0);
}

struct RefreshCase {
    const char* name;
    int32_t attempts;
    int64_t secondsPastDue; // negative: still to come
    int32_t period;
    int32_t expectedAttempts;
    int64_t expectedMove; // how far the refresh time moved on
};

TEST_F(ArenaAttemptsTest, ARefreshGrantsOneAttemptPerPeriodComeDueCappedAtTheMaximum) {
    namespace a = LastManStandingAttempts;
    const int64_t due = 5'000'000;
    const RefreshCase cases[] = {
        {"one second early", 0, -1, 21600, 0, 0},
        {"at the moment", 0, 0, 21600, 1, 21600},
        {"a period and a second late", 0, 21601, 21600, 2, 43200},
        {"three periods late, capped", 1, 3 * 21600, 21600, 3, 0},
        {"no period refills", 0, 0, 0, 3, 0},
        {"a negative period refills", 1, 10, -5, 3, 0},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.name);
        config().LastManStandingRefreshPeriod = c.period;
        a::SetAttempts(c.attempts);
        a::SetRefreshTime(due);
        a::Refresh(due + c.secondsPastDue);
        EXPECT_EQ(a::Attempts(), c.expectedAttempts);
        EXPECT_EQ(a::RefreshTime() - due, c.expectedMove);
    }
}

} // namespace
} // namespace game::testing
