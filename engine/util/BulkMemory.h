#pragma once
// Memory for the engine's large, long-lived arrays (component pools, per-frame lists,
// the physics world's tables), in runs the kernel is asked to back with 2 MB pages.
// A frame that walks a hundred thousand objects over 4 KB pages misses the address
// translation cache on nearly every one, and under a hypervisor each miss is a walk of
// two page tables; with 2 MB pages a few entries cover the whole walk. What the kernel
// cannot back so is still ordinary memory: nothing depends on getting large pages.
#include <cstddef>
#include <limits>
#include <new>
#include <vector>

namespace engine::detail {

/// Arrays at least this large come from large-page runs; smaller ones from the heap,
/// where a 2 MB run would mostly stand empty.
inline constexpr std::size_t kBulkThreshold = std::size_t{1} << 20;

/// `bytes` from a large-page run of their own when at least kBulkThreshold, else from
/// the heap (aligned to `alignment`). Throws std::bad_alloc when neither has room.
void* AllocateBulk(std::size_t bytes, std::size_t alignment);
/// Returns what AllocateBulk gave for the same `bytes` and `alignment`.
void FreeBulk(void* p, std::size_t bytes, std::size_t alignment) noexcept;

/// Memory that is never returned (the component pools keep their blocks for the whole
/// process), cut one after the other from shared large-page runs: blocks made one after
/// the other sit next to each other, as the heap would place them, without its headers.
void* AllocatePermanent(std::size_t bytes, std::size_t alignment);

/// A standard allocator over AllocateBulk, for the vectors that grow with the scene.
template <class T>
class BulkAllocator {
public:
    using value_type = T;

    BulkAllocator() noexcept = default;
    template <class U>
    BulkAllocator(const BulkAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateBulk(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { FreeBulk(p, n * sizeof(T), alignof(T)); }

    template <class U>
    bool operator==(const BulkAllocator<U>&) const noexcept { return true; }
};

/// A vector of what grows with the scene.
template <class T>
using BulkVector = std::vector<T, BulkAllocator<T>>;

} // namespace engine::detail
