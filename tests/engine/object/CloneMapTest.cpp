// The map of originals to copies that Instantiate hands to OnCloned.
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/CloneMap.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class CloneMapTest : public EngineTest {};

// Points at an object; a copy's link is moved to the copy of its target when that was copied.
class Link : public ComponentT<Link> {
public:
    Ref<GameObject> target;
};

// Makes another copy while its own copy is being made, then reads the outer copy's map.
class CopiesOnClone : public ComponentT<CopiesOnClone> {
public:
    Ref<GameObject> other;   // copied from OnCloned
    // An original of the outer copy, looked up after the inner copy (a raw pointer, which
    // the copy does not remap).
    const GameObject* probe = nullptr;
    GameObject* probeCopy = nullptr;

protected:
    void OnCloned(const CloneMap& map) override {
        if (other) Instantiate(other.Get());
        probeCopy = map.Find(probe);
    }
};

// Counts around the table's growth points: every entry is found again, nothing else is.
TEST_F(CloneMapTest, FindsEveryCopyAtAnySizeAndNothingElse) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{47}, size_t{48}, size_t{49}, size_t{97}, size_t{1000}}) {
        SCOPED_TRACE(count);
        std::vector<GameObject*> originals;
        std::vector<GameObject*> copies;
        CloneMap map;
        for (size_t i = 0; i < count; ++i) {
            originals.push_back(GameObject::Create("o"));
            copies.push_back(GameObject::Create("c"));
            map.Add(originals.back(), copies.back());
        }
        EXPECT_EQ(map.size(), count);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(map.Find(originals[i]), copies[i]);
            EXPECT_EQ(map.Find(copies[i]), nullptr);
            EXPECT_EQ(map.Find(originals[i]->transform()), nullptr);
        }
        EXPECT_EQ(map.Find(static_cast<const Object*>(nullptr)), nullptr);
        Engine::Reset();
    }
}

TEST_F(CloneMapTest, AddingAnOriginalAgainReplacesItsCopy) {
    GameObject* original = GameObject::Create("o");
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    CloneMap map;
    map.Reserve(3);
    map.Add(original, first);
    map.Add(original, second);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.Find(original), second);
}

// A copy of a hierarchy much larger than the table's first size maps every object,
// transform and component of it to its own copy.
TEST_F(CloneMapTest, InstantiateMapsEveryPartOfALargeHierarchy) {
    GameObject* root = GameObject::Create("root");
    std::vector<GameObject*> parts{root};
    for (int i = 0; i < 120; ++i) {
        GameObject* child = GameObject::Create("part");
        child->transform()->SetParent(parts[static_cast<size_t>(i / 3)]->transform());
        child->AddComponent<Probe>("p");
        parts.push_back(child);
    }
    CloneMap map;
    GameObject* copy = detail::InstantiateWithMap(root, nullptr, false, nullptr, nullptr, &map);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(map.size(), parts.size() * 2 + (parts.size() - 1));
    EXPECT_EQ(map.Find(root), copy);
    for (GameObject* part : parts) {
        auto* c = map.Find(part);
        ASSERT_NE(c, nullptr);
        EXPECT_NE(c, part);
        EXPECT_EQ(map.Find(part->transform()), c->transform());
        if (part != root) {
            EXPECT_EQ(map.Find(part->GetComponent<Probe>()), c->GetComponent<Probe>());
        }
    }
}

// A map cleared for reuse forgets every entry, those added before its table grew too,
// and takes new ones as a fresh map does.
TEST_F(CloneMapTest, ClearedMapFindsNothingAndTakesNewEntries) {
    std::vector<GameObject*> originals;
    CloneMap map;
    for (int i = 0; i < 200; ++i) {
        originals.push_back(GameObject::Create("o"));
        map.Add(originals.back(), originals.back());
    }
    map.Clear();
    EXPECT_EQ(map.size(), 0u);
    for (GameObject* o : originals) EXPECT_EQ(map.Find(o), nullptr);
    GameObject* copy = GameObject::Create("c");
    map.Add(originals[7], copy);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.Find(originals[7]), copy);
    EXPECT_EQ(map.Find(originals[8]), nullptr);
}

// One copy after another: a link of the second template to an object that the first copy
// copied still points at that object, not at the first copy's copy of it.
TEST_F(CloneMapTest, LinksOfALaterCopyIgnoreWhatAnEarlierCopyMapped) {
    GameObject* first = GameObject::Create("first");
    GameObject* part = GameObject::Create("part");
    part->transform()->SetParent(first->transform());
    first->AddComponent<Link>()->target = part;
    GameObject* second = GameObject::Create("second");
    second->AddComponent<Link>()->target = part;

    GameObject* firstCopy = Instantiate(first);
    GameObject* secondCopy = Instantiate(second);
    ASSERT_NE(firstCopy, nullptr);
    ASSERT_NE(secondCopy, nullptr);
    EXPECT_EQ(firstCopy->GetComponent<Link>()->target.Get(), firstCopy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(secondCopy->GetComponent<Link>()->target.Get(), part);
}

// A copy made from OnCloned while another copy is under way leaves the outer copy's map whole.
TEST_F(CloneMapTest, ACopyMadeFromOnClonedLeavesTheOuterMapWhole) {
    GameObject* other = GameObject::Create("other");
    other->AddComponent<Link>()->target = other;
    GameObject* outer = GameObject::Create("outer");
    GameObject* part = GameObject::Create("part");
    part->transform()->SetParent(outer->transform());
    auto* hook = outer->AddComponent<CopiesOnClone>();
    hook->other = other;
    hook->probe = part;

    GameObject* copy = Instantiate(outer);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<CopiesOnClone>();
    EXPECT_EQ(copied->probeCopy, copy->transform()->GetChild(0)->gameObject());
    // The inner copy got its own map: its link points at itself.
    GameObject* inner = nullptr;
    for (Link* link : FindObjectsOfType<Link>())
        if (link->gameObject() != other) inner = link->gameObject();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetComponent<Link>()->target.Get(), inner);
}

} // namespace
