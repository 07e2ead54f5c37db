#include "ui/widgets/ContextUIController.h"

#include <algorithm>
#include <cmath>

#include "core/StaticScriptable.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Lifetime.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UI.h"
#include "engine/util/Debug.h"

namespace game {

void ContextUIController::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    engine::GameObject* tagged = engine::GameObject::FindWithTag("Canvas");
    canvas = tagged ? tagged->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) engine::Debug::LogError("ContextUIController: no canvas tagged \"Canvas\" in the scene");
    parentFirstSiblings_ = MakeLayer("_context_ui_parent_first");
    if (parentFirstSiblings_) parentFirstSiblings_->transform()->SetAsFirstSibling();
    parentLastSiblings_ = MakeLayer("_context_ui_parent_last");
    if (parentLastSiblings_) parentLastSiblings_->transform()->SetAsLastSibling();
    contextUIConfiguration = StaticScriptable<ContextUIConfig>::Instance();
}

engine::GameObject* ContextUIController::MakeLayer(std::string_view name) {
    if (!canvas) return nullptr;
    engine::GameObject* layer = engine::UI::CreateElement(name, canvas->transform());
    // A nested canvas with its own raycaster, so that widgets under it take touches.
    auto* nested = layer->AddComponent<engine::Canvas>();
    nested->pixelPerfect = false;
    layer->AddComponent<engine::GraphicRaycaster>();
    return layer;
}

ContextUI* ContextUIController::FindAttached(engine::GameObject* attached) const {
    if (!engine::Object::IsValid(attached)) return nullptr;
    const auto it = contextUis.find(engine::Ref<engine::GameObject>(attached).Key());
    return it == contextUis.end() ? nullptr : it->second.widget.Get();
}

ContextUI* ContextUIController::AddContext(engine::GameObject* attached, engine::GameObject* pivot,
                                           std::string_view contextId, bool firstSiblings) {
    const bool hasAttached = engine::Object::IsValid(attached);
    const uint64_t key = hasAttached ? engine::Ref<engine::GameObject>(attached).Key() : 0;
    if (hasAttached) {
        const auto it = contextUis.find(key);
        if (it != contextUis.end()) {
            ContextUI* current = it->second.widget.Get();
            if (current != nullptr && current->data.id == contextId) {
                current->Refresh();
                return current;
            }
            if (current != nullptr) {
                RemoveContext(attached);
            } else {
                contextUis.erase(key);  // its widget was destroyed by someone else
                ++tableWrites_;
            }
        }
    }

    ContextUI* widget = nullptr;
    ContextUIMap entry;
    auto pooled = pool.find(contextId);
    while (pooled != pool.end() && !pooled->second.empty() && widget == nullptr) {
        widget = pooled->second.front().Get();
        pooled->second.pop_front();
    }
    if (widget != nullptr) {
        // It keeps the layer it was made in, whatever firstSiblings says now.
        widget->gameObject()->SetActive(true);
        entry = widget->data;
    } else {
        const ContextUIMap* configured = ContextUIConfig::GetContextUI(contextId);
        if (configured == nullptr) {
            engine::Debug::LogError("ContextUIConfig: no widget with the id \"" + std::string(contextId) + "\"");
            return nullptr;
        }
        entry = *configured;
        engine::GameObject* layer = firstSiblings ? parentFirstSiblings_.Get() : parentLastSiblings_.Get();
        engine::GameObject* made =
            engine::Prefabs::Instantiate(entry.ContextUi, layer ? layer->transform() : nullptr);
        widget = made ? made->GetComponent<ContextUI>() : nullptr;
        if (widget == nullptr) {
            engine::Debug::LogError("ContextUIConfig: the template \"" + entry.ContextUi + "\" of the widget \"" +
                                    std::string(contextId) + "\" has no ContextUI");
            if (made) engine::Destroy(made);
            return nullptr;
        }
    }
    if (hasAttached) {
        contextUis.insert_or_assign(key, Attachment{attached, widget});
        ++tableWrites_;
    }
    widget->Setup(hasAttached ? attached : nullptr, pivot, entry);
    return widget;
}

