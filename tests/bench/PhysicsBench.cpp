// Microseconds per physics step for cars driving on a large triangle mesh with walls. Prints figures;
// asserts nothing.
//
//     physics_bench [cars] [seconds]

#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/physics/CarRig.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

using namespace Engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float Size = 1200;  // metres across
// The grid has 225 × 225 vertices about 5.36 m apart and 100,352 triangles. Terrain's index
// arithmetic and loop bounds both follow this constant.
constexpr int Cells = 224;    // 2 × 224² ≈ 100,000 triangles
constexpr float WallHeight = 6;

// Stays within ±1.9 m, the sum of the two amplitudes. Terrain samples it for the mesh and main
// uses it again to place the cars, so both agree on where the ground is.
float Height(float x, float z) {
    return 1.5f * std::sin(x * 0.013f) * std::cos(z * 0.011f) + 0.4f * std::sin(x * 0.05f + z * 0.031f);
}

// Puts ground and walls into one vertex list and one index list, so the whole track is a single
// collider. The walls add 480 triangles to the ground's 100,352.
void Terrain() {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> triangles;
    const float step = Size / Cells;
    for (int z = 0; z <= Cells; z++) {
        for (int x = 0; x <= Cells; x++) {
            const float px = -Size / 2 + step * static_cast<float>(x);
            const float pz = -Size / 2 + step * static_cast<float>(z);
            vertices.push_back({px, Height(px, pz), pz});
        }
    }
    // Must match the order in which the vertices were pushed, x running fastest with Cells + 1 to
    // a row: at(0, 1) is 225.
    const auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * (Cells + 1) + x); };
    for (int z = 0; z < Cells; z++) {
        for (int x = 0; x < Cells; x++) {
            // Both triangles of a cell share the diagonal from (x + 1, z) to (x, z + 1) and are
            // wound so that the cross product of their first two edges points up.
            triangles.insert(triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            triangles.insert(triangles.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
    // Walls round a square of 600 m, in 10 m panels, facing inwards.
    const float half = 300;
    // Tied to half and the panel length: 60 panels of 10 m run from -300 to 300. Change one and
    // the corners no longer meet.
    const int panels = 60;
    for (int side = 0; side < 4; side++) {
        for (int i = 0; i < panels; i++) {
            const float a = -half + 10.0f * static_cast<float>(i);
            const float b = a + 10;
            Vector3 p0, p1;
            // The index pattern below is the same for each side, so the order of p0 and p1 decides
            // which way a panel faces. Sides 1 and 2 run from b to a, which keeps their normals
            // pointing at the centre.
            if (side == 0) {
                p0 = {a, 0, half}, p1 = {b, 0, half};
            } else if (side == 1) {
                p0 = {half, 0, b}, p1 = {half, 0, a};
            } else if (side == 2) {
                p0 = {b, 0, -half}, p1 = {a, 0, -half};
            } else {
                p0 = {-half, 0, a}, p1 = {-half, 0, b};
            }
            // Taken before the insert, so it is the index of the first of the panel's four own
            // vertices.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            // The ground never drops below -1.9 m, so a lower edge at -3 leaves no gap under the
            // wall.
            vertices.insert(vertices.end(), {p0 + Vector3{0, -3, 0}, p1 + Vector3{0, -3, 0},
                                             p0 + Vector3{0, WallHeight, 0}, p1 + Vector3{0, WallHeight, 0}});
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
        }
    }
    auto& track = GameObject::Create("Track");
    track.AddComponent<MeshCollider>().SetMesh(vertices, triangles);
    std::printf("track: %zu triangles\n", triangles.size() / 3);
}

}  // namespace

// A whole positive number, or none.
std::optional<int> PositiveArgument(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Rejects text without digits, trailing characters as in "8x", and values out of range.
    // Overflow is caught too, as strtol then returns the largest or smallest long. The upper limit
    // also keeps seconds * 50 within an int.
    if (end == text || *end != '\0' || value < 1 || value > 100000)
        return std::nullopt;
    return static_cast<int>(value);
}

int main(int argc, char** argv) {
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::printf(
            "Usage: %s [CARS [SECONDS]]\nTimes physics steps of CARS scripted cars (default 8) on a large "
            "mesh track for SECONDS simulated seconds (default 60).\n",
            argv[0]);
        return 0;
    }
    // The default stands in for an absent argument only; a malformed one gives an empty optional
    // and ends in the usage error below.
    std::optional<int> carArgument = argc > 1 ? PositiveArgument(argv[1]) : std::optional<int>(8);
    std::optional<int> secondArgument = argc > 2 ? PositiveArgument(argv[2]) : std::optional<int>(60);
    if (!carArgument || !secondArgument || argc > 3) {
        std::fprintf(stderr,
                     "physics_bench: expected [CARS [SECONDS]] as whole positive numbers; see --help\n");
        return 2;
    }
    const int carCount = *carArgument;
    const int seconds = *secondArgument;
    Log::MuteConsole(true);
    Runtime::Reset();

    // Set-up time covers building the mesh, creating the cars and the first frame, none of which
    // enters the per-step figures.
    const auto setupStart = Clock::now();
    Terrain();
    std::vector<Testing::CarRig> cars;
    for (int i = 0; i < carCount; i++) {
        // Spreads the cars evenly on a circle of 120 m radius; eight cars stand 45 degrees apart.
        const float angle = 2 * Mathf::Pi * static_cast<float>(i) / static_cast<float>(carCount);
        const Vector3 at{120 * std::cos(angle), 0, 120 * std::sin(angle)};
        cars.push_back(
            Testing::CarRig::Make("Car" + std::to_string(i),
                                  at + Vector3{0, Height(at.x, at.z) + Testing::CarRig::RideHeight + 0.3f, 0},
                                  Quaternion::Euler(0, static_cast<float>(i) * 45, 0)));
    }
    Runtime::Frame(0.02);  // builds the world
    const double setup = std::chrono::duration<double>(Clock::now() - setupStart).count();

    // Scripted drivers: throttle to a target speed, weaving, braking now and then, some into the walls.
    const int steps = seconds * 50;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(steps));
    for (int s = 0; s < steps; s++) {
        const float t = static_cast<float>(s) * 0.02f;
        for (std::size_t i = 0; i < cars.size(); i++) {
            const Testing::CarRig& car = cars[i];
            const float target = 20 + 10 * static_cast<float>(i % 3);
            // Each car brakes for one second in twelve, shifted by its index: car 0 at the very
            // start, car 1 from 11 s.
            const bool braking = std::fmod(t + static_cast<float>(i), 12.0f) < 1.0f;
            car.Motor(!braking && car.ForwardSpeed() < target ? 1100 : 0);
            car.Brakes(braking ? 1900 : 0, braking ? 1000 : 0);
            // One weave lasts about 15.7 s. Every fourth car steers with a fifth of the swing, 2.4
            // instead of 12, and so holds a straighter course.
            car.Steer(12 * std::sin(t * 0.4f + static_cast<float>(i)) * (i % 4 == 0 ? 0.2f : 1.0f));
        }
        // Started after the controls are set, so the scripted driving is not part of the measured
        // time.
        const auto start = Clock::now();
        Runtime::Frame(0.02);
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }

    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : times)
        sum += v;
    int wall = 0;
    for (const auto& car : cars) {
        const Vector3 p = car.root->GetTransform().Position();
        // Counts a car within 10 m of a wall's line, or beyond it, on either axis.
        wall += std::max(std::fabs(p.x), std::fabs(p.z)) > 290 ? 1 : 0;
    }
    std::printf("cars %d, %d steps, set-up %.3f s\n", carCount, steps, setup);
    // At least 50 samples exist, so these indices are valid. With 3000 they are 1500 and 2970;
    // with 50 the 99th percentile is index 49, the maximum itself.
    std::printf("per step: mean %.1f us, median %.1f us, 99th percentile %.1f us, max %.1f us\n",
                sum / static_cast<double>(steps), sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100],
                sorted.back());
    // A frame simulates 20,000 us, so a mean of 200 us prints as 100 x.
    std::printf("%.0f x real time; %d cars at the walls at the end\n",
                20000.0 / (sum / static_cast<double>(steps)), wall);
    Runtime::Reset();
    return 0;
}
