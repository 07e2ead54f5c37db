// Saves the store cannot take as they are: too large or too deep to write,
// values with entries that fail their read, files of another format, an
// unreadable preference copy, and what killed writes leave behind. Nothing the
// player saved is lost without a copy.
#include <functional>
#include <map>
#include <set>
#include <unistd.h>

#include "core/save/SaveRuntimeData.h"
#include "core/save/SaveText.h"
#include "engine/io/AtomicFile.h"
#include "engine/util/Debug.h"
#include "tests/core/SaveStoreFixture.h"
#include "tests/core/SaveTestRecords.h"

namespace game::testing {

/// A record that holds more of itself: a save as deep as the game likes.
struct Nest {
    // Every Nest adds two levels to the save text, an object and the list inside it, so a chain of
    // records reaches a nesting limit in about half as many steps.
    std::vector<Nest> inner;
};
SAVE_RECORD(Nest, inner)

namespace {

// Lists, maps and sets are read from the store as shared pointers. The tests pass an empty one as
// the default, so a null result means that the value as a whole was not read, while a value with
// some entries left out still comes back non-null.
template <class T> using Ptr = std::shared_ptr<T>;

// Adds helpers that put a save on the device in its two forms and read back what the store left
// there: the file is an encoded record, while the preference copy is the bare text.
class SaveDamage : public SaveStoreTest {
protected:
    // Runs even when an ASSERT ends a test early, so a write fault switched on by one test cannot
    // reach the next.
    void TearDown() override {
        engine::AtomicFileFaults::Reset();
        SaveStoreTest::TearDown();
    }

    /// The saved value of `key` in the save text on the device (the file).
    save::Json SavedValue(const std::string& key) const {
        // Reads the device and not the store's memory, so it shows what the last write really
        // left. A key that is not in the save gives a default-made Json.
        std::string error;
        auto record = save::DecodeSaveRecord(ReadFile(SavePath()), error);
        EXPECT_TRUE(record) << error;
        // An ASSERT cannot be used in a function that returns a value, so the failed read is
        // recorded by the EXPECT above and the function then leaves by itself.
        if (!record) return nullptr;
        const save::Json root = save::Json::parse(record->jsonValue);
        return root.contains(key) ? root[key]["value"] : save::Json();
    }

    /// Puts a save holding `text` on the device: as the file, as the preference copy, or both.
    void PutSave(const std::string& text, bool file, bool copy) {
        // Nothing already on the device is cleared here. A caller that wants the copy alone has to
        // remove the save file first.
        if (file) WriteFile(SavePath(), save::EncodeSaveRecord({text}));
        if (copy) StorePrefsCopy(text);
    }

    /// The text a save file holds.
    static std::string TextOf(const std::string& path) {
        // A file that cannot be decoded fails the test and gives an empty text. Use it for files
        // that hold a valid record, and ReadFile for bytes kept aside raw.
        std::string error;
        auto record = save::DecodeSaveRecord(ReadFile(path), error);
        EXPECT_TRUE(record) << path << ": " << error;
        return record ? record->jsonValue : "";
    }

