/*
 * Builds the substitution tables at compile time, expands a key into 15 round keys in the
 * constructor, and runs single blocks through them forward or backward. The CBC functions at the
 * end each make one cipher object per call and chain the blocks through it; the padding that one
 * adds is checked and stripped by the other. The round keys are the object's whole state and are
 * written only in the constructor, so the block methods change nothing but the block passed in.
 */
#include "engine/storage/Rijndael.h"

#include <algorithm>

namespace Engine::Crypto {
namespace {

using Block = Rijndael256::Block;

// Multiplication by x in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t Xtime(std::uint8_t a) {
    // The shift is done in int, so the cast drops bit 8 and the XOR with 0x1B folds it back in:
    // 0x57 gives 0xAE, 0x80 gives 0x1B.
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
}

// Shift-and-add in the field: a is doubled for each bit of b and added by XOR where the bit is
// set, so b = 3 gives a ^ Xtime(a).
constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b != 0) {
        if (b & 1) {
            product ^= a;
        }
        a = Xtime(a);
        b >>= 1;
    }
    return product;
}

constexpr std::uint8_t RotateLeft(std::uint8_t b, int n) {
    return static_cast<std::uint8_t>((b << n) | (b >> (8 - n)));
}

struct Tables {
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> inverse{};
};

// The S-box from its definition: the multiplicative inverse followed by the affine map with constant 0x63.
constexpr Tables MakeTables() {
    // exp[i] is 3 to the power i and log is its reverse. The 255 powers reach each nonzero byte
    // once; log[0] has no meaning and is not read.
    std::array<std::uint8_t, 256> exp{};
    std::array<std::uint8_t, 256> log{};
    std::uint8_t p = 1;
    for (std::size_t i = 0; i < 255; ++i) {
        exp[i] = p;
        log[p] = static_cast<std::uint8_t>(i);
        p = static_cast<std::uint8_t>(p ^ Xtime(p));  // times the generator 3
    }
    Tables t;
    for (std::size_t x = 0; x < 256; ++x) {
        // The inverse of 3^k is 3^(255 - k). The modulo is for x = 1, whose log is 0: it turns
        // 255, a slot the loop above does not fill, into 0. Zero has no inverse and stays 0, so
        // its S-box entry is 0x63.
        const std::uint8_t b = x == 0 ? 0 : exp[(255 - log[x]) % 255];
        const auto s = static_cast<std::uint8_t>(b ^ RotateLeft(b, 1) ^ RotateLeft(b, 2) ^ RotateLeft(b, 3) ^
                                                 RotateLeft(b, 4) ^ 0x63);
        t.sbox[x] = s;
        t.inverse[s] = static_cast<std::uint8_t>(x);
    }
    return t;
}

constexpr Tables kTables = MakeTables();
// A slip in the field arithmetic or the rotations stops the build here instead of changing the
// cipher text.
static_assert(kTables.sbox[0x00] == 0x63 && kTables.sbox[0x53] == 0xED && kTables.sbox[0xFF] == 0x16);

constexpr std::size_t kColumns = 8;
// Row shifts for a 256-bit block; they differ from the 128-bit block's 1, 2, 3.
constexpr std::array<std::size_t, 4> kShift = {0, 1, 3, 4};

// The state is column-major: byte 4c + r is row r of column c.
constexpr std::size_t At(std::size_t row, std::size_t column) {
    return 4 * column + row;
}

void AddRoundKey(Block& s, const Block& k) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] ^= k[i];
    }
}

void SubBytes(Block& s, const std::array<std::uint8_t, 256>& box) {
    for (auto& b : s) {
        b = box[b];
    }
}

void ShiftRows(Block& s) {
    // Reads from a copy, because a row is overwritten while later columns still need its old
    // bytes. In row 2 (shift 3) column 0 takes column 3 and column 7 takes column 2.
    const Block in = s;
    for (std::size_t r = 1; r < 4; ++r) {
        for (std::size_t c = 0; c < kColumns; ++c) {
            s[At(r, c)] = in[At(r, (c + kShift[r]) % kColumns)];
        }
    }
}

void InverseShiftRows(Block& s) {
    const Block in = s;
    for (std::size_t r = 1; r < 4; ++r) {
        for (std::size_t c = 0; c < kColumns; ++c) {
            // The same index pair as in ShiftRows with the sides swapped, which puts each byte
            // back.
            s[At(r, (c + kShift[r]) % kColumns)] = in[At(r, c)];
        }
    }
}

// Multiplies every column by the fixed polynomial with coefficients m (row 0 of the circulant matrix).
void MixColumnsWith(Block& s, const std::array<std::uint8_t, 4>& m) {
    for (std::size_t c = 0; c < kColumns; ++c) {
        const std::array<std::uint8_t, 4> a = {s[At(0, c)], s[At(1, c)], s[At(2, c)], s[At(3, c)]};
        for (std::size_t r = 0; r < 4; ++r) {
            std::uint8_t v = 0;
            for (std::size_t j = 0; j < 4; ++j) {
                // Row r uses m rotated right by r: for kMix, row 0 is 2, 3, 1, 1 and row 1 is 1,
                // 2, 3, 1.
                v ^= Multiply(a[j], m[(j + 4 - r) % 4]);
            }
            s[At(r, c)] = v;
        }
    }
}

constexpr std::array<std::uint8_t, 4> kMix = {2, 3, 1, 1};
// The product of this polynomial and kMix is 1 modulo x^4 + 1, so mixing with one undoes the
// other; they can only change together.
constexpr std::array<std::uint8_t, 4> kInverseMix = {14, 11, 13, 9};

}  // namespace

