/*
 * Splits heavy nodes into child nodes, one for each square of a grid on the x-z plane.
 * TiledForDrawing chooses the nodes, CutPart sorts each part's triangles into cells, and the
 * pieces of one cell are gathered into one tile. Pictures and looks are copied unchanged, so the
 * look indices stay valid.
 */
#include "tools/trackgen/TrackTiles.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>

namespace TrackGen {
namespace {

using Cell = std::pair<int, int>;

size_t OwnTriangles(const SceneNode& node) {
    size_t count = 0;
    for (const MeshPart& part : node.parts)
        count += part.TriangleCount();
    return count;
}

// The triangles of `part` whose centres lie in each cell, each piece with only the vertices it uses.
std::map<Cell, MeshPart> CutPart(const MeshPart& part, float size) {
    std::map<Cell, MeshPart> pieces;
    // For each cell, the new index of every vertex in the part, or kUnused while the cell has not
    // taken it.
    std::map<Cell, std::vector<std::uint32_t>> remaps;
    constexpr std::uint32_t kUnused = std::numeric_limits<std::uint32_t>::max();
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        const Engine::Vector3 centre =
            (part.positions[part.indices[t]] + part.positions[part.indices[t + 1]] +
             part.positions[part.indices[t + 2]]) *
            (1.0f / 3.0f);
        // Flooring keeps cells equal across zero: with 50 m tiles, x = -10 falls in cell -1 and x
        // = 10 in cell 0, where a plain cast would merge them. Triangles stay whole and may
        // overhang their tile.
        const Cell cell{static_cast<int>(std::floor(centre.x / size)),
                        static_cast<int>(std::floor(centre.z / size))};
        auto [it, fresh] = pieces.try_emplace(cell);
        MeshPart& piece = it->second;
        std::vector<std::uint32_t>& remap = remaps[cell];
        if (fresh) {
            piece.look = part.look;
            remap.assign(part.positions.size(), kUnused);
        }
        for (size_t k = 0; k < 3; ++k) {
            const std::uint32_t from = part.indices[t + k];
            // A vertex shared by triangles of two cells is copied into both, with the same normal,
            // so shading does not change at the seam.
            if (remap[from] == kUnused) {
                remap[from] = static_cast<std::uint32_t>(piece.positions.size());
                piece.positions.push_back(part.positions[from]);
                // Optional arrays must be empty or as long as the positions, or the piece's arrays
                // would lose step with each other.
                if (from < part.normals.size())
                    piece.normals.push_back(part.normals[from]);
                if (from < part.uvs.size())
                    piece.uvs.push_back(part.uvs[from]);
                if (from < part.colors.size())
                    piece.colors.push_back(part.colors[from]);
            }
            piece.indices.push_back(remap[from]);
        }
    }
    return pieces;
}

}  // namespace

TrackScene TiledForDrawing(const TrackScene& scene, float tileSize, size_t minTriangles) {
    TrackScene out;
    out.pictures = scene.pictures;
    out.looks = scene.looks;
    for (const SceneNode& node : scene.nodes) {
        // Testing the tile size here also keeps CutPart from dividing by zero.
        if (!node.children.empty() || OwnTriangles(node) < minTriangles || tileSize <= 0) {
            out.nodes.push_back(node);
            continue;
        }
        std::map<Cell, SceneNode> tiles;
        for (const MeshPart& part : node.parts) {
            for (auto& [cell, piece] : CutPart(part, tileSize)) {
                SceneNode& tile = tiles[cell];
                tile.parts.push_back(std::move(piece));
            }
        }
        // The parent keeps the name and position but has no parts of its own. Tiles stay at the
        // zero position because their vertices are still relative to the original node.
        SceneNode tiled;
        tiled.name = node.name;
        tiled.castsShadows = node.castsShadows;
        tiled.position = node.position;
        for (auto& [cell, tile] : tiles) {
            tile.name = "Tile_" + std::to_string(cell.first) + "_" + std::to_string(cell.second);
            tile.castsShadows = node.castsShadows;
            tiled.children.push_back(std::move(tile));
        }
        out.nodes.push_back(std::move(tiled));
    }
    return out;
}

}  // namespace TrackGen
