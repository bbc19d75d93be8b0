/*
 * Checks how a car's configuration is stored, read back and repaired, and what building one from a
 * car's name records as bought. Some tests work on a small description built in memory, others on
 * the shipped settings, which must be loaded before a car can be looked up by name. The JSON text
 * is the common ground: a config is written, the text is altered, and reading it back gives the
 * damaged state that RepairLoaded has to mend. The tests that expect purchases also start a fresh
 * progress first, because the constructor writes into that shared state.
 */
#include "engine/storage/Json.h"
#include "game/Balance/CarConfig.h"
#include "game/Balance/CarDescription.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

class CarConfigTest : public Testing::BalanceTest {
protected:
    // The description has only a name and two level ranges, with no bodies, wheels or technical
    // parts. Tests that need those lists load the shipped settings instead.
    static std::shared_ptr<CarDescription> Car(int minPower, int maxPower, int minControl, int maxControl) {
        auto car = std::make_shared<CarDescription>();
        car->CarName = "Testa";
        car->MinPowerLevel = minPower;
        car->MaxPowerLevel = maxPower;
        car->MinControlLevel = minControl;
        car->MaxControlLevel = maxControl;
        return car;
    }
    // EXPECT is used here and in Replace because the ASSERT macros return without a value, which a
    // function with a result does not allow. After a failed read the test goes on with whatever
    // was filled in.
    static CarConfig Read(const std::string& text) {
        CarConfig config;
        const auto result = Engine::Json::Read(text, config);
        EXPECT_TRUE(result) << result.FirstError();
        return config;
    }
    // Changes the first match only, so the pattern must be long enough to be unique. A pattern
    // that is not found fails the test and gives the text back unchanged, since replacing at npos
    // would throw.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
};

// One decal slot exactly as the writer prints it. It serves both to build expected text and to
// find slots in written text, so it must match character for character.
constexpr const char* DefaultSlot = R"({"DID":0,"CD":{"C":{"H":0,"S":0,"B":255},"G":0.5,"M":0}})";

TEST_F(CarConfigTest, FileFormHasItsKeysInOrderAndReadsBack) {
    // Power and control are asked for as 1 but written as 20 and 10, the minimums of this car. The
    // free level stays 1, and the 3 passed last does not appear: the value under key 1024 is 0.
    const CarConfig config(Car(20, 80, 10, 60), 0, 1, 1, 1, 3);
    std::string slots;
    for (int i = 0; i < 5; ++i) {
        slots += (i ? "," : "") + std::string(DefaultSlot);
    }
    // The two lists are matched by position: four power parts, three control parts, three free
    // parts, then the drive type under 1024. Key order is part of the expectation because the
    // whole text is compared.
    const std::string expected =
        R"({"CarName":"Testa","BodyPartsIndex":0,"SelectedWheelsIndex":-1,)"
        R"("CarColor":{"C":{"H":0,"S":0,"B":255},"G":0.5,"M":0},"_Decals":[)" +
        slots +
        R"(],"TechnicalPartsLevels":{"KeysList":[1,4,2,16,128,512,256,8,32,64,1024],)"
        R"("ValuesList":[20,20,20,20,10,10,10,1,1,1,0]},"m_GripD":0,"m_GripR":100,"m_ABS":100,"m_TCS":50,)"
        R"("m_SysHeight":50,"m_AxisPrecent":50,"m_FCamber":0,"m_RCamber":0,)"
        R"("WheelColor":{"C":{"H":0,"S":0,"B":255},"G":0.5,"M":0}})";
    CarConfig copy = config;
    const std::string text = Engine::Json::Write(copy);
    EXPECT_EQ(text, expected);

    CarConfig back = Read(text);
    // Writing what was read must give the same text again, so no field may be lost or changed on
    // the way.
    EXPECT_EQ(Engine::Json::Write(back), expected);
    EXPECT_EQ(back.GetTechnicalPartsLevel(TechTag::brakes), 10);
    // Reading starts from zeros; unknown keys are ignored.
    CarConfig sparse = Read(R"({"CarName":"Testa","Later":1})");
    // The config written above has a rear grip of 100, so a 0 here shows that a missing key does
    // not fall back to the constructor's value.
    EXPECT_EQ(sparse.GripR(), 0);
    EXPECT_FALSE(sparse.TechnicalPartsLevels.has_value());
}

