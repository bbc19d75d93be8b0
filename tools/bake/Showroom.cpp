/*
 * Builds the menu's showroom as one GLB with floor, stand, wall and lights, and paints eight PNG
 * pictures. BakeShowroom reads sizes and colours from JSON, adds the materials, and then fills one
 * mesh per node with Ring and Side, which place their points with OnCircle and leave the facing to
 * Quad and Tri. The meshes carry the material numbers the document returned, so the materials have
 * to be added first. The cup and emblem painters work pixel by pixel from formulas and take their
 * colours from tables in the code, not from the JSON.
 */
#include "tools/bake/Showroom.h"

#include "tools/bake/Glb.h"
#include "tools/bake/Image.h"
#include "tools/bake/Shapes.h"
#include "tools/bake/Source.h"

#include <algorithm>
#include <cmath>

namespace Bake {

namespace {

// Angle 0 lies on +z and a quarter turn on +x, with y as the height. The ends of the showroom's
// wall are given in these angles.
Vec3 OnCircle(float radius, float angle, float y) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// A flat ring (or a disc for inner 0) facing up at height y.
void Ring(MeshData& mesh, int material, float inner, float outer, float y, int segments, Color color,
          int group) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * Pi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec3 below{0, y - 1, 0};
        // A quad with both inner corners at the centre would hold one triangle without area, so a
        // disc is made of single triangles.
        if (inner <= 0) {
            Tri(mesh, material, {0, y, 0}, OnCircle(outer, a0, y), OnCircle(outer, a1, y), below, color,
                group);
        } else {
            Quad(mesh, material, OnCircle(inner, a0, y), OnCircle(outer, a0, y), OnCircle(outer, a1, y),
                 OnCircle(inner, a1, y), below, color, group);
        }
    }
}

// The side of a cylinder between two heights, facing out (or in, for a wall seen from inside).
void Side(MeshData& mesh, int material, float radius, float y0, float y1, int segments, Color color,
          int group, bool facingIn, float fromAngle = 0, float toAngle = 2 * Pi) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = Lerp(fromAngle, toAngle, static_cast<float>(i) / static_cast<float>(segments));
        const float a1 = Lerp(fromAngle, toAngle, static_cast<float>(i + 1) / static_cast<float>(segments));
        // Quad turns a face away from `inside`. For a wall seen from within, that point goes to
        // twice the radius, behind the middle of the segment, so the face looks at the axis;
        // otherwise it sits on the axis itself.
        const float mid = (a0 + a1) * 0.5f;
        const Vec3 inside =
            facingIn ? OnCircle(radius * 2, mid, (y0 + y1) * 0.5f) : Vec3{0, (y0 + y1) * 0.5f, 0};
        Quad(mesh, material, OnCircle(radius, a0, y0), OnCircle(radius, a1, y0), OnCircle(radius, a1, y1),
             OnCircle(radius, a0, y1), inside, color, group);
    }
}

// Polished concrete: a faint mottled grey that reads as a floor, not as plastic.
Image FloorPicture() {
    Image image(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const float n = Fractal(static_cast<float>(x) / 32, static_cast<float>(y) / 32, 7, 4, 8);
            const float v = 0.82f + 0.18f * n;
            image.Set(x, y, {v, v, v * 1.02f, 1});
        }
    }
    return image;
}

// A cup: bowl, handles, stem and base, shaded from the left, in the metal's colour.
Image CupPicture(Color metal) {
    const int size = 128;
    Image image(size, size);
    // Light above 1 can push a channel past full, so each is capped: 0.98 at a light of 1.25 gives
    // 1, not 1.225.
    const auto shade = [&](float light) {
        return Color{std::min(1.0f, metal.r * light), std::min(1.0f, metal.g * light),
                     std::min(1.0f, metal.b * light), 1};
    };
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) / size * 2 - 1;  // -1..1
            const float y = 1 - (static_cast<float>(py) + 0.5f) / size * 2;  // -1..1, up
            float coverage = 0;
            float light = 1;
            // Bowl: a half ellipse from y 0.05 up to 0.8.
            if (y > 0.05f && y < 0.8f) {
                // The half width is 0.55 at y 0.8, about 0.476 at y 0.425 and 0 at y 0.05.
                // std::max keeps a rounding error from reaching the square root as a negative
                // number.
                const float half = 0.55f * std::sqrt(std::max(0.0f, 1 - std::pow((0.8f - y) / 0.75f, 2.0f)));
                const float w = y > 0.7f ? 0.58f : half;
                if (std::fabs(x) < w) {
                    coverage = 1;
                    // Falls from 1.25 at the left edge through 0.975 in the middle to 0.7 at the
                    // right.
                    light = 1.25f - 0.55f * (x / std::max(w, 0.01f) + 1) * 0.5f;
                }
            }
            // Handles: rings at the sides.
            for (float side : {-1.0f, 1.0f}) {
                const float dx = x - side * 0.58f, dy = y - 0.45f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Keeps the outer part of the ring. As it is drawn after the bowl, a handle
                // replaces the bowl's shade where the two overlap.
                if (r > 0.13f && r < 0.22f && x * side > 0.5f) {
                    coverage = 1;
                    light = 0.9f;
                }
            }
            // Stem and base.
            if (y <= 0.05f && y > -0.5f && std::fabs(x) < 0.09f + (y < -0.35f ? 0.08f : 0)) {
                coverage = 1;
                light = 0.95f - 0.3f * x;
            }
            if (y <= -0.5f && y > -0.78f && std::fabs(x) < 0.42f) {
                coverage = 1;
                light = y > -0.58f ? 1.2f : 0.85f;
            }
            // Pixels outside the cup stay as Image created them.
            if (coverage > 0)
                image.Set(px, py, shade(light));
        }
    }
    return image;
}

