// An object's component list starts in room inside the object and moves to the heap when
// it outgrows it: order, copies, removals and teardown read the same on either side of
// that move, and a list that has moved gives nothing back to the room while it lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/Find.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class ComponentListTest : public EngineTest {};

// The labels of the object's live probes, in list order.
std::vector<std::string> Labels(const GameObject* go) {
    std::vector<std::string> out;
    for (Probe* p : go->GetComponents<Probe>()) out.push_back(p->label);
    return out;
}

GameObject* WithProbes(const char* name, int count) {
    GameObject* go = GameObject::Create(name);
    for (int i = 0; i < count; ++i) go->AddComponent<Probe>(std::to_string(i));
    return go;
}

std::vector<std::string> Numbers(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back(std::to_string(i));
    return out;
}

// Counts of probes (beside the Transform) that fill the room, pass it by one, and pass it far.
struct Case {
    int probes;
};
const Case kCases[] = {{1}, {3}, {4}, {9}};

TEST_F(ComponentListTest, OrderCopiesAndRemovalsReadTheSameInTheRoomAndPastIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.probes);
        Engine::Reset();
        GameObject* go = WithProbes("x", c.probes);
        ASSERT_EQ(go->componentCount(), static_cast<size_t>(c.probes) + 1);
        EXPECT_EQ(go->GetComponentAt(0), go->transform());
        EXPECT_EQ(Labels(go), Numbers(0, c.probes));

        // A copy of an object with many components reserves them all at once.
        GameObject* copy = Instantiate(go);
        EXPECT_EQ(Labels(copy), Numbers(0, c.probes));
        EXPECT_EQ(copy->GetComponentAt(0), copy->transform());

        // The first one leaves the list; one added afterwards goes last.
        Destroy(go->GetComponent<Probe>());
        Engine::Step();
        go->AddComponent<Probe>("new");
        std::vector<std::string> expected = Numbers(1, c.probes);
        expected.push_back("new");
        EXPECT_EQ(Labels(go), expected);
        EXPECT_EQ(go->componentCount(), static_cast<size_t>(c.probes) + 1);
        EXPECT_EQ(Labels(copy), Numbers(0, c.probes));
    }
}

TEST_F(ComponentListTest, DestroyMarksEveryComponentAndTearsThemDownInListOrder) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.probes);
        Engine::Reset();
        GameObject* go = WithProbes("x", c.probes);
        std::vector<Ref<Probe>> refs;
        for (Probe* p : go->GetComponents<Probe>()) refs.push_back(p);
        Engine::Step();
        TakeLog();

        Destroy(go);
        for (const Ref<Probe>& r : refs) EXPECT_FALSE(r);
        EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
        EXPECT_TRUE(TakeLog().empty());

        Engine::Step();
        Log expected;
        for (const std::string& n : Numbers(0, c.probes)) expected.push_back(n + ":OnDisable");
        for (const std::string& n : Numbers(0, c.probes)) expected.push_back(n + ":OnDestroy");
        EXPECT_EQ(WithoutFixed(TakeLog()), expected);
        EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    }
}

// Objects made in the memory of torn-down ones start with a room of their own again, whether
// the one before had kept its list there or moved it out.
TEST_F(ComponentListTest, ObjectsMadeAfterTeardownsKeepTheirOwnLists) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<GameObject*> made;
        for (const Case& c : kCases) made.push_back(WithProbes("x", c.probes));
        for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(Labels(made[i]), Numbers(0, kCases[i].probes));
        for (GameObject* go : made) DestroyImmediate(go);
        EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    }
}

} // namespace
