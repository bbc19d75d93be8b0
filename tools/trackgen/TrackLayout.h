#pragma once
// The plan of a circuit: the surveyed centre line smoothed and sampled along its length, with the road's
// edges and, on each side, how far kerbs, run-off and the barrier reach. Every side's reach stops short of
// the halfway line to any other part of the circuit (the other leg of a hairpin, a parallel straight), so
// nothing that belongs to one leg overlaps another.

#include "engine/math/Vector.h"
#include "tools/trackgen/CentreLine.h"

#include <vector>

namespace TrackGen {

struct LayoutSettings {
    float smoothing = 2.5f;       // m, Gaussian width along the line that takes out survey noise
    float minSpacing = 1.0f;      // m, samples in the tightest bends
    float maxSpacing = 5.0f;      // m, samples on straights
    float kerbWidth = 1.2f;       // m
    float kerbRadius = 120.0f;    // m, bends tighter than this get kerbs
    float runOffStraight = 4.0f;  // m, grass beside the kerb on straights
    float runOffCorner = 12.0f;   // m, gravel outside bends tighter than kerbRadius
    float wallThickness = 0.5f;   // m
    float wallHeight = 1.2f;      // m above the road
    float clearanceGap = 0.8f;    // m kept free on each side of the halfway line between legs
    float wallSlope = 0.35f;      // m sideways per m along: how fast a barrier may step in or out
    float bridgeHeight = 7.5f;    // m between the roads where the circuit crosses itself
    float bridgeRamp = 150.0f;    // m over which a bridge rises from the ground
    float passHeight = 4.5f;      // m apart vertically, two legs are no obstacle to each other
    // A point-to-point road runs from its first point (the start line) to its last (the finish), with a
    // straight run-up for the grid before the start and a run-out for braking after the finish.
    bool looped = true;
    float runUp = 90.0f;    // m, open roads only
    float runOut = 160.0f;  // m, open roads only
    float width = 0;        // m, above 0: the whole road this wide, whatever the centre line says
};

// Where the line crosses itself, the later leg rises onto a bridge over the earlier one (unless the surveyed
// heights already part them).

// One cross-section. Offsets are sideways from the centre, positive to the right of driving.
struct LayoutSample {
    float s = 0;                    // m along the smoothed line from the start line
    Engine::Vector3 centre;         // road surface at the centre line
    float ground = 0;               // m, height of the land below (lower than the road on a bridge)
    Engine::Vector3 forward;        // horizontal unit direction of driving
    Engine::Vector3 right;          // horizontal unit vector to the right
    float curvature = 0;            // 1/m, positive turning right
    float halfWidth[2] = {0, 0};    // m, road edge on the left [0] and right [1]
    float clearance[2] = {0, 0};    // m, free room to the halfway line to other legs
    float wall[2] = {0, 0};         // m, road-facing side of the barrier
    bool kerb[2] = {false, false};  // painted kerb just outside the road edge
    bool gravel[2] = {false, false};

    // Sideways point at `offset` (negative left) on the road's plane.
    Engine::Vector3 At(float offset) const { return centre + right * offset; }
    static constexpr int Left = 0;
    static constexpr int Right = 1;
    static float Sign(int side) { return side == Left ? -1.0f : 1.0f; }
};

struct TrackLayout {
    std::vector<LayoutSample> samples;  // on a loop the last joins the first
    // m: on a loop the smoothed line's length; on an open road from the start line (s = 0) to the finish.
    float length = 0;
    bool looped = true;
    float begin = 0;  // m, where the road begins (behind the start line on an open road)
    float end = 0;    // m, where it ends (past the finish on an open road)
    LayoutSettings settings;
    std::vector<std::string> warnings;  // what had to give way (a road narrowed to fit), one line each
    std::vector<float> bridges;         // m along the line where this leg passes over another

    bool Elevated(const LayoutSample& x) const { return x.centre.y - x.ground > 1.0f; }
    // Samples i and i + 1 bound a stretch of road (on a loop the last one joins the first).
    size_t Segments() const { return looped || samples.empty() ? samples.size() : samples.size() - 1; }
    size_t Next(size_t i) const { return (i + 1) % samples.size(); }
};

TrackLayout BuildLayout(const CentreLine& line, const LayoutSettings& settings = {});

// The sample at or before `s` (wrapped on a loop, held within the road on an open one) and the fraction to
// the next one.
struct LayoutPlace {
    size_t index = 0;
    float t = 0;
};
LayoutPlace Locate(const TrackLayout& layout, float s);
// Centre, forward and half widths between samples.
LayoutSample SampleAt(const TrackLayout& layout, float s);

}  // namespace TrackGen
