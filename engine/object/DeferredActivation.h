#pragma once
// Holds back the activation of objects created or activated while it is open:
// when it closes, every Awake of them runs, then every OnEnable, so a loader can
// build a whole hierarchy (components, fields, references) before any of it
// wakes. Scene loads already do this themselves. A scope closed inside another
// hands what it held to the enclosing one.
//
//   {
//       engine::DeferredActivation hold;
//       GameObject* root = GameObject::Create("Player");
//       root->AddComponent<PlayerController>()->speed = 6.5f;   // no Awake yet
//       ...
//   }   // every Awake, then every OnEnable
#include <vector>

#include "engine/object/World.h"

namespace engine {

class DeferredActivation {
public:
    DeferredActivation();
    ~DeferredActivation();
    DeferredActivation(const DeferredActivation&) = delete;
    DeferredActivation& operator=(const DeferredActivation&) = delete;
    /// Closes the scope and runs the held activations (the destructor does it too).
    void Finish();
    /// Closes the scope without running anything: the objects stay unawakened until
    /// something activates them again.
    void Cancel();
    /// Closes the scope and hands over what it held, to activate later with
    /// detail::ActivateRoots (the scene manager uses this).
    std::vector<detail::ObjectHandle> TakeRoots();

private:
    void Close();
    detail::ActivationBatch batch_;
    bool open_ = true;
};

} // namespace engine
