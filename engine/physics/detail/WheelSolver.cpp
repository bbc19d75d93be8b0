#include "engine/physics/detail/WheelSolver.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine::Detail {
namespace {

// The divisor of the slip never falls below these ground speeds (m/s): tiny for the forces, so that a car
// at rest is held exactly; a walking pace for the slips reported to game code, which would flicker at rest.
constexpr float ForceSpeedFloor = 1e-4f;
constexpr float ReportedSpeedFloor = 4;
// Beyond its travel the suspension meets a bump stop this much stiffer and more damped.
constexpr float BumpStopSpring = 10;
constexpr float BumpStopDamper = 3;
// A ray that meets the ground more steeply than this (cosine) gives no contact.
constexpr float MinContactCosine = 0.05f;
constexpr float MinWheelInertia = 1e-6f;
constexpr float RadiansPerSecondToRpm = 60 / (2 * Mathf::Pi);

float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

Quaternion Integrate(Quaternion q, Vector3 w, float h) {
    const Quaternion dq = Quaternion(w.x, w.y, w.z, 0) * q;
    const float k = 0.5f * h;
    return Quaternion(q.x + dq.x * k, q.y + dq.y * k, q.z + dq.z * k, q.w + dq.w * k).Normalized();
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Curve f(|slip|) / |slip|, finite at 0: the tyre force per unit of slip.
[[gnu::always_inline]] inline float CurveRatio(const WheelFrictionCurve& curve, float slip) {
    const float s = std::fabs(slip);
    const float extremum = std::max(curve.extremumSlip, 1e-4f);
    if (s < extremum) {
        // extremumValue·t(2 - t) over s, with t = s / extremumSlip.
        return curve.extremumValue * (2 - s / extremum) / extremum;
    }
    return curve.Evaluate(s) / s;
}

// The force along one axis that, acting over the sub-step h, brings the slip speed u (without this force)
// to where it balances the curve: C·u / (1 + C·h·w), capped at the curve's peak force. C is the curve's
// slope load·stiffness·f(|s|) / (|s|·D) at the slip s the tyre runs at now (with its previous force) and
// its divisor D, the larger of ground and rim speed; `w` is the inverse effective mass along the axis.
[[gnu::always_inline]] inline float ImplicitTyreForce(const WheelFrictionCurve& curve, float load, float u,
                                                      float slip, float groundSpeed, float w, float h) {
    if (!(load > 0) || !(curve.stiffness > 0))
        return 0;
    const float d = std::max(groundSpeed, ForceSpeedFloor);
    const float c = load * curve.stiffness * CurveRatio(curve, slip) / d;
    const float force = c * u / (1 + c * h * w);
    const float cap = load * curve.stiffness * std::max(curve.extremumValue, curve.asymptoteValue);
    return std::clamp(force, -cap, cap);
}

}  // namespace

WheelSolver::Basis WheelSolver::Basis::Of(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)},
            {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)},
            {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)}};
}

WheelSolver::WheelSolver(World& world, Body& body) : world_(world), body_(body), rb_(*body.component) {
    const btRigidBody& b = *body.body;
    com_ = FromBt(b.getWorldTransform().getOrigin());
    rotation_ = FromBt(b.getWorldTransform().getRotation()).Normalized();
    velocity_ = FromBt(b.getLinearVelocity());
    spin_ = FromBt(b.getAngularVelocity());
    inverseMass_ = b.getInvMass();
    inverseInertia_ = FromBt(b.getInvInertiaDiagLocal());
    linearFactor_ = FromBt(b.getLinearFactor());
    angularFactor_ = FromBt(b.getAngularFactor());
    inverseMasses_ = linearFactor_ * inverseMass_;
    Turned();
    wheels_.reserve(body.wheels.size());
    for (ColliderEntry* e : body.wheels) {
        // Only wheel colliders are placed as wheels.
        auto* collider = static_cast<WheelCollider*>(e->collider);
        if (collider == nullptr || e->removed)
            continue;
        Wheel& w = wheels_.emplace_back();
        w.collider = collider;
        Prepare(w);
    }
    // Where the rays reach: the triangles kept near the wheels must cover it.
    if (!wheels_.empty()) {
        btVector3 lo = ToBt(wheels_.front().rayOrigin);
        btVector3 hi = lo;
        for (const Wheel& w : wheels_) {
            for (const Vector3 p : {w.rayOrigin, w.rayOrigin + w.rayDirection * w.reach}) {
                lo.setMin(ToBt(p));
                hi.setMax(ToBt(p));
            }
        }
        body.wheelBoxMin = lo;
        body.wheelBoxMax = hi;
    }
    for (Wheel& w : wheels_)
        FindGround(w);
}

