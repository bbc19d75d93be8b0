/*
 * Turns a world position into a surface config by way of a baked texture grid. Awake folds the
 * authored rows into a lookup map, and until then any texture falls back to DefaultType. A query
 * scales the position to cell units, rejects unusable values, reads the cell's texture index and
 * looks that up in the map.
 */
#include "game/vehicle/ground/TerrainGroundEntity.h"

#include "engine/platform/Log.h"
#include "game/vehicle/ground/GroundDetection.h"

#include <cmath>

namespace Tarvik {

namespace {

// The whole cells from the corner, truncated towards zero; a NaN or infinite position (a zero or NaN
// size) gives none.
bool CellIndex(float cells, long long& index) {
    // This check comes before the cast because converting a float that does not fit the integer
    // type is undefined.
    if (!std::isfinite(cells) || std::fabs(cells) > 1e15f)
        return false;
    // Truncation turns -0.5 into 0, so a point less than one cell before the corner counts as the
    // first cell.
    index = static_cast<long long>(cells);
    return true;
}

}  // namespace

std::map<std::uint8_t, Tarvik::GroundType> TerrainGroundEntity::BuildDictionary(
    const std::vector<TerrainGroundConfig>& rows) {
    std::map<std::uint8_t, Tarvik::GroundType> dictionary;
    for (const TerrainGroundConfig& row : rows) {
        if (!dictionary.emplace(row.TextureIndex, row.GroundType).second) {
            Engine::Log::Error(
                "[TerrainGroundDetection.GroundConfigs] The value [{0}] is already in the dictionary",
                static_cast<int>(row.TextureIndex));
        }
    }
    return dictionary;
}

Tarvik::GroundType TerrainGroundEntity::TypeOfCell(const std::vector<std::uint8_t>& cells, long long xi,
                                                   long long zi, long long xCells, long long zCells,
                                                   long long rowLength,
                                                   const std::map<std::uint8_t, Tarvik::GroundType>& rows,
                                                   Tarvik::GroundType defaultType) {
    if (xi < 0 || zi < 0 || xi >= xCells || zi >= zCells || rowLength <= 0)
        return defaultType;
    // With rowLength 4, cell (2, 3) is entry 2 * 4 + 3 = 11. The array may be shorter than the
    // grid, so the index is checked against its real size too.
    const long long index = xi * rowLength + zi;
    if (index >= static_cast<long long>(cells.size()))
        return defaultType;
    const auto it = rows.find(cells[static_cast<size_t>(index)]);
    return it != rows.end() ? it->second : defaultType;
}

void TerrainGroundEntity::Awake() {
    GroundConfigsDictionary = BuildDictionary(GroundConfigs);
}

Tarvik::GroundType TerrainGroundEntity::GetGroundType(Engine::Vector3 p) const {
    long long xi = 0;
    long long zi = 0;
    // A point 25 units from the corner along a side of 100 units and 512 cells gives 0.25 * 512 =
    // cell 128.
    if (!CellIndex((p.x - TerrainPos.x) / TerrainSize.x * static_cast<float>(TerrainWidth), xi) ||
        !CellIndex((p.z - TerrainPos.z) / TerrainSize.z * static_cast<float>(TerrainHeight), zi))
        return DefaultType;
    return TypeOfCell(DominateTextures, xi, zi, TerrainWidth, TerrainHeight, TerrainWidth,
                      GroundConfigsDictionary, DefaultType);
}

std::shared_ptr<GroundConfig> TerrainGroundEntity::GetGroundConfig(Engine::Vector3 worldPosition) {
    return GroundDetection::GetGroundConfig(GetGroundType(worldPosition));
}

}  // namespace Tarvik
