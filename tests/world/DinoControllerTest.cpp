// A dinosaur figure showing its growth stage, its eyes' expressions, its
// animator states, and carrying its rider as a mount.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/DataLoader.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Prefabs.h"
#include "tests/world/WorldFixture.h"
#include "world/characters/NPCController.h"
#include "world/dinos/DinoController.h"

namespace game::testing {
namespace {

// Builds a figure whose body is a child of its own, so growth can be read from the body's scale
// while the root's placement and scale stay separate. The scale range of 0.5 to 1.5 is what the
// expected scales below are worked out from.
class DinoControllerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("dino");
        body_ = engine::GameObject::Create("body")->transform();
        body_->SetParent(go->transform(), false);
        dino_ = go->AddComponent<DinoController>();
        dino_->dinoTransform = body_;
        dino_->dinoMinMaxScale = {0.5f, 1.5f};
    }
    // Growth is taken as uniform, so x stands for all three axes.
    float Scale() const { return body_->localScale().x; }

    /// Both eyes, with the expressions as shapes of one shared mesh.
    void GiveEyes() {
        // The order of adding gives the indices that Weight takes: 0 Neutral, 1 Happy, 2 Sad. The
        // mesh is shared, but the weights belong to each renderer, so both eyes have to be set.
        auto mesh = std::make_shared<engine::Mesh>("eye");
        for (const char* shape : {"Neutral", "Happy", "Sad"}) mesh->AddBlendShape(shape);
        for (auto* eye : {&dino_->eyeLeft, &dino_->eyeRight}) {
            engine::GameObject* go = engine::GameObject::Create("eye");
            go->transform()->SetParent(dino_->transform(), false);
            auto* renderer = go->AddComponent<engine::SkinnedMeshRenderer>();
            renderer->SetSharedMesh(mesh);
            *eye = renderer;
        }
    }
    // Eye 0 is the left one and any other number the right.
    float Weight(int eye, int shape) const {
        return (eye == 0 ? dino_->eyeLeft : dino_->eyeRight)->GetBlendShapeWeight(shape);
    }

    DinoController* dino_ = nullptr;
    engine::Transform* body_ = nullptr;
};

// Growth is the stage over the last index, held at 1. Stage 1 of 3 gives 1 / 2 = 0.5, and so a
// scale of 0.5 + 0.5 x 1.0 = 1.0. Stage 5 of 3 stops at full size, though the cached stage keeps
// the 5 it was given.
TEST_F(DinoControllerTest, TheStageSetsTheGrowthBetweenYoungAndAdult) {
    struct Case {
        int stage, maxStages;
        float scale;
        int cached;
    };
    // Each case starts from a figure that showed nothing: fewer than two stages do nothing.
    for (const Case& c : {Case{2, 3, 1.5f, 2}, Case{0, 1, 1.0f, -1}, Case{0, 3, 0.5f, 0}, Case{1, 3, 1.0f, 1},
                          Case{3, 3, 1.5f, 3}, Case{5, 3, 1.5f, 5}}) {
        // Scale 1 and stage -1 mark a figure not yet touched, which is how the case with a single
        // stage proves that nothing was written. Stage 1 of 3 also ends at scale 1, so there the
        // cached stage shows that the call took effect.
        body_->SetLocalScale(engine::Vector3::one());
        dino_->cachedCurrentStage = -1;
        dino_->SetStage(c.stage, c.maxStages, false);
        EXPECT_FLOAT_EQ(Scale(), c.scale) << c.stage << " of " << c.maxStages;
        EXPECT_EQ(dino_->cachedCurrentStage, c.cached) << c.stage << " of " << c.maxStages;
    }
}

TEST_F(DinoControllerTest, AnAnimatedStageGrowsOverHalfASecond) {
    // Sets the young size at once, so the animated call has a known start.
    dino_->SetStage(0, 3, false);
    dino_->SetStage(2, 3, true);
    // The animated call leaves the size alone until time passes.
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    engine::Engine::StepSeconds(0.25);
    // Halfway through, only the bounds are checked, so the test does not depend on the shape of
    // the curve.
    EXPECT_GT(Scale(), 0.5f);
    EXPECT_LT(Scale(), 1.5f);
    // Brings the total to 0.75 seconds, past the end of the growth, where the size must rest
    // exactly on its target.
    engine::Engine::StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    EXPECT_EQ(dino_->cachedCurrentStage, 2);
}

