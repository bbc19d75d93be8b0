#include "tools/trackgen/RacePaths.h"

#include <algorithm>
#include <cmath>

namespace TrackGen {

using Engine::Vector3;

float RoutePath::Length() const {
    float sum = 0;
    const size_t n = waypoints.size();
    const size_t segments = looped ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < segments; ++i)
        sum += Vector3::Distance(waypoints[i].position, waypoints[(i + 1) % n].position);
    return sum;
}

namespace {

float PlanCurvature(Vector3 a, Vector3 b, Vector3 c) {
    const float abx = b.x - a.x, abz = b.z - a.z, bcx = c.x - b.x, bcz = c.z - b.z;
    const float ab = std::hypot(abx, abz), bc = std::hypot(bcx, bcz), ac = std::hypot(c.x - a.x, c.z - a.z);
    const float denominator = ab * bc * ac;
    return denominator > 1e-6f ? std::abs(2 * (abx * bcz - abz * bcx)) / denominator : 0.0f;
}

// Stations evenly spaced from `from` to `to`: round a loop (the first at the start line, `to` left for the
// closing stretch), or along an open road with both ends.
std::vector<float> Stations(float from, float to, float spacing, bool looped) {
    const auto count = std::max<size_t>(4, static_cast<size_t>(std::lround((to - from) / spacing)));
    std::vector<float> s(looped ? count : count + 1);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = from + (to - from) * static_cast<float>(i) / static_cast<float>(count);
    return s;
}

// Index i + d of n points, round a loop or held at the ends of an open line.
size_t Step(size_t i, long d, size_t n, bool looped) {
    const long k = static_cast<long>(i) + d, ni = static_cast<long>(n);
    return static_cast<size_t>(looped ? ((k % ni) + ni) % ni : std::clamp(k, 0L, ni - 1));
}

}  // namespace

float DriftCornerSpeed(float radius, const PathSettings& settings) {
    constexpr float g = 9.81f;
    return radius > 0 ? std::min(settings.driftSpeed * 2, std::sqrt(settings.driftGrip * g * radius))
                      : settings.driftSpeed * 2;
}

