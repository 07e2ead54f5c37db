// Finds by name and by type answer from indexes the world keeps as objects are
// made, renamed and destroyed; the answers stay those of a scan of every object
// in creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Find.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"

namespace {

using namespace engine;

class Part : public ComponentT<Part> {
public:
    int id = 0;
};
class Gear : public ComponentT<Gear, Part> {};
class Spring : public ComponentT<Spring, Part> {};
// GetComponent of a final type answers from the object's last find.
class Badge final : public ComponentT<Badge> {};
// An interface a component may carry beside its component base.
class Tagged {
public:
    virtual ~Tagged() = default;
};
class Flag : public ComponentT<Flag>, public Tagged {};

class FindIndexTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(FindIndexTest, ARenamedObjectIsFoundByItsNewNameInCreationOrder) {
    GameObject* first = GameObject::Create("crate");
    GameObject* second = GameObject::Create("barrel");
    GameObject* third = GameObject::Create("crate");
    EXPECT_EQ(GameObject::Find("crate"), first);

    first->SetName("box");
    EXPECT_EQ(GameObject::Find("crate"), third);
    EXPECT_EQ(GameObject::Find("box"), first);
    // An older object renamed into a name comes before the younger ones that had it.
    second->SetName("crate");
    EXPECT_EQ(GameObject::Find("crate"), second);
    second->SetActive(false);
    EXPECT_EQ(GameObject::Find("crate"), third);
    Destroy(third);
    EXPECT_EQ(GameObject::Find("crate"), nullptr);
    Engine::Step();
    EXPECT_EQ(GameObject::Find("crate"), nullptr);
    second->SetActive(true);
    EXPECT_EQ(GameObject::Find("crate"), second);

    // Paths end at the object's own name.
    GameObject* lid = GameObject::Create("lid");
    lid->transform()->SetParent(second->transform(), false);
    EXPECT_EQ(GameObject::Find("crate/lid"), lid);
    EXPECT_EQ(GameObject::Find("/crate/lid"), lid);
    EXPECT_EQ(GameObject::Find("box/lid"), nullptr);
    lid->SetName("cover");
    EXPECT_EQ(GameObject::Find("crate/lid"), nullptr);
    EXPECT_EQ(GameObject::Find("crate/cover"), lid);
}

TEST_F(FindIndexTest, FindsByTypeMergeTheTypesInCreationOrder) {
    auto make = [](auto tag, int id) {
        using T = typename decltype(tag)::type;
        auto* c = GameObject::Create("part")->AddComponent<T>();
        c->id = id;
        return c;
    };
    make(std::type_identity<Gear>{}, 1);
    auto* spring = make(std::type_identity<Spring>{}, 2);
    make(std::type_identity<Part>{}, 3);
    make(std::type_identity<Gear>{}, 4);
    make(std::type_identity<Spring>{}, 5);

    std::vector<int> ids;
    for (Part* p : FindObjectsOfType<Part>()) ids.push_back(p->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(FindObjectOfType<Part>()->id, 1);
    EXPECT_EQ(FindObjectOfType<Spring>(), spring);
    EXPECT_EQ(FindObjectsOfType<Gear>().size(), 2u);

    // The first ones gone or inactive: the next in creation order, whatever its type.
    Destroy(FindObjectOfType<Gear>()->gameObject());
    spring->gameObject()->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Part>()->id, 3);
    EXPECT_EQ(FindObjectOfType<Part>(true)->id, 2);
    EXPECT_EQ(FindObjectOfType<Spring>()->id, 5);
    ids.clear();
    for (Part* p : FindObjectsOfType<Part>(true)) ids.push_back(p->id);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 5}));
}

// The remembered component of a final type is the first live one in order, through
// destruction (marked, then torn down), immediate removal and components added after it.
TEST_F(FindIndexTest, GetComponentOfAFinalTypeFollowsDestructionAndLaterComponents) {
    GameObject* go = GameObject::Create("holder");
    EXPECT_EQ(go->GetComponent<Badge>(), nullptr);
    auto* a = go->AddComponent<Badge>();
    auto* b = go->AddComponent<Badge>();
    EXPECT_EQ(go->GetComponent<Badge>(), a);
    Destroy(a);  // marked now, torn down at the end of the frame
    EXPECT_EQ(go->GetComponent<Badge>(), b);
    Engine::Step();
    EXPECT_EQ(go->GetComponent<Badge>(), b);
    DestroyImmediate(b);
    EXPECT_EQ(go->GetComponent<Badge>(), nullptr);
    auto* c = go->AddComponent<Badge>();
    EXPECT_EQ(go->GetComponent<Badge>(), c);
    Destroy(c);
    EXPECT_EQ(go->GetComponent<Badge>(), nullptr);
    auto* d = go->AddComponent<Badge>();
    EXPECT_EQ(go->GetComponent<Badge>(), d);
    GameObject* copy = Instantiate(go);
    ASSERT_NE(copy->GetComponent<Badge>(), nullptr);
    EXPECT_NE(copy->GetComponent<Badge>(), d);
    EXPECT_EQ(copy->GetComponent<Badge>()->gameObject(), copy);
}

// GetComponent of a type others derive from steps over the components whose types are
// known not to be one (learnt on the first look at each type) and reads the rest: the
// answer is still the first live one in the object's order, on the first look and after.
TEST_F(FindIndexTest, GetComponentOfABaseTypeSkipsOnlyTypesKnownNotToBeOne) {
    struct Case {
        const char* kinds;  // B Badge, F Flag, P Part, G Gear, S Spring; lower case: destroyed
        int part;           // the index (among these) GetComponent<Part> answers, -1 none
        int tagged;         // and GetComponent<Tagged>
    };
    const Case cases[] = {
        {"BG", 1, -1}, {"BFS", 2, 1}, {"FB", -1, 0}, {"gBP", 2, -1},
        {"sfG", 2, -1}, {"BFgsP", 4, 1}, {"PG", 0, -1}, {"fFp", -1, 1},
    };
    // Twice: the second round meets only types whose answers are known.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kinds) + " round " + std::to_string(round));
            GameObject* go = GameObject::Create("holder");
            std::vector<Component*> made;
            for (const char* k = c.kinds; *k != '\0'; ++k) {
                Component* added = nullptr;
                switch (*k | 0x20) {
                case 'b': added = go->AddComponent<Badge>(); break;
                case 'f': added = go->AddComponent<Flag>(); break;
                case 'p': added = go->AddComponent<Part>(); break;
                case 'g': added = go->AddComponent<Gear>(); break;
                default: added = go->AddComponent<Spring>(); break;
                }
                if (*k >= 'a') Destroy(added);
                made.push_back(added);
            }
            Part* part = c.part < 0 ? nullptr : dynamic_cast<Part*>(made[static_cast<size_t>(c.part)]);
            Tagged* tagged = c.tagged < 0 ? nullptr : dynamic_cast<Tagged*>(made[static_cast<size_t>(c.tagged)]);
            for (int look = 0; look < 2; ++look) {
                EXPECT_EQ(go->GetComponent<Part>(), part);
                EXPECT_EQ(go->GetComponent<Tagged>(), tagged);
            }
            DestroyImmediate(go);
        }
    }
}

} // namespace
