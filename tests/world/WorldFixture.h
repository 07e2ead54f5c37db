#pragma once
// A clean engine and save store for every world test: one fixed physics step
// per frame (frames of 0.02 s), a fresh data folder, and the process-wide
// managers made anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/save/Database.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "world/characters/NPCController.h"
#include "world/inventory/InventoryController.h"

namespace game::testing {

class WorldTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetFrameDelta(kStep);
        char pattern[] = "/tmp/stoneclaw-world-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        engine::Application::SetPersistentDataPath(dir_);
        engine::PlayerPrefs::DeleteAll();
        ForgetManagers();
    }

    void TearDown() override {
        engine::Engine::Reset();
        ForgetManagers();
        engine::PlayerPrefs::DeleteAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static void ForgetManagers() {
        Database::ResetForTests();
        InventoryController::ResetForTests();
    }

    /// A character on the ground: a body without gravity, a sphere and the locomotion.
    static NPCController* MakeCharacter(const std::string& name = "npc", engine::Vector3 at = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        go->AddComponent<engine::SphereCollider>();
        return go->AddComponent<NPCController>();
    }

    std::string dir_;
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace game::testing
