/*
 * Maps a world position to a cell of the painted grid, and the cell's ground type to the scene's
 * shared configuration through GroundDetection.
 */
#include "game/vehicle/ground/MeshSplatGroundEntity.h"

#include "game/vehicle/ground/GroundDetection.h"

#include <cmath>

namespace Tarvik {

void MeshSplatGroundEntity::Awake() {
    GroundConfigsDictionary = TerrainGroundEntity::BuildDictionary(GroundConfigs);
}

Tarvik::GroundType MeshSplatGroundEntity::GetGroundType(Engine::Vector3 p) const {
    // With StartPos.x 100 and PixelAspect 2, a point at x = 103.7 gives 7.4 and so cell 7.
    const float x = (p.x - StartPos.x) * PixelAspect;
    const float z = (p.z - StartPos.z) * PixelAspect;
    // Converting a NaN or a value beyond the range of long long to an integer is undefined, so
    // such positions get the default type first.
    if (!std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > 1e15f || std::fabs(z) > 1e15f)
        return DefaultType;
    return TerrainGroundEntity::TypeOfCell(DominateTextures, static_cast<long long>(x),
                                           static_cast<long long>(z), TextureSize, TextureSize, TextureSize,
                                           GroundConfigsDictionary, DefaultType);
}

std::shared_ptr<GroundConfig> MeshSplatGroundEntity::GetGroundConfig(Engine::Vector3 worldPosition) {
    return GroundDetection::GetGroundConfig(GetGroundType(worldPosition));
}

}  // namespace Tarvik
