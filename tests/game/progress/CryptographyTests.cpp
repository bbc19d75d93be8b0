/*
 * Checks the enciphered text form from both sides: fixed vectors must decipher, and texts made
 * here must read back. The plain, int and record forms share the same inputs but differ on
 * failure, since the plain form throws while the others return false, reset their output and log.
 * The expected lengths follow from the layout, which is 32 bytes of salt, 32 bytes of IV and whole
 * 32-byte blocks, all in Base64. The order of the vector table matters, as some tests pick entries
 * by position.
 */
#include "game/progress/Cryptography.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Log.h"
#include "engine/storage/CryptoPrimitives.h"
#include "tests/support/CipherVectors.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Tarvik::Cryptography;
using Tarvik::CryptographyError;
using Velmora::Test::kCipherVectors;

constexpr std::string_view kPass = "809da384-68c4-0cd9-895c-088e12552891";

// Shaped like the track records of the vectors.
struct TrackRecord {
    std::string TrackID;
    std::vector<std::int32_t> Places;
    std::int32_t Place = 0;
    float Time = 0;
    float Score = 0;
    // One template serves writing and reading: f gets each JSON key together with a reference to
    // the member.
    template <class F>
    void Fields(F& f) {
        f("TrackID", TrackID);
        f("Places", Places);
        f("Place", Place);
        f("Time", Time);
        f("Score", Score);
    }
    bool operator==(const TrackRecord&) const = default;
};

struct TrackRecords {
    std::vector<TrackRecord> TracksRecords;
    template <class F>
    void Fields(F& f) {
        f("TracksRecords", TracksRecords);
    }
    bool operator==(const TrackRecords&) const = default;
};

// 83.25 is 83 plus a quarter and so exact in binary, which lets the defaulted equality compare the
// floats without a tolerance.
const TrackRecords kRecords{{{"0_track", {255, 255, 3, 255, 255}, 3, 83.25f, 0.0f}}};

// Text that is not Base64 gives an empty vector, so callers check the size before they use
// offsets.
std::vector<std::uint8_t> Decoded(std::string_view text) {
    return Engine::Crypto::Base64Decode(text).value_or(std::vector<std::uint8_t>());
}

std::string Base64(std::vector<std::uint8_t> bytes) {
    return Engine::Crypto::Base64Encode(bytes);
}

TEST(Cryptography, DeciphersTextsOfAnotherImplementation) {
    for (const auto& v : kCipherVectors) {
        EXPECT_EQ(Cryptography::Decrypt(v.cipherText, v.passPhrase), v.plainText) << v.name;
    }
    std::int32_t money = 0;
    // The second vector must hold an integer text and the last one the track records, or the typed
    // forms below have nothing fitting to read.
    EXPECT_TRUE(Cryptography::Decrypt(kCipherVectors[1].cipherText, kCipherVectors[1].passPhrase, money));
    EXPECT_EQ(money, 7500);
    TrackRecords records;
    EXPECT_TRUE(Cryptography::Decrypt(kCipherVectors.back().cipherText, kPass, records));
    EXPECT_EQ(records, kRecords);
}

// Known texts pin the reading side; reading back our own texts then pins the writing side.
TEST(Cryptography, EnciphersWithFreshSaltAndIvThatReadBack) {
    for (const auto& v : kCipherVectors) {
        SCOPED_TRACE(v.name);
        const std::string first = Cryptography::Encrypt(v.plainText, v.passPhrase);
        const std::string second = Cryptography::Encrypt(v.plainText, v.passPhrase);
        // The same text and pass phrase must still give different results, because salt and IV are
        // drawn for each call.
        EXPECT_NE(first, second);
        // The length depends on the length of the plain text alone, so it must match the vector
        // even though the characters differ.
        EXPECT_EQ(first.size(), v.cipherText.size());
        EXPECT_EQ(Cryptography::Decrypt(first, v.passPhrase), v.plainText);
        EXPECT_EQ(Cryptography::Decrypt(second, v.passPhrase), v.plainText);
        const auto bytes = Decoded(first);
        // Salt and IV take 64 bytes together; the comparison below reads exactly that many.
        ASSERT_GE(bytes.size(), 64u);
        EXPECT_FALSE(std::equal(bytes.begin(), bytes.begin() + 32, bytes.begin() + 32))
            << "salt and IV are one draw";
    }
    // A text that fills its block still gets padding, which takes a whole further block: 64 + 32 +
    // 32 = 128 bytes, and Base64 turns these into 43 groups of 4, or 172 characters.
    EXPECT_EQ(Cryptography::Encrypt(std::string(32, 'x'), kPass).size(), 172u);
}

