/*
 * Gives each object a slot in the handle table when constructed and raises that slot's generation
 * when destroyed, so a reused slot never matches its former occupant's handles.
 */
#include "engine/object/Object.h"

#include "engine/object/GameObject.h"


namespace engine {
namespace {

int g_nextInstanceId = 1;

uint32_t AcquireSlot(Object* self) {
    auto& free = detail::g_freeSlots;
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        detail::g_slots.emplace_back();
        // Taken after the append, the size is the 1-based index: the first slot gets 1, leaving 0
        // for none.
        index = static_cast<uint32_t>(detail::g_slots.size());
    }
    auto& slot = detail::g_slots[index - 1];
    slot.object = self;
    slot.marked = false;
    return index;
}

} // namespace

Object::Object() : slot_(AcquireSlot(this)), instanceId_(g_nextInstanceId++) {}

Object::Object(const Object&) : slot_(AcquireSlot(this)), instanceId_(g_nextInstanceId++) {}

const std::string& Object::name() const {
    // The unchecked downcast relies on named_ being set only for game objects.
    return named_ ? static_cast<const GameObject*>(this)->name() : NoName();
}

const std::string& Object::NoName() {
    static const std::string none;
    return none;
}

Object::~Object() {
    auto& slot = detail::g_slots[slot_ - 1];
    slot.object = nullptr;
    slot.marked = false;
    ++slot.generation;
    ++detail::g_handleEpoch;
    detail::g_freeSlots.push_back(slot_);
}

} // namespace engine
