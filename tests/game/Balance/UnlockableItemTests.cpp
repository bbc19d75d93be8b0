/*
 * Checks the price, identifier and per-car rules of items that can be unlocked, and the decal,
 * wheel and level queries of a car description. Most tests fill plain objects by hand and read one
 * derived value back. The test of all decals also loads the shipped settings, because the common
 * decals live in the shared tuning settings and the car combines them with its own lists.
 */
#include "game/Balance/CarDescription.h"
#include "game/Balance/TechnicalParts.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

TEST(UnlockConfigTest, PerCarPricesAreCutDownToHundredsInSinglePrecision) {
    struct Case {
        std::int32_t price;
        float multiplier;  // 0: no car
        std::int32_t expected;
    };
    // A price is multiplied, divided by 100, cut to a whole number and multiplied by 100 again. At
    // multiplier 1 a price of 99 is 0.99 hundreds and becomes 0, while without a car it would stay
    // 99.
    const Case cases[] = {
        {12345, 0, 12345},     // without a car the price is unchanged
        {12345, 1, 12300},     // truncated, not rounded
        {12345, 1.5f, 18500},  // 185.175 hundreds
        {99, 1, 0},           {0, 0, 0}, {0, 2, 0}, {3000, 2.1f, 6200},  // 2.1f x 3000 is a hair below 6300
    };
    for (const Case& c : cases) {
        UnlockConfig config{UnlockType::Price, c.price};
        CarDescription car;
        car.PriceMultiplier = c.multiplier;
        EXPECT_EQ(config.GetPriceForCar(c.multiplier == 0 ? nullptr : &car), c.expected)
            << c.price << " x " << c.multiplier;
    }
}

TEST(UnlockConfigTest, AnAbsurdMultiplierSaturatesInsteadOfOverflowing) {
    UnlockConfig config{UnlockType::Price, 2000000000};
    CarDescription car;
    car.PriceMultiplier = 1000;
    // The product is 2000000000000, far above the 32-bit limit of 2147483647. Converting such a
    // float to an integer is undefined in C++, so the limit has to apply before the conversion.
    EXPECT_EQ(config.GetPriceForCar(&car), std::numeric_limits<std::int32_t>::max());
    // NaN compares false with every bound, so it can slip through an ordinary range check. The
    // expected price for it is 0.
    car.PriceMultiplier = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(config.GetPriceForCar(&car), 0);
}

TEST(UnlockableItemTest, IdIsTheMd5GuidOfTheAssetNameAndStaysCached) {
    EngineDescription part;
    // The name has to be set before the first ID() call, because the value computed then is kept.
    part.SetName("abc");
    // The MD5 digest of abc starts with the bytes 90 01 50 98 3c d2 4f b0. The first three groups
    // print their bytes in reverse, giving 98500190-d23c-b04f, and the rest follow in digest
    // order.
    EXPECT_EQ(part.ID(), "98500190-d23c-b04f-d696-3f7d28e17f72");
    part.SetName("renamed");  // the identifier lives as long as the loaded asset
    EXPECT_EQ(part.ID(), "98500190-d23c-b04f-d696-3f7d28e17f72");
    EXPECT_FALSE(part.UniqueForCars());
}

TEST(UnlockableItemTest, WheelsBodiesAndStepsAreBoughtPerCar) {
    WheelDescription wheel;
    EXPECT_TRUE(wheel.UniqueForCars());
    CarDescription::BodyDescription body;
    body.BodyID = "Body_Aero";
    body.UnlockConfig = {UnlockType::Price, 9000};
    EXPECT_EQ(body.ID(), "Body_Aero");
    EXPECT_TRUE(body.UniqueForCars());
    CarDescription car;
    car.PriceMultiplier = 0.6f;
    // 90 hundreds times 0.6f come to 54, and cutting loses nothing because 0.6f lies slightly
    // above 0.6, unlike 2.1f in the price table.
    EXPECT_EQ(body.GetPriceForCar(&car), 5400);  // the interface's default rule
    // A step gets no unlock type from the caller: price 0 makes it free and 4500 makes it paid.
    TechnicalPartDescription::TechnicalPartsLevel free("Engine_Level_0", 0);
    TechnicalPartDescription::TechnicalPartsLevel paid("Engine_Level_1", 4500);
    EXPECT_EQ(free.GetUnlockConfig().UnlockType, UnlockType::Free);
    EXPECT_EQ(paid.GetUnlockConfig().UnlockType, UnlockType::Price);
    EXPECT_EQ(paid.ID(), "Engine_Level_1");
}

