/*
 * Checks how a car takes its set-up: a rig built in code gets a description and a configuration
 * through InitParts or single setters, and the tests read back part records, wheel values, body
 * mass and renderer property blocks. The base fixture makes the description that BuildCar hands to
 * the rig by shared pointer, so edits to it reach the car. Two derived fixtures write content
 * files, so that decal pictures and wheel models arrive over later frames. The selected track and
 * a GameController are global state and must be in place before the call they influence.
 */
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SceneFiles.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Files.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/Balance/TechnicalParts.h"
#include "game/Balance/TrackDescription.h"
#include "game/race/GameController.h"
#include "game/race/WorldLoading.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/vehicle/Wheel.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Vector3;
using namespace Tarvik;

template <class T>
std::shared_ptr<T> Part() {
    return std::make_shared<T>();
}

// A small car description: two body kits, front, rear and all-wheel drive, and every part kind with a
// minimum and a maximum record that differ, so that a wrong level shows.
std::shared_ptr<CarDescription> MakeDescription() {
    // The order inside the lists below is part of the contract: tests and configurations pick
    // bodies, drive types and parts by index, so an inserted entry shifts what they refer to.
    auto car = std::make_shared<CarDescription>();
    car->CarName = "Brisk";
    car->MinPowerLevel = 20;
    car->MaxPowerLevel = 80;
    car->MinControlLevel = 10;
    car->MaxControlLevel = 60;
    CarDescription::BodyDescription stock;
    stock.BodyID = "Body_Stock";
    CarDescription::BodyDescription aero;
    aero.BodyID = "Body_Aero";
    aero.AdditionalOffsetFrontWheels = 0.02f;
    aero.AdditionalOffsetRearWheels = 0.03f;
    car->Bodies = {stock, aero};

    auto list = std::make_shared<TechnicalPartList>();
    const auto drive = [](DriveType type, int mass, float torque) {
        auto d = Part<DriveTypeDescription>();
        d->DriveType = type;
        d->AdditionalMass = mass;
        d->MultiplierTorque = torque;
        return d;
    };
    // The drive type "level" of a configuration is an index into this list: 0 front, 1 rear, 2
    // all-wheel. Only the last has a torque multiplier other than 1, so its wheel shares add up to
    // 0.9.
    list->DriveTypes = {drive(DriveType::FWD, 0, 1), drive(DriveType::RWD, 20, 1),
                        drive(DriveType::AWD, 60, 0.9f)};

    auto engine = Part<EngineDescription>();
    engine->MinEngineConfig.MaxMotorTorque = 200;
    engine->MaxEngineConfig.MaxMotorTorque = 600;
    auto gearbox = Part<GearboxDescription>();
    // Both ends are the same here, so the gear ratios do not depend on the level. With the main
    // ratio 4 the forward gears come to 12, 8 and 4, and reverse to 12 with its sign turned.
    for (auto* g : {&gearbox->MinGearboxConfig, &gearbox->MaxGearboxConfig}) {
        g->GearsCount = 3;
        g->GearsRatio = {3, 2, 1};
        g->MainRatio = 4;
        g->ReversGearRatio = 3;
    }
    auto mass = Part<MassDescription>();
    // The multiplier falls as the level rises: 1.2 at 0, 1.0 at 50 and 0.8 at 100. Level 50
    // therefore leaves the authored mass, and with it the brake torques, unscaled.
    mass->MinMassMultiplier = 1.2f;
    mass->MaxMassMultiplier = 0.8f;
    auto brakes = Part<BrakesDescription>();
    brakes->MinBrakesConfig = {1000, 500};
    brakes->MaxBrakesConfig = {2000, 1100};
    auto boost = Part<BoostDescription>();
    // Only the maximum is set. At level 50 the tests expect a duration of 1, halfway from 0 to 2.
    boost->MaxBoostConfig.BoostDuration = 2;
    // Tests reach the mass part as index 2 and the brakes as index 3.
    list->Parts = {engine, gearbox, mass, brakes, boost};

    auto suspension = Part<SuspensionDescription>();
    // The same at both ends, so ride height, camber and centre of mass come out alike at whatever
    // level a test uses.
    for (auto* s : {&suspension->MinSteerConfig, &suspension->MaxSteerConfig}) {
        s->MaxSteerAngle = 35;
        s->MaxHeightOffset = 0.1f;
        s->HeightOffsetCOM = 0.25f;
        s->FrontWheelColliders.Mass = 40;
        s->FrontWheelColliders.CamberAngle = -4;
        s->RearWheelColliders.Mass = 40;
        s->RearWheelColliders.CamberAngle = -2;
        s->SpringConfig = {0.25f, 0.2f, 50000, 4500, 0.5f};
    }
    auto tires = Part<TiresDescription>();
    // Race and drift share the same part objects, so a result that differs between the two types
    // comes from the type itself and not from the records.
    list->RaceParts = {suspension, tires};
    list->DriftParts = {suspension, tires};
    car->TechnicalParts = list;
    return car;
}

