/// Turns each outgoing message into one frame (a u16 length, then the encoded message) cut into 512-byte chunks
/// on a ring, and gathers the chunks into send blocks of whole frames. All chunk memory is taken once, so sending
/// allocates nothing. AddData runs on one sending thread and Pack on one dealer thread.
#pragma once

#include <cstdint>
#include <memory>

#include "net/wire/cycle_queue.h"
#include "net/wire/pack_dealer.h"

/// One chunk on the send ring; the first chunk of a frame also tells how many chunks and bytes the frame has.
struct SingleDataInfo {
    std::uint8_t* chunk = nullptr;
    std::uint16_t used = 0;
    std::uint16_t frameChunks = 0;
    std::uint16_t frameBytes = 0;
};

class CGameNetPacker : public Net::INetPacker {
public:
    static constexpr std::uint32_t kChunkSize = 512;
    static constexpr std::uint32_t kChunkCount = 512;
    static constexpr std::uint32_t kPrefixSize = 2;
    static constexpr std::uint32_t kBlockSize = 8192;

    CGameNetPacker();

    int AddData(const std::uint8_t* message, std::uint32_t length) override;
    int Pack(std::uint8_t** block, std::uint32_t* length) override;
    void RecylePackBuff(std::uint8_t* block) override;
    std::uint32_t FrameStart(const std::uint8_t* block, std::uint32_t length, std::uint32_t sent) override;

    /// Chunks a frame of that encoded length takes.
    static std::uint32_t ChunksFor(std::uint32_t encodedLength);
    std::uint32_t FreeChunks() const { return m_freeRing.Size(); }
    std::uint32_t QueuedChunks() const { return m_sendRing.Size(); }

private:
    int BuySingleDataBuff(std::uint32_t count);

    Net::CCycleQueue<SingleDataInfo, kChunkCount> m_sendRing;
    Net::CCycleQueue<std::uint8_t*, kChunkCount> m_freeRing;
    std::unique_ptr<std::uint8_t[]> m_chunks;
    std::uint8_t m_sendBlock[kBlockSize];
};

class CGameNetUnPacker;

/// Makes the packer and unpacker of one network client.
class CGameNetDealerCreator : public Net::IPackDealerCreator {
public:
    std::shared_ptr<Net::INetPacker> Packer() override;
    std::shared_ptr<Net::INetUnPacker> UnPacker() override;
};
