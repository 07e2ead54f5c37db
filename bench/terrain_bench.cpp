// Terrain budget: the ground of a 256 x 256 generated level (6 batches of 4 x 4
// trunks of 10 x 10 blocks, 96 trunks registered). The moving brush (1.2 wide, 10
// corners) crosses one batch corner to corner at 0.2 units a frame; then that
// batch is filled back in one stroke (no corners) that cuts its two permanent
// holes again. Each is measured against the same clipper calls on the same
// polygons (captured from the run), made raw: each should stay under 3x its raw
// clipper time, and a stroke frame under 330 us (2% of a 60 fps frame).
#include <benchmark/benchmark.h>
#include <clipper.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/boot/ProcessState.h"
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "fx/terrain/ClipMeshSceneController.h"
#include "fx/terrain/DestructableTrunkBatch.h"
#include "fx/terrain/DestructibleTerrainManager.h"
#include "fx/terrain/DestructibleTrunk.h"
#include "fx/terrain/StaticCircleClipper.h"
#include "fx/terrain/UpdateCircleClipper.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::GameObject;
using engine::Vector3;

// 4 trunks of 10 blocks of size 1 make 40 units. It must follow the batch settings in Level,
// because the brush's path and the fill are both sized from it.
constexpr float kBatchSide = 40.0f;
constexpr float kStep = 0.2f;

/// Where the generator puts its six batches in a 256 x 256 level (centres).
const Vector3 kBatches[] = {{-80, 0, -60}, {0, 0, -60}, {80, 0, -60}, {-80, 0, 60}, {0, 0, 60}, {80, 0, 60}};

// Only one Level may live at a time: the constructor and the destructor both reset the one shared
// engine, which would pull the objects from under another Level. The two pointers are borrowed
// from engine objects.
struct Level {
    game::UpdateCircleClipper* brush = nullptr;
    game::ClipMeshSceneController* controller = nullptr;
    // The batch at (0, 0, 60) is the one crossed and filled; the other five are there for the size
    // of the level.
    Vector3 centre = kBatches[4];

    Level() {
        engine::Engine::Reset();
        engine::Application::SetPersistentDataPath("/tmp");
        game::ResetGameProcessState();
        for (const Vector3& at : kBatches) {
            GameObject* go = GameObject::Create("Batch");
            go->transform()->SetPosition(at);
            auto* batch = go->AddComponent<game::DestructableTrunkBatch>();
            batch->BatchSizeXY = 4;
            batch->DestructableTruckSizeXY = 10;
            batch->DestructableTruckBlockSize = 1;
            batch->DestructableTruckDepth = 1;
            batch->CenterBatch = true;
            batch->DestructableTrunkPrefab = engine::PrefabRef("destructible_trunk");
        }
        // Kept inactive until the static brush is attached and referenced, so the controller wakes
        // fully wired.
        GameObject* controllerObject = GameObject::Create("TerrainController");
        controllerObject->SetActive(false);
        controller = controllerObject->AddComponent<game::ClipMeshSceneController>();
        GameObject* staticBrush = GameObject::Create("CircleBrush");
        staticBrush->transform()->SetParent(controllerObject->transform(), false);
        controller->StaticCircleClipper =
            engine::Ref<game::StaticCircleClipper>(staticBrush->AddComponent<game::StaticCircleClipper>());
        controllerObject->SetActive(true);

        // The moving brush is placed on the first corner before its component is added, so its
        // first stroke does not start from the origin.
        const Vector3 start = Corner(0.0f);
        GameObject* brushObject = GameObject::Create("MovingBrush");
        brushObject->transform()->SetPosition(start);
        brush = brushObject->AddComponent<game::UpdateCircleClipper>();
        // These frames let the trunks register before they are counted: 6 batches * 4 * 4 = 96. A
        // wrong count only prints a message and the run goes on.
        engine::Engine::StepFrames(2);
        if (game::DestructibleTerrainManager::Instance().size() != 96) std::fprintf(stderr, "expected 96 trunks\n");
        // Both holes lie inside the batch but well off the diagonal the brush takes, their centres
        // about 8.5 and 14.8 units from it.
        controller->AddPermanentClip(centre + Vector3(-7.5f, 0, 4.5f), 2.0f, 10);
        controller->AddPermanentClip(centre + Vector3(9.5f, 0, -11.5f), 3.0f, 10);
    }
    ~Level() { engine::Engine::Reset(); }

    /// A point on the diagonal from the batch's lower left corner, `d` units along it.
    Vector3 Corner(float d) const {
        // Starts half a unit inside the corner: d = 0 gives centre + (-19.5, 0, -19.5). Moving
        // sqrt(2) along the diagonal adds 1 to both x and z.
        const float inset = 0.5f;
        const float t = d / std::sqrt(2.0f);
        return centre + Vector3(-kBatchSide / 2 + inset + t, 0, -kBatchSide / 2 + inset + t);
    }
    // 39 * 1.414 / 0.2 = 275.8, cut down to 275 frames, so the last position falls just short of
    // the opposite inset corner.
    int CrossingFrames() const { return static_cast<int>((kBatchSide - 1.0f) * std::sqrt(2.0f) / kStep); }

