/*
 * Turns text into Base64 cipher text and back, and offers both directions again in forms that
 * report failure as a bool. Encrypt and Decrypt on strings do the work and throw; the bool forms
 * run them inside Guarded, which logs the exception and returns false. The record templates of the
 * header come in through TryEncryptJson and DecryptJson, which take the JSON step as a callback.
 * Nothing is kept between calls, so a text and its pass phrase are all that Decrypt needs.
 */
#include "game/progress/Cryptography.h"

#include "engine/platform/Log.h"
#include "engine/storage/Crypto.h"
#include "engine/storage/CryptoPrimitives.h"
#include "engine/storage/Rijndael.h"
#include "engine/storage/Text.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <vector>

namespace Tarvik {
namespace {

using Engine::Crypto::Rijndael256;

// These two sizes fix where Decrypt cuts the decoded bytes: salt in bytes 0 to 31, IV in 32 to 63,
// cipher from 64 on. Encrypt takes both parts from Generate256BitsOfRandomEntropy, so its 32-byte
// array has to keep matching them.
constexpr std::size_t kSaltSize = 32;
constexpr std::size_t kIvSize = Rijndael256::BlockSize;
static_assert(Cryptography::Keysize / 8 == Rijndael256::KeySize);

// The key depends on the salt, so Decrypt has to pass the salt found in the text. Changing the
// iteration count or the hash gives other keys, and texts already written would no longer
// decipher.
Rijndael256::Key DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
    const auto derived = Engine::Crypto::Pbkdf2HmacSha1(passPhrase, salt, Cryptography::DerivationIterations,
                                                        Rijndael256::KeySize);
    Rijndael256::Key key{};
    std::copy(derived.begin(), derived.end(), key.begin());
    return key;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The whole text has to be one number that fits 32 bits: "-5" gives -5, while "12x", " 12", "+12"
// and "2147483648" throw.
std::int32_t ParseDecimal(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw CryptographyError("Cryptography::Decrypt (int)",
                                "the deciphered text is not a decimal integer");
    }
    return value;
}

// Each form logs its own text; the two "/n" in the first two are a slash and the letter n.
enum class Form { Encrypt, DecryptInt, DecryptRecord };

void LogFailure(Form form, std::string_view where, std::string_view message) {
    switch (form) {
        case Form::Encrypt:
            Engine::Log::Error("Encrypt error: /n{0}/n{1}", where, message);
            break;
        case Form::DecryptInt:
            Engine::Log::Error("Decrypt error: /n{0}/n{1}", where, message);
            break;
        case Form::DecryptRecord:
            Engine::Log::Error("Decrypt error: \n{0}\n{1}", where, message);
            break;
    }
}

// Runs the step; any failure becomes the form's logged error and a false result.
template <class Step>
bool Guarded(Form form, std::string_view where, Step&& step) {
    // CryptographyError derives from std::exception, so it has to be caught first to log the step
    // it carries; other exceptions are logged under the step named by the caller.
    try {
        step();
        return true;
    } catch (const CryptographyError& error) {
        LogFailure(form, error.Where(), error.what());
    } catch (const std::exception& error) {
        LogFailure(form, where, error.what());
    }
    return false;
}

}  // namespace

std::string Cryptography::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    // Decrypt refuses what is not UTF-8, so such a text is refused here rather than written unreadable.
    if (!Engine::Text::IsValidUtf8(plainText)) {
        throw CryptographyError("Cryptography::Encrypt", "the plain text is not UTF-8");
    }
    const auto salt = Generate256BitsOfRandomEntropy();
    const auto iv = Generate256BitsOfRandomEntropy();
    const auto cipher = Engine::Crypto::EncryptCbc(DeriveKey(passPhrase, salt), iv, Bytes(plainText));
    // The parts are joined in a fixed order with no marks or lengths between them; Decrypt finds
    // them by position alone.
    std::vector<std::uint8_t> all;
    all.reserve(salt.size() + iv.size() + cipher.size());
    all.insert(all.end(), salt.begin(), salt.end());
    all.insert(all.end(), iv.begin(), iv.end());
    all.insert(all.end(), cipher.begin(), cipher.end());
    return Engine::Crypto::Base64Encode(all);
}

