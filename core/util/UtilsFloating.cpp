/*
 * Places floating texts in the world. The three convenience methods work out a position or an
 * amount text and end in DisplayFloatingText, which asks the context UI controller for the widget.
 * When the controller or the needed camera is missing, nothing is shown.
 */
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "engine/render/Camera.h"
#include "engine/util/Format.h"
#include "ui/widgets/ContextUIController.h"
#include "ui/widgets/FloatingContextUI.h"

namespace game {
namespace {

/// The world point one unit in front of a camera at the viewport centre.
bool CentreAhead(const engine::Camera* camera, engine::Vector3& out) {
    // On false the output is left untouched, so callers use the point only after a true result.
    if (camera == nullptr) return false;
    // 0.5 and 0.5 are the middle of the viewport; 1.0 is the distance from the camera.
    out = camera->ViewportToWorldPoint({0.5f, 0.5f, 1.0f});
    return true;
}

std::string PlusAmount(int64_t value) { return engine::Format("+{0}", ConversionUtils::ToAA(value, 2)); }

} // namespace

FloatingTextContextUI* Utils::DisplayFloatingText(const std::string& value, const engine::Vector3& pos,
                                                  std::string_view contextUI, bool firstSiblings) {
    ContextUIController* manager = ContextUIController::Instance();
    if (manager == nullptr) return nullptr;
    auto* widget = manager->AddFloatingContextUI<FloatingTextContextUI>(pos, contextUI, firstSiblings);
    // The text is set after creation, and a null widget is passed on to the caller.
    if (widget != nullptr) widget->SetText(value);
    return widget;
}

void Utils::DisplayOverlayFloatingText(const std::string& text, std::string_view contextUI) {
    engine::Vector3 at;
    if (CentreAhead(engine::Camera::main(), at)) DisplayFloatingText(text, at, contextUI, false);
}

void Utils::DisplayOverlaySCFloatingText(int64_t value, std::string_view contextUI) {
    engine::Vector3 at;
    if (CentreAhead(GetRigCamera(), at)) DisplayFloatingText(PlusAmount(value), at, contextUI, false);
}

void Utils::DisplaySCFloatingText(int64_t value, const engine::Vector3& pos, std::string_view contextUI,
                                  bool firstSiblings) {
    DisplayFloatingText(PlusAmount(value), pos, contextUI, firstSiblings);
}

} // namespace game
