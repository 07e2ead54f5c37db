// The in-memory rules of the store: which keys are saved, removal, reset.
#include <cstdint>

#include "engine/io/Resources.h"
#include "engine/util/Debug.h"
#include "tests/core/SaveStoreFixture.h"
#include "tests/core/SaveTestRecords.h"

namespace game::testing {
namespace {

// The tests change the store through Db(), then compare what the same run still holds with what
// Restart() finds in the next one. A key may live in memory only or also belong to the saved set,
// whose content SaveText() gives. SetData, RemoveData and ForceResetSave move keys between these
// two states, and a Slot and the playtime controller must stay in step with them. The resource
// tests at the end switch the content root to a folder of their own and put it back afterwards.
class DatabaseStore : public SaveStoreTest {};

TEST_F(DatabaseStore, OnlyKeysSetWithTheSaveFlagReachTheNextRun) {
    Db().SetData("saved", 1, true);
    Db().SetData("memory", 2);
    EXPECT_TRUE(Db().HasKey("memory"));
    EXPECT_FALSE(Db().IsSaved("memory"));
    Db().ForceWriteSave();
    Database& next = Restart();
    EXPECT_EQ(next.GetData("saved", 0), 1);
    EXPECT_FALSE(next.HasKey("memory"));
}

// The flag can add a key to the saved set but does not take it out again, so a caller that passes
// false for an already saved key still has its new value written.
TEST_F(DatabaseStore, ASaveFlagOfFalseChangesASavedValueAndKeepsItSaved) {
    Db().SetData("k", 1, true);
    Db().SetData("k", 2, false);
    EXPECT_TRUE(Db().IsSaved("k"));
    Db().ForceWriteSave();
    EXPECT_EQ(Restart().GetData("k", 0), 2);
}

TEST_F(DatabaseStore, AKeyFirstSetInMemoryJoinsTheSavedSetWithItsLaterValue) {
    Db().SetData("k", 1);
    Db().SetData("k", 3, true);
    EXPECT_EQ(Db().SaveText(), R"({"k":{"value":3}})");
}

TEST_F(DatabaseStore, ARecordHeldByReferenceIsSavedAsItIsAtTheSave) {
    auto record = std::make_shared<TestRecord>(SampleRecord("r", 0));
    Db().SetData("k", record, true);
    record->stage = 9; // changed in place after SetData
    // Shared pointers compare by address, so this shows that the store hands back the very same
    // object and not an equal copy.
    EXPECT_EQ(Db().GetData("k", std::shared_ptr<TestRecord>()), record);
    Db().ForceWriteSave();
    EXPECT_EQ(Restart().GetData("k", std::shared_ptr<TestRecord>())->stage, 9);
}

TEST_F(DatabaseStore, RemoveDataTakesTheKeyFromBothSetsAndIgnoresUnknownKeys) {
    Db().SetData("k", 1, true);
    Db().RemoveData("never-set");
    Db().RemoveData("k");
    EXPECT_FALSE(Db().HasKey("k"));
    EXPECT_FALSE(Db().IsSaved("k"));
    EXPECT_EQ(Db().SaveText(), "{}");
}

TEST_F(DatabaseStore, ResetEmptiesTheSaveButKeepsValuesReadableInThisRun) {
    Db().SetData("k", 1, true);
    Db().ForceWriteSave();
    // A preference unrelated to the store, to show that the reset clears more than the store's own
    // key.
    engine::PlayerPrefs::SetString("other_pref", "x");
    Db().ForceResetSave();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Database::PREFS_KEY));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("other_pref"));
    EXPECT_EQ(Db().GetData("k", 0), 1);
    EXPECT_TRUE(Db().SavedKeys().empty());

    Db().SetData("k", 2, true); // joins the now empty saved set again
    EXPECT_EQ(Db().SavedKeys(), std::vector<std::string>{"k"});
}

