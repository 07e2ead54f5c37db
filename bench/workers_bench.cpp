// A camp frame with building workers at work: 6 harvest buildings of 4 workers
// each walking between a grove and their stack box of 50 items, every box's
// count widget updated as the widget manager does. Budget: under 3% of a
// 60 fps frame (0.5 ms); reported against an empty frame of the same run.
#include <benchmark/benchmark.h>

#include "bench/BenchCamp.h"

#include <filesystem>
#include <string>
#include <vector>

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "camp/harvest/HarvestableRegenController.h"
#include "camp/tasks/TaskController.h"
#include "core/boot/GameLayers.h"
#include "core/boot/ProcessState.h"
#include "core/config/ConfigAssets.h"
#include "core/data/DataLoader.h"
#include "core/ids/UniqueID.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/ui/Text.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/widgets/StackBoxContextUI.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/inventory/InventoryController.h"
#include "world/land/CircleLandController.h"
#include "engine/render/Camera.h"
#include "world/stack/StackBox.h"
#include "world/workers/NPCWorkerController.h"

namespace {

using namespace game;

// These sizes feed both the data rows and the build loops: 6 huts with 4 workers each make 24
// workers, and each box's row allows 50 items.
constexpr int kBuildings = 6;
constexpr int kWorkers = 4;
constexpr int kBoxSize = 50;
constexpr double kFrame = 1.0 / 60.0;

// Callers keep the returned pointer instead of finding the child by name, so the same names
// ("Idle", "Container") can repeat under every hut and widget.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

struct WorkerCamp {
    // Declared first, so it is constructed before the constructor body creates any object, and
    // destroyed after the pointer lists below.
    bench::BenchWorld world{"stoneclaw-workers-bench", kFrame};
    // Plain pointers to components that the scene's objects hold. One pass of the building loop
    // adds to both lists, so boxes[b] and widgets[b] belong to the same hut.
    std::vector<StackBox*> boxes;
    std::vector<StackBoxContextUI*> widgets;
    // Counts from the first settling frame, because the constructor runs the same Frame() as the
    // timed loop.
    int emptied = 0;

