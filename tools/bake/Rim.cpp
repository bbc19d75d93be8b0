/*
 * Turns wheel descriptions from JSON into meshes made of turned profiles and tubes, and writes one
 * GLB per rim plus one shared hub. BakeWheels drives it: ReadRim fills a RimShape and checks it,
 * and BuildRim and BuildTyre both take that shape, so rim and tyre agree on width and seat radius.
 * A running `group` number goes by reference through Spoke and Tube to keep a mesh's surfaces
 * apart. Rim and tyre compute their normals last, once the vertices have their final places. The
 * builders write fixed material numbers, which BakeWheels has to match by the order in which it
 * adds materials.
 */
#include "tools/bake/Rim.h"

#include "tools/bake/Glb.h"
#include "tools/bake/Shapes.h"

namespace Bake {

// A missing key keeps the default from RimShape, because the field itself is passed as the
// fallback. The range checks wait until the end, since the hub's limit depends on the rim radius
// and lip width.
RimShape ReadRim(const Source& s, const std::string& name) {
    RimShape r;
    r.name = name;
    r.rimRadius = s.Number("rimRadius", r.rimRadius);
    r.width = s.Number("width", r.width);
    r.spokes = s.Integer("spokes", r.spokes);
    if (s.Has("spokeWidth")) {
        const Vec2 w = s.Pair("spokeWidth");
        r.spokeWidthHub = w.x;
        r.spokeWidthRim = w.y;
    }
    r.spokeThickness = s.Number("spokeThickness", r.spokeThickness);
    r.dish = s.Number("dish", r.dish);
    r.twist = s.Number("twist", r.twist);
    r.crossed = s.Flag("crossed", r.crossed);
    r.pairGap = s.Number("pairGap", r.pairGap);
    r.hubRadius = s.Number("hubRadius", r.hubRadius);
    r.lugs = s.Integer("lugs", r.lugs);
    r.lipWidth = s.Number("lipWidth", r.lipWidth);
    r.beadlockBolts = s.Integer("beadlockBolts", r.beadlockBolts);
    r.hubCap = s.Flag("hubCap", r.hubCap);
    r.rimTone = s.Colour("tone", r.rimTone);
    if (r.rimRadius < 0.3f || r.rimRadius > 0.9f)
        s.Fail("rimRadius", "must lie between 0.3 and 0.9 of the tyre's radius");
    if (r.spokes < 2 || r.spokes > 24)
        s.Fail("spokes", "must be 2 to 24");
    if (r.width <= 0.1f || r.width > 1.5f)
        s.Fail("width", "must lie between 0.1 and 1.5");
    // With the default rim of 0.7 and lip of 0.06 the hub must stay below 0.59. FaceX divides by
    // the distance from hub to lip, and this limit keeps that divisor at about 0.05 or more.
    if (r.hubRadius <= 0.05f || r.hubRadius >= r.rimRadius - r.lipWidth - 0.05f)
        s.Fail("hubRadius", "must lie well inside the rim");
    return r;
}

namespace {

Vec3 Polar(float x, float r, float angle) {
    return {x, r * std::cos(angle), r * std::sin(angle)};
}

// The outer face's x at a radius: the lip stands out, the hub lies `dish` behind it.
float FaceX(const RimShape& s, float r) {
    const float outer = s.width * 0.5f;
    // The clamp matters at both ends: a spoke starts inside the hub radius and ends under the lip,
    // where 1 - t would be negative and std::pow with 1.4 would return NaN. With the defaults the
    // face lies at 0.36 - 0.03 - 0.1 = 0.23 at the hub and at 0.33 from radius 0.64 outwards.
    const float t = Clamp01((r - s.hubRadius) / (s.rimRadius - s.lipWidth - s.hubRadius));
    return outer - 0.03f - s.dish * std::pow(1 - t, 1.4f);
}

void Spoke(MeshData& mesh, const RimShape& s, float angle, float twist, float pairOffset, int& group) {
    const int steps = 8;
    const float r0 = s.hubRadius * 0.85f, r1 = s.rimRadius - s.lipWidth * 0.4f;
    std::vector<std::vector<Vec3>> rings;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float r = Lerp(r0, r1, t);
        // Both angles grow with t, so a spoke leaves the hub at `angle` and has its full twist at
        // the lip. The halves of a split spoke share their root: a pairGap of 10 puts them 5
        // degrees to either side at the lip and 0 at the hub.
        const float a = angle + (twist * t + pairOffset * t) * Pi / 180.0f;
        const float w = Lerp(s.spokeWidthHub, s.spokeWidthRim, t) * 0.5f;
        const float front = FaceX(s, r);
        const float back = front - s.spokeThickness;
        const Vec3 centre = Polar(0, r, a);
        const Vec3 side = Polar(0, 1, a + Pi / 2);
        auto at = [&](float x, float across) { return Vec3{x, centre.y, centre.z} + side * across; };
        // Narrower at the front: a chamfered spoke catches the light on its edges.
        rings.push_back({at(back, -w), at(front - 0.02f, -w), at(front, -w * 0.7f), at(front, w * 0.7f),
                         at(front - 0.02f, w), at(back, w)});
    }
    // Both ends stay open, since one lies inside the hub radius and the other under the lip.
    Tube(mesh, 0, rings, s.rimTone, group, true, false, false);
}

}  // namespace

