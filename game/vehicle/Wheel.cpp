/*
 * Runs a wheel in two rhythms that share its fields. The physics step reads the collider's pose
 * and ground hit, derives slip, surface and suspension travel from them, then writes grip, brake
 * torque and anti-roll force back; the order matters, since each stage uses the results of the one
 * before. The frame step only reads those results to place, tilt and spin the model. Driving
 * inputs arrive between steps, and the brake input is stored until the next step pushes it. Awake
 * chooses between race and menu mode, and death clears the readings and cuts the wheel loose.
 */
#include "game/vehicle/Wheel.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "game/Balance/B.h"
#include "game/Balance/CarTuningSettings.h"
#include "game/progress/InstanceSDK.h"
#include "game/race/GameController.h"
#include "game/ui/MainMenuController.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/ground/GroundDetection.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// Gives 0 for a zero divisor and for a result that is infinite or not a number, so a NaN in either
// operand ends here too. The slip ratios, the suspension position and the damage bend rely on
// this.
float SafeDiv(float a, float b) {
    if (b == 0)
        return 0;
    const float r = a / b;
    return std::isfinite(r) ? r : 0.0f;
}

}  // namespace

void Wheel::Serialize(Engine::Archive& ar) {
    Engine::SerializeFields(ar, *this);
}

float Wheel::SuspensionPosition(float y, float centerY, float distance) {
    if (distance == 0)
        return 0;
    // Lowest height the wheel centre can reach. With centerY 0.1 and distance 0.2 it is -0.1, so y
    // = 0 gives 0.1 / 0.2 = 0.5; a centre above 0.1 clamps to 1 and one below -0.1 to 0.
    const float extended = centerY - distance;
    const float pos = Engine::Mathf::Clamp01(SafeDiv(y - extended, centerY - extended));
    return std::isnan(pos) ? 0.0f : pos;
}

Wheel::Stiffness Wheel::GripStiffness(float suspensionGrip, float carSpeed, float carSpeedNorm,
                                      bool inHandBrake, float hitForwardSlip, float forwardSlipNormalized,
                                      const GroundConfig::ColliderModificator& modificator) {
    // The hand brake's loss of grip grows with speed up to 10 and then stays. At speed 5, v is
    // 0.5, which leaves 0.75 of the forward and 0.85 of the sideways stiffness; from 10 on it is
    // 0.5 and 0.7, and at standstill nothing is lost.
    const float v = Engine::Mathf::Clamp01(carSpeed / 10);
    const float forwardHandBrake = inHandBrake ? 1 - 0.5f * v : 1.0f;
    const float sidewaysHandBrake = inHandBrake ? 1 - 0.3f * v : 1.0f;
    float b = suspensionGrip;
    Stiffness s;
    // Taken before b is cut for wheel spin below, so that spin costs side grip only.
    s.Forward = b * modificator.ForwardWheelStiffness * forwardHandBrake;
    if (hitForwardSlip > 0) {
        // Wheel spin beyond the grip peak costs side grip: down to 10 % at standstill, 50 % at full speed.
        const float spin = 2 - forwardSlipNormalized;
        // Up to a normalised slip of 1 both clamps give 1 and nothing changes. At 1.7, spin is
        // 0.3: the factor is 0.3 at standstill, 0.5 at full speed and 0.4 halfway. In the air
        // FixedUpdate sets the normalised slip to 0, so whatever Hit still holds has no effect.
        b *=
            Engine::Mathf::Lerp(Engine::Mathf::Clamp(spin, 0.1f, 1.0f),
                                Engine::Mathf::Clamp(spin, 0.5f, 1.0f), Engine::Mathf::Clamp01(carSpeedNorm));
    }
    s.Sideways = b * modificator.SidewaysWheelStiffness * sidewaysHandBrake;
    // One bad factor, such as a NaN speed, would otherwise end up in the collider's friction
    // curves; it becomes zero grip instead.
    if (!std::isfinite(s.Forward))
        s.Forward = 0;
    if (!std::isfinite(s.Sideways))
        s.Sideways = 0;
    return s;
}

// Keeps the handle once found and searches again while it is empty, so the set-up operations can
// use it as well as Awake.
Engine::WheelCollider* Wheel::FindCollider() {
    if (!WheelCollider)
        WheelCollider = GetGameObject().GetComponent<Engine::WheelCollider>();
    return WheelCollider.Get();
}

