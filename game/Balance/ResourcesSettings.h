#pragma once
// Assets the game creates things from. The object templates (player set-up, settings rows, message boxes,
// statistics panels, minimap markers, loading screen) arrive with the scenes and windows that use them.

#include "engine/assets/Asset.h"

#include <memory>
#include <vector>

namespace Tarvik::GameBalance {

class ResourcesSettings final : public Engine::Asset {
    ENGINE_ASSET(ResourcesSettings)
public:
    std::vector<std::shared_ptr<Engine::TextAsset>> FMODBanks;  // audio banks loaded at start-up

    template <class F>
    void Fields(F& f) {
        f("FMODBanks", FMODBanks);
    }
};

}  // namespace Tarvik::GameBalance
