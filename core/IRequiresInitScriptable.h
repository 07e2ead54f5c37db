#pragma once
// Configuration assets that need set-up when a scene lists them.

namespace game {

class IRequiresInitScriptable {
public:
    virtual ~IRequiresInitScriptable() = default;
    /// Runs each time a scene's ScriptableInstance is set up with the asset in its list.
    virtual void Initialize() = 0;
};

} // namespace game
