#pragma once
// The scene's selection manager: turns the camera rig's tap and drag events
// into select, deselect and drag calls on the selectables under the pointer.
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "engine/math/Ray.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "world/input/InputSelectable.h"

namespace game {

class InputSelection : public MonoBehaviourSingleton<InputSelection> {
public:
    using OnSelect = engine::Event<InputSelectable&>;
    using OnDeSelect = engine::Event<InputSelectable&>;
    using OnDragStart = engine::Event<InputSelectable&>;
    using OnDragEnd = engine::Event<InputSelectable&>;

    OnSelect onSelect;
    OnDeSelect onDeSelect;
    OnDragStart onDragStart;
    OnDragEnd onDragEnd;
    engine::Ray ray;
    bool cameraControlDisabled = false;
    /// Switches selection and dragging off.
    bool DisableSelection = false;

    InputSelectable* CurrentSelection() const { return currentSelection_.Get(); }
    InputSelectable* CurrentDrag() const { return currentDrag_.Get(); }

    /// The selectables under the pointer, in hit order; none over UI.
    std::vector<InputSelectable*> GetAllInputSelectables() const;
    /// Selects the first selectable under the pointer that can be, or deselects.
    void TrySelect();
    void OnDrag();
    void ReplaceDrag(InputSelectable* selectable);
    void DisableDrag();
    void Deselect();
    bool IsSelected(const InputSelectable* selectable) const;
    bool IsSelected(const engine::GameObject* object) const;

protected:
    void AwakeSingleton() override;
    void Update() override;

private:
    engine::Ref<InputSelectable> currentSelection_;
    engine::Ref<InputSelectable> currentDrag_;
};

} // namespace game
