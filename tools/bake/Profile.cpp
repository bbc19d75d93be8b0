/*
 * Draws a smooth curve through keys, x being the position and y the value. The constructor works
 * out one tangent per key, and At blends the two keys around a position with cubic Hermite
 * weights. Keys must come in strictly ascending x, since the slopes divide by the gaps and At
 * searches forward.
 */
#include "tools/bake/Profile.h"

namespace Bake {

Profile::Profile(std::vector<Vec2> keys) : keys_(std::move(keys)) {
    const size_t n = keys_.size();
    tangents_.assign(n, 0);
    if (n < 2)
        return;
    std::vector<float> d(n - 1);
    for (size_t i = 0; i + 1 < n; ++i)
        d[i] = (keys_[i + 1].y - keys_[i].y) / (keys_[i + 1].x - keys_[i].x);
    tangents_[0] = d[0];
    tangents_[n - 1] = d[n - 2];
    // Slopes of 2 and 4 give a tangent of 3; where the slope changes sign the key is a peak or dip
    // and gets 0, so the curve does not overshoot it.
    for (size_t i = 1; i + 1 < n; ++i)
        tangents_[i] = (d[i - 1] * d[i] <= 0) ? 0 : (d[i - 1] + d[i]) * 0.5f;
    // Fritsch-Carlson: limit the tangents so that each piece stays monotone.
    for (size_t i = 0; i + 1 < n; ++i) {
        if (d[i] == 0) {
            tangents_[i] = tangents_[i + 1] = 0;
            continue;
        }
        const float a = tangents_[i] / d[i], b = tangents_[i + 1] / d[i];
        const float s = a * a + b * b;
        // With d = 1 and tangents 4 and 3, s is 25 and t is 0.6, leaving 2.4 and 1.8.
        if (s > 9) {
            const float t = 3 / std::sqrt(s);
            tangents_[i] = t * a * d[i];
            tangents_[i + 1] = t * b * d[i];
        }
    }
}

float Profile::At(float z) const {
    if (keys_.empty())
        return 0;
    if (z <= keys_.front().x)
        return keys_.front().y;
    if (z >= keys_.back().x)
        return keys_.back().y;
    size_t i = 0;
    // Stops before the end because z is already known to lie below the last key.
    while (z > keys_[i + 1].x)
        ++i;
    const float h = keys_[i + 1].x - keys_[i].x;
    const float t = (z - keys_[i].x) / h;
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * keys_[i].y + (t3 - 2 * t2 + t) * h * tangents_[i] +
           (-2 * t3 + 3 * t2) * keys_[i + 1].y + (t3 - t2) * h * tangents_[i + 1];
}

float Profile::Slope(float z) const {
    const float e = 0.005f;
    return (At(z + e) - At(z - e)) / (2 * e);
}

Profile Profile::Shifted(float delta) const {
    std::vector<Vec2> keys = keys_;
    for (Vec2& k : keys)
        k.y += delta;
    return Profile(std::move(keys));
}

}  // namespace Bake
