#pragma once
// Physics layers and masks (a mask has one bit per layer).

#include "engine/assets/Asset.h"
#include "game/core/Layer.h"

#include <cstdint>

namespace Tarvik::GameBalance {

class LayerSettings final : public Engine::Asset {
    ENGINE_ASSET(LayerSettings)
public:
    std::int32_t ResetCarTrigger = 0;  // mask of the zones that reset a car entering them
    std::int32_t RoadMask = 0;         // road surfaces
    std::int32_t CarMask = 0;          // cars, for the slipstream ray
    Layer CarLayer;  // a car's colliders other than the wheels; contacts on it are car contacts
    Layer WheelLayer;
    Layer GhostLayer;    // the replay ghost
    Layer GhostTrigger;  // the ghost's trigger

    template <class F>
    void Fields(F& f) {
        f("ResetCarTrigger", ResetCarTrigger);
        f("RoadMask", RoadMask);
        f("CarMask", CarMask);
        f("CarLayer", CarLayer);
        f("WheelLayer", WheelLayer);
        f("GhostLayer", GhostLayer);
        f("GhostTrigger", GhostTrigger);
    }
};

}  // namespace Tarvik::GameBalance
