#pragma once
// The sounds of a vehicle: one looping tyre sound per surface its wheels touch, a suspension thump for the
// players' cars, a one-shot for each collision chosen by what was hit and how hard, and on a car the engine,
// whose parameters follow its speed, load, turbo, boost and backfires. Parameters go out at the settings'
// update interval of game time, so nothing ticks while the race is paused.

#include "engine/audio/EventEmitter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
struct Collision;
}

namespace Tarvik {

class VehicleController;
class CarController;
class GroundConfig;
class GameController;

class VehicleSFX : public Engine::Component {
    ENGINE_COMPONENT(VehicleSFX)
public:
    struct ColissionEvent {
        std::string EventRef;
        std::int32_t CollisionMask = -1;                                  // scene layers, one bit each
        float MinMagnitudeCollision = 0;                                  // m/s of relative speed
        float MaxMagnitudeCollision = std::numeric_limits<float>::max();  // this or more: no upper bound

        template <class F>
        void Fields(F& f) {
            f("EventRef", EventRef);
            f("CollisionMask", CollisionMask);
            f("MinMagnitudeCollision", MinMagnitudeCollision);
            f("MaxMagnitudeCollision", MaxMagnitudeCollision);
        }
    };
    struct WheelSoundData {
        Engine::Handle<Engine::EventEmitter> Emitter;
        float Slip = 0;  // largest normalised slip of this update
        int WheelsCount = 0;
    };

    Engine::Handle<Engine::EventEmitter> WheelsEffectEmitterRef;  // template of the tyre emitters
    float DefaultMagnitudeDivider = 20;                           // m/s
    std::string DefaultFrictionEventRef;
    std::vector<ColissionEvent> CollisionEvents;
    float MinTimeBetweenCollisions = 0.4f;  // s, per other object
    Engine::Handle<Engine::EventEmitter> SuspensionEmitter;

    static inline Engine::ParameterId SlipID, SpeedID, SuspensionForceID;
    // In the order surfaces were first met.
    std::vector<std::pair<std::shared_ptr<GroundConfig>, WheelSoundData>> WheelSounds;
    std::map<Engine::ObjectId, float> LastCollisionTimes;
    Engine::Handle<VehicleController> Vehicle;
    Engine::Event<> UpdateAction;       // every GlobalUpdateInterval s of game time
    Engine::Event<> FixedUpdateAction;  // every physics step
    bool IsPlayerCar = false;
    float SuspensionForce = 0;

    // The event and volume of a hit at `magnitude` m/s on `layer`: the first band that holds both, else the
    // default friction sound. The divider is the band's maximum (or the default one when that is
    // infinite), clamped to 0..40; the volume is magnitude / divider, clamped to 0..1.
    static std::pair<std::string, float> CollisionSound(const std::vector<ColissionEvent>& bands, int layer,
                                                        float magnitude, float defaultDivider,
                                                        const std::string& defaultEvent);

    template <class F>
    void Fields(F& f) {
        f("WheelsEffectEmitterRef", WheelsEffectEmitterRef);
        f("DefaultMagnitudeDivider", DefaultMagnitudeDivider);
        f("DefaultFrictionEventRef", DefaultFrictionEventRef);
        f("CollisionEvents", CollisionEvents);
        f("MinTimeBetweenCollisions", MinTimeBetweenCollisions);
        f("SuspensionEmitter", SuspensionEmitter);
        f("IsPlayerCar", IsPlayerCar);
    }

    // The tyre update: per surface, the largest slip and whether any wheel touches it.
    void UpdateWheels();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine Tick();
    Engine::Routine SetUpSuspension();
    void UpdateSuspension();
    void OnCollision(const Engine::Collision& collision);
};

class CarSFX : public VehicleSFX {
    ENGINE_COMPONENT(CarSFX)
public:
    Engine::Handle<Engine::EventEmitter> EngineEmitter;
    float MinTimeBetweenBlowOffSounds = 1;  // s of real time
    Engine::ParameterId RPMID, LoadID, TurboID, TurboBlowOffID, BackFireID, Boost;
    Engine::Handle<CarController> Car;
    float LastBlowOffTime = -1e9f;

    void UpdateEngine();
    // "RPM" and "Load" (clamped to -1..1) on the engine event; a replay drives it with recorded values.
    void UpdateEngine(float rpm, float load);
    void UpdateTurbo();
    void UpdateBoost();
    void OnBackFire();

    template <class F>
    void Fields(F& f) {
        VehicleSFX::Fields(f);
        f("EngineEmitter", EngineEmitter);
        f("MinTimeBetweenBlowOffSounds", MinTimeBetweenBlowOffSounds);
    }

protected:
    void Awake() override;
    void Start() override;
};

// Mutes the game sounds while the race is paused.
class AudioPauseController : public Engine::Component {
    ENGINE_COMPONENT(AudioPauseController)
public:
    template <class F>
    void Fields(F&) {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::AudioBus* GameGroup = nullptr;  // the game bus, taken when the component starts
    Engine::Handle<GameController> race_;
    Engine::EventToken pauseHook_;
};

void RegisterSoundTypes();

}  // namespace Tarvik
