// Tearing objects down takes them out of their parent's (or scene's) list in
// constant time, leaving a gap that is closed before the list is next read.
// Whoever reads the list meanwhile (a teardown callback, a later sibling
// query) sees it as if each object had been taken out at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"

namespace {

using namespace engine;
using Names = std::vector<std::string>;

Names ChildNames(const Transform* t) {
    Names out;
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject()->name());
    return out;
}

Names& Seen() {
    static Names seen;
    return seen;
}

// On destruction writes what its parent's children look like then.
class Watcher : public ComponentT<Watcher> {
protected:
    void OnDestroy() override {
        Transform* parent = transform()->parent();
        std::string line = gameObject()->name() + ":";
        for (const std::string& name : ChildNames(parent)) line += " " + name;
        Seen().push_back(line);
    }
};

class ChildListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Seen().clear();
    }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(ChildListTest, ChildrenDestroyedInOneFrameLeaveTheListInOrder) {
    Transform* parent = GameObject::Create("parent")->transform();
    std::vector<GameObject*> children;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        GameObject* child = GameObject::Create(name);
        child->transform()->SetParent(parent, false);
        child->AddComponent<Watcher>();
        children.push_back(child);
    }
    Destroy(children[3]);
    Destroy(children[1]);
    Engine::Step();
    // Each saw the others that were still there, itself included.
    EXPECT_EQ(Seen(), (Names{"d: a b c d e", "b: a b c e"}));
    EXPECT_EQ(ChildNames(parent), (Names{"a", "c", "e"}));
    EXPECT_EQ(children[4]->transform()->GetSiblingIndex(), 2);

    DestroyImmediate(children[0]);
    GameObject* late = GameObject::Create("f");
    late->transform()->SetParent(parent, false);
    EXPECT_EQ(ChildNames(parent), (Names{"c", "e", "f"}));
    late->transform()->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(parent), (Names{"f", "c", "e"}));
    EXPECT_EQ(children[4]->transform()->GetSiblingIndex(), 2);
}

TEST_F(ChildListTest, ScenesKeepTheirRootsInOrderThroughManyDestroys) {
    Scene scene = SceneManager::CreateScene("roots");
    std::vector<GameObject*> roots;
    for (int i = 0; i < 100; ++i) roots.push_back(GameObject::Create("r" + std::to_string(i), scene));
    for (int i = 0; i < 100; i += 3) Destroy(roots[static_cast<size_t>(i)]);
    Engine::Step();
    std::vector<GameObject*> left = scene.GetRootGameObjects();
    ASSERT_EQ(left.size(), 66u);
    EXPECT_EQ(scene.rootCount(), 66);
    for (size_t k = 0; k < left.size(); ++k) {
        int i = static_cast<int>(k + k / 2 + 1);  // 1, 2, 4, 5, 7, ...
        EXPECT_EQ(left[k]->name(), "r" + std::to_string(i));
        EXPECT_EQ(left[k]->transform()->GetSiblingIndex(), static_cast<int>(k));
    }
}

// When freed, writes how many components its parent object holds then.
class ParentCounter : public ComponentT<ParentCounter> {
public:
    ~ParentCounter() override {
        Seen().push_back(gameObject()->name() + ": " + std::to_string(parent->componentCount()));
    }
    GameObject* parent = nullptr;
};

class Plain : public ComponentT<Plain> {};

TEST_F(ChildListTest, ChildrenAreFreedBeforeTheirParentsComponents) {
    // Freed in both ways an object goes: its own destroy, and the unload of its scene.
    for (bool unload : {false, true}) {
        SCOPED_TRACE(unload ? "scene unload" : "destroy");
        Seen().clear();
        Scene scene = SceneManager::CreateScene(unload ? "unloaded" : "kept");
        GameObject* parent = GameObject::Create("parent", scene);
        parent->AddComponent<Plain>();
        for (const char* name : {"a", "b"}) {
            GameObject* child = GameObject::Create(name, scene);
            child->transform()->SetParent(parent->transform(), false);
            child->AddComponent<ParentCounter>()->parent = parent;
        }
        if (unload) {
            SceneManager::UnloadScene(scene);
        } else {
            Destroy(parent);
        }
        Engine::Step();
        // The parent's Transform and Plain are still there while the children go.
        EXPECT_EQ(Seen(), (Names{"a: 2", "b: 2"}));
    }
}

} // namespace
