#pragma once
// The base of the joints. A joint sits on an object with a rigid body and ties it to `ConnectedBody`, or to
// the world when that is none. It is built at the next physics step from the poses the two bodies have
// then, which become its rest pose.
//
// It breaks when the force it carries exceeds `BreakForce` or the torque about its anchor exceeds
// `BreakTorque`: the components of its object get OnJointBreak with that force, and the joint component is
// destroyed at once, so handles to it read none from then on.

#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

#include <limits>

namespace Engine {

namespace Detail {
struct JointEntry;
struct JointSetup;
struct World;
}  // namespace Detail

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    // In the own object's space.
    Vector3 Anchor() const { return anchor_; }
    void SetAnchor(Vector3 anchor);
    Vector3 Axis() const { return axis_; }
    void SetAxis(Vector3 axis);
    // In the connected body's object space (world space without one). With AutoConfigureConnectedAnchor it
    // is taken from where the anchor is when the joint is built.
    Vector3 ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector3 anchor);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    float BreakForce() const { return breakForce_; }  // N
    void SetBreakForce(float force);
    float BreakTorque() const { return breakTorque_; }  // N·m
    void SetBreakTorque(float torque);
    // Whether the two bodies still collide with each other.
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    // The rest orientation. Off: the bodies' relative rotation when the joint is built. On: the two bodies
    // in line, as if this one were turned like the connected body, so the angular limits count from there
    // whatever angle the bodies meet at.
    bool AlignedRest() const { return alignedRest_; }
    void SetAlignedRest(bool on);

    template <class F>
    void Fields(F& f) {
        f("connectedBody", connectedBody_);
        f("anchor", anchor_);
        f("axis", axis_);
        f("connectedAnchor", connectedAnchor_);
        f("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
        f("breakForce", breakForce_);
        f("breakTorque", breakTorque_);
        f("enableCollision", enableCollision_);
        f("alignedRest", alignedRest_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Limits, springs or motions changed: applied to the built joint at the next step.
    void SettingsChanged();
    // Bodies, anchors or axes changed: the joint is built again at the next step.
    void FramesChanged();
    // The joint's degrees of freedom in its own frame (x along `Axis`).
    virtual void Describe(Detail::JointSetup& setup) const = 0;

    static constexpr float Unbreakable = std::numeric_limits<float>::infinity();

private:
    friend struct Detail::World;
    Handle<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::Right();
    Vector3 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    float breakForce_ = Unbreakable;
    float breakTorque_ = Unbreakable;
    bool enableCollision_ = false;
    bool alignedRest_ = false;
    Detail::JointEntry* entry_ = nullptr;
};

}  // namespace Engine
