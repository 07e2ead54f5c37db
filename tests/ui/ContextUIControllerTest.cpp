#include "ui/widgets/ContextUIController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/scene/SceneCache.h"
#include "engine/object/Lifetime.h"
#include "engine/render/Screen.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/util/Debug.h"
#include "tests/ui/WidgetScene.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/camera/CameraHighlightController.h"

namespace game::widgettest {
namespace {

using engine::GameObject;
using engine::Ref;

void ExpectAt(const engine::Transform* t, const engine::Vector3& at) {
    EXPECT_NEAR(t->position().x, at.x, 1e-3);
    EXPECT_NEAR(t->position().y, at.y, 1e-3);
    EXPECT_NEAR(t->position().z, at.z, 1e-3);
}

class ContextUIControllerTest : public ::testing::Test {
protected:
    void SetUp() override { scene = WidgetScene::Make(); }
    void TearDown() override { engine::Engine::Reset(); }

    /// Names of the attached objects in table order.
    std::vector<std::string> TableOrder() const {
        std::vector<std::string> names;
        for (const auto& [key, entry] : scene.manager->contextUis) {
            (void)key;
            names.push_back(entry.attached ? entry.attached->name() : "-");
        }
        return names;
    }

    WidgetScene scene;
};

TEST_F(ContextUIControllerTest, LayersSitBehindAndInFrontOfAllOtherUI) {
    GameObject* first = scene.manager->ParentFirstSiblings();
    GameObject* last = scene.manager->ParentLastSiblings();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->name(), "_context_ui_parent_first");
    EXPECT_EQ(last->name(), "_context_ui_parent_last");
    engine::Transform* canvas = scene.canvas->transform();
    EXPECT_EQ(canvas->GetChild(0), first->transform());
    EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), last->transform());
    EXPECT_NE(first->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_NE(first->GetComponent<engine::GraphicRaycaster>(), nullptr);
}

TEST_F(ContextUIControllerTest, PoolsPerIdAndReusesTheOldestFirst) {
    ContextUI* a1 = scene.PoolWidget("bar");
    ContextUI* a2 = scene.PoolWidget("bar");
    ContextUI* tag = scene.PoolWidget("tag", false);
    GameObject* enemy = GameObject::Create("Enemy");

    ContextUI* got = scene.manager->AddContext(enemy, nullptr, "bar", true);
    EXPECT_EQ(got, a1);
    EXPECT_TRUE(got->gameObject()->activeSelf());
    EXPECT_EQ(got->GetAttached(), enemy);
    EXPECT_EQ(scene.manager->GetContext<ContextUI>(enemy), a1);
    // The same id again: the attached widget, refreshed, not a new one.
    EXPECT_EQ(scene.manager->AddContext(enemy, nullptr, "bar", false), a1);
    EXPECT_EQ(scene.manager->pool["bar"].size(), 1u);

    // Another id: the old widget is pooled first. The new one keeps its own layer.
    ContextUI* swapped = scene.manager->AddContext(enemy, nullptr, "tag", true);
    EXPECT_EQ(swapped, tag);
    EXPECT_EQ(tag->transform()->parent(), scene.manager->ParentLastSiblings()->transform());
    ASSERT_EQ(scene.manager->pool["bar"].size(), 2u);
    EXPECT_EQ(scene.manager->pool["bar"][0].Get(), a2);
    EXPECT_EQ(scene.manager->pool["bar"][1].Get(), a1);
    EXPECT_FALSE(a1->gameObject()->activeSelf());
    EXPECT_EQ(a1->GetAttached(), nullptr);

    scene.manager->RemoveContext(enemy);
    EXPECT_EQ(scene.manager->GetContext<ContextUI>(enemy), nullptr);
    EXPECT_EQ(scene.manager->pool["tag"].size(), 1u);
    scene.manager->RemoveContext(enemy);  // no widget: nothing
    EXPECT_EQ(scene.manager->pool["tag"].size(), 1u);
}

