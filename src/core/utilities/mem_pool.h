/// A thread-safe allocator for many small and medium requests.
///
/// Requests of up to `kSmallLimit` bytes come from one block pool per 8-byte class, each behind a lock of its own;
/// requests up to `kMediumLimit` reuse freed medium blocks of a close size, and larger ones go to the heap. Every
/// block is framed by two words holding its total size, one just before the caller's bytes and one at its end, so
/// `Free` knows where the block came from and notices when the caller wrote past its end. Every pointer handed out
/// is aligned for any object and has room for at least the bytes asked for.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "core/utilities/block_pool.h"

class CMemPool {
public:
    static constexpr std::size_t kClassStep = 8;
    static constexpr std::size_t kClassCount = 64;
    static constexpr std::size_t kSmallLimit = kClassStep * kClassCount;  // 512
    static constexpr std::size_t kMediumLimit = 2048;
    /// A freed medium block is reused for a request when it is at most this much larger than needed.
    static constexpr std::size_t kReuseSlack = 64;
    /// The leading frame: a word naming where the block came from, then the size word, so that the caller's
    /// bytes stay aligned.
    static constexpr std::size_t kHeadBytes = CBlockPool::kBlockAlign;
    static constexpr std::size_t kTailBytes = sizeof(std::size_t);

    /// Makes one class's block pool. `Init` keeps a list of these, one per class, in class order.
    class CreatorBase {
    public:
        virtual ~CreatorBase() = default;
        virtual std::unique_ptr<CBlockPool> Create() const = 0;
    };
    template <std::size_t N>
    class Creator : public CreatorBase {
    public:
        std::unique_ptr<CBlockPool> Create() const override { return std::make_unique<CBlockPool>(N); }
    };

    CMemPool();
    ~CMemPool();
    CMemPool(const CMemPool&) = delete;
    CMemPool& operator=(const CMemPool&) = delete;

    /// Creates the class pools when there are none yet; safe to call from several threads. Returns 1.
    int Init();
    /// A block with room for `n` bytes, or null before `Init` or when the heap has none.
    void* Alloc(std::size_t n);
    /// 1 when the block went back where it came from; 0 for null or a block whose frame does not hold (it is then
    /// kept, not released).
    int Free(void* p);

    /// The total size of a class's blocks, frame included.
    static constexpr std::size_t ClassBlockSize(std::size_t index) {
        return RoundUp(kHeadBytes + kClassStep * (index + 1) + kTailBytes, CBlockPool::kBlockAlign);
    }
    /// Free medium blocks waiting for reuse, for tests.
    std::size_t FreeMediumBlocks() const;

private:
    static constexpr std::size_t RoundUp(std::size_t value, std::size_t step) {
        return (value + step - 1) / step * step;
    }
    static std::size_t ClassIndex(std::size_t n) { return n == 0 ? 0 : (n - 1) / kClassStep; }
    static std::size_t FramedSize(std::size_t n) {
        return RoundUp(kHeadBytes + n + kTailBytes, CBlockPool::kBlockAlign);
    }
    static void* Frame(void* block, std::size_t origin, std::size_t total);
    static void* HeapBlock(std::size_t total);
    static void ReleaseHeapBlock(void* block);

    std::array<std::unique_ptr<CBlockPool>, kClassCount> pools_;
    std::array<std::mutex, kClassCount> poolMutexes_;
    std::multimap<std::size_t, void*> freeMedium_;
    mutable std::mutex mediumMutex_;
    std::mutex initMutex_;
    std::atomic<bool> ready_{false};
};
