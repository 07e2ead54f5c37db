#pragma once
// Flashes the shine of a character or building drawn with the toon shader,
// and sets its tint colour and outline width. The flasher controller steps
// every running flash once a frame.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace game {

class ToonMaterialFlasher : public engine::ComponentT<ToonMaterialFlasher> {
public:
    static constexpr const char* kShine = "_ShnIntense";
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kOutline = "_OtlWidth";
    /// Seconds the shine takes to fall from 1 to 0.
    static constexpr float kFlashSeconds = 0.8f;

    /// Remove the component when a flash ends.
    bool AutoDestroyWhenFinished = true;
    /// When kept at the end, flash again in the opposite direction.
    bool Loop = false;
    /// Collected on first use: the object's own renderer, then its children's subtrees.
    std::vector<engine::Ref<engine::Renderer>> MeshRenderers;
    engine::MaterialPropertyBlock MaterialPropertyBlock;
    float lerpValue = 0.0f;
    bool isFlashing = false;
    /// 1: the shine fades out; -1: it fades in.
    int direction = 1;

    /// Starts a shine flash at progress perc (callers pass 0).
    void Flash(float perc);
    void SetColor(const engine::Color& color);
    void SetOutline(float width);
    /// Ends the flash at once with the shine at 0.
    void ResetFlash();
    /// One step of the flash.
    void UpdateFlash(float deltaTime);

    /// Moves on whenever any flasher starts (or restarts) flashing: while it stands still,
    /// no flasher that was not flashing has begun to.
    static uint64_t flashStarts() { return flashStarts_; }

private:
    static constexpr uint64_t kNoEmptyWalk = UINT64_MAX;
    /// The subtree stamp at the last walk, when it found no renderer (kNoEmptyWalk: none).
    /// A copy's object is stamped anew, so what it carries over matches nothing.
    uint64_t emptyWalkAt_ = kNoEmptyWalk;
    inline static uint64_t flashStarts_ = 0;
    void BeginFlashing();
    void CollectRenderers();
    void Apply();
};

} // namespace game