void ContextUIController::RemoveContext(engine::GameObject* attached) {
    if (!engine::Object::IsValid(attached)) return;
    const uint64_t key = engine::Ref<engine::GameObject>(attached).Key();
    const auto it = contextUis.find(key);
    if (it == contextUis.end()) return;
    ContextUI* widget = it->second.widget.Get();
    contextUis.erase(key);
    ++tableWrites_;
    if (widget == nullptr) return;
    widget->Cleanup();
    pool[widget->data.id].emplace_back(widget);
    widget->gameObject()->SetActive(false);
}

void ContextUIController::RemoveAllContext() {
    for (auto& [key, entry] : contextUis) {
        (void)key;
        if (ContextUI* widget = entry.widget.Get()) engine::Destroy(widget->gameObject());
    }
    contextUis.clear();
    ++tableWrites_;
}

void ContextUIController::OnDestroy() {
    RemoveAllContext();
    // While the scene itself unloads, the layers go with the canvas.
    if (gameObject()->scene().isLoaded()) {
        engine::Destroy(parentFirstSiblings_.Get());
        engine::Destroy(parentLastSiblings_.Get());
    }
}

void ContextUIController::PlaceFloating(ContextUI& widget, const engine::Vector3& worldPosition) {
    engine::Camera* main = engine::Camera::main();
    if (main == nullptr) return;
    widget.transform()->SetPosition(main->WorldToScreenPoint(worldPosition));
}

engine::Rect ContextUIController::RectOf(const engine::RectTransform& rectTransform, float shift, float scale) {
    const engine::Rect r = rectTransform.rect();
    const engine::Vector2 p = rectTransform.pivot();
    const engine::Vector3 at = rectTransform.transform()->position();
    const float w = r.width * scale;
    const float h = r.height * scale;
    return {at.x - w * p.x + shift, at.y - h * p.y, w, h};
}

engine::Rect ContextUIController::GetRect(const engine::RectTransform& rectTransform, float shift) const {
    return RectOf(rectTransform, shift, canvas ? canvas->scaleFactor() : 1.0f);
}

bool ContextUIController::RectOverlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMax() > b.xMin() && b.xMax() > a.xMin() && a.yMax() > b.yMin() && b.yMax() > a.yMin();
}

float ContextUIController::GetOverlapXOffset(const engine::Rect& a, const engine::Rect& b) {
    if (a.center().x < b.center().x) return a.xMax() - b.xMin();
    return a.xMin() - b.xMax();
}

bool ContextUIController::TakesPart(const ContextUI& widget) {
    // The plain fields first: most widgets have no check area, and visibility is a virtual
    // call (the three tests read state only, so their order changes nothing).
    const engine::RectTransform* check = widget.OverlapRectTransformCheck.Get();
    return check != nullptr && check->gameObject()->activeInHierarchy() && widget.IsVisible();
}

void ContextUIController::Measure(Standing& standing, float scale) const {
    ContextUI* w = standing.widget;
    standing.avoidable = w != nullptr && w->IsAlive() && !w->IgnoreOverlap && TakesPart(*w);
    if (standing.avoidable) standing.rect = RectOf(*w->OverlapRectTransformCheck, 0.0f, scale);
}

namespace {
// Bands are this many screen pixels high; a rect over more than kMaxBands of them is kept
// aside and compared with everyone.
constexpr float kBandHeight = 64.0f;
constexpr int kMaxBands = 64;

bool BandOf(float y, int& band) {
    const float b = std::floor(y / kBandHeight);
    if (!(b > -1.0e9f && b < 1.0e9f)) return false;  // NaN or beyond any screen
    band = static_cast<int>(b);
    return true;
}

void InsertOrdered(std::vector<uint32_t>& list, uint32_t index) {
    list.insert(std::upper_bound(list.begin(), list.end(), index), index);
}

void EraseOrdered(std::vector<uint32_t>& list, uint32_t index) {
    auto at = std::lower_bound(list.begin(), list.end(), index);
    if (at != list.end() && *at == index) list.erase(at);
}
} // namespace

