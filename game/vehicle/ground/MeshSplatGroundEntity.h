#pragma once
// A large mesh painted with splat textures: like the terrain, a baked grid of dominant textures, laid from
// StartPos with PixelAspect cells per metre and TextureSize cells per row.

#include "game/vehicle/ground/TerrainGroundEntity.h"

namespace Tarvik {

class MeshSplatGroundEntity final : public IGroundEntity {
    ENGINE_COMPONENT(MeshSplatGroundEntity)
public:
    Tarvik::GroundType DefaultType = Tarvik::GroundType::Default;
    std::vector<TerrainGroundEntity::TerrainGroundConfig> GroundConfigs;
    Engine::Vector3 StartPos;  // world position of the grid's corner
    float PixelAspect = 0;     // cells per metre
    int TextureSize = 0;       // cells per row
    std::vector<std::uint8_t> DominateTextures;
    std::map<std::uint8_t, Tarvik::GroundType> GroundConfigsDictionary;  // built at creation

    std::shared_ptr<GroundConfig> GetGroundConfig(Engine::Vector3 worldPosition) override;
    Tarvik::GroundType GetGroundType(Engine::Vector3 worldPosition) const;

    template <class F>
    void Fields(F& f) {
        f("DefaultType", DefaultType);
        f("GroundConfigs", GroundConfigs);
        f("StartPos", StartPos);
        f("PixelAspect", PixelAspect);
        f("TextureSize", TextureSize);
        f("DominateTextures", DominateTextures);
    }

    void Awake() override;
};

}  // namespace Tarvik
