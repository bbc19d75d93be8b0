/*
 * Enters the race component types in the engine's registry, one template call per type. Settings,
 * AI configuration, vegetation and debug types come in through registration functions of their
 * own, called from the same place. The type is given as a template argument, so a new component
 * needs both its include and its line here.
 */
#include "game/race/RegisterRaceTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/race/BaseRaceRegimeEntity.h"
#include "game/race/CameraController.h"
#include "game/race/DebugOverlays.h"
#include "game/race/Fireworks.h"
#include "game/race/GameController.h"
#include "game/race/GeneratedTrack.h"
#include "game/race/InitializePlayer.h"
#include "game/race/PlayerController.h"
#include "game/race/SceneController.h"
#include "game/race/TestGroundSpawner.h"
#include "game/race/TrackConfig.h"
#include "game/race/TrackSurfaces.h"
#include "game/race/Vegetation.h"
#include "game/race/ai/BaseAIControl.h"
#include "game/race/ai/DriftAIControl.h"
#include "game/race/ai/Path.h"
#include "game/race/ai/PositioningAIControl.h"
#include "game/race/ai/PursuitAIControl.h"
#include "game/race/ai/PursuitSpawner.h"
#include "game/race/ai/RaceAIControl.h"
#include "game/race/replay/GhostObject.h"
#include "game/race/replay/ReplayPlayer.h"
#include "game/race/replay/ReplayRecorder.h"
#include "game/settings/GraphicsHelper.h"

namespace Tarvik {

void RegisterRaceTypes() {
    RegisterSettingsTypes();  // the scenes' camera and screen-effect settings
    Engine::ComponentTypes::Register<GameController>();
    Engine::ComponentTypes::Register<Fireworks>();
    Engine::ComponentTypes::Register<SceneController>();
    Engine::ComponentTypes::Register<BaseRaceRegimeEntity>();
    Engine::ComponentTypes::Register<DriftRegimeEntity>();
    Engine::ComponentTypes::Register<FreeRegimeEntity>();
    // PlayerController and InitializePlayerWithStatistics derive from InitializePlayer, yet each
    // is registered for itself: they are separate component types with their own Fields.
    Engine::ComponentTypes::Register<InitializePlayer>();
    Engine::ComponentTypes::Register<InitializePlayerWithStatistics>();
    Engine::ComponentTypes::Register<PlayerController>();
    Engine::ComponentTypes::Register<BaseAIControl>();
    Engine::ComponentTypes::Register<PositioningAIControl>();
    Engine::ComponentTypes::Register<ForwardMoveAIControl>();
    Engine::ComponentTypes::Register<RaceAIControl>();
    Engine::ComponentTypes::Register<DriftAIControl>();
    Engine::ComponentTypes::Register<PursuitAIControl>();
    Engine::ComponentTypes::Register<PursuitSpawner>();
    Engine::ComponentTypes::Register<ReplayRecorder>();
    Engine::ComponentTypes::Register<ReplayPlayer>();
    Engine::ComponentTypes::Register<GhostObject>();
    Engine::ComponentTypes::Register<AITrigger>();
    Engine::ComponentTypes::Register<Path>();
    RegisterAIConfigTypes();
    Engine::ComponentTypes::Register<CameraController>();
    Engine::ComponentTypes::Register<TestGroundSpawner>();
    // GeneratedTrack adds TrackSurfaces, and where needed a TrackConfig, directly in code.
    // TrackConfig can also be declared on a layout object in a scene, beside a GeneratedTrack that
    // fills it.
    Engine::ComponentTypes::Register<TrackSurfaces>();
    Engine::ComponentTypes::Register<TrackConfig>();
    Engine::ComponentTypes::Register<GeneratedTrack>();
    RegisterVegetationTypes();
    RegisterDebugTypes();
}

}  // namespace Tarvik
