/*
 * Checks the rules that turn balance settings into prices, rewards, cars and opponent strength.
 * Most tests fill settings objects in memory, call one lookup and compare the result with a figure
 * worked out by hand; only the saturation test loads the shipped settings first. Money is held to
 * two rules throughout: amounts come out in whole hundreds, and absurd input ends at a limit
 * instead of wrapping round. The lookups also have to stay usable on bad input, such as an empty
 * car entry, an unknown name or a difficulty above 1.
 */
#include "game/Balance/AISettings.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TechnicalParts.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

using GameBalance::AiDifficulty;
using TrackGroup = GameBalance::GameSettings::TrackGroup;

class GameSettingsTest : public Testing::BalanceTest {
protected:
    // Builds the least a reward needs: a distance in metres, a kind and a lap count. The
    // description is made anew on each call, so no case can change another's track.
    static TrackData Track(float metres, int laps, RaceTag kind = RaceTag::race) {
        auto description = std::make_shared<TrackDescription>();
        description->TrackDistance = metres;
        description->RaceType = kind;
        TrackData data;
        data.Track = description;
        data.LapsCount = laps;
        return data;
    }
};

TEST_F(GameSettingsTest, DistanceRewardsRoundToHundredsHalfToEven) {
    GameBalance::GameSettings settings;
    settings.MoneyForKM = 100;
    TrackGroup group;
    EXPECT_EQ(settings.GetMoneyForTrack(Track(2500, 3), group), 800);                   // 7.5 hundreds
    EXPECT_EQ(settings.GetMoneyForTrack(Track(2500, 3, RaceTag::drift), group), 1100);  // 11.25
    EXPECT_EQ(settings.GetMoneyForTrack(Track(1250, 1), group), 100);                   // 1.25
    group.AwardGroupMultiplier = 2;
    // The multiplier is applied before the rounding: 7.5 km at 100 is 750, doubled to 1500.
    // Rounding first would give 800 and then 1600.
    EXPECT_EQ(settings.GetMoneyForTrack(Track(2500, 3), group), 1500);
}

TEST_F(GameSettingsTest, AbsurdContentSaturatesMoneyInsteadOfOverflowing) {
    LoadShippedSettings();
    GameBalance::GameSettings settings;
    TrackGroup group;
    settings.MoneyForKM = 2000000000;
    // 2147483600 is the largest multiple of 100 that fits a signed 32-bit integer, so the limit
    // keeps the whole-hundreds rule too.
    EXPECT_EQ(settings.GetMoneyForTrack(Track(1000000, 1000), group), 2147483600);
    settings.MoneyForKM = -2000000000;
    EXPECT_EQ(settings.GetMoneyForTrack(Track(1000000, 1000), group), -2147483600);

    // Upgrade steps priced by the top of a damaged power range.
    EngineDescription engine;
    auto car = std::make_shared<CarDescription>();
    car->MaxPowerLevel = 2000000000;
    EXPECT_EQ(engine.GetTechnicalPartLevel(*car, car->MaxPowerLevel).UnlockConfig.Price, 2147483600);
}

TEST_F(GameSettingsTest, CarsAreFoundByNameOrFallBackToTheFirst) {
    GameBalance::GameSettings settings;
    auto first = std::make_shared<CarDescription>();
    first->CarName = "First";
    auto second = std::make_shared<CarDescription>();
    second->CarName = "Second";
    settings.AvailableCars = {nullptr, first, second};
    // The lookup has to step over the empty entry at the front of the list before it can compare
    // names.
    EXPECT_EQ(settings.GetDescription("Second"), second);
    EXPECT_EQ(settings.AvailableCars.size(), 2u);  // absent entries are dropped
    Engine::LogCapture log;
    EXPECT_EQ(settings.GetDescription("Third"), first);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Description not found for carName:Third"), 1);
}

TEST_F(GameSettingsTest, AiDifficultyBlendsEveryValue) {
    AiDifficulty easy;
    AiDifficulty hard;
    easy.Aggressiveness = 0.2f;
    hard.Aggressiveness = 0.6f;
    easy.DriftMaxSpeed.ValueRange = {20, 30};
    hard.DriftMaxSpeed.ValueRange = {40, 50};
    easy.PrecentPowerDistanceTrack = Engine::AnimationCurve::Linear({{0, 0.8f}, {1, 0.9f}});
    hard.PrecentPowerDistanceTrack = Engine::AnimationCurve::Linear({{0, 1}, {1, 1}});
    const auto mid = AiDifficulty::Lerp(easy, hard, 0.5f);
    EXPECT_FLOAT_EQ(mid.Aggressiveness, 0.4f);
    EXPECT_FLOAT_EQ(mid.DriftMaxSpeed.ValueRange.x, 30);
    EXPECT_FLOAT_EQ(mid.DriftMaxSpeed.ValueRange.y, 40);
    EXPECT_FLOAT_EQ(mid.PrecentPowerDistanceTrack.Evaluate(0), 0.9f);
    GameBalance::AISettings settings;
    settings.MinDifficulty = easy;
    settings.MaxDifficulty = hard;
    // A fraction of 2 is held at 1 and gives the maximum, 0.6; carried on past the end it would
    // give 0.2 + 2 * 0.4 = 1.0.
    EXPECT_FLOAT_EQ(settings.GetAiDifficulty(2).Aggressiveness, 0.6f);
}

}  // namespace
}  // namespace Tarvik
