// The shipped track scenes against what a race asks of every layout: each layout that a track entry names
// is set up as the game would set it up, then its grid, paths and road are measured. And a layout that
// cannot carry a race ends the set-up with its fault logged, at once.

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTypes.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/LayerSettings.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/input/RegisterInputTypes.h"
#include "game/race/Fireworks.h"
#include "game/race/GameController.h"
#include "game/race/GeneratedTrack.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/race/TrackConfig.h"
#include "game/race/WorldLoading.h"
#include "game/race/ai/Path.h"
#include "game/ui/UiTypes.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/vehicle/ground/GroundDetection.h"
#include "tests/game/race/RaceContentFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Engine::Vector3;
using namespace Tarvik;

constexpr int kRoadLayer = 13;

// The surface node ("Surface_MainRoad", ...) that a ray hit, or "" when it hit something else.
std::string SurfaceHit(const Engine::RaycastHit& hit) {
    const Engine::Collider* collider = hit.collider.Get();
    for (const Engine::Transform* t = collider ? &collider->GetTransform() : nullptr; t; t = t->Parent()) {
        const std::string& name = t->GetGameObject().Name();
        if (name.starts_with("Surface_"))
            return name;
    }
    return "";
}

// How far above the road surface a point lies, and on which surface; none when no road is below it.
std::optional<std::pair<float, std::string>> AboveRoad(Vector3 p) {
    Engine::RaycastQuery query;
    query.layerMask = 1u << kRoadLayer;
    query.hitTriggers = false;
    const auto hit = Engine::Physics::Raycast(p + Vector3{0, 3, 0}, Vector3::Down(), 10, query);
    if (!hit)
        return std::nullopt;
    return std::make_pair(hit->distance - 3, SurfaceHit(*hit));
}

// The surfaces a road is made of: asphalt, forest dirt, desert dust and salt crust. Run-off, kerbs, gravel
// and terrain are not road.
bool IsRoad(const std::string& surface) {
    return surface == "Surface_MainRoad" || surface == "Surface_Dirt" || surface == "Surface_Dust" ||
           surface == "Surface_Default";
}

// The surface nodes below a layout, by name.
void CollectSurfaces(const Engine::Transform& t, std::set<std::string>& names) {
    const std::string& name = t.GetGameObject().Name();
    if (name.starts_with("Surface_"))
        names.insert(name);
    for (const Engine::Transform* child : t.Children())
        CollectSurfaces(*child, names);
}