// Base fixture: holds the description that cars are built from and puts the global race state back
// around a test. A test usually calls BuildCar, then perhaps RaceOn or StartRace, and then
// InitParts or a setter.
class CarSetupTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // These are globals that outlive a test. With no track selected the car uses the race
        // parts, which is what tests that never call RaceOn count on.
        WorldLoading::MainMenuActiveOrInLoad = false;
        WorldLoading::SelectedTrack.reset();
        // Made anew for each test, because some tests change the description or its part lists.
        description_ = MakeDescription();
    }
    void TearDown() override {
        WorldLoading::MainMenuActiveOrInLoad = false;
        WorldLoading::SelectedTrack.reset();
        RenderTest::TearDown();
    }

    // The car rig, built inactive and then woken at once as a copied prefab would be.
    CarController& BuildCar() {
        GameObject& root = GameObject::Create("Brisk(Clone)");
        // Inactive until the last step, so that components wake only once body parts, wheels, COM
        // and the description are all wired up. Waking them as they are added would show them a
        // half-built car.
        root.SetActive(false);
        auto& body = root.AddComponent<Engine::Rigidbody>();
        // The authored mass that multipliers apply to: 1000 at multiplier 1 plus 60 for all-wheel
        // drive gives 1060.
        body.SetMass(1000);
        auto& car = root.AddComponent<CarController>();
        GameObject& com = GameObject::Create("COM");
        com.GetTransform().SetParent(&root.GetTransform(), false);
        // The height of 0.7 differs on purpose from the 0.5 that the suspension yields, so a
        // centre of mass that took y from this object would show.
        com.GetTransform().SetLocalPosition({0, 0.7f, 0.2f});
        car.COM = &com;
        GameObject& view = GameObject::Create("View");
        view.GetTransform().SetParent(&root.GetTransform(), false);
        // Kits are pushed in the same order as the bodies in the description, so one index selects
        // both the model and its wheel offsets.
        for (const char* name : {"Body_Stock", "Body_Aero"}) {
            GameObject& kit = GameObject::Create(name);
            kit.GetTransform().SetParent(&view.GetTransform(), false);
            auto& part = kit.AddComponent<BodyCarPart>();
            part.RendererForChangeColor = {
                &AddBox("Body_LOD0", {0, 0.8f, 0}, {1.8f, 1, 4}, &kit.GetTransform())};
            car.BodyParts.push_back(&part);
        }
        const struct {
            const char* name;
            Vector3 position;
        } wheels[] = {{"FL", {-0.8f, 0.43f, 1.35f}},
                      {"FR", {0.8f, 0.43f, 1.35f}},
                      {"RL", {-0.8f, 0.43f, -1.35f}},
                      {"RR", {0.8f, 0.43f, -1.35f}}};
        // Wheels are stored front left, front right, rear left, rear right. The tests rely on it:
        // indices 0 and 1 are the front axle, 2 and 3 the rear.
        for (const auto& w : wheels) {
            GameObject& object = GameObject::Create(w.name);
            object.GetTransform().SetParent(&root.GetTransform(), false);
            object.GetTransform().SetLocalPosition(w.position);
            auto& collider = object.AddComponent<Engine::WheelCollider>();
            collider.SetRadius(0.33f);
            collider.SetSuspensionDistance(0.2f);
            collider.SetForceAppPointDistance(0.15f);
            GameObject& view = GameObject::Create("WheelView");
            view.GetTransform().SetParent(&object.GetTransform(), false);
            view.AddComponent<Engine::LODGroup>().SetLODs({{0.3f, {}}, {0.1f, {}}, {0.02f, {}}});
            auto& wheel = object.AddComponent<Wheel>();
            wheel.WheelView = &view;
            // The sign of z decides the axle: 1.35 is front and steers, -1.35 is rear and takes
            // the hand brake.
            const bool front = w.position.z > 0;
            wheel.SteeringWheel = front;
            wheel.HandBrakeWheel = !front;
            car.Wheels.push_back(&wheel);
        }
        car._CarDescription = description_;
        root.SetActive(true);
        return car;
    }

    // A configuration of the test car with every part at `level` percent.
    static CarConfig Config(int level, int driveType) {
        // Parts take a level in percent, while driveType is a list index kept in the same
        // dictionary. Both are stored as a byte, so 255 is the largest value a test can pass and a
        // negative one cannot be expressed.
        CarConfig config;
        config.CarName = "Brisk";
        CarConfig::LevelDictionary levels;
        for (TechTag tag : {TechTag::engine, TechTag::gearbox, TechTag::mass, TechTag::brakes, TechTag::boost,
                            TechTag::suspension, TechTag::tires}) {
            levels.Add(tag, static_cast<std::uint8_t>(level));
        }
        levels.Add(TechTag::driveType, static_cast<std::uint8_t>(driveType));
        config.TechnicalPartsLevels = levels;
        // 0.5 is the neutral ride height, which leaves the wheel colliders centred.
        config.SetSysHeight(0.5f);
        return config;
    }

    // The chosen track makes the race's vehicle type.
    static void RaceOn(VehicleTag type) {
        // Call this before InitParts, which picks the part list and the traction control rule by
        // the selected track. The selection stays until it is reset.
        auto track = std::make_shared<TrackDescription>();
        track->VehicleType = type;
        TrackData data;
        data.Track = track;
        WorldLoading::SelectedTrack = data;
    }

    // The presence of a GameController is what makes SetBodyPart destroy unselected kits instead
    // of hiding them, so call this before the kit is chosen.
    static void StartRace() { GameObject::Create("Race").AddComponent<GameController>(); }

    std::shared_ptr<CarDescription> description_;
};