// Inline: returned from a call, the range goes to its return registers through the stack,
// a wide load over the narrower stores of its fields, which waits for them.
inline ContextUIController::BandRange ContextUIController::BandsOf(const engine::Rect& rect) {
    BandRange range;
    const float y0 = std::min(rect.y, rect.y + rect.height);
    const float y1 = std::max(rect.y, rect.y + rect.height);
    if (std::isnan(y0) || std::isnan(y1) || std::isnan(rect.x) || std::isnan(rect.width)) return range;  // meets nothing
    if (!BandOf(y0, range.first) || !BandOf(y1, range.last) || range.last - range.first > kMaxBands) {
        range.first = 0;
        range.last = -1;
        range.tall = true;
    }
    return range;
}

void ContextUIController::File(size_t index) {
    Standing& s = standings_[index];
    BandRange range = s.avoidable ? BandsOf(s.rect) : BandRange{};
    s.band0 = range.first;
    s.band1 = range.last;
    s.tall = range.tall;
    const auto i = static_cast<uint32_t>(index);
    if (range.tall) InsertOrdered(tall_, i);
    for (int b = range.first; b <= range.last; ++b) InsertOrdered(bands_[b], i);
}

void ContextUIController::Unfile(size_t index) {
    Standing& s = standings_[index];
    const auto i = static_cast<uint32_t>(index);
    if (s.tall) EraseOrdered(tall_, i);
    for (int b = s.band0; b <= s.band1; ++b) {
        auto it = bands_.find(b);
        if (it != bands_.end()) EraseOrdered(it->second, i);
    }
    s.band0 = 0;
    s.band1 = -1;
    s.tall = false;
}

const ContextUIController::Standing* ContextUIController::FirstOverlapping(size_t index,
                                                                           const engine::Rect& home) {
    if (!banded_) {
        // The first scan of the pass files every widget where the table has it now: the ones
        // before `index` where this frame put them, the later ones where the last frame did.
        for (size_t i = 0; i < standings_.size(); ++i) File(i);
        banded_ = true;
    }
    const BandRange range = BandsOf(home);
    if (!range.filed()) return nullptr;
    auto meets = [&](uint32_t i) {
        const Standing& v = standings_[i];
        return i != index && v.avoidable && RectOverlap(home, v.rect);
    };
    size_t first = standings_.size();
    if (range.tall) {
        // A home over many bands: the plain scan in table order.
        for (size_t i = 0; i < standings_.size(); ++i) {
            if (meets(static_cast<uint32_t>(i))) return &standings_[i];
        }
        return nullptr;
    }
    for (uint32_t i : tall_) {
        if (i >= first) break;
        if (meets(i)) first = i;
    }
    for (int b = range.first; b <= range.last; ++b) {
        auto it = bands_.find(b);
        if (it == bands_.end()) continue;
        for (uint32_t i : it->second) {
            if (i >= first) break;
            if (meets(i)) {
                first = i;
                break;
            }
        }
    }
    return first < standings_.size() ? &standings_[first] : nullptr;
}

void ContextUIController::Deoverlap(size_t index, float k) {
    ContextUI& widget = *standings_[index].widget;
    const engine::Rect& there = standings_[index].rect;
    // Its home place: where it stands, with its current displacement undone.
    const engine::Rect home{there.x + widget.overlapOffsetX, there.y, there.width, there.height};
    float target = 0.0f;
    // The first widget in table order that overlaps the home place.
    if (const Standing* v = FirstOverlapping(index, home)) target = GetOverlapXOffset(home, v->rect);
    widget.overlapOffsetX += (target - widget.overlapOffsetX) * k;
}

namespace {
// The widgets lie scattered over the heap, and by the pass the rest of the frame has pushed
// them out of the cache: each one's fields (the base's and the first of its own class's) are
// fetched a few widgets ahead of its update, which would otherwise wait for them line by line.
constexpr size_t kFetchAhead = 3;

// Inlined where it is called: g++ takes a call of a function that does nothing but prefetch
// to have no effect, and drops it.
[[gnu::always_inline]] inline void FetchWidget(const ContextUI* widget) {
    if (widget == nullptr) return;
    const char* at = reinterpret_cast<const char*>(widget);
    for (size_t offset = 0; offset < sizeof(ContextUI) + 64; offset += 64) __builtin_prefetch(at + offset);
}
} // namespace

