// The simulated wall clock across runs. Every run would otherwise start it at the
// same instant, so time would run backwards between runs: a construction started
// late in one run would take longer in the next, and nothing would ever finish
// "while the game was closed". Each run on a data folder starts the clock where
// the last one stopped it.
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "core/save/Database.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "engine/util/Debug.h"

namespace app {
namespace {

constexpr const char* kClockFile = "simulated_clock.txt";
constexpr size_t kMaxBytes = 64;
/// The identity of the clock's subscription to the saves.
constexpr char kEverySave = 0;

std::filesystem::path ClockPath() { return std::filesystem::path(engine::Application::persistentDataPath()) / kClockFile; }

} // namespace

void ResumeWallClock() {
    if (!engine::Clock::IsSimulated()) return;
    std::error_code ec;
    if (!std::filesystem::exists(ClockPath(), ec)) return;
    std::string error;
    std::optional<std::string> text = engine::ReadFileBytes(ClockPath(), kMaxBytes, &error);
    std::optional<engine::DateTime> stopped;
    if (text) {
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
        stopped = engine::DateTime::TryParseRoundTrip(*text);
    }
    if (!stopped || stopped->Kind() != engine::DateTimeKind::Utc) {
        engine::Debug::LogWarning(ClockPath().string() + ": not a UTC time (" + (text ? *text : error) +
                                  "); the wall clock starts at its default");
        return;
    }
    // Never backwards: a clock file from before the default start is ignored.
    if (*stopped > engine::Clock::UtcNow()) engine::Clock::Set(*stopped);
}

void KeepWallClock() {
    if (!engine::Clock::IsSimulated()) return;
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(ClockPath().parent_path(), ec);
    if (!engine::WriteFileAtomic(ClockPath(), engine::Clock::UtcNow().ToRoundTripString() + "\n", &error)) {
        engine::Debug::LogWarning(error);
    }
}

void KeepWallClockWithEverySave() {
    engine::Event<>& beforeWrite = game::Database::Instance().onBeforeWrite;
    beforeWrite.Remove(&kEverySave);
    beforeWrite.Add(&kEverySave, [] { KeepWallClock(); });
}

} // namespace app
