/*
 * Turns surveyed points into the cross-sections from which the road, walls and kerbs are built,
 * and looks them up again by distance. BuildLayout works in stages that each read the one before:
 * clean points, even samples about a metre apart, smoothing, curvature, bridges, then stations set
 * closer in bends, and on those the free room, road width, gravel, walls and kerbs. Positions
 * along the road are metres in rising order, counted from 0 while building; an open road is
 * shifted at the very end so that its start line is 0. Locate and SampleAt work on the finished
 * layout and rely on that order. On a loop the last sample is followed by the first, while an open
 * road ends there, and nearly every helper takes a flag for this.
 */
#include "tools/trackgen/TrackLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace TrackGen {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Plan-view points: x and z of the world.
struct Fine {
    // Its y component holds the world's z.
    Vector2 p;
    float widthLeft = 0, widthRight = 0, height = 0;
};

// Twice the signed area of the triangle the two vectors span. With x to the right and z ahead it
// is negative when b points to the right of a.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vector2 a) {
    return std::sqrt(Dot(a, a));
}

// The polygon resampled every `step` metres or a little less, so that it closes evenly; an open line keeps
// both of its ends.
std::vector<Fine> Resample(const std::vector<CentrePoint>& points, float step, bool looped) {
    // A loop has one more stretch, from the last point back to the first. The points must not be
    // empty, as the open case subtracts one from their number.
    const size_t segments = looped ? points.size() : points.size() - 1;
    std::vector<float> at(segments + 1, 0.0f);
    for (size_t i = 0; i < segments; ++i) {
        const CentrePoint& a = points[i];
        const CentrePoint& b = points[(i + 1) % points.size()];
        at[i + 1] = at[i] + Length({b.x - a.x, b.z - a.z});
    }
    const float total = at.back();
    // A loop of 100.4 m at step 1 gets 101 samples 0.994 m apart; an open line of that length gets
    // 102, as it needs one more sample than divisions to hold both ends. The minimum of 8 keeps
    // very short lines usable for the filters that follow.
    const size_t count = std::max<size_t>(8, static_cast<size_t>(std::ceil(total / step))) + (looped ? 0 : 1);
    const float divisions = static_cast<float>(looped ? count : count - 1);
    std::vector<Fine> out(count);
    size_t segment = 0;
    for (size_t k = 0; k < count; ++k) {
        const float s = std::min(total, total * static_cast<float>(k) / divisions);
        // `s` only grows from sample to sample, so the search carries on where it stopped.
        // Stopping at the last stretch lets the end of an open line fall on t = 1 there instead of
        // running past the points.
        while (segment + 1 < segments && at[segment + 1] <= s)
            ++segment;
        const CentrePoint& a = points[segment];
        const CentrePoint& b = points[(segment + 1) % points.size()];
        const float span = at[segment + 1] - at[segment];
        const float t = span > 0 ? (s - at[segment]) / span : 0.0f;
        out[k].p = {a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
        out[k].widthLeft = a.widthLeft + (b.widthLeft - a.widthLeft) * t;
        out[k].widthRight = a.widthRight + (b.widthRight - a.widthRight) * t;
        out[k].height = a.height + (b.height - a.height) * t;
    }
    return out;
}

// Index i of a sequence of n, wrapped round on a loop, held at the ends of an open one.
size_t Wrap(long i, size_t n, bool looped) {
    // C++ keeps the sign of the dividend in %, hence the second step: with n = 10, index -1
    // becomes 9 on a loop and 0 on an open road. n must be above 0.
    const auto ni = static_cast<long>(n);
    return static_cast<size_t>(looped ? ((i % ni) + ni) % ni : std::clamp(i, 0L, ni - 1));
}

// Gaussian filter over a sequence (circular on a loop); sigma in samples.
template <class Get, class Set>
void Smooth(size_t n, float sigma, bool looped, Get get, Set set) {
    // A tiny sigma means no smoothing, and leaving here also avoids dividing by zero below.
    if (sigma <= 0.01f)
        return;
    // Three sigmas away a weight is down to about 0.011 of the middle one, so the rest can be cut
    // off.
    const int radius = static_cast<int>(std::ceil(sigma * 3));
    std::vector<float> weights(static_cast<size_t>(radius) + 1);
    float sum = 0;
    for (int k = 0; k <= radius; ++k) {
        weights[static_cast<size_t>(k)] = std::exp(-0.5f * static_cast<float>(k * k) / (sigma * sigma));
        // Each weight but the middle one is used on both sides and so counts twice; dividing by
        // this sum leaves a constant sequence unchanged.
        sum += k == 0 ? weights[0] : 2 * weights[static_cast<size_t>(k)];
    }
    using Value = decltype(get(0));
    // Results are collected apart and written back at the end, because later samples still need
    // their neighbours' unsmoothed values.
    std::vector<Value> result(n);
    const auto ni = static_cast<long>(n);
    for (long i = 0; i < ni; ++i) {
        Value acc = get(static_cast<size_t>(i)) * weights[0];
        for (int k = 1; k <= radius; ++k) {
            const auto w = weights[static_cast<size_t>(k)];
            // At the ends of an open sequence the held index repeats the end value. This draws the
            // end points of an open road slightly inwards and is one reason why the smoothed line
            // is shorter.
            acc = acc + get(Wrap(i - k, n, looped)) * w + get(Wrap(i + k, n, looped)) * w;
        }
        result[static_cast<size_t>(i)] = acc / sum;
    }
    for (size_t i = 0; i < n; ++i)
        set(i, result[i]);
}

// Signed curvature of the circle through three plan points, positive when the line turns right.
float Curvature(Vector2 a, Vector2 b, Vector2 c) {
    const float ab = Length(b - a), bc = Length(c - b), ac = Length(c - a);
    const float denominator = ab * bc * ac;
    // Coinciding points have no circle and count as straight. This also covers both ends of an
    // open road, where the held index makes two of the three points the same.
    if (denominator <= 1e-6f)
        return 0;
    // 1 / radius equals twice the cross product over the product of the three sides. From (-10, 0)
    // over (0, 10) to (10, 0) the cross product is -200 and the product of the sides 4000, which
    // gives 0.1: a right turn of radius 10.
    return -2 * Cross(b - a, c - b) / denominator;
}

// For each sample the distance along the loop to the nearest flagged one (infinite when none is).
std::vector<float> DistanceToFlagged(const std::vector<LayoutSample>& samples, float length, bool looped,
                                     const std::vector<bool>& flags) {
    const size_t n = samples.size();
    // Infinity stands for "no flag found", so a later test such as `<= 25` simply fails on a
    // layout without bends.
    std::vector<float> d(n, std::numeric_limits<float>::infinity());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < 2 * n; ++k) {  // forwards, twice round so the wrap is seen
            const size_t i = k % n, prev = (i + n - 1) % n;
            if (flags[i])
                d[i] = 0;
            // On an open road nothing is passed across the seam between the last sample and the
            // first.
            if (!looped && i == 0)
                continue;
            // Negative only across the seam of a loop: from s = 495 to s = 0 on a 500 m loop it is
            // -495, and adding the length gives the true 5 m.
            float step = samples[i].s - samples[prev].s;
            if (step < 0)
                step += length;
            d[i] = std::min(d[i], d[prev] + step);
        }
        for (size_t k = 2 * n; k-- > 0;) {  // backwards
            const size_t i = k % n, next = (i + 1) % n;
            if (!looped && next == 0)
                continue;
            float step = samples[next].s - samples[i].s;
            if (step < 0)
                step += length;
            d[i] = std::min(d[i], d[next] + step);
        }
    }
    return d;
}

