/*
 * Generates the box, plane and sphere meshes. Each shape fills local arrays of positions, normals,
 * texture coordinates and indices, then hands them to Build, which makes the mesh with a single
 * sub-mesh. Triangles run clockwise seen from the front, the order that RecalculateNormals in Mesh
 * also expects.
 */
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <cmath>

namespace Engine::Meshes {
namespace {

// Appends a quad with corners a, b, c, d in clockwise order seen from the front.
void Quad(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv,
          std::vector<std::uint32_t>& t, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    // The index of the first new corner has to be read before the insert. For a second quad it is
    // 4, giving triangles 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(v.size());
    v.insert(v.end(), {a, b, c, d});
    n.insert(n.end(), {normal, normal, normal, normal});
    // Corner a is the bottom left of the picture, b the top left, c the top right and d the bottom
    // right.
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<Mesh> Build(std::string name, std::vector<Vector3> v, std::vector<Vector3> n,
                            std::vector<Vector2> uv, std::vector<std::uint32_t> t) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::move(name));
    // Vertices go in before the triangles, since SetTriangles refuses indices past the current
    // vertex count.
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(t), 0);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

// Takes full edge lengths. Faces share no vertices, so the box has 24 vertices and 12 triangles,
// and every face keeps its own flat normal and full picture.
std::shared_ptr<Mesh> Box(Vector3 size) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    // Each face from bottom-left, up, across, as seen from outside.
    Quad(v, n, uv, t, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
    Quad(v, n, uv, t, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
    Quad(v, n, uv, t, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});
    Quad(v, n, uv, t, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
    Quad(v, n, uv, t, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
    Quad(v, n, uv, t, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
    return Build("Box", std::move(v), std::move(n), std::move(uv), std::move(t));
}

std::shared_ptr<Mesh> Plane(float width, float depth, int segments) {
    // At least one segment is needed, as the count is a divisor below.
    segments = segments < 1 ? 1 : segments;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    // A row has one vertex more than it has quads.
    const int row = segments + 1;
    for (int j = 0; j <= segments; ++j) {
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float w = static_cast<float>(j) / static_cast<float>(segments);
            v.push_back({(u - 0.5f) * width, 0, (w - 0.5f) * depth});
            n.push_back(Vector3::Up());
            uv.push_back({u, w});
        }
    }
    for (int j = 0; j < segments; ++j) {
        for (int i = 0; i < segments; ++i) {
            // With two segments a row holds 3 vertices, so the quad at j = 1, i = 0 has a = 3 and
            // b = 6 and yields 3, 6, 7 and 3, 7, 4.
            const auto a = static_cast<std::uint32_t>(j * row + i);
            const auto b = a + static_cast<std::uint32_t>(row);  // one row further forward
            t.insert(t.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    return Build("Plane", std::move(v), std::move(n), std::move(uv), std::move(t));
}

std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments) {
    // Fewer than two rings would leave just the poles, and fewer than three segments would enclose
    // no volume.
    rings = rings < 2 ? 2 : rings;
    segments = segments < 3 ? 3 : segments;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    for (int r = 0; r <= rings; ++r) {
        const float polar = Mathf::Pi * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first position with u = 1 instead of 0, so the picture does
        // not run backwards across the seam. The default 16 rings and 24 segments make 17 * 25 =
        // 425 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2 * Mathf::Pi * static_cast<float>(s) / static_cast<float>(segments);
            // From the bottom pole up; the azimuth turns clockwise seen from above.
            const Vector3 d{std::sin(polar) * std::sin(azimuth), -std::cos(polar),
                            std::sin(polar) * std::cos(azimuth)};
            v.push_back(d * radius);
            // The direction has unit length before the radius is applied, so it serves as the
            // normal directly.
            n.push_back(d);
            uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                          static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // For r = 0 and s = 0 with 24 segments, a is 0 and up is 25, giving 0, 26, 25 and 0,
            // 1, 26. At each pole one triangle of every quad collapses to practically no area,
            // which keeps the loop free of special cases.
            const auto a = static_cast<std::uint32_t>(r * row + s);
            const auto up = a + static_cast<std::uint32_t>(row);
            // The next azimuth lies to the left seen from outside.
            t.insert(t.end(), {a, up + 1, up, a, a + 1, up + 1});
        }
    }
    return Build("Sphere", std::move(v), std::move(n), std::move(uv), std::move(t));
}

}  // namespace Engine::Meshes