void Wheel::Awake() {
    RPM = 0;
    Car = GetGameObject().GetComponentInParent<CarController>(true);
    // A towed trailer has wheels too: any vehicle will do, the car only adds its handling.
    Vehicle = GetGameObject().GetComponentInParent<VehicleController>(true);
    // Without a vehicle above it the wheel removes itself and skips the rest, so the later code of
    // Awake can use Vehicle unchecked.
    if (!Vehicle) {
        Engine::Log::Error("[Wheel] Parents without CarController");
        Engine::Destroy(this);
        return;
    }
    const Engine::Transform& t = GetTransform();
    if (Engine::WheelCollider* collider = FindCollider()) {
        // The set-up operations compute from these originals rather than from current values, so
        // applying a new radius, offset or camber replaces the last one instead of adding to it.
        // They must therefore be taken before any set-up changes the wheel.
        OriginalWheelLocalPosition = t.LocalPosition();
        OriginalWheelLocalRotation = t.LocalRotation();
        OriginalWheelRadius = collider->Radius();
        OriginalWheelCenter = collider->Center();
    } else {
        Engine::Log::Error("[Wheel] No WheelCollider on {0}", GetGameObject().Name());
    }

    // Menu mode leaves here, before the ground, damage and reset set-up that only a race needs.
    // The flag is set even if there is no menu controller to drive the view.
    if (GameController::Instance() == nullptr) {
        inMenu_ = true;
        if (MainMenuController* menu = MainMenuController::Instance()) {
            // Disabling the component below does not stop this callback, because it comes from the
            // menu controller's event and not from the wheel's own update.
            menuToken_ = menu->UpdateAction.Add(*this, [this] { MenuUpdateView(); });
            CreateHub();
        }
        SetEnabled(false);
        return;
    }

    SetCurrentGroundConfig(DefaultGroundConfig());
    InitDamageObject();
    WheelViewObjects.clear();
    if (Engine::GameObject* view = WheelView.Get()) {
        for (Engine::Transform* child : view->GetTransform().Children())
            WheelViewObjects.emplace_back(&child->GetGameObject());
    }
    Vehicle->ResetVehicleAction.AddAction(
        *this, [this] { ResetWheel(); }, Order::Normal);
    // The pose has to be read first, as the suspension position is worked out from
    // LocalPosition.y.
    ReadPose();
    if (const Engine::WheelCollider* collider = WheelCollider.Get()) {
        SuspensionPos =
            SuspensionPosition(LocalPosition.y, collider->Center().y, collider->SuspensionDistance());
        // Starting from the real position keeps the first physics step from reporting the whole
        // compression as a sudden change.
        PrevSuspensionPos = SuspensionPos;
    }
}

void Wheel::Start() {
    if (Engine::WheelCollider* collider = WheelCollider.Get(); collider && collider->AttachedRigidbody())
        collider->ConfigureVehicleSubsteps(40, 13, 8);
}

void Wheel::OnDestroy() {
    MoveableDO::OnDestroy();
    // The callback captured this wheel's address, so it must be gone before the wheel is. The
    // controller is looked up again because it may not exist any more, or never did in a race.
    if (MainMenuController* menu = MainMenuController::Instance())
        menu->UpdateAction.Remove(menuToken_);
    menuToken_ = {};
}

// Turns the collider's world pose into the wheel object's space, where its height can be compared
// with the collider's centre. Without a collider the previous pose stays.
void Wheel::ReadPose() {
    Engine::WheelCollider* collider = WheelCollider.Get();
    if (collider == nullptr)
        return;
    collider->GetWorldPose(Position, Rotation);
    LocalPosition = GetTransform().InverseTransformPoint(Position);
}

std::shared_ptr<GroundConfig> Wheel::DefaultGroundConfig() {
    return GroundDetection::GetDefaultGroundConfig();
}

