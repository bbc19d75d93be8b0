#pragma once
// Paint records stored in car configurations and content: a colour as three bytes of hue, saturation and
// brightness, a paint with gloss and metallic values, and a decal slot.

#include "engine/math/Color.h"

#include <cstdint>

namespace Tarvik {

class DecalDescription;

struct HSVColor {
    std::uint8_t H = 0;  // 0..255 for a full turn of the colour wheel
    std::uint8_t S = 0;
    std::uint8_t B = 0;  // brightness (value)

    HSVColor() = default;
    // Each of h, s, b in 0..1.
    HSVColor(float h, float s, float b);
    explicit HSVColor(Engine::Color rgb);

    // byte x 0.00392157, so 255 reads a hair above 1; setting rounds clamp01(v) x 255 half to even.
    float Hue() const;
    float Saturation() const;
    float Brightness() const;
    void SetHue(float value);
    void SetSaturation(float value);
    void SetBrightness(float value);

    Engine::Color ToRGB() const;

    bool operator==(const HSVColor&) const = default;

    template <class F>
    void Fields(F& f) {
        f("H", H);
        f("S", S);
        f("B", B);
    }
};

struct ColorData {
    HSVColor C;
    float G = 0;  // gloss
    float M = 0;  // metallic

    ColorData() = default;
    ColorData(HSVColor color, float glossValue, float metallicValue)
        : C(color), G(glossValue), M(metallicValue) {}

    // Equal colour bytes, and gloss and metallic each approximately equal.
    bool operator==(const ColorData& other) const;

    template <class F>
    void Fields(F& f) {
        f("C", C);
        f("G", G);
        f("M", M);
    }
};

// One decal slot of a car.
struct DecalData {
    std::int32_t DID = 0;  // DecalID of the decal in the slot
    ColorData CD;

    DecalData() = default;
    // DID is the decal's DecalID, or 0 without a decal.
    DecalData(const DecalDescription* decal, HSVColor color, float glossValueDecal, float metallicValueDecal);

    bool operator==(const DecalData& other) const { return DID == other.DID && CD == other.CD; }

    template <class F>
    void Fields(F& f) {
        f("DID", DID);
        f("CD", CD);
    }
};

// The paint of a new car and of an empty decal slot: white, half gloss, not metallic.
inline ColorData DefaultPaint() {
    HSVColor white;
    white.B = 255;
    return ColorData(white, 0.5f, 0.0f);
}

}  // namespace Tarvik
