#pragma once
// Configuration assets by type, as the loaded scenes list them:
//
//   if (auto config = game::StaticScriptable<GameConfig>::Instance()) use(config->UnlockMapSceneAt);
//
// The first read after a scene change looks the type up in the scene's
// ScriptableInstance; the answer is cached until the next scene unload. A type
// no listed asset reads as gives null (and caches nothing).
//
// Each asset type registers its own reset (ProcessReset) on first use: an engine reset
// or a new run of the process state forgets the asset and unsubscribes.
#include <memory>

#include "core/ProcessLocal.h"
#include "core/ScriptableInstance.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Event.h"

namespace game {

template <class T>
class StaticScriptable {
public:
    /// The asset, or null when no ScriptableInstance is loaded or it lists no T. Read
    /// many times a frame, so it is the cache itself: copy it to hold the asset past
    /// the next scene unload.
    static const std::shared_ptr<T>& Instance() {
        // After the first read the state is reached without the guards of its registrations.
        State& s = ready_ != nullptr ? *ready_ : GetState();
        if (!s.instance) {
            if (ScriptableInstance* holder = ScriptableInstance::Instance()) {
                s.instance = holder->GetScriptable<T>();
                // One subscription is enough: the cache is cleared at the next unload.
                if (!s.subscribed) {
                    s.token = engine::SceneManager::sceneUnloaded().Add(&StaticScriptable::OnSceneUnloaded);
                    s.subscribed = true;
                }
            }
        }
        return s.instance;
    }

    /// Where Instance() keeps the asset, once its first read has made the state (else null):
    /// a reader that finds an asset there gets what Instance() would return.
    static const std::shared_ptr<T>* KeptSlot() { return ready_ != nullptr ? &ready_->instance : nullptr; }

    static void OnSceneUnloaded(engine::Scene scene) {
        (void)scene;
        CleanupInstanceCache();
    }

    /// Unsubscribes and forgets the asset.
    static void CleanupInstanceCache() {
        State& s = GetState();
        if (s.subscribed) engine::SceneManager::sceneUnloaded().Remove(s.token);
        s.subscribed = false;
        s.instance.reset();
    }

private:
    struct State {
        std::shared_ptr<T> instance;
        engine::EventToken token;
        bool subscribed = false;
    };

    static State& GetState() {
        static State state;
        static const ProcessReset reset{ProcessLocals::NameOf("StaticScriptable", typeid(T)),
                                        &CleanupInstanceCache, &IsPristine};
        static const int engineHook = engine::Engine::AddResetHandler(&CleanupInstanceCache);
        (void)reset;
        (void)engineHook;
        ready_ = &state;
        return state;
    }

    // The state once GetState has made its registrations.
    static constinit inline State* ready_ = nullptr;

    static bool IsPristine() {
        const State& s = GetState();
        return !s.instance && !s.subscribed;
    }
};

} // namespace game