TEST_F(ContextUIControllerTest, AnIdTheConfigurationLacksGivesNoWidget) {
    engine::LogCapture log;
    EXPECT_EQ(scene.manager->AddContext(GameObject::Create("Hut"), nullptr, "no_such_widget", true), nullptr);
    EXPECT_TRUE(scene.manager->contextUis.empty());
    EXPECT_TRUE(log.Contains("no_such_widget"));
}

TEST_F(ContextUIControllerTest, TableOrderReusesFreedPlacesMostRecentFirst) {
    for (int i = 0; i < 6; ++i) scene.PoolWidget("bar");
    std::vector<GameObject*> objects;
    for (const char* name : {"A", "B", "C"}) {
        scene.Attach(name, 0, 0, "bar");
        objects.push_back(GameObject::Find(name));
    }
    scene.manager->RemoveContext(objects[1]);
    scene.Attach("D", 0, 0, "bar");
    EXPECT_EQ(TableOrder(), (std::vector<std::string>{"A", "D", "C"}));
    scene.manager->RemoveContext(objects[0]);
    scene.manager->RemoveContext(objects[2]);
    scene.Attach("E", 0, 0, "bar");
    scene.Attach("F", 0, 0, "bar");
    EXPECT_EQ(TableOrder(), (std::vector<std::string>{"F", "D", "E"}));
}

TEST_F(ContextUIControllerTest, WidgetsFollowTheirObjectOnScreen) {
    scene.PoolWidget("bar");
    ContextUI* w = scene.Attach("Hut", 100, 200, "bar");
    w->offset = {0, 10, 0};
    engine::Engine::Step();
    ExpectAt(w->transform(), {640, 1170, 0});
    GameObject::Find("Hut")->transform()->SetPosition({-40, 0, 5});
    engine::Engine::Step();
    ExpectAt(w->transform(), {500, 970, 0});

    // Hidden: not moved.
    w->Container->SetActive(false);
    GameObject::Find("Hut")->transform()->SetPosition({0, 0, 0});
    engine::Engine::Step();
    ExpectAt(w->transform(), {500, 970, 0});
}

TEST_F(ContextUIControllerTest, WidgetsFollowTheCameraWhileTheirObjectRests) {
    // The camera keeps what its projection derives, and each widget its last projection: a
    // pan, a zoom, a screen of another size each reach the widget in the next frame.
    scene.PoolWidget("bar");
    ContextUI* w = scene.Attach("Hut", 100, 200, "bar");
    engine::Engine::Step();
    ExpectAt(w->transform(), {640, 1160, 0});
    scene.camera->transform()->SetPosition({50, -100, -10});
    engine::Engine::Step();
    ExpectAt(w->transform(), {590, 1260, 0});
    scene.camera->SetOrthographicSize(480);
    engine::Engine::Step();
    ExpectAt(w->transform(), {640, 1560, 0});
    engine::Screen::SetResolution(540, 960);
    engine::Engine::Step();  // the canvas takes the new screen at the end of this frame
    engine::Engine::Step();
    ExpectAt(w->transform(), {320, 780, 0});
}

TEST_F(ContextUIControllerTest, AWidgetWhoseObjectIsDestroyedDestroysItself) {
    scene.PoolWidget("bar");
    Ref<ContextUI> w = scene.Attach("Enemy", 0, 0, "bar");
    engine::Destroy(GameObject::Find("Enemy"));
    engine::Engine::Step();
    EXPECT_FALSE(w);
    EXPECT_EQ(scene.manager->contextUis.size(), 1u);  // the entry stays, skipped from then on
    engine::Engine::Step();
}

