/// The codec of one message on the wire: a 6-byte header and a body that is zlib-compressed for messages of 513
/// bytes or more and scrambled with the deployment's key and table below that. The object holds only what its
/// constructor derived from the constants, so every thread may share it without a lock.
#pragma once

#include <cstdint>

class CEncryption {
public:
    static constexpr int kHeaderSize = 6;
    /// The longest message that is scrambled; longer ones are compressed.
    static constexpr int kLongestScrambled = 512;
    /// What a packer or unpacker gives as room for one encoded or decoded message.
    static constexpr int kWorkBufferSize = 8092;

    CEncryption();

    /// Encodes into out, whose room is outLength; returns the encoded length (also left in outLength), 0 on failure.
    int Encode(const std::uint8_t* message, int length, std::uint8_t* out, int& outLength) const;
    /// Decodes one encoded message into out, whose room is outLength; returns the encoded bytes consumed and
    /// leaves the decoded length in outLength, or 0 on failure.
    int Decode(const std::uint8_t* encoded, int length, std::uint8_t* out, int& outLength) const;
    static int AddDataLen() { return kHeaderSize; }
    /// The encoded length that a header announces, 0 when fewer than 6 bytes are given.
    static int PackLen(const std::uint8_t* encoded, int length);

    const std::uint8_t* WorkingKey() const { return m_key; }

private:
    std::uint8_t runningSum(const std::uint8_t* bytes, int length) const;
    std::uint8_t m_key[16];
};

/// The one codec shared by every packer and unpacker.
extern const CEncryption g_encrypt;
