/*
 * Checks RC4EncryptTool against known ciphertexts, then its refusals, its hex conversion and its
 * running key state. Encrypt turns text into hex digits and Decrypt takes those digits back;
 * GetKey and RC4 are the steps on raw bytes.
 */
#include "core/utilities/rc4_encrypt_tool.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct Vector {
    std::string key;
    std::string text;
    // Two upper-case digits for each byte of text: the 9 bytes of "Plaintext" give 18 digits.
    std::string hex;
};

// The widely published text-key values, and the first 16 keystream bytes of RFC 6229 for its 40-bit key
// 0x0102030405 (zero bytes encrypt to the keystream itself).
const Vector kVectors[] = {
    {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
    {"Wiki", "pedia", "1021BF0420"},
    {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
    {std::string("\x01\x02\x03\x04\x05"), std::string(16, '\0'), "B2396305F03DC027CCC3524A0A1118A8"},
};

TEST(RC4EncryptToolTest, MatchesPublishedValuesBothWays) {
    for (const auto& v : kVectors) {
        EXPECT_EQ(RC4EncryptTool::Encrypt(v.text, v.key), v.hex) << v.text;
        EXPECT_EQ(RC4EncryptTool::Decrypt(v.hex, v.key), v.text) << v.hex;
    }
}

TEST(RC4EncryptToolTest, MissingArgumentsAndBadHexGiveNothing) {
    EXPECT_EQ(RC4EncryptTool::Encrypt("text", ""), "");
    EXPECT_EQ(RC4EncryptTool::Encrypt("", "key"), "");
    EXPECT_EQ(RC4EncryptTool::Decrypt("BBF3", ""), "");
    EXPECT_EQ(RC4EncryptTool::Decrypt("", "Key"), "");
    EXPECT_EQ(RC4EncryptTool::Decrypt("BBF", "Key"), "");
    // The same digits in upper case would be readable; lower case is refused as a whole and not
    // converted.
    EXPECT_EQ(RC4EncryptTool::Decrypt("bbf316", "Key"), "");
}

TEST(RC4EncryptToolTest, HexRefusesWhatItCannotRead) {
    for (const char* bad : {"", "ABC", "ab", "0G", "1 "})
        EXPECT_FALSE(RC4EncryptTool::HexToByte(bad)) << bad;
    const auto bytes = RC4EncryptTool::HexToByte("00FF7A");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x00, 0xFF, 0x7A}));
    EXPECT_EQ(RC4EncryptTool::ByteToHex(bytes->data(), bytes->size()), "00FF7A");
}

TEST(RC4EncryptToolTest, TheGeneratorCarriesOnWhereItStopped) {
    // Two calls over halves give what one call over the whole gives.
    const std::string key = "Secret";
    // RC4 combines data with its keystream by XOR, so zero-filled buffers end up holding the bare
    // keystream.
    std::vector<std::uint8_t> whole(14, 0), halves(14, 0);
    // RC4 advances the key state it is given, so each run needs its own, prepared from the same
    // key.
    RC4EncryptTool::Key one, two;
    RC4EncryptTool::GetKey(reinterpret_cast<const std::uint8_t*>(key.data()), key.size(), one);
    RC4EncryptTool::GetKey(reinterpret_cast<const std::uint8_t*>(key.data()), key.size(), two);
    RC4EncryptTool::RC4(whole.data(), whole.size(), one);
    RC4EncryptTool::RC4(halves.data(), 5, two);
    // Bytes 5 to 13 must continue the keystream; a generator that started over would repeat its
    // first bytes here.
    RC4EncryptTool::RC4(halves.data() + 5, 9, two);
    EXPECT_EQ(whole, halves);
}

}  // namespace
