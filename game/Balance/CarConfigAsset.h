#pragma once
// A car configuration kept as content: the cars lent to the player on some tracks.

#include "engine/assets/Asset.h"
#include "game/Balance/CarConfig.h"

namespace Tarvik {

class CarConfigAsset final : public Engine::Asset {
    ENGINE_ASSET(CarConfigAsset)
public:
    Tarvik::CarConfig CarConfig;

    template <class F>
    void Fields(F& f) {
        f("CarConfig", CarConfig);
    }
};

}  // namespace Tarvik
