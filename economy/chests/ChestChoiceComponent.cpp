/*
 * Rolls one offer for a chest card, shows it and hands it over. Setup asks GenerateReward, which
 * filters the configured rows through Pool, draws one and lets ApplyAmount turn its configured
 * amount into the final one; the result stays in Reward, which the buttons read later. All three
 * buttons end in Take, directly, after a video or after a gem payment, and Take grants the offer
 * and closes the panel. The two animations are static routines that hold a reference to the card,
 * because it can be destroyed while they wait.
 */
#include "economy/chests/ChestChoiceComponent.h"

#include <algorithm>

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/buildings/BuildingsSlotController.h"
#include "camp/dinos/DinoDataInstance.h"
#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/save/Database.h"
#include "core/util/ConversionUtils.h"
#include "economy/ads/AdsUtils.h"
#include "economy/chests/ChestRewardRolls.h"
#include "economy/rewards/RewardController.h"
#include "engine/math/Mathf.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioController.h"
#include "platform/Platform.h"
#include "screens/chests/ChestChoicePanel.h"
#include "screens/chests/MinigameTakes.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

namespace {

using minigame_takes::Show;

bool MayReceive(const DinoData& kind) {
    DinoDataInstance* owned = DinoInventoryController::Instance().Get(kind.id);
    return owned == nullptr || owned->IsAllowedToDrop();
}

/// The kinds of `rarity` the player can still receive; none past Legendary.
std::vector<const DinoData*> Receivable(int rarity) {
    // Callers also ask for one rarity above the average, so a value past the last one has to be
    // answered with an empty list instead of being cast.
    if (rarity < static_cast<int>(Rarity::Common) || rarity > static_cast<int>(Rarity::Legendary)) return {};
    return DataLoader::Instance().GetDinoRarity(static_cast<Rarity>(rarity), MayReceive);
}

/// The keep (the last active one) has a slot without a worker: its capacity alone would
/// offer a worker to a full keep.
bool KeepHasFreeSlot() {
    const auto& buildings = BuildingHarvestController::ActiveBuildings();
    // Walks from the back and returns at the first keep met, so an earlier keep is never looked
    // at; with no keep at all the worker offer is dropped.
    for (auto it = buildings.rbegin(); it != buildings.rend(); ++it) {
        if (!*it || (*it)->Id != "keep") continue;
        return BuildingsSlotController::Instance().HasFreeWorkerSlots((*it)->Id, (*it)->SavedId());
    }
    return false;
}

bool Contains(const std::set<std::string>& ids, const std::string& id) { return ids.count(id) != 0; }

} // namespace

void ChestChoiceComponent::Awake() {
    if (FreeButton) FreeButton->onClick.Add(this, &ChestChoiceComponent::Choose);
    if (RVButton) RVButton->onClick.Add(this, &ChestChoiceComponent::ChooseRV);
    if (HCButton) HCButton->onClick.Add(this, &ChestChoiceComponent::ChooseHC);
}

int32_t ChestChoiceComponent::GetTotalChestResourceRVAmount() {
    return GameUtils::GetTotalChestResourceRVAmount(PlayerLevelXPController::Instance().level());
}

