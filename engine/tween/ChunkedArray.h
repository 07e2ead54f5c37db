#pragma once
// A growable array whose elements never move: storage comes in fixed chunks, so
// references stay valid while it grows (callbacks create tweens while the pool
// is being walked) and neighbouring elements stay close in memory.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T, std::size_t ChunkBits = 10>
class ChunkedArray {
public:
    static constexpr std::size_t kChunk = std::size_t{1} << ChunkBits;

    T& operator[](std::size_t i) { return chunks_[i >> ChunkBits][i & (kChunk - 1)]; }
    const T& operator[](std::size_t i) const { return chunks_[i >> ChunkBits][i & (kChunk - 1)]; }

    std::size_t size() const { return size_; }

    /// Grows to at least n elements (default-constructed); never shrinks.
    void grow(std::size_t n) {
        while (chunks_.size() * kChunk < n) chunks_.push_back(std::make_unique<T[]>(kChunk));
        if (n > size_) size_ = n;
    }
    T& push_back() {
        grow(size_ + 1);
        return (*this)[size_ - 1];
    }
    void clear() {
        chunks_.clear();
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace engine
