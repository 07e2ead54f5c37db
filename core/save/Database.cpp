#include "core/save/Database.h"

#include <filesystem>

#include "core/save/SaveRuntimeData.h"
#include "core/save/SaveText.h"
#include "core/session/GamePlaytimeController.h"
#include "core/util/InPlaceKey.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/util/Debug.h"

namespace game {

namespace fs = std::filesystem;

std::string Database::SaveFilePath() {
    return engine::Application::persistentDataPath() + FILENAME;
}

void Database::Initialize() {
    // Left by writes a kill cut short; at start no write of this process is in flight.
    for (const auto& stale : engine::RemoveStaleTempFiles(engine::Application::persistentDataPath()))
        engine::Debug::Log("Removed " + stale.string() + ", left behind by a write that did not finish");
    Load();
}

void Database::ForceReadSave() {
    Load();
}

void Database::Load() {
    failedReads_.clear();
    damagedKeptAside_ = false;
    std::error_code ec;
    const bool filePresent = fs::exists(SaveFilePath(), ec);
    std::optional<std::uint32_t> otherVersion;
    if (LoadFile(otherVersion)) return;
    const Loaded copy = LoadPrefsCopy();
    const std::string then =
        copy == Loaded::Yes ? " and the game goes on from the stored copy" : " and the game starts anew";
    // A file of another format version is a save this build cannot read, not
    // one an interrupted write damaged: the copy does not stand in for it.
    if (otherVersion)
        KeepUnreadableFileAside("is of save format version " + std::to_string(*otherVersion) +
                                    ", which this game (" + std::to_string(save::kSaveFormatVersion) +
                                    ") cannot read",
                                then);
    // A damaged file with nothing to replace it is the only copy of the
    // player's progress: move it out of the way of the next save.
    else if (filePresent && copy != Loaded::Yes)
        KeepUnreadableFileAside("could not be read and no copy was found", then);
    if (copy == Loaded::Unreadable)
        KeepUnreadablePrefsCopyAside(engine::PlayerPrefs::GetString(PREFS_KEY, ""));
}

void Database::SetValue(std::string_view key, save::SaveValue value, bool save) {
    SlotOf(key, save)->value = std::move(value);
}

const std::shared_ptr<DataWrapperBase>& Database::SlotOf(std::string_view key, bool save) {
    // Both maps are searched with the key compared in place (see InPlaceKey), and a missing
    // key goes in where the search stopped.
    const InPlaceKey searched{key};
    auto it = runtimeData.lower_bound(searched);
    if (it == runtimeData.end() || searched < it->first) {
        it = runtimeData.emplace_hint(it, std::string(key), std::make_shared<DataWrapperBase>());
    }
    // A saved key shares its slot with runtimeData (both maps gain and lose a key together
    // but for the saved set's own clears), so one write serves the next save too.
    if (save) {
        auto at = saveRuntimeData.lower_bound(searched);
        if (at == saveRuntimeData.end() || searched < at->first)
            saveRuntimeData.emplace_hint(at, it->first, it->second);
    }
    return it->second;
}

std::uint64_t Database::NewSlotsStamp() {
    // Only ever counts up, across runs too: a stamp must never name two sets of slots.
    static std::uint64_t lastStamp = 0;
    return ++lastStamp;
}

const save::SaveValue* Database::Find(std::string_view key) const {
    auto it = runtimeData.find(InPlaceKey{key});
    return it == runtimeData.end() ? nullptr : &it->second->value;
}

void Database::RemoveData(const std::string& key) {
    if (runtimeData.erase(key) == 0) return;
    saveRuntimeData.erase(key);
    DropKeptSlots();
}

bool Database::HasKey(const std::string& key) const {
    return runtimeData.contains(key);
}

bool Database::IsSaved(std::string_view key) const {
    return saveRuntimeData.contains(key);
}

std::vector<std::string> Database::SavedKeys() const {
    std::vector<std::string> keys;
    keys.reserve(saveRuntimeData.size());
    for (const auto& [key, slot] : saveRuntimeData)
        keys.push_back(key);
    return keys;
}

std::string Database::SaveText() const {
    std::string text = save::SerialiseSaveText(saveRuntimeData, lastTextBytes_);
    lastTextBytes_ = text.size();
    return text;
}

void Database::ForceWriteSave() {
    GamePlaytimeController::Instance().Save();
    SaveBinaryAndPrefs();
}

void Database::SaveBinaryAndPrefs() {
    ++forcedSaves_;
    lastSaveError_.clear();
    auto failed = [this](std::string message) {
        engine::Debug::LogError(message);
        if (lastSaveError_.empty()) lastSaveError_ = std::move(message);
    };
    std::string text;
    try {
        text = SaveText();
    } catch (const std::exception& e) {
        failed(std::string("Could not build the save text: ") + e.what());
        return;
    }
    // The next start would refuse it and start anew: keep the last good save instead.
    if (auto refusal = RefusalOf(text)) {
        failed("The save is refused: " + *refusal + "; the last good save stays on the device");
        return;
    }
    // The save file, the stored preferences and what writes with them share the data folder:
    // one sync of it, once all are in place, makes every rename durable.
    engine::FolderSyncBatch oneFolderSync;
    KeepDamagedSaveAside();
    onBeforeWrite.Invoke();
    const std::string path = SaveFilePath();
    try {
        std::string error;
        if (!engine::WriteFileAtomic(path, save::EncodeSaveRecord(SaveRuntimeData{text}), &error))
            failed("Could not write the save file " + path + ": " + error);
    } catch (const std::exception& e) {
        failed("Could not write the save file " + path + ": " + e.what());
    }
    // Written after the file, so a file damaged by an interrupted write is
    // replaced at the next start by this complete copy.
    engine::PlayerPrefs::SetString(PREFS_KEY, text);
    if (!engine::PlayerPrefs::Save() && lastSaveError_.empty())
        lastSaveError_ = "Could not write the stored preferences " + engine::PlayerPrefs::FilePath();
}

std::optional<std::string> Database::RefusalOf(const std::string& text) {
    if (auto beyond = save::SaveTextBeyondLimits(text)) return beyond;
    if (!engine::PlayerPrefs::WouldFit(PREFS_KEY, text))
        return "its copy would make the stored preferences larger than the " +
               std::to_string(engine::PlayerPrefs::kMaxFileBytes) + " bytes they may hold";
    return std::nullopt;
}

bool Database::LoadBinary() {
    std::optional<std::uint32_t> otherVersion;
    return LoadFile(otherVersion);
}

bool Database::LoadFile(std::optional<std::uint32_t>& otherVersion) {
    const std::string path = SaveFilePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    std::string error;
    auto bytes = engine::ReadFileBytes(path, save::kMaxSaveTextBytes + save::kSaveRecordOverhead, &error);
    if (!bytes) {
        engine::Debug::LogError("Could not read the save file " + path + ": " + error);
        return false;
    }
    auto record = save::DecodeSaveRecord(*bytes, error);
    if (!record) {
        engine::Debug::LogError("Could not read the save file " + path + ": " + error);
        if (auto version = save::SaveRecordVersion(*bytes); version && *version != save::kSaveFormatVersion)
            otherVersion = version;
        return false;
    }
    if (record->jsonValue.empty()) return true; // an empty save: a new game
    return ReplaceFromText(record->jsonValue, "the save file " + path);
}

void Database::LoadPlayerPrefs() {
    LoadPrefsCopy();
}

Database::Loaded Database::LoadPrefsCopy() {
    const std::string text = engine::PlayerPrefs::GetString(PREFS_KEY, "");
    if (text.empty()) return Loaded::No;
    return ReplaceFromText(text, std::string("the stored preference ") + PREFS_KEY) ? Loaded::Yes
                                                                                    : Loaded::Unreadable;
}

bool Database::ReplaceFromText(std::string_view text, std::string_view source) {
    std::vector<std::pair<std::string, save::SaveValue>> entries;
    try {
        entries = save::ParseSaveText(text);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Could not read " + std::string(source) + ": " + e.what());
        return false;
    }
    runtimeData.clear();
    saveRuntimeData.clear();
    DropKeptSlots();
    for (auto& [key, value] : entries) {
        auto slot = std::make_shared<DataWrapperBase>(DataWrapperBase{std::move(value)});
        runtimeData.emplace_hint(runtimeData.end(), key, slot);
        saveRuntimeData.emplace_hint(saveRuntimeData.end(), std::move(key), std::move(slot));
    }
    return true;
}

namespace {

/// `base`, or the first of base.2, base.3, ... that does not exist yet.
std::string FirstFreeName(const std::string& base) {
    std::error_code ec;
    std::string name = base;
    for (int n = 2; fs::exists(name, ec); ++n)
        name = base + "." + std::to_string(n);
    return name;
}

/// Whether a file in the series base, base.2, ... holds exactly `bytes`.
bool SeriesHolds(const std::string& base, const std::string& bytes) {
    std::error_code ec;
    std::string name = base;
    for (int n = 2; fs::exists(name, ec); ++n) {
        if (engine::ReadFileBytes(name, bytes.size()) == bytes) return true;
        name = base + "." + std::to_string(n);
    }
    return false;
}

/// The newest of savefile.sav.damaged-1, -2, ... (empty when there is none) and the next free one.
std::pair<std::string, std::string> DamagedCopyNames(const std::string& path) {
    std::error_code ec;
    std::string newest;
    for (int n = 1;; ++n) {
        std::string name = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(name, ec)) return {newest, name};
        newest = std::move(name);
    }
}

/// Whether the save file at `path` holds every one of `values` under its key.
bool SaveFileHolds(const std::string& path, const std::map<std::string, save::Json, std::less<>>& values) {
    std::string error;
    auto bytes = engine::ReadFileBytes(path, save::kMaxSaveTextBytes + save::kSaveRecordOverhead, &error);
    if (!bytes) return false;
    auto record = save::DecodeSaveRecord(*bytes, error);
    if (!record || save::SaveTextBeyondLimits(record->jsonValue)) return false;
    const save::Json root = save::Json::parse(record->jsonValue, nullptr, false);
    if (!root.is_object()) return false;
    for (const auto& [key, value] : values) {
        auto entry = root.find(key);
        if (entry == root.end() || !entry->is_object()) return false;
        auto held = entry->find("value");
        if (held == entry->end() || *held != value) return false;
    }
    return true;
}

} // namespace

