/*
 * Fills the icon's parts from two strings, skipping each reference that is not set.
 */
#include "fx/effects/IconController.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

void IconController::Init(const std::string& icon, const std::string& highlightText) {
    if (Icon) Icon->sprite = icon;
    const bool show = !highlightText.empty();
    if (Highlight) Highlight->SetActive(show);
    if (HighlightText) {
        HighlightText->gameObject()->SetActive(show);
        // A hidden label keeps its former text, since only its object is switched off.
        if (show) HighlightText->SetText(highlightText);
    }
}

STONECLAW_COMPONENT(IconController, FIELD(Icon), FIELD(Highlight), FIELD(HighlightText));

} // namespace game
