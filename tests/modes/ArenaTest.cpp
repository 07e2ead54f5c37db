// The arena's start ring over the noise map, and its match: who is knocked out
// by whom, the power a knock-out passes on, the placement the camp reads and
// the end of the match; and the bots' choice of opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/config/GameConfig.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Random.h"
#include "modes/arena/LastManStandingAttempts.h"
#include "modes/arena/LastManStandingGenerator.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/arena/MultiplayerBotAIController.h"
#include "modes/arena/MultiplayerBotStatController.h"
#include "screens/modes/ArenaOverlays.h"
#include "tests/modes/SquadFixture.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/land/CircleLandController.h"
#include "world/stats/PlayerStatController.h"

namespace game::testing {
namespace {

// ---- the start ring ----

TEST(ArenaStartRing, FourParticipantsStartAtQuarterTurnsFromPlusZWithinTheRing) {
    // A fixed seed makes the random distances repeatable; the angles follow from the participant's
    // index alone, 360 / 4 = 90 degrees apart.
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
        // With x passed first, atan2 measures the angle from +z towards +x, so a start on +x reads
        // 90 degrees.
        float degrees = std::atan2(at.x, at.z) * 180.0f / 3.14159265f;
        // atan2 returns -90 for the fourth start, which becomes 270. The small margin keeps a
        // first start that rounds to just below zero from turning into 360.
        if (degrees < -0.01f) degrees += 360.0f;
        EXPECT_NEAR(degrees, expectedDegrees[i], 0.01f);
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        // 30 % to 80 % of the circle's radius (32 units on 32 tiles).
        const float distance = std::sqrt(at.x * at.x + at.z * at.z);
        // On this map the bounds are 9.6 and 25.6 units; the extra 0.001 allows for float
        // rounding.
        EXPECT_GE(distance, 0.3f * 32.0f - 1e-3f);
        EXPECT_LE(distance, 0.8f * 32.0f + 1e-3f);
    }
}

// The emptied square reaches 4 tiles each way from the start's tile, 9 x 9 in full. The single
// start lies on +z, so its column is the middle one, 6, and only the far side in z can cross the
// edge.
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
    // A tile is 2 units wide, so a start 1.8 to 4.8 tiles out rounds to 2 to 5 tiles and cz is 8
    // to 11. The square then ends at row 12 or beyond, past the last row, 11, whatever distance
    // was drawn.
    const int cz = 6 + static_cast<int>(std::nearbyint(start.z / 2.0f));
    EXPECT_EQ(cx, 6);
    EXPECT_GT(cz + 4, 11) << "the square reaches past the grid's edge";
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            const bool inSquare = std::abs(i - cx) <= 4 && std::abs(j - cz) <= 4;
            // Cells are stored row by row, i + j * 12. Every cell outside the square must stay
            // above zero, so a square that is wrongly placed or spills into other cells shows up
            // here.
            const float v = map[static_cast<size_t>(i + j * 12)];
            if (inSquare)
                EXPECT_EQ(v, 0.0f) << i << ", " << j;
            else
                EXPECT_GT(v, 0.0f) << i << ", " << j;
        }
}

// A count of 0 still gives one start location, but no square is emptied for it: the noise equals
// that of the plain parameters with the same size and seed.
TEST(ArenaStartRing, AParticipantCountBelowOneReadsOneAndLeavesTheMapUnchanged) {
    LastManStandingGenerationParameters p;
    p.Tiles = 16;
    p.PlayerCount = 0;
    p.SetData(TerrainType::Valley);
    EXPECT_EQ(p.PlayerSpawnLocations.size(), 1u);
    SceneGenerationParameters base;
    base.Tiles = 16;
    // SetData may have changed the seed, so it is copied from `p` afterwards; two maps from
    // different seeds could not be compared.
    base.Seed = p.Seed;
    EXPECT_EQ(p.GeneratePerlinNoise(), base.GeneratePerlinNoise());
}