TEST(Cryptography, IntAndRecordFormsRoundTrip) {
    LogCapture log;
    for (std::int32_t value :
         {0, 7500, -1, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
        std::string text;
        ASSERT_TRUE(Cryptography::TryEncrypt(value, kPass, text));
        // Even the longest value, -2147483648 with 11 characters, fits one block: 64 + 32 = 96
        // bytes, which are 128 characters.
        EXPECT_EQ(text.size(), 128u) << value;
        EXPECT_EQ(Cryptography::Decrypt(text, kPass), std::to_string(value));
        // Starts at 1, which is none of the tested values, so a call that left it alone would be
        // noticed.
        std::int32_t back = 1;
        EXPECT_TRUE(Cryptography::Decrypt(text, kPass, back));
        EXPECT_EQ(back, value);
    }
    std::string text;
    ASSERT_TRUE(Cryptography::TryEncrypt(kRecords, kPass, text));
    TrackRecords back;
    EXPECT_TRUE(Cryptography::Decrypt(text, kPass, back));
    EXPECT_EQ(back, kRecords);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Each failing input through every decipher form: the plain form throws, the int form gives 0, the record
// form a default record, and each logs its own text once.
TEST(Cryptography, RefusesDamagedTextsAndWrongPassPhrases) {
    const std::string good = std::string(kCipherVectors.back().cipherText);
    auto bytes = Decoded(good);
    std::string wrongPass(kPass);
    // A single changed character must be enough to derive another key.
    wrongPass.back() = '0';
    std::string badChar = good;
    badChar[40] = '*';
    // Well-formed Base64 with salt and IV but no block. Even an empty text has one block of
    // padding, so this can't be a complete text.
    const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 64);
    // One byte short of a full block.
    const std::vector<std::uint8_t> partBlock(bytes.begin(), bytes.begin() + 64 + 31);
    auto bentLastBlock = bytes;
    // In CBC a changed cipher byte garbles its whole block, here the last one, where the padding
    // sits. As the vector is fixed, the outcome is the same in every run.
    bentLastBlock.back() ^= 0x40;

    const std::pair<const char*, std::pair<std::string, std::string>> cases[] = {
        {"wrong pass phrase", {good, wrongPass}},
        {"empty text", {"", std::string(kPass)}},
        {"last character cut off", {good.substr(0, good.size() - 1), std::string(kPass)}},
        {"last group cut off", {good.substr(0, good.size() - 4), std::string(kPass)}},
        {"not Base64", {badChar, std::string(kPass)}},
        {"salt and IV only", {Base64(header), std::string(kPass)}},
        {"part of a block", {Base64(partBlock), std::string(kPass)}},
        {"last block damaged", {Base64(bentLastBlock), std::string(kPass)}},
    };
    for (const auto& [what, input] : cases) {
        SCOPED_TRACE(what);
        const auto& [cipherText, pass] = input;
        // Runs before the log capture is created, so the count of messages below covers the int
        // and record forms alone.
        EXPECT_THROW(Cryptography::Decrypt(cipherText, pass), CryptographyError);

        LogCapture log;
        // Starts at a value other than 0, and the records below start filled, to show that a
        // failure resets the output.
        std::int32_t money = 99;
        EXPECT_FALSE(Cryptography::Decrypt(cipherText, pass, money));
        EXPECT_EQ(money, 0);
        TrackRecords records = kRecords;
        EXPECT_FALSE(Cryptography::Decrypt(cipherText, pass, records));
        EXPECT_EQ(records, TrackRecords());

        ASSERT_EQ(log.Messages().size(), 2u);
        // The int form, called first, logs a slash and the letter n; the record form logs a real
        // line break. The two searches therefore match one message each.
        EXPECT_EQ(log.Count(LogLevel::Error, "Decrypt error: /n"), 1);
        EXPECT_EQ(log.Messages()[0].second.find('\n'), std::string::npos);
        EXPECT_EQ(log.Count(LogLevel::Error, "Decrypt error: \n"), 1);
    }
}

TEST(Cryptography, RefusesTextsThatDoNotParseAsTheForm) {
    LogCapture log;
    // These decipher without error and fail only as numbers. The whole text must be a number, so
    // "12a" and " 12" are refused, and 2147483648 is one above the int32 maximum.
    for (std::string_view plain : {"", "12a", " 12", "2147483648", "{}"}) {
        std::int32_t value = 5;
        EXPECT_FALSE(Cryptography::Decrypt(Cryptography::Encrypt(plain, kPass), kPass, value)) << plain;
        EXPECT_EQ(value, 0);
    }
    // Covers an empty text, JSON of the wrong kind, a member of the wrong type and JSON that
    // breaks off.
    for (std::string_view plain : {"", "7500", "{\"TracksRecords\":7}", "{\"TracksRecords\":[", "[]"}) {
        TrackRecords records = kRecords;
        EXPECT_FALSE(Cryptography::Decrypt(Cryptography::Encrypt(plain, kPass), kPass, records)) << plain;
        EXPECT_EQ(records, TrackRecords());
    }
    // Five texts per form, each refused with one error; enciphering them adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 10);
}

// A record whose field list refuses to be written, as a serialiser may.
struct Refused {
    template <class F>
    void Fields(F&) {
        throw std::runtime_error("refused");
    }
};

TEST(Cryptography, ReportsWhatCannotBeEnciphered) {
    LogCapture log;
    // The byte 0xff can't occur in UTF-8. The plain form throws without logging, as the single
    // message counted below belongs to TryEncrypt.
    EXPECT_THROW(Cryptography::Encrypt("\xff", kPass), CryptographyError);
    std::string text = "old";
    EXPECT_FALSE(Cryptography::TryEncrypt(Refused(), kPass, text));
    // The old text is cleared, so a caller that ignores the result can't store a stale value as if
    // it were new.
    EXPECT_EQ(text, "");
    ASSERT_EQ(log.Messages().size(), 1u);
    // Searching backwards from position 0 finds a match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(log.Messages()[0].second.rfind("Encrypt error: /n", 0), 0u);
    EXPECT_NE(log.Messages()[0].second.find("refused"), std::string::npos);
    EXPECT_EQ(log.Messages()[0].second.find('\n'), std::string::npos);
}

TEST(Cryptography, GuidTextsOfMd5) {
    for (const auto& g : Velmora::Test::kGuidVectors) {
        const auto digest = Velmora::Test::FromHex(g.md5Hex);
        const auto guid = Cryptography::ToGUID(g.text);
        // The GUID must hold the bytes of the digest in order and in full, since this form of
        // equal also compares the lengths. The printed form is checked separately below.
        EXPECT_TRUE(std::equal(guid.begin(), guid.end(), digest.begin(), digest.end())) << g.text;
        EXPECT_EQ(Cryptography::StringToGUID(g.text), g.guid);
    }
}

}  // namespace
