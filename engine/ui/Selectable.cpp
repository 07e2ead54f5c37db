#include "engine/ui/Selectable.h"

#include "engine/object/Access.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : Behaviour(other), transition(other.transition), colors(other.colors), targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Controls are asked every frame (fingers, auto-play), and the walk up reads every
    // component of every object above.
    const uint64_t stamp = detail::GetWorld().structureStamp;
    if (groupsStamp_ != stamp) {
        // The world's stamp moves with any change anywhere, most of them under other roots.
        // Whatever changes the groups above (the hierarchy, components, what is active,
        // enabled or alive) moves the stamp of the changed object's root, and so does this
        // object's leaving that root (its stamp moves before it goes): while the root lives and
        // its stamp stands, the groups do, and neither the parents nor their components are read.
        const GameObject* root = groupsRoot_.Get();
        if (root == nullptr || GameObjectAccess::SubtreeStamp(*root) != groupsRootStamp_) {
            GameObject* top = transform()->root()->gameObject();
            CanvasGroup::GroupsAbove(gameObject(), groups_);
            groupsRoot_ = top;
            groupsRootStamp_ = GameObjectAccess::SubtreeStamp(*top);
        }
        groupsStamp_ = stamp;
    }
    return CanvasGroup::GroupsAllowInteraction(groups_);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::currentTint() const {
    switch (currentSelectionState()) {
    case SelectionState::Highlighted: return colors.highlightedColor;
    case SelectionState::Pressed: return colors.pressedColor;
    case SelectionState::Selected: return colors.selectedColor;
    case SelectionState::Disabled: return colors.disabledColor;
    case SelectionState::Normal: break;
    }
    return colors.normalColor;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
}

STONECLAW_ENUM(Selectable::Transition, None, ColorTint, SpriteSwap, Animation);

STONECLAW_RECORD(Selectable::ColorBlock, FIELD(normalColor), FIELD(highlightedColor), FIELD(pressedColor),
                 FIELD(selectedColor), FIELD(disabledColor));

STONECLAW_COMPONENT(Selectable, PROPERTY(interactable, SetInteractable), FIELD(transition), FIELD(colors),
                    FIELD(targetGraphic));

} // namespace engine