// ---- the match ----

class ArenaMatchTest : public SquadTest {
protected:
    // The rider is team "0" and the bots take other tags, so they count as opponents. The listener
    // is attached before any bot is added, so `feed_` holds each reported knock-out from the start
    // of the match.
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

    /// A bot of that team; with a reach, a bite of that radius (the bot's attack range); with
    /// a body, a rigid body and a sphere that move and bump.
    MultiplayerBotStatController* Bot(const std::string& team, engine::Vector3 at = {}, float reach = 0.0f,
                                      bool body = false) {
        engine::GameObject* go = engine::GameObject::Create("bot" + team);
        go->transform()->SetPosition(at);
        if (body) {
            go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
            go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        }
        auto* legs = go->AddComponent<NPCController>();
        legs->MovementSpeed = 6.0f;
        legs->Acceleration = 10.0f;
        legs->Grip = 10.0f;
        if (reach > 0.0f) go->AddComponent<PlayerMeleeAttackController>()->MeleeAttackRadius = reach;
        auto* hp = go->AddComponent<HPController>();
        hp->HP = 50;
        // Health is initialised by hand after HP is set, because many tests hit the bot without
        // running a frame first. The stat controller comes last, when health and team are in
        // place.
        hp->ForceInit();
        hp->SetTeamTag(team);
        auto* stats = go->AddComponent<MultiplayerBotStatController>();
        return stats;
    }
    // The damage exceeds the current health by 1000, so one hit is enough, and going through Hit
    // makes the death reach the match as it does in play. A null killer stands for a death no
    // participant caused.
    static void Kill(MultiplayerBotStatController* bot, engine::GameObject* killer) {
        HPController* hp = bot->GetComponent<HPController>();
        hp->Hit(hp->GetCurrentHP() + 1000, killer);
    }
    // -1 means no result exists. After Init the rank is 0 while the match is undecided, then 1 for
    // a win or the place reached.
    static int32_t Rank() {
        const auto& result = SceneCache::Instance().ActiveMultiplayer;
        return result ? result->PlayerRank : -1;
    }

    PlayerController* rider_ = nullptr;
    PlayerStatController* riderStats_ = nullptr;
    LastManStandingObjectiveController* match_ = nullptr;
    // Victim first, killer second, in the order the match reported them.
    std::vector<std::pair<engine::GameObject*, engine::GameObject*>> feed_;
};

TEST_F(ArenaMatchTest, TheLastBotKnockedOutByThePlayerWinsWithRankOne) {
    auto* a = Bot("1");
    auto* b = Bot("2");
    match_->AddEnemy(a);
    match_->AddEnemy(b);
    // Counting this bot twice would leave one enemy outstanding after both had fallen, and the
    // match could not be won.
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
    // The win banner's stay (none here), then the way back, whose load may take the match away.
    const engine::Ref<LastManStandingObjectiveController> match(match_);
    bool left = false;
    // At most half a second is stepped. The match reference is tested before it is used, because a
    // step may have destroyed the object; then IsLeaving is not called.
    for (int i = 0; i < 30 && !left; ++i) {
        StepSeconds(1.0 / 60.0);
        left = !match || match->IsLeaving();
    }
    EXPECT_TRUE(left);
}

// The place is the number of bots still standing plus one: 12 + 1 = 13. Bots that fall afterwards
// still lower the enemy count but leave that rank alone, so the revive finds none left and turns
// 13 into 1.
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

// The killer gains the victim's collected 25 plus the configured bonus. The gain depends on the
// killer's stats allowing it; the knock-out itself is counted and reported either way.
TEST_F(ArenaMatchTest, OnlyACollectorOfPowerTakesTheVictimsPowerPlusTheBonus) {
    auto* killer = Bot("1");
    auto* victim = Bot("2");
    auto* third = Bot("3");
    auto* fourth = Bot("4");
    for (auto* b : {killer, victim, third, fourth}) match_->AddEnemy(b);
    match_->Init();
    victim->PowerFromKills = 25.0f;
    // The value is read beforehand so that the check measures only what this knock-out adds,
    // whatever the bot started with.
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
    // Three of four bots are down, and all three were reported, including the one without a
    // killer.
    EXPECT_EQ(feed_.size(), 3u);
}

