#pragma once
// The one cipher of the save files and the cloud copy. A text and a pass phrase become Base64 of
// salt (32 bytes), IV (32 bytes) and the Rijndael-256 CBC cipher bytes, with a fresh salt and IV on every
// call; the key is derived anew each time. There is no authentication: a wrong pass phrase or a damaged
// text shows as a bad pad or as text that does not parse. All of this is the file format of the saves.

#include "engine/storage/Json.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Tarvik {

// Why Encrypt or Decrypt failed, and the step where it did (the log's trace argument).
class CryptographyError : public std::runtime_error {
public:
    CryptographyError(std::string where, const std::string& message)
        : std::runtime_error(message), where_(std::move(where)) {}
    const std::string& Where() const { return where_; }

private:
    std::string where_;
};

// A record the JSON forms accept: one with a Fields list.
template <class T>
concept CipherRecord = requires(T& record, Engine::Detail::ArchiveVisitor& visitor) {
    record.Fields(visitor);
};

class Cryptography {
public:
    Cryptography() = delete;

    static constexpr int Keysize = 256;  // bits of the derived key
    static constexpr int DerivationIterations = 1000;

    // Throw CryptographyError (or what the random source throws) on failure.
    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
    static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);

    // Failure: false, an empty result and the error logged.
    static bool TryEncrypt(std::int32_t obj, std::string_view passPhrase, std::string& result);
    template <CipherRecord T>
    static bool TryEncrypt(const T& obj, std::string_view passPhrase, std::string& result);

    // Failure: false, result 0 or a default record, and the error logged.
    static bool Decrypt(std::string_view cipherText, std::string_view passPhrase, std::int32_t& result);
    template <CipherRecord T>
    static bool Decrypt(std::string_view cipherText, std::string_view passPhrase, T& result);

    static std::array<std::uint8_t, 32> Generate256BitsOfRandomEntropy();
    // The MD5 digest of the text, as the 16 bytes of a GUID.
    static std::array<std::uint8_t, 16> ToGUID(std::string_view value);
    // "abc" gives "98500190-d23c-b04f-d696-3f7d28e17f72".
    static std::string StringToGUID(std::string_view value);

private:
    static bool TryEncryptJson(const std::function<std::string()>& writeJson, std::string_view passPhrase,
                               std::string& result);
    static bool DecryptJson(std::string_view cipherText, std::string_view passPhrase,
                            const std::function<Engine::Json::ReadResult(std::string_view)>& readJson);
};

template <CipherRecord T>
bool Cryptography::TryEncrypt(const T& obj, std::string_view passPhrase, std::string& result) {
    return TryEncryptJson(
        [&obj] {
            T copy = obj;  // the field list takes the record by reference, for reading and writing alike
            return Engine::Json::Write(copy);
        },
        passPhrase, result);
}

template <CipherRecord T>
bool Cryptography::Decrypt(std::string_view cipherText, std::string_view passPhrase, T& result) {
    T record{};
    const bool ok = DecryptJson(cipherText, passPhrase, [&record](std::string_view json) {
        Engine::Json::ReadOptions options;
        options.documentName = "deciphered record";
        return Engine::Json::Read(json, record, options);
    });
    result = ok ? std::move(record) : T{};
    return ok;
}

}  // namespace Tarvik
