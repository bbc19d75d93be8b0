/*
 * Produces a vehicle's particles and trails for wheels, collisions, engine smoke, exhaust, boost
 * and backfire. Wheel and exhaust effects hang on UpdateAction, which a routine fires at an
 * interval from the settings while the component is enabled; collisions, resets, engine health and
 * backfires arrive as events. SetUp finds the vehicle and makes these subscriptions, and CarVFX
 * extends it with those that need a car. Trails are pooled: a slipping wheel takes one, and after
 * release it fades out before it returns to FreeTrails.
 */
#include "game/vehicle/particles/VehicleVFX.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"

#include <fmt/format.h>
#include "game/race/GameController.h"
#include "game/settings/GraphicsSettings.h"
#include "game/settings/RangeProfiles.h"
#include "game/settings/SettingsProfile.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/damage/DamageableObject.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

constexpr float kPi = 3.14159265f;

// Without an effects profile the quality counts as 1, which keeps effects on, since callers only
// test whether it is above 0.
int EffectsQuality() {
    const SettingsProfile::IntRangeProfile* effects = SettingsProfile::Graphics::Effects();
    return effects ? effects->Value() : 1;
}

void SwitchOff(const Engine::Handle<Engine::ParticleSystem>& system) {
    if (Engine::ParticleSystem* s = system.Get())
        s->GetGameObject().SetActive(false);
}

}  // namespace

// --- helpers ---

float VehicleVFX::CollisionStrength(Engine::Vector3 relativeVelocity, Engine::Vector3 normal) {
    // The result is the part of the speed along the normal, without sign, so a glancing hit is
    // weak: velocity (3, 4, 0) against normal (0, 1, 0) gives 4. Dividing by the normal's length
    // allows for one that is not unit length, and a near-zero normal gives 0.
    const float speed = relativeVelocity.Magnitude();
    if (speed < 1e-5f)
        return 0;
    const float n = normal.Magnitude();
    if (n < 1e-6f)
        return 0;
    return std::abs(Engine::Vector3::Dot(relativeVelocity, normal)) / n;
}

VehicleVFX::SurfaceEmission VehicleVFX::SurfaceParticle(float r, float temperatureFactor, float speedFactor,
                                                        float systemStartSize, float systemStartLifetime) {
    // Only the size has a floor: with r 0.5, both factors 0.4 and a start size of 5, the scale is
    // 0.08 and the size 0.4 is raised to 1, while the lifetime may shrink to 0.
    const float scale = r * temperatureFactor * speedFactor;
    return {std::max(scale * systemStartSize, 1.0f), scale * systemStartLifetime};
}

float VehicleVFX::SpeedFactor(float speed, float wheelRadius, float wheelRpm) {
    // This is the rim speed, 2 * pi * radius * rpm / 60. Radius 0.3 at 1000 rpm gives about 31.4,
    // which ends as factor 1 even if the vehicle stands still with its wheels spinning.
    const float tyre = wheelRadius * kPi * wheelRpm / 30.0f;
    return std::clamp(std::max(speed, tyre) / 30.0f, 0.0f, 1.0f);
}

float VehicleVFX::NextRandom() {
    // These xorshift steps turn a zero state into zero again, so random_ must start non-zero.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / static_cast<float>((1u << 24) - 1);
}

// --- set-up and the periodic update ---

void VehicleVFX::Start() {
    SetUp();
}

bool VehicleVFX::SetUp() {
    if (!GameController::Instance()) {
        SetEnabled(false);
        return false;
    }
    // The authored trail is only a template that GetTrail copies, so it stays hidden.
    if (Engine::TrailRenderer* trail = TrailRef.Get())
        trail->GetGameObject().SetActive(false);
    Vehicle = GetGameObject().GetComponentInParent<VehicleController>(true);
    VehicleController* vehicle = Vehicle.Get();
    if (!vehicle) {
        Engine::Log::Error("[{0}] VehicleVFX without VehicleController in parent", GetGameObject().Name());
        SetEnabled(false);
        return false;
    }
    // Subscribing waits until both checks above have passed, so neither failure leaves a handler
    // behind.
    vehicle->ResetVehicleAction.AddAction(
        *this, [this] { ResetAllTrails(); }, Order::Normal);
    vehicle->CollisionAction.Add(
        *this, [this](VehicleController& v, const Engine::Collision& c) { PlayCollisionParticles(v, c); });
    vehicle->CollisionStayAction.Add(
        *this, [this](VehicleController& v, const Engine::Collision& c) { CollisionStay(v, c); });
    UpdateAction.Add(*this, [this] { UpdateWheels(); });
    // Released trails are parented to this separate object, so they stay in place while fading
    // instead of moving with the wheel.
    Engine::GameObject& root = Engine::GameObject::Create(
        fmt::format("Effects for {0}", vehicle->GetGameObject().Name()), GetGameObject().GetScene());
    ParentForEffects = &root;
    // UpdateTrail looks entries up by wheel, so a wheel missing from this list gets no trail.
    ActiveTrails.clear();
    for (const Engine::Handle<Wheel>& wheel : vehicle->Wheels)
        ActiveTrails.emplace_back(wheel, Engine::Handle<Engine::TrailRenderer>{});
    return true;
}

