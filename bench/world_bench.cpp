// World budget: one camp frame with the player walking under a held drag (camera
// rig, highlight gate, land circle clamp, camera follow) and 30 other characters
// stepping their locomotion, should stay under 2% of a 60 fps frame: 0.33 ms.
// The same frame with nobody walking is measured as the baseline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/boot/ProcessState.h"
#include "core/save/Database.h"
#include "engine/input/InputInjector.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/characters/NPCController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"

namespace {

using namespace engine;

constexpr int kCharacters = 30;

// Builds the player as well as the others, so the player carries an NPCController too. That one is
// not put in walkers, and Frame() leaves its direction to the injected finger.
GameObject* Character(const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    go->AddComponent<Rigidbody>();
    auto* npc = go->AddComponent<game::NPCController>();
    npc->MovementSpeed = 5;
    npc->Acceleration = 6;
    npc->Grip = 10;
    go->AddComponent<game::HPController>()->RegenerateHP = true;
    return go;
}

// Resets the engine on the way in and out, so the walking and standing runs share no scene. The
// stored pointers are good only until that last reset.
struct Camp {
    std::vector<game::NPCController*> walkers;
    game::PlayerController* player = nullptr;
    int frame = 0;

    explicit Camp(bool walking) {
        Engine::Reset();
        Application::SetPersistentDataPath("/tmp");
        game::ResetGameProcessState();
        GameObject* rig = GameObject::Create("CameraRig");
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetParent(rig->transform(), false);
        cam->transform()->SetLocalPosition({0, 30, 0});
        cam->transform()->SetLocalRotation(Quaternion::Euler({90, 0, 0}));
        auto* camera = cam->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(12);
        auto* controller = rig->AddComponent<game::CameraController>();
        controller->Camera = camera;
        controller->worldBoundary = {0, 0, 230, 230};
        GameObject::Create("Highlights")->AddComponent<game::CameraHighlightController>();
        GameObject* circle = GameObject::Create("LandCircle");
        circle->SetActive(false);
        // A radius of 30, set before activation. The other characters start on a ring of radius
        // 20, inside it.
        circle->AddComponent<game::CircleLandController>()->Diameter = 60;
        circle->SetActive(true);

        GameObject* p = Character("Player", {0, 0, 0});
        player = p->AddComponent<game::PlayerController>();
        for (int i = 0; i < kCharacters; ++i) {
            // Steps of 0.7 radians go round the ring more than three times. Character 9 is at 6.3,
            // just past a full turn (6.283), so it starts about 0.34 units from character 0.
            const float a = static_cast<float>(i) * 0.7f;
            walkers.push_back(Character("npc", {std::cos(a) * 20, 0, std::sin(a) * 20})->GetComponent<game::NPCController>());
        }
        Engine::StepFrames(2);
        if (walking) {
            // The press gets a frame of its own before the finger moves, so the two reach the game
            // as a press followed by a drag. The finger then stays down for the whole run.
            InputInjector::Press({540, 700});
            Engine::Step();
            InputInjector::MoveTo({700, 1100});
            Engine::StepFrames(2);
        }
    }
    ~Camp() {
        // The walking run still holds its press here, so the gesture is ended before the scene
        // goes away.
        InputInjector::CancelGestures();
        Engine::Reset();
    }

    // Pass the same value as to the constructor: only Camp(true) has pressed the finger that this
    // moves.
    void Frame(bool walking) {
        ++frame;
        if (walking) {
            // The finger circles, so the player keeps turning and the camera keeps following.
            const float a = static_cast<float>(frame) * 0.05f;
            // A circle of radius 300 around (540, 960). Frame 1 has a = 0.05 and puts the finger
            // near (840, 975); a full turn takes about 126 frames.
            InputInjector::MoveTo({540 + 300 * std::cos(a), 960 + 300 * std::sin(a)});
            for (size_t i = 0; i < walkers.size(); ++i) {
                // One radian between neighbours, so the walkers head different ways while all turn
                // at the same rate.
                const float b = a + static_cast<float>(i);
                walkers[i]->SetMovementDir({std::cos(b), 0, std::sin(b)}, false);
            }
        }
        // Comes last, so this frame already works with the new finger position and directions.
        Engine::Step();
    }
};

void CampFrame(benchmark::State& state) {
    const bool walking = state.range(0) != 0;
    Camp camp(walking);
    for (auto _ : state) camp.Frame(walking);
    // The 30 walkers plus the player: 31.
    state.counters["characters"] = kCharacters + 1;
    state.counters["player_x"] = camp.player->transform()->position().x;
}

BENCHMARK(CampFrame)->ArgName("walking")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

// Written out instead of BENCHMARK_MAIN so that the budget is printed ahead of the results.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Budget: a camp frame with the player walking and %d characters stepping their locomotion "
                "under 330 us (2%% of a 60 fps frame); walking:0 is the same frame standing still.\n",
                kCharacters);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
