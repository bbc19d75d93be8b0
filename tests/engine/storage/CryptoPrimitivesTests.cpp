/*
 * Checks the key derivation, the random bytes and the Base64 codec on their own, without the
 * cipher. Derived keys are compared with the shared cipher vectors, whose salts and keys are hex
 * text that FromHex turns into bytes. Base64 is tested in both directions on short texts, then on
 * damaged text, and last on an input of over three million bytes.
 */
#include "engine/storage/CryptoPrimitives.h"

#include <gtest/gtest.h>

#include "tests/support/CipherVectors.h"

namespace {

using Engine::Crypto::Base64Decode;
using Engine::Crypto::Base64Encode;
using Velmora::Test::FromHex;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Pbkdf2HmacSha1, DerivesTheVectorKeys) {
    for (const auto& v : Velmora::Test::kCipherVectors) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(Engine::Crypto::Pbkdf2HmacSha1(v.passPhrase, FromHex(v.saltHex), 1000, 32),
                  FromHex(v.keyHex));
    }
}

TEST(RandomBytes, DrawsDifferBetweenCalls) {
    std::array<std::uint8_t, 32> a{};
    std::array<std::uint8_t, 32> b{};
    Engine::Crypto::RandomBytes(a);
    Engine::Crypto::RandomBytes(b);
    EXPECT_NE(a, b);
    // Two different draws could still include a buffer that was never filled, so the first is also
    // compared with its zeroed start.
    EXPECT_NE(a, (std::array<std::uint8_t, 32>{}));
}

TEST(Base64, EncodesAndDecodesTheStandardExamples) {
    const std::pair<std::string_view, std::string_view> examples[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\x3e", "//4+"},
    };
    for (const auto& [plain, text] : examples) {
        EXPECT_EQ(Base64Encode(Bytes(plain)), text);
        EXPECT_EQ(Base64Decode(text), Bytes(plain)) << text;
    }
}

TEST(Base64, RejectsAnythingButCanonicalText) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of the text with the embedded null. "Zh==" has the right
    // shape, but h is 33, binary 100001, and its low four bits belong to no byte, so they must be
    // zero.
    for (std::string_view text :
         {"Zg="sv, "Zm9vY"sv, "Zm9v\n"sv, "Zm 9v"sv, "Zm9v Zm9v"sv, "Zg==Zg=="sv, "Z==="sv, "===="sv,
          "Zm-_"sv, "Zh=="sv, "Zm9="sv, "Zm\0v"sv, "Zm9v\xc3\xa9=="sv}) {
        EXPECT_FALSE(Base64Decode(text).has_value()) << text;
    }
}

// Long inputs go through the library in pieces; the joins must not show.
TEST(Base64, RoundTripsBeyondOnePiece) {
    // 3145735 bytes leave one over after the groups of three, so the text has 1048579 groups,
    // 4194316 characters, and ends in "==".
    std::vector<std::uint8_t> bytes(3 * (1u << 20) + 7);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 131 + i / 251);
    }
    const std::string text = Base64Encode(bytes);
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find('='), text.size() - 2);
    EXPECT_EQ(Base64Decode(text), bytes);
}

}  // namespace