// The weight runs against growth on a scale of 100: at a growth of 0.25 it is 100 x (1 - 0.25) =
// 75.
TEST_F(DinoControllerTest, TheBodysYoungShapeFadesWithGrowth) {
    auto mesh = std::make_shared<engine::Mesh>("body");
    mesh->AddBlendShape("Young");
    auto* renderer = body_->gameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    dino_->meshRenderer = renderer;
    dino_->SetGrowth(0.0f);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 100.0f);
    dino_->SetGrowth(0.25f);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 75.0f);
    EXPECT_EQ(dino_->GetRenderer(), renderer);
}

// Setting an expression first clears the others, then puts the named one at 100 on both eyes.
TEST_F(DinoControllerTest, NeutralClearsEveryExpressionAndSetsNone) {
    GiveEyes();
    dino_->SetEyeShape("Happy");
    EXPECT_FLOAT_EQ(Weight(0, 1), 100.0f);
    EXPECT_FLOAT_EQ(Weight(1, 1), 100.0f);
    dino_->SetEyeShape("Sad");
    EXPECT_FLOAT_EQ(Weight(0, 1), 0.0f) << "one expression at a time";
    EXPECT_FLOAT_EQ(Weight(1, 2), 100.0f);
    // The mesh does have a shape called Neutral, yet its weight stays at 0 too: neutral means no
    // expression at all.
    dino_->SetEyeShape("Neutral");
    for (int eye : {0, 1})
        for (int shape : {0, 1, 2}) EXPECT_FLOAT_EQ(Weight(eye, shape), 0.0f) << eye << " " << shape;
    dino_->SetEyeShape("Happy");
    // Happy is set just before, so there is something for the unknown name to clear.
    dino_->SetEyeShape("Surprised");
    EXPECT_FLOAT_EQ(Weight(0, 1), 0.0f) << "an unknown shape clears and sets nothing";
}

TEST_F(DinoControllerTest, EyesWithoutMeshesIgnoreExpressions) {
    GiveEyes();
    // The left eye must still change when the right one has no mesh; the two are handled apart.
    dino_->eyeRight->SetSharedMesh(nullptr);
    dino_->SetEyeShape("Happy");
    EXPECT_FLOAT_EQ(Weight(0, 1), 100.0f);
    dino_->eyeLeft->SetSharedMesh(nullptr);
    // There is no weight left to read, so the test passes if the call simply returns.
    dino_->SetEyeShape("Sad"); // nothing to weight, nothing refused
}

// The state the animator is in before the call decides about the reset, not the new one: 0 gives
// none, 3 does, 97 does not.
TEST_F(DinoControllerTest, AnimationResetsARunningStateAndShowsTheExpression) {
    GiveEyes();
    auto* animator = dino_->gameObject()->AddComponent<engine::Animator>();
    dino_->MountAnimator = animator;
    dino_->SetAnimation(3, "  ");
    EXPECT_FALSE(animator->IsTriggerSet("Reset")) << "state 0 runs nothing to reset";
    EXPECT_EQ(animator->GetInteger("State"), 3);
    EXPECT_FLOAT_EQ(Weight(0, 1), 0.0f) << "a blank shape leaves the eyes";
    // Leaves state 3, which is running, so the trigger is set along with the new state.
    dino_->SetAnimation(5, "Happy");
    EXPECT_TRUE(animator->IsTriggerSet("Reset"));
    EXPECT_EQ(animator->GetInteger("State"), 5);
    EXPECT_FLOAT_EQ(Weight(1, 1), 100.0f);
    // No frame runs here to use up the trigger, so it is cleared by hand; otherwise the last check
    // would see the old one.
    animator->ResetTrigger("Reset");
    animator->SetInteger("State", 97);
    dino_->SetAnimation(1, "");
    EXPECT_FALSE(animator->IsTriggerSet("Reset")) << "states above 96 are not reset";
}

