#include "core/localization/LocalizedLabel.h"

#include "core/localization/LocalizationService.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void LocalizedLabel::Awake() {
    if (Key.empty()) return;
    Text = GetComponent<engine::Text>();
    Localize(Key);
    // Tied to this component: once it is destroyed the event never calls it.
    LocalizationService::onLanguageChange->Add(this, &LocalizedLabel::OnLanguageChange);
}

void LocalizedLabel::OnDestroy() {
    if (!Key.empty()) LocalizationService::onLanguageChange->Remove(this, &LocalizedLabel::OnLanguageChange);
}

void LocalizedLabel::Localize(const std::string& key) {
    std::string text;
    if (DataLoader::Instance().TryGetLocalized(key, text) && Text) Text->SetText(std::move(text));
}

void LocalizedLabel::Localize(const std::string& key, LocArgs args) {
    std::string text;
    if (DataLoader::Instance().TryGetLocalized(key, text, args) && Text) Text->SetText(std::move(text));
}

// Documents give the key; the label is the Text on the same object.
STONECLAW_COMPONENT(LocalizedLabel, FIELD(Key));

} // namespace game
