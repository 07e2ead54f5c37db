// A UI hit test over 500 elements: the event system's cost on a frame where the
// pointer is down. Budget: under 1 % of a 60 fps frame, 0.167 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace {

using namespace engine;

constexpr int kPanels = 10;
constexpr int kRowsPerPanel = 25;  // each row: a button image and its label: 2 elements

// A screen of 10 stacked panels (the way screens pile up), each with 25 buttons
// and their labels: 500 hit-testable elements, under a scaled canvas.
void BuildScreen() {
    Engine::Reset();
    Canvas* canvas = UI::CreateCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    for (int p = 0; p < kPanels; ++p) {
        GameObject* panel = UI::CreateElement("Panel" + std::to_string(p), canvas->transform());
        RectTransform* prt = RectTransform::Of(panel);
        prt->SetAnchors({0, 0}, {1, 1});
        prt->SetSizeDelta({-40, -40});
        panel->AddComponent<CanvasGroup>();
        for (int r = 0; r < kRowsPerPanel; ++r) {
            GameObject* row = UI::CreateElement("Row" + std::to_string(r), panel->transform());
            RectTransform* rt = RectTransform::Of(row);
            rt->SetAnchors({0, 1}, {1, 1});
            rt->SetPivot({0.5f, 1});
            rt->SetSizeDelta({-20, 60});
            rt->SetAnchoredPosition({0, -10.0f - 70.0f * static_cast<float>(r)});
            row->AddComponent<Image>();
            row->AddComponent<Button>();
            GameObject* label = UI::CreateElement("Label", row->transform());
            RectTransform::Of(label)->SetAnchors({0, 0}, {1, 1});
            RectTransform::Of(label)->SetSizeDelta({0, 0});
            label->AddComponent<Text>()->SetText("Row " + std::to_string(r));
        }
    }
}

void BM_HitTestFiveHundredElements(benchmark::State& state) {
    BuildScreen();
    // A point on the middle of the rows (hits a button and its label on every panel),
    // and one between the rows (hits nothing).
    Vector2 hit{540, 1920 - 30 - 70 * 12 - 25};
    Vector2 miss{540, 1920 - 30 - 70 * 12 - 65};
    std::vector<RaycastResult> results;
    size_t hits = 0;
    bool onRow = state.range(0) == 0;
    for (auto _ : state) {
        results = UI::RaycastAll(onRow ? hit : miss);
        hits = results.size();
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["elements"] = kPanels * kRowsPerPanel * 2;
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["ns_per_element"] =
        benchmark::Counter(kPanels * kRowsPerPanel * 2.0, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_HitTestFiveHundredElements)->Arg(0)->Arg(1)->ArgName("miss")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
