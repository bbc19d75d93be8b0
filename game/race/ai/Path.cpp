/*
 * Turns an ordered list of waypoints into a smooth route that gives a position, a direction and
 * driving hints for a distance in metres. Awake registers the path and caches points and running
 * distances once; queries read that cache, while the hints come straight from the waypoints.
 * GetRoutePosition does the main work: it finds the segment, blends the hints linearly and curves
 * the position through four points. GetRoutePoint and GetNearesPoint are built on it.
 */
#include "game/race/ai/Path.h"

#include "engine/scene/Transform.h"
#include "game/race/ai/AIConfigs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarvik {

namespace {

Engine::Handle<Path>& FirstPathHandle() {
    static Engine::Handle<Path> first;
    return first;
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the curve between them.
float CatmullRom(float p0, float p1, float p2, float p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                   (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

}  // namespace

Engine::Vector3 Path::WaypointData::position() const {
    return Point ? Point->GetTransform().Position() : Engine::Vector3::Zero();
}

Engine::Vector3 Path::WaypointData::localPosition() const {
    return Point ? Point->GetTransform().LocalPosition() : Engine::Vector3::Zero();
}

std::vector<Engine::Handle<Path>>& Path::AIPaths() {
    static std::vector<Engine::Handle<Path>> paths;
    return paths;
}

Path* Path::FirstPath() {
    return FirstPathHandle().Get();
}

Engine::Handle<Engine::GameObject> Path::GetLastPoint() const {
    return Waypoints.empty() ? Engine::Handle<Engine::GameObject>() : Waypoints.back().Point;
}

void Path::Awake() {
    auto& paths = AIPaths();
    // Dead paths go first, so that once the old ones are gone the next path to wake finds the list
    // empty and becomes FirstPath.
    std::erase_if(paths, [](const Engine::Handle<Path>& p) { return !p || p->IsDestroying(); });
    if (paths.empty())
        FirstPathHandle() = this;
    paths.push_back(this);
    CheckEnterPlaymode();
    for (auto& w : Waypoints)
        w.SpeedMultiplier = std::clamp(w.SpeedMultiplier, 0.0f, 2.0f);
}

void Path::CheckEnterPlaymode() {
    // Waypoints moved after the first call go unnoticed unless CachePositionsAndDistances runs
    // again.
    if (inited_)
        return;
    sqrMaxDistanceToCorrectDirection_ = MaxDistanceToCorrectDirection * MaxDistanceToCorrectDirection;
    CachePositionsAndDistances();
    inited_ = true;
}

void Path::CachePositionsAndDistances() {
    PointsCount = static_cast<int>(Waypoints.size());
    Points.clear();
    Distances.clear();
    float sum = 0;
    for (int i = 0; i < PointsCount; ++i) {
        Distances.push_back(sum);
        const Engine::Vector3 p = Waypoints[i].position();
        Points.push_back(p);
        sum += Engine::Vector3::Distance(p, Waypoints[(i + 1) % PointsCount].position());
    }
    // Points at 0, 10 and 30 m on a line give the distances 0, 10, 30 and a length of 30; a loop
    // adds the way back as a fourth entry, 60.
    if (LoopedPath && PointsCount > 0) {
        Distances.push_back(sum);
        Points.push_back(Points.front());
    }
    length_ = Distances.empty() ? 0.0f : Distances.back();
    lengthAllLaps_ = length_;  // until the race set-up gives the laps
}

void Path::SetLapsCount(int lapsCount) {
    // A 400 m loop over 3 laps gives 1200; an open path ignores the laps.
    lengthAllLaps_ = LoopedPath ? length_ * static_cast<float>(std::max(lapsCount, 1)) : length_;
}

Engine::Vector3 Path::GetRoutePosition(float dist) {
    float l, r, s, t;
    return GetRoutePosition(dist, l, r, s, t);
}

Engine::Vector3 Path::GetRoutePosition(float dist, float& overtakeZoneLeft, float& overtakeZoneRight,
                                       float& speedMultiplier, float& turnPredictionPointMultiplier) {
    overtakeZoneLeft = overtakeZoneRight = speedMultiplier = turnPredictionPointMultiplier = 0;
    const int n = PointsCount;
    if (n == 0)
        return Engine::Vector3::Zero();
    float d = dist;
    if (LoopedPath) {
        // On a 400 m loop 950 becomes 150 and -10 becomes 390; the clamp after it catches
        // rounding.
        if (length_ > 0)
            d = dist - length_ * std::floor(dist / length_);
        d = std::clamp(d, 0.0f, length_);
    } else {
        d = std::min(dist, length_);
    }
    const int entries = static_cast<int>(Distances.size());
    // The first entry beyond d; the distances only grow.
    const int index =
        static_cast<int>(std::upper_bound(Distances.begin(), Distances.end(), d) - Distances.begin());
    // At the end of an open route index equals n and p2 wraps to 0, but t comes out as 0 and the
    // last point is returned. A negative distance gives index 0, and t clamped to 1 returns the
    // first point.
    const int p1 = (index + n - 1) % n;
    const int p2 = index % n;
    const float d1 = Distances[p1];
    const float d2 = Distances[index % entries];
    const float t = d1 == d2 ? 0.0f : std::clamp((d - d1) / (d2 - d1), 0.0f, 1.0f);

    const WaypointData& w1 = Waypoints[p1];
    const WaypointData& w2 = Waypoints[p2];
    if (UseOvertakes) {
        overtakeZoneLeft = w1.OvertakeZoneLeft + (w2.OvertakeZoneLeft - w1.OvertakeZoneLeft) * t;
        overtakeZoneRight = w1.OvertakeZoneRight + (w2.OvertakeZoneRight - w1.OvertakeZoneRight) * t;
    }
    speedMultiplier = w1.SpeedMultiplier + (w2.SpeedMultiplier - w1.SpeedMultiplier) * t;
    turnPredictionPointMultiplier = w1.TurnPredictionPointMultiplier +
                                    (w2.TurnPredictionPointMultiplier - w1.TurnPredictionPointMultiplier) * t;

    int p0, p3;
    if (LoopedPath) {
        p3 = (index + 1) % n;
        p0 = (index + n - 2) % n;
    } else {
        // An open route has no neighbour beyond its ends, so the end point is used twice.
        p0 = std::max(index, 2) - 2;
        p3 = std::min(index + 1, static_cast<int>(Points.size()) - 1);
    }
    const Engine::Vector3 a = Points[p0], b = Points[p1], c = Points[p2], e = Points[p3];
    return {CatmullRom(a.x, b.x, c.x, e.x, t), CatmullRom(a.y, b.y, c.y, e.y, t),
            CatmullRom(a.z, b.z, c.z, e.z, t)};
}

Path::RoutePoint Path::GetRoutePoint(float dist) {
    RoutePoint point;
    point.Position = GetRoutePosition(dist, point.OvertakeZoneLeft, point.OvertakeZoneRight,
                                      point.SpeedMultiplier, point.TurnPredictionPointMultiplier);
    const Engine::Vector3 delta = GetRoutePosition(dist + 0.1f) - point.Position;
    // At the end of an open route both samples meet, so Direction is zero and callers must cope
    // with that.
    point.Direction = delta.Magnitude() <= 0.00001f ? Engine::Vector3::Zero() : delta.Normalized();
    return point;
}

Path::RoutePoint Path::GetNearesPoint(Engine::Vector3 pos, float checkDist) {
    float best = std::numeric_limits<float>::max();
    float bestDist = 0;
    if (checkDist > 0) {
        // Samples the route every checkDist metres and keeps the closest sample, the earliest on a
        // tie, so the result is only as fine as that step. An empty path or a step of 0 or less
        // gives the route's start.
        for (float s = 0; s < length_; s += checkDist) {
            const float q = (GetRoutePosition(s) - pos).SqrMagnitude();
            if (q < best) {
                best = q;
                bestDist = s;
            }
        }
    }
    return GetRoutePoint(bestDist);
}

}  // namespace Tarvik
