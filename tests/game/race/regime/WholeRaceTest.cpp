// A race from set-up to results on a flat loop: computer drivers on every seat, the player's included, and
// the standings, laps and finish of the regime as the race-scene driver runs them.

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiTypes.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/input/RegisterInputTypes.h"
#include "game/race/GameController.h"
#include "game/race/GeneratedTrack.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/race/TrackConfig.h"
#include "game/race/WorldLoading.h"
#include "game/race/ai/Path.h"
#include "game/race/ai/RaceAIControl.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/ui/UiTypes.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/vehicle/ground/GroundDetection.h"
#include "tests/game/race/RaceContentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using namespace Tarvik;

class WholeRaceTest : public Testing::RaceContentTest {
protected:
    static void RaceOn(int laps) {
        auto track = std::make_shared<TrackDescription>();
        track->RaceType = RaceTag::race;
        track->VehicleType = VehicleTag::race;
        TrackData data;
        data.Track = track;
        data.LapsCount = laps;
        WorldLoading::SelectedTrack = data;
    }

    // A flat oval of two 150 m straights and two bends of 60 m radius on a ground plate. The start line is
    // on the first straight, 105 m up it, with the grid behind it, 8 m between places.
    static void Oval(int places) {
        GeneratedRaceData data;
        for (int i = 0; i < places; ++i)
            data.StartPositions.push_back({{(i % 2) * 4.0f - 2, 0.5f, 99.0f - 8.0f * i}, {0, 0, 0, 1}});
        const float radius = 60, straight = 150;
        std::vector<GeneratedRaceData::Waypoint> loop;
        auto add = [&](float x, float z, float speed) {
            GeneratedRaceData::Waypoint w;
            w.Position = {x, 0.75f, z};
            w.SpeedMultiplier = speed;
            loop.push_back(w);
        };
        for (float z = 0; z < straight; z += 15)
            add(0, z, 1);
        for (int k = 0; k < 12; ++k) {
            const float a = Engine::Mathf::Pi * k / 12;
            add(radius - radius * std::cos(a), straight + radius * std::sin(a), 0.35f);
        }
        for (float z = straight; z > 0; z -= 15)
            add(2 * radius, z, 1);
        for (int k = 0; k < 12; ++k) {
            const float a = Engine::Mathf::Pi * k / 12;
            add(radius + radius * std::cos(a), -radius * std::sin(a), 0.35f);
        }
        std::rotate(loop.begin(), loop.begin() + 7, loop.end());  // from (0, 105) on
        data.PositioningPath.Waypoints = loop;
        data.AiPaths.push_back(data.PositioningPath);
        GameObject::Create("Ground").AddComponent<GroundDetection>();
        GameObject& plate = GameObject::Create("Plate");
        plate.GetTransform().SetPosition({radius, -0.5f, straight / 2});
        plate.AddComponent<Engine::BoxCollider>().SetSize({600, 1, 600});
        plate.SetLayer(13);  // the road layer
        auto& track = GameObject::Create("Oval").AddComponent<GeneratedTrack>();
        track.MaxCars = places;
        track.RaceAIConfig = "Assets/Velmora_Assets/Balance/AI/RaceAIConfig.asset";
        track.BuildLayout(data);
    }

    static GameController& Load() {
        return *WaitForSetUp(nullptr, &GameObject::Create("GameController").AddComponent<GameController>());
    }
};

TEST_F(WholeRaceTest, EveryCarFinishesItsLapsAndTheStandingsFollowTheFinish) {
    Engine::Random::InitState(3);
    RaceOn(2);
    Oval(8);
    Engine::LogCapture log;
    GameController& race = Load();
    ASSERT_TRUE(race.IsLoaded);
    BaseRaceRegimeEntity* regime = race.RegimeEntity.Get();
    ASSERT_NE(regime, nullptr);
    ASSERT_EQ(regime->StatisticsList.size(), 8u);
    ASSERT_TRUE(regime->P1Statistics);
    EXPECT_EQ(regime->P1Statistics->Name, "Player1");

    // The player's seat gets a computer driver too, as an unattended run does.
    auto& seat = race.Player1Car->GetGameObject().AddComponent<RaceAIControl>();
    seat.AIPath = race.AiPaths().front();
    int changes = 0;
    regime->OnChangedRatingOfPlayers.Add([&] { ++changes; });
    const Path* path = race.PositioningPath().Get();
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(path->LengthAllLaps(), 2 * path->Length(), 0.01f);

    for (int frame = 0; frame < 60 * 50 * 3 && !race.RaceIsEnded; ++frame)
        RunFrames(1);
    ASSERT_TRUE(race.RaceIsEnded) << "the race did not end within 180 s";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_GT(changes, 0);

    // The player has finished two laps; the others too or by extrapolation, and the table follows the times.
    const auto& p1 = *regime->P1Statistics;
    EXPECT_EQ(p1.CarPosition->CurrentLap, 2);
    EXPECT_GT(p1.CarPosition->ProgressDistance, 2 * path->Length());
    // Two laps: the best of them is at most half the race time, and more than a third of it.
    EXPECT_LE(p1.BestLapTime, p1.CurrentTime / 2 + 0.01f);
    EXPECT_GT(p1.BestLapTime, p1.CurrentTime / 3);
    float previous = 0;
    for (const auto& record : regime->StatisticsList) {
        EXPECT_TRUE(record->CarPosition->IsFinished) << record->Name;
        EXPECT_GE(record->CurrentTime, previous) << record->Name;
        EXPECT_GT(record->CarPosition->ProgressPercent, 0.5f) << record->Name;
        previous = record->CurrentTime;
    }
    EXPECT_GE(regime->GetPlace(*race.Player1Car), 1);
}

}  // namespace
