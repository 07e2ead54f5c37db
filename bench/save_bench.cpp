// A forced save and a load of a large store (5,000 keys, most holding record
// lists; about 1 MB of JSON), each against the plain cost of the same bytes
// measured in the same run: serialising the same document with nlohmann-json
// and writing it to a file, and reading the file and parsing it. The ratios
// are printed at the end; the budget is 3.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/save/Database.h"
#include "core/session/GamePlaytimeController.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/util/Debug.h"

namespace bench {

struct Slot {
    std::int32_t index = 0;
    std::int32_t unlockLevel = 0;
    std::int32_t cost = 0;
    bool purchased = false;
};
// The list repeats the struct's fields by name, so a field added to the struct is not part of it
// until it is named here too.
SAVE_RECORD(Slot, index, unlockLevel, cost, purchased)

struct Order {
    std::string itemId;
    std::int32_t targetAmount = 0;
    std::int32_t currentAmount = 0;
    float progress = 0;
    engine::DateTime endTime;
    std::vector<Slot> slots;
};
SAVE_RECORD(Order, itemId, targetAmount, currentAmount, progress, endTime, slots)

constexpr int kKeys = 5000;

/// Fills the store the way a late game would: flags and counters, and record lists.
void FillStore(game::Database& db) {
    for (int i = 0; i < kKeys; ++i) {
        const std::string id = std::to_string(i);
        // The remainder shares out the 5,000 keys: 1,000 flags, 1,000 counters and 3,000 order
        // lists.
        switch (i % 5) {
        case 0:
            db.SetData("harvest_" + id, i % 2 == 0, true);
            break;
        case 1:
            db.SetData("b_level_" + id, i, true);
            break;
        default: {
            auto orders = std::make_shared<std::vector<Order>>();
            // The comparison adds 1 when i divides by 3, so key 12 gets two orders and key 13 gets
            // one. Over all the keys that makes 4,000 orders with two slots each.
            for (int k = 0; k < 1 + (i % 3 == 0); ++k) {
                Order o;
                o.itemId = "item_resource_" + std::to_string((i + k) % 37);
                o.targetAmount = 100 + i;
                o.currentAmount = i % 100;
                // Division by 7 gives mostly long fractions, so the floats take real work to print
                // and parse.
                o.progress = float(i % 100) / 7.0f;
                // The cast comes before the multiplication because i * 10,000,000 would overflow a
                // 32-bit int from i = 215 on.
                o.endTime = engine::DateTime::FromTicks(
                    638'500'000'000'000'000 + std::int64_t(i) * 10'000'000, engine::DateTimeKind::Utc);
                o.slots = {{0, 1, 250, true}, {1, 3, 1250, false}};
                orders->push_back(std::move(o));
            }
            db.SetData("b_order_" + id, orders, true);
        }
        }
    }
}

// A file that cannot be opened yields an empty string, which the JSON parser rejects by throwing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Setup {
    std::string dir;
    std::string text;
    Setup() {
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/stoneclaw-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        dir = pattern;
        engine::Application::SetPersistentDataPath(dir);
        engine::Debug::SetEcho(false);
        FillStore(game::Database::Instance());
        // Saving here puts a file in place for Load even when a filter leaves ForcedSave out. The
        // text kept next feeds the plain benchmarks and the byte counts.
        game::Database::Instance().ForceWriteSave();
        text = game::Database::Instance().SaveText();
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The store is filled on the first call and shared by all the benchmarks until the program exits,
// so any one of them can run alone.
Setup& Shared() {
    static Setup setup;
    return setup;
}

void ForcedSave(benchmark::State& state) {
    game::Database& db = game::Database::Instance();
    // Called before the loop so that building the store is never timed.
    Shared();
    for (auto _ : state)
        db.ForceWriteSave();
    state.SetBytesProcessed(state.iterations() * std::int64_t(Shared().text.size()));
}

void PlainDumpAndWrite(benchmark::State& state) {
    const nlohmann::json document = nlohmann::json::parse(Shared().text);
    const std::string path = Shared().dir + "/plain.json";
    for (auto _ : state) {
        std::string bytes = document.dump();
        // The stream is closed at the end of each iteration, so flushing its buffer to the file is
        // part of the measured time.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(Shared().text.size()));
}

void Load(benchmark::State& state) {
    game::Database& db = game::Database::Instance();
    Shared();
    for (auto _ : state)
        db.ForceReadSave();
    state.SetBytesProcessed(state.iterations() * std::int64_t(Shared().text.size()));
}

void PlainReadAndParse(benchmark::State& state) {
    const std::string path = Shared().dir + "/plain.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << Shared().text;
    }
    for (auto _ : state) {
        auto document = nlohmann::json::parse(ReadAll(path));
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(Shared().text.size()));
}

/// Keeps each run's time per iteration so the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            std::string name = run.benchmark_name();
            // Keeps what follows the last colon: "bench::ForcedSave" becomes "ForcedSave". Without
            // a colon, rfind returns npos, and npos + 1 wraps to 0, which keeps the whole name. A
            // later run of the same name replaces the earlier one.
            seconds_[name.substr(name.rfind(':') + 1)] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        std::printf("\nsave text: %zu bytes, %d keys\n", Shared().text.size(), kKeys);
        Ratio("forced save", "ForcedSave", "PlainDumpAndWrite");
        Ratio("load", "Load", "PlainReadAndParse");
    }

private:
    void Ratio(const char* what, const std::string& ours, const std::string& plain) const {
        auto a = seconds_.find(ours), b = seconds_.find(plain);
        // If a filter left out either benchmark, no ratio is printed; the last test also prevents
        // a division by zero.
        if (a == seconds_.end() || b == seconds_.end() || b->second <= 0) return;
        const double ratio = a->second / b->second;
        // 12 ms against 5 ms prints 2.40x; 16 against 5 prints 3.20x and the warning. Exactly 3
        // already counts as over. The exit code does not change.
        std::printf("%s: %.2fx the plain cost (budget 3x)%s\n", what, ratio,
                    ratio < 3 ? "" : "  OVER BUDGET");
    }
    // Times are in each run's own unit, milliseconds as registered below, not seconds. The ratios
    // hold because both sides use the same unit.
    std::map<std::string, double> seconds_;
};

} // namespace bench

// Registered outside the namespace, so the names carry the "bench::" prefix that ReportRuns cuts
// off.
BENCHMARK(bench::PlainDumpAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::ForcedSave)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::PlainReadAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::Load)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    // The ratios exist only if the runs go through this reporter, and they can be printed only
    // after the runs have finished.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
