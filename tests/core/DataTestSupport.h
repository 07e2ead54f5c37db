#pragma once
// Test helpers for the data layer: point the content root at a fixture folder
// and put every process-wide data manager back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <unistd.h>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/SheetFolder.h"
#include "core/localization/LocalizationService.h"
#include "core/save/Database.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "tests/support/BuildPaths.h"

namespace game::testing {

inline std::filesystem::path DataFixture(const std::string& name) {
    return std::filesystem::path(::support::FixturesDir()) / "data" / name;
}

/// Resets the data managers before and after each test; content comes from `root`.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        char pattern[] = "/tmp/stoneclaw-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        engine::Application::SetPersistentDataPath(dataDir_);
        engine::Application::SetSystemLanguage("English");
        engine::Resources::SetContentRoot(DataFixture("basic"));
    }
    void TearDown() override {
        ResetAll();
        engine::Resources::SetContentRoot(::support::ContentDir());
        std::error_code ec;
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
        std::filesystem::remove_all(dataDir_, ec);
    }

    static void ResetAll() {
        DataLoader::ResetForTests();
        GameConfig::ResetCurrent();
        Database::ResetForTests();
        LocalizationService::ResetForTests();
        SheetFolder::SetRemoteSource({});
        engine::Application::ResetForTests();
    }

    /// The save store of the test's own data folder.
    static Database& Db() { return Database::Instance(); }

    /// A writable copy of the basic fixture, made the content root.
    std::filesystem::path ScratchContent() {
        if (scratch_.empty()) {
            std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            for (char& c : test)
                if (c == '/') c = '_';
            scratch_ = std::filesystem::temp_directory_path() /
                       ("stoneclaw_data_" + std::to_string(::getpid()) + "_" + test);
            std::filesystem::remove_all(scratch_);
            std::filesystem::copy(DataFixture("basic"), scratch_, std::filesystem::copy_options::recursive);
            engine::Resources::SetContentRoot(scratch_);
        }
        return scratch_;
    }
    /// Replaces one file of the scratch content.
    void WriteContent(const std::string& relative, const std::string& text) {
        std::ofstream(ScratchContent() / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path scratch_;
    std::string dataDir_;
};

} // namespace game::testing
