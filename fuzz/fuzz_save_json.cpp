// The typed reading of a save text: every key read as every kind the game
// stores converts or fails with a logged message, never crashes, and what is
// written afterwards reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_set>

#include "fuzz/SaveFuzzSupport.h"

namespace {

template <class T> using Ptr = std::shared_ptr<T>;

// Reads one key as each of the 17 kinds, once per kind. The second argument's type picks the kind,
// and the results are dropped, since only crashes and the state left in the store matter here.
void ReadAsEveryKind(game::Database& db, const std::string& key, std::uint8_t order) {
    // The order of the reads decides which conversion a value goes through.
    for (int step = 0; step < 17; ++step) {
        // Rotates the starting point: order 20 begins at case 3, runs to 16, then wraps to 0, 1
        // and 2. A new case needs both 17s raised, or it is never reached.
        switch ((step + order) % 17) {
        case 0:
            db.GetData(key, false);
            break;
        case 1:
            db.GetData(key, std::int32_t{0});
            break;
        case 2:
            db.GetData(key, std::int64_t{0});
            break;
        case 3:
            db.GetData(key, 0.0f);
            break;
        case 4:
            db.GetData(key, 0.0);
            break;
        case 5:
            db.GetData(key, engine::DateTime());
            break;
        case 6:
            db.GetData(key, fuzzing::Kind::A);
            break;
        case 7:
            db.GetData(key, std::string());
            break;
        // From here on the default is a null shared_ptr, so these reads also cover a null
        // fallback.
        case 8:
            db.GetData(key, Ptr<std::vector<std::string>>());
            break;
        case 9:
            db.GetData(key, Ptr<std::vector<std::uint32_t>>());
            break;
        case 10:
            db.GetData(key, Ptr<std::unordered_set<std::string>>());
            break;
        case 11:
            db.GetData(key, Ptr<std::map<std::string, std::int32_t>>());
            break;
        case 12:
            db.GetData(key, Ptr<std::map<std::string, fuzzing::Record>>());
            break;
        case 13:
            db.GetData(key, Ptr<std::vector<fuzzing::Record>>());
            break;
        case 14:
            db.GetData(key, Ptr<fuzzing::Record>());
            break;
        case 15:
            db.GetData(key, Ptr<std::map<std::int32_t, fuzzing::Slot>>());
            break;
        case 16:
            db.GetData(key, Ptr<std::set<std::string>>());
            break;
        }
    }
}

} // namespace

// The first input byte chooses the read order and the remaining bytes are the saved text, so the
// same text can be tried under different conversion orders.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    // Without a first byte there is no order to read, and size - 1 below would wrap around.
    if (size == 0) return 0;
    std::error_code ec;
    // Clears the save file and the preferences left by the previous input, so the text set below
    // is what the new store finds.
    std::filesystem::remove(game::Database::SaveFilePath(), ec);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString(game::Database::PREFS_KEY,
                                   std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    // Must come after the text is stored, because the fresh managers load what is on the device at
    // that point.
    game::Database& db = fuzzing::Restart();
    for (const std::string& key : db.SavedKeys())
        ReadAsEveryKind(db, key, data[0]);
    // Runs after the typed reads, so whatever they changed in the store has to survive the round
    // trip too.
    fuzzing::CheckWrittenTextIsAFixedPoint(db);
    return 0;
}
