/*
 * Drives the sounds of a vehicle from its physical state. Start hooks collisions and adds update
 * functions to UpdateAction, which the Tick routine raises at the settings' interval; the
 * suspension runs on FixedUpdateAction instead. CarSFX adds its engine, turbo and boost updates to
 * the same event, so its Start has to run the base Start as well. Parameter ids are looked up on
 * an emitter before values are sent to it. AudioPauseController works separately, muting a whole
 * bus from the race's pause event.
 */
#include "game/vehicle/sound/VehicleSFX.h"

#include "engine/audio/Audio.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "game/race/GameController.h"
#include "game/settings/SettingsProfile.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/sound/FMODReverbController.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// The negated comparison makes infinity and NaN count as unbounded too, not just the largest
// float.
bool Unbounded(float maximum) {
    return !(maximum < std::numeric_limits<float>::max());
}

}  // namespace

std::pair<std::string, float> VehicleSFX::CollisionSound(const std::vector<ColissionEvent>& bands, int layer,
                                                         float magnitude, float defaultDivider,
                                                         const std::string& defaultEvent) {
    std::string event = defaultEvent;
    float divider = defaultDivider;
    // A layer outside 0..31 gives an empty bit, which matches no band and avoids an undefined
    // shift.
    const auto bit = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    for (const ColissionEvent& band : bands) {
        // The lower limit is included and the upper one is not, so with bands 0..5 and 5..10 a hit
        // at exactly 5 m/s belongs to the second. Where bands overlap, the earlier one in the list
        // wins.
        if ((static_cast<std::uint32_t>(band.CollisionMask) & bit) != 0 &&
            band.MinMagnitudeCollision <= magnitude && magnitude < band.MaxMagnitudeCollision) {
            event = band.EventRef;
            divider = Unbounded(band.MaxMagnitudeCollision) ? defaultDivider : band.MaxMagnitudeCollision;
            break;
        }
    }
    // A band ending at 10 plays a 7 m/s hit at volume 0.7. A band ending at 60 is divided by 40
    // instead, so 50 m/s already gives full volume. A divider of 0 gives silence rather than a
    // division by zero.
    divider = std::clamp(divider, 0.0f, 40.0f);
    const float volume = divider > 0 ? std::clamp(magnitude / divider, 0.0f, 1.0f) : 0.0f;
    return {event, volume};
}

void VehicleSFX::Awake() {
    Vehicle = GetGameObject().GetComponentInParent<VehicleController>(true);
    if (!Vehicle) {
        Engine::Log::Error("[{0}] VehicleSFX without VehicleController in parent", GetGameObject().Name());
        SetEnabled(false);
    }
}

void VehicleSFX::Start() {
    if (GameController* race = GameController::Instance()) {
        VehicleController* v = Vehicle.Get();
        IsPlayerCar = v && (race->Player1Car.Get() == v || race->Player2Car.Get() == v);
    }
    // This has to come after IsPlayerCar is settled and before SetUpSuspension is started. With
    // the handle cleared, that routine finds no emitter and adds no physics-step handler for other
    // cars.
    if (!IsPlayerCar) {
        if (Engine::EventEmitter* suspension = SuspensionEmitter.Get())
            Engine::Destroy(suspension);
        SuspensionEmitter = {};
    }
    if (VehicleController* v = Vehicle.Get())
        v->CollisionAction.Add(*this,
                               [this](VehicleController&, const Engine::Collision& c) { OnCollision(c); });
    if (Engine::EventEmitter* wheels = WheelsEffectEmitterRef.Get()) {
        wheels->Lookup();
        // The ids are static members shared by all vehicles, and UpdateWheels uses them for each
        // surface's emitter, not just for this template.
        SlipID = wheels->Instance().FindParameter("Slip");
        SpeedID = wheels->Instance().FindParameter("Speed");
    }
    StartRoutine(SetUpSuspension());
    if (Engine::EventEmitter* wheels = WheelsEffectEmitterRef.Get()) {
        wheels->SetParameter(SlipID, 0);
        wheels->SetParameter(SpeedID, 0);
    }
    UpdateAction.Add(*this, [this] { UpdateWheels(); });
}

