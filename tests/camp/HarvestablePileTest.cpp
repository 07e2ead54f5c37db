// Harvestable piles: the tint and effect by the land circle, and the fill widget over them.
#include "camp/harvest/HarvestableRegenController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefabs.h"
#include "tests/camp/CampFixture.h"
#include "ui/widgets/PileHarvestableContextUI.h"
#include "world/camera/CameraHighlightController.h"

namespace game::testing {
namespace {

const engine::Color kInside(0.2f, 0.9f, 0.3f, 1.0f);
const engine::Color kOutside(0.5f, 0.5f, 0.5f, 1.0f);

// The colour is read from the renderer's own property block, so a tint written to a material
// instead would not be seen here.
engine::Color Tint(const engine::MeshRenderer* renderer) {
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    return block.GetColor("_Color");
}

// The circle is 10 across, so it reaches 5 from its centre: the tests place piles at 2 to be
// covered and at 8 to be outside.
class HarvestablePileTest : public CampTest {
protected:
    HarvestablePileTest() : circle_(MakeCircle(10.0f)) {}

    /// A pile of ten stacks whose ready look holds a renderer and, below an inactive child, another.
    HarvestablePileController* MakePile(engine::Vector3 at, bool readyFromStart) {
        auto* pile = MakeHarvestable<HarvestablePileController>("clay", at, 10, 1);
        pile->SetReadyAwake = readyFromStart;  // decided on its first frame
        pile->InCircleColor = kInside;
        pile->OutOfCircleColor = kOutside;
        pile->InCircleVFX = Child(pile->gameObject(), "glow");
        pile->ReadyRender->AddComponent<engine::MeshRenderer>();
        // This renderer sits below an inactive object on purpose: the tint has to reach it too, or
        // it would show the wrong colour once switched on.
        engine::GameObject* inner = Child(pile->ReadyRender.Get(), "inner");
        Child(inner, "leaf")->AddComponent<engine::MeshRenderer>();
        inner->SetActive(false);
        return pile;
    }

    // The true argument includes inactive children. Without it the search would find one renderer,
    // not the two that the test requires.
    static std::vector<engine::MeshRenderer*> Renderers(HarvestablePileController* pile) {
        return pile->ReadyRender->GetComponentsInChildren<engine::MeshRenderer>(true);
    }

    CircleLandController* circle_ = nullptr;
};

// The cases take different routes to a ready pile: one becomes ready because the circle covers it,
// the other starts ready although it lies outside. Being ready must not by itself give the inside
// tint or the glow.
TEST_F(HarvestablePileTest, AReadyPileIsTintedAndGlowsByWhetherTheCircleCoversIt) {
    const struct {
        engine::Vector3 at;
        bool readyFromStart;
        bool glow;
        engine::Color tint;
        const char* description;
    } cases[] = {
        {{2, 0, 0}, false, true, kInside, "became ready inside the circle"},
        {{8, 0, 0}, true, false, kOutside, "ready from the start outside the circle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        auto* pile = MakePile(c.at, c.readyFromStart);
        Step();
        ASSERT_TRUE(pile->CanHarvest());
        EXPECT_EQ(pile->InCircleVFX->activeSelf(), c.glow);
        const auto renderers = Renderers(pile);
        ASSERT_EQ(renderers.size(), 2u);
        for (const engine::MeshRenderer* r : renderers) EXPECT_EQ(Tint(r), c.tint);
    }
}

// The hit takes all ten stacks at once, and Regenerate is called directly, so no manager or
// waiting is involved. Only the first two models are checked afterwards, because a pile never
// switches its last one.
TEST_F(HarvestablePileTest, ARefilledPileShowsAllItsModelsAgain) {
    auto* pile = MakePile({2, 0, 0}, false);
    for (int i = 0; i < 3; ++i) pile->PileRenders.emplace_back(Child(pile->gameObject(), "model"));
    Step();
    pile->TryHarvest(nullptr, false, 10, nullptr);
    EXPECT_FALSE(pile->PileRenders[0]->activeSelf());
    EXPECT_FALSE(pile->CanHarvest());
    pile->Regenerate();
    EXPECT_TRUE(pile->CanHarvest());
    EXPECT_TRUE(pile->PileRenders[0]->activeSelf());
    EXPECT_TRUE(pile->PileRenders[1]->activeSelf());
}

class PileWidgetTest : public HarvestablePileTest {
protected:
    PileWidgetTest() {
        pile_ = MakePile({2, 0, 0}, false);
        engine::GameObject* go = engine::Prefabs::Instantiate("pile_context_ui");
        // A missing prefab or component leaves widget_ null, since gtest's ASSERT macros cannot be
        // used in a constructor; the test has to assert the pointer before using it.
        widget_ = go != nullptr ? go->GetComponent<PileHarvestableContextUI>() : nullptr;
        if (widget_ != nullptr) widget_->Setup(pile_->gameObject(), nullptr, ContextUIMap{"pile", "pile_context_ui"});
        Step();
    }

    HarvestablePileController* pile_ = nullptr;
    PileHarvestableContextUI* widget_ = nullptr;
};

// The slider is stacks left over stacks in all: 10 of 10 gives 1.0, and 7 of 10 gives 0.7. The
// second hit leaves 4 while the widget is hidden, so the slider keeps 0.7 until the widget shows
// again and reads 0.4.
TEST_F(PileWidgetTest, TheSliderShowsHowFullThePileIsAndHidesDuringACameraSequence) {
    ASSERT_NE(widget_, nullptr);
    ASSERT_EQ(widget_->harvestablePileController.Get(), pile_);
    widget_->UpdateContextUI();
    EXPECT_TRUE(widget_->Container->activeSelf());
    EXPECT_FLOAT_EQ(widget_->Slider->value(), 1.0f);

    pile_->TryHarvest(nullptr, false, 3, nullptr);
    widget_->UpdateContextUI();
    EXPECT_FLOAT_EQ(widget_->Slider->value(), 0.7f);

    auto* highlight = engine::GameObject::Create("highlight")->AddComponent<CameraHighlightController>();
    // The fixture's own address identifies the blocker, so RemoveBlocker must be given the same
    // pointer to lift it.
    highlight->AddBlocker(this);
    pile_->TryHarvest(nullptr, false, 3, nullptr);
    widget_->UpdateContextUI();
    EXPECT_FALSE(widget_->Container->activeSelf());
    EXPECT_FLOAT_EQ(widget_->Slider->value(), 0.7f) << "not updated while hidden";

    highlight->RemoveBlocker(this);
    widget_->UpdateContextUI();
    EXPECT_TRUE(widget_->Container->activeSelf());
    EXPECT_FLOAT_EQ(widget_->Slider->value(), 0.4f);
}

} // namespace
} // namespace game::testing
