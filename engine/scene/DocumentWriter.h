#pragma once
// Objects back to JSON, in the document form the loader reads (so a written
// object reads back the same), or in the state form the console prints, which
// adds what is derived at run time (activeInHierarchy, world position).
// Registered components write every bound field; others write their C++ type.
#include "engine/scene/Json.h"

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

struct WriteOptions {
    /// Adds run-time facts that documents do not hold (and the loader would refuse).
    bool state = false;
};

/// {"type": ..., fields...}.
Json WriteComponent(const Component& c);
/// The object with its components and children.
Json WriteObject(const GameObject& go, WriteOptions options = {});
/// {"objects": [...]} of the scene's live roots in sibling order.
Json WriteScene(const Scene& scene, WriteOptions options = {});

} // namespace engine
