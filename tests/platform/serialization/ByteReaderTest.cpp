// The primitive forms of a binary-formatter stream read from outside bytes: lengths in their
// 7-bit form up to the bound and no further, UTF-8 checked, nothing read past the end.
#include <gtest/gtest.h>

#include "platform/serialization/ByteReader.h"
#include "platform/serialization/ByteWriter.h"
#include "platform/serialization/NrbfError.h"

namespace {

using engine::ByteReader;
using Bytes = std::vector<std::uint8_t>;

// Lengths whose 7-bit form takes one to three bytes read back, and the writer's form is the
// .NET one (0x82 0x01 for 130, 0xac 0x02 for 300).
TEST(ByteReader, LengthPrefixedStringsReadBackAtEveryWidth) {
    for (std::size_t length : {0u, 1u, 127u, 128u, 130u, 300u, 16383u, 16384u}) {
        engine::ByteWriter out;
        out.LengthPrefixedString(std::string(length, 'a'));
        auto bytes = out.Take();
        if (length == 130) {
            EXPECT_EQ((Bytes{bytes[0], bytes[1]}), (Bytes{0x82, 0x01}));
        }
        if (length == 300) {
            EXPECT_EQ((Bytes{bytes[0], bytes[1]}), (Bytes{0xac, 0x02}));
        }
        ByteReader in(bytes);
        EXPECT_EQ(in.LengthPrefixedString("a name", 16384), std::string(length, 'a'));
        EXPECT_TRUE(in.AtEnd());
    }
}

std::string Refusal(Bytes bytes, std::size_t maxBytes = 16) {
    ByteReader in(bytes);
    try {
        in.LengthPrefixedString("a name", maxBytes);
        return "read";
    } catch (const engine::NrbfError& e) {
        return e.what();
    }
}

TEST(ByteReader, RefusesLengthsPastTheBoundOrTheEnd) {
    EXPECT_EQ(Refusal({0x10, 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a'}), "read");
    EXPECT_EQ(Refusal({0x11}), "byte 0: a name is 17 bytes long, more than the 16 allowed");
    EXPECT_EQ(Refusal({0x03, 'a', 'b'}), "byte 1: the file ends in the middle of a name");
    EXPECT_EQ(Refusal({0x80}), "byte 1: the file ends in the middle of a name");
    EXPECT_EQ(Refusal({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}), "byte 0: the length of a name takes more than five bytes");
    EXPECT_NE(Refusal({0xff, 0xff, 0xff, 0xff, 0x0f}).find("4294967295 bytes long"), std::string::npos);
}

TEST(ByteReader, Int32IsLittleEndianAndNeedsAllFourBytes) {
    Bytes bytes{0xfb, 0xff, 0xff, 0xff, 0x01, 0x02, 0x03};
    ByteReader in(bytes);
    EXPECT_EQ(in.I32("an id"), -5);
    EXPECT_THROW(in.I32("an id"), engine::NrbfError);
    EXPECT_EQ(in.offset(), 4u);
}

TEST(ByteReader, Utf8IsCheckedStrictly) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"jungleHat", true},
        {"\xd1\x88\xd0\xbb\xd1\x8f\xd0\xbf\xd0\xb0", true},  // шляпа
        {"\xef\xbf\xbd", true},                              // what .NET writes for a lone surrogate
        {"\xf4\x8f\xbf\xbf", true},                          // U+10FFFF
        {"\xff", false},
        {"\x80", false},
        {"\xc0\xaf", false},          // overlong '/'
        {"\xe0\x80\xaf", false},      // overlong '/'
        {"\xed\xa0\x80", false},      // a surrogate half
        {"\xf4\x90\x80\x80", false},  // past U+10FFFF
        {"\xd1", false},              // cut short
        {"ab\xe2\x82", false},        // cut short at the end
    };
    for (auto [text, valid] : cases) EXPECT_EQ(engine::IsUtf8(text), valid) << testing::PrintToString(text);
}

}  // namespace
