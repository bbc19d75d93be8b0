// The handling figures of every car that has a model, stock and fully upgraded (and, when asked, with each
// upgrade step of each part alone), on the test ground (each
// set up as a race car, or as its own vehicle type when it has no race parts):
// acceleration to 100 km/h and top speed on the long straight, the stop from 100 km/h, steady cornering on
// the open apron, the creep when parked with the hand brake on the 15-degree ramp, and the gear changes of
// the automatic while cruising at steady speeds (a gearbox that hunts changes gear there).

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/Balance/B.h"
#include "game/Balance/CarTuningSettings.h"
#include "game/garage/UpgradeWindows.h"
#include "game/vehicle/CarController.h"
#include "tools/playtest/DriveHelpers.h"
#include "tools/playtest/Drives.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Playtest {

namespace {

constexpr float kKmh = 3.6f;
constexpr float kG = 9.81f;

using Tarvik::CarController;

struct Figures {
    std::optional<float> zeroTo100;
    float topKmh = 0;
    std::optional<float> braking100;
    float corneringG = 0;
    std::optional<float> parkedCreep;
    int cruiseGearChanges = 0;
    bool complete = true;  // every drive ran to its end
};

std::string Json(const std::optional<float>& v, int decimals) {
    return v ? fmt::format("{:.{}f}", *v, decimals) : "null";
}

// A fresh car on the pose, driven by a script; the previous one is gone first.
class Run {
public:
    Run(Session& session, const Tarvik::CarConfig& config, Pose pose) : session_(session) {
        std::string error;
        car_ = session.SpawnCar(config, pose.position, pose.rotation, error);
        if (!car_) {
            Engine::Log::Error("{}", error);
            return;
        }
        driver_ = &Session::Drive(*car_);
        session.StepSeconds(1.5f);  // settle on the springs
    }
    ~Run() {
        if (car_) {
            Engine::Destroy(car_->GetGameObject());
            session_.Step();
        }
    }
    explicit operator bool() const { return car_ != nullptr; }
    // Marks the figures incomplete when there is no car to drive.
    bool Ready(Figures& figures) {
        figures.complete = figures.complete && car_;
        return car_ != nullptr;
    }
    CarController& Car() { return *car_; }
    ScriptedDriver& Driver() { return *driver_; }
    Engine::Vector3 Position() const { return car_->GetTransform().Position(); }

private:
    Session& session_;
    CarController* car_ = nullptr;
    ScriptedDriver* driver_ = nullptr;
};

constexpr float kStep = 0.02f;

Pose StraightStart() {
    return Marker("Marker_Straight", {{0, 0.2f, -650}, Engine::Quaternion::Identity()});
}

Pose OpenArea() {
    return Marker("Marker_Skidpad", {{1200, 0.2f, 0}, Engine::Quaternion::Identity()});
}

void Acceleration(Session& session, const Tarvik::CarConfig& config, Figures& out) {
    const Pose start = StraightStart();
    Run run(session, config, start);
    if (!run.Ready(out))
        return;
    const float heading = Yaw(start.rotation);
    float t = 0;
    float best = 0;
    float bestAt = 0;
    for (; t < 150; t += kStep) {
        run.Driver().Throttle = 1;
        run.Driver().Steer = KeepHeading(run.Car(), heading);
        session.Step();
        const float v = run.Car().CurrentSpeed;
        if (!out.zeroTo100 && v * kKmh >= 100)
            out.zeroTo100 = t + kStep;
        if (v > best + 0.05f / kKmh) {
            best = v;
            bestAt = t;
        }
        if (t - bestAt > 6)  // no gain for six seconds: top speed
            break;
    }
    out.topKmh = best * kKmh;
}

void Braking(Session& session, const Tarvik::CarConfig& config, Figures& out) {
    const Pose start = StraightStart();
    Run run(session, config, start);
    if (!run.Ready(out))
        return;
    const float heading = Yaw(start.rotation);
    // Up to 100 km/h, then held there for a few seconds so the car no longer squats under full throttle
    // when the brakes go on: the stop measures the brakes and tyres, not how hard the engine pulled.
    std::optional<float> reached;
    std::optional<Engine::Vector3> from;
    float fromSpeed = 0;
    for (float t = 0; t < 60; t += kStep) {
        ScriptedDriver& d = run.Driver();
        d.Steer = KeepHeading(run.Car(), heading);
        const float v = run.Car().CurrentSpeed;
        if (!reached) {
            d.Throttle = 1;
            if (v * kKmh >= 100)
                reached = t;
        }
        if (reached && !from) {
            HoldSpeed(d, run.Car(), 100 / kKmh);
            if (t - *reached >= 3) {
                from = run.Position();
                fromSpeed = v;
                d.Throttle = 0;
                d.Brake = 1;
            }
        } else if (from && (v < 0.05f || run.Car().VehicleDirection() < 0)) {
            // The speed held is within a few tenths of 100 km/h; the stop is scaled to exactly 100 km/h
            // (the distance grows with the square of the speed).
            const float scale = 100 / kKmh / fromSpeed;
            out.braking100 = HorizontalDistance(*from, run.Position()) * scale * scale;
            return;
        }
        session.Step();
    }
}

// Lateral acceleration, averaged over a second, of steady circles at a held speed with the lock wound on
// slowly; the best of several speeds.
void Cornering(Session& session, const Tarvik::CarConfig& config, Figures& out) {
    for (const float speed : {15.0f, 25.0f, 35.0f, 50.0f}) {
        Run run(session, config, OpenArea());
        if (!run.Ready(out))
            return;
        Engine::Rigidbody* body = run.Car().RB.Get();
        const float heading = Yaw(OpenArea().rotation);
        float t = 0;
        for (; t < 40 && run.Car().CurrentSpeed < speed; t += kStep) {
            run.Driver().Throttle = 1;
            run.Driver().Steer = KeepHeading(run.Car(), heading);
            session.Step();
        }
        std::deque<float> window;
        float sum = 0;
        Engine::Vector3 last = body->Velocity();
        for (float s = 0; s < 14; s += kStep) {
            HoldSpeed(run.Driver(), run.Car(), speed);
            run.Driver().Steer = std::min(1.0f, s / 10);
            session.Step();
            const Engine::Vector3 v = body->Velocity();
            const Engine::Vector3 a = (v - last) / kStep;
            last = v;
            const Engine::Vector3 flat{v.x, 0, v.z};
            const float m = flat.Magnitude();
            float lateral = 0;
            if (m > 1) {
                const Engine::Vector3 side{flat.z / m, 0, -flat.x / m};
                lateral = std::fabs(a.x * side.x + a.z * side.z);
            }
            window.push_back(lateral);
            sum += lateral;
            if (window.size() > 50) {
                sum -= window.front();
                window.pop_front();
            }
            const bool steady = std::fabs(run.Car().CurrentSpeed - speed) < 0.1f * speed;
            if (window.size() == 50 && steady)
                out.corneringG = std::max(out.corneringG, sum / 50 / kG);
        }
    }
}

// A pose on the ramp's slope, from the scene's marker on it: the car stands across the marker facing
// uphill, tilted with the surface.
std::optional<Pose> RampPose() {
    if (!Engine::FindGameObject("Marker_Ramp"))
        return std::nullopt;
    const Engine::Vector3 centre = Marker("Marker_Ramp", {}).position;
    const auto height = [](float x, float z) -> std::optional<float> {
        const auto hit = Engine::Physics::Raycast({x, 500, z}, Engine::Vector3::Down(), 1000);
        if (!hit)
            return std::nullopt;
        return hit->point.y;
    };
    const auto h0 = height(centre.x, centre.z);
    const auto hx = height(centre.x + 0.5f, centre.z);
    const auto hz = height(centre.x, centre.z + 0.5f);
    if (!h0 || !hx || !hz)
        return std::nullopt;
    const Engine::Vector3 gradient = Engine::Vector3{*hx - *h0, 0, *hz - *h0} * 2.0f;
    if (gradient.Magnitude() < 0.1f)
        return std::nullopt;
    const Engine::Vector3 uphill = gradient.Normalized();
    const Engine::Vector3 along = (uphill + Engine::Vector3::Up() * gradient.Magnitude()).Normalized();
    const Engine::Vector3 normal =
        Engine::Vector3::Cross(along, Engine::Vector3::Cross(Engine::Vector3::Up(), along)).Normalized();
    return Pose{{centre.x, *h0, centre.z}, Engine::Quaternion::LookRotation(along, normal)};
}

void ParkedCreep(Session& session, const Tarvik::CarConfig& config, Figures& out) {
    const auto pose = RampPose();
    if (!pose) {
        Engine::Log::Error("The test ground has no 15-degree ramp");
        out.complete = false;
        return;
    }
    Run run(session, config, *pose);
    if (!run.Ready(out))
        return;
    run.Driver().HandBrakeHeld = true;
    session.StepSeconds(3);
    const Engine::Vector3 from = run.Position();
    session.StepSeconds(60);
    out.parkedCreep = (run.Position() - from).Magnitude();
}

// Cruising at steady speeds, each reached and then held; gear changes during the holds.
void Cruising(Session& session, const Tarvik::CarConfig& config, Figures& out) {
    const Pose start = StraightStart();
    Run run(session, config, start);
    if (!run.Ready(out))
        return;
    const float heading = Yaw(start.rotation);
    for (const float speed : {10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f, 68.0f}) {
        float t = 0;
        for (; t < 40 && run.Car().CurrentSpeed < speed - 0.5f; t += kStep) {
            run.Driver().Throttle = 1;
            run.Driver().Brake = 0;
            run.Driver().Steer = KeepHeading(run.Car(), heading);
            session.Step();
        }
        if (run.Car().CurrentSpeed < speed - 0.5f)
            return;  // beyond this car's reach
        for (float s = 0; s < 10; s += kStep) {
            const int gear = run.Car().CurrentGear();
            HoldSpeed(run.Driver(), run.Car(), speed);
            run.Driver().Steer = KeepHeading(run.Car(), heading);
            session.Step();
            if (s > 3 && run.Car().CurrentGear() != gear)
                out.cruiseGearChanges++;
        }
    }
}

// One set-up to drive: the level's name in the output and its configuration. A single upgrade step is
// rated by its pace, stop and grip only.
struct Level {
    std::string name;
    Tarvik::CarConfig config;
    bool rated = false;
};

std::vector<Level> Levels(const std::string& car, bool steps) {
    std::vector<Level> levels{{"stock", Session::StockConfig(car)},
                              {"upgraded", Session::UpgradedConfig(car)}};
    const Tarvik::CarConfig stock = Session::StockConfig(car);
    const auto description = stock.CarDescription();
    if (!steps || !description)
        return levels;
    for (const Tarvik::TechTag tag : Tarvik::B::CarTuningSettings().TechTagList()) {
        if (tag == Tarvik::TechTag::driveType)
            continue;
        const std::vector<int> stepLevels = Tarvik::UpgradeStepLevels(*description, tag);
        // The first step is what the car comes with.
        for (std::size_t i = 1; i < stepLevels.size(); ++i) {
            Level level{fmt::format("{} {}", Tarvik::ToString(tag), i + 1), Session::StockConfig(car), true};
            level.config.SetTechnicalPartsLevel(tag, stepLevels[i]);
            levels.push_back(std::move(level));
        }
    }
    return levels;
}

}  // namespace

