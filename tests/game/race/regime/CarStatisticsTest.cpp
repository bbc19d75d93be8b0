/*
 * Checks the per-car race record and the regime that keeps a list of these records: clocks and
 * best laps, names, the order of the standings and the results when a race is ended early. Cars
 * are added first, then AddRegime and InitStatistics create the records in the order of the cars,
 * which is why tests match cars and records by index. That match ends with the first call that
 * sorts the list, so tests that need a particular record afterwards hold their own pointer to it.
 * Most tests write progress and times straight into the records instead of driving the cars.
 */
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/race/regime/CarStatistics.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Balance/B.h"
#include "game/Balance/VisualSettings.h"
#include "game/race/ai/BaseAIControl.h"
#include "game/race/positioning/CarPositioning.h"
#include "tests/game/race/regime/RaceRegimeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using namespace Tarvik;

class CarStatisticsTest : public Testing::RaceRegimeTest {
protected:
    // Progress values set as the positioning would leave them.
    static void SetProgress(CarStatistics& record, float distance, bool finished = false, float time = 0) {
        // ProgressPercent is not touched here; a test that depends on it must set it as well.
        record.CarPosition->ProgressDistance = distance;
        record.CarPosition->IsFinished = finished;
        record.CurrentTime = time;
    }
    // Follows the current order of the list, so the result depends on whether the standings were
    // sorted before the call.
    static std::vector<std::string> Names(const BaseRaceRegimeEntity& regime) {
        std::vector<std::string> names;
        for (const auto& record : regime.StatisticsList)
            names.push_back(record->Name);
        return names;
    }
};

TEST_F(CarStatisticsTest, TheClockRunsFromTheStartAndTheBestLapIsKept) {
    Path& path = Square(3);
    CarController& car = AddCar("Car", {0, 0, -2});
    CarStatistics record(car, "Player1");
    const float step = Engine::Time::FixedDeltaTime();
    game->RaceTime = 4;  // the countdown has not ended: nothing counts
    record.UpdateStatistics();
    EXPECT_EQ(record.CurrentTime, 0.0f);
    EXPECT_EQ(record.CurrentLapTime, 0.0f);

    game->RaceIsStarted = true;
    // The race time goes back to a single step, and both clocks must then show exactly that much,
    // with nothing left over from the countdown.
    game->RaceTime = step;
    record.UpdateStatistics();
    EXPECT_FLOAT_EQ(record.CurrentTime, step);
    EXPECT_FLOAT_EQ(record.CurrentLapTime, step);

    struct Lap {
        float time, best;
    };
    // 70 becomes the best as the first lap, 75 does not replace it and 64.5 does.
    for (const Lap& lap : {Lap{70, 70}, Lap{75, 70}, Lap{64.5f, 64.5f}}) {
        record.CurrentLapTime = lap.time;
        // Raises the lap event by hand, so the record's own handler closes the lap without the car
        // driving one.
        record.CarPosition->OnFinishLapAction.SafeInvoke(record.CarPosition->CurrentLap);
        EXPECT_FLOAT_EQ(record.BestLapTime, lap.best);
        EXPECT_EQ(record.CurrentLapTime, 0.0f);
    }
    // Once finished, nothing moves any more.
    record.CarPosition->IsFinished = true;
    // The car is placed 300 m along the route and the race time jumps to 99, so an update that
    // ignored the finish would show in both checks below.
    Place(car, path.GetRoutePosition(300), 30);
    game->RaceTime = 99;
    record.UpdateStatistics();
    EXPECT_FLOAT_EQ(record.CurrentTime, step);
    EXPECT_EQ(record.CarPosition->ProgressDistance, 0.0f);
}

TEST_F(CarStatisticsTest, TheRecordKnowsAComputerCarAndFollowsTheWrongWayFlag) {
    Square(1);
    CarController& player = AddCar("Player");
    CarController& bot = AddCar("Bot");
    // The driver component must be on the car before its record is built, because the test expects
    // IsAI to be known right after construction.
    bot.GetGameObject().AddComponent<BaseAIControl>();
    CarStatistics mine(player, "Player1");
    CarStatistics theirs(bot, "Bot1");
    EXPECT_FALSE(mine.IsAI);
    EXPECT_TRUE(theirs.IsAI);
    EXPECT_FALSE(mine.IsWrongDirection());
    // The flag is set after the record exists, which shows that the record reads it on each call
    // and keeps no copy.
    mine.CarPosition->IsWrongDirection = true;
    EXPECT_TRUE(mine.IsWrongDirection());
}