// Init turns the hierarchy round: the mount goes under the character, and the character's model
// goes under the mount's saddle. Moving the character then carries both.
TEST_F(DinoControllerTest, InitSeatsTheRiderOnTheSaddleAndDrivesTheMountsAnimator) {
    engine::GameObject* character = engine::GameObject::Create("rider");
    character->transform()->SetPosition({5, 0, 5});
    auto* npc = character->AddComponent<NPCController>();
    engine::GameObject* model = engine::GameObject::Create("model");
    model->transform()->SetParent(character->transform(), false);
    npc->RenderTransform = model->transform();
    // The rider starts with an animator of its own, so the check after Init shows that it was
    // swapped for the mount's.
    npc->Animator = model->AddComponent<engine::Animator>();

    engine::GameObject* saddle = engine::GameObject::Create("saddle");
    saddle->transform()->SetParent(dino_->transform(), false);
    saddle->transform()->SetLocalPosition({0, 1.2f, 0});
    dino_->SaddleTransform = saddle->transform();
    dino_->MountAnimator = dino_->gameObject()->AddComponent<engine::Animator>();
    // An odd place and a doubled scale, so that the test can tell whether Init resets them.
    dino_->transform()->SetPosition({-3, 2, 7});
    dino_->transform()->SetLocalScale({2, 2, 2});

    dino_->Init(*npc);
    EXPECT_EQ(npc->Animator.Get(), dino_->MountAnimator.Get());
    EXPECT_EQ(dino_->transform()->parent(), character->transform());
    ExpectNear(dino_->transform()->localPosition(), engine::Vector3::zero());
    ExpectNear(dino_->transform()->localScale(), engine::Vector3::one());
    EXPECT_FLOAT_EQ(Scale(), 1.5f) << "a mount stands grown";
    EXPECT_EQ(model->transform()->parent(), saddle->transform());
    // The character's position plus the saddle's height of 1.2. Had the scale of 2 remained, the
    // model would sit at 2.4.
    ExpectNear(model->transform()->position(), {5, 1.2f, 5});
}

// Every kind's template is a figure that grows, looks, and carries a rider.
TEST_F(DinoControllerTest, EveryKindsTemplateHasItsBodyShapeNeutralEyesAndASaddle) {
    const auto& kinds = DataLoader::Instance().DinoData;
    // Pins the number of kinds in the loaded data, so adding or removing a kind means changing
    // this number.
    ASSERT_EQ(kinds.size(), 25u);
    for (const auto& entry : kinds) {
        const DinoData& data = entry.value;
        engine::GameObject* model = engine::Prefabs::Instantiate(data.prefab);
        ASSERT_NE(model, nullptr) << data.prefab;
        auto* figure = model->GetComponent<DinoController>();
        ASSERT_NE(figure, nullptr) << data.prefab;
        EXPECT_TRUE(figure->MountAnimator) << data.prefab;
        EXPECT_TRUE(figure->SaddleTransform) << data.prefab;
        ASSERT_TRUE(figure->GetRenderer()) << data.prefab;
        // The weight checks below read index 0, which is the young shape because it is the only
        // one.
        EXPECT_EQ(figure->GetRenderer()->blendShapeCount(), 1) << data.prefab;
        for (const auto& eye : {figure->eyeLeft, figure->eyeRight}) {
            ASSERT_TRUE(eye && eye->sharedMesh()) << data.prefab;
            EXPECT_EQ(eye->sharedMesh()->GetBlendShapeIndex("Neutral"), 0) << data.prefab;
        }
        // SetStage does nothing below two stages, so a kind with fewer would fail the size
        // comparison further down.
        const int stages = static_cast<int>(data.stages.size());
        figure->SetStage(0, stages, false);
        const float young = figure->dinoTransform->localScale().x;
        EXPECT_FLOAT_EQ(figure->GetRenderer()->GetBlendShapeWeight(0), 100.0f) << data.prefab;
        // One past the last index, which counts as fully grown.
        figure->SetStage(stages, stages, false);
        EXPECT_LT(young, figure->dinoTransform->localScale().x) << data.prefab;
        EXPECT_FLOAT_EQ(figure->GetRenderer()->GetBlendShapeWeight(0), 0.0f) << data.prefab;
        const engine::Vector3 youngEye = figure->eyeLeftYoung->position();
        // Measured on the grown figure: the eye must have moved more than 0.1 units from
        // eyeLeftYoung, or growth would leave the eyes behind.
        EXPECT_GT((figure->eyeLeft->transform()->position() - youngEye).magnitude(), 0.1f) << data.prefab;
        engine::Destroy(model);
    }
}

} // namespace
} // namespace game::testing
