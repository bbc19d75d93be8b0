#include "engine/storage/Crypto.h"

#include <openssl/evp.h>

namespace Engine::Crypto {

std::array<std::uint8_t, 16> Md5(std::string_view bytes) {
    std::array<std::uint8_t, 16> digest{};
    unsigned int length = 0;
    // The one-shot EVP call; the MD5() shortcut is deprecated in OpenSSL 3.
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
    return digest;
}

std::string GuidText(const std::array<std::uint8_t, 16>& bytes) {
    // The first three groups are little-endian numbers, the last two plain bytes.
    static constexpr int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        const std::uint8_t b = bytes[static_cast<std::size_t>(order[i])];
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

std::string Md5Guid(std::string_view text) {
    return GuidText(Md5(text));
}

}  // namespace Engine::Crypto