// Finished cars lead by time, the rest follow by progress, cars without progress by their distance to the
// first path point; equal records keep their order.
TEST_F(CarStatisticsTest, StandingsOrderIsStrictAndStable) {
    Square(2);
    auto& regime = BaseRaceRegimeEntity::AddRegime(game->GetGameObject(), RaceTag::race);
    struct Row {
        const char* name;
        float progress;
        bool finished;
        float time;
        Vector3 at;
    };
    // The rows are deliberately unsorted. \"late\" stands before \"sameTimeA\" with the same 63.0
    // s but less progress, 2001 against 2002, so the result shows that progress does not break a
    // tie between finished cars.
    const std::vector<Row> rows{
        {"far", 0, false, 0, {0, 0, -30}},    {"late", 2001, true, 63.0f, {}},
        {"mid", 900, false, 0, {}},           {"tieA", 400, false, 0, {}},
        {"early", 2003, true, 61.2f, {}},     {"near", 0, false, 0, {0, 0, -3}},
        {"tieB", 400, false, 0, {}},          {"ahead", 1500, false, 0, {}},
        {"sameTimeA", 2002, true, 63.0f, {}},
    };
    for (const Row& row : rows)
        AddCar(row.name, row.at);
    regime.InitStatistics();
    ASSERT_EQ(regime.StatisticsList.size(), rows.size());
    // Relies on one record per car in the order of adding; it has to run before the first sort.
    for (std::size_t i = 0; i < rows.size(); ++i)
        SetProgress(*regime.StatisticsList[i], rows[i].progress, rows[i].finished, rows[i].time);
    int raised = 0;
    regime.OnChangedRatingOfPlayers.Add([&] { ++raised; });
    regime.CheckRatingOfPlayers();
    EXPECT_EQ(raised, 1);
    // Finished by time: 61.2, 63, 63. Then progress 1500, 900, 400, 400. Last the two without
    // progress, 3 m and 30 m from the first point.
    std::vector<std::string> expected{"early", "late", "sameTimeA", "ahead", "mid",
                                      "tieA",  "tieB", "near",      "far"};
    std::vector<std::string> names;
    for (const auto& record : regime.StatisticsList)
        names.push_back(record->Car->GetGameObject().Name());
    EXPECT_EQ(names, expected);
    for (std::size_t i = 0; i < regime.StatisticsList.size(); ++i) {
        // Places follow the list index, so cars with equal records still get different places:
        // tieA is 6th and tieB 7th.
        EXPECT_EQ(regime.GetPlace(*regime.StatisticsList[i]), static_cast<int>(i) + 1);
        EXPECT_EQ(regime.StatisticsList[i]->CompareTo(*regime.StatisticsList[i]), 0);
    }
}

TEST_F(CarStatisticsTest, ASortedListRaisesNothingAndOneOvertakeRaisesOnce) {
    Square(2);
    auto& regime = BaseRaceRegimeEntity::AddRegime(game->GetGameObject(), RaceTag::race);
    for (const char* name : {"A", "B", "C", "D"})
        AddCar(name);
    regime.InitStatistics();
    // Already in falling order, so the first check has nothing to move and must stay silent.
    const float progress[] = {300, 200, 100, 50};
    for (int i = 0; i < 4; ++i)
        SetProgress(*regime.StatisticsList[i], progress[i]);
    int raised = 0;
    regime.OnChangedRatingOfPlayers.Add([&] { ++raised; });
    regime.CheckRatingOfPlayers();
    EXPECT_EQ(raised, 0);

    // Copies of the shared pointers, because after sorting the indices 2 and 3 belong to other
    // cars.
    auto c = regime.StatisticsList[2];
    auto d = regime.StatisticsList[3];
    // The new order is C 350, A 300, D 250, B 200. Two cars move up in the same check, yet the
    // event is raised once for the whole sort.
    SetProgress(*d, 250);
    SetProgress(*c, 350);
    regime.CheckRatingOfPlayers();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(regime.GetPlace(*c), 1);
    EXPECT_EQ(regime.GetPlace(*d), 3);
    EXPECT_EQ(regime.GetPlace(*c->Car), 1);
    // Ties the list to OrderValue: a higher value means a better place.
    EXPECT_TRUE(
        std::is_sorted(regime.StatisticsList.begin(), regime.StatisticsList.end(),
                       [](const auto& a, const auto& b) { return a->OrderValue() > b->OrderValue(); }));
}

