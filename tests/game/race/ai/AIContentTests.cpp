// The shipped computer-driver tuning against what the drivers need of it.

#include "game/race/ai/AIConfigs.h"

#include "engine/assets/Assets.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;

// Adds the AI config types to the balance fixture's set-up, so they are registered before a test
// loads one of their assets.
class AIContentTest : public Testing::BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        RegisterAIConfigTypes();
    }
};

// Both assets are loaded through the base type, and the dynamic casts then show which kind was
// really created. The drift record must also fail the cast to the race kind.
TEST_F(AIContentTest, EachDriverKindFindsItsOwnRecordThroughTheSharedReference) {
    const std::string folder = "Assets/Velmora_Assets/Balance/AI/";
    std::string error;
    auto race = Engine::Assets::Load<BaseAIConfigAsset>(folder + "RaceAIConfig.asset", &error);
    ASSERT_TRUE(race) << error;
    auto* raceKind = dynamic_cast<RaceAIConfigAsset*>(race.get());
    ASSERT_NE(raceKind, nullptr);
    // Rays must see cars on the car layer, and the look window must be a real range.
    EXPECT_EQ(raceKind->RaceAIConfig.ObstacleHitMask, 1 << 8);
    EXPECT_LT(race->AIConfig.MinLookAngleSppedFactor, race->AIConfig.MaxLookAngleSppedFactor);
    EXPECT_GT(race->AIConfig.SetSteerAngleMultiplayerCurve.Evaluate(10), 0);

    auto drift = Engine::Assets::Load<BaseAIConfigAsset>(folder + "DriftAIConfig.asset", &error);
    ASSERT_TRUE(drift) << error;
    ASSERT_NE(dynamic_cast<DriftAIConfigAsset*>(drift.get()), nullptr);
    EXPECT_EQ(dynamic_cast<RaceAIConfigAsset*>(drift.get()), nullptr);
    EXPECT_LT(drift->AIConfig.MinLookAngleSppedFactor, drift->AIConfig.MaxLookAngleSppedFactor);
}

TEST_F(AIContentTest, HarderOpponentsGetAtLeastAsMuchOfEveryStrength) {
    LoadShippedSettings();
    const auto& ai = B::AISettings();
    const auto& easy = ai.MinDifficulty;
    const auto& hard = ai.MaxDifficulty;
    // The curves are compared at five sample points only. As the easy power is above 0.5 and the
    // hard power is no lower, both keep the car moving at these points.
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const float power = easy.PrecentPowerDistanceTrack.Evaluate(t);
        EXPECT_GT(power, 0.5f) << t;  // an empty or near-zero curve would leave the car without throttle
        EXPECT_LE(power, hard.PrecentPowerDistanceTrack.Evaluate(t)) << t;
    }
    EXPECT_LE(easy.Aggressiveness, hard.Aggressiveness);
    const std::pair<const MinMaxSlider*, const MinMaxSlider*> ranges[] = {
        {&easy.PercentPowerForwardPlayer, &hard.PercentPowerForwardPlayer},
        {&easy.MaxFrwardOffset, &hard.MaxFrwardOffset},
        {&easy.DriftMaxSpeed, &hard.DriftMaxSpeed},
        {&easy.DriftPercentPower, &hard.DriftPercentPower},
        {&easy.MaxDriftTime, &hard.MaxDriftTime},
        {&easy.DriftAggressiveness, &hard.DriftAggressiveness},
        {&easy.DriftVelocityCorrector, &hard.DriftVelocityCorrector}};
    // The easy range must end no later than the hard one begins, so no value from the easy range
    // exceeds one at or above the hard range's lower end. Easy 0.2 to 0.5 against hard 0.5 to 0.8
    // passes, as touching is allowed; a hard range starting at 0.4 would fail.
    for (const auto& [low, high] : ranges) {
        EXPECT_LE(low->ValueRange.x, low->ValueRange.y);
        EXPECT_LE(low->ValueRange.y, high->ValueRange.x);
    }
}

}  // namespace