// Lowers values so that they change by at most `slope` per metre along the loop.
template <class Value>
void LimitSlope(std::vector<LayoutSample>& samples, float length, bool looped, float slope, Value value) {
    // Values are only ever lowered, so an upper limit that held before still holds. The forward
    // sweep limits how fast they rise along the road, the backward one how fast they fall. With a
    // slope of 0.5 and samples 4 m apart, a 10 next to a 3 becomes 3 + 0.5 * 4 = 5.
    const size_t n = samples.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < 2 * n; ++k) {
            const size_t i = k % n, prev = (i + n - 1) % n;
            if (!looped && i == 0)
                continue;
            float step = samples[i].s - samples[prev].s;
            if (step < 0)
                step += length;
            // `value` has to return a reference into the sample, as it is both read and assigned
            // here.
            value(samples[i]) = std::min(value(samples[i]), value(samples[prev]) + slope * step);
        }
        for (size_t k = 2 * n; k-- > 0;) {
            const size_t i = k % n, next = (i + 1) % n;
            if (!looped && next == 0)
                continue;
            float step = samples[next].s - samples[i].s;
            if (step < 0)
                step += length;
            value(samples[i]) = std::min(value(samples[i]), value(samples[next]) + slope * step);
        }
    }
}

// Places where the closed polyline crosses itself, as pairs of positions along it (earlier first), each
// crossing once.
std::vector<std::pair<float, float>> SelfCrossings(const std::vector<Fine>& fine,
                                                   const std::vector<float>& at, bool looped) {
    const size_t n = fine.size();
    const size_t segments = looped ? n : n - 1;
    constexpr float cell = 25.0f;
    // Stretches are sorted into 25 m cells so that only those close together are compared. Each
    // goes into every cell its bounding box touches, so two that cross share at least one.
    std::map<std::pair<int, int>, std::vector<size_t>> grid;
    for (size_t i = 0; i < segments; ++i) {
        const Vector2 a = fine[i].p, b = fine[(i + 1) % n].p;
        for (int gx = static_cast<int>(std::floor(std::min(a.x, b.x) / cell));
             gx <= static_cast<int>(std::floor(std::max(a.x, b.x) / cell)); ++gx)
            for (int gz = static_cast<int>(std::floor(std::min(a.y, b.y) / cell));
                 gz <= static_cast<int>(std::floor(std::max(a.y, b.y) / cell)); ++gz)
                grid[{gx, gz}].push_back(i);
    }
    // `at` needs one entry more than there are samples; the last is the full length, for an open
    // line too.
    const float length = at[n];
    std::vector<std::pair<float, float>> found;
    for (const auto& [key, list] : grid) {
        for (size_t u = 0; u < list.size(); ++u) {
            for (size_t v = u + 1; v < list.size(); ++v) {
                const size_t i = std::min(list[u], list[v]), j = std::max(list[u], list[v]);
                float apart = at[j] - at[i];
                if (looped)
                    apart = std::min(apart, length - apart);
                // Neighbouring stretches touch at their shared point, and nearby ones can meet in
                // noise; neither is a crossing of two legs. On a loop the shorter way round
                // counts.
                if (apart < 30.0f)
                    continue;
                const Vector2 a = fine[i].p, b = fine[(i + 1) % n].p, c = fine[j].p, d = fine[(j + 1) % n].p;
                const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
                const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
                // Two stretches cross when the ends of each lie on different sides of the other.
                // Passing this test also means that neither difference below is zero.
                if ((d1 > 0) == (d2 > 0) || (d3 > 0) == (d4 > 0))
                    continue;
                // The distances of the two ends from the other line, taken with their sign, give
                // the share: d3 = 3 and d4 = -1 put the crossing at 3 / 4 of the way along stretch
                // i.
                const float t = d3 / (d3 - d4), r = d1 / (d1 - d2);
                const std::pair<float, float> where{at[i] + t * (at[i + 1] - at[i]),
                                                    at[j] + r * (at[j + 1] - at[j])};
                // Two stretches that share several cells are compared once in each, so the same
                // crossing can turn up again. Anything within 20 m on both legs counts as already
                // found.
                bool known = false;
                for (const auto& f : found)
                    known = known ||
                            (std::abs(f.first - where.first) < 20 && std::abs(f.second - where.second) < 20);
                if (!known)
                    found.push_back(where);
            }
        }
    }
    // The cells come in map order, not road order. The caller raises bridges one after another,
    // each reading heights the earlier ones may have changed, so the order has to be fixed.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

// With too few distinct points the result has its settings but no samples, and callers have to
// check for that. The stages below cannot be reordered freely: smoothing must precede curvature,
// bridges must precede the cross-sections, and the room on each side must be known before road
// width and walls.
TrackLayout BuildLayout(const CentreLine& line, const LayoutSettings& settings) {
    TrackLayout layout;
    layout.settings = settings;
    const bool looped = settings.looped;
    layout.looped = looped;

    // Repeated points (and, on a loop, a closing copy of the first) carry no direction.
    std::vector<CentrePoint> points;
    for (const CentrePoint& p : line.points) {
        if (points.empty() || Length({p.x - points.back().x, p.z - points.back().z}) > 0.05f)
            points.push_back(p);
    }
    // Keeps at least two points, so that points all in one place end at the size check and not in
    // an empty list.
    while (looped && points.size() > 2 &&
           Length({points.back().x - points.front().x, points.back().z - points.front().z}) <= 0.05f)
        points.pop_back();
    if (points.size() < (looped ? 3u : 2u))
        return layout;
    // A width set for the layout replaces the surveyed ones, half on each side: 10 gives 5 and 5.
    // At 0 or less the survey's widths stay.
    if (settings.width > 0) {
        for (CentrePoint& p : points)
            p.widthLeft = p.widthRight = 0.5f * settings.width;
    }
    // An open road gets its straight run-up and run-out, in line with its first and last stretch.
    float rawStart = 0, rawFinish = 0, rawTotal = 0;
    if (!looped) {
        // Copies the end point, with its widths and height, and moves it away from its neighbour.
        // `len` cannot be zero, because repeated points were removed above.
        auto extend = [](const CentrePoint& from, const CentrePoint& towards, float distance) {
            const Vector2 d{from.x - towards.x, from.z - towards.z};
            const float len = Length(d);
            CentrePoint p = from;
            p.x += d.x / len * distance;
            p.z += d.y / len * distance;
            return p;
        };
        points.insert(points.begin(), extend(points[0], points[1], settings.runUp));
        points.push_back(extend(points.back(), points[points.size() - 2], settings.runOut));
        // Measures the road with both extensions on: with a run-up of 100, a road of 1000 and a
        // run-out of 150, rawStart is 100, rawFinish 1100 and rawTotal 1250.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const float d = Length({points[i + 1].x - points[i].x, points[i + 1].z - points[i].z});
            rawTotal += d;
            if (i == 0)
                rawStart = rawTotal;
            if (i + 2 == points.size())
                rawFinish = rawTotal - d;
        }
    }

    // One-metre samples, smoothed: survey noise out, bends kept.
    constexpr float fineStep = 1.0f;
    std::vector<Fine> fine = Resample(points, fineStep, looped);
    const size_t n = fine.size();
    const size_t fineSegments = looped ? n : n - 1;
    float fineLength = 0;
    for (size_t i = 0; i < fineSegments; ++i)
        fineLength += Length(fine[(i + 1) % n].p - fine[i].p);
    // The filters take sigma in samples, so widths in metres are divided by this mean distance.
    const float spacing = fineLength / static_cast<float>(fineSegments);
    Smooth(
        n, settings.smoothing / spacing, looped, [&](size_t i) { return fine[i].p; },
        [&](size_t i, Vector2 v) { fine[i].p = v; });
    Smooth(
        n, 10.0f / spacing, looped, [&](size_t i) { return fine[i].widthLeft; },
        [&](size_t i, float v) { fine[i].widthLeft = v; });
    Smooth(
        n, 10.0f / spacing, looped, [&](size_t i) { return fine[i].widthRight; },
        [&](size_t i, float v) { fine[i].widthRight = v; });
    Smooth(
        n, 15.0f / spacing, looped, [&](size_t i) { return fine[i].height; },
        [&](size_t i, float v) { fine[i].height = v; });

    // Arc length and curvature of the smoothed line; curvature over +-3 m, averaged over +-3 m again.
    std::vector<float> at(n + 1, 0.0f);
    // On an open road the last entry repeats the one before, so at[n] is the length in both cases.
    for (size_t i = 0; i < n; ++i)
        at[i + 1] = at[i] + (i < fineSegments ? Length(fine[(i + 1) % n].p - fine[i].p) : 0.0f);
    layout.length = at[n];
    // At least one sample, or all three points of the curvature circle would be the same.
    const auto reach = std::max<long>(1, std::lround(3.0f / spacing));
    std::vector<float> curvature(n);
    for (size_t i = 0; i < n; ++i) {
        const auto li = static_cast<long>(i);
        curvature[i] =
            Curvature(fine[Wrap(li - reach, n, looped)].p, fine[i].p, fine[Wrap(li + reach, n, looped)].p);
    }
    Smooth(
        n, 2.0f / spacing, looped, [&](size_t i) { return curvature[i]; },
        [&](size_t i, float v) { curvature[i] = v; });

    // Bridges: the later leg of each crossing rises, in a cosine ramp, until the roads are far enough apart.
    std::vector<float> ground(n);
    // The heights before any bridge is raised; the cross-sections keep them as the ground beneath
    // the road.
    for (size_t i = 0; i < n; ++i)
        ground[i] = fine[i].height;
    for (const auto& [lower, upper] : SelfCrossings(fine, at, looped)) {
        auto heightAt = [&](float s) { return fine[Wrap(std::lround(s / spacing), n, looped)].height; };
        // Only what is still lacking is added: with a bridgeHeight of 7 and the later leg already
        // 2 m higher, it rises by 5.
        const float rise = settings.bridgeHeight - (heightAt(upper) - heightAt(lower));
        // Legs that the terrain already keeps far enough apart, whichever is on top, need no
        // bridge.
        if (std::abs(heightAt(upper) - heightAt(lower)) >= settings.passHeight + 1.0f)
            continue;
        const float flat = 40.0f, ramp = settings.bridgeRamp;
        for (size_t i = 0; i < n; ++i) {
            float d = std::abs(at[i] - upper);
            if (looped)
                d = std::min(d, layout.length - d);
            if (d >= flat + ramp)
                continue;
            // Full height within 40 m of the crossing, half of it midway down the ramp and none at
            // its foot. The cosine is level at both ends, so the road gets no kink where the ramp
            // begins or ends.
            const float f = d <= flat ? 1.0f : 0.5f + 0.5f * std::cos(3.14159265f * (d - flat) / ramp);
            fine[i].height += rise * f;
        }
        layout.bridges.push_back(upper);
    }

    // Cross-sections closer together where the line bends: about 8 degrees each, within the spacing limits.
    std::vector<float> bend(n);
    // Each sample takes the sharpest bend within one largest step either way, so the spacing
    // tightens before the bend begins and a long step cannot jump into it.
    const auto window = static_cast<long>(std::ceil(settings.maxSpacing / spacing));
    for (size_t i = 0; i < n; ++i) {
        float most = 0;
        for (long k = -window; k <= window; ++k)
            most = std::max(most, std::abs(curvature[Wrap(static_cast<long>(i) + k, n, looped)]));
        bend[i] = most;
    }
    // Blends linearly between the two fine samples around `s`. The callback picks what to read and
    // must return something that can be scaled and added.
    auto fineAt = [&](float s, auto&& value) {
        const float u = s / spacing;
        const size_t i = Wrap(static_cast<long>(std::floor(u)), n, looped);
        const size_t j = Wrap(static_cast<long>(i) + 1, n, looped);
        const float t = u - std::floor(u);
        return value(fine[i], curvature[i], bend[i]) * (1 - t) + value(fine[j], curvature[j], bend[j]) * t;
    };
    std::vector<float> stations;
    for (float s = 0; s < layout.length;) {
        stations.push_back(s);
        const float most = fineAt(s, [](const Fine&, float, float b) { return b; });
        // 0.14 rad is about 8 degrees, and an arc of that angle is 0.14 * radius long: at a radius
        // of 50 m the step is 7 m, before the limits apply. A curvature of zero would divide by
        // zero and takes the largest step.
        const float step = std::clamp(most > 0 ? 0.14f / most : settings.maxSpacing, settings.minSpacing,
                                      settings.maxSpacing);
        s += step;
    }
    // Drops a last station that would sit almost on top of the road's end or the loop's first one,
    // where the direction between neighbours would be unreliable. At least three stations remain.
    if (stations.size() > 3 && layout.length - stations.back() < 0.5f * settings.minSpacing)
        stations.pop_back();
    if (!looped)
        stations.push_back(layout.length);  // the road's very end

    auto& samples = layout.samples;
    samples.resize(stations.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        LayoutSample& x = samples[i];
        x.s = stations[i];
        const Vector2 p = fineAt(x.s, [](const Fine& f, float, float) { return f.p; });
        const float h = fineAt(x.s, [](const Fine& f, float, float) { return f.height; });
        x.centre = {p.x, h, p.y};
        // The lower of the two, so that the ground never lies above the road surface.
        x.ground = std::min(h, ground[Wrap(std::lround(x.s / spacing), n, looped)]);
        x.curvature = fineAt(x.s, [](const Fine&, float c, float) { return c; });
        x.halfWidth[LayoutSample::Left] =
            fineAt(x.s, [](const Fine& f, float, float) { return f.widthLeft; });
        x.halfWidth[LayoutSample::Right] =
            fineAt(x.s, [](const Fine& f, float, float) { return f.widthRight; });
    }
    const size_t m = samples.size();
    for (size_t i = 0; i < m; ++i) {
        const auto li = static_cast<long>(i);
        // The direction comes from both neighbours, so adjoining road pieces meet at an even
        // angle. At the ends of an open road the held index makes it one-sided.
        const Vector3 d = samples[Wrap(li + 1, m, looped)].centre - samples[Wrap(li - 1, m, looped)].centre;
        Vector2 f{d.x, d.z};
        const float len = Length(f);
        // Neighbours in the same place give no direction; +z stands in, so that forward keeps
        // length 1.
        f = len > 0 ? f / len : Vector2{0, 1};
        samples[i].forward = {f.x, 0, f.y};
        // The quarter turn to the right in plan: forward (0, 1) gives right (1, 0).
        samples[i].right = {f.y, 0, -f.x};
    }

    // Room on each side: along the sideways ray, the halfway line to the nearest other cross-section. Next to
    // a bend's inside this is the bend's radius; next to another leg, half the distance to it.
    for (size_t i = 0; i < m; ++i) {
        const Vector2 p{samples[i].centre.x, samples[i].centre.z};
        for (int side = 0; side < 2; ++side) {
            const Vector2 nrm = Vector2{samples[i].right.x, samples[i].right.z} * LayoutSample::Sign(side);
            // Stays infinite where nothing lies on this side, as along a lone straight.
            float best = std::numeric_limits<float>::infinity();
            for (size_t j = 0; j < m; ++j) {
                if (j == i)
                    continue;
                const Vector2 d = Vector2{samples[j].centre.x, samples[j].centre.z} - p;
                const float along = Dot(nrm, d);
                // Points behind the ray or straight ahead never meet it halfway, and a value near
                // zero would blow up the division below.
                if (along <= 1e-4f)
                    continue;
                // A bridge and the road below it are no obstacle to each other.
                if ((layout.Elevated(samples[i]) || layout.Elevated(samples[j])) &&
                    std::abs(samples[j].centre.y - samples[i].centre.y) > settings.passHeight)
                    continue;
                // The distance along the ray at which both centres are equally far. Another leg 20
                // m straight to the side gives 400 / 40 = 10; on a circle of radius 30 the
                // opposite point gives 3600 / 120 = 30, the radius itself.
                best = std::min(best, Dot(d, d) / (2 * along));
            }
            samples[i].clearance[side] = best;
        }
    }

    // The room as a smooth lower envelope: a dip in one cross-section's room (the survey's wobble inside a
    // bend) becomes a gentle narrowing, never a jag in the barrier.
    for (int side = 0; side < 2; ++side)
        LimitSlope(samples, layout.length, looped, settings.wallSlope,
                   [side](LayoutSample& x) -> float& { return x.clearance[side]; });

    // The road itself gives way only where two legs or a bend's inside leave no room for it.
    const float wallRoom = settings.clearanceGap + settings.wallThickness;
    int narrowed = 0;
    float worst = 0;
    for (LayoutSample& x : samples) {
        for (int side = 0; side < 2; ++side) {
            // The road edge stays 0.3 m inside the wall's furthest place, but half a road is never
            // cut below 0.5 m. With 6 m of room and a wallRoom of 1, at most 4.7 m remain.
            const float most = std::max(0.5f, x.clearance[side] - wallRoom - 0.3f);
            if (x.halfWidth[side] > most) {
                worst = std::max(worst, x.halfWidth[side] - most);
                // Cuts of 5 cm or less are still made but not counted, so they raise no warning by
                // themselves.
                narrowed += x.halfWidth[side] - most > 0.05f ? 1 : 0;
                x.halfWidth[side] = most;
            }
        }
    }
    if (narrowed > 0)
        layout.warnings.push_back(fmt::format(
            "the road was narrowed at {0} cross-sections (by up to {1:.1f} m) to keep clear of other legs",
            narrowed, worst));

    // Kerbs in bends and a little before and after; gravel on the outside of those bends.
    const float tight = 1.0f / settings.kerbRadius;
    std::vector<bool> bendFlags(m), outside[2] = {std::vector<bool>(m), std::vector<bool>(m)};
    for (size_t i = 0; i < m; ++i) {
        bendFlags[i] = std::abs(samples[i].curvature) > tight;
        // Positive curvature turns right, so the outside of that bend is on the left, and the
        // other way round.
        outside[LayoutSample::Left][i] = samples[i].curvature > tight;
        outside[LayoutSample::Right][i] = samples[i].curvature < -tight;
    }
    const std::vector<float> toBend = DistanceToFlagged(samples, layout.length, looped, bendFlags);
    for (int side = 0; side < 2; ++side) {
        const std::vector<float> toOutside = DistanceToFlagged(samples, layout.length, looped, outside[side]);
        for (size_t i = 0; i < m; ++i) {
            LayoutSample& x = samples[i];
            x.gravel[side] = toOutside[i] <= 25.0f;
            const float want = x.halfWidth[side] + settings.kerbWidth +
                               (x.gravel[side] ? settings.runOffCorner : settings.runOffStraight);
            const float most = x.clearance[side] - wallRoom;
            // The wanted distance gives way to the room that is there. An infinite clearance
            // leaves `want` as it is.
            x.wall[side] = std::min(want, most);
        }
        LimitSlope(samples, layout.length, looped, settings.wallSlope,
                   [side](LayoutSample& x) -> float& { return x.wall[side]; });
        // Limiting the slope can pull the wall in over the road, so it is pushed back to 0.3 m
        // beyond the edge. The limit by the room comes last and therefore wins if the two
        // conflict.
        for (size_t i = 0; i < m; ++i) {
            LayoutSample& x = samples[i];
            const float most = x.clearance[side] - wallRoom;
            x.wall[side] = std::min(std::max(x.wall[side], x.halfWidth[side] + 0.3f), most);
            // A kerb needs its full width and 0.3 m more before the wall: with half a road of 5 m
            // and a kerb of 1 m, the wall must be at least 6.3 m out.
            x.kerb[side] =
                toBend[i] <= 15.0f && x.wall[side] >= x.halfWidth[side] + settings.kerbWidth + 0.3f;
        }
    }

    layout.begin = 0;
    layout.end = layout.length;
    if (!looped) {
        // Along an open road s counts from the start line; the smoothed line is a little shorter than the
        // surveyed one, in proportion.
        const float scale = rawTotal > 0 ? layout.length / rawTotal : 1.0f;
        // With rawStart 100, rawFinish 1100, rawTotal 1250 and a smoothed length of 1245, the
        // scale is 0.996 and the start line lies at 99.6. The samples then run from -99.6 to
        // 1145.4, and the length becomes 1095.6 - 99.6 = 996.
        const float start = rawStart * scale;
        for (LayoutSample& x : samples)
            x.s -= start;
        layout.begin = -start;
        layout.end = layout.length - start;
        // Must come last, since the scale and `end` above still need the full length. From here on
        // an open road's length is start to finish, without run-up and run-out.
        layout.length = rawFinish * scale - start;
    }
    return layout;
}

