// Console command lines from arbitrary text, run against a game booted once
// into the camp: every line succeeds or fails with one message of bounded size,
// and nothing crashes. Lines that would play for long (many frames, long
// gestures, a walk across the map) are left out, so the fuzzer keeps its pace;
// their argument checks are still reached by any other words.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandTable.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/Program.h"
#include "engine/util/Debug.h"

namespace {

/// Discards what it is given.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::optional<double> Number(const std::string& word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (word.empty() || end != word.c_str() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// Whether the line would run many frames (or end or restart the session).
bool Slow(const std::vector<std::string>& words) {
    static const std::set<std::string, std::less<>> kNever = {"boot", "quit"};
    if (words.empty()) return false;
    const std::string& name = words[0];
    if (kNever.count(name)) return true;
    auto over = [&](size_t index, double limit) {
        if (index >= words.size()) return false;
        const auto value = Number(words[index]);
        return value && std::abs(*value) > limit;
    };
    if (name == "frames") return over(1, 3);
    if (name == "seconds") return over(1, 0.2);
    if (name == "hold") return over(3, 0.2);
    if (name == "key" || name == "wheel") return over(2, 0.2);
    // Erases the save and quits: the session would end.
    if (name == "cheat" && words.size() >= 2 && words[1] == "ResetProgress") return true;
    if (name == "drag") return over(5, 0.2);
    if (name == "walk") return words.size() >= 3 && Number(words[1]) && Number(words[2]);
    return false;
}

/// The game's data folder, removed when the fuzzer ends.
std::filesystem::path& DataFolder() {
    static std::filesystem::path folder;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    char folder[] = "/tmp/stoneclaw-fuzz-console-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    DataFolder() = folder;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(DataFolder(), ec);
    });
    app::Options options;
    options.dataDir = folder;
    options.seed = 1;
    std::string error;
    NullBuffer none;
    std::ostream quiet(&none);
    if (!app::ApplyOptions(options, error) || !app::StartGame(std::cerr) || !app::PlayUntilCamp(quiet, std::cerr)) {
        std::cerr << "fuzz_console_line: the game does not reach the camp: " << error << "\n";
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    NullBuffer none;
    std::ostream out(&none);
    size_t start = 0;
    for (int lines = 0; start <= text.size() && lines < 16; ++lines) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        auto words = app::SplitCommandLine(line, nullptr);
        if (words && Slow(*words)) continue;
        std::ostringstream err;
        app::CommandContext ctx{out, err};
        const bool ok = app::RunCommandLine(line, ctx);
        // A failure says why in one line, however long the input was.
        const std::string said = err.str();
        if (!ok && said.empty()) __builtin_trap();
        if (said.size() > 8 * app::CommandContext::kMaxMessageBytes) __builtin_trap();
    }
    return 0;
}
