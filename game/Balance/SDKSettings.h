#pragma once
// The platform the build was made for. Nothing reads it: the game-services back end is chosen by the
// progress facade.

#include "engine/assets/Asset.h"

#include <cstdint>

namespace Tarvik::GameBalance {

enum class SDKenum : std::int32_t { Steam = 0, Mac = 1, Linux = 2, Android = 3, iOS = 4 };

class SDKSettings final : public Engine::Asset {
    ENGINE_ASSET(SDKSettings)
public:
    SDKenum SDK = SDKenum::Steam;

    template <class F>
    void Fields(F& f) {
        f("SDK", SDK);
    }
};

}  // namespace Tarvik::GameBalance
