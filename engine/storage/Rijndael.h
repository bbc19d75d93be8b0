#pragma once
// Rijndael with a 256-bit block and a 256-bit key (Nb = 8, Nk = 8, 14 rounds), and CBC mode with PKCS7
// padding over it. Not AES: AES fixes the block at 128 bits. The save files depend on this exact cipher.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine::Crypto {

class Rijndael256 {
public:
    static constexpr std::size_t BlockSize = 32;  // bytes
    static constexpr std::size_t KeySize = 32;    // bytes
    static constexpr std::size_t Rounds = 14;
    using Block = std::array<std::uint8_t, BlockSize>;
    using Key = std::array<std::uint8_t, KeySize>;

    explicit Rijndael256(const Key& key);

    // In place, one block.
    void EncryptBlock(Block& block) const;
    void DecryptBlock(Block& block) const;

private:
    std::array<Block, Rounds + 1> roundKeys_{};
};

// PKCS7-pads `plain` to whole blocks (1 to 32 pad bytes) and enciphers it in CBC mode.
std::vector<std::uint8_t> EncryptCbc(const Rijndael256::Key& key, const Rijndael256::Block& iv,
                                     std::span<const std::uint8_t> plain);
// Empty when the cipher text is not a positive whole number of blocks or any pad byte is wrong; a wrong key
// shows up as such a pad.
std::optional<std::vector<std::uint8_t>> DecryptCbc(const Rijndael256::Key& key, const Rijndael256::Block& iv,
                                                    std::span<const std::uint8_t> cipher);

}  // namespace Engine::Crypto
