#include "fx/effects/ToonMaterialFlasher.h"
#include "engine/scene/ComponentRegistry.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/object/SubtreeStamp.h"
#include "fx/effects/ToonMaterialFlasherController.h"

namespace game {

namespace {
void CollectSubtree(engine::Transform* t, std::vector<engine::Ref<engine::Renderer>>& out) {
    if (auto* r = t->gameObject()->GetComponent<engine::Renderer>()) out.emplace_back(r);
    for (int i = 0; i < t->childCount(); ++i) CollectSubtree(t->GetChild(i), out);
}
} // namespace

void ToonMaterialFlasher::CollectRenderers() {
    if (!MeshRenderers.empty()) return;
    // A flasher with no renderer below it comes here every step of its flash: the walk that
    // found none stands while nothing in the subtree was made, moved in, added or destroyed.
    const uint64_t stamp = engine::SubtreeStamp(*gameObject());
    if (stamp != emptyWalkAt_) {
        CollectSubtree(transform(), MeshRenderers);
        emptyWalkAt_ = MeshRenderers.empty() ? stamp : kNoEmptyWalk;
    }
    // Emptied in place: a flasher with no renderers comes here every step of its flash, and
    // the block keeps its storage for the property set right after.
    MaterialPropertyBlock.Clear();
}

void ToonMaterialFlasher::Apply() {
    for (const auto& r : MeshRenderers) {
        if (r) r->SetPropertyBlock(MaterialPropertyBlock);
    }
}

void ToonMaterialFlasher::BeginFlashing() {
    isFlashing = true;
    ++flashStarts_;
}

void ToonMaterialFlasher::Flash(float perc) {
    lerpValue = perc;
    CollectRenderers();
    ToonMaterialFlasherController::GetOrCreate().Add(this);
    BeginFlashing();
}

void ToonMaterialFlasher::SetColor(const engine::Color& color) {
    CollectRenderers();
    MaterialPropertyBlock.SetColor(kColor, color);
    Apply();
}

void ToonMaterialFlasher::SetOutline(float width) {
    CollectRenderers();
    MaterialPropertyBlock.SetFloat(kOutline, width);
    Apply();
}

void ToonMaterialFlasher::ResetFlash() {
    direction = 1;
    BeginFlashing();
    lerpValue = 1.2f;
    UpdateFlash(0.0f);
}

void ToonMaterialFlasher::UpdateFlash(float deltaTime) {
    if (!isFlashing) return;
    lerpValue += deltaTime / kFlashSeconds;
    const float shine = engine::Mathf::Clamp01(direction == 1 ? 1.0f - lerpValue : lerpValue);
    CollectRenderers();
    MaterialPropertyBlock.SetFloat(kShine, shine);
    Apply();
    if (lerpValue > deltaTime + 1.1f) {
        isFlashing = false;
        if (AutoDestroyWhenFinished) {
            if (ToonMaterialFlasherController* controller = ToonMaterialFlasherController::Instance()) {
                controller->Remove(this);
            }
            engine::Destroy(this);
        } else if (Loop) {
            BeginFlashing();
            lerpValue = 0.0f;
            direction = -direction;
        }
    }
}

STONECLAW_COMPONENT(ToonMaterialFlasher, FIELD(AutoDestroyWhenFinished), FIELD(Loop));

} // namespace game