void WheelSolver::Prepare(Wheel& w) {
    const WheelCollider& c = *w.collider;
    const Transform& t = c.GetTransform();
    const Quaternion rotation = t.Rotation();
    const Quaternion steered = rotation * Quaternion::AngleAxis(c.steerAngle_, Vector3::Up());
    const Vector3 up = rotation * Vector3::Up();
    const Vector3 top = t.TransformPoint(c.center_);
    w.radius = c.radius_;
    w.travel = c.suspensionDistance_;
    w.reach = 2 * w.radius + w.travel;
    w.inertia = std::max(0.5f * c.mass_ * w.radius * w.radius, MinWheelInertia);
    const Vector3 origin = top + up * w.radius;
    const Vector3 forcePoint = top - up * w.radius + up * c.forceAppPointDistance_;
    const Quaternion toBody = Quaternion::Inverse(rotation_);
    w.origin = toBody * (origin - com_);
    w.up = toBody * up;
    w.forward = toBody * (steered * Vector3::Forward());
    w.right = toBody * (steered * Vector3::Right());
    w.forcePoint = toBody * (forcePoint - com_);
    w.rayOrigin = origin;
    w.rayDirection = -up;
}

void WheelSolver::FindGround(Wheel& w) {
    World::RayFilter filter;
    filter.layerMask = world_.layerMasks[static_cast<unsigned>(w.collider->GetGameObject().Layer()) & 31u];
    filter.hitTriggers = false;
    filter.ignoreBody = &body_;
    filter.wheelsOf = &body_;
    if (auto hit = world_.CastRay(w.rayOrigin, w.rayDirection, w.reach, filter)) {
        w.hasGround = true;
        w.groundPoint = hit->point;
        w.groundNormal = hit->normal;
        w.ground = hit->collider;
    }
}

void WheelSolver::Turned() {
    basis_ = Basis::Of(rotation_);
    // R·diag(I⁻¹)·Rᵀ, row by row, each row scaled by whether the body may turn about that axis.
    const Vector3 x = basis_.x * inverseInertia_.x;
    const Vector3 y = basis_.y * inverseInertia_.y;
    const Vector3 z = basis_.z * inverseInertia_.z;
    inverseInertiaRows_[0] = (x * basis_.x.x + y * basis_.y.x + z * basis_.z.x) * angularFactor_.x;
    inverseInertiaRows_[1] = (x * basis_.x.y + y * basis_.y.y + z * basis_.z.y) * angularFactor_.y;
    inverseInertiaRows_[2] = (x * basis_.x.z + y * basis_.y.z + z * basis_.z.z) * angularFactor_.z;
}

float WheelSolver::InverseMassAlong(Vector3 lever, Vector3 direction) const {
    const Vector3 arm = Vector3::Cross(lever, direction);
    return Vector3::Dot(Vector3::Scale(direction, inverseMasses_), direction) +
           Vector3::Dot(arm, InverseInertia(arm));
}

void WheelSolver::ApplyImpulse(Vector3 impulse, Vector3 lever) {
    velocity_ += Vector3::Scale(impulse, inverseMasses_);
    spin_ += InverseInertia(Vector3::Cross(lever, impulse));
}

