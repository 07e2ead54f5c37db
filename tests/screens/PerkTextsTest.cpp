// The perk names and marks of the shipped camp (the HUD's perk buttons, the
// perk offer pages, the store's perk cards) follow the chosen language.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedLabel.h"
#include "engine/object/Find.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"

namespace {

/// The perk labels of the loaded scenes: key -> how many, and the text of one of each.
struct PerkLabels {
    std::map<std::string, int> count;
    std::map<std::string, std::string> text;
};

PerkLabels Collect() {
    PerkLabels labels;
    for (game::LocalizedLabel* label : engine::FindObjectsOfType<game::LocalizedLabel>(true)) {
        const std::string& key = label->Key;
        const bool perk = key.rfind("UI.Label.", 0) == 0 &&
                          (key.find("PerkTitle") != std::string::npos || key.find("PerkShort") != std::string::npos ||
                           key == "UI.Label.PerkLocked" || key == "UI.Label.PerkOwned");
        if (!perk) continue;
        // A label wakes (and translates) when first shown: show its chain as the game would.
        for (engine::Transform* at = label->transform(); at != nullptr; at = at->parent())
            if (!at->gameObject()->activeSelf()) at->gameObject()->SetActive(true);
        ++labels.count[key];
        if (auto* text = label->GetComponent<engine::Text>()) labels.text[key] = text->text();
    }
    return labels;
}

TEST(PerkTexts, PerkNamesAndMarksAreLocalisedOnTheHudTheOfferAndTheStore) {
    support::GameHarness game;
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    PerkLabels labels = Collect();
    // Six HUD buttons with two looks each; six offer pages with a title and three marks; six store cards.
    EXPECT_EQ(labels.count["UI.Label.StonePerkShort"], 2);
    EXPECT_EQ(labels.count["UI.Label.StonePerkTitle"], 2) << "the offer page and the store card";
    EXPECT_EQ(labels.count["UI.Label.PerkLocked"], 6);
    EXPECT_EQ(labels.count["UI.Label.PerkOwned"], 12);
    EXPECT_EQ(labels.text["UI.Label.StonePerkTitle"], "Stone skin");
    EXPECT_EQ(labels.text["UI.Label.StonePerkShort"], "Ston");
    EXPECT_EQ(labels.text["UI.Label.PerkOwned"], "✓");

    game::LocalizationService::SetCurrentLanguage("fr");
    labels = Collect();
    EXPECT_EQ(labels.text["UI.Label.StonePerkTitle"], "Peau de pierre");
    EXPECT_EQ(labels.text["UI.Label.FirePerkTitle"], "Souffle de feu");
    EXPECT_EQ(labels.text["UI.Label.StonePerkShort"], "Pier");
    EXPECT_EQ(labels.text["UI.Label.PerkLocked"], "?");
    game::LocalizationService::SetCurrentLanguage("en");
    EXPECT_EQ(Collect().text["UI.Label.FirePerkTitle"], "Fire breath");
}

} // namespace