MeshData BuildRim(const RimShape& s) {
    MeshData mesh;
    // Revolve takes the number it is given, hence the ++group in those calls, while Tube advances
    // the counter itself.
    int group = 1;
    const float outer = s.width * 0.5f;
    const float lipX = outer - 0.01f;
    const Color barrel = s.rimTone * 0.55f;
    const int segments = 72;
    // The barrel, seen through the spokes, and the lip round the face.
    Revolve(mesh, 0, {{lipX - 0.04f, s.rimRadius}, {-outer + 0.02f, s.rimRadius}}, segments, barrel, ++group);
    Revolve(mesh, 0,
            {{lipX - 0.05f, s.rimRadius + 0.03f},
             {lipX, s.rimRadius + 0.03f},
             {lipX + 0.01f, s.rimRadius},
             {lipX, s.rimRadius - s.lipWidth},
             {lipX - 0.06f, s.rimRadius - s.lipWidth}},
            segments, s.rimTone, ++group);
    // The back of the face, so that the wheel is closed seen from the car's side.
    Revolve(mesh, 0, {{-outer + 0.02f, s.hubRadius}, {-outer + 0.02f, s.rimRadius - 0.005f}}, 36,
            barrel * 0.6f, ++group);
    for (int i = 0; i < s.spokes; ++i) {
        const float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(s.spokes);
        if (s.pairGap > 0) {
            Spoke(mesh, s, a, s.twist, s.pairGap * 0.5f, group);
            Spoke(mesh, s, a, s.twist, -s.pairGap * 0.5f, group);
        } else {
            Spoke(mesh, s, a, s.twist, 0, group);
        }
        // The crossed set starts half a spacing further round and twists back. With 5 spokes and a
        // twist of 36 degrees, the first spoke runs from 0 to 36 and its partner from 36 to 0, so
        // they cross half way. These spokes stay single even with a pairGap.
        if (s.crossed)
            Spoke(mesh, s, a + Pi / static_cast<float>(s.spokes), -s.twist, 0, group);
    }
    // Hub: a short drum with a flat face, lug nuts on a circle and a centre cap.
    const float hubX = FaceX(s, s.hubRadius) + 0.01f;
    // The drum's face stops at 0.45 of the hub radius and leaves a hole, which either the dome or
    // the small centre cap closes.
    Revolve(mesh, 0,
            {{hubX - 0.12f, s.hubRadius},
             {hubX - 0.01f, s.hubRadius},
             {hubX, s.hubRadius - 0.015f},
             {hubX, s.hubRadius * 0.45f}},
            48, s.rimTone, ++group);
    if (s.hubCap) {
        std::vector<Vec2> dome;
        for (int i = 0; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6 * Pi / 2;
            // A quarter ellipse from near the hub's edge to 0.05 in front of it. The added 0.001
            // keeps the last ring off the axle, where it would shrink to a point.
            dome.push_back({hubX + 0.05f * std::sin(t), s.hubRadius * 0.95f * std::cos(t) + 0.001f});
        }
        Revolve(mesh, 0, dome, 48, s.rimTone * 1.05f, ++group);
    } else {
        Revolve(mesh, 0,
                {{hubX, s.hubRadius * 0.45f}, {hubX + 0.03f, s.hubRadius * 0.3f}, {hubX + 0.035f, 0.001f}},
                32, Color{0.15f, 0.15f, 0.17f, 1}, ++group);
        for (int i = 0; i < s.lugs; ++i) {
            const float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(s.lugs) + 0.3f;
            const Vec3 c = Polar(hubX + 0.02f, s.hubRadius * 0.68f, a);
            std::vector<std::vector<Vec3>> rings(2);
            for (int k = 0; k < 6; ++k) {
                const float b = 2 * Pi * static_cast<float>(k) / 6;
                const Vec3 off{0, 0.028f * std::cos(b), 0.028f * std::sin(b)};
                rings[0].push_back(Vec3{hubX - 0.005f, c.y, c.z} + off);
                rings[1].push_back(Vec3{hubX + 0.035f, c.y, c.z} + off);
            }
            Tube(mesh, 0, rings, Color{0.75f, 0.75f, 0.78f, 1}, group, true, false, true);
        }
    }
    // A beadlock ring: a flat band over the lip held by bolts.
    if (s.beadlockBolts > 0) {
        const float ringR0 = s.rimRadius - s.lipWidth * 0.2f, ringR1 = s.rimRadius + 0.06f;
        Revolve(mesh, 0,
                {{lipX + 0.005f, ringR1},
                 {lipX + 0.03f, ringR1},
                 {lipX + 0.03f, ringR0},
                 {lipX + 0.005f, ringR0}},
                segments, s.rimTone * 0.8f, ++group);
        for (int i = 0; i < s.beadlockBolts; ++i) {
            const float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(s.beadlockBolts);
            const Vec3 c = Polar(0, (ringR0 + ringR1) * 0.5f, a);
            std::vector<std::vector<Vec3>> rings(2);
            for (int k = 0; k < 6; ++k) {
                const float b = 2 * Pi * static_cast<float>(k) / 6;
                const Vec3 off{0, 0.016f * std::cos(b), 0.016f * std::sin(b)};
                rings[0].push_back(Vec3{lipX + 0.03f, c.y, c.z} + off);
                rings[1].push_back(Vec3{lipX + 0.05f, c.y, c.z} + off);
            }
            Tube(mesh, 0, rings, Color{0.8f, 0.8f, 0.82f, 1}, group, true, false, true);
        }
    }
    mesh.ComputeNormals();
    return mesh;
}

