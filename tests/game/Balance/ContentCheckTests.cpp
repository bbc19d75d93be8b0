// The shipped content against the rules the game logic imposes on it.

#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TechnicalParts.h"
#include "game/Balance/VisualSettings.h"
#include "game/localization/LC.h"
#include "game/race/ai/AIConfigs.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

namespace Tarvik {
namespace {

// Loads the shipped settings anew for each test, after the base fixture has done its own set-up. A
// failure here usually points at the content, so the messages name the asset or the car.
class ContentCheckTest : public Testing::BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        LoadShippedSettings();
    }
    // Returns the settings' own list, not a copy, so the reference is good only while those
    // settings stay loaded.
    static const std::vector<std::shared_ptr<CarDescription>>& Cars() {
        return B::GameSettings().AvailableCars;
    }
};

TEST_F(ContentCheckTest, CarsAreNamedAfterTheirAssetAndNoNameHoldsAnother) {
    ASSERT_FALSE(Cars().empty());
    for (const auto& car : Cars()) {
        ASSERT_TRUE(car);
        EXPECT_EQ(car->Name(), car->CarName) << car->Address();
        // Every ordered pair is visited, so containment is found in both directions. For example,
        // "Nova" and "NovaGT" would fail when "Nova" is the outer car. Equal names fail too, as
        // does an empty one as soon as there is a second car.
        for (const auto& other : Cars()) {
            if (other != car) {
                EXPECT_EQ(other->CarName.find(car->CarName), std::string::npos)
                    << other->CarName << " contains " << car->CarName;
            }
        }
    }
}

// Building a config from a car's name records the default wheels and the first drive type as
// bought without asking for a price, so content that put a price on them would be given away.
TEST_F(ContentCheckTest, WhatANewCarComesWithIsFree) {
    for (const auto& car : Cars()) {
        SCOPED_TRACE(car->CarName);
        ASSERT_FALSE(car->Bodies.empty());
        EXPECT_EQ(car->Bodies.front().UnlockConfig.UnlockType, UnlockType::Free);
        const auto& wheels = car->GetAllWheels();
        // Both ends are asserted before the index is used. The size is cast to int because
        // comparing a negative index with an unsigned size would turn it into a huge number.
        ASSERT_GE(car->DefaultWheelIndex, 0);
        ASSERT_LT(car->DefaultWheelIndex, static_cast<int>(wheels.size()));
        EXPECT_EQ(wheels[car->DefaultWheelIndex]->UnlockConfig.UnlockType, UnlockType::Free);
        ASSERT_TRUE(car->TechnicalParts);
        const auto& driveTypes = car->TechnicalParts->DriveTypes;
        ASSERT_FALSE(driveTypes.empty());
        ASSERT_TRUE(driveTypes.front());
        EXPECT_EQ(driveTypes.front()->UnlockConfig.UnlockType, UnlockType::Free);
        EXPECT_EQ(car->DefaultDecals.size(), 5u);
        for (TechTag tag : B::CarTuningSettings().TechTagList()) {
            // Drive types are kept in a list of their own, checked above, and are not found
            // through GetPart. Any other part that is missing would make the constructor of a new
            // car's config log an error.
            if (tag != TechTag::driveType) {
                EXPECT_TRUE(car->TechnicalParts->GetPart(tag)) << ToString(tag);
            }
        }
    }
}

