// Joints in the library's world: built from the bodies' poses when first needed, limits and springs applied
// in place, and broken when the force or torque they carry is too large.

#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Engine::Detail {
namespace {

Pose ObjectPose(const Body& b) {
    return b.truePose;
}

// Run when a constraint is built and after each break check, so a joint the solver skips reads as
// carrying no load instead of its last one.
void ZeroFeedback(btJointFeedback& f) {
    f.m_appliedForceBodyA.setZero();
    f.m_appliedTorqueBodyA.setZero();
    f.m_appliedForceBodyB.setZero();
    f.m_appliedTorqueBodyB.setZero();
}

// A frame whose x is `axis` and whose y is `secondary` made perpendicular to it.
Quaternion JointFrame(Vector3 axis, Vector3 secondary) {
    Vector3 x = axis.Normalized();
    if (x == Vector3::Zero())
        x = Vector3::Right();
    Vector3 y = (secondary - x * Vector3::Dot(secondary, x)).Normalized();
    // A secondary axis that is zero or parallel to x leaves nothing here, so one well away from x
    // is picked. With axis (0, 2, 0) and secondary (0, 1, 0), x.y is 1, so Forward is used: y
    // becomes (0, 0, 1) and z (1, 0, 0).
    if (y == Vector3::Zero()) {
        const Vector3 other = std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Forward();
        y = (other - x * Vector3::Dot(other, x)).Normalized();
    }
    const Vector3 z = Vector3::Cross(x, y);
    return Quaternion::LookRotation(z, y);
}

}  // namespace

Body* World::SimulatedBody(const Rigidbody* rb) {
    if (rb == nullptr || rb->body_ == nullptr || rb->body_->removed || !rb->body_->body)
        return nullptr;
    return rb->body_;
}

