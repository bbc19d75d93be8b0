// Large nodes of a circuit's model are cut into tiles for drawing: every triangle lands in exactly one tile,
// with its own corners, and small nodes or nodes with children stay as they are.

#include "tools/trackgen/TrackTiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

using namespace TrackGen;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// A strip of `count` unit quads along x from `x0`, sharing their edge vertices.
MeshPart Strip(float x0, int count, int look) {
    MeshPart part;
    part.look = look;
    for (int i = 0; i <= count; ++i) {
        for (float z : {0.0f, 1.0f}) {
            part.positions.push_back({x0 + static_cast<float>(i), 0, z});
            part.normals.push_back(Vector3::Up());
            part.uvs.push_back({static_cast<float>(i), z});
        }
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(count); ++i) {
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 3, d = a + 2;
        part.indices.insert(part.indices.end(), {a, b, c, a, c, d});
    }
    return part;
}

using Corner = std::tuple<float, float, float>;

std::multiset<std::tuple<Corner, Corner, Corner>> Triangles(const SceneNode& node) {
    std::multiset<std::tuple<Corner, Corner, Corner>> out;
    auto corner = [](Vector3 p) { return Corner{p.x, p.y, p.z}; };
    for (const MeshPart& part : node.parts) {
        for (size_t t = 0; t + 2 < part.indices.size(); t += 3)
            out.insert({corner(part.positions[part.indices[t]]), corner(part.positions[part.indices[t + 1]]),
                        corner(part.positions[part.indices[t + 2]])});
    }
    for (const SceneNode& child : node.children) {
        auto more = Triangles(child);
        out.insert(more.begin(), more.end());
    }
    return out;
}

}  // namespace

TEST(TrackTilesTest, LargeNodesAreCutIntoTilesThatHoldEveryTriangleOnce) {
    TrackScene scene;
    scene.looks.resize(2);
    SceneNode ground;
    ground.name = "Surface_Ground";
    ground.castsShadows = false;
    ground.parts = {Strip(-10, 30, 0), Strip(-10, 5, 1)};  // 30 m across tiles of 8 m, two looks
    SceneNode small;
    small.name = "StartGantry";
    small.parts = {Strip(0, 2, 0)};
    small.castsShadows = true;
    SceneNode grouped;
    grouped.name = "Trees";
    grouped.children.push_back(small);
    scene.nodes = {ground, small, grouped};

    const TrackScene tiled = TiledForDrawing(scene, 8.0f, 20);
    ASSERT_EQ(tiled.nodes.size(), 3u);
    const SceneNode& cut = tiled.nodes[0];
    EXPECT_EQ(cut.name, "Surface_Ground");
    EXPECT_TRUE(cut.parts.empty());
    EXPECT_FALSE(cut.castsShadows);
    // x from -10 to 20 in tiles of 8 m: -16..-8, -8..0, 0..8, 8..16, 16..24.
    ASSERT_EQ(cut.children.size(), 5u);
    EXPECT_EQ(Triangles(cut), Triangles(ground));
    std::set<float> cells;
    for (const SceneNode& tile : cut.children) {
        EXPECT_EQ(tile.name.rfind("Tile_", 0), 0u) << tile.name;
        EXPECT_FALSE(tile.castsShadows);
        std::set<float> own;  // the cells of the tile's triangle centres: one
        for (const MeshPart& part : tile.parts) {
            EXPECT_EQ(part.normals.size(), part.positions.size());
            EXPECT_EQ(part.uvs.size(), part.positions.size());
            const std::set<std::uint32_t> used(part.indices.begin(), part.indices.end());
            EXPECT_EQ(used.size(), part.positions.size()) << tile.name << ": only the corners it uses";
            for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
                const float x = part.positions[part.indices[t]].x + part.positions[part.indices[t + 1]].x +
                                part.positions[part.indices[t + 2]].x;
                own.insert(std::floor(x / 3 / 8));
            }
        }
        EXPECT_EQ(own.size(), 1u) << tile.name;
        cells.insert(own.begin(), own.end());
    }
    EXPECT_EQ(cells.size(), cut.children.size());
    // The second look's strip only reaches the first two tiles, and keeps its look there.
    int withSecondLook = 0;
    for (const SceneNode& tile : cut.children) {
        for (const MeshPart& part : tile.parts)
            withSecondLook += part.look == 1 ? 1 : 0;
    }
    EXPECT_EQ(withSecondLook, 2);

    // Too few triangles, or already grouped: as they were.
    EXPECT_EQ(tiled.nodes[1].parts.size(), 1u);
    EXPECT_TRUE(tiled.nodes[1].children.empty());
    ASSERT_EQ(tiled.nodes[2].children.size(), 1u);
    EXPECT_EQ(tiled.nodes[2].children[0].parts.size(), 1u);
}
