// The wallet, the advert timers and the save switch.
#include "core/session/PlayerData.h"
#include "core/ScriptableInstance.h"
#include "core/config/GameConfig.h"
#include "core/session/SessionDataController.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/util/Clock.h"
#include "tests/core/SaveStoreFixture.h"

namespace game::testing {
namespace {

// Tests of the player's static numbers on top of a scratch store. The store is set up before
// PlayerData is reset, because the reset loads the wallet and the total ad-free time from it;
// teardown goes in the reverse order.
class PlayerDataTest : public SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        PlayerData::ResetForTests();
    }
    void TearDown() override {
        PlayerData::ResetForTests();
        SaveStoreTest::TearDown();
    }

    /// A new run: the store and the player's numbers loaded again.
    static void NextRun() {
        // The store has to restart first: resetting PlayerData before that would load its numbers
        // from the old run's store.
        Restart();
        PlayerData::ResetForTests();
    }
};

TEST_F(PlayerDataTest, SpendingChecksTheBalanceAndRaisesTheNewOne) {
    struct Case {
        std::int64_t balance, spend;
        bool spent;
        std::int64_t after;
    };
    // Spending exactly the balance is allowed, and spending 0 from an empty wallet counts as a
    // success that stores and raises 0. The refused case has to stay first: the store is not
    // cleared between rows, so after a successful row the key would exist and the expected -1
    // would not be read.
    const Case cases[] = {{100, 101, false, 100}, {100, 100, true, 0}, {100, 40, true, 60}, {0, 0, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.spend));
        // The reset also drops the previous row's subscriber, whose captured vector has gone out
        // of scope.
        PlayerData::ResetForTests();
        // Writing through the reference sets the start balance without touching the store or the
        // event.
        PlayerData::scWallet() = c.balance;
        std::vector<std::int64_t> raised;
        PlayerData::onSCWalletChange().Add([&](std::int64_t v) { raised.push_back(v); });
        EXPECT_EQ(PlayerData::SpendSC(c.spend), c.spent);
        EXPECT_EQ(PlayerData::scWallet(), c.after);
        EXPECT_EQ(raised, c.spent ? std::vector<std::int64_t>{c.after} : std::vector<std::int64_t>{});
        // The default of -1 shows that a refused spend wrote no key at all.
        EXPECT_EQ(Db().GetData(PlayerData::SC_WALLET_KEY, std::int64_t{-1}), c.spent ? c.after : -1);
    }
}

TEST_F(PlayerDataTest, EarningStoresTheBalanceBeforeRaisingItOnce) {
    std::vector<std::int64_t> seenInStore;
    PlayerData::onSCWalletChange().Add([&](std::int64_t) {
        // Reading the store inside the callback proves the order: a balance stored after the event
        // would give 0 here.
        seenInStore.push_back(Db().GetData(PlayerData::SC_WALLET_KEY, std::int64_t{0}));
    });
    PlayerData::EarnSC(120);
    EXPECT_EQ(seenInStore, std::vector<std::int64_t>{120});
    EXPECT_TRUE(Db().IsSaved(PlayerData::SC_WALLET_KEY));

    PlayerData::ResetForTests(); // no subscriber: the store alone changes
    PlayerData::EarnSC(5);
    // The reset loaded 120 from the store, so earning 5 makes 125.
    EXPECT_EQ(Db().GetData(PlayerData::SC_WALLET_KEY, std::int64_t{0}), 125);
}

