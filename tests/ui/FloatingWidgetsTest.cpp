/*
 * Checks widgets tied to points and objects in the world: short-lived floating texts, damage
 * numbers, and the indicator for a target that is off screen. A test puts a widget in the scene's
 * pool under an id, has the manager attach it and then steps frames. The attached widget is the
 * pooled one itself, so pointers taken before attaching still serve afterwards. Expected
 * positions, turns and opacities are worked out separately in the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/lifetime/AutoDestroyController.h"
#include "core/scene/SceneCache.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/SameBits.h"
#include "engine/object/Lifetime.h"
#include "engine/util/Random.h"
#include "tests/ui/WidgetScene.h"
#include "ui/widgets/FloatingContextUI.h"
#include "ui/widgets/OutOfViewContextUI.h"
#include "world/camera/CameraHighlightController.h"

namespace game::widgettest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class FloatingWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = WidgetScene::Make();
        GameObject::Create("Lifetimes")->AddComponent<AutoDestroyController>();
    }
    void TearDown() override { engine::Engine::Reset(); }

    WidgetScene scene;
};

TEST_F(FloatingWidgetsTest, FloatingWidgetsLiveForTheirTimeOnUnscaledTime) {
    auto* pooled = scene.PoolWidget<FloatingTextContextUI>("floating_text", false);
    // A frame here is 0.1 seconds: after two the widget is 0.2 old and lives, after the third it
    // is 0.3 old, past 0.25, and gone. With the time scale at zero, only unscaled time can bring
    // it there.
    pooled->DestroyAfter = 0.25f;
    GameObject* label = engine::UI::CreateElement("Label", pooled->transform());
    pooled->text = label->AddComponent<engine::Text>();
    engine::Time::SetTimeScale(0.0f);

    Ref<FloatingTextContextUI> w =
        scene.manager->AddFloatingContextUI<FloatingTextContextUI>({0, 0, 0}, "floating_text", false);
    ASSERT_TRUE(w);
    w->SetText("+1.5K");
    EXPECT_EQ(w->text->text(), "+1.5K");
    EXPECT_TRUE(w->IsAttached());
    engine::Engine::StepFrames(2);
    EXPECT_TRUE(w);
    engine::Engine::Step();
    EXPECT_FALSE(w);
}

TEST_F(FloatingWidgetsTest, DamageNumberPopsSpinsAndDrifts) {
    auto* pooled = scene.PoolWidget<DamageFloatingTextContextUI>("damage_floating_text");
    pooled->AnimationTime = 0.2f;
    for (int seed : {1, 7, 42}) {
        SCOPED_TRACE(seed);
        auto* w = scene.manager->AddFloatingContextUI<DamageFloatingTextContextUI>({0, 0, 0}, "damage_floating_text",
                                                                                   true);
        ASSERT_NE(w, nullptr);
        const Vector3 start = w->transform()->localPosition();
        // The draws the widget makes on its first frame, in order.
        engine::Random::InitState(seed);
        const float r = engine::Random::Range(-90.0f, 90.0f);
        const float a = engine::Random::Range(-100.0f, 100.0f);
        const float b = engine::Random::Range(0.0f, 100.0f);
        const float c = engine::Random::Range(0.0f, 100.0f);
        // Seeding again rewinds the generator, so the widget's first frame gets the four numbers
        // just drawn. The order and ranges of the draws above must therefore match the widget's
        // own.
        engine::Random::InitState(seed);
        engine::Engine::Step();
        EXPECT_EQ(w->transform()->localScale(), Vector3::zero());
        engine::Engine::StepFrames(4);  // 2 x AnimationTime
        const Vector3 end = w->transform()->localPosition();
        // The extra drift c takes the sign of r. With a = 10 and c = 40, r = 30 ends 50 to the
        // right of the start and r = -30 ends 30 to the left.
        EXPECT_NEAR(end.x, start.x + a + (r >= 0 ? c : -c), 1e-2);
        EXPECT_NEAR(end.y, start.y + b - 25.0f, 1e-2);
        const float yaw = w->transform()->localEulerAngles().y;
        // Both angles are brought into 0 to 360 before comparing: r = 30 expects a yaw of -30,
        // which becomes 330.
        EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), std::fmod(-r + 360.0f, 360.0f), 1e-2);
        engine::Engine::StepFrames(6);
        EXPECT_NEAR(w->transform()->localScale().x, 0.0f, 1e-4);  // shrunk away
        engine::Destroy(w->gameObject());
        // Attaching took the pooled widget and it has now been destroyed, so the next seed needs a
        // new one.
        pooled = scene.PoolWidget<DamageFloatingTextContextUI>("damage_floating_text");
        pooled->AnimationTime = 0.2f;
    }
}

class OutOfViewTest : public FloatingWidgetsTest {
protected:
    // Pools a widget with an arrow inside its indicator and attaches it to a new target at the
    // given world point. The fields are filled before AddContext because the set-up already acts
    // on the indicator. The optional fade group sits on the widget's own object.
    OutOfViewContextUI* AttachAt(float x, float y, float z, bool fade = false) {
        auto* w = scene.PoolWidget<OutOfViewContextUI>("entrance");
        GameObject* indicator = engine::UI::CreateElement("Indicator", w->transform());
        GameObject* arrow = engine::UI::CreateElement("Arrow", indicator->transform());
        w->OutOfIndicatorPos = indicator;
        w->OutOfIndicatorRot = arrow;
        if (fade) w->FadeOutCanvas = w->gameObject()->AddComponent<engine::CanvasGroup>();
        GameObject* target = GameObject::Create("Entrance");
        target->transform()->SetPosition({x, y, z});
        auto* got = scene.manager->AddContext<OutOfViewContextUI>(target, nullptr, "entrance", true);
        EXPECT_FALSE(indicator->activeSelf());  // hidden by the set-up
        return got;
    }
    /// World x of a viewport x on the scene's camera.
    static float WorldX(float viewportX) { return viewportX * 1080.0f - 540.0f; }
};

// WorldX turns viewport 0, 0.5 and 1 into -540, 0 and 540, so the cases cover both sides, the
// middle and the exact edges. A target exactly on an edge already counts as off screen.
TEST_F(OutOfViewTest, IndicatorShowsWhileTheTargetIsOffScreen) {
    struct Case {
        const char* name;
        Vector3 at;
        bool shown;
        float angle;
    };
    const Case cases[] = {
        {"right", {WorldX(1.5f), 0, 0}, true, 0},
        {"left", {WorldX(-0.5f), 0, 0}, true, 180},
        {"on_screen", {0, 0, 0}, false, 0},
        {"on_the_left_edge", {WorldX(0.0f), 0, 0}, true, 180},
        {"on_the_right_edge", {WorldX(1.0f), 0, 0}, true, 0},
        {"behind_the_camera", {0, 0, -20}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene = WidgetScene::Make();
        OutOfViewContextUI* w = AttachAt(c.at.x, c.at.y, c.at.z);
        engine::Engine::Step();
        EXPECT_TRUE(w->Container->activeSelf());
        EXPECT_EQ(w->OutOfIndicatorPos->activeSelf(), c.shown);
        // Behind the camera the roll is NaN, which no tolerance accepts, so only visibility is
        // checked there.
        if (!c.shown || c.name == std::string("behind_the_camera")) continue;
        const Vector3 q = w->OutOfIndicatorPos->transform()->position();
        const float len = 0.35f;
        const float dx = (c.at.x + 540.0f) / 1080.0f - 0.5f;
        // For viewport 1.5, dx is 1 and scaled is 0.35 / sqrt(1.25), about 0.313, which puts the
        // indicator at 0.813 * 1080, about 878. However far away the target is, scaled stays
        // within 0.35 of the middle.
        const float scaled = dx * len / std::sqrt(dx * dx + 0.25f);
        EXPECT_NEAR(q.x, (0.5f + scaled) * 1080.0f, 0.05f);
        EXPECT_NEAR(q.y, 960.0f, 0.05f);
        const float roll = w->OutOfIndicatorRot->transform()->eulerAngles().z;
        EXPECT_NEAR(std::fmod(roll + 360.0f, 360.0f), c.angle, 0.05f);
    }
}

TEST_F(OutOfViewTest, TheArrowTakesTheWorldTurnWhateverTurnsAboveIt) {
    // The arrow's turn is the world roll toward the target; the turns above it decide its local
    // turn, which must be the bits SetRotation gives a sibling for that roll.
    using engine::Quaternion;
    struct Case {
        const char* name;
        Quaternion rootTurn;
        Quaternion indicatorTurn;
    };
    const Quaternion none = Quaternion::identity();
    const Case cases[] = {
        {"upright", none, none},
        {"negative_zero_identity", none, {-0.0f, -0.0f, -0.0f, 1.0f}},
        {"indicator_rolled", none, Quaternion::Euler(0, 0, 30)},
        {"root_turned_about_y", Quaternion::Euler(0, 180, 0), none},
        {"root_rolled_back", Quaternion::Euler(0, 0, -90), Quaternion::Euler(0, 0, 90)},
        {"identity_flipped", none, {0.0f, 0.0f, 0.0f, -1.0f}},
    };
    // The last one lies behind the camera on its axis: the indicator sits on the widget's own point
    // and the roll is NaN.
    const Vector3 targets[] = {{WorldX(1.5f), 0, 0}, {WorldX(-0.7f), 700, 0}, {WorldX(0.3f), -1500, 0}, {0, 0, -20}};
    for (const auto& c : cases) {
        for (const Vector3& at : targets) {
            SCOPED_TRACE(std::string(c.name) + " at x " + std::to_string(at.x));
            scene = WidgetScene::Make();
            OutOfViewContextUI* w = AttachAt(at.x, at.y, at.z);
            w->transform()->SetLocalRotation(c.rootTurn);
            w->OutOfIndicatorPos->transform()->SetLocalRotation(c.indicatorTurn);
            engine::Engine::Step();
            ASSERT_TRUE(w->OutOfIndicatorPos->activeSelf());
            const Vector3 from = w->transform()->position();
            const Vector3 to = w->OutOfIndicatorPos->transform()->position();
            // The angle runs from the indicator to the widget's own point. For a target level with
            // the camera on the right, from.x - to.x is positive and atan gives 0; on the left it
            // is negative and 180 is added, since atan covers only -90 to 90. When both points
            // coincide, 0 / 0 gives NaN, the test below is false and the angle stays NaN.
            float angle = std::atan((from.y - to.y) / (from.x - to.x)) * engine::Mathf::Rad2Deg;
            if (from.x - to.x < 0) angle += 180.0f;
            // The twin shares the arrow's parent, so an equal world rotation must lead to an equal
            // local one.
            GameObject* twin = engine::UI::CreateElement("Twin", w->OutOfIndicatorPos->transform());
            twin->transform()->SetRotation(Quaternion::Euler(0, 0, angle));
            const engine::Transform* arrow = w->OutOfIndicatorRot->transform();
            // Comparing bits lets a NaN match the same NaN and tells -0.0 from 0.0; == on floats
            // does neither.
            EXPECT_TRUE(engine::SameBits(arrow->localRotation(), twin->transform()->localRotation()));
            EXPECT_TRUE(engine::SameBits(arrow->rotation(), twin->transform()->rotation()));
        }
    }
}

TEST_F(OutOfViewTest, PanelsAndHighlightsHideContainerAndIndicator) {
    OutOfViewContextUI* w = AttachAt(WorldX(1.5f), 0, 0);
    auto* highlight = GameObject::Create("Highlight")->AddComponent<CameraHighlightController>();
    engine::Engine::Step();
    ASSERT_TRUE(w->OutOfIndicatorPos->activeSelf());

    // The fixture's address identifies the blocker, so the same pointer is passed again to lift
    // it.
    highlight->AddBlocker(this);
    engine::Engine::Step();
    EXPECT_FALSE(w->Container->activeSelf());
    EXPECT_FALSE(w->OutOfIndicatorPos->activeSelf());
    highlight->RemoveBlocker(this);
    engine::Engine::Step();
    EXPECT_TRUE(w->Container->activeSelf());

    OpenPanel panel;
    SceneCache::Instance().AddActivePanel(panel);
    engine::Engine::Step();
    EXPECT_FALSE(w->Container->activeSelf());
    EXPECT_FALSE(w->OutOfIndicatorPos->activeSelf());
    SceneCache::Instance().RemoveActivePanel(panel);
    engine::Engine::Step();
    EXPECT_TRUE(w->OutOfIndicatorPos->activeSelf());
}

// Hides its content, after running `during` between the update's two reads of the container.
class DecidingWidget : public engine::ComponentT<DecidingWidget, OutOfViewContextUI> {
public:
    // An empty hook is skipped, since calling an empty std::function throws.
    bool ShowContainer() override {
        if (during) during(*this);
        return false;
    }
    std::function<void(DecidingWidget&)> during;
};

TEST_F(OutOfViewTest, TheSwitchReadsTheContainerAgainAfterAMarkOrARelease) {
    // `bystander` must keep its flag whatever happens: a released container's memory may go to it.
    GameObject* bystander = nullptr;
    struct Case {
        const char* name;
        std::function<void(DecidingWidget&)> during;
        bool containerLeftOn;  // the container the update began with, when it still exists
    };
    const Case cases[] = {
        {"nothing_between", {}, false},
        {"another_object_marked", [](DecidingWidget&) { engine::Destroy(GameObject::Create("Other")); }, false},
        {"the_container_marked", [](DecidingWidget& w) { engine::Destroy(w.Container.Get()); }, true},
        {"the_container_released",
         [&bystander](DecidingWidget& w) {
             // The container is released at once, so the new object may land in its memory.
             // Pointing bystander at that object lets the check after the update notice a write
             // through the old address.
             engine::DestroyImmediate(w.Container.Get());
             bystander = GameObject::Create("Taker");
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene = WidgetScene::Make();
        auto* pooled = scene.PoolWidget<DecidingWidget>("deciding");
        GameObject* target = GameObject::Create("Target");
        auto* w = scene.manager->AddContext<DecidingWidget>(target, nullptr, "deciding", true);
        ASSERT_EQ(w, pooled);
        GameObject* container = w->Container.Get();
        ASSERT_TRUE(container->activeSelf());
        bystander = GameObject::Create("Bystander");
        w->during = c.during;
        const bool released = c.name == std::string("the_container_released");
        // Called directly and not through a frame, so a container that is only marked still exists
        // when its flag is read below.
        w->UpdateContextUI();
        EXPECT_TRUE(bystander->activeSelf());
        // After a release the raw pointer dangles and must not be read, so the Ref is asked
        // instead.
        if (!released) EXPECT_EQ(container->activeSelf(), c.containerLeftOn);
        else EXPECT_FALSE(w->Container);
    }
}

class FadingWidget : public engine::ComponentT<FadingWidget, OutOfViewContextUI> {
public:
    // Replaces the second argument with true whatever the caller passes, while show and magnitude
    // go through unchanged.
    void UpdateOutOfViewIndicator(bool show, bool, float magnitude) override {
        OutOfViewContextUI::UpdateOutOfViewIndicator(show, true, magnitude);
    }
};

TEST_F(OutOfViewTest, FadingDependsOnTheUncentredViewportPointAndSkipsSmallChanges) {
    auto* w = scene.PoolWidget<FadingWidget>("fading");
    GameObject* indicator = engine::UI::CreateElement("Indicator", w->transform());
    w->OutOfIndicatorPos = indicator;
    w->FadeOutCanvas = w->gameObject()->AddComponent<engine::CanvasGroup>();
    GameObject* target = GameObject::Create("Group");
    scene.manager->AddContext(target, nullptr, "fading", true);
    struct Case {
        float viewportX;
        float alpha;  // the opacity set on the fade group after the frame
    };
    // The rows run in order on one widget, because the third depends on the opacity left by the
    // second: 0.9 - 0.878 is 0.022, below 0.1. Viewport 1.5 and -0.5 lie equally far from the
    // centre yet give 0.5 and 0.9, since the point is not centred first. The last row is 1 - (1.69
    // + 0.25) / 5 = 0.612, far enough from 0.9 to be set.
    const Case cases[] = {
        {1.5f, 0.5f},    // 1 - (2.25 + 0.25) / 5
        {-0.5f, 0.9f},   // 1 - (0.25 + 0.25) / 5
        {-0.6f, 0.9f},   // wants 0.878: within 0.1 of the last value, kept
        {-1.3f, 0.612f}, // wants 0.612
    };
    for (const auto& c : cases) {
        target->transform()->SetPosition({WorldX(c.viewportX), 0, 0});
        engine::Engine::Step();
        EXPECT_NEAR(w->FadeOutCanvas->alpha(), c.alpha, 1e-3) << c.viewportX;
    }
}

} // namespace
} // namespace game::widgettest
