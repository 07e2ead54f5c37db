#pragma once
// A stand in the camp that sells one adult dinosaur for a store purchase. From
// its level, a player standing on it sees the price; buying gives the dinosaur at
// its last stage, mounts the player on it and removes the stand. A stand whose
// dinosaur is already grown removes itself.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/ComponentT.h"
#include "engine/util/Event.h"

namespace engine {
class Collider;
}

namespace game {

class IAPDinoController : public engine::ComponentT<IAPDinoController> {
public:
    /// The dinosaur kind sold.
    std::string DinoId;
    /// The player level (counted from 0) from which it can be bought.
    int32_t UnlockAtLevel = 0;
    /// The store product bought.
    std::string IAPPackId;

    /// The player stands in the zone while the purchase service is ready.
    bool IsPlayerInside() const { return isPlayerInside_; }
    /// The player's level has reached UnlockAtLevel.
    bool IsUnlocked() const;
    /// The widget's purchase button.
    void TryPurchase();
    virtual void OnPurchaseResult(bool purchased, int quantity);
    /// Grants the dinosaur grown, mounts it (with the tamed overlay) and removes the stand.
    void RewardDino();
    /// Removes the stand when `id`, its dinosaur, reached its last stage another way.
    void CheckDinoValidity(const std::string& id);

    /// Grants a paid stand dinosaur whose order no stand waited for (the purchase's context
    /// is the dinosaur id): grown and mounted. False for an unknown kind.
    static bool DeliverPaidDino(const std::string& productId, int quantity, const std::string& dinoId);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool isPlayerInside_ = false;
    bool subscribed_ = false;
};

} // namespace game