void VehicleSFX::OnEnable() {
    StartRoutine(Tick());
}

Engine::Routine VehicleSFX::Tick() {
    for (;;) {
        // The interval is asked for again on each pass, so the wait follows the settings while the
        // loop runs.
        co_await Engine::Wait::Seconds(SettingsProfile::GlobalUpdateInterval());
        UpdateAction();
    }
}

void VehicleSFX::FixedUpdate() {
    // Does nothing until SetUpSuspension has added its handler.
    FixedUpdateAction();
}

void VehicleSFX::UpdateWheels() {
    VehicleController* v = Vehicle.Get();
    Engine::EventEmitter* templateEmitter = WheelsEffectEmitterRef.Get();
    if (!v || !templateEmitter)
        return;
    for (const Engine::Handle<Wheel>& handle : v->Wheels) {
        Wheel* wheel = handle.Get();
        // A skipped wheel counts for no surface. When the last wheel leaves a surface, its count
        // stays 0 and the second loop stops that sound.
        if (!wheel || wheel->IsDead() || !wheel->IsGrounded() || !wheel->CurrentGroundConfig())
            continue;
        const auto& ground = wheel->CurrentGroundConfig();
        // Surfaces are told apart by the address of their config, so wheels on the same config
        // share one emitter.
        auto entry = std::find_if(WheelSounds.begin(), WheelSounds.end(),
                                  [&](const auto& e) { return e.first.get() == ground.get(); });
        if (entry == WheelSounds.end()) {
            // The new emitter sits on the template's object and copies its triggers; only the
            // event comes from the surface. It is kept for the next time a wheel touches that
            // surface.
            auto& emitter = templateEmitter->GetGameObject().AddComponent<Engine::EventEmitter>();
            emitter.PlayTrigger = templateEmitter->PlayTrigger;
            emitter.StopTrigger = templateEmitter->StopTrigger;
            emitter.SetEvent(ground->EventRef);
            WheelSounds.push_back({ground, WheelSoundData{&emitter, 0, 0}});
            // Adding to the vector may move its storage and invalidate the iterator, so it is
            // taken again.
            entry = std::prev(WheelSounds.end());
        }
        entry->second.WheelsCount += 1;
        // Two wheels on one surface with slips 0.2 and 0.6 leave a count of 2 and a slip of 0.6.
        entry->second.Slip = std::max(entry->second.Slip, wheel->SlipNormalized);
    }
    for (auto& [ground, data] : WheelSounds) {
        if (Engine::EventEmitter* emitter = data.Emitter.Get()) {
            if (data.WheelsCount == 0)
                emitter->Stop();
            else if (!emitter->IsPlaying())
                emitter->Play();
            emitter->SetParameter(SlipID, data.Slip);
            emitter->SetParameter(SpeedID, v->CurrentSpeed);
        }
        // Both totals start from zero at the next update; otherwise an old slip would hold as the
        // maximum and the count would never fall to 0.
        data.Slip = 0;
        data.WheelsCount = 0;
    }
}

Engine::Routine VehicleSFX::SetUpSuspension() {
    co_await Engine::Wait::Seconds(3);
    if (Engine::EventEmitter* suspension = SuspensionEmitter.Get()) {
        suspension->Lookup();
        SuspensionForceID = suspension->Instance().FindParameter("SuspensionForce");
        // The handler is added last, so UpdateSuspension cannot run before the parameter id is
        // known.
        FixedUpdateAction.Add(*this, [this] { UpdateSuspension(); });
    }
}

