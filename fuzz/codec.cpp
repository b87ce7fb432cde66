// The message codec: any bytes offered for decoding are refused or decoded within the room given, and any
// message that encodes decodes back to itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/wire/encryption.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kRoom = CEncryption::kWorkBufferSize;
    const int length = size > static_cast<std::size_t>(kRoom) ? kRoom : static_cast<int>(size);

    std::vector<std::uint8_t> decoded(kRoom);
    int decodedLength = kRoom;
    if (g_encrypt.Decode(data, length, decoded.data(), decodedLength) > 0) {
        if (decodedLength < 0 || decodedLength > kRoom) std::abort();
    }

    // Compressed messages may come out longer than they went in; twice the room is more than zlib ever adds.
    std::vector<std::uint8_t> encoded(2 * kRoom + CEncryption::kHeaderSize);
    int encodedLength = static_cast<int>(encoded.size());
    if (g_encrypt.Encode(data, length, encoded.data(), encodedLength) == 0) return 0;
    if (CEncryption::PackLen(encoded.data(), encodedLength) != encodedLength) std::abort();
    int backLength = kRoom;
    if (g_encrypt.Decode(encoded.data(), encodedLength, decoded.data(), backLength) != encodedLength) std::abort();
    if (backLength != length || std::memcmp(decoded.data(), data, static_cast<std::size_t>(length)) != 0) {
        std::abort();
    }
    return 0;
}