// Two kinds of death must leave the count, the feed and the rank untouched: one flagged as coming
// from the object's destruction, and one of a bot that was not added to the match.
TEST_F(ArenaMatchTest, DeathsFromDestroyAndOfUnregisteredBotsAreIgnored) {
    auto* a = Bot("1");
    auto* stranger = Bot("9");
    match_->AddEnemy(a);
    match_->Init();
    match_->OnEnemyDeath(*a->GetComponent<HPController>(), rider_->gameObject(), true);
    EXPECT_EQ(match_->CurrentEnemies(), 1);
    Kill(stranger, rider_->gameObject());
    // The stranger's death is also handed over directly, so the match must turn it down itself and
    // cannot rely on not being told.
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
    // What CanAttack should answer when the bot looks at the other participant.
    bool attacked;
};

// One of the two comparisons is enough. 10 against 10 passes on power despite 80 health against
// 50; 11 and 80 fail both; 20 fails on power but 40 against 50 passes on health.
TEST_F(ArenaMatchTest, ABotPicksOnWhatIsNotStrongerInPowerOrInHealth) {
    const ChoiceCase cases[] = {{"equal power, more health", 10, 50, 10, 80, true},
                                {"more of both", 10, 50, 11, 80, false},
                                {"more power, less health", 10, 50, 20, 40, true}};
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bot = Bot("1");
        auto* other = Bot("2", {3.0f, 0.0f, 0.0f});
        auto* ai = bot->gameObject()->AddComponent<MultiplayerBotAIController>();
        // The opponent stands 3 units away, well inside this range, so only strength can decide
        // the answer.
        ai->AggroRange = 10.0f;
        bot->PowerLevel = c.botPower;
        bot->GetComponent<HPController>()->currentHP = c.botHP;
        other->PowerLevel = c.theirPower;
        other->GetComponent<HPController>()->currentHP = c.theirHP;
        EXPECT_EQ(ai->CanAttack(other->gameObject()), c.attacked);
    }
}

// Staying on a target reaches further than the aggro range itself: squared, 14 units is 196
// against 2 x 100 = 200, while 14.2 units is 201.64. Without that slack, a target at the edge
// would be taken and dropped by turns.
TEST_F(ArenaMatchTest, ABotRefusesATeammateAndDropsATargetBeyondTheSquareRootOfTwoTimesItsAggro) {
    auto* bot = Bot("1");
    auto* mate = Bot("1", {2.0f, 0.0f, 0.0f});
    auto* far = Bot("2", {14.0f, 0.0f, 0.0f});
    auto* ai = bot->gameObject()->AddComponent<MultiplayerBotAIController>();
    ai->AggroRange = 10.0f;
    // The mate is close by and on the same team, so the order is turned down: no target is stored
    // and the bot goes on roaming.
    ai->AttackTarget(mate->gameObject());
    EXPECT_EQ(ai->TargetHPController(), nullptr);
    EXPECT_EQ(ai->CurrentState(), MultiplayerBotAIController::State::Roaming);
    // 14 units is within sqrt(2) x 10 = 14.14: valid; 14.2 is not.
    EXPECT_FALSE(ai->IsTargetHPInvalid(far->GetComponent<HPController>()));
    far->transform()->SetPosition({14.2f, 0.0f, 0.0f});
    EXPECT_TRUE(ai->IsTargetHPInvalid(far->GetComponent<HPController>()));
}


// ---- the bots' steering ----