// Every pair of minimum and maximum curves of a part, named for the message.
std::vector<std::tuple<std::string, const Engine::AnimationCurve*, const Engine::AnimationCurve*>> CurvePairs(
    const TechnicalPartDescription& part) {
    // The result points into the part, so the part must outlive it. The actual type of the part
    // decides which curves are listed; a part of any other type gives an empty list and passes
    // unchecked. A new pair of curves has to be added here to be covered.
    std::vector<std::tuple<std::string, const Engine::AnimationCurve*, const Engine::AnimationCurve*>> pairs;
    if (auto engine = dynamic_cast<const EngineDescription*>(&part)) {
        pairs.emplace_back("MotorTorqueFromRpmCurve", &engine->MinEngineConfig.MotorTorqueFromRpmCurve,
                           &engine->MaxEngineConfig.MotorTorqueFromRpmCurve);
    } else if (auto gearbox = dynamic_cast<const GearboxDescription*>(&part)) {
        pairs.emplace_back("TorqueToWheelsCurve", &gearbox->MinGearboxConfig.TorqueToWheelsCurve,
                           &gearbox->MaxGearboxConfig.TorqueToWheelsCurve);
    } else if (auto suspension = dynamic_cast<const SuspensionDescription*>(&part)) {
        const auto& a = suspension->MinSteerConfig;
        const auto& b = suspension->MaxSteerConfig;
        pairs = {{"SteerLimitCurve", &a.SteerLimitCurve, &b.SteerLimitCurve},
                 {"SteerChangeSpeed", &a.SteerChangeSpeed, &b.SteerChangeSpeed},
                 {"SteerChangeSpeedToVelocity", &a.SteerChangeSpeedToVelocity, &b.SteerChangeSpeedToVelocity},
                 {"SteerChangeSpeedFromVelocity", &a.SteerChangeSpeedFromVelocity,
                  &b.SteerChangeSpeedFromVelocity},
                 {"ChangeSpeedHorizontal", &a.ChangeSpeedHorizontal, &b.ChangeSpeedHorizontal},
                 {"HelpWhenChangeAngle", &a.HelpWhenChangeAngle, &b.HelpWhenChangeAngle},
                 {"HandBrakeAngularHelpCurve", &a.HandBrakeAngularHelpCurve, &b.HandBrakeAngularHelpCurve},
                 {"DriftResistanceCurve", &a.DriftResistanceCurve, &b.DriftResistanceCurve},
                 {"StiffnessForceCurve", &a.StiffnessForceCurve, &b.StiffnessForceCurve},
                 {"StiffnessDependingCurve", &a.StiffnessDependingCurve, &b.StiffnessDependingCurve}};
    }
    return pairs;
}

TEST_F(ContentCheckTest, PairedCurvesHaveEqualKeyCounts) {
    for (const auto& car : Cars()) {
        const TechnicalPartList& list = *car->TechnicalParts;
        // This is a copy, so adding the suspensions below does not change the settings. Each of
        // the four vehicle types can bring its own suspension, which the general list does not
        // hold.
        std::vector<std::shared_ptr<TechnicalPartDescription>> parts = list.Parts;
        for (const UniquePartsForType* set :
             {&list.RaceParts, &list.RallyParts, &list.SUVParts, &list.DriftParts}) {
            parts.push_back(set->Suspension);
        }
        for (const auto& part : parts) {
            // A car need not have parts for every vehicle type, so an absent suspension is no
            // error here.
            if (!part) {
                continue;
            }
            for (const auto& [name, min, max] : CurvePairs(*part)) {
                // Only the number of keys is compared: five keys against four fails, while
                // different times or values are accepted.
                EXPECT_EQ(min->Length(), max->Length()) << part->Address() << ": " << name;
            }
        }
    }
    // The computer drivers have one such pair as well, between the easiest and the hardest
    // setting.
    const auto& ai = B::AISettings();
    EXPECT_EQ(ai.MinDifficulty.PrecentPowerDistanceTrack.Length(),
              ai.MaxDifficulty.PrecentPowerDistanceTrack.Length());
}

