#include "core/utilities/rc4_encrypt_tool.h"

#include <utility>

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> crypt(std::vector<std::uint8_t> data, std::string_view key) {
    const auto keyBytes = bytesOf(key);
    RC4EncryptTool::Key state;
    RC4EncryptTool::GetKey(keyBytes.data(), keyBytes.size(), state);
    RC4EncryptTool::RC4(data.data(), data.size(), state);
    return data;
}
}  // namespace

std::string RC4EncryptTool::Encrypt(std::string_view text, std::string_view key) {
    if (text.empty() || key.empty()) return {};
    const auto sealed = crypt(bytesOf(text), key);
    return ByteToHex(sealed.data(), sealed.size());
}

std::string RC4EncryptTool::Decrypt(std::string_view hex, std::string_view key) {
    if (hex.empty() || key.empty()) return {};
    auto bytes = HexToByte(hex);
    if (!bytes) return {};
    const auto opened = crypt(std::move(*bytes), key);
    return {opened.begin(), opened.end()};
}

std::string RC4EncryptTool::ByteToHex(const std::uint8_t* bytes, std::size_t count) {
    std::string hex;
    if (!bytes) return hex;
    hex.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        hex.push_back(kHexDigits[bytes[i] >> 4]);
        hex.push_back(kHexDigits[bytes[i] & 0x0F]);
    }
    return hex;
}

std::optional<std::vector<std::uint8_t>> RC4EncryptTool::HexToByte(std::string_view text) {
    if (text.empty() || text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

void RC4EncryptTool::swap_byte(std::uint8_t& a, std::uint8_t& b) {
    std::swap(a, b);
}

void RC4EncryptTool::GetKey(const std::uint8_t* keyBytes, std::size_t keyLength, Key& key) {
    for (std::size_t i = 0; i < key.state.size(); ++i)
        key.state[i] = static_cast<std::uint8_t>(i);
    key.x = 0;
    key.y = 0;
    if (!keyBytes || keyLength == 0) return;
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < key.state.size(); ++i) {
        j = static_cast<std::uint8_t>(j + key.state[i] + keyBytes[i % keyLength]);
        swap_byte(key.state[i], key.state[j]);
    }
}

void RC4EncryptTool::RC4(std::uint8_t* data, std::size_t length, Key& key) {
    if (!data) return;
    std::uint8_t x = key.x;
    std::uint8_t y = key.y;
    for (std::size_t i = 0; i < length; ++i) {
        x = static_cast<std::uint8_t>(x + 1);
        y = static_cast<std::uint8_t>(y + key.state[x]);
        swap_byte(key.state[x], key.state[y]);
        data[i] ^= key.state[static_cast<std::uint8_t>(key.state[x] + key.state[y])];
    }
    key.x = x;
    key.y = y;
}
