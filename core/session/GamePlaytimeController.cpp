/*
 * Counts playtime in memory while the application has focus and stores it in the database on
 * request. The constructor first takes over a value from the old preference key, then loads the
 * saved time and clamps it. Time counted since the last Save exists only in PlayTime, and
 * SyncPlaytime replaces it with the stored value.
 */
#include "core/session/GamePlaytimeController.h"

#include <cmath>

#include "core/save/Database.h"
#include "core/save/SavedRange.h"
#include "core/util/InvariantNumber.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/loop/Time.h"
#include "engine/math/Saturating.h"

namespace game {

GamePlaytimeController::GamePlaytimeController() {
    if (engine::PlayerPrefs::HasKey(LEGACY_PREF_KEY)) {
        auto legacy = TryParseRealAnyStyle(engine::PlayerPrefs::GetString(LEGACY_PREF_KEY, "0"));
        // Text that does not parse, or a value that is not finite and positive, leaves the
        // database as it is; the old key is deleted either way, so this happens once.
        if (legacy && std::isfinite(*legacy) && *legacy > 0) SetSavedPlaytime(*legacy);
        engine::PlayerPrefs::DeleteKey(LEGACY_PREF_KEY);
        engine::PlayerPrefs::Save();
    }
    // A damaged or edited save: no time before the start, nothing beyond what whole
    // seconds can count (1e308 s would read as a negative playtime).
    double saved = SavedPlaytime();
    if (ClampSaved(SAVE_KEY, saved, 0.0, kLongestPlaytime)) SetSavedPlaytime(saved);
    PlayTime = saved;
}

double GamePlaytimeController::SavedPlaytime() const {
    return Database::Instance().GetData(SAVE_KEY, 0.0);
}

void GamePlaytimeController::SetSavedPlaytime(double seconds) {
    Database::Instance().SetData(SAVE_KEY, seconds, true);
}

std::int64_t GamePlaytimeController::PlayTimeSec() const {
    return engine::SaturatingCast<std::int64_t>(PlayTime);
}

void GamePlaytimeController::Update() {
    Update(engine::Time::unscaledDeltaTime());
}

void GamePlaytimeController::Update(double unscaledDeltaTime) {
    if (engine::Application::isFocused()) PlayTime += unscaledDeltaTime;
}

void GamePlaytimeController::Save() {
    // The stored time never shrinks here: with 150 saved and 120 counted, nothing is written.
    if (PlayTime > SavedPlaytime()) SetSavedPlaytime(PlayTime);
}

void GamePlaytimeController::SyncPlaytime() {
    PlayTime = SavedPlaytime();
}

void GamePlaytimeController::ResetPlaytime() {
    PlayTime = 0;
    // Written directly, since Save would not replace a larger stored time with zero.
    SetSavedPlaytime(0);
}

} // namespace game
