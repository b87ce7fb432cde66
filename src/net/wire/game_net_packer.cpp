#include "net/wire/game_net_packer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "net/wire/encryption.h"
#include "net/wire/game_net_unpacker.h"

CGameNetPacker::CGameNetPacker() {
    BuySingleDataBuff(kChunkCount);
}

int CGameNetPacker::BuySingleDataBuff(std::uint32_t count) {
    m_chunks.reset(new (std::nothrow) std::uint8_t[count * kChunkSize]);
    if (!m_chunks) return 0;
    for (std::uint32_t i = 0; i < count; ++i)
        m_freeRing.Push(m_chunks.get() + i * kChunkSize);
    return 1;
}

std::uint32_t CGameNetPacker::ChunksFor(std::uint32_t encodedLength) {
    const std::uint32_t firstRoom = kChunkSize - kPrefixSize;
    if (encodedLength <= firstRoom) return 1;
    return 1 + (encodedLength - firstRoom + kChunkSize - 1) / kChunkSize;
}

int CGameNetPacker::AddData(const std::uint8_t* message, std::uint32_t length) {
    std::uint8_t encoded[CEncryption::kWorkBufferSize];
    int encodedLength = sizeof encoded;
    if (g_encrypt.Encode(message, static_cast<int>(length), encoded, encodedLength) == 0) return 0;

    const std::uint32_t total = static_cast<std::uint32_t>(encodedLength);
    const std::uint32_t needed = ChunksFor(total);
    if (m_freeRing.Size() < needed || kChunkCount - m_sendRing.Size() < needed) return 0;

    std::uint32_t done = 0;
    for (std::uint32_t i = 0; i < needed; ++i) {
        std::uint8_t* chunk = m_freeRing.Front();
        m_freeRing.Pop();
        SingleDataInfo info{chunk};
        std::uint32_t offset = 0;
        if (i == 0) {
            chunk[0] = static_cast<std::uint8_t>(total);
            chunk[1] = static_cast<std::uint8_t>(total >> 8);
            offset = kPrefixSize;
            info.frameChunks = static_cast<std::uint16_t>(needed);
            info.frameBytes = static_cast<std::uint16_t>(total + kPrefixSize);
        }
        const std::uint32_t take = std::min(total - done, kChunkSize - offset);
        std::memcpy(chunk + offset, encoded + done, take);
        done += take;
        info.used = static_cast<std::uint16_t>(offset + take);
        m_sendRing.Push(info);
    }
    return 1;
}

int CGameNetPacker::Pack(std::uint8_t** block, std::uint32_t* length) {
    std::uint32_t total = 0;
    // Whole frames only: a frame cut between two blocks could be finished on a later connection.
    while (!m_sendRing.Empty()) {
        const SingleDataInfo first = m_sendRing.Front();
        if (total + first.frameBytes > kBlockSize) break;
        if (m_sendRing.Size() < first.frameChunks) break;  // the sender is still queueing the frame's chunks
        for (std::uint16_t i = 0; i < first.frameChunks; ++i) {
            const SingleDataInfo info = m_sendRing.Front();
            std::memcpy(m_sendBlock + total, info.chunk, info.used);
            total += info.used;
            m_sendRing.Pop();
            m_freeRing.Push(info.chunk);
        }
    }
    *block = m_sendBlock;
    *length = total;
    return static_cast<int>(total);
}

void CGameNetPacker::RecylePackBuff(std::uint8_t*) {}

std::uint32_t CGameNetPacker::FrameStart(const std::uint8_t* block, std::uint32_t length, std::uint32_t sent) {
    std::uint32_t start = 0;
    while (start + kPrefixSize <= length) {
        const std::uint32_t end = start + kPrefixSize + (block[start] | block[start + 1] << 8);
        if (end > sent) return start;
        start = end;
    }
    return length;
}

std::shared_ptr<Net::INetPacker> CGameNetDealerCreator::Packer() {
    return std::make_shared<CGameNetPacker>();
}

std::shared_ptr<Net::INetUnPacker> CGameNetDealerCreator::UnPacker() {
    return std::make_shared<CGameNetUnPacker>();
}