TEST_F(DatabaseStore, AKeptSlotReadsAndWritesAsGetAndSetDataDoAfterTheStoreLetsKeysGo) {
    struct Case {
        const char* what;
        void (*between)();
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case;
    // one that captured a local would not compile here.
    const Case cases[] = {
        {"nothing", [] {}},
        {"the key set directly", [] { Db().SetData("k", 5, false); }},
        {"the key set as another kind", [] { Db().SetData("k", std::int64_t{6}, false); }},
        {"the key removed", [] { Db().RemoveData("k"); }},
        {"another key removed", [] { Db().RemoveData("other"); }},
        {"the saved set reset", [] { Db().ForceResetSave(); }},
        {"the save read again", [] { Db().ForceReadSave(); }},
        {"a new run", [] { Restart(); }},
    };
    for (const Case& c : cases) {
        Db().SetData("other", 7, true);
        Db().ForceWriteSave();
        // Both slots are made before the step under test and used again after it, so they must
        // still reach the right entry once the store has dropped or replaced it.
        Database::Slot kept("k", true);
        Database::Slot memory("m", false);
        EXPECT_EQ(kept.Get(-1), -1) << c.what;
        EXPECT_FALSE(Db().HasKey("k")) << "reading an absent key adds none";
        kept.Set(1);
        memory.Set(1);
        c.between();
        // The expected value depends on the step: after k is set to 5 both sides give 5, after k
        // is removed both give -1.
        EXPECT_EQ(kept.Get(-1), Db().GetData("k", -1)) << c.what;
        kept.Set(2);
        memory.Set(3);
        EXPECT_EQ(kept.Get(0), 2) << c.what;
        EXPECT_EQ(Db().GetData("k", 0), 2) << c.what;
        EXPECT_TRUE(Db().IsSaved("k")) << c.what;
        EXPECT_EQ(Db().GetData("m", 0), 3) << c.what;
        EXPECT_FALSE(Db().IsSaved("m")) << c.what;
        // Both keys must go, since the next round begins by expecting k to be absent.
        Db().RemoveData("k");
        Db().RemoveData("m");
    }
}

TEST_F(DatabaseStore, ResetAlsoResetsThePlaytime) {
    GamePlaytimeController::Instance().PlayTime = 500;
    Db().ForceWriteSave();
    Db().ForceResetSave();
    EXPECT_EQ(GamePlaytimeController::Instance().PlayTime, 0);
    Db().ForceWriteSave();
    // The default of -1.0 differs from 0, so it tells a missing entry from a stored zero: the
    // forced save after a reset leaves no playtime entry.
    EXPECT_EQ(Restart().GetData(GamePlaytimeController::SAVE_KEY, -1.0), -1.0);
}

TEST_F(DatabaseStore, AForcedSaveStoresThePlaytimeFirst) {
    GamePlaytimeController::Instance().PlayTime = 12.5;
    Db().ForceWriteSave();
    EXPECT_EQ(Restart().GetData(GamePlaytimeController::SAVE_KEY, 0.0), 12.5);
    EXPECT_EQ(GamePlaytimeController::Instance().PlayTime, 12.5);
}

TEST_F(DatabaseStore, NoSaveAnywhereStartsAnEmptyStoreWithoutError) {
    engine::LogCapture log;
    Database& db = Restart();
    EXPECT_TRUE(db.SavedKeys().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DatabaseStore, ReadingDuringInitialisationReachesTheSameStore) {
    // The playtime controller reads the store while the store may be loading.
    Db().SetData(GamePlaytimeController::SAVE_KEY, 30.0, true);
    Db().ForceWriteSave();
    ForgetManagers();
    // The controller is asked before anything calls Db() again, so its own read has to bring the
    // store up.
    EXPECT_EQ(GamePlaytimeController::Instance().PlayTime, 30.0);
    EXPECT_TRUE(Database::HasInstance());
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

class DatabaseResources : public SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        previousRoot_ = engine::Resources::ContentRoot();
        std::filesystem::create_directories(dir_ + "/content/Data");
        WriteFile(dir_ + "/content/Data/records.json", R"([{"id":"a","stage":3},{"id":"b"}])");
        WriteFile(dir_ + "/content/Data/broken.json", R"([{"id":"a","stage":"three"}])");
        // Switched last, once both documents exist under the new root.
        engine::Resources::SetContentRoot(dir_ + "/content");
    }
    void TearDown() override {
        engine::Resources::SetContentRoot(previousRoot_);
        SaveStoreTest::TearDown();
    }
    std::filesystem::path previousRoot_;
};

TEST_F(DatabaseResources, JsonResourcesParseAsTheirTypeAndFaultsAreLoggedWithTheName) {
    auto records = Db().LoadJsonFromResources<std::vector<TestRecord>>("records");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].stage, 3);
    EXPECT_EQ(records[1].id, "b");

    engine::LogCapture log;
    EXPECT_TRUE(Db().LoadJsonFromResources<std::vector<TestRecord>>("broken").empty());
    // The fault is located by list index and then field name, so [0] is the first record. One bad
    // member makes the whole result empty.
    EXPECT_TRUE(log.Contains("Data/broken: [0]: stage: expected an integer", engine::LogLevel::Error));
    EXPECT_TRUE(Db().LoadJsonFromResources<std::vector<TestRecord>>("absent").empty());
    EXPECT_TRUE(log.Contains("Data/absent", engine::LogLevel::Error));
}

} // namespace
} // namespace game::testing
