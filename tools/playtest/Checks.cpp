// Checks beyond the handling table: a drift held with keys only, fast cars against walls and cars, two runs
// of one seed, and pictures of the cars.

#include "engine/input/Keyboard.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/Balance/TrackDescription.h"
#include "game/input/UserInput.h"
#include "game/race/TestGroundSpawner.h"
#include "game/race/WorldLoading.h"
#include "game/vehicle/CarController.h"
#include "tools/playtest/DriveHelpers.h"
#include "tools/playtest/Drives.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>

namespace Playtest {

namespace {

using Tarvik::CarController;

constexpr float kStep = 0.02f;

Pose OpenArea() {
    return Marker("Marker_Skidpad", {{1200, 0.2f, 0}, Engine::Quaternion::Identity()});
}

// What the drift driver sees of the car.
struct Seen {
    float angle = 0;  // slide angle, degrees
    float speed = 0;
};

}  // namespace

// A driver with keys only: each key is down or up, and the driver acts on what it saw 0.2 s before. It
// throws the car into a left-hand slide with a pull of the hand brake, then holds the slide by tapping the
// keys: counter-steer when the slide heads past its aim, steer in below it, throttle unless it grows too
// far. The car runs in its drift set-up (drift suspension and tyres) through the player's own input.
bool Drift(Session& session, const std::string& carName, float seconds) {
    std::string error;
    if (!session.LoadTestGround(error)) {
        Engine::Log::Error("{}", error);
        return false;
    }
    auto track = std::make_shared<Tarvik::TrackDescription>();
    track->VehicleType = Tarvik::VehicleTag::drift;
    Tarvik::TrackData drift;
    drift.Track = track;
    Tarvik::WorldLoading::SelectedTrack = drift;
    const Pose start = OpenArea();
    CarController* car =
        session.SpawnCar(Session::StockConfig(carName), start.position, start.rotation, error);
    Tarvik::WorldLoading::SelectedTrack.reset();
    if (!car) {
        Engine::Log::Error("{}", error);
        return false;
    }
    Tarvik::TestGroundSpawner::AddPlayerInput(*car);
    session.StepSeconds(1);

    using Engine::Key;
    const auto keys = [&session](bool throttle, bool left, bool right, bool handBrake) {
        session.SetKey(Key::W, throttle);
        session.SetKey(Key::A, left);
        session.SetKey(Key::D, right);
        session.SetKey(Key::Space, handBrake);
    };
    // The driver's habits, found by trying: enter at 16 m/s with a 0.4 s pull, aim between 36 and 42 degrees
    // of slide, lift towards 60, keep to 16 m/s, look 0.3 s ahead; errors of 12 degrees hold a key
    // throughout.
    constexpr float entrySpeed = 16;
    constexpr float pull = 0.4f;
    constexpr float steerInBelow = 36;
    constexpr float counterAbove = 42;
    constexpr float liftAbove = 60;
    constexpr float maxSpeed = 16;
    constexpr float lead = 0.3f;
    constexpr float band = 12;

    // Up to speed in a straight line.
    const float heading = Yaw(start.rotation);
    for (float t = 0; t < 20 && car->CurrentSpeed < entrySpeed; t += kStep) {
        const float e = HeadingError(*car, heading);
        keys(true, e<-2, e> 2, false);
        session.Step();
    }
    // Throw it in: full lock to the left and a pull of the hand brake.
    for (float t = 0; t < pull + 0.3f; t += kStep) {
        keys(true, true, false, t < pull);
        session.Step();
    }

    constexpr int kReactionSteps = 10;  // 0.2 s
    constexpr int kTap = 5;             // 0.1 s
    int step = 0;
    int counterSteps = 0;
    int inSteps = 0;
    int throttleSteps = 0;
    std::deque<Seen> seen;
    float held = 0;
    float best = 0;
    float sum = 0;
    float minAngle = 180;
    float maxAngle = 0;
    int samples = 0;
    bool spun = false;
    for (float t = 0; t < seconds; t += kStep) {
        seen.push_back({car->VelocityAngle, car->CurrentSpeed});
        if (seen.size() > kReactionSteps)
            seen.pop_front();
        const Seen now = seen.front();  // what the driver saw 0.2 s ago
        // Where the slide is heading: the seen angle carried on by its seen rate of change.
        const float rate = seen.size() >= 2 ? (seen[1].angle - seen[0].angle) / kStep : 0.0f;
        const float a = now.angle + rate * lead;
        // Keys are tapped: in each tenth of a second a key is held for a share that grows with the error.
        if (step % kTap == 0) {
            counterSteps = static_cast<int>(std::clamp((a - counterAbove) / band, 0.0f, 1.0f) * kTap + 0.5f);
            inSteps = static_cast<int>(std::clamp((steerInBelow - a) / band, 0.0f, 1.0f) * kTap + 0.5f);
            throttleSteps =
                now.speed < maxSpeed
                    ? static_cast<int>(std::clamp((liftAbove - a) / band, 0.0f, 1.0f) * kTap + 0.5f)
                    : 0;
        }
        const int phase = step % kTap;
        keys(phase < throttleSteps, phase < inSteps, phase < counterSteps, false);
        ++step;
        session.Step();

        const float angle = std::fabs(car->VelocityAngle);
        spun = spun || angle > 120;
        if (angle >= 25 && angle <= 50 && car->CurrentSpeed > 3) {
            held += kStep;
            best = std::max(best, held);
        } else {
            held = 0;
        }
        sum += angle;
        minAngle = std::min(minAngle, angle);
        maxAngle = std::max(maxAngle, angle);
        samples++;
    }
    keys(false, false, false, false);
    std::printf(
        "{\"car\": \"%s\", \"drift_held_s\": %.2f, \"mean_angle\": %.1f, \"min_angle\": %.1f, "
        "\"max_angle\": %.1f, \"speed_ms\": %.1f, \"spun\": %s, \"held\": %s}\n",
        carName.c_str(), best, samples ? sum / samples : 0.0f, minAngle, maxAngle, car->CurrentSpeed,
        spun ? "true" : "false", best >= 20 ? "true" : "false");
    return true;
}

namespace {

Engine::GameObject& Wall(Engine::Vector3 centre, float yaw, bool mesh) {
    Engine::GameObject& wall = Engine::GameObject::Create(mesh ? "Playtest mesh wall" : "Playtest box wall");
    wall.GetTransform().SetPositionAndRotation(centre, Engine::Quaternion::Euler(0, yaw, 0));
    const Engine::Vector3 half{15, 3, 0.25f};
    if (!mesh) {
        wall.AddComponent<Engine::BoxCollider>().SetSize(half * 2);
        return wall;
    }
    // A single face toward -z (the side the cars come from) with a back face: two quads.
    const std::vector<Engine::Vector3> v = {{-half.x, -half.y, -half.z}, {half.x, -half.y, -half.z},
                                            {half.x, half.y, -half.z},   {-half.x, half.y, -half.z},
                                            {-half.x, -half.y, half.z},  {half.x, -half.y, half.z},
                                            {half.x, half.y, half.z},    {-half.x, half.y, half.z}};
    const std::vector<std::uint32_t> t = {0, 3, 2, 0, 2, 1, 4, 5, 6, 4, 6, 7};
    wall.AddComponent<Engine::MeshCollider>().SetMesh(v, t);
    return wall;
}

}  // namespace

// Cars at 80 m/s: head-on and at 30 degrees into a box wall and a mesh wall, and into a parked car. A car
// that ends beyond the wall's plane, or beyond the other car while in line with it, passed through.
bool Tunnel(Session& session) {
    const auto cars = Session::CarsWithModels();
    if (cars.empty())
        return false;
    const std::string carName = cars.front();
    int hits = 0;
    int passed = 0;
    float maxBounce = 0;
    const Engine::Vector3 base = OpenArea().position;
    for (const bool mesh : {false, true}) {
        for (const float angle : {0.0f, 30.0f, -30.0f}) {
            std::string error;
            if (!session.LoadTestGround(error))
                return false;
            const Engine::Vector3 wallAt = base + Engine::Vector3{0, 3, 60};
            Wall(wallAt, 0, mesh);
            const Engine::Quaternion facing = Engine::Quaternion::Euler(0, angle, 0);
            const Engine::Vector3 from = wallAt - facing * Engine::Vector3::Forward() * 40;
            CarController* car =
                session.SpawnCar(Session::StockConfig(carName), {from.x, base.y, from.z}, facing, error);
            if (!car)
                return false;
            Session::Drive(*car);
            session.Step();
            car->RB->SetVelocity(facing * Engine::Vector3::Forward() * 80);
            // Through: beyond the wall's back face while in front of the wall itself, not round its end.
            bool through = false;
            for (int i = 0; i < 150; ++i) {
                session.Step();
                const Engine::Vector3 p = car->GetTransform().Position() - wallAt;
                through = through || (p.z > 0.25f && std::fabs(p.x) < 13 && p.y < 3);
                maxBounce = std::max(maxBounce, car->RB->Velocity().y);
            }
            hits++;
            passed += through ? 1 : 0;
            if (through)
                Engine::Log::Error("A car at 80 m/s passed through a {} wall at {} degrees",
                                   mesh ? "mesh" : "box", angle);
        }
    }
    // The test ground's own wall across the end of the main road (its near face at z = 727).
    if (Engine::FindGameObject("Walls")) {
        std::string error;
        if (!session.LoadTestGround(error))
            return false;
        CarController* car = session.SpawnCar(Session::StockConfig(carName), {0, 0, 600},
                                              Engine::Quaternion::Identity(), error);
        if (!car)
            return false;
        Session::Drive(*car);
        session.Step();
        car->RB->SetVelocity({0, 0, 80});
        bool through = false;
        for (int i = 0; i < 200; ++i) {
            session.Step();
            through = through || car->GetTransform().Position().z > 729;
        }
        hits++;
        passed += through ? 1 : 0;
    }
    // Car against car: one parked across the lane, one arriving at 80 m/s.
    int carHits = 0;
    int carPassed = 0;
    for (const float offset : {0.0f, 0.8f}) {
        std::string error;
        if (!session.LoadTestGround(error))
            return false;
        const Engine::Vector3 parkedAt = base + Engine::Vector3{0, 0, 60};
        CarController* parked = session.SpawnCar(Session::StockConfig(carName), parkedAt,
                                                 Engine::Quaternion::Euler(0, 90, 0), error);
        CarController* car =
            session.SpawnCar(Session::StockConfig(carName), base + Engine::Vector3{offset, 0, 20},
                             Engine::Quaternion::Identity(), error);
        if (!parked || !car)
            return false;
        Session::Drive(*parked).HandBrakeHeld = true;
        Session::Drive(*car);
        session.Step();
        car->RB->SetVelocity({0, 0, 80});
        bool through = false;
        for (int i = 0; i < 150; ++i) {
            session.Step();
            const Engine::Vector3 a = car->GetTransform().Position();
            const Engine::Vector3 b = parked->GetTransform().Position();
            through = through || (a.z > b.z + 0.5f && std::fabs(a.x - b.x) < 0.8f);
        }
        carHits++;
        carPassed += through ? 1 : 0;
    }
    std::printf(
        "{\"car\": \"%s\", \"speed_ms\": 80, \"wall_hits\": %d, \"wall_passed\": %d, \"car_hits\": %d, "
        "\"car_passed\": %d, \"max_bounce_ms\": %.1f}\n",
        carName.c_str(), hits, passed, carHits, carPassed, maxBounce);
    return true;
}

namespace {

// Two cars on a scripted course that meet: throttle, lock, brakes and a crash, then the hash of every body.
std::uint64_t ScriptedRace(Session& session, std::string& error) {
    if (!session.LoadTestGround(error))
        return 0;
    const auto cars = Session::CarsWithModels();
    const Engine::Vector3 base = OpenArea().position;
    std::vector<ScriptedDriver*> drivers;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        CarController* car = session.SpawnCar(Session::UpgradedConfig(cars[i]),
                                              base + Engine::Vector3{4.0f * static_cast<float>(i), 0, 0},
                                              Engine::Quaternion::Identity(), error);
        if (!car)
            return 0;
        drivers.push_back(&Session::Drive(*car));
    }
    for (int i = 0; i < 1500; ++i) {
        const float t = static_cast<float>(i) * kStep;
        for (std::size_t c = 0; c < drivers.size(); ++c) {
            ScriptedDriver& d = *drivers[c];
            d.Throttle = t < 12 ? 1.0f : 0.3f;
            d.Steer = std::sin(t * (0.4f + 0.1f * static_cast<float>(c))) * (c % 2 ? -0.6f : 0.6f);
            d.Brake = t > 20 && t < 22 ? 1.0f : 0.0f;
            d.HandBrakeHeld = t > 8 && t < 8.5f;
        }
        session.Step();
    }
    return StateHash();
}

}  // namespace