void Wheel::SetCurrentGroundConfig(const std::shared_ptr<GroundConfig>& config) {
    // Called every physics step, so an unchanged surface costs only this comparison. It also means
    // that a change of tyres on the same surface is not picked up here; SetTiresConfig refreshes
    // the modifier itself.
    if (config == _CurrentGroundConfig)
        return;
    _CurrentGroundConfig = config;
    // An empty configuration is stored, but the last modifier and damping rate stay in force.
    if (!config)
        return;
    // The damping rate set below is the same collider value that SetSpringConfig writes, so the
    // later of the two calls wins.
    GroundModificator = IsOffRoadTire ? config->OffRoadTiresMod : config->RoadTiresMod;
    if (Engine::WheelCollider* collider = WheelCollider.Get())
        collider->SetWheelDampingRate(GroundModificator.WheelDampingRate);
}

void Wheel::FixedUpdate() {
    Engine::WheelCollider* collider = WheelCollider.Get();
    if (collider == nullptr || !Vehicle)
        return;
    ReadPose();

    const bool grounded = collider->GetGroundHit(Hit);
    if (grounded) {
        // Each step averages the old value with the new reading. A steady slip of 0.4 after 0
        // reads 0.2, 0.3, 0.35 and so on, which damps single-step spikes.
        CurrentForwardSlip = (CurrentForwardSlip + std::fabs(Hit.forwardSlip)) * 0.5f;
        CurrentSidewaysSlip = (CurrentSidewaysSlip + std::fabs(Hit.sidewaysSlip)) * 0.5f;
        HitPoint = Hit.point;
        // A curve authored without an extremum gives 0, not a NaN that would reach the grip.
        ForwardSlipNormalized = SafeDiv(CurrentForwardSlip, collider->ForwardFriction().extremumSlip);
        SidewaysSlipNormalized = SafeDiv(CurrentSidewaysSlip, collider->SidewaysFriction().extremumSlip);
        SlipNormalized = std::max(ForwardSlipNormalized, SidewaysSlipNormalized);

        std::shared_ptr<GroundConfig> surface;
        if (Engine::Collider* ground = Hit.collider.Get()) {
            if (IGroundEntity* entity = GroundDetection::GetGroundEntity(ground->GetGameObject()))
                surface = entity->GetGroundConfig(Hit.point);
        }
        // Reached when the ground object has no ground entity, or when its entity has no
        // configuration for this point.
        if (!surface)
            surface = DefaultGroundConfig();
        temperatureTarget_ = HasForwardSlip() || HasSideSlip() ? 1.0f : 0.0f;
        SetCurrentGroundConfig(surface);

        SuspensionPos =
            SuspensionPosition(LocalPosition.y, collider->Center().y, collider->SuspensionDistance());
        // The difference must be taken before the previous position is overwritten on the next
        // line.
        SuspensionPosDiff = SuspensionPos - PrevSuspensionPos;
        PrevSuspensionPos = SuspensionPos;
    } else {
        // In the air the averages restart from 0 and the suspension counts as fully extended. A
        // wheel that lands at compression 0.4 therefore reports a SuspensionPosDiff of 0.4 in its
        // first grounded step.
        CurrentForwardSlip = CurrentSidewaysSlip = 0;
        SlipNormalized = ForwardSlipNormalized = SidewaysSlipNormalized = 0;
        SetCurrentGroundConfig(DefaultGroundConfig());
        SuspensionPos = SuspensionPosDiff = PrevSuspensionPos = 0;
        temperatureTarget_ = 0;
    }

    // Heating and cooling share one rate: at 0.1 per second a full change takes 10 seconds of
    // unbroken sliding or rolling.
    WheelTemperature = Engine::Mathf::MoveTowards(WheelTemperature, temperatureTarget_,
                                                  TemperatureChangeSpeed * Engine::Time::FixedDeltaTime());
    // Must follow the surface and suspension updates above, since it reads GroundModificator,
    // SuspensionPos and ForwardSlipNormalized.
    UpdateGrip();
    collider->SetBrakeTorque(CurrentBrakeTorque);
    ApplyAntiRoll();

    RPM = collider->Rpm();
    // The collider's spin is reset along with the field; a NaN left here would spread into the
    // wheel speed and the model's rotation angle, which adds to itself.
    if (std::isnan(RPM)) {
        RPM = 0;
        collider->ResetSpin();
    }
    // WheelDistance comes from SetColliderConfig, and until that has run the speed reads 0. A
    // radius of 0.35 gives about 0.0367, so 600 rpm is about 22 m/s.
    TargetWheelSpeed = RPM * WheelDistance;
}