TEST_F(CarSetupTest, AConfigurationGivesPartRecordsDriveWheelsTorqueSharesMassAndGearRatios) {
    CarController& car = BuildCar();
    CarConfig config = Config(50, 2);  // all-wheel drive
    config.SetAxisTorquePrecent(0.3f);
    car.InitParts(config);

    // Level 50 lies halfway between the records: 200 and 600 give 400. The brakes follow likewise,
    // 1500 in front and 800 at the rear, and reach the wheels unchanged because the mass
    // multiplier is 1.
    EXPECT_FLOAT_EQ(car.Engine.MaxMotorTorque, 400);
    // Reverse comes first, then neutral, then the forward gears, so first gear sits at index 2.
    EXPECT_EQ(car.AllGearsRatio, (std::vector<float>{-12, 0, 12, 8, 4}));
    EXPECT_FLOAT_EQ(car.Brakes.FrontBrakeTorque, 1500);
    EXPECT_FLOAT_EQ(car.Wheels[0]->MaxBrakeTorque, 1500);
    EXPECT_FLOAT_EQ(car.Wheels[3]->MaxBrakeTorque, 800);
    EXPECT_FLOAT_EQ(car.Boost.BoostDuration, 1);
    EXPECT_EQ(car.BoostCount, car.Boost.BoostCount);
    ASSERT_EQ(car.DriveWheels.size(), 4u);
    const float shares[] = {0.135f, 0.135f, 0.315f, 0.315f};  // 0.3 and 0.7 of half, times 0.9
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(car.DriveWheels[i], car.Wheels[i]);
        EXPECT_NEAR(car.WheelsTorquePercent[car.Wheels[i]], shares[i], 1e-6f) << i;
    }
    // Mass: the part's multiplier of the mass at creation, plus the drive type's extra mass.
    EXPECT_FLOAT_EQ(car.MassMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(car.RB->Mass(), 1000 + 60);

    // Front drive: the flags follow and each of the two driven wheels takes half.
    car.SetDriveType(*description_->TechnicalParts->DriveTypes[0], 0.3f);
    // The axle share of 0.3 passed above has no effect with a single driven axle: the two front
    // wheels split the whole torque. The list is rebuilt and not appended to, or it would hold six
    // wheels.
    ASSERT_EQ(car.DriveWheels.size(), 2u);
    EXPECT_EQ(car.DriveWheels[0], car.Wheels[0]);
    EXPECT_EQ(car.DriveWheels[1], car.Wheels[1]);
    EXPECT_FALSE(car.Wheels[2]->DriveWheel);
    EXPECT_FLOAT_EQ(car.WheelsTorquePercent[car.Wheels[1]], 0.5f);
    // The 60 of all-wheel drive is gone again. Extra mass is worked out from the authored mass on
    // each change and does not pile up.
    EXPECT_FLOAT_EQ(car.RB->Mass(), 1000);

    // A multiplier of 0 must not turn the car into a static body.
    auto weightless = Part<MassDescription>();
    car.SetTechnicalPart(*weightless, 0.5f);
    EXPECT_GT(car.RB->Mass(), 0.0f);
}

// A lighter body gets its brakes in proportion, so that it does not lock its wheels where the heavier one
// stopped cleanly; the torques follow whichever of the two parts changes last.
TEST_F(CarSetupTest, BrakeTorquesFollowTheWeightTheMassPartTakesOff) {
    CarController& car = BuildCar();
    car.InitParts(Config(100, 1));  // brakes 2000/1100, mass multiplier 0.8
    // The part record keeps its own 2000; only the wheels get the scaled value, 2000 * 0.8 = 1600
    // in front and 1100 * 0.8 = 880 behind. Scaling the record itself would multiply twice on the
    // next change.
    EXPECT_FLOAT_EQ(car.Brakes.FrontBrakeTorque, 2000);
    EXPECT_FLOAT_EQ(car.Wheels[0]->MaxBrakeTorque, 1600);
    EXPECT_FLOAT_EQ(car.Wheels[3]->MaxBrakeTorque, 880);

    const auto& parts = description_->TechnicalParts->Parts;
    const auto mass = parts[2];
    const auto brakes = parts[3];
    // SetTechnicalPart takes a fraction from 0 to 1, unlike the percent levels of a configuration.
    // The brakes are still at their maximum here, so the wheels go to 2000 * 1.2 = 2400.
    car.SetTechnicalPart(*mass, 0);  // 1.2: heavier than authored
    EXPECT_FLOAT_EQ(car.Wheels[1]->MaxBrakeTorque, 2400);
    car.SetTechnicalPart(*brakes, 0);  // 1000/500 on the heavier body
    EXPECT_FLOAT_EQ(car.Wheels[1]->MaxBrakeTorque, 1200);
    EXPECT_FLOAT_EQ(car.Wheels[2]->MaxBrakeTorque, 600);
}