std::string Cryptography::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    const std::string where = "Cryptography::Decrypt";
    const auto bytes = Engine::Crypto::Base64Decode(cipherText);
    if (!bytes) {
        throw CryptographyError(where, "the cipher text is not Base64");
    }
    const std::span<const std::uint8_t> all(*bytes);
    // Has to come before the cuts below, which are undefined past the end of the span. Exactly 64
    // bytes pass here and are refused by the next check as an empty cipher.
    if (all.size() < kSaltSize + kIvSize) {
        throw CryptographyError(where, "the cipher text is too short for its salt and IV");
    }
    const auto cipher = all.subspan(kSaltSize + kIvSize);
    // The shortest input that passes has 32 + 32 + 32 = 96 bytes, or 128 Base64 characters; 100
    // bytes leave 36 for the cipher and are refused.
    if (cipher.empty() || cipher.size() % Rijndael256::BlockSize != 0) {
        throw CryptographyError(where, "the cipher bytes are not a whole number of blocks");
    }
    Rijndael256::Block iv{};
    std::copy_n(all.begin() + kSaltSize, kIvSize, iv.begin());
    const auto plain = Engine::Crypto::DecryptCbc(DeriveKey(passPhrase, all.first(kSaltSize)), iv, cipher);
    if (!plain) {
        throw CryptographyError(where, "the padding is invalid: a wrong pass phrase or a damaged text");
    }
    std::string text(plain->begin(), plain->end());
    // A wrong key can leave a valid pad by chance; this check then catches most of the garbled
    // texts.
    if (!Engine::Text::IsValidUtf8(text)) {
        throw CryptographyError(where, "the deciphered text is not UTF-8");
    }
    return text;
}

// The number is enciphered as decimal text, 42 as "42", which is what ParseDecimal reads back.
bool Cryptography::TryEncrypt(std::int32_t obj, std::string_view passPhrase, std::string& result) {
    std::string text;
    const bool ok = Guarded(Form::Encrypt, "Cryptography::TryEncrypt",
                            [&] { text = Encrypt(std::to_string(obj), passPhrase); });
    result = ok ? std::move(text) : std::string();
    return ok;
}

bool Cryptography::TryEncryptJson(const std::function<std::string()>& writeJson, std::string_view passPhrase,
                                  std::string& result) {
    std::string text;
    const bool ok =
        Guarded(Form::Encrypt, "Cryptography::TryEncrypt", [&] { text = Encrypt(writeJson(), passPhrase); });
    result = ok ? std::move(text) : std::string();
    return ok;
}

// A stored 0 and a failure both leave 0 in result, so only the return value tells them apart.
bool Cryptography::Decrypt(std::string_view cipherText, std::string_view passPhrase, std::int32_t& result) {
    std::int32_t value = 0;
    const bool ok = Guarded(Form::DecryptInt, "Cryptography::Decrypt (int)",
                            [&] { value = ParseDecimal(Decrypt(cipherText, passPhrase)); });
    result = ok ? value : 0;
    return ok;
}

bool Cryptography::DecryptJson(std::string_view cipherText, std::string_view passPhrase,
                               const std::function<Engine::Json::ReadResult(std::string_view)>& readJson) {
    return Guarded(Form::DecryptRecord, "Cryptography::Decrypt (record)", [&] {
        // The deciphered string is a temporary that ends with this statement, so readJson must not
        // keep the view it is given.
        const auto read = readJson(Decrypt(cipherText, passPhrase));
        if (!read) {
            throw CryptographyError("Cryptography::Decrypt (record)", read.FirstError());
        }
    });
}

std::array<std::uint8_t, 32> Cryptography::Generate256BitsOfRandomEntropy() {
    std::array<std::uint8_t, 32> bytes{};
    Engine::Crypto::RandomBytes(bytes);
    return bytes;
}

std::array<std::uint8_t, 16> Cryptography::ToGUID(std::string_view value) {
    return Engine::Crypto::Md5(value);
}

// GuidText does not print the digest straight through: the MD5 of "abc" starts with the bytes 90
// 01 50 98, and the text starts with 98500190, the first group reversed.
std::string Cryptography::StringToGUID(std::string_view value) {
    return Engine::Crypto::GuidText(ToGUID(value));
}

}  // namespace Tarvik
