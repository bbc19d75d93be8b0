/*
 * Checks how a level within a car's power range picks an upgrade step, and how a part list chooses
 * suspension and tires by vehicle type and grip. The step tests ask a part description for a level
 * on a given car and compare the id or price of the returned step. The list tests build small
 * lists with PartList and compare names, or blended values, in what GetAllParts returns. Step
 * counts and base prices come from shared balance settings, so the step tests load the shipped
 * settings before the first lookup.
 */
#include "game/Balance/CarDescription.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/Balance/TechnicalParts.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

class TechnicalPartTest : public Testing::BalanceTest {
protected:
    // Makes a new car on each call. Built steps belong to one car, so two cars with equal bounds
    // still get steps of their own.
    static std::shared_ptr<CarDescription> Car(int minPower, int maxPower) {
        auto car = std::make_shared<CarDescription>();
        car->MinPowerLevel = minPower;
        car->MaxPowerLevel = maxPower;
        return car;
    }
};

TEST_F(TechnicalPartTest, LevelsFallOnStepsByTheirPlaceInTheCarsRange) {
    LoadShippedSettings();  // five steps per part
    auto engine = std::make_shared<EngineDescription>();
    engine->SetName("Test_Engine");
    auto car = Car(1, 100);
    // The pairs sit on both sides of each change of step. With range 1 to 100 and five steps the
    // index is (level - 1) / 99 * 4, rounded to the nearest: 13 gives 0.48 and step 0, 14 gives
    // 0.53 and step 1, 87 gives 3.47 and step 3, 88 gives 3.52 and step 4. Levels 0 and 150 lie
    // outside the range and take the end steps.
    const std::pair<int, int> cases[] = {{1, 0},  {13, 0}, {14, 1}, {38, 1},  {39, 2}, {62, 2},
                                         {63, 3}, {87, 3}, {88, 4}, {100, 4}, {0, 0},  {150, 4}};
    for (auto [level, step] : cases) {
        EXPECT_EQ(engine->GetTechnicalPartLevel(*car, level).PartsID,
                  "Test_Engine_Level_" + std::to_string(step))
            << "level " << level;
    }
    // Equal bounds always give the first step.
    EXPECT_EQ(engine->GetTechnicalPartLevel(*Car(40, 40), 90).PartsID, "Test_Engine_Level_0");
}

TEST_F(TechnicalPartTest, StepsAreBuiltOncePerCarAndKept) {
    LoadShippedSettings();
    auto gearbox = std::make_shared<GearboxDescription>();
    auto car = Car(1, 100);
    EXPECT_EQ(gearbox->GetTechnicalPartLevel(*car, 100).UnlockConfig.Price, 17200);  // base 43000
    // The prices of that moment stay: a changed range or base price does not reprice the car.
    car->MaxPowerLevel = 50;
    B::GameSettings().PartPrices[TechTag::gearbox] = 1;
    // The step is chosen from the current range, so level 50 is now the top of 1 to 50 and gives
    // the last step again, while its price is still the one built from 43000.
    EXPECT_EQ(gearbox->GetTechnicalPartLevel(*car, 50).UnlockConfig.Price, 17200);
    // A car not asked about before gets its steps built now, from the base price of 1, and the
    // same share of it (17200 of 43000 is 0.4) comes to 0.
    EXPECT_EQ(gearbox->GetTechnicalPartLevel(*Car(1, 100), 100).UnlockConfig.Price, 0);
}

TEST_F(TechnicalPartTest, ADriveTypeGivesANewStepOfItsOwnPriceWhateverTheLevel) {
    LoadShippedSettings();
    auto awd = std::make_shared<DriveTypeDescription>();
    awd->SetName("Car_Drive_AWD");
    awd->UnlockConfig = {UnlockType::Price, 18000};
    auto car = Car(1, 100);
    for (int level : {0, 1, 77}) {
        const auto step = awd->GetTechnicalPartLevel(*car, level);
        EXPECT_EQ(step.PartsID, "Car_Drive_AWD");
        EXPECT_EQ(step.UnlockConfig.Price, 18000);
        EXPECT_EQ(step.UnlockConfig.UnlockType, UnlockType::Price);
    }
    // The description's own unlock type is still Price here, so Free follows from the zero price,
    // and the change shows at once because no step is kept for drive types.
    awd->UnlockConfig.Price = 0;
    EXPECT_EQ(awd->GetTechnicalPartLevel(*car, 0).UnlockConfig.UnlockType, UnlockType::Free);
}

// A part list with the given unique sets; each part names its set.
std::shared_ptr<TechnicalPartList> PartList(std::initializer_list<const char*> validSets) {
    auto list = std::make_shared<TechnicalPartList>();
    // The two common parts come first in the result of GetAllParts, which is why UniqueNames
    // starts at index 2.
    list->Parts = {std::make_shared<EngineDescription>(), std::make_shared<BrakesDescription>()};
    // The conditional selects one of four members by reference and the assignment writes into it.
    // A name other than race, rally or suv fills the drift set.
    for (std::string set : validSets) {
        UniquePartsForType parts;
        parts.Suspension = std::make_shared<SuspensionDescription>();
        parts.Suspension->SetName(set + "_Suspension");
        parts.Tires = std::make_shared<TiresDescription>();
        parts.Tires->SetName(set + "_Tires");
        (set == "race"    ? list->RaceParts
         : set == "rally" ? list->RallyParts
         : set == "suv"   ? list->SUVParts
                          : list->DriftParts) = parts;
    }
    return list;
}

// A null entry gets a marker of its own instead of being read, so a list that holds one fails the
// comparison with a readable name.
std::vector<std::string> UniqueNames(const std::vector<std::shared_ptr<TechnicalPartDescription>>& parts) {
    std::vector<std::string> names;
    for (std::size_t i = 2; i < parts.size(); ++i) {
        names.push_back(parts[i] ? parts[i]->Name() : "<absent>");
    }
    return names;
}

