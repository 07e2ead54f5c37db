#include "engine/util/BulkMemory.h"

#include <cstdint>
#include <mutex>

#include <sys/mman.h>
#include "engine/util/Sanitizers.h"

namespace engine::detail {
namespace {

// Under AddressSanitizer everything comes from the heap, where overflows and uses after
// free are caught.
constexpr bool kLargePages = !STONECLAW_ASAN;

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kPermanentRun = std::size_t{64} << 20;  // address space only until touched

std::size_t RoundUp(std::size_t bytes, std::size_t to) { return (bytes + to - 1) / to * to; }

// `bytes` (a multiple of kLargePage) of fresh zeroed memory starting on a large-page
// boundary, which the kernel is asked to back with large pages.
void* MapRun(std::size_t bytes) {
    const std::size_t span = bytes + kLargePage;
    void* got = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (got == MAP_FAILED) throw std::bad_alloc();
    // Keep only the aligned part: the slack before and after goes back at once.
    const auto start = reinterpret_cast<std::uintptr_t>(got);
    const std::uintptr_t aligned = RoundUp(start, kLargePage);
    if (aligned > start) ::munmap(got, aligned - start);
    const std::uintptr_t end = start + span, keptEnd = aligned + bytes;
    if (end > keptEnd) ::munmap(reinterpret_cast<void*>(keptEnd), end - keptEnd);
    void* run = reinterpret_cast<void*>(aligned);
    ::madvise(run, bytes, MADV_HUGEPAGE);  // a refusal (large pages switched off) leaves small pages
    return run;
}

bool FromRuns(std::size_t bytes, std::size_t alignment) {
    return kLargePages && bytes >= kBulkThreshold && alignment <= kLargePage;
}

} // namespace

void* AllocateBulk(std::size_t bytes, std::size_t alignment) {
    if (FromRuns(bytes, alignment)) return MapRun(RoundUp(bytes, kLargePage));
    return ::operator new(bytes, std::align_val_t(alignment));
}

void FreeBulk(void* p, std::size_t bytes, std::size_t alignment) noexcept {
    if (p == nullptr) return;
    if (FromRuns(bytes, alignment)) {
        ::munmap(p, RoundUp(bytes, kLargePage));
        return;
    }
    ::operator delete(p, std::align_val_t(alignment));
}

void* AllocatePermanent(std::size_t bytes, std::size_t alignment) {
    if constexpr (!kLargePages) {
        return ::operator new(bytes, std::align_val_t(alignment));
    } else {
        if (alignment > kLargePage) return ::operator new(bytes, std::align_val_t(alignment));
        static std::mutex lock;
        static std::uintptr_t next = 0, end = 0;
        std::lock_guard<std::mutex> guard(lock);
        std::uintptr_t at = RoundUp(next, alignment);
        if (next == 0 || at + bytes > end) {
            // The rest of the current run stays unused: it was never touched, so it costs
            // address space only.
            const std::size_t size = RoundUp(bytes > kPermanentRun ? bytes : kPermanentRun, kLargePage);
            next = reinterpret_cast<std::uintptr_t>(MapRun(size));
            end = next + size;
            at = next;
        }
        next = at + bytes;
        return reinterpret_cast<void*>(at);
    }
}

} // namespace engine::detail
