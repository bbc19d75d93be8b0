/*
 * Stores the settings of the joint and hands them on as a whole through Describe, which picks out
 * the values that the chosen motions need. The setters store a value and then notify the world
 * through the base class: the secondary axis asks for a rebuild, the rest only for new settings on
 * the built joint. All motions start out free, so a new joint holds nothing until some are
 * changed.
 */
#pragma once
// A joint with six degrees of freedom, each locked, limited or free. Its frame has x along `Axis`, y along
// `SecondaryAxis` (made perpendicular) and z across both. The linear limit is the same distance along every
// limited axis; it may change every step (a coupling that pulls in). Angular limits are in degrees.

#include "engine/physics/Joint.h"
#include "engine/physics/JointTypes.h"

namespace Engine {

class ConfigurableJoint : public Joint {
    ENGINE_COMPONENT(ConfigurableJoint)

public:
    Vector3 SecondaryAxis() const { return secondaryAxis_; }
    // Part of the joint's frame, so a change builds the joint again and takes a new rest pose. A
    // non-finite axis is logged and refused.
    void SetSecondaryAxis(Vector3 axis);

    ConfigurableJointMotion XMotion() const { return xMotion_; }
    // The limits and their springs count only for axes set to Limited; they are kept while an axis
    // is locked or free.
    void SetXMotion(ConfigurableJointMotion m);
    ConfigurableJointMotion YMotion() const { return yMotion_; }
    void SetYMotion(ConfigurableJointMotion m);
    ConfigurableJointMotion ZMotion() const { return zMotion_; }
    void SetZMotion(ConfigurableJointMotion m);
    ConfigurableJointMotion AngularXMotion() const { return angularXMotion_; }
    void SetAngularXMotion(ConfigurableJointMotion m);
    ConfigurableJointMotion AngularYMotion() const { return angularYMotion_; }
    void SetAngularYMotion(ConfigurableJointMotion m);
    ConfigurableJointMotion AngularZMotion() const { return angularZMotion_; }
    void SetAngularZMotion(ConfigurableJointMotion m);

    SoftJointLimit LinearLimit() const { return linearLimit_; }
    // The sign is dropped: 2 and -2 both allow 2 metres either way.
    void SetLinearLimit(SoftJointLimit limit);
    SoftJointLimitSpring LinearLimitSpring() const { return linearLimitSpring_; }
    void SetLinearLimitSpring(SoftJointLimitSpring spring);
    SoftJointLimit LowAngularXLimit() const { return lowAngularXLimit_; }
    // The two X limits keep their signs, unlike those of Y and Z, so the range can be lopsided:
    // -20 and 45 allow 20 degrees one way and 45 the other.
    void SetLowAngularXLimit(SoftJointLimit limit);
    SoftJointLimit HighAngularXLimit() const { return highAngularXLimit_; }
    // The bounciness of the whole X range is taken from this limit.
    void SetHighAngularXLimit(SoftJointLimit limit);
    SoftJointLimit AngularYLimit() const { return angularYLimit_; }  // ± this
    void SetAngularYLimit(SoftJointLimit limit);
    SoftJointLimit AngularZLimit() const { return angularZLimit_; }  // ± this
    void SetAngularZLimit(SoftJointLimit limit);
    SoftJointLimitSpring AngularXLimitSpring() const { return angularXLimitSpring_; }
    void SetAngularXLimitSpring(SoftJointLimitSpring spring);
    SoftJointLimitSpring AngularYZLimitSpring() const { return angularYZLimitSpring_; }
    // One spring serves both the Y and the Z limit.
    void SetAngularYZLimitSpring(SoftJointLimitSpring spring);

    template <class F>
    void Fields(F& f) {
        // The base fields go first, so the visitor meets them before the ones of this class.
        Joint::Fields(f);
        f("secondaryAxis", secondaryAxis_);
        f("xMotion", xMotion_);
        f("yMotion", yMotion_);
        f("zMotion", zMotion_);
        f("angularXMotion", angularXMotion_);
        f("angularYMotion", angularYMotion_);
        f("angularZMotion", angularZMotion_);
        f("linearLimit", linearLimit_);
        f("linearLimitSpring", linearLimitSpring_);
        f("lowAngularXLimit", lowAngularXLimit_);
        f("highAngularXLimit", highAngularXLimit_);
        f("angularYLimit", angularYLimit_);
        f("angularZLimit", angularZLimit_);
        f("angularXLimitSpring", angularXLimitSpring_);
        f("angularYZLimitSpring", angularYZLimitSpring_);
    }

protected:
    void Describe(Detail::JointSetup& setup) const override;

private:
    // Perpendicular to the default `Axis`, which is Right, so the default frame lines up with the
    // object's axes.
    Vector3 secondaryAxis_ = Vector3::Up();
    ConfigurableJointMotion xMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion_ = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion_ = ConfigurableJointMotion::Free;
    // The limit starts at 0: an axis switched to Limited before this is set has a range of no
    // width, and only a limit spring lets it give.
    SoftJointLimit linearLimit_;
    SoftJointLimitSpring linearLimitSpring_;
    SoftJointLimit lowAngularXLimit_;
    SoftJointLimit highAngularXLimit_;
    SoftJointLimit angularYLimit_;
    SoftJointLimit angularZLimit_;
    SoftJointLimitSpring angularXLimitSpring_;
    SoftJointLimitSpring angularYZLimitSpring_;
};

}  // namespace Engine