void ContextUIController::TakeTable() {
    if (tableTaken_ && takenAtWrites_ == tableWrites_ && takenAtFreed_ == detail::g_contextWidgetsFreed) return;
    widgets_.clear();
    for (const auto& [key, entry] : contextUis) {
        (void)key;
        widgets_.push_back(entry.widget.Get());
    }
    tableTaken_ = true;
    takenAtWrites_ = tableWrites_;
    takenAtFreed_ = detail::g_contextWidgetsFreed;
}

void ContextUIController::Update() {
    const float k = engine::Mathf::Clamp01(5.0f * engine::Time::deltaTime());
    standings_.clear();
    if (banded_) {
        tall_.clear();
        // Keep the bands' buffers from frame to frame, unless widgets wandered over far more
        // bands than they fill.
        if (bands_.size() > 4 * contextUis.size() + 64) bands_.clear();
        for (auto& [band, list] : bands_) {
            (void)band;
            list.clear();
        }
        banded_ = false;
    }
    // Only a DontOverlap widget looks for others in its way, and it sees the ones after it
    // where they stood at the start and the ones before it where this frame put them. A
    // widget's update places that widget alone, so where the others stand is the same
    // whenever it is read before their own updates, or after them: it is measured when a
    // widget first looks (most frames none does, its check area hidden) and kept up to date
    // from then on, up to the last widget that may look. Until that first look the pass holds
    // only the table as it found it.
    TakeTable();
    // DontOverlap is a plain field that may change between frames, so the last widget that may
    // look is found again in each pass, when the first one looks (in most passes none does).
    size_t lastAvoider = 0;
    bool measured = false;
    float scale = 1.0f;  // the canvas's, read when the first widget looks
    const ContextUI::Pass pass;
    for (size_t i = 0; i < kFetchAhead && i < widgets_.size(); ++i) FetchWidget(widgets_[i]);
    for (size_t i = 0; i < widgets_.size(); ++i) {
        if (i + kFetchAhead < widgets_.size()) FetchWidget(widgets_[i + kFetchAhead]);
        ContextUI* widget = widgets_[i];
        if (widget == nullptr || !widget->IsAlive()) continue;
        if (widget->DontOverlap && TakesPart(*widget)) {
            if (!measured) {
                if (canvas) scale = canvas->scaleFactor();
                standings_.reserve(widgets_.size());
                for (ContextUI* w : widgets_) {
                    standings_.push_back({w, false, {}});
                    Measure(standings_.back(), scale);
                }
                // Since the pass began only the updates of the widgets before this one ran.
                // None writes DontOverlap, which is authored, and a later widget they destroyed
                // never looks: the widgets kept up to date are the ones a looker reads.
                lastAvoider = i;
                for (size_t j = widgets_.size(); j-- > i + 1;) {
                    if (widgets_[j] != nullptr && widgets_[j]->DontOverlap && widgets_[j]->IsAlive()) {
                        lastAvoider = j;
                        break;
                    }
                }
                measured = true;
            }
            // An IgnoreOverlap widget is not measured for others; measure it for itself.
            if (!standings_[i].avoidable) standings_[i].rect = RectOf(*widget->OverlapRectTransformCheck, 0.0f, scale);
            Deoverlap(i, k);
        }
        widget->UpdateContextUI();
        if (!measured || i >= lastAvoider) continue;  // no widget has looked yet, or none after it looks
        if (!banded_) {
            Measure(standings_[i], scale);
            continue;
        }
        const BandRange before{standings_[i].band0, standings_[i].band1, standings_[i].tall};
        Measure(standings_[i], scale);
        const BandRange after = standings_[i].avoidable ? BandsOf(standings_[i].rect) : BandRange{};
        if (after.first != before.first || after.last != before.last || after.tall != before.tall) {
            Unfile(i);
            File(i);
        }
    }
}

STONECLAW_COMPONENT(ContextUIController);

} // namespace game
