#pragma once
// Digests and identifiers.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Crypto {

std::array<std::uint8_t, 16> Md5(std::string_view bytes);
// The 16 bytes read as a GUID in the mixed-endian layout (groups 3210-54-76-89-10..15), lower-case hex
// in 8-4-4-4-12 groups: "abc" gives 98500190-d23c-b04f-d696-3f7d28e17f72.
std::string GuidText(const std::array<std::uint8_t, 16>& bytes);
std::string Md5Guid(std::string_view text);

}  // namespace Engine::Crypto
