/*
 * Feeds the player stat system with a dinosaur's numbers by overriding what PlayerStatController
 * asks for. The dinosaur id comes from the squad slot or from OverrideSquadMemberData. Each change
 * of it runs CacheStats, RefreshStats and LoadMountVisuals in that order, so the record is current
 * before it is applied and the reach fits the new model.
 */
#include "modes/squad/SquadMemberBotStatController.h"

#include "engine/render/MeshFilter.h"
#include "world/dinos/DinoController.h"

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/GameUtils.h"
#include "engine/math/Mathf.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "modes/squad/PlayerSquadController.h"

namespace game {

void SquadMemberBotStatController::Awake() {
    PlayerSquadController::Instance().onSquadChanged.Add(this, &SquadMemberBotStatController::OnSquadChanged);
    CanCollectPower = false;
    PlayerStatController::Awake();
}

void SquadMemberBotStatController::Start() {
    // An id set through OverrideSquadMemberData before this point is kept; the slot is read only
    // when none was given.
    if (SquadMemberIndex >= 0 && dinoId.empty())
        dinoId = PlayerSquadController::Instance().GetSquadMember(SquadMemberIndex);
    CacheStats();
    RefreshStats(true);
    LoadMountVisuals();
}

void SquadMemberBotStatController::OnDestroy() {
    PlayerStatController::OnDestroy();
    // Checked first so that teardown doesn't reach for a squad controller that is already gone.
    if (PlayerSquadController::HasInstance())
        PlayerSquadController::Instance().onSquadChanged.Remove(
            this, &SquadMemberBotStatController::OnSquadChanged);
}

void SquadMemberBotStatController::OnSquadChanged(int32_t index) {
    // Every member hears every slot's change, so a change of slot 2 reloads only the member
    // showing slot 2. Index -1 matches no slot.
    if (index != SquadMemberIndex) return;
    dinoId = PlayerSquadController::Instance().GetSquadMember(SquadMemberIndex);
    CacheStats();
    // Passes false where Start passes true, so a swap of dinosaur isn't treated as a fresh start
    // at full health.
    RefreshStats(false);
    LoadMountVisuals();
}

void SquadMemberBotStatController::OverrideSquadMemberData(int32_t index, const std::string& id) {
    SquadMemberIndex = index;
    dinoId = id;
    CacheStats();
    RefreshStats(true);
    LoadMountVisuals();
}

void SquadMemberBotStatController::CacheStats() {
    auto stat = [this](PlayerStat s) {
        return GameUtils::GetUpgradedDinoStat(
            dinoId, s, [](std::string_view id) { return DinoInventoryController::Instance().Get(id); });
    };
    cachedStats.attackSpeedPerc = stat(PlayerStat::AttackSpeed);
    cachedStats.movementSpeedPerc = stat(PlayerStat::MovementSpeed);
    // Damage and health are whole numbers, so 12.6 becomes 13; the percentages stay fractional.
    cachedStats.damage = engine::Mathf::RoundToInt(stat(PlayerStat::Damage));
    cachedStats.hp = engine::Mathf::RoundToInt(stat(PlayerStat::Hp));
    cachedStats.harvestRadiusPerc = stat(PlayerStat::HarvestRadius);
    cachedStats.harvestSpeedPerc = stat(PlayerStat::HarvestSpeed);
}

// One record answers for every stat. The pointer leads into this component, so its contents change
// with the next CacheStats and it must not outlive the member.
const PlayerUpgrade* SquadMemberBotStatController::GetPlayerUpgrade(PlayerStat playerStat) const {
    (void)playerStat;
    return &cachedStats;
}

// Zero for every stat: the player's upgrade tree adds nothing to a squad member.
float SquadMemberBotStatController::GetUpgradeTreeStat(UpgradeTreeStat stat) const {
    (void)stat;
    return 0.0f;
}

void SquadMemberBotStatController::LoadMountVisuals() {
    PlayerStatController::LoadMountVisuals();
    // The base call above has to come first, as the model is measured here. Without one, the
    // former reach stays.
    if (!MountController) return;
    // The depth along the model's own forward axis, scaled as it stands in the world: the
    // authored box of the whole model where there is one (its body deforms inside it).
    engine::GameObject* mount = MountController->gameObject();
    if (const auto* filter = mount->GetComponentInChildren<engine::MeshFilter>(); filter != nullptr && filter->sharedMesh()) {
        // Extents are half the box: a mesh 6 deep at scale 1.5 gives 3 * 1.5 = 4.5 units of reach.
        attackRange = filter->sharedMesh()->bounds().extents.z * filter->transform()->lossyScale().z;
    } else if (const engine::Renderer* model = mount->GetComponentInChildren<engine::Renderer>()) {
        attackRange = model->localBounds().extents.z * model->transform()->lossyScale().z;
    } else {
        return;
    }
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetRadius(attackRange);
}

STONECLAW_COMPONENT_BASE(SquadMemberBotStatController, PlayerStatController, FIELD(SquadMemberIndex));

} // namespace game
