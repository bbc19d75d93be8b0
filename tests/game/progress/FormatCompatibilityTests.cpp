/*
 * Checks the format of progress files against another implementation in both directions. A fixed
 * file made elsewhere is loaded by the game, and a file saved by the game is taken apart by
 * Decipher, which uses the cryptographic primitives directly so that it can't share a mistake with
 * Cryptography. The layers are nested: UTF-16LE text holds Base64, which deciphers to a JSON
 * object whose Crypto members are cipher texts of the same layout.
 */
#include "engine/storage/CryptoPrimitives.h"
#include "engine/storage/Files.h"
#include "engine/storage/Rijndael.h"
#include "engine/storage/Text.h"
#include "game/core/OtherExtentions.h"
#include "game/progress/Cryptography.h"
#include "game/progress/InstanceSDK.h"
#include "tests/game/progress/ProgressFixture.h"
#include "tests/support/CipherVectors.h"

#include <gtest/gtest.h>

#include <regex>

namespace Tarvik {
namespace {

using Velmora::Test::kCipherVectors;

// A progress file written by another implementation of the format, from the seed "test constant": money
// 123456, two bought items (Kitsura's ID and a Kitsura wheel key), the track records of the cipher vector
// "several blocks" taken verbatim, statistics of one race, group index 2 with the notice, and a save time.
// Made by the second implementation of the format in tools/savetool:
//     progress_format.py encode foreign-progress.json --seed "test constant"
constexpr const char* kForeignFile =
    "aJtdgAFb5DQYjFEDchDd0k4PT5BGPX8F17FIy5f7+cukNba2sOrA74UFPZ+msbeeav+G24Aglw36FKBECAe4Kx5kRjTmJypK"
    "mrEiwUS8CLzPikEEAQ67SkGJQC8F1huVEmwIwKCAg5ocb67SaJm/DbBoXaRYoulvezRC1/GidvBvZ9FNvWafZuWK+fSwlTPU"
    "WYzUJWGSl1wg2jAPg79hIf2CgBU9lGbI6cp5TI94wcy2ZOC57LOujpDND7zIuW4EQdS8jsu3VEvLUt6zqLnUdjjGecTznSgl"
    "RkM2MeYvgc071vG2UkZfrCtK+Bv+b2XYrH9ojwhM7Mtn6Ggr+/wlnVAs0BqQUK/cleduRYwfUkxHQRJ8btGZmDxW+sZRY9mA"
    "7p4HpLUHn6JgtJrklqSuHDUjfgr/OBTgkc6PZlcsYw9o025DZSwIwPsfxTceqpfvuyAstsv+UDCs02txNM10QK8kpsqbUPdD"
    "Z4YYn0RKIeEOfCZVbKqEGd+lrlAL2zeUwzPnACbKsdeatacmd6CnWNB7LPfKXQn1Ks6GF5BUlusP3UeUnixEX2Y4pWL4AyM1"
    "3FkavmpW/x7npQFBR2N5ehJET3hDLMIZVKuBVrEEjbGzQYugmKqTxv1YpQAcwJ3O2ZUuz0+oH3z2eF22o4gW+B6VcKpWjEA6"
    "M4t/a7Vqb0LzgAf5FB5QAGng5er/wyHhbJIFyBfDNLNOOBSz+Mh9KF/8rYvtmwIB4xD8KlfZweC8pfC3NClKDwoUOncqC2JM"
    "D2SO8HgRtExTI5zEro5z8Y94rBW7Xu6cZUMbKKkOBfxrvtDDAmNfqECHeVN3hi83QsZR5soBbFmp8dfjc1fbu9vKAZMfYJ2u"
    "F5UZ+zUyQvz8tONYINT6ecHfGVDWAvNs9wob5tQSfcASoZ4BIU0S8fqmlLv69WelmGcepnT67SzOeOd3nyMEoQBf0x9TA1Nk"
    "AAYsDcdBOnGG+QgVBh7KIgwGHlDT2dHpEcrCp+v5ldBAd2obEekPfbRW177d6AZTCh48OazNPPS7nbV0GIF4439U/iQfPFDj"
    "2iHOyVBLq+mGBCQ3cFH+NCE/jbTyCCDkhrG9Nal9Y/b7773LiWa3VXV//A7P9ppRzymCowUzm+wBp6fRc8O9pPdrfwXl+iAv"
    "wLJEhD+jpMjQm4V14nh0WwEnRLqmHB0A1a2am8lYQEsZz5sWY7C0XBDz5HqHDjqrqw0Wjm5qCcwTX1l1GhUL0GCQbmaS0bXB"
    "ma6oz/qVFzpty6ACyMWsQ/Cx/kaGyGUZ/f3+Ifb0S76EwZPiq5Isi0zzPa2mm9FlwOa1si5ek4P8OJ9c2TmIt1T8C4u6lBD+"
    "sgZZIbnIIztEpf1B+AF9BYTCKPcnSNQ6Uon7rbzcRxDx+EyNS/dQHuSo2pl4iNXbHAcNpvYO3RwQ4b/ug6F8owU3PMfOZ/ir"
    "JV/MoZroPEKCW7YBIgGdHMsC5keaCZ0IiHYR0/CYF8efDOwaQ9POxMj5aK96LlAmrnkurZesNHfUsLKCP2mICM+wFHlcg7Vy"
    "D7iMQ0t9zL77ozC0WyX7uwGLDXXpdit7xzml41SeNbwdQ2sqQVRYTBBnNalYD7Q2zRSZHh8VuPRrac4ioaqhX4TkanH203WT"
    "U955ka+xyRQblqmI4Gh4pukvlbawgk8A4SvhQQN7ukF7C1FU7tVwsau1w3hg1eyde+wKdVfYgIPSyRvGc0ZQJ1C5EA2dYdJ/"
    "PhFGOU4bqM5m6INlNW8YWI78QAL+Ogxxq9wUmXXuJslIgpy+P6HkoTY4VtIPZBUpbxdjW2JsFWz0pJUeQDlYj3+HqZB8iKC3"
    "YSBxK6LTUA+F+PbrNNk8CzSupRFQLdvqoH0hJpOV/AnlApG6yTQfqV9GnYdH5ku8VLGheGVNSRIjeVyJRRttK4zrZJ0mtRrC"
    "bxzNMeaIV2LhqiE8YaXxHcw7qmJ8/0s46eO74OnnFKLQEOLEs4ymEAYorQtAvmOl0RAJfeQFRc9VD6XPHbcC9wrRJQSvBA/5"
    "+BH4b/CCjep3Yzaoa+hHQ5qZEJJYR9xw";

class FormatCompatibilityTest : public Testing::ProgressTest {
protected:
    void SetUp() override {
        // The base class goes first because it prepares the fixture that the services setting is
        // then applied to.
        ProgressTest::SetUp();
        UseServices({});  // the local files alone
    }