std::vector<ChestChoiceReward> ChestChoiceComponent::Pool(bool isFree, const std::set<std::string>& ignore,
                                                          int32_t n) {
    const GameConfig& config = GameConfig::Current();
    const std::vector<ChestChoiceReward>& source = n == 0 ? config.FirstChestDrops : config.PossibleChestDrops;
    const bool anyPayment = !isFree || n == 0;
    const bool vip = AdsUtils::IsVIPNoAdsActive();
    std::vector<ChestChoiceReward> pool;
    for (const ChestChoiceReward& row : source) {
        if ((row.VIPOnly && !vip) || Contains(ignore, row.ChoiceReward.id)) continue;
        // A working copy: switches below never reach the configuration.
        ChestChoiceReward candidate = row;
        // For a VIP a video row gives way whole, payment included, to the row named by
        // VipIdFallback. The search runs over PossibleChestDrops even when the first chest draws
        // from FirstChestDrops, and a row without a usable fallback is left out.
        if (vip && row.PurchaseMethod == PurchaseMethod::RV) {
            const std::string fallback = row.VipIdFallback.value_or("");
            if (fallback.empty()) continue;
            const auto found = std::find_if(config.PossibleChestDrops.begin(), config.PossibleChestDrops.end(),
                                            [&](const ChestChoiceReward& other) {
                                                return other.Id == fallback &&
                                                       !Contains(ignore, other.ChoiceReward.id);
                                            });
            if (found == config.PossibleChestDrops.end()) {
                engine::Debug::LogWarning("Choice chest: the VIP fallback \"" + fallback + "\" of \"" +
                                          row.Id.value_or("") + "\" names no usable row of PossibleChestDrops");
                continue;
            }
            candidate = *found;
        }
        if (candidate.ChoiceReward.id == "dino") {
            const int r = GameUtils::GetAverageRarityMount();
            std::vector<const DinoData*> kinds;
            // A free offer takes the average rarity r, a paid one r + 1; at Legendary there is
            // nothing above, so paid offers use r too. When no kind of r can be received, the free
            // offer climbs to r + 1 but then costs a video. From Legendary that climb finds
            // nothing and the row is skipped.
            if (r == static_cast<int>(Rarity::Legendary) || candidate.PurchaseMethod == PurchaseMethod::Free) {
                kinds = Receivable(r);
                if (kinds.empty()) {
                    kinds = Receivable(r + 1);
                    candidate.PurchaseMethod = PurchaseMethod::RV;
                }
            } else {
                kinds = Receivable(r + 1);
            }
            if (kinds.empty()) continue;
            const DinoData* dino = engine::Random::Pick(kinds);
            ChestChoiceReward copy = candidate.Duplicate();
            const RarityInfo& rarity = config.GetRarityInfo(dino->rarity);
            copy.ChoiceReward.id = dino->id;
            copy.Name = dino->name();
            // Set for free and video offers too, since the payment can still switch to gems below.
            copy.Price = rarity.HCEggCost;
            copy.RarityColor = rarity.BackingColor;
            // A free dino stays free when the roll is at or below the configured value: at 0.3, a
            // roll of 0.2 stays free and 0.5 turns it into a video offer.
            if (copy.PurchaseMethod == PurchaseMethod::Free &&
                engine::Random::Range(0.0f, 1.0f) > config.ChanceForRVEggChoiceReward)
                copy.PurchaseMethod = PurchaseMethod::RV;
            if (copy.PurchaseMethod == PurchaseMethod::RV && vip) copy.PurchaseMethod = PurchaseMethod::HC;
            candidate = std::move(copy);
        }
        if (candidate.ChoiceReward.id == "worker" && !KeepHasFreeSlot()) continue;
        // Tested last because the steps above may change the payment: a free dino row that became
        // a video offer no longer fits a card that must be free.
        if (anyPayment || candidate.PurchaseMethod == PurchaseMethod::Free) pool.push_back(std::move(candidate));
    }
    return pool;
}

void ChestChoiceComponent::ApplyAmount(ChestChoiceReward& reward, int32_t n) {
    const GameConfig& config = GameConfig::Current();
    int32_t& amount = reward.ChoiceReward.amount;
    const std::string& id = reward.ChoiceReward.id;
    if (id == "meat") {
        const int32_t scaled = PlayerStatSingleton::Instance().GetMeatMultiplier(static_cast<float>(amount));
        // The minimum is applied before the rounding and before the multiplier: with a minimum of
        // 50, a scaled 37 becomes 50, and a multiplier of 2 then makes it 100.
        amount = ConversionUtils::MRound(std::max(config.ChestRVMinResourceAmount, scaled), 10);
    } else if (RewardController::IsResourceBundle(id) || (n != 0 && Contains(simpleResources, id))) {
        // In the first chest plain resources skip this and keep the configured amount, while
        // bundles are converted in any chest.
        amount = chest_rolls::BudgetShare(static_cast<float>(amount));
    }
    // Reaches each kind of reward: a multiplier of 2 turns one dino into two.
    amount = engine::Mathf::RoundToInt(RewardMultiplier * static_cast<float>(amount));
}

