#pragma once
// The drawn model of a circuit cut into square tiles of ground, so that the renderer culls and skips what
// lies beyond the camera's view or far plane instead of drawing a whole terrain or road every frame.

#include "tools/trackgen/TrackScene.h"

namespace TrackGen {

// Side of a tile in m.
inline constexpr float kTileSize = 120.0f;
// Nodes with fewer triangles stay whole: a tile of them would cost more draws than it saves.
inline constexpr size_t kTiledNodeTriangles = 1500;

// `scene` with each large top-level node of its own triangles (no children) split: the node keeps its name,
// transform and shadow setting and loses its parts, and gains one child "Tile_X_Z" per tile holding the
// triangles whose centres lie in it, parts and looks as before. Colliders built from the meshes below a node
// therefore see the same triangles.
TrackScene TiledForDrawing(const TrackScene& scene, float tileSize = kTileSize,
                           size_t minTriangles = kTiledNodeTriangles);

}  // namespace TrackGen
