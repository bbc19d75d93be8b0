/*
 * Polls each frame until the test ground's car exists and has a body, then spawns the pursuer once
 * and hands its driver the tuning and the body to chase.
 */
#include "game/race/ai/PursuitSpawner.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/progress/CarConfigsProgress.h"
#include "game/progress/InstanceSDK.h"
#include "game/vehicle/CarController.h"

namespace Tarvik {

void PursuitSpawner::Update() {
    const TestGroundSpawner* spawner = Spawner.Get();
    CarController* target = spawner ? spawner->SpawnedCar.Get() : nullptr;
    if (placed_ || !target || !target->RB)
        return;
    // Set before the spawn, so a failed one is logged once and not retried every frame.
    placed_ = true;
    const Engine::Transform& at = target->GetTransform();
    std::string error;
    const CarConfig config =
        InstanceSDK::CarConfigs ? InstanceSDK::CarConfigs->GetOrCreateConfig(Car) : CarConfig(Car);
    // Offset turns with the chased car, so -40 in z is behind it whatever its heading.
    CarController* car = TestGroundSpawner::SpawnCar(config, at.TransformPoint(Offset), at.Rotation(), error);
    if (!car) {
        Engine::Log::Error("{}", error);
        return;
    }
    auto& driver = car->GetGameObject().AddComponent<PursuitAIControl>();
    driver.AIConfigAsset = AIConfigAsset;
    driver.TargetRB = target->RB.Get();
    Pursuer = &driver;
}

}  // namespace Tarvik
