/*
 * Keeps one persistent host object, made on first use, that relays application events to listeners
 * and runs routines for callers. The static functions reach it through GetInstance, while the
 * engine calls its Start, pause and quit handlers. Start launches Boot, which opens the relays by
 * setting booted.
 */
#include "core/scene/SceneAttachment.h"

#include <exception>
#include <string>

#include "core/ProcessLocal.h"
#include "engine/object/GameObject.h"
#include "engine/scene/PersistentHost.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

// A failing listener ends that relay (the later listeners are not called), but
// the failure is logged rather than taken down the frame loop.
template <class F>
void Relay(std::string_view what, F&& relay) {
    // An exception also skips the listener list's sweep of lapsed entries, which then waits for a
    // later relay that completes.
    try {
        relay();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("SceneAttachment: a ") + std::string(what) + " listener failed: " + e.what());
    }
}

} // namespace

engine::Ref<SceneAttachment>& SceneAttachment::instance() {
    static ProcessLocal<engine::Ref<SceneAttachment>> host{"SceneAttachment::instance"};
    return *host;
}

SceneAttachment& SceneAttachment::GetInstance() {
    // The reference reads as empty once the host is destroyed, so the next call makes a new one.
    // Listeners live in the host, so the new one starts with none.
    if (SceneAttachment* host = instance().Get()) return *host;
    engine::GameObject* go = engine::CreatePersistentObject(GAME_OBJECT_NAME);
    SceneAttachment* host = go->AddComponent<SceneAttachment>();
    instance() = host;
    return *host;
}

bool SceneAttachment::HasInstance() { return static_cast<bool>(instance()); }

engine::RoutineHandle SceneAttachment::AttachCoroutine(engine::Routine routine) {
    return GetInstance().StartCoroutine(std::move(routine));
}

void SceneAttachment::StopOneCoroutine(engine::RoutineHandle coroutine) { GetInstance().StopCoroutine(coroutine); }

void SceneAttachment::StopCoroutines() { GetInstance().StopAllCoroutines(); }

engine::Routine SceneAttachment::WaitCoroutine(engine::Routine routine) {
    engine::RoutineHandle handle = AttachCoroutine(std::move(routine));
    co_await engine::Wait::While([handle] { return engine::RoutineScheduler::Instance().IsRunning(handle); });
}

void SceneAttachment::Start() { StartCoroutine(Boot(this)); }

// Takes a reference to the host instead of using a member's this, since the host may be destroyed
// during the wait and must be checked before it is written.
engine::Routine SceneAttachment::Boot(engine::Ref<SceneAttachment> host) {
    co_await engine::Wait::EndOfFrame();
    if (host) host->booted = true;
}

void SceneAttachment::OnApplicationPause(bool paused) {
    // An event that arrives before booted is set is dropped, not kept for later.
    if (!booted) return;
    Relay("pause", [&] { pauseListeners.Invoke(paused); });
}

void SceneAttachment::OnApplicationQuit() {
    if (!booted) return;
    Relay("quit", [&] { quitListeners.Invoke(); });
}

} // namespace game
