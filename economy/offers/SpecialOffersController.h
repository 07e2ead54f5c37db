#pragma once
// The special offers that are running, with their HUD timer labels. Other
// features ask whether an offer runs (the battle pass runs while its offer
// "battle_pass_0" does) and find an offer's HUD label to fly icons to.
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/data/AdventureRecords.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace game {

/// The HUD timer label of one running offer.
class SpecialOfferHUDLabel : public engine::ComponentT<SpecialOfferHUDLabel> {
public:
    /// The running offer it shows.
    ActiveSpecialOffer activeSpecialOffer;

    void Init(const ActiveSpecialOffer& offer) { activeSpecialOffer = offer; }
};

class SpecialOffersController : public MonoBehaviourSingleton<SpecialOffersController> {
public:
    /// The running offers, in activation order.
    std::vector<ActiveSpecialOffer> ActiveSpecialOffers;
    /// One label per running offer.
    std::vector<engine::Ref<SpecialOfferHUDLabel>> SpecialOfferHUDLabels;

    /// The running offer with that id, or null.
    const ActiveSpecialOffer* GetActiveOffer(std::string_view id) const;
    bool IsOfferActive(std::string_view id) const { return GetActiveOffer(id) != nullptr; }
    /// The HUD label whose offer has that id, or null.
    SpecialOfferHUDLabel* GetHudLabel(std::string_view id) const;
};

} // namespace game
