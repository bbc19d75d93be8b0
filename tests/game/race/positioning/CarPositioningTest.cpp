/*
 * Moves cars along square and straight routes by placing them directly, without driving physics,
 * and checks how CarPositioning turns positions into progress, laps, a finish, wrong-way warnings
 * and reset poses. A CarStatistics record built around a car supplies its positioning; a test
 * places the car, calls UpdateProgress and reads the fields or counts the raised events. The order
 * matters: the record takes the car's pose on the grid when it is built, so the car must already
 * stand there. The event for stopping after the finish comes from running frames instead of from
 * UpdateProgress.
 */
#include "game/race/ai/PositioningAIControl.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/race/regime/CarStatistics.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/game/race/regime/RaceRegimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Vector3;
using namespace Tarvik;

class CarPositioningTest : public Testing::RaceRegimeTest {
protected:
    // Moves the car along the path, `speed` m/s per physics step, up to `until` metres of route.
    static void DriveAlong(Path& path, CarStatistics& record, float from, float until, float speed) {
        CarController& car = *record.Car;
        // The stride is what the speed covers in one physics step, such as 25 m/s x 0.02 s = 0.5
        // m, so the positioning sees the same gaps as in a race.
        const float stride = speed * Engine::Time::FixedDeltaTime();
        for (float s = from; s <= until; s += stride) {
            Place(car, path.GetRoutePosition(s), speed);
            record.CarPosition->UpdateProgress();
        }
    }
};

