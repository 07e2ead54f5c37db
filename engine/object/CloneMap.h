#pragma once
// What Instantiate copied: original object -> its copy, for the whole copied
// hierarchy (game objects, transforms, components). Refs held by the copied
// components are already pointed at the copies when OnCloned runs; the map is
// for anything else a component wants to fix up (raw pointers, keys).
#include <unordered_map>

#include "engine/object/Ref.h"

namespace engine {

class CloneMap {
public:
    /// The copy of `original`, or nullptr when it is not part of the copied hierarchy.
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T>
    T* Find(const T* original) const {
        return static_cast<T*>(Find(static_cast<const Object*>(original)));
    }
    /// Points `ref` at the copy of its target when the target was copied.
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* copy = Find(ref.Get())) ref = Ref<T>(copy);
    }
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    size_t size() const { return map_.size(); }

private:
    std::unordered_map<const Object*, Object*> map_;
};

} // namespace engine
