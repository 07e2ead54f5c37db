#pragma once
// The keyed save store: every piece of the player's state as a value under a
// text key. Values live in memory; the saved keys reach the device only when
// a save is forced (ForceWriteSave), which writes the save file and then the
// same text to the stored preference "save_runtime_data".
//
//   auto& db = game::Database::Instance();
//   db.SetData("sc_wallet", std::int64_t{120}, true);           // a copy
//   auto orders = db.GetData("b_order_7", std::make_shared<std::vector<Order>>());
//   orders->push_back(order);  // held by reference: the next save writes it
//   db.SetData("b_order_7", orders, true);
//
// Copy kinds: bool, int32, int64, float, double, engine::DateTime and
// enumerations. Reference kinds: std::shared_ptr<X> of texts, lists, sets,
// maps and records (records declare their fields with SAVE_RECORD); a text is
// also read and written as a plain std::string.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/save/DataWrapperBase.h"
#include "core/save/SaveJson.h"
#include "core/save/SaveValue.h"

namespace game {

class Database : public Singleton<Database> {
public:
    /// The save file's name inside the persistent data folder.
    static constexpr const char* FILENAME = "/savefile.sav";
    /// The stored preference holding the copy of the save text.
    static constexpr const char* PREFS_KEY = "save_runtime_data";

    /// Stores value under key; with save true the key joins the saved set (it
    /// never leaves it through a later SetData). Nothing is written to the device.
    template <class T> void SetData(const std::string& key, T value, bool save = false) {
        SetValue(key, save::MakeValue(std::move(value)), save);
    }
    void SetData(const std::string& key, const char* value, bool save = false) {
        SetData(key, std::string(value), save);
    }

    /// The value under key as a T, or d when the key is absent or none. A value
    /// of another kind (as read back from the device) is converted through its
    /// JSON form and stored again, so later reads return the same object; when
    /// it cannot be converted the failure is logged ("<message> with key <key>")
    /// and d is returned, leaving the stored value as it was.
    template <class T> T GetData(const std::string& key, T d);
    std::string GetData(const std::string& key, const char* d) { return GetData(key, std::string(d)); }

    /// Removes key from memory and from the saved set; an absent key does nothing.
    void RemoveData(const std::string& key);
    /// Whether key holds a value in memory.
    bool HasKey(const std::string& key) const;
    /// Whether key is in the saved set.
    bool IsSaved(const std::string& key) const;
    /// The saved keys, in key order.
    std::vector<std::string> SavedKeys() const;
    /// The JSON text the next save writes.
    std::string SaveText() const;

    /// Stores the playtime, then SaveBinaryAndPrefs.
    void ForceWriteSave();
    /// Writes the saved set to the save file (atomically), then to the stored
    /// preference. A failed file write is logged; the preference is still written.
    void SaveBinaryAndPrefs();
    /// Forced saves run so far (failed ones included).
    int forcedSaves() const { return forcedSaves_; }
    /// Why the last forced save did not reach the device: empty when it did, or when
    /// none ran. A failed write leaves the file of the save before untouched.
    const std::string& lastSaveError() const { return lastSaveError_; }
    /// Loads the save again: the file, else the preference copy.
    void ForceReadSave();
    /// Loads the save file; false when it is missing or unreadable (logged).
    bool LoadBinary();
    /// Loads the preference copy when it is not empty.
    void LoadPlayerPrefs();
    /// Resets the playtime, empties the saved set, deletes all stored
    /// preferences and the save file. Values in memory stay readable.
    void ForceResetSave();
    /// Does nothing (kept for callers that write defaults).
    void WriteDefaut() {}

    /// Parses the packaged text resource "Data/" + path as a T. A missing or
    /// malformed resource is logged and gives T{}.
    template <class T> T LoadJsonFromResources(const std::string& path);

    /// The save file's full path.
    static std::string SaveFilePath();

protected:
    void Initialize() override;

private:
    void SetValue(const std::string& key, save::SaveValue value, bool save);
    const save::SaveValue* Find(std::string_view key) const;
    /// Parses a save text into both maps; false (logged, maps unchanged) on failure.
    bool ReplaceFromText(std::string_view text, std::string_view source);
    bool LoadPrefsCopy();
    void Load();
    void KeepUnreadableFileAside();
    static void LogConversionFailure(std::string_view message, const std::string& key);
    static std::optional<std::string> LoadResourceText(const std::string& path);
    static void LogResourceFailure(const std::string& path, std::string_view message);

    /// Every key read into or written to the store in this run.
    DataWrapperMap runtimeData;
    /// The keys written to the device; their slots are shared with runtimeData.
    DataWrapperMap saveRuntimeData;
    /// Size of the last save text, to reserve the next one at once.
    mutable std::size_t lastTextBytes_ = 0;
    int forcedSaves_ = 0;
    std::string lastSaveError_;
};

template <class T> T Database::GetData(const std::string& key, T d) {
    static_assert(save::IsStorable<T>, "GetData reads the kinds SetData stores");
    const save::SaveValue* held = Find(key);
    if (!held || save::IsNone(*held)) return d;
    if (auto same = save::TryGetAs<T>(*held)) return std::move(*same);
    try {
        save::Json j;
        save::ToJson(*held, j);
        T converted = save::FromJson<T>(j);
        SetValue(key, save::MakeValue(converted), IsSaved(key));
        return converted;
    } catch (const std::exception& e) {
        LogConversionFailure(e.what(), key);
        return d;
    }
}

template <class T> T Database::LoadJsonFromResources(const std::string& path) {
    auto text = LoadResourceText(path);
    if (!text) return T{};
    try {
        return save::FromJson<T>(save::Json::parse(*text));
    } catch (const std::exception& e) {
        LogResourceFailure(path, e.what());
        return T{};
    }
}

} // namespace game
