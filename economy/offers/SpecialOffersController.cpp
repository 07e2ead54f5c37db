#include "economy/offers/SpecialOffersController.h"

namespace game {

const ActiveSpecialOffer* SpecialOffersController::GetActiveOffer(std::string_view id) const {
    for (const ActiveSpecialOffer& offer : ActiveSpecialOffers) {
        if (offer.Id == id) return &offer;
    }
    return nullptr;
}

SpecialOfferHUDLabel* SpecialOffersController::GetHudLabel(std::string_view id) const {
    for (const auto& label : SpecialOfferHUDLabels) {
        if (label && label->activeSpecialOffer.Id == id) return label.Get();
    }
    return nullptr;
}

} // namespace game
