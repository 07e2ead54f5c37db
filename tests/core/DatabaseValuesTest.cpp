// Values of every kind the game keeps, through a save and the next run, and
// the typed reading of values read back from the device.
#include <cfloat>
#include <functional>
#include <limits>
#include <set>
#include <unordered_set>

#include "engine/util/Debug.h"
#include "tests/core/SaveStoreFixture.h"
#include "tests/core/SaveTestRecords.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
// Lists, sets, maps and records go into the store through shared pointers, so the owner and the
// store can work on one live object.
template <class T> using Ptr = std::shared_ptr<T>;
// T has to be named by the caller. A braced list cannot be deduced for A, which is why the cases
// below build the container first and pass it in.
template <class T, class... A> Ptr<T> Make(A&&... a) {
    return std::make_shared<T>(std::forward<A>(a)...);
}

// Both steps take the store as an argument because the one that is checked belongs to a later run
// than the one that was set. They are std::function and not plain pointers, since the date-time
// cases capture a value.
struct RoundTripCase {
    const char* name;
    std::function<void(Database&)> set;   // stores the value under "k" with the save flag
    std::function<void(Database&)> check; // reads "k" in the next run
};

RoundTripCase DateTimeCase(const char* name, DateTimeKind kind) {
    // There are 10,000,000 ticks in a second, and this count ends in 1,234,567, so the time has a
    // fraction of .1234567 seconds. All seven digits are in use, and a writer that stopped at
    // milliseconds would lose some.
    const DateTime when = DateTime::FromTicks(638'500'000'001'234'567, kind);
    // The date-time is captured by value, as the case is used long after this function has
    // returned.
    return {name, [when](Database& db) { db.SetData("k", when, true); },
            [when](Database& db) {
                auto t = db.GetData("k", DateTime());
                // Ticks and kind are checked apart, so a time that keeps its clock value but
                // changes from UTC to local still fails.
                EXPECT_EQ(t.Ticks(), when.Ticks());
                EXPECT_EQ(t.Kind(), when.Kind());
            }};
}

// Every kind the store must hold, as the game's owners store them.
std::vector<RoundTripCase> RoundTripCases() {
    // The numbers sit at the edges of their types. The lowest int64 has no positive counterpart,
    // so it cannot be read as a positive number and then negated. For 7.038531e-26f, reading the
    // text as a double and then narrowing it can land on a neighbouring float, so the reader has
    // to round to a float directly.
    return {
        {"bool", [](Database& db) { db.SetData("k", true, true); },
         [](Database& db) { EXPECT_TRUE(db.GetData("k", false)); }},
        {"int32", [](Database& db) { db.SetData("k", std::int32_t{-2'000'000'000}, true); },
         [](Database& db) { EXPECT_EQ(db.GetData("k", 0), -2'000'000'000); }},
        {"int64", [](Database& db) { db.SetData("k", std::numeric_limits<std::int64_t>::min(), true); },
         [](Database& db) {
             EXPECT_EQ(db.GetData("k", std::int64_t{0}), std::numeric_limits<std::int64_t>::min());
         }},
        {"float", [](Database& db) { db.SetData("k", 0.1f, true); },
         [](Database& db) { EXPECT_EQ(db.GetData("k", 0.0f), 0.1f); }},
        {"float smallest",
         [](Database& db) { db.SetData("k", std::numeric_limits<float>::denorm_min(), true); },
         [](Database& db) { EXPECT_EQ(db.GetData("k", 0.0f), std::numeric_limits<float>::denorm_min()); }},
        {"float that double rounding misses", [](Database& db) { db.SetData("k", 7.038531e-26f, true); },
         [](Database& db) { EXPECT_EQ(db.GetData("k", 0.0f), 7.038531e-26f); }},
        {"float largest", [](Database& db) { db.SetData("k", -FLT_MAX, true); },
         [](Database& db) { EXPECT_EQ(db.GetData("k", 0.0f), -FLT_MAX); }},
        DateTimeCase("date-time unspecified", DateTimeKind::Unspecified),
        DateTimeCase("date-time utc", DateTimeKind::Utc),
        DateTimeCase("date-time local", DateTimeKind::Local),
        {"enumeration", [](Database& db) { db.SetData("k", TestRarity::Legendary, true); },
         [](Database& db) { EXPECT_EQ(db.GetData("k", TestRarity::Common), TestRarity::Legendary); }},
        {"text", [](Database& db) { db.SetData("k", "caf\xC3\xA9 \"quoted\"\n", true); },
         [](Database& db) { EXPECT_EQ(db.GetData("k", ""), "caf\xC3\xA9 \"quoted\"\n"); }},
        {"list of texts",
         [](Database& db) {
             // The empty second text checks that an empty element is kept and not dropped.
             db.SetData("k", Make<std::vector<std::string>>(std::vector<std::string>{"dino_c_0", ""}), true);
         },
         [](Database& db) {
             // The type of the default selects the type that is read, so a null pointer of the
             // right type is enough to ask for a list.
             auto v = db.GetData("k", Ptr<std::vector<std::string>>());
             // A failed ASSERT leaves only this lambda, which is enough to keep the null pointer
             // from being dereferenced below.
             ASSERT_TRUE(v);
             // The extra parentheses are needed because the macro would otherwise split its
             // arguments at the comma inside the braces.
             EXPECT_EQ(*v, (std::vector<std::string>{"dino_c_0", ""}));
         }},
        {"list of uint32",
         [](Database& db) {
             // 4,294,967,295 is the largest uint32 and about twice the largest int32, so an
             // element that passed through a signed 32-bit integer would not survive.
             db.SetData("k", Make<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{0, 4'294'967'295u}),
                        true);
         },
         [](Database& db) {
             auto v = db.GetData("k", Ptr<std::vector<std::uint32_t>>());
             ASSERT_TRUE(v);
             EXPECT_EQ(*v, (std::vector<std::uint32_t>{0, 4'294'967'295u}));
         }},
        {"set of texts",
         [](Database& db) {
             db.SetData("k", Make<std::unordered_set<std::string>>(std::unordered_set<std::string>{"a", "b"}),
                        true);
         },
         [](Database& db) {
             auto v = db.GetData("k", Ptr<std::unordered_set<std::string>>());
             ASSERT_TRUE(v);
             // Unordered sets compare equal whatever their order. The test that runs these cases
             // is stricter, as it also expects the same text after a second restart.
             EXPECT_EQ(*v, (std::unordered_set<std::string>{"a", "b"}));
         }},
        {"map of text to int32",
         [](Database& db) {
             db.SetData("k",
                        Make<std::map<std::string, std::int32_t>>(
                            std::map<std::string, std::int32_t>{{"wood", 12}, {"stone", -3}}),
                        true);
         },
         [](Database& db) {
             auto v = db.GetData("k", Ptr<std::map<std::string, std::int32_t>>());
             ASSERT_TRUE(v);
             EXPECT_EQ(*v, (std::map<std::string, std::int32_t>{{"wood", 12}, {"stone", -3}}));
         }},
        {"map of text to record",
         [](Database& db) {
             db.SetData("k",
                        Make<std::map<std::string, TestRecord>>(
                            std::map<std::string, TestRecord>{{"raptor", SampleRecord("raptor", 1)}}),
                        true);
         },
         [](Database& db) {
             auto v = db.GetData("k", Ptr<std::map<std::string, TestRecord>>());
             ASSERT_TRUE(v);
             EXPECT_EQ(*v, (std::map<std::string, TestRecord>{{"raptor", SampleRecord("raptor", 1)}}));
         }},
        {"list of records",
         [](Database& db) {
             db.SetData("k",
                        Make<std::vector<TestRecord>>(
                            std::vector<TestRecord>{SampleRecord("a", 0), SampleRecord("b", 3)}),
                        true);
         },
         [](Database& db) {
             auto v = db.GetData("k", Ptr<std::vector<TestRecord>>());
             ASSERT_TRUE(v);
             EXPECT_EQ(*v, (std::vector<TestRecord>{SampleRecord("a", 0), SampleRecord("b", 3)}));
         }},
        {"one record", [](Database& db) { db.SetData("k", Make<TestRecord>(SampleRecord("boss", 5)), true); },
         [](Database& db) {
             auto v = db.GetData("k", Ptr<TestRecord>());
             ASSERT_TRUE(v);
             // The expected record is built anew from the same arguments, so SampleRecord has to
             // give equal records for equal arguments.
             EXPECT_EQ(*v, SampleRecord("boss", 5));
         }},
    };
}

class DatabaseRoundTrip : public SaveStoreTest {};

TEST_F(DatabaseRoundTrip, EveryKindSurvivesTheNextRunFromTheFileAndFromThePreferenceCopy) {
    for (const auto& c : RoundTripCases()) {
        for (bool fromPrefs : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromPrefs ? " (preference copy)" : " (file)"));
            // The managers, the preferences and the file are all cleared for each pass, so a value
            // found later can only come from this case's own save and not from the one before.
            ForgetManagers();
            engine::PlayerPrefs::DeleteAll();
            std::filesystem::remove(SavePath());
            c.set(Db());
            Db().ForceWriteSave();
            // A forced save leaves a file and a preference copy. With the file deleted, the next
            // run has only the copy to read.
            if (fromPrefs) std::filesystem::remove(SavePath());
            // The capture starts after the save, so it counts errors from the restart and the
            // typed read alone.
            engine::LogCapture log;
            c.check(Restart());
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
            // Converted once, the value is written back in the same form.
            std::string text = Db().SaveText();
            c.check(Restart());
            // The first text was taken after check had converted the loaded value to its type.
            // Equal text after another restart and conversion shows that the form is stable and
            // does not drift from run to run.
            EXPECT_EQ(Db().SaveText(), text);
        }
    }
}

// The json member holds the value's text alone; the key and the value wrapper are added where the
// cases are compared.
struct JsonFormCase {
    const char* name;
    std::function<void(Database&)> set;
    const char* json;
};

TEST_F(DatabaseRoundTrip, ValuesAreWrittenInTheirCompactUntypedForms) {
    // A whole float keeps its .0, so the text still shows a real number and not an integer. Floats
    // get the fewest digits that identify them: 0.1f is really about 0.10000000149 but is written
    // as 0.1. The int64 case is 2^53 + 1, which a double cannot hold, so integers must not pass
    // through one on their way to the text.
    const std::vector<JsonFormCase> cases = {
        {"true", [](Database& db) { db.SetData("k", true, true); }, "true"},
        {"int32", [](Database& db) { db.SetData("k", -7, true); }, "-7"},
        {"int64", [](Database& db) { db.SetData("k", std::int64_t{9'007'199'254'740'993}, true); },
         "9007199254740993"},
        {"whole float", [](Database& db) { db.SetData("k", 3.0f, true); }, "3.0"},
        {"float tenth", [](Database& db) { db.SetData("k", 0.1f, true); }, "0.1"},
        {"float half", [](Database& db) { db.SetData("k", 35.5f, true); }, "35.5"},
        {"float negative zero", [](Database& db) { db.SetData("k", -0.0f, true); }, "-0.0"},
        {"float 2^24", [](Database& db) { db.SetData("k", 16777216.0f, true); }, "16777216.0"},
        {"float large", [](Database& db) { db.SetData("k", 1e20f, true); }, "1e+20"},
        {"float smallest",
         [](Database& db) { db.SetData("k", std::numeric_limits<float>::denorm_min(), true); }, "1e-45"},
        {"float largest", [](Database& db) { db.SetData("k", FLT_MAX, true); }, "3.4028235e+38"},
        {"date-time unspecified",
         [](Database& db) {
             // A zero fraction is left out altogether, and an unspecified kind gets no suffix.
             db.SetData("k", DateTime(2024, 3, 9, 7, 5, 1, DateTimeKind::Unspecified), true);
         },
         "\"2024-03-09T07:05:01\""},
        {"date-time utc fraction",
         [](Database& db) {
             // 1,230,000 ticks are 0.123 seconds; the fraction drops its trailing zeros, giving
             // .123 and not .1230000, and UTC adds the Z. Only the ticks of the inner date-time
             // are used, so its kind does not matter.
             db.SetData(
                 "k",
                 DateTime::FromTicks(DateTime(2024, 3, 9, 7, 5, 1).Ticks() + 1'230'000, DateTimeKind::Utc),
                 true);
         },
         "\"2024-03-09T07:05:01.123Z\""},
        {"date-time seven digits",
         [](Database& db) {
             // One tick is 100 nanoseconds, the smallest step, and needs all seven fraction digits
             // with their leading zeros.
             db.SetData("k", DateTime::FromTicks(DateTime(2024, 3, 9).Ticks() + 1, DateTimeKind::Unspecified),
                        true);
         },
         "\"2024-03-09T00:00:00.0000001\""},
        {"enumeration", [](Database& db) { db.SetData("k", TestRarity::Rare, true); }, "2"},
        {"text", [](Database& db) { db.SetData("k", "a\"b", true); }, "\"a\\\"b\""},
        {"absent object", [](Database& db) { db.SetData("k", Ptr<TestRecord>(), true); }, "null"},
        {"map with integer keys",
         [](Database& db) {
             // JSON object keys are texts, so the integer key 3 is written as "3", while the index
             // inside the slot stays a number.
             db.SetData(
                 "k",
                 Make<std::map<std::int32_t, TestSlot>>(std::map<std::int32_t, TestSlot>{{3, {3, true}}}),
                 true);
         },
         "{\"3\":{\"index\":3,\"purchased\":true}}"},
        {"record by its saved fields",
         [](Database& db) {
             // Only three fields are set. The others show how defaults are written: they are not
             // left out, so an untouched growthEndTime appears as -1, the empty containers as []
             // and {}, and the unset note as null. The order of the fields is part of the expected
             // text.
             TestRecord r;
             r.id = "x";
             r.speed = 2.5f;
             r.endTime = DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
             db.SetData("k", Make<TestRecord>(r), true);
         },
         "{\"id\":\"x\",\"stage\":0,\"growthEndTime\":-1,\"speed\":2.5,\"rarity\":0,"
         "\"endTime\":\"2024-01-02T03:04:05Z\",\"upgrades\":[],\"slots\":{},\"note\":null}"},
        {"text with controls and invalid UTF-8",
         [](Database& db) { db.SetData("k", "a\x01\t\xFF\xC3\xA9\x7F", true); },
         "\"a\\u0001\\t\xEF\xBF\xBD\xC3\xA9\x7F\""},
    };
    // In the last case the control character 0x01 becomes an escape and the tab its short form.
    // The byte 0xFF is not valid UTF-8 and turns into the replacement character U+FFFD, while the
    // two bytes of the accented letter and 0x7F pass through unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetManagers();
        c.set(Db());
        // The whole save text is compared, so an unexpected second key in the saved set would fail
        // the case too.
        EXPECT_EQ(Db().SaveText(), std::string("{\"k\":{\"value\":") + c.json + "}}");
    }
}

// The same value goes through both writers: WriteText appends characters to a string, Write builds
// a tree. The text is then parsed and compared as a tree, so spacing does not count but values,
// keys and structure do. Agreement does not fix the exact characters; the compact forms are
// checked by the test above.
template <class T> void ExpectTextAndTreeAgree(const T& value) {
    std::string text;
    save::TextOut out(text);
    save::WriteText(out, value);
    save::Json tree;
    save::Write(tree, value);
    EXPECT_EQ(save::Json::parse(text), tree) << text;
}

TEST_F(DatabaseRoundTrip, TheDirectTextWriterAgreesWithTheJsonTrees) {
    ExpectTextAndTreeAgree(
        std::vector<float>{0.1f, 3.0f, -0.0f, 1e10f, FLT_MAX, std::numeric_limits<float>::denorm_min()});
    // The last number lies above 2^53, where neighbouring doubles are 16 apart, so the text needs
    // enough digits to lead back to the same double.
    ExpectTextAndTreeAgree(std::vector<double>{0.1, 1e300, -2.5e-300, 123456789012345678.0});
    ExpectTextAndTreeAgree(std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::min(), 0, 42});
    ExpectTextAndTreeAgree(std::vector<std::uint32_t>{0, 4'294'967'295u});
    // The texts cover a quote inside a key, a control character, a backslash, a slash, a four-byte
    // UTF-8 character and an empty key with an empty value.
    ExpectTextAndTreeAgree(
        std::map<std::string, std::string>{{"k\"ey", "\x1F\\/\xF0\x9F\xA6\x96"}, {"", ""}});
    ExpectTextAndTreeAgree(
        std::map<std::string, TestRecord>{{"a", SampleRecord("a", 1)}, {"b", SampleRecord("b", 2)}});
    ExpectTextAndTreeAgree(std::optional<TestRarity>(TestRarity::Epic));
}

TEST_F(DatabaseRoundTrip, LocalDateTimesCarryTheirOffset) {
    Db().SetData("k", DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local), true);
    std::string text = Db().SaveText();
    // The date-time is the only value, so the last quote in the text is the one that closes it;
    // only braces follow.
    const std::size_t close = text.rfind('"');
    // The subtraction below is unsigned and would wrap round to a huge position if fewer than six
    // characters came before the quote.
    ASSERT_GE(close, 6u);
    const std::string offset = text.substr(close - 6, 6); // +hh:mm
    // The offset depends on the time zone of the machine, so only its shape is checked: in +02:00
    // the sign is at index 0 and the colon at index 3.
    EXPECT_TRUE((offset[0] == '+' || offset[0] == '-') && offset[3] == ':') << text;
}

TEST_F(DatabaseRoundTrip, TheExampleSaveTextReadsBackTyped) {
    StorePrefsCopy(R"({"sc_wallet":{"value":120},"intro_story_loaded":{"value":true},)"
                   R"("ad_free_time":{"value":35.5}})");
    Database& db = Restart();
    EXPECT_EQ(db.GetData("sc_wallet", std::int64_t{0}), 120);
    EXPECT_TRUE(db.GetData("intro_story_loaded", false));
    EXPECT_EQ(db.GetData("ad_free_time", 0.0f), 35.5f);
    // The keys come back in alphabetical order, although the text lists sc_wallet first.
    EXPECT_EQ(db.SavedKeys(), (std::vector<std::string>{"ad_free_time", "intro_story_loaded", "sc_wallet"}));
}

class DatabaseTypedReads : public SaveStoreTest {
protected:
    /// The store of the next run after saving `json` as the value of "k".
    Database& LoadedWith(const std::string& json) {
        // The argument is inserted as it stands, so a text value has to bring its own quotes.
        StorePrefsCopy("{\"k\":{\"value\":" + json + "}}");
        return Restart();
    }
};

TEST_F(DatabaseTypedReads, AnIntegerOfTheLastRunConvertsToInt32AndStaysSaved) {
    Database& db = LoadedWith("41");
    EXPECT_EQ(db.GetData("k", 0), 41);
    // The conversion on reading replaces the loaded value but must leave the key in the saved set,
    // or the next save would lose it.
    EXPECT_TRUE(db.IsSaved("k"));
    db.ForceWriteSave();
    EXPECT_EQ(Restart().GetData("k", 0), 41);
}

TEST_F(DatabaseTypedReads, ARealSavedAsAWholeNumberReadsAsThatFloat) {
    EXPECT_EQ(LoadedWith("3.0").GetData("k", 0.0f), 3.0f);
}

TEST_F(DatabaseTypedReads, ARecordListIsRebuiltOnceThenSharedAndChangedInPlace) {
    Database& db = LoadedWith(R"([{"id":"a","stage":2,"unknownMember":1}])");
    auto list = db.GetData("k", Ptr<std::vector<TestRecord>>());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].stage, 2);
    EXPECT_EQ((*list)[0].growthEndTime, -1); // a missing member keeps the field's default
    // The pointers are equal, so the second read returns the list built by the first. A fresh list
    // at each read would lose the change made below.
    EXPECT_EQ(db.GetData("k", Ptr<std::vector<TestRecord>>()), list);

    list->push_back(SampleRecord("b", 1)); // the owner changes the live list
    db.ForceWriteSave();
    auto next = Restart().GetData("k", Ptr<std::vector<TestRecord>>());
    ASSERT_TRUE(next);
    ASSERT_EQ(next->size(), 2u);
    EXPECT_EQ((*next)[1], SampleRecord("b", 1));
}

TEST_F(DatabaseTypedReads, ATextInDateTimeFormKeepsItsCharactersAndReadsAsADateTime) {
    // The trailing zeros matter: a loader that turned such texts into date-times at once would
    // give back .1 and not .1000000.
    const std::string text = "2024-03-09T07:05:01.1000000";
    Database& db = LoadedWith("\"" + text + "\"");
    EXPECT_EQ(db.GetData("k", ""), text);
    // The text read above must not stop a later read as a date-time. The fraction .1000000 is a
    // tenth of a second, or 1,000,000 ticks.
    EXPECT_EQ(db.GetData("k", DateTime()).Ticks(), DateTime(2024, 3, 9, 7, 5, 1).Ticks() + 1'000'000);
}

struct FailureCase {
    const char* name;
    const char* json;
    std::function<void(Database&)> readExpectingDefault;
    const char* message;
};

TEST_F(DatabaseTypedReads, AnInconvertibleValueLogsWhyWithTheKeyAndGivesTheDefault) {
    // Nothing is bent to fit: 2.5 is not rounded, 2^32 is not cut down to its low 32 bits, which
    // would give 0, and an empty array is not taken for an empty record. Where a loose conversion
    // would give the same result as the default, as with 1 read as true, the logged message tells
    // the two apart.
    const std::vector<FailureCase> cases = {
        {"text as int", "\"seven\"", [](Database& db) { EXPECT_EQ(db.GetData("k", 5), 5); },
         "expected an integer, found a string with key k"},
        {"fraction as int", "2.5", [](Database& db) { EXPECT_EQ(db.GetData("k", 5), 5); },
         "expected an integer, found a real number with key k"},
        {"int64 as int32", "4294967296", [](Database& db) { EXPECT_EQ(db.GetData("k", 5), 5); },
         "integer 4294967296 is out of range with key k"},
        {"beyond a float", "1e300", [](Database& db) { EXPECT_EQ(db.GetData("k", 1.0f), 1.0f); },
         "out of range for a 32-bit real with key k"},
        {"number as bool", "1", [](Database& db) { EXPECT_TRUE(db.GetData("k", true)); },
         "expected a boolean, found an integer with key k"},
        {"bad date", "\"yesterday\"",
         [](Database& db) { EXPECT_EQ(db.GetData("k", DateTime::FromTicks(7)).Ticks(), 7); },
         "\"yesterday\" is not a date-time in round-trip form with key k"},
        {"list as record", "[]", [](Database& db) { EXPECT_FALSE(db.GetData("k", Ptr<TestRecord>())); },
         "expected an object, found an array with key k"},
        {"text as list", "\"1,2\"",
         [](Database& db) { EXPECT_FALSE(db.GetData("k", Ptr<std::vector<std::uint32_t>>())); },
         "expected an array, found a string with key k"},
        {"list as map", "[1]",
         [](Database& db) { EXPECT_FALSE(db.GetData("k", Ptr<std::map<std::int32_t, TestSlot>>())); },
         "expected an object, found an array with key k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Database& db = LoadedWith(c.json);
        // Taken before the read, so the comparison at the end shows whether the failed read
        // changed anything.
        const std::string before = db.SaveText();
        engine::LogCapture log;
        c.readExpectingDefault(db);
        EXPECT_TRUE(log.Contains(c.message, engine::LogLevel::Error))
            << (log.Entries().empty() ? "" : log.Entries()[0].message);
        EXPECT_EQ(db.SaveText(), before); // the stored value stays unconverted
    }
}

TEST_F(DatabaseTypedReads, AFailedConversionIsTriedAgainAtTheNextRead) {
    Database& db = LoadedWith("12");
    engine::LogCapture log;
    // A number is not turned into the text "12"; the failed read leaves it as it was, so the
    // integer read that follows succeeds.
    EXPECT_EQ(db.GetData("k", std::string("none")), "none");
    EXPECT_EQ(db.GetData("k", 0), 12);
    // Exactly one error: the failed read logs once and the good one adds nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(DatabaseTypedReads, NullAndAbsentKeysGiveTheDefaultSilently) {
    // The key exists here but holds null, which counts as no value and not as a value of the wrong
    // type, so no error is logged.
    Database& db = LoadedWith("null");
    engine::LogCapture log;
    EXPECT_EQ(db.GetData("k", 9), 9);
    EXPECT_EQ(db.GetData("absent", 8), 8);
    EXPECT_FALSE(db.GetData("k", Ptr<TestRecord>()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace game::testing