bool IsBelow(const Engine::Transform& child, const Engine::Transform& ancestor) {
    for (const Engine::Transform* t = child.Parent(); t; t = t->Parent()) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

class TrackScenesTest : public Testing::RaceContentTest {};

// What one layout must hold for the entries that race on it.
void CheckLayout(GameController& race, const TrackData& entry) {
    const RaceTag kind = entry.RaceType();
    TrackConfig& layout = *race.SelectedConfig;
    const Engine::Transform& layoutRoot = layout.GetTransform();

    // Layouts are told apart by name: equal names would leave their order to the scene search.
    const auto configs = TrackConfig::GetConfigs();
    for (size_t i = 1; i < configs.size(); ++i)
        EXPECT_LT(configs[i - 1]->GetGameObject().Name(), configs[i]->GetGameObject().Name());

    Path* positioning = layout.PositioningPath.Get();
    ASSERT_NE(positioning, nullptr);
    ASSERT_GE(positioning->Waypoints.size(), 2u);
    EXPECT_NEAR(positioning->Length(), entry.TrackDistance(), 1.0f) << "TrackDistance and the path differ";
    if (!positioning->LoopedPath) {
        EXPECT_EQ(entry.LapsCount, 1) << "an open layout is driven once";
    }

    // The grid: siblings below the layout, pole first, every place on the road behind the start line.
    std::vector<GameObject*> starts = Engine::FindGameObjectsWithTag("StartPosition");
    ASSERT_GE(static_cast<int>(starts.size()), layout.MaxCars);
    // A time trial is driven alone; every other kind has a grid.
    EXPECT_GE(layout.MaxCars, kind == RaceTag::time ? 1 : 4);
    const Path::RoutePoint line = positioning->GetRoutePoint(0);
    for (GameObject* start : starts) {
        const Engine::Transform& t = start->GetTransform();
        EXPECT_EQ(t.Parent(), starts.front()->GetTransform().Parent());
        EXPECT_TRUE(IsBelow(t, layoutRoot));
        EXPECT_LT(Vector3::Dot(t.Position() - line.Position, line.Direction), -2.0f) << start->Name();
        const auto road = AboveRoad(t.Position());
        ASSERT_TRUE(road) << start->Name();
        EXPECT_TRUE(IsRoad(road->second)) << start->Name() << " stands on " << road->second;
    }

    // Waypoints 0.5 to 1 m above the road, near height 0, and close enough to follow the road: the
    // positioning path's evenly, the drivers' line (stationed along the centre line) closer inside bends.
    const auto checkWaypoints = [](Path& path, const std::string& what, float closest) {
        for (size_t i = 0; i < path.Waypoints.size(); ++i) {
            const Vector3 p = path.Waypoints[i].position();
            EXPECT_LT(std::abs(p.y), 25.0f) << what << " " << i;
            const auto road = AboveRoad(p);
            ASSERT_TRUE(road) << what << " " << i << " has no road below it";
            EXPECT_TRUE(IsRoad(road->second)) << what << " " << i << " is over " << road->second;
            EXPECT_GE(road->first, 0.5f) << what << " " << i;
            EXPECT_LE(road->first, 1.0f) << what << " " << i;
            if (i > 0) {
                const float step = Vector3::Distance(p, path.Waypoints[i - 1].position());
                EXPECT_GE(step, closest) << what << " " << i;
                EXPECT_LE(step, 20.0f) << what << " " << i;
            }
        }
    };
    checkWaypoints(*positioning, "positioning waypoint", 10.0f);

    // The finish show stands across the road just before the finish line, facing the way the cars drive:
    // a circuit finishes where its path starts, an open road where it ends.
    {
        std::vector<const Fireworks*> shows;
        for (const Fireworks* show : layoutRoot.GetGameObject().GetComponentsInChildren<Fireworks>(true))
            shows.push_back(show);
        ASSERT_EQ(shows.size(), 1u) << "one finish show per layout";
        const Path::RoutePoint finish =
            positioning->GetRoutePoint(positioning->LoopedPath ? 0.0f : positioning->Length() - 0.01f);
        const Engine::Transform& t = shows.front()->GetTransform();
        const Vector3 offset = t.Position() - finish.Position;
        const float before = -Vector3::Dot(offset, finish.Direction);
        EXPECT_GE(before, 0.0f) << "the show stands past the finish";
        EXPECT_LE(before, 15.0f) << "the show stands far before the finish";
        EXPECT_LT((offset + finish.Direction * before).Magnitude(), 6.0f) << "the show is off the road";
        EXPECT_GT(Vector3::Dot(t.Forward(), finish.Direction), 0.9f) << "the show faces away from the cars";
    }

    // Drift roads are 12 m wide or more.
    if (kind == RaceTag::drift) {
        for (size_t i = 0; i < positioning->Waypoints.size(); ++i) {
            const Path::RoutePoint at = positioning->GetRoutePoint(positioning->Distances[i]);
            const Vector3 across{at.Direction.z, 0, -at.Direction.x};
            for (float side : {-6.0f, 6.0f}) {
                const auto road = AboveRoad(at.Position + across * side);
                ASSERT_TRUE(road) << "drift road at waypoint " << i;
                EXPECT_TRUE(IsRoad(road->second)) << "drift road narrower than 12 m at waypoint " << i;
            }
        }
    }

    if (kind != RaceTag::race && kind != RaceTag::drift)
        return;
    // Drivers' paths with their tuning and authored corner speeds; looped ones begin at the start line,
    // open ones run on 50 m or more past the finish.
    ASSERT_FALSE(layout.AiPaths.empty());
    for (const auto& handle : layout.AiPaths) {
        Path* path = handle.Get();
        ASSERT_NE(path, nullptr);
        ASSERT_GE(path->Waypoints.size(), 2u);
        const BaseAIConfigAsset* tuning = path->AIConfigAsset.get();
        EXPECT_TRUE(kind == RaceTag::drift ? dynamic_cast<const DriftAIConfigAsset*>(tuning) != nullptr
                                           : dynamic_cast<const RaceAIConfigAsset*>(tuning) != nullptr)
            << "a drivers' path without the tuning of its kind";
        EXPECT_TRUE(path->UseOvertakes);
        EXPECT_EQ(path->LoopedPath, positioning->LoopedPath);
        checkWaypoints(*path, "drivers' waypoint", 4.0f);
        float slowest = 2;
        for (const Path::WaypointData& w : path->Waypoints) {
            EXPECT_GT(w.SpeedMultiplier, 0.0f);
            EXPECT_LE(w.SpeedMultiplier, 2.0f);
            EXPECT_GE(w.TurnPredictionPointMultiplier, 1.0f);
            EXPECT_LE(w.TurnPredictionPointMultiplier, 3.0f);
            slowest = std::min(slowest, w.SpeedMultiplier);
        }
        EXPECT_LT(slowest, 1.0f) << "no bend slows the drivers";
        if (path->LoopedPath) {
            EXPECT_LT(Vector3::Distance(path->Waypoints.front().position(), line.Position), 8.0f);
        } else {
            const Vector3 finish = positioning->Waypoints.back().position();
            const Path::RoutePoint atFinish = path->GetNearesPoint(finish, 1);
            float along = 0;
            for (float s = 0; s < path->Length(); s += 1) {
                if (Vector3::Distance(path->GetRoutePosition(s), atFinish.Position) < 0.01f) {
                    along = s;
                    break;
                }
            }
            EXPECT_GE(path->Length() - along, 50.0f) << "the drivers' path stops short after the finish";
        }
    }
}

TEST_F(TrackScenesTest, EveryShippedLayoutHoldsWhatARaceNeeds) {
    EXPECT_EQ(B::LayerSettings().CarLayer.value, 8);
    // One set-up per scene, layout and kind; every entry's own values are checked against it.
    std::map<std::tuple<std::string, int, RaceTag>, std::vector<const TrackData*>> layouts;
    for (const auto& group : B::GameSettings().AvailableTracks) {
        if (!group.Tracks)
            continue;
        for (const TrackData& entry : *group.Tracks) {
            if (!entry.TrackScene().empty())
                layouts[{entry.TrackScene(), entry.TrackConfig(), entry.RaceType()}].push_back(&entry);
        }
    }
    ASSERT_GE(layouts.size(), 6u);
    // Between them the scenes show every surface a car can drive on.
    std::set<std::string> surfaces;
    for (const auto& [key, entries] : layouts) {
        const auto& [scene, index, kind] = key;
        SCOPED_TRACE(scene + " layout " + std::to_string(index) + " " + std::string(ToString(kind)));
        Engine::LogCapture log;
        TrackData entry = *entries.front();
        entry.PreselectedCar = false;  // the layout is checked, not the lent cars
        WorldLoading::SelectedTrack = entry;
        // The player's car is one with parts for the track's vehicle type, as the garage would allow.
        for (const auto& description : B::GameSettings().AvailableCars) {
            if (description && description->CarPrefab.HasAsset() && description->TechnicalParts &&
                description->TechnicalParts->HasPartsForType(entry.VehicleType())) {
                WorldLoading::SetPlayersCar(CarConfig(description->CarName));
                break;
            }
        }
        const Engine::Operation<bool> load = Engine::SceneManager::LoadScene(scene);
        GameController* race = WaitForSetUp(&load);
        ASSERT_FALSE(load.IsDone() && !load.Succeeded()) << load.Error();
        ASSERT_NE(race, nullptr) << "the set-up never ended";
        ASSERT_TRUE(race->IsLoaded) << "the set-up failed";
        RunFrames(2);  // the track's colliders in the physics world
        // This test runs without the player's saved progress, which the cars' default parts are recorded
        // in. Nothing else may be logged as an error (opponents of a free ride or a drag drive straight on
        // without tuning, which is no fault).
        const int expected = log.Count(LogLevel::Error, "Progress is not loaded");
        EXPECT_EQ(log.Count(LogLevel::Error), expected) << [&log] {
            std::string all;
            for (const auto& [level, message] : log.Messages())
                all += level == LogLevel::Error && !message.starts_with("Progress") ? message + "\n" : "";
            return all;
        }();
        for (const TrackData* each : entries) {
            SCOPED_TRACE(std::to_string(each->LapsCount) + " laps");
            CheckLayout(*race, *each);
        }
        CollectSurfaces(race->SelectedConfig->GetTransform(), surfaces);
        Engine::SceneManager::UnloadAll();
    }
    for (const char* surface : {"Default", "MainRoad", "Ground", "Sand", "Rock", "Dirt", "Dust", "RoadSide"})
        EXPECT_TRUE(surfaces.contains(std::string("Surface_") + surface)) << "no layout has " << surface;
}

TEST_F(TrackScenesTest, ALayoutThatCannotBeRacedEndsTheSetUpWithItsFault) {
    struct Case {
        const char* what;
        const char* dataFile;  // none: a layout with no generated track at all
        const char* fault;
    };
    for (const Case& c :
         {Case{"no paths at all", nullptr, "has no PositioningPath"},
          Case{"its track data is missing", "Models/Tracks/Nowhere.json", "cannot be read"}}) {
        SCOPED_TRACE(c.what);
        Engine::LogCapture log;
        GameObject::Create("Ground").AddComponent<GroundDetection>();
        GameObject& object = GameObject::Create("Layout0");
        object.SetActive(false);
        object.AddComponent<TrackConfig>();
        if (c.dataFile)
            object.AddComponent<GeneratedTrack>().RaceDataFile = c.dataFile;
        auto track = std::make_shared<TrackDescription>();
        track->RaceType = RaceTag::race;
        TrackData data;
        data.Track = track;
        WorldLoading::SelectedTrack = data;
        GameObject::Create("GameController").AddComponent<GameController>();
        GameController* race = WaitForSetUp();
        ASSERT_NE(race, nullptr) << "the set-up hangs";
        EXPECT_TRUE(race->SetUpFailed);
        EXPECT_FALSE(race->IsLoaded);
        EXPECT_GE(log.Count(LogLevel::Error, c.fault), 1);
        EXPECT_GE(log.Count(LogLevel::Error, "has no PositioningPath"), 1);
        EXPECT_TRUE(race->Cars.empty()) << "no car is made for a layout that cannot be raced";
        Engine::SceneManager::UnloadAll();
    }
}

}  // namespace
