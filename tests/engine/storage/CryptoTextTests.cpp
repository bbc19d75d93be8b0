/*
 * Checks the MD5 digest with its GUID text, and the conversions between UTF-8 and UTF-16 that the
 * storage code uses. Valid text must convert both ways without loss. Bad UTF-8 is replaced on the
 * way to UTF-16, while damaged UTF-16 gives no result at all.
 */
#include "engine/storage/Crypto.h"
#include "engine/storage/Text.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Crypto, GuidTextOfTheMd5DigestInMixedEndianGroups) {
    struct Case {
        std::string text;
        const char* guid;
    };
    // The first three groups show their digest bytes reversed, the last two in order. The digest
    // of "abc" starts 90 01 50 98 3c d2 4f b0, which gives 98500190-d23c-b04f.
    const Case cases[] = {
        {"", "d98c1dd4-008f-04b2-e980-0998ecf8427e"},
        {"abc", "98500190-d23c-b04f-d696-3f7d28e17f72"},
        {"test constant", "809da384-68c4-0cd9-895c-088e12552891"},
        {"\xD0\xA2\xD1\x80\xD0\xB0\xD1\x81\xD1\x81\xD0\xB0 1",
         "6982f66d-dd07-8a61-3e39-14d97f81fc27"},  // Cyrillic
    };
    for (const Case& c : cases)
        EXPECT_EQ(Crypto::Md5Guid(c.text), c.guid) << c.text;
    const auto digest = Crypto::Md5("abc");
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[15], 0x72);
}

// Takes ints so that values above 127 and zeros can be listed freely; each is cast to one char.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

TEST(Text, Utf16LittleEndianWithoutByteOrderMarkRoundTrips) {
    struct Case {
        std::string utf8;
        std::string utf16;
    };
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00, each stored low byte first.
    const Case cases[] = {
        {"", ""},
        {"A1", Bytes({'A', 0, '1', 0})},
        {"\xD0\xB6", Bytes({0x36, 0x04})},                      // U+0436
        {"\xE2\x82\xAC", Bytes({0xAC, 0x20})},                  // U+20AC
        {"\xF0\x9F\x98\x80", Bytes({0x3D, 0xD8, 0x00, 0xDE})},  // U+1F600, a surrogate pair
        {"\xEF\xBF\xBF", Bytes({0xFF, 0xFF})},                  // U+FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text::Utf8ToUtf16Le(c.utf8), c.utf16);
        EXPECT_EQ(Text::Utf16LeToUtf8(c.utf16), c.utf8);
    }
    EXPECT_EQ(Text::Utf8ToUtf16Le("a\xFF"), Bytes({'a', 0, 0xFD, 0xFF}));  // not UTF-8: U+FFFD
}

TEST(Text, DamagedUtf16IsRefused) {
    const std::string damaged[] = {
        Bytes({'A', 0, 'B'}),         // odd length
        Bytes({0x3D, 0xD8}),          // high surrogate at the end
        Bytes({0x3D, 0xD8, 'A', 0}),  // high surrogate without its low half
        Bytes({0x00, 0xDE, 'A', 0}),  // low surrogate alone
    };
    for (const std::string& bytes : damaged)
        EXPECT_FALSE(Text::Utf16LeToUtf8(bytes).has_value());
}

TEST(Text, Utf8Validation) {
    EXPECT_TRUE(Text::IsValidUtf8("plain \xD0\xB6 \xF4\x8F\xBF\xBF"));
    // In order: an overlong zero, an encoded surrogate, a sequence cut short, a value above
    // U+10FFFF, a continuation byte alone, and a byte that UTF-8 does not use.
    const char* invalid[] = {"\xC0\x80", "\xED\xA0\x80", "\xE2\x82", "\xF4\x90\x80\x80", "\x80", "\xFF"};
    for (const char* text : invalid)
        EXPECT_FALSE(Text::IsValidUtf8(text)) << text;
}

}  // namespace
}  // namespace Engine
