#include "net/wire/md5.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kInitialState[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// Per-round shift amounts, four for each of the four rounds.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The sine table: floor(abs(sin(i + 1)) * 2^32).
constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

std::uint32_t rotateLeft(std::uint32_t x, int n) {
    return x << n | x >> (32 - n);
}

void transform(std::uint32_t state[4], const std::uint8_t block[64]) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        words[i] = static_cast<std::uint32_t>(block[4 * i]) | static_cast<std::uint32_t>(block[4 * i + 1]) << 8 |
                   static_cast<std::uint32_t>(block[4 * i + 2]) << 16 |
                   static_cast<std::uint32_t>(block[4 * i + 3]) << 24;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        std::uint32_t f = 0;
        int g = 0;
        switch (round) {
            case 0: f = (b & c) | (~b & d), g = i; break;
            case 1: f = (d & b) | (~d & c), g = (5 * i + 1) % 16; break;
            case 2: f = b ^ c ^ d, g = (3 * i + 5) % 16; break;
            default: f = c ^ (b | ~d), g = (7 * i) % 16; break;
        }
        const std::uint32_t next = b + rotateLeft(a + f + kSines[i] + words[g], kShifts[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

void MD5Init(MD5_CTX* context) {
    std::memcpy(context->state, kInitialState, sizeof kInitialState);
    context->count = 0;
    std::memset(context->buffer, 0, sizeof context->buffer);
}

void MD5Update(MD5_CTX* context, const void* input, std::size_t length) {
    const auto* bytes = static_cast<const std::uint8_t*>(input);
    std::size_t held = context->count % 64;
    context->count += length;
    if (held > 0) {
        const std::size_t take = std::min(length, 64 - held);
        std::memcpy(context->buffer + held, bytes, take);
        bytes += take;
        length -= take;
        held += take;
        if (held < 64) return;
        transform(context->state, context->buffer);
    }
    for (; length >= 64; bytes += 64, length -= 64)
        transform(context->state, bytes);
    if (length > 0) std::memcpy(context->buffer, bytes, length);
}

void MD5Final(std::uint8_t digest[16], MD5_CTX* context) {
    const std::uint64_t bits = context->count * 8;
    const std::uint8_t one = 0x80;
    MD5Update(context, &one, 1);
    const std::uint8_t zero = 0;
    while (context->count % 64 != 56)
        MD5Update(context, &zero, 1);
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    MD5Update(context, length, 8);
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<std::uint8_t>(context->state[i / 4] >> (8 * (i % 4)));
    MD5Init(context);
}

void MD5::reset() {
    MD5Init(&m_context);
    m_digest.fill(0);
    m_finished = false;
}

void MD5::update(const void* input, std::size_t length) {
    if (!m_finished) MD5Update(&m_context, input, length);
}

void MD5::final() {
    if (m_finished) return;
    MD5Final(m_digest.data(), &m_context);
    m_finished = true;
}

std::string MD5::toString() const {
    return Md5HexText(m_digest.data());
}

std::string Md5HexText(const std::uint8_t digest[16]) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < 16; ++i) {
        text[2 * i] = kHexDigits[digest[i] >> 4];
        text[2 * i + 1] = kHexDigits[digest[i] & 0xf];
    }
    return text;
}
