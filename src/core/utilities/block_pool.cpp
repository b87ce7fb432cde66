#include "core/utilities/block_pool.h"

#include <algorithm>
#include <new>

namespace {
// Chunks of about a page keep small classes from asking the heap for every block.
constexpr std::size_t kChunkBytes = 4096;

std::size_t roundUp(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}
}  // namespace

void CBlockPool::ChunkDeleter::operator()(std::byte* chunk) const {
    ::operator delete[](chunk, std::align_val_t{kBlockAlign});
}

CBlockPool::CBlockPool(std::size_t blockSize)
    : blockSize_(roundUp(std::max(blockSize, sizeof(FreeBlock)), kBlockAlign)),
      blocksPerChunk_(std::max<std::size_t>(1, kChunkBytes / blockSize_)) {}

CBlockPool::~CBlockPool() = default;

void CBlockPool::AddChunk() {
    auto* raw = static_cast<std::byte*>(::operator new[](blockSize_* blocksPerChunk_, std::align_val_t{kBlockAlign}));
    chunks_.emplace_back(raw);
    // Thread the new blocks onto the free list in address order.
    for (std::size_t i = blocksPerChunk_; i-- > 0;) {
        auto* block = new (raw + i * blockSize_) FreeBlock{freeList_};
        freeList_ = block;
    }
}

void* CBlockPool::Alloc() {
    if (!freeList_) AddChunk();
    FreeBlock* block = freeList_;
    freeList_ = block->next;
    ++currentAllocs_;
    return block;
}

void CBlockPool::Free(void* block) {
    if (!block) return;
    freeList_ = new (block) FreeBlock{freeList_};
    --currentAllocs_;
}