    // Deciphers one cipher text step by step as the format lays it out, without the game's cipher.
    static std::string Decipher(const std::string& base64) {
        const auto bytes = Engine::Crypto::Base64Decode(base64);
        // 96 bytes is the least possible: 32 of salt, 32 of IV and one block. What follows the
        // first 64 must be whole blocks of 32.
        EXPECT_TRUE(bytes && bytes->size() >= 96 && (bytes->size() - 64) % 32 == 0);
        // EXPECT only records a failure and goes on, so the size is tested again before the
        // iterators below step 64 bytes into the data.
        if (!bytes || bytes->size() < 96)
            return {};
        const std::vector<std::uint8_t> salt(bytes->begin(), bytes->begin() + 32);
        Engine::Crypto::Rijndael256::Block iv{};
        std::copy(bytes->begin() + 32, bytes->begin() + 64, iv.begin());
        // Only the key is derived from the pass phrase, with 1000 rounds and the salt of this
        // text; the IV was read from the text itself. Changing any of these numbers makes existing
        // files unreadable.
        const auto derived = Engine::Crypto::Pbkdf2HmacSha1(kPass, salt, 1000, 32);
        Engine::Crypto::Rijndael256::Key key{};
        std::copy(derived.begin(), derived.end(), key.begin());
        const std::vector<std::uint8_t> cipher(bytes->begin() + 64, bytes->end());
        const auto plain = Engine::Crypto::DecryptCbc(key, iv, cipher);
        EXPECT_TRUE(plain);
        // A failed decipherment gives an empty text, so the comparisons in the tests fail too.
        return plain ? std::string(plain->begin(), plain->end()) : std::string();
    }
    // The text of a string member of a compact JSON object.
    static std::string Member(const std::string& json, const std::string& name) {
        std::smatch match;
        // The value ends at the first quote and escapes are not handled, which is enough for
        // Base64 members. A missing member gives an empty text.
        const std::regex pattern("\"" + name + "\":\"([^\"]*)\"");
        return std::regex_search(json, match, pattern) ? match[1].str() : std::string();
    }
};

TEST_F(FormatCompatibilityTest, TheFixtureHoldsACipherVectorOfAnotherImplementation) {
    // Ties the seed to the pass phrase: the phrase is the GUID text of the seed's hash, so the
    // file made from the seed opens with kPass.
    EXPECT_EQ(Cryptography::StringToGUID(kSeed), kPass);
    // Chosen by position, so a new entry before it in the vector table would break this test and
    // the last one here.
    const auto& several = kCipherVectors[4];
    ASSERT_EQ(several.passPhrase, kPass);
    EXPECT_EQ(Member(Decipher(kForeignFile), "CryptoTracksRecords"), several.cipherText);
}

TEST_F(FormatCompatibilityTest, AProgressFileOfAnotherImplementationLoads) {
    // The file must be in place before the facade starts, because the progress is loaded during
    // the start.
    ASSERT_TRUE(Engine::Files::WriteAtomic(MainFile(), Engine::Text::Utf8ToUtf16Le(kForeignFile)));
    StartFacade();
    EXPECT_TRUE(menus->boxes.empty());
    // Together with the missing message box this shows that the file was accepted, and not set
    // aside in favour of a fresh start.
    EXPECT_EQ(RejectedFiles(), 0);
    EXPECT_EQ(InstanceSDK::Money, 123456);
    EXPECT_TRUE(OtherExtentions::IsAvailable(*B::GameSettings().GetDescription("Kitsura")));
    ASSERT_EQ(InstanceSDK::Progress.PurchasedItems->List.size(), 2u);
    TrackStatsSav record;
    ASSERT_TRUE(InstanceSDK::GetTrackRecord("0_track", record));
    // The one race shows in two places: as place 3 at index 2 here, and as a 1 at index 2 of the
    // third places below.
    EXPECT_EQ(record.Places, (std::vector<std::int32_t>{255, 255, 3, 255, 255}));
    EXPECT_EQ(record.Place, 3);
    EXPECT_FLOAT_EQ(record.Time, 83.25f);
    GlobalProgressStats& stats = *InstanceSDK::Progress.GlobalStats;
    EXPECT_FLOAT_EQ(stats.AllDistance, 5100.5f);
    // The single race was driven in a rally car, so the distance for that tag equals the total.
    EXPECT_FLOAT_EQ(stats.DistancesForTags.Get(VehicleTag::rally), 5100.5f);
    EXPECT_EQ(stats.ThirdPlacesForDifficulties, (std::vector<std::int32_t>{0, 0, 1, 0, 0}));
    EXPECT_EQ(InstanceSDK::Progress.LastNewGroupIndex, 2);
    EXPECT_TRUE(InstanceSDK::LastNewGroupNotification());
    // This number is above 2 to the power of 53, so reading it through a double would change its
    // last digits.
    EXPECT_EQ(InstanceSDK::Progress.DataTime, 638712345678901234);
}

TEST_F(FormatCompatibilityTest, OurProgressFileReadsByTheLayoutAlone) {
    ASSERT_TRUE(Engine::Files::WriteAtomic(MainFile(), Engine::Text::Utf8ToUtf16Le(kForeignFile)));
    StartFacade();
    // Money and items are enciphered anew by this game; the track records are carried unchanged.
    ASSERT_TRUE(InstanceSDK::TryAddMoney(-6));
    ASSERT_TRUE(InstanceSDK::TryAddPurchasedItem("new item"));
    SaveAndWait();
    const std::string bytes = ReadFile(MainFile());
    // The loop reads two bytes at a time, so an odd length would take it past the end.
    ASSERT_EQ(bytes.size() % 2, 0u);
    std::string base64;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        ASSERT_EQ(bytes[i + 1], '\0') << i;  // UTF-16LE of ASCII text, no byte-order mark
        base64 += bytes[i];
    }
    const std::string outer = Decipher(base64);
    // The whole text must match, so this fixes the order of the members and rules out spaces and
    // extra members. The money takes 128 characters because its six digits fit one block: 64 + 32
    // = 96 bytes in Base64.
    const std::regex layout(
        R"(\{"PlayerID":"local_player","CryptoMoney":"[A-Za-z0-9+/=]{128}","CryptoPurchasedItems":"[^"]+",)"
        R"("CryptoTracksRecords":"[^"]+","CryptoGlobalStats":"[^"]+","LastNewGroupIndex":2,)"
        R"("LastNewGroupNotification":true,"DataTime":[0-9]+\})");
    EXPECT_TRUE(std::regex_match(outer, layout)) << outer;
    EXPECT_EQ(Decipher(Member(outer, "CryptoMoney")), "123450");
    // The new item follows the two loaded ones, so the order of purchase is kept.
    EXPECT_EQ(
        Decipher(Member(outer, "CryptoPurchasedItems")),
        R"({"List":["5e90b521-c0b5-e12b-3026-6f8251904c0e","Kitsura48151aea-ac13-849e-f45b-862b58c6f997",)"
        R"("new item"]})");
    // The exact text must survive. Enciphering the same records again would draw a new salt and
    // change it, even with equal contents.
    EXPECT_EQ(Member(outer, "CryptoTracksRecords"), kCipherVectors[4].cipherText);
    // The comma is part of the search, so the number must be written as 5100.5 with no further
    // digits.
    EXPECT_NE(Decipher(Member(outer, "CryptoGlobalStats")).find("\"AllDistance\":5100.5,"),
              std::string::npos);
}

}  // namespace
}  // namespace Tarvik