using Names = std::vector<std::string>;

TEST_F(TechnicalPartTest, ListsTellTheirVehicleTypesAndRaceParts) {
    auto raceDrift = PartList({"race", "drift"});
    EXPECT_EQ(raceDrift->GetCarTypes(), (std::vector<VehicleTag>{VehicleTag::race, VehicleTag::drift}));
    EXPECT_TRUE(raceDrift->HasPartsForType(VehicleTag::drift));
    EXPECT_FALSE(raceDrift->HasPartsForType(VehicleTag::suv));
    // Without arguments one set is listed, here race, although the drift set is filled too.
    EXPECT_EQ(UniqueNames(raceDrift->GetAllParts()), (Names{"race_Suspension", "race_Tires"}));

    auto rallySuv = PartList({"suv", "rally"});
    // The sets were filled suv first, yet rally comes first: the order is fixed by the list and
    // does not depend on how it was filled.
    EXPECT_EQ(rallySuv->GetCarTypes(), (std::vector<VehicleTag>{VehicleTag::rally, VehicleTag::suv}));
    EXPECT_EQ(UniqueNames(rallySuv->GetAllParts()), (Names{"rally_Suspension", "rally_Tires"}));
    // Without valid drift parts the grip set is used whatever the grip.
    EXPECT_EQ(UniqueNames(rallySuv->GetAllParts(VehicleTag::suv, 0)), (Names{"suv_Suspension", "suv_Tires"}));

    // The type asked for is drift both times. Grip alone moves the choice from the drift set at 0
    // to the race set at 1.
    EXPECT_EQ(UniqueNames(raceDrift->GetAllParts(VehicleTag::drift, 0)),
              (Names{"drift_Suspension", "drift_Tires"}));
    EXPECT_EQ(UniqueNames(raceDrift->GetAllParts(VehicleTag::drift, 1)),
              (Names{"race_Suspension", "race_Tires"}));
}

TEST_F(TechnicalPartTest, GripBetweenTheSetsBlendsNewDescriptions) {
    auto list = PartList({"race", "drift"});
    list->DriftParts.Suspension->MinSteerConfig.MaxSteerAngle = 50;
    list->RaceParts.Suspension->MinSteerConfig.MaxSteerAngle = 30;
    list->DriftParts.Tires->MaxRearWheels.SidewaysFriction.extremumValue = 0.8f;
    list->RaceParts.Tires->MaxRearWheels.SidewaysFriction.extremumValue = 1.2f;
    list->RaceParts.Tires->IsOffRoadTires = true;
    // Grip 0.5 lies halfway between the sets: angles 50 and 30 give 40, friction 0.8 and 1.2 give
    // 1.0. The off-road flag cannot be averaged, and at this grip it has the value of the race
    // tires.
    const auto parts = list->GetAllParts(VehicleTag::race, 0.5f);
    ASSERT_EQ(parts.size(), 4u);
    auto suspension = std::dynamic_pointer_cast<SuspensionDescription>(parts[2]);
    auto tires = std::dynamic_pointer_cast<TiresDescription>(parts[3]);
    ASSERT_TRUE(suspension && tires);
    // The blend must be an object of its own, since writing it into the race suspension would
    // change the list for every later call.
    EXPECT_NE(suspension, list->RaceParts.Suspension);
    EXPECT_FLOAT_EQ(suspension->MinSteerConfig.MaxSteerAngle, 40);
    EXPECT_FLOAT_EQ(tires->MaxRearWheels.SidewaysFriction.extremumValue, 1.0f);
    EXPECT_TRUE(tires->IsOffRoadTires);
    EXPECT_NE(list->GetAllParts(VehicleTag::race, 0.5f)[2], suspension);  // new on every call
}

TEST_F(TechnicalPartTest, ADriftOnlyCarAtFullGripKeepsItsDriftParts) {
    auto driftOnly = PartList({"drift"});
    // With no grip set to move toward, neither full grip for a drift car nor 0.4 for a race
    // request changes the drift parts.
    EXPECT_EQ(UniqueNames(driftOnly->GetAllParts(VehicleTag::drift, 1)),
              (Names{"drift_Suspension", "drift_Tires"}));
    EXPECT_EQ(UniqueNames(driftOnly->GetAllParts(VehicleTag::race, 0.4f)),
              (Names{"drift_Suspension", "drift_Tires"}));
    // A car with no set for the type and no drift parts lists no absent part.
    auto raceOnly = PartList({"race"});
    // Clearing one member shows that the skip works part by part: the suspension of the same set
    // is still listed.
    raceOnly->RaceParts.Tires = nullptr;
    EXPECT_EQ(UniqueNames(raceOnly->GetAllParts(VehicleTag::rally, 1)), Names{});
    EXPECT_EQ(UniqueNames(raceOnly->GetAllParts(VehicleTag::race, 1)), Names{"race_Suspension"});
}

TEST_F(TechnicalPartTest, GetPartFindsTheFirstOfATagOrLogs) {
    auto list = PartList({"race"});
    auto second = std::make_shared<EngineDescription>();
    // A second engine at the end of the list must not hide the first. The tires below are not
    // among the common parts, so they have to be found in the race set.
    list->Parts.push_back(second);
    EXPECT_EQ(list->GetPart(TechTag::engine), list->Parts[0]);
    EXPECT_EQ(list->GetPart(TechTag::tires), list->RaceParts.Tires);
    Engine::LogCapture log;
    EXPECT_EQ(list->GetPart(TechTag::turbo), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Parts for tag [turbo] not found"), 1);
}

}  // namespace
}  // namespace Tarvik