TEST_F(PlayerDataTest, ABalanceAtTheIntegerLimitStaysThere) {
    PlayerData::scWallet() = std::numeric_limits<std::int64_t>::max() - 1;
    // The plain sum would pass the largest 64-bit value, and signed overflow is undefined in C++;
    // the balance must stop at the maximum.
    PlayerData::EarnSC(10);
    EXPECT_EQ(PlayerData::scWallet(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(PlayerDataTest, WritingTheBalanceDirectlyNeitherStoresNorRaises) {
    int raised = 0;
    PlayerData::onSCWalletChange().Add([&](std::int64_t) { ++raised; });
    // scWallet returns a reference to the number itself, so code that writes through it skips the
    // store and the subscribers. EarnSC and SpendSC are the calls that do both.
    PlayerData::scWallet() = 50;
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(Db().HasKey(PlayerData::SC_WALLET_KEY));
}

TEST_F(PlayerDataTest, TheWalletAndTheTotalAdFreeTimeLoadInTheNextRunTheOtherTimersStartAtZero) {
    PlayerData::EarnSC(77);
    // One call adds to all three timers: the total, the session and the interval. Of these only
    // the total is saved. The value 35.5 is exact in binary, so the checks can compare for
    // equality.
    PlayerData::AddToAdFreeGameTime(35.5f);
    EXPECT_EQ(PlayerData::adFreeGameplayInterval(), 35.5f);
    EXPECT_EQ(PlayerData::adFreeSessionTime(), 35.5f);
    PlayerData::Save();
    NextRun();
    EXPECT_EQ(PlayerData::scWallet(), 77);
    EXPECT_EQ(PlayerData::adFreeGameplayTime(), 35.5f);
    EXPECT_EQ(PlayerData::adFreeSessionTime(), 0);
    EXPECT_EQ(PlayerData::adFreeGameplayInterval(), 0);
    EXPECT_TRUE(PlayerData::canSave());
}

TEST_F(PlayerDataTest, WithSavingBlockedSaveWritesNothing) {
    PlayerData::EarnSC(3);
    PlayerData::AddToAdFreeGameTime(10);
    PlayerData::SetSave(false);
    PlayerData::Save();
    // The total reaches the store only through Save, so with saving blocked even the key is
    // absent, not just the file.
    EXPECT_FALSE(Db().HasKey(PlayerData::AD_FREE_TIME));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(PlayerDataTest, TheResetTimersAreIndependent) {
    PlayerData::AddToAdFreeGameTime(9);
    // Each reset clears one timer. The remaining timers are read after each step to show that they
    // keep their 9 seconds.
    PlayerData::ResetAdFreeInterval();
    EXPECT_EQ(PlayerData::adFreeGameplayInterval(), 0);
    EXPECT_EQ(PlayerData::adFreeSessionTime(), 9);
    PlayerData::ResetAdFreeSessionTime();
    EXPECT_EQ(PlayerData::adFreeSessionTime(), 0);
    EXPECT_EQ(PlayerData::adFreeGameplayTime(), 9);
    PlayerData::ResetAdFreeGameplay();
    EXPECT_EQ(PlayerData::adFreeGameplayTime(), 0);
}

TEST_F(PlayerDataTest, DeletingTheProgressKeepsOnlyTheAdFreeTimeAndBlocksFurtherSaves) {
    PlayerData::EarnSC(500);
    PlayerData::AddToAdFreeGameTime(400);
    GamePlaytimeController::Instance().PlayTime = 1000;
    PlayerData::Save();

    Db().ForceResetSave();
    // After the store is emptied, this Save writes the ad-free time back from memory. It must come
    // before SetSave(false), which would block it.
    PlayerData::Save();
    PlayerData::SetSave(false);
    // The new balance changes the running store, but the blocked Save below keeps it out of the
    // file, so the next run starts with 0.
    PlayerData::EarnSC(1);
    PlayerData::Save();

    NextRun();
    // Comparing the whole key list shows that nothing else survived, neither wallet nor playtime.
    EXPECT_EQ(Db().SavedKeys(), std::vector<std::string>{PlayerData::AD_FREE_TIME});
    EXPECT_EQ(PlayerData::scWallet(), 0);
    EXPECT_EQ(PlayerData::adFreeGameplayTime(), 400);
    EXPECT_EQ(GamePlaytimeController::Instance().PlayTime, 0);
}

TEST_F(PlayerDataTest, AdvertsWaitForEachConfiguredTimeStrictly) {
    auto config = std::make_shared<GameConfig>();
    config->StartAdFreeGameplayTime = 300;
    config->SessionAdFreeGameplayTime = 120;
    config->AdFreeGameplayInterval = 60;
    // Setting the config directly avoids the search through the scenes.
    PlayerData::gameConfig() = config;
    struct Case {
        float total, session, interval;
        bool enable, show;
    };
    // Each time must be beyond its limit, not equal to it. Enabling looks at the total alone (301
    // > 300); showing also needs session 121 > 120 and interval 61 > 60. In each failing row one
    // value sits exactly on its limit.
    const Case cases[] = {
        {300, 500, 500, false, false}, // not beyond the ad-free start
        {301, 500, 500, true, true},   {301, 120, 500, true, false},
        {301, 121, 60, true, false},   {301, 121, 61, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " " + std::to_string(c.session) + " " +
                     std::to_string(c.interval));
        PlayerData::adFreeGameplayTime() = c.total;
        PlayerData::adFreeSessionTime() = c.session;
        PlayerData::adFreeGameplayInterval() = c.interval;
        EXPECT_EQ(PlayerData::CanEnableAds(), c.enable);
        EXPECT_EQ(PlayerData::CanShowAds(), c.show);
    }
}

TEST_F(PlayerDataTest, WithoutAGameConfigAdvertsAreAllowed) {
    engine::Engine::Reset(); // no scene lists a GameConfig
    EXPECT_TRUE(PlayerData::CanEnableAds());
    EXPECT_TRUE(PlayerData::CanShowAds());
}

TEST_F(PlayerDataTest, TheGameConfigIsTakenFromTheScenesOnFirstNeed) {
    engine::Engine::Reset();
    auto config = std::make_shared<GameConfig>();
    // With no config the answer would be true, so a limit far out of reach makes false the proof
    // that this config was found and used.
    config->StartAdFreeGameplayTime = 1e9f;
    auto* holder = engine::GameObject::Create("assets")->AddComponent<ScriptableInstance>();
    holder->scriptableMap = {ScriptableAsset::Of(config)};
    EXPECT_FALSE(PlayerData::CanEnableAds());
    EXPECT_EQ(PlayerData::gameConfig(), config);
    // Removes the holder, so a later search through the scenes does not find this test's config.
    engine::Engine::Reset();
}

// The controller keeps static state and these tests may replace the clock, so teardown restores
// both before the store goes.
class SessionData : public SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        SessionDataController::ResetForTests();
    }
    void TearDown() override {
        SessionDataController::ResetForTests();
        engine::Clock::Reset();
        SaveStoreTest::TearDown();
    }
};

TEST_F(SessionData, TheFirstStartIsStoredOnceAsLocalTicks) {
    // The last argument is the local offset in minutes: 10:00 UTC plus 120 minutes is 12:00 local,
    // which is the time expected below.
    engine::Clock::UseSimulated(engine::DateTime(2026, 2, 1, 10, 0, 0, engine::DateTimeKind::Utc), 120);
    // Without a stored start the getter gives 0 ticks, not an error.
    EXPECT_EQ(SessionDataController::FirstGameStartTime().Ticks(), 0);
    SessionDataController::OnBeforeSceneLoadRuntimeMethod();
    const engine::DateTime first(2026, 2, 1, 12, 0, 0);
    EXPECT_EQ(SessionDataController::FirstGameStartTime().Ticks(), first.Ticks());
    EXPECT_TRUE(Db().IsSaved(SessionDataController::FIRST_SESSION_START_KEY));

    // Later starts leave it.
    Db().ForceWriteSave();
    Restart();
    // Clears the once-per-process guard; without this the second call would do nothing and the
    // test would pass for the wrong reason.
    SessionDataController::ResetForTests();
    // A day later, a start that was stored again would differ from the first.
    engine::Clock::Advance(86400);
    SessionDataController::OnBeforeSceneLoadRuntimeMethod();
    EXPECT_EQ(SessionDataController::FirstGameStartTime().Ticks(), first.Ticks());
}

TEST_F(SessionData, ItRunsOncePerProcess) {
    SessionDataController::OnBeforeSceneLoadRuntimeMethod();
    // Removing the key makes a second run visible, since it would store the start again. The guard
    // is left set on purpose here.
    Db().RemoveData(SessionDataController::FIRST_SESSION_START_KEY);
    SessionDataController::OnBeforeSceneLoadRuntimeMethod();
    EXPECT_FALSE(Db().HasKey(SessionDataController::FIRST_SESSION_START_KEY));
}

} // namespace
} // namespace game::testing
