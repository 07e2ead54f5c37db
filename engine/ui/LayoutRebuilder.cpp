#include "engine/ui/LayoutRebuilder.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Access.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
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

// The subtree being laid out, read once: each pass walks it four or five times, and finding
// a child's RectTransform and the layout components among an object's components is most
// of the cost of a walk. It is only used while the world's structure stamp stays where it
// was when it was read (no object moved, woke, slept, or gained or lost a component);
// after a change the walks read the hierarchy itself again, from where they are, exactly
// as they would have without it.
class LayoutTree {
public:
    /// A component that takes part in layout, with what it is.
    struct Part {
        Component* component = nullptr;
        size_t index = 0;  // among its object's components
        ILayoutElement* element = nullptr;
        ILayoutController* controller = nullptr;
        bool selfController = false;
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
    };
    struct Node {
        RectTransform* rect = nullptr;  // null for a child without one
        bool active = false;
        uint32_t first = 0;  // its children, every one, at [first, first + count)
        uint32_t count = 0;
        uint32_t firstPart = 0;  // its parts, in component order, at [firstPart, firstPart + parts)
        uint32_t parts = 0;
        uint8_t below = 0;  // the Kind bits of every part of its subtree, itself included
    };
    /// What a walk looks for: a subtree without any is passed over while the tree is fresh.
    enum Kind : uint8_t { kElement = 1, kController = 2, kMarked = 4 };

    /// The vectors a tree is read into. Rebuilds run many times a frame: their storage is kept
    /// from one to the next instead of grown from empty each time.
    struct Storage {
        std::vector<Node> nodes;
        std::vector<Part> parts;
    };

    LayoutTree(RectTransform* root, Storage& storage)
        : world_(&detail::GetWorld().structureStamp), stamp_(*world_), nodes_(storage.nodes), parts_(storage.parts) {
        nodes_.clear();
        parts_.clear();
        nodes_.push_back({root, root->gameObject()->activeInHierarchy()});
        Read(0);
    }
    bool Fresh() const { return stamp_ == *world_; }
    const Node& node(uint32_t i) const { return nodes_[i]; }
    const Part& part(uint32_t i) const { return parts_[i]; }

private:
    void Read(uint32_t i) {
        if (!nodes_[i].active || nodes_[i].rect == nullptr) return;
        GameObject* go = nodes_[i].rect->gameObject();
        nodes_[i].firstPart = static_cast<uint32_t>(parts_.size());
        for (size_t k = 0; k < go->componentCount(); ++k) {
            Component* c = go->GetComponentAt(k);
            const Part part = Classify(c, k);
            if (part.element || part.controller || part.group || part.fitter) parts_.push_back(part);
            else continue;
            nodes_[i].below |= static_cast<uint8_t>((part.element ? kElement : 0) | (part.controller ? kController : 0) |
                                                    (part.group || part.fitter ? kMarked : 0));
        }
        nodes_[i].parts = static_cast<uint32_t>(parts_.size()) - nodes_[i].firstPart;
        Transform* t = go->transform();
        const int n = t->childCount();
        const auto first = static_cast<uint32_t>(nodes_.size());
        for (int k = 0; k < n; ++k) {
            GameObject* child = t->GetChild(k)->gameObject();
            nodes_.push_back({child->GetComponent<RectTransform>(), child->activeInHierarchy()});
        }
        nodes_[i].first = first;
        nodes_[i].count = static_cast<uint32_t>(n);
        for (uint32_t k = first; k < first + static_cast<uint32_t>(n); ++k) {
            Read(k);
            nodes_[i].below |= nodes_[k].below;
        }
    }

    static Part Ask(Component* c, size_t k) {
        return Part{c,
                    k,
                    detail::ComponentAs<ILayoutElement>(c),
                    detail::ComponentAs<ILayoutController>(c),
                    detail::ComponentAs<ILayoutSelfController>(c) != nullptr,
                    detail::ComponentAs<LayoutGroup>(c),
                    detail::ComponentAs<ContentSizeFitter>(c)};
    }

