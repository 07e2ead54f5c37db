/*
 * Checks the two flash effects that Utils starts on an object. The toon flash uses a flasher
 * already on the object and enters it in a shared controller, while the sprite flash adds its own
 * flasher, swaps the materials and puts them back at the end. The fixture resets the engine around
 * each test and supplies a config that names the flash material.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/config/GameConfig.h"
#include "core/util/Utils.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/effects/ColorOverlayFlasher.h"
#include "engine/render/MeshRenderer.h"
#include "fx/effects/ToonMaterialFlasher.h"
#include "fx/effects/ToonMaterialFlasherController.h"

namespace game {
namespace {

class UtilsFlashTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        auto config = std::make_shared<GameConfig>();
        config->FlashMaterial = "hit_flash";
        GameConfig::SetCurrent(config);
    }
    void TearDown() override {
        engine::Engine::Reset();
        GameConfig::ResetCurrent();
    }
};

TEST_F(UtilsFlashTest, FlashToonStartsTheObjectsFlashFromTheStart) {
    engine::GameObject* go = engine::GameObject::Create("hut");
    go->AddComponent<engine::MeshRenderer>();
    auto* flasher = go->AddComponent<ToonMaterialFlasher>();
    // Part-way through a flash, so the 0 expected below can only come from a restart.
    flasher->lerpValue = 0.7f;

    Utils::FlashToon(go);

    EXPECT_TRUE(flasher->isFlashing);
    EXPECT_EQ(flasher->lerpValue, 0.0f);
    EXPECT_EQ(flasher->MeshRenderers.size(), 1u);
    const auto& running = ToonMaterialFlasherController::GetOrCreate().ToonMaterialFlashers;
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].Get(), flasher);
}

TEST_F(UtilsFlashTest, FlashToonIgnoresAMissingObjectOrFlasher) {
    Utils::FlashToon(nullptr);
    engine::GameObject* plain = engine::GameObject::Create("rock");
    Utils::FlashToon(plain);
    EXPECT_EQ(plain->GetComponent<ToonMaterialFlasher>(), nullptr);
    // Instance() looks without making one, unlike GetOrCreate(), so null shows that the ignored
    // calls created no controller.
    EXPECT_EQ(ToonMaterialFlasherController::Instance(), nullptr);
}

TEST_F(UtilsFlashTest, FlashSpriteOverlaysWhiteForHalfARealSecondThenRestoresTheSprites) {
    engine::Engine::SetFrameDelta(0.1);
    engine::Time::SetTimeScale(0.0f);  // the flash runs on real time
    engine::GameObject* go = engine::GameObject::Create("raptor");
    auto* body = go->AddComponent<engine::SpriteRenderer>();
    auto own = std::make_shared<engine::Material>("Sprite");
    body->SetSharedMaterial(own);
    engine::GameObject* tail = engine::GameObject::Create("tail");
    tail->transform()->SetParent(go->transform(), false);
    auto* tailSprite = tail->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* hidden = engine::GameObject::Create("hidden");
    hidden->transform()->SetParent(go->transform(), false);
    auto* hiddenSprite = hidden->AddComponent<engine::SpriteRenderer>();
    // Deactivated before the flash starts, which leaves the body and the tail as the two sprites
    // collected.
    hidden->SetActive(false);

    Utils::FlashSprite(go);
    // A Ref turns false once its component is destroyed, so the self-removal can be checked later
    // without touching a dead pointer.
    engine::Ref<ColorOverlayFlasher> flasher(go->GetComponent<ColorOverlayFlasher>());
    ASSERT_TRUE(flasher);
    ASSERT_EQ(flasher->flashDataList.size(), 2u) << "sprites of the object and its active children";
    const auto flash = body->sharedMaterial();
    ASSERT_NE(flash, own);
    EXPECT_EQ(flash->name(), "hit_flash");
    EXPECT_EQ(flash->GetColor(ColorOverlayFlasher::kOverlay), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(flash->GetFloat(ColorOverlayFlasher::kOverlayAmount), 1.0f);
    EXPECT_NE(tailSprite->sharedMaterial(), nullptr);
    // No material was ever set here, so null means the flash left the inactive child alone.
    EXPECT_EQ(hiddenSprite->sharedMaterial(), nullptr);

    engine::Engine::StepFrames(2);
    // Two frames of 0.1 s are 0.2 s of the 0.5 s flash: 1 - 0.2 / 0.5 = 0.6.
    EXPECT_NEAR(flash->GetFloat(ColorOverlayFlasher::kOverlayAmount), 0.6f, 1e-4f);
    Utils::FlashSprite(go);  // a second flash restarts the same flasher
    EXPECT_EQ(go->GetComponent<ColorOverlayFlasher>(), flasher.Get());
    EXPECT_EQ(flash->GetFloat(ColorOverlayFlasher::kOverlayAmount), 1.0f);

    // Six frames make 0.6 s, past the 0.5 s counted from the restart.
    engine::Engine::StepFrames(6);
    EXPECT_FALSE(flasher) << "the flasher removes itself at the end";
    EXPECT_EQ(flash->GetFloat(ColorOverlayFlasher::kOverlayAmount), 0.0f);
    EXPECT_EQ(body->sharedMaterial(), own);
    // The tail had no material of its own, so restoring it means going back to null and not
    // keeping the flash material.
    EXPECT_EQ(tailSprite->sharedMaterial(), nullptr);
    Utils::FlashSprite(nullptr);
}

} // namespace
} // namespace game
