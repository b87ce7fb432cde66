/// A pool of equal blocks for one size class: blocks are carved from chunks that live as long as the pool, and a
/// freed block is the next one handed out. Every block starts on a `kBlockAlign` boundary. Not thread-safe: the
/// memory pool guards each class with a lock of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class CBlockPool {
public:
    static constexpr std::size_t kBlockAlign = alignof(std::max_align_t);

    /// `blockSize` is rounded up to a multiple of `kBlockAlign`.
    explicit CBlockPool(std::size_t blockSize);
    ~CBlockPool();
    CBlockPool(const CBlockPool&) = delete;
    CBlockPool& operator=(const CBlockPool&) = delete;

    void* Alloc();
    /// Takes back a block that `Alloc` of this pool handed out.
    void Free(void* block);

    std::size_t BlockSize() const { return blockSize_; }
    /// Blocks handed out and not yet given back.
    std::size_t CurrentAllocs() const { return currentAllocs_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct ChunkDeleter {
        void operator()(std::byte* chunk) const;
    };

    void AddChunk();

    std::size_t blockSize_;
    std::size_t blocksPerChunk_;
    std::vector<std::unique_ptr<std::byte[], ChunkDeleter>> chunks_;
    FreeBlock* freeList_ = nullptr;
    std::size_t currentAllocs_ = 0;
};
