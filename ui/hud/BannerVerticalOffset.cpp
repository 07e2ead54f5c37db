/*
 * Compares the banner's state with the element's each frame and moves the element only when the
 * two differ. The lift is measured from the position read in Awake, so repeated lifts do not add
 * up.
 */
#include "ui/hud/BannerVerticalOffset.h"

#include "economy/ads/BannerController.h"
#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/Platform.h"

namespace game {

void BannerVerticalOffset::Awake() {
    // The first offset to wake finds the canvas for the rest, which search again only if the
    // reference is empty.
    if (!*canvas) {
        if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Canvas"))
            *canvas = engine::Ref<engine::Canvas>(tagged->GetComponent<engine::Canvas>());
    }
    rect = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    if (rect) startPosition = rect->anchoredPosition();
}

float BannerVerticalOffset::EffectiveBannerHeight() {
    const float dpi = engine::Screen::dpi() > 0.0f ? engine::Screen::dpi() : 160.0f;
    const float scale = *canvas && canvas->Get()->scaleFactor() > 0.0f ? canvas->Get()->scaleFactor() : 1.0f;
    // For example, a height of 50 at 480 dpi with scale 1.5 gives 50 x 3 / 1.5 = 100.
    return platform::Services::Ads().GetAdaptiveBannerHeight() * (dpi / 160.0f) / scale;
}

void BannerVerticalOffset::Update() {
    if (!BannerController::BannerLoaded() || !BannerController::HasInstance()) return;
    const BannerController* banner = BannerController::Instance();
    if (banner == nullptr || !rect) return;
    const bool wanted = !banner->BannerHide();
    if (wanted == lifted) return;
    lifted = wanted;
    rect->SetAnchoredPosition(lifted ? startPosition + engine::Vector2(0.0f, EffectiveBannerHeight())
                                     : startPosition);
}

STONECLAW_COMPONENT(BannerVerticalOffset);

} // namespace game