void Database::KeepUnreadableFileAside(const std::string& why, const std::string& then) {
    const std::string path = SaveFilePath();
    std::error_code ec;
    const std::string aside = FirstFreeName(path + ".unreadable");
    fs::rename(path, aside, ec);
    if (ec) {
        engine::Debug::LogError("Could not keep the unreadable save file " + path + " aside as " + aside +
                                ": " + ec.message());
        return;
    }
    engine::Debug::LogError("The save file " + path + " " + why + "; it is kept as " + aside + then);
}

void Database::KeepUnreadablePrefsCopyAside(const std::string& text) {
    const std::string path = SaveFilePath();
    // In the save file's own form, so that a build that can read it takes it as its save.
    const std::string bytes = save::EncodeSaveRecord(SaveRuntimeData{text});
    // A start that finds the same copy again (no save came in between) keeps no second one.
    if (SeriesHolds(path + ".unreadable", bytes)) return;
    const std::string aside = FirstFreeName(path + ".unreadable");
    std::string error;
    if (!engine::WriteFileAtomic(aside, bytes, &error)) {
        engine::Debug::LogError(std::string("Could not keep the unreadable stored preference ") + PREFS_KEY +
                                " aside: " + error);
        return;
    }
    engine::Debug::LogError(std::string("The stored preference ") + PREFS_KEY +
                            " could not be read; it is kept as " + aside +
                            " before the next save replaces it");
}

