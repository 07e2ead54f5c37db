// Destroying the roots or the children of one list one after another, in their order (as a
// game drops a wave it made together), reads ahead of the run: what is torn down, and when
// and in which order, stays as for any other order, across squeezes of the list, holes left
// by earlier teardowns and objects made between the Destroys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class DestroyRunTest : public EngineTest {};

// The teardown calls of the log (the probes left alive log their frame calls too).
Log Teardowns(const Log& log) {
    Log out;
    for (const std::string& e : log) {
        if (e.ends_with(":OnDisable") || e.ends_with(":OnDestroy")) out.push_back(e);
    }
    return out;
}

struct Case {
    const char* name;
    bool children;   // the run goes through one parent's children instead of the scene's roots
    int perFrame;    // Destroys in a frame
    int skipEvery;   // every so many objects one is left alive (0: none), breaking the run
};
const Case kCases[] = {
    {"roots, whole frames", false, 40, 0},
    {"roots, one a frame", false, 1, 0},
    {"roots with gaps", false, 25, 3},
    {"children, whole frames", true, 40, 0},
    {"children with gaps", true, 25, 5},
};

TEST_F(DestroyRunTest, ObjectsDestroyedInTheirListOrderGoAsInAnyOther) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        GameObject* parent = c.children ? GameObject::Create("parent") : nullptr;
        constexpr int kCount = 200;  // several squeezes of the list on the way
        std::vector<GameObject*> made;
        for (int i = 0; i < kCount; ++i) {
            GameObject* go = GameObject::Create("o" + std::to_string(i));
            if (parent != nullptr) go->transform()->SetParent(parent->transform());
            go->AddComponent<Probe>(std::to_string(i));
            made.push_back(go);
        }
        Engine::Step();
        TakeLog();

        std::vector<Ref<Probe>> kept;
        size_t next = 0;
        while (next < made.size()) {
            Log expected;
            for (int k = 0; k < c.perFrame && next < made.size(); ++k, ++next) {
                Probe* probe = made[next]->GetComponent<Probe>();
                if (c.skipEvery != 0 && next % static_cast<size_t>(c.skipEvery) == 0) {
                    kept.push_back(probe);
                    continue;
                }
                Ref<Probe> ref = probe;
                Destroy(made[next]);
                EXPECT_FALSE(ref);
                EXPECT_FALSE(Object::IsValid(probe));
                expected.push_back(probe->label + ":OnDisable");
                expected.push_back(probe->label + ":OnDestroy");
                // Something made in between goes last in the same list.
                GameObject* fresh = GameObject::Create("fresh");
                if (parent != nullptr) fresh->transform()->SetParent(parent->transform());
                Destroy(fresh);
            }
            Engine::Step();
            EXPECT_EQ(Teardowns(TakeLog()), expected);
        }
        for (const Ref<Probe>& r : kept) EXPECT_TRUE(r);
        const size_t left = kept.size();
        if (parent != nullptr) {
            EXPECT_EQ(parent->transform()->childCount(), static_cast<int>(left));
        } else {
            EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), static_cast<int>(left));
        }
    }
}

} // namespace
