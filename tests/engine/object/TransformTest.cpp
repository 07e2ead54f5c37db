// Hierarchy, world/local conversions, sibling order, lookups.
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Builds small object trees through the engine fixture and checks where transforms end up, how
// parents and siblings are kept, and what lookups and copies return. The placement tests set world
// or local values on one side and read the other back, so each conversion is checked against
// numbers worked out by hand. Expected values rest on a positive yaw of 90 degrees turning +z to
// +x and +x to -z. The later tests use the same trees for references after a copy, the order of
// component queries, and layers and tags.
class TransformTest : public EngineTest {};

TEST_F(TransformTest, TransformPointWithParentScaleAndRotation) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("child")->transform();
    child->SetParent(parent, false);
    child->SetLocalPosition({0, 0, 1});

    // Scale, then rotation, then position: (0,0,1) doubles to (0,0,2), the yaw turns it to
    // (2,0,0), and the parent's position makes it (12,0,0).
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child->forward(), Vector3::right());
    // A direction takes the rotation alone and keeps its length; the vector below takes the scale
    // too, so it comes out 2 long. Neither takes the parent's position.
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});

    // A world position is stored as a local one: 4 above the parent, divided by its scale of 2,
    // gives a local y of 2.
    child->SetPosition({10, 4, 0});
    ExpectNear(child->localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetPosition({5, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    // Stretching one axis only, on a turned parent, makes the kept placement depend on both
    // rotation and scale.
    parent->SetLocalScale({2, 1, 1});

    Transform* kept = GameObject::Create("kept")->transform();
    kept->SetPosition({1, 2, 3});
    kept->SetParent(parent);  // world placement stays
    ExpectNear(kept->position(), {1, 2, 3});
    EXPECT_NEAR(Quaternion::Angle(kept->rotation(), Quaternion::identity()), 0.0f, 0.01f);

    Transform* local = GameObject::Create("local")->transform();
    local->SetPosition({1, 0, 0});
    // With false the local values stay and the world placement changes: (1,0,0) is stretched to
    // (2,0,0), turned to (0,0,-2) and moved to (5,0,-2).
    local->SetParent(parent, false);
    ExpectNear(local->localPosition(), {1, 0, 0});
    ExpectNear(local->position(), parent->TransformPoint({1, 0, 0}));

    // Leaving the parent must undo whatever local scale the object held under it, so the scale
    // reads 1 again.
    kept->SetParent(nullptr);
    ExpectNear(kept->position(), {1, 2, 3});
    ExpectNear(kept->localScale(), {1, 1, 1});
}

TEST_F(TransformTest, RefusesToParentUnderItsOwnDescendant) {
    LogCapture capture;
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    b->SetParent(a);
    // This would close a loop. The refusal is a logged error that leaves both links as they were:
    // a stays a root and b stays its child.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_TRUE(capture.Contains("is the object itself or below it", LogLevel::Error));
}

TEST_F(TransformTest, SiblingOrder) {
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* c[4];
    for (int i = 0; i < 4; ++i) {
        c[i] = GameObject::Create(std::string(1, static_cast<char>('a' + i)))->transform();
        c[i]->SetParent(parent);
    }
    // Names are one letter each, so the joined string is the sibling order as GetChild gives it.
    auto order = [&] {
        std::string s;
        for (int i = 0; i < parent->childCount(); ++i) s += parent->GetChild(i)->gameObject()->name();
        return s;
    };
    EXPECT_EQ(order(), "abcd");
    c[3]->SetAsFirstSibling();
    EXPECT_EQ(order(), "dabc");
    c[3]->SetAsLastSibling();
    EXPECT_EQ(order(), "abcd");
    // The index is the place after the move: without a the order is bcd, and a put at 2 gives
    // bcad.
    c[0]->SetSiblingIndex(2);
    EXPECT_EQ(order(), "bcad");
    EXPECT_EQ(c[0]->GetSiblingIndex(), 2);
    // An index past the end puts the child last.
    c[0]->SetSiblingIndex(99);
    EXPECT_EQ(order(), "bcda");
    // Four children have indices 0 to 3; one past them gives null.
    EXPECT_EQ(parent->GetChild(4), nullptr);
}

TEST_F(TransformTest, FindAndDetach) {
    GameObject* root = GameObject::Create("Player");
    GameObject* hip = GameObject::Create("Hip");
    hip->transform()->SetParent(root->transform());
    GameObject* hand = GameObject::Create("Hand");
    hand->transform()->SetParent(hip->transform());
    hand->SetActive(false);

    // A path lookup from a transform reaches the inactive Hand, which the search by name over all
    // objects below skips.
    EXPECT_EQ(root->transform()->Find("Hip/Hand"), hand->transform());
    EXPECT_EQ(root->transform()->Find("Hand"), nullptr);  // direct children only
    EXPECT_EQ(GameObject::Find("Player/Hip"), hip);
    // A leading slash anchors the path at a root object, and Hip has a parent.
    EXPECT_EQ(GameObject::Find("/Hip"), nullptr);
    EXPECT_EQ(GameObject::Find("Hand"), nullptr);  // inactive objects are not found
    EXPECT_EQ(hand->transform()->root(), root->transform());

    hip->transform()->SetPosition({3, 0, 0});
    root->transform()->DetachChildren();
    EXPECT_EQ(root->transform()->childCount(), 0);
    ExpectNear(hip->transform()->position(), {3, 0, 0});
}

TEST_F(TransformTest, LookAtRotateTranslate) {
    Transform* t = GameObject::Create("t")->transform();
    t->LookAt(Vector3(5, 0, 0));
    ExpectNear(t->forward(), Vector3::right());
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), Vector3::back());
    // Moves along its own axes by default: its forward now points to -z, so the step ends at
    // (0,0,-1). The world-space step after it goes to +z and returns to the origin.
    t->Translate(Vector3::forward());
    ExpectNear(t->position(), {0, 0, -1});
    t->Translate(Vector3::forward(), Space::World);
    ExpectNear(t->position(), {0, 0, 0});
    t->SetRotation(Quaternion::identity());
    t->SetPosition({1, 0, 0});
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    ExpectNear(t->position(), {0, 0, -1});
}

