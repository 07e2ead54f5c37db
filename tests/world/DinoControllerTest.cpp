// A dinosaur figure showing its growth stage.
#include <gtest/gtest.h>

#include "tests/world/WorldFixture.h"
#include "world/dinos/DinoController.h"

namespace game::testing {
namespace {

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
    float Scale() const { return body_->localScale().x; }

    DinoController* dino_ = nullptr;
    engine::Transform* body_ = nullptr;
};

TEST_F(DinoControllerTest, TheStageSetsTheGrowthBetweenYoungAndAdult) {
    dino_->SetStage(0, 1, false);
    EXPECT_EQ(dino_->cachedCurrentStage, -1) << "fewer than two stages: nothing";
    dino_->SetStage(2, 3, false);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    dino_->SetStage(0, 3, false);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    dino_->SetStage(3, 3, false);
    EXPECT_FLOAT_EQ(Scale(), 1.5f) << "the number of stages shows the adult";
}

TEST_F(DinoControllerTest, AnAnimatedStageGrowsOverHalfASecond) {
    dino_->SetStage(0, 3, false);
    dino_->SetStage(2, 3, true);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    engine::Engine::StepSeconds(0.25);
    EXPECT_GT(Scale(), 0.5f);
    EXPECT_LT(Scale(), 1.5f);
    engine::Engine::StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    EXPECT_EQ(dino_->cachedCurrentStage, 2);
}

} // namespace
} // namespace game::testing
