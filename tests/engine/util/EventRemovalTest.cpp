// Removing subscriptions from events large enough to be indexed: a removal
// during a raise, duplicates, and many removals of the oldest, with the raise
// order and "remove then add leaves one" kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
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

// Records when the handler holding it goes.
struct Farewell {
    std::vector<int>* gone;
    int id;
    Farewell(std::vector<int>* g, int i) : gone(g), id(i) {}
    Farewell(const Farewell&) = default;  // std::function asks for one; it moves its handler in
    Farewell(Farewell&& o) noexcept : gone(std::exchange(o.gone, nullptr)), id(o.id) {}
    ~Farewell() {
        if (gone != nullptr) gone->push_back(id);
    }
};

TEST_P(EventRemovalTest, RemoveAllLetsGoOfTheHandlersInSubscriptionOrder) {
    const int n = GetParam();
    std::vector<int> gone, calls;  // before the event, which outlives them otherwise
    Event<int> e;
    int key = 0, other = 0;
    for (int i = 0; i < n; ++i) {
        auto handler = [f = Farewell(&gone, i), &calls](int) { calls.push_back(f.id); };
        if (i % 3 == 1) {
            e.Add(&other, std::move(handler));
        } else {
            e.Add(&key, std::move(handler));
        }
    }
    e.RemoveAll(&key);
    std::vector<int> expectedGone, expectedCalls;
    for (int i = 0; i < n; ++i) (i % 3 == 1 ? expectedCalls : expectedGone).push_back(i);
    EXPECT_EQ(gone, expectedGone);
    e.Invoke(0);
    EXPECT_EQ(calls, expectedCalls);
}

// The event next to a plain list of what it should hold: Add appends, Remove
// erases the last match, RemoveAll every match, and a raise calls the list as it
// was when the raise began.
struct Churn {
    struct Sub {
        struct Churner* target;
        bool other;  // which member function
        bool operator==(const Sub&) const = default;
    };
    Event<int> e;
    std::vector<Sub> model;
    std::vector<std::pair<int, bool>> calls;

    void Add(Sub s);
    void Remove(Sub s);
    void RemoveAll(Churner* target);
    void Raise();
};

struct Churner {
    Churn* churn = nullptr;
    int id = 0;
    bool removesOldest = false;  // during a raise
    void Hear(bool other) {
        churn->calls.emplace_back(id, other);
        if (removesOldest && !churn->model.empty()) churn->Remove(churn->model.front());
    }
    void On(int) { Hear(false); }
    void Off(int) { Hear(true); }
};

void Churn::Add(Sub s) {
    if (s.other) {
        e.Add(s.target, &Churner::Off);
    } else {
        e.Add(s.target, &Churner::On);
    }
    model.push_back(s);
}
void Churn::Remove(Sub s) {
    if (s.other) {
        e.Remove(s.target, &Churner::Off);
    } else {
        e.Remove(s.target, &Churner::On);
    }
    auto last = std::find(model.rbegin(), model.rend(), s);
    if (last != model.rend()) model.erase(std::next(last).base());
}
void Churn::RemoveAll(Churner* target) {
    e.RemoveAll(target);
    std::erase_if(model, [target](const Sub& s) { return s.target == target; });
}
void Churn::Raise() {
    std::vector<std::pair<int, bool>> expected;
    for (const Sub& s : model) expected.emplace_back(s.target->id, s.other);
    calls.clear();
    e.Invoke(0);
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(e.Count(), model.size());
}

// Subscriptions come and go in the patterns that reshape the storage: the oldest
// leaving faster or slower than new ones come (the front dropped in place, or while
// the storage grows), the newest leaving past holes, removals in between (squeezed
// out), twins, and removals during raises that begin after the front has moved.
TEST(EventChurnTest, ARaiseCallsWhatAPlainListHoldsThroughEveryReshaping) {
    Churn c;
    std::vector<Churner> churners(1000);
    for (int i = 0; i < 1000; ++i) churners[i] = {&c, i, i % 397 == 5};
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    auto any = [&]() { return Churn::Sub{&churners[next(1000)], next(3) == 0}; };
    auto raiseNowAndThen = [&](int step) {
        if (step % 37 == 0) c.Raise();
    };

    for (int i = 0; i < 300; ++i) c.Add(any());
    c.Raise();
    for (int i = 0; i < 400; ++i) {  // the oldest leave twice as fast as new ones come
        c.Remove(c.model.front());
        if (i % 2 == 0 && !c.model.empty()) c.Remove(c.model.front());
        c.Add(any());
        raiseNowAndThen(i);
    }
    for (int i = 0; i < 900; ++i) {  // and half as fast
        if (i % 2 == 0) c.Remove(c.model.front());
        c.Add(any());
        raiseNowAndThen(i);
    }
    for (int i = 0; i < 300 && !c.model.empty(); ++i) {  // the newest leave, some from between
        c.Remove(i % 5 == 0 ? c.model[next(static_cast<uint32_t>(c.model.size()))] : c.model.back());
        raiseNowAndThen(i);
    }
    for (int i = 0; i < 600; ++i) {  // anywhere
        if (!c.model.empty()) c.Remove(c.model[next(static_cast<uint32_t>(c.model.size()))]);
        if (i % 50 == 0) c.RemoveAll(&churners[next(1000)]);
        c.Add(any());
        if (i % 3 == 0) c.Add(any());
        raiseNowAndThen(i);
    }
    c.Raise();
    while (!c.model.empty()) c.Remove(c.model[next(static_cast<uint32_t>(c.model.size()))]);
    EXPECT_EQ(c.e.Count(), 0u);
    c.Add(any());
    c.Raise();
}

} // namespace