TEST_F(ContentCheckTest, GroupsAreDistinctAndTheirEventsCanBeRaced) {
    const auto& groups = B::GameSettings().AvailableTracks;
    ASSERT_FALSE(groups.empty());
    std::set<std::string> names;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& group = groups[g];
        SCOPED_TRACE(group.GroupNameID);
        // insert reports false in its second member when the name is already in the set, which is
        // how a repeated name is found.
        EXPECT_TRUE(names.insert(group.GroupNameID).second) << "two groups are named " << group.GroupNameID;
        ASSERT_TRUE(group.Tracks && !group.Tracks->empty());
        for (const TrackData& track : *group.Tracks) {
            ASSERT_TRUE(track.Track);
            const RaceTag kind = track.RaceType();
            // Events that never finish earn no points: only the first, one-award group may hold them.
            if (kind == RaceTag::free || kind == RaceTag::drag || kind == RaceTag::time) {
                EXPECT_EQ(g, 0u) << track.Track->Address();
            }
            if (track.PreselectedCar) {
                // In an event with lent cars the two players must not be given the same entry of
                // the list.
                EXPECT_NE(track.PlayerCarIndex, track.Player2CarIndex) << track.Track->Address();
            }
            // One and the same car has to meet both conditions: parts for the vehicle type, and a
            // power range that includes the group's minimum level. A range of 10 to 70 fits a
            // group at 40 but not one at 80.
            bool someCarFits = false;
            for (const auto& car : Cars()) {
                someCarFits = someCarFits || (car->TechnicalParts->HasPartsForType(track.VehicleType()) &&
                                              car->MinPowerLevel <= group.MinTechLevel &&
                                              group.MinTechLevel <= car->MaxPowerLevel);
            }
            EXPECT_TRUE(someCarFits) << track.Track->Address() << " as " << ToString(track.VehicleType());
        }
    }
    // The first group is an open day: one award for any win, and it begins with a race in lent cars.
    const auto& first = groups.front();
    EXPECT_TRUE(first.OnlyOneAward);
    EXPECT_GT(first.AwardForAnyTrack, 0);
    EXPECT_TRUE(first.Tracks->front().PreselectedCar);
    EXPECT_EQ(first.Tracks->front().RaceType(), RaceTag::race);
    EXPECT_GE(first.Tracks->front().PreselectedCarsConfigs.size(), 2u);
    for (std::size_t g = 1; g < groups.size(); ++g)
        EXPECT_FALSE(groups[g].OnlyOneAward) << groups[g].GroupNameID;
    EXPECT_EQ(B::LayerSettings().CarLayer.value, 8);
}

// A player who wins every event it can enter, and buys the cheapest car of a vehicle type it lacks as soon as
// its money pays for it, opens every group: it is never left without a way on. Its first drive type is within
// the starting money.
TEST_F(ContentCheckTest, AWinningPlayerCanAlwaysPayForAWayOn) {
    const auto& settings = B::GameSettings();
    std::int64_t money = settings.StartMoney;
    // Starts with the cars that are free, which is what a new player owns. Names serve as keys,
    // which works because no two cars share one.
    std::set<std::string> owned;
    for (const auto& car : Cars()) {
        if (car->UnlockConfig.UnlockType == UnlockType::Free)
            owned.insert(car->CarName);
    }
    ASSERT_FALSE(owned.empty());
    // Starting from the largest int means that finding no priced drive type at all also fails the
    // comparison below, as long as the starting money is under that value.
    int cheapestDrive = std::numeric_limits<int>::max();
    for (const auto& car : Cars()) {
        if (!owned.contains(car->CarName))
            continue;
        for (const auto& drive : car->TechnicalParts->DriveTypes) {
            if (drive->UnlockConfig.UnlockType == UnlockType::Price)
                cheapestDrive = std::min(cheapestDrive, drive->UnlockConfig.GetPriceForCar(car.get()));
        }
    }
    EXPECT_LE(cheapestDrive, settings.StartMoney)
        << "no drive type of a first car is within the starting money";

    // owned is captured by reference, so a car bought later in the run counts from then on. A car
    // without a prefab asset cannot be driven and does not count even if it is owned.
    const auto enters = [&](VehicleTag type) {
        for (const auto& car : Cars()) {
            if (owned.contains(car->CarName) && car->CarPrefab.HasAsset() &&
                car->TechnicalParts->HasPartsForType(type))
                return true;
        }
        return false;
    };
    // Groups are played in their listed order. Money and cars carry over from one group to the
    // next, while points start again at zero, so a high price early on can close a later group.
    for (const auto& group : settings.AvailableTracks) {
        SCOPED_TRACE(group.GroupNameID);
        int points = 0;
        bool awarded = false;
        for (const TrackData& track : *group.Tracks) {
            // Only races and drift events are played for points. The other kinds are skipped, but
            // they still count towards the maximum below.
            if (track.RaceType() != RaceTag::race && track.RaceType() != RaceTag::drift)
                continue;
            if (!track.PreselectedCar && !enters(track.VehicleType())) {
                // The car bought is the cheapest that fits this vehicle type, at most one per
                // event and only when nothing owned fits. If the money does not reach for it, no
                // other fitting car would be cheaper.
                std::shared_ptr<CarDescription> cheapest;
                for (const auto& car : Cars()) {
                    if (!owned.contains(car->CarName) && car->CarPrefab.HasAsset() &&
                        car->TechnicalParts->HasPartsForType(track.VehicleType()) &&
                        (!cheapest || car->UnlockConfig.Price < cheapest->UnlockConfig.Price))
                        cheapest = car;
                }
                if (cheapest && cheapest->UnlockConfig.Price <= money) {
                    money -= cheapest->UnlockConfig.Price;
                    owned.insert(cheapest->CarName);
                }
            }
            // Asked again because the purchase may not have happened. An event passed over here is
            // not tried a second time, even if a later win would pay for the car.
            if (!track.PreselectedCar && !enters(track.VehicleType()))
                continue;
            points += 3;
            // A first win pays double; a one-award group pays once.
            if (!group.OnlyOneAward)
                money += 2 * settings.GetMoneyForTrack(track, group);
            else if (!awarded)
                money += group.AwardForAnyTrack;
            awarded = true;
        }
        // Every event of the group counts with three points. A group of ten has 30, so at least 21
        // points, or seven wins, are needed; the one-award group needs a single win.
        const int maxPoints = 3 * static_cast<int>(group.Tracks->size());
        if (group.OnlyOneAward) {
            EXPECT_GT(points, 0) << "no event of the open day can be won";
        } else {
            EXPECT_GE(static_cast<float>(points), 0.7f * static_cast<float>(maxPoints))
                << "the cars within reach win " << points << " of " << maxPoints << " points, with $"
                << money;
        }
    }
}

