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

} // namespace detail

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) {
        if (name_ == name) return;
        std::string previous = std::move(name_);
        name_ = std::string(name);
        Renamed(previous);
    }
    /// Unique for the process and increasing with creation order.
    int GetInstanceID() const { return instanceId_; }
    /// False once Destroy() was called on it (or on an ancestor).
    bool IsAlive() const { return !marked_; }
    /// True when `o` is non-null and alive: the "does it still exist" test for raw pointers.
    static bool IsValid(const Object* o) { return o != nullptr && o->IsAlive(); }

protected:
    Object();
    /// A copy is a new object: new slot and id, same name.
    Object(const Object& other);
    /// After SetName changed the name (game objects keep the finds' name index with it).
    virtual void Renamed(const std::string& previous) { (void)previous; }

private:
    friend class RefBase;
    friend struct ObjectAccess;
    uint32_t slot_;  // 1-based index into detail::g_slots
    int instanceId_;
    bool marked_ = false;  // the slot's mark, kept here too so that a test of it stays in the object
    std::string name_;
};

} // namespace engine