// A group emblem: a shield in the group's colour with a number of chevrons (the group's rank).
Image EmblemPicture(Color colour, int chevrons) {
    const int size = 256;
    Image image(size, size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) / size * 2 - 1;
            const float y = 1 - (static_cast<float>(py) + 0.5f) / size * 2;
            // Shield: straight top, sides curving to a point at the bottom.
            const float width = y > 0.1f ? 0.8f : 0.8f * std::sqrt(std::max(0.0f, (y + 0.9f) / 1.0f));
            // The curved sides meet the straight ones at y 0.1, where the root is 1 and the width
            // 0.8, and close to a point at y -0.9.
            if (y > 0.85f || y < -0.9f || std::fabs(x) > width)
                continue;
            const bool border = y > 0.75f || std::fabs(x) > width - 0.09f || y < -0.78f;
            Color c =
                border ? Color{0.95f, 0.95f, 0.97f, 1} : colour * (0.85f + 0.25f * (1 - (y + 1) * 0.5f));
            // The peaks lie 0.28 apart: 0.45, 0.17, -0.11, -0.39 and -0.67 for five chevrons. A
            // sixth would peak at -0.95, below the shield's tip, and not be seen.
            for (int k = 0; k < chevrons; ++k) {
                const float cy = 0.45f - 0.28f * static_cast<float>(k);
                // The height above a line that drops by 0.45 per unit of x to both sides, so the
                // 0.12 band beneath it forms an arrow pointing up.
                const float v = y - (cy - 0.45f * std::fabs(x));
                if (!border && v < 0 && v > -0.12f && std::fabs(x) < 0.55f)
                    c = {0.98f, 0.98f, 1, 1};
            }
            image.Set(px, py, c);
        }
    }
    return image;
}

}  // namespace