TEST_F(CarConfigTest, TuningValuesAreWholePercentRoundedHalfToEven) {
    CarConfig config;
    // 0.333 is 33.3 percent and is kept as 33. 0.125 is 12.5 percent, exactly between two whole
    // numbers, and goes to the even 12 where rounding half up would give 13.
    config.SetGripD(0.333f);
    config.SetGripR(0.125f);
    config.SetTCS(0.33f);
    config.SetABS(-2);
    EXPECT_FLOAT_EQ(config.GripD(), 0.33f);
    EXPECT_FLOAT_EQ(config.GripR(), 0.12f);
    EXPECT_FLOAT_EQ(config.TCS(), 0.33f);
    EXPECT_EQ(config.ABS(), 0);  // never wraps round the byte
}

TEST_F(CarConfigTest, LevelsAreStoredClampedAndMappedToSteps) {
    CarConfig config(Car(30, 70, 10, 60), 0, 1, 1, 1, 0);
    // The limit is applied when the level is set: 90 is above the maximum of 70, so 70 is what
    // reads back.
    config.SetTechnicalPartsLevel(TechTag::engine, 90);
    EXPECT_EQ(config.GetTechnicalPartsLevel(TechTag::engine), 70);
    config.SetTechnicalPartsLevel(TechTag::driveType, 2);
    EXPECT_EQ(config.GetTechnicalPartsLevel(TechTag::driveType), 2);
    // The range of 30 to 70 is divided into steps 10 levels apart, numbered from 0: level 50 is 20
    // above the minimum and so step 2, and the maximum is step 4.
    for (auto [level, step] : {std::pair{30, 0}, {50, 2}, {70, 4}}) {
        config.SetTechnicalPartsLevel(TechTag::turbo, level);
        EXPECT_EQ(config.GetTechnicalPartsIndex(TechTag::turbo), step) << level;
    }
    config.SetTechnicalPartsLevel(TechTag::turbo, 50);
    // The result is a hundredth of the level. Here that equals the position within 30 to 70, so
    // this case alone cannot tell the two apart; the -1 in the next test can.
    EXPECT_FLOAT_EQ(config.GetTechnicalPartsLerpLevel(TechTag::turbo), 0.5f);

    // With true as the last argument the levels are stored as given, even outside the car's range;
    // with false power and control are clamped again, 200 to 70 and 0 to 10. The drive type
    // belongs to none of the three groups and keeps its 2.
    config.SetTechnicalPartsLevelForAll(200, 0, 150, true);
    EXPECT_EQ(config.GetTechnicalPartsLevel(TechTag::gearbox), 200);
    EXPECT_EQ(config.GetTechnicalPartsLevel(TechTag::tires), 0);
    EXPECT_EQ(config.GetTechnicalPartsLevel(TechTag::mass), 150);
    EXPECT_EQ(config.GetTechnicalPartsLevel(TechTag::driveType), 2);
    config.SetTechnicalPartsLevelForAll(200, 0, 150, false);
    EXPECT_EQ(config.GetTechnicalPartsLevel(TechTag::gearbox), 70);
    EXPECT_EQ(config.GetTechnicalPartsLevel(TechTag::tires), 10);

    // Four different power levels show that all four parts count and that the fraction is dropped:
    // 40 + 41 + 42 + 43 is 166, a quarter of that is 41.5, and 41 is returned.
    config.SetTechnicalPartsLevel(TechTag::engine, 40);
    config.SetTechnicalPartsLevel(TechTag::turbo, 41);
    config.SetTechnicalPartsLevel(TechTag::ecu, 42);
    config.SetTechnicalPartsLevel(TechTag::gearbox, 43);
    int power = 0;
    int control = 0;
    int free = 0;
    config.GetAVGTechnicalPartsLevel(power, control, free);
    EXPECT_EQ(power, 41);
    EXPECT_EQ(control, 10);
    EXPECT_EQ(free, 150);
}

