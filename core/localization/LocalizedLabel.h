#pragma once
// Gives the text label of its object a fixed localisation key, and translates
// it again whenever the language changes.
#include <string>

#include "core/data/DataLoader.h"
#include "engine/object/ComponentT.h"
#include "engine/ui/Text.h"

namespace game {

class LocalizedLabel : public engine::ComponentT<LocalizedLabel> {
public:
    /// The localisation key (authored). An empty key leaves the label as authored.
    std::string Key;
    /// The text label of the same object, found at creation.
    engine::Text* Text = nullptr;

    LocalizedLabel() = default;
    LocalizedLabel(const LocalizedLabel& other) : ComponentT(other), Key(other.Key) {}

    void OnLanguageChange() { Localize(Key); }
    /// Sets the label to the key's text; a missing key leaves it unchanged (and logs a warning).
    void Localize(const std::string& key);
    void Localize(const std::string& key, LocArgs args);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