bool Determinism(Session& session, bool child) {
    std::string error;
    const std::uint64_t hash = ScriptedRace(session, error);
    if (!hash) {
        Engine::Log::Error("{}", error);
        return false;
    }
    if (child) {
        std::printf("{\"state_hash\": \"%016llx\"}\n", static_cast<unsigned long long>(hash));
        return true;
    }
    // The same run in a new process, whose heap is laid out differently.
    std::error_code ec;
    const auto self = std::filesystem::canonical("/proc/self/exe", ec);
    const std::string command =
        fmt::format("'{}' --seed {} determinism --child --heap-offset 4099 2>/dev/null", self.string(),
                    session.Options().seed);
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        if (::pclose(pipe) != 0)
            output.clear();
    }
    const auto at = output.find("\"state_hash\": \"");
    if (at == std::string::npos) {
        Engine::Log::Error("The second run did not report its state");
        return false;
    }
    const std::string again = output.substr(at + 15, 16);
    const std::string first = fmt::format("{:016x}", hash);
    std::printf("{\"seed\": %llu, \"state_hash\": \"%s\", \"state_hash_again\": \"%s\", \"same\": %s}\n",
                static_cast<unsigned long long>(session.Options().seed), first.c_str(), again.c_str(),
                first == again ? "true" : "false");
    return true;
}

