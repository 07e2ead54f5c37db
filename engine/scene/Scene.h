#pragma once
// Scene: a handle to a loaded (or once loaded) scene. It stays valid to copy and
// compare after the scene is unloaded; isLoaded() then answers false.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    /// Refers to a scene that exists or existed since the last Engine::Reset.
    bool IsValid() const;
    /// Empty for an invalid handle.
    const std::string& name() const;
    bool isLoaded() const;
    /// Objects of a dormant scene never receive callbacks and are not found (templates).
    bool isDormant() const;
    int rootCount() const;
    /// Live root objects in sibling order.
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene&) const = default;

private:
    int handle_ = 0;
};

} // namespace engine
