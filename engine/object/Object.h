#pragma once
// Base of everything that lives in a scene (game objects and components). Each
// object owns a slot in a generation-checked table, which is what Ref<T>
// handles point at: a destroyed object's slot changes generation, so old
// handles read as none instead of dangling.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
    /// Destroy() was called: the object no longer counts as existing, though its memory
    /// lives until the end of the frame.
    bool marked = false;
};

/// The slot table. Index 0 of a handle means "none"; handle index i uses g_slots[i - 1].
inline std::vector<ObjectSlot> g_slots;
/// Released slot indexes, reused most recently freed first.
inline std::vector<uint32_t> g_freeSlots;
/// Moves whenever a slot is marked or released, the only events that turn a handle to none:
/// while it stands still, every handle reads the object it read before.
inline uint64_t g_handleEpoch = 0;

} // namespace detail

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    /// A game object's name; components and other objects read as unnamed.
    const std::string& name() const;
    /// Unique for the process and increasing with creation order.
    int GetInstanceID() const { return instanceId_; }
    /// False once Destroy() was called on it (or on an ancestor).
    bool IsAlive() const { return !marked_; }
    /// True when `o` is non-null and alive: the "does it still exist" test for raw pointers.
    static bool IsValid(const Object* o) { return o != nullptr && o->IsAlive(); }

protected:
    Object();
    /// A copy is a new object: new slot and id (a copied game object names itself).
    Object(const Object& other);
    /// The object is a game object, which keeps its name itself.
    void MarkNamed() { named_ = true; }

private:
    friend class RefBase;
    friend struct ObjectAccess;
    static const std::string& NoName();

    // The frame loop reads the vtable pointer and the mark of every updating component, then
    // the component's own fields: the flags come last, so that a derived class's first fields
    // share their word, and the name (a game object's own) is not kept here.
    uint32_t slot_;  // 1-based index into detail::g_slots
    int instanceId_;
    bool marked_ = false;  // the slot's mark, kept here too so that a test of it stays in the object
    bool named_ = false;   // a game object: name() reads its own
};

} // namespace engine