TEST_F(CarPositioningTest, LapsAndTheFinishComeOncePerLapOnALoopedPath) {
    Path& path = Square(3);
    CarController& car = AddCar("Car", {0, 0, -5});
    CarStatistics record(car, "Player1");
    CarPositioning& positioning = *record.CarPosition;
    // Progress is recorded inside the handler, because it shows how far past the line the car was
    // when the lap was reported.
    std::vector<std::pair<int, float>> laps;  // lap, progress when raised
    std::vector<int> lapAfter;
    int finishes = 0;
    positioning.OnFinishLapAction.Add([&](int lap) { laps.emplace_back(lap, positioning.ProgressDistance); });
    positioning.OnFinishRaceAction.Add([&] {
        ++finishes;
        EXPECT_EQ(laps.size(), 3u);  // the last lap is reported first, in the same step
    });
    int lastLap = positioning.CurrentLap;
    lapAfter.push_back(lastLap);
    // 0.8 m is one step at 40 m/s. Three laps of 1000 m end at 3000, and the extra 50 m leave room
    // for the finish to be noticed.
    for (float s = 0; s <= 3050; s += 0.8f) {
        Place(car, path.GetRoutePosition(s), 40);
        positioning.UpdateProgress();
        if (positioning.CurrentLap != lastLap)
            lapAfter.push_back(lastLap = positioning.CurrentLap);
        EXPECT_FALSE(positioning.IsWrongDirection) << s;
        if (positioning.IsFinished)
            break;  // the record stops stepping a finished car
    }
    ASSERT_EQ(laps.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(laps[i].first, i + 1);
        // A lap is reported only once progress has passed the line, and within 2 m of it.
        EXPECT_GT(laps[i].second, 1000.0f * (i + 1));
        EXPECT_LT(laps[i].second, 1000.0f * (i + 1) + 2);
    }
    // The lap number goes from 1 to 3 and stays there: crossing the last line does not open a
    // fourth lap.
    EXPECT_EQ(lapAfter, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(positioning.CurrentLap, 3);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(positioning.IsFinished);
    EXPECT_NEAR(positioning.ProgressPercent, 1.0f, 0.001f);
    // Just past 3000 m the distance within the lap has started again from near 0.
    EXPECT_GE(positioning.LapDistance, 0.0f);
    EXPECT_LT(positioning.LapDistance, 5.0f);
}

// An open road ends in a point without direction; a car reaching it finishes whatever its speed, once.
TEST_F(CarPositioningTest, AnOpenPathFinishesAtItsEndForEverySpeed) {
    // The strides are 0.4, 0.48, 0.146 and 1.22 m, so cars arrive at the end with different
    // remainders, and a large stride can jump over the last point.
    for (float speed : {20.0f, 24.0f, 7.3f, 61.0f}) {
        Path& path = Straight(400, 3);
        CarController& car = AddCar("Car", {0, 0, -3});
        CarStatistics record(car, "Player1");
        int laps = 0, finishes = 0;
        // Adds up the lap numbers instead of counting calls, so the expected 1 checks both that
        // lap 1 was reported and that no later lap followed.
        record.CarPosition->OnFinishLapAction.Add([&](int lap) { laps += lap; });
        record.CarPosition->OnFinishRaceAction.Add([&] { ++finishes; });
        const float stride = speed * Engine::Time::FixedDeltaTime();
        // Runs 30 m past the end and does not stop at the finish, so the updates after it must not
        // raise the events again.
        for (float z = 0; z < 430; z += stride) {
            Place(car, {0, 0, z}, speed);
            record.CarPosition->UpdateProgress();
        }
        EXPECT_EQ(laps, 1) << speed;  // one lap of an open path is the race
        EXPECT_EQ(finishes, 1) << speed;
        EXPECT_TRUE(record.CarPosition->IsFinished) << speed;
        EXPECT_EQ(record.CarPosition->CurrentLap, 1) << speed;
        EXPECT_NEAR(record.CarPosition->ProgressPercent, 1.0f, 0.01f) << speed;
        Engine::Destroy(path.GetGameObject());
    }
}

TEST_F(CarPositioningTest, ProgressRestsAtTheFirstHalfMetreStepNotBehindASlowCar) {
    Path& path = Straight(200);
    CarController& car = AddCar("Car", {0, 0, -1});
    CarStatistics record(car, "Player1");
    CarPositioning& positioning = *record.CarPosition;
    // The increment of 0.37 m does not divide the half-metre grid, so the car stands at changing
    // offsets between two progress steps.
    for (float z = 0.2f; z < 60; z += 0.37f) {
        Place(car, {0, 0, z}, 3);
        positioning.UpdateProgress();
        if (z < 20)
            continue;  // the route bends into its first point; from the second on it runs straight
        // A whole quotient means that progress rests on a multiple of 0.5 m.
        const float steps = positioning.ProgressDistance / 0.5f;
        EXPECT_FLOAT_EQ(steps, std::round(steps)) << z;
        // Together the two checks pin the step: the progress point is level with the car or ahead
        // of it, while the point half a metre earlier is still behind.
        EXPECT_GE(path.GetRoutePosition(positioning.ProgressDistance).z, z) << z;
        EXPECT_LT(path.GetRoutePosition(positioning.ProgressDistance - 0.5f).z, z) << z;
    }
}

TEST_F(CarPositioningTest, WrongWayBeforeAnyProgressFollowsTheMarginTakenOnTheGrid) {
    Straight(200);
    CarController& car = AddCar("Car", {0, 0, -20});
    CarStatistics record(car, "Player1");
    CarPositioning& positioning = *record.CarPosition;
    // The car stands 20 m before the first point, and the reference is the squared distance plus a
    // margin of 10: 20 x 20 + 10 = 410.
    EXPECT_FLOAT_EQ(positioning.DistanceToProgressPoint, 410);
    struct Case {
        float z;
        bool wrong;
    };
    // Squared distances against 410: 20.2 gives 408.04 and passes, 20.3 gives 412.09 and warns.
    // Coming back to 20.1, or 404.01, clears the warning although no progress was made.
    for (const Case& c : {Case{-20, false}, Case{-20.2f, false}, Case{-20.3f, true}, Case{-25, true},
                          Case{-20.1f, false}, Case{-15, false}}) {
        Place(car, {0, 0, c.z}, 1);
        positioning.UpdateProgress();
        EXPECT_EQ(positioning.IsWrongDirection, c.wrong) << c.z;
        EXPECT_EQ(positioning.ProgressDistance, 0.0f);
    }
    EXPECT_TRUE(record.IsWrongDirection() == positioning.IsWrongDirection);
}

TEST_F(CarPositioningTest, DrivingBackWarnsAfterEachGrowthOf100SquareMetresAndClearsOnProgress) {
    Path& path = Straight(300);
    CarController& car = AddCar("Car", {0, 0, -1});
    CarStatistics record(car, "Player1");
    CarPositioning& positioning = *record.CarPosition;
    DriveAlong(path, record, 0, 100, 25);
    const float at = positioning.ProgressPoint.Position.z;
    const float reference = positioning.DistanceToProgressPoint;
    // The rows below count on a reference near 0; with a larger one, 10.1 m back would no longer
    // exceed it by 100.
    ASSERT_LT(reference, 1.0f);
    struct Case {
        float back;
        bool wrong;
        float reference;  // 0: unchanged since the last row
    };
    // The rows build on each other. 9.9 m back gives 98.01, too little growth; 10.1 gives 102.01,
    // which warns and becomes the new reference. 13 gives 169, only 67 more, so the reference
    // stays; 14.5 gives 210.25, which is 108 more, and moves it again.
    for (const Case& c : {Case{5, false, 0}, Case{9.9f, false, 0}, Case{10.1f, true, 10.1f * 10.1f},
                          Case{13, true, 0}, Case{14.5f, true, 14.5f * 14.5f}}) {
        // Read before the update, which may overwrite it.
        const float before = positioning.DistanceToProgressPoint;
        Place(car, {0, 0, at - c.back}, 10);
        positioning.UpdateProgress();
        EXPECT_EQ(positioning.IsWrongDirection, c.wrong) << c.back;
        if (c.reference > 0)
            EXPECT_NEAR(positioning.DistanceToProgressPoint, c.reference, 0.5f) << c.back;
        else
            EXPECT_EQ(positioning.DistanceToProgressPoint, before) << c.back;
    }
    // One metre beyond the old progress point counts as new progress and ends the warning.
    Place(car, {0, 0, at + 1}, 10);
    positioning.UpdateProgress();
    EXPECT_FALSE(positioning.IsWrongDirection);
}

TEST_F(CarPositioningTest, ResetReturnsToTheGridBeforeProgressAndOntoThePathAfter) {
    Path& path = Square(1);
    const Vector3 grid{3, 0, -12};
    CarController& car = AddCar("Car", grid);
    const Engine::Quaternion gridRotation = Engine::Quaternion::AngleAxis(10, Vector3::Up());
    // The rotation has to be set before the record is built, since the grid pose is taken at that
    // moment.
    car.GetTransform().SetRotation(gridRotation);
    CarStatistics record(car, "Player1");
    CarPositioning& positioning = *record.CarPosition;

    // Takes the car away from the grid without any progress update, so the reset has nothing but
    // the grid pose to return to.
    car.GetTransform().SetPositionAndRotation({40, 3, 7}, Engine::Quaternion::AngleAxis(120, Vector3::Up()));
    car.ResetVehicle();
    EXPECT_LT(Vector3::Distance(car.GetTransform().Position(), grid), 1e-4f);
    EXPECT_GT(Engine::Quaternion::Dot(car.GetTransform().Rotation(), gridRotation), 0.99999f);

    DriveAlong(path, record, 0, 400, 30);
    // Copies taken before the reset, so the checks compare with the state the car had when it left
    // the route.
    const Path::RoutePoint point = positioning.ProgressPoint;
    const float progress = positioning.ProgressDistance;
    car.GetTransform().SetPositionAndRotation(point.Position + Vector3{6, 1, 0},
                                              Engine::Quaternion::AngleAxis(-70, Vector3::Up()));
    car.ResetVehicle();
    EXPECT_LT(Vector3::Distance(car.GetTransform().Position(), point.Position), 1e-4f);
    EXPECT_GT(Vector3::Dot(car.GetTransform().Forward(), point.Direction), 0.9999f);
    // A reset moves the car but neither gains nor loses progress.
    EXPECT_EQ(positioning.ProgressDistance, progress);

    // A computer car goes onto its own path, at the point nearest to its progress, sampled every 5 m.
    Path& lane = MakePath({{-4, 0, 0}, {-4, 0, 254}, {250, 0, 254}, {250, 0, -4}}, true);
    auto& driver = car.GetGameObject().AddComponent<PositioningAIControl>();
    driver.AIPath = &lane;
    // The car reaches its computer driver through this pointer, so adding the component alone does
    // not complete the setup.
    car.PositioningAI = &driver;
    // The search starts from the progress point, not from where the car stands, so a car thrown
    // far away still returns beside its own progress.
    const Path::RoutePoint expected = lane.GetNearesPoint(point.Position, 5);
    car.ResetVehicle();
    EXPECT_LT(Vector3::Distance(car.GetTransform().Position(), expected.Position), 1e-4f);
    EXPECT_GT(Vector3::Dot(car.GetTransform().Forward(), expected.Direction), 0.9999f);
    // Confirms that the lane point is close to the progress point, so the match above does not
    // come from a distant part of the lane.
    EXPECT_LT(Vector3::Distance(expected.Position, point.Position), 8.0f);
    // The pointer on the car stays set; disabling the driver is enough to send the reset back to
    // the main route.
    driver.SetEnabled(false);
    car.ResetVehicle();
    EXPECT_LT(Vector3::Distance(car.GetTransform().Position(), point.Position), 1e-4f);
}

TEST_F(CarPositioningTest, TheStopEventComesOnceTheFinishedCarRestsAndNeverForADestroyedCar) {
    Path& path = Straight(100);
    CarController& car = AddCar("Car", {0, 0, -1});
    CarController& other = AddCar("Other", {2, 0, -1});
    CarStatistics record(car, "Player1");
    CarStatistics otherRecord(other, "Bot1");
    int stops = 0, otherStops = 0;
    record.CarPosition->OnStopAfterFinishAction.Add([&] { ++stops; });
    otherRecord.CarPosition->OnStopAfterFinishAction.Add([&] { ++otherStops; });
    DriveAlong(path, record, 0, 110, 20);
    DriveAlong(path, otherRecord, 0, 110, 20);
    ASSERT_TRUE(record.CarPosition->IsFinished);
    ASSERT_TRUE(otherRecord.CarPosition->IsFinished);

    // Neither speed counts as rest: 0.5 is still too fast for the first car, and 3 for the second.
    car.CurrentSpeed = 0.5f;
    other.CurrentSpeed = 3;
    RunFrames(3);
    EXPECT_EQ(stops, 0);
    car.CurrentSpeed = 0.01f;
    RunFrames(1);
    EXPECT_EQ(stops, 1);
    // The car keeps resting for these frames, and the event must not be raised again.
    RunFrames(3);
    EXPECT_EQ(stops, 1);

    // The car goes while its finish is still waiting for a stop. Its record and the handler live
    // on to the end of the test, so a late event would be counted.
    Engine::Destroy(other.GetGameObject());
    RunFrames(3);
    EXPECT_EQ(otherStops, 0);
}

}  // namespace
