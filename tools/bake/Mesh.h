#pragma once
// Triangle meshes as the generators build them: corners with two texture coordinate sets and a colour,
// triangles in parts (one material each). A triangle's front is the side its corners turn around
// counter-clockwise as seen from there, i.e. Cross(b - a, c - a) points out of the surface.

#include "tools/bake/Geometry.h"

#include <cstdint>
#include <vector>

namespace Bake {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;   // first set: masks (brake lamps), tiled pictures
    Vec2 uv2;  // second set: decals
    Color color;
    // Corners of one group at one place share their normal; different groups leave a hard crease.
    int smoothGroup = 0;
};

struct MeshData {
    struct Part {
        int material = 0;
        std::vector<std::uint32_t> indices;
    };
    std::vector<Vertex> vertices;
    std::vector<Part> parts;

    std::uint32_t Add(const Vertex& v);
    std::uint32_t Add(Vec3 position, Color color = {}, int group = 0);
    // The part of a material, made when first asked for.
    Part& PartOf(int material);
    void Triangle(int material, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A grid of rows x cols corners, stored row after row from `first`; quads between neighbours. `flip`
    // turns every face the other way.
    void Grid(int material, std::uint32_t first, int rows, int cols, bool flip = false);
    // Adds another mesh's corners and triangles, moved by `offset`.
    void Append(const MeshData& other, Vec3 offset = {});
    size_t TriangleCount() const;

    // Normals from the faces around each corner, weighted by angle and shared within smoothing groups.
    void ComputeNormals();
    void Transform(const Rotation& r, Vec3 offset);
    void Paint(Color c);
    void Bounds(Vec3& min, Vec3& max) const;
};

// The same mesh with fewer triangles: about `ratio` of them, seams kept.
MeshData Simplify(const MeshData& mesh, float ratio, float maxError);
// The same mesh with the triangles it can lose while no surface moves more than `maxError` (relative to the
// mesh's size) and every open edge stays: the close view keeps its look and outlines, flat and gently curved
// stretches are drawn with fewer.
MeshData Thinned(const MeshData& mesh, float maxError);

}  // namespace Bake
