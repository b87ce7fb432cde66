/// Collects the bytes a socket delivers and cuts them into frames, decodes each and hands the message on.
/// One I/O thread appends and one dealer thread unpacks; the lock guards only the waiting bytes' bookkeeping,
/// and decoding and the callback run outside it. The rest is moved forward once per pass, so a full buffer costs
/// no more per frame than a short one. A frame that does not decode discards everything that waits, and a frame
/// that a closed connection left unfinished is dropped where the next connection's bytes begin.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "net/wire/pack_dealer.h"

class CGameNetUnPacker : public Net::INetUnPacker {
public:
    static constexpr std::uint32_t kRecvBufferSize = 8192;
    static constexpr std::uint32_t kAccumulationSize = 6800092;
    static constexpr std::uint32_t kPrefixSize = 2;

    CGameNetUnPacker();

    void AddDataAndAutoRecyle(const std::uint8_t* bytes, std::uint32_t length) override;
    void UnPack(const Net::RecvCallback& callback) override;
    std::uint8_t* AllocRecvBuff(std::uint32_t* size) override;
    void StartNewStream() override;

    std::uint32_t Waiting() const;

private:
    // Offsets in the waiting bytes where a newer connection's bytes begin; more reconnects than this between two
    // passes merge into the newest.
    static constexpr int kMaxStreamStarts = 8;

    void dropConsumed(std::uint32_t consumed);

    std::uint8_t m_recvBuffer[kRecvBufferSize];
    std::unique_ptr<std::uint8_t[]> m_accumulation;
    std::uint32_t m_waiting = 0;
    std::uint32_t m_streamStarts[kMaxStreamStarts] = {};
    int m_streamStartCount = 0;
    mutable std::mutex m_lock;
};