// Gives the sample at or before `s` and the share of the way to the next. On a 500 m loop -5 is
// read as 495; on an open road `s` is held between the first and last sample, which includes
// run-up and run-out.
LayoutPlace Locate(const TrackLayout& layout, float s) {
    const auto& samples = layout.samples;
    if (samples.empty() || layout.length <= 0)
        return {};
    if (layout.looped)
        s -= layout.length * std::floor(s / layout.length);
    else
        s = std::clamp(s, samples.front().s, samples.back().s);
    // Finds the first sample beyond `s` and steps back one, so an `s` exactly on a sample gives
    // that sample with t = 0. This needs the samples in rising order of s.
    const auto it = std::upper_bound(samples.begin(), samples.end(), s,
                                     [](float v, const LayoutSample& x) { return v < x.s; });
    const size_t i = it == samples.begin() ? 0 : static_cast<size_t>(it - samples.begin()) - 1;
    // After a loop's last sample comes the seam at the full length. An open road's last sample has
    // nothing after it, so the span is zero and t stays 0.
    const float next = i + 1 < samples.size() ? samples[i + 1].s
                       : layout.looped        ? layout.length
                                              : samples[i].s;
    const float span = next - samples[i].s;
    return {i, span > 0 ? std::clamp((s - samples[i].s) / span, 0.0f, 1.0f) : 0.0f};
}

