#pragma once
// The dressed circuit: road with lines and kerbs, run-off, barriers facing the road, terrain, trees and a
// start gantry, as named nodes. Surface nodes are "Surface_<ground kind>", so that each can carry the ground
// entity of its kind; the barriers are the node "Walls".

#include "tools/trackgen/RacePaths.h"
#include "tools/trackgen/TrackLayout.h"
#include "tools/trackgen/TrackScene.h"

#include <cstdint>

namespace TrackGen {

// How the land round the road is dressed: a circuit in wooded hills, or a flat harbour by the water with
// quays, stacked containers and cranes.
enum class DressingStyle { circuit, harbour };

struct DressingSettings {
    DressingStyle style = DressingStyle::circuit;
    std::uint32_t seed = 1;        // trees and terrain
    float terrainMargin = 250.0f;  // m of terrain beyond the barriers' bounds
    float terrainCell = 15.0f;     // m
    float hillHeight = 14.0f;      // m, the tallest hills far from the road
    int maxTrees = 1200;
};

TrackScene BuildTrackModel(const TrackLayout& layout, const RacePaths& paths,
                           const DressingSettings& settings = {});

}  // namespace TrackGen
