/*
 * Feeds slip angles and speeds straight into a drift record and checks when a drift starts, scores
 * and ends. Slide writes both values to the record's car and calls UpdateStatistics once per fixed
 * step, so no frames run and each result follows from the numbers given. Hits and resets reach the
 * record through the car instead. The last test goes through the regime, which ranks several
 * records and closes the race.
 */
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/race/regime/DriftStatistics.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/race/ai/BaseAIControl.h"
#include "game/race/positioning/CarPositioning.h"
#include "tests/game/race/regime/RaceRegimeFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Tarvik;

class DriftStatisticsTest : public Testing::RaceRegimeTest {
protected:
    void SetUp() override {
        RaceRegimeTest::SetUp();
        Square(1);
        car = &AddCar("Car", {0, 0, -2});
        game->RaceIsStarted = true;
    }
    // Holds the slide for `seconds`, one physics step at a time.
    static void Slide(DriftStatistics& record, float angle, float speed, float seconds) {
        // Adding 0.5 rounds to the nearest step: 0.5 s at 0.02 s is 25 steps even if the float
        // division lands just under 25.
        const int steps = static_cast<int>(seconds / Engine::Time::FixedDeltaTime() + 0.5f);
        for (int i = 0; i < steps; ++i) {
            record.Car->VelocityAngle = angle;
            record.Car->CurrentSpeed = speed;
            record.UpdateStatistics();
        }
    }
    // The velocity lies along one axis, so its magnitude equals `speed`. The obstacle is set
    // because a collision without one ends a drift regardless of layer.
    static Engine::Collision Hit(int layer, float speed) {
        Engine::Collision collision;
        collision.gameObject = &Engine::GameObject::Create("Obstacle");
        collision.layer = layer;
        collision.relativeVelocity = {0, 0, speed};
        return collision;
    }

    CarController* car = nullptr;
};

TEST_F(DriftStatisticsTest, ADriftStartsAfterTheEntryWaitAndIsReportedOnce) {
    DriftStatistics record(*car, "Player1");
    std::vector<bool> changes;
    record.InDriftChangedAction.Add([&](bool on) { changes.push_back(on); });
    // These 25 steps just fill the wait without starting the drift; the two steps that follow
    // carry it over.
    Slide(record, 30, 20, 0.5f);
    EXPECT_FALSE(record.InDrift);
    EXPECT_NEAR(record.DriftTimeProcent, 1.0f, 0.05f);
    Slide(record, 30, 20, 0.04f);
    EXPECT_TRUE(record.InDrift);
    EXPECT_EQ(record.DriftDirection, 1);
    Slide(record, 30, 20, 1);
    EXPECT_EQ(changes, std::vector<bool>{true});
    // Staying in includes the bounds that entering excludes.
    for (float angle : {20.0f, 90.0f, -90.0f}) {
        const float score = record.CurrentScore;
        // Three seconds outlast the 2 s grace time of a player's car, so a bound treated as
        // outside would end the drift here.
        Slide(record, angle, 5, 3);
        EXPECT_TRUE(record.InDrift) << angle;
        EXPECT_EQ(record.Timer, 0.0f) << angle;
        EXPECT_GT(record.CurrentScore, score) << angle;
    }
    EXPECT_EQ(changes, std::vector<bool>{true});

    // The entry window excludes its bounds; leaving it restarts the wait.
    DriftStatistics edge(*car, "Bot1");
    for (float angle : {20.0f, 90.0f, -20.0f}) {
        Slide(edge, angle, 20, 2);
        EXPECT_FALSE(edge.InDrift) << angle;
        EXPECT_EQ(edge.Timer, 0.0f);
    }
    // Speed has an excluded bound too: 5 never enters, although -35 degrees is inside the window,
    // while 5.5 does.
    Slide(edge, -35, 5, 2);
    EXPECT_FALSE(edge.InDrift);
    Slide(edge, -35, 5.5f, 0.6f);
    EXPECT_TRUE(edge.InDrift);
    EXPECT_EQ(edge.DriftDirection, -1);
}