MeshData BuildTyre(const RimShape& s) {
    MeshData mesh;
    const float w = s.width * 0.5f;
    // With the default rim radius of 0.7 the beads sit at 0.72, so the outer one ends just under
    // the lip's flange at 0.73.
    const float rim = s.rimRadius + 0.02f;
    // The section from the inner bead over the tread to the outer bead, shoulders rounded, two grooves.
    std::vector<Vec2> profile = {
        {-w + 0.06f, rim},  {-w - 0.015f, rim + 0.08f}, {-w - 0.03f, Lerp(rim, 1, 0.5f)},
        {-w - 0.02f, 0.9f}, {-w + 0.02f, 0.975f},       {-w + 0.07f, 1.0f}};
    const float grooves[2] = {-w * 0.35f, w * 0.35f};
    for (float g : grooves) {
        profile.push_back({g - 0.035f, 1.0f});
        profile.push_back({g - 0.025f, 0.975f});
        profile.push_back({g + 0.025f, 0.975f});
        profile.push_back({g + 0.035f, 1.0f});
    }
    const std::vector<Vec2> rest = {{w - 0.07f, 1.0f},         {w - 0.02f, 0.975f},
                                    {w + 0.02f, 0.9f},         {w + 0.03f, Lerp(rim, 1, 0.5f)},
                                    {w + 0.015f, rim + 0.08f}, {w - 0.06f, rim}};
    profile.insert(profile.end(), rest.begin(), rest.end());
    const int segments = 96;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    Revolve(mesh, 0, profile, segments, Color{0.8f, 0.8f, 0.8f, 1}, 1);
    // Tread blocks: every other step round the tyre the outer ribs are cut by a darker, lower sipe.
    const auto cols = profile.size();
    // The indexing relies on Revolve adding a whole profile per step, from step 0 to step 96
    // inclusive. Steps 0 and 96 lie in the same place, and as both are even the cut treats them
    // alike. An odd `segments` would tear the tyre at that seam.
    for (int i = 0; i <= segments; ++i) {
        for (size_t j = 0; j < cols; ++j) {
            Vertex& v = mesh.vertices[first + static_cast<size_t>(i) * cols + j];
            const Vec2 p = profile[j];
            const bool tread = p.y > 0.99f;
            // At the default width w is 0.36 and the limit 0.162, so the shoulder points at 0.29
            // are cut and the groove edges at 0.161 just escape. On a tyre narrower than 0.7 those
            // edges are cut too.
            if (tread && i % 2 == 1 && std::abs(p.x) > w * 0.45f) {
                // Scaling shortens x as well, so x is put back and the radius alone drops from 1
                // to 0.985.
                v.position = v.position * 0.985f;
                v.position.x = p.x;
                v.color = {0.55f, 0.55f, 0.55f, 1};
            }
            // For the default rim this picks the points at 0.86 and 0.9. With a rim radius of 0.9
            // the lower limit passes 1, and no point gets the lighter colour.
            if (!tread && p.y < 0.93f && p.y > rim + 0.1f)
                v.color = {1.0f, 1.0f, 1.0f, 1};  // sidewall a shade lighter than the tread
        }
    }
    mesh.ComputeNormals();
    return mesh;
}

