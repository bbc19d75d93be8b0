#pragma once
// Seeded circuits within the limits a surveyed circuit may reach: 2 to 7 km, a point every 5 m with a little
// noise, roads from 7 m wide, hairpins of 7 m radius and straights 25 m apart. Built by a turtle as a rounded
// rectangle run anticlockwise, whose bottom side carries outward fingers (a V ending in a tight hairpin, a
// pair of parallel straights) and chicanes, and whose top side is as long as the bottom so that it closes.

#include "tools/trackgen/CentreLine.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace Testing {

constexpr float kNarrowestRoad = 7;  // m, kerb to kerb

struct TestCircuit {
    TrackGen::CentreLine line;
    std::vector<std::pair<float, float>> hairpins;  // plan positions (x, z) of the tight hairpins' apexes
    float hairpinRadius = 7;
    float length = 0;  // m, of the noise-free line
    std::string description;
};

class Turtle {
public:
    void Straight(float length) { Walk(length, 0); }
    // Turns by `degrees` (positive to the left) on an arc of `radius`.
    void Arc(float degrees, float radius) {
        const float angle = degrees * 3.14159265f / 180.0f;
        Walk(std::abs(angle) * radius, angle / (std::abs(angle) * radius));
    }
    void MarkHairpin() { marks.push_back({x, z}); }
    float x = 0, z = 0, heading = 0;  // heading 0 drives along +x, growing to the left (towards +z)
    float travelled = 0;
    std::vector<std::pair<float, float>> dense;  // every 0.25 m
    std::vector<std::pair<float, float>> marks;

private:
    void Walk(float length, float turnPerMetre) {
        const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.25f)));
        const float h = length / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            const float mid = heading + turnPerMetre * h * 0.5f;
            x += std::cos(mid) * h;
            z += std::sin(mid) * h;
            heading += turnPerMetre * h;
            travelled += h;
            dense.push_back({x, z});
        }
    }
};

enum class Shape {
    Fingers,        // the rounded rectangle above
    FigureOfEight,  // flat, its second loop crossing the first straight at right angles
    Blob,  // a smooth star-shaped loop of many bends, none tighter than 15 m nor legs nearer than 40 m
};

// Points every 0.25 m round r(angle) = r0 (1 + sum a_k cos(k angle + phase_k)), scaled to `length`, kept
// gentle enough for the stated limits by halving the waviness until they hold.
inline std::vector<std::pair<float, float>> BlobTrace(std::mt19937& random, float length) {
    std::uniform_real_distribution<float> unit(0, 1);
    float amplitude[8], phase[8];
    for (int k = 2; k < 8; ++k) {
        amplitude[k] = (unit(random) - 0.5f) * 0.7f / static_cast<float>(k - 1);
        phase[k] = unit(random) * 6.2831853f;
    }
    for (float wave = 1;; wave *= 0.7f) {
        std::vector<std::pair<float, float>> p;
        constexpr int steps = 20000;
        for (int i = 0; i < steps; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / steps;
            float r = 1;
            for (int k = 2; k < 8; ++k)
                r += wave * amplitude[k] * std::cos(static_cast<float>(k) * a + phase[k]);
            p.push_back({r * std::cos(a), r * std::sin(a)});
        }
        float total = 0;
        for (size_t i = 0; i < p.size(); ++i)
            total += std::hypot(p[(i + 1) % p.size()].first - p[i].first,
                                p[(i + 1) % p.size()].second - p[i].second);
        for (auto& q : p)
            q = {q.first * length / total, q.second * length / total};
        // Tightest bend (over 6 m) and nearest other leg, on every 40th point.
        const size_t n = p.size(), reach = static_cast<size_t>(6.0f / (length / steps)) + 1;
        float tightest = 1e9f, nearest = 1e9f;
        for (size_t i = 0; i < n; i += 40) {
            const auto& a = p[(i + n - reach) % n];
            const auto& b = p[i];
            const auto& c = p[(i + reach) % n];
            const float cross =
                (b.first - a.first) * (c.second - b.second) - (b.second - a.second) * (c.first - b.first);
            const float den = std::hypot(b.first - a.first, b.second - a.second) *
                              std::hypot(c.first - b.first, c.second - b.second) *
                              std::hypot(c.first - a.first, c.second - a.second);
            if (std::abs(cross) > 1e-9f)
                tightest = std::min(tightest, den / (2 * std::abs(cross)));
            for (size_t j = 0; j < n; j += 40) {
                const size_t apart = std::min((i + n - j) % n, (j + n - i) % n);
                if (static_cast<float>(apart) * length / steps > 200)
                    nearest = std::min(nearest, std::hypot(p[j].first - b.first, p[j].second - b.second));
            }
        }
        if (tightest >= 15 && nearest >= 40)
            return p;
    }
}

