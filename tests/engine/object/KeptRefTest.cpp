// KeptRef: a kept read must always be what the plain Ref reads now.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/object/KeptRef.h"
#include "engine/object/Lifetime.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class KeptRefTest : public EngineTest {};

// Links a sibling the way game components do: found when not set yet, read every frame.
class Holder : public ComponentT<Holder> {
public:
    KeptRef<Probe> sibling;

protected:
    void Awake() override {
        if (!sibling) sibling = GetComponent<Probe>();
    }
};

struct World {
    GameObject* a = nullptr;
    Probe* target = nullptr;
    Probe* other = nullptr;
    KeptRef<Probe> kept;
};

struct Case {
    std::string name;
    std::function<void(World&)> change;
    /// What the handle reads afterwards: the target, the other probe or none.
    enum Reads { Target, Other, None } reads;
};

TEST_F(KeptRefTest, ReadsWhatItsRefReadsAfterEveryChange) {
    const Case cases[] = {
        {"nothing changes", [](World&) {}, Case::Target},
        {"another object is destroyed", [](World& w) { Destroy(w.other->gameObject()); }, Case::Target},
        {"another object is torn down", [](World& w) { DestroyImmediate(w.other->gameObject()); }, Case::Target},
        {"an object is made", [](World&) { GameObject::Create("new")->AddComponent<Probe>(); }, Case::Target},
        {"the target is destroyed", [](World& w) { Destroy(w.target); }, Case::None},
        {"the target's object is destroyed", [](World& w) { Destroy(w.a); }, Case::None},
        {"the target is destroyed and the frame ends",
         [](World& w) {
             Destroy(w.target);
             Engine::Step();
         },
         Case::None},
        {"the target is torn down and its slot taken by a new probe",
         [](World& w) {
             DestroyImmediate(w.target);
             w.a->AddComponent<Probe>();
         },
         Case::None},
        {"the target's object is turned off", [](World& w) { w.a->SetActive(false); }, Case::Target},
        {"it is pointed at the other probe", [](World& w) { w.kept = w.other; }, Case::Other},
        {"it is given the other probe's Ref", [](World& w) { w.kept = Ref<Probe>(w.other); }, Case::Other},
        {"it is given another kept handle",
         [](World& w) {
             KeptRef<Probe> another(w.other);
             (void)another.Get();
             w.kept = another;
         },
         Case::Other},
        {"it is cleared", [](World& w) { w.kept = nullptr; }, Case::None},
        {"it is reset", [](World& w) { w.kept.Reset(); }, Case::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        World w;
        w.a = GameObject::Create("a");
        w.target = w.a->AddComponent<Probe>("target");
        w.other = GameObject::Create("b")->AddComponent<Probe>("other");
        Probe* const other = w.other;
        w.kept = w.target;
        ASSERT_EQ(w.kept.Get(), w.target);  // the read that is kept

        c.change(w);
        Probe* const expected = c.reads == Case::Target ? w.target : c.reads == Case::Other ? other : nullptr;
        EXPECT_EQ(w.kept.ref().Get(), expected);
        EXPECT_EQ(w.kept.Get(), expected);
        EXPECT_EQ(static_cast<bool>(w.kept), expected != nullptr);
    }
}

// A copy made while nothing is destroyed leaves the handle epoch where it was: the copy's
// handle must still read its own sibling, not the original's kept one.
TEST_F(KeptRefTest, ACopyReadsItsOwnSiblingAfterInstantiate) {
    GameObject* original = GameObject::Create("original");
    Probe* originalProbe = original->AddComponent<Probe>();
    Holder* originalHolder = original->AddComponent<Holder>();
    ASSERT_EQ(originalHolder->sibling.Get(), originalProbe);

    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    Probe* copyProbe = copy->GetComponent<Probe>();
    Holder* copyHolder = copy->GetComponent<Holder>();
    ASSERT_NE(copyProbe, originalProbe);
    EXPECT_EQ(copyHolder->sibling.Get(), copyProbe);
    EXPECT_EQ(originalHolder->sibling.Get(), originalProbe);

    // Copying the component alone (no Instantiate) reads what the copied Ref reads.
    const KeptRef<Probe> copied(originalHolder->sibling);
    EXPECT_EQ(copied.Get(), originalProbe);
}

} // namespace
