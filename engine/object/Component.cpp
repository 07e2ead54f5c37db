#include "engine/object/Component.h"

#include "engine/object/Access.h"
#include "engine/object/Lifecycle.h"
#include "engine/util/Debug.h"

namespace engine {

// A component with a few words of its own fits one cache line (see the fields' order).
static_assert(sizeof(Component) <= 40, "keep Component's fields small: the frame loop reads one line per component");

Component::Component() { detail::ResetPlaces(*this); }

Component::Component(const Component& other) : Object(other) { detail::ResetPlaces(*this); }

uint32_t detail::NextComponentTypeId() {
    // Type metadata, never reset: an id stays its type's for the whole process.
    static uint32_t next = 0;
    return ++next;
}

Component::~Component() { detail::UnregisterComponent(this); }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (gameObject_ == nullptr || !IsAlive() || !detail::EffectiveActive(gameObject_)) {
        Debug::LogWarning("StartCoroutine: \"" + (gameObject_ ? gameObject_->name() : name()) +
                          "\" is inactive or destroyed; the routine does not start");
        return {};
    }
    hasRoutines_ = true;
    GameObjectAccess::Hooks(*gameObject_) |= detail::kHookRoutines;
    return RoutineScheduler::Instance().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle handle) { RoutineScheduler::Instance().Stop(handle); }

void Component::StopAllCoroutines() {
    if (!hasRoutines_) return;
    RoutineScheduler::Instance().StopAll(this);
}

} // namespace engine