// Expects a collider and a vehicle, which FixedUpdate has checked. Under a trailer there is no car
// and no suspension curve, so the suspension factor is 1.
void Wheel::UpdateGrip() {
    Engine::WheelCollider* collider = WheelCollider.Get();
    const CarController* car = Car.Get();
    const VehicleController* vehicle = Vehicle.Get();
    const float suspensionGrip = car ? car->Steer.StiffnessForceCurve.Evaluate(SuspensionPos) : 1.0f;
    const Stiffness s = GripStiffness(suspensionGrip, vehicle->CurrentSpeed, vehicle->CurrentSpeedNorm,
                                      InHandBrake, Hit.forwardSlip, ForwardSlipNormalized, GroundModificator);
    // The curve is read, changed in its stiffness alone and written back, which keeps the slip
    // points that SetTiresConfig put there.
    Engine::WheelFrictionCurve forward = collider->ForwardFriction();
    forward.stiffness = s.Forward;
    collider->SetForwardFriction(forward);
    Engine::WheelFrictionCurve sideways = collider->SidewaysFriction();
    sideways.stiffness = s.Sideways;
    collider->SetSidewaysFriction(sideways);
}

void Wheel::ApplyAntiRoll() {
    Wheel* partner = AntiRollWheel.Get();
    // One wheel on the ground is enough for the bar to act; with both in the air there is nothing
    // to lean against.
    if (partner == nullptr || !Car || (!IsGrounded() && !partner->IsGrounded()))
        return;
    const Engine::Transform* parent = GetTransform().Parent();
    if (!antiRollBody_ || parent != antiRollParent_) {
        antiRollBody_ = Engine::Handle<Engine::Rigidbody>(WheelCollider->AttachedRigidbody());
        antiRollParent_ = parent;
    }
    Engine::Rigidbody* body = antiRollBody_.Get();
    if (body == nullptr)
        return;
    // The more compressed side is pushed up. Positions 0.7 and 0.3 with a bar of 2 and a mass of
    // 1500 give 0.4 * 2 * 3 * 1500 = 3600; the partner's own step gives the opposite sign if it
    // points back here. The partner's position may be one step old, depending on which wheel ran
    // first.
    const float force = (SuspensionPos - partner->SuspensionPos) * Car->Steer.AntiRollBar * 3 * body->Mass();
    if (!std::isfinite(force) || force == 0)
        return;
    const Engine::Transform& t = GetTransform();
    body->AddForceAtPosition(t.Up() * force, t.Position());
}

void Wheel::ResetWheel() {
    // Otherwise the slip from before the reset would be averaged into the next steps.
    CurrentForwardSlip = CurrentSidewaysSlip = SlipNormalized = 0;
    SetCurrentGroundConfig(DefaultGroundConfig());
}

void Wheel::LateUpdate() {
    // A hidden vehicle skips only the model's placement; the physics step goes on, so the readings
    // stay current.
    if (inMenu_ || !Vehicle || !Vehicle->VehicleIsVisible())
        return;
    UpdateView();
}

void Wheel::MenuUpdateView() {
    UpdateView();
    // FixedUpdate does not run in the menu, so the local pose is refreshed here. UpdateView has
    // just read the new world position but used the old local one, so the model follows one call
    // behind.
    LocalPosition = GetTransform().InverseTransformPoint(Position);
}