    // The trunks keep the raw pointer, so the vector must outlive the logging; passing null ends
    // it. The cast skips subjects whose owner is not a trunk.
    void Log(std::vector<game::DestructibleTrunk::ClipCall>* log) {
        for (const auto& s : game::DestructibleTerrainManager::Instance().subjectList())
            if (auto* t = dynamic_cast<game::DestructibleTrunk*>(s.owner.Get())) t->clipLog = log;
    }
    /// The crossing, a brush frame at a time; returns the seconds spent in the frames.
    double Cross() {
        double seconds = 0.0;
        // Counts from 1 because the brush already stands at Corner(0). Moving it is left out of
        // the time; only the engine step is measured.
        for (int f = 1; f <= CrossingFrames(); ++f) {
            brush->transform()->SetPosition(Corner(kStep * static_cast<float>(f)));
            const auto t0 = Clock::now();
            engine::Engine::Step();
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        }
        return seconds;
    }
    // Times the single Clip call, with no engine step. It only has cuts to fill if Cross has run
    // first.
    double FillBack() {
        const auto t0 = Clock::now();
        controller->Clip(game::ClipType::Add, centre, kBatchSide, 0, nullptr, false);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

/// The captured clipper calls made raw; returns the seconds they took.
double Raw(const std::vector<game::DestructibleTrunk::ClipCall>& calls) {
    ClipperLib::Paths solution;
    const auto t0 = Clock::now();
    // Building a fresh clipper and loading its paths is part of the measured time, as well as
    // Execute. Fills are even-odd unions and cuts are non-zero differences.
    for (const auto& call : calls) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(call.subject, ClipperLib::ptSubject, true);
        clipper.AddPath(call.clip, ClipperLib::ptClip, true);
        if (call.fill) {
            clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        } else {
            clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        }
        benchmark::DoNotOptimize(solution.data());
    }
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Captured {
    std::vector<game::DestructibleTrunk::ClipCall> crossing, fill;
};

// The static makes the capture run once, on first use, and both benchmarks share it. It builds its
// own Level, so it must be called before the caller makes one.
const Captured& Capture() {
    static const Captured captured = [] {
        Captured c;
        Level level;
        // Logging starts after the constructor, which keeps the permanent holes out of the
        // crossing's calls. The log is then switched so that the fill's calls are kept apart.
        level.Log(&c.crossing);
        level.Cross();
        level.Log(&c.fill);
        level.FillBack();
        level.Log(nullptr);
        return c;
    }();
    return captured;
}

void TerrainStrokeFrame(benchmark::State& state) {
    const Captured& captured = Capture();
    double game = 0.0, raw = 0.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Level level;
        state.ResumeTiming();
        // Logging is not turned on for this level, so recording calls adds nothing to the measured
        // time.
        const double seconds = level.Cross();
        frames = level.CrossingFrames();
        // Reports the average frame of the crossing, while game and raw add up whole crossings, so
        // their ratio needs no division by frames.
        state.SetIterationTime(seconds / frames);
        game += seconds;
        raw += Raw(captured.crossing);
    }
    state.counters["frames"] = frames;
    state.counters["clipper_calls"] = static_cast<double>(captured.crossing.size());
    // With 20 iterations of 275 frames, a raw total of 1.1 s gives 1.1 / 20 / 275 * 1e6 = 200 us
    // per frame.
    state.counters["raw_clipper_us_per_frame"] = raw / static_cast<double>(state.iterations()) / frames * 1e6;
    state.counters["ratio_to_raw"] = game / raw;
}

void TerrainFillBack(benchmark::State& state) {
    const Captured& captured = Capture();
    double game = 0.0, raw = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Level level;
        // Cuts the trench that FillBack fills; its own time is discarded.
        level.Cross();
        state.ResumeTiming();
        const double seconds = level.FillBack();
        state.SetIterationTime(seconds);
        game += seconds;
        raw += Raw(captured.fill);
    }
    state.counters["clipper_calls"] = static_cast<double>(captured.fill.size());
    state.counters["raw_clipper_us"] = raw / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio_to_raw"] = game / raw;
}

// Each iteration builds a whole level, so the count is fixed at 20. Manual time makes the report
// use the values given to SetIterationTime.
BENCHMARK(TerrainStrokeFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(TerrainFillBack)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace

// The budgets are printed to be compared by eye with the counters; the exit code is 0 whatever the
// ratios are.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Budget: a frame of the moving brush crossing a batch under 330 us (2%% of a 60 fps frame), and "
                "the crossing and the batch's fill back each under 3x their own clipper calls made raw "
                "(ratio_to_raw < 3).\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