TEST_F(CarStatisticsTest, AnUnknownCarHasNoPlaceAndLogsOnce) {
    Square(1);
    auto& regime = BaseRaceRegimeEntity::AddRegime(game->GetGameObject(), RaceTag::race);
    AddCar("In");
    regime.InitStatistics();
    // Created directly and after InitStatistics, so the regime has no record for this car.
    CarController& stranger = Engine::GameObject::Create("Stranger").AddComponent<CarController>();
    Engine::LogCapture log;
    EXPECT_EQ(regime.GetPlace(stranger), -1);
    EXPECT_EQ(regime.TryGetCarStatistics(stranger), nullptr);
    // Two lookups, one error from each: a place query for an unknown car logs just like a direct
    // search for its record.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Statistics for car:[Stranger] not found"), 2);
    EXPECT_EQ(regime.GetPlace(*game->Cars[0]), 1);
}

TEST_F(CarStatisticsTest, NamesFollowPlayersVisualDataAndTheBotCounterInEveryRegime) {
    Square(1);
    for (const char* name : {"c0", "c1", "c2", "c3", "c4"})
        AddCar(name);
    // The players are the first and the fourth car, so the test also shows that the bot numbers
    // carry on across a player in the middle of the list.
    game->Player2Car = game->Cars[0];
    game->Player1Car = game->Cars[3];
    GameBalance::AiVisualData visual;
    visual.AiName = "Vex";
    // Visual data is found by the car's id, so only the second car gets this name.
    game->AiVisualTunings[game->Cars[1].Id()] = visual;

    struct Case {
        RaceTag kind;
        std::vector<std::string> names;
    };
    // In race and drift the second car takes its visual name and uses up no number, so the third
    // is Bot1 and the fifth Bot2. Free and time ignore the visual data, and the second car becomes
    // Bot1, which moves the others on by one.
    for (const Case& c : {Case{RaceTag::race, {"Player2", "Vex", "Bot1", "Player1", "Bot2"}},
                          Case{RaceTag::drift, {"Player2", "Vex", "Bot1", "Player1", "Bot2"}},
                          Case{RaceTag::free, {"Player2", "Bot1", "Bot2", "Player1", "Bot3"}},
                          Case{RaceTag::time, {"Player2", "Bot1", "Bot2", "Player1", "Bot3"}}}) {
        Engine::GameObject& host = Engine::GameObject::Create("Regime");
        auto& regime = BaseRaceRegimeEntity::AddRegime(host, c.kind);
        regime.InitStatistics();
        EXPECT_EQ(Names(regime), c.names) << static_cast<int>(c.kind);
        EXPECT_EQ(regime.P1Statistics, regime.StatisticsList[3]);
        EXPECT_EQ(regime.P2Statistics, regime.StatisticsList[0]);
        // Only the drift regime has these extra pointers, and they must refer to the same records
        // as the general ones.
        if (auto* drift = dynamic_cast<DriftRegimeEntity*>(&regime)) {
            EXPECT_EQ(drift->P1DriftStatistics, regime.P1Statistics);
            EXPECT_EQ(drift->P2DriftStatistics, regime.P2Statistics);
        }
        // Removes the regime before the next case creates another for the same cars.
        Engine::DestroyImmediate(&host);
    }
}

// A preselected track names its computer cars from the shuffled pool and the rest Bot{n}.
TEST_F(CarStatisticsTest, APreselectedGridNamesFromThePoolAndBeyondIt) {
    Square(1);
    TrackData track;
    track.PreselectedCar = true;
    WorldLoading::SelectedTrack = track;
    // A reference, so clearing and filling it changes the shared settings that the regime reads
    // for its names.
    auto& pool = B::VisualSettings().AIs;
    pool.clear();
    for (const char* name : {"Ada", "Bo"}) {
        GameBalance::AiVisualData visual;
        visual.AiName = name;
        pool.push_back(visual);
    }
    for (const char* name : {"p", "a", "b", "c", "d"})
        AddCar(name);
    game->Player1Car = game->Cars[0];
    auto& regime = BaseRaceRegimeEntity::AddRegime(game->GetGameObject(), RaceTag::race);
    regime.InitStatistics();
    std::vector<std::string> names = Names(regime);
    // Stops the test here if the count is wrong, as the lines below index up to 4.
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], "Player1");
    // The pool is shuffled, so either car may get either name; sorting makes the comparison
    // independent of the draw.
    std::vector<std::string> fromPool{names[1], names[2]};
    std::sort(fromPool.begin(), fromPool.end());
    EXPECT_EQ(fromPool, (std::vector<std::string>{"Ada", "Bo"}));
    // Numbers here count computer cars by position: \"c\" is the third of them and becomes Bot3,
    // although the two before it took their names from the pool.
    EXPECT_EQ(names[3], "Bot3");
    EXPECT_EQ(names[4], "Bot4");
}

