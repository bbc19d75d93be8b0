/*
 * Tells the asset loader which types the balance content consists of: car, part and track
 * descriptions, their lists, and the settings root with its sub-assets. It is a flat run of calls
 * without state, and it has to come before the first load of such an asset, B's load of the root
 * included.
 */
#include "game/Balance/BalanceTypes.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioEvent.h"
#include "game/Balance/CarConfigAsset.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/DriftProgressSettings.h"
#include "game/Balance/PartDescriptions.h"
#include "game/Balance/Settings.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/Balance/TechnicalParts.h"
#include "game/Balance/TrackDescription.h"

namespace Tarvik::GameBalance {

void RegisterBalanceTypes() {
    using Engine::Assets;
    Assets::RegisterType<CarDescription>();
    Assets::RegisterType<AssetRefPartDescription>();
    Assets::RegisterType<BasePartDescription>();
    Assets::RegisterType<WheelDescription>();
    Assets::RegisterType<WheelsList>();
    Assets::RegisterType<DecalDescription>();
    Assets::RegisterType<EngineSoundsList>();
    Assets::RegisterType<Engine::AudioBank>();  // the resources name the sound banks
    Assets::RegisterType<CarConfigAsset>();
    Assets::RegisterType<TechnicalPartList>();
    // Eleven kinds of technical part, one for each tag in CarConfig's default level order, so a
    // new tag needs its description type here.
    Assets::RegisterType<EngineDescription>();
    Assets::RegisterType<ECUDescription>();
    Assets::RegisterType<TurboDescription>();
    Assets::RegisterType<BoostDescription>();
    Assets::RegisterType<GearboxDescription>();
    Assets::RegisterType<ClutchDescription>();
    Assets::RegisterType<MassDescription>();
    Assets::RegisterType<SuspensionDescription>();
    Assets::RegisterType<TiresDescription>();
    Assets::RegisterType<BrakesDescription>();
    Assets::RegisterType<DriveTypeDescription>();
    Assets::RegisterType<TrackDescription>();
    // The root that B loads, followed by the nine sub-asset types B::Validate insists on.
    Assets::RegisterType<Settings>();
    Assets::RegisterType<GameSettings>();
    Assets::RegisterType<LayerSettings>();
    Assets::RegisterType<ResourcesSettings>();
    Assets::RegisterType<VisualSettings>();
    Assets::RegisterType<SDKSettings>();
    Assets::RegisterType<CarTuningSettings>();
    Assets::RegisterType<InputSettings>();
    Assets::RegisterType<MusicSettings>();
    Assets::RegisterType<AISettings>();
    // Not among the sub-assets that B::Validate requires.
    Assets::RegisterType<DriftProgressSettings>();
}

}  // namespace Tarvik::GameBalance
