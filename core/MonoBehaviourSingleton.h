#pragma once
// Managers that are components of a scene object (camera, loading screen,
// panels, ...). One cached instance per manager type T, found on demand in the
// loaded scenes and forgotten whenever any scene unloads:
//
//   class LoadingScreen : public game::MonoBehaviourSingleton<LoadingScreen> {
//   protected:
//       void AwakeSingleton() override;   // creation work goes here, not in Awake
//   };
//   if (LoadingScreen* screen = LoadingScreen::Instance()) screen->Fade(...);
//
// A manager runs AwakeSingleton exactly once per object, at whichever comes
// first: its own creation or the first Instance() read that finds it. A later
// manager of the same type replaces the earlier one as the instance.
//
// Each manager type registers its own reset (ProcessReset) on first use: an engine
// reset or a new run of the process state forgets the instance and drops the
// scene-unload subscriptions of the type's objects.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ProcessLocal.h"

#include "engine/loop/Engine.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Find.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Event.h"

namespace game {

/// Moves whenever any manager type's cached instance is set or forgotten: while it and
/// engine::detail::g_handleEpoch stand still, every Instance() that took no search returns
/// what it returned before.
inline uint64_t g_singletonEpoch = 0;

template <class T>
class MonoBehaviourSingleton : public engine::ComponentT<T> {
public:
    /// The cached manager. When none is cached, searches the loaded scenes for an
    /// active T and sets it up; when none is found, caches nothing (the next read
    /// searches again) and returns null.
    static T* Instance() {
        // A set instance means an earlier call made the first-use registrations: the many
        // reads a frame take no guard.
        if (state_.instanceSet) [[likely]]
            return state_.instance.Get();
        return FindInstance();
    }

    /// Whether a manager is cached; never searches.
    static bool HasInstance() { return state_.instanceSet || GetState().instanceSet; }
    /// Whether a manager is cached, without the first-use registrations: when it holds,
    /// Instance() makes no search.
    static bool IsInstanceCached() { return state_.instanceSet; }

    /// Makes this object the instance and runs AwakeSingleton, once per object.
    void Initialise() {
        if (initialised_) return;
        State& s = GetState();
        s.instance = engine::Ref<T>(static_cast<T*>(this));
        initialised_ = true;
        s.instanceSet = true;
        ++g_singletonEpoch;
        Subscribe();
        AwakeSingleton();
    }

    /// Forgets the cached manager and unsubscribes this object from scene
    /// unloads. The object keeps its set-up: found again, it does not rerun it.
    void CleanupInstanceCache() {
        Unsubscribe();
        ForgetInstance();
    }

    /// This object has run its singleton set-up.
    bool initialised() const { return initialised_; }

protected:
    MonoBehaviourSingleton() = default;
    /// A copy (Instantiate) is a new manager object that has not been set up.
    MonoBehaviourSingleton(const MonoBehaviourSingleton& other) : engine::ComponentT<T>(other) {}

    /// The creation work of the deriving manager (empty here).
    virtual void AwakeSingleton() {}
    /// Raised for every scene unload while this object is subscribed.
    virtual void OnSceneUnloaded(engine::Scene scene) {
        (void)scene;
        CleanupInstanceCache();
    }

    void Awake() override { Initialise(); }

private:
    struct State {
        engine::Ref<T> instance;
        bool instanceSet = false;
        // The type's live scene-unload subscriptions: objects destroyed by a reset get
        // no unload event to drop their own.
        std::vector<std::shared_ptr<engine::EventToken>> subscriptions;
    };

    // Constant-initialised, so it needs no guard; GetState() makes the registrations that go
    // with it on first use.
    static constinit inline State state_{};

    // Out of line: inlined, the search and the first-use registrations made every one of
    // the many reads a frame save and restore registers it never uses.
    [[gnu::noinline]] static T* FindInstance() {
        State& s = GetState();
        if (!s.instanceSet) {
            T* found = engine::FindObjectOfType<T>();
            if (found == nullptr) return nullptr;
            s.instance = engine::Ref<T>(found);
            s.instanceSet = true;
            ++g_singletonEpoch;
            static_cast<MonoBehaviourSingleton&>(*found).Initialise();
        }
        return s.instance.Get();
    }

    static State& GetState() {
        static const ProcessReset reset{ProcessLocals::NameOf("MonoBehaviourSingleton", typeid(T)), &DropAll,
                                        &IsPristine};
        // An engine reset destroys every object without scene-unload events.
        static const int engineHook = engine::Engine::AddResetHandler(&DropAll);
        (void)reset;
        (void)engineHook;
        return state_;
    }

    static void ForgetInstance() {
        State& s = GetState();
        s.instance.Reset();
        s.instanceSet = false;
        ++g_singletonEpoch;
    }

    static void DropAll() {
        State& s = GetState();
        for (const auto& token : s.subscriptions) engine::SceneManager::sceneUnloaded().Remove(*token);
        s.subscriptions.clear();
        ForgetInstance();
    }

    static bool IsPristine() {
        const State& s = GetState();
        return !s.instanceSet && !s.instance && s.subscriptions.empty();
    }

    static void Drop(const std::shared_ptr<engine::EventToken>& token) {
        engine::SceneManager::sceneUnloaded().Remove(*token);
        std::erase(GetState().subscriptions, token);
    }

    // The subscription is not tied to this object's life: when the manager was
    // destroyed with the scene being unloaded, the unload still clears the cache.
    void Subscribe() {
        auto self = engine::Ref<MonoBehaviourSingleton>(this);
        auto token = std::make_shared<engine::EventToken>();
        *token = engine::SceneManager::sceneUnloaded().Add([self, token](engine::Scene scene) {
            if (MonoBehaviourSingleton* alive = self.Get()) {
                alive->OnSceneUnloaded(scene);
            } else {
                Drop(token);
                ForgetInstance();
            }
        });
        GetState().subscriptions.push_back(token);
        token_ = token;
    }

    void Unsubscribe() {
        if (!token_) return;
        Drop(token_);
        token_.reset();
    }

    bool initialised_ = false;
    std::shared_ptr<engine::EventToken> token_;
};

} // namespace game
