/*
 * Records the moment of the first start in the store and reads it back as a date-time, with a
 * per-process flag that lets the recording step run once.
 */
#include "core/session/SessionDataController.h"

#include "core/ProcessLocal.h"
#include "core/save/Database.h"
#include "engine/util/Clock.h"

namespace game {
namespace {

bool& Ran() {
    static ProcessLocal<bool> ran{"SessionDataController::OnBeforeSceneLoadRuntimeMethod"};
    return *ran;
}

} // namespace

void SessionDataController::OnBeforeSceneLoadRuntimeMethod() {
    if (Ran()) return;
    Ran() = true;
    Database& db = Database::Instance();
    // The default of -1 marks a missing entry, so a time that is already stored is kept on later
    // starts.
    if (db.GetData(FIRST_SESSION_START_KEY, std::int64_t{-1}) < 0)
        db.SetData(FIRST_SESSION_START_KEY, engine::Clock::Now().Ticks(), true);
}

engine::DateTime SessionDataController::FirstGameStartTime() {
    return engine::DateTime::FromTicks(
        Database::Instance().GetData(FIRST_SESSION_START_KEY, std::int64_t{0}));
}

void SessionDataController::ResetForTests() {
    Ran() = false;
}

} // namespace game