int BakeShowroom(const std::string& sourceFile, const std::string& shownName, const std::string& output) {
    const nlohmann::json json = ReadJsonFile(sourceFile, shownName);
    const Source top(json, shownName);
    const Source floor = top.Child("floor");
    const Source stand = top.Child("stand");
    const Source wall = top.Child("wall");
    const float floorRadius = floor.Number("radius");
    const float standRadius = stand.Number("radius");
    const float standHeight = stand.Number("height");
    const float wallRadius = wall.Number("radius");
    const float wallHeight = wall.Number("height");
    const int panels = wall.Integer("panels", 10);
    const Color accent = top.Colour("accent", {0.1f, 0.75f, 0.95f, 1});

    GlbDocument doc;
    const int floorMaterial = doc.AddMaterial({"Showroom_Floor",
                                               "Standard",
                                               floor.Colour("color", {}),
                                               0,
                                               floor.Number("roughness", 0.35f),
                                               {0, 0, 0, 1},
                                               doc.AddTexture("Showroom_Floor", FloorPicture())});
    const int standMaterial =
        doc.AddMaterial({"Showroom_Stand", "Standard", stand.Colour("color", {}), 0.6f, 0.3f, {0, 0, 0, 1}});
    const int glowMaterial = doc.AddMaterial({"Showroom_Glow", "Unlit", accent, 0, 1, accent * 1.0f});
    const int wallMaterial = doc.AddMaterial(
        {"Showroom_Wall", "Standard", wall.Colour("color", {}), 0, 0.8f, {0, 0, 0, 1}, -1, true});
    const Color panelColour = wall.Colour("panel", {1, 0.97f, 0.92f, 1});
    const int panelMaterial = doc.AddMaterial({"Showroom_Panel", "Unlit", panelColour, 0, 1, panelColour});

    const int root = doc.AddNode("Showroom", -1);
    const int segments = 72;
    MeshData floorMesh;
    Ring(floorMesh, floorMaterial, 0, floorRadius, 0, segments, {1, 1, 1, 1}, 0);
    floorMesh.ComputeNormals();
    doc.AddNode("Floor", root, {}, {}, &floorMesh, "off");

    // The stand: a low disc with a glowing edge, so that it reads as a turntable from every angle.
    MeshData standMesh;
    // The counter runs on through the stand, the wall and the panels, so that surfaces meeting at
    // an edge, such as the stand's top and side, have different groups.
    int group = 1;
    Ring(standMesh, standMaterial, 0, standRadius, standHeight, segments, {1, 1, 1, 1}, group++);
    Side(standMesh, standMaterial, standRadius, standHeight * 0.45f, standHeight, segments, {1, 1, 1, 1},
         group++, false);
    // With a stand height of 0.2 the glow runs from 0.04 to 0.09. It stands 0.005 out from the
    // plain bands above and below it.
    Side(standMesh, glowMaterial, standRadius + 0.005f, standHeight * 0.2f, standHeight * 0.45f, segments,
         {1, 1, 1, 1}, group++, false);
    Side(standMesh, standMaterial, standRadius, 0, standHeight * 0.2f, segments, {1, 1, 1, 1}, group++,
         false);
    standMesh.ComputeNormals();
    doc.AddNode("Stand", root, {}, {}, &standMesh, "on");

    // A curved wall behind the car (the camera's side stays open) with upright light panels.
    MeshData wallMesh;
    // The wall runs from 63 to 297 degrees, centred on -z. The 126 degrees left open lie round +z.
    const float from = Pi * 0.35f;
    const float to = Pi * 1.65f;
    Side(wallMesh, wallMaterial, wallRadius, 0, wallHeight, 48, {1, 1, 1, 1}, group++, true, from, to);
    // Holds the glowing floor line as well as the panels. That line lies at 0.005, above the floor
    // at 0, because two surfaces at the same height would flicker against each other.
    MeshData panelMesh;
    for (int i = 0; i < panels; ++i) {
        // The half step centres a panel in its share of the arc: ten panels get 23.4 degrees each,
        // and the first stands at 74.7.
        const float a = Lerp(from, to, (static_cast<float>(i) + 0.5f) / static_cast<float>(panels));
        // Dividing by the radius turns a length into an angle, so a panel stays about 0.7 wide
        // however large the wall is.
        const float half = 0.35f / wallRadius;
        Side(panelMesh, panelMaterial, wallRadius - 0.05f, wallHeight * 0.2f, wallHeight * 0.85f, 2,
             {1, 1, 1, 1}, group++, true, a - half, a + half);
    }
    // A glowing line on the floor around the stand.
    Ring(panelMesh, glowMaterial, standRadius + 0.6f, standRadius + 0.68f, 0.005f, segments, {1, 1, 1, 1},
         group++);
    wallMesh.ComputeNormals();
    doc.AddNode("Wall", root, {}, {}, &wallMesh, "off");
    panelMesh.ComputeNormals();
    doc.AddNode("Lights", root, {}, {}, &panelMesh, "off");
    top.CheckAllRead();
    doc.Write(output + "/Models/Menu/Showroom.glb");

    int pictures = 0;
    const Color metals[3] = {{0.98f, 0.78f, 0.22f, 1}, {0.78f, 0.8f, 0.84f, 1}, {0.8f, 0.5f, 0.28f, 1}};
    for (int place = 1; place <= 3; ++place) {
        CupPicture(metals[place - 1])
            .WritePng(output + "/Textures/Menu/Cup" + std::to_string(place) + ".png");
        ++pictures;
    }
    const Color groups[5] = {{0.2f, 0.62f, 0.36f, 1},
                             {0.16f, 0.45f, 0.85f, 1},
                             {0.55f, 0.3f, 0.8f, 1},
                             {0.85f, 0.45f, 0.12f, 1},
                             {0.78f, 0.16f, 0.2f, 1}};
    // Group1 gets one chevron and Group5 five, the most that show on EmblemPicture's shield.
    for (int i = 0; i < 5; ++i) {
        EmblemPicture(groups[i], i + 1)
            .WritePng(output + "/Textures/Menu/Group" + std::to_string(i + 1) + ".png");
        ++pictures;
    }
    // Three cups and five emblems give 8; the model isn't counted.
    return pictures;
}

}  // namespace Bake
