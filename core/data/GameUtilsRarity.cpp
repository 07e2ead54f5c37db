// Random dinosaur rewards, rarity texts and the pop of a spawned reward. The
// members that read the dinosaur inventory live in camp/dinos/GameUtilsDinos.cpp,
// the UI focus that waits for the camera in world/camera/GameUtilsFocus.cpp.
#include <algorithm>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "core/data/GameUtils.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Random.h"

namespace game {
namespace {

// A random point inside the unit sphere scaled to length 1 (zero when it is almost zero).
engine::Vector3 RandomDirection() {
    const engine::Vector3 p = engine::Random::insideUnitSphere();
    // Normalising divides by the length, which would blow up for a point almost at the centre;
    // callers must therefore accept a zero vector.
    return p.magnitude() > 0.00001f ? p.normalized() : engine::Vector3::zero();
}

} // namespace

const DinoData* GameUtils::GetRandomDinoOfRelativeRarity(int raritiesAboveAverage) {
    // The clamp follows the addition: an average of 3 plus 2 is 5, which is limited to 4,
    // Legendary.
    return GetRandomDinoOfRarityWithUpgrades(ClampRarity(raritiesAboveAverage + GetAverageRarityMount()));
}

std::vector<RewardMap> GameUtils::GetRandomDinoRewardsOfRarity(Rarity rarity, int amount) {
    const std::vector<const DinoData*> candidates = DataLoader::Instance().GetDinoRarity(rarity);
    // Picking needs at least one candidate, so this return also guards the loop below.
    if (candidates.empty()) return {RewardMap(std::string(GameConfig::DefaultDino), amount)};
    std::vector<RewardMap> drawn;
    // Five draws giving A, B, A, A, B end as A with 3 and B with 2. An amount of zero or less
    // draws nothing and returns an empty list.
    for (int i = 0; i < amount; ++i) {
        const std::string& id = engine::Random::Pick(candidates)->id;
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
            // The amount becomes the number of draws, so the resulting counts add up to it.
            // Results are appended without merging: two entries of the same rarity can list one
            // kind twice.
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
        // One rarity gets no separator, two are joined by " & " alone, and three read "A, B & C".
        // An empty list gives an empty text.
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
    // d has length 1 at most, so the sideways part stays within 5 against a constant 25 upwards.
    // d.y is ignored, which keeps the upward push the same for every spawn.
    body->AddForce({d.x * 0.5f * 10.0f, 25.0f, d.z * 0.5f * 10.0f}, engine::ForceMode::VelocityChange);
    // A second, independent direction makes the spin axis unrelated to the way the object flies.
    body->AddTorque(RandomDirection() * 100.0f, engine::ForceMode::VelocityChange);
}

} // namespace game
