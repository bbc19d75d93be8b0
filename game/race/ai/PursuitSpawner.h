#pragma once
// For the pursuit test scene: once the test ground has put the player's car down, a second car with a
// pursuit driver is placed behind it, chasing it.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/race/TestGroundSpawner.h"
#include "game/race/ai/PursuitAIControl.h"

#include <memory>
#include <string>

namespace Tarvik {

class PursuitSpawner : public Engine::Component {
    ENGINE_COMPONENT(PursuitSpawner)

public:
    Engine::Handle<TestGroundSpawner> Spawner;  // whose car is chased
    std::string Car = "Kitsura";                // the pursuer's car, in its stored or default configuration
    Engine::Vector3 Offset{0, 0, -40};          // from the chased car, in its frame
    std::shared_ptr<BaseAIConfigAsset> AIConfigAsset;

    Engine::Handle<PursuitAIControl> Pursuer;

    template <class F>
    void Fields(F& f) {
        f("Spawner", Spawner);
        f("Car", Car);
        f("Offset", Offset);
        f("AIConfigAsset", AIConfigAsset);
    }

protected:
    void Update() override;

private:
    bool placed_ = false;
};

}  // namespace Tarvik
