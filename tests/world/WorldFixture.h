#pragma once
// A clean engine and save store for every world test: one fixed physics step
// per frame (frames of 0.02 s), a fresh data folder, and the game's process
// state made anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/boot/ProcessState.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "core/data/DataLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "world/camera/CameraController.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/inventory/InventoryController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerMountSwapper.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game::testing {

class WorldTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetFrameDelta(kStep);
        engine::Screen::SetResolution(1080, 1920);
        char pattern[] = "/tmp/stoneclaw-world-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        engine::Application::SetPersistentDataPath(dir_);
        engine::PlayerPrefs::DeleteAll();
        levelRows_.reset();
        ForgetManagers();
    }

    void TearDown() override {
        engine::Engine::Reset();
        levelRows_.reset();
        ForgetManagers();
        engine::PlayerPrefs::DeleteAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    /// A new run of the game on the same content: the level sheet a test set stays.
    static void ForgetManagers() {
        ResetGameProcessState();
        if (levelRows_) DataLoader::Instance().LevelXPData = *levelRows_;
        engine::Input::Reset();
    }

    /// Level rows with the given thresholds (levels 0, 1, ...), each growing the circle by `grow`.
    static void SetLevels(const std::vector<int32_t>& thresholds, float grow = 0.0f) {
        auto& rows = DataLoader::Instance().LevelXPData;
        rows.clear();
        int32_t level = 0;
        for (int32_t t : thresholds) {
            LevelXPData row;
            row.level = level++;
            row.xpThreshold = t;
            row.expandCircleBy = grow;
            rows.push_back(row);
        }
        levelRows_ = rows;
    }

    /// Level rows 0 .. last, each with a threshold of 100, shaped by `shape`.
    static void SetLevelRows(int32_t last, const std::function<void(LevelXPData&)>& shape) {
        auto& rows = DataLoader::Instance().LevelXPData;
        rows.clear();
        for (int32_t l = 0; l <= last; ++l) {
            LevelXPData row;
            row.level = l;
            row.xpThreshold = 100;
            shape(row);
            rows.push_back(row);
        }
        levelRows_ = rows;
    }

    /// A camera rig at `at` whose orthographic camera looks straight down from 20 units up,
    /// so screen right is world +x and screen up is world +z.
    static CameraController* MakeRig(float orthoSize = 10.0f, engine::Vector3 at = {}) {
        engine::GameObject* rigObject = engine::GameObject::Create("CameraRig");
        rigObject->transform()->SetPosition(at);
        engine::GameObject* camObject = engine::GameObject::Create("Camera");
        camObject->SetTag("MainCamera");
        camObject->transform()->SetParent(rigObject->transform(), false);
        camObject->transform()->SetLocalPosition({0, 20, 0});
        camObject->transform()->SetLocalRotation(engine::Quaternion::Euler({90, 0, 0}));
        auto* camera = camObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(orthoSize);
        auto* rig = rigObject->AddComponent<CameraController>();
        rig->Camera = camera;
        rig->ignoreBoundaries = true;
        return rig;
    }

    /// A circle of healed diameter `diameter` and maximum `diameter + maxAdded` (the level
    /// sheet set to grow nothing unless the test set it).
    static CircleLandController* MakeCircle(float diameter, float maxAdded) {
        if (!levelRows_) SetLevels({100, 100, 100}, 0.0f);
        engine::GameObject* go = engine::GameObject::Create("LandCircle");
        go->SetActive(false);
        auto* circle = go->AddComponent<CircleLandController>();
        circle->Diameter = diameter;
        circle->MaxAddedDiameter = maxAdded;
        go->SetActive(true);
        return circle;
    }

    /// A player character at `at`: locomotion, health and the player controller.
    static PlayerController* MakePlayer(engine::Vector3 at = {}, int32_t hp = 100) {
        NPCController* npc = MakeCharacter("Player", at);
        npc->MovementSpeed = 6.0f;
        npc->Acceleration = 10.0f;
        npc->Grip = 20.0f;
        auto* health = npc->gameObject()->AddComponent<HPController>();
        health->HP = hp;
        health->currentHP = health->currentMaxHP = hp;
        return npc->gameObject()->AddComponent<PlayerController>();
    }

    /// The ground point under a screen point, seen by the rig's camera.
    static engine::Vector3 GroundUnder(const CameraController& rig, engine::Vector2 screen) {
        engine::Vector3 w = rig.Camera->ScreenToWorldPoint({screen.x, screen.y, 20.0f});
        return {w.x, 0.0f, w.z};
    }

    /// An event system and an overlay canvas with an image covering the given screen box.
    static engine::GameObject* MakeUIBox(float x, float y, float w, float h) {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas");
        engine::GameObject* go = engine::UI::CreateElement("Box", canvas->transform());
        auto* rt = engine::RectTransform::Of(go);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        go->AddComponent<engine::Image>();
        return go;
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
    /// The level sheet set by the test, if any.
    static inline std::optional<std::vector<LevelXPData>> levelRows_;
};

/// A full-screen panel that is open and does nothing when asked.
class StandInPanel : public IGamePanelController {
public:
    bool HideBanner() const override { return false; }
    void SetHideBanner(bool) override {}
    void Display() override {}
    void Close() override {}
    bool IsOpen() const override { return true; }
};

/// A full-screen panel registered as open for its lifetime (the registry outlives tests).
class ScopedOpenPanel : public StandInPanel {
public:
    ScopedOpenPanel() { SceneCache::Instance().AddActivePanel(*this); }
    ~ScopedOpenPanel() override { SceneCache::Instance().RemoveActivePanel(*this); }
    ScopedOpenPanel(const ScopedOpenPanel&) = delete;
    ScopedOpenPanel& operator=(const ScopedOpenPanel&) = delete;
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace game::testing
