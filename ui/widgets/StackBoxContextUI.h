#pragma once
// The widget over a harvest building's stack box: the count over the capacity,
// a full marker, and a short "+N" note when the capacity grows.
#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class AutoDestroy;
class StackBox;

class StackBoxContextUI : public engine::ComponentT<StackBoxContextUI, ContextUI> {
public:
    /// The "full" marker.
    engine::Ref<engine::GameObject> MaxContainer;
    /// The "+N" note, hidden again by its timer.
    engine::Ref<engine::GameObject> UpgradedContainer;
    engine::Ref<game::AutoDestroy> UpgradedAutoDestroy;
    engine::Ref<engine::Text> StackCounterText;
    engine::Ref<engine::Text> UpgradedStackText;
    engine::Ref<game::StackBox> StackBox;
    /// Values last shown; -1 before the first update.
    int32_t currentStack = -1;
    int32_t currentMax = -1;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    /// The container's own active flag, as for every widget; final, for UpdateVisible.
    bool IsVisible() const final { return Showing(Container); }
};

} // namespace game
