#pragma once
// A meat pickup in the world: it only tells its widget whether the player
// stands in its trigger zone; the widget takes the payment and grants.
#include "engine/object/ComponentT.h"

namespace game {

class RVMeatController : public engine::ComponentT<RVMeatController> {
public:
    bool IsPlayerInside() const { return playerInside_; }
    /// The widget's grant went through; a second payment is refused.
    bool used = false;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool playerInside_ = false;
};

} // namespace game