void WheelSolver::Step(float dt) {
    if (wheels_.empty())
        return;
    const Rigidbody::VehicleSubsteps& config = rb_.substeps_;
    const int count =
        std::max(1, velocity_.Magnitude() < config.speedThreshold ? config.stepsBelow : config.stepsAbove);
    const float h = dt / static_cast<float>(count);
    const Vector3 gravity = rb_.useGravity_ ? world_.gravity : Vector3::Zero();
    const float mass = std::max(rb_.mass_, Rigidbody::MinMass);
    const float sprungWeight = mass / static_cast<float>(wheels_.size()) * gravity.Magnitude();
    for (int i = 0; i < count; i++)
        SubStep(h, gravity, sprungWeight, rb_.force_, rb_.torque_);
    if (!Finite(velocity_) || !Finite(spin_)) {
        Log::Error("Vehicle '{0}': its velocity is not a number; it is stopped", rb_.GetGameObject().Name());
        velocity_ = spin_ = Vector3::Zero();
    }
    body_.body->setLinearVelocity(ToBt(velocity_));
    body_.body->setAngularVelocity(ToBt(spin_));
    // The rigid-body steps carry the body on at the final velocities; they start where that ends up at the
    // pose the sub-steps reached, so that the springs' own path is the body's path.
    const float angle = spin_.Magnitude() * dt;
    const Quaternion back = angle > 0
                                ? Quaternion::AngleAxis(-angle * Mathf::Rad2Deg, spin_ / spin_.Magnitude())
                                : Quaternion::Identity();
    btTransform start(ToBt((back * rotation_).Normalized()), ToBt(com_ - velocity_ * dt));
    body_.body->setWorldTransform(start);
    body_.body->setInterpolationWorldTransform(start);
    Publish(dt);
}

void WheelSolver::SubStep(float h, Vector3 gravity, float sprungWeight, Vector3 force, Vector3 torque) {
    velocity_ += Vector3::Scale(gravity, linearFactor_) * h + Vector3::Scale(force, inverseMasses_) * h;
    spin_ += InverseInertia(torque) * h;
    velocity_ = velocity_ / (1 + rb_.drag_ * h);
    spin_ = spin_ / (1 + rb_.angularDrag_ * h);
    // The springs all act on the same state, so that none sees another's push first.
    for (Wheel& w : wheels_)
        Contact(w);
    for (Wheel& w : wheels_)
        w.load = w.contact ? SuspensionLoad(w, sprungWeight) : 0;
    for (Wheel& w : wheels_) {
        if (w.contact)
            ApplyImpulse(w.groundNormal * (w.load * h), w.lever);
    }
    for (Wheel& w : wheels_)
        WarmStart(w, h);
    for (Wheel& w : wheels_)
        Tyre(w, h);
    com_ += velocity_ * h;
    rotation_ = Integrate(rotation_, spin_, h);
    Turned();
}

void WheelSolver::Contact(Wheel& w) {
    WheelCollider& c = *w.collider;
    w.contact = false;
    if (w.hasGround) {
        const Vector3 origin = com_ + basis_ * w.origin;
        const Vector3 n = w.groundNormal;
        w.cosine = Vector3::Dot(basis_ * w.up, n);
        if (w.cosine >= MinContactCosine) {
            // The ray's distance to the ground plane found at the start of the step.
            w.distance = Vector3::Dot(origin - w.groundPoint, n) / w.cosine;
            w.compression = w.reach - w.distance;
            w.contact = w.compression > 0;
        }
        if (w.contact) {
            w.lever = basis_ * w.forcePoint;
            const Vector3 forward = basis_ * w.forward;
            w.forwardDir = (forward - n * Vector3::Dot(forward, n)).Normalized();
            w.sidewaysDir = Vector3::Cross(n, w.forwardDir);
        }
    }
    if (!w.contact) {
        c.forwardForce_ = 0;
        c.sidewaysForce_ = 0;
    }
}