inline TestCircuit MakeTestCircuit(unsigned seed, Shape shape = Shape::Fingers) {
    const bool crossing = shape == Shape::FigureOfEight;
    std::mt19937 random(seed);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    Turtle t;
    if (crossing) {
        const float r = uniform(160, 300);
        t.Straight(2 * r);
        t.Arc(270, r);
        t.Straight(2 * r);
        t.Arc(-270, r);
    }
    const float width = uniform(7, 13);
    const float hairpin = 7.0f;
    if (shape == Shape::Blob) {
        t.dense = BlobTrace(random, uniform(2200, 6800));
        for (size_t i = 0; i < t.dense.size(); ++i)
            t.travelled += std::hypot(t.dense[(i + 1) % t.dense.size()].first - t.dense[i].first,
                                      t.dense[(i + 1) % t.dense.size()].second - t.dense[i].second);
    }
    if (shape == Shape::Fingers) {
        const float corner = uniform(25, 60);
        // Bottom side, driving +x; fingers point outwards (-z), to the right of driving.
        const float startX = t.x;
        t.Straight(uniform(320, 500));
        // A V that narrows into a tight hairpin.
        const float spread = uniform(8, 14);
        const float leg = uniform(60, 140);
        t.Arc(-(90 - spread), uniform(15, 30));
        t.Straight(leg);
        t.Arc(90 - spread, hairpin);
        t.MarkHairpin();
        t.Arc(90 - spread, hairpin);
        t.Straight(leg);
        t.Arc(-(90 - spread), 20);
        t.Straight(uniform(80, 200));
        // A chicane in and back out.
        const float kink = uniform(20, 40);
        const float kinkRadius = uniform(25, 60);
        t.Arc(kink, kinkRadius);
        t.Arc(-2 * kink, kinkRadius);
        t.Arc(kink, kinkRadius);
        t.Straight(uniform(60, 150));
        t.Arc(-kink, kinkRadius);
        t.Arc(2 * kink, kinkRadius);
        t.Arc(-kink, kinkRadius);
        t.Straight(uniform(100, 300));
        // Two parallel straights 25 m apart (centre to centre) joined by a hairpin of 12.5 m.
        const float finger = uniform(150, 350);
        t.Arc(-90, 30);
        t.Straight(finger);
        t.Arc(180, 12.5f);
        t.Straight(finger);
        t.Arc(-90, 12.5f);
        t.Straight(uniform(100, 400));
        // Right side, top, left side: the top as long as the bottom came and the left side as long as the
        // right one plus what the bottom ended below the start, which closes the loop.
        const float bottomX = t.x - startX, bottomZ = t.z;
        const float side = uniform(250, 900);
        t.Arc(90, corner);
        t.Straight(side);
        t.Arc(90, corner);
        t.Straight(bottomX);
        t.Arc(90, corner);
        t.Straight(side + bottomZ);
        t.Arc(90, corner);
    }
    TestCircuit c;
    c.hairpins = t.marks;
    c.hairpinRadius = hairpin;
    c.length = t.travelled;
    std::normal_distribution<float> noise(0, 0.12f);
    const float hill = crossing ? 0.0f : uniform(0, 6), hillLength = uniform(450, 900);
    // A point every 5 m of the dense trace, jittered as a survey would be.
    // The start line 120 m into the first straight, so the grid stands on it.
    std::vector<std::pair<float, float>> dense(t.dense.begin() + 880, t.dense.end());
    dense.insert(dense.end(), t.dense.begin(), t.dense.begin() + 880);
    float since = 5;
    float along = 0;
    std::pair<float, float> previous = dense.back();
    for (const auto& p : dense) {
        const float step = std::hypot(p.first - previous.first, p.second - previous.second);
        since += step;
        along += step;
        previous = p;
        if (since < 5)
            continue;
        since = 0;
        TrackGen::CentrePoint q;
        q.x = p.first + noise(random);
        q.z = p.second + noise(random);
        // Roads narrow to 7.5 m for the tight hairpins, as they do where a hairpin is that tight.
        float near = 1e9f;
        for (const auto& [hx, hz] : c.hairpins)
            near = std::min(near, std::hypot(p.first - hx, p.second - hz));
        const float here =
            width + (std::min(width, 7.5f) - width) * std::clamp(1.5f - near / 60.0f, 0.0f, 1.0f);
        // The survey's noise never takes a road below the narrowest a circuit may be.
        q.widthLeft = q.widthRight = std::max(0.5f * kNarrowestRoad, 0.5f * here + noise(random) * 0.5f);
        q.height = hill * std::sin(along / hillLength * 6.2831853f);
        c.line.points.push_back(q);
    }
    c.description = std::string(crossing ? "crossing, " : (shape == Shape::Blob ? "blob, " : "")) + "seed " +
                    std::to_string(seed) + ", " + std::to_string(static_cast<int>(c.length)) + " m, " +
                    std::to_string(static_cast<int>(width * 10) / 10.0f).substr(0, 4) + " m wide";
    return c;
}

}  // namespace Testing
