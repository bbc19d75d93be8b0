/*
 * Runs a track's firework show when a car of the race enters the trigger. The handler looks for
 * the body that entered among the regime's statistics records, and PlayFireworks then starts a
 * routine that plays the entries in the order left by the shuffle in Start.
 */
#include "game/race/Fireworks.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ArrayExtensions.h"
#include "game/race/GameController.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/race/regime/CarStatistics.h"
#include "game/vehicle/CarController.h"

namespace Tarvik {

void Fireworks::ParticleAndSound::Play() const {
    if (Engine::ParticleSystem* particle = Particle.Get())
        particle->Play(true);
    if (Engine::EventEmitter* emitter = EventEmitter.Get())
        emitter->Play();
}

GameController* Fireworks::GameController() {
    return GameController::Instance();
}

BaseRaceRegimeEntity* Fireworks::RaceEntity() {
    Tarvik::GameController* race = GameController();
    return race ? race->RegimeEntity.Get() : nullptr;
}

void Fireworks::Start() {
    ArrayExtensions::MixList(FireworksParticles);
}

void Fireworks::OnTriggerEnter(Engine::Collider& other) {
    const BaseRaceRegimeEntity* regime = RaceEntity();
    const Engine::Rigidbody* body = other.AttachedRigidbody();
    if (!regime || !body)
        return;
    for (const std::shared_ptr<CarStatistics>& record : regime->StatisticsList) {
        const CarController* car = record ? record->Car.Get() : nullptr;
        if (!car || car->RB.Get() != body)
            continue;
        const Tarvik::GameController* race = GameController();
        // The body is already matched here, so a failed lap check ends the search. With LapsCount
        // 3, a car whose CurrentLap is 2 fires nothing.
        if (OnlyLastLap &&
            (!record->CarPosition || !race || record->CarPosition->CurrentLap != race->LapsCount))
            return;
        PlayFireworks();
        return;
    }
}

void Fireworks::PlayFireworks() {
    if (Oneshot && AlreadyFire)
        return;
    // Without Oneshot a car can enter mid-show; stopping the old routine keeps two shows from
    // overlapping.
    StopRoutine(show_);
    show_ = StartRoutine(Fire());
    AlreadyFire = true;
}

Engine::Routine Fireworks::Fire() {
    for (const ParticleAndSound& entry : FireworksParticles) {
        entry.Play();
        // The wait follows the last entry too: 4 entries at 0.5 s keep the routine running for
        // about 2 s.
        co_await Engine::Wait::Seconds(TimeBetweenFires);
    }
}

}  // namespace Tarvik