TEST_F(CarSetupTest, DefaultsTakeTheLowestLevelsOfTheCarsGroupsTheFirstDriveTypeAndItsPaint) {
    description_->DefaultColor = ColorData(HSVColor(0.1f, 0.8f, 0.9f), 0.75f, 0.25f);
    CarController& car = BuildCar();
    // A value that is neither 0 nor 1, so that any write by the InitParts call without a
    // configuration would show.
    car.AbsPower = 0.4f;
    car.InitParts();
    // 200 + 0.2 * 400 = 280 from the lowest power level; the brakes get 1000 + 0.1 * 1000 = 1100
    // from the lowest control level.
    EXPECT_FLOAT_EQ(car.Engine.MaxMotorTorque, 280);     // power group from 20
    EXPECT_FLOAT_EQ(car.Brakes.FrontBrakeTorque, 1100);  // control group from 10
    EXPECT_FLOAT_EQ(car.AbsPower, 0.4f) << "left as it was";
    ASSERT_EQ(car.DriveWheels.size(), 2u);
    EXPECT_EQ(car.DriveWheels[0], car.Wheels[0]);
    EXPECT_EQ(car.SelectedBody, car.BodyParts[0]);
    EXPECT_EQ(car.BodyColor, description_->DefaultColor);
    EXPECT_EQ(car.BodyParts[0]->RendererForChangeColor[0]->PropertyBlock().GetColor("_BaseColor"),
              description_->DefaultColor.C.ToRGB());
    EXPECT_NEAR(car.Wheels[2]->WheelCollider->Center().y, 0, 1e-6f);
}

TEST_F(CarSetupTest, TractionControlAndABSNeedTheirPartsAtLevelThree) {
    // Levels 2 and 3 lie on either side of the threshold. In a drift race traction control stays
    // off even at level 90, while ABS depends on the level alone.
    const struct {
        int level;
        bool drift;
        float tcs, abs;
    } cases[] = {{2, false, 0, 0}, {3, false, 1, 1}, {3, true, 0, 1}, {90, true, 0, 1}};
    for (const auto& c : cases) {
        CarController& car = BuildCar();
        CarConfig config = Config(c.level, 1);
        config.SetTCS(1);
        config.SetABS(1);
        if (c.drift) {
            // Must come before InitParts; the reset at the end of the loop body keeps the drift
            // type from leaking into the next case.
            RaceOn(VehicleTag::drift);
        }
        car.InitParts(config);
        EXPECT_FLOAT_EQ(car.TCSPower, c.tcs) << c.level << (c.drift ? " drift" : "");
        EXPECT_FLOAT_EQ(car.AbsPower, c.abs) << c.level << (c.drift ? " drift" : "");
        WorldLoading::SelectedTrack.reset();
    }
}

TEST_F(CarSetupTest, DamagedFilesFallBackToTheFirstBodyAndDriveType) {
    // The values include the nearest invalid ones: body 2 and drive type 3 are each one past the
    // last entry, and -1 is just below the first body.
    const struct {
        int body;
        int driveLevel;
    } cases[] = {{7, 255}, {-1, 3}, {2, 200}};
    for (const auto& c : cases) {
        CarController& car = BuildCar();
        CarConfig config = Config(50, c.driveLevel);
        config.BodyPartsIndex = c.body;
        car.InitParts(config);
        ASSERT_TRUE(car.SelectedBody) << c.body;
        EXPECT_EQ(car.SelectedBody, car.BodyParts[0]);
        // The selected kit must be active and the other one hidden, so a bad index may not leave
        // the car without a visible body.
        EXPECT_TRUE(car.BodyParts[0]->GetGameObject().ActiveSelf());
        EXPECT_FALSE(car.BodyParts[1]->GetGameObject().ActiveSelf());
        // Drive type 0 is front drive.
        ASSERT_EQ(car.DriveWheels.size(), 2u) << c.driveLevel;
        EXPECT_EQ(car.DriveWheels[0], car.Wheels[0]);
    }
    // A stored configuration without a drive type level reads -1: front drive as well.
    CarController& car = BuildCar();
    CarConfig config = Config(50, 1);
    // The entry is removed instead of set, since the byte it is stored in cannot hold -1.
    config.TechnicalPartsLevels->Remove(TechTag::driveType);
    car.InitParts(config);
    ASSERT_EQ(car.DriveWheels.size(), 2u);
    EXPECT_EQ(car.DriveWheels[0], car.Wheels[0]);
}

