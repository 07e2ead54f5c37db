// Multicast events: identity, snapshots, subscriptions tied to components.
#include <gtest/gtest.h>

#include "engine/util/Event.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class EventTest : public EngineTest {};

struct Listener {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
    void Other(int v) { got.push_back(-v); }
};

// Subscriptions are told apart by object and member function together. Both of a's handlers share
// the object, yet removing On leaves Other in place, so raising 1 gives a only -1 while b gets 1.
TEST_F(EventTest, RemoveByIdentity) {
    Event<int> e;
    Listener a, b;
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::Other);
    e.Remove(&a, &Listener::On);
    e.Remove(&a, &Listener::On);  // absent: nothing happens
    e.Invoke(1);
    EXPECT_EQ(a.got, (std::vector<int>{-1}));
    EXPECT_EQ(b.got, (std::vector<int>{1}));

    // Remove-then-add always leaves exactly one.
    for (int i = 0; i < 3; ++i) {
        e.Remove(&b, &Listener::On);
        e.Add(&b, &Listener::On);
    }
    // The first raise left a 1 in b.got. It is cleared so that a doubled subscription would show
    // as {2, 2}. The count of 2 is b's On plus a's Other, which was never removed.
    b.got.clear();
    e(2);
    EXPECT_EQ(b.got, (std::vector<int>{2}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST_F(EventTest, KeyedAndAnonymousHandlers) {
    Event<> e;
    int keyed = 0, anonymous = 0;
    // Only the address of key identifies the subscription; its value plays no part. The anonymous
    // handler has no such key, so the token returned by Add is kept to remove it.
    int key = 0;
    e.Add(&key, [&] { ++keyed; });
    EventToken token = e.Add([&] { ++anonymous; });
    e.Invoke();
    e.Remove(&key);
    e.Remove(token);
    e.Remove(EventToken{});
    e.Invoke();
    EXPECT_EQ(keyed, 1);
    EXPECT_EQ(anonymous, 1);
    EXPECT_TRUE(e.empty());
}

TEST_F(EventTest, RaiseRunsOverASnapshot) {
    Event<int> e;
    std::vector<std::string> calls;
    int k1 = 0, k2 = 0, k3 = 0;
    e.Add(&k1, [&](int) {
        calls.push_back("first");
        e.Remove(&k2);                                      // still called in this raise
        e.Add(&k3, [&](int) { calls.push_back("late"); });  // first called next raise
    });
    e.Add(&k2, [&](int) { calls.push_back("second"); });
    e.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // The first handler must go before the second raise. Otherwise it would log "first" again and
    // subscribe another "late" handler under k3.
    e.Remove(&k1);
    e.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

class Subscriber : public ComponentT<Subscriber> {
public:
    int calls = 0;
    void OnEvent(int) { ++calls; }
};

TEST_F(EventTest, DestroyedComponentIsNeverCalled) {
    Event<int> e;
    GameObject* go = GameObject::Create("s");
    Subscriber* s = go->AddComponent<Subscriber>();
    e.Add(s, &Subscriber::OnEvent);
    // The same component is subscribed in both forms, by member function and as the key of a
    // lambda, so one raise adds 2. The lambda holds a plain pointer, so it must not run once the
    // component is freed.
    e.Add(s, [s](int) { ++s->calls; });
    e.Invoke(1);
    EXPECT_EQ(s->calls, 2);
    Destroy(go);  // marked: from now on the subscriptions lapse
    e.Invoke(1);
    // The component can still be read here because Destroy only marks it until the next Step.
    // After that Step, s must not be dereferenced, which is why the last check looks at the event
    // alone.
    EXPECT_EQ(s->calls, 2);
    Engine::Step();  // freed
    e.Invoke(1);
    EXPECT_EQ(e.Count(), 0u);
}

TEST_F(EventTest, CopyStartsEmpty) {
    Event<int> e;
    Listener a;
    e.Add(&a, &Listener::On);
    Event<int> copy = e;
    copy.Invoke(1);
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(e.Count(), 1u);
}

TEST_F(EventTest, RefReadsNoneAfterDestroyAndCompares) {
    GameObject* go = GameObject::Create("x");
    Subscriber* s = go->AddComponent<Subscriber>();
    Ref<Subscriber> r = s;
    Ref<Component> base = r;
    Ref<Subscriber> same = s;
    EXPECT_TRUE(r == same);
    EXPECT_EQ(base.As<Subscriber>().Get(), s);
    EXPECT_EQ(r->calls, 0);
    Ref<Subscriber> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    // No Step is needed here, so the handle must read as none straight after the call.
    DestroyImmediate(go);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r == none);  // a destroyed object reads as none
    // A new object reusing the slot is not reachable through the old handle.
    GameObject* fresh = GameObject::Create("y");
    Subscriber* t = fresh->AddComponent<Subscriber>();
    EXPECT_FALSE(r);
    EXPECT_EQ(Ref<Subscriber>(t).Get(), t);
}

} // namespace
