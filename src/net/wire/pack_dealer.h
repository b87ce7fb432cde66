/// The two stages between a socket and the messages, as the network client sees them: a packer that turns
/// messages into send blocks, and an unpacker that turns received bytes into decoded messages. The client gets
/// both from a factory and knows nothing of the framing or the codec behind them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Net {

/// Receives one decoded message.
using RecvCallback = std::function<void(const std::uint8_t* message, std::uint32_t length)>;

class INetPacker {
public:
    virtual ~INetPacker() = default;
    /// Queues one message as a whole frame; 0 when it cannot be queued whole (nothing of it is queued).
    virtual int AddData(const std::uint8_t* message, std::uint32_t length) = 0;
    /// Gathers the next send block of whole frames; length 0 when nothing waits.
    virtual int Pack(std::uint8_t** block, std::uint32_t* length) = 0;
    virtual void RecylePackBuff(std::uint8_t* block) = 0;
    /// Where the first frame that is not wholly among the first `sent` bytes of a block starts, so that a new
    /// connection resends that frame whole instead of finishing it half.
    virtual std::uint32_t FrameStart(const std::uint8_t* block, std::uint32_t length, std::uint32_t sent) = 0;
};

class INetUnPacker {
public:
    virtual ~INetUnPacker() = default;
    virtual void AddDataAndAutoRecyle(const std::uint8_t* bytes, std::uint32_t length) = 0;
    virtual void UnPack(const RecvCallback& callback) = 0;
    virtual std::uint8_t* AllocRecvBuff(std::uint32_t* size) = 0;
    /// Marks the start of a new connection's bytes: a frame of the old one that never ended is dropped there.
    virtual void StartNewStream() = 0;
};

class IPackDealerCreator {
public:
    virtual ~IPackDealerCreator() = default;
    virtual std::shared_ptr<INetPacker> Packer() = 0;
    virtual std::shared_ptr<INetUnPacker> UnPacker() = 0;
};

}  // namespace Net