TEST_F(CarSetupTest, ACarWithoutPartsForTheRaceTypeKeepsBodyAndWheelsOnly) {
    // The car shares this list through the description, so emptying it here is enough. The drift
    // list keeps its parts and must not be used in its place.
    description_->TechnicalParts->RaceParts = {};
    CarController& car = BuildCar();
    // Capturing starts after the car is built, so that only messages from the InitParts calls
    // count.
    LogCapture log;
    car.InitParts(Config(50, 1));
    EXPECT_EQ(log.Count(LogLevel::Error, "TechnicalParts for race type not found"), 1);
    EXPECT_EQ(car.SelectedBody, car.BodyParts[0]);
    // The body is still selected, but gears, driven wheels and engine torque stay at their initial
    // state: the missing list stops the part set-up before the drive type.
    EXPECT_TRUE(car.AllGearsRatio.empty());
    EXPECT_TRUE(car.DriveWheels.empty());
    EXPECT_FLOAT_EQ(car.Engine.MaxMotorTorque, 0);

    // The same car again, now with no description at all; this is reported by its own message and
    // must not crash.
    car._CarDescription = nullptr;
    car.InitParts(Config(50, 1));
    EXPECT_EQ(log.Count(LogLevel::Error, "CarDescription not found"), 1);
}

TEST_F(CarSetupTest, RideHeightCamberAndCentreOfMassFollowTheSuspension) {
    CarController& car = BuildCar();
    car.InitParts(Config(50, 1));
    // Centre of mass: x and z of the COM object; y the mean force point height plus the lever.
    const float forcePoint = 0.43f - 0.33f + 0.15f;
    // Force point: wheel height 0.43 less radius 0.33 plus the application distance 0.15 gives
    // 0.25. With the 0.25 lever of the suspension the centre of mass lies at 0.5.
    const Vector3 com = car.RB->CenterOfMass();
    EXPECT_NEAR(com.x, 0, 1e-6f);
    EXPECT_NEAR(com.z, 0.2f, 1e-6f);
    EXPECT_NEAR(com.y, forcePoint + 0.25f, 1e-5f);

    // Ride height: 0.5 is neutral, the ends move the wheels by the suspension's offset, beyond them clamped.
    const struct {
        float value, centreY;
    } heights[] = {{0.5f, 0}, {0, 0.1f}, {1, -0.1f}, {2, -0.1f}, {-1, 0.1f}};
    // The height maps linearly to the collider centre and in the opposite direction: 0 gives +0.1,
    // 0.5 gives 0 and 1 gives -0.1. Values of 2 and -1 end at the same limits.
    for (const auto& h : heights) {
        car.SetSuspensionHeight(h.value);
        for (const auto& wheel : car.Wheels) {
            EXPECT_NEAR(wheel->WheelCollider->Center().y, h.centreY, 1e-6f) << h.value;
        }
    }
    // Camber per axle, as a share of the axle's camber angle.
    car.SetFCamberPercent(1);
    car.SetRCamberPercent(0.5f);
    const float degree = 0.017453292f;
    // The sideways offset is the sine of the camber angle times the wheel radius. Front: the full
    // -4 degrees give about -0.023. Rear: half of -2 degrees gives about -0.0058.
    EXPECT_NEAR(car.Wheels[1]->AdditionalCamberOffset, std::sin(-4 * degree) * 0.33f, 1e-5f);
    EXPECT_NEAR(car.Wheels[2]->AdditionalCamberOffset, std::sin(-1 * degree) * 0.33f, 1e-5f);
    // Negative shares are clamped to 0; otherwise -3 would tilt the wheel the opposite way.
    car.SetFCamberPercent(-3);
    EXPECT_NEAR(car.Wheels[0]->AdditionalCamberOffset, 0, 1e-6f);
    // A wider kit moves the wheels out by its own offsets.
    car.SetBodyPart(1);
    EXPECT_FLOAT_EQ(car.Wheels[1]->AdditionalBodyOffset, 0.02f);
    EXPECT_FLOAT_EQ(car.Wheels[3]->AdditionalBodyOffset, 0.03f);
}

