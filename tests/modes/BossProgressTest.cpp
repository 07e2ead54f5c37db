// Boss tickets and their regeneration, and the boss's lasting progress.
#include <gtest/gtest.h>

#include <string>

#include "camp/tasks/TaskController.h"
#include "core/save/Database.h"
#include "engine/util/Clock.h"
#include "modes/boss/BossController.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

constexpr int32_t kPeriod = 3600;

// Fixture for the ticket stock and the stored progress. The limits and templates are set before a
// test first touches the controller, because its creation grants the first tickets and its totals
// come from the templates' health. Tests then place tickets and stamp directly and call the
// refresh, so hours pass without waiting.
class BossProgressTest : public CampTest {
protected:
    BossProgressTest() {
        // A maximum of three is small enough for the cases to reach both the cap on the stock and
        // the cap on credited periods.
        config().BossTicketMaxAmount = 3;
        config().BossTicketRegenTime = kPeriod;
        CacheTemplates();
    }
    /// The boss sheet's templates in the template table (the table is made anew at a restart).
    static void CacheTemplates() {
        for (const auto& [id, boss] : data().BossData)
            for (const auto& wave : boss.Waves)
                for (const auto& entry : wave.Dinos) PrefabConfig::cache()[entry.Prefab] = {entry.Prefab};
    }
    // Asks for the instance at each call, because a reset replaces the controller and a kept
    // reference would go stale. A bare call whose result is dropped is there to create the
    // controller and let it make its first grant.
    static BossController& Bosses() { return BossController::Instance(); }
    static int32_t Tickets() { return inventory().GetAmount(BossController::kTicketItem); }
    /// Seconds from now to the stored stamp.
    static double StampFromNow() {
        // A missing stamp reads as now, giving about zero. Past stamps come out negative. The
        // clock is read twice, so callers compare with a second of tolerance.
        const engine::DateTime stamp = Database::Instance().GetData(BossController::kTicketTimeKey, engine::Clock::Now());
        return (stamp - engine::Clock::Now()).TotalSeconds();
    }
    // Empties the stock and fills it through the inventory, not through a spend, so the
    // regeneration stamp stays as it was.
    static void SetTickets(int32_t count) {
        inventory().RemoveItems(BossController::kTicketItem, Tickets());
        inventory().AddItem(BossController::kTicketItem, count);
    }
    static void SetStamp(double secondsFromNow) {
        Database::Instance().SetData(BossController::kTicketTimeKey, engine::Clock::Now().AddSeconds(secondsFromNow), true);
    }
};

TEST_F(BossProgressTest, AFreshGameHoldsThreeTicketsOnceAndEveryBossHasItsTotal) {
    // Read before the controller is first asked for, to show that the grant comes from its
    // creation and not from the save.
    EXPECT_EQ(Tickets(), 0);
    (void)Bosses();
    EXPECT_EQ(Tickets(), 3);
    EXPECT_TRUE(Database::Instance().GetData(BossController::kFirstTimeTicketKey, false));
    EXPECT_EQ(Bosses().GetNextTicketRegenTime(), BossController::kNoRegen) << "a full stock has no countdown";
    // The last entry of the last wave: dino_r_1_boss (health 160) x 25.
    EXPECT_EQ(Bosses().GetBossTotalProgress("boss_0"), 4000);
    EXPECT_EQ(Bosses().GetOngoingBossData("boss_0")->TotalProgress, 4000);
    // An unknown boss gives -1 or null, and asking for its record does not create one.
    EXPECT_EQ(Bosses().GetBossTotalProgress("nobody"), -1);
    EXPECT_EQ(Bosses().GetBossPowerValue("nobody"), -1);
    EXPECT_EQ(Bosses().GetOngoingBossData("nobody"), nullptr);
    EXPECT_FALSE(Bosses().IsCompleted("nobody"));

    // The stock is lowered so that a second grant would be visible: the new controller finds the
    // first-time flag in the database and leaves the one ticket alone.
    SetTickets(1);
    BossController::ResetForTests();
    EXPECT_EQ(Bosses().GetOngoingBossData("boss_0")->Progress, 0);
    EXPECT_EQ(Tickets(), 1) << "later starts grant nothing more";
}

TEST_F(BossProgressTest, ASpendFromAFullStockCountsDownTwoPeriodsThenOneTicketComesBack) {
    (void)Bosses();
    StepSeconds(0.5); // part of a second has passed since the last whole one
    // A spend from a full stock puts the stamp one period ahead of now. The countdown is stamp
    // plus period minus now, which makes two periods, 7200 seconds.
    Bosses().ConsumeTicket();
    EXPECT_EQ(Tickets(), 2);
    Bosses().RefreshTicketRegenTime();
    EXPECT_EQ(Tickets(), 2) << "a refresh in the spend's frame returns no ticket";
    const int32_t countdown = Bosses().GetNextTicketRegenTime();
    // The countdown is in whole seconds, so the fraction already passed may cost one.
    EXPECT_GE(countdown, 2 * kPeriod - 1);
    EXPECT_LE(countdown, 2 * kPeriod);
    // After 7190 seconds the stamp is 3590 in the past, ten short of a whole period, so nothing is
    // credited. The next ten seconds complete it.
    engine::Clock::Advance(2 * kPeriod - 10);
    Bosses().RefreshTicketRegenTime();
    EXPECT_EQ(Tickets(), 2);
    engine::Clock::Advance(10);
    Bosses().RefreshTicketRegenTime();
    EXPECT_EQ(Tickets(), 3);
    EXPECT_NEAR(StampFromNow(), 0.0, 1.0) << "the stamp moved on by one period, to two after the spend";
}

