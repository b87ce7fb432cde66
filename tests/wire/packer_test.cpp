#include <gtest/gtest.h>

#include "hex.h"
#include "net/wire/cycle_queue.h"
#include "net/wire/encryption.h"
#include "net/wire/game_net_packer.h"
#include "net/wire/game_net_unpacker.h"

namespace {

// A scrambled message encodes to 6 more bytes; these lengths give the encoded size asked for.
std::vector<std::uint8_t> messageEncodingTo(std::uint32_t encodedLength) {
    return std::vector<std::uint8_t>(encodedLength - CEncryption::kHeaderSize, 0x5a);
}

// Incompressible, so that its encoded length is close to the largest.
std::vector<std::uint8_t> noise(std::size_t length, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(length);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    return bytes;
}

TEST(CycleQueue, HoldsNItemsAndAnswersZeroWhenEmpty) {
    Net::CCycleQueue<int, 3> ring;
    EXPECT_EQ(ring.Front(), 0);
    ring.Pop();
    EXPECT_TRUE(ring.Push(1) && ring.Push(2) && ring.Push(3));
    EXPECT_FALSE(ring.Push(4));
    EXPECT_EQ(ring.Size(), 3u);
    ring.Pop();
    EXPECT_TRUE(ring.Push(5));
    EXPECT_EQ(ring.Front(), 2);
    EXPECT_EQ(ring.At(2), 5);
}

TEST(Packer, CutsFramesIntoChunks) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{6, 1},    {510, 1},  {511, 2},
                                                             {1022, 2}, {1023, 3}, {8092, 16}};
    for (const auto& [encoded, chunks] : cases)
        EXPECT_EQ(CGameNetPacker::ChunksFor(encoded), chunks) << encoded;

    CGameNetPacker packer;
    const auto message = messageEncodingTo(511);
    ASSERT_EQ(packer.AddData(message.data(), static_cast<std::uint32_t>(message.size())), 1);
    EXPECT_EQ(packer.QueuedChunks(), 2u);
    EXPECT_EQ(packer.FreeChunks(), 510u);

    std::uint8_t* block = nullptr;
    std::uint32_t length = 0;
    packer.Pack(&block, &length);
    ASSERT_EQ(length, 513u);
    EXPECT_EQ(block[0] | block[1] << 8, 511);  // the frame prefix
    std::uint8_t decoded[CEncryption::kWorkBufferSize];
    int decodedLength = sizeof decoded;
    EXPECT_EQ(g_encrypt.Decode(block + 2, 511, decoded, decodedLength), 511);
    EXPECT_EQ(std::vector<std::uint8_t>(decoded, decoded + decodedLength), message);
    EXPECT_EQ(packer.FreeChunks(), 512u);
}

TEST(Packer, RefusesAMessageThatDoesNotFitWhole) {
    CGameNetPacker packer;
    const auto large = noise(1800, 3);  // compresses to no less than 1,800 bytes: four chunks
    // Use up all but three chunks with one-chunk messages.
    const auto small = messageEncodingTo(100);
    for (int i = 0; i < 509; ++i)
        ASSERT_EQ(packer.AddData(small.data(), 94), 1);
    ASSERT_EQ(packer.FreeChunks(), 3u);
    EXPECT_EQ(packer.AddData(large.data(), static_cast<std::uint32_t>(large.size())), 0);
    EXPECT_EQ(packer.FreeChunks(), 3u);
    EXPECT_EQ(packer.QueuedChunks(), 509u);
}

TEST(Packer, BlocksHoldWholeFramesUpTo8192Bytes) {
    CGameNetPacker packer;
    // 20 frames of exactly one full chunk each.
    const auto message = messageEncodingTo(510);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(packer.AddData(message.data(), 504), 1);
    std::uint8_t* block = nullptr;
    std::uint32_t length = 0;
    packer.Pack(&block, &length);
    EXPECT_EQ(length, 16u * 512);
    packer.Pack(&block, &length);
    EXPECT_EQ(length, 4u * 512);
    packer.Pack(&block, &length);
    EXPECT_EQ(length, 0u);

    // A frame never splits over two blocks: a 3-chunk frame after 14 one-chunk frames waits for the next block.
    for (int i = 0; i < 14; ++i)
        ASSERT_EQ(packer.AddData(message.data(), 504), 1);
    const auto large = noise(1200, 5);
    ASSERT_EQ(packer.AddData(large.data(), static_cast<std::uint32_t>(large.size())), 1);
    packer.Pack(&block, &length);
    EXPECT_EQ(length, 14u * 512);
    packer.Pack(&block, &length);
    EXPECT_GT(length, 1024u);
    EXPECT_EQ(packer.FrameStart(block, length, 0), 0u);
    EXPECT_EQ(packer.FrameStart(block, length, length - 1), 0u);
    EXPECT_EQ(packer.FrameStart(block, length, length), length);
}

// Collects the frames of a few messages into one byte stream.
std::vector<std::uint8_t> framesOf(const std::vector<std::vector<std::uint8_t>>& messages) {
    CGameNetPacker packer;
    std::vector<std::uint8_t> stream;
    for (const auto& message : messages) {
        EXPECT_EQ(packer.AddData(message.data(), static_cast<std::uint32_t>(message.size())), 1);
        std::uint8_t* block = nullptr;
        std::uint32_t length = 0;
        packer.Pack(&block, &length);
        stream.insert(stream.end(), block, block + length);
    }
    return stream;
}

