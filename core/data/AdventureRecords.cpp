/*
 * Copies chest choice rewards and binds the document keys of two reward records to their members.
 * Each table is built on first use and then shared.
 */
#include "core/data/AdventureRecords.h"

namespace game {

// Starts from a default record and takes over the six members below; Id, VipIdFallback and VIPOnly
// keep their defaults in the copy.
ChestChoiceReward ChestChoiceReward::Duplicate() const {
    ChestChoiceReward copy;
    copy.Name = Name;
    copy.Description = Description;
    copy.RarityColor = RarityColor;
    copy.PurchaseMethod = PurchaseMethod;
    copy.Price = Price;
    // Built anew from id and amount, so the copy takes just these two values from the original
    // reward.
    copy.ChoiceReward = RewardMap(ChoiceReward.id, ChoiceReward.amount);
    return copy;
}

const FieldTable<MultiplayerRankReward>& ConfigFields<MultiplayerRankReward>::Table() {
    static const FieldTable<MultiplayerRankReward> table = {
        Field("Trophies", &MultiplayerRankReward::Trophies),
        Field("Rewards", &MultiplayerRankReward::Rewards)};
    return table;
}

const FieldTable<ChestChoiceReward>& ConfigFields<ChestChoiceReward>::Table() {
    using C = ChestChoiceReward;
    static const FieldTable<C> table = {
        Field("Id", &C::Id),
        Field("Name", &C::Name),
        Field("Description", &C::Description),
        Field("RarityColor", &C::RarityColor),
        Field("ChoiceReward", &C::ChoiceReward),
        Field("PurchaseMethod", &C::PurchaseMethod),
        Field("Price", &C::Price),
        Field("VipIdFallback", &C::VipIdFallback),
        Field("VIPOnly", &C::VIPOnly),
    };
    return table;
}

} // namespace game