    // The suffix is added to the whole save path, such as ".damaged-1" or ".unreadable.2".
    bool Exists(const std::string& suffix) const { return std::filesystem::exists(SavePath() + suffix); }
};

// ---- the limits a save is read with are kept when it is written

struct LimitCase {
    const char* name;
    std::function<void(Database&)> grow; // makes the next save go beyond a limit
    // The end of the logged refusal, up to the "; the last good save stays on the device" that the
    // test adds.
    std::string reason;
};

// A save is refused as a whole: neither the file nor the preference copy may change, the error
// must reach the caller, and the next start must find the values of the save before it.
TEST_F(SaveDamage, ASaveBeyondWhatCanBeReadBackIsRefusedAndTheLastGoodSaveStays) {
    auto nested = [](int levels) {
        auto top = std::make_shared<Nest>();
        // The pointer stays valid while the chain grows, because a list here gets one element and
        // is never enlarged again; the next element goes into that new record's own list.
        Nest* at = top.get();
        for (int i = 0; i < levels; ++i)
            at = &at->inner.emplace_back();
        return top;
    };
    // For the first case, nested(64) gives the top record and 64 inside it. That is 65 objects
    // with at least 64 lists between them, so 129 levels or more against a limit of 128, before
    // counting the levels of the save around the value.
    const std::vector<LimitCase> cases = {
        {"nested deeper than a save may be",
         [&](Database& db) { db.SetData("deep", nested(save::kMaxSaveNesting / 2), true); },
         "the save text is nested deeper than 128 levels"},
        {"longer than a save may be",
         [](Database& db) {
             // The letters alone fill the limit, so the quotes, the key and the other values take
             // the text beyond it.
             db.SetData("long", std::make_shared<std::string>(save::kMaxSaveTextBytes, 'a'), true);
         },
         "more than the 268435456 a save may hold"},
        {"a copy the preferences file cannot hold",
         [](Database& db) {
             // The save text is short here, so its own limit is not what refuses it. The other
             // preference takes 268434456 bytes, which fits, and the 2000 letters of the copy
             // bring the sum to 268436456, 1000 over the limit.
             engine::PlayerPrefs::SetString("other",
                                            std::string(engine::PlayerPrefs::kMaxFileBytes - 1000, 'o'));
             db.SetData("long", std::make_shared<std::string>(2000, 'a'), true);
         },
         "its copy would make the stored preferences larger than the 268435456 bytes they may hold"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Database& db = Restart();
        db.SetData("sc_wallet", 5, true);
        db.ForceWriteSave();
        // Both are taken after a good save with the wallet at 5 and before anything grows, as the
        // state that the refused save must leave untouched.
        const std::string file = ReadFile(SavePath());
        const std::string prefs = ReadFile(engine::PlayerPrefs::FilePath());

        // A small valid change goes along with the oversized one. Finding 5 after the restart then
        // proves that no part of the refused save was written.
        db.SetData("sc_wallet", 6, true);
        c.grow(db);
        // Started after the good save, so the messages checked below come from the refused one.
        engine::LogCapture log;
        db.ForceWriteSave();
        EXPECT_TRUE(log.Contains("The save is refused: ", engine::LogLevel::Error));
        EXPECT_TRUE(
            log.Contains(c.reason + "; the last good save stays on the device", engine::LogLevel::Error))
            << (log.Entries().empty() ? "" : log.Entries().back().message);
        EXPECT_NE(db.lastSaveError(), "") << "reported to whoever forced the save";
        // Compared inside EXPECT_TRUE so that a mismatch does not print the whole contents of both
        // files.
        EXPECT_TRUE(ReadFile(SavePath()) == file) << "the file is left as it was";
        EXPECT_TRUE(ReadFile(engine::PlayerPrefs::FilePath()) == prefs) << "and so is its copy";

        // A refusal is no damage: the old save loads as usual, and nothing is set aside for the
        // save or for the preferences.
        Database& next = Restart();
        EXPECT_EQ(next.GetData("sc_wallet", 0), 5);
        EXPECT_FALSE(Exists(".unreadable"));
        EXPECT_FALSE(std::filesystem::exists(engine::PlayerPrefs::FilePath() + ".damaged-1"));
    }
}

// ---- one bad entry costs that entry, not the whole value

struct DroppedCase {
    const char* name;
    const char* json;
    // An ASSERT inside this function leaves just the function, so the checks on the log and the
    // next save still run after it.
    std::function<void(Database&)> read; // reads "k" and checks what is kept
    std::vector<std::string> logged;     // one line an entry left out
    // Null for the cases with records, where the text written back is not compared.
    const char* written;                 // what the next save writes for "k"
};

// Values are checked when they are read with a type, not when the save is loaded. The paths in the
// messages count positions in the saved value, before anything is left out.
TEST_F(SaveDamage, OnlyTheEntriesThatFailTheirReadAreLeftOutEachLoggedWithTheKey) {
    const std::vector<DroppedCase> cases = {
        {"an item count out of range",
         R"({"wood":12,"stone":4294967296,"meat":3})",
         [](Database& db) {
             // 4294967296 is 2 to the power of 32, above the int32 maximum of 2147483647. Cut down
             // to 32 bits it would turn into 0 stones, so it has to be refused and not converted.
             auto items = db.GetData("k", Ptr<std::map<std::string, std::int32_t>>());
             ASSERT_TRUE(items);
             EXPECT_EQ(*items, (std::map<std::string, std::int32_t>{{"wood", 12}, {"meat", 3}}));
         },
         {R"(["stone"]: integer 4294967296 is out of range with key k; the entry is left out)"},
         R"({"meat":3,"wood":12})"},
        {"a negative in a list of unsigned numbers",
         "[1,-1,2]",
         [](Database& db) {
             // Converted without a check, -1 would become 4294967295. It is dropped and the list
             // closes up, so 2 moves from position 2 to position 1.
             auto list = db.GetData("k", Ptr<std::vector<std::uint32_t>>());
             ASSERT_TRUE(list);
             EXPECT_EQ(*list, (std::vector<std::uint32_t>{1, 2}));
         },
         {"[1]: integer -1 is out of range with key k; the entry is left out"},
         "[1,2]"},
        {"a record with a field of the wrong kind",
         R"([{"id":"a","stage":"two"},{"id":"b","stage":2}])",
         [](Database& db) {
             // The bad stage is a plain field and not an entry of a list or map, so the smallest
             // entry that can be left out is the whole record "a".
             auto list = db.GetData("k", Ptr<std::vector<TestRecord>>());
             ASSERT_TRUE(list);
             ASSERT_EQ(list->size(), 1u);
             EXPECT_EQ((*list)[0].id, "b");
         },
         {"[0]: stage: expected an integer, found a string with key k; the entry is left out"},
         nullptr},
        {"entries inside a record",
         R"([{"id":"a","upgrades":[1,"x",3],"slots":{"x":{"index":1},"4":{"index":4}}}])",
         [](Database& db) {
             // Here the damage sits in containers within the record, so the record itself survives
             // and loses one upgrade and one slot. The slot map has integer keys, which the save
             // writes as text: "4" can be read back and "x" cannot.
             auto list = db.GetData("k", Ptr<std::vector<TestRecord>>());
             ASSERT_TRUE(list);
             ASSERT_EQ(list->size(), 1u);
             EXPECT_EQ((*list)[0].upgrades, (std::vector<std::int32_t>{1, 3}));
             ASSERT_EQ((*list)[0].slots.size(), 1u);
             EXPECT_EQ((*list)[0].slots.at(4).index, 4);
         },
         {"[0].upgrades[1]: expected an integer, found a string with key k; the entry is left out",
          R"([0].slots["x"]: map key "x" is not an integer with key k; the entry is left out)"},
         nullptr},
        {"a text among texts of a set",
         R"(["a",1,"b"])",
         [](Database& db) {
             auto set = db.GetData("k", Ptr<std::set<std::string>>());
             ASSERT_TRUE(set);
             EXPECT_EQ(*set, (std::set<std::string>{"a", "b"}));
         },
         {"[1]: expected a string, found an integer with key k; the entry is left out"},
         R"(["a","b"])"},
    };
    for (const DroppedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With no save file the store has to start from the preference copy written next, so the
        // case's value is what gets loaded.
        std::filesystem::remove(SavePath());
        StorePrefsCopy(std::string("{\"k\":{\"value\":") + c.json + "}}");
        Database& db = Restart();
        // Opened between the start and the read, so the error count below covers the typed read
        // and nothing the start may have logged.
        engine::LogCapture log;
        c.read(db);
        for (const std::string& line : c.logged)
            EXPECT_TRUE(log.Contains(line, engine::LogLevel::Error)) << line;
        // Together with the search for each line, the equal count shows that no further error was
        // logged, for example for an entry that was kept.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.logged.size());
        // The key is listed once, even in the case where two of its entries were left out.
        EXPECT_EQ(db.DamagedKeys(), std::vector<std::string>{"k"});
        db.ForceWriteSave();
        // What is written is the value without its bad entries: [1,-1,2] on the device becomes
        // [1,2].
        if (c.written) {
            EXPECT_EQ(SavedValue("k"), save::Json::parse(c.written));
        }
    }
}

// ---- a save whose values fail their read is kept as loaded before it is replaced

struct DamagedCase {
    const char* name;
    const char* text;                    // the save on the device
    std::function<void(Database&)> read; // the game's read of it
};

// The damaged text must outlive the save that replaces it. It is kept under ".damaged-1" when the
// first save after the failed read is made, and later saves and starts must not add more copies.
TEST_F(SaveDamage, ASaveWithValuesThatFailTheirReadIsKeptAsideOnceBeforeTheNextSaveReplacesIt) {
    const std::vector<DamagedCase> cases = {
        {"a text where a level belongs", R"({"b_level_7":{"value":"two"},"sc_wallet":{"value":3}})",
         [](Database& db) { EXPECT_EQ(db.GetData("b_level_7", std::int32_t{0}), 0); }},
        {"an item count out of range",
         R"({"inventory":{"value":{"wood":4294967296,"meat":2}},"sc_wallet":{"value":3}})",
         [](Database& db) {
             // The wood is dropped and the meat stays. A value that was read in part counts as
             // damaged just like one that could not be read at all.
             auto items = db.GetData("inventory", Ptr<std::map<std::string, std::int32_t>>());
             ASSERT_TRUE(items);
             EXPECT_EQ(items->size(), 1u);
         }},
    };
    for (const DamagedCase& c : cases) {
        for (const char* device : {"file and copy", "copy only"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + device);
            // Leftovers of the previous round would spoil this one: an old ".damaged-1" would
            // already satisfy the check below, and an old save file would be loaded in the "copy
            // only" round.
            std::filesystem::remove(SavePath());
            for (int n = 1; n <= 3; ++n)
                std::filesystem::remove(SavePath() + ".damaged-" + std::to_string(n));
            PutSave(c.text, std::string(device) == "file and copy", true);

            Database& db = Restart();
            // The read has to come before the save, since it is what finds the bad value.
            c.read(db);
            EXPECT_FALSE(Exists(".damaged-1")) << "nothing is written before a save";
            db.SetData("sc_wallet", 4, true);
            engine::LogCapture log;
            db.ForceWriteSave();
            ASSERT_TRUE(Exists(".damaged-1"));
            // The kept text still has the wallet at 3, although 4 was set before the save, so it
            // is the text as loaded and not a new one made from the store. It is a full save
            // record in the "copy only" round too.
            EXPECT_EQ(TextOf(SavePath() + ".damaged-1"), c.text) << "the save as loaded";
            EXPECT_TRUE(log.Contains("the save as loaded is kept as " + SavePath() + ".damaged-1",
                                     engine::LogLevel::Warning));
            EXPECT_EQ(SavedValue("sc_wallet"), 4) << "and the save goes on";
            db.ForceWriteSave();
            EXPECT_FALSE(Exists(".damaged-2")) << "once";

            // The text is written back as it was and fails again at every start;
            // one copy of it is enough.
            Database& next = Restart();
            // The text loaded now has the wallet at 4 while ".damaged-1" has 3. The two differ,
            // and still no second copy may appear.
            c.read(next);
            next.ForceWriteSave();
            EXPECT_FALSE(Exists(".damaged-2"));
        }
    }
}

TEST_F(SaveDamage, AValueThatFailsAfterASaveIsStillKeptAsLoaded) {
    // The first save comes while nothing has read b_level_7, so the bad value is still unknown
    // then. When the read fails later, the save after it must still put "two" aside.
    PutSave(R"({"b_level_7":{"value":"two"},"sc_wallet":{"value":3}})", true, true);
    Database& db = Restart();
    db.ForceWriteSave(); // the camp saves as it starts, before every building has read its level
    EXPECT_EQ(db.GetData("b_level_7", std::int32_t{0}), 0);
    db.ForceWriteSave();
    EXPECT_EQ(save::Json::parse(TextOf(SavePath() + ".damaged-1"))["b_level_7"]["value"], "two");
}

// ---- files the store cannot read are kept aside, whatever else it can read

TEST_F(SaveDamage, ASaveFileOfAnotherFormatVersionIsKeptAsideWhenTheCopyStandsIn) {
    // The copy holds 5 and the newer file 900, so the wallet read after the start tells which of
    // them was used.
    Db().SetData("sc_wallet", 5, true);
    Db().ForceWriteSave();
    std::string newer = save::EncodeSaveRecord({R"({"sc_wallet":{"value":900}})"});
    newer[8] = 2; // written by a build of a later format
    WriteFile(SavePath(), newer);

    engine::LogCapture log;
    Database& db = Restart();
    EXPECT_EQ(db.GetData("sc_wallet", 0), 5) << "the copy stands in";
    // The bytes are compared raw, because this reader refuses the record and could not decode it.
    EXPECT_EQ(ReadFile(SavePath() + ".unreadable"), newer);
    EXPECT_TRUE(log.Contains("is of save format version 2, which this game (1) cannot read; it is kept as " +
                                 SavePath() + ".unreadable and the game goes on from the stored copy",
                             engine::LogLevel::Error));
    // This save replaces the newer file at the normal path; the one kept aside must come through
    // unchanged.
    db.ForceWriteSave();
    EXPECT_EQ(ReadFile(SavePath() + ".unreadable"), newer);
}

// A copy that cannot be parsed is all that is left of the player's save, so it goes into a file of
// its own. It takes the next free name when an unreadable save file has used the first one.
TEST_F(SaveDamage, AnUnreadablePreferenceCopyIsKeptAsideOnce) {
    struct Case {
        const char* name;
        bool damagedFile;
    };
    for (const Case c : {Case{"with no save file", false}, Case{"with an unreadable save file", true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SavePath());
        // The names are numbered as they are taken, so files from the previous round would shift
        // the names expected in this one.
        for (const char* suffix : {".unreadable", ".unreadable.2", ".unreadable.3"})
            std::filesystem::remove(SavePath() + suffix);
        if (c.damagedFile) WriteFile(SavePath(), "damaged");
        // Cut off before its two closing braces, as text that was not stored to its end would be.
        StorePrefsCopy("{\"sc_wallet\":{\"value\":7");

        engine::LogCapture log;
        Database& db = Restart();
        EXPECT_TRUE(db.SavedKeys().empty());
        const std::string copy = c.damagedFile ? ".unreadable.2" : ".unreadable";
        // The copy is bare text in the preferences but is kept as a save record, so it is decoded
        // here. The damaged file is kept byte for byte and compared raw further down.
        EXPECT_EQ(TextOf(SavePath() + copy), "{\"sc_wallet\":{\"value\":7");
        EXPECT_TRUE(log.Contains("The stored preference save_runtime_data could not be read; it is kept as " +
                                     SavePath() + copy,
                                 engine::LogLevel::Error));
        if (c.damagedFile) {
            EXPECT_EQ(ReadFile(SavePath() + ".unreadable"), "damaged");
        }

        // The game quits before it saves: the next start finds the same copy and keeps no second one.
        Restart();
        // The name tested is the one that another copy would take next, in either case.
        EXPECT_FALSE(Exists(c.damagedFile ? ".unreadable.3" : ".unreadable.2"));
        Db().SetData("sc_wallet", 1, true);
        Db().ForceWriteSave();
        EXPECT_EQ(TextOf(SavePath() + copy), "{\"sc_wallet\":{\"value\":7");
    }
}

// ---- what a killed write leaves behind

TEST_F(SaveDamage, TheTemporaryFileOfAKilledWriteIsRemovedAtTheNextStart) {
    Db().SetData("sc_wallet", 1, true);
    Db().ForceWriteSave();
    // The next write makes its temporary file and then stops before that file takes the place of
    // the save. The echo is off just around it, to keep the expected error out of the test output.
    engine::AtomicFileFaults::StopAfterTempWrite(true);
    engine::Debug::SetEcho(false);
    Db().SaveBinaryAndPrefs();
    engine::Debug::SetEcho(true);
    // Searches the test's data folder itself, without its subfolders, and knows the files by the
    // name pattern of the atomic writer.
    auto temporary = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (engine::IsAtomicTempFileName(entry.path().filename().string()))
                names.push_back(entry.path().string());
        return names;
    };
    const std::vector<std::string> left = temporary();
    // Ends the test here if nothing was left, since left[0] is used in the log check below.
    ASSERT_EQ(left.size(), 1u) << "the killed write's temporary file";

    engine::LogCapture log;
    Restart();
    EXPECT_TRUE(temporary().empty());
    EXPECT_TRUE(log.Contains("Removed " + left[0] + ", left behind by a write that did not finish"));
    // The cleanup takes the temporary file alone; the save from before the killed write still
    // loads.
    EXPECT_EQ(Db().GetData("sc_wallet", 0), 1);
}

} // namespace
} // namespace game::testing
