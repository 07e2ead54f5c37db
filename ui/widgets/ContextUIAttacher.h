#pragma once
// Asks the widget manager for its world object's widget: on the first frame
// when AutoAttach is set, or when the owner's state changes (attach, detach).
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class ContextUIAttacher : public engine::ComponentT<ContextUIAttacher> {
public:
    /// The widget id to ask for; empty means no widget.
    std::string ContextUIId;
    /// Copied into the widget's offset on attach.
    engine::Vector3 Offset;
    /// An object to follow instead of the attacher's own.
    engine::Ref<engine::GameObject> Pivot;
    bool AutoAttach = true;

    /// The widget attached through this attacher, or null.
    ContextUI* contextUI() const { return contextUI_.Get(); }

    /// Asks the manager for the widget (back layer) unless one is attached or the id is empty.
    void AttachContextUI();
    /// Returns the attached widget to the pool and forgets it.
    void DeattachContextUI();
    /// Attaches when needed and returns the widget as a T, or null.
    template <class T>
    T* GetAttachedContextUI() {
        AttachContextUI();
        return dynamic_cast<T*>(contextUI_.Get());
    }
    /// Pivot when set, else the attacher's own object.
    engine::GameObject* GetPivot() const { return Pivot ? Pivot.Get() : gameObject(); }

protected:
    void Start() override;

private:
    engine::Ref<ContextUI> contextUI_;
};

} // namespace game