    WorkerCamp() {
        PrefabConfig::cache()["wood_produce"] = {"wood_produce"};
        PrefabConfig::cache()["worker_gatherer"] = {"worker_gatherer"};
        DataLoader& sheets = DataLoader::Instance();
        // The string "bench_hut" ties this row to the slot data, the hut's Id and the worker
        // assignments below. Change it in all of them together.
        BuildingUpgradeData row;
        row.id = "bench_hut";
        row.unitCount = kWorkers;
        row.stackMaxSize = kBoxSize;
        row.harvestId = "wood";
        row.unitPrefab = "worker_gatherer";
        sheets.BuildingUpgradeData.GetOrAdd("bench_hut") = {row};
        auto& slots = sheets.BuildingSlotData.GetOrAdd("bench_hut");
        slots.BuildingId = "bench_hut";
        // One slot per worker, keyed 0 to 3, to match unitCount and the number of assignments made
        // for each hut.
        for (int i = 0; i < kWorkers; ++i) slots.SlotData[i] = {i, 0, 0};
        InventoryController::Instance();
        TaskController::Instance();
        engine::GameObject::Create("regen")->AddComponent<HarvestableRegenUpdateController>();
        // The camp's camera rig, highlight sequence and land circle, which workers ask about
        // every frame (without them each question searches the scene).
        engine::GameObject* rigObject = engine::GameObject::Create("CameraRig");
        engine::GameObject* camObject = Child(rigObject, "Camera");
        camObject->SetTag("MainCamera");
        camObject->transform()->SetLocalPosition({0, 60, 0});
        camObject->transform()->SetLocalRotation(engine::Quaternion::Euler({90, 0, 0}));
        auto* camera = camObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(80.0f);
        auto* rig = rigObject->AddComponent<CameraController>();
        rig->Camera = camera;
        rig->ignoreBoundaries = true;
        engine::GameObject::Create("Highlights")->AddComponent<CameraHighlightController>();
        engine::GameObject* dialog = engine::GameObject::Create("DialogPanel");
        dialog->SetActive(false);
        dialog->AddComponent<DialogPanelController>();
        dialog->SetActive(true);
        engine::GameObject* circleObject = engine::GameObject::Create("LandCircle");
        circleObject->SetActive(false);
        auto* circle = circleObject->AddComponent<CircleLandController>();
        // Set while the object is inactive, so the diameter is in place on activation. The radius
        // of 150 leaves ample room: the outermost tree stands at x = 64.5, z = 18, about 67 from
        // the origin.
        circle->Diameter = 300.0f;
        circleObject->SetActive(true);

        for (int b = 0; b < kBuildings; ++b) {
            // Huts stand 24 apart, centred on the origin: b = 0 gives -60, b = 1 gives -36 and b =
            // 5 gives 60.
            const float x = static_cast<float>(b) * 24.0f - 60.0f;
            // A grove of 12 trees beside each building.
            for (int i = 0; i < 12; ++i) {
                // Four columns by three rows, 3 apart; i / 4 is an integer division that picks the
                // row. Tree 5 is column 1, row 1, so it stands at x - 1.5, z = 15.
                bench::MakeTree({x + static_cast<float>(i % 4) * 3.0f - 4.5f, 0.0f, 12.0f + static_cast<float>(i / 4) * 3.0f},
                                1, 10.0f);
            }
            engine::GameObject* go = engine::GameObject::Create("hut");
            // Kept inactive until the id, box, trigger zone and harvest fields are all filled in,
            // so the hut is never active half wired.
            go->SetActive(false);
            go->transform()->SetPosition({x, 0.0f, 0.0f});
            // Ids 5000 to 5005, a different one for each hut, since all six share the building id
            // "bench_hut".
            go->AddComponent<UniqueID>()->_id = static_cast<uint32_t>(5000 + b);
            engine::GameObject* boxObject = Child(go, "StackBox");
            boxObject->transform()->SetLocalPosition({3.0f, 0.0f, 2.0f});
            auto* zone = boxObject->AddComponent<engine::BoxCollider>();
            zone->SetSize({2, 2, 2});
            zone->SetIsTrigger(true);
            auto* box = boxObject->AddComponent<StackBox>();
            box->MaxFloor = 4;
            box->WorkerIdlePivot = Child(boxObject, "Idle");
            auto* hut = go->AddComponent<BuildingHarvestController>();
            hut->Id = "bench_hut";
            hut->StackBox = box;
            go->SetActive(true);
            for (int w = 0; w < kWorkers; ++w) {
                // Runs after the hut is activated and passes its SavedId(), which tells this hut's
                // workers from those of the others with the same building id.
                BuildingsSlotController::Instance().AssignWorkerInstance(
                    "bench_hut", hut->SavedId(), BuildingsSlotController::CreateWorkerInstance("worker_gatherer"),
                    false, std::nullopt);
            }
            boxes.push_back(box);

            engine::GameObject* ui = engine::GameObject::Create("stack_box_context_ui");
            auto* widget = ui->AddComponent<StackBoxContextUI>();
            // The widget is put together by hand, and its containers and texts are assigned before
            // Setup ties it to the box object.
            widget->Container = Child(ui, "Container");
            widget->MaxContainer = Child(widget->Container.Get(), "Max");
            widget->UpgradedContainer = Child(widget->Container.Get(), "Upgraded");
            widget->StackCounterText = Child(widget->Container.Get(), "Counter")->AddComponent<engine::Text>();
            widget->UpgradedStackText = Child(widget->UpgradedContainer.Get(), "Label")->AddComponent<engine::Text>();
            widget->Setup(boxObject, nullptr, ContextUIMap{});
            widgets.push_back(widget);
        }
        // Settle: the workers are out, harvesting and carrying.
        for (int i = 0; i < 900; ++i) Frame();
    }

    void Frame() {
        // The order matters: the step lets workers add items, the widgets then read the new
        // counts, and only after that are full boxes emptied. Emptying first would keep a widget
        // from ever seeing its box full.
        engine::Engine::Step();
        for (StackBoxContextUI* widget : widgets) widget->UpdateContextUI();
        // A full box is taken by the player, so the workers keep filling.
        for (StackBox* box : boxes) {
            // A partly filled box is left alone, so its count carries over to the next frame.
            if (!box->IsMax()) continue;
            box->Cleanup(true);
            ++emptied;
        }
    }
};

void WorkersFrame(benchmark::State& state) {
    // Built before the timed loop, so setup and settling stay out of the result.
    WorkerCamp camp;
    for (auto _ : state) camp.Frame();
    int stacked = 0;
    // Only what lies in the boxes after the last frame; items already cleared show up through
    // boxes_filled instead.
    for (StackBox* box : camp.boxes) stacked += box->CurrentStack();
    state.counters["workers"] = static_cast<double>(BuildingsSlotController::Instance().AllInstantiatedWorkers.size());
    state.counters["stacked"] = stacked;
    state.counters["boxes_filled"] = camp.emptied;
    // 3% of 16,667 us is 500 us. The figure is printed beside the time for comparison; nothing
    // here enforces it.
    state.counters["budget_us"] = 500;
}

void EmptyFrame(benchmark::State& state) { bench::EmptyFrames(state, kFrame); }

// Both report in microseconds, so their difference can be read directly against budget_us.
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorkersFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
