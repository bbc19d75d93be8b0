#pragma once
// The particle effects of a vehicle. Per wheel: dust, spray or smoke from the surface under it (the
// surface's rolling or slipping system), sized by tyre heat and speed, and a skid mark while it slips,
// taken from a pool of trails that fade where they were laid. Per hit: a burst chosen by what was struck
// and how hard. A car adds exhaust puffs under load, the boost flame, backfire flashes and smoke from a
// damaged engine. Effects update at the settings' interval of game time, only in a race: in the menus the
// component switches itself off.

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

namespace Engine {
struct Collision;
class Transform;
}  // namespace Engine

namespace Tarvik {

class VehicleController;
class CarController;
class Wheel;

class VehicleVFX : public Engine::Component {
    ENGINE_COMPONENT(VehicleVFX)
public:
    struct CollissionParticles {
        Engine::Handle<Engine::ParticleSystem> Particles;
        std::int32_t CollisionLayer = -1;  // scene layers, one bit each
        float MinMagnitudeCollision = 0;   // strength, m/s
        float MaxMagnitudeCollision = std::numeric_limits<float>::max();

        template <class F>
        void Fields(F& f) {
            f("Particles", Particles);
            f("CollisionLayer", CollisionLayer);
            f("MinMagnitudeCollision", MinMagnitudeCollision);
            f("MaxMagnitudeCollision", MaxMagnitudeCollision);
        }
    };

    float MinTimeBetweenCollisions = 0.1f;  // s of game time between two bursts
    Engine::Handle<Engine::ParticleSystem> DefaultCollisionParticles;
    std::vector<CollissionParticles> CollisionParticlesList;  // searched in order
    Engine::Handle<Engine::TrailRenderer> TrailRef;           // template of the skid marks
    static constexpr float OffsetHitHeightForTrail = 0.05f;   // m above the tyre's lowest point

    Engine::Handle<VehicleController> Vehicle;
    // The trail each wheel draws now (none while it grips), in the vehicle's wheel order.
    std::vector<std::pair<Engine::Handle<Wheel>, Engine::Handle<Engine::TrailRenderer>>> ActiveTrails;
    std::deque<Engine::Handle<Engine::TrailRenderer>> FreeTrails;
    Engine::Handle<Engine::GameObject> ParentForEffects;  // "Effects for {car}": released and idle trails
    float LastCollisionTime = -std::numeric_limits<float>::max();
    Engine::Event<> UpdateAction;  // every GlobalUpdateInterval s of game time

    template <class F>
    void Fields(F& f) {
        f("MinTimeBetweenCollisions", MinTimeBetweenCollisions);
        f("DefaultCollisionParticles", DefaultCollisionParticles);
        f("CollisionParticlesList", CollisionParticlesList);
        f("TrailRef", TrailRef);
    }

    virtual void UpdateWheels();
    // Keeps, starts or releases the wheel's skid mark; the replay drives it with recorded flags.
    void UpdateTrail(Wheel& wheel, bool hasSlip);
    Engine::TrailRenderer* GetTrail(Engine::Vector3 position);
    void SetTrailAsFree(Engine::TrailRenderer& trail);
    void ResetAllTrails();
    Engine::TrailRenderer* ActiveTrail(const Wheel& wheel) const;

    void PlayCollisionParticles(VehicleController& vehicle, const Engine::Collision& collision);
    void CollisionStay(VehicleController& vehicle, const Engine::Collision& collision);
    Engine::ParticleSystem* GetParticlesForCollision(int layer, float strength) const;

    // How hard a hit is: the relative speed along the first contact's normal (0 below 1e-5 m/s).
    static float CollisionStrength(Engine::Vector3 relativeVelocity, Engine::Vector3 normal);
    // The surface particle's start size and lifetime for the update's random number `r`.
    struct SurfaceEmission {
        float StartSize = 0;
        float StartLifetime = 0;
    };
    static SurfaceEmission SurfaceParticle(float r, float temperatureFactor, float speedFactor,
                                           float systemStartSize, float systemStartLifetime);
    // Clamp01(max(speed, tyre surface speed) / 30).
    static float SpeedFactor(float speed, float wheelRadius, float wheelRpm);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The base set-up; false when the component switched itself off.
    virtual bool SetUp();
    float NextRandom();

private:
    Engine::Routine Tick();
    Engine::Routine WaitVisibleTrail(Engine::Handle<Engine::TrailRenderer> trail);
    void ReleaseTrail(std::size_t entry);
    std::uint32_t random_ = 0x2545f491u;
};

class CarVFX : public VehicleVFX {
    ENGINE_COMPONENT(CarVFX)
public:
    std::vector<Engine::Handle<Engine::ParticleSystem>> ExhaustParticles;
    std::vector<Engine::Handle<Engine::ParticleSystem>> BackFireParticles;
    std::vector<Engine::Handle<Engine::ParticleSystem>> BoostParticles;
    Engine::Handle<Engine::ParticleSystem> EngineHealth75Particles;
    Engine::Handle<Engine::ParticleSystem> EngineHealth50Particles;
    Engine::Handle<Engine::ParticleSystem> EngineHealth25Particles;
    Engine::Handle<CarController> Car;
    int startIndex = 0;  // first backfire system of the next burst

    template <class F>
    void Fields(F& f) {
        VehicleVFX::Fields(f);
        f("ExhaustParticles", ExhaustParticles);
        f("BackFireParticles", BackFireParticles);
        f("BoostParticles", BoostParticles);
        f("EngineHealth75Particles", EngineHealth75Particles);
        f("EngineHealth50Particles", EngineHealth50Particles);
        f("EngineHealth25Particles", EngineHealth25Particles);
    }

    void UpdateExhaustFX();
    void OnChangeHealthEngine(float change);
    void OnBackFire();

    // Which engine smokes burn at health `h` 0..1: the 75, 50 and 25 % systems.
    struct Smokes {
        bool At75 = false, At50 = false, At25 = false;
        bool operator==(const Smokes&) const = default;
    };
    static Smokes SmokesFor(float h);
    // The systems one burst fires from `start` on, with the real-time wait after each, in ms.
    static std::vector<std::pair<int, int>> BackFireSequence(int start, int count);

protected:
    bool SetUp() override;

private:
    Engine::Routine BackFireBurst();
};

void RegisterParticleTypes();

}  // namespace Tarvik
