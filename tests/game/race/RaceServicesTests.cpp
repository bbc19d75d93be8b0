/*
 * Wires race components together by hand, with no content loaded, and checks what they hand to one
 * another: pause state to its listeners, a car and its statistics to a panel, control values to a
 * car. The tests call the setters directly and read the result back, running a frame only where a
 * car or driver changes over on a step. What a car or panel finds depends on whether a
 * GameController exists yet, so the order in which objects are created is part of each such check.
 */
#include "game/race/BaseRaceRegimeEntity.h"
#include "game/race/GameController.h"
#include "game/race/InitializePlayer.h"
#include "game/race/WorldLoading.h"
#include "game/race/ai/BaseAIControl.h"
#include "game/vehicle/CarController.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using namespace Tarvik;

class RaceServicesTest : public Testing::RuntimeTest {
protected:
    static GameController& MakeRace() { return GameObject::Create("Race").AddComponent<GameController>(); }
    static CarController& MakeCar(const char* name) {
        return GameObject::Create(name).AddComponent<CarController>();
    }
};

TEST_F(RaceServicesTest, PauseSetsTheTimeScaleBeforeTellingTheListeners) {
    auto& race = MakeRace();
    std::vector<std::pair<bool, float>> seen;
    // Removed at the end: the controller's teardown raises the event once more.
    const auto token =
        race.OnChangePause.Add([&](bool paused) { seen.emplace_back(paused, Engine::Time::TimeScale()); });
    race.SetInPause(true);
    EXPECT_TRUE(race.InPause());
    race.SetInPause(false);
    EXPECT_FALSE(race.InPause());
    ASSERT_EQ(seen.size(), 2u);
    // The listener samples the time scale inside the callback, so 0 with true and 1 with false
    // show the scale had already changed. Raised first, the event would have delivered the old
    // values, 1 and then 0.
    EXPECT_EQ(seen[0], std::make_pair(true, 0.0f));
    EXPECT_EQ(seen[1], std::make_pair(false, 1.0f));
    race.OnChangePause.Remove(token);
}

TEST_F(RaceServicesTest, PlayerInitializationBindsTheCarAndItsStatistics) {
    Engine::LogCapture log;
    auto& base = GameObject::Create("Panel").AddComponent<InitializePlayer>();
    EXPECT_FALSE(base.Initialize(nullptr));
    EXPECT_FALSE(base.IsInitialized);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Error initialize player: Car is null"), 1);

    auto& race = MakeRace();
    auto& car = MakeCar("Car");
    auto& other = MakeCar("Other");
    auto& regime = GameObject::Create("Regime").AddComponent<BaseRaceRegimeEntity>();
    // The panel reaches the statistics through the race's regime, whose list holds a record for
    // Car alone. Other is therefore refused by name, and that failed attempt must not stop the
    // same panel from binding Car afterwards.
    race.RegimeEntity = &regime;
    auto stats = std::make_shared<CarStatistics>(car, "Player1");
    regime.StatisticsList.push_back(stats);

    auto& panel = GameObject::Create("Stats").AddComponent<InitializePlayerWithStatistics>();
    EXPECT_FALSE(panel.Initialize(&other));
    EXPECT_FALSE(panel.IsInitialized);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "CarStatistics not found for the car(Other)"), 1);

    EXPECT_TRUE(panel.Initialize(&car));
    EXPECT_TRUE(panel.IsInitialized);
    EXPECT_EQ(panel.Car.Get(), &car);
    EXPECT_EQ(panel.CarStatistics, stats);
    EXPECT_EQ(InitializePlayer::GameController(), &race);
    EXPECT_FALSE(stats->IsWrongDirection());
}

TEST_F(RaceServicesTest, WorldLoadingWithoutATrackIsAFreeRaceForRaceCars) {
    WorldLoading::SelectedTrack.reset();
    EXPECT_EQ(WorldLoading::VehicleType(), VehicleTag::race);
    EXPECT_EQ(WorldLoading::RaceType(), RaceTag::free);
}

TEST_F(RaceServicesTest, ComputerDriverSplitsItsVerticalControlAndTakesTheCar) {
    MakeRace();
    auto& car = MakeCar("Car");
    auto& ai = car.GetGameObject().AddComponent<BaseAIControl>();
    struct Case {
        float vertical, steer, accel, brake, horizontal;
    };
    // Each case lists vertical and steering input, then the expected acceleration, brake and
    // steering. Vertical -0.4 becomes acceleration 0 and brake 0.4, never a negative acceleration;
    // steering -3 and 2 are clamped to -1 and 1.
    for (const Case& c :
         {Case{0.7f, 0.3f, 0.7f, 0, 0.3f}, Case{-0.4f, -3, 0, 0.4f, -1}, Case{0, 2, 0, 0, 1}}) {
        ai.SetVertical(c.vertical);
        ai.SetHorizontal(c.steer);
        EXPECT_FLOAT_EQ(ai.Acceleration(), c.accel);
        EXPECT_FLOAT_EQ(ai.BrakeReverse(), c.brake);
        EXPECT_FLOAT_EQ(ai.Horizontal(), c.horizontal);
    }
    // Nobody calls SetCarControl for this first driver: sharing the car's object is enough for it
    // to be in control after one frame.
    RunFrames(1);
    EXPECT_EQ(car.CarControl(), &ai);
    EXPECT_TRUE(car.IsAI);

    // Another driver replaces the first, whose component goes.
    auto& next = GameObject::Create("Driver2").AddComponent<BaseAIControl>();
    Engine::Handle<BaseAIControl> first = &ai;
    car.SetCarControl(&next);
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(car.CarControl(), &next);
    car.SetCarControl(nullptr);
    EXPECT_FALSE(car.IsAI);
    EXPECT_EQ(car.CarControl(), nullptr);
}

TEST_F(RaceServicesTest, PlayerIndexIsZeroForPlayerOneAndInTheMenu) {
    // This car must be created before MakeRace, since having no race is what makes it a menu car.
    auto& menuCar = MakeCar("MenuCar");
    EXPECT_EQ(menuCar.PlayerIndex(), 0);
    EXPECT_FALSE(menuCar.Enabled());  // the showroom car runs none of its steps

    auto& race = MakeRace();
    auto& p1 = MakeCar("P1");
    auto& p2 = MakeCar("P2");
    race.Player1Car = &p1;
    EXPECT_EQ(p1.PlayerIndex(), 0);
    EXPECT_EQ(p2.PlayerIndex(), 1);
    EXPECT_TRUE(p1.Enabled());
}

}  // namespace
