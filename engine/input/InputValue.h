#pragma once
// The value of a control, a binding or an action: one to four floats. A button or axis has one, a stick or
// pointer position two, an acceleration three, an orientation four.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <array>
#include <cmath>

namespace Engine {

struct InputValue {
    std::array<float, 4> v{};
    int size = 1;  // number of components that carry meaning

    constexpr InputValue() = default;
    constexpr explicit InputValue(float x) : v{x, 0, 0, 0}, size(1) {}
    constexpr InputValue(Vector2 p) : v{p.x, p.y, 0, 0}, size(2) {}
    constexpr InputValue(Vector3 p) : v{p.x, p.y, p.z, 0}, size(3) {}
    constexpr InputValue(Quaternion q) : v{q.x, q.y, q.z, q.w}, size(4) {}

    // The zero value with `components` components.
    static constexpr InputValue Zero(int components) {
        InputValue value;
        value.size = components;
        return value;
    }

    // |x| for one component, the length otherwise; an orientation counts as actuated when it is not zero.
    float Magnitude() const {
        if (size <= 1)
            return std::fabs(v[0]);
        float sum = 0;
        for (int i = 0; i < size; i++)
            sum += v[i] * v[i];
        return std::sqrt(sum);
    }

    // One float: the value itself, or the length of a vector.
    float AsFloat() const { return size <= 1 ? v[0] : Magnitude(); }
    Vector2 AsVector2() const { return {v[0], v[1]}; }
    Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    Quaternion AsQuaternion() const { return {v[0], v[1], v[2], v[3]}; }

    bool operator==(const InputValue& o) const {
        if (size != o.size)
            return false;
        for (int i = 0; i < size; i++) {
            if (v[i] != o.v[i])
                return false;
        }
        return true;
    }
};

}  // namespace Engine
