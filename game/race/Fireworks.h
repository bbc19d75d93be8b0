#pragma once
// The finish show of a track: a trigger volume (normally at the finish line) that fires its fireworks one
// after another when a car of the race drives in on the last lap. Each entry is a particle burst with its
// bang; the order is shuffled once per race. By default the show runs once per race.

#include "engine/audio/EventEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <vector>

namespace Engine {
class Collider;
}

namespace Tarvik {

class GameController;
class BaseRaceRegimeEntity;

class Fireworks : public Engine::Component {
    ENGINE_COMPONENT(Fireworks)
public:
    struct ParticleAndSound {
        Engine::Handle<Engine::ParticleSystem> Particle;
        Engine::Handle<Engine::EventEmitter> EventEmitter;
        void Play() const;

        template <class F>
        void Fields(F& f) {
            f("Particle", Particle);
            f("EventEmitter", EventEmitter);
        }
    };

    float TimeBetweenFires = 0.5f;  // s of scaled time
    std::vector<ParticleAndSound> FireworksParticles;
    bool OnlyLastLap = true;
    bool Oneshot = true;
    bool AlreadyFire = false;

    static Tarvik::GameController* GameController();
    static BaseRaceRegimeEntity* RaceEntity();

    void PlayFireworks();
    bool IsFiring() const { return show_.IsRunning(); }

    template <class F>
    void Fields(F& f) {
        f("TimeBetweenFires", TimeBetweenFires);
        f("FireworksParticles", FireworksParticles);
        f("OnlyLastLap", OnlyLastLap);
        f("Oneshot", Oneshot);
    }

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Routine Fire();
    Engine::RoutineHandle show_;
};

}  // namespace Tarvik