void VehicleVFX::OnEnable() {
    StartRoutine(Tick());
}

void VehicleVFX::OnDisable() {
    // Switching the component off ends its update, its trail returns and a running backfire burst.
    StopAllRoutines();
}

Engine::Routine VehicleVFX::Tick() {
    for (;;) {
        // The interval is read anew each round, so a changed setting applies after the current
        // wait.
        co_await Engine::Wait::Seconds(SettingsProfile::GlobalUpdateInterval());
        UpdateAction();
    }
}

// --- wheels ---

void VehicleVFX::UpdateWheels() {
    VehicleController* vehicle = Vehicle.Get();
    if (!vehicle)
        return;
    // One random value serves all wheels of this update.
    const float r = NextRandom();
    const bool effects = EffectsQuality() > 0;
    const bool visible = vehicle->VehicleIsVisible();
    const Engine::Rigidbody* body = vehicle->RB.Get();
    const Engine::Vector3 vehicleVelocity = body ? body->Velocity() : Engine::Vector3{};
    for (const Engine::Handle<Wheel>& handle : vehicle->Wheels) {
        Wheel* wheel = handle.Get();
        if (!wheel)
            continue;
        const bool hasSlip = wheel->HasForwardSlip() || wheel->HasSideSlip();
        const bool grounded = wheel->IsGrounded();
        const auto& ground = wheel->CurrentGroundConfig();
        if (effects && !wheel->IsDead() && grounded && ground && visible) {
            const Engine::GameObject* object =
                (hasSlip ? ground->SlipParticles : ground->IdleParticles).Get();
            Engine::ParticleSystem* system =
                object ? object->GetComponent<Engine::ParticleSystem>() : nullptr;
            if (system) {
                const float temperature = ground->TemperatureDependent ? wheel->WheelTemperature : 1.0f;
                const float speed = ground->SpeedDependent
                                        ? SpeedFactor(vehicle->CurrentSpeed, wheel->Radius(), wheel->RPM)
                                        : 1.0f;
                const SurfaceEmission e =
                    SurfaceParticle(r, temperature, speed, system->StartSizeMax, system->StartLifetimeMax);
                const Engine::WheelHit& hit = wheel->GetHit();
                Engine::EmitParams params;
                params.position = Engine::Vector3{wheel->Position.x, hit.point.y, wheel->Position.z};
                // Positive forward slip throws the particle backwards relative to the vehicle,
                // whose own velocity is added.
                params.velocity =
                    hit.sidewaysDir * hit.sidewaysSlip - hit.forwardDir * hit.forwardSlip + vehicleVelocity;
                params.startSize = e.StartSize;
                params.startLifetime = e.StartLifetime;
                params.startColor = system->StartColor;
                system->Emit(params, 1);
            }
        }
        // Trails depend neither on effects quality nor on visibility. The call is made for a wheel
        // without slip too, because that is what releases its trail.
        UpdateTrail(*wheel, hasSlip && grounded && !wheel->IsDead() && !wheel->StopEmitFX);
    }
}

Engine::TrailRenderer* VehicleVFX::ActiveTrail(const Wheel& wheel) const {
    for (const auto& [w, trail] : ActiveTrails) {
        if (w.Get() == &wheel)
            return trail.Get();
    }
    return nullptr;
}

void VehicleVFX::UpdateTrail(Wheel& wheel, bool hasSlip) {
    auto entry = std::find_if(ActiveTrails.begin(), ActiveTrails.end(),
                              [&](const auto& e) { return e.first.Get() == &wheel; });
    if (entry == ActiveTrails.end())
        return;
    const Engine::GameObject* view = wheel.WheelView.Get();
    const Engine::Vector3 centre = view ? view->GetTransform().Position() : wheel.GetTransform().Position();
    // One radius down the wheel's up axis reaches the bottom of the tyre, and the offset lifts the
    // trail from there: radius 0.35 and offset 0.05 place it 0.3 below the centre.
    const Engine::Vector3 position =
        centre + wheel.GetTransform().Up() * (OffsetHitHeightForTrail - wheel.Radius());
    Engine::TrailRenderer* trail = entry->second.Get();
    if (hasSlip) {
        if (trail) {
            trail->GetTransform().SetPosition(position);
        } else if ((trail = GetTrail(position)) != nullptr) {
            trail->GetTransform().SetParent(&wheel.GetTransform(), true);
            entry->second = trail;
        }
    } else if (trail) {
        ReleaseTrail(static_cast<std::size_t>(entry - ActiveTrails.begin()));
    }
}

