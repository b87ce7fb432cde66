#include "core/utilities/mem_pool.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "engine/base/log.h"

namespace {
// Where a block came from, kept in the word before its size word. Class pools are named by their index.
constexpr std::size_t kOriginMedium = std::numeric_limits<std::size_t>::max() - 1;
constexpr std::size_t kOriginHeap = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kWord = sizeof(std::size_t);

// Larger requests could not hold their frame without the size wrapping round.
constexpr std::size_t kLargestRequest =
    std::numeric_limits<std::size_t>::max() - CMemPool::kHeadBytes - CMemPool::kTailBytes - CBlockPool::kBlockAlign;

std::size_t readWord(const std::byte* at) {
    std::size_t value = 0;
    std::memcpy(&value, at, kWord);
    return value;
}

void writeWord(std::byte* at, std::size_t value) {
    std::memcpy(at, &value, kWord);
}

template <std::size_t... I>
std::vector<std::unique_ptr<CMemPool::CreatorBase>> makeCreators(std::index_sequence<I...>) {
    std::vector<std::unique_ptr<CMemPool::CreatorBase>> creators;
    creators.reserve(sizeof...(I));
    (creators.push_back(std::make_unique<CMemPool::Creator<CMemPool::ClassBlockSize(I)>>()), ...);
    return creators;
}
}  // namespace

CMemPool::CMemPool() = default;

CMemPool::~CMemPool() {
    for (auto& [size, block] : freeMedium_)
        ReleaseHeapBlock(block);
}

int CMemPool::Init() {
    std::lock_guard lock(initMutex_);
    if (ready_.load(std::memory_order_acquire)) return 1;
    const auto creators = makeCreators(std::make_index_sequence<kClassCount>{});
    for (std::size_t i = 0; i < kClassCount; ++i)
        pools_[i] = creators[i]->Create();
    ready_.store(true, std::memory_order_release);
    return 1;
}

void* CMemPool::Frame(void* block, std::size_t origin, std::size_t total) {
    auto* bytes = static_cast<std::byte*>(block);
    writeWord(bytes, origin);
    writeWord(bytes + kHeadBytes - kWord, total);
    writeWord(bytes + total - kWord, total);
    return bytes + kHeadBytes;
}

void* CMemPool::HeapBlock(std::size_t total) {
    return ::operator new (total, std::align_val_t{CBlockPool::kBlockAlign}, std::nothrow);
}

void CMemPool::ReleaseHeapBlock(void* block) {
    ::operator delete (block, std::align_val_t{CBlockPool::kBlockAlign});
}

void* CMemPool::Alloc(std::size_t n) {
    if (n > kLargestRequest) {
        engine::logWarning("memory pool: a request of {} bytes is refused", n);
        return nullptr;
    }
    if (n <= kSmallLimit) {
        if (!ready_.load(std::memory_order_acquire)) {
            engine::logWarning("memory pool: a small request before Init is refused");
            return nullptr;
        }
        const std::size_t index = ClassIndex(n);
        std::lock_guard lock(poolMutexes_[index]);
        CBlockPool& pool = *pools_[index];
        return Frame(pool.Alloc(), index, pool.BlockSize());
    }
    const std::size_t total = FramedSize(n);
    if (n <= kMediumLimit) {
        {
            std::lock_guard lock(mediumMutex_);
            auto it = freeMedium_.lower_bound(total);
            if (it != freeMedium_.end() && it->first < total + kReuseSlack) {
                const auto [size, block] = *it;
                freeMedium_.erase(it);
                return Frame(block, kOriginMedium, size);
            }
        }
        void* block = HeapBlock(total);
        return block ? Frame(block, kOriginMedium, total) : nullptr;
    }
    void* block = HeapBlock(total);
    return block ? Frame(block, kOriginHeap, total) : nullptr;
}

int CMemPool::Free(void* p) {
    if (!p) return 0;
    std::byte* block = static_cast<std::byte*>(p) - kHeadBytes;
    const std::size_t origin = readWord(block);
    const std::size_t total = readWord(block + kHeadBytes - kWord);

    // The leading words must name a possible block before the trailing word can be looked for.
    bool plausible = false;
    if (origin < kClassCount) {
        plausible = ready_.load(std::memory_order_acquire) && total == pools_[origin]->BlockSize();
    } else if (origin == kOriginMedium) {
        plausible = total >= FramedSize(kSmallLimit + 1) && total <= FramedSize(kMediumLimit);
    } else if (origin == kOriginHeap) {
        plausible = total >= FramedSize(kMediumLimit + 1);
    }
    if (!plausible || readWord(block + total - kWord) != total) {
        engine::logWarning("memory pool: a block with a broken frame is kept");
        return 0;
    }

    if (origin < kClassCount) {
        std::lock_guard lock(poolMutexes_[origin]);
        pools_[origin]->Free(block);
    } else if (origin == kOriginMedium) {
        std::lock_guard lock(mediumMutex_);
        freeMedium_.emplace(total, block);
    } else {
        ReleaseHeapBlock(block);
    }
    return 1;
}

std::size_t CMemPool::FreeMediumBlocks() const {
    std::lock_guard lock(mediumMutex_);
    return freeMedium_.size();
}
