/*
 * Keeps a harvestable's stacks, its shown state and its place in the shared registries in step.
 * Creation fills the stacks and registers the object; Start then shows it ready or leaves it
 * locked until the land circle reaches it. TryHarvest turns hits into stacks and produce, and the
 * last stack leads to SetReady(false). SetReady is the common path for state changes: it switches
 * the looks, notifies listeners and adds ready objects to the in-circle registry. Searches read
 * these registries and filter by current state, since emptied objects stay listed until they are
 * destroyed.
 */
#include "camp/harvest/HarvestableController.h"

#include <algorithm>
#include <limits>

#include "camp/CampFeedback.h"
#include "camp/CampWorld.h"
#include "camp/harvest/HarvestableProduceController.h"
#include "core/ProcessLocal.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/util/Utils.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "fx/audio/AudioController.h"
#include "fx/effects/ObjectShake.h"
#include "fx/effects/ToonMaterialFlasher.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/land/CircleLandController.h"

namespace game {

namespace {
constexpr float kReadyScaleSeconds = 0.4f;
constexpr float kSquashSeconds = 0.5f;
// Fraction of the resting height at which the squash starts.
constexpr float kSquashHeight = 0.85f;

void RemoveFrom(HarvestableController::Registry& registry, const std::string& id, const HarvestableController* h) {
    auto it = registry.find(id);
    if (it == registry.end()) return;
    auto& list = it->second;
    // Also drops references whose object is already gone. The id's key stays even when its list
    // becomes empty.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [h](const engine::Ref<HarvestableController>& r) { return !r || r.Get() == h; }),
               list.end());
}

bool IsUsable(const HarvestableController* h) {
    return h != nullptr && h->gameObject()->activeInHierarchy();
}
} // namespace

// ---- registries ----

engine::OrderedMap<std::string, const ItemData*>& HarvestableController::CachedItemData() {
    // The accessors hand out a reference to a function-local static, built on first use, so
    // callers change the shared container itself.
    static ProcessLocal<engine::OrderedMap<std::string, const ItemData*>> cache{
        "HarvestableController::CachedItemData"};
    return *cache;
}

HarvestableController::Registry& HarvestableController::HarvestableControllers() {
    static ProcessLocal<Registry> registry{"HarvestableController::HarvestableControllers"};
    return *registry;
}

HarvestableController::Registry& HarvestableController::InCircleHarvestableControllers() {
    static ProcessLocal<Registry> registry{"HarvestableController::InCircleHarvestableControllers"};
    return *registry;
}

HarvestableController* HarvestableController::GetClosestHarvestable(const engine::Vector3& position,
                                                                    std::string_view Id, bool inCircle) {
    Registry& registry = inCircle ? InCircleHarvestableControllers() : HarvestableControllers();
    std::string id(Id);
    if (id.empty()) {
        if (registry.empty()) return nullptr;
        // The draw is over ids, not objects, so an id with one harvestable is as likely as an id
        // with fifty. A drawn 2 is compared as 2, 1, 0 and stops at the third key. The drawn id
        // may have nothing available, and then the search returns null without trying another.
        size_t pick = engine::Random::PickIndex(registry.size());
        for (const auto& [key, list] : registry) {
            if (pick-- == 0) {
                id = key;
                break;
            }
        }
    }
    auto it = registry.find(id);
    if (id.empty() || it == registry.end()) return nullptr;
    HarvestableController* best = nullptr;
    // Squared distances are enough to compare and save the square root. The strict comparison
    // keeps the earlier registered object on a tie.
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& ref : it->second) {
        HarvestableController* h = ref.Get();
        if (h == nullptr || !h->IsAvailable()) continue;
        const float d = (h->transform()->position() - position).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = h;
        }
    }
    return best;
}

std::vector<HarvestableController*> HarvestableController::GetHarvestableInRange(const engine::Vector3& position,
                                                                                 float range, bool inCircle) {
    Registry& registry = inCircle ? InCircleHarvestableControllers() : HarvestableControllers();
    std::vector<HarvestableController*> found;
    for (const auto& [key, list] : registry) {
        for (const auto& ref : list) {
            HarvestableController* h = ref.Get();
            // Compares squares: for a range of 5 the limit is 25, and an object exactly 5 away is
            // left out. Unlike GetClosestHarvestable, this also returns emptied, locked and
            // worker-targeted objects, so callers must check those states themselves.
            if (IsUsable(h) && (h->transform()->position() - position).sqrMagnitude() < range * range) {
                found.push_back(h);
            }
        }
    }
    return found;
}

// ---- lifecycle ----

