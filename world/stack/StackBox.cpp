/*
 * Holds produce as counts per item id together with a visible pile, and hands everything to the
 * player who stands in its trigger. Saved counts are restored once, then produce for the time away
 * is added on start and on each resume. Additions place the object first and count it second,
 * since the grid position is derived from the count. Collection sends the objects flying, moves
 * the counts to the harvester and then saves the emptied box.
 */
#include "world/stack/StackBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "camp/harvest/HarvestableProduceController.h"
#include "camp/harvest/HarvesterController.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/scene/SceneAttachment.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Clock.h"
#include "fx/audio/AudioController.h"
#include "platform/Platform.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"

namespace game {

STONECLAW_COMPONENT(StackBox, FIELD(MaxSize), FIELD(OfflineCollectProduceId), FIELD(OfflineEarningsMult),
                    FIELD(StackStartPivot), FIELD(WorkerIdlePivot), FIELD(MaxRows), FIELD(MaxColumns),
                    FIELD(MaxFloor), FIELD(RowSize), FIELD(ColumnSize), FIELD(FloorSize), FIELD(UniqueID));

// ---- ids and saved state ----

void StackBox::FindUniqueID() {
    // A box inside a building template shares the building's id: its keys differ by prefix.
    if (!UniqueID) UniqueID = GetComponentInParent<game::UniqueID>(true);
}

// Both keys dereference UniqueID, so callers check it first.
std::string StackBox::CountsKey() const { return kCountsKeyPrefix + std::to_string(UniqueID->ID()); }
std::string StackBox::TimeKey() const { return kTimeKeyPrefix + std::to_string(UniqueID->ID()); }

void StackBox::SaveStackedItems() {
    if (!IsAlive() || !UniqueID) return;
    Database::Instance().SetData(CountsKey(), collectedHarvestProduce, true);
}

StackBox::Counts StackBox::GetSavedStackedItems() {
    FindUniqueID();
    if (!UniqueID) return {};
    auto saved = Database::Instance().GetData(CountsKey(), std::make_shared<Counts>());
    return saved ? *saved : Counts{};
}

// Boxes that do not collect offline never write a time stamp.
void StackBox::SaveStackTime() {
    if (!enableOfflineCollect || OfflineCollectProduceId.empty() || !UniqueID) return;
    Database::Instance().SetData(TimeKey(), engine::Clock::UtcNow(), true);
}

float StackBox::GetSaveStackElapseTime() {
    if (!UniqueID) return 0.0f;
    const engine::DateTime now = engine::Clock::UtcNow();
    // The current time is the default, so a box without a saved stamp has been away for zero
    // seconds and earns nothing.
    const engine::DateTime saved = Database::Instance().GetData(TimeKey(), now);
    return static_cast<float>((now - saved).TotalSeconds());
}

// ---- lifecycle ----

void StackBox::Awake() { FindUniqueID(); }

void StackBox::Start() {
    // A box without an owning building restores with its authored capacity.
    LoadSavedStacks();
    // Comes after the restore, because LoadSavedStacks empties the box and would wipe the offline
    // produce.
    LoadOfflineCollectProduce();
    SceneAttachment::ListenPause(this, &StackBox::OnPause);
    SceneAttachment::ListenQuit(this, &StackBox::OnQuit);
    listening_ = true;
}

void StackBox::OnDestroy() {
    SaveStackTime();
    // listening_ is set at the end of Start, so a box destroyed before that has nothing to remove.
    if (listening_ && SceneAttachment::HasInstance()) {
        SceneAttachment::RemovePause(this, &StackBox::OnPause);
        SceneAttachment::RemoveQuit(this, &StackBox::OnQuit);
    }
}

void StackBox::OnPause(bool pause) {
    if (!IsAlive()) return;
    if (pause) {
        SaveStackTime();
    } else {
        LoadOfflineCollectProduce();
    }
}

// Only the first restore fills the box. Once it has run, a later call changes the capacity and
// leaves the content alone.
void StackBox::SetMaxSize(int32_t maxSize) {
    MaxSize = maxSize;
    // Restoring before the building sets the capacity would cut the save to the template's.
    LoadSavedStacks();
}

void StackBox::LoadSavedStacks() {
    if (restored_) return;
    restored_ = true;
    // A separate copy is needed: Cleanup clears the live counts, and each Add3DStack below
    // overwrites the saved ones.
    const Counts saved = GetSavedStackedItems();
    Cleanup(true);
    const DataLoader& data = DataLoader::Instance();
    for (const auto& [id, count] : saved) {
        const ItemData* item = data.GetItemData(id);
        if (item == nullptr) continue;
        // Capacity cuts the restore short. With MaxSize 10 and saved entries of 6 and 7, the first
        // comes back whole and the second gives 4.
        for (int32_t i = 0; i < count && !IsMax(); ++i) Add3DStack(*item);
        if (IsMax()) break;
    }
    // The restored counts are what the box holds (also when they were cut or emptied).
    SaveStackedItems();
}

void StackBox::LoadOfflineCollectProduce() {
    if (enableOfflineCollect && !OfflineCollectProduceId.empty() && !IsMax() && OfflineEarningsMult >= 1) {
        const float elapsed = GetSaveStackElapseTime();
        const float every = GameConfig::Current().CollectOfflineResourceEverySec;
        // With 25 seconds away, one unit per 10 seconds and a multiplier of 1 this gives 2.5. The
        // loop below runs for added = 0, 1 and 2, so a started unit counts as a whole item. A
        // period of zero or less yields nothing instead of dividing by it.
        const float units =
            every > 0.0f ? elapsed / every * static_cast<float>(OfflineEarningsMult) : 0.0f;
        if (units > 0.0f) {
            if (const ItemData* item = DataLoader::Instance().GetItemData(OfflineCollectProduceId)) {
                for (int32_t added = 0; static_cast<float>(added) < units && !IsMax(); ++added) Add3DStack(*item);
            }
        }
    }
    // Restarts the count even when nothing was added, so the same span is not paid twice and time
    // spent full is not credited later.
    SaveStackTime();
}

// ---- counting and the pile ----

void StackBox::AddStack(int32_t amount, const std::string& produceId) {
    if (IsMax()) return;
    (*collectedHarvestProduce)[produceId] += amount;
    currentStack_ = std::min(currentStack_ + amount, MaxSize);
    CalculateRowColumFloors();
    SaveStackedItems();
}

void StackBox::Add3DStack(engine::GameObject* object, const std::string& produceId, bool animate) {
    // Placed before counting: row, column and floor still point to the next free cell, and
    // AddStack then moves them on.
    Position3DStack(object, animate);
    AddStack(1, produceId);
}

void StackBox::Add3DStack(const ItemData& itemData) {
    engine::GameObject* object = nullptr;
    // Items past the visible grid are counted without an object.
    if (floor < MaxFloor && !IsMax() && !itemData.producePrefab.empty()) {
        if (const std::string* templateId = PrefabConfig::FindPrefab(itemData.producePrefab)) {
            object = engine::Prefabs::Instantiate(*templateId, transform()->position(), engine::Quaternion::identity());
            if (object != nullptr) {
                if (auto* produce = object->GetComponent<HarvestableProduceController>()) produce->Cleanup();
            }
        }
    }
    // A null object is ignored here, so an item without a visible model is still counted on the
    // next line.
    Position3DStack(object, false);
    AddStack(1, itemData.id);
}

// Passing false drops the references but leaves the objects alive, which collection needs while
// they fly to the player.
void StackBox::Cleanup(bool destroy3DStack) {
    if (destroy3DStack) {
        for (const auto& object : stacked3dObjects) engine::Destroy(object);
    }
    currentStack_ = 0;
    collectedHarvestProduce->clear();
    stacked3dObjects.clear();
    CalculateRowColumFloors();
}

// Derives the next free cell by replaying the count, with rows filling first, then columns, then
// floors. With 3 rows, 2 columns and 2 floors, a count of 7 gives row 1, column 0, floor 1. A
// count of 12 fills the grid and leaves floor at MaxFloor, which the placing code reads as no
// visible room.
void StackBox::CalculateRowColumFloors() {
    row = column = floor = 0;
    for (int32_t i = 0; i < currentStack_; ++i) {
        if (++row >= MaxRows) {
            row = 0;
            if (++column >= MaxColumns) {
                column = 0;
                if (++floor >= MaxFloor) {
                    row = column = 0;
                    floor = MaxFloor;
                    return;
                }
            }
        }
    }
}

void StackBox::Position3DStack(engine::GameObject* object, bool animate) {
    if (!engine::Object::IsValid(object) || !IsAlive()) return;
    // An object that finds no cell is destroyed here, so this method takes over whatever is passed
    // to it.
    if (floor >= MaxFloor || IsMax()) {
        engine::Destroy(object);
        return;
    }
    engine::Transform* parent = StackStartPivot ? StackStartPivot->transform() : transform();
    object->transform()->SetParent(parent, true);
    // Columns are spaced by twice ColumnSize, rows and floors by their plain sizes. With sizes
    // 0.5, 0.25 and 0.2, row 1, column 2, floor 1 lies 0.5 right, 1.0 forward and 0.2 up.
    const engine::Vector3 cell = engine::Vector3::right() * (RowSize * static_cast<float>(row)) +
                                 engine::Vector3::forward() * (2.0f * ColumnSize * static_cast<float>(column)) +
                                 engine::Vector3::up() * (FloorSize * static_cast<float>(floor));
    if (animate) {
        engine::Tweens::LocalMove(*object->transform(), cell, kPlaceSeconds);
    } else {
        object->transform()->SetLocalPosition(cell);
    }
    object->transform()->SetLocalRotation(engine::Quaternion::identity());
    for (auto* r : object->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        r->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    }
    stacked3dObjects.emplace_back(object);
}

// ---- the widget ----

void StackBox::SetContextUI(bool active) {
    // Looked up on first use and kept; a box without the attacher has no widget and the call does
    // nothing.
    if (!ContextUIAttacher) ContextUIAttacher = GetComponent<game::ContextUIAttacher>();
    if (!ContextUIAttacher) return;
    if (active) {
        ContextUIAttacher->AttachContextUI();
    } else {
        ContextUIAttacher->DeattachContextUI();
    }
}

// ---- collection by the player ----

void StackBox::OnTriggerEnter(engine::Collider& other) {
    (void)other;
    // Starts the haptic interval on entry, so the first tap comes more than 0.05 seconds later.
    vibrationDelay = engine::Time::timeSinceLevelLoad();
}

// Checked while the player stays inside, so produce that arrives later, or waits for the circle
// animation to end, is collected without stepping out and in again.
void StackBox::OnTriggerStay(engine::Collider& other) {
    if (currentStack_ <= 0 || CircleLandController::IsCircleAnimating()) return;
    if (other.GetComponent<PlayerController>() == nullptr) return;
    CollectBy(*other.gameObject());
}

bool StackBox::CollectBy(engine::GameObject& player) {
    if (currentStack_ <= 0 || collectedHarvestProduce->empty()) return false;
    auto* harvester = player.GetComponent<HarvesterController>();
    if (harvester == nullptr) return false;
    // Must run before Cleanup, which clears the object list this animation walks.
    Animate3dStackCollection(player.transform());
    // The whole content moves at once; the player has no capacity limit here.
    const Counts content = *collectedHarvestProduce;
    for (const auto& [id, count] : content) harvester->AddStacks(id, count);
    Cleanup(false);
    // Writes the emptied counts, so a reload does not bring back what the player already has.
    SaveStackedItems();
    return true;
}

void StackBox::Animate3dStackCollection(engine::Transform* collector) {
    const auto count = static_cast<int32_t>(stacked3dObjects.size());
    if (count == 0 || collector == nullptr) return;
    // Spreads the departures over about one second within limits: 10 items leave 0.03 seconds
    // apart, 100 items 0.01, and 2000 items are held at 0.001.
    const float step = std::clamp(1.0f / static_cast<float>(count), 0.001f, 0.03f);
    engine::Ref<StackBox> self(this);
    engine::Ref<engine::Transform> target(collector);
    // Runs from the last placed object down, so the newest leaves first, after one step, and the
    // oldest after count steps.
    for (int32_t i = count - 1; i >= 0; --i) {
        engine::GameObject* object = stacked3dObjects[static_cast<size_t>(i)].Get();
        if (object == nullptr) continue;
        // An item may still be sliding into its cell; that tween would fight the flight over its
        // position.
        engine::Tweens::KillTweensOf(object->transform());
        object->transform()->SetParent(nullptr, true);
        const engine::Vector3 p0 = object->transform()->position();
        const engine::Vector3 s0 = object->transform()->localScale();
        engine::Ref<engine::GameObject> item(object);
        engine::Tweens::Value(0.0f, 1.0f, kCollectSeconds,
                              [self, item, target, p0, s0](float v) {
                                  if (!self || !item || !target) return;
                                  const float vc = std::clamp(v, 0.0f, 1.0f);
                                  // Adds an arc that is 0 at both ends and 5 high at v = 0.5.
                                  const engine::Vector3 up =
                                      engine::Vector3::up() * (5.0f * std::sin(v * std::numbers::pi_v<float>));
                                  // The collector's position is read on each update, so the item
                                  // follows a moving player and still ends on it.
                                  item->transform()->SetPosition(p0 + (target->position() - p0) * vc + up);
                                  // Shrinks from twice the original scale to the original: 2 times
                                  // at the start, 1.5 halfway, 1 at the end.
                                  item->transform()->SetLocalScale(s0 * 2.0f + (s0 - s0 * 2.0f) * vc);
                              })
            .SetEase(engine::Ease::InQuad)
            .SetDelay(step * static_cast<float>(count - i))
            .OnComplete([self, item, target] {
                if (!self || !item || !target) return;
                if (Utils::IsVisible(item->transform()->position()) && !SceneCache::Instance().IsAnyPanelOpen()) {
                    AudioController::TryPlay2D("pop", true);
                    const float now = engine::Time::timeSinceLevelLoad();
                    // Landings share one time stamp, so taps stay more than 0.05 seconds apart
                    // however many items arrive. At a spacing of 0.03 seconds roughly every second
                    // item taps.
                    if (now - self->vibrationDelay > 0.05f) {
                        self->vibrationDelay = now;
                        platform::Services::Haptics().Tap(platform::HapticStrength::Light);
                    }
                }
                engine::Destroy(item);
            });
    }
}

} // namespace game
