#pragma once
// The room sound around a player's car: the track marks tunnels and covered sections with objects tagged
// "ReverbObject". Ten times a second the nearest marker within 40 m of a point 5 m ahead of the car takes
// the reverb emitter, which then glides there; away from every marker the emitter stops. The markers are
// removed once their positions are read.

#include "engine/audio/AudioEvent.h"
#include "engine/audio/EventEmitter.h"
#include "engine/math/Vector.h"
#include "game/race/InitializePlayer.h"

#include <optional>
#include <vector>

namespace Tarvik {

class FMODReverbController : public InitializePlayer {
    ENGINE_COMPONENT(FMODReverbController)
public:
    Engine::Handle<Engine::EventEmitter> EffectEmitter;
    std::vector<Engine::Vector3> ReverbPositions;
    Engine::ParameterId FORCEID;
    float Timer = 0;  // s since the last search
    Engine::Vector3 NearestPosition;

    static constexpr float SearchInterval = 0.1f;  // s
    static constexpr float ProbeAhead = 5;         // m along the car
    static constexpr float Reach = 40;             // m from the probe point

    bool Initialize(CarController* car) override;
    // The nearest of `positions` within Reach of `probe`, if any.
    static std::optional<Engine::Vector3> Nearest(const std::vector<Engine::Vector3>& positions,
                                                  Engine::Vector3 probe);

    template <class F>
    void Fields(F& f) {
        InitializePlayer::Fields(f);
        f("EffectEmitter", EffectEmitter);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Search();
};

}  // namespace Tarvik
