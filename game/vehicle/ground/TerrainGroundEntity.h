#pragma once
// A terrain whose surface follows its painted textures: a grid baked with the level holds the dominant
// texture of every cell, and rows map texture indices to surface kinds. The cell of (xi, zi) is
// xi * TerrainWidth + zi, right for square grids (the levels author square grids).

#include "game/vehicle/ground/IGroundEntity.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tarvik {

class TerrainGroundEntity final : public IGroundEntity {
    ENGINE_COMPONENT(TerrainGroundEntity)
public:
    // One texture of the terrain and the surface it stands for.
    struct TerrainGroundConfig {
        std::string Caption;
        std::uint8_t TextureIndex = 0;
        Tarvik::GroundType GroundType = Tarvik::GroundType::Default;

        template <class F>
        void Fields(F& f) {
            f("Caption", Caption);
            f("TextureIndex", TextureIndex);
            f("GroundType", GroundType);
        }
    };

    Tarvik::GroundType DefaultType = Tarvik::GroundType::Default;  // cells without a row, points off the grid
    std::vector<TerrainGroundConfig> GroundConfigs;
    Engine::Vector3 TerrainPos;   // world position of the corner
    Engine::Vector3 TerrainSize;  // world size
    int TerrainWidth = 0;         // cells along x
    int TerrainHeight = 0;        // cells along z
    std::vector<std::uint8_t> DominateTextures;
    std::map<std::uint8_t, Tarvik::GroundType> GroundConfigsDictionary;  // built at creation

    std::shared_ptr<GroundConfig> GetGroundConfig(Engine::Vector3 worldPosition) override;
    // The surface kind at a point.
    Tarvik::GroundType GetGroundType(Engine::Vector3 worldPosition) const;

    // Builds GroundConfigsDictionary from rows; the first row of a texture index wins.
    static std::map<std::uint8_t, Tarvik::GroundType> BuildDictionary(
        const std::vector<TerrainGroundConfig>& rows);
    // The kind of cell (xi, zi) of a grid of xCells by zCells stored at xi * rowLength + zi: defaultType
    // for a cell outside the grid or the array, or a texture without row.
    static Tarvik::GroundType TypeOfCell(const std::vector<std::uint8_t>& cells, long long xi, long long zi,
                                         long long xCells, long long zCells, long long rowLength,
                                         const std::map<std::uint8_t, Tarvik::GroundType>& rows,
                                         Tarvik::GroundType defaultType);

    template <class F>
    void Fields(F& f) {
        f("DefaultType", DefaultType);
        f("GroundConfigs", GroundConfigs);
        f("TerrainPos", TerrainPos);
        f("TerrainSize", TerrainSize);
        f("TerrainWidth", TerrainWidth);
        f("TerrainHeight", TerrainHeight);
        f("DominateTextures", DominateTextures);
    }

    void Awake() override;
};

}  // namespace Tarvik