// A widget keeps what its handles read while no object goes: being pooled, or set up again,
// must still reach it at once. No object goes in this case, which it checks itself.
TEST_F(ContextUIControllerTest, AWidgetPooledOrSetUpAgainReadsItsNewObjectsAtOnce) {
    scene.PoolWidget("bar");
    ContextUI* w = scene.Attach("Hut", 100, 200, "bar");
    GameObject* hut = GameObject::Find("Hut");
    GameObject* barn = GameObject::Create("Barn");
    barn->transform()->SetPosition({-50, 30, 0});
    GameObject* gate = GameObject::Create("Gate");
    gate->transform()->SetPosition({10, -20, 0});
    const uint64_t epoch = engine::detail::g_handleEpoch;
    engine::Engine::Step();
    ExpectAt(w->transform(), {640, 1160, 0});

    scene.manager->RemoveContext(hut);
    EXPECT_EQ(w->GetAttached(), nullptr);
    EXPECT_FALSE(w->IsAttached());
    ASSERT_EQ(scene.manager->AddContext(barn, nullptr, "bar", true), w);
    EXPECT_EQ(w->GetAttached(), barn);
    engine::Engine::Step();
    ExpectAt(w->transform(), {490, 990, 0});

    w->Setup(hut, gate, w->data);  // in place, with a pivot to follow
    EXPECT_EQ(w->GetAttached(), hut);
    engine::Engine::Step();
    ExpectAt(w->transform(), {550, 940, 0});
    EXPECT_EQ(engine::detail::g_handleEpoch, epoch);
}

