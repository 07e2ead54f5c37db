// The material effects in the state dump: `show effects` (each toon flash with its
// shine, each sprite overlay with its amount, each scrolling material's offset).
#include <cmath>

#include "app/StateDump.h"
#include "engine/object/Find.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "fx/effects/ColorOverlayFlasher.h"
#include "fx/effects/ScrollMaterial.h"
#include "fx/effects/ScrollSpriteMaterial.h"
#include "fx/effects/TextureOffset.h"
#include "fx/effects/ToonMaterialFlasher.h"

namespace app {
namespace {

/// Three places, so the dump reads without float noise.
double Round3(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

engine::Json Pair(engine::Vector2 v) { return engine::Json::array({Round3(v.x), Round3(v.y)}); }

std::string PathOf(const engine::Component& component) { return engine::UI::PathOf(component.gameObject()); }

engine::Json ToonFlashes() {
    engine::Json out = engine::Json::array();
    for (game::ToonMaterialFlasher* flasher : engine::FindObjectsOfType<game::ToonMaterialFlasher>()) {
        // The shine the renderers were last given (1 at the start of a flash, 0 at rest).
        engine::Json shine = flasher->MaterialPropertyBlock.isEmpty()
                                 ? engine::Json(0.0)
                                 : engine::Json(Round3(flasher->MaterialPropertyBlock.GetFloat(game::ToonMaterialFlasher::kShine)));
        out.push_back({{"path", PathOf(*flasher)},
                       {"flashing", flasher->isFlashing},
                       {"shine", std::move(shine)},
                       {"renderers", flasher->MeshRenderers.size()},
                       {"loop", flasher->Loop}});
    }
    return out;
}

engine::Json Overlays() {
    engine::Json out = engine::Json::array();
    for (game::ColorOverlayFlasher* flasher : engine::FindObjectsOfType<game::ColorOverlayFlasher>()) {
        engine::Json amounts = engine::Json::array();
        for (const auto& data : flasher->flashDataList)
            amounts.push_back(Round3(data.FlashMaterial->GetFloat(game::ColorOverlayFlasher::kOverlayAmount)));
        out.push_back({{"path", PathOf(*flasher)}, {"flashing", flasher->isFlashing}, {"amounts", std::move(amounts)}});
    }
    return out;
}

engine::Json Offsets() {
    engine::Json out = engine::Json::array();
    for (game::TextureOffset* offset : engine::FindObjectsOfType<game::TextureOffset>())
        out.push_back({{"path", PathOf(*offset)}, {"kind", "TextureOffset"}, {"offset", Pair(offset->currentOffset)}});
    for (game::ScrollMaterial* scroll : engine::FindObjectsOfType<game::ScrollMaterial>()) {
        // Read without making the renderer a copy of its material: it has one once it scrolled.
        engine::Json offset;
        if (scroll->rend && scroll->rend->HasInstancedMaterial()) offset = Pair(scroll->rend->material()->mainTextureOffset());
        else if (scroll->rend && scroll->rend->sharedMaterial()) offset = Pair(scroll->rend->sharedMaterial()->mainTextureOffset());
        out.push_back({{"path", PathOf(*scroll)}, {"kind", "ScrollMaterial"}, {"offset", std::move(offset)}});
    }
    for (game::ScrollSpriteMaterial* scroll : engine::FindObjectsOfType<game::ScrollSpriteMaterial>())
        out.push_back({{"path", PathOf(*scroll)},
                       {"kind", "ScrollSpriteMaterial"},
                       {"offset", Pair(scroll->scrollVector)},
                       {"scrolling", scroll->scroll}});
    return out;
}

[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("effects", [] {
        return engine::Json{{"toon", ToonFlashes()}, {"overlays", Overlays()}, {"offsets", Offsets()}};
    });
    return true;
}();

} // namespace
} // namespace app
