#pragma once
// Wheels: a rim with its tyre, radius 1 (the tyre's outer radius), turning about x with the rim's outer face
// towards -x (the outside of a left wheel; the right wheels show the model mirrored); and the hub with brake
// disc and calliper behind it.

#include "tools/bake/Mesh.h"
#include "tools/bake/Source.h"

#include <string>

namespace Bake {

struct RimShape {
    std::string name;
    float rimRadius = 0.7f;  // where the tyre sits on the rim
    float width = 0.72f;     // the tyre's tread width
    int spokes = 5;
    float spokeWidthHub = 0.16f, spokeWidthRim = 0.1f;
    float spokeThickness = 0.07f;
    float dish = 0.1f;     // how far the hub lies behind the lip
    float twist = 0;       // degrees a spoke turns from hub to lip
    bool crossed = false;  // a second set of spokes twisted the other way
    float pairGap = 0;     // degrees between the two halves of a split spoke at the lip
    float hubRadius = 0.2f;
    int lugs = 5;
    float lipWidth = 0.06f;
    int beadlockBolts = 0;
    bool hubCap = false;  // a domed cover over the hub (pressed steel wheels)
    Color rimTone{0.85f, 0.85f, 0.87f, 1};
};

RimShape ReadRim(const Source& s, const std::string& name);
MeshData BuildRim(const RimShape& shape);
MeshData BuildTyre(const RimShape& shape);
MeshData BuildHub();

// Writes "<output>/Models/Wheels/<Rim>.glb" for each rim of the source, and Hub.glb.
// Returns how many models it wrote.
int BakeWheels(const std::string& sourceFile, const std::string& shownName, const std::string& output);

}  // namespace Bake
