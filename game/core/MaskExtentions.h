#pragma once
// Layer masks: bit n stands for layer n of the 32 layers.

#include <cstdint>

class MaskExtentions {
public:
    // Layers wrap modulo 32 (layer -1 is bit 31).
    static constexpr bool LayerInMask(std::int32_t mask, int layer) {
        const unsigned bit = static_cast<unsigned>(layer) % 32u;
        return ((static_cast<std::uint32_t>(mask) >> bit) & 1u) != 0;
    }
};