TEST_F(CarSetupTest, BodyKitsAreHiddenInTheMenuAndDestroyedInARace) {
    CarController& menuCar = BuildCar();
    menuCar.SetBodyPart(1);
    EXPECT_EQ(menuCar.SelectedBody, menuCar.BodyParts[1]);
    EXPECT_FALSE(menuCar.BodyParts[0]->GetGameObject().ActiveSelf());
    // The garage may ask for a kit the model lacks: every kit hides, the selection stays.
    menuCar.SetBodyPart(5);
    EXPECT_EQ(menuCar.SelectedBody, menuCar.BodyParts[1]);
    EXPECT_FALSE(menuCar.BodyParts[1]->GetGameObject().ActiveSelf());
    // Hidden kits carry the same paint.
    const ColorData green(HSVColor(0.33f, 1, 1), 0.4f, 0.1f);
    menuCar.SetColor(green);
    for (const auto& kit : menuCar.BodyParts) {
        EXPECT_EQ(kit->RendererForChangeColor[0]->PropertyBlock().GetColor("_BaseColor"), green.C.ToRGB());
    }

    StartRace();
    CarController& raceCar = BuildCar();
    // No frame has run since the controller was created, and the kit is already marked for
    // destruction right after this call.
    raceCar.SetBodyPart(0);
    const auto aero = raceCar.BodyParts[1];
    // Destruction is deferred: the kit still exists, marked as going, until the frame ends, and
    // only then does the handle read as null. Code that walks the kits within that frame must
    // allow for both states.
    EXPECT_TRUE(aero->GetGameObject().IsDestroying());
    RunFrames(1);
    EXPECT_FALSE(aero);
    EXPECT_EQ(raceCar.SelectedBody, raceCar.BodyParts[0]);
}

// Adds decal pictures that load from files. The loader ignores the file's content and encodes its
// name as a grey shade, so reading one pixel back tells which decal landed on a layer.
class CarDecalTest : public CarSetupTest {
protected:
    void SetUp() override {
        CarSetupTest::SetUp();
        // The cache is emptied before the root changes, so that no picture loaded earlier is
        // served in place of this test's files.
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(TempDir() / "content");
        reads_ = 0;
        Engine::Assets::AddFileLoader(".swatch", [](const std::filesystem::path& file, std::string&) {
            ++reads_;
            // Each picture's one pixel tells which file it came from.
            const float shade = file.stem() == "Flame" ? 0.25f : (file.stem() == "Camo" ? 0.5f : 0.75f);
            return std::static_pointer_cast<Engine::Asset>(
                Engine::Texture2D::Solid({shade, shade, shade, 1}));
        });
        for (const char* name : {"Flame", "Lines", "Camo"}) {
            ASSERT_TRUE(Engine::Files::WriteAtomic(
                TempDir() / "content" / "Decals" / (std::string(name) + ".swatch"), name));
        }
        const auto decal = [](int id, const char* picture, bool hasColor) {
            auto d = Part<DecalDescription>();
            d->DecalID = id;
            d->HasColor = hasColor;
            if (picture) {
                d->DecalTexture = TextureAssetRef(std::string("Decals/") + picture + ".swatch");
            }
            return d;
        };
        // Index and DecalID differ: entry 1 has id 5, entry 2 has id 6 and entry 3 has id 7. Entry
        // 0 has no picture, and entry 1 is the only one that takes the slot's colour.
        description_->UniqueDecals = {decal(0, nullptr, false), decal(5, "Flame", true),
                                      decal(6, "Lines", false), decal(7, "Camo", false)};
    }
    void TearDown() override {
        Engine::Assets::ClearCache();
        CarSetupTest::TearDown();
    }

    static float Shade(const BodyCarPart& part, int layer) {
        // Returns -1 when the layer has no texture, a value no picture can give. Otherwise a
        // stored 64/255 = 0.251 rounds back to 0.25, so the shades compare exactly.
        const auto texture =
            part.RendererForChangeColor[0]->PropertyBlock().GetTexture(BodyCarPart::TextureLayerName(layer));
        // Rounded to the byte the picture stores.
        return texture ? std::round(texture->GetPixel(0, 0).r * 4) / 4 : -1.0f;
    }

    // Static because the loader lambda captures nothing; that is why SetUp has to set it back to
    // 0.
    static inline int reads_ = 0;
};