TEST_F(ContentCheckTest, TwelveNamedComputerDriversHaveLooksOfTheirOwn) {
    const auto& drivers = B::VisualSettings().AIs;
    EXPECT_EQ(drivers.size(), 12u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        const auto& driver = drivers[i];
        SCOPED_TRACE(driver.AiName);
        EXPECT_FALSE(driver.AiName.empty());
        EXPECT_TRUE(names.insert(driver.AiName).second) << "two drivers are named " << driver.AiName;
        ASSERT_FALSE(driver.VisualTunings.empty());
        for (const auto& look : driver.VisualTunings)
            EXPECT_EQ(look.Decals.size(), static_cast<std::size_t>(CarDescription::DecalSlots));
        // Comparing with the earlier drivers only covers each pair once. What counts is the car
        // colour of the first look; later looks may repeat a colour.
        for (std::size_t j = 0; j < i; ++j) {
            if (!drivers[j].VisualTunings.empty()) {
                EXPECT_FALSE(drivers[j].VisualTunings.front().CarColor ==
                             driver.VisualTunings.front().CarColor)
                    << drivers[j].AiName << " looks the same";
            }
        }
    }
}

TEST_F(ContentCheckTest, EveryTextIdTheContentNamesHasATextInEveryLanguage) {
    std::string error;
    ASSERT_TRUE(LC::Init(&error)) << error;
    // A set, because the same ID may be named in several places. Everything is collected first, so
    // that each language is checked against the same list. Content that names texts in a new place
    // must be added here.
    std::set<std::string> ids;
    for (const auto& group : B::GameSettings().AvailableTracks) {
        ids.insert(group.GroupNameID);
        for (const TrackData& track : *group.Tracks)
            ids.insert(track.TrackNameID());
    }
    const auto& visuals = B::VisualSettings();
    for (const auto& info : visuals.BodyPartsInfo)
        ids.insert(info.NameID);
    for (const auto& info : visuals.TechPartsInfo)
        ids.insert(info.PartDescID);
    for (const auto& info : visuals.DecalsInfo)
        ids.insert(info.NameID);
    for (const auto& car : Cars()) {
        for (const auto& decal : car->GetAllDecals())
            ids.insert(decal->NameID());
    }
    for (TechTag tag : B::CarTuningSettings().TechTagList())
        ids.insert(std::string(ToString(tag)));
    for (const auto& language : LC::Settings()->Languages)
        ids.insert(language.IDKey);
    // An empty ID means that no text is asked for, so it must not be reported as missing.
    ids.erase("");

    // The texts and the language keys are two lists matched by position; the loop below uses one
    // index for both.
    ASSERT_EQ(LC::Languages().size(), LC::LanguagesKeys().size());
    for (std::size_t column = 0; column < LC::Languages().size(); ++column) {
        const auto& texts = LC::Languages()[column];
        for (const std::string& id : ids) {
            const auto found = texts.find(id);
            EXPECT_TRUE(found != texts.end() && !found->second.empty())
                << id << " has no text in " << LC::LanguagesKeys()[column];
        }
        // The series are told apart by name in every language.
        std::set<std::string> groupNames;
        // Group IDs are already known to differ, but two IDs could still be translated to the same
        // words. A group without a text is passed over here, since the loop above has reported it.
        for (const auto& group : B::GameSettings().AvailableTracks) {
            const auto found = texts.find(group.GroupNameID);
            if (found != texts.end()) {
                EXPECT_TRUE(groupNames.insert(found->second).second)
                    << found->second << " names two groups in " << LC::LanguagesKeys()[column];
            }
        }
    }
    // The language tables do not belong to the fixture, so they are dropped here rather than left
    // for the next test.
    LC::Reset();
}