void VehicleVFX::ReleaseTrail(std::size_t entry) {
    Engine::Handle<Engine::TrailRenderer> trail = ActiveTrails[entry].second;
    // The entry is emptied before the fade starts, so a wheel that slips again at once takes
    // another trail.
    ActiveTrails[entry].second = {};
    if (trail)
        StartRoutine(WaitVisibleTrail(trail));
}

Engine::TrailRenderer* VehicleVFX::GetTrail(Engine::Vector3 position) {
    Engine::TrailRenderer* trail = nullptr;
    // Handles of destroyed trails are dropped until a live one turns up.
    while (!trail && !FreeTrails.empty()) {
        trail = FreeTrails.front().Get();
        FreeTrails.pop_front();
    }
    if (!trail) {
        const Engine::TrailRenderer* original = TrailRef.Get();
        Engine::GameObject* parent = ParentForEffects.Get();
        if (!original || !parent)
            return nullptr;
        trail = &Engine::Instantiate(*original, &parent->GetTransform());
    }
    trail->GetTransform().SetPosition(position);
    trail->GetGameObject().SetActive(true);
    // Clearing after the move keeps a reused trail from drawing a streak from its old place to the
    // new one.
    trail->Clear();
    return trail;
}

Engine::Routine VehicleVFX::WaitVisibleTrail(Engine::Handle<Engine::TrailRenderer> trail) {
    if (Engine::TrailRenderer* t = trail.Get()) {
        Engine::GameObject* parent = ParentForEffects.Get();
        t->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, true);
        const float fade = t->FadeTime;
        co_await Engine::Wait::Seconds(fade);
    }
    // The trail is looked up again because it may have been destroyed during the wait. It enters
    // FreeTrails only now, so no wheel takes it while its marks still show.
    if (Engine::TrailRenderer* t = trail.Get()) {
        t->Clear();
        t->GetGameObject().SetActive(false);
        FreeTrails.push_back(trail);
    }
}

void VehicleVFX::SetTrailAsFree(Engine::TrailRenderer& trail) {
    StartRoutine(WaitVisibleTrail(&trail));
}

void VehicleVFX::ResetAllTrails() {
    for (std::size_t i = 0; i < ActiveTrails.size(); ++i) {
        if (ActiveTrails[i].second)
            ReleaseTrail(i);
    }
}

// --- collisions ---

Engine::ParticleSystem* VehicleVFX::GetParticlesForCollision(int layer, float strength) const {
    // Shifting by a negative count or by 32 and more is undefined, so such layers get an empty
    // mask and end with the default particles.
    const auto bit = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    // The first matching band wins. The lower bound is included and the upper is not: with bands 0
    // to 5 and 5 to 10, strength 5 falls in the second.
    for (const CollissionParticles& band : CollisionParticlesList) {
        if ((static_cast<std::uint32_t>(band.CollisionLayer) & bit) != 0 &&
            band.MinMagnitudeCollision <= strength && strength < band.MaxMagnitudeCollision)
            return band.Particles.Get();
    }
    return DefaultCollisionParticles.Get();
}

void VehicleVFX::PlayCollisionParticles(VehicleController& vehicle, const Engine::Collision& collision) {
    if (!vehicle.VehicleIsVisible())
        return;
    const float now = Engine::Time::TimeSinceLevelLoad();
    // First hits and lasting contact share this timer, so scraping cannot play faster than the
    // minimum time. A hit that finds no particle system uses up the interval as well.
    if (now - LastCollisionTime < MinTimeBetweenCollisions)
        return;
    LastCollisionTime = now;
    // The first contact's normal stands for the whole collision; without contacts the strength is
    // 0 and the loop below plays nothing.
    const Engine::Vector3 normal =
        collision.contacts.empty() ? Engine::Vector3{} : collision.contacts[0].normal;
    const float strength = CollisionStrength(collision.relativeVelocity, normal);
    Engine::ParticleSystem* system = GetParticlesForCollision(collision.layer, strength);
    if (!system)
        return;
    for (const Engine::ContactPoint& contact : collision.contacts) {
        system->GetTransform().SetPosition(contact.point);
        system->Play(true);
    }
}

void VehicleVFX::CollisionStay(VehicleController& vehicle, const Engine::Collision& collision) {
    // Lasting contact counts only from speed 1 upwards and only when the collision carries no
    // rigidbody.
    if (vehicle.CurrentSpeed >= 1 && !collision.rigidbody)
        PlayCollisionParticles(vehicle, collision);
}

// --- CarVFX ---

