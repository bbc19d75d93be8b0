#pragma once
// What a race needs of a circuit besides its looks: the grid, the positioning path along which progress and
// laps are measured, and the computer drivers' line with target speeds.
//
// Corner speeds: on the drivers' line the radius r of each bend (circle through neighbouring points) gives
// v = min(sqrt(grip * g * r), maxSpeed); a backward pass then lowers each speed to what can still be braked
// down to the next: v[i] <= sqrt(v[i+1]^2 + 2 * braking * ds). The waypoint's speed multiplier is
// v / maxSpeed, the factor a driver's top target speed is scaled by; in braking zones it is lowered further,
// as a driver brakes in proportion to how far it is above its target and so runs behind it.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "tools/trackgen/TrackLayout.h"

#include <vector>

namespace TrackGen {

// What the layout is raced as; drift layouts take their own corner speeds.
enum class LayoutKind { race, drift };

struct PathSettings {
    LayoutKind kind = LayoutKind::race;
    float waypointHeight = 0.75f;      // m above the road
    float positioningSpacing = 12.0f;  // m between positioning waypoints
    float driverSpacing = 10.0f;       // m between the drivers' waypoints
    float driverMargin = 2.2f;         // m kept between the drivers' line and a road edge
    float overtakeMargin = 1.5f;       // m kept free of a road edge when swerving
    float grip = 0.9f;                 // tyre grip in g the corner speeds assume
    float braking = 6.0f;              // m/s^2 the braking pass assumes
    float maxSpeed = 80.0f;            // m/s, the drivers' top target speed (multiplier 1)
    float brakeLag = 0.7f;             // s of a braking driver's lag behind its target made up for
    int openingRounds = 600;           // rounds that open the drivers' line out through bends
    float turnPrediction = 1.5f;       // look-ahead factor for every waypoint
    float stopSpeed = 4.0f;            // m/s at the end of an open road's run-out
    // Drift layouts: bends are taken sliding, faster than grip alone would hold, with gentle braking; a
    // multiplier of 1 stands for driftSpeed, round the middle of the drift drivers' top speeds. A drift
    // driver's pedal follows how far it is below its target, so only a target well above what the tyres
    // hold keeps the power on through a bend and the tail out; the driver's velocity correction keeps it on
    // the road. Measured on the harbour yard: at 1.1 g hardly any slide lasted long enough to score, at 2 g
    // under half the bends were scored, at 3 g half to two thirds; 4 g gained nothing more.
    float driftGrip = 3.0f;     // g the sliding corner speeds assume
    float driftBraking = 3.0f;  // m/s^2
    float driftSpeed = 26.0f;   // m/s
    int gridSlots = 12;
    float gridFirst = 8.0f;  // m from the start line back to the pole car
    float gridStep = 7.0f;   // m between consecutive grid places (alternating sides)
    float gridLift = 0.5f;   // m above the road
};

struct StartPlace {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
};

struct Waypoint {
    Engine::Vector3 position;
    float overtakeZoneLeft = 0;
    float overtakeZoneRight = 0;
    float speedMultiplier = 1;
    float turnPredictionPointMultiplier = 1;
    float radius = 0;  // m, of the bend here (0 on a straight)
    float speed = 0;   // m/s, the target speed this multiplier stands for
};

struct RoutePath {
    bool looped = true;
    std::vector<Waypoint> waypoints;
    // Sum of the straight distances between waypoints, closing back to the first on a loop: the length a
    // race measures.
    float Length() const;
};

struct RacePaths {
    std::vector<StartPlace> grid;  // pole first
    RoutePath positioning;
    RoutePath driver;
    float trackDistance = 0;  // m, the positioning path's length
    PathSettings settings;    // what they were made with
};

RacePaths BuildRacePaths(const TrackLayout& layout, const PathSettings& settings = {});

// The target speed (m/s) at a bend of `radius` (m; 0 on a straight) on a drift layout, before braking.
float DriftCornerSpeed(float radius, const PathSettings& settings);

}  // namespace TrackGen
