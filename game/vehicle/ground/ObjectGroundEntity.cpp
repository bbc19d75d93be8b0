/*
 * Returns the config of one fixed surface kind, whatever position is asked about.
 */
#include "game/vehicle/ground/ObjectGroundEntity.h"

#include "game/vehicle/ground/GroundDetection.h"

namespace Tarvik {

std::shared_ptr<GroundConfig> ObjectGroundEntity::GetGroundConfig(Engine::Vector3) {
    return GroundDetection::GetGroundConfig(GroundType);
}

}  // namespace Tarvik
