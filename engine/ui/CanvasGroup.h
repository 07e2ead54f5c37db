#pragma once
// CanvasGroup: opacity and input flags for everything under its object.
// Effective values combine the enabled groups from the element up to (and
// including) the first group with ignoreParentGroups:
//   alpha          multiplies (drawing only: a transparent element is still hit),
//   interactable   all must allow it (buttons, toggles, sliders below turn inert),
//   blocksRaycasts all must allow it (otherwise taps pass through to what is below).
#include <span>
#include <vector>

#include "engine/object/ComponentT.h"

namespace engine {

class CanvasGroup final : public ComponentT<CanvasGroup> {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    /// Opacity in [0, 1] (set values are clamped; not-a-number is refused).
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Groups above this one are not taken into account.
    bool ignoreParentGroups = false;

    /// Product of the alphas of the groups that apply to `go` (1 when none).
    static float EffectiveAlpha(const GameObject* go);
    /// Whether the groups that apply to `go` let its controls be used.
    static bool GroupsAllowInteraction(const GameObject* go);
    /// The same over `go`'s list from GroupsAbove (which of them apply is read now).
    static bool GroupsAllowInteraction(std::span<const CanvasGroup* const> above);
    /// Every live, enabled group on `go` and above it, nearest first and in component order
    /// on each object, into `out` (engine use: a list that holds while the world's structure
    /// stamp stands, since only the groups' own fields can change without moving it).
    static void GroupsAbove(const GameObject* go, std::vector<const CanvasGroup*>& out);
    /// Whether the groups that apply to `go` let it be hit.
    static bool GroupsAllowRaycasts(const GameObject* go);

private:
    float alpha_ = 1.0f;
};

} // namespace engine
