#pragma once
// A hinge: the body turns about `Axis` through `Anchor`, optionally within limits and pulled towards a
// target angle by a spring.

#include "engine/physics/Joint.h"
#include "engine/physics/JointTypes.h"

namespace Engine {

class HingeJoint : public Joint {
    ENGINE_COMPONENT(HingeJoint)

public:
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointLimits Limits() const { return limits_; }
    void SetLimits(JointLimits limits);
    bool UseSpring() const { return useSpring_; }
    void SetUseSpring(bool on);
    JointSpring Spring() const { return spring_; }
    void SetSpring(JointSpring spring);

    template <class F>
    void Fields(F& f) {
        Joint::Fields(f);
        f("useLimits", useLimits_);
        f("limits", limits_);
        f("useSpring", useSpring_);
        f("spring", spring_);
    }

protected:
    void Describe(Detail::JointSetup& setup) const override;

private:
    bool useLimits_ = false;
    JointLimits limits_;
    bool useSpring_ = false;
    JointSpring spring_;
};

}  // namespace Engine