RacePaths BuildRacePaths(const TrackLayout& layout, const PathSettings& settings) {
    RacePaths paths;
    paths.settings = settings;
    const Vector3 lift{0, settings.waypointHeight, 0};
    const bool looped = layout.looped;

    // Progress runs from the start line once round, or to the finish line of an open road.
    paths.positioning.looped = looped;
    for (float s : Stations(0, layout.length, settings.positioningSpacing, looped)) {
        Waypoint w;
        w.position = SampleAt(layout, s).centre + lift;
        paths.positioning.waypoints.push_back(w);
    }
    paths.trackDistance = paths.positioning.Length();

    // The drivers' line: the centre line pulled straight, as a band between the road's edges. Each round
    // moves every point towards the middle of its neighbours, held inside the road, which takes the line to
    // the inside of bends and shortens it.
    // On an open road the drivers' line runs from the back of the run-up into the run-out, past the
    // finish, where they brake to a stop short of the barrier at the road's end: a car that rolls on into
    // it would stand stuck there.
    const float rear = 2.0f, front = std::min(30.0f, 0.25f * (layout.end - layout.length));
    const std::vector<float> stations =
        looped ? Stations(0, layout.length, settings.driverSpacing * 0.5f, true)
               : Stations(layout.begin + rear, layout.end - front, settings.driverSpacing * 0.5f, false);
    const size_t n = stations.size();
    paths.driver.looped = looped;
    std::vector<LayoutSample> cross(n);
    std::vector<float> offset(n, 0.0f), low(n), high(n);
    for (size_t i = 0; i < n; ++i) {
        cross[i] = SampleAt(layout, stations[i]);
        low[i] = -(cross[i].halfWidth[LayoutSample::Left] - settings.driverMargin);
        high[i] = cross[i].halfWidth[LayoutSample::Right] - settings.driverMargin;
        if (low[i] > high[i])
            low[i] = high[i] = 0.5f * (low[i] + high[i]);
    }
    auto point = [&](size_t i) { return cross[i].At(offset[i]); };
    for (int round = 0; round < 300; ++round) {
        for (size_t i = 0; i < n; ++i) {
            if (!looped && (i == 0 || i + 1 == n))
                continue;
            const Vector3 middle = (point(Step(i, -1, n, looped)) + point(Step(i, 1, n, looped))) * 0.5f;
            const float want = Vector3::Dot(middle - cross[i].centre, cross[i].right);
            offset[i] = std::clamp(offset[i] + 0.8f * (want - offset[i]), low[i], high[i]);
        }
    }
    // Then the bends opened out: each round moves every point to where the line's bending about it is least
    // (the minimum of the squared second differences), which swings the line wide before a hairpin, to its
    // apex and wide again, for the largest radius the road allows.
    for (int round = 0; round < settings.openingRounds; ++round) {
        for (size_t i = 0; i < n; ++i) {
            if (!looped && (i < 2 || i + 2 >= n))
                continue;
            const Vector3 best = (point(Step(i, 1, n, looped)) * 4 + point(Step(i, -1, n, looped)) * 4 -
                                  point(Step(i, 2, n, looped)) - point(Step(i, -2, n, looped))) *
                                 (1.0f / 6.0f);
            const float want = Vector3::Dot(best - cross[i].centre, cross[i].right);
            offset[i] = std::clamp(offset[i] + 0.8f * (want - offset[i]), low[i], high[i]);
        }
    }

    // Corner speeds on that line, then the braking pass (twice round, so the wrap is covered).
    std::vector<float> radius(n, 0.0f), speed(n);
    for (size_t i = 0; i < n; ++i) {
        const float k = PlanCurvature(point(Step(i, -1, n, looped)), point(i), point(Step(i, 1, n, looped)));
        radius[i] = k > 1e-5f ? 1.0f / k : 0.0f;
    }
    constexpr float g = 9.81f;
    const bool drift = settings.kind == LayoutKind::drift;
    for (size_t i = 0; i < n; ++i) {
        // The tightest radius next to this point, so a short kink is not missed between stations.
        float r = 0;
        for (int d = -1; d <= 1; ++d) {
            const float ri = radius[Step(i, d, n, looped)];
            if (ri > 0)
                r = r > 0 ? std::min(r, ri) : ri;
        }
        if (drift)
            speed[i] = DriftCornerSpeed(r, settings);
        else
            speed[i] =
                r > 0 ? std::min(settings.maxSpeed, std::sqrt(settings.grip * g * r)) : settings.maxSpeed;
    }
    const float braking = drift ? settings.driftBraking : settings.braking;
    const float topSpeed = drift ? settings.driftSpeed : settings.maxSpeed;
    if (!looped)
        speed[n - 1] = std::min(speed[n - 1], settings.stopSpeed);
    for (size_t k = 2 * n; k-- > 0;) {
        const size_t i = k % n, next = (i + 1) % n;
        if (!looped && next == 0)
            continue;
        const float ds = Vector3::Distance(point(i), point(next));
        speed[i] = std::min(speed[i], std::sqrt(speed[next] * speed[next] + 2 * braking * ds));
    }
    // While slowing down a driver runs behind its target by its deceleration times its lag; on race layouts
    // the targets of braking zones are lowered by part of that, so that the car itself arrives at the bend
    // near the bend's speed. Drift drivers may come in fast.
    std::vector<float> target(speed);
    for (size_t i = 0; i < n && !drift; ++i) {
        const size_t next = (i + 1) % n;
        if (!looped && next == 0)
            continue;
        const float ds = Vector3::Distance(point(i), point(next));
        const float slowing =
            ds > 0.01f ? (speed[i] * speed[i] - speed[next] * speed[next]) / (2 * ds) : 0.0f;
        if (slowing > 0)
            target[i] = std::max(0.0f, speed[i] - slowing * settings.brakeLag);
    }

    std::vector<size_t> kept;
    for (size_t i = 0; i < n; i += 2)
        kept.push_back(i);
    if (!looped && kept.back() != n - 1)
        kept.push_back(n - 1);  // the end of the run-out
    for (size_t i : kept) {
        Waypoint w;
        w.position = point(i) + lift;
        w.radius = radius[i];
        w.speed = speed[i];
        w.speedMultiplier = std::clamp(topSpeed > 0 ? target[i] / topSpeed : 0.0f, 0.0f, 2.0f);
        w.turnPredictionPointMultiplier = settings.turnPrediction;
        w.overtakeZoneLeft =
            std::max(0.0f, cross[i].halfWidth[LayoutSample::Left] + offset[i] - settings.overtakeMargin);
        w.overtakeZoneRight =
            std::max(0.0f, cross[i].halfWidth[LayoutSample::Right] - offset[i] - settings.overtakeMargin);
        paths.driver.waypoints.push_back(w);
    }

    // The grid behind the start line, alternating sides, pole on the left.
    for (int k = 0; k < settings.gridSlots; ++k) {
        const float s = -(settings.gridFirst + settings.gridStep * static_cast<float>(k));
        const LayoutSample x = SampleAt(layout, s);
        const float room = std::min(x.halfWidth[LayoutSample::Left], x.halfWidth[LayoutSample::Right]) - 1.4f;
        const float side = std::clamp(room, 0.0f, 2.5f) * (k % 2 == 0 ? -1.0f : 1.0f);
        StartPlace place;
        place.position = x.At(side) + Vector3{0, settings.gridLift, 0};
        place.rotation = Engine::Quaternion::LookRotation(x.forward);
        paths.grid.push_back(place);
    }
    return paths;
}

}  // namespace TrackGen