ChestChoiceReward ChestChoiceComponent::GenerateReward(bool isFree, const std::set<std::string>& ignoreRewardIds) {
    // ApplyAmount looks ids up in this set, so it must be filled before the first roll; it is then
    // kept for the life of the card.
    if (!simpleResourcesBuilt_) {
        const auto& resources = GameConfig::Current().ExchangeableResources;
        simpleResources.insert(resources.begin(), resources.end());
        simpleResourcesBuilt_ = true;
    }
    const int32_t n = Database::Instance().GetData(kDropCountKey, int32_t{0});
    std::vector<ChestChoiceReward> pool = Pool(isFree, ignoreRewardIds, n);
    if (pool.empty()) {
        engine::Debug::LogWarning("Choice chest: no offer can be rolled; rolling again with every reward id");
        // The second try gives up the ignore set, so this card may repeat a reward shown on
        // another; the limit to free offers still holds.
        pool = Pool(isFree, {}, n);
    }
    if (pool.empty()) {
        // `data check` keeps a free plain row in each list; without one the card offers nothing.
        engine::Debug::LogError("Choice chest: the offer lists hold no row this player can be offered");
        ChestChoiceReward none;
        none.PurchaseMethod = PurchaseMethod::Free;
        return none;
    }
    ChestChoiceReward reward = engine::Random::Pick(pool).Duplicate();
    ApplyAmount(reward, n);
    return reward;
}

void ChestChoiceComponent::Setup(bool isForcedFree, const std::set<std::string>& ignoreRewardIds) {
    // A card can be set up again, so what AnimateSpawn or an earlier offer left behind is reset:
    // the scale here, the old reward views further down.
    if (Container) Container->SetLocalScale({1, 1, 1});
    Show(Selected, true);
    Show(SelectionAnimation, false);
    Reward = GenerateReward(isForcedFree, ignoreRewardIds);
    Show(FreeButton, Reward.PurchaseMethod != PurchaseMethod::RV && Reward.PurchaseMethod != PurchaseMethod::HC);
    Show(RVButton, Reward.PurchaseMethod == PurchaseMethod::RV);
    Show(HCButton, Reward.PurchaseMethod == PurchaseMethod::HC);
    if (HCPriceLabel) HCPriceLabel->SetText(std::to_string(Reward.Price));
    const DataLoader& data = DataLoader::Instance();
    if (TitleLabel) TitleLabel->SetText(data.GetLocalized(Reward.Name));
    if (DescriptionLabel) DescriptionLabel->SetText(data.GetLocalized(Reward.Description));
    if (HeaderBackground) HeaderBackground->SetColor(Reward.RarityColor);
    if (!RewardLayout) return;
    // Counted down so that the indices still to come stay valid if a child leaves the list at
    // once.
    for (int i = RewardLayout->childCount() - 1; i >= 0; --i) engine::Destroy(RewardLayout->GetChild(i)->gameObject());
    ChestChoicePanel* panel = ChestChoicePanel::Instance();
    if (panel == nullptr || !panel->RewardController || Reward.ChoiceReward.id.empty()) return;
    RewardPayload payload;
    payload.minimised = true;
    panel->RewardController->BuildRewardList(std::vector<RewardMap>{Reward.ChoiceReward}, RewardLayout.Get(), false,
                                             {}, payload);
}

void ChestChoiceComponent::Take(bool paid) {
    ChestChoicePanel* panel = ChestChoicePanel::Instance();
    // A video that ends after the panel closed another way grants nothing.
    if (panel == nullptr || !panel->IsOpen()) return;
    const bool canDouble = !RewardController::IsGenericWorker(Reward.ChoiceReward.id);
    minigame_takes::Grant({Reward.ChoiceReward}, canDouble, true, minigame_takes::ReplaceMaxGacha(), paid);
    panel->Close();
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
}

void ChestChoiceComponent::Choose() { Take(false); }