void World::DropConstraint(JointEntry& j) {
    if (j.constraint) {
        // The world keeps a raw pointer, so the constraint has to leave it before it is freed.
        dynamics->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
}

void World::SyncJoints() {
    for (auto it = joints.begin(); it != joints.end();) {
        JointEntry& j = *it->second;
        if (j.removed || j.joint == nullptr) {
            DropConstraint(j);
            it = joints.erase(it);
            continue;
        }
        ++it;
        // CheckJointBreaks has dropped this constraint; it must not be built again while the joint
        // waits for DispatchJointBreaks to destroy it.
        if (j.broken)
            continue;
        Joint& joint = *j.joint;
        Body* own = SimulatedBody(joint.GetGameObject().GetComponent<Rigidbody>());
        Rigidbody* connectedComponent = joint.ConnectedBody();
        Body* connected = SimulatedBody(connectedComponent);
        // A joint that names no connected Rigidbody is tied to the world and goes on. One that
        // names a Rigidbody not being simulated waits without a constraint; its frames are kept,
        // so it can come back with its old rest pose.
        if (own == nullptr || (connectedComponent != nullptr && connected == nullptr) || own == connected) {
            DropConstraint(j);
            continue;
        }
        if (j.constraint && (own != j.own || connected != j.connected))
            j.framesDirty = true;
        // A moved centre of mass also forces a rebuild, because the constraint's frames are
        // measured from it. The rest pose is retaken only if framesDirty is set.
        if (j.framesDirty || !j.constraint || !(j.ownCom == own->com) ||
            (connected != nullptr && !(j.connectedCom == connected->com))) {
            j.own = own;
            j.connected = connected;
            BuildJoint(j);
        } else if (j.settingsDirty) {
            ApplyJointSettings(j);
        }
    }
}

// Works in two stages: frames in each object's own axes, retaken only when framesDirty is set,
// then the same frames shifted to the centres of mass for the library. j.own must be set; a null
// j.connected means the world.
void World::BuildJoint(JointEntry& j) {
    DropConstraint(j);
    Joint& joint = *j.joint;
    Body& own = *j.own;
    if (j.framesDirty) {
        // The rest pose is the pose the bodies have now.
        JointSetup setup;
        joint.Describe(setup);
        const Pose ownPose = ObjectPose(own);
        const Transform& ownTransform = own.component->GetTransform();
        // The anchor goes to world space through the Transform and back through the pose, so
        // ownFrame holds it in the pose's axes, which carry no scale.
        const Vector3 worldAnchor = ownTransform.TransformPoint(joint.anchor_);
        j.ownFrame = {ownPose.Inverse() * worldAnchor, JointFrame(joint.axis_, setup.secondaryAxis)};
        const Pose worldFrame = ownPose * j.ownFrame;
        if (j.connected != nullptr) {
            const Pose connectedPose = ObjectPose(*j.connected);
            const Transform& connectedTransform = j.connected->component->GetTransform();
            Vector3 anchor = worldFrame.position;
            if (joint.autoConfigureConnectedAnchor_) {
                joint.connectedAnchor_ = connectedTransform.InverseTransformPoint(worldFrame.position);
            } else {
                anchor = connectedTransform.TransformPoint(joint.connectedAnchor_);
            }
            // In line, the connected frame has the orientation this frame has in its own object.
            j.connectedFrame = {connectedPose.Inverse() * anchor,
                                joint.alignedRest_
                                    ? j.ownFrame.rotation
                                    : Quaternion::Inverse(connectedPose.rotation) * worldFrame.rotation};
        } else {
            // Without a connected body, connectedAnchor_ and connectedFrame are in world space.
            if (joint.autoConfigureConnectedAnchor_)
                joint.connectedAnchor_ = worldFrame.position;
            j.connectedFrame = {joint.connectedAnchor_, worldFrame.rotation};
        }
        j.framesDirty = false;
    }
    j.ownCom = own.com;
    // The library puts a body's origin at its centre of mass. With com (0, 0.5, 0), an ownFrame
    // position of (0, 1, 0) becomes (0, 0.5, 0).
    const btTransform frameA = ToBt(Pose{-own.com, Quaternion::Identity()} * j.ownFrame);
    btTransform frameB;
    btRigidBody* bodyB = &btTypedConstraint::getFixedBody();
    if (j.connected != nullptr) {
        j.connectedCom = j.connected->com;
        frameB = ToBt(Pose{-j.connected->com, Quaternion::Identity()} * j.connectedFrame);
        bodyB = j.connected->body.get();
    } else {
        frameB = ToBt(j.connectedFrame);
    }
    j.constraint =
        std::make_unique<btGeneric6DofSpring2Constraint>(*own.body, *bodyB, frameA, frameB, RO_XYZ);
    ZeroFeedback(j.feedback);
    // The constraint keeps a pointer to the feedback inside this entry, so the entry must stay in
    // place as long as the constraint lives.
    j.constraint->setJointFeedback(&j.feedback);
    ApplyJointSettings(j);
    // The library's flag turns collisions between the two bodies off, hence the negation.
    dynamics->addConstraint(j.constraint.get(), !joint.enableCollision_);
}

void World::ApplyJointSettings(JointEntry& j) {
    j.settingsDirty = false;
    j.softLimits.clear();
    if (!j.constraint)
        return;
    JointSetup setup;
    j.joint->Describe(setup);
    // The library measures positions of the connected frame from this one (signs swapped against ours)
    // and angles of this body as ours do.
    auto apply = [&](int index, const JointAxis& a, float sign) {
        btGeneric6DofSpring2Constraint& c = *j.constraint;
        // The library takes lo below hi as a range, equal values as locked and lo above hi as
        // free. So a locked axis never becomes soft, and the limits (1, 0) free a soft one for
        // PushSoftLimits to handle.
        const bool limited = a.lo < a.hi;
        if (limited && a.limitSpring > 0) {
            // A soft limit is a spring beyond the limit, pushed by hand each rigid-body step.
            c.setLimit(index, 1, 0);
            j.softLimits.push_back({index, a.lo, a.hi, a.limitSpring, a.limitDamper});
        } else if (sign < 0) {
            // Mirroring also swaps the ends: -1 to 3 becomes -3 to 1.
            c.setLimit(index, -a.hi, -a.lo);
        } else {
            c.setLimit(index, a.lo, a.hi);
        }
        c.setBounce(index, a.bounce);
        // Set when false too, so a spring switched off in the settings stops acting on an existing
        // constraint.
        c.enableSpring(index, a.spring);
        if (a.spring) {
            c.setStiffness(index, a.stiffness);
            c.setDamping(index, a.damping);
            c.setEquilibriumPoint(index, sign * a.target);
        }
    };
    for (int i = 0; i < 3; i++) {
        apply(i, setup.linear[static_cast<std::size_t>(i)], -1);
        apply(i + 3, setup.angular[static_cast<std::size_t>(i)], 1);
    }
}

void World::PushSoftLimits() {
    for (auto& [serial, entry] : joints) {
        JointEntry& j = *entry;
        if (!j.constraint || j.softLimits.empty())
            continue;
        btGeneric6DofSpring2Constraint& c = *j.constraint;
        // Brings pivots, axes and angles up to the bodies' present poses; without it the push
        // would follow older ones.
        c.calculateTransforms();
        btRigidBody& a = c.getRigidBodyA();
        btRigidBody& b = c.getRigidBodyB();
        const btVector3 pivotA = c.getCalculatedTransformA().getOrigin();
        const btVector3 pivotB = c.getCalculatedTransformB().getOrigin();
        const btVector3 leverA = pivotA - a.getCenterOfMassPosition();
        const btVector3 leverB = pivotB - b.getCenterOfMassPosition();
        for (const JointEntry::SoftLimit& s : j.softLimits) {
            const bool linear = s.index < 3;
            const btVector3 axis =
                linear ? c.getCalculatedTransformA().getBasis().getColumn(s.index) : c.getAxis(s.index - 3);
            // This body's coordinate along the axis, and how fast it changes.
            float q = 0;
            float rate = 0;
            if (linear) {
                q = (pivotA - pivotB).dot(axis);
                rate = (a.getVelocityInLocalPoint(leverA) - b.getVelocityInLocalPoint(leverB)).dot(axis);
            } else {
                q = c.getAngle(s.index - 3);
                rate = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
            }
            // Signed distance past the range, 0 inside it: with lo -1 and hi 2, a q of 2.5 gives
            // 0.5 and one of -1.5 gives -0.5.
            const float beyond = q > s.hi ? q - s.hi : (q < s.lo ? q - s.lo : 0);
            if (beyond == 0)
                continue;
            // Damping acts only beyond the limit. With spring 100, damper 10, beyond 0.5 and rate
            // 1, the push is -60 along the axis.
            const btVector3 push = axis * -(s.spring * beyond + s.damper * rate);
            if (linear) {
                a.applyForce(push, leverA);
                b.applyForce(-push, leverB);
            } else {
                a.applyTorque(push);
                b.applyTorque(-push);
            }
        }
    }
}

// Reads what the solver left in the feedback, so it belongs after a rigid-body step. It calls no
// hooks; broken joints are queued for DispatchJointBreaks.
void World::CheckJointBreaks() {
    for (auto& [id, entry] : joints) {
        JointEntry& j = *entry;
        if (!j.constraint || j.joint == nullptr)
            continue;
        const Vector3 force = FromBt(j.feedback.m_appliedForceBodyA);
        // The torque about the anchor: what the body gets beyond the lever of the force about its centre.
        const Vector3 anchor =
            FromBt(j.own->body->getWorldTransform() * j.constraint->getFrameOffsetA().getOrigin());
        const Vector3 lever = anchor - FromBt(j.own->body->getWorldTransform().getOrigin());
        // With lever (1, 0, 0), force (0, 10, 0) and a feedback torque of (0, 0, 12), the lever
        // accounts for (0, 0, 10) and (0, 0, 2) is left.
        const Vector3 torque = FromBt(j.feedback.m_appliedTorqueBodyA) - Vector3::Cross(lever, force);
        ZeroFeedback(j.feedback);
        const float f = force.Magnitude();
        // A load equal to the threshold holds. The force is what gets reported, even when the
        // torque broke the joint.
        if (f > j.joint->breakForce_ || torque.Magnitude() > j.joint->breakTorque_) {
            DropConstraint(j);
            j.broken = true;
            brokenJoints.push_back({Handle<Joint>(j.joint), f});
        }
    }
}

void World::DispatchJointBreaks() {
    // Taken out first, so a break queued while the hooks run waits for the next call.
    const auto broken = std::move(brokenJoints);
    brokenJoints.clear();
    for (const BrokenJoint& b : broken) {
        Joint* joint = b.joint.Get();
        if (joint == nullptr)
            continue;
        std::vector<Handle<Component>> receivers;
        for (const auto& c : joint->GetGameObject().Components())
            receivers.emplace_back(c.get());
        for (const Handle<Component>& h : receivers) {
            // An earlier hook may have destroyed or disabled this component, so it is looked up
            // just before its call.
            Component* c = h.Get();
            if (c == nullptr || !c->IsActiveAndEnabled())
                continue;
            try {
                c->OnJointBreak(b.force);
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
        }
        // A broken joint is gone at once: handles to it read none from here on.
        if (Joint* still = b.joint.Get())
            DestroyImmediate(still);
    }
}

}  // namespace Engine::Detail
