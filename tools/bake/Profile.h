#pragma once
// A smooth curve through [z, value] keys: monotone cubic, so it never overshoots between keys (a windscreen
// base stays a crease instead of a bump), held flat beyond the first and last key.

#include "tools/bake/Geometry.h"

#include <vector>

namespace Bake {

class Profile {
public:
    Profile() = default;
    explicit Profile(std::vector<Vec2> keys);
    float At(float z) const;
    float Slope(float z) const;
    bool Empty() const { return keys_.empty(); }
    // The same curve with every value moved by `delta`.
    Profile Shifted(float delta) const;

private:
    std::vector<Vec2> keys_;
    std::vector<float> tangents_;
};

}  // namespace Bake
