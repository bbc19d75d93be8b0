// Forest and desert tracks: the road is the surface its layout file names and has no paint or kerbs when it
// is loose, loose roads are taken slower, trees, rocks and cacti keep clear of the barriers, a lake lies
// below the road and away from it, and a tunnel roofs the road over its stretch only.

#include "tests/tools/trackgen/TestCircuits.h"
#include "tools/trackgen/Track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace TrackGen;
using Engine::Vector3;

namespace {

const SceneNode* FindNode(const std::vector<SceneNode>& nodes, const std::string& name) {
    for (const SceneNode& n : nodes) {
        if (n.name == name)
            return &n;
        if (const SceneNode* below = FindNode(n.children, name))
            return below;
    }
    return nullptr;
}

// Every position of a node and its children.
template <class F>
void EachPosition(const SceneNode& node, F&& f) {
    for (const MeshPart& part : node.parts)
        for (const Vector3& p : part.positions)
            f(p + node.position);
    for (const SceneNode& child : node.children)
        EachPosition(child, f);
}

// Plan distance from a point to the nearest centre-line sample, and that sample.
std::pair<float, const LayoutSample*> NearestSample(const TrackLayout& layout, Vector3 p) {
    float best = std::numeric_limits<float>::infinity();
    const LayoutSample* at = nullptr;
    for (const LayoutSample& x : layout.samples) {
        const float d = std::hypot(x.centre.x - p.x, x.centre.z - p.z);
        if (d < best) {
            best = d;
            at = &x;
        }
    }
    return {best, at};
}

Track Build(const std::string& layoutText, const CentreLine& line) {
    TrackSettings settings;
    std::string error;
    EXPECT_TRUE(ParseLayoutFile(layoutText, "Wild.layout.json", settings, error)) << error;
    return BuildTrack(line, settings);
}

TEST(WildTrack, TheRoadIsTheSurfaceItsFileNamesAndLooseRoadsHaveNoPaintKerbsOrAsphaltSpeeds) {
    const Testing::TestCircuit circuit = Testing::MakeTestCircuit(3, Testing::Shape::Fingers);
    const Track asphalt = BuildTrack(circuit.line);
    struct Case {
        const char* layout;
        const char* road;
        const char* ground;  // run-off and terrain
        const char* dressing;
    };
    for (const Case& c :
         {Case{R"({"Dressing": "forest", "Road": "dirt"})", "Surface_Dirt", "Surface_Ground", "Trees"},
          Case{R"({"Dressing": "desert", "Road": "dust"})", "Surface_Dust", "Surface_Sand", "Rocks"},
          Case{R"({"Dressing": "desert", "Road": "salt"})", "Surface_Default", "Surface_Sand", "Rocks"},
          Case{R"({"Dressing": "canyon", "Road": "asphalt"})", "Surface_MainRoad", "Surface_Sand",
               "Rocks"}}) {
        SCOPED_TRACE(c.layout);
        const Track track = Build(c.layout, circuit.line);
        const bool loose = std::string(c.road) != "Surface_MainRoad";
        for (const char* node : {c.road, c.ground, "Surface_Rock", "Walls", "StartGantry"})
            EXPECT_NE(track.scene.Find(node), nullptr) << node;
        EXPECT_EQ(track.scene.Find(loose ? "Surface_RoadSide" : "Surface_Sand") != nullptr, !loose)
            << "kerbs only beside asphalt";
        if (loose) {
            EXPECT_EQ(track.scene.Find("Surface_MainRoad"), nullptr);
        }

        // The road's triangles face up and cover it from edge to edge: no painted edge lines on a loose road.
        const SceneNode& road = *track.scene.Find(c.road);
        ASSERT_FALSE(road.parts.empty());
        const MeshPart& surface = road.parts[0];
        float widest = 0;
        for (size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
            const Vector3 a = surface.positions[surface.indices[i]],
                          b = surface.positions[surface.indices[i + 1]],
                          d = surface.positions[surface.indices[i + 2]];
            const Vector3 n = Vector3::Cross(b - a, d - a);
            ASSERT_GT(n.y, 0.7f * n.Magnitude());
            widest = std::max(widest, NearestSample(track.layout, a).first);
        }
        const float half = track.layout.samples[0].halfWidth[1];
        if (loose) {
            EXPECT_NEAR(widest, half, 0.15f) << "the road reaches its edges";
        }

        // Loose roads are driven slower through the same bends, never faster anywhere; salt crust nearly as
        // fast as asphalt.
        const auto& wild = track.paths.driver.waypoints;
        const auto& hard = asphalt.paths.driver.waypoints;
        ASSERT_EQ(wild.size(), hard.size());
        float slowest = 1e9f, slowestHard = 1e9f;
        for (size_t i = 0; i < wild.size(); ++i) {
            EXPECT_LE(wild[i].speed, hard[i].speed + 0.01f) << "waypoint " << i;
            slowest = std::min(slowest, wild[i].speed);
            slowestHard = std::min(slowestHard, hard[i].speed);
        }
        if (std::string(c.road) == "Surface_Dirt" || std::string(c.road) == "Surface_Dust") {
            EXPECT_LT(slowest, 0.93f * slowestHard);
        } else {
            EXPECT_GT(slowest, 0.93f * slowestHard);
        }

        // Trees, rocks and cacti are drawn as instances, every kind used, all standing clear of the
        // barriers; mesas stay part of the model, far out in a desert; grass grows, thinly on sand.
        const bool forest = std::string(c.dressing) == "Trees";
        EXPECT_EQ(track.scene.Find("Trees"), nullptr) << "no baked woods";
        ASSERT_EQ(track.vegetation.trees.size(), forest ? 3u : 4u);
        const float t = track.layout.settings.wallThickness;
        size_t tooClose = 0, count = 0;
        const bool canyon = std::string(c.layout).find("canyon") != std::string::npos;
        for (size_t k = 0; k < track.vegetation.trees.size(); ++k) {
            const auto& kind = track.vegetation.trees[k];
            EXPECT_EQ(kind.empty(), canyon && (k == 1 || k == 2)) << "kind " << k << ": no cacti in a canyon";
            for (const TreePose& pose : kind) {
                const auto [d, x] = NearestSample(track.layout, pose.position);
                ++count;
                tooClose += d < std::max(x->wall[0], x->wall[1]) + t + 8.0f ? 1 : 0;
            }
        }
        EXPECT_GT(count, 200u);
        EXPECT_EQ(tooClose, 0u);
        EXPECT_EQ(FindNode(track.scene.nodes, "Mesas") != nullptr, !forest);
        const size_t tufts = track.vegetation.grass.size() + track.vegetation.tallGrass.size();
        if (forest) {
            EXPECT_GT(tufts, 5 * count);
        } else {
            EXPECT_LT(tufts, 10 * count);
        }
    }
}

TEST(WildTrack, ALakeLiesBelowTheRoadAwayFromItAndATunnelRoofsOnlyItsStretch) {
    const Testing::TestCircuit circuit = Testing::MakeTestCircuit(5, Testing::Shape::Fingers);
    // The lake in the middle of the circuit; the tunnel over 100 m of the first straight.
    float cx = 0, cz = 0;
    for (const CentrePoint& p : circuit.line.points) {
        cx += p.x / static_cast<float>(circuit.line.points.size());
        cz += p.z / static_cast<float>(circuit.line.points.size());
    }
    const Track track = Build(R"({"Dressing": "forest", "Road": "dirt", "Tunnels": [[40, 140]], "Lake": [)" +
                                  std::to_string(cx) + ", " + std::to_string(cz) + ", 60]}",
                              circuit.line);
    const SceneNode* lake = track.scene.Find("Lake");
    ASSERT_NE(lake, nullptr);
    float lowestRoad = std::numeric_limits<float>::infinity();
    for (const LayoutSample& x : track.layout.samples)
        lowestRoad = std::min(lowestRoad, x.centre.y);
    EachPosition(*lake, [&](Vector3 p) { EXPECT_LT(p.y, lowestRoad - 1.0f); });
    // No tree stands in the water.
    for (const auto& kind : track.vegetation.trees) {
        for (const TreePose& pose : kind)
            EXPECT_GT(std::hypot(pose.position.x - cx, pose.position.z - cz), 55.0f) << "a tree in the lake";
    }

    const SceneNode* tunnels = track.scene.Find("Tunnels");
    ASSERT_NE(tunnels, nullptr);
    int over = 0;
    EachPosition(*tunnels, [&](Vector3 p) {
        const auto [d, x] = NearestSample(track.layout, p);
        EXPECT_GE(x->s, 30.0f) << "tunnel before its stretch";
        EXPECT_LE(x->s, 150.0f) << "tunnel past its stretch";
        // Nothing of it within the road's and barriers' room below 6 m.
        if (d < std::min(x->wall[0], x->wall[1]) && p.y > x->centre.y - 0.5f) {
            EXPECT_GT(p.y, x->centre.y + 6.0f) << "tunnel in the way at s = " << x->s;
            ++over;
        }
    });
    EXPECT_GT(over, 20) << "a roof over the road";

    for (const char* text :
         {R"({"Tunnels": [[100, 110]]})", R"({"Tunnels": 5})", R"({"Lake": [0, 0]})",
          R"({"Lake": [0, 0, 5]})", R"({"Road": "gravel"})", R"({"Dressing": "jungle"})"}) {
        TrackSettings unchanged;
        std::string error;
        EXPECT_FALSE(ParseLayoutFile(text, "Wild.layout.json", unchanged, error)) << text;
        EXPECT_EQ(error.rfind("Wild.layout.json: ", 0), 0u) << error;
    }
}

}  // namespace