void Wheel::UpdateView() {
    Engine::GameObject* view = WheelView.Get();
    Engine::WheelCollider* collider = WheelCollider.Get();
    if (view == nullptr || collider == nullptr)
        return;
    collider->GetWorldPose(Position, Rotation);
    Engine::Transform& viewTransform = view->GetTransform();
    // Each call covers 30 % of the remaining gap: 0.1 m shrinks to 0.07, then 0.049.
    viewTransform.SetLocalPosition(Engine::Vector3::Lerp(viewTransform.LocalPosition(), LocalPosition, 0.3f));

    // 6.28 rather than 6 degrees per rpm and second: the model spins a little fast, as it always has.
    CurrentRotateAngle =
        Engine::Mathf::Repeat(CurrentRotateAngle + RPM * Engine::Time::DeltaTime() * 6.28f, 360);

    const Engine::Transform& own = GetTransform();
    float tilt = 0;
    const Wheel* partner = AntiRollWheel.Get();
    if (!DependentSuspension || partner == nullptr) {
        // Half compression is upright. With a maximum of 6 degrees, full compression tilts by 3
        // and full extension by -3, mirrored for wheels on the negative x side.
        tilt = (SuspensionPos - 0.5f) * MaxSuspensionWheelAngle;
        if (own.LocalPosition().x < 0)
            tilt = -tilt;
    } else {
        // Both wheels of the axle sort themselves into the same right and left, so equal maximum
        // angles give them the same tilt. With 10 degrees, right 0.8 and left 0.2, it is 10 * 0.6
        // * 0.5 = 3.
        const bool thisRight = own.LocalPosition().x > partner->GetTransform().LocalPosition().x;
        const float right = thisRight ? SuspensionPos : partner->SuspensionPos;
        const float left = thisRight ? partner->SuspensionPos : SuspensionPos;
        tilt = MaxSuspensionWheelAngle * (right - left) * 0.5f;
    }
    // The rightmost rotation applies first: the model spins about its axle, then steers, then
    // tilts. Spin is kept out of this product because the hub uses it too and must not turn with
    // the wheel.
    const Engine::Quaternion tiltAndSteer =
        Engine::Quaternion::AngleAxis(tilt, Engine::Vector3::Forward()) *
        Engine::Quaternion::AngleAxis(collider->SteerAngle(), Engine::Vector3::Up());
    viewTransform.SetLocalRotation(
        tiltAndSteer * Engine::Quaternion::AngleAxis(CurrentRotateAngle, Engine::Vector3::Right()));
    if (Engine::GameObject* hub = WheelHub.Get()) {
        hub->GetTransform().SetLocalPosition(viewTransform.LocalPosition());
        hub->GetTransform().SetLocalRotation(tiltAndSteer);
    }
}

// Goes straight to the collider, unlike the brake torque, which waits for the physics step. With
// force set, an undriven wheel takes the torque as well.
void Wheel::SetMotorTorque(float torque, bool force) {
    if (!DriveWheel && !force)
        return;
    if (Engine::WheelCollider* collider = WheelCollider.Get())
        collider->SetMotorTorque(torque);
}

void Wheel::SetBrakeTorque(float input) {
    // The hand brake holds full torque; a light pedal must not lower it.
    if (InHandBrake)
        return;
    if (std::isnan(input))
        input = 0;
    const float target = MaxBrakeTorque * input;
    const Engine::WheelCollider* collider = WheelCollider.Get();
    const float current = collider ? collider->BrakeTorque() : CurrentBrakeTorque;
    // Releasing the pedal acts at once, while pressing builds up at three times the maximum per
    // second. With a maximum of 3000 and a step of 0.02 s, each call adds up to 180, and full
    // braking takes a third of a second.
    if (target < current) {
        CurrentBrakeTorque = target;
    } else {
        CurrentBrakeTorque = Engine::Mathf::MoveTowards(CurrentBrakeTorque, target,
                                                        3 * MaxBrakeTorque * Engine::Time::FixedDeltaTime());
    }
}

void Wheel::SetHandBrake(bool on) {
    // Repeating the current state does nothing, so a call with false on a released wheel does not
    // wipe the pedal's torque.
    if (!HandBrakeWheel || on == InHandBrake)
        return;
    InHandBrake = on;
    // There is no ramp in either direction; after release the pedal builds up again from 0.
    CurrentBrakeTorque = on ? MaxBrakeTorque : 0;
}

void Wheel::SetSteerAngle(float angle) {
    if (!SteeringWheel)
        return;
    if (Engine::WheelCollider* collider = WheelCollider.Get())
        collider->SetSteerAngle(angle);
}

bool Wheel::IsGrounded() const {
    // Checked before the collider, so a partner's anti-roll counts a lost wheel as off the ground.
    if (IsDead())
        return false;
    const Engine::WheelCollider* collider = WheelCollider.Get();
    return collider != nullptr && collider->IsGrounded();
}

