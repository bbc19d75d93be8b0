/*
 * Builds a trailer model from a handful of measurements and writes it as one GLB file. The
 * measurements are read and checked first, then boxes are gathered into separate meshes for bed,
 * chassis, support leg and lamps, and these are hung as nodes under one root. Lengths are in
 * metres, with y up from the ground, z towards the drawbar and x = 0 on the centre line.
 */
#include "tools/bake/Trailer.h"

#include "tools/bake/Glb.h"
#include "tools/bake/Shapes.h"
#include "tools/bake/Source.h"

#include <cmath>

namespace Bake {

namespace {

// `a` after `b`.
Rotation Then(const Rotation& a, const Rotation& b) {
    // The quaternion product with w as the scalar part. Order matters; with b as the identity (0,
    // 0, 0, 1) the result is a.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

}  // namespace

void BakeTrailer(const std::string& sourceFile, const std::string& shownName, const std::string& output) {
    const nlohmann::json json = ReadJsonFile(sourceFile, shownName);
    const Source top(json, shownName);
    const float length = top.Number("length");
    const float width = top.Number("width");
    const float bedHeight = top.Number("bedHeight");
    const float sideHeight = top.Number("sideHeight");
    const float drawbar = top.Number("drawbar");
    const float couplerHeight = top.Number("couplerHeight");
    const Color paint = top.Colour("paint", {0.2f, 0.35f, 0.6f, 1});
    const Color frame = top.Colour("frame", {0.12f, 0.12f, 0.13f, 1});
    // Runs before any geometry is built, so a misspelt "paint" ends the bake instead of quietly
    // giving the default colour.
    top.CheckAllRead();
    if (length < 1 || width < 0.8f || drawbar < 0.3f || bedHeight <= 0 || sideHeight <= 0)
        top.Fail("length",
                 "a trailer is at least 1 m long, 0.8 m wide, with a drawbar and a bed above ground");

    GlbDocument doc;
    // Paint and frame materials stay white because their colours are passed with each Box; the
    // lamp does the reverse, with a red material and white boxes.
    const int painted = doc.AddMaterial({"TrailerPaint", "Standard", {1, 1, 1, 1}, 0.2f, 0.35f});
    const int metal = doc.AddMaterial({"TrailerFrame", "Standard", {1, 1, 1, 1}, 0.6f, 0.5f});
    const int tail = doc.AddMaterial(
        {"TrailerTaillamp", "Lamp", {0.8f, 0.05f, 0.04f, 1}, 0.2f, 0.15f, {0.12f, 0.0f, 0.0f, 1}});

    const float halfL = length * 0.5f;
    const float halfW = width * 0.5f;
    int group = 1;
    MeshData bed;
    // Floor, sides, front and tail board.
    Box(bed, painted, {0, bedHeight, 0}, {width, 0.08f, length}, {}, paint, group);
    // Half the board's thickness is taken off, so its outer face is flush with the floor's edge:
    // at width 1.6 the board spans x 0.75 to 0.8.
    for (const float sx : {-1.0f, 1.0f})
        Box(bed, painted, {sx * (halfW - 0.025f), bedHeight + sideHeight * 0.5f, 0},
            {0.05f, sideHeight, length}, {}, paint, group);
    Box(bed, painted, {0, bedHeight + sideHeight * 0.5f, halfL - 0.025f}, {width, sideHeight, 0.05f}, {},
        paint, group);
    Box(bed, painted, {0, bedHeight + sideHeight * 0.5f, -halfL + 0.025f}, {width, sideHeight, 0.05f}, {},
        paint, group);
    // Top rails in the frame colour.
    for (const float sx : {-1.0f, 1.0f})
        Box(bed, metal, {sx * (halfW - 0.025f), bedHeight + sideHeight + 0.02f, 0},
            {0.07f, 0.04f, length + 0.04f}, {}, frame, group);
    bed.ComputeNormals();

    MeshData chassis;
    // Two longitudinal members under the bed, the axle, the mudguards.
    for (const float sx : {-0.35f, 0.35f})
        Box(chassis, metal, {sx * width, bedHeight - 0.09f, 0}, {0.08f, 0.1f, length}, {}, frame, group);
    // The axle sits at a fixed height and does not follow bedHeight. The mudguards below share its
    // z of -0.1, their upright ends at 0.3 and -0.5 closing the 0.8 long plate.
    Box(chassis, metal, {0, 0.36f, -0.1f}, {width + 0.2f, 0.07f, 0.07f}, {}, frame, group);
    for (const float sx : {-1.0f, 1.0f}) {
        Box(chassis, painted, {sx * (halfW + 0.13f), bedHeight + 0.12f, -0.1f}, {0.26f, 0.03f, 0.8f}, {},
            paint, group);
        Box(chassis, painted, {sx * (halfW + 0.13f), bedHeight + 0.02f, 0.3f}, {0.26f, 0.2f, 0.03f}, {},
            paint, group);
        Box(chassis, painted, {sx * (halfW + 0.13f), bedHeight + 0.02f, -0.5f}, {0.26f, 0.2f, 0.03f}, {},
            paint, group);
    }
    // The A-frame from the bed's front corners to the coupler.
    const Vec3 tip{0, couplerHeight, halfL + drawbar};
    for (const float sx : {-1.0f, 1.0f}) {
        const Vec3 from{sx * width * 0.35f, bedHeight - 0.09f, halfL - 0.1f};
        const Vec3 d = tip - from;
        // Cannot be zero, since the bar runs at least drawbar + 0.1 forward.
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float yaw = std::atan2(d.x, d.z) * 180.0f / Pi;
        // A positive turn about x would tip the +z end down, hence the minus for a bar that rises
        // to the coupler.
        const float pitch = -std::asin(d.y / len) * 180.0f / Pi;
        // The box is made along z, so it is pitched first and then swung sideways. At width 1.6
        // and drawbar 1, the right bar runs -0.56 in x over 1.1 in z, a yaw of about -27 degrees.
        const Rotation r = Then(Rotation::About({0, 1, 0}, yaw), Rotation::About({1, 0, 0}, pitch));
        Box(chassis, metal, (from + tip) * 0.5f, {0.07f, 0.07f, len}, r, frame, group);
    }
    Box(chassis, metal, tip + Vec3{0, 0.03f, 0.08f}, {0.12f, 0.1f, 0.22f}, {}, frame, group);
    chassis.ComputeNormals();

    MeshData leg;
    // Drawn from the leg's pivot down to its foot on the ground.
    Box(leg, metal, {0, -couplerHeight * 0.5f, 0}, {0.06f, couplerHeight, 0.06f}, {}, frame, group);
    // The foot's underside lies couplerHeight below the pivot, and the node is placed at
    // couplerHeight, which brings it to y = 0.
    Box(leg, metal, {0, -couplerHeight + 0.02f, 0}, {0.16f, 0.04f, 0.16f}, {}, frame, group);
    leg.ComputeNormals();

    // The root comes first because the other nodes need its index as their parent.
    const int root = doc.AddNode("Trailer", -1);
    doc.AddNode("Bed", root, {}, {}, &bed);
    doc.AddNode("Chassis", root, {}, {}, &chassis);
    doc.AddNode("SupportLeg", root, {0, couplerHeight, halfL + drawbar - 0.35f}, {}, &leg);
    // Each lamp is modelled around its own origin and placed by its node, just behind the tail
    // board's outer face at -halfL.
    for (const float sx : {-1.0f, 1.0f}) {
        MeshData lamp;
        Box(lamp, tail, {0, 0, 0}, {0.22f, 0.08f, 0.03f}, {}, {1, 1, 1, 1}, group);
        lamp.ComputeNormals();
        doc.AddNode(sx < 0 ? "Lamp_RL" : "Lamp_RR", root,
                    {sx * (halfW - 0.2f), bedHeight + sideHeight * 0.55f, -halfL - 0.02f}, {}, &lamp, "off");
    }
    doc.Write(output + "/Models/Trailers/Trailer.glb");
}

}  // namespace Bake
