/*
 * Derives keys from pass phrases, fills buffers with random bytes and converts between bytes and
 * Base64, leaving the heavy work to OpenSSL. Sizes are checked or split before they are narrowed
 * to the library's int. Key derivation and random bytes report failure by throwing, while decoding
 * returns an empty optional for bad text. The decoder validates the whole text against a lookup
 * table before the library sees it.
 */
#include "engine/storage/CryptoPrimitives.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>

namespace Engine::Crypto {
namespace {

// The library takes int lengths; longer inputs go through in pieces of whole Base64 groups.
constexpr std::size_t kEncodeChunk = 3 * (1u << 20);
// Since each full piece is whole groups, "=" can arise only in the last one, and the encoded
// pieces join into the same text as a single call would give.
constexpr std::size_t kDecodeChunk = 4 * (1u << 20);

// Maps a character to its 6-bit value, or -1 outside the alphabet. "=" is also -1, which is how
// padding in the wrong place gets refused.
constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(-1);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    }
    return table;
}

constexpr std::array<int, 256> kDecode = MakeDecodeTable();

// The cast matters where char is signed: a byte above 127 would otherwise be a negative index.
int Sextet(char c) {
    return kDecode[static_cast<unsigned char>(c)];
}

}  // namespace

std::vector<std::uint8_t> Pbkdf2HmacSha1(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                                         int iterations, std::size_t length) {
    // Must come before the int casts below, which would otherwise change an oversized length.
    if (passPhrase.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX || iterations < 1) {
        throw std::runtime_error("key derivation arguments out of range");
    }
    std::vector<std::uint8_t> key(length);
    const int ok = PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                                          static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                                          key.data());
    if (ok != 1) {
        throw std::runtime_error("key derivation failed");
    }
    return key;
}

void RandomBytes(std::span<std::uint8_t> out) {
    if (out.size() > INT_MAX) {
        throw std::runtime_error("too many random bytes asked for");
    }
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
        throw std::runtime_error("the random source failed");
    }
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::vector<unsigned char> buffer;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kEncodeChunk) {
        const std::size_t count = std::min(kEncodeChunk, bytes.size() - offset);
        buffer.resize((count + 2) / 3 * 4 + 1);  // the library adds a terminating zero
        const int written = EVP_EncodeBlock(buffer.data(), bytes.data() + offset, static_cast<int>(count));
        text.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    // The library skips blanks and accepts odd padding, so the text is checked here first.
    std::size_t padding = 0;
    // A non-empty text has at least 4 characters here, so looking two from the end stays in range.
    // "====" counts 2 as padding and then fails on the "==" left in data.
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    const std::string_view data = text.substr(0, text.size() - padding);
    if (!std::all_of(data.begin(), data.end(), [](char c) { return Sextet(c) >= 0; })) {
        return std::nullopt;
    }
    // The bits after the last whole byte must be zero, so that every byte string has one text.
    if (padding == 1 && (Sextet(data.back()) & 0x03) != 0) {
        return std::nullopt;
    }
    // "QQ==" passes: Q is 16, its low four bits are zero, and the result is the byte 0x41. "QR=="
    // would give the same byte, but R is 17, so it is refused.
    if (padding == 2 && (Sextet(data.back()) & 0x0F) != 0) {
        return std::nullopt;
    }

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::vector<unsigned char> buffer;
    // Empty text skips the loop and yields an empty vector, not an empty optional.
    for (std::size_t offset = 0; offset < text.size(); offset += kDecodeChunk) {
        const std::size_t count = std::min(kDecodeChunk, text.size() - offset);
        buffer.resize(count / 4 * 3);
        const int written =
            EVP_DecodeBlock(buffer.data(), reinterpret_cast<const unsigned char*>(text.data()) + offset,
                            static_cast<int>(count));
        if (written < 0) {
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + written);
    }
    // The library counts the padded group as three bytes.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Engine::Crypto