TEST_F(CarConfigTest, MissingLevelsReadAsTheyAreStored) {
    // An empty config has no description to take a minimum from, so a missing level reads as 0.
    CarConfig empty = CarConfig::Empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.CarDescription(), nullptr);
    EXPECT_EQ(empty.GetTechnicalPartsLevel(TechTag::engine), 0);

    LoadShippedSettings();
    // No dictionary: the lowest level of each group (Kitsura's power range starts at 10).
    CarConfig noLevels = Read(R"({"CarName":"Kitsura"})");
    EXPECT_EQ(noLevels.GetTechnicalPartsLevel(TechTag::engine), 10);
    EXPECT_EQ(noLevels.GetTechnicalPartsLevel(TechTag::clutch), 1);
    EXPECT_EQ(noLevels.GetTechnicalPartsLevel(TechTag::driveType), 0);
    // Setting one level keeps the others at what they read; setting all reaches every part.
    CarConfig one = noLevels;
    // The first write has to create the dictionary. If it held the engine alone, the turbo would
    // then read as -1 instead of 10, as the partial dictionary below shows.
    one.SetTechnicalPartsLevel(TechTag::engine, 50);
    EXPECT_EQ(one.GetTechnicalPartsLevel(TechTag::engine), 50);
    EXPECT_EQ(one.GetTechnicalPartsLevel(TechTag::turbo), 10);
    EXPECT_EQ(one.GetTechnicalPartsLevel(TechTag::mass), 1);
    EXPECT_EQ(one.GetTechnicalPartsLevel(TechTag::driveType), 0);
    CarConfig all = noLevels;
    all.SetTechnicalPartsLevelForAll(40, 30, 20, false);
    EXPECT_EQ(all.GetTechnicalPartsLevel(TechTag::gearbox), 40);
    EXPECT_EQ(all.GetTechnicalPartsLevel(TechTag::tires), 30);
    EXPECT_EQ(all.GetTechnicalPartsLevel(TechTag::clutch), 20);
    EXPECT_EQ(all.GetTechnicalPartsLevel(TechTag::driveType), 0);
    // A dictionary without the tag: -1, so the part runs on its minimum.
    CarConfig partial =
        Read(R"({"CarName":"Kitsura","TechnicalPartsLevels":{"KeysList":[1],"ValuesList":[33]}})");
    EXPECT_EQ(partial.GetTechnicalPartsLevel(TechTag::engine), 33);
    EXPECT_EQ(partial.GetTechnicalPartsLevel(TechTag::turbo), -1);
    EXPECT_FLOAT_EQ(partial.GetTechnicalPartsLerpLevel(TechTag::turbo), -0.01f);
}