TEST_F(CarDecalTest, LayersGetPictureColourGlossAndMetallicAndOnlyTheLatestRequestLands) {
    CarController& car = BuildCar();
    const HSVColor red(0, 1, 1);
    // Gloss 2 and metallic -1 are outside the allowed ranges and end at the limits checked below,
    // 0.9 and 0. The last argument is false, so no flash alters the colour.
    car.SetDecal(3, DecalData(description_->UniqueDecals[1].get(), red, 2.0f, -1.0f), false);
    RunFrames(3);
    const BodyCarPart& stock = *car.BodyParts[0];
    const auto& block = stock.RendererForChangeColor[0]->PropertyBlock();
    EXPECT_FLOAT_EQ(Shade(stock, 3), 0.25f);
    EXPECT_EQ(block.GetColor("_ColorLayer_3"), red.ToRGB());
    EXPECT_FLOAT_EQ(block.GetFloat("_SmoothnessLayer_3"), 0.9f);
    EXPECT_FLOAT_EQ(block.GetFloat("_MetallicLayer_3"), 0.0f);
    EXPECT_FALSE(block.HasProperty("_TextureLayer_2"));
    EXPECT_EQ(Shade(*car.BodyParts[1], 3), 0.25f) << "the hidden kit too";

    // A decal without colour paints white whatever the slot's colour.
    car.SetDecal(1, DecalData(description_->UniqueDecals[2].get(), red, 0.5f, 0.5f), false);
    RunFrames(3);
    EXPECT_EQ(block.GetColor("_ColorLayer_1"), Engine::Color::White());

    // The same decal again changes nothing and loads nothing.
    const int reads = reads_;
    car.SetDecal(1, DecalData(description_->UniqueDecals[2].get(), red, 0.5f, 0.5f), false);
    EXPECT_EQ(reads_, reads);

    // Two quick changes of one layer: the first picture arrives last, yet the second decal stays.
    car.SetDecal(0, DecalData(description_->UniqueDecals[3].get(), red, 0.5f, 0), false);  // still to load
    car.SetDecal(0, DecalData(description_->UniqueDecals[2].get(), red, 0.5f, 0), false);  // loaded already
    RunFrames(3);
    // Shows that the superseded picture did finish loading, so the shade below proves that it was
    // dropped and not merely late.
    ASSERT_TRUE(description_->UniqueDecals[3]->IsLoaded());
    EXPECT_FLOAT_EQ(Shade(stock, 0), 0.75f);
    EXPECT_EQ(car.Decals[0].DID, 6);
}

TEST_F(CarDecalTest, APickedDecalFlashesFromTheContrastingShadeOnlyWhereItIsSeen) {
    CarController& car = BuildCar();
    Engine::Camera& camera = AddCamera({0, 2, -8});
    // Visibility is a result of rendering, so a frame has to run before IsVisible can tell
    // anything. The same goes after the camera turns further down.
    RunFrames(1);  // culled once: the selected kit is on screen
    const BodyCarPart& stock = *car.BodyParts[0];
    ASSERT_TRUE(stock.RendererForChangeColor[0]->IsVisible());
    const auto& block = stock.RendererForChangeColor[0]->PropertyBlock();
    const HSVColor lightYellow(Engine::Color(0.9f, 0.9f, 0.5f));
    const Engine::Color target = lightYellow.ToRGB();

    car.SetDecal(2, DecalData(description_->UniqueDecals[1].get(), lightYellow, 0.5f, 0), true);
    RunFrames(2);  // the picture arrives and the flash begins, near black
    const Engine::Color early = block.GetColor("_ColorLayer_2");
    // The target is light, with red at 0.9 and blue at 0.5, so values this low can only come from
    // the dark start of the flash.
    EXPECT_LT(early.r, 0.3f);
    EXPECT_LT(early.b, 0.2f);
    RunFrames(20);  // a third of a second has passed
    EXPECT_EQ(block.GetColor("_ColorLayer_2"), target);

    // Seen by no camera: no flash, the colour is written at once.
    camera.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    RunFrames(1);
    ASSERT_FALSE(stock.RendererForChangeColor[0]->IsVisible());
    car.SetDecal(4, DecalData(description_->UniqueDecals[1].get(), lightYellow, 0.5f, 0), true);
    RunFrames(2);
    EXPECT_EQ(block.GetColor("_ColorLayer_4"), target);
}

TEST_F(CarDecalTest, AtMostFiveSlotsAndKitsDestroyedByTheRaceTakeNoDecal) {
    StartRace();
    CarController& car = BuildCar();
    // One more than a car can hold; the sixth is dropped, leaving layers 0 to 4.
    std::vector<DecalData> six(6, DecalData(description_->UniqueDecals[1].get(), HSVColor(0, 1, 1), 0.5f, 0));
    car.SetBodyPart(0);  // the aero kit goes at the end of this frame
    const auto aero = car.BodyParts[1];
    // Called while the aero kit is marked for destruction but still present, so the decals must
    // reach the remaining kit without touching the one that goes.
    car.SetColors(DefaultPaint(), DefaultPaint(), six);
    RunFrames(3);
    EXPECT_FALSE(aero);
    for (int layer = 0; layer < 5; ++layer) {
        EXPECT_FLOAT_EQ(Shade(*car.BodyParts[0], layer), 0.25f) << layer;
    }
    EXPECT_EQ(car.Decals.size(), 5u);
}

