#include "core/save/Database.h"

#include <filesystem>

#include "core/save/SaveRuntimeData.h"
#include "core/save/SaveText.h"
#include "core/session/GamePlaytimeController.h"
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
    Load();
}

void Database::ForceReadSave() {
    Load();
}

void Database::Load() {
    std::error_code ec;
    const bool filePresent = fs::exists(SaveFilePath(), ec);
    if (LoadBinary()) return;
    const bool prefsLoaded = LoadPrefsCopy();
    // A damaged file with nothing to replace it is the only copy of the
    // player's progress: move it out of the way of the next save.
    if (filePresent && !prefsLoaded) KeepUnreadableFileAside();
}

void Database::SetValue(const std::string& key, save::SaveValue value, bool save) {
    auto it = runtimeData.find(key);
    if (it == runtimeData.end()) {
        it = runtimeData.emplace(key, std::make_shared<DataWrapperBase>()).first;
    }
    it->second->value = value;
    auto saved = saveRuntimeData.find(key);
    if (saved != saveRuntimeData.end()) {
        saved->second->value = std::move(value);
    } else if (save) {
        saveRuntimeData.emplace(key, it->second);
    }
}

const save::SaveValue* Database::Find(std::string_view key) const {
    auto it = runtimeData.find(key);
    return it == runtimeData.end() ? nullptr : &it->second->value;
}

void Database::RemoveData(const std::string& key) {
    if (runtimeData.erase(key) == 0) return;
    saveRuntimeData.erase(key);
}

bool Database::HasKey(const std::string& key) const {
    return runtimeData.contains(key);
}

bool Database::IsSaved(const std::string& key) const {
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

bool Database::LoadBinary() {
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
        return false;
    }
    if (record->jsonValue.empty()) return true; // an empty save: a new game
    return ReplaceFromText(record->jsonValue, "the save file " + path);
}

void Database::LoadPlayerPrefs() {
    LoadPrefsCopy();
}

bool Database::LoadPrefsCopy() {
    const std::string text = engine::PlayerPrefs::GetString(PREFS_KEY, "");
    if (text.empty()) return false;
    return ReplaceFromText(text, std::string("the stored preference ") + PREFS_KEY);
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
    for (auto& [key, value] : entries) {
        auto slot = std::make_shared<DataWrapperBase>(DataWrapperBase{std::move(value)});
        runtimeData.emplace_hint(runtimeData.end(), key, slot);
        saveRuntimeData.emplace_hint(saveRuntimeData.end(), std::move(key), std::move(slot));
    }
    return true;
}

void Database::KeepUnreadableFileAside() {
    const std::string path = SaveFilePath();
    std::error_code ec;
    std::string aside = path + ".unreadable";
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = path + ".unreadable." + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        engine::Debug::LogError("Could not keep the unreadable save file " + path + " aside as " + aside +
                                ": " + ec.message());
        return;
    }
    engine::Debug::LogError("The save file " + path +
                            " could not be read and no copy was found; it is kept as " + aside +
                            " and the game starts anew");
}

void Database::ForceResetSave() {
    GamePlaytimeController::Instance().ResetPlaytime();
    saveRuntimeData.clear();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    std::error_code ec;
    const std::string path = SaveFilePath();
    if (fs::exists(path, ec) && !fs::remove(path, ec))
        engine::Debug::LogError("Could not delete the save file " + path + ": " + ec.message());
}

void Database::LogConversionFailure(std::string_view message, const std::string& key) {
    engine::Debug::LogError(std::string(message) + " with key " + key);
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