    // What a component type is for layout, asked of its first component ever laid out: a
    // type's interfaces sit at fixed offsets from its Component, as detail::ComponentAs has it,
    // and a type id names one type for the whole process, so the answers never go stale.
    static constexpr int32_t kNone = INT32_MIN;
    struct Kinds {
        bool known = false;
        bool selfController = false;
        int32_t element = kNone, controller = kNone, group = kNone, fitter = kNone;
    };
    template <class T>
    static int32_t OffsetOf(const Component* c, const T* t) {
        return t == nullptr ? kNone
                            : static_cast<int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c));
    }
    template <class T>
    static T* AtOffset(Component* c, int32_t offset) {
        return offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
    Part Classify(Component* c, size_t k) {
        const uint32_t id = ComponentAccess::TypeId(*c);
        if (id == 0) return Ask(c, k);
        std::vector<Kinds>& kinds = KindsById();
        if (kinds.size() <= id) kinds.resize(id + 1);
        Kinds& kind = kinds[id];
        if (!kind.known) {
            const Part part = Ask(c, k);
            kind = Kinds{true, part.selfController, OffsetOf(c, part.element), OffsetOf(c, part.controller),
                         OffsetOf(c, part.group), OffsetOf(c, part.fitter)};
            return part;
        }
        return Part{c,
                    k,
                    AtOffset<ILayoutElement>(c, kind.element),
                    AtOffset<ILayoutController>(c, kind.controller),
                    kind.selfController,
                    AtOffset<LayoutGroup>(c, kind.group),
                    AtOffset<ContentSizeFitter>(c, kind.fitter)};
    }

    // Never destroyed, like the component pools: a layout may be asked for while the process
    // tears its objects down, after the ordinary statics have gone.
    static std::vector<Kinds>& KindsById() {
        static auto* kinds = new std::vector<Kinds>();
        return *kinds;
    }

    const uint64_t* world_;
    uint64_t stamp_;
    std::vector<Node>& nodes_;
    std::vector<Part>& parts_;
};

// Spare tree storage; a rebuild started from inside another (a controller laying out
// elsewhere) takes its own, so a tree in use is never cleared under its walk.
class StorageLease {
public:
    StorageLease() {
        if (Spare().empty()) {
            storage_ = std::make_unique<LayoutTree::Storage>();
        } else {
            storage_ = std::move(Spare().back());
            Spare().pop_back();
        }
    }
    ~StorageLease() { Spare().push_back(std::move(storage_)); }
    StorageLease(const StorageLease&) = delete;
    StorageLease& operator=(const StorageLease&) = delete;
    LayoutTree::Storage& get() { return *storage_; }

private:
    static std::vector<std::unique_ptr<LayoutTree::Storage>>& Spare() {
        static auto* spare = new std::vector<std::unique_ptr<LayoutTree::Storage>>(); // as KindsById
        return *spare;
    }
    std::unique_ptr<LayoutTree::Storage> storage_;
};

/// Where a walk stands: a node of the tree while it is fresh, or (node < 0) the hierarchy.
struct At {
    RectTransform* rect;
    int64_t node;
};

/// Nothing of `kind` under the walk's place: the walk there would only visit.
bool NothingFor(const LayoutTree* tree, At at, LayoutTree::Kind kind) {
    return at.node >= 0 && tree->Fresh() && (tree->node(static_cast<uint32_t>(at.node)).below & kind) == 0;
}

bool Active(const LayoutTree* tree, At at) {
    if (at.node >= 0 && tree->Fresh()) return tree->node(static_cast<uint32_t>(at.node)).active;
    return at.rect->gameObject()->activeInHierarchy();
}

/// The object's components in order, as a walk by index reads them: the layout ones from
/// the tree while it is fresh (with what they are), then, once something changed, the rest
/// from the object itself (with null: what they are is asked again).
template <class F>
void ForEachPart(const LayoutTree* tree, At at, F&& f) {
    GameObject* go = at.rect->gameObject();
    size_t next = 0;
    if (at.node >= 0) {
        const LayoutTree::Node& node = tree->node(static_cast<uint32_t>(at.node));
        for (uint32_t p = node.firstPart; p < node.firstPart + node.parts && tree->Fresh(); ++p) {
            const LayoutTree::Part& part = tree->part(p);
            f(part.component, &part);
            next = part.index + 1;
        }
        if (tree->Fresh()) return;
    }
    for (size_t i = next; i < go->componentCount(); ++i) f(go->GetComponentAt(i), nullptr);
}

