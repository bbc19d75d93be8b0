/*
 * Adds basic solids and flat pieces to a mesh, and paints one shadow image. Box goes through Tube,
 * Tube through Quad and Quad through Tri, so the facing of their sides is decided in one place, by
 * the `inside` point handed to Tri. Revolve takes another route: it shares vertices in a grid and
 * leaves the facing to the profile's direction.
 */
#include "tools/bake/Shapes.h"

#include "tools/bake/Image.h"

namespace Bake {

void Revolve(MeshData& mesh, int material, const std::vector<Vec2>& profile, int segments, Color color,
             int group, float fromAngle, float toAngle) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    // On a full turn the last step repeats the positions of the first, so the surface closes with
    // separate vertices along the seam. BuildTyre counts on this order of vertices.
    for (int i = 0; i <= segments; ++i) {
        const float a = Lerp(fromAngle, toAngle, static_cast<float>(i) / static_cast<float>(segments));
        for (const Vec2& p : profile)
            mesh.Add({p.x, p.y * std::cos(a), p.y * std::sin(a)}, color, group);
    }
    mesh.Grid(material, first, segments + 1, static_cast<int>(profile.size()), true);
}

void Tri(MeshData& mesh, int material, Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Color color, int group) {
    // The caller needn't care about the winding of a, b and c: if their normal points towards
    // `inside`, b and c are swapped. A triangle without area keeps its order.
    const Vec3 n = Cross(b - a, c - a);
    const Vec3 centre = (a + b + c) * (1.0f / 3.0f);
    const std::uint32_t ia = mesh.Add(a, color, group);
    const std::uint32_t ib = mesh.Add(b, color, group);
    const std::uint32_t ic = mesh.Add(c, color, group);
    if (Dot(n, centre - inside) >= 0)
        mesh.Triangle(material, ia, ib, ic);
    else
        mesh.Triangle(material, ia, ic, ib);
}

void Quad(MeshData& mesh, int material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, Color color, int group) {
    Tri(mesh, material, a, b, c, inside, color, group);
    Tri(mesh, material, a, c, d, inside, color, group);
}

void Tube(MeshData& mesh, int material, const std::vector<std::vector<Vec3>>& rings, Color color, int& group,
          bool hard, bool capStart, bool capEnd) {
    if (rings.size() < 2)
        return;
    const size_t n = rings[0].size();
    std::vector<Vec3> centres;
    for (const auto& ring : rings) {
        Vec3 c;
        for (const Vec3& p : ring)
            c += p;
        centres.push_back(c * (1.0f / static_cast<float>(n)));
    }
    // For a hard ring of four corners with `group` at 1 on entry, the sides get 2 to 5, `group`
    // moves to 7, and the caps take 8 and 9.
    const int base = ++group;
    for (size_t s = 0; s < n; ++s) {
        const int g = hard ? base + static_cast<int>(s) : base;
        for (size_t r = 0; r + 1 < rings.size(); ++r) {
            const Vec3 inside = (centres[r] + centres[r + 1]) * 0.5f;
            Quad(mesh, material, rings[r][s], rings[r][(s + 1) % n], rings[r + 1][(s + 1) % n],
                 rings[r + 1][s], inside, color, g);
        }
    }
    group = base + static_cast<int>(n) + 1;
    auto cap = [&](size_t r, Vec3 away) {
        ++group;
        for (size_t s = 0; s < n; ++s)
            Tri(mesh, material, centres[r], rings[r][s], rings[r][(s + 1) % n], centres[r] - away, color,
                group);
    };
    if (capStart)
        cap(0, centres[1] - centres[0]);
    if (capEnd)
        cap(rings.size() - 1, centres[rings.size() - 2] - centres.back());
}

void Box(MeshData& mesh, int material, Vec3 centre, Vec3 size, const Rotation& r, Color color, int& group) {
    const Vec3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) {
        return centre + r.Apply({h.x * sx, h.y * sy, h.z * sz});
    };
    std::vector<std::vector<Vec3>> rings = {
        {corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1)},
        {corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1)}};
    Tube(mesh, material, rings, color, group, true);
}

Image ShadowPicture(int size, float corner) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance outside a rounded rectangle filling the inner part of the picture.
            const float u = std::abs((static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1);
            const float v = std::abs((static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1);
            const float inner = 0.55f - corner;
            const float dx = std::max(u - inner, 0.0f), dy = std::max(v - inner, 0.0f);
            const float d = std::sqrt(dx * dx + dy * dy) - corner;
            // The rectangle reaches 0.55 from the centre. With a corner of 0.2, d is 0.4 at u =
            // 0.95 and v = 0, so the shadow has faded out before the picture's edge.
            const float a = 1.0f - SmoothStep(-0.05f, 0.4f, d);
            image.Set(x, y, {0, 0, 0, a * a * 0.85f});
        }
    }
    return image;
}

}  // namespace Bake
