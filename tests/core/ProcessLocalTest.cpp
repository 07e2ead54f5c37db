/*
 * Exercises a process-wide registry of named state: an entry joins it when it is constructed and
 * leaves it when it is destroyed. The tests change values held in ProcessLocal, or register bare
 * callbacks through ProcessReset, then compare what NotPristine and Names list before and after
 * ResetAll. The registry outlives each test, so entries are scoped to the test body and assertions
 * either look up a single name or compare against an earlier count.
 */
#include "core/ProcessLocal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/util/Event.h"

namespace game {
namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

TEST(ProcessLocal, AResetRestoresTheInitialValueOfEveryKind) {
    ProcessLocal<int> counter{"test.counter", 7};
    ProcessLocal<std::vector<int>> steps{"test.steps", {1, 2}};
    ProcessLocal<std::map<std::string, int>> cache{"test.cache"};
    ProcessLocal<std::unique_ptr<int>> owned{"test.owned"};
    EXPECT_EQ(*counter, 7);
    // The read just above went through the same operator as a write, so merely touching a value
    // must not get it listed.
    EXPECT_FALSE(Lists(ProcessLocals::NotPristine(), "test.counter"));

    *counter = 3;
    steps->push_back(3);
    (*cache)["a"] = 1;
    *owned = std::make_unique<int>(5);
    for (const char* name : {"test.counter", "test.steps", "test.cache", "test.owned"})
        EXPECT_TRUE(Lists(ProcessLocals::NotPristine(), name)) << name;

    ProcessLocals::ResetAll();
    EXPECT_EQ(*counter, 7);
    EXPECT_EQ(*steps, (std::vector<int>{1, 2}));
    EXPECT_TRUE(cache->empty());
    EXPECT_EQ(*owned, nullptr);
    // This covers the whole registry, not just the four entries here: another entry still changed
    // after the reset fails it, and Join puts its name in the message.
    EXPECT_TRUE(ProcessLocals::NotPristine().empty()) << Join(ProcessLocals::NotPristine());
}

TEST(ProcessLocal, AnEventIsClearedSoAnEarlierTokenNeverRemovesALaterSubscription) {
    ProcessLocal<engine::Event<int>> changed{"test.changed"};
    int earlier = 0, later = 0;
    engine::EventToken old = changed->Add([&](int v) { earlier += v; });
    EXPECT_TRUE(Lists(ProcessLocals::NotPristine(), "test.changed"));

    ProcessLocals::ResetAll();
    EXPECT_EQ(changed->Count(), 0u);
    changed->Add([&](int v) { later += v; });
    // If the cleared event handed out the old token again, this call would take away the new
    // handler and later would stay 0.
    changed->Remove(old); // held over from the first run
    changed->Invoke(2);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(later, 2);
}

TEST(ProcessLocal, ResetsRunLatestRegisteredFirstAndAGoneOneIsNoLongerListed) {
    // Declared before the entries because their callbacks append to it by reference.
    std::vector<std::string> order;
    ProcessReset first{"test.first", [&] { order.push_back("first"); }, [] { return true; }};
    ProcessReset second{"test.second", [&] { order.push_back("second"); }, [] { return true; }};
    {
        ProcessReset gone{"test.gone", [&] { order.push_back("gone"); }, [] { return true; }};
        EXPECT_TRUE(Lists(ProcessLocals::Names(), "test.gone"));
    }
    EXPECT_FALSE(Lists(ProcessLocals::Names(), "test.gone"));
    ProcessLocals::ResetAll();
    // Both entries report themselves pristine and are still run, so that answer does not let a
    // reset be skipped.
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST(ProcessLocal, AResetMayDropStateNotYetResetOrMakeNewState) {
    // The earlier entry is dropped by the later one's reset: it must not be run.
    auto victim = std::make_unique<ProcessLocal<int>>("test.victim", 1);
    std::unique_ptr<ProcessLocal<int>> made;
    int madeResets = 0;
    // Registered between victim and counter. With the latest first, the run goes counter, dropper,
    // and victim would be next.
    ProcessReset dropper{"test.dropper",
                         [&] {
                             victim.reset();
                             // The guard makes the second reset keep this object, so its change
                             // from 9 back to 4 has to come from its own reset.
                             if (!made) made = std::make_unique<ProcessLocal<int>>("test.made", 4);
                         },
                         [] { return true; }};
    ProcessReset counter{"test.made.counter", [&] { ++madeResets; }, [] { return true; }};
    ProcessLocals::ResetAll();
    EXPECT_EQ(victim, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(**made, 4) << "made during the reset: already fresh";
    EXPECT_EQ(madeResets, 1);
    **made = 9;
    ProcessLocals::ResetAll();
    EXPECT_EQ(madeResets, 2);
    EXPECT_EQ(**made, 4) << "the second reset reaches it";
}

TEST(ProcessLocal, RegistrationFromManyThreadsIsSafe) {
    // Other code in the process may hold entries, so the test compares with this count instead of
    // zero.
    const size_t before = ProcessLocals::Names().size();
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&go, t] {
            // Holding the threads until all four exist makes their registrations overlap with each
            // other and with the NotPristine calls below.
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < 500; ++i) {
                // Each pass registers and removes one entry, 4 x 500 = 2000 in all, so none may
                // remain after the joins.
                ProcessLocal<int> local{"test.thread." + std::to_string(t), i};
                *local += 1;
            }
        });
    }
    go = true;
    for (int i = 0; i < 200; ++i)
        (void)ProcessLocals::NotPristine();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(ProcessLocals::Names().size(), before);
}

TEST(ProcessLocal, StateKeptPerTypeIsNamedReadably) {
    // Only the start is compared, since the rest of the spelling of std::string depends on the
    // standard library.
    EXPECT_EQ(ProcessLocals::NameOf("Singleton", typeid(std::string)).rfind("Singleton<std::", 0), 0u);
}

} // namespace
} // namespace game