float Wheel::Radius() const {
    const Engine::WheelCollider* collider = WheelCollider.Get();
    return collider ? collider->Radius() : 0.0f;
}

float Wheel::CurrentMaxSlip() const {
    return std::max(CurrentForwardSlip, CurrentSidewaysSlip);
}

// Sliding starts beyond the curve's asymptote slip, not at the extremum used for normalising, so a
// normalised slip above 1 need not count. FixedUpdate heats the tyre by this test.
bool Wheel::HasForwardSlip() const {
    const Engine::WheelCollider* collider = WheelCollider.Get();
    return collider && CurrentForwardSlip > collider->ForwardFriction().asymptoteSlip;
}

bool Wheel::HasSideSlip() const {
    const Engine::WheelCollider* collider = WheelCollider.Get();
    return collider && CurrentSidewaysSlip > collider->SidewaysFriction().asymptoteSlip;
}

void Wheel::SetDamage(float damage) {
    // Clamped once, so that the base class and the bend work with the same amount.
    const float d = GetClampedDamage(damage);
    MoveableDO::SetDamage(d);
    // A part authored with no health is dead from the start and shows no bend.
    const float angle = SafeDiv(MaxVisualDamageAngle * d, InitHealth);
    if (angle == 0)
        return;
    // The bend goes on the children because UpdateView overwrites the parent's rotation every
    // frame. It adds up: at 5 degrees and 100 health, each 20 points of damage turn the model by
    // one more degree.
    for (const Engine::Handle<Engine::GameObject>& object : WheelViewObjects) {
        if (Engine::GameObject* o = object.Get()) {
            Engine::Transform& t = o->GetTransform();
            t.SetLocalRotation(t.LocalRotation() *
                               Engine::Quaternion::AngleAxis(angle, Engine::Vector3::Up()));
        }
    }
}

void Wheel::DoDeath() {
    MoveableDO::DoDeath();
    CurrentForwardSlip = CurrentSidewaysSlip = 0;
    SlipNormalized = ForwardSlipNormalized = SidewaysSlipNormalized = 0;
    Hit = Engine::WheelHit{};
    // A dead wheel must not keep feeding traction control, the partner's anti-roll and the suspension
    // sound with its last readings.
    RPM = 0;
    TargetWheelSpeed = 0;
    SuspensionPos = SuspensionPosDiff = PrevSuspensionPos = 0;

    SetEnabled(false);
    Engine::WheelCollider* collider = WheelCollider.Get();
    if (collider)
        collider->SetEnabled(false);
    // The wheel leaves the car before it gets a body of its own below, and keeps its place in the
    // world. The Car handle stays set, which the check at the end needs.
    GetTransform().SetParent(nullptr, true);
    // The model may still be loading, or have no collider of its own.
    if (Engine::GameObject* view = WheelView.Get()) {
        if (Engine::MeshCollider* mesh = view->GetComponentInChildren<Engine::MeshCollider>(true))
            mesh->SetEnabled(true);
    }
    Engine::Rigidbody& body = GetGameObject().AddComponent<Engine::Rigidbody>();
    if (collider)
        body.SetMass(collider->Mass());
    // Car is tested first because a trailer's wheel has none, and an empty handle could equal an
    // empty Player1Car.
    if (const GameController* game = GameController::Instance(); game && Car && game->Player1Car == Car)
        InstanceSDK::OnLoseWheel();
}

void Wheel::CreateHub() {
    // The hub is a plain model of radius 1 shown in the menu; without the balance settings there is none.
    if (!B::SettingsIsLoaded())
        return;
    auto& hubRef = B::CarTuningSettings().HubObject;
    if (!hubRef.HasAsset())
        return;
    std::shared_ptr<Engine::ObjectTemplate> hub =
        Engine::Assets::Load<Engine::ObjectTemplate>(hubRef.Asset());
    if (!hub)
        return;
    // The copy hangs under the wheel object, not under WheelView, so it does not inherit the spin;
    // UpdateView gives it the model's position with tilt and steering only. On each early return
    // above WheelHub stays as it was.
    Engine::GameObject& copy = Engine::Instantiate(hub->Root(), &GetTransform());
    copy.GetTransform().SetLocalScale(Engine::Vector3::One() * Radius());
    WheelHub = &copy;
}

}  // namespace Tarvik
