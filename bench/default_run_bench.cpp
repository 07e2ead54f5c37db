// The default run's speed: `stoneclaw --seed 1 --minutes 30` played once, by the
// shipped executable itself (the build it is made by, profile and cross-file step
// included), on a fresh data folder. The row reports simulated time over the
// processor time the run took (and over the wall clock, which a busy machine
// inflates) against the target of at least 2,000 times real time, and prints the
// run's closing summary so that a change in speed can be told apart from a change
// in what the run did. The program exits with 1 when the run fails or misses the target.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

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

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the executable with its output in files of `folder`; the child's own
// processor time comes from wait4, so the parent's share never counts.
void Play(const std::filesystem::path& folder) {
    const std::filesystem::path data = folder / "data";
    const std::string out = (folder / "out.txt").string(), err = (folder / "err.txt").string();
    std::vector<std::string> args = {STONECLAW_EXECUTABLE, "--data-dir=" + data.string(),
                                     "--seed", "1", "--minutes", "30"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto wall0 = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        outcome.code = -1;
        outcome.errors = std::string("cannot start ") + STONECLAW_EXECUTABLE + ": " + std::strerror(spawned);
        return;
    }
    int status = 0;
    rusage usage{};
    pid_t waited;
    do {
        waited = wait4(child, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    outcome.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    outcome.code = waited < 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.summary = LastLineStarting(ReadFile(out), "done: ");
    outcome.errors = ReadFile(err);
}

void DefaultRun(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "stoneclaw-default-run-bench";
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Play(folder);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    const double simulated = kMinutes * 60.0;
    state.counters["x_real_time"] = outcome.cpuSeconds > 0.0 ? simulated / outcome.cpuSeconds : 0.0;
    state.counters["x_wall_clock"] = outcome.wallSeconds > 0.0 ? simulated / outcome.wallSeconds : 0.0;
}

BENCHMARK(DefaultRun)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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
