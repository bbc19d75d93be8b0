#pragma once
// Linear RGBA colours in 0..1 and HSV conversion.

namespace Engine {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // h, s, v in 0..1; inputs a hair above 1 (1.0000002 from a byte times 0.00392157) are accepted as 1.
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    static Color Lerp(Color a, Color b, float t);
};

}  // namespace Engine
