#pragma once
// Makes a scene object (with a collider) selectable and draggable by touch.
// The scene's selection manager calls these operations.
#include <string>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/util/Event.h"

namespace game {

class InputSelectable : public engine::ComponentT<InputSelectable> {
public:
    using OnSelect = engine::Event<>;
    using OnDeSelect = engine::Event<>;
    using OnChangeSelection = engine::Event<InputSelectable&>;
    using OnDragStart = engine::Event<>;
    using OnDragEnd = engine::Event<>;

    std::string OnSelectSFX = "button_click";
    std::string OnDragSFX;
    /// Deselect right after selecting.
    bool IsOneShot = false;
    bool RandomPitch = true;
    bool CanDrag = true;

    OnSelect onSelect;
    OnDeSelect onDeSelect;
    OnChangeSelection onChangeSelection;
    OnDragStart onDragStart;
    OnDragEnd onDragEnd;
    bool canSelect = true;
    engine::Ref<engine::Collider> Collider;

    virtual void Select();
    /// Stores the flag, matches the collider to it and raises onChangeSelection.
    virtual void SetSelect(bool canSelect);
    virtual void Deselect() { onDeSelect.Invoke(); }
    virtual bool CanSelect() const { return canSelect; }
    virtual void DragStart();
    /// Called each frame while dragged.
    virtual void DragUpdate() {}
    virtual void DragEnd();

protected:
    void Awake() override;
};

} // namespace game
