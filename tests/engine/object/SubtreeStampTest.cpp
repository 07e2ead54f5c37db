// A walk of a subtree kept with its stamp must see every change below the object walked:
// each case changes something two levels down and the top's stamp moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/object/Behaviour.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/object/SubtreeStamp.h"
#include "engine/object/Transform.h"

namespace {

using namespace engine;

// Switch names Behaviour as its base and is what ABehaviourDisabled calls SetEnabled on; Mark is
// the component the add and destroy cases use.
class Mark : public ComponentT<Mark> {};
class Switch : public ComponentT<Switch, Behaviour> {};

// top holds middle, and middle holds leaf and then leafSibling; outside is a separate root. These
// are plain pointers: the struct deletes nothing itself.
struct Tree {
    GameObject* top = nullptr;
    GameObject* middle = nullptr;
    GameObject* leaf = nullptr;
    GameObject* leafSibling = nullptr;
    GameObject* outside = nullptr;
};

// The name becomes part of the gtest test name, so it must be unique and hold only letters, digits
// or underscores.
struct ChangeCase {
    const char* name;
    std::function<void(Tree&)> change;
};

class SubtreeStampTest : public ::testing::TestWithParam<ChangeCase> {
protected:
    void SetUp() override {
        Engine::Reset();
        tree.top = GameObject::Create("top");
        tree.middle = GameObject::Create("middle");
        tree.middle->transform()->SetParent(tree.top->transform());
        tree.leaf = GameObject::Create("leaf");
        // leaf is parented before leafSibling, so it sits at sibling index 0 and
        // SetSiblingIndex(1) in TheChildrenReordered is a real move.
        tree.leaf->transform()->SetParent(tree.middle->transform());
        tree.leaf->AddComponent<Mark>();
        tree.leaf->AddComponent<Switch>();
        tree.leafSibling = GameObject::Create("leaf sibling");
        tree.leafSibling->transform()->SetParent(tree.middle->transform());
        tree.outside = GameObject::Create("outside");
    }
    void TearDown() override { Engine::Reset(); }
    Tree tree;
};

TEST_P(SubtreeStampTest, TheTopsStampMovesWithAChangeBelow) {
    // Read only after SetUp has built the tree, since the building itself consists of the kinds of
    // change tested here.
    const uint64_t before = SubtreeStamp(*tree.top);
    // No frame is stepped afterwards, so in the destroy cases the stamp must move at the Destroy
    // call, not at the teardown that ends the frame.
    GetParam().change(tree);
    EXPECT_NE(SubtreeStamp(*tree.top), before);
}

// Each case gets a fresh tree from SetUp, so none sees what another changed.
const ChangeCase kChanges[] = {
    {"AComponentAdded", [](Tree& t) { t.leaf->AddComponent<Mark>(); }},
    {"AComponentDestroyed", [](Tree& t) { Destroy(t.leaf->GetComponent<Mark>()); }},
    {"AnObjectMadeBelow", [](Tree& t) { GameObject::Create("new")->transform()->SetParent(t.leaf->transform()); }},
    {"AnObjectMovedIn", [](Tree& t) { t.outside->transform()->SetParent(t.leaf->transform()); }},
    {"AnObjectMovedOut", [](Tree& t) { t.leaf->transform()->SetParent(t.outside->transform()); }},
    {"AnObjectDestroyed", [](Tree& t) { Destroy(t.leaf); }},
    {"AnObjectSwitchedOff", [](Tree& t) { t.leaf->SetActive(false); }},
    {"ABehaviourDisabled", [](Tree& t) { t.leaf->GetComponent<Switch>()->SetEnabled(false); }},
    {"TheChildrenReordered", [](Tree& t) { t.leaf->transform()->SetSiblingIndex(1); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, SubtreeStampTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// The opposite rule: position and rotation are not part of the stamp, so a kept walk stays valid
// while objects below merely move. Being outside the fixture, this test resets the engine itself
// at both ends.
TEST(SubtreeStampStillTest, AMoveOrTurnBelowLeavesTheStamp) {
    Engine::Reset();
    GameObject* top = GameObject::Create("top");
    GameObject* leaf = GameObject::Create("leaf");
    leaf->transform()->SetParent(top->transform());
    const uint64_t before = SubtreeStamp(*top);
    leaf->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    leaf->transform()->SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    EXPECT_EQ(SubtreeStamp(*top), before);
    Engine::Reset();
}

} // namespace
