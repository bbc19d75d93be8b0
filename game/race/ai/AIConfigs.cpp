/*
 * Registers the four tuning asset classes with the engine's asset system, base class first.
 */
#include "game/race/ai/AIConfigs.h"

#include "engine/assets/Assets.h"

namespace Tarvik {

void RegisterAIConfigTypes() {
    Engine::Assets::RegisterType<BaseAIConfigAsset>();
    Engine::Assets::RegisterType<RaceAIConfigAsset>();
    Engine::Assets::RegisterType<DriftAIConfigAsset>();
    Engine::Assets::RegisterType<PursuitAIConfigAsset>();
}

}  // namespace Tarvik
