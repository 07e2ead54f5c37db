#include "core/data/AdventureRecords.h"

namespace game {

ChestChoiceReward ChestChoiceReward::Duplicate() const {
    ChestChoiceReward copy;
    copy.Name = Name;
    copy.Description = Description;
    copy.RarityColor = RarityColor;
    copy.PurchaseMethod = PurchaseMethod;
    copy.Price = Price;
    copy.ChoiceReward = RewardMap(ChoiceReward.id, ChoiceReward.amount);
    return copy;
}

} // namespace game
