// Rarity of the player's progress, random dinosaur rewards, rarity texts and
// the two presentation routines used when rewards appear.
#include <memory>

#include "camp/dinos/DinoInventoryController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "core/data/GameUtils.h"
#include "core/scene/SceneAttachment.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"

namespace game {
namespace {

const DinoData* Pick(const std::vector<const DinoData*>& candidates) {
    if (candidates.empty()) return nullptr;
    return engine::Random::Pick(candidates);
}

// A random point inside the unit sphere scaled to length 1 (zero when it is almost zero).
engine::Vector3 RandomDirection() {
    const engine::Vector3 p = engine::Random::insideUnitSphere();
    return p.magnitude() > 0.00001f ? p.normalized() : engine::Vector3::zero();
}

bool ScreenBusy() {
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    return (highlight != nullptr && highlight->IsAnimating()) || SceneCache::Instance().IsAnyPanelOpen() ||
           CircleLandController::IsCircleAnimating();
}

} // namespace

int GameUtils::GetAverageRarityMount() {
    const DinoInventoryController& inventory = DinoInventoryController::Instance();
    int group = 0, counted = 0, completed = 0, result = 0;
    for (const auto& entry : DataLoader::Instance().DinoData) {
        const DinoData& kind = entry.value;
        if (!kind.canHuntInMap) continue;
        const int rarity = static_cast<int>(kind.rarity);
        if (rarity == group) {
            ++counted;
            const DinoDataInstance* owned = inventory.Get(kind.id);
            if (owned != nullptr && owned->IsMaxStage()) ++completed;
            continue;
        }
        // The kind that opens the new group is itself neither counted nor completed.
        if (completed >= counted && rarity > result) result = rarity == 0 ? 0 : rarity - 1;
        group = rarity;
        counted = completed = 0;
    }
    return static_cast<int>(ClampRarity(result));
}

const DinoData* GameUtils::GetRandomDinoOfRarityWithUpgrades(Rarity rarity) {
    const DataLoader& data = DataLoader::Instance();
    const DinoInventoryController& inventory = DinoInventoryController::Instance();
    const auto mayDrop = [&inventory](const DinoData& kind) {
        DinoDataInstance* owned = inventory.Get(kind.id);
        return owned == nullptr || owned->IsAllowedToDrop();
    };
    std::vector<const DinoData*> candidates = data.GetDinoRarity(rarity, mayDrop);
    if (rarity != Rarity::Legendary && candidates.empty()) {
        const int r = static_cast<int>(rarity);
        candidates = data.GetDinoRarity(ClampRarity(r + 1), mayDrop);
        if (candidates.empty()) candidates = data.GetDinoRarity(ClampRarity(r + 2), mayDrop);
        if (candidates.empty()) candidates = data.GetDinoRarity(Rarity::Legendary);
    }
    if (const DinoData* picked = Pick(candidates)) return picked;
    return data.GetDinoData(GameConfig::DefaultDino);
}

const DinoData* GameUtils::GetRandomDinoOfRelativeRarity(int raritiesAboveAverage) {
    return GetRandomDinoOfRarityWithUpgrades(ClampRarity(raritiesAboveAverage + GetAverageRarityMount()));
}

std::vector<RewardMap> GameUtils::GetRandomDinoRewardsOfRarity(Rarity rarity, int amount) {
    const std::vector<const DinoData*> candidates = DataLoader::Instance().GetDinoRarity(rarity);
    if (candidates.empty()) return {RewardMap(std::string(GameConfig::DefaultDino), amount)};
    std::vector<RewardMap> drawn;
    for (int i = 0; i < amount; ++i) {
        const std::string& id = Pick(candidates)->id;
        auto it = std::find_if(drawn.begin(), drawn.end(), [&](const RewardMap& r) { return r.id == id; });
        if (it == drawn.end()) drawn.emplace_back(id, 1);
        else ++it->amount;
    }
    return drawn;
}

std::vector<RewardMap> GameUtils::UnpackDinoRarityRewards(const std::vector<RewardMap>& packedRewards) {
    std::vector<RewardMap> out;
    for (const RewardMap& entry : packedRewards) {
        if (std::optional<Rarity> rarity = ParseEnum<Rarity>(entry.id)) {
            for (RewardMap& dino : GetRandomDinoRewardsOfRarity(*rarity, entry.amount)) out.push_back(std::move(dino));
        } else {
            out.push_back(entry);
        }
    }
    return out;
}

std::string GameUtils::GetRarityText(Rarity rarity) {
    return DataLoader::Instance().GetLocalized("UI.Label." + std::string(EnumName(rarity)));
}

std::string GameUtils::GetRarityText(const std::vector<Rarity>& rarities) {
    std::string text;
    for (size_t i = 0; i < rarities.size(); ++i) {
        if (i > 0) text += i + 1 == rarities.size() ? " & " : ", ";
        text += GetRarityText(rarities[i]);
    }
    return text;
}

void GameUtils::AnimateSpawn(engine::GameObject* instance) {
    if (!engine::Object::IsValid(instance)) return;
    auto* body = instance->GetComponent<engine::Rigidbody>();
    if (body == nullptr) return;
    const engine::Vector3 d = RandomDirection();
    body->AddForce({d.x * 0.5f * 10.0f, 25.0f, d.z * 0.5f * 10.0f}, engine::ForceMode::VelocityChange);
    body->AddTorque(RandomDirection() * 100.0f, engine::ForceMode::VelocityChange);
}

void GameUtils::FocusAnimateUI(engine::Transform* transform, std::function<void()> callback) {
    SceneAttachment::AttachCoroutine(EnumFocusAnimateUI(engine::Ref<engine::Transform>(transform), std::move(callback)));
}

engine::Routine GameUtils::EnumFocusAnimateUI(engine::Ref<engine::Transform> transform, std::function<void()> callback) {
    if (!transform || CameraHighlightController::Instance() == nullptr) co_return;
    co_await engine::Wait::NextFrame();
    // One second of frames during which the screen is free; busy frames do not count.
    float quiet = 0.0f;
    while (quiet < 1.0f) {
        if (!ScreenBusy()) quiet += engine::Time::deltaTime();
        if (quiet >= 1.0f) break;
        co_await engine::Wait::NextFrame();
    }
    CameraController* rig = CameraController::Instance();
    if (!transform || rig == nullptr || !rig->Camera) co_return;
    const engine::Vector3 home = transform->position();
    engine::Vector3 centre = rig->Camera->ViewportToScreenPoint({0.5f, 0.5f, 0.0f});
    centre.z = home.z;
    const auto blocker = std::make_shared<int>(0);
    if (CameraHighlightController* highlight = CameraHighlightController::Instance()) highlight->AddBlocker(blocker.get());
    Utils::SetInputState(false);

    engine::Transform& t = *transform;
    engine::Tweens::Move(t, centre, 0.5f).SetEase(engine::Ease::OutQuart);
    engine::Tweens::Scale(t, 2.0f, 0.5f).SetEase(engine::Ease::OutQuart);
    engine::Tweens::Move(t, home, 0.5f).SetEase(engine::Ease::InOutQuart).SetDelay(2.0f);
    engine::Tween last = engine::Tweens::Scale(t, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(2.0f);
    // Waiting for the last tween to end, rather than for its completion callback, also ends
    // the focus when the element is destroyed meanwhile, so input and the camera never stay
    // blocked.
    co_await engine::Wait::Until([last] { return !last.IsActive(); });
    Utils::SetInputState(true);
    if (CameraHighlightController* highlight = CameraHighlightController::Instance()) highlight->RemoveBlocker(blocker.get());
    if (callback) callback();
}

} // namespace game
