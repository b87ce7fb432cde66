#include "core/utilities/mem_pool.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Past the medium limit, so that every path of the pool is taken.
constexpr std::size_t kLargestTried = CMemPool::kMediumLimit + 200;

bool aligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

std::uint8_t patternOf(std::size_t n, unsigned salt) {
    return static_cast<std::uint8_t>((n * 31 + salt) & 0xFF);
}

bool holds(const std::uint8_t* p, std::size_t n, std::uint8_t pattern) {
    return std::all_of(p, p + n, [pattern](std::uint8_t b) { return b == pattern; });
}

TEST(MemPoolTest, EverySizeGetsAnAlignedBlockOfItsOwnThatHoldsAllItsBytes) {
    CMemPool pool;
    ASSERT_EQ(pool.Init(), 1);
    std::vector<std::uint8_t*> blocks;
    for (std::size_t n = 0; n <= kLargestTried; ++n) {
        auto* p = static_cast<std::uint8_t*>(pool.Alloc(n));
        ASSERT_NE(p, nullptr) << n;
        ASSERT_TRUE(aligned(p)) << n;
        std::memset(p, patternOf(n, 0), n);  // the address sanitizer sees any write past the block
        blocks.push_back(p);
    }
    // No two live blocks overlap: each still holds its own pattern, and each goes back whole.
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        ASSERT_TRUE(holds(blocks[n], n, patternOf(n, 0))) << n;
        EXPECT_EQ(pool.Free(blocks[n]), 1) << n;
    }
}

TEST(MemPoolTest, FreedBlocksAreReusedWhereTheyCameFrom) {
    CMemPool pool;
    pool.Init();
    void* small = pool.Alloc(24);
    ASSERT_EQ(pool.Free(small), 1);
    void* again = pool.Alloc(20);
    EXPECT_EQ(again, small) << "a small block goes back to its class";
    EXPECT_EQ(pool.Free(again), 1);

    void* medium = pool.Alloc(1000);
    ASSERT_EQ(pool.Free(medium), 1);
    EXPECT_EQ(pool.FreeMediumBlocks(), 1u);
    void* larger = pool.Alloc(1200);
    EXPECT_NE(larger, medium) << "a far larger request takes no freed block";
    void* close = pool.Alloc(990);
    EXPECT_EQ(close, medium) << "a close one does";
    EXPECT_EQ(pool.FreeMediumBlocks(), 0u);
    EXPECT_EQ(pool.Free(larger), 1);
    EXPECT_EQ(pool.Free(close), 1);
    // The pool's destructor releases the freed medium blocks; the leak check would see them otherwise.
}

TEST(MemPoolTest, ABlockWhoseEndWasOverwrittenIsRefusedAndKept) {
    CMemPool pool;
    pool.Init();
    EXPECT_EQ(pool.Free(nullptr), 0);
    // Sizes whose last byte sits right before the trailing size word, one for each path.
    for (std::size_t n : {std::size_t{24}, std::size_t{1000}, std::size_t{3000}}) {
        auto* p = static_cast<std::uint8_t*>(pool.Alloc(n));
        ASSERT_NE(p, nullptr);
        std::uint8_t saved = p[n];
        p[n] = static_cast<std::uint8_t>(saved ^ 0x5A);
        EXPECT_EQ(pool.Free(p), 0) << n;
        // Kept, not released: once mended it goes back as any other block.
        p[n] = saved;
        EXPECT_EQ(pool.Free(p), 1) << n;
    }
}

TEST(MemPoolTest, SmallRequestsWaitForInit) {
    CMemPool pool;
    EXPECT_EQ(pool.Alloc(16), nullptr);
    pool.Init();
    EXPECT_EQ(pool.Init(), 1) << "a second Init keeps the pools";
    void* p = pool.Alloc(16);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(pool.Free(p), 1);
}

TEST(MemPoolThreadsTest, SeveralThreadsShareThePoolWithoutLosingABlock) {
    constexpr unsigned kThreads = 6;
    constexpr int kRounds = 3;
    CMemPool pool;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, &failures, t] {
            pool.Init();  // every thread may be the first
            for (int round = 0; round < kRounds; ++round) {
                std::vector<std::uint8_t*> live(kLargestTried + 1);
                // Each thread walks the sizes from its own starting point, so classes are contended.
                for (std::size_t i = 0; i <= kLargestTried; ++i) {
                    const std::size_t n = (i + t * 397) % (kLargestTried + 1);
                    auto* p = static_cast<std::uint8_t*>(pool.Alloc(n));
                    if (!p || !aligned(p)) {
                        ++failures;
                        continue;
                    }
                    std::memset(p, patternOf(n, t), n);
                    live[n] = p;
                    // Give back every third block at once, so that freed blocks are taken again meanwhile.
                    if (i % 3 == 0) {
                        if (!holds(p, n, patternOf(n, t)) || pool.Free(p) != 1) ++failures;
                        live[n] = nullptr;
                    }
                }
                for (std::size_t n = 0; n <= kLargestTried; ++n) {
                    if (!live[n]) continue;
                    if (!holds(live[n], n, patternOf(n, t)) || pool.Free(live[n]) != 1) ++failures;
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