float WheelSolver::SuspensionLoad(const Wheel& w, float sprungWeight) const {
    const JointSpring& s = w.collider->suspensionSpring_;
    const Vector3 pointVelocity = velocity_ + Vector3::Cross(spin_, w.lever);
    const float rate = -Vector3::Dot(pointVelocity, w.groundNormal) / w.cosine;
    float load = sprungWeight + s.spring * (w.compression - s.targetPosition * w.travel) + s.damper * rate;
    if (w.compression > w.travel)
        load += BumpStopSpring * s.spring * (w.compression - w.travel) + BumpStopDamper * s.damper * rate;
    return std::max(0.0f, load);
}

void WheelSolver::WarmStart(Wheel& w, float h) {
    if (!w.contact)
        return;
    WheelCollider& c = *w.collider;
    const WheelFrictionCurve& f = c.forwardFriction_;
    const WheelFrictionCurve& s = c.sidewaysFriction_;
    const float forwardCap =
        w.load * std::max(f.stiffness, 0.0f) * std::max(f.extremumValue, f.asymptoteValue);
    const float sidewaysCap =
        w.load * std::max(s.stiffness, 0.0f) * std::max(s.extremumValue, s.asymptoteValue);
    c.forwardForce_ = std::clamp(c.forwardForce_, -forwardCap, forwardCap);
    c.sidewaysForce_ = std::clamp(c.sidewaysForce_, -sidewaysCap, sidewaysCap);
    ApplyImpulse((w.forwardDir * c.forwardForce_ + w.sidewaysDir * c.sidewaysForce_) * h, w.lever);
}

void WheelSolver::Tyre(Wheel& w, float h) {
    WheelCollider& c = *w.collider;
    const float radius = w.radius;
    const float inertia = w.inertia;
    // Wheel damping acts implicitly: the spin's own resistance is part of its effective inertia.
    const float damped = inertia + h * std::max(c.wheelDampingRate_, 0.0f);
    const float motor = c.motorTorque_;
    const float brake = std::fabs(c.brakeTorque_);
    const float spin = c.spin_;

    if (!w.contact) {
        const float hold = -inertia * spin / h - motor;
        c.spin_ = std::fabs(hold) <= brake ? 0 : (inertia * spin + h * (motor + brake * Sign(hold))) / damped;
        return;
    }

    const Vector3 pointVelocity = velocity_ + Vector3::Cross(spin_, w.lever);
    const float forwardMass = InverseMassAlong(w.lever, w.forwardDir);
    const float sidewaysMass = InverseMassAlong(w.lever, w.sidewaysDir);
    const float forwardBefore = c.forwardForce_;
    const float sidewaysBefore = c.sidewaysForce_;
    // Ground speeds as the tyre runs now (its warm-started force included), and without its own force.
    const float vxNow = Vector3::Dot(pointVelocity, w.forwardDir);
    const float vyNow = Vector3::Dot(pointVelocity, w.sidewaysDir);
    const float groundNow = std::sqrt(vxNow * vxNow + vyNow * vyNow);
    const float vx = vxNow - forwardBefore * h * forwardMass;
    const float vy = vyNow - sidewaysBefore * h * sidewaysMass;

    // Locked first: when the brake can hold the wheel against the motor and the tyre, it stands still.
    // Without a brake only a wheel with nothing turning it can stand, so the locked force is not needed.
    const float unheld = -inertia * spin / h - motor;
    float forward = 0;
    float hold = unheld;
    if (brake > 0 || unheld == 0) {
        const float lockedD = std::max(groundNow, ForceSpeedFloor);
        forward =
            ImplicitTyreForce(c.forwardFriction_, w.load, -vx, -vxNow / lockedD, lockedD, forwardMass, h);
        hold = unheld + forward * radius;
    }
    float newSpin = 0;
    if (std::fabs(hold) > brake) {
        const float free = (inertia * spin + h * (motor + brake * Sign(hold))) / damped;
        const float rim = free * radius;
        const float rimNow = rim - forwardBefore * radius * radius * h / damped;
        const float d = std::max({groundNow, std::fabs(rimNow), ForceSpeedFloor});
        forward = ImplicitTyreForce(c.forwardFriction_, w.load, rim - vx, (rimNow - vxNow) / d, d,
                                    forwardMass + radius * radius / damped, h);
        newSpin = free - forward * radius * h / damped;
    }
    const float sideD = std::max({groundNow, std::fabs(newSpin * radius), ForceSpeedFloor});
    const float sideways =
        -ImplicitTyreForce(c.sidewaysFriction_, w.load, vy, vyNow / sideD, sideD, sidewaysMass, h);
    ApplyImpulse((w.forwardDir * (forward - forwardBefore) + w.sidewaysDir * (sideways - sidewaysBefore)) * h,
                 w.lever);
    c.spin_ = std::isfinite(newSpin) ? newSpin : 0;
    c.forwardForce_ = std::isfinite(forward) ? forward : 0;
    c.sidewaysForce_ = std::isfinite(sideways) ? sideways : 0;
}