void VehicleSFX::UpdateSuspension() {
    VehicleController* v = Vehicle.Get();
    Engine::EventEmitter* emitter = SuspensionEmitter.Get();
    if (!v || !emitter)
        return;
    Wheel* largest = nullptr;
    for (const Engine::Handle<Wheel>& handle : v->Wheels) {
        Wheel* wheel = handle.Get();
        // The comparison is signed and strict: the highest value wins, and the first wheel keeps a
        // tie.
        if (wheel && (!largest || wheel->SuspensionPosDiff > largest->SuspensionPosDiff))
            largest = wheel;
    }
    if (!largest)
        return;
    const Engine::WheelCollider* collider = largest->WheelCollider.Get();
    // A difference of 0.25 on a 0.2 m suspension gives 0.25 * 0.2 * 10 = 0.5, enough to pass the
    // 0.4 threshold below. Without a collider the force is 0.
    SuspensionForce = largest->SuspensionPosDiff * (collider ? collider->SuspensionDistance() : 0.0f) * 10;
    if (SuspensionForce > 0.4f && !emitter->IsPlaying())
        emitter->Play();
    // Sent below the threshold as well, so a sound that is already playing follows the force down.
    emitter->SetParameter(SuspensionForceID, SuspensionForce);
}

void VehicleSFX::OnCollision(const Engine::Collision& collision) {
    VehicleController* v = Vehicle.Get();
    if (!v || !v->VehicleIsVisible())
        return;
    const Engine::ObjectId other = collision.gameObject.Id();
    const float now = Engine::Time::TimeSinceLevelLoad();
    // The wait is kept per struck object, so hitting a wall does not silence a hit on another car.
    // An ignored hit leaves the stored time alone: with 0.4 s, contacts at 1.0, 1.3 and 1.5 s
    // sound at 1.0 and 1.5, so a long scrape keeps repeating.
    if (auto last = LastCollisionTimes.find(other);
        last != LastCollisionTimes.end() && now - last->second < MinTimeBetweenCollisions)
        return;
    LastCollisionTimes[other] = now;
    const float magnitude = collision.relativeVelocity.Magnitude();
    const auto [event, volume] = CollisionSound(CollisionEvents, collision.layer, magnitude,
                                                DefaultMagnitudeDivider, DefaultFrictionEventRef);
    // A collision without contact points is heard at the vehicle's own position.
    const Engine::Vector3 point =
        collision.contacts.empty() ? v->GetTransform().Position() : collision.contacts.front().point;
    Engine::Audio::PlayOneShot(event, volume, point);
}

void VehicleSFX::OnDestroy() {
    for (auto& [ground, data] : WheelSounds) {
        if (Engine::EventEmitter* emitter = data.Emitter.Get())
            emitter->Stop();
    }
}

// --- CarSFX ---

void CarSFX::Awake() {
    VehicleSFX::Awake();
    // The base switches the component off when it finds no vehicle, and then there is nothing to
    // cast.
    if (!Enabled())
        return;
    Car = dynamic_cast<CarController*>(Vehicle.Get());
    if (!Car) {
        Engine::Log::Error("[{0}] CarSFX without CarController in parent", GetGameObject().Name());
        SetEnabled(false);
        return;
    }
    if (!GameController::Instance()) {
        // Cars shown in the menus and the garage stay silent.
        if (Engine::EventEmitter* engine = EngineEmitter.Get()) {
            engine->Stop();
            engine->PlayTrigger = Engine::EmitterTrigger::None;
        }
    }
}

void CarSFX::Start() {
    if (!GameController::Instance()) {
        SetEnabled(false);
        return;
    }
    // Runs first because it sets IsPlayerCar, which the turbo check below reads. Without a race it
    // is skipped entirely, so no collision or tyre handlers are added either.
    VehicleSFX::Start();
    Engine::EventEmitter* engine = EngineEmitter.Get();
    CarController* car = Car.Get();
    if (!engine || !car)
        return;
    engine->Lookup();
    const Engine::EventInstance& event = engine->Instance();
    if (!event.IsValid())
        return;  // an unknown event has been reported; there is no engine sound to drive
    RPMID = event.FindParameter("RPM");
    LoadID = event.FindParameter("Load");
    TurboID = event.FindParameter("Turbo");
    TurboBlowOffID = event.FindParameter("TurboBlowOff");
    BackFireID = event.FindParameter("BackFire");
    Boost = event.FindParameter("Boost");
    // Gives the engine event idle values before the first update arrives.
    engine->SetParameter(RPMID, car->Engine.MinRPM);
    engine->SetParameter(LoadID, 1);
    // Each optional effect is hooked only if the event has its parameter. A missing backfire
    // parameter is passed over quietly, while a missing turbo or boost one is logged for cars that
    // use it.
    if (BackFireID.IsValid())
        car->BackFireAction.Add(*this, [this] { OnBackFire(); });
    UpdateAction.Add(*this, [this] { UpdateEngine(); });
    if (car->Turbo.EnableTurbo && IsPlayerCar) {
        if (TurboID.IsValid())
            UpdateAction.Add(*this, [this] { UpdateTurbo(); });
        else
            Engine::Log::Error("EngineEmitter has no parameter 'Turbo' for Car: {0}",
                               car->GetGameObject().Name());
    }
    if (car->Boost.BoostCount > 0) {
        if (Boost.IsValid())
            UpdateAction.Add(*this, [this] { UpdateBoost(); });
        else
            Engine::Log::Error("EngineEmitter has no parameter 'Boost' for Car: {0}",
                               car->GetGameObject().Name());
    }
}

