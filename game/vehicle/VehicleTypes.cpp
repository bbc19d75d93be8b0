/*
 * Fills the engine's type registries with the classes that car content refers to. The single
 * function runs straight through without branches: component classes go to ComponentTypes one by
 * one, the audio, sound and particle types are left to three helper functions, and the surface
 * configuration goes to the asset registry instead. It keeps no state and returns nothing, so its
 * whole effect lies in those registries.
 */
#include "game/vehicle/VehicleTypes.h"

#include "engine/assets/Assets.h"
#include "engine/audio/EventEmitter.h"
#include "engine/scene/TypeRegistry.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/LookAtTransform.h"
#include "game/vehicle/TrailerController.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/damage/DamageableObject.h"
#include "game/vehicle/damage/DashboardInsideCar.h"
#include "game/vehicle/damage/DetachableObject.h"
#include "game/vehicle/damage/GlassDO.h"
#include "game/vehicle/damage/MoveableDO.h"
#include "game/vehicle/damage/VehicleDamageController.h"
#include "game/vehicle/ground/GroundDetection.h"
#include "game/vehicle/ground/MeshSplatGroundEntity.h"
#include "game/vehicle/ground/ObjectGroundEntity.h"
#include "game/vehicle/ground/TerrainGroundEntity.h"
#include "game/vehicle/lights/CarLighting.h"
#include "game/vehicle/lights/CarLightingOld.h"
#include "game/vehicle/lights/LightObject.h"
#include "game/vehicle/particles/VehicleVFX.h"
#include "game/vehicle/sound/VehicleSFX.h"

namespace Tarvik {

// A new component class of this folder needs its own line here, or content that names it cannot
// create it.
void RegisterVehicleTypes() {
    using Engine::ComponentTypes;
    ComponentTypes::Register<CarController>();
    ComponentTypes::Register<TrailerController>();
    Engine::RegisterAudioTypes();  // the car templates carry sound emitters
    RegisterSoundTypes();
    RegisterParticleTypes();
    ComponentTypes::Register<BodyCarPart>();
    ComponentTypes::Register<LookAtTransform>();
    ComponentTypes::Register<DamageableObject>();
    ComponentTypes::Register<MoveableDO>();
    ComponentTypes::Register<GlassDO>();
    ComponentTypes::Register<DashboardInsideCar>();
    ComponentTypes::Register<DetachableObject>();
    ComponentTypes::Register<VehicleDamageController>();
    ComponentTypes::Register<LightObject>();
    ComponentTypes::Register<CarLighting>();
    ComponentTypes::Register<CarLightingOld>();
    // Wheel derives from MoveableDO, yet it is registered separately: the template argument names
    // one class, and Wheel carries a StaticTypeName of its own.
    ComponentTypes::Register<Wheel>();
    ComponentTypes::Register<GroundDetection>();
    ComponentTypes::Register<ObjectGroundEntity>();
    ComponentTypes::Register<TerrainGroundEntity>();
    ComponentTypes::Register<MeshSplatGroundEntity>();
    // Surface configurations are written inline in the scene's GroundDetection.
    Engine::Assets::RegisterType<GroundConfig>();
}

}  // namespace Tarvik