class DecalTest : public Testing::BalanceTest {};

TEST_F(DecalTest, NameIdIsTheNameOfTheDecalKind) {
    DecalDescription decal;
    decal.DecalTag = DecalTag::sportslines;
    EXPECT_EQ(decal.NameID(), "sportslines");
    EngineDescription engine;
    EXPECT_EQ(engine.NameID(), "");
}

TEST_F(DecalTest, AllDecalsAreTheCommonOnesWithoutExceptionsThenTheUniqueOnes) {
    LoadShippedSettings();
    const auto& common = B::CarTuningSettings().CarDecals;
    // The test removes the second common decal and expects the first to stay in front, so the
    // shipped list must be long enough for both.
    ASSERT_GE(common.size(), 3u);
    CarDescription car;
    auto unique = std::make_shared<DecalDescription>();
    unique->DecalID = 900;
    car.UniqueDecals = {unique};
    car.ExceptionDecals = {common[1]};
    const auto& all = car.GetAllDecals();
    // One common decal drops out and one unique decal comes in, so the count stays the same. The
    // checks below tell the two changes apart.
    ASSERT_EQ(all.size(), common.size());
    EXPECT_EQ(all.front(), common.front());
    EXPECT_EQ(std::find(all.begin(), all.end(), common[1]), all.end());
    EXPECT_EQ(all.back(), unique);

    // Id -1 gives the first decal quietly, while an unknown id gives the same decal and logs an
    // error. The zero count is therefore read before 12345 is looked up.
    Engine::LogCapture log;
    EXPECT_EQ(car.GetDecalByID(-1), common.front());
    EXPECT_EQ(car.GetDecalByID(900), unique);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(car.GetDecalByID(12345), common.front());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Decal with ID [12345] not found"), 1);
}

TEST(CarDescriptionTest, LevelRangesFollowTheTagGroups) {
    CarDescription car;
    car.MinPowerLevel = 20;
    car.MaxPowerLevel = 80;
    car.MinControlLevel = 10;
    car.MaxControlLevel = 60;
    int minLevel = 0;
    int maxLevel = 0;
    car.GetMinMaxLevels(TechTag::engine, minLevel, maxLevel);
    EXPECT_EQ(std::make_pair(minLevel, maxLevel), std::make_pair(20, 80));
    car.GetMinMaxLevels(TechTag::brakes, minLevel, maxLevel);
    EXPECT_EQ(std::make_pair(minLevel, maxLevel), std::make_pair(10, 60));
    // These two tags follow neither the power nor the control range and get the full 1 to 100.
    for (TechTag free : {TechTag::clutch, TechTag::driveType}) {
        car.GetMinMaxLevels(free, minLevel, maxLevel);
        EXPECT_EQ(std::make_pair(minLevel, maxLevel), std::make_pair(1, 100));
    }
    float minLerp = 0;
    float maxLerp = 0;
    // The gearbox follows the power range, and the lerp form is the level divided by 100, so 20
    // and 80 become 0.2 and 0.8.
    car.GetMinMaxLerpLevels(TechTag::gearbox, minLerp, maxLerp);
    EXPECT_FLOAT_EQ(minLerp, 0.2f);
    EXPECT_FLOAT_EQ(maxLerp, 0.8f);
}

TEST(CarDescriptionTest, AllWheelsJoinTheListsInOrder) {
    auto first = std::make_shared<WheelsList>();
    auto second = std::make_shared<WheelsList>();
    for (int i = 0; i < 3; ++i) {
        first->Wheels.push_back(std::make_shared<WheelDescription>());
    }
    for (int i = 0; i < 2; ++i) {
        second->Wheels.push_back(std::make_shared<WheelDescription>());
    }
    CarDescription car;
    car.WheelsLists = {first, second};
    ASSERT_EQ(car.GetAllWheels().size(), 5u);
    // The first list fills indexes 0 to 2, so index 3 is the first wheel of the second list.
    EXPECT_EQ(car.GetAllWheels()[3], second->Wheels[0]);
}

}  // namespace
}  // namespace Tarvik
