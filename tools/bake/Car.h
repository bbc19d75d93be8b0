#pragma once
// Car bodies lofted from side and plan profiles. A car source names its wheels and holds one entry per body
// kit; a kit may start from another ("template") and change some of its keys.

#include "tools/bake/Mesh.h"
#include "tools/bake/Profile.h"
#include "tools/bake/Source.h"

#include <array>
#include <optional>
#include <string>

namespace Bake {

struct Patch {  // a lamp, grille or plate laid onto the body's nose or tail
    float x = 0, y = 0, width = 0.3f, height = 0.1f, slant = 0, roundness = 4;
    Color color;
};

// A rear wing: an inverted cambered blade between two endplates, held by swan necks from above or by
// pillars from below.
struct Wing {
    float z = -1.9f, height = 0.25f, span = 1.5f, chord = 0.3f;
    float thickness = 0.12f;  // of the chord
    float angle = 8;          // degrees, trailing edge up
    float plate = 0.22f;      // endplate height below the blade
    bool swanNeck = true;
    bool paintedBlade = false, paintedPlates = true;
};

// Slats let into the bonnet (`top`: across x, along z) or the flank (along z, up y).
struct Vent {
    bool top = false;
    float a = 0, b = 0;  // top: x, z of the centre; side: z, y
    float length = 0.3f, height = 0.12f;
    int slats = 4;
};

struct Diffuser {
    float width = 1.2f, height = 0.14f;
    int fins = 5;
};

struct Scoop {  // an air scoop on the roof
    float z = 0, width = 0.4f, height = 0.08f, length = 0.5f;
};

struct LampPod {  // extra round lamps on a bar
    float z = 0, y = 0, spacing = 0.3f, radius = 0.08f;
    int count = 4;
};

struct CarKit {
    std::string name;
    float rear = -2.2f, front = 2.2f;                 // ends of the body along z
    Profile sill, belt, top, width, topWidth, crown;  // side and plan profiles
    float bottomRadius = 0.05f, shoulderRadius = 0.08f, roofRadius = 0.08f;
    float tumbleUnder = 0.06f, shoulderInset = 0.03f, bulge = 0.45f;
    float bulgeRadius = 1.0f;             // small values make the widest line a crisp edge
    bool crease = false;                  // a hard break in the shading along the widest line
    float flare = 0, flareReach = 0.35f;  // wider over the wheels, fading out over `flareReach`
    float noseLength = 0.12f, tailLength = 0.1f;
    float bumperFront = 1.8f, bumperRear = -1.8f;  // where the bumpers part from the body
    float cabinFront = 1.1f, cabinRear = -1.2f;    // windscreen base to rear window base
    float sideFront = 0.9f, sideRear = -0.8f;      // side windows
    std::vector<float> pillars;                    // B and C pillars between the side windows
    float pillarWidth = 0.08f, glassSlope = 0.3f;
    float archGap = 0.05f, archWall = 0.6f;
    Color paint{0.8f, 0.1f, 0.1f, 1}, trim{0.06f, 0.06f, 0.07f, 1};
    Patch headlamp, taillamp, grille, plate;
    Patch reverseLamp;  // the clear lens that lights while reversing, one each side
    std::optional<Patch> intake, brakeBar;
    float mirrorZ = 0.75f, mirrorY = 0.95f;
    std::optional<Wing> wing;
    float splitter = 0;  // how far a front splitter reaches out, 0 for none
    int stations = 90;
    std::vector<float> sideLines, topLines;  // panel gaps: door cuts on the flanks, bonnet and boot lids
    std::vector<Vent> vents;
    std::optional<Diffuser> diffuser;
    float skirt = 0;                                    // how far the side skirts stand out, 0 for none
    std::string headInner = "twin", tailInner = "bar";  // what shows inside the lamp lenses
    bool mudFlaps = false, roofRails = false;
    std::optional<Scoop> scoop;
    std::optional<LampPod> lampPod;
};

struct CarSource {
    std::string name;
    float wheelRadius = 0.33f;
    std::array<Vec3, 4> wheels;  // FL, FR, RL, RR centres
    std::vector<CarKit> kits;
};

// Where the driver sits in a kit: the eye of the cockpit view, the windscreen's top edge (z), the top and
// the face (z) of the dashboard, the steering wheel's hub and the height of the gauges.
struct Cockpit {
    Vec3 eye;
    float header = 0;
    float dashTop = 0, dashFace = 0;
    Vec3 wheel;
    float gaugeY = 0;
};

CarSource ReadCar(const std::string& file, const std::string& shownName);

// Writes "<output>/Models/Cars/<Car>_<Kit>.glb" for each kit, and the kits' brake masks.
void BakeCar(const CarSource& car, const std::string& output);

// The body's half section at z (x >= 0), from the bottom centre round the side to the top centre.
std::vector<Vec2> Section(const CarKit& kit, const CarSource& car, float z, bool arches = true);

}  // namespace Bake
