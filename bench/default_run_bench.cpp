// The default run's speed: `stoneclaw --seed 1 --minutes 30` played once, in this
// process, on a fresh data folder. The row reports simulated time over the processor
// time the run took (and over the wall clock, which a busy machine inflates) against
// the target of at least 2,000 times real time, and prints the run's closing summary
// so that a change in speed can be told apart from a change in what the run did.
// The program exits with 1 when the run fails or misses the target.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace {

constexpr double kMinutes = 30.0;
constexpr double kTarget = 2000.0;

struct Outcome {
    int code = -1;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
    std::string summary; // the run's "done: ..." line
    std::string errors;
};
Outcome outcome;

std::string LastLineStarting(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    std::string found;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0) found = line;
    return found;
}

void DefaultRun(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "stoneclaw-default-run-bench";
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const std::vector<std::string> args = {"--data-dir=" + data.string(), "--seed", "1", "--minutes", "30"};
        std::istringstream in;
        std::ostringstream out, err;
        const std::clock_t cpu0 = std::clock();
        const auto wall0 = std::chrono::steady_clock::now();
        outcome.code = app::RunProgram(args, in, out, err);
        outcome.cpuSeconds = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
        outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        outcome.summary = LastLineStarting(out.str(), "done: ");
        outcome.errors = err.str();
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    const double simulated = kMinutes * 60.0;
    state.counters["x_real_time"] = outcome.cpuSeconds > 0.0 ? simulated / outcome.cpuSeconds : 0.0;
    state.counters["x_wall_clock"] = outcome.wallSeconds > 0.0 ? simulated / outcome.wallSeconds : 0.0;
}

BENCHMARK(DefaultRun)->Iterations(1)->Unit(benchmark::kSecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("Budget: the default run (--seed 1 --minutes 30) simulates at least %.0fx real time "
                "(simulated time over processor time).\n",
                kTarget);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (outcome.code != 0) {
        std::printf("default run failed with exit code %d: %s\n", outcome.code, outcome.errors.c_str());
        return 1;
    }
    const double simulated = kMinutes * 60.0;
    const double ratio = outcome.cpuSeconds > 0.0 ? simulated / outcome.cpuSeconds : 0.0;
    std::printf("%s\n", outcome.summary.c_str());
    std::printf("default run: %.0f simulated minutes in %.2f s of processor time (%.2f s wall): %.0fx real time "
                "(%.0fx by the wall clock); target at least %.0fx: %s\n",
                kMinutes, outcome.cpuSeconds, outcome.wallSeconds, ratio,
                outcome.wallSeconds > 0.0 ? simulated / outcome.wallSeconds : 0.0, kTarget,
                ratio >= kTarget ? "ok" : "MISSED");
    return ratio >= kTarget ? 0 : 1;
}
