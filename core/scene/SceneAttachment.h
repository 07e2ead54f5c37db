#pragma once
// The host that outlives scene loads: it relays the application's pause,
// resume and quit to registered listeners (in registration order, once the
// host has finished its first frame) and runs routines that must survive a
// scene change.
//
//   SceneAttachment::ListenPause(this, &Main::OnPause);
//   ...
//   if (SceneAttachment::HasInstance()) SceneAttachment::RemovePause(this, &Main::OnPause);
#include <string_view>

#include "core/scene/ListenerList.h"
#include "engine/loop/Routine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace game {

class SceneAttachment : public engine::ComponentT<SceneAttachment> {
public:
    static constexpr std::string_view GAME_OBJECT_NAME = "_sceneAttachment";

    /// The host; created (on a persistent object named "_sceneAttachment") when there is none.
    static SceneAttachment& GetInstance();
    /// Whether a live host exists; never creates one.
    static bool HasInstance();

    /// Appends target->method to the pause listeners (true = paused, false = resumed).
    template <class T>
    static void ListenPause(T* target, void (T::*method)(bool)) {
        GetInstance().pauseListeners.Add(target, method);
    }
    /// Removes the first equal pause listener.
    template <class T>
    static void RemovePause(T* target, void (T::*method)(bool)) {
        GetInstance().pauseListeners.Remove(target, method);
    }
    template <class T>
    static void ListenQuit(T* target, void (T::*method)()) {
        GetInstance().quitListeners.Add(target, method);
    }
    template <class T>
    static void RemoveQuit(T* target, void (T::*method)()) {
        GetInstance().quitListeners.Remove(target, method);
    }

    /// Starts the routine on the host, where it keeps running across scene loads.
    static engine::RoutineHandle AttachCoroutine(engine::Routine routine);
    static void StopOneCoroutine(engine::RoutineHandle coroutine);
    /// Stops every routine on the host.
    static void StopCoroutines();
    /// A routine that starts `routine` on the host and ends when it has ended.
    static engine::Routine WaitCoroutine(engine::Routine routine);

    ListenerList<bool> pauseListeners;
    ListenerList<> quitListeners;
    /// Set at the end of the host's first frame; the relays are silent before.
    bool booted = false;

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static engine::Routine Boot(engine::Ref<SceneAttachment> host);
    static engine::Ref<SceneAttachment>& instance();
};

} // namespace game
