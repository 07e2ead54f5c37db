// The save file on the device: its record, damage, interrupted writes, and
// the fallback to the preference copy.
#include "core/save/SaveRuntimeData.h"
#include "engine/io/AtomicFile.h"
#include "engine/util/Debug.h"
#include "tests/core/SaveStoreFixture.h"
#include "tests/core/SaveTestRecords.h"

namespace game::testing {
namespace {

class DatabaseFile : public SaveStoreTest {
protected:
    // The fault switch belongs to the process and not to the fixture, so it is cleared before the
    // base class cleans up.
    void TearDown() override {
        engine::AtomicFileFaults::Reset();
        SaveStoreTest::TearDown();
    }

    /// Saves a small store of several kinds; returns its text.
    std::string SaveSample(std::int32_t wallet) {
        // An integer, a flag and a list with one record, so that a reload also covers a nested
        // value. The returned text is what the file and the copy should both hold.
        Db().SetData("sc_wallet", wallet, true);
        Db().SetData("intro_story_loaded", true, true);
        Db().SetData("orders", std::make_shared<std::vector<TestRecord>>(1, SampleRecord("o", 1)), true);
        Db().ForceWriteSave();
        return Db().SaveText();
    }
};

TEST_F(DatabaseFile, TheFileHoldsOneRecordOfTheSaveText) {
    std::string text = SaveSample(5);
    std::string error;
    auto record = save::DecodeSaveRecord(ReadFile(SavePath()), error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->jsonValue, text);
    // The copy has no record around it: the preference is the same text that the file holds inside
    // its record.
    EXPECT_EQ(engine::PlayerPrefs::GetString(Database::PREFS_KEY), text);
}

TEST_F(DatabaseFile, ASaveSyncsTheDataFolderOnceForTheFileAndThePreferences) {
    // A first save, so the one that is counted replaces a file and a copy that already exist. The
    // counter runs for the whole process, so only its difference means anything.
    SaveSample(1);
    const unsigned long long before = engine::FolderSyncBatch::FolderSyncs();
    SaveSample(2);
    EXPECT_EQ(engine::FolderSyncBatch::FolderSyncs(), before + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(Database::PREFS_KEY), Db().SaveText());
}

// The refusals also fix the order of the checks: with a byte added at the end, the declared length
// is reported and not the end mark that is no longer last.
TEST_F(DatabaseFile, TheRecordReaderRefusesEverythingButTheExactLayout) {
    const std::string good = save::EncodeSaveRecord({"{\"a\":{\"value\":1}}"});
    // Changes one byte and keeps the size, so a case breaks a single part of an otherwise good
    // record.
    auto with = [&](std::size_t at, char c) {
        std::string bytes = good;
        bytes[at] = c;
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // Byte 8 belongs to the version, and bytes 12 to 15 hold the text length with the lowest byte
    // first. The text has 17 bytes, so 0xFF in byte 15 declares 0xFF000011, or 4278190097 bytes,
    // which must be refused against the real size.
    const std::vector<Case> cases = {
        {"empty", "", "too short"},
        {"another format", std::string(40, 'x'), "does not start with the save record mark"},
        {"newer version", with(8, 2), "format version 2"},
        {"length too long", with(12, char(good.size())), "declares"},
        {"length of 4 GiB", with(15, char(0xFF)), "declares"},
        {"damaged text", with(21, 'b'), "checksum"},
        {"damaged end mark", with(good.size() - 1, 'x'), "no end mark"},
        {"trailing bytes", good + "x", "declares"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(save::DecodeSaveRecord(c.bytes, error));
        // Looks for a fragment that names the reason, so the rest of the message may be reworded.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // The unchanged record must pass, or the refusals above would prove nothing.
    EXPECT_TRUE(save::DecodeSaveRecord(good, error));
    // 0xCBF43926 is the published check value of the common CRC-32 for these nine digits. The
    // second text, 17 bytes long, also covers an input longer than two blocks of eight.
    EXPECT_EQ(save::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(save::Crc32("1234567890abcdefg"), 0x5E8D3059u);
}

// Tries the lengths from 0 up to one byte short of the full record. A shortened file must never
// load in part: the result is the copy or an empty store.
TEST_F(DatabaseFile, AFileTruncatedAtEveryLengthLoadsThePreferenceCopyOrNothing) {
    SaveSample(77);
    const std::string bytes = ReadFile(SavePath());
    const std::string prefs = engine::PlayerPrefs::GetString(Database::PREFS_KEY);
    engine::Debug::SetEcho(false);
    for (bool withCopy : {true, false}) {
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE("length " + std::to_string(length) + (withCopy ? " with copy" : " alone"));
            // Without this, a file kept aside for one length would stay, and the next would go
            // under a further number.
            std::filesystem::remove(SavePath() + ".unreadable");
            WriteFile(SavePath(), bytes.substr(0, length));
            // The preferences are emptied before the copy is put back, so the rounds without a
            // copy do not find the one from SaveSample.
            engine::PlayerPrefs::DeleteAll();
            if (withCopy) StorePrefsCopy(prefs);
            engine::PlayerPrefs::Save();
            Database& db = Restart();
            if (withCopy) {
                EXPECT_EQ(db.GetData("sc_wallet", 0), 77);
                EXPECT_EQ(db.GetData("orders", std::shared_ptr<std::vector<TestRecord>>())->at(0),
                          SampleRecord("o", 1));
            } else {
                EXPECT_TRUE(db.SavedKeys().empty());
                EXPECT_FALSE(db.HasKey("sc_wallet"));
            }
        }
    }
    engine::Debug::SetEcho(true);
}

// While a good copy stands in, the damaged file is neither moved nor kept aside; it stays where it
// is until the next save writes over it.
TEST_F(DatabaseFile, AnUnreadableFileFallsBackToTheCopyAndIsReplacedByTheNextSave) {
    SaveSample(3);
    WriteFile(SavePath(), "garbage");
    engine::LogCapture log;
    Database& db = Restart();
    EXPECT_EQ(db.GetData("sc_wallet", 0), 3);
    EXPECT_TRUE(log.Contains("Could not read the save file", engine::LogLevel::Error));
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".unreadable"));
    db.ForceWriteSave();
    std::string error;
    EXPECT_TRUE(save::DecodeSaveRecord(ReadFile(SavePath()), error)) << error;
}

// With no copy to load, the damaged bytes are the last trace of the save, so they must be put
// aside before a save replaces them.
TEST_F(DatabaseFile, WithNoReadableCopyTheUnreadableFileIsKeptAsideBeforeTheNextSave) {
    WriteFile(SavePath(), "damaged one");
    engine::LogCapture log;
    Restart().SetData("k", 1, true);
    Db().ForceWriteSave();
    EXPECT_EQ(ReadFile(SavePath() + ".unreadable"), "damaged one");
    EXPECT_TRUE(log.Contains("it is kept as " + SavePath() + ".unreadable", engine::LogLevel::Error));

    // A second damaged file does not replace the first one kept aside; a
    // damaged preference copy is no copy either.
    WriteFile(SavePath(), "damaged two");
    StorePrefsCopy("{\"k\":");
    engine::PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(ReadFile(SavePath() + ".unreadable"), "damaged one");
    EXPECT_EQ(ReadFile(SavePath() + ".unreadable.2"), "damaged two");
}

// A valid record with an empty text is a save without values, so the copy with the wallet at 4
// must not stand in. A file of zero bytes is different: it has no record and falls back to the
// copy.
TEST_F(DatabaseFile, AFileHoldingAnEmptyTextCountsAsLoaded) {
    SaveSample(4);
    WriteFile(SavePath(), save::EncodeSaveRecord({""}));
    Database& db = Restart();
    EXPECT_TRUE(db.SavedKeys().empty());
    EXPECT_FALSE(db.HasKey("sc_wallet"));
}

TEST_F(DatabaseFile, AMissingFileLoadsThePreferenceCopy) {
    SaveSample(6);
    std::filesystem::remove(SavePath());
    EXPECT_EQ(Restart().GetData("sc_wallet", 0), 6);
}

TEST_F(DatabaseFile, AProcessKilledDuringTheFileWriteKeepsThePreviousSave) {
    SaveSample(10);
    // The bytes hold the wallet at 10. The store then has 20 in memory, which must not reach the
    // file.
    const std::string before = ReadFile(SavePath());
    Db().SetData("sc_wallet", 20, true);
    // Stop the write after the temporary file, as a kill at that moment would.
    engine::AtomicFileFaults::StopAfterTempWrite(true);
    engine::Debug::SetEcho(false);
    Db().SaveBinaryAndPrefs();
    engine::Debug::SetEcho(true);
    EXPECT_EQ(ReadFile(SavePath()), before);

    // The process died before it could write the preference copy.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    Database& db = Restart();
    EXPECT_EQ(db.GetData("sc_wallet", 0), 10);
    db.SetData("sc_wallet", 30, true);
    db.ForceWriteSave(); // the leftover temporary file does not stop the next save
    EXPECT_EQ(Restart().GetData("sc_wallet", 0), 30);
}

TEST_F(DatabaseFile, AFailedFileWriteIsLoggedAndThePreferenceCopyIsStillWritten) {
    SaveSample(1);
    Db().SetData("sc_wallet", 2, true);
    std::filesystem::remove(SavePath());
    // A file cannot take the place of a folder of the same name, so the write fails for a real
    // reason and needs no fault switch.
    std::filesystem::create_directory(SavePath()); // a folder where the file should be
    engine::LogCapture log;
    EXPECT_EQ(Db().lastSaveError(), "");
    const int saves = Db().forcedSaves();
    // A failed save does not throw. The caller learns of it from lastSaveError, and the attempt
    // still counts in forcedSaves.
    EXPECT_NO_THROW(Db().ForceWriteSave());
    EXPECT_TRUE(log.Contains("Could not write the save file " + SavePath(), engine::LogLevel::Error));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Database::PREFS_KEY), Db().SaveText());
    // Reported to whoever forced the save, so a failed save never reads as saved.
    EXPECT_EQ(Db().forcedSaves(), saves + 1);
    // rfind with position 0 tests whether the message starts with this text. What follows the
    // colon is the cause, which is not compared.
    EXPECT_EQ(Db().lastSaveError().rfind("Could not write the save file " + SavePath() + ": ", 0), 0u)
        << Db().lastSaveError();
    std::filesystem::remove_all(SavePath());
    Db().ForceWriteSave();
    EXPECT_EQ(Db().lastSaveError(), "") << "the next save that reaches the device clears it";
    EXPECT_EQ(Restart().GetData("sc_wallet", 0), 2);
}

// The 9 is in memory and was never written, so reading the device again drops it and brings back
// 8.
TEST_F(DatabaseFile, ForceReadSaveLoadsWhatIsOnTheDeviceAgain) {
    SaveSample(8);
    Db().SetData("sc_wallet", 9, true);
    Db().ForceReadSave();
    EXPECT_EQ(Db().GetData("sc_wallet", 0), 8);
}

TEST_F(DatabaseFile, AnOverlyNestedTextIsRefusedBeforeItCanBeWrittenBack) {
    // The brackets match, so the text is refused for its depth and not for bad syntax. At 100000
    // levels, code that calls itself once a level could run out of stack, so the depth has to be
    // checked before such code sees the text.
    StorePrefsCopy("{\"k\":{\"value\":" + std::string(100000, '[') + std::string(100000, ']') + "}}");
    engine::LogCapture log;
    Database& db = Restart();
    // The text is refused as a whole, so the key is missing and does not come back as an empty
    // value.
    EXPECT_FALSE(db.HasKey("k"));
    EXPECT_TRUE(log.Contains("nested deeper", engine::LogLevel::Error));
    EXPECT_NO_THROW(db.ForceWriteSave());
}

} // namespace
} // namespace game::testing
