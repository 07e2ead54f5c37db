/*
 * Checks how the inventory counts items, reports changes and survives a save and reload. The
 * fixture's listeners turn additions and removals into short strings, so a test can compare
 * amounts and event order in one list. The later tests pass the counts through the Database and
 * PlayerPrefs, then drop the managers so that the next Instance() call has to load them again.
 */
#include <string>
#include <utility>
#include <vector>

#include <filesystem>
#include <limits>

#include "engine/util/Debug.h"
#include "tests/world/WorldFixture.h"

namespace game::testing {
namespace {

class InventoryTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto& inv = InventoryController::Instance();
        // An entry is sign, id and count run together: adding 4 wood gives "+wood4".
        inv.onItemAdded.Add([this](const std::string& id, int32_t n) { events.push_back("+" + id + std::to_string(n)); });
        inv.onItemRemoved.Add([this](const std::string& id, int32_t n) { events.push_back("-" + id + std::to_string(n)); });
    }
    std::vector<std::string> events;
};

TEST_F(InventoryTest, RemovingMoreThanHeldRemovesWhatIsThereAndKeepsTheEntry) {
    auto& inv = InventoryController::Instance();
    inv.AddItem("wood", 4);
    // The result and the event carry the amount really taken, 4, not the 10 asked for.
    EXPECT_EQ(inv.RemoveItems("wood", 10), 4);
    EXPECT_EQ(inv.GetAmount("wood"), 0);
    // The entry stays at count 0, so finding an id in items() does not mean that any are held.
    EXPECT_TRUE(inv.items().contains("wood"));
    EXPECT_EQ(events, (std::vector<std::string>{"+wood4", "-wood4"}));
}

TEST_F(InventoryTest, AbsentAndEmptyIds) {
    auto& inv = InventoryController::Instance();
    EXPECT_EQ(inv.RemoveItems("bones", 3), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(inv.GetAmount(""), 0);
    EXPECT_TRUE(inv.HasAmount("bones", 0));
    inv.AddItem("meat", 0);
    EXPECT_TRUE(inv.HasAmount("meat", 0));
    EXPECT_FALSE(inv.HasAmount("meat", 1));
}

TEST_F(InventoryTest, AddSavesBeforeItsEventAndRemoveRaisesBeforeSaving) {
    auto& inv = InventoryController::Instance();
    std::vector<int32_t> seenInStore;
    auto readStore = [&] {
        auto saved = Database::Instance().GetData(InventoryController::kSaveKey,
                                                  std::shared_ptr<InventoryController::ItemMap>());
        // -1 marks a store with no inventory yet, which a real count of 0 could not be told from.
        seenInStore.push_back(saved ? (*saved)["meat"] : -1);
    };
    inv.onItemAdded.Add([&](const std::string&, int32_t) { readStore(); });
    inv.onItemRemoved.Add([&](const std::string&, int32_t) { readStore(); });
    inv.AddItem("meat", 7);
    EXPECT_TRUE(Database::Instance().IsSaved(InventoryController::kSaveKey));
    inv.RemoveItems("meat", 2);
    // The map is live in the store, so both reads see the changed amount.
    EXPECT_EQ(seenInStore, (std::vector<int32_t>{7, 5}));
}

TEST_F(InventoryTest, ClearAndCopyAndTheSaveSurvivesARestart) {
    auto& inv = InventoryController::Instance();
    inv.AddItem("meat", 3);
    inv.AddItem("hc_item", 50);
    InventoryController::ItemMap copy = inv.Copy();
    inv.AddItem("meat", 1);
    EXPECT_EQ(copy.at("meat"), 3);

    Database::Instance().ForceWriteSave();
    // After this the inventory is fetched through Instance() again, as inv was bound before the
    // managers were forgotten.
    ForgetManagers();
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(InventoryController::Instance().GetAmount("meat"), 4);
    EXPECT_EQ(InventoryController::Instance().GetAmount("hc_item"), 50);

    events.clear();
    InventoryController::Instance().Clear();
    EXPECT_EQ(InventoryController::Instance().GetAmount("hc_item"), 0);
    EXPECT_TRUE(InventoryController::Instance().items().empty());
}

// A damaged or edited save: one count out of range costs that item only (logged with the
// key), and counts near the largest integer stop there as items are added.
TEST_F(InventoryTest, ABadCountInTheSaveCostsThatItemOnlyAndAddingStopsAtTheLargestCount) {
    std::filesystem::remove(Database::SaveFilePath());
    // 4294967296 is 2^32, which cut to 32 bits would read as 0; the meat count is 47 below the
    // int32_t maximum of 2147483647.
    engine::PlayerPrefs::SetString(
        Database::PREFS_KEY, R"({"inventory":{"value":{"meat":2147483600,"stone":4294967296,"wood":5}}})");
    engine::PlayerPrefs::Save();
    ForgetManagers();
    engine::PlayerPrefs::Reload();
    // The capture must exist before Instance() is called, because loading the save is what logs
    // the error.
    engine::LogCapture log;
    auto& inv = InventoryController::Instance();
    EXPECT_TRUE(log.Contains(
        R"(["stone"]: integer 4294967296 is out of range with key inventory; the entry is left out)",
        engine::LogLevel::Error));
    EXPECT_EQ(inv.GetAmount("wood"), 5);
    EXPECT_EQ(inv.GetAmount("meat"), 2147483600);
    EXPECT_FALSE(inv.items().contains("stone"));

    // The plain sum, 2147483700, would pass the maximum by 53, so the count stops there instead of
    // wrapping.
    inv.AddItem("meat", 100);
    EXPECT_EQ(inv.GetAmount("meat"), std::numeric_limits<int32_t>::max());
}

} // namespace
} // namespace game::testing