struct Collector {
    std::vector<std::vector<std::uint8_t>> messages;
    Net::RecvCallback callback() {
        return
            [this](const std::uint8_t* bytes, std::uint32_t length) { messages.emplace_back(bytes, bytes + length); };
    }
};

TEST(UnPacker, WaitsForWholeFramesAndDeliversThemInOrder) {
    const std::vector<std::vector<std::uint8_t>> messages = {fromHex("0102030405"), noise(3000, 1), fromHex("ff")};
    const auto stream = framesOf(messages);
    CGameNetUnPacker unpacker;
    Collector collector;
    // Feed in three uneven slices: one byte, then up to the middle of the third frame, then the rest.
    const std::size_t cuts[] = {1, stream.size() - 4, stream.size()};
    std::size_t fed = 0;
    const std::size_t expected[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        unpacker.AddDataAndAutoRecyle(stream.data() + fed, static_cast<std::uint32_t>(cuts[i] - fed));
        fed = cuts[i];
        unpacker.UnPack(collector.callback());
        EXPECT_EQ(collector.messages.size(), expected[i]);
    }
    EXPECT_EQ(collector.messages, messages);
    EXPECT_EQ(unpacker.Waiting(), 0u);
}

TEST(UnPacker, EveryCutOfTheStreamGivesTheSameMessages) {
    const std::vector<std::vector<std::uint8_t>> messages = {fromHex("01"), noise(900, 4), fromHex("0203")};
    const auto stream = framesOf(messages);
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        CGameNetUnPacker unpacker;
        Collector collector;
        unpacker.AddDataAndAutoRecyle(stream.data(), static_cast<std::uint32_t>(cut));
        unpacker.UnPack(collector.callback());
        unpacker.AddDataAndAutoRecyle(stream.data() + cut, static_cast<std::uint32_t>(stream.size() - cut));
        unpacker.UnPack(collector.callback());
        ASSERT_EQ(collector.messages, messages) << cut;
    }
}

TEST(UnPacker, BadFrameDiscardsEverythingThatWaits) {
    auto stream = framesOf({fromHex("0102030405"), fromHex("0607")});
    stream[3] ^= 1;  // the first frame's check byte
    // Far more than 65,537 bytes of good frames behind it.
    const auto good = framesOf({noise(3000, 9)});
    for (int i = 0; i < 40; ++i)
        stream.insert(stream.end(), good.begin(), good.end());
    CGameNetUnPacker unpacker;
    unpacker.AddDataAndAutoRecyle(stream.data(), static_cast<std::uint32_t>(stream.size()));
    Collector collector;
    unpacker.UnPack(collector.callback());
    EXPECT_TRUE(collector.messages.empty());
    EXPECT_EQ(unpacker.Waiting(), 0u);

    // A decoded length of 0 is as bad as a broken frame.
    const auto empty = framesOf({{}});
    unpacker.AddDataAndAutoRecyle(empty.data(), static_cast<std::uint32_t>(empty.size()));
    unpacker.UnPack(collector.callback());
    EXPECT_TRUE(collector.messages.empty());
    EXPECT_EQ(unpacker.Waiting(), 0u);
}

TEST(UnPacker, NewStreamDropsTheUnfinishedFrameButKeepsWholeOnes) {
    const auto old = framesOf({fromHex("aa"), noise(700, 2)});
    const auto fresh = framesOf({fromHex("bb"), fromHex("cc")});
    // The first frame takes 9 bytes: cut inside the second frame's prefix, and twice inside its body.
    for (const std::size_t cut : {std::size_t{old.size() - 1}, std::size_t{10}, std::size_t{20}}) {
        CGameNetUnPacker unpacker;
        unpacker.AddDataAndAutoRecyle(old.data(), static_cast<std::uint32_t>(cut));
        unpacker.StartNewStream();
        unpacker.AddDataAndAutoRecyle(fresh.data(), static_cast<std::uint32_t>(fresh.size()));
        Collector collector;
        unpacker.UnPack(collector.callback());
        const std::vector<std::vector<std::uint8_t>> expected = {fromHex("aa"), fromHex("bb"), fromHex("cc")};
        EXPECT_EQ(collector.messages, expected) << cut;
        EXPECT_EQ(unpacker.Waiting(), 0u);
    }
}

TEST(UnPacker, DropsBytesBeyondItsRoom) {
    CGameNetUnPacker unpacker;
    std::vector<std::uint8_t> filler(CGameNetUnPacker::kAccumulationSize - 1, 0);
    unpacker.AddDataAndAutoRecyle(filler.data(), static_cast<std::uint32_t>(filler.size()));
    const std::uint8_t two[2] = {1, 2};
    unpacker.AddDataAndAutoRecyle(two, 2);
    EXPECT_EQ(unpacker.Waiting(), filler.size());
    unpacker.AddDataAndAutoRecyle(two, 1);
    EXPECT_EQ(unpacker.Waiting(), CGameNetUnPacker::kAccumulationSize);
}

}  // namespace
