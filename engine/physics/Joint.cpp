/*
 * Carries joint settings to the physics world. Enabling registers a joint, while disabling and
 * destruction remove it. Setters notify the world in one of two ways: SettingsChanged for limits,
 * springs and motions, which the built joint can take over, and FramesChanged for whatever needs a
 * new build. Describe then turns the stored settings into three linear and three angular axes,
 * with angles converted from degrees to radians. The break thresholds are stored without any
 * notice.
 */
#include "engine/physics/Joint.h"

#include "engine/math/Mathf.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Engine {
namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A range of no width: the axis stays at its rest value.
Detail::JointAxis Locked() {
    return {0, 0};
}

// A lower end above the upper one stands for no limit. Limited cannot produce this pair, because
// it raises the upper end to at least the lower.
Detail::JointAxis Free() {
    return {1, 0};
}

// A limit's spring makes it soft; the limit itself stays where it is.
Detail::JointAxis Limited(float lo, float hi, float bounciness, SoftJointLimitSpring spring) {
    Detail::JointAxis a;
    a.lo = lo;
    // Ends in the wrong order collapse onto the lower one: 0.5 and 0.2 become 0.5 and 0.5, not a
    // free axis.
    a.hi = std::max(lo, hi);
    a.bounce = Mathf::Clamp01(bounciness);
    // A negative spring or damper counts as 0, and a spring of 0 means a hard limit.
    a.limitSpring = std::max(spring.spring, 0.0f);
    a.limitDamper = std::max(spring.damper, 0.0f);
    return a;
}

}  // namespace

// The derived joint is already gone here, so Describe must not be called from this point on. The
// call is also made for a joint that was disabled before or never enabled.
Joint::~Joint() {
    if (auto* world = Detail::World::IfMade())
        world->RemoveJoint(*this);
}

void Joint::OnEnable() {
    Detail::World::Get().AddJoint(*this);
}

void Joint::OnDisable() {
    Detail::World::Get().RemoveJoint(*this);
}

void Joint::SettingsChanged() {
    // False keeps the built joint and with it the rest pose from which its angles count.
    if (auto* world = Detail::World::IfMade())
        world->JointChanged(*this, false);
}

void Joint::FramesChanged() {
    // True has the joint built again from the poses the bodies have at that step, so they become
    // the new rest pose.
    if (auto* world = Detail::World::IfMade())
        world->JointChanged(*this, true);
}

// Null ties the joint to the world.
void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = Handle<Rigidbody>(body);
    FramesChanged();
}

void Joint::SetAnchor(Vector3 anchor) {
    if (!Finite(anchor)) {
        Log::Error("{0} '{1}': the anchor must be finite", TypeName(), GetGameObject().Name());
        return;
    }
    anchor_ = anchor;
    FramesChanged();
}

// Stored as given, without being brought to unit length.
void Joint::SetAxis(Vector3 axis) {
    if (!Finite(axis)) {
        Log::Error("{0} '{1}': the axis must be finite", TypeName(), GetGameObject().Name());
        return;
    }
    axis_ = axis;
    FramesChanged();
}

// Does not switch off the automatic anchor: while that is on, the point is taken from the anchor
// when the joint is built.
void Joint::SetConnectedAnchor(Vector3 anchor) {
    if (!Finite(anchor)) {
        Log::Error("{0} '{1}': the connected anchor must be finite", TypeName(), GetGameObject().Name());
        return;
    }
    connectedAnchor_ = anchor;
    FramesChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigureConnectedAnchor_ = on;
    FramesChanged();
}

void Joint::SetBreakForce(float force) {
    // No comparison with NaN is true, so such a threshold could never be exceeded. Infinity is let
    // through, being the default that never breaks.
    if (std::isnan(force)) {
        Log::Error("{0} '{1}': the break force is not a number", TypeName(), GetGameObject().Name());
        return;
    }
    breakForce_ = force;
}

void Joint::SetBreakTorque(float torque) {
    if (std::isnan(torque)) {
        Log::Error("{0} '{1}': the break torque is not a number", TypeName(), GetGameObject().Name());
        return;
    }
    breakTorque_ = torque;
}

// Goes through a rebuild, so switching this on a moving pair also takes a new rest pose.
void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    FramesChanged();
}

void Joint::SetAlignedRest(bool on) {
    alignedRest_ = on;
    FramesChanged();
}

// Hinge -------------------------------------------------------------------------------------------------

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    SettingsChanged();
}

void HingeJoint::SetLimits(JointLimits limits) {
    limits_ = limits;
    SettingsChanged();
}

void HingeJoint::SetUseSpring(bool on) {
    useSpring_ = on;
    SettingsChanged();
}

void HingeJoint::SetSpring(JointSpring spring) {
    spring_ = spring;
    SettingsChanged();
}