// Needs a layout with samples, as it reads the located one without a check.
LayoutSample SampleAt(const TrackLayout& layout, float s) {
    const LayoutPlace place = Locate(layout, s);
    const LayoutSample& a = layout.samples[place.index];
    const LayoutSample& b =
        layout.samples[layout.looped ? layout.Next(place.index)
                                     : std::min(place.index + 1, layout.samples.size() - 1)];
    // Starts as a copy of the sample before, so whatever is not blended below, such as kerb and
    // gravel, switches at the next sample instead of fading. `s` is kept as asked for, not
    // wrapped.
    LayoutSample x = a;
    const float t = place.t;
    x.s = s;
    x.centre = a.centre + (b.centre - a.centre) * t;
    Vector3 f = a.forward + (b.forward - a.forward) * t;
    const float len = f.Magnitude();
    // A blend of two unit vectors is shorter than 1 and has to be scaled back; if they cancel out,
    // the earlier direction is used.
    x.forward = len > 0 ? f / len : a.forward;
    x.right = {x.forward.z, 0, -x.forward.x};
    x.curvature = a.curvature + (b.curvature - a.curvature) * t;
    for (int side = 0; side < 2; ++side) {
        x.halfWidth[side] = a.halfWidth[side] + (b.halfWidth[side] - a.halfWidth[side]) * t;
        x.wall[side] = a.wall[side] + (b.wall[side] - a.wall[side]) * t;
        // The smaller room is used rather than a blend: it never promises more than either end
        // has, and blending two infinite values would give NaN.
        x.clearance[side] = std::min(a.clearance[side], b.clearance[side]);
    }
    return x;
}

}  // namespace TrackGen