bool CarShots(Session& session, const std::string& carName, const std::filesystem::path& file) {
    std::string error;
    if (!session.LoadTestGround(error)) {
        Engine::Log::Error("{}", error);
        return false;
    }
    const Pose at = Marker("SpawnPoint", OpenArea());
    CarController* car = session.SpawnCar(Session::UpgradedConfig(carName), at.position, at.rotation, error);
    if (!car) {
        Engine::Log::Error("{}", error);
        return false;
    }
    Session::Drive(*car).HandBrakeHeld = true;
    session.StepSeconds(2);
    // The scene's chase camera is replaced by a still one for the pictures.
    for (auto* camera : Engine::FindObjectsOfType<Engine::Camera>())
        camera->SetEnabled(false);
    Engine::GameObject& eye = Engine::GameObject::Create("Playtest camera");
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(40);
    const Engine::Transform& t = car->GetTransform();
    const Engine::Vector3 centre = t.Position() + t.Up() * 0.6f;
    struct View {
        const char* name;
        float yaw;
    };
    for (const View view : {View{"front", 35}, View{"side", 90}, View{"rear", 150}}) {
        const Engine::Vector3 direction =
            t.Rotation() * (Engine::Quaternion::Euler(0, view.yaw, 0) * Engine::Vector3::Forward());
        const Engine::Vector3 position = centre + direction * 7.5f + Engine::Vector3::Up() * 1.2f;
        eye.GetTransform().SetPositionAndRotation(
            position, Engine::Quaternion::LookRotation((centre - position).Normalized()));
        session.Step();
        const auto out = file.parent_path() /
                         fmt::format("{}-{}{}", file.stem().string(), view.name, file.extension().string());
        if (!session.Shot(out, error)) {
            Engine::Log::Error("{}: {}", out.string(), error);
            return false;
        }
        Engine::Log::Info("Picture {}", out.string());
    }
    // The rear in reverse gear, with the reverse lamps lit, and the cockpit view as a race shows it.
    // At rest the brake pedal selects reverse; the car creeps back a little before the picture.
    Session::Drive(*car).HandBrakeHeld = false;
    Session::Drive(*car).Brake = 1;
    for (int i = 0; i < 120 && car->CurrentGear() >= 0; ++i)
        session.Step();
    session.StepSeconds(0.3f);
    {
        const Engine::Vector3 direction =
            t.Rotation() * (Engine::Quaternion::Euler(0, 165, 0) * Engine::Vector3::Forward());
        const Engine::Vector3 position = centre + direction * 6.0f + Engine::Vector3::Up() * 0.6f;
        eye.GetTransform().SetPositionAndRotation(
            position, Engine::Quaternion::LookRotation((centre - position).Normalized()));
    }
    const auto shoot = [&](const char* name) {
        session.Step();
        const auto out = file.parent_path() /
                         fmt::format("{}-{}{}", file.stem().string(), name, file.extension().string());
        if (!session.Shot(out, error)) {
            Engine::Log::Error("{}: {}", out.string(), error);
            return false;
        }
        Engine::Log::Info("Picture {}", out.string());
        return true;
    };
    if (!shoot("reverse"))
        return false;
    if (!car->CarCameraPositions.empty() && car->CarCameraPositions.back()) {
        const Engine::Transform& point = car->CarCameraPositions.back()->GetTransform();
        camera.SetFieldOfView(60);
        camera.SetNearClipPlane(0.1f);
        eye.GetTransform().SetPositionAndRotation(point.Position(), t.Rotation());
        if (!shoot("cockpit"))
            return false;
    }
    return true;
}

}  // namespace Playtest