void Database::NoteFailedRead(std::string_view key, const save::Json& asLoaded) {
    if (IsSaved(key)) failedReads_.try_emplace(std::string(key), asLoaded);
}

std::vector<std::string> Database::DamagedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : failedReads_)
        keys.push_back(key);
    return keys;
}

void Database::KeepDamagedSaveAside() {
    if (failedReads_.empty() || damagedKeptAside_) return;
    damagedKeptAside_ = true;
    const std::string path = SaveFilePath();
    // What the device holds still has the values as loaded: a value that failed
    // its read is written back unconverted, and entries are dropped only from
    // the value this save writes. Without a readable file that is the copy.
    std::string error;
    std::string bytes;
    if (auto file = engine::ReadFileBytes(path, save::kMaxSaveTextBytes + save::kSaveRecordOverhead, &error);
        file && save::DecodeSaveRecord(*file, error)) {
        bytes = std::move(*file);
    } else if (std::string copy = engine::PlayerPrefs::GetString(PREFS_KEY, ""); !copy.empty()) {
        bytes = save::EncodeSaveRecord(SaveRuntimeData{std::move(copy)});
    } else {
        return;
    }
    // A value the game never writes over fails at every start: one copy of it is enough.
    auto [newest, next] = DamagedCopyNames(path);
    if (!newest.empty() && SaveFileHolds(newest, failedReads_)) return;
    std::string keys;
    for (const auto& [key, value] : failedReads_)
        keys += (keys.empty() ? "" : ", ") + key;
    if (!engine::WriteFileAtomic(next, bytes, &error)) {
        engine::Debug::LogError("Could not keep the save with values the game could not read (" + keys +
                                ") aside: " + error);
        return;
    }
    engine::Debug::LogWarning("The save holds values the game could not read (with key " + keys +
                              "); the save as loaded is kept as " + next + " before this save replaces it");
}

void Database::ForceResetSave() {
    GamePlaytimeController::Instance().ResetPlaytime();
    saveRuntimeData.clear();
    DropKeptSlots();
    failedReads_.clear();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    std::error_code ec;
    const std::string path = SaveFilePath();
    if (fs::exists(path, ec) && !fs::remove(path, ec))
        engine::Debug::LogError("Could not delete the save file " + path + ": " + ec.message());
}

void Database::LogConversionFailure(std::string_view message, std::string_view key) {
    engine::Debug::LogError(std::string(message) + " with key " + std::string(key));
}

void Database::LogDroppedEntries(const save::DroppedEntries& dropped, std::string_view key) {
    for (const std::string& entry : dropped.entries)
        engine::Debug::LogError(entry + " with key " + std::string(key) + "; the entry is left out");
}

std::optional<std::string> Database::LoadResourceText(const std::string& path) {
    auto text = engine::Resources::LoadText("Data/" + path);
    if (!text) LogResourceFailure(path, "no such resource");
    return text;
}

void Database::LogResourceFailure(const std::string& path, std::string_view message) {
    engine::Debug::LogError("Could not load the resource Data/" + path + ": " + std::string(message));
}

} // namespace game
