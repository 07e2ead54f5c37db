#pragma once
// A save store in a fresh data folder of its own, with helpers to end a run
// and start the next one (the process-wide managers made anew, the stored
// preferences read back from the device).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/save/Database.h"
#include "core/session/GamePlaytimeController.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"

namespace game::testing {

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/stoneclaw-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        engine::Application::SetPersistentDataPath(dir_);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        ForgetManagers();
    }

    void TearDown() override {
        ForgetManagers();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static void ForgetManagers() {
        Database::ResetForTests();
        GamePlaytimeController::ResetForTests();
    }

    /// The store of this run (created and loaded on first use).
    static Database& Db() { return Database::Instance(); }

    /// Ends this run and starts the next one, which loads the save.
    static Database& Restart() {
        ForgetManagers();
        engine::PlayerPrefs::Reload();
        return Db();
    }

    /// Puts `text` on the device as the preference copy of the save.
    static void StorePrefsCopy(const std::string& text) {
        engine::PlayerPrefs::SetString(Database::PREFS_KEY, text);
        engine::PlayerPrefs::Save();
    }

    std::string SavePath() const { return dir_ + Database::FILENAME; }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string dir_;
};

} // namespace game::testing
