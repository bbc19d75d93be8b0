/*
 * Converts colours between float components and the stored bytes, compares paints and fills decal
 * slots. Both colour constructors and the setters go through the same byte rounding, so a colour
 * set either way compares equal byte for byte.
 */
#include "game/Balance/ColorData.h"

#include "engine/math/Mathf.h"
#include "game/Balance/PartDescriptions.h"
#include "game/core/MathExtentions.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// |b - a| below a millionth of the larger magnitude, with a negligible absolute floor.
bool ApproximatelyEqual(float a, float b) {
    // The comparison is strict, so the floor is what makes two zeros equal. At 0.5 the tolerance
    // is about 0.0000005.
    return std::fabs(b - a) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Engine::Mathf::Epsilon * 8);
}

}  // namespace

HSVColor::HSVColor(float h, float s, float b)
    : H(MathExtentions::ToByte01(h)), S(MathExtentions::ToByte01(s)), B(MathExtentions::ToByte01(b)) {}

HSVColor::HSVColor(Engine::Color rgb) {
    float h = 0;
    float s = 0;
    float v = 0;
    // The floats are rounded to bytes next, so converting back with ToRGB can differ slightly from
    // the input.
    Engine::Color::RGBToHSV(rgb, h, s, v);
    *this = HSVColor(h, s, v);
}

float HSVColor::Hue() const {
    return MathExtentions::ToFloat01(H);
}
float HSVColor::Saturation() const {
    return MathExtentions::ToFloat01(S);
}
float HSVColor::Brightness() const {
    return MathExtentions::ToFloat01(B);
}
void HSVColor::SetHue(float value) {
    H = MathExtentions::ToByte01(value);
}
void HSVColor::SetSaturation(float value) {
    S = MathExtentions::ToByte01(value);
}
void HSVColor::SetBrightness(float value) {
    B = MathExtentions::ToByte01(value);
}

Engine::Color HSVColor::ToRGB() const {
    return Engine::Color::HSVToRGB(Hue(), Saturation(), Brightness());
}

bool ColorData::operator==(const ColorData& other) const {
    return C == other.C && ApproximatelyEqual(G, other.G) && ApproximatelyEqual(M, other.M);
}

// Without a decal the slot still keeps its paint, and DID reads the same as for a decal whose
// DecalID is 0.
DecalData::DecalData(const DecalDescription* decal, HSVColor color, float glossValueDecal,
                     float metallicValueDecal)
    : DID(decal != nullptr ? decal->DecalID : 0), CD(color, glossValueDecal, metallicValueDecal) {}

}  // namespace Tarvik