TEST_F(DriftStatisticsTest, PointsGrowWithAngleSpeedAndTheMultiplierUpToItsCap) {
    DriftStatistics record(*car, "Player1");
    int entrySteps = 0;
    // The cap of 100 steps keeps the loop finite if the drift never starts.
    while (!record.InDrift && entrySteps < 100) {
        Slide(record, 45, 20, 0.02f);
        ++entrySteps;
    }
    EXPECT_GE(entrySteps, 26);  // a little more than half a second
    EXPECT_LE(entrySteps, 27);
    // The wait itself earns nothing; scoring begins with the step after entry.
    EXPECT_EQ(record.CurrentScore, 0.0f);
    Slide(record, 45, 20, 1);  // 45 of 90 degrees at 20 m/s and 20 points a metre: 200 a second
    EXPECT_NEAR(record.CurrentScore, 200, 0.1f);
    Slide(record, 45, 20, 3.8f);  // 960 points since the multiplier was set
    EXPECT_EQ(record.CurrentMultiplier, 1);
    Slide(record, 45, 20, 0.4f);  // past 1,000: the multiplier rises, and the points after it count twice
    EXPECT_EQ(record.CurrentMultiplier, 2);
    // Without the multiplier, 960 plus 0.4 s at 200 a second would give exactly 1,040. Doubling
    // the part past 1,000 brings it to about 1,080.
    EXPECT_GT(record.CurrentScore, 1040.0f);
    // Nothing is banked yet, so the ranking value consists of the running drift alone.
    EXPECT_NEAR(record.OrderValue(), record.CurrentScore, 1e-3f);

    // Changing sides keeps the multiplier and restarts the way to the next one.
    Slide(record, 45, 20, 2);
    // Progress has to be well above zero here, or the reset checked after the change of side would
    // prove nothing.
    EXPECT_GT(record.MultiplierProcent(), 0.3f);
    Slide(record, -45, 20, 0.02f);
    EXPECT_EQ(record.DriftDirection, -1);
    EXPECT_EQ(record.CurrentMultiplierScore, 0.0f);
    EXPECT_EQ(record.CurrentMultiplier, 2);

    // The side stays negative, so progress is not reset again, and roughly 1,190 points a second
    // before multiplying, held for 300 s, run far into the cap.
    Slide(record, -89, 60, 300);
    EXPECT_EQ(record.CurrentMultiplier, 25);
}

TEST_F(DriftStatisticsTest, TheGraceTimeKeepsTheDriftForPlayersTwoAndComputersFourSeconds) {
    CarController& bot = AddCar("Bot");
    bot.GetGameObject().AddComponent<BaseAIControl>();
    struct Case {
        CarController* car;
        float grace;
    };
    for (const Case& c : {Case{car, 2}, Case{&bot, 4}}) {
        // Both records carry the same name, so the grace time must come from the car, where only
        // the bot has a BaseAIControl.
        DriftStatistics record(*c.car, "x");
        EXPECT_FLOAT_EQ(record.WaitEndDriftTime, c.grace);
        Slide(record, 40, 20, 1);
        ASSERT_TRUE(record.InDrift);
        Slide(record, 5, 20, c.grace - 0.1f);  // out of the window, within the grace time
        EXPECT_TRUE(record.InDrift);
        // The value that filled up during the entry wait now runs down: with 0.1 s left it is 0.05
        // for the player and 0.025 for the bot.
        EXPECT_NEAR(record.DriftTimeProcent, 0.1f / c.grace, 0.02f);
        const float score = record.CurrentScore;
        Slide(record, 40, 20, 0.1f);  // back in: the same drift goes on
        EXPECT_TRUE(record.InDrift);
        EXPECT_GT(record.CurrentScore, score);
        EXPECT_EQ(record.TotalScore, 0.0f);
        const float held = record.CurrentScore;
        Slide(record, 5, 20, c.grace + 0.1f);
        EXPECT_FALSE(record.InDrift);
        // `held` was taken before the car left the window, so equality also shows that the grace
        // time earns no points.
        EXPECT_FLOAT_EQ(record.TotalScore, held);
        EXPECT_FLOAT_EQ(record.BestScore, held);
        EXPECT_EQ(record.CurrentScore, 0.0f);
    }
}

