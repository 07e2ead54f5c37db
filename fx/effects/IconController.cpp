#include "fx/effects/IconController.h"

namespace game {

void IconController::Init(const std::string& icon, const std::string& highlightText) {
    if (Icon) Icon->sprite = icon;
    const bool show = !highlightText.empty();
    if (Highlight) Highlight->SetActive(show);
    if (HighlightText) {
        HighlightText->gameObject()->SetActive(show);
        if (show) HighlightText->SetText(highlightText);
    }
}

} // namespace game
