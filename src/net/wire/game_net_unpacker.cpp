#include "net/wire/game_net_unpacker.h"

#include <algorithm>
#include <cstring>

#include "net/wire/encryption.h"

CGameNetUnPacker::CGameNetUnPacker() : m_accumulation(new std::uint8_t[kAccumulationSize]) {}

std::uint8_t* CGameNetUnPacker::AllocRecvBuff(std::uint32_t* size) {
    *size = kRecvBufferSize;
    return m_recvBuffer;
}

void CGameNetUnPacker::AddDataAndAutoRecyle(const std::uint8_t* bytes, std::uint32_t length) {
    std::lock_guard lock(m_lock);
    if (length > kAccumulationSize - m_waiting) return;  // no room: dropped
    std::memcpy(m_accumulation.get() + m_waiting, bytes, length);
    m_waiting += length;
}

void CGameNetUnPacker::StartNewStream() {
    std::lock_guard lock(m_lock);
    if (m_waiting == 0) return;
    if (m_streamStartCount > 0 && m_streamStarts[m_streamStartCount - 1] == m_waiting) return;
    if (m_streamStartCount == kMaxStreamStarts) --m_streamStartCount;
    m_streamStarts[m_streamStartCount++] = m_waiting;
}

std::uint32_t CGameNetUnPacker::Waiting() const {
    std::lock_guard lock(m_lock);
    return m_waiting;
}

void CGameNetUnPacker::UnPack(const Net::RecvCallback& callback) {
    std::uint32_t waiting = 0;
    std::uint32_t starts[kMaxStreamStarts];
    int startCount = 0;
    {
        std::lock_guard lock(m_lock);
        waiting = m_waiting;
        startCount = m_streamStartCount;
        std::copy_n(m_streamStarts, startCount, starts);
    }
    if (waiting < kPrefixSize) return;

    // The appending thread only writes behind `waiting`, so the bytes before it are read here without the lock.
    const std::uint8_t* bytes = m_accumulation.get();
    std::uint8_t decoded[CEncryption::kWorkBufferSize];
    std::uint32_t position = 0;
    int nextStart = 0;
    bool corrupt = false;
    while (true) {
        while (nextStart < startCount && starts[nextStart] <= position)
            ++nextStart;
        const bool bounded = nextStart < startCount;
        const std::uint32_t limit = bounded ? starts[nextStart] : waiting;
        if (position + kPrefixSize > limit) {
            if (!bounded) break;
            position = limit;  // the old connection ended inside a length prefix
            continue;
        }
        const std::uint32_t length = bytes[position] | bytes[position + 1] << 8;
        const std::uint32_t end = position + kPrefixSize + length;
        if (end > limit) {
            if (!bounded) break;  // the rest of the frame has not arrived yet
            position = limit;     // the old connection ended inside this frame
            continue;
        }
        int decodedLength = sizeof decoded;
        const int used =
            g_encrypt.Decode(bytes + position + kPrefixSize, static_cast<int>(length), decoded, decodedLength);
        if (used == 0 || decodedLength == 0) {
            if (!bounded) {
                corrupt = true;
                break;
            }
            position = limit;  // the rest of that connection's bytes cannot be trusted
            continue;
        }
        callback(decoded, static_cast<std::uint32_t>(decodedLength));
        position = end;
    }

    std::lock_guard lock(m_lock);
    // A bad frame discards everything that waits now, up to where a newer connection's bytes begin.
    std::uint32_t consumed = position;
    if (corrupt) {
        consumed = m_waiting;
        for (int i = 0; i < m_streamStartCount; ++i) {
            if (m_streamStarts[i] > position) {
                consumed = m_streamStarts[i];
                break;
            }
        }
    }
    dropConsumed(consumed);
}

void CGameNetUnPacker::dropConsumed(std::uint32_t consumed) {
    if (consumed == 0) return;
    m_waiting -= consumed;
    if (m_waiting > 0) std::memmove(m_accumulation.get(), m_accumulation.get() + consumed, m_waiting);
    int kept = 0;
    for (int i = 0; i < m_streamStartCount; ++i) {
        if (m_streamStarts[i] > consumed) m_streamStarts[kept++] = m_streamStarts[i] - consumed;
    }
    m_streamStartCount = kept;
}