TEST_F(DriftStatisticsTest, HardHitsOnLosingLayersAndResetsBankTheDrift) {
    struct Case {
        int layer;
        float speed;
        bool ends;
    };
    // Layer 8 is the only one in the fixture's LoseDriftMask. A touch at 1 is too soft, 3 ends the
    // drift, and layer 0 does not count even at 30. Layer -1 marks the case that resets the car
    // instead of hitting something.
    for (const Case& c : {Case{8, 1, false}, Case{8, 3, true}, Case{0, 30, false}, Case{-1, 0, true}}) {
        DriftStatistics record(*car, "Player1");
        Slide(record, 40, 20, 2);
        ASSERT_TRUE(record.InDrift);
        Slide(record, 40, 20, 0.1f);
        // Taken before the hit, because ending a drift clears CurrentScore.
        const float score = record.CurrentScore;
        if (c.layer < 0) {
            car->ResetVehicle();
        } else {
            car->CollisionAction.SafeInvoke(*car, Hit(c.layer, c.speed));
        }
        EXPECT_EQ(record.InDrift, !c.ends) << c.layer << " " << c.speed;
        EXPECT_FLOAT_EQ(record.TotalScore, c.ends ? score : 0) << c.layer << " " << c.speed;
        // About 280 points are scored by now, short of the 1,000 for a second multiplier, so it is
        // 1 whether or not the drift ended.
        EXPECT_EQ(record.CurrentMultiplier, 1);
    }
    // A contact with nothing on the other side always ends it.
    DriftStatistics record(*car, "Player1");
    Slide(record, 40, 20, 1);
    car->CollisionAction.SafeInvoke(*car, Engine::Collision{});
    EXPECT_FALSE(record.InDrift);
}

TEST_F(DriftStatisticsTest, TheDriftTableRanksByScoreAndTheForcedEndExtrapolates) {
    // Drops the car added in SetUp, so that the table holds just a, b and c in that order.
    game->Cars.clear();
    for (const char* name : {"a", "b", "c"})
        AddCar(name);
    auto& regime = BaseRaceRegimeEntity::AddRegime(game->GetGameObject(), RaceTag::drift);
    regime.InitStatistics();
    // The records are held by pointer because ranking reorders StatisticsList, after which an
    // index would name another car.
    auto a = std::dynamic_pointer_cast<DriftStatistics>(regime.StatisticsList[0]);
    auto b = std::dynamic_pointer_cast<DriftStatistics>(regime.StatisticsList[1]);
    auto c = std::dynamic_pointer_cast<DriftStatistics>(regime.StatisticsList[2]);
    ASSERT_TRUE(a && b && c);
    // a finished with a small score; the finish does not put it ahead in a drift race.
    a->TotalScore = 3000;
    a->CarPosition->IsFinished = true;
    a->CarPosition->ProgressDistance = 1000;
    b->TotalScore = 10000;
    b->CarPosition->ProgressDistance = 500;
    c->TotalScore = 12000;
    c->CurrentScore = 500;  // a running drift counts
    c->InDrift = true;
    c->CarPosition->ProgressDistance = 900;
    // The order values are 12,500 for c, 10,000 for b and 3,000 for a.
    regime.CheckRatingOfPlayers();
    EXPECT_EQ(regime.StatisticsList, (std::vector<std::shared_ptr<CarStatistics>>{c, b, a}));

    regime.ForceEndGame();
    EXPECT_FLOAT_EQ(a->TotalScore, 3000);
    EXPECT_FLOAT_EQ(b->TotalScore, 15000);  // half the distance: half as much again
    // The running 500 is banked first, then the missing tenth of the 1,000 m lap adds a tenth. The
    // resulting 13,750 drops c behind b.
    EXPECT_NEAR(c->TotalScore, 12500 * 1.1f, 0.5f);
    EXPECT_FALSE(c->InDrift);
    EXPECT_EQ(regime.StatisticsList, (std::vector<std::shared_ptr<CarStatistics>>{b, c, a}));
}

}  // namespace
