#include "engine/ui/LayoutRebuilder.h"

#include "engine/object/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool On(const Component* c) {
    if (!c->IsAlive()) return false;
    auto* b = detail::ComponentAs<Behaviour>(c);
    return b == nullptr || b->isActiveAndEnabled();
}

template <class F>
void ForEachChildRect(RectTransform* rect, F&& f) {
    Transform* t = rect->transform();
    for (int i = 0, n = t->childCount(); i < n; ++i) {
        if (auto* child = t->GetChild(i)->gameObject()->GetComponent<RectTransform>()) f(child);
    }
}

void Calculate(RectTransform* rect, int axis) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) return;
    ForEachChildRect(rect, [axis](RectTransform* child) { Calculate(child, axis); });
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        auto* e = detail::ComponentAs<ILayoutElement>(c);
        if (e == nullptr || !On(c)) continue;
        if (axis == 0) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    }
}

void Control(RectTransform* rect, int axis) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) return;
    auto run = [&](bool selfControllers) {
        for (size_t i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            auto* controller = detail::ComponentAs<ILayoutController>(c);
            if (controller == nullptr || !On(c)) continue;
            if ((detail::ComponentAs<ILayoutSelfController>(c) != nullptr) != selfControllers) continue;
            if (axis == 0) {
                controller->SetLayoutHorizontal();
            } else {
                controller->SetLayoutVertical();
            }
        }
    };
    run(true);
    run(false);
    ForEachChildRect(rect, [axis](RectTransform* child) { Control(child, axis); });
}

bool HasGroup(const GameObject* go) {
    auto* g = go->GetComponent<LayoutGroup>();
    return g != nullptr && g->isActiveAndEnabled();
}

} // namespace

void LayoutRebuilder::MarkLaidOut(RectTransform* rect) {
    GameObject* go = rect->gameObject();
    if (!go->activeInHierarchy()) return;
    ForEachChildRect(rect, [](RectTransform* child) { MarkLaidOut(child); });
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c->IsAlive()) continue;
        if (auto* g = detail::ComponentAs<LayoutGroup>(c)) g->MarkLaidOut();
        if (auto* f = detail::ComponentAs<ContentSizeFitter>(c)) f->MarkLaidOut();
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect == nullptr || !rect->IsAlive()) return;
    Calculate(rect, 0);
    Control(rect, 0);
    Calculate(rect, 1);
    Control(rect, 1);
    MarkLaidOut(rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect == nullptr) return;
    for (LayoutGroup* g : rect->gameObject()->GetComponents<LayoutGroup>()) g->SetDirty();
    for (ContentSizeFitter* f : rect->gameObject()->GetComponents<ContentSizeFitter>()) f->dirty_ = true;
    // The parent group lays this one out too: it has to run as well.
    if (RectTransform* parent = rect->parentRect()) {
        for (LayoutGroup* g : parent->gameObject()->GetComponents<LayoutGroup>()) g->SetDirty();
    }
}

void LayoutRebuilder::RebuildIfDirty(RectTransform* rect) {
    if (rect == nullptr) return;
    bool dirty = false;
    for (LayoutGroup* g : rect->gameObject()->GetComponents<LayoutGroup>()) dirty = dirty || (On(g) && g->NeedsLayout());
    for (ContentSizeFitter* f : rect->gameObject()->GetComponents<ContentSizeFitter>()) {
        dirty = dirty || (On(f) && f->NeedsLayout());
    }
    if (dirty) ForceRebuildLayoutImmediate(LayoutRoot(rect));
}

RectTransform* LayoutRebuilder::LayoutRoot(RectTransform* rect) {
    RectTransform* root = rect;
    for (RectTransform* p = rect ? rect->parentRect() : nullptr; p != nullptr && HasGroup(p->gameObject());
         p = p->parentRect()) {
        root = p;
    }
    return root;
}

} // namespace engine
