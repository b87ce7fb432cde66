#include <random>

#include <gtest/gtest.h>

#include "hex.h"
#include "net/wire/encryption.h"
#include "net/wire/md5.h"
#include "net/wire/password_digest.h"
#include "wire_vectors.h"

namespace {

constexpr int kRoom = CEncryption::kWorkBufferSize;

std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& message) {
    std::vector<std::uint8_t> out(kRoom);
    int length = kRoom;
    const int result = g_encrypt.Encode(message.data(), static_cast<int>(message.size()), out.data(), length);
    out.resize(static_cast<std::size_t>(result));
    return out;
}

// Decoded message, or nothing when decoding failed.
std::optional<std::vector<std::uint8_t>> decode(const std::vector<std::uint8_t>& encoded, int room = kRoom) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(room) + 1, 0xee);
    int length = room;
    const int used = g_encrypt.Decode(encoded.data(), static_cast<int>(encoded.size()), out.data(), length);
    EXPECT_EQ(out[static_cast<std::size_t>(room)], 0xee) << "wrote past the room";
    if (used == 0) return std::nullopt;
    EXPECT_EQ(used, static_cast<int>(encoded.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

TEST(Codec, WorkingKeyComesFromTheDeploymentConstants) {
    EXPECT_EQ(toHex(g_encrypt.WorkingKey(), 16), wire_vectors::kWorkingKey);
}

TEST(Codec, ReproducesTheIndependentFrames) {
    for (const auto& vector : wire_vectors::kFrames) {
        const auto message = fromHex(vector.message);
        const auto frame = fromHex(vector.frame);
        const auto encoded = encode(message);
        ASSERT_EQ(encoded.size() + 2, frame.size()) << vector.what;
        EXPECT_EQ(frame[0] | frame[1] << 8, static_cast<int>(encoded.size())) << vector.what;
        EXPECT_EQ(toHex(encoded), toHex(frame.data() + 2, frame.size() - 2)) << vector.what;

        const auto decoded = decode(std::vector<std::uint8_t>(frame.begin() + 2, frame.end()));
        ASSERT_TRUE(decoded) << vector.what;
        EXPECT_EQ(toHex(*decoded), vector.message) << vector.what;
    }
}

TEST(Codec, MethodChangesAfter512Bytes) {
    const auto scrambled = encode(std::vector<std::uint8_t>(512, 1));
    EXPECT_EQ(scrambled[3], 0);
    EXPECT_EQ(scrambled.size(), 6u + 512);
    const auto compressed = encode(std::vector<std::uint8_t>(513, 1));
    EXPECT_EQ(compressed[0], 0);
    EXPECT_EQ(compressed[3], 1);
}

TEST(Codec, RoundTripsEveryLength) {
    std::mt19937 random(7);
    for (int length = 0; length <= 8169; length += (length < 600 ? 1 : 97)) {
        std::vector<std::uint8_t> message(static_cast<std::size_t>(length));
        // Half of each message repeats so that long ones still compress into the room.
        for (int i = 0; i < length; ++i)
            message[i] = static_cast<std::uint8_t>(i < length / 2 ? random() : i % 7);
        const auto encoded = encode(message);
        if (encoded.empty()) continue;  // a long message that does not compress may be refused, never overflow
        const auto decoded = decode(encoded, 8192);
        ASSERT_TRUE(decoded) << length;
        EXPECT_EQ(*decoded, message) << length;
    }
}

TEST(Codec, RejectsDamagedInput) {
    const auto good = encode(fromHex(wire_vectors::kFrames[0].message));
    auto badCheckByte = good;
    badCheckByte[0] ^= 1;
    auto badCheckWord = good;
    badCheckWord[5] ^= 1;
    auto badBody = good;
    badBody[10] ^= 0x40;
    const auto big = encode(std::vector<std::uint8_t>(4000, 9));
    auto shortened = good;
    shortened.pop_back();

    std::vector<std::uint8_t> huge = {0, 0x9c, 0x40, 0, 0, 0};  // claims 40,000 bytes
    const std::uint16_t hugeCheck = 40000 ^ (good[1] << 8 ^ good[2] ^ (good[4] << 8 | good[5]));
    huge[4] = static_cast<std::uint8_t>(hugeCheck >> 8);
    huge[5] = static_cast<std::uint8_t>(hugeCheck);
    huge.resize(40006);

    EXPECT_FALSE(decode(badCheckByte));
    EXPECT_FALSE(decode(badCheckWord));
    EXPECT_FALSE(decode(badBody));
    EXPECT_FALSE(decode(shortened));
    EXPECT_FALSE(decode({1, 2, 3, 4, 5}));
    EXPECT_FALSE(decode(huge));
    EXPECT_FALSE(decode(big, 3999)) << "inflates past the room";
    EXPECT_TRUE(decode(big, 4000));
}

TEST(Codec, EmptyScrambledMessageDecodesToNothing) {
    const auto empty = encode({});
    ASSERT_EQ(empty.size(), 6u);
    const auto decoded = decode(empty);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->empty());
    EXPECT_EQ(CEncryption::PackLen(empty.data(), 6), 6);
    EXPECT_EQ(CEncryption::PackLen(empty.data(), 5), 0);
}

TEST(Md5, MatchesTheReferenceValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(_MD5(text), digest) << text;
        std::string diy;
        GetDiyMd5(diy, text);
        EXPECT_EQ(diy, digest) << text;
    }
}

TEST(Md5, ClassAcceptsInputInPiecesAndResets) {
    const std::string text(200, 'q');
    MD5 md5;
    for (std::size_t i = 0; i < text.size(); i += 13)
        md5.update(text.substr(i, 13));
    md5.final();
    EXPECT_EQ(md5.toString(), _MD5(text.c_str()));
    md5.reset();
    md5.update("abc");
    md5.final();
    EXPECT_EQ(md5.toString(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, SaltedLoginDigestsMatchTheIndependentOnes) {
    for (const auto& vector : wire_vectors::kLoginDigests) {
        EXPECT_EQ(ComplexMD5(std::string(vector.password).c_str()), vector.digest) << vector.password;
    }
}

}  // namespace