TEST_F(CarDecalTest, AnUpdateWhosePartIsGoneBeforeItsPictureArrivesWritesNothing) {
    CarController& car = BuildCar();
    BodyCarPart& aero = *car.BodyParts[1];
    // Taken as a plain pointer before the part goes. Only the component is destroyed, not its game
    // object, so the renderer outlives it and can still be inspected.
    Engine::MeshRenderer* shell = aero.RendererForChangeColor[0].Get();
    const DecalData flame(description_->UniqueDecals[1].get(), HSVColor(0, 1, 1), 0.5f, 0);
    const DecalData camo(description_->UniqueDecals[3].get(), HSVColor(0, 1, 1), 0.5f, 0);
    // One picture in the cache, one still to load: neither lands once the part is on its way out, though
    // its renderer stays.
    const auto preload = description_->UniqueDecals[1]->LoadTexture();
    RunFrames(2);
    ASSERT_TRUE(preload.Succeeded());
    // One request flashes and one does not, so both ways of writing a layer are covered.
    aero.SetDecal(0, flame, true);
    aero.SetDecal(1, camo, false);
    Engine::Destroy(&aero);
    RunFrames(3);
    ASSERT_FALSE(car.BodyParts[1]);
    ASSERT_TRUE(description_->UniqueDecals[3]->IsLoaded());
    EXPECT_FALSE(shell->PropertyBlock().HasProperty("_TextureLayer_0"));
    EXPECT_FALSE(shell->PropertyBlock().HasProperty("_TextureLayer_1"));
    EXPECT_FALSE(shell->PropertyBlock().HasProperty("_ColorLayer_0"));
}

// Adds two rim models as object files that load on demand. Their root name tells which model a
// wheel shows, and the part names its renderer so that paint can be checked.
class CarWheelModelTest : public CarSetupTest {
protected:
    void SetUp() override {
        CarSetupTest::SetUp();
        // The object files name their component types as text, so the types and the file loader
        // must be registered before a rim is loaded.
        RegisterVehicleTypes();
        Engine::SceneFiles::Register();
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(TempDir() / "content");
        for (const std::string name : {"Spoke", "Dish"}) {
            ASSERT_TRUE(Engine::Files::WriteAtomic(
                TempDir() / "content" / "Prefabs" / (name + ".object"),
                R"({"name":")" + name +
                    R"(","components":[{"type":"BodyCarPart","RendererForChangeColor":["Rim_LOD0"]}],
                    "children":[{"name":"Rim_LOD0","components":[{"type":"MeshRenderer"}]}]})"));
        }
    }
    void TearDown() override {
        // Takes out the global scene loader that registration put in, so that later tests do not
        // run with it.
        Engine::SceneManager::SetSceneFileLoader({});
        Engine::Assets::ClearCache();
        CarSetupTest::TearDown();
    }

    // Each call makes a description with its own asset reference. Two of them with one name are
    // different selections that share the loaded model.
    static std::shared_ptr<WheelDescription> Rim(const std::string& name) {
        auto rim = Part<WheelDescription>();
        rim->AssetRef = GameObjectAssetRef("Prefabs/" + name + ".object");
        return rim;
    }
    static std::string Shown(const Wheel& wheel) {
        const BodyCarPart* rim = wheel.BodyCarPart.Get();
        return rim ? rim->GetGameObject().Name() : "";
    }
};

TEST_F(CarWheelModelTest, OnlyTheWheelStillSelectedIsShownAndItTakesTheWheelPaint) {
    CarController& car = BuildCar();
    const ColorData graphite(HSVColor(0.6f, 0.2f, 0.3f), 0.7f, 0.9f);
    // Set before any rim exists: the car has to remember the paint and apply it when the model
    // arrives.
    car.SetWheelsColor(graphite);
    // The dish model stays loaded elsewhere, so a request for it finishes before the spoke model's load.
    auto held = Rim("Dish");
    const auto preload = held->AssetRef.Load();
    RunFrames(3);
    ASSERT_TRUE(preload.Succeeded() && preload.Result());

    const auto spoke = Rim("Spoke");
    const auto dish = Rim("Dish");
    car.SetWheelPart(spoke);
    car.SetWheelPart(dish);
    RunFrames(5);
    // Without this check the test could pass just because the first model never loaded.
    ASSERT_TRUE(spoke->AssetRef.Result()) << "the spoke model did arrive";
    EXPECT_EQ(car.SelectedWheels, dish);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Shown(*car.Wheels[i]), "Dish") << i;
        const BodyCarPart* rim = car.Wheels[i]->BodyCarPart.Get();
        ASSERT_TRUE(rim);
        EXPECT_EQ(rim->RendererForChangeColor[0]->PropertyBlock().GetColor("_BaseColor"), graphite.C.ToRGB());
    }

    // A wheel lost while its model loads: the car keeps the models it has.
    Engine::Destroy(car.Wheels[3]->GetGameObject());
    // All wheels change together or not at all: with one wheel gone, the three that remain keep
    // the dish instead of ending up with mixed rims.
    car.SetWheelPart(spoke);
    RunFrames(5);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Shown(*car.Wheels[i]), "Dish") << i;
    }
    // No wheel at all (an empty wheel list): nothing changes.
    car.SetWheelPart(nullptr);
    // The selection had already moved to the spoke although the wheels still show the dish; a null
    // request leaves it there.
    EXPECT_EQ(car.SelectedWheels, spoke);
}

}  // namespace