TEST_F(CarStatisticsTest, TheRaceRegimeFlagsFinishedCarsAndTheFreeRegimeNeverMoves) {
    Path& path = Straight(100);
    for (RaceTag kind : {RaceTag::race, RaceTag::free}) {
        // Leaves one car per pass, so index 0 of the list is the car added below.
        game->Cars.clear();
        CarController& car = AddCar("Car", {0, 0, -1});
        car.IsFinished = false;
        Engine::GameObject& host = Engine::GameObject::Create("Regime");
        auto& regime = BaseRaceRegimeEntity::AddRegime(host, kind);
        regime.InitStatistics();
        int raised = 0;
        regime.OnChangedRatingOfPlayers.Add([&] { ++raised; });
        game->RaceIsStarted = true;
        // Half a metre per step matches 25 m/s at 0.02 s, and 110 m runs past the end of the 100 m
        // road.
        for (float z = 0; z < 110; z += 0.5f) {
            // Time is advanced and the car placed before each Update, so the regime sees both for
            // the same step.
            game->RaceTime += Engine::Time::FixedDeltaTime();
            Place(car, path.GetRoutePosition(z), 25);
            regime.Update();
        }
        const auto& record = *regime.StatisticsList[0];
        if (kind == RaceTag::race) {
            EXPECT_TRUE(car.IsFinished);
            EXPECT_TRUE(record.CarPosition->IsFinished);
            EXPECT_GT(record.CurrentTime, 0.0f);
        } else {
            // The free regime is given the same drive and a started race, and still leaves the
            // car, its progress, its clock and the standings alone.
            EXPECT_FALSE(car.IsFinished);
            EXPECT_EQ(record.CarPosition->ProgressDistance, 0.0f);
            EXPECT_EQ(record.CurrentTime, 0.0f);
            EXPECT_EQ(raised, 0);
        }
        Engine::DestroyImmediate(&host);
    }
}

// The race's end extrapolates the unfinished and sorts the final standings on the extrapolated values.
TEST_F(CarStatisticsTest, ForcedEndExtrapolatesTheUnfinishedAndSortsTheResult) {
    Square(1);
    auto& regime = BaseRaceRegimeEntity::AddRegime(game->GetGameObject(), RaceTag::race);
    for (const char* name : {"done", "three_quarters", "half"})
        AddCar(name);
    regime.InitStatistics();
    // The pointers are held because the forced end sorts the list.
    auto done = regime.StatisticsList[0];
    auto threeQuarters = regime.StatisticsList[1];
    auto half = regime.StatisticsList[2];
    SetProgress(*done, 1001, true, 90);
    // The percentages are set apart from the distances, since the extrapolation depends on the
    // share of the race driven.
    done->CarPosition->ProgressPercent = 1.001f;
    SetProgress(*threeQuarters, 750, false, 100);
    threeQuarters->CarPosition->ProgressPercent = 0.75f;
    SetProgress(*half, 500, false, 40);
    half->CarPosition->ProgressPercent = 0.5f;
    regime.ForceEndGame();
    EXPECT_FLOAT_EQ(done->CurrentTime, 90);
    // The time grows by the share still missing: 100 x 1.25 = 125 for three quarters and 40 x 1.5
    // = 60 for half. The finished car keeps its 90.
    EXPECT_FLOAT_EQ(threeQuarters->CurrentTime, 125);
    EXPECT_FLOAT_EQ(half->CurrentTime, 60);
    EXPECT_TRUE(threeQuarters->CarPosition->IsFinished);
    // Sorted by 60, 90 and 125 s: the car that had driven least wins, and the only real finisher
    // comes second.
    EXPECT_EQ(regime.StatisticsList,
              (std::vector<std::shared_ptr<CarStatistics>>{half, done, threeQuarters}));
}

}  // namespace