TEST_F(ContextUIControllerTest, ACopiedWidgetReadsTheCopiesOfItsObjects) {
    GameObject* post = GameObject::Create("Post");
    GameObject* flag = GameObject::Create("Flag");
    flag->transform()->SetParent(post->transform());
    auto* w = post->AddComponent<ContextUI>();
    w->Setup(flag, nullptr, ContextUIMap{"bar", "bar"});
    ASSERT_EQ(w->GetAttached(), flag);
    GameObject* copy = engine::Instantiate(post);
    const auto* copied = copy->GetComponent<ContextUI>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetAttached(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(w->GetAttached(), flag);
}

TEST_F(ContextUIControllerTest, AttacherAttachesOnItsFirstFrameAndDetachesToThePool) {
    ContextUI* pooled = scene.PoolWidget("order");
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({10, 20, 0});
    auto* attacher = box->AddComponent<ContextUIAttacher>();
    attacher->ContextUIId = "order";
    attacher->Offset = {0, 5, 0};
    EXPECT_EQ(attacher->contextUI(), nullptr);
    engine::Engine::Step();
    ASSERT_EQ(attacher->contextUI(), pooled);
    EXPECT_EQ(pooled->offset, engine::Vector3(0, 5, 0));
    ExpectAt(pooled->transform(), {550, 985, 0});
    EXPECT_EQ(attacher->GetAttachedContextUI<ContextUI>(), pooled);
    EXPECT_EQ(attacher->GetPivot(), box);

    attacher->DeattachContextUI();
    EXPECT_EQ(attacher->contextUI(), nullptr);
    EXPECT_EQ(scene.manager->pool["order"].size(), 1u);
    EXPECT_EQ(attacher->GetAttachedContextUI<ContextUI>(), pooled);  // attaches again from the pool

    auto* idle = GameObject::Create("Idle")->AddComponent<ContextUIAttacher>();
    idle->DeattachContextUI();
    idle->AttachContextUI();  // an empty id: nothing
    EXPECT_EQ(idle->contextUI(), nullptr);
}

TEST_F(ContextUIControllerTest, FreeWidgetsArePlacedOnceAndNeverInTheTable) {
    scene.PoolWidget("floating_text", false);
    ContextUI* text = scene.manager->AddFloatingContextUI<ContextUI>({30, -60, 0}, "floating_text", false);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(scene.manager->contextUis.empty());
    ExpectAt(text->transform(), {570, 900, 10});  // depth kept
    scene.camera->transform()->SetPosition({500, 0, -10});
    engine::Engine::Step();
    ExpectAt(text->transform(), {570, 900, 10});
}

TEST_F(ContextUIControllerTest, RemoveAllDestroysAttachedWidgetsAndLeavesThePool) {
    scene.PoolWidget("bar");
    Ref<ContextUI> spare = scene.PoolWidget("bar");
    Ref<ContextUI> used = scene.Attach("A", 0, 0, "bar");
    scene.manager->RemoveAllContext();
    EXPECT_FALSE(used);
    EXPECT_TRUE(spare);
    EXPECT_TRUE(scene.manager->contextUis.empty());

    Ref<GameObject> first = scene.manager->ParentFirstSiblings();
    engine::Destroy(scene.manager->gameObject());
    engine::Engine::Step();
    EXPECT_FALSE(first);
}

// ---- sideways de-overlap ----

struct OverlapCase {
    float x1, x2;
    std::vector<float> offsets1, offsets2;  // after each frame
};

TEST_F(ContextUIControllerTest, OverlappingWidgetsGlideApartFromTheirHomePlaces) {
    // Frame time 0.1 s: k = 0.5. Widgets 100 px wide; W1 is first in the table.
    const OverlapCase cases[] = {
        // W1 left of W2: W1 measures its home [450, 550] against W2 where it stands.
        {-40, 0, {30, 37.5f, 39.375f}, {-15, -18.75f, -19.6875f}},
        // Equal centres: the first one moves right.
        {0, 0, {-50, -62.5f, -65.625f}, {25, 31.25f, 32.8125f}},
        // Touching rectangles do not overlap.
        {-100, 0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << " " << c.x2);
        scene = WidgetScene::Make();
        scene.PoolWidget("a");
        scene.PoolWidget("b");
        ContextUI* w1 = scene.Attach("One", c.x1, 0, "a");
        ContextUI* w2 = scene.Attach("Two", c.x2, 0, "b");
        for (size_t f = 0; f < c.offsets1.size(); ++f) {
            engine::Engine::Step();
            EXPECT_NEAR(w1->overlapOffsetX, c.offsets1[f], 1e-3) << "frame " << f;
            EXPECT_NEAR(w2->overlapOffsetX, c.offsets2[f], 1e-3) << "frame " << f;
        }
        EXPECT_NEAR(w1->transform()->position().x, 540 + c.x1 - w1->overlapOffsetX, 1e-3);
    }
}

TEST_F(ContextUIControllerTest, DisplacementGlidesBackWhenThePartnerGoesAndHoldsWhileHidden) {
    scene.PoolWidget("a");
    scene.PoolWidget("b");
    ContextUI* w1 = scene.Attach("One", -40, 0, "a");
    ContextUI* w2 = scene.Attach("Two", 0, 0, "b");
    engine::Engine::StepFrames(3);
    const float held = w2->overlapOffsetX;
    w2->Container->SetActive(false);  // hidden: keeps its displacement, no longer avoided
    const float before = w1->overlapOffsetX;
    engine::Engine::Step();
    EXPECT_NEAR(w1->overlapOffsetX, before * 0.5f, 1e-3);
    engine::Engine::Step();
    EXPECT_NEAR(w1->overlapOffsetX, before * 0.25f, 1e-3);
    EXPECT_EQ(w2->overlapOffsetX, held);
}

TEST_F(ContextUIControllerTest, IgnoredWidgetsAreNeverAvoidedButMayAvoid) {
    scene.PoolWidget("a");
    scene.PoolWidget("b", true, 100, true, true);
    ContextUI* w1 = scene.Attach("One", -40, 0, "a");
    ContextUI* w2 = scene.Attach("Two", 0, 0, "b");  // IgnoreOverlap and DontOverlap
    engine::Engine::Step();
    EXPECT_EQ(w1->overlapOffsetX, 0.0f);
    EXPECT_NEAR(w2->overlapOffsetX, -30.0f, 1e-3);  // home [490, 590] against W1 at [450, 550]: -60 x 0.5
}

struct MixedTableCase {
    std::vector<float> xs;  // in table order; only the widget at `avoider` has DontOverlap
    size_t avoider;
    float offset;  // the avoider's displacement after one frame
};

TEST_F(ContextUIControllerTest, AnAvoiderSeesTheWidgetsBeforeAndAfterItWhereTheyStand) {
    // Widgets 100 px wide, k = 0.5. The avoider at 0 is pushed from one at -40 by -60 and
    // from one at +40 by +60; the first overlapping one in table order counts.
    const MixedTableCase cases[] = {
        {{-40, 0}, 1, -30},          // the partner before it, updated already
        {{0, 40}, 0, 30},            // the partner after it, not updated yet
        {{-40, 0, 40}, 1, -30},      // both: the earlier one
        {{300, 40, 0, -300}, 2, 30}, // far ones on both sides are no partners
        {{300, 0, -300}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "avoider " << c.avoider << " of " << c.xs.size());
        scene = WidgetScene::Make();
        std::vector<ContextUI*> widgets;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            const std::string id = "w" + std::to_string(i);
            scene.PoolWidget(id, true, 100, i == c.avoider);
            widgets.push_back(scene.Attach(id, c.xs[i], 0, id));
        }
        engine::Engine::Step();
        for (size_t i = 0; i < widgets.size(); ++i) {
            EXPECT_NEAR(widgets[i]->overlapOffsetX, i == c.avoider ? c.offset : 0.0f, 1e-3) << "widget " << i;
        }
    }
}

