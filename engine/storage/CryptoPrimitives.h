#pragma once
// Key derivation, secure random bytes and Base64, as the save cipher needs them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Crypto {

// PBKDF2 with HMAC-SHA1 (RFC 2898): `length` bytes from the pass phrase's bytes, the salt and the iteration
// count. Throws std::runtime_error if the library fails (never for any input in range).
std::vector<std::uint8_t> Pbkdf2HmacSha1(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                                         int iterations, std::size_t length);

// Fills `out` from the cryptographic random source. Throws std::runtime_error when the source cannot
// deliver, rather than leave predictable bytes behind.
void RandomBytes(std::span<std::uint8_t> out);

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Strict: empty for a length that is not a multiple of 4, any character outside the alphabet (line breaks
// and spaces included), misplaced "=" or stray bits after the last byte.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace Engine::Crypto
