/// One protocol message: an 18-byte header (message id, user id, three reserved words, all little-endian)
/// immediately followed by the payload, so that header and payload leave as one run of bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/wire/buffer.h"

class Pack {
public:
    static constexpr int kHeaderSize = 18;
    static constexpr int kIdOffset = 0;
    static constexpr int kUserIdOffset = 4;

    Pack();
    explicit Pack(std::uint32_t messageId);
    /// Copies the header and the whole payload of a message that has not been read yet.
    Pack(const Pack& other);
    Pack& operator=(const Pack& other);

    std::uint32_t MessageId() const { return readWord(kIdOffset); }
    std::uint32_t UserId() const { return readWord(kUserIdOffset); }
    void SetUserId(std::uint32_t userId) { writeWord(kUserIdOffset, userId); }

    /// The header followed by the appended payload bytes.
    const std::uint8_t* Bytes() const { return header; }
    std::uint8_t* Bytes() { return header; }
    int Size() const { return kHeaderSize + buffer.UnreadLength(); }

    // Two bytes ahead of the header put the buffer, which follows the header, on a word boundary.
    std::uint8_t alignmentPad[2] = {};
    std::uint8_t header[kHeaderSize];
    CBuffer buffer;

private:
    std::uint32_t readWord(int offset) const;
    void writeWord(int offset, std::uint32_t value);
    void copyFrom(const Pack& other);
};