void WheelSolver::Publish(float dt) {
    for (Wheel& w : wheels_) {
        WheelCollider& c = *w.collider;
        c.grounded_ = w.contact;
        c.hit_ = WheelHit{};
        if (w.contact) {
            const Vector3 origin = com_ + basis_ * w.origin;
            const Vector3 up = basis_ * w.up;
            const Vector3 pointVelocity = velocity_ + Vector3::Cross(spin_, w.lever);
            const float vx = Vector3::Dot(pointVelocity, w.forwardDir);
            const float vy = Vector3::Dot(pointVelocity, w.sidewaysDir);
            const float rimSpeed = c.spin_ * w.radius;
            const float d = std::max({std::sqrt(vx * vx + vy * vy), std::fabs(rimSpeed), ReportedSpeedFloor});
            c.hit_.point = origin - up * w.distance;
            c.hit_.normal = w.groundNormal;
            c.hit_.forwardDir = w.forwardDir;
            c.hit_.sidewaysDir = w.sidewaysDir;
            c.hit_.force = w.load;
            c.hit_.forwardSlip = (rimSpeed - vx) / d;
            c.hit_.sidewaysSlip = vy / d;
            c.hit_.collider = Handle<Collider>(w.ground != nullptr ? w.ground->collider : nullptr);
            c.travel_ = std::clamp(w.compression, 0.0f, w.travel);
        } else {
            c.travel_ = 0;
        }
        if (!std::isfinite(c.spin_))
            c.spin_ = 0;
        c.spinAngle_ = Mathf::Repeat(c.spinAngle_ + c.spin_ * dt * Mathf::Rad2Deg, 360);
        c.rpm_ = c.spin_ * RadiansPerSecondToRpm;
    }
}

void WheelSolver::Follow(float dt) {
    (void)dt;
    for (Wheel& w : wheels_) {
        WheelCollider& c = *w.collider;
        c.grounded_ = false;
        c.hit_ = WheelHit{};
        c.travel_ = 0;
        c.forwardForce_ = c.sidewaysForce_ = 0;
        if (!w.hasGround)
            continue;
        const Vector3 origin = com_ + basis_ * w.origin;
        const float distance = Vector3::Distance(origin, w.groundPoint);
        if (distance >= w.reach)
            continue;
        c.grounded_ = true;
        c.travel_ = std::clamp(w.reach - distance, 0.0f, w.travel);
        c.hit_.point = w.groundPoint;
        c.hit_.normal = w.groundNormal;
        c.hit_.collider = Handle<Collider>(w.ground != nullptr ? w.ground->collider : nullptr);
    }
}

}  // namespace Engine::Detail
