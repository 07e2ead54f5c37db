// The save store's typed reads of the game's own saved shapes from arbitrary
// JSON: each member of the input object becomes a saved value, and every value
// is read as each kind the game keeps (wallet, levels, timers, inventory,
// tasks, orders, building slots, workers, dinosaurs). A read converts or fails
// with a logged message, never crashes, and what the store writes afterwards
// reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "camp/buildings/BuildingSlotRecords.h"
#include "camp/dinos/DinoInventoryController.h"
#include "camp/orders/OrderRecord.h"
#include "camp/tasks/TaskController.h"
#include "fuzz/SaveFuzzSupport.h"
#include "world/inventory/InventoryController.h"

namespace {

template <class T> using Ptr = std::shared_ptr<T>;

void ReadAsTheGameDoes(game::Database& db, const std::string& key, unsigned order) {
    // The order of the reads decides which conversion a value goes through.
    constexpr int kKinds = 14;
    for (int step = 0; step < kKinds; ++step) {
        switch ((step + static_cast<int>(order)) % kKinds) {
        case 0: db.GetData(key, false); break;
        case 1: db.GetData(key, std::int32_t{0}); break;
        case 2: db.GetData(key, std::int64_t{-1}); break;
        case 3: db.GetData(key, 0.0f); break;
        case 4: db.GetData(key, 0.0); break;
        case 5: db.GetData(key, engine::DateTime()); break;
        case 6: db.GetData(key, std::string()); break;
        case 7: db.GetData(key, Ptr<game::InventoryController::ItemMap>()); break;
        case 8: db.GetData(key, Ptr<game::TaskController::TaskList>()); break;
        case 9: db.GetData(key, Ptr<game::OrderList>()); break;
        case 10: db.GetData(key, Ptr<game::BuildingSlotDataList>()); break;
        case 11: db.GetData(key, Ptr<game::WorkerPool>()); break;
        case 12: db.GetData(key, Ptr<game::DinoInventoryController::Items>()); break;
        case 13: db.GetData(key, Ptr<std::vector<std::string>>()); break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    if (size == 0) return 0;
    const nlohmann::json input =
        nlohmann::json::parse(reinterpret_cast<const char*>(data + 1), reinterpret_cast<const char*>(data + size),
                              nullptr, false);
    if (!input.is_object()) return 0;
    // The store's own form: each key's value wrapped as the store writes it.
    nlohmann::json saved = nlohmann::json::object();
    for (const auto& [key, value] : input.items()) saved[key] = {{"value", value}};

    std::error_code ec;
    std::filesystem::remove(game::Database::SaveFilePath(), ec);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString(game::Database::PREFS_KEY, saved.dump());
    game::Database& db = fuzzing::Restart();
    for (const std::string& key : db.SavedKeys()) ReadAsTheGameDoes(db, key, data[0]);
    fuzzing::CheckWrittenTextIsAFixedPoint(db);
    return 0;
}