class ArenaBotTest : public ArenaMatchTest {
protected:
    /// The bot's body on the layer the bots search, and its steering.
    MultiplayerBotAIController* Brain(MultiplayerBotStatController* bot, float aggro) {
        // The AI's own body has to be findable too, so that bots can pick each other in tests with
        // several of them.
        Findable(bot);
        auto* ai = bot->gameObject()->AddComponent<MultiplayerBotAIController>();
        ai->AggroRange = aggro;
        return ai;
    }
    // A bot made with a body already has a sphere, so one is added only when missing. The bot is
    // returned so that the call can wrap its creation.
    static MultiplayerBotStatController* Findable(MultiplayerBotStatController* bot) {
        bot->gameObject()->SetLayer(kEnemyLayer);
        if (bot->GetComponent<engine::SphereCollider>() == nullptr)
            bot->gameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        return bot;
    }
    // Height is ignored. Rounding can push the cosine just past 1, where acos gives NaN, so it is
    // clamped first. Neither vector may have zero length on the ground, since the division would
    // then give NaN.
    static float AngleBetween(engine::Vector3 a, engine::Vector3 b) {
        const float dot = (a.x * b.x + a.z * b.z) / (std::sqrt(a.x * a.x + a.z * a.z) * std::sqrt(b.x * b.x + b.z * b.z));
        return std::acos(std::clamp(dot, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    }
};

// The circle of 20 has a radius of 10, so z = 15 lies outside. From the bot at z = 5 that point is
// 10 units ahead, and its mirror image lies 10 units behind, around z = -5, turned by up to 30
// degrees.
TEST_F(ArenaBotTest, APointOutsideTheCircleIsMirroredThroughTheBotWithinThirtyDegrees) {
    MakeCircle(20.0f);
    auto* bot = Bot("1", {0.0f, 0.0f, 5.0f});
    auto* ai = Brain(bot, 10.0f);
    const engine::Vector3 inside(3.0f, 0.0f, 2.0f);
    EXPECT_EQ(ai->ClampInsideCircle(inside), inside);
    const engine::Vector3 outside(0.0f, 0.0f, 15.0f);
    const engine::Vector3 away = engine::Vector3(0.0f, 0.0f, 5.0f) - outside;
    float widest = 0.0f;
    // The turn is drawn anew on each call, so the limit is checked over 200 of them, and the
    // widest angle shows that the turn really varies.
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 mirrored = ai->ClampInsideCircle(outside) - bot->transform()->position();
        EXPECT_NEAR(mirrored.magnitude(), 10.0f, 1e-3f) << "as far from the bot as the point was";
        const float angle = AngleBetween(mirrored, away);
        EXPECT_LE(angle, 30.0f + 1e-2f);
        widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, 15.0f) << "the turn is random, not always straight back";
}

struct PlaceCase {
    const char* name;
    engine::Vector3 at;
    bool valid;
};

// The rim counts as inside. Otherwise a rider held there by the circle could not be targeted, and
// standing at the edge would be a way out of every fight.
TEST_F(ArenaBotTest, ATargetOutsideTheCircleIsDroppedButOneTheCircleHoldsOnItsRimIsNot) {
    CircleLandController* circle = MakeCircle(20.0f);
    auto* bot = Bot("1");
    // The range of 14 exceeds every distance used here, so a refusal can only come from the
    // circle.
    auto* ai = Brain(bot, 14.0f);
    auto* other = Findable(Bot("2"));
    // The circle puts whoever it passes on its rim; a rider standing still ends there.
    const PlaceCase cases[] = {{"well inside", {4.0f, 0.0f, 3.0f}, true},
                               {"on the rim", {10.0f, 0.0f, 0.0f}, true},
                               {"clamped onto the rim", circle->ClampInsideHealed({9.0f, 0.0f, 9.0f}, 0.0f), true},
                               {"half a unit out", {0.0f, 0.0f, -10.5f}, false}};
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        other->transform()->SetPosition(c.at);
        // Keeping a target and choosing one must agree; if they differed, a bot could pick an
        // opponent and drop it again at once.
        EXPECT_EQ(!ai->IsTargetHPInvalid(other->GetComponent<HPController>()), c.valid);
        EXPECT_EQ(ai->CanAttack(other->gameObject()), c.valid);
    }
}