bool CarVFX::SetUp() {
    // The smokes are hidden before the base set-up, so they are off even if that fails.
    SwitchOff(EngineHealth75Particles);
    SwitchOff(EngineHealth50Particles);
    SwitchOff(EngineHealth25Particles);
    if (!VehicleVFX::SetUp())
        return false;
    // Vehicle is filled in by the base set-up, so the cast has to follow it.
    Car = dynamic_cast<CarController*>(Vehicle.Get());
    CarController* car = Car.Get();
    if (!car) {
        Engine::Log::Error("[{0}] VehicleVFX without VehicleController in parent", GetGameObject().Name());
        SetEnabled(false);
        return false;
    }
    if (DamageableObject* engine = car->EngineDamageableObject.Get())
        engine->OnChangeHealthAction.Add(*this, [this](float change) { OnChangeHealthEngine(change); });
    car->BackFireAction.Add(*this, [this] { OnBackFire(); });
    UpdateAction.Add(*this, [this] { UpdateExhaustFX(); });
    return true;
}

void CarVFX::UpdateExhaustFX() {
    CarController* car = Car.Get();
    if (!car || EffectsQuality() <= 0)
        return;
    // Each tick emits one particle per system, so the rate follows the update interval.
    if (car->EngineLoad >= 0.1f) {
        for (const auto& system : ExhaustParticles) {
            if (Engine::ParticleSystem* s = system.Get())
                s->Emit(1);
        }
    }
    if (car->InBoost && car->CurrentAcceleration > 0) {
        for (const auto& system : BoostParticles) {
            if (Engine::ParticleSystem* s = system.Get())
                s->Emit(1);
        }
    }
}

CarVFX::Smokes CarVFX::SmokesFor(float h) {
    // The first two smokes exclude each other, but the third joins the second: 0.6 gives only the
    // first, 0.4 only the second, 0.2 the second and third, and 0.8 none.
    return {h > 0.5f && h <= 0.75f, h <= 0.5f, h <= 0.25f};
}

void CarVFX::OnChangeHealthEngine(float) {
    CarController* car = Car.Get();
    const DamageableObject* engine = car ? car->EngineDamageableObject.Get() : nullptr;
    if (!engine)
        return;
    // The current health decides, not the change, so a repair puts smoke out again.
    const Smokes on = SmokesFor(engine->HealthPercent);
    const auto set = [](const Engine::Handle<Engine::ParticleSystem>& handle, bool burning) {
        Engine::ParticleSystem* s = handle.Get();
        if (!s)
            return;
        Engine::GameObject& object = s->GetGameObject();
        // Acting only on a change keeps burning smoke from restarting at each further hit.
        if (burning && !object.ActiveSelf()) {
            object.SetActive(true);
            s->Play(true);
        } else if (!burning && object.ActiveSelf()) {
            object.SetActive(false);
        }
    };
    set(EngineHealth75Particles, on.At75);
    set(EngineHealth50Particles, on.At50);
    set(EngineHealth25Particles, on.At25);
}

std::vector<std::pair<int, int>> CarVFX::BackFireSequence(int start, int count) {
    std::vector<std::pair<int, int>> steps;
    for (int k = 0; k < count; ++k) {
        // The double modulo also wraps a negative start: -1 with count 3 gives 2. The wait belongs
        // to the system, not to the step, so start 1 and count 3 give (1, 30), (2, 45), (0, 15).
        const int i = ((start + k) % count + count) % count;
        steps.emplace_back(i, (i + 1) * 15);
    }
    return steps;
}

void CarVFX::OnBackFire() {
    // The empty check also keeps the burst from taking a modulo by zero when it advances
    // startIndex.
    if (EffectsQuality() <= 0 || BackFireParticles.empty())
        return;
    // The burst is a routine of this component: it ends when the component goes, so a scene reload
    // during a burst never reaches the destroyed systems.
    StartRoutine(BackFireBurst());
}

Engine::Routine CarVFX::BackFireBurst() {
    const int count = static_cast<int>(BackFireParticles.size());
    const auto steps = BackFireSequence(startIndex, count);
    for (const auto& [i, waitMs] : steps) {
        if (Engine::ParticleSystem* s = BackFireParticles[static_cast<std::size_t>(i)].Get())
            s->Emit(1);
        co_await Engine::Wait::RealSeconds(static_cast<float>(waitMs) / 1000.0f);
    }
    // The start moves on only after a full burst, so the next one begins with the following
    // system, and a burst cut short leaves it unchanged.
    startIndex = ((startIndex + 1) % count + count) % count;
}

void RegisterParticleTypes() {
    Engine::ComponentTypes::Register<VehicleVFX>();
    Engine::ComponentTypes::Register<CarVFX>();
}

}  // namespace Tarvik
