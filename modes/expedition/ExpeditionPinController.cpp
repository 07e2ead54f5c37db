/*
 * Ties a place on the map to a stored expedition. Awake fills the fixed part of the record and
 * registers the pin; SetActive then either loads, completes and saves the draw or deletes it. The
 * per-pin keys carry the expedition across scene loads, and selecting the pin hands it to the
 * controller.
 */
#include "modes/expedition/ExpeditionPinController.h"

#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/data/EnumNames.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Debug.h"
#include "modes/expedition/ExpeditionController.h"
#include "modes/expedition/ExpeditionDraw.h"

namespace game {
namespace {

std::string Key(const char* prefix, uint32_t id) {
    // Id 42 with "pin_base_rarity_" gives "pin_base_rarity_42", so pins with different ids do not
    // share entries.
    return std::string(prefix) + std::to_string(id);
}

} // namespace

void ExpeditionPinController::Awake() {
    InputSelectable::Awake();
    // This comes before the first UniqueId() below, which would give 0 without it.
    uniqueID_ = engine::Ref<UniqueID>(GetComponent<UniqueID>());
    if (std::optional<game::TerrainType> terrain = ParseEnum<game::TerrainType>(TerrainType))
        Data->TerrainType = *terrain;
    else
        engine::Debug::LogWarning("ExpeditionPinController " + gameObject()->name() +
                                  ": unknown TerrainType \"" + TerrainType + "\"");
    Data->TileSize = TileSize;
    Data->UniqueId = UniqueId();
    onSelect.Add(this, &ExpeditionPinController::OnSelected);
    attacher_ = engine::Ref<game::ContextUIAttacher>(GetComponent<game::ContextUIAttacher>());
    // Registration comes last, so the controller gets a pin whose record and id are set.
    if (ExpeditionController* controller = ExpeditionController::Instance()) controller->RegisterPin(this);
}

void ExpeditionPinController::OnSelected() {
    if (ExpeditionController* controller = ExpeditionController::Instance()) controller->OnSelectPin(this);
}

void ExpeditionPinController::SetActive(bool active, bool isOnboarding) {
    active_ = active;
    if (active) {
        LoadPinData(isOnboarding);
        if (attacher_) attacher_->AttachContextUI();
    } else {
        // Deleting the keys makes a later activation draw anew; otherwise LoadPinData would find
        // the old expedition.
        CleanupPinData();
        if (attacher_) attacher_->DeattachContextUI();
    }
}

void ExpeditionPinController::LoadPinData(bool isOnboarding) {
    Database& db = Database::Instance();
    const uint32_t id = UniqueId();
    const auto config = StaticScriptable<GameConfig>::Instance();
    // A pin without a stored rarity starts from the player's average mount rarity. The onboarding
    // ignores stored values and takes its dinosaurs from the config; what is empty there gets
    // drawn.
    const int stored =
        isOnboarding
            ? 0
            : static_cast<int>(db.GetData(Key("pin_base_rarity_", id),
                                          GameUtils::ClampRarity(GameUtils::GetAverageRarityMount())));
    const Rarity base = ExpeditionBaseRarity(isOnboarding, stored);
    std::vector<std::string> list;
    std::string target;
    if (isOnboarding) {
        if (config != nullptr) {
            list = config->ExpeditionOnboardingPossibleDinos;
            target = config->ExpeditionOnboardingTargetId;
        }
    } else {
        if (auto saved =
                db.GetData(Key("pin_possible_dinos_id_", id), std::shared_ptr<std::vector<std::string>>()))
            list = *saved;
        target = db.GetData(Key("pin_target_dino_id_", id), std::string());
    }
    ExpeditionDraw draw = DrawExpedition(base, std::move(list), std::move(target), isOnboarding);
    Data->BaseRarity = draw.BaseRarity;
    Data->TargetRarity = draw.TargetRarity;
    Data->PossibleDinoIds = draw.PossibleDinoIds;
    Data->TargetDinoId = draw.TargetDinoId;
    // The same record object serves one expedition after another, so an earlier win must not stick
    // to the new one.
    Data->Completed = false;
    // The result is written back also when it was loaded. On the next load a non-empty list and
    // target pass through DrawExpedition untouched, so the offer stays the same until
    // CleanupPinData.
    db.SetData(Key("pin_base_rarity_", id), draw.BaseRarity, true);
    db.SetData(Key("pin_possible_dinos_id_", id),
               std::make_shared<std::vector<std::string>>(draw.PossibleDinoIds), true);
    db.SetData(Key("pin_target_dino_id_", id), draw.TargetDinoId, true);
}

void ExpeditionPinController::CleanupPinData() {
    Database& db = Database::Instance();
    // Only the stored entries go; Data keeps its old values until the next LoadPinData.
    const uint32_t id = UniqueId();
    db.RemoveData(Key("pin_base_rarity_", id));
    db.RemoveData(Key("pin_target_dino_id_", id));
    db.RemoveData(Key("pin_possible_dinos_id_", id));
}

STONECLAW_COMPONENT_BASE(ExpeditionPinController, InputSelectable, FIELD(TerrainType), FIELD(TileSize));

} // namespace game
