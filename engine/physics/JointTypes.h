#pragma once
// Small value records of the joints and the wheel collider.

namespace Engine {

// A spring towards a target: force (or torque) = spring × (target - position) - damper × speed.
struct JointSpring {
    float spring = 0;          // N/m or N·m/rad
    float damper = 0;          // N·s/m or N·m·s/rad
    float targetPosition = 0;  // degrees on a hinge; 0..1 of the travel on a wheel collider
    template <class F>
    void Fields(F& f) {
        f("spring", spring);
        f("damper", damper);
        f("targetPosition", targetPosition);
    }
};

// The swing range of a hinge, in degrees.
struct JointLimits {
    float min = 0;
    float max = 0;
    float bounciness = 0;  // 0..1
    template <class F>
    void Fields(F& f) {
        f("min", min);
        f("max", max);
        f("bounciness", bounciness);
    }
};

// One limit of a configurable joint: metres for the linear limit, degrees for the angular ones.
struct SoftJointLimit {
    float limit = 0;
    float bounciness = 0;  // 0..1
    template <class F>
    void Fields(F& f) {
        f("limit", limit);
        f("bounciness", bounciness);
    }
};

// Makes a limit soft: a spring of 0 is a hard limit.
struct SoftJointLimitSpring {
    float spring = 0;
    float damper = 0;
    template <class F>
    void Fields(F& f) {
        f("spring", spring);
        f("damper", damper);
    }
};

enum class ConfigurableJointMotion { Locked, Limited, Free };

}  // namespace Engine