TEST_F(ArenaBotTest, ABotInReachKeepsItsLivingTargetAndOneOutOfReachSwitchesToTheNearest) {
    auto* bot = Bot("1", {}, 4.0f);
    auto* ai = Brain(bot, 10.0f);
    // High power means that no opponent here is refused for its strength, leaving distance to
    // decide.
    bot->PowerLevel = 100;
    const float range = bot->GetAttackRange();
    ASSERT_GT(range, 0.0f);
    // In reach: the squared distance below the range itself (as the bots measure it).
    auto* first = Findable(Bot("2", {std::sqrt(range) * 0.5f, 0.0f, 0.0f}));
    ai->AttackTarget(first->gameObject());
    ASSERT_EQ(ai->TargetHPController(), first->GetComponent<HPController>());
    ASSERT_TRUE(ai->IsLockedToAttackingHP());
    auto* nearer = Findable(Bot("3", {0.0f, 0.0f, std::sqrt(range) * 0.25f}));
    ai->UpdateFindOpponentState();
    EXPECT_EQ(ai->TargetHPController(), first->GetComponent<HPController>()) << "in reach: kept";
    // Six units is out of reach but still inside the aggro range of 10, so the old target remains
    // valid and the switch happens only because another is nearer.
    first->transform()->SetPosition({6.0f, 0.0f, 0.0f});
    ai->UpdateFindOpponentState();
    EXPECT_EQ(ai->TargetHPController(), nearer->GetComponent<HPController>()) << "out of reach: the nearest";
}

// A range of 0 switches the search off altogether. The other bot is half a unit away, so their
// spheres overlap, and it is still not picked.
TEST_F(ArenaBotTest, WithNoAggroRangeABotSeeksNoOneEvenAtItsSide) {
    // What it bumps into its bite still strikes; its steering never goes looking.
    auto* bot = Bot("1", {30.0f, 0.0f, 30.0f});
    auto* ai = Brain(bot, 0.0f);
    Findable(Bot("2", {30.5f, 0.0f, 30.0f}));
    ai->UpdateFindOpponentState();
    EXPECT_EQ(ai->TargetHPController(), nullptr);
    EXPECT_EQ(ai->SearchRange(), 0.0f);
}

TEST_F(ArenaBotTest, EveryBotStandsStillWhileACameraHighlightPlays) {
    auto* highlight = engine::GameObject::Create("highlight")->AddComponent<CameraHighlightController>();
    // The fixture's address serves as the key for the block; the same pointer has to be passed to
    // RemoveBlocker to lift it.
    highlight->AddBlocker(this);
    const engine::Vector3 at(30.0f, 0.0f, 30.0f);
    // This bot gets a rigid body, since the test watches real movement over time.
    auto* bot = Bot("1", at, 0.0f, true);
    Brain(bot, 10.0f);
    auto moved = [&] {
        const engine::Vector3 p = bot->transform()->position();
        // Only ground movement counts, so settling in height would not be taken for roaming.
        return std::hypot(p.x - at.x, p.z - at.z);
    };
    StepSeconds(2.0);
    EXPECT_LT(moved(), 1e-3f);
    highlight->RemoveBlocker(this);
    StepSeconds(2.0);
    EXPECT_GT(moved(), 1.0f) << "roams once the highlight ends";
}

