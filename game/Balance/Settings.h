/*
 * Ties the separate balance assets together, so that code holding this one object can reach each
 * area through a shared pointer. The object keeps no balance values of its own. Fields hands every
 * pointer to the visitor under its member's name.
 */
#pragma once
// The root balance asset: one sub-asset per area.

#include "engine/assets/Asset.h"
#include "game/Balance/AISettings.h"
#include "game/Balance/CarTuningSettings.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/InputSettings.h"
#include "game/Balance/LayerSettings.h"
#include "game/Balance/MusicSettings.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/Balance/SDKSettings.h"
#include "game/Balance/VisualSettings.h"

#include <memory>

namespace Tarvik::GameBalance {

class Settings final : public Engine::Asset {
    ENGINE_ASSET(Settings)
public:
    // The members carry the names of their types, so each type is written with GameBalance:: in
    // front. Inside the class the bare name means the member, not the type. All the pointers are
    // null in a newly constructed object until something fills them in.
    std::shared_ptr<GameBalance::GameSettings> GameSettings;
    std::shared_ptr<GameBalance::LayerSettings> LayerSettings;
    std::shared_ptr<GameBalance::ResourcesSettings> ResourcesSettings;
    std::shared_ptr<GameBalance::VisualSettings> VisualSettings;
    std::shared_ptr<GameBalance::SDKSettings> SDKSettings;
    std::shared_ptr<GameBalance::CarTuningSettings> CarTuningSettings;
    std::shared_ptr<GameBalance::InputSettings> InputSettings;
    std::shared_ptr<GameBalance::MusicSettings> MusicSettings;
    std::shared_ptr<GameBalance::AISettings> AISettings;

    template <class F>
    void Fields(F& f) {
        f("GameSettings", GameSettings);
        f("LayerSettings", LayerSettings);
        f("ResourcesSettings", ResourcesSettings);
        f("VisualSettings", VisualSettings);
        f("SDKSettings", SDKSettings);
        f("CarTuningSettings", CarTuningSettings);
        f("InputSettings", InputSettings);
        f("MusicSettings", MusicSettings);
        f("AISettings", AISettings);
    }
};

}  // namespace Tarvik::GameBalance