TEST_F(CarConfigTest, LoadingResetsWhatWouldReadOutsideTheCarsLists) {
    LoadShippedSettings();  // Kitsura: two bodies, four wheels, one drive type, power and control from 10
    // Each value differs from what a repair would put in its place, body 1 and wheels 3 against 0,
    // levels of 40 against the minimums, so a reset cannot be mistaken for the old value.
    CarConfig valid = CarConfig(B::GameSettings().GetDescription("Kitsura"), 1, 40, 40, 40, 0);
    valid.SelectedWheelsIndex = 3;
    const std::string good = Engine::Json::Write(valid);

    // One kind of damage: a name for the failure message, the altered text, and the check to run
    // after the repair.
    struct Case {
        const char* what;
        std::string text;
        std::function<void(const CarConfig&)> check;
    };
    // A wheel index of 4 is the first one past the four wheels. The missing drive type is cut from
    // both lists, leaving ten keys and ten values, so that it is not taken for the unequal case.
    // That case has nine values for eleven keys, and every level then goes back to its minimum
    // because the pairs can no longer be relied on.
    const std::vector<Case> cases = {
        {"body beyond the list", Replace(good, R"("BodyPartsIndex":1)", R"("BodyPartsIndex":7)"),
         [](const CarConfig& c) { EXPECT_EQ(c.BodyPartsIndex, 0); }},
        {"negative body", Replace(good, R"("BodyPartsIndex":1)", R"("BodyPartsIndex":-1)"),
         [](const CarConfig& c) { EXPECT_EQ(c.BodyPartsIndex, 0); }},
        {"negative wheels", Replace(good, R"("SelectedWheelsIndex":3)", R"("SelectedWheelsIndex":-1)"),
         [](const CarConfig& c) { EXPECT_EQ(c.SelectedWheelsIndex, 0); }},
        {"wheels beyond the list", Replace(good, R"("SelectedWheelsIndex":3)", R"("SelectedWheelsIndex":4)"),
         [](const CarConfig& c) { EXPECT_EQ(c.SelectedWheelsIndex, 0); }},
        {"drive type beyond the list", Replace(good, "40,40,40,0]", "40,40,40,3]"),
         [](const CarConfig& c) { EXPECT_EQ(c.GetTechnicalPartsLevel(TechTag::driveType), 0); }},
        {"drive type missing", Replace(Replace(good, ",1024]", "]"), ",40,40,40,0]", ",40,40,40]"),
         [](const CarConfig& c) { EXPECT_EQ(c.GetTechnicalPartsLevel(TechTag::driveType), 0); }},
        {"level lists of unequal length", Replace(good, ",40,40,40,0]", ",40,40]"),
         [](const CarConfig& c) {
             EXPECT_EQ(c.TechnicalPartsLevels->Values().size(), 11u);
             EXPECT_EQ(c.GetTechnicalPartsLevel(TechTag::engine), 10);
             EXPECT_EQ(c.GetTechnicalPartsLevel(TechTag::mass), 1);
         }},
        {"three decal slots", Replace(good, std::string(",") + DefaultSlot + "," + DefaultSlot + "]", "]"),
         [](const CarConfig& c) { EXPECT_EQ(c.Decals().size(), 5u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is read before the log capture starts, so the single expected warning comes
        // from the repair. The second call must find nothing to do, which shows that the repaired
        // values pass the same checks.
        CarConfig config = Read(c.text);
        Engine::LogCapture log;
        EXPECT_TRUE(config.RepairLoaded());
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Car config [Kitsura]"), 1);
        c.check(config);
        EXPECT_FALSE(config.RepairLoaded());  // nothing left to repair
    }

    // A car the game does not know is left as it is, not measured against the first car.
    CarConfig unknown =
        Read(Replace(Replace(good, "Kitsura", "Ghost"), R"("BodyPartsIndex":1)", R"("BodyPartsIndex":7)"));
    EXPECT_FALSE(unknown.RepairLoaded());
    EXPECT_EQ(unknown.BodyPartsIndex, 7);

    CarConfig untouched = Read(good);
    Engine::LogCapture log;
    EXPECT_FALSE(untouched.RepairLoaded());
    EXPECT_EQ(log.Messages().size(), 0u);
    EXPECT_EQ(Engine::Json::Write(untouched), good);
}

TEST_F(CarConfigTest, ANewCarRecordsItsDefaultWheelsAndFirstStepsAsBought) {
    LoadShippedSettings();
    StartFreshProgress();
    const auto kitsura = B::GameSettings().GetDescription("Kitsura");
    // The constructor looks the car up by name and records purchases as it runs, so the settings
    // and the progress have to be ready before this line.
    const CarConfig config("Kitsura");
    EXPECT_EQ(config.CarName, "Kitsura");
    EXPECT_EQ(config.CarDescription(), kitsura);
    EXPECT_EQ(config.SelectedWheelsIndex, kitsura->DefaultWheelIndex);
    EXPECT_TRUE(config.CarColor == kitsura->DefaultColor);
    EXPECT_TRUE(config.WheelColor == kitsura->DefaultWheelColor);
    EXPECT_EQ(config.GetTechnicalPartsLevel(TechTag::engine), kitsura->MinPowerLevel);
    EXPECT_EQ(config.GetTechnicalPartsLevel(TechTag::boost), 1);
    EXPECT_EQ(config.GripR(), 1);
    EXPECT_EQ(config.Decals().size(), 5u);

    const auto& bought = InstanceSDK::Progress.PurchasedItems->List;
    // The size is asserted first because the lines below index into the list. Wheels come first
    // and the drive type last; each entry is the car's name followed by the item's own ID, hence
    // the doubled name in the strings below.
    ASSERT_EQ(bought.size(), 12u);  // the wheels and one step of each of the eleven parts
    EXPECT_EQ(bought[0], "Kitsura" + kitsura->GetAllWheels()[kitsura->DefaultWheelIndex]->ID());
    EXPECT_TRUE(IsBought("KitsuraKitsura_Engine_Level_0"));
    EXPECT_TRUE(IsBought("KitsuraKitsura_Drive_RWD"));
    EXPECT_EQ(bought.back(), "KitsuraKitsura_Drive_RWD");
}

TEST_F(CarConfigTest, ANewCarSkipsWhatItsContentLacks) {
    LoadShippedSettings();
    StartFreshProgress();
    const auto kitsura = B::GameSettings().GetDescription("Kitsura");
    // The description is the shared object that the constructor will find by name, so changes made
    // through this pointer take effect there.
    kitsura->DefaultWheelIndex = -1;
    kitsura->TechnicalParts->DriveTypes = {nullptr};
    std::erase_if(kitsura->TechnicalParts->Parts,
                  [](const auto& part) { return part->Tag() == TechTag::brakes; });

    Engine::LogCapture log;
    const CarConfig config("Kitsura");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no default wheels"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no first drive type"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Parts for tag [brakes] not found"), 1);
    // Of the usual twelve records the wheels, the drive type and the brakes are missing. Each gap
    // is logged and skipped, and the other nine are still recorded.
    EXPECT_EQ(InstanceSDK::Progress.PurchasedItems->List.size(), 9u);
    EXPECT_FALSE(IsBought("KitsuraKitsura_Brakes_Level_0"));
}

TEST_F(CarConfigTest, AnUnknownCarKeepsTheDefaultsAndBuysNothing) {
    LoadShippedSettings();
    StartFreshProgress();
    Engine::LogCapture log;
    const CarConfig config("Nobody");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Car with name [Nobody] not found"), 1);
    EXPECT_EQ(config.CarName, "Nobody");
    EXPECT_EQ(config.SelectedWheelsIndex, 0);
    EXPECT_TRUE(InstanceSDK::Progress.PurchasedItems->List.empty());
}

TEST_F(CarConfigTest, NothingIsRecordedBeforeTheProgressHasLoaded) {
    LoadShippedSettings();
    Engine::LogCapture log;
    const CarConfig config("Kitsura");
    // One error for each record that was tried, the wheels and eleven parts. The failed attempts
    // must not create the list either.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Progress is not loaded"), 12);
    EXPECT_FALSE(InstanceSDK::Progress.PurchasedItems.has_value());
}

TEST_F(CarConfigTest, DecalsAreCopiedSlotBySlot) {
    CarConfig config(Car(1, 1, 1, 1), 0, 1, 1, 1, 0);
    DecalData flame;
    flame.DID = 5;
    const DecalData two[] = {flame, flame};
    // Two decals fill slots 0 and 1, and slot 2 keeps its empty decal. A shorter list is accepted
    // and leaves the remaining slots alone.
    config.SetDecals(two);
    EXPECT_EQ(config.Decals()[1].DID, 5);
    EXPECT_EQ(config.Decals()[2].DID, 0);
    CarConfig copy = config;  // a value: the copy's slots are its own
    copy.SetDecals(std::vector<DecalData>(1));
    EXPECT_EQ(config.Decals()[0].DID, 5);
}

}  // namespace
}  // namespace Tarvik
