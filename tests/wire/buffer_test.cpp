/*
 * Pins the byte layout and the limits of CBuffer and of the Pack built around one. Values are
 * appended and the unread bytes compared as hex, or bytes are loaded from hex and read back.
 * Reading consumes the buffer, so the order of reads within a test matters and the remaining
 * length shows which of them took effect.
 */
#include "net/wire/buffer.h"

#include <gtest/gtest.h>

#include "hex.h"
#include "net/wire/pack.h"

namespace {

std::string unread(const CBuffer& buffer) {
    return toHex(buffer.Data(), static_cast<std::size_t>(buffer.UnreadLength()));
}

TEST(Buffer, AppendsUpToOneByteShortOfItsCapacity) {
    CBuffer buffer;
    std::vector<std::uint8_t> bytes(CBuffer::kCapacity, 0xab);
    // An append is all or nothing: a refused one returns 0 and adds no bytes, as the final length
    // of 8151 confirms.
    EXPECT_EQ(buffer.AddToBuf(bytes.data(), CBuffer::kCapacity), 0);
    EXPECT_EQ(buffer.AddToBuf(bytes.data(), -1), 0);
    EXPECT_EQ(buffer.AddToBuf(bytes.data(), 8151), 8151);
    EXPECT_EQ(buffer.AddToBuf(bytes.data(), 1), 0);
    EXPECT_EQ(buffer.UnreadLength(), 8151);
}

TEST(Buffer, StringWhoseBytesDoNotFitLeavesItsLengthAlone) {
    CBuffer buffer;
    // The length takes 2 bytes, so the text would bring the total to 8152, one more than fits. The
    // text is dropped whole while its length stays written.
    buffer << std::string(8150, 'x');
    EXPECT_EQ(unread(buffer), "d61f");  // 8150 as u16, little-endian

    CBuffer huge;
    huge << std::string(40000, 'y');
    EXPECT_EQ(unread(huge), "409c");  // the low 16 bits of 40000
}

TEST(Buffer, WritesNumbersAndStringsLittleEndianWithoutPadding) {
    CBuffer buffer;
    buffer.AddValue(std::uint8_t{0x7f});
    buffer.AddValue(std::int16_t{-2});
    buffer.AddValue(std::uint32_t{0x01020304});
    buffer.AddValue(std::int64_t{-1});
    buffer.AddValue(1.5f);
    buffer << std::string("ab") << std::string();
    EXPECT_EQ(unread(buffer),
              "7f"
              "feff"
              "04030201"
              "ffffffffffffffff"
              "0000c03f"
              "02006162"
              "0000");
}

TEST(Buffer, ShortReadsChangeNothing) {
    CBuffer buffer;
    const auto bytes = fromHex("0a00 61626364");  // a string that claims 10 bytes, then 4 bytes
    buffer.AddToBuf(bytes.data(), static_cast<int>(bytes.size()));

    std::string text = "old";
    buffer >> text;
    EXPECT_EQ(text, "");
    EXPECT_EQ(buffer.UnreadLength(), 4);

    // Four bytes are left. Read takes 3 of them, so the 4-byte and 8-byte reads that follow find
    // only 1, leave their targets untouched and consume nothing.
    std::uint32_t word = 0;
    buffer.Read(&word, 3);
    buffer.ReadValue(word);
    std::uint64_t wide = 7;
    buffer.ReadValue(wide);
    EXPECT_EQ(wide, 7u);
    buffer.Read(&word, 0);
    EXPECT_EQ(buffer.UnreadLength(), 1);

    buffer.Read(&word, 1);
    std::string exhausted = "old";
    buffer >> exhausted;
    EXPECT_EQ(exhausted, "");
}

struct Pair {
    std::uint8_t a = 0;
    std::uint16_t b = 0;
};
// Reads the fields one at a time, 3 bytes in all, so padding inside Pair never matters. It must
// share Pair's namespace for the vector operator to find it by argument-dependent lookup.
CBuffer& operator>>(CBuffer& buffer, Pair& pair) {
    buffer.ReadValue(pair.a);
    buffer.ReadValue(pair.b);
    return buffer;
}

TEST(Buffer, VectorCountsAndShortElements) {
    struct Case {
        const char* bytes;
        std::size_t count;
        // Compared only when count is above zero; -1 fills the place otherwise.
        int firstB;
    };
    const Case cases[] = {
        {"fbff 010200", 0, -1},  // a count of -5: nothing
        {"0300 010200", 3, 2},   // three elements, bytes for one: the others stay zero
        {"", 0, -1},             // no count at all
    };
    for (const Case& c : cases) {
        CBuffer buffer;
        const auto bytes = fromHex(c.bytes);
        buffer.AddToBuf(bytes.data(), static_cast<int>(bytes.size()));
        std::vector<Pair> pairs;
        buffer >> pairs;
        ASSERT_EQ(pairs.size(), c.count) << c.bytes;
        if (c.count > 0) {
            EXPECT_EQ(pairs[0].b, c.firstB);
            EXPECT_EQ(pairs[1].a, 0);
            EXPECT_EQ(pairs[2].b, 0);
        }
    }
    CBuffer chars;
    // The count says 3 but two letters follow, so the last element stays 0.
    const auto bytes = fromHex("0300 4142");
    chars.AddToBuf(bytes.data(), 4);
    std::vector<char> letters;
    chars >> letters;
    EXPECT_EQ(letters, (std::vector<char>{'A', 'B', 0}));
}

TEST(Pack, HeaderIsIdThenZeroesAndPayloadFollowsIt) {
    Pack pack(51024);
    EXPECT_EQ(toHex(pack.Bytes(), Pack::kHeaderSize),
              "50c70000"
              "0000000000000000000000000000");
    pack.buffer.AddValue(std::uint16_t{0x0201});
    // Set after the payload was added, yet it lands in header bytes 4 to 7: 10024 is 0x2728,
    // written 28 27 00 00. The size is 18 header bytes plus 2 of payload.
    pack.SetUserId(10024);
    EXPECT_EQ(pack.Size(), 20);
    EXPECT_EQ(toHex(pack.Bytes(), 20),
              "50c70000"
              "28270000"
              "00000000000000000000"
              "0102");

    Pack copy(pack);
    EXPECT_EQ(toHex(copy.Bytes(), static_cast<std::size_t>(copy.Size())), toHex(pack.Bytes(), 20));
    EXPECT_EQ(copy.MessageId(), 51024u);
    EXPECT_EQ(copy.UserId(), 10024u);
}

}  // namespace
