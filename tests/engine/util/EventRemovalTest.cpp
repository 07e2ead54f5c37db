// Removing subscriptions from events large enough to be indexed: a removal
// during a raise, duplicates, and many removals of the oldest, with the raise
// order and "remove then add leaves one" kept.
#include <gtest/gtest.h>

#include <vector>

#include "engine/util/Event.h"

namespace {

using namespace engine;

struct Board {
    std::vector<int> calls;
};

struct Listener {
    Board* board = nullptr;
    int id = 0;
    Event<int>* event = nullptr;
    Listener* victim = nullptr;  // removed (with this one) when this one is called
    void On(int) {
        board->calls.push_back(id);
        if (victim != nullptr) {
            event->Remove(victim, &Listener::On);
            event->Remove(this, &Listener::On);
        }
    }
};

std::vector<int> Ids(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
}

class EventRemovalTest : public ::testing::TestWithParam<int> {};

// Sizes below and above the one from which removals go through the index.
INSTANTIATE_TEST_SUITE_P(Sizes, EventRemovalTest, ::testing::Values(8, 100));

TEST_P(EventRemovalTest, ASubscriberRemovedDuringARaiseIsCalledInThatRaiseOnly) {
    const int n = GetParam();
    Board board;
    Event<int> e;
    std::vector<Listener> listeners(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) listeners[i] = {&board, i, &e, nullptr};
    listeners[2].victim = &listeners[n - 1];
    for (auto& l : listeners) e.Add(&l, &Listener::On);

    e.Invoke(0);
    EXPECT_EQ(board.calls, Ids(0, n));  // the raise runs over its snapshot
    board.calls.clear();
    e.Invoke(0);
    std::vector<int> rest = Ids(0, n - 1);
    rest.erase(rest.begin() + 2);
    EXPECT_EQ(board.calls, rest);
    EXPECT_EQ(e.Count(), static_cast<size_t>(n - 2));

    // Back in, once each however often it was removed before: at the end, in that order.
    listeners[2].victim = nullptr;
    for (int k = 0; k < 3; ++k) {
        e.Remove(&listeners[n - 1], &Listener::On);
        e.Add(&listeners[n - 1], &Listener::On);
    }
    e.Remove(&listeners[2], &Listener::On);  // absent: nothing happens
    e.Add(&listeners[2], &Listener::On);
    board.calls.clear();
    e.Invoke(0);
    rest.push_back(n - 1);
    rest.push_back(2);
    EXPECT_EQ(board.calls, rest);
}

TEST_P(EventRemovalTest, RemoveTakesTheMostRecentOfTwinSubscriptions) {
    const int n = GetParam();
    Board board;
    Event<int> e;
    std::vector<Listener> listeners(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) listeners[i] = {&board, i, &e, nullptr};
    for (auto& l : listeners) e.Add(&l, &Listener::On);
    e.Add(&listeners[0], &Listener::On);  // a second subscription of the first one, last
    e.Remove(&listeners[0], &Listener::On);
    e.Invoke(0);
    EXPECT_EQ(board.calls, Ids(0, n));  // the first subscription stays in its place
    e.Remove(&listeners[0], &Listener::On);
    e.Remove(&listeners[0], &Listener::On);
    board.calls.clear();
    e.Invoke(0);
    EXPECT_EQ(board.calls, Ids(1, n));
}

TEST_P(EventRemovalTest, RemovingTheOldestKeepsTheOrderOfTheRest) {
    const int n = GetParam();
    Board board;
    Event<int> e;
    std::vector<Listener> listeners(static_cast<size_t>(2 * n));
    for (int i = 0; i < 2 * n; ++i) listeners[i] = {&board, i, &e, nullptr};
    std::vector<EventToken> tokens;
    for (int i = 0; i < n; ++i) {
        e.Add(&listeners[i], &Listener::On);
        tokens.push_back(e.Add([&board, i](int) { board.calls.push_back(1000 + i); }));
    }
    // The oldest go one by one while new ones come, past many squeezes of the holes.
    for (int i = 0; i < n; ++i) {
        e.Remove(&listeners[i], &Listener::On);
        e.Remove(tokens[static_cast<size_t>(i)]);
        e.Add(&listeners[n + i], &Listener::On);
    }
    e.Invoke(0);
    EXPECT_EQ(board.calls, Ids(n, 2 * n));
    EXPECT_EQ(e.Count(), static_cast<size_t>(n));
}

} // namespace