std::string HarvestableController::HarvestKey() const {
    // An id of 7 gives "harvest_7". Without a UniqueID the key would be "harvest_0" for every such
    // object, which is why the code that loads or saves it tests UniqueID first.
    return kHarvestKeyPrefix + std::to_string(UniqueID ? UniqueID->ID() : 0u);
}

void HarvestableController::Awake() { CreateHarvestable(); }

void HarvestableController::CreateHarvestable() {
    if (!UniqueID) UniqueID = GetComponent<game::UniqueID>();
    // A one-shot emptied in an earlier session leaves before it is registered, so searches do not
    // find it.
    if (DestroyIfDepleted && UniqueID && Database::Instance().GetData(HarvestKey(), false)) {
        isToBeDestroyed_ = true;
        engine::Destroy(gameObject());
        return;
    }
    auto& items = CachedItemData();
    // The item record is looked up once per id and shared by later harvestables of that id. The
    // in-circle key is created here too, because SetReady only adds to a list that already exists.
    if (!items.contains(Id)) items.insert({Id, DataLoader::Instance().GetItemData(Id)});
    if (!HarvestableControllers().contains(Id)) HarvestableControllers().insert({Id, {}});
    if (!InCircleHarvestableControllers().contains(Id)) InCircleHarvestableControllers().insert({Id, {}});
    HarvestableControllers().at(Id).emplace_back(this);

    contextUIAttacher = GetComponent<ContextUIAttacher>();
    // Hits stay at 0 here, which makes the first hit take a stack at once.
    currentStacks = HarvestStacks;
    transform()->SetRotation(engine::Quaternion::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f));
    // Remembered before any tween touches the look, since AnimateReadyScale grows back to this
    // size.
    if (ReadyRender) initialRenderReadyScale = ReadyRender->transform()->localScale();
}

void HarvestableController::Start() {
    CircleLandController* circle = CircleLandController::Instance();
    // With no land circle in the scene, nothing can be locked by it.
    if (circle == nullptr) isInsideCircle_ = true;
    // Ready from the start inside the healed land, it is in the circle: building workers look
    // for their harvestables among those (else they would never find one).
    if (circle != nullptr && SetReadyAwake) isInsideCircle_ = circle->IsInsideHealed(transform()->position(), 0.0f);
    SetReady(SetReadyAwake, false);
    // Only a locked object waits for the circle. IsAlive is tested because SetReady may just have
    // destroyed a one-shot that has no stacks.
    if (!SetReadyAwake && !isInsideCircle_ && circle != nullptr && IsAlive()) SubscribeToCircle();
}

void HarvestableController::OnDestroy() {
    UnsubscribeFromCircle();
    // Both lists are cleaned whatever the state, as an object may be in one or both.
    RemoveFrom(HarvestableControllers(), Id, this);
    RemoveFrom(InCircleHarvestableControllers(), Id, this);
}

void HarvestableController::SubscribeToCircle() {
    CircleLandController* circle = CircleLandController::Instance();
    if (circle == nullptr) return;
    // Set before AddToDelegate because the immediate callback may already unsubscribe. If it were
    // set afterwards, UnsubscribeFromCircle would return early and the object would stay
    // subscribed.
    subscribedToCircle_ = true;
    // The circle calls back at once: the first notification shows the object unanimated.
    circle->AddToDelegate(this, [this](float radius) { OnCircleChange(radius); });
}

void HarvestableController::UnsubscribeFromCircle() {
    if (!subscribedToCircle_) return;
    // Clearing the flag first makes a second call harmless, for example from OnDestroy after the
    // circle has arrived.
    subscribedToCircle_ = false;
    if (CircleLandController* circle = CircleLandController::Instance()) circle->RemoveFromDelegate(this);
}

void HarvestableController::OnCircleChange(float currentRadius) {
    (void)currentRadius;
    const bool wasInside = isInsideCircle_;
    if (CircleLandController* circle = CircleLandController::Instance()) {
        // The land is asked about this position; the radius passed in is not used.
        isInsideCircle_ = circle->IsInsideHealed(transform()->position(), 0.0f);
    }
    // Subscribers start outside, so a change means the circle has reached them. The object becomes
    // ready once and stops listening. If that happens in the first notification, firstSetReady is
    // still false and the look appears without animation; in a later one it grows in.
    if (wasInside != isInsideCircle_) {
        SetReady(true, firstSetReady);
        UnsubscribeFromCircle();
    }
    firstSetReady = true;
}

// ---- readiness and looks ----

bool HarvestableController::CanHarvest() const {
    // When a ready look is set, its own active flag decides, so hiding that object also stops
    // harvesting. The stored flag serves harvestables without one.
    const bool readyShown = ReadyRender ? ReadyRender->activeSelf() : readyShown_;
    return readyShown && currentStacks > 0;
}