// The key fills the first eight words, so round key 0 is the key itself. Each later word is the
// word eight back XORed with the previous word, which is first transformed at every fourth step.
Rijndael256::Rijndael256(const Key& key) {
    // Key expansion for Nk = 8: 8 x 15 words of 4 bytes, word i being column i % 8 of round key i / 8.
    constexpr std::size_t kWords = kColumns * (Rounds + 1);
    std::array<std::array<std::uint8_t, 4>, kWords> w{};
    for (std::size_t i = 0; i < 8; ++i) {
        for (std::size_t j = 0; j < 4; ++j) {
            w[i][j] = key[4 * i + j];
        }
    }
    std::uint8_t rcon = 1;
    for (std::size_t i = 8; i < kWords; ++i) {
        std::array<std::uint8_t, 4> t = w[i - 1];
        if (i % 8 == 0) {
            std::rotate(t.begin(), t.begin() + 1, t.end());
            for (auto& b : t) {
                b = kTables.sbox[b];
            }
            t[0] ^= rcon;
            // Fourteen constants are used, for words 8, 16 and so on to 112. They outgrow a byte
            // after 0x80, and the field doubling continues with 0x1B, 0x36.
            rcon = Xtime(rcon);
        } else if (i % 8 == 4) {
            for (auto& b : t) {
                b = kTables.sbox[b];
            }
        }
        for (std::size_t j = 0; j < 4; ++j) {
            w[i][j] = w[i - 8][j] ^ t[j];
        }
    }
    for (std::size_t i = 0; i < kWords; ++i) {
        for (std::size_t j = 0; j < 4; ++j) {
            roundKeys_[i / 8][At(j, i % 8)] = w[i][j];
        }
    }
}

void Rijndael256::EncryptBlock(Block& block) const {
    AddRoundKey(block, roundKeys_[0]);
    for (std::size_t round = 1; round < Rounds; ++round) {
        SubBytes(block, kTables.sbox);
        ShiftRows(block);
        MixColumnsWith(block, kMix);
        AddRoundKey(block, roundKeys_[round]);
    }
    // The last round has no column mixing, and DecryptBlock counts on that.
    SubBytes(block, kTables.sbox);
    ShiftRows(block);
    AddRoundKey(block, roundKeys_[Rounds]);
}

// Undoes EncryptBlock from its last step to its first. The round key comes off before the inverse
// mixing because encryption added it after mixing; swapping the two would need differently
// prepared keys.
void Rijndael256::DecryptBlock(Block& block) const {
    AddRoundKey(block, roundKeys_[Rounds]);
    for (std::size_t round = Rounds - 1; round > 0; --round) {
        InverseShiftRows(block);
        SubBytes(block, kTables.inverse);
        AddRoundKey(block, roundKeys_[round]);
        MixColumnsWith(block, kInverseMix);
    }
    InverseShiftRows(block);
    SubBytes(block, kTables.inverse);
    AddRoundKey(block, roundKeys_[0]);
}

std::vector<std::uint8_t> EncryptCbc(const Rijndael256::Key& key, const Rijndael256::Block& iv,
                                     std::span<const std::uint8_t> plain) {
    constexpr std::size_t n = Rijndael256::BlockSize;
    const Rijndael256 cipher(key);
    const std::size_t pad = n - plain.size() % n;  // 1 to 32: a whole block when the text fills its last one
    std::vector<std::uint8_t> out(plain.begin(), plain.end());
    // Each pad byte holds the pad length: 33 bytes of text get 31 bytes of value 31, and 32 bytes
    // get another 32 of value 32.
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
    // Serves as both link and work block: it holds the previous cipher block, takes in the plain
    // text by XOR, and is enciphered in place to become the next link.
    Block chain = iv;
    for (std::size_t offset = 0; offset < out.size(); offset += n) {
        for (std::size_t i = 0; i < n; ++i) {
            chain[i] ^= out[offset + i];
        }
        cipher.EncryptBlock(chain);
        std::copy(chain.begin(), chain.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> DecryptCbc(const Rijndael256::Key& key, const Rijndael256::Block& iv,
                                                    std::span<const std::uint8_t> cipherText) {
    constexpr std::size_t n = Rijndael256::BlockSize;
    if (cipherText.empty() || cipherText.size() % n != 0) {
        return std::nullopt;
    }
    const Rijndael256 cipher(key);
    std::vector<std::uint8_t> out(cipherText.size());
    Block chain = iv;
    for (std::size_t offset = 0; offset < cipherText.size(); offset += n) {
        Block block;
        std::copy_n(cipherText.begin() + static_cast<std::ptrdiff_t>(offset), n, block.begin());
        // Kept before the block is deciphered in place, since the next block is XORed with this
        // one's cipher text, not its plain text.
        const Block next = block;
        cipher.DecryptBlock(block);
        for (std::size_t i = 0; i < n; ++i) {
            out[offset + i] = block[i] ^ chain[i];
        }
        chain = next;
    }
    // There is at least one whole block here, so back() exists and a pad of up to 32 bytes cannot
    // reach before the start.
    const std::size_t pad = out.back();
    if (pad == 0 || pad > n) {
        return std::nullopt;
    }
    const bool padValid = std::all_of(out.end() - static_cast<std::ptrdiff_t>(pad), out.end(),
                                      [pad](std::uint8_t b) { return b == pad; });
    if (!padValid) {
        return std::nullopt;
    }
    // Text that was nothing but padding gives an empty vector, which differs from the nullopt of a
    // failure.
    out.resize(out.size() - pad);
    return out;
}

}  // namespace Engine::Crypto
