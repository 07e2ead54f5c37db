/*
 * Shows a stack box's count and capacity, a marker when it is full and a short notice when its
 * capacity grows. UpdateContextUI polls the box and compares it with the last values shown, so
 * texts are rewritten only on a change. Setup clears those values for each new box.
 */
#include "ui/widgets/StackBoxContextUI.h"

#include "core/lifetime/AutoDestroy.h"
#include "core/util/Shown.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Format.h"
#include "world/stack/StackBox.h"

namespace game {

STONECLAW_COMPONENT_BASE(StackBoxContextUI, ContextUI, FIELD(MaxContainer), FIELD(UpgradedContainer),
                         FIELD(UpgradedAutoDestroy), FIELD(StackCounterText), FIELD(UpgradedStackText));

void StackBoxContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                              const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    StackBox = attachedObject != nullptr ? attachedObject->GetComponent<game::StackBox>() : nullptr;
    // Drawn below the other widgets.
    transform()->SetAsFirstSibling();
    if (UpgradedContainer) UpgradedContainer->SetActive(false);
    // A pooled widget shows its next box from scratch.
    currentStack = -1;
    // With -1 the first update always writes the counter, and the capacity of a new box is not
    // mistaken for an upgrade.
    currentMax = -1;
}

void StackBoxContextUI::UpdateContextUI() {
    const ContainerRead read = UpdateVisible();
    // The box's handle is read again after each call that may run callbacks, and once in
    // between: each read checks its target again.
    const game::StackBox* box = StackBox.Get();
    if (!IsAlive() || box == nullptr) return;
    const bool show = box->MaxSize > 0 && !WorldAnimating();
    SetShown(read.Of(Container), show);
    // The remembered values stay untouched while hidden, so an upgrade made in that time is
    // announced once the widget shows again.
    if (!show) return;
    box = StackBox.Get();
    const int32_t stack = box->CurrentStack();
    const int32_t max = box->MaxSize;
    if (stack != currentStack || max != currentMax) {
        // Going from 10 to 15 shows "+5". A first reading (-1) or a smaller capacity only updates
        // the counter.
        if (currentMax != -1 && max - currentMax > 0) {
            if (UpgradedStackText) UpgradedStackText->SetText(engine::Format("+{0}", max - currentMax));
            if (UpgradedContainer) UpgradedContainer->SetActive(true);
            if (UpgradedAutoDestroy) UpgradedAutoDestroy->ResetAutoDestroy();
        }
        currentStack = stack;
        currentMax = max;
        if (StackCounterText) StackCounterText->SetText(engine::Format("{0}/{1}", stack, max));
        box = StackBox.Get();
    }
    const bool full = box->IsMax();
    // The counter and the full marker replace each other, and both are switched only when fullness
    // changes. Without a marker object the counter stays as it is.
    if (MaxContainer && MaxContainer->activeSelf() != full) {
        MaxContainer->SetActive(full);
        if (StackCounterText) StackCounterText->gameObject()->SetActive(!full);
    }
}

} // namespace game