TEST_F(ContextUIControllerTest, AWidgetThatMovesBetweenTwoAvoidersIsSeenWhereItsUpdatePutIt) {
    // Table order: an avoider far off, a widget whose object jumps into the way of the
    // second avoider this frame, the second avoider. Whether or not the first avoider looked
    // before it, the second sees the widget where its own update has just put it.
    struct Case {
        const char* name;
        bool firstLooks;  // the first avoider's check area shows
        float jumpTo;     // world x the middle widget's object moves to
        float offset;     // the second avoider's displacement after the frame
    };
    const Case cases[] = {
        {"looked at before the update", true, -40, -30},
        {"first looked at after it", false, -40, -30},
        {"out of the way", true, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene = WidgetScene::Make();
        scene.PoolWidget("first", true, 100, true);
        scene.PoolWidget("middle", true, 100, false);
        scene.PoolWidget("second", true, 100, true);
        ContextUI* first = scene.Attach("First", -600, 0, "first");
        ContextUI* middle = scene.Attach("Middle", 300, 0, "middle");
        ContextUI* second = scene.Attach("Second", 0, 0, "second");
        first->Container->SetActive(c.firstLooks);
        middle->GetAttached()->transform()->SetPosition({c.jumpTo, 0, 0});
        engine::Engine::Step();
        EXPECT_NEAR(second->overlapOffsetX, c.offset, 1e-3);
        EXPECT_EQ(first->overlapOffsetX, 0.0f);
    }
}

// Notes the id of every widget the pass updates, in order.
class NotedWidget : public engine::ComponentT<NotedWidget, ContextUI> {
public:
    void UpdateContextUI() override {
        ContextUI::UpdateContextUI();
        if (noted != nullptr) noted->push_back(data.id);
    }
    std::vector<std::string>* noted = nullptr;
};

// The pass keeps its order of widgets from frame to frame; every write of the table and every
// destroy must reach the next pass, and a widget destroyed meanwhile must never be read.
TEST_F(ContextUIControllerTest, ThePassUpdatesTheTableAsEveryWriteAndDestroyLeftIt) {
    struct Objects {
        GameObject* a;
        GameObject* b;
        GameObject* c;
    };
    struct Case {
        const char* name;
        std::function<void(WidgetScene&, const Objects&, std::vector<std::string>&)> change;
        std::vector<std::string> next;   // the ids updated in the frame after the change
        std::vector<std::string> later;  // and in the frame after that
    };
    const std::vector<std::string> all{"a", "b", "c"};
    const Case cases[] = {
        {"nothing changes", [](WidgetScene&, const Objects&, auto&) {}, all, all},
        {"an unrelated object is destroyed",
         [](WidgetScene&, const Objects&, auto&) { engine::Destroy(GameObject::Create("Rock")); }, all, all},
        {"an object is added", [](WidgetScene& s, const Objects&, auto&) { s.Attach("D", 0, 300, "d"); },
         {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"a widget goes back to the pool", [](WidgetScene& s, const Objects& o, auto&) { s.manager->RemoveContext(o.b); },
         {"a", "c"}, {"a", "c"}},
        {"its freed place is taken",
         [](WidgetScene& s, const Objects& o, auto&) {
             s.manager->RemoveContext(o.b);
             s.Attach("D", 0, 300, "d");
         },
         {"a", "d", "c"}, {"a", "d", "c"}},
        {"an object changes widget",
         [](WidgetScene& s, const Objects& o, auto&) { s.manager->AddContext(o.b, nullptr, "d", true); }, {"a", "d", "c"},
         {"a", "d", "c"}},
        {"a widget is destroyed by someone else",
         [](WidgetScene& s, const Objects& o, auto&) {
             engine::Destroy(s.manager->GetContext<ContextUI>(o.b)->gameObject());
         },
         {"a", "c"}, {"a", "c"}},
        {"a destroyed widget's memory goes to a new one outside the table",
         [](WidgetScene& s, const Objects& o, std::vector<std::string>& noted) {
             engine::Destroy(s.manager->GetContext<ContextUI>(o.b)->gameObject());
             engine::Engine::Step();  // gone at the end of the frame
             s.PoolWidget<NotedWidget>("e")->noted = &noted;
         },
         {"a", "c"}, {"a", "c"}},
        {"an object is destroyed: its widget goes the frame after",
         [](WidgetScene&, const Objects& o, auto&) { engine::Destroy(o.b); }, all, {"a", "c"}},
        {"every widget is removed", [](WidgetScene& s, const Objects&, auto&) { s.manager->RemoveAllContext(); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene = WidgetScene::Make();
        std::vector<std::string> noted;
        for (const char* id : {"a", "b", "c", "d"}) scene.PoolWidget<NotedWidget>(id)->noted = &noted;
        const Objects objects{engine::GameObject::Create("A"), engine::GameObject::Create("B"),
                              engine::GameObject::Create("C")};
        for (GameObject* o : {objects.a, objects.b, objects.c}) {
            std::string id = o->name();
            id[0] = static_cast<char>(id[0] - 'A' + 'a');
            scene.manager->AddContext(o, nullptr, id, true);
        }
        engine::Engine::Step();
        EXPECT_EQ(noted, all);
        c.change(scene, objects, noted);
        noted.clear();
        engine::Engine::Step();
        EXPECT_EQ(noted, c.next);
        noted.clear();
        engine::Engine::Step();
        EXPECT_EQ(noted, c.later);
    }
}

// DontOverlap is a plain field: a widget that starts keeping clear between frames sees the
// widgets before it where this frame's updates put them.
TEST_F(ContextUIControllerTest, AWidgetThatStartsAvoidingSeesTheOthersWhereThisFrameLeftThem) {
    scene.PoolWidget("first", true, 100, true);
    scene.PoolWidget("middle", true, 100, false);
    scene.PoolWidget("second", true, 100, false);
    ContextUI* first = scene.Attach("First", -600, 0, "first");
    ContextUI* middle = scene.Attach("Middle", 300, 0, "middle");
    ContextUI* second = scene.Attach("Second", 0, 0, "second");
    engine::Engine::Step();
    EXPECT_EQ(second->overlapOffsetX, 0.0f);
    second->DontOverlap = true;
    middle->GetAttached()->transform()->SetPosition({-40, 0, 0});
    engine::Engine::Step();
    EXPECT_NEAR(second->overlapOffsetX, -30.0f, 1e-3);
    EXPECT_EQ(first->overlapOffsetX, 0.0f);
}

TEST_F(ContextUIControllerTest, RectanglesScaleWithTheCanvas) {
    scene = WidgetScene::Make(2.0f);
    scene.PoolWidget("a", true, 100);
    ContextUI* w = scene.Attach("One", 0, 0, "a");
    const engine::Rect r = scene.manager->GetRect(*w->OverlapRectTransformCheck, 7);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 100);
    EXPECT_FLOAT_EQ(r.x, 540 - 100 + 7);
    EXPECT_FLOAT_EQ(r.y, 960 - 50);

    using C = ContextUIController;
    EXPECT_TRUE(C::RectOverlap({0, 0, 10, 10}, {9, 9, 10, 10}));
    EXPECT_FALSE(C::RectOverlap({0, 0, 10, 10}, {10, 0, 10, 10}));
    EXPECT_TRUE(C::RectOverlap({10, 10, -10, -10}, {5, 5, 2, 2}));  // normalised first
    EXPECT_FLOAT_EQ(C::GetOverlapXOffset({0, 0, 10, 10}, {6, 0, 10, 10}), 4);
    EXPECT_FLOAT_EQ(C::GetOverlapXOffset({6, 0, 10, 10}, {0, 0, 10, 10}), -4);
}

// Records the scene-wide answers it is given in each update, and what the highlight says of
// the whole world (as buildings and orders ask it); `during` runs after them.
class SceneAsker : public engine::ComponentT<SceneAsker, ContextUI> {
public:
    struct Seen {
        bool panel = false, highlight = false, blocked = false;
        bool operator==(const Seen&) const = default;
    };
    void UpdateContextUI() override {
        ContextUI::UpdateContextUI();
        seen = {AnyPanelOpen(), HighlightAnimating(), HighlightBlocked()};
        world = CameraHighlightController::IsWorldAnimating();
        if (during) during();
    }
    static Seen Now() { return {AnyPanelOpen(), HighlightAnimating(), HighlightBlocked()}; }
    Seen seen;
    bool world = false;
    std::function<void()> during;
};

// The scene-wide changes the widgets' answers follow: `set` makes or undoes one, `on` is what
// the answers read while it holds, `world` what the highlight says of the whole world.
struct SceneChange {
    const char* name;
    std::function<void(bool)> set;
    SceneAsker::Seen on;
    bool world;
};
std::vector<SceneChange> SceneChanges(CameraHighlightController* highlight, OpenPanel& panel, const void* blocker) {
    return {
        {"a panel opens",
         [&panel](bool on) {
             if (on) SceneCache::Instance().AddActivePanel(panel);
             else SceneCache::Instance().RemoveActivePanel(panel);
         },
         {true, false, false},
         false},
        {"the highlight animates", [highlight](bool on) { highlight->isAnimating = on; }, {false, true, false}, true},
        {"the highlight is blocked",
         [highlight, blocker](bool on) {
             if (on) highlight->AddBlocker(blocker);
             else highlight->RemoveBlocker(blocker);
         },
         {false, true, true},
         true},
    };
}

TEST_F(ContextUIControllerTest, ScenewideAnswersAreKeptForOnePassOnly) {
    auto* highlight = GameObject::Create("Highlight")->AddComponent<CameraHighlightController>();
    OpenPanel panel;
    const std::vector<SceneChange> cases = SceneChanges(highlight, panel, this);
    scene.PoolWidget<SceneAsker>("first");
    scene.PoolWidget<SceneAsker>("second");
    auto* first = dynamic_cast<SceneAsker*>(scene.Attach("One", 0, 0, "first"));
    auto* second = dynamic_cast<SceneAsker*>(scene.Attach("Two", 0, 100, "second"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const SceneAsker::Seen off;
    for (const SceneChange& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Step();
        EXPECT_EQ(second->seen, off);
        EXPECT_FALSE(second->world);
        // Between passes: the next pass sees the change, and outside a pass it shows at once.
        c.set(true);
        EXPECT_EQ(SceneAsker::Now(), c.on);
        EXPECT_EQ(CameraHighlightController::IsWorldAnimating(), c.world);
        engine::Engine::Step();
        EXPECT_EQ(first->seen, c.on);
        EXPECT_EQ(second->seen, c.on);
        EXPECT_EQ(second->world, c.world);
        c.set(false);
        EXPECT_EQ(SceneAsker::Now(), off);
        EXPECT_FALSE(CameraHighlightController::IsWorldAnimating());
        engine::Engine::Step();
        EXPECT_EQ(second->seen, off);
        EXPECT_FALSE(second->world);
        // Inside a pass: a later widget is given the answer of the pass's first ask.
        first->during = [&] { c.set(true); };
        engine::Engine::Step();
        first->during = nullptr;
        EXPECT_EQ(second->seen, off);
        EXPECT_FALSE(second->world);
        engine::Engine::Step();
        EXPECT_EQ(second->seen, c.on);
        EXPECT_EQ(second->world, c.world);
        c.set(false);
    }
}

// The pass's answers are read inline by every widget; between passes nothing may be kept, so
// asking twice around a change, with no pass between, gives two different answers.
TEST_F(ContextUIControllerTest, BetweenPassesEveryAskIsAnsweredAfresh) {
    auto* highlight = GameObject::Create("Highlight")->AddComponent<CameraHighlightController>();
    OpenPanel panel;
    const std::vector<SceneChange> cases = SceneChanges(highlight, panel, this);
    scene.PoolWidget("plain");
    ContextUI* widget = scene.Attach("One", 100, 200, "plain");
    ASSERT_NE(widget, nullptr);
    engine::Engine::Step();  // a pass has come and gone
    const SceneAsker::Seen off;
    for (const SceneChange& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SceneAsker::Now(), off);
        c.set(true);
        EXPECT_EQ(SceneAsker::Now(), c.on);
        c.set(false);
        EXPECT_EQ(SceneAsker::Now(), off);
    }

    // The rig's camera too: each placement outside a pass sees the camera as it stands.
    widget->Refresh();
    ExpectAt(widget->transform(), {640, 1160, 0});
    scene.camera->transform()->SetPosition({50, -100, -10});
    widget->Refresh();
    const engine::Vector3 s = scene.camera->WorldToScreenPoint(GameObject::Find("One")->transform()->position());
    ExpectAt(widget->transform(), {s.x, s.y, 0});
    scene.camera->transform()->SetPosition({0, 0, -10});
    widget->Refresh();
    ExpectAt(widget->transform(), {640, 1160, 0});
}

TEST_F(ContextUIControllerTest, TheRigCameraIsTakenOncePerPass) {
    struct Case {
        const char* name;
        std::function<void(WidgetScene&)> change;
        std::function<void(WidgetScene&)> undo;
    };
    auto rig = [](WidgetScene& s) { return s.camera->GetComponent<CameraController>(); };
    const Case cases[] = {
        {"a pan", [](WidgetScene& s) { s.camera->transform()->SetPosition({50, -100, -10}); },
         [](WidgetScene& s) { s.camera->transform()->SetPosition({0, 0, -10}); }},
        {"a zoom", [](WidgetScene& s) { s.camera->SetOrthographicSize(480); },
         [](WidgetScene& s) { s.camera->SetOrthographicSize(960); }},
        {"the rig takes another camera",
         [&](WidgetScene& s) {
             GameObject* other = GameObject::Create("Other");
             other->transform()->SetPosition({-30, 40, -10});
             auto* camera = other->AddComponent<engine::Camera>();
             camera->SetOrthographic(true);
             camera->SetOrthographicSize(240);
             rig(s)->Camera = camera;
         },
         [&](WidgetScene& s) { rig(s)->Camera = s.camera; }},
        {"the rig loses its camera", [&](WidgetScene& s) { rig(s)->Camera = nullptr; },
         [&](WidgetScene& s) { rig(s)->Camera = s.camera; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene = WidgetScene::Make();
        scene.PoolWidget<SceneAsker>("first");
        scene.PoolWidget("second");
        auto* first = dynamic_cast<SceneAsker*>(scene.Attach("One", 0, 0, "first"));
        ContextUI* second = scene.Attach("Two", 100, 200, "second");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        const engine::Transform* target = GameObject::Find("Two")->transform();
        // Where the rig's camera, as it stands now, puts the second widget (none: it stays).
        auto expected = [&] {
            engine::Camera* camera = rig(scene)->Camera.Get();
            if (camera == nullptr) return second->transform()->position();
            const engine::Vector3 s = camera->WorldToScreenPoint(target->position());
            return engine::Vector3{s.x, s.y, 0};
        };
        engine::Engine::Step();
        const engine::Vector3 before = second->transform()->position();
        ExpectAt(second->transform(), {640, 1160, 0});

        // A change inside a pass reaches the widgets of the next one.
        first->during = [&] { c.change(scene); };
        engine::Engine::Step();
        first->during = nullptr;
        ExpectAt(second->transform(), before);
        const engine::Vector3 after = expected();
        engine::Engine::Step();
        ExpectAt(second->transform(), after);

        // Outside a pass every ask takes the camera as it stands.
        c.undo(scene);
        second->Refresh();
        ExpectAt(second->transform(), {640, 1160, 0});
    }
}

} // namespace
} // namespace game::widgettest
