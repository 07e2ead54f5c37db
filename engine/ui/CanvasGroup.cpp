#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

// Visits the live, enabled groups on `go` and above it, nearest first, until `visit`
// returns false.
template <class F>
void ForEachGroupAbove(const GameObject* go, F&& visit) {
    for (Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        // The object's live groups in component order (GetComponents without its list).
        const GameObject* at = t->gameObject();
        for (size_t i = 0, n = at->componentCount(); i < n; ++i) {
            Component* c = at->GetComponentAt(i);
            auto* g = detail::ComponentAs<CanvasGroup>(c);
            if (g == nullptr || !c->IsAlive() || !g->isActiveAndEnabled()) continue;
            if (!visit(*g)) return;
        }
    }
}

// Visits the groups that apply to `go`, nearest first, until `visit` returns false or a
// group ignores its parents.
template <class F>
void ForEachApplyingGroup(const GameObject* go, F&& visit) {
    ForEachGroupAbove(go, [&](const CanvasGroup& g) { return visit(g) && !g.ignoreParentGroups; });
}

bool AllowsInteraction(const CanvasGroup& g, bool& allow) {
    allow = g.interactable;
    return allow && !g.ignoreParentGroups;
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    if (std::isnan(alpha)) return;
    alpha_ = Mathf::Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    ForEachApplyingGroup(go, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    bool allow = true;
    ForEachGroupAbove(go, [&](const CanvasGroup& g) { return AllowsInteraction(g, allow); });
    return allow;
}

bool CanvasGroup::GroupsAllowInteraction(std::span<const CanvasGroup* const> above) {
    bool allow = true;
    for (const CanvasGroup* g : above) {
        if (!AllowsInteraction(*g, allow)) break;
    }
    return allow;
}

void CanvasGroup::GroupsAbove(const GameObject* go, std::vector<const CanvasGroup*>& out) {
    out.clear();
    ForEachGroupAbove(go, [&](const CanvasGroup& g) {
        out.push_back(&g);
        return true;
    });
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject* go) {
    bool allow = true;
    ForEachApplyingGroup(go, [&](const CanvasGroup& g) { return allow = g.blocksRaycasts; });
    return allow;
}

STONECLAW_COMPONENT(CanvasGroup, PROPERTY(alpha, SetAlpha), FIELD(interactable), FIELD(blocksRaycasts),
                    FIELD(ignoreParentGroups));

} // namespace engine