TEST_F(ContentCheckTest, LentCarsFitTheirCarsAndEveryBalanceFileLoads) {
    for (const auto& group : B::GameSettings().AvailableTracks) {
        for (const TrackData& track : *group.Tracks) {
            for (const auto& lent : track.PreselectedCarsConfigs) {
                ASSERT_TRUE(lent);
                // A copy, because RepairLoaded changes the config it is called on and the loaded
                // asset should stay as it is.
                CarConfig config = lent->CarConfig;
                // This has to be checked along with the repair: RepairLoaded also returns false
                // for a car it does not know, so a misspelt name would otherwise pass as a config
                // with nothing to mend.
                EXPECT_EQ(B::GameSettings().GetDescription(config.CarName)->CarName, config.CarName);
                EXPECT_FALSE(config.RepairLoaded()) << lent->Address();
            }
            if (track.PreselectedCar) {
                const int count = static_cast<int>(track.PreselectedCarsConfigs.size());
                // The valid indices end one below the count: with two lent cars only 0 and 1 are
                // allowed.
                EXPECT_LT(track.PlayerCarIndex, count);
                EXPECT_LT(track.Player2CarIndex, count);
            }
        }
    }

    // Files no setting refers to yet must load too: content is added before it is listed. The computer
    // drivers' tuning registers with the race types.
    RegisterAIConfigTypes();
    const std::filesystem::path root = Engine::Assets::ContentRoot();
    std::vector<std::string> addresses;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(root / "Assets/Velmora_Assets/Balance")) {
        if (entry.path().extension() == ".asset") {
            // Addresses are relative to the content root and use forward slashes on every
            // platform, which generic_string provides.
            addresses.push_back(std::filesystem::relative(entry.path(), root).generic_string());
        }
    }
    // The order in which a directory is walked is not specified. Sorting makes the files load, and
    // fail, in the same order on every machine.
    std::sort(addresses.begin(), addresses.end());
    // Guards against a loop that passes because it found little or nothing, for instance after the
    // folder has moved.
    EXPECT_GT(addresses.size(), 100u);
    for (const std::string& address : addresses) {
        std::string error;
        EXPECT_TRUE(Engine::Assets::LoadAsset(address, "", error)) << error;
    }
}

}  // namespace
}  // namespace Tarvik
