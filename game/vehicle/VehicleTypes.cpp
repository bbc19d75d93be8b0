#include "game/vehicle/VehicleTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/LookAtTransform.h"

namespace Tarvik {

void RegisterVehicleTypes() {
    Engine::ComponentTypes::Register<BodyCarPart>();
    Engine::ComponentTypes::Register<LookAtTransform>();
}

}  // namespace Tarvik
