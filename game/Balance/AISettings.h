#pragma once
// The range of the computer drivers' difficulty. Their per-kind configuration assets come with the race
// flow that reads them.

#include "engine/assets/Asset.h"
#include "game/Balance/GameSettings.h"

namespace Tarvik::GameBalance {

class AISettings final : public Engine::Asset {
    ENGINE_ASSET(AISettings)
public:
    AiDifficulty MinDifficulty;
    AiDifficulty MaxDifficulty;

    // The blend at t = chosen difficulty / highest difficulty.
    AiDifficulty GetAiDifficulty(float t) const {
        return AiDifficulty::Lerp(MinDifficulty, MaxDifficulty, t);
    }

    template <class F>
    void Fields(F& f) {
        f("MinDifficulty", MinDifficulty);
        f("MaxDifficulty", MaxDifficulty);
    }
};

}  // namespace Tarvik::GameBalance
