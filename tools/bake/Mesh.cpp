/*
 * Builds indexed triangle meshes and thins them out. Corners are appended to one list shared by
 * all parts, and triangles refer to them by index, so an index stays valid while the mesh grows.
 * ComputeNormals works from the finished positions, triangles and smoothing groups, and has to run
 * again if these change shape. Simplify and Thinned both go through Reduce, which leaves its input
 * alone and returns a new mesh holding just the corners still in use.
 */
#include "tools/bake/Mesh.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace Bake {

std::uint32_t MeshData::Add(const Vertex& v) {
    vertices.push_back(v);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

std::uint32_t MeshData::Add(Vec3 position, Color color, int group) {
    Vertex v;
    v.position = position;
    v.color = color;
    v.smoothGroup = group;
    return Add(v);
}

// The reference points into `parts`, so it is good only until a new material adds a part and the
// vector may move. Callers here use it at once and ask again for the next material.
MeshData::Part& MeshData::PartOf(int material) {
    for (Part& p : parts) {
        if (p.material == material)
            return p;
    }
    parts.push_back({material, {}});
    return parts.back();
}

void MeshData::Triangle(int material, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto& list = PartOf(material).indices;
    list.insert(list.end(), {a, b, c});
}

void MeshData::Grid(int material, std::uint32_t first, int rows, int cols, bool flip) {
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            // With 4 columns, row 1 and column 2 give a = first + 6, b = first + 7, d = first + 10
            // and e = first + 11. Both windings cut the quad along b-d. Fewer than two rows or
            // columns make no triangles.
            const std::uint32_t a = first + static_cast<std::uint32_t>(r * cols + c);
            const std::uint32_t b = a + 1;
            const std::uint32_t d = a + static_cast<std::uint32_t>(cols);
            const std::uint32_t e = d + 1;
            if (flip) {
                Triangle(material, a, d, b);
                Triangle(material, b, d, e);
            } else {
                Triangle(material, a, b, d);
                Triangle(material, b, e, d);
            }
        }
    }
}

void MeshData::Append(const MeshData& other, Vec3 offset) {
    // Taken before any corner is added: with 10 corners already here, the other mesh's index 3
    // becomes 13.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (Vertex v : other.vertices) {
        v.position += offset;
        vertices.push_back(v);
    }
    for (const Part& p : other.parts) {
        auto& list = PartOf(p.material).indices;
        for (std::uint32_t i : p.indices)
            list.push_back(base + i);
    }
}

size_t MeshData::TriangleCount() const {
    size_t n = 0;
    for (const Part& p : parts)
        n += p.indices.size() / 3;
    return n;
}

// Replaces whatever normals the corners had. Sums are first gathered per index, then joined by
// place and group, so corners doubled for a texture seam still shade smoothly.
void MeshData::ComputeNormals() {
    std::vector<Vec3> sum(vertices.size());
    for (const Part& p : parts) {
        for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
            const std::uint32_t idx[3] = {p.indices[i], p.indices[i + 1], p.indices[i + 2]};
            const Vec3 a = vertices[idx[0]].position, b = vertices[idx[1]].position,
                       c = vertices[idx[2]].position;
            const Vec3 n = Cross(b - a, c - a);
            // A triangle without area has no direction to normalize, so it adds nothing.
            if (n.Length() < 1e-12f)
                continue;
            const Vec3 unit = n.Normalized();
            const Vec3 corner[3] = {a, b, c};
            for (int k = 0; k < 3; ++k) {
                const Vec3 e1 = (corner[(k + 1) % 3] - corner[k]).Normalized();
                const Vec3 e2 = (corner[(k + 2) % 3] - corner[k]).Normalized();
                // Weighting by angle makes the result independent of how a face is cut: a square's
                // corner adds 90 degrees whether it lies in one triangle or in two of 45. The
                // clamp is needed because rounding can push the dot product just past 1, where
                // acos gives NaN.
                const float angle = std::acos(std::clamp(Dot(e1, e2), -1.0f, 1.0f));
                sum[idx[k]] += unit * angle;
            }
        }
    }
    // Corners at one place (to a tenth of a millimetre) in one group share their sum.
    using Key = std::tuple<long, long, long, int>;
    std::map<Key, Vec3> shared;
    auto keyOf = [](const Vertex& v) {
        return Key{std::lround(v.position.x * 1e4f), std::lround(v.position.y * 1e4f),
                   std::lround(v.position.z * 1e4f), v.smoothGroup};
    };
    for (size_t i = 0; i < vertices.size(); ++i)
        shared[keyOf(vertices[i])] += sum[i];
    for (Vertex& v : vertices)
        v.normal = shared[keyOf(v)].Normalized();
}

