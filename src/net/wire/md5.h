/// MD5 digests (RFC 1321). One core serves two interfaces: the C-style context with init, update and final, and
/// the class MD5 with a reset, update, final, the raw digest and its lower-case hexadecimal text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct MD5_CTX {
    std::uint32_t state[4];
    std::uint64_t count;  // bytes hashed so far
    std::uint8_t buffer[64];
};

void MD5Init(MD5_CTX* context);
void MD5Update(MD5_CTX* context, const void* input, std::size_t length);
void MD5Final(std::uint8_t digest[16], MD5_CTX* context);

class MD5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    MD5() { reset(); }

    /// Back to RFC 1321's four initial state words and no input.
    void reset();
    void update(const void* input, std::size_t length);
    void update(std::string_view text) { update(text.data(), text.size()); }
    /// Ends the input; later calls of digest and toString give the same result until the next reset.
    void final();
    const Digest& digest() const { return m_digest; }
    std::string toString() const;

private:
    MD5_CTX m_context;
    Digest m_digest{};
    bool m_finished = false;
};

/// The lower-case hexadecimal text of a digest, high nibble first.
std::string Md5HexText(const std::uint8_t digest[16]);
