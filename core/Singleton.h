#pragma once
// Plain managers created on first use and kept for the whole run of the process
// (the save store, the data loader, remote values, ...). The instance is stored
// before Initialize runs, so code reached from Initialize that reads Instance()
// gets the same object instead of creating a second one.
//
// Each manager type registers its own reset (ProcessLocal) the first time it is
// reached: a new run of the process state drops it, and the next read makes a new one.
#include <memory>

#include "core/ProcessLocal.h"

namespace game {

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    /// The manager, created (and initialised) on the first read.
    static T& Instance() {
        // Once the slot exists its address is kept: the many reads a frame take no guard.
        if (std::unique_ptr<T>* held = held_; held != nullptr && *held) [[likely]]
            return **held;
        if (!Slot()) CreateInstance();
        return *Slot();
    }

    /// Creates the manager ahead of its first use.
    static void ForceInitialize() { (void)Instance(); }

    /// Constructs a new T, stores it, then runs its Initialize.
    static void CreateInstance() {
        Slot() = std::make_unique<T>();
        static_cast<Singleton&>(*Slot()).Initialize();
    }

    static bool HasInstance() { return Slot() != nullptr; }

    /// Drops this one manager so the next read creates a fresh one (tests; a new run
    /// drops every manager through ResetGameProcessState).
    static void ResetForTests() { Slot().reset(); }

protected:
    /// Runs once, right after the instance is stored.
    virtual void Initialize() {}

private:
    static std::unique_ptr<T>& Slot() {
        static ProcessLocal<std::unique_ptr<T>> instance{ProcessLocals::NameOf("Singleton", typeid(T))};
        held_ = &*instance;
        return *instance;
    }

    // The slot of Slot() once it exists (a reset empties it in place, never moves it).
    static constinit inline std::unique_ptr<T>* held_ = nullptr;
};

} // namespace game
