#pragma once
// The widget manager: makes world widgets from the widget configuration, pools
// them by id (oldest reused first), keeps the table of attached widgets (at
// most one per world object), places them every frame and pushes overlapping
// widgets sideways. Widgets live on two layers under the main canvas: one
// behind all other UI and one in front of it.
//
//   auto* bar = manager->AddContext<HPBarContextUI>(enemy, nullptr, "hp_bar", true);
//   manager->RemoveContext(enemy);                        // back to the pool
//   auto* text = manager->AddFloatingContextUI<FloatingTextContextUI>(pos, "floating_text", false);
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/config/ConfigAssets.h"
#include "engine/math/Rect.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/util/OrderedMap.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class ContextUIController : public MonoBehaviourSingleton<ContextUIController> {
public:
    /// One attached widget: the table is keyed by the attached object's identity, so an
    /// entry outlives its object (and is skipped from then on).
    struct Attachment {
        engine::Ref<engine::GameObject> attached;
        engine::Ref<ContextUI> widget;
    };

    /// The layer drawn behind all other UI.
    engine::GameObject* ParentFirstSiblings() const { return parentFirstSiblings_.Get(); }
    /// The layer drawn in front of all other UI.
    engine::GameObject* ParentLastSiblings() const { return parentLastSiblings_.Get(); }

    /// Attached widgets in table order: addition order, a freed place taken by the next
    /// addition (the most recently freed first). Read it freely; only the manager's own
    /// operations write it, as the pass keeps its order of widgets while none did.
    engine::OrderedMap<uint64_t, Attachment> contextUis;
    /// Pooled (inactive) widgets by id, oldest first.
    std::map<std::string, std::deque<engine::Ref<ContextUI>>, std::less<>> pool;
    std::shared_ptr<ContextUIConfig> contextUIConfiguration;
    engine::Ref<engine::Canvas> canvas;

    /// The widget of `contextId` for `attached` (none: a free widget the table never holds).
    /// The same id again refreshes and returns the widget already attached; another id pools
    /// that one first. Null, with an error logged, for an id the configuration lacks.
    ContextUI* AddContext(engine::GameObject* attached, engine::GameObject* pivot, std::string_view contextId,
                          bool firstSiblings);
    template <class T>
    T* AddContext(engine::GameObject* attached, engine::GameObject* pivot, std::string_view contextId,
                  bool firstSiblings) {
        return dynamic_cast<T*>(AddContext(attached, pivot, contextId, firstSiblings));
    }
    /// A free widget placed once at the screen point of worldPosition seen by the main
    /// camera (its depth as the third coordinate); never moved by the manager.
    template <class T>
    T* AddFloatingContextUI(const engine::Vector3& worldPosition, std::string_view contextId, bool firstSiblings) {
        ContextUI* widget = AddContext(nullptr, nullptr, contextId, firstSiblings);
        if (widget == nullptr) return nullptr;
        PlaceFloating(*widget, worldPosition);
        return dynamic_cast<T*>(widget);
    }
    /// The widget in the table for `attached`, or null.
    template <class T>
    T* GetContext(engine::GameObject* attached) const {
        return dynamic_cast<T*>(FindAttached(attached));
    }
    /// Returns the attached object's widget to the pool; nothing when the object is gone or
    /// has no widget.
    void RemoveContext(engine::GameObject* attached);
    /// Destroys every widget in the table and empties it (pooled widgets stay).
    void RemoveAllContext();

    /// The check rectangle in screen pixels, shifted horizontally by `shift`.
    engine::Rect GetRect(const engine::RectTransform& rectTransform, float shift) const;
    /// Strict overlap of two rectangles (touching is not overlapping).
    static bool RectOverlap(const engine::Rect& a, const engine::Rect& b);
    /// How far A must move left (positive) or right (negative) to clear B.
    static float GetOverlapXOffset(const engine::Rect& a, const engine::Rect& b);

protected:
    void AwakeSingleton() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What the de-overlap scan reads of one table entry, taken for every entry when the
    // pass's first scan comes and again right after each later update (only where a scan
    // will read it): so each scan sees the widgets before it where this frame put them and
    // the later ones where the previous frame did.
    struct Standing {
        ContextUI* widget = nullptr;
        bool avoidable = false;  // exists, visible, check area active, not IgnoreOverlap
        engine::Rect rect;       // the check area where it stands
        // The screen bands the rect is filed under while avoidable (band0 > band1: none,
        // tall: in tall_ instead, spanning too many bands).
        int band0 = 0, band1 = -1;
        bool tall = false;
    };
    // Avoidable widgets filed by horizontal screen band, each band in table order, so that
    // a widget is only compared with those at its height.
    struct BandRange {
        int first = 0, last = -1;
        bool tall = false;
        bool filed() const { return tall || first <= last; }
    };
    static BandRange BandsOf(const engine::Rect& rect);
    void File(size_t index);
    void Unfile(size_t index);
    /// The first avoidable widget before or after `index` in table order whose rect meets `home`.
    const Standing* FirstOverlapping(size_t index, const engine::Rect& home);

    ContextUI* FindAttached(engine::GameObject* attached) const;
    engine::GameObject* MakeLayer(std::string_view name);
    void PlaceFloating(ContextUI& widget, const engine::Vector3& worldPosition);
    void Deoverlap(size_t index, float k);
    void Measure(Standing& standing, float scale) const;
    static bool TakesPart(const ContextUI& widget);
    static engine::Rect RectOf(const engine::RectTransform& rectTransform, float shift, float scale);

    /// The pass's table: the widgets of contextUis in table order (none for an entry whose
    /// widget was gone when it was read). It is read from the table again only when an
    /// operation wrote the table or a widget was freed since: otherwise every entry's handle
    /// reads the widget it read before, or none for one marked for destruction meanwhile,
    /// which the pass tells by IsAlive.
    void TakeTable();

    std::vector<ContextUI*> widgets_;
    bool tableTaken_ = false;
    uint64_t tableWrites_ = 0;       // moves with every write of contextUis
    uint64_t takenAtWrites_ = 0;     // tableWrites_ when widgets_ was taken
    uint64_t takenAtFreed_ = 0;      // detail::g_contextWidgetsFreed then
    std::vector<Standing> standings_;  // made at the pass's first look, reused from frame to frame
    std::unordered_map<int, std::vector<uint32_t>> bands_;
    std::vector<uint32_t> tall_;
    bool banded_ = false;  // the standings of this pass are filed in bands_ and tall_

    engine::Ref<engine::GameObject> parentFirstSiblings_;
    engine::Ref<engine::GameObject> parentLastSiblings_;
};

} // namespace game
