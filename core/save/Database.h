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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/save/DataWrapperBase.h"
#include "core/save/SaveJson.h"
#include "core/save/SaveValue.h"
#include "engine/util/Event.h"

namespace game {

class Database : public Singleton<Database> {
public:
    class Slot;

    /// The save file's name inside the persistent data folder.
    static constexpr const char* FILENAME = "/savefile.sav";
    /// The stored preference holding the copy of the save text.
    static constexpr const char* PREFS_KEY = "save_runtime_data";

    /// Stores value under key; with save true the key joins the saved set (it
    /// never leaves it through a later SetData). Nothing is written to the device.
    template <class T> void SetData(std::string_view key, T value, bool save = false) {
        SetValue(key, save::MakeValue(std::move(value)), save);
    }
    void SetData(std::string_view key, const char* value, bool save = false) {
        SetData(key, std::string(value), save);
    }

    /// The value under key as a T, or d when the key is absent or none. A value
    /// of another kind (as read back from the device) is converted through its
    /// JSON form and stored again, so later reads return the same object; when
    /// it cannot be converted the failure is logged ("<message> with key <key>")
    /// and d is returned, leaving the stored value as it was. Entries of maps,
    /// lists and sets that cannot be converted are left out one by one, each
    /// logged the same way; the rest of the value is kept.
    template <class T> T GetData(std::string_view key, T d);
    std::string GetData(std::string_view key, const char* d) { return GetData(key, std::string(d)); }

    /// Removes key from memory and from the saved set; an absent key does nothing.
    void RemoveData(const std::string& key);
    /// Whether key holds a value in memory.
    bool HasKey(const std::string& key) const;
    /// Whether key is in the saved set.
    bool IsSaved(std::string_view key) const;
    /// The saved keys, in key order.
    std::vector<std::string> SavedKeys() const;
    /// The JSON text the next save writes.
    std::string SaveText() const;

    /// Stores the playtime, then SaveBinaryAndPrefs.
    void ForceWriteSave();
    /// Writes the saved set to the save file (atomically), then to the stored
    /// preference. A failed file write is logged; the preference is still written.
    /// A save beyond what a save may hold (see SaveTextBeyondLimits), or whose
    /// preference copy would not fit the preferences file, is refused with an
    /// error: neither is written, so the last good save stays. Before the first
    /// save that replaces a save with values that failed their typed read, the
    /// save on the device is kept aside once as "savefile.sav.damaged-N".
    void SaveBinaryAndPrefs();
    /// Raised by every save that is about to be written, before the save file:
    /// state that must never lag behind the save (the simulated wall clock) is
    /// written with it.
    engine::Event<> onBeforeWrite;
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
    /// The keys whose loaded value failed its typed read in this run, wholly or in
    /// some entries (kept aside before the next save replaces them).
    std::vector<std::string> DamagedKeys() const;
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
    enum class Loaded { No, Yes, Unreadable };

    void SetValue(std::string_view key, save::SaveValue value, bool save);
    /// The slot of key, made when absent; with save true the key joins the saved set.
    const std::shared_ptr<DataWrapperBase>& SlotOf(std::string_view key, bool save);
    /// A key may have left the maps: slots kept outside them must be looked up again.
    void DropKeptSlots() { slotsStamp_ = NewSlotsStamp(); }
    static std::uint64_t NewSlotsStamp();
    const save::SaveValue* Find(std::string_view key) const;
    /// Parses a save text into both maps; false (logged, maps unchanged) on failure.
    bool ReplaceFromText(std::string_view text, std::string_view source);
    /// The save file; `version` is set to the format version of a file in another one.
    bool LoadFile(std::optional<std::uint32_t>& version);
    Loaded LoadPrefsCopy();
    void Load();
    void KeepUnreadableFileAside(const std::string& why, const std::string& then);
    void KeepUnreadablePrefsCopyAside(const std::string& text);
    /// A typed read of a saved key failed (wholly or in entries dropped): notes
    /// the value as loaded, for keeping the save aside before the next save.
    void NoteFailedRead(std::string_view key, const save::Json& asLoaded);
    void KeepDamagedSaveAside();
    /// Why this save text may not be written; none when it may.
    static std::optional<std::string> RefusalOf(const std::string& text);
    static void LogConversionFailure(std::string_view message, std::string_view key);
    static void LogDroppedEntries(const save::DroppedEntries& dropped, std::string_view key);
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
    /// Saved keys whose value failed its typed read since the load, with the value as loaded.
    std::map<std::string, save::Json, std::less<>> failedReads_;
    /// The save as loaded has been kept aside for them.
    bool damagedKeptAside_ = false;
    /// Names the maps' current set of slots, unique in the process (a store made
    /// later never reuses one), so that a kept Slot tells when to look again.
    std::uint64_t slotsStamp_ = NewSlotsStamp();
};

/// One key of the store, looked up once, for code that reads and writes it every
/// frame: Set(v) is SetData(key, v, save) and Get(d) is GetData(key, d). The slot a
/// Set finds is kept until the store lets a key go (RemoveData, a load, a reset of
/// the saved set) or is made anew; until a Set, Get reads through GetData.
class Database::Slot {
public:
    Slot(std::string key, bool save) : key_(std::move(key)), save_(save) {}

    template <class T> void Set(T value) {
        Database& db = Database::Instance();
        if (!Bound(db)) {
            slot_ = db.SlotOf(key_, save_);
            stamp_ = db.slotsStamp_;
        }
        slot_->value = save::MakeValue(std::move(value));
    }

    template <class T> T Get(T d) {
        Database& db = Database::Instance();
        if (Bound(db)) {
            if (save::IsNone(slot_->value)) return d;
            if (auto same = save::TryGetAs<T>(slot_->value)) return std::move(*same);
        }
        return db.GetData(key_, std::move(d));  // absent, or of another kind to convert
    }

    /// Whether the slot holds `object` itself, as stored by reference: its owner may then
    /// change it in place and the next save writes the change.
    bool Holds(const void* object) {
        if (object == nullptr || !Bound(Database::Instance())) return false;
        const auto* held = std::get_if<save::RefValue>(&slot_->value);
        return held != nullptr && held->object.get() == object;
    }

private:
    bool Bound(const Database& db) const { return slot_ && stamp_ == db.slotsStamp_; }

    std::string key_;
    bool save_;
    std::shared_ptr<DataWrapperBase> slot_;
    std::uint64_t stamp_ = 0;
};

template <class T> T Database::GetData(std::string_view key, T d) {
    static_assert(save::IsStorable<T>, "GetData reads the kinds SetData stores");
    const save::SaveValue* held = Find(key);
    if (!held || save::IsNone(*held)) return d;
    if (auto same = save::TryGetAs<T>(*held)) return std::move(*same);
    save::Json j;
    try {
        save::ToJson(*held, j);
        // Entries of a map or list that fail are left out, not the whole value.
        save::DroppedEntries dropped;
        T converted = save::FromJson<T>(j, &dropped);
        if (!dropped.entries.empty()) {
            LogDroppedEntries(dropped, key);
            NoteFailedRead(key, j);
        }
        SetValue(key, save::MakeValue(converted), IsSaved(key));
        return converted;
    } catch (const std::exception& e) {
        LogConversionFailure(e.what(), key);
        NoteFailedRead(key, j);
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