void MeshData::Transform(const Rotation& r, Vec3 offset) {
    for (Vertex& v : vertices) {
        v.position = r.Apply(v.position) + offset;
        // Normals are directions, so they turn but do not take the offset.
        v.normal = r.Apply(v.normal);
    }
}

void MeshData::Paint(Color c) {
    for (Vertex& v : vertices)
        v.color = c;
}

// An empty mesh leaves min at 1e9 and max at -1e9, that is, min above max.
void MeshData::Bounds(Vec3& min, Vec3& max) const {
    min = {1e9f, 1e9f, 1e9f};
    max = {-1e9f, -1e9f, -1e9f};
    for (const Vertex& v : vertices) {
        min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y), std::min(min.z, v.position.z)};
        max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y), std::max(max.z, v.position.z)};
    }
}

namespace {

// `thin`: the careful pass only, every open edge kept where it is (the outlines of patches and parts).
MeshData Reduce(const MeshData& mesh, float ratio, float maxError, bool thin) {
    // One index list over every part, so that the simplifier sees the whole surface; the part of each
    // kept triangle is looked up afterwards by its corners' part.
    std::vector<std::uint32_t> all;
    // Holds one part per corner, so parts are expected not to share corners; the material lookup
    // below rests on this.
    std::vector<int> partOfVertex(mesh.vertices.size(), 0);
    for (size_t p = 0; p < mesh.parts.size(); ++p) {
        for (std::uint32_t i : mesh.parts[p].indices) {
            all.push_back(i);
            partOfVertex[i] = static_cast<int>(p);
        }
    }
    std::vector<float> positions;
    positions.reserve(mesh.vertices.size() * 3);
    for (const Vertex& v : mesh.vertices)
        positions.insert(positions.end(), {v.position.x, v.position.y, v.position.z});
    // Counted in indices and kept a multiple of three: 3000 indices at ratio 0.5 give 1500. A
    // ratio of 0 still asks for one triangle.
    const size_t target =
        std::max<size_t>(3, static_cast<size_t>(static_cast<float>(all.size()) / 3.0f * ratio) * 3);
    // The simplifier needs room for the full input count, even though it usually returns fewer.
    std::vector<std::uint32_t> out(all.size());
    float error = 0;
    size_t count = meshopt_simplify(out.data(), all.data(), all.size(), positions.data(),
                                    mesh.vertices.size(), sizeof(float) * 3, target, maxError,
                                    thin ? unsigned{meshopt_SimplifyLockBorder} : 0u, &error);
    // For a target of 1500 indices the second pass starts above 2250. It begins again from the
    // full list and overwrites the first result.
    if (!thin && count > target * 3 / 2) {
        // The careful pass stops at seams and borders; the sloppy one reaches the budget for far views.
        count = meshopt_simplifySloppy(out.data(), all.data(), all.size(), positions.data(),
                                       mesh.vertices.size(), sizeof(float) * 3, target, maxError * 4, &error);
    }
    out.resize(count);
    MeshData result;
    // Maps old corner indices to new ones, -1 meaning not copied yet. The simplifier picks among
    // existing corners, so each is copied with its colour, normal and texture coordinates
    // unchanged.
    std::vector<std::int64_t> remap(mesh.vertices.size(), -1);
    for (size_t i = 0; i + 2 < out.size(); i += 3) {
        std::uint32_t tri[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = out[i + static_cast<size_t>(k)];
            if (remap[v] < 0)
                remap[v] = result.Add(mesh.vertices[v]);
            tri[k] = static_cast<std::uint32_t>(remap[v]);
        }
        result.Triangle(mesh.parts[static_cast<size_t>(partOfVertex[out[i]])].material, tri[0], tri[1],
                        tri[2]);
    }
    return result;
}

}  // namespace

MeshData Simplify(const MeshData& mesh, float ratio, float maxError) {
    return Reduce(mesh, ratio, maxError, false);
}

MeshData Thinned(const MeshData& mesh, float maxError) {
    // Ratio 0 sets a target that is hardly ever met, so `maxError` and the locked borders decide
    // where thinning stops.
    MeshData thin = Reduce(mesh, 0, maxError, true);
    // A mesh reduced to nothing is given back as it was, so a small part cannot vanish.
    return thin.TriangleCount() > 0 ? thin : mesh;
}

}  // namespace Bake
