#include "world/stack/StackBox.h"

#include <algorithm>

#include "core/save/Database.h"
#include "engine/object/Lifetime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"

namespace game {

STONECLAW_COMPONENT(StackBox, FIELD(MaxSize), FIELD(StackStartPivot), FIELD(MaxRows), FIELD(MaxColumns),
                    FIELD(MaxFloor), FIELD(RowSize), FIELD(ColumnSize), FIELD(FloorSize), FIELD(UniqueID));

void StackBox::Awake() {
    if (!UniqueID) UniqueID = GetComponent<game::UniqueID>();
}

void StackBox::AddStack(int32_t amount, const std::string& produceId) {
    if (IsMax()) return;
    (*collectedHarvestProduce)[produceId] += amount;
    currentStack_ = std::min(currentStack_ + amount, MaxSize);
    CalculateRowColumFloors();
    if (UniqueID) {
        Database::Instance().SetData(kCountsKeyPrefix + std::to_string(UniqueID->ID()), collectedHarvestProduce, true);
    }
}

void StackBox::Add3DStack(engine::GameObject* object, const std::string& produceId, bool animate) {
    Position3DStack(object, animate);
    AddStack(1, produceId);
}

void StackBox::Cleanup(bool destroy3DStack) {
    if (destroy3DStack) {
        for (const auto& object : stacked3dObjects) engine::Destroy(object);
    }
    currentStack_ = 0;
    collectedHarvestProduce->clear();
    stacked3dObjects.clear();
    CalculateRowColumFloors();
}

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
    if (floor >= MaxFloor || IsMax()) {
        engine::Destroy(object);
        return;
    }
    engine::Transform* parent = StackStartPivot ? StackStartPivot->transform() : transform();
    object->transform()->SetParent(parent, true);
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

} // namespace game