void ChestChoiceComponent::ChoosePaid() { Take(true); }

void ChestChoiceComponent::ChooseRV() { minigame_takes::VideoThen(this, "chest_choice", &ChestChoiceComponent::Choose); }

void ChestChoiceComponent::ChooseHC() {
    // A card of a panel closed another way charges nothing.
    ChestChoicePanel* panel = ChestChoicePanel::Instance();
    if (panel == nullptr || !panel->IsOpen()) return;
    // The gem callback may run after the card is gone, so it holds a reference that can be tested
    // instead of a bare pointer.
    engine::Ref<ChestChoiceComponent> self(this);
    minigame_takes::Gems(Reward.Price, "ChoiceChestSingle", *panel->transform(), [self] {
        if (self) self->ChoosePaid();
    });
}

engine::Routine ChestChoiceComponent::AnimateSpawn(engine::Ref<ChestChoiceComponent> self, int index) {
    if (!self) co_return;
    Show(self->Selected, false);
    Show(self->SelectionAnimation, true);
    engine::Transform* card = self->Container ? self->Container.Get() : self->transform();
    // Flattened before the wait, so a card with a later index does not stand at full size until
    // its turn. Index 2 starts at 0.2 s, grows in height until 0.4 s and in width until 0.6 s.
    card->SetLocalScale({0.1f, 0.0f, 1.0f});
    co_await engine::Wait::Seconds(static_cast<float>(index) * 0.1f);
    if (!self) co_return;
    card = self->Container ? self->Container.Get() : self->transform();
    engine::Tweens::Scale(*card, engine::Vector3{0.1f, 1.0f, 1.0f}, 0.2f).SetEase(engine::Ease::InOutExpo).SetTarget(card);
    co_await engine::Wait::Seconds(0.2f);
    if (!self) co_return;
    card = self->Container ? self->Container.Get() : self->transform();
    engine::Tweens::Scale(*card, engine::Vector3{1.0f, 1.0f, 1.0f}, 0.2f).SetEase(engine::Ease::InOutExpo).SetTarget(card);
}

engine::Routine ChestChoiceComponent::AnimateSelection(engine::Ref<ChestChoiceComponent> self, int index) {
    if (!self) co_return;
    Show(self->Selected, false);
    Show(self->SelectionAnimation, true);
    co_await engine::Wait::Seconds(static_cast<float>(index) * 0.15f);
    if (!self) co_return;
    Show(self->Selected, true);
    Show(self->SelectionAnimation, false);
    platform::Services::Haptics().Tap(platform::HapticStrength::Medium);
    engine::Transform* card = self->Container ? self->Container.Get() : self->transform();
    // Read before the move, because the hop goes to a fixed local position and must return here.
    // With index 2 it starts at 0.3 s, reaches the top at 0.35 s, turns back at 0.4 s and rests at
    // 0.5 s.
    const engine::Vector3 rest = card->localPosition();
    engine::Tweens::LocalMove(*card, engine::Vector3{0.0f, 75.0f, 0.0f}, 0.05f).SetEase(engine::Ease::Linear).SetTarget(card);
    AudioController::TryPlay2D("slot_machine_choice", true);
    co_await engine::Wait::Seconds(0.1f);
    if (!self) co_return;
    card = self->Container ? self->Container.Get() : self->transform();
    engine::Tweens::LocalMove(*card, rest, 0.1f).SetEase(engine::Ease::OutBack).SetTarget(card);
    // Keeps the routine alive until the return tween has had its time, so whoever awaits it
    // continues after the hop.
    co_await engine::Wait::Seconds(0.1f);
}

STONECLAW_COMPONENT(ChestChoiceComponent, FIELD(Container), FIELD(Selected), FIELD(SelectionAnimation),
                    FIELD(FreeButton), FIELD(RVButton), FIELD(HCButton), FIELD(HCPriceLabel), FIELD(TitleLabel),
                    FIELD(DescriptionLabel), FIELD(HeaderBackground), FIELD(RewardLayout), FIELD(RewardMultiplier));

} // namespace game