void CarSFX::UpdateEngine() {
    if (CarController* car = Car.Get())
        UpdateEngine(car->EngineRPM, car->EngineLoad);
}

void CarSFX::UpdateEngine(float rpm, float load) {
    if (Engine::EventEmitter* engine = EngineEmitter.Get()) {
        engine->SetParameter(RPMID, rpm);
        engine->SetParameter(LoadID, std::clamp(load, -1.0f, 1.0f));
    }
}

void CarSFX::UpdateTurbo() {
    CarController* car = Car.Get();
    Engine::EventEmitter* engine = EngineEmitter.Get();
    if (!car || !engine)
        return;
    engine->SetParameter(TurboID, car->CurrentTurbo);
    const auto now = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    // A blow-off needs turbo above 0.2 together with a released throttle or a gear change. At
    // turbo 0.8, lifting off fires it once, and another must wait for more than
    // MinTimeBetweenBlowOffSounds.
    if (car->CurrentTurbo > 0.2f && (car->CurrentAcceleration < 0.2f || car->ChangeGearTimer > 0) &&
        now - LastBlowOffTime > MinTimeBetweenBlowOffSounds) {
        // Nothing else here clears the parameter after a blow-off, so it goes back to 0 before the
        // new strength is sent.
        engine->SetParameter(TurboBlowOffID, 0);
        engine->SetParameter(TurboBlowOffID, car->CurrentTurbo);
        LastBlowOffTime = now;
    }
}

void CarSFX::UpdateBoost() {
    if (Engine::EventEmitter* engine = EngineEmitter.Get())
        engine->SetParameter(Boost, Car && Car->InBoost ? 1.0f : 0.0f);
}

void CarSFX::OnBackFire() {
    if (Engine::EventEmitter* engine = EngineEmitter.Get()) {
        // Each backfire gets a random strength, and the 0 sent right after it leaves the parameter
        // at rest until the next one.
        engine->SetParameter(BackFireID, Engine::Random::Range(0.1f, 1.0f));
        engine->SetParameter(BackFireID, 0);
    }
}

// --- AudioPauseController ---

void AudioPauseController::Start() {
    GameGroup = &Engine::Audio::GetBus(Engine::Audio::GameBus);
    if (GameController* race = GameController::Instance()) {
        race_ = race;
        // The token is kept so that OnDestroy can remove exactly this handler.
        pauseHook_ = race->OnChangePause.Add(*this, [this](bool paused) { GameGroup->SetMute(paused); });
    }
}

void AudioPauseController::OnDestroy() {
    // The driver may still raise its pause while the scene is torn down.
    if (GameController* race = race_.Get())
        race->OnChangePause.Remove(pauseHook_);
    pauseHook_ = {};
    // The bus is not owned by this component, so a mute left on would outlast it. The pointer is
    // still null if Start never ran.
    if (GameGroup)
        GameGroup->SetMute(false);
}

void RegisterSoundTypes() {
    Engine::ComponentTypes::Register<VehicleSFX>();
    Engine::ComponentTypes::Register<CarSFX>();
    Engine::ComponentTypes::Register<AudioPauseController>();
    Engine::ComponentTypes::Register<FMODReverbController>();
}

}  // namespace Tarvik
