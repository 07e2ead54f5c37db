#pragma once
// A clean engine, save store and platform for each test of the foundation:
// a fresh data folder, the stand-ins installed from default settings, and the
// process-wide managers and assets made anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ScriptableAssets.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "core/session/GamePlaytimeController.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/loop/Engine.h"
#include "engine/loop/MainThreadQueue.h"
#include "engine/util/Clock.h"
#include "platform/Platform.h"

namespace game::testing {

class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/stoneclaw-foundation-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        engine::Application::SetPersistentDataPath(dir_);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        engine::MainThreadQueue::Instance().Clear();
        standIns_ = platform::Services::InstallStandIns(Settings());
        Forget();
        engine::Engine::Reset();
    }

    void TearDown() override {
        engine::Engine::Reset();
        Forget();
        engine::MainThreadQueue::Instance().Clear();
        platform::Services::Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    /// The settings the stand-ins are made from; a test overrides to script them.
    virtual platform::Settings Settings() const {
        platform::Settings s;
        std::string error;
        s.Set("sdk.delivery", "immediate", error);
        return s;
    }

    static void Forget() {
        Database::ResetForTests();
        GamePlaytimeController::ResetForTests();
        SceneCache::ResetForTests();
        ScriptableAssets::ResetForTests();
    }

    std::string dir_;
    platform::StandIns standIns_;
};

} // namespace game::testing
