/*
 * Converts between HSV and RGB by cutting the hue circle into six sectors, and blends colours
 * channel by channel, alpha included. HSVToRGB gives alpha 1, and RGBToHSV ignores alpha.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Color Color::HSVToRGB(float h, float s, float v) {
    // Colour bytes times 1/255 can land a hair above 1; the clamp makes that exactly 1 (and hue 1 is red).
    h = Mathf::Clamp01(h);
    s = Mathf::Clamp01(s);
    v = Mathf::Clamp01(v);
    if (s == 0)
        return {v, v, v, 1};
    const float sector = h * 6.0f;
    const float whole = std::floor(sector);
    const float f = sector - whole;
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    // Hue 1 gives sector 6, which % 6 folds onto 0. Hue 0.5 with s = v = 1 gives sector 3, f = 0
    // and q = 1: cyan (0, 1, 1).
    switch (static_cast<int>(whole) % 6) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float max = std::max({rgb.r, rgb.g, rgb.b});
    const float min = std::min({rgb.r, rgb.g, rgb.b});
    const float range = max - min;
    v = max;
    s = max > 0 ? range / max : 0;
    // Greys and black have no hue; 0 is reported, and the divisions by range are avoided.
    if (range <= 0) {
        h = 0;
        return;
    }
    float sector;
    if (max == rgb.r) {
        // Between magenta and red this is negative: (1, 0, 0.5) gives -0.5, then 5.5, so h is
        // about 0.917.
        sector = (rgb.g - rgb.b) / range;
        if (sector < 0)
            sector += 6;
    } else if (max == rgb.g) {
        sector = 2 + (rgb.b - rgb.r) / range;
    } else {
        sector = 4 + (rgb.r - rgb.g) / range;
    }
    h = sector / 6.0f;
    // A tiny negative sector plus 6 can round to exactly 6; this keeps h below 1.
    if (h >= 1)
        h -= 1;
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace Engine