template <class F>
void ForEachChildRect(const LayoutTree* tree, At at, F&& f) {
    Transform* t = at.rect->transform();
    if (at.node < 0 || !tree->Fresh()) {
        for (int i = 0, n = t->childCount(); i < n; ++i) {
            if (auto* child = t->GetChild(i)->gameObject()->GetComponent<RectTransform>()) f(At{child, -1});
        }
        return;
    }
    const LayoutTree::Node& node = tree->node(static_cast<uint32_t>(at.node));
    for (uint32_t i = 0; i < node.count; ++i) {
        if (!tree->Fresh()) {
            // Something changed under the walk: the rest of the children as they are now.
            for (auto k = static_cast<int>(i), n = static_cast<int>(node.count); k < n; ++k) {
                if (auto* child = t->GetChild(k)->gameObject()->GetComponent<RectTransform>()) f(At{child, -1});
            }
            return;
        }
        const uint32_t index = node.first + i;
        if (RectTransform* child = tree->node(index).rect) f(At{child, static_cast<int64_t>(index)});
    }
}

void Calculate(const LayoutTree* tree, At at, int axis) {
    if (NothingFor(tree, at, LayoutTree::kElement) || !Active(tree, at)) return;
    ForEachChildRect(tree, at, [tree, axis](At child) { Calculate(tree, child, axis); });
    ForEachPart(tree, at, [axis](Component* c, const LayoutTree::Part* part) {
        auto* e = part ? part->element : detail::ComponentAs<ILayoutElement>(c);
        if (e == nullptr || !On(c)) return;
        if (axis == 0) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    });
}

void Control(const LayoutTree* tree, At at, int axis) {
    if (NothingFor(tree, at, LayoutTree::kController) || !Active(tree, at)) return;
    auto run = [&](bool selfControllers) {
        ForEachPart(tree, at, [axis, selfControllers](Component* c, const LayoutTree::Part* part) {
            auto* controller = part ? part->controller : detail::ComponentAs<ILayoutController>(c);
            if (controller == nullptr || !On(c)) return;
            const bool self = part ? part->selfController : detail::ComponentAs<ILayoutSelfController>(c) != nullptr;
            if (self != selfControllers) return;
            if (axis == 0) {
                controller->SetLayoutHorizontal();
            } else {
                controller->SetLayoutVertical();
            }
        });
    };
    run(true);
    run(false);
    ForEachChildRect(tree, at, [tree, axis](At child) { Control(tree, child, axis); });
}

// Every group and fitter of the subtree, children first.
void MarkLaidOut(const LayoutTree* tree, At at, void (*mark)(LayoutGroup*, ContentSizeFitter*)) {
    if (NothingFor(tree, at, LayoutTree::kMarked) || !Active(tree, at)) return;
    ForEachChildRect(tree, at, [tree, mark](At child) { MarkLaidOut(tree, child, mark); });
    ForEachPart(tree, at, [mark](Component* c, const LayoutTree::Part* part) {
        if (!c->IsAlive()) return;
        if (part != nullptr) mark(part->group, part->fitter);
        else mark(detail::ComponentAs<LayoutGroup>(c), detail::ComponentAs<ContentSizeFitter>(c));
    });
}

} // namespace

void LayoutRebuilder::MarkLaidOut(LayoutGroup* group, ContentSizeFitter* fitter) {
    if (group != nullptr) group->MarkLaidOut();
    if (fitter != nullptr) fitter->MarkLaidOut();
}

namespace {

bool HasGroup(const GameObject* go) {
    auto* g = go->GetComponent<LayoutGroup>();
    return g != nullptr && g->isActiveAndEnabled();
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect == nullptr || !rect->IsAlive()) return;
    StorageLease storage;
    const LayoutTree tree(rect, storage.get());
    const At root{rect, 0};
    Calculate(&tree, root, 0);
    Control(&tree, root, 0);
    Calculate(&tree, root, 1);
    Control(&tree, root, 1);
    engine::MarkLaidOut(&tree, root, &LayoutRebuilder::MarkLaidOut);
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