// The opponent is 12 units away, beyond the range of 5 but inside the circle's radius of 15, with
// 500 power against 1 and 5000 health against 50. The showdown lifts both the range and the
// strength rule, but not the team rule: the squad mate at 2 units is nearer and is still passed
// over.
TEST_F(ArenaBotTest, InTheShowdownOfTheClosedCircleABotTakesOnTheNearestOpponentWhateverItsStrength) {
    MakeCircle(30.0f);
    auto* bot = Bot("1");
    auto* ai = Brain(bot, 5.0f);
    bot->PowerLevel = 1;
    Findable(Bot("1", {2.0f, 0.0f, 0.0f})); // its own squad at its side
    auto* strong = Findable(Bot("2", {0.0f, 0.0f, 12.0f}));
    strong->PowerLevel = 500;
    strong->GetComponent<HPController>()->currentHP = 5000;
    ai->UpdateFindOpponentState();
    EXPECT_EQ(ai->TargetHPController(), nullptr) << "before: out of aggro range and stronger";
    match_->BeginShowdown();
    // 30 is the circle's diameter, so even a bot on the rim can find an opponent on the opposite
    // side.
    EXPECT_GE(ai->SearchRange(), 30.0f) << "the whole circle";
    ai->UpdateFindOpponentState();
    EXPECT_EQ(ai->TargetHPController(), strong->GetComponent<HPController>());
}

// Switching the bot off clears its target and returns it to roaming, but must not choose a roaming
// point yet. That choice draws from the shared random generator, and a draw during teardown would
// change what is generated next from the same seed.
TEST_F(ArenaBotTest, ABotTakenOutOfPlayWhileChasingDrawsNoRandomNumberUntilItComesBack) {
    auto* bot = Bot("1");
    auto* ai = Brain(bot, 10.0f);
    auto* other = Findable(Bot("2", {3.0f, 0.0f, 0.0f}));
    ai->AttackTarget(other->gameObject());
    ASSERT_EQ(ai->CurrentState(), MultiplayerBotAIController::State::Attacking);
    // The state is taken after AttackTarget, so numbers drawn while the chase began do not count.
    const engine::Random::State before = engine::Random::state();
    bot->gameObject()->SetActive(false); // as its scene's teardown does
    const engine::Random::State after = engine::Random::state();
    EXPECT_TRUE(before.s0 == after.s0 && before.s1 == after.s1 && before.s2 == after.s2 && before.s3 == after.s3)
        << "the next scene is built from the same numbers";
    EXPECT_EQ(ai->CurrentState(), MultiplayerBotAIController::State::Roaming);
    EXPECT_EQ(ai->TargetHPController(), nullptr);
    bot->gameObject()->SetActive(true);
    const engine::Random::State back = engine::Random::state();
    // One differing word is enough to prove that a number was drawn.
    EXPECT_FALSE(back.s0 == after.s0 && back.s1 == after.s1 && back.s2 == after.s2 && back.s3 == after.s3)
        << "a new roaming point once it is back";
}


// ---- the entry attempts ----

class ArenaAttemptsTest : public CampTest {};

// A refresh time of -1 means no countdown is running, as with the full stock of 3. The first entry
// sets it to 21600 seconds, six hours, from now; the next ones leave it alone, or steady play
// would keep pushing the refresh away. With none left, Use returns false and the count stays at 0.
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
    // Stays 0 when nothing is due, and also when the stock ends up full.
    int64_t expectedMove; // how far the refresh time moved on
};

// The due moment itself grants one attempt and each full period after it another: 21601 seconds
// late gives 1 + 1 = 2, and the time moves 2 x 21600 = 43200. Moving by whole periods keeps the
// extra second towards the next attempt. Three periods late would add 4 to 1, which is capped at
// 3.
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
        // A period of zero or less cannot be divided by, so it has its own outcome: the stock is
        // refilled and the time stays.
        config().LastManStandingRefreshPeriod = c.period;
        a::SetAttempts(c.attempts);
        a::SetRefreshTime(due);
        a::Refresh(due + c.secondsPastDue);
        EXPECT_EQ(a::Attempts(), c.expectedAttempts);
        // Measured against the due time and not the moment of the call, so a refresh that
        // restarted the countdown from now would fail.
        EXPECT_EQ(a::RefreshTime() - due, c.expectedMove);
    }
}

} // namespace
} // namespace game::testing
