#include "net/wire/pack_pool.h"

#include <gtest/gtest.h>

#include "hex.h"

namespace {

TEST(PackPool, ReusesPacketsClearedAndKeepsAtMostItsCapacity) {
    Net::CPackPool pool;
    auto pack = pool.BuyPack();
    pack->buffer.AddValue(std::uint32_t{7});
    pack->SetUserId(3);
    const Pack* address = pack.get();
    pool.RecyclePack(std::move(pack));
    EXPECT_EQ(pool.Size(), 1u);

    auto again = pool.BuyPack();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->UserId(), 0u);
    EXPECT_EQ(again->buffer.UnreadLength(), 0);

    for (std::uint32_t i = 0; i < Net::CPackPool::kCapacity + 1; ++i)
        pool.RecyclePack(std::make_unique<Pack>());
    EXPECT_EQ(pool.Size(), Net::CPackPool::kCapacity);
}

TEST(RecvQueue, KeepsArrivalOrderAndGivesTheOverflowBackToThePool) {
    Net::CPackPool pool;
    Net::CRecvQueue queue;
    EXPECT_EQ(queue.Take(), nullptr);
    for (std::uint32_t i = 0; i < Net::CRecvQueue::kCapacity; ++i) {
        auto pack = pool.BuyPack();
        pack->buffer.AddValue(i);
        ASSERT_TRUE(queue.Push(std::move(pack), pool));
    }
    EXPECT_FALSE(queue.Push(pool.BuyPack(), pool));  // the 1,001st message is dropped
    EXPECT_EQ(pool.Size(), 1u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto pack = queue.Take();
        std::uint32_t value = 99;
        pack->buffer.ReadValue(value);
        EXPECT_EQ(value, i);
    }
}

TEST(RecvQueue, DecodedMessagesFillHeaderAndPayload) {
    const auto message = fromHex("4ec70000 00000000 0000 00000000 00000000 0102");
    Pack pack;
    ASSERT_TRUE(Net::FillPack(pack, message.data(), static_cast<std::uint32_t>(message.size())));
    EXPECT_EQ(pack.MessageId(), 51022u);
    EXPECT_EQ(pack.buffer.UnreadLength(), 2);
    Pack empty;
    EXPECT_FALSE(Net::FillPack(empty, message.data(), 17));
    EXPECT_TRUE(Net::FillPack(empty, message.data(), 18));
    EXPECT_EQ(empty.buffer.UnreadLength(), 0);
}

}  // namespace
