/*
 * Checks the cipher with 32-byte blocks in CBC mode against vectors made elsewhere, then its
 * padding rules. Key, IV and expected cipher bytes come from the shared vectors as hex and Base64
 * and are cut to the fixed array types here. Enciphering adds a pad whose bytes all hold its
 * length; deciphering removes it, or gives no result when the pad or the length is wrong.
 */
#include "engine/storage/Rijndael.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/storage/CryptoPrimitives.h"
#include "tests/support/CipherVectors.h"

namespace {

using Engine::Crypto::DecryptCbc;
using Engine::Crypto::EncryptCbc;
using Engine::Crypto::Rijndael256;
using Velmora::Test::FromHex;
using Velmora::Test::kCipherVectors;

template <class Array>
Array ToArray(const std::vector<std::uint8_t>& bytes) {
    // The input must hold at least as many bytes as the array; anything beyond is ignored.
    Array out{};
    std::copy_n(bytes.begin(), out.size(), out.begin());
    return out;
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The cipher bytes of a vector: its Base64 text after the salt and the IV.
std::vector<std::uint8_t> CipherPart(std::string_view base64) {
    const auto decoded = Engine::Crypto::Base64Decode(base64);
    // An ASSERT would not compile here, since it returns without a value; hence the empty fallback
    // below.
    EXPECT_TRUE(decoded.has_value());
    return decoded ? std::vector<std::uint8_t>(decoded->begin() + 64, decoded->end())
                   : std::vector<std::uint8_t>();
}

TEST(Rijndael256, MatchesTheIndependentVectorsBothWays) {
    for (const auto& v : kCipherVectors) {
        SCOPED_TRACE(v.name);
        const auto key = ToArray<Rijndael256::Key>(FromHex(v.keyHex));
        const auto iv = ToArray<Rijndael256::Block>(FromHex(v.ivHex));
        const auto expected = CipherPart(v.cipherText);
        EXPECT_EQ(EncryptCbc(key, iv, Bytes(v.plainText)), expected);
        const auto plain = DecryptCbc(key, iv, expected);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, Bytes(v.plainText));
    }
}

TEST(Rijndael256, PadsWithOneToThirtyTwoBytes) {
    const Rijndael256::Key key{};
    const Rijndael256::Block iv{};
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 64u}) {
        const std::vector<std::uint8_t> plain(length, 0x41);
        const auto cipher = EncryptCbc(key, iv, plain);
        // There is always a pad. 31 bytes give one block with a single pad byte, while 32 bytes
        // give two, the second being all pad.
        EXPECT_EQ(cipher.size(), 32 * (length / 32 + 1)) << length;
        EXPECT_EQ(DecryptCbc(key, iv, cipher), plain) << length;
    }
}

// The empty text enciphers to one block of 32 pad bytes. Changing IV byte i changes deciphered byte i by the
// same bits, which lets each case set the pad it wants.
TEST(Rijndael256, RejectsEveryWrongPadAndLength) {
    const auto& v = kCipherVectors[0];
    // The arithmetic below holds only if every deciphered byte is 32.
    ASSERT_EQ(v.plainText, "");
    const auto key = ToArray<Rijndael256::Key>(FromHex(v.keyHex));
    const auto iv = ToArray<Rijndael256::Block>(FromHex(v.ivHex));
    const auto cipher = CipherPart(v.cipherText);

    struct Case {
        const char* what;
        std::size_t index;
        std::uint8_t deciphered;
    };
    for (const Case& c : {Case{"zero pad", 31, 0}, Case{"pad longer than a block", 31, 33},
                          Case{"first pad byte wrong", 0, 31}, Case{"middle pad byte wrong", 15, 0x21}}) {
        auto bent = iv;
        // For a pad of 33 the mask is 32 ^ 33 = 1, so the last byte deciphers to 33 instead of 32.
        // In the cases at index 0 and 15 the last byte still says 32, so the whole block has to be
        // checked and not just its end.
        bent[c.index] ^= static_cast<std::uint8_t>(32 ^ c.deciphered);
        EXPECT_FALSE(DecryptCbc(key, bent, cipher).has_value()) << c.what;
    }
    // A pad of one is valid: the other 31 bytes come back as text.
    auto one = iv;
    one[31] ^= 32 ^ 1;
    EXPECT_EQ(DecryptCbc(key, one, cipher), std::vector<std::uint8_t>(31, 32));

    // Nothing, 31 bytes and 33 bytes: the length must be a multiple of 32 and not zero.
    EXPECT_FALSE(DecryptCbc(key, iv, {}).has_value());
    EXPECT_FALSE(DecryptCbc(key, iv, std::span(cipher).first(31)).has_value());
    auto longer = cipher;
    longer.push_back(0);
    EXPECT_FALSE(DecryptCbc(key, iv, longer).has_value());

    auto wrongKey = key;
    // One changed key bit garbles the whole block, and for this vector the result does not end in
    // a valid pad.
    wrongKey[0] ^= 1;
    EXPECT_FALSE(DecryptCbc(wrongKey, iv, cipher).has_value());
}

}  // namespace
