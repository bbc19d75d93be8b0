/*
 * Measures a vehicle's motion from its rigid body and corrects its flight and drag at each physics
 * step. FixedUpdate refreshes speed, slide angle and ground contact first, because AirControl and
 * SlipStream work from those values. AirControl also depends on the contact time stored by the
 * collision callbacks, and SlipStream on the drag saved in Awake. With a race controller Awake
 * also finds a driver and measures the bounds; without one it constrains the body and disables the
 * component.
 */
#include "game/vehicle/VehicleController.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Balance/B.h"
#include "game/Balance/LayerSettings.h"
#include "game/input/UserInput.h"
#include "game/race/GameController.h"
#include "game/race/ai/BaseAIControl.h"
#include "game/settings/GameSettings.h"
#include "game/vehicle/Wheel.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

float Clamp01(float v) {
    // NaN reads as 0: nothing from content may carry one into the body.
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}

// Unit vector, or zero for a vector too short to have a direction.
Engine::Vector3 SafeNormalized(Engine::Vector3 v) {
    const float m = v.Magnitude();
    return m > 1e-5f ? v / m : Engine::Vector3::Zero();
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

void VehicleController::Serialize(Engine::Archive& ar) {
    Engine::SerializeFields(ar, *this);
}

ICarControl* VehicleController::CarControl() const {
    return _CarControl.Get();
}

void VehicleController::SetCarControl(ICarControl* port) {
    Engine::Object* old = _CarControl.GetObject();
    auto* next = dynamic_cast<Engine::Object*>(port);
    // Setting the same port again gives old == next, so the driver in use is not destroyed. The
    // comparison is made on Engine::Object pointers, and next is also what gets stored, so a port
    // has to be an Engine::Object too.
    if (old && old != next) {
        // Only a driver component is removed with its port; any other port merely stops being read.
        if (dynamic_cast<Tarvik::UserInput*>(old) || dynamic_cast<BaseAIControl*>(old))
            Engine::Destroy(old);
    }
    if (port) {
        IsAI = dynamic_cast<BaseAIControl*>(port) != nullptr;
        _CarControl = next;
        UserInput = dynamic_cast<Tarvik::UserInput*>(port);
    } else {
        IsAI = false;
        _CarControl = nullptr;
        UserInput.Reset();
    }
}

Engine::Vector3 VehicleController::SpawnOffset() const {
    auto* wheel = Wheels.empty() ? nullptr : Wheels.front().Get();
    if (!wheel)
        return {};
    auto* collider = wheel->WheelCollider.Get();
    const float radius = collider ? collider->Radius() : 0.0f;
    // With radius 0.35 and the first wheel's centre at local height 0.3, the lift is 0.35 - 0.3 +
    // 0.1 = 0.15. That puts the wheel centre 0.45 above the start point and its lowest point 0.1
    // clear of it.
    return {0, radius - wheel->GetTransform().LocalPosition().y + 0.1f, 0};
}

float VehicleController::SpeedInHour() const {
    return SettingsProfile::Game::EnumMeasurementSystem() == MeasurementSystem::Mile
               ? CurrentSpeed * 2.2369363f
               : CurrentSpeed * 3.6f;
}

int VehicleController::VehicleDirection() const {
    if (CurrentSpeed < 1 || !RB)
        return 0;
    // The sign of the velocity along the nose decides, so a purely sideways slide, with a product
    // of 0, counts as forwards.
    return Engine::Vector3::Dot(RB->Velocity(), GetTransform().Forward()) >= 0 ? 1 : -1;
}

bool VehicleController::VehicleIsVisible() {
    return false;
}

void VehicleController::ResetVehicle() {
    // Only the heading survives; pitch and roll are dropped so that a rolled car comes back
    // upright. The reset hooks run last, after the velocities are cleared and the new pose is set.
    const float yaw = GetTransform().EulerAngles().y;
    const Engine::Vector3 position = GetTransform().Position() + Engine::Vector3::Up() * 2;
    const Engine::Quaternion upright = Engine::Quaternion::AngleAxis(yaw, Engine::Vector3::Up());
    if (RB) {
        RB->SetVelocity({});
        RB->SetAngularVelocity({});
        RB->SetPosition(position);
        RB->SetRotation(upright);
    } else {
        GetTransform().SetPositionAndRotation(position, upright);
    }
    ResetVehicleAction.SafeInvoke();
}

float VehicleController::HorizontalVelocityAngle(Engine::Vector3 velocity, Engine::Vector3 forward) {
    velocity.y = 0;
    forward.y = 0;
    if (velocity.SqrMagnitude() < 1)
        return 0;
    // A nose pointing straight up or down has no horizontal part left once y is cleared, so there
    // is no angle to measure.
    if (velocity.Magnitude() * forward.Magnitude() < 1e-15f)
        return 0;
    // atan2 of the turn from forward to velocity: exact at 0 and 180 where an arc cosine would leave its
    // domain by rounding. Seen from above, x right and z forward, clockwise is positive.
    const float cross = forward.z * velocity.x - forward.x * velocity.z;
    // Facing (0, 0, 1) and moving along (1, 0, 1), cross and dot are both 1 and the result is 45
    // degrees, a slide to the right.
    const float dot = forward.x * velocity.x + forward.z * velocity.z;
    if (cross == 0 && dot < 0)
        return -180.0f;  // exactly backwards, whatever the sign of the zero
    return std::atan2(cross, dot) * Engine::Mathf::Rad2Deg;
}

float VehicleController::SlipStreamDragFactor(float hitDistance, float speed) {
    if (!(speed > 0))
        return 1;
    // At 40 m/s a car 10 m ahead gives 0.5 + 0.5 * 0.25 = 0.625 of the normal drag; from 40 m on
    // the factor stays at 1.
    return 0.5f + 0.5f * Clamp01(hitDistance / speed);
}

void VehicleController::Awake() {
    RB = GetGameObject().GetComponent<Engine::Rigidbody>();
    if (GameController::Instance()) {
        if (RB) {
            AwakeMass = RB->Mass();
            AwakeDrag = RB->Drag();
            if (COM)
                RB->SetCenterOfMass(COM->GetTransform().LocalPosition());
        }
        // A driver set before Awake is kept. Otherwise the first component found that implements
        // the port wins, so with several of them the component order decides.
        if (!_CarControl) {
            for (auto* component : GetGameObject().GetComponents<Engine::Component>()) {
                if (auto* port = dynamic_cast<ICarControl*>(component)) {
                    SetCarControl(port);
                    break;
                }
            }
        }
        MeasureBounds();
        return;
    }
    // Showroom: the car may settle on its springs but neither slide nor turn.
    SetEnabled(false);
    if (RB) {
        using C = Engine::RigidbodyConstraints;
        RB->SetConstraints(C::FreezePositionX | C::FreezePositionZ | C::FreezeRotation);
        RB->SetDrag(10);
        RB->SetAngularDrag(10);
        AwakeMass = RB->Mass();
        AwakeDrag = RB->Drag();
    }
}

void VehicleController::MeasureBounds() {
    auto& t = GetTransform();
    const Engine::Quaternion saved = t.Rotation();
    // Renderer boxes follow the world axes, so a turned car would measure too large: a 2 by 4 body
    // at 45 degrees would span about 4.24 both ways. Measuring unrotated makes the extents match
    // the car's own axes, and the centre has to be converted before the rotation is restored.
    t.SetRotation(Engine::Quaternion::Identity());
    auto renderers = GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>();
    if (!renderers.empty()) {
        Engine::Bounds box = renderers.front()->Bounds();
        for (auto* r : renderers)
            box.Encapsulate(r->Bounds());
        box.center = t.InverseTransformPoint(box.center);
        Bounds = box;
        const Engine::Vector3 size = box.Size();
        Size = std::max({size.x, size.y, size.z});
    }
    t.SetRotation(saved);
}

void VehicleController::Start() {}

void VehicleController::FixedUpdate() {
    // Without a body nothing below runs, and the speed, angle and ground fields keep their last
    // values.
    if (!RB)
        return;
    const Engine::Vector3 velocity = RB->Velocity();
    CurrentSpeed = velocity.Magnitude();
    CurrentSpeedNorm = Clamp01(CurrentSpeed / 100);
    // The old angle has to be saved before the next line overwrites it.
    PrevVelocityAngle = VelocityAngle;
    VelocityAngle = HorizontalVelocityAngle(velocity, GetTransform().Forward());

    // One touching wheel counts as grounded, so flight steering needs every wheel off the ground
    // as well as more than 5 m/s.
    VehicleIsGrounded = AnyWheelGrounded();
    if (VehicleIsGrounded)
        LastGroundedTime = Engine::Time::TimeSinceLevelLoad();
    else if (CurrentSpeed > 5)
        AirControl();
    SlipStream();
}

void VehicleController::AirControl() {
    auto& t = GetTransform();
    // This is the flight direction in the car's own axes. A value of (0.2, -0.5, ...) asks for 2.5
    // rad/s of pitch and 0.6 of yaw; the roll target is 0, so the blend also damps any roll.
    const Engine::Vector3 d = t.InverseTransformDirection(SafeNormalized(RB->Velocity()));
    // Pitch toward the flight path, yaw into a sideways flight.
    const Engine::Vector3 target = t.TransformDirection({d.y * -5, d.x * 3, 0});
    const float sinceContact = Clamp01(Engine::Time::TimeSinceLevelLoad() - LastCollisionTime);
    // Control fades in over the first second after a contact, so a knock is not cancelled at once.
    // At 50 m/s and a second or more after contact the blend is 1 * 0.5 * 0.01 = 0.005 per step, a
    // gentle pull.
    const float blend = Clamp01(sinceContact * CurrentSpeedNorm * 0.01f);
    RB->SetAngularVelocity(Engine::Vector3::LerpUnclamped(RB->AngularVelocity(), target, blend));
}

void VehicleController::SlipStream() {
    // The probe runs only when more than 0.3 s has built up; between probes the body keeps the
    // drag set last.
    if (SlipStreamDragUpdateTimer > 0.3f) {
        SlipStreamDragUpdateTimer = 0;
        SlipStreamHit = {};
        // Starting from the saved drag rather than the body's present one keeps reductions from
        // multiplying, and restores full drag when nothing is hit.
        float drag = AwakeDrag;
        // At rest the probe has neither length nor direction: nothing is ahead.
        if (CurrentSpeed > 0) {
            const Engine::Vector3 origin =
                GetTransform().TransformPoint({Bounds.center.x, Bounds.center.y, Bounds.extents.z});
            Engine::RaycastQuery query;
            query.layerMask =
                B::SettingsIsLoaded() ? static_cast<std::uint32_t>(B::LayerSettings().CarMask) : 0u;
            query.hitTriggers = false;
            query.ignoreBody = RB.Get();  // reversing, the probe crosses the car's own body
            // The velocity divided by its own length is the unit direction, and the same number
            // serves as the ray's length, one second of travel. A hit's distance over speed
            // therefore falls within 0..1.
            if (auto hit =
                    Engine::Physics::Raycast(origin, RB->Velocity() / CurrentSpeed, CurrentSpeed, query)) {
                SlipStreamHit = *hit;
                drag = AwakeDrag * SlipStreamDragFactor(hit->distance, CurrentSpeed);
            }
        }
        RB->SetDrag(drag);
    }
    SlipStreamDragUpdateTimer += Engine::Time::FixedDeltaTime();
}

void VehicleController::OnCollisionEnter(const Engine::Collision& collision) {
    // Listeners run before the time is stored, so during the callback LastCollisionTime still
    // holds the previous contact.
    CollisionAction.SafeInvoke(*this, collision);
    LastCollisionTime = Engine::Time::TimeSinceLevelLoad();
}

void VehicleController::OnCollisionStay(const Engine::Collision& collision) {
    CollisionStayAction.SafeInvoke(*this, collision);
    // Refreshing the time while contact lasts holds the AirControl blend near zero until the
    // vehicle comes free.
    LastCollisionTime = Engine::Time::TimeSinceLevelLoad();
}

bool VehicleController::AnyWheelGrounded() const {
    for (const auto& handle : Wheels)
        if (auto* w = handle.Get(); w && w->IsGrounded())
            return true;
    return false;
}

void VehicleController::OnTriggerEnter(Engine::Collider& other) {
    (void)other;
}

void VehicleController::OnTriggerExit(Engine::Collider& other) {
    (void)other;
}

}  // namespace Tarvik
