#include "net/wire/pack.h"

#include <algorithm>
#include <cstring>

static_assert(offsetof(Pack, buffer) == offsetof(Pack, header) + Pack::kHeaderSize,
              "the payload must follow the header without a gap");

Pack::Pack() {
    std::fill(std::begin(header), std::end(header), std::uint8_t{0});
}

Pack::Pack(std::uint32_t messageId) : Pack() {
    writeWord(kIdOffset, messageId);
}

Pack::Pack(const Pack& other) : Pack() {
    copyFrom(other);
}

Pack& Pack::operator=(const Pack& other) {
    if (this != &other) {
        buffer.ReSet();
        copyFrom(other);
    }
    return *this;
}

void Pack::copyFrom(const Pack& other) {
    std::memcpy(header, other.header, kHeaderSize);
    buffer.AddToBuf(other.buffer.Data(), other.buffer.UnreadLength());
}

std::uint32_t Pack::readWord(int offset) const {
    return static_cast<std::uint32_t>(header[offset]) | static_cast<std::uint32_t>(header[offset + 1]) << 8 |
           static_cast<std::uint32_t>(header[offset + 2]) << 16 | static_cast<std::uint32_t>(header[offset + 3]) << 24;
}

void Pack::writeWord(int offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        header[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
