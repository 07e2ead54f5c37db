#pragma once
// Shared set-up of the save-store fuzz targets: a data folder of their own, a
// record of the shapes the game saves, and a fresh store per input.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/save/Database.h"
#include "core/save/SaveText.h"
#include "core/session/GamePlaytimeController.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/util/Debug.h"

namespace fuzzing {

enum class Kind : std::int32_t { A = 0, B = 1 };

struct Slot {
    std::int32_t index = 0;
    bool purchased = false;
    std::optional<std::string> worker;
};
SAVE_RECORD(Slot, index, purchased, worker)

struct Record {
    std::string id;
    std::int32_t stage = 0;
    std::int64_t growthEndTime = -1;
    float speed = 0;
    Kind kind = Kind::A;
    engine::DateTime endTime;
    std::vector<std::uint32_t> upgrades;
    std::map<std::int32_t, Slot> slots;
};
SAVE_RECORD(Record, id, stage, growthEndTime, speed, kind, endTime, upgrades, slots)

/// Once per process: a private data folder, logging kept quiet.
inline void SetUpOnce() {
    static bool done = [] {
        char pattern[] = "/tmp/stoneclaw-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        engine::Application::SetPersistentDataPath(pattern);
        engine::Debug::SetEcho(false);
        return true;
    }();
    (void)done;
}

/// Starts a new run: fresh managers that load whatever is on the device.
inline game::Database& Restart() {
    game::Database::ResetForTests();
    game::GamePlaytimeController::ResetForTests();
    return game::Database::Instance();
}

/// What the store writes must read back and write again to the same JSON
/// (member order and number spelling aside).
inline void CheckWrittenTextIsAFixedPoint(game::Database& db) {
    const std::string text = db.SaveText();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString(game::Database::PREFS_KEY, text);
    std::error_code ec;
    std::filesystem::remove(game::Database::SaveFilePath(), ec);
    game::Database& next = Restart();
    if (nlohmann::json::parse(next.SaveText()) != nlohmann::json::parse(text)) std::abort();
}

} // namespace fuzzing
