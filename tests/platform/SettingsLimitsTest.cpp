// Hostile settings files and flags: repeated keys, over-long values, huge
// keys, and a settings.json that is a folder or a FIFO. Each is refused with
// a message naming the file (and key), of a few hundred characters at most.
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::Settings;

// One bad settings.json: how to create it, and what the refusal has to say about it. `name` also
// becomes the test's name, so it may hold only letters, digits and underscores.
struct FileCase {
    const char* name;
    /// Makes <dir>/settings.json.
    std::function<void(const std::filesystem::path& file)> make;
    /// Parts of the message, in order; the file's path is in it too.
    std::vector<std::string> message;

    // GoogleTest finds this by argument lookup and prints the case by name.
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

// Binary mode keeps the byte counts exact. The temporary stream closes at the end of the
// statement, so the file is complete before Build reads it.
void Text(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class SettingsLimits : public ::testing::TestWithParam<FileCase> {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("stoneclaw-settings-limits-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
    }
    // Cancels the pending alarm first, otherwise it could go off later and end the process during
    // another test.
    void TearDown() override {
        ::alarm(0);
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

TEST_P(SettingsLimits, AreRefusedNamingTheFileInAShortMessage) {
    const FileCase& c = GetParam();
    const std::filesystem::path file = dir_ / "settings.json";
    c.make(file);
    ::alarm(10);  // a FIFO read as a stream waits for a writer: the alarm ends such a test
    std::string error;
    EXPECT_FALSE(Settings::Build(dir_, {}, error));
    // Failure output is cut as well, since an uncut message could hold millions of characters.
    EXPECT_NE(error.find(file.string()), std::string::npos) << error.substr(0, 2000);
    size_t at = 0;
    // Each part is searched for after the end of the one before, which checks their order and lets
    // any text stand between them. For the huge key, that is its first letters and then the "...
    // (900000 bytes)" ending.
    for (const std::string& part : c.message) {
        size_t found = error.find(part, at);
        ASSERT_NE(found, std::string::npos) << "\"" << part << "\" in " << error.substr(0, 2000);
        at = found + part.size();
    }
    EXPECT_LT(error.size(), 600u);
}

// The sizes are chosen around the limits. 4097 is one byte over the 4096 allowed for a value. The
// 900,000-byte key makes a file of 900,007 bytes, under the 1,048,576 limit, so it gets as far as
// the key check, while 50,000,000 bytes is stopped by the file size.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLimits,
    ::testing::Values(
        FileCase{"a_repeated_key",
                 [](const auto& f) { Text(f, R"({"net.online": true, "device.region": "DE", "net.online": false})"); },
                 {": bad JSON: the key \"net.online\" appears twice in one object"}},
        FileCase{"a_value_over_the_limit",
                 [](const auto& f) { Text(f, "{\"device.name\": \"" + std::string(4097, 'n') + "\"}"); },
                 {": setting \"device.name\" is longer than 4096 bytes"}},
        FileCase{"a_huge_unknown_key",
                 [](const auto& f) { Text(f, "{\"" + std::string(900'000, 'k') + "\": 1}"); },
                 {": unknown setting \"kkkk", "... (900000 bytes)\""}},
        FileCase{"a_file_over_the_limit",
                 [](const auto& f) { Text(f, "{\"" + std::string(50'000'000, 'k') + "\": 1}"); },
                 {"larger than 1048576 bytes"}},
        FileCase{"a_folder", [](const auto& f) { std::filesystem::create_directory(f); }, {"not a file: "}},
        FileCase{"a_fifo", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, {"not a file: "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsLimitsNotAFile, AFolderIsNotAFileWithItsPath) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stoneclaw-settings-dir-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir / "settings.json");
    std::string error;
    EXPECT_FALSE(Settings::Build(dir, {}, error));
    // Compared as a whole, so nothing may be added before or after the path.
    EXPECT_EQ(error, "not a file: " + (dir / "settings.json").string());
    std::filesystem::remove_all(dir);
}

TEST(SettingsLimitsFlags, EchoedKeysAndPairsAreCutShort) {
    // Three ways for long input to get into a message: an unknown key, a flag without "=", and a
    // value over 4096 bytes for a known key. The folder does not exist, which is no error in
    // itself, so each refusal comes from the flag.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--set", std::string(10'000'000, 'k') + "=1"},
          std::vector<std::string>{"--set", std::string(10'000'000, 'k')},
          std::vector<std::string>{"--set", "device.name=" + std::string(5000, 'n')}}) {
        std::string error;
        EXPECT_FALSE(Settings::Build("/nonexistent-dir", args, error));
        EXPECT_FALSE(error.empty());
        EXPECT_LT(error.size(), 600u) << error.substr(0, 600);
    }
}

} // namespace