bool HarvestableController::IsAvailable() const {
    return gameObject()->activeInHierarchy() && CanHarvest() && !IsWorkerTarget;
}

float HarvestableController::GetStackPerc() const {
    // With 3 of 4 stacks left this gives 0.75; the zero test avoids a division by zero.
    return HarvestStacks != 0 ? static_cast<float>(currentStacks) / static_cast<float>(HarvestStacks) : 0.0f;
}

void HarvestableController::SetReady(bool ready, bool animate) {
    // An emptied one-shot is saved as gone, then destroyed, and listeners get a final false. The
    // looks are not updated on this path. Without a UniqueID nothing is saved, so the object is
    // back at the next load.
    if (!ready && currentStacks <= 0 && DestroyIfDepleted) {
        if (UniqueID) Database::Instance().SetData(HarvestKey(), true, true);
        engine::Destroy(gameObject());
        isToBeDestroyed_ = true;
        onStateChange.Invoke(false);
        return;
    }
    SetReadyLooks(ready);
    onStateChange.Invoke(ready);
    // Listeners have already been told at this point, so during their call a newly ready object
    // may not be in the in-circle list yet. The search before adding keeps an object that becomes
    // ready again from being listed twice.
    if (ready && isInsideCircle_ && !Id.empty()) {
        auto it = InCircleHarvestableControllers().find(Id);
        if (it != InCircleHarvestableControllers().end()) {
            auto& list = it->second;
            if (std::find(list.begin(), list.end(), engine::Ref<HarvestableController>(this)) == list.end()) {
                list.emplace_back(this);
            }
        }
    }
    if (animate) AnimateReadyScale(ready);
}

void HarvestableController::SetReadyLooks(bool ready) {
    readyShown_ = ready;
    // Locked means waiting for the circle; an object with SetReadyAwake is never locked. At most
    // one look shows: ready wins, otherwise the locked or the depleted one.
    const bool locked = !SetReadyAwake && !isInsideCircle_;
    if (ReadyRender) ReadyRender->SetActive(ready);
    if (DepletedRender) DepletedRender->SetActive(!locked && !ready);
    if (OutOfCircleRender) OutOfCircleRender->SetActive(locked && !ready);
    // Disabled only for an emptied object. A locked one keeps its collider, but TryHarvest refuses
    // it because CanHarvest is false.
    if (Collider) Collider->SetEnabled(ready || locked);
}