bool Handling(Session& session, const HandlingOptions& options) {
    auto cars = Session::CarsWithModels();
    if (!options.car.empty()) {
        if (std::find(cars.begin(), cars.end(), options.car) == cars.end()) {
            Engine::Log::Error("No car named {} has a model", options.car);
            return false;
        }
        cars = {options.car};
    }
    if (cars.empty()) {
        Engine::Log::Error("No car has a model");
        return false;
    }
    for (const std::string& name : cars) {
        for (const Level& level : Levels(name, options.steps)) {
            std::string error;
            if (!session.LoadTestGround(error)) {
                Engine::Log::Error("{}", error);
                return false;
            }
            Figures f;
            Acceleration(session, level.config, f);
            Braking(session, level.config, f);
            Cornering(session, level.config, f);
            if (!level.rated) {
                ParkedCreep(session, level.config, f);
                Cruising(session, level.config, f);
            }
            const std::string vehicle(Tarvik::ToString(Session::VehicleTypeFor(name)));
            std::printf(
                "{\"car\": \"%s\", \"level\": \"%s\", \"vehicle\": \"%s\", \"zero_to_100_s\": %s, "
                "\"top_kmh\": %.1f, \"braking_100_m\": %s, \"cornering_g\": %.3f, \"parked_creep_m\": %s, "
                "\"cruise_gear_changes\": %s}\n",
                name.c_str(), level.name.c_str(), vehicle.c_str(), Json(f.zeroTo100, 2).c_str(), f.topKmh,
                Json(f.braking100, 1).c_str(), f.corneringG, Json(f.parkedCreep, 6).c_str(),
                level.rated ? "null" : std::to_string(f.cruiseGearChanges).c_str());
            std::fflush(stdout);
            if (!f.complete)
                return false;
        }
        if (!options.shot.empty()) {
            const auto file =
                options.shot.parent_path() /
                fmt::format("{}-{}{}", options.shot.stem().string(), name, options.shot.extension().string());
            if (!CarShots(session, name, file))
                return false;
        }
    }
    return true;
}

}  // namespace Playtest