TEST_F(BossProgressTest, TheRefreshCreditsWholePeriodsCappedAtTheStock) {
    struct Case {
        const char* name;
        int32_t tickets;
        double stamp; // seconds from now
        int32_t after;
        double stampMovedBy; // periods; 0: not written
    };
    // The refresh counts the whole periods between stamp and now, at most three, then caps the
    // stock at three. After ten periods with one ticket it counts three, adds two and still moves
    // the stamp by three.
    const Case cases[] = {
        {"a spend below the maximum left the stamp an hour and a bit old", 2, -(kPeriod + 5.0), 3, 1},
        {"away ten periods with one ticket: two credited, the stamp moves by the capped three", 1, -10.0 * kPeriod, 3, 3},
        {"half a period: nothing", 1, -kPeriod / 2.0, 1, 0},
        {"a stamp two periods ahead (the clock moved back) counts by its distance", 1, 2.0 * kPeriod, 3, 2},
        {"a stamp at most one period ahead credits nothing", 1, kPeriod, 1, 0},
        {"at the maximum nothing accrues", 3, -10.0 * kPeriod, 3, 0},
    };
    (void)Bosses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tickets and stamp are both set anew, so no case depends on what the one before left
        // behind.
        SetTickets(c.tickets);
        SetStamp(c.stamp);
        Bosses().RefreshTicketRegenTime();
        EXPECT_EQ(Tickets(), c.after);
        // In the first case the stamp goes from -3605 to -5: the five spare seconds are kept
        // towards the next ticket.
        EXPECT_NEAR(StampFromNow(), c.stamp + c.stampMovedBy * kPeriod, 1.0);
    }
}

TEST_F(BossProgressTest, ASpendBelowTheMaximumKeepsTheStampAndNoTicketSpendsNothing) {
    (void)Bosses();
    SetTickets(2);
    SetStamp(-100);
    // Regeneration is already running below the maximum, so this spend must not restart it. The
    // stamp stays at -100 and the countdown is 3600 - 100 = 3500.
    Bosses().ConsumeTicket();
    EXPECT_EQ(Tickets(), 1);
    EXPECT_NEAR(StampFromNow(), -100, 1.0);
    EXPECT_EQ(Bosses().GetNextTicketRegenTime(), kPeriod - 100);
    SetTickets(0);
    // With an empty stock the spend changes neither the count, which must not go below zero, nor
    // the stamp.
    Bosses().ConsumeTicket();
    EXPECT_EQ(Tickets(), 0);
    EXPECT_NEAR(StampFromNow(), -100, 1.0);
}

TEST_F(BossProgressTest, TheCompletingHitOvershootsReportsOneBossTaskKeepsTheRewardThenNothingCounts) {
    auto& tasks = *TaskController::Instance().OngoingTasks;
    OngoingTaskData& task = tasks.emplace_back();
    task.Type = TaskType::Boss;
    // Three are asked for, so one win leaves the task unfinished and its progress readable.
    task.Amount = 3;
    auto record = Bosses().GetOngoingBossData("boss_0");
    // Replaces the total computed from the sheet in the shared record, to have round numbers: 990
    // falls short, and 30 more make 1020.
    record->TotalProgress = 1000;
    Bosses().ProgressOngoingBoss("boss_0", 990);
    EXPECT_FALSE(Bosses().IsCompleted("boss_0"));
    EXPECT_FALSE(Bosses().IsRewardPending("boss_0"));
    Bosses().ProgressOngoingBoss("boss_0", 30);
    // The stored progress is not cut down to the total, so code that shows it has to allow for
    // more than 1000.
    EXPECT_EQ(record->Progress, 1020);
    EXPECT_TRUE(Bosses().IsCompleted("boss_0"));
    EXPECT_EQ(task.Progress, 1);
    EXPECT_TRUE(Bosses().IsRewardPending("boss_0")) << "the win is kept until the reward panel takes it";
    EXPECT_TRUE(Database::Instance().IsSaved(std::string(BossController::kOngoingPrefix) + "boss_0"));
    Bosses().ProgressOngoingBoss("boss_0", 30);
    EXPECT_EQ(record->Progress, 1020);
    EXPECT_EQ(task.Progress, 1) << "a completed boss reports no more";
    // There is no record for this id, and the call has to return without needing one.
    Bosses().ProgressOngoingBoss("nobody", 30);

    // A boss whose template gives no health (total -1) is not beaten by nothing.
    auto broken = Bosses().GetOngoingBossData("boss_1");
    // Progress 0 is already at least -1, so completion cannot rest on that comparison alone: a
    // total that is not positive means not beaten.
    broken->TotalProgress = -1;
    EXPECT_FALSE(Bosses().IsCompleted("boss_1"));
    EXPECT_FALSE(Bosses().CanCollectBossReward("boss_1"));
}

TEST_F(BossProgressTest, TheStoredProgressSurvivesARestartAndTheTotalIsRecomputed) {
    Bosses().ProgressOngoingBoss("boss_1", 250);
    Database::Instance().ForceWriteSave();
    // Drops the managers, so the next call builds them from what was just written to the save. The
    // template table goes too and must be refilled before the controller is used, or the total
    // could not be computed.
    ForgetManagers();
    CacheTemplates();
    auto record = Bosses().GetOngoingBossData("boss_1");
    EXPECT_EQ(record->Progress, 250);
    EXPECT_EQ(record->TotalProgress, Bosses().GetBossTotalProgress("boss_1"));
}

} // namespace
} // namespace game::testing
