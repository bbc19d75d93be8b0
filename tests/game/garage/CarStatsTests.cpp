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

// MaxSpeed, MaxAcceleration and MaxControl are static, so what one test writes to them would
// outlive it. The reset before and after each test keeps the order of the tests from mattering.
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

// One level goes to all three level arguments, so two configs of the same car differ in nothing
// but that level.
Tarvik::CarConfig AtLevel(const Tarvik::CarDescription& car, int level) {
    Tarvik::CarConfig config(car.CarName);
    config.SetTechnicalPartsLevelForAll(level, level, level, false);
    return config;
}

TEST_F(CarStatsTest, UpgradesMakeEveryCarBetter) {
    const auto& cars = Tarvik::B::GameSettings().AvailableCars;
    // With no cars the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(cars.empty());
    for (const auto& car : cars) {
        SCOPED_TRACE(car->CarName);
        // An empty tag with -1 previews no part: the car is rated just as its config has it.
        const auto low = CarStatsUI::GetStatesForCar(*car, AtLevel(*car, 1), Tarvik::TechTag{}, -1);
        const auto high = CarStatsUI::GetStatesForCar(*car, AtLevel(*car, 100), Tarvik::TechTag{}, -1);
        EXPECT_GE(high.CurrentSpeedState, low.CurrentSpeedState);
        EXPECT_GE(high.CurrentAccelerationState, low.CurrentAccelerationState);
        EXPECT_GE(high.CurrentControlState, low.CurrentControlState);
        // The three checks above also pass when nothing changes: 0.4, 0.3 and 0.5 at both levels
        // satisfy each of them. The sum must grow strictly, so at least one rating has to gain.
        EXPECT_GT(high.CurrentSpeedState + high.CurrentAccelerationState + high.CurrentControlState,
                  low.CurrentSpeedState + low.CurrentAccelerationState + low.CurrentControlState);
        for (const auto* s : {&low, &high}) {
            // The slack of 1e-5 absorbs float rounding between a bound and the current rating. The
            // limits 0 and 1 below have no slack.
            EXPECT_LE(s->MinSpeedState, s->CurrentSpeedState + 1e-5f);
            EXPECT_GE(s->MaxSpeedState + 1e-5f, s->CurrentSpeedState);
            EXPECT_GE(s->CurrentSpeedState, 0.0f);
            EXPECT_LE(s->CurrentSpeedState, 1.0f);
        }
        // One part previewed at its best rates above the car as it is, and leaves the mass alone.
        const auto engine = CarStatsUI::GetStatesForCar(*car, AtLevel(*car, 1), Tarvik::TechTag::engine, 100);
        // Only the sum is held, so a better engine may lower one of the two ratings if the other
        // gains at least as much.
        EXPECT_GE(engine.CurrentSpeedState + engine.CurrentAccelerationState,
                  low.CurrentSpeedState + low.CurrentAccelerationState);
        EXPECT_EQ(engine.Mass, low.Mass);
    }
}

TEST_F(CarStatsTest, ZeroMaximaRateZero) {
    // Written after SetUp's reset, which could otherwise replace them. A plain quotient would now
    // give infinity, or NaN for 0 / 0.
    CarStatsUI::MaxSpeed = 0.0f;
    CarStatsUI::MaxAcceleration = 0.0f;
    CarStatsUI::MaxControl = 0.0f;
    const auto& car = *Tarvik::B::GameSettings().AvailableCars.front();
    const auto states = CarStatsUI::GetStatesForCar(car);
    for (float value : {states.CurrentSpeedState, states.MaxSpeedState, states.CurrentAccelerationState,
                        states.MinControlState, states.CurrentControlState}) {
        // NaN equals nothing, so the next check would fail on it too; this one names the cause.
        EXPECT_FALSE(std::isnan(value));
        EXPECT_EQ(value, 0.0f);
    }
    EXPECT_EQ(states.CarName, car.CarName);
}

// A hand-edited car file may hold no drive type or one past the list: the first and the last are rated.
TEST_F(CarStatsTest, StoredDriveTypeOutsideTheListRatesAsFirstOrLast) {
    int checked = 0;
    for (const auto& car : Tarvik::B::GameSettings().AvailableCars) {
        const int count = car->TechnicalParts ? static_cast<int>(car->TechnicalParts->DriveTypes.size()) : 0;
        // With a single drive type the first is also the last, and the checks below could not tell
        // them apart.
        if (count < 2)
            continue;
        SCOPED_TRACE(car->CarName);
        const Tarvik::CarConfig base = AtLevel(*car, 50);
        // One float stands for four values, so a difference in one of them shows unless another
        // cancels it.
        auto sum = [](const CarStatsUI::StatesData& s) {
            return s.CurrentSpeedState + s.CurrentAccelerationState + s.CurrentControlState + s.Mass;
        };
        auto stored = [&](int index) {
            Tarvik::CarConfig config = base;
            // A missing drive type is made by removing the entry, not by storing -1.
            if (index < 0) {
                if (config.TechnicalPartsLevels)
                    config.TechnicalPartsLevels->Remove(Tarvik::TechTag::driveType);
            } else {
                config.SetTechnicalPartsLevel(Tarvik::TechTag::driveType, index);
            }
            return sum(CarStatsUI::GetStatesForCar(*car, config, Tarvik::TechTag{}, -1));
        };
        auto previewed = [&](int index) {
            return sum(CarStatsUI::GetStatesForCar(*car, base, Tarvik::TechTag::driveType, index));
        };
        // With three drive types, none stored rates as index 0, while 2 and 6 both rate as index
        // 2. Previewing 6 is clamped the same way.
        EXPECT_EQ(stored(-1), previewed(0));
        EXPECT_EQ(stored(count - 1), previewed(count - 1));
        EXPECT_EQ(stored(count + 3), previewed(count - 1));
        EXPECT_EQ(previewed(count + 3), previewed(count - 1));
        ++checked;
    }
    // Fails if every car was skipped above.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace Testing
