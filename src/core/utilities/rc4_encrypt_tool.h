/// The RC4 stream cipher over texts: encrypting gives upper-case hexadecimal, decrypting takes it back. It keeps
/// no key: every caller passes its own. RC4 hides a text from a casual look only; it is no protection for secrets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RC4EncryptTool {
public:
    /// The generator's state: the permutation and its two indices.
    struct Key {
        std::array<std::uint8_t, 256> state{};
        std::uint8_t x = 0;
        std::uint8_t y = 0;
    };

    /// "" when the text or the key is empty.
    static std::string Encrypt(std::string_view text, std::string_view key);
    /// "" when either is empty, or the text is not upper-case hexadecimal of even length.
    static std::string Decrypt(std::string_view hex, std::string_view key);

    static std::string ByteToHex(const std::uint8_t* bytes, std::size_t count);
    /// Nothing for an empty or odd-length text, or a character outside 0-9 and A-F.
    static std::optional<std::vector<std::uint8_t>> HexToByte(std::string_view text);

    /// The key schedule; `keyBytes` must not be empty.
    static void GetKey(const std::uint8_t* keyBytes, std::size_t keyLength, Key& key);
    /// XORs the keystream into `data` in place, advancing the key.
    static void RC4(std::uint8_t* data, std::size_t length, Key& key);
    static void swap_byte(std::uint8_t& a, std::uint8_t& b);
};
