#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "net/wire/pack_pool.h"

namespace {

// Four network threads take packets and queue messages while the main thread handles and recycles them.
TEST(PackPoolThreads, FourProducersAndOneConsumer) {
    Net::CPackPool pool;
    Net::CRecvQueue queue;
    constexpr std::uint32_t kPerThread = 5000;
    std::atomic<std::uint32_t> dropped{0};
    std::vector<std::thread> producers;
    for (std::uint32_t t = 0; t < 4; ++t) {
        producers.emplace_back([&, t] {
            for (std::uint32_t i = 0; i < kPerThread; ++i) {
                auto pack = pool.BuyPack();
                pack->buffer.AddValue(t);
                pack->buffer.AddValue(i);
                if (!queue.Push(std::move(pack), pool)) ++dropped;
            }
        });
    }
    std::uint32_t last[4] = {0, 0, 0, 0};
    bool first[4] = {true, true, true, true};
    std::uint32_t handled = 0;
    while (handled + dropped < 4 * kPerThread) {
        auto pack = queue.Take();
        if (!pack) {
            std::this_thread::yield();
            continue;
        }
        std::uint32_t thread = 9, number = 0;
        pack->buffer.ReadValue(thread);
        pack->buffer.ReadValue(number);
        ASSERT_LT(thread, 4u);
        // Each producer's messages come in the order it queued them.
        if (!first[thread]) {
            EXPECT_GT(number, last[thread]);
        }
        first[thread] = false;
        last[thread] = number;
        pool.RecyclePack(std::move(pack));
        ++handled;
    }
    for (auto& producer : producers)
        producer.join();
    EXPECT_EQ(handled + dropped, 4 * kPerThread);
    EXPECT_LE(pool.Size(), Net::CPackPool::kCapacity);
}

}  // namespace