void HingeJoint::Describe(Detail::JointSetup& setup) const {
    // All three linear axes are locked, which pins the anchor and leaves only rotation.
    setup.linear = {Locked(), Locked(), Locked()};
    Detail::JointAxis swing = Free();
    // Limits of -30 and 90 degrees become about -0.52 and 1.57 radians. The empty spring makes
    // them hard.
    if (useLimits_)
        swing = Limited(limits_.min * Mathf::Deg2Rad, limits_.max * Mathf::Deg2Rad, limits_.bounciness, {});
    // Must follow the limits, since Limited replaces the whole axis and would wipe the spring.
    // Both can be on together, and the target is not clamped to the limits.
    if (useSpring_) {
        swing.spring = true;
        swing.stiffness = std::max(spring_.spring, 0.0f);
        swing.damping = std::max(spring_.damper, 0.0f);
        swing.target = spring_.targetPosition * Mathf::Deg2Rad;
    }
    // The free or limited turn goes first because x of the joint's frame lies along `Axis`.
    setup.angular = {swing, Locked(), Locked()};
}

// Configurable ------------------------------------------------------------------------------------------

void ConfigurableJoint::SetSecondaryAxis(Vector3 axis) {
    if (!Finite(axis)) {
        Log::Error("ConfigurableJoint '{0}': the secondary axis must be finite", GetGameObject().Name());
        return;
    }
    secondaryAxis_ = axis;
    FramesChanged();
}

// Changing a motion keeps the rest pose, so an axis can be locked or freed in motion without
// moving the zero of its limits.
void ConfigurableJoint::SetXMotion(ConfigurableJointMotion m) {
    xMotion_ = m;
    SettingsChanged();
}

void ConfigurableJoint::SetYMotion(ConfigurableJointMotion m) {
    yMotion_ = m;
    SettingsChanged();
}

void ConfigurableJoint::SetZMotion(ConfigurableJointMotion m) {
    zMotion_ = m;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularXMotion(ConfigurableJointMotion m) {
    angularXMotion_ = m;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYMotion(ConfigurableJointMotion m) {
    angularYMotion_ = m;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularZMotion(ConfigurableJointMotion m) {
    angularZMotion_ = m;
    SettingsChanged();
}

void ConfigurableJoint::SetLinearLimit(SoftJointLimit limit) {
    linearLimit_ = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetLinearLimitSpring(SoftJointLimitSpring spring) {
    linearLimitSpring_ = spring;
    SettingsChanged();
}

void ConfigurableJoint::SetLowAngularXLimit(SoftJointLimit limit) {
    lowAngularXLimit_ = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetHighAngularXLimit(SoftJointLimit limit) {
    highAngularXLimit_ = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYLimit(SoftJointLimit limit) {
    angularYLimit_ = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularZLimit(SoftJointLimit limit) {
    angularZLimit_ = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularXLimitSpring(SoftJointLimitSpring spring) {
    angularXLimitSpring_ = spring;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYZLimitSpring(SoftJointLimitSpring spring) {
    angularYZLimitSpring_ = spring;
    SettingsChanged();
}

void ConfigurableJoint::Describe(Detail::JointSetup& setup) const {
    // `SecondaryAxis` belongs to this joint type alone, so it is passed on here; anchors and
    // `Axis` are kept in the base and not written by Describe.
    setup.secondaryAxis = secondaryAxis_;
    auto linear = [&](ConfigurableJointMotion m) {
        if (m == ConfigurableJointMotion::Locked)
            return Locked();
        if (m == ConfigurableJointMotion::Free)
            return Free();
        // The absolute value keeps the range centred on 0 for either sign: -2 gives -2..2.
        const float limit = std::fabs(linearLimit_.limit);
        return Limited(-limit, limit, linearLimit_.bounciness, linearLimitSpring_);
    };
    // Takes the two ends apart, because X has its own low and high limits while Y and Z pass a
    // mirrored pair.
    auto angular = [&](ConfigurableJointMotion m, float lo, float hi, float bounciness,
                       SoftJointLimitSpring spring) {
        if (m == ConfigurableJointMotion::Locked)
            return Locked();
        if (m == ConfigurableJointMotion::Free)
            return Free();
        return Limited(lo * Mathf::Deg2Rad, hi * Mathf::Deg2Rad, bounciness, spring);
    };
    setup.linear = {linear(xMotion_), linear(yMotion_), linear(zMotion_)};
    const float y = std::fabs(angularYLimit_.limit);
    const float z = std::fabs(angularZLimit_.limit);
    // With -20 and 45 degrees, X gets about -0.35..0.79 radians. Its bounciness comes from the
    // high limit, and Y and Z share one spring.
    setup.angular = {angular(angularXMotion_, lowAngularXLimit_.limit, highAngularXLimit_.limit,
                             highAngularXLimit_.bounciness, angularXLimitSpring_),
                     angular(angularYMotion_, -y, y, angularYLimit_.bounciness, angularYZLimitSpring_),
                     angular(angularZMotion_, -z, z, angularZLimit_.bounciness, angularYZLimitSpring_)};
}

}  // namespace Engine
