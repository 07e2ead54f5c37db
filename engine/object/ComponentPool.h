#pragma once
// Storage for the components of one type, in blocks: components made one after
// the other sit next to each other, so the frame loop, which visits each
// callback's components in the order they came, walks memory forward instead
// of jumping between unrelated allocations. Freed places are reused most
// recently freed first. Blocks come from large-page runs (see BulkMemory.h), where a
// scene of many objects is a few address translations. Under AddressSanitizer every
// component gets its own allocation again, so a use after free is still caught.
#include <cstddef>
#include <new>
#include <vector>

#include "engine/util/BulkMemory.h"
#include "engine/util/Sanitizers.h"

namespace engine::detail {

#define STONECLAW_COMPONENT_POOLS (!STONECLAW_ASAN)

class ComponentPool {
public:
    ComponentPool(std::size_t size, std::size_t alignment)
        : size_((size + alignment - 1) / alignment * alignment), alignment_(alignment) {}
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    void* Allocate() {
        if (free_.empty()) Grow();
        void* p = free_.back();
        free_.pop_back();
        return p;
    }
    void Free(void* p) { free_.push_back(p); }

private:
    void Grow() {
        // Blocks double from a handful of places, so a type with one instance costs little.
        std::size_t count = blockCount_ < 256 ? (blockCount_ == 0 ? 4 : blockCount_ * 2) : 256;
        blockCount_ = count;
        // Blocks start on a cache line, so a component of a line's size takes one line.
        constexpr std::size_t kLine = 64;
        auto* block = static_cast<char*>(AllocatePermanent(size_ * count, alignment_ > kLine ? alignment_ : kLine));
        blocks_.push_back(block);
        // Handed out from the block's start: the free list is taken from its back.
        for (std::size_t i = count; i-- > 0;) free_.push_back(block + i * size_);
    }

    std::size_t size_;
    std::size_t alignment_;
    std::size_t blockCount_ = 0;
    std::vector<char*> blocks_;  // kept for the whole process, like the pool itself
    std::vector<void*> free_;
};

/// The pool of type T. It is never destroyed: components may be freed during the
/// teardown at process exit, after every ordinary static has gone.
template <class T>
ComponentPool& PoolOf() {
    static ComponentPool* pool = new ComponentPool(sizeof(T), alignof(T));
    return *pool;
}

/// What T's operator new and delete do: an object of exactly T comes from T's pool, a
/// larger one (a type derived from T without its own storage) from the heap.
template <class T>
void* PoolAllocate(std::size_t size) {
#if STONECLAW_COMPONENT_POOLS
    if (size == sizeof(T)) return PoolOf<T>().Allocate();
#endif
    return ::operator new(size);
}

template <class T>
void PoolFree(void* p, std::size_t size) {
#if STONECLAW_COMPONENT_POOLS
    if (size == sizeof(T)) {
        PoolOf<T>().Free(p);
        return;
    }
#else
    (void)size;
#endif
    ::operator delete(p);
}

} // namespace engine::detail