MeshData BuildHub() {
    MeshData mesh;
    int group = 1;
    // Brake disc with its hat, a little inside the rim's face.
    Revolve(mesh, 0,
            {{-0.1f, 0.2f}, {-0.1f, 0.6f}, {-0.02f, 0.6f}, {-0.02f, 0.3f}, {0.05f, 0.25f}, {0.05f, 0.01f}},
            64, Color{0.5f, 0.5f, 0.52f, 1}, group);
    mesh.ComputeNormals();
    // Calliper over the disc's edge, towards the back and up.
    MeshData calliper;
    // Reaches from radius 0.48 to 0.62 and from x -0.16 to 0.04, so it straddles the disc's edge
    // at 0.6. Material 1 is the second one BakeWheels adds for the hub.
    Box(calliper, 1, {-0.06f, 0.55f, 0}, {0.2f, 0.14f, 0.42f}, Rotation{}, Color{}, group);
    calliper.ComputeNormals();
    calliper.Transform(Rotation::About({1, 0, 0}, -30), {});
    mesh.Append(calliper);
    return mesh;
}

int BakeWheels(const std::string& sourceFile, const std::string& shownName, const std::string& output) {
    const nlohmann::json json = ReadJsonFile(sourceFile, shownName);
    const Source top(json, shownName);
    const Source rims = top.Child("rims");
    for (const std::string& name : rims.Keys()) {
        const Source one = rims.Child(name);
        const RimShape shape = ReadRim(one, name);
        GlbDocument doc;
        // BuildRim writes material 0, so the paint has to be added first.
        const int paint = doc.AddMaterial({"RimPaint", "CarPaint", {0.8f, 0.8f, 0.82f, 1}, 0.8f, 0.3f});
        const int rubber = doc.AddMaterial({"Rubber", "Standard", {0.2f, 0.2f, 0.21f, 1}, 0.0f, 0.85f});
        const MeshData rim = BuildRim(shape);
        MeshData tyre = BuildTyre(shape);
        // BuildTyre writes material 0 as well. The parts must move to the rubber before Simplify
        // runs, since the coarser tyres are made from this mesh.
        for (auto& p : tyre.parts)
            p.material = rubber;
        (void)paint;
        // Built with the face towards +x and turned round: unturned, a wheel on the car's left shows its face
        // outwards; the right wheels are the mirrored ones.
        const int root = doc.AddNode(name, -1, {}, Rotation::About({0, 1, 0}, 180));
        const MeshData rims1 = Simplify(rim, 0.4f, 0.01f), rims2 = Simplify(rim, 0.12f, 0.03f);
        const MeshData tyre1 = Simplify(tyre, 0.35f, 0.01f), tyre2 = Simplify(tyre, 0.12f, 0.03f);
        doc.AddNode("Rim_LOD0", root, {}, {}, &rim);
        doc.AddNode("Rim_LOD1", root, {}, {}, &rims1);
        doc.AddNode("Rim_LOD2", root, {}, {}, &rims2);
        doc.AddNode("Tyre_LOD0", root, {}, {}, &tyre);
        doc.AddNode("Tyre_LOD1", root, {}, {}, &tyre1);
        doc.AddNode("Tyre_LOD2", root, {}, {}, &tyre2);
        doc.Write(output + "/Models/Wheels/" + name + ".glb");
    }
    {
        GlbDocument doc;
        doc.AddMaterial({"Disc", "Standard", {1, 1, 1, 1}, 0.9f, 0.45f});
        doc.AddMaterial({"Calliper", "Standard", {0.75f, 0.08f, 0.06f, 1}, 0.2f, 0.4f});
        const MeshData hub = BuildHub();
        doc.AddNode("Hub", -1, {}, {}, &hub);
        doc.Write(output + "/Models/Wheels/Hub.glb");
    }
    top.CheckAllRead();
    // The extra one is the hub: three rims give 4.
    return static_cast<int>(rims.Keys().size()) + 1;
}

}  // namespace Bake
