#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/util/Debug.h"
#include "tests/engine/io/TempFolderFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetPersistentDataPath(folder.path().string());
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        Application::ResetForTests();
        AtomicFileFaults::Reset();
    }
    std::filesystem::path File() const { return folder / "prefs.json"; }

    testing::TempFolder folder;
};

TEST_F(PlayerPrefsTest, TypedValuesSurviveSaveAndReload) {
    PlayerPrefs::SetString("save_runtime_data", "{\"a\":{\"value\":1}}\n\xc3\xa9");
    PlayerPrefs::SetInt("SessionTimeSeconds", -42);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("big", 3.4028235e38f);
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_NE(ReadFileBytes(File(), 1 << 20)->find("0.1}"), std::string::npos); // shortest float text

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("save_runtime_data"), "{\"a\":{\"value\":1}}\n\xc3\xa9");
    EXPECT_EQ(PlayerPrefs::GetInt("SessionTimeSeconds"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("big"), 3.4028235e38f);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
}

// The file is written straight from the values (no document is built for the long save
// copy): it must read exactly as the JSON library writes the same document, escapes,
// multi-byte text and replaced bad bytes included.
TEST_F(PlayerPrefsTest, FileTextIsTheJsonLibrarysFormOfTheValues) {
    const std::vector<std::string> texts = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        std::string("controls \b\f\n\r\t \x01\x1f\x7f end") + '\0' + "after nul",
        "\xc3\xa9 \xe2\x82\xac \xf0\x9f\xa6\x96",       // two-, three- and four-byte forms
        "bad \xff byte, cut \xe2\x82, overlong \xc0\xaf",  // replaced by the library
        // Plain text is passed eight bytes at a time: bad bytes on and off a word's edge.
        "eight by\xff then a run of plain text, cut \xe2\x82",
        "a longer run of plain text, then \xe2\x82\xac, then a bad \xff",
    };
    for (const std::string& text : texts) {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("save_runtime_data", text);
        PlayerPrefs::SetString("k\xc3\xa9y \"q\"", text);
        PlayerPrefs::SetInt("count", -2147483647 - 1);
        PlayerPrefs::SetFloat("volume", 0.1f);
        PlayerPrefs::SetFloat("odd", std::numeric_limits<float>::infinity());
        ASSERT_TRUE(PlayerPrefs::Save());
        nlohmann::json doc = nlohmann::json::object();
        doc["save_runtime_data"] = {{"string", text}};
        doc["k\xc3\xa9y \"q\""] = {{"string", text}};
        doc["count"] = {{"int", -2147483647 - 1}};
        doc["volume"] = {{"float", 0.1}};
        doc["odd"] = {{"float", "Infinity"}};
        EXPECT_EQ(ReadFileBytes(File(), 1 << 20), doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << text;
        PlayerPrefs::Reload();
        if (text.find('\xff') == std::string::npos) {
            EXPECT_EQ(PlayerPrefs::GetString("save_runtime_data"), text);
        }
    }
}

TEST_F(PlayerPrefsTest, DefaultsForMissingKeysAndOtherKinds) {
    PlayerPrefs::SetInt("n", 5);
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("n", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    PlayerPrefs::SetString("n", "now text"); // a key holds one kind at a time
    EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("n"), "now text");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Unsaved changes are lost on reload; saved ones come back.
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, EachDataFolderHasItsOwnPreferences) {
    PlayerPrefs::SetString("who", "first");
    ASSERT_TRUE(PlayerPrefs::Save());
    testing::TempFolder other;
    Application::SetPersistentDataPath(other.path().string());
    EXPECT_FALSE(PlayerPrefs::HasKey("who"));
    Application::SetPersistentDataPath(folder.path().string());
    EXPECT_EQ(PlayerPrefs::GetString("who"), "first");
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndPrefsStartEmpty) {
    const char* damaged[] = {
        "{\"a\": {\"int\": 1}",          // cut short
        "[1, 2]",                        // not an object
        "{\"a\": 5}",                    // not {kind: value}
        "{\"a\": {\"int\": \"x\"}}",     // wrong value kind
        "{\"a\": {\"int\": 4294967296}}", // beyond 32 bits
        "{\"a\": {\"colour\": 1}}",      // unknown kind
    };
    int n = 0;
    for (const char* text : damaged) {
        ++n;
        ASSERT_TRUE(WriteFileAtomic(File(), text));
        LogCapture log;
        PlayerPrefs::Reload();
        EXPECT_TRUE(log.Contains("prefs.json", LogLevel::Error)) << text;
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << text;
        const auto aside = folder / ("prefs.json.damaged-" + std::to_string(n));
        EXPECT_EQ(ReadFileBytes(aside, 1000), text);
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
    PlayerPrefs::SetInt("fresh", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 2);
    AtomicFileFaults::FailNextWrite(true);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("prefs.json", LogLevel::Error));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

// A file the next start could not read would be kept aside at every start, one
// more copy each time: such a file is never written.
TEST_F(PlayerPrefsTest, AFileLargerThanThePreferencesMayBeIsNotWrittenAndTheOneBeforeStays) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto before = ReadFileBytes(File(), 1000);
    // With its quotes and member name the text no longer fits.
    const std::string huge(PlayerPrefs::kMaxFileBytes - 10, 'x');
    EXPECT_TRUE(PlayerPrefs::WouldFit("small", "x"));
    EXPECT_FALSE(PlayerPrefs::WouldFit("big", huge));
    PlayerPrefs::SetString("big", huge);
    EXPECT_FALSE(PlayerPrefs::WouldFit("small", "x")) << "every key counts";
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("more than the 268435456 a preferences file may hold", LogLevel::Error));
    EXPECT_EQ(ReadFileBytes(File(), 1000), before);

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.damaged-1"));
}

} // namespace
} // namespace engine
