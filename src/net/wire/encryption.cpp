#include "net/wire/encryption.h"

#include <cstring>

#include <zlib.h>

#include "net/wire/wire_constants.h"

namespace {

namespace wc = wire_constants;

constexpr int kLengthOffset = 1;
constexpr int kMethodOffset = 3;
constexpr int kCheckWordOffset = 4;
constexpr std::uint8_t kMethodCompressed = 1;
constexpr std::uint8_t kMethodScrambled = 0;
constexpr int kRowLength = 32;

std::uint16_t readBigEndian(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

void writeBigEndian(std::uint8_t* bytes, std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value >> 8);
    bytes[1] = static_cast<std::uint8_t>(value);
}

void writeHeader(std::uint8_t* out, std::uint8_t check, std::uint16_t bodyLength, std::uint8_t method) {
    out[0] = check;
    writeBigEndian(out + kLengthOffset, bodyLength);
    out[kMethodOffset] = method;
    writeBigEndian(out + kCheckWordOffset, static_cast<std::uint16_t>(bodyLength ^ wc::kCheckValue));
}

std::uint8_t rotateLeft(std::uint8_t value, int amount) {
    return static_cast<std::uint8_t>(value << amount | value >> (8 - amount));
}

std::uint8_t rotateRight(std::uint8_t value, int amount) {
    return static_cast<std::uint8_t>(value >> amount | value << (8 - amount));
}

}  // namespace

const CEncryption g_encrypt;

CEncryption::CEncryption() {
    for (int i = 0; i < 16; ++i) {
        m_key[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(wc::kKeyPieceA[i] + wc::kKeyAddA) ^
                                             static_cast<std::uint8_t>(wc::kKeyPieceB[i] + wc::kKeyAddB));
    }
}

std::uint8_t CEncryption::runningSum(const std::uint8_t* bytes, int length) const {
    std::uint8_t sum = 0;
    for (int i = 0; i < length; ++i)
        sum = static_cast<std::uint8_t>(sum + bytes[i] * wc::kSumFactor);
    return sum;
}

int CEncryption::Encode(const std::uint8_t* message, int length, std::uint8_t* out, int& outLength) const {
    const int room = outLength;
    outLength = 0;
    if (length < 0 || room < kHeaderSize) return 0;
    std::uint8_t* body = out + kHeaderSize;

    if (length > kLongestScrambled) {
        uLongf compressed = static_cast<uLongf>(room - kHeaderSize);
        if (compress(body, &compressed, message, static_cast<uLong>(length)) != Z_OK) return 0;
        writeHeader(out, 0, static_cast<std::uint16_t>(compressed), kMethodCompressed);
        outLength = kHeaderSize + static_cast<int>(compressed);
        return outLength;
    }

    if (length > room - kHeaderSize) return 0;
    const std::uint8_t sum = runningSum(message, length);
    const std::uint8_t row = sum ^ m_key[wc::kRowKeyIndex];
    for (int i = 0; i < length; ++i) {
        body[i] = rotateLeft(message[i], wc::kRotations[i % 3]) ^ wc::kScrambleTable[row][i % kRowLength];
    }
    writeHeader(out, row ^ m_key[wc::kCheckKeyIndex], static_cast<std::uint16_t>(length), kMethodScrambled);
    outLength = kHeaderSize + length;
    return outLength;
}

int CEncryption::Decode(const std::uint8_t* encoded, int length, std::uint8_t* out, int& outLength) const {
    const int room = outLength;
    outLength = 0;
    if (length < kHeaderSize) return 0;
    const int bodyLength = readBigEndian(encoded + kLengthOffset);
    if (readBigEndian(encoded + kCheckWordOffset) != (bodyLength ^ wc::kCheckValue)) return 0;
    if (bodyLength > room || bodyLength > length - kHeaderSize) return 0;
    const std::uint8_t* body = encoded + kHeaderSize;

    if (encoded[kMethodOffset] == kMethodCompressed) {
        uLongf inflated = static_cast<uLongf>(room);
        if (uncompress(out, &inflated, body, static_cast<uLong>(bodyLength)) != Z_OK) return 0;
        outLength = static_cast<int>(inflated);
        return kHeaderSize + bodyLength;
    }

    const std::uint8_t row = encoded[0] ^ m_key[wc::kCheckKeyIndex];
    for (int i = 0; i < bodyLength; ++i) {
        out[i] = rotateRight(body[i] ^ wc::kScrambleTable[row][i % kRowLength], wc::kRotations[i % 3]);
    }
    if ((runningSum(out, bodyLength) ^ m_key[wc::kRowKeyIndex]) != row) return 0;
    outLength = bodyLength;
    return kHeaderSize + bodyLength;
}

int CEncryption::PackLen(const std::uint8_t* encoded, int length) {
    if (length < kHeaderSize) return 0;
    return kHeaderSize + readBigEndian(encoded + kLengthOffset);
}
