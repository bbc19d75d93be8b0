// Ratings of the shipped cars: every upgrade level rates at least as well as the one below it, the range
// holds the current rating, and content whose maxima are 0 rates 0 instead of dividing by zero.

#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/garage/CarStatsUI.h"
#include "tests/game/progress/ProgressFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Testing {
namespace {

using Tarvik::CarStatsUI;

class CarStatsTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        CarStatsUI::ResetMaxValues();
    }
    void TearDown() override {
        CarStatsUI::ResetMaxValues();
        ProgressTest::TearDown();
    }
};

Tarvik::CarConfig AtLevel(const Tarvik::CarDescription& car, int level) {
    Tarvik::CarConfig config(car.CarName);
    config.SetTechnicalPartsLevelForAll(level, level, level, false);
    return config;
}

TEST_F(CarStatsTest, UpgradesMakeEveryCarBetter) {
    const auto& cars = Tarvik::B::GameSettings().AvailableCars;
    ASSERT_FALSE(cars.empty());
    for (const auto& car : cars) {
        SCOPED_TRACE(car->CarName);
        const auto low = CarStatsUI::GetStatesForCar(*car, AtLevel(*car, 1), Tarvik::TechTag{}, -1);
        const auto high = CarStatsUI::GetStatesForCar(*car, AtLevel(*car, 100), Tarvik::TechTag{}, -1);
        EXPECT_GE(high.CurrentSpeedState, low.CurrentSpeedState);
        EXPECT_GE(high.CurrentAccelerationState, low.CurrentAccelerationState);
        EXPECT_GE(high.CurrentControlState, low.CurrentControlState);
        EXPECT_GT(high.CurrentSpeedState + high.CurrentAccelerationState + high.CurrentControlState,
                  low.CurrentSpeedState + low.CurrentAccelerationState + low.CurrentControlState);
        for (const auto* s : {&low, &high}) {
            EXPECT_LE(s->MinSpeedState, s->CurrentSpeedState + 1e-5f);
            EXPECT_GE(s->MaxSpeedState + 1e-5f, s->CurrentSpeedState);
            EXPECT_GE(s->CurrentSpeedState, 0.0f);
            EXPECT_LE(s->CurrentSpeedState, 1.0f);
        }
        // One part previewed at its best rates above the car as it is, and leaves the mass alone.
        const auto engine = CarStatsUI::GetStatesForCar(*car, AtLevel(*car, 1), Tarvik::TechTag::engine, 100);
        EXPECT_GE(engine.CurrentSpeedState + engine.CurrentAccelerationState,
                  low.CurrentSpeedState + low.CurrentAccelerationState);
        EXPECT_EQ(engine.Mass, low.Mass);
    }
}

TEST_F(CarStatsTest, ZeroMaximaRateZero) {
    CarStatsUI::MaxSpeed = 0.0f;
    CarStatsUI::MaxAcceleration = 0.0f;
    CarStatsUI::MaxControl = 0.0f;
    const auto& car = *Tarvik::B::GameSettings().AvailableCars.front();
    const auto states = CarStatsUI::GetStatesForCar(car);
    for (float value : {states.CurrentSpeedState, states.MaxSpeedState, states.CurrentAccelerationState,
                        states.MinControlState, states.CurrentControlState}) {
        EXPECT_FALSE(std::isnan(value));
        EXPECT_EQ(value, 0.0f);
    }
    EXPECT_EQ(states.CarName, car.CarName);
}

}  // namespace
}  // namespace Testing
