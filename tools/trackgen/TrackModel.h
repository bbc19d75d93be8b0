#pragma once
// The dressed circuit: road with lines and kerbs, run-off, barriers facing the road, terrain, trees and a
// start gantry, as named nodes. Surface nodes are "Surface_<ground kind>", so that each can carry the ground
// entity of its kind; the barriers are the node "Walls".

#include "tools/trackgen/RacePaths.h"
#include "tools/trackgen/TrackLayout.h"
#include "tools/trackgen/TrackScene.h"

#include <cstdint>
#include <vector>

namespace TrackGen {

// How the land round the road is dressed: a circuit in wooded hills; a flat harbour by the water with quays,
// stacked containers and cranes; a forest of close-set pines on steeper hills; a sand desert of dunes,
// boulders, cacti and distant mesas; or a desert canyon whose banded rock walls rise beside the road.
enum class DressingStyle { circuit, harbour, forest, desert, canyon };

// What the road is made of, and so the surface it drives as: asphalt with painted edges and kerbs, or a
// loose road of forest dirt, packed desert dust or hard salt crust, all three without paint or kerbs.
enum class RoadSurface { asphalt, dirt, dust, salt };

// The surface node the road is ("Surface_MainRoad", "Surface_Dirt", ...).
const char* RoadNodeName(RoadSurface road);
// The grip in g that the drivers' corner speeds assume on that road.
float RoadGrip(RoadSurface road);

// A covered stretch of road, in m along the line from the start line.
struct Tunnel {
    float from = 0;
    float to = 0;
};

struct DressingSettings {
    DressingStyle style = DressingStyle::circuit;
    std::uint32_t seed = 1;        // trees and terrain
    float terrainMargin = 250.0f;  // m of terrain beyond the barriers' bounds
    float terrainCell = 15.0f;     // m
    float hillHeight = 14.0f;      // m, the tallest hills far from the road
    int maxTrees = 1200;
    RoadSurface road = RoadSurface::asphalt;
    std::vector<Tunnel> tunnels;  // each a tunnel through a rock mass over the road
    // A lake: a hollow in the terrain filled with water, round a plan point (m); none when the radius is 0.
    float lakeX = 0, lakeZ = 0, lakeRadius = 0;
};

// The plants of a circuit, drawn by the scene as instances of the kinds' models instead of being part of the
// track's model.
struct TreePose {
    Engine::Vector3 position;
    float rotation = 0;  // degrees about up
    float scale = 1;
};
// The tree kinds of each dressing, in the order the track scenes list them: a circuit's and a harbour's
// conifers and broadleaves; a forest's pines, birches and darker pines; a desert's or canyon's boulders,
// cacti with one arm and with two, and darker boulders.
struct Vegetation {
    std::vector<std::vector<TreePose>> trees;  // by kind
    std::vector<Engine::Vector3> grass;        // short tufts
    std::vector<Engine::Vector3> tallGrass;    // taller, drier ones
};

// With `vegetation`, the trees and grass go there; without, the trees are part of the model.
TrackScene BuildTrackModel(const TrackLayout& layout, const RacePaths& paths,
                           const DressingSettings& settings = {}, Vegetation* vegetation = nullptr);

// The models of the plant kinds, each one node at the origin: a tree of trunk and crown parts, or a tuft of
// grass blades whose texture runs across (x) and up (y) each blade.
enum class VegetationKind { Conifer, Broadleaf, Grass, TallGrass, Pine, Birch, Boulder, Cactus, TwinCactus };
TrackScene VegetationModel(VegetationKind kind);
Picture GrassBladesPicture();

}  // namespace TrackGen