void HarvestableController::AnimateReadyScale(bool ready) {
    if (!ReadyRender) return;
    engine::Transform& look = *ReadyRender->transform();
    // Ends a running tween first, so that two do not write the same scale.
    engine::Tweens::KillTweensOf(&look, true);
    const engine::Vector3 target = ready ? initialRenderReadyScale : engine::Vector3::zero();
    // Out of view, the final scale is set directly, and the highlight effect and sound are skipped
    // as well.
    if (!Utils::IsVisible(transform()->position())) {
        look.SetLocalScale(target);
        return;
    }
    if (ready) look.SetLocalScale(engine::Vector3::zero());
    // The look can be destroyed while the tween runs, so the completion callback checks a Ref. It
    // sets the exact target, as OutBack overshoots before it settles.
    engine::Ref<engine::Transform> lookRef(&look);
    engine::Tweens::Scale(look, target, kReadyScaleSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([lookRef, target] {
            if (lookRef) lookRef->SetLocalScale(target);
        });
    if (ready) {
        const GameConfig& config = GameConfig::Current();
        camp::SpawnEffect(config.HighlightVFX, transform()->position());
        AudioController::TryPlay2D(config.HighlightSFX, true);
    }
}

// ---- hits ----

bool HarvestableController::TryHarvest(HarvesterController* harvester, bool animateSpawn, int32_t count,
                                       const ProduceCallback& callback) {
    if (!CanHarvest()) return false;
    bool taken = false;
    // Each pass takes at most one stack, so the clamp keeps the loop from going below zero: a
    // count of 5 with 2 stacks left runs twice.
    count = std::min(count, currentStacks);
    for (int32_t i = 0; i < count; ++i) {
        // Hits start at 0, so the first one takes a stack. With 3 stacks and HitsToHarvest 2,
        // single hits take stacks on hits 1, 3 and 5.
        --currentHits;
        if (currentHits > 0) continue;
        --currentStacks;
        // The counters are updated before produce is spawned and the callback runs, so both see
        // the new state. The callback is called for each stack taken, even with an empty list.
        currentHits = HitsToHarvest;
        ProduceList produce = SpawnProduce(harvester, animateSpawn);
        if (callback) callback(produce);
        taken = true;
    }
    currentStacks = std::max(currentStacks, 0);

    const engine::Vector3 position = transform()->position();
    // Hit effects, sound and squash are skipped off screen or under an open panel. The stacks are
    // taken all the same.
    const bool visibleHit = Utils::IsVisible(position) && !camp::IsAnyPanelOpen();
    if (visibleHit) {
        camp::SpawnEffect(HarvestVFX, position);
        AudioController::TryPlay2D(HarvestSFX, true);
    }
    if (currentStacks > 0) {
        AttachContextUI();
        if (visibleHit) AnimateHarvest();
        return taken;
    }
    // The emptying effect and sound do not depend on visibleHit. SetReady then shows the emptied
    // look or removes a one-shot.
    camp::SpawnEffect(OnDepleteVFX, position);
    AudioController::TryPlay2D(OnDepleteSFX, true);
    SetReady(false, false);
    DetachContextUI();
    return taken;
}

HarvestableController::ProduceList HarvestableController::SpawnProduce(HarvesterController* harvester,
                                                                       bool animateSpawn) {
    ProduceList produce;
    auto cached = CachedItemData().find(Id);
    const ItemData* item = cached != CachedItemData().end() ? cached->second : nullptr;
    // An unknown item or one without a produce prefab yields an empty list, while the caller still
    // uses up the stack.
    if (item == nullptr || item->producePrefab.empty() || SpawnProducePerHarvest <= 0) return produce;
    for (int32_t i = 0; i < SpawnProducePerHarvest; ++i) {
        const engine::Vector3 at = ProduceSpawnPosition();
        const std::string* templateId = PrefabConfig::FindPrefab(item->producePrefab);
        if (templateId == nullptr) return produce; // logged by the lookup; the stack still counts down
        auto* p = engine::Prefabs::Instantiate<HarvestableProduceController>(*templateId, at,
                                                                             engine::Quaternion::identity());
        // A failed spawn is skipped, so the list can be shorter than SpawnProducePerHarvest but
        // holds no null.
        if (p == nullptr) continue;
        p->Spawn(Id, at + engine::Vector3::up() * 2.0f, harvester, animateSpawn);
        produce.push_back(p);
    }
    return produce;
}

engine::Vector3 HarvestableController::ProduceSpawnPosition() { return transform()->position(); }

void HarvestableController::AnimateHarvest() {
    if (ReadyRender) {
        ToonMaterialFlasher* flasher = ReadyRender->GetComponent<ToonMaterialFlasher>();
        if (flasher == nullptr) {
            flasher = ReadyRender->AddComponent<ToonMaterialFlasher>();
            // Keeps the added flasher alive after its flash, so the next hit finds it again and
            // does not add another.
            flasher->AutoDestroyWhenFinished = false;
        }
        flasher->Flash(0.0f);

        engine::Transform& look = *ReadyRender->transform();
        engine::Tweens::KillTweensOf(&look, true);
        // Read after the old tweens are killed. Taken in the middle of a squash, it would make the
        // flattened height the new rest, and quick hits would shrink the look step by step.
        const engine::Vector3 rest = look.localScale();
        // A resting height of 2 drops to 1.7 and springs back; width and depth stay.
        look.SetLocalScale({rest.x, kSquashHeight * rest.y, rest.z});
        engine::Ref<engine::Transform> lookRef(&look);
        engine::Tweens::ScaleY(look, rest.y, kSquashSeconds)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([lookRef, rest] {
                if (lookRef) lookRef->SetLocalScale(rest);
            });
    }
    // Outside the ReadyRender test, so an object without a ready look still shakes.
    if (objectShake) objectShake->Shake();
}

void HarvestableController::AttachContextUI() {
    if (contextUIAttacher) contextUIAttacher->AttachContextUI();
}

void HarvestableController::DetachContextUI() {
    if (contextUIAttacher) contextUIAttacher->DeattachContextUI();
}

STONECLAW_COMPONENT(HarvestableController, FIELD(Id), FIELD(HarvestStacks), FIELD(HitsToHarvest),
                    FIELD(SpawnProducePerHarvest), FIELD(DestroyIfDepleted), FIELD(objectShake), FIELD(SetReadyAwake),
                    FIELD(UniqueID), FIELD(Collider), FIELD(ReadyRender), FIELD(DepletedRender),
                    FIELD(OutOfCircleRender), FIELD(HarvestVFX), FIELD(HarvestSFX), FIELD(OnDepleteVFX),
                    FIELD(OnDepleteSFX));

} // namespace game
