#pragma once
// Shapes that several generators share.

#include "tools/bake/Image.h"
#include "tools/bake/Mesh.h"

#include <vector>

namespace Bake {

// A profile of (x, r) points turned about the x axis in `segments` steps. Each face looks to the left of the
// profile's direction in the (x, r) plane: a profile running along +x at a fixed r faces away from the axis.
void Revolve(MeshData& mesh, int material, const std::vector<Vec2>& profile, int segments, Color color,
             int group, float fromAngle = 0, float toAngle = 2 * Pi);

// A quad a-b-c-d (in order around it) facing away from `inside`.
void Quad(MeshData& mesh, int material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, Color color, int group);
void Tri(MeshData& mesh, int material, Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Color color, int group);

// A closed tube through `rings` of corners (each ring in the same order around), faces away from each ring's
// centre, ends capped. Each side of the ring keeps its own group when `hard` (crisp low-poly edges).
void Tube(MeshData& mesh, int material, const std::vector<std::vector<Vec3>>& rings, Color color, int& group,
          bool hard, bool capStart = true, bool capEnd = true);

// A box around `centre`, turned by `r`.
void Box(MeshData& mesh, int material, Vec3 centre, Vec3 size, const Rotation& r, Color color, int& group);

// A soft dark spot for under a car or a wheel: black with alpha falling off towards a rounded rectangle's
// edge.
Image ShadowPicture(int size, float corner);

}  // namespace Bake
