/*
 * Gives bounds-checked access to typed fields in a raw span of bytes. Each function goes through
 * Inside, directly or by way of the byte functions, so callers need not check offsets themselves.
 * Nothing is kept between calls.
 */
#pragma once
// Reading and writing the fields of a device's state block: bits, bytes, little-endian 16-bit values and
// floats at byte offsets. A field outside the block reads as zero and is not written.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace Engine::StateBlock {

// The sign is tested before the casts, which would turn -1 into a huge number. In a 28-byte block,
// offset 24 with width 4 fits and offset 25 does not.
inline bool Inside(std::size_t size, int offset, int width) {
    return offset >= 0 && width >= 0 &&
           static_cast<std::size_t>(offset) + static_cast<std::size_t>(width) <= size;
}

inline std::uint8_t GetU8(std::span<const std::byte> s, int offset) {
    return Inside(s.size(), offset, 1) ? static_cast<std::uint8_t>(s[offset]) : 0;
}
inline void SetU8(std::span<std::byte> s, int offset, std::uint8_t value) {
    if (Inside(s.size(), offset, 1))
        s[offset] = static_cast<std::byte>(value);
}
inline std::int8_t GetS8(std::span<const std::byte> s, int offset) {
    return static_cast<std::int8_t>(GetU8(s, offset));
}

// `count` bits (1..8) starting at bit `bit` of the byte at `offset`.
inline std::uint8_t GetBits(std::span<const std::byte> s, int offset, int bit, int count) {
    // Only one byte is read, so bit + count should not exceed 8. Reading 3 bits at bit 2 of
    // 0b10110 gives 0b101.
    const unsigned mask = (1u << count) - 1u;
    return static_cast<std::uint8_t>((GetU8(s, offset) >> bit) & mask);
}
inline void SetBits(std::span<std::byte> s, int offset, int bit, int count, unsigned value) {
    // Neighbouring bits are kept and excess bits of the value dropped: writing 5 into 2 bits
    // stores 1.
    const unsigned mask = ((1u << count) - 1u) << bit;
    const unsigned old = GetU8(s, offset);
    SetU8(s, offset, static_cast<std::uint8_t>((old & ~mask) | ((value << bit) & mask)));
}

inline std::uint16_t GetU16(std::span<const std::byte> s, int offset) {
    return static_cast<std::uint16_t>(GetU8(s, offset) | (GetU8(s, offset + 1) << 8));
}
inline void SetU16(std::span<std::byte> s, int offset, std::uint16_t value) {
    // Checked for both bytes at once, so that a value is never half written.
    if (!Inside(s.size(), offset, 2))
        return;
    SetU8(s, offset, static_cast<std::uint8_t>(value & 0xff));
    SetU8(s, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

inline std::int32_t GetI32(std::span<const std::byte> s, int offset) {
    std::int32_t value = 0;
    // Copied with memcpy because the offset need not be aligned for a 32-bit value.
    if (Inside(s.size(), offset, 4))
        std::memcpy(&value, s.data() + offset, 4);
    return value;
}
inline void SetI32(std::span<std::byte> s, int offset, std::int32_t value) {
    if (Inside(s.size(), offset, 4))
        std::memcpy(s.data() + offset, &value, 4);
}

inline float GetF32(std::span<const std::byte> s, int offset) {
    float value = 0;
    if (Inside(s.size(), offset, 4))
        std::memcpy(&value, s.data() + offset, 4);
    return value;
}
inline void SetF32(std::span<std::byte> s, int offset, float value) {
    if (Inside(s.size(), offset, 4))
        std::memcpy(s.data() + offset, &value, 4);
}

}  // namespace Engine::StateBlock
