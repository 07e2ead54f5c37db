// Camera::Render: the record of one frame's drawing, for tests and front ends.
#include <algorithm>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/object/Find.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

const CameraRenderRecord& Camera::Render() {
    CameraRenderRecord record;
    record.frame = Time::frameCount();
    if (targetTexture_) {
        targetTexture_->Create();
        targetTexture_->NoteDraw();
        record.targetId = targetTexture_->id();
    }
    TargetSize(record.targetWidth, record.targetHeight);
    record.orthographic = orthographic_;
    record.orthographicSize = orthographicSize_;
    record.fieldOfView = fieldOfView_;
    record.position = transform()->position();
    record.localPosition = transform()->localPosition();
    record.rotation = transform()->rotation();
    record.cullingMask = cullingMask_;

    Frustum frustum = CalculateFrustum();
    // The mask and enabled tests come before the creation-order sort, so that a camera that
    // draws a few renderers of a large world sorts only those.
    std::vector<Renderer*> renderers;
    {
        std::vector<const detail::TypeRegistry*> lists;
        detail::ListsOfType<Renderer>(lists);
        std::vector<Component*> candidates;
        const auto mask = static_cast<unsigned>(cullingMask_);
        for (const detail::TypeRegistry* list : lists) {
            for (Component* c : list->items) {
                // The mask is read first: it is the cheapest test, and a camera that draws one
                // layer (a portrait's) turns nearly every renderer of the world away with it.
                if (c == nullptr || (mask & (1u << c->gameObject()->layer())) == 0) continue;
                if (!detail::Findable(c, false)) continue;
                auto* r = detail::ComponentAs<Renderer>(c);
                if (r == nullptr || !r->enabled()) continue;
                candidates.push_back(c);
            }
        }
        if (lists.size() > 1) std::sort(candidates.begin(), candidates.end(), detail::EarlierComponent);
        renderers.reserve(candidates.size());
        for (Component* c : candidates) renderers.push_back(detail::ComponentAs<Renderer>(c));
    }
    for (Renderer* r : renderers) {
        int layer = r->gameObject()->layer();
        Bounds b = r->bounds();
        if (!frustum.Intersects(b)) continue;
        RenderedItem item;
        item.renderer = Ref<Renderer>(r);
        item.objectName = r->gameObject()->name();
        item.layer = layer;
        for (const auto& m : r->sharedMaterials()) item.materials.push_back(m ? m->name() : std::string());
        item.bounds = b;
        record.items.push_back(std::move(item));
    }

    ++renderCount_;
    if (history_.size() >= kRenderHistory) history_.pop_front();
    history_.push_back(std::move(record));
    return history_.back();
}

} // namespace engine
