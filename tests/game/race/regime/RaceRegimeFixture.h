#pragma once
// A race scene reduced to what the standings need: the race driver, a positioning path made of waypoint
// objects, cars placed by hand and the drift settings of the test. Nothing is stepped by frames unless a
// test asks; statistics and positioning are stepped directly, with the car's speed and slide set by hand.

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "game/Balance/DriftProgressSettings.h"
#include "game/race/GameController.h"
#include "game/race/TrackConfig.h"
#include "game/race/WorldLoading.h"
#include "game/race/ai/Path.h"
#include "game/vehicle/CarController.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

class RaceRegimeTest : public BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        LoadShippedSettings();
        Tarvik::WorldLoading::SelectedTrack.reset();
        drift = std::make_shared<Tarvik::GameBalance::DriftProgressSettings>();
        drift->LoseDriftMask = 1 << 8;  // cars
        Tarvik::B::GameSettings().DriftSettings = drift;
        game = &Engine::GameObject::Create("Race").AddComponent<Tarvik::GameController>();
    }
    void TearDown() override {
        Tarvik::WorldLoading::SelectedTrack.reset();
        BalanceTest::TearDown();
    }

    // A path through the points, made the way a scene makes it: waypoints first, then the component wakes.
    Tarvik::Path& MakePath(const std::vector<Engine::Vector3>& points, bool looped) {
        Engine::GameObject& root = Engine::GameObject::Create("Path");
        root.SetActive(false);
        auto& path = root.AddComponent<Tarvik::Path>();
        path.LoopedPath = looped;
        for (const Engine::Vector3& p : points) {
            Engine::GameObject& point = Engine::GameObject::Create("Waypoint");
            point.GetTransform().SetPosition(p);
            Tarvik::Path::WaypointData waypoint;
            waypoint.Point = &point;
            waypoint.SpeedMultiplier = 1;
            path.Waypoints.push_back(waypoint);
        }
        root.SetActive(true);
        return path;
    }
    // The path becomes the race's positioning path for `laps` laps.
    void Race(Tarvik::Path& path, int laps) {
        auto& config = Engine::GameObject::Create("Layout").AddComponent<Tarvik::TrackConfig>();
        config.PositioningPath = &path;
        game->SelectedConfig = &config;
        game->LapsCount = laps;
        path.SetLapsCount(laps);
    }
    // A straight open road along +z from the origin, or a looped 1,000 m square.
    Tarvik::Path& Straight(float length, int laps = 1) {
        std::vector<Engine::Vector3> points;
        for (float z = 0; z <= length + 0.01f; z += 20)
            points.push_back({0, 0, z});
        auto& path = MakePath(points, false);
        Race(path, laps);
        return path;
    }
    Tarvik::Path& Square(int laps) {
        auto& path = MakePath({{0, 0, 0}, {0, 0, 250}, {250, 0, 250}, {250, 0, 0}}, true);
        Race(path, laps);
        return path;
    }

    Tarvik::CarController& AddCar(const std::string& name, Engine::Vector3 position = {}) {
        Engine::GameObject& o = Engine::GameObject::Create(name);
        o.GetTransform().SetPosition(position);
        auto& car = o.AddComponent<Tarvik::CarController>();
        game->Cars.push_back(&car);
        return car;
    }
    static void Place(Tarvik::CarController& car, Engine::Vector3 position, float speed) {
        car.GetTransform().SetPosition(position);
        car.CurrentSpeed = speed;
    }

    Tarvik::GameController* game = nullptr;
    std::shared_ptr<Tarvik::GameBalance::DriftProgressSettings> drift;
};

}  // namespace Testing