// Holds references to an object inside the copied tree, to one outside it and to itself, singly
// and in a list, so that a copy shows which ones are redirected.
class Holder : public ComponentT<Holder> {
public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Holder> self;
    std::vector<Ref<Transform>> list;
    bool remapSeen = false;

protected:
    // Runs on the copy. The map is looked up by original, so the copy itself must not be found in
    // it; the flag also shows that the hook ran.
    void OnCloned(const CloneMap& map) override { remapSeen = map.Find(static_cast<const Object*>(this)) == nullptr; }
};

TEST_F(TransformTest, InstantiateRemapsRefsInsideTheCopy) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* prefab = GameObject::Create("prefab");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(prefab->transform());
    Holder* h = prefab->AddComponent<Holder>();
    h->inside = child;
    h->outside = outside;
    h->self = h;
    h->list = {child->transform(), outside->transform()};

    GameObject* copy = Instantiate(prefab, Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    Holder* c = copy->GetComponent<Holder>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, h);
    EXPECT_EQ(c->inside.Get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(c->outside.Get(), outside);
    EXPECT_EQ(c->self.Get(), c);
    EXPECT_EQ(c->list[0].Get(), copy->transform()->GetChild(0));
    EXPECT_EQ(c->list[1].Get(), outside->transform());
    EXPECT_TRUE(c->remapSeen);
    ExpectNear(copy->transform()->position(), {1, 2, 3});
    ExpectNear(copy->transform()->forward(), Vector3::right());
    // The original keeps its own references.
    EXPECT_EQ(h->inside.Get(), child);

    // Copying through a component copies its whole object and returns the matching component on
    // the copy. The parent here is the prefab itself, so the copy becomes a child of its own
    // original.
    Holder* viaComponent = Instantiate(h, prefab->transform());
    ASSERT_NE(viaComponent, nullptr);
    EXPECT_EQ(viaComponent->gameObject()->transform()->parent(), prefab->transform());
}

TEST_F(TransformTest, QueriesFollowDepthFirstAndSelfFirstOrder) {
    class Tag : public ComponentT<Tag, Component> {
    public:
        int id = 0;
    };
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    a->transform()->SetParent(root->transform());
    GameObject* a1 = GameObject::Create("a1");
    a1->transform()->SetParent(a->transform());
    GameObject* b = GameObject::Create("b");
    b->transform()->SetParent(root->transform());
    // The ids follow the order of adding, which differs from the tree's order, so a query that
    // merely followed creation would fail.
    a1->AddComponent<Tag>()->id = 1;
    b->AddComponent<Tag>()->id = 2;
    a->AddComponent<Tag>()->id = 3;

    auto ids = [](const std::vector<Tag*>& tags) {
        std::vector<int> out;
        for (Tag* t : tags) out.push_back(t->id);
        return out;
    };
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->id, 3);
    // Depth first: a (3), then a1 below it (1), then its sibling b (2).
    EXPECT_EQ(ids(root->GetComponentsInChildren<Tag>()), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(a1->GetComponentInParent<Tag>()->id, 1);
    EXPECT_EQ(a1->GetComponentsInParent<Tag>().size(), 2u);
    // Turning a off hides a1 below it as well, which leaves b as the first match unless inactive
    // objects are asked for.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->id, 2);
    EXPECT_EQ(root->GetComponentInChildren<Tag>(true)->id, 3);
    // Queries honour inheritance.
    EXPECT_EQ(b->GetComponent<Component>(), b->transform());
    Tag* found = nullptr;
    EXPECT_TRUE(b->TryGetComponent(found));
    EXPECT_EQ(found->id, 2);
}

TEST_F(TransformTest, LayersAndTags) {
    LayerMask::SetLayerName(8, "Enemy");
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // An unknown name adds no bit: layers 0 and 8 give 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask("Default", "Enemy", "Nope"), (1 << 0) | (1 << 8));
    GameObject* go = GameObject::Create("x");
    GameObject* child = GameObject::Create("y");
    child->transform()->SetParent(go->transform());
    go->SetLayerRecursively(8);
    EXPECT_EQ(child->layer(), 8);
    go->SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), go);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    // Layer names are set through static calls, not on an object of this test, so they are put
    // back for the tests that follow.
    LayerMask::ResetLayerNames();
}

} // namespace
