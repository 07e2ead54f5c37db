#pragma once
// A frame over the screen that lights up when the player is hit and fades out
// in 1 / LerpSpeed seconds after the last hit. It follows each newly spawned player.
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class HPController;
class PlayerController;

class PlayerHitFrameController : public engine::ComponentT<PlayerHitFrameController> {
public:
    // ---- authored ----
    /// Strength lost per second.
    float LerpSpeed = 2.0f;

    float lerpValue = 0.0f;
    engine::CanvasGroup* group() const { return group_.Get(); }

    /// Shows the frame at full strength.
    void ShowFrame() { lerpValue = 1.0f; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Attach(PlayerController& player);
    void OnHit(HPController& hp, int32_t damage, engine::GameObject* source);
    void Detach();
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<HPController> hp_;
    bool listening_ = false;
};

} // namespace game
