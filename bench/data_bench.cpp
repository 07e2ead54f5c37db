// Loading every shipped sheet and the localisation table (the whole data
// loader construction) against reading the same files and splitting them into
// lines and cells with a minimal loop. Budget: under 3 times the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "engine/io/Resources.h"
#include "engine/util/Debug.h"

namespace {

// Times two ways of reading the same sheets and prints how many times longer the full loader
// takes. RatioReporter receives both results, recognises each by its exact benchmark name and
// keeps its time. The ratio is printed once, when the reporter is finalised after the runs.
const char* kSheets[] = {"DYNAMIC_RV", "SPECIAL_OFFERS",  "STORE",           "DINO_STAGES",  "DINO_UPGRADES",
                         "DINOS",      "PLAYER_UPGRADES", "BATTLE_PASS",     "UPGRADE_TREE", "DINO_SPAWNS",
                         "TASKS",      "TRIBE_TASKS",     "BOSSES",          "ENEMY_TRIBES", "LEVEL_XP",
                         "ITEM_DATA",  "WORKERS",         "BUILDING_UPGRADE"};

void BM_SplitBaseline(benchmark::State& state) {
    for (auto _ : state) {
        size_t cells = 0;
        // Copies each cell into its own string: "a,b" and "c" on two lines make rows of 2 and 1,
        // so cells grows by 3. A text that ends in the separator yields one more row with a single
        // empty cell, because the loop still runs when start equals the size.
        auto split = [&cells](const std::string& text, std::string_view lineSep, char cellSep) {
            size_t start = 0;
            while (start <= text.size()) {
                size_t end = text.find(lineSep, start);
                if (end == std::string::npos) end = text.size();
                std::string_view line(text.data() + start, end - start);
                std::vector<std::string> row;
                size_t c = 0;
                while (true) {
                    // A cellSep of 0 turns cell splitting off and the whole line becomes one cell.
                    size_t e = cellSep ? line.find(cellSep, c) : std::string_view::npos;
                    row.emplace_back(line.substr(c, e == std::string_view::npos ? line.npos : e - c));
                    if (e == std::string_view::npos) break;
                    c = e + 1;
                }
                cells += row.size();
                benchmark::DoNotOptimize(row.data());
                start = end + lineSep.size();
            }
        };
        for (const char* sheet : kSheets)
            split(*engine::Resources::LoadText(std::string("Data/Game_Data/") + sheet), "\n", ',');
        // The separator is two characters here, so a newline on its own stays inside its entry.
        for (const char* file : {"LOCALIZATION_KEY", "LOCALIZATION_EN"})
            split(*engine::Resources::LoadText(std::string("Data/Localization/") + file), "\n\x1e", 0);
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_SplitBaseline)->Unit(benchmark::kMicrosecond);

void BM_DataLoader(benchmark::State& state) {
    for (auto _ : state) {
        // Built and destroyed in each iteration, so the teardown is timed too.
        game::DataLoader loader("Game_Data");
        benchmark::DoNotOptimize(loader.DinoData.size());
    }
}
BENCHMARK(BM_DataLoader)->Unit(benchmark::kMicrosecond);

/// Prints the ratio of the two runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Both benchmarks report in microseconds, which the ratio relies on. A repeated run
            // overwrites the time of the one before.
            if (run.benchmark_name() == "BM_SplitBaseline") baseline_ = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BM_DataLoader") loader_ = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // If a filter leaves one benchmark out, its time stays 0 and no ratio is printed. Times of
        // 300 and 150 give 2.00x.
        if (baseline_ > 0 && loader_ > 0)
            std::printf("DataLoader / minimal split: %.2fx (budget 3x)\n", loader_ / baseline_);
    }

private:
    double baseline_ = 0, loader_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    engine::Debug::SetMinimumLevel(engine::LogLevel::Error);
    game::GameConfig::Current(); // the asset is loaded once, as in the game
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
