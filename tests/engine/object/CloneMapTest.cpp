// The map of originals to copies that Instantiate hands to OnCloned.
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/CloneMap.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class CloneMapTest : public EngineTest {};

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

} // namespace
