// The shipped balance, loaded by its address as start-up loads it, gives the worked prices, rewards,
// points and part values.

#include "engine/math/Mathf.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/TechnicalParts.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

class ShippedSettingsTest : public Testing::BalanceTest {
protected:
    using TrackGroup = GameBalance::GameSettings::TrackGroup;

    // Each test starts from the shipped values and empty progress. Both matter: some tests change
    // a setting in place, and rewards and group points depend on the track records made so far.
    void SetUp() override {
        BalanceTest::SetUp();
        LoadShippedSettings();
        StartFreshProgress();
    }
    // The lookup falls back to the first car for an unknown name, so the name is compared to keep
    // a renamed car from being tested as another one.
    static std::shared_ptr<CarDescription> Car(const std::string& name) {
        auto car = B::GameSettings().GetDescription(name);
        EXPECT_EQ(car->CarName, name);
        return car;
    }
    template <class Part>
    static std::shared_ptr<Part> PartOf(const std::string& carName, TechTag tag) {
        // The cast gives null when the car has a part of another type under this tag, and the
        // check names the car and tag before a caller uses the pointer.
        auto part = std::dynamic_pointer_cast<Part>(Car(carName)->TechnicalParts->GetPart(tag));
        EXPECT_TRUE(part) << carName << " " << ToString(tag);
        return part;
    }
    // Levels are given on the power scale, not as step numbers, so a car's steps start at the
    // bottom of its own range.
    static std::vector<std::int32_t> StepPrices(const TechnicalPartDescription& part,
                                                const CarDescription& car,
                                                std::initializer_list<int> levels) {
        std::vector<std::int32_t> prices;
        for (int level : levels) {
            prices.push_back(part.GetTechnicalPartLevel(car, level).UnlockConfig.Price);
        }
        return prices;
    }
    // Stores a finished event the way progress keeps it. The group index is part of the record's
    // ID, so the same track in two groups has two records. Places has one entry for each
    // difficulty; when none are given, the place counts for difficulty 0 and the rest are filled
    // with 255.
    static void Record(int groupIndex, const TrackData& track, int place,
                       std::vector<std::int32_t> places = {}) {
        TrackStatsSav record;
        record.TrackID = std::to_string(groupIndex) + "_" + track.ID();
        record.Place = place;
        record.Places = places.empty() ? std::vector<std::int32_t>{place, 255, 255, 255, 255} : places;
        InstanceSDK::Progress.TracksRecordList->TracksRecords.push_back(record);
    }
    // Returned by reference on purpose: a copied group no longer finds its own index.
    static const TrackGroup& Group(int index) { return B::GameSettings().AvailableTracks.at(index); }
};

using Prices = std::vector<std::int32_t>;

TEST_F(ShippedSettingsTest, EngineStepsArePricedByTheTopOfTheCarsPowerRange) {
    // Solvenza's power range ends at 100: five steps from the engine base price of 45400.
    const auto solvenza = Car("Solvenza");
    const auto engine = PartOf<EngineDescription>("Solvenza", TechTag::engine);
    // The steps cost nought to four tenths of 45400, rounded to hundreds: 4540 becomes 4500, 9080
    // becomes 9100 and 18160 becomes 18200.
    EXPECT_EQ(StepPrices(*engine, *solvenza, {50, 62, 75, 88, 100}), (Prices{0, 4500, 9100, 13600, 18200}));
    const auto first = engine->GetTechnicalPartLevel(*solvenza, 50);
    EXPECT_EQ(first.UnlockConfig.UnlockType, UnlockType::Free);
    EXPECT_EQ(first.PartsID, "Solvenza_Engine_Level_0");

    // The same part on a car whose range ends at 50.
    auto half = std::make_shared<CarDescription>();
    half->MaxPowerLevel = 50;
    // Half the top of the range halves the prices before rounding: 2270 becomes 2300 and 9080
    // becomes 9100. Where the range starts plays no part.
    EXPECT_EQ(StepPrices(*engine, *half, {1, 13, 25, 38, 50}), (Prices{0, 2300, 4500, 6800, 9100}));

    // Bought per car, the step costs the car's multiple cut down to hundreds (Solvenza: 1.6).
    EXPECT_EQ(engine->GetTechnicalPartLevel(*solvenza, 100).GetPriceForCar(solvenza.get()), 29100);
    EXPECT_EQ(engine->GetTechnicalPartLevel(*solvenza, 100).GetPriceForCar(nullptr), 18200);
}

TEST_F(ShippedSettingsTest, RewardsFollowDistanceLapsAndKind) {
    auto& settings = B::GameSettings();
    EXPECT_EQ(settings.StartMoney, 7500);
    // This changes the loaded settings themselves, as the variable is a reference. A round rate
    // makes the rewards easy to follow: three laps of 2500 m are 7.5 km, or 750 before rounding.
    settings.MoneyForKM = 100;
    const TrackGroup& group = Group(1);
    // The expected sums hold only for a group that does not multiply its rewards, so the test
    // stops if the content changes that.
    ASSERT_FLOAT_EQ(group.AwardGroupMultiplier, 1);
    auto race = std::make_shared<TrackDescription>();
    race->TrackDistance = 2500;
    race->RaceType = RaceTag::race;
    // Copied from the race so that only the kind differs; the higher reward of 1100 then comes
    // from the drift alone, 750 times 1.5 being 1125.
    auto drift = std::make_shared<TrackDescription>(*race);
    drift->RaceType = RaceTag::drift;
    auto sprint = std::make_shared<TrackDescription>(*race);
    sprint->TrackDistance = 1250;
    const auto entry = [](std::shared_ptr<TrackDescription> track, int laps) {
        TrackData data;
        data.Track = std::move(track);
        data.LapsCount = laps;
        return data;
    };
    EXPECT_EQ(settings.GetMoneyForTrack(entry(race, 3), group), 800);
    EXPECT_EQ(settings.GetMoneyForTrack(entry(drift, 3), group), 1100);
    EXPECT_EQ(settings.GetMoneyForTrack(entry(sprint, 1), group), 100);
    // The shipped rate on a shipped event: 2350 m, five laps, 600 per kilometre; 7050 rounds up.
    settings.MoneyForKM = 600;
    EXPECT_EQ(settings.GetMoneyForTrack(group.Tracks->at(0), group), 7100);
}

// In such a group the reward is one fixed sum, whichever track is driven, and it is paid until the
// first win.
TEST_F(ShippedSettingsTest, AOneAwardGroupPaysUntilAnyOfItsTracksIsWon) {
    const TrackGroup& openDay = Group(0);
    ASSERT_TRUE(openDay.OnlyOneAward);
    const auto& tracks = *openDay.Tracks;
    const std::int32_t award = openDay.AwardForAnyTrack;
    EXPECT_GT(award, 0);
    EXPECT_EQ(B::GameSettings().GetMoneyForTrack(tracks[1], openDay), award);
    // A second place is on record but is no win, so the full award is still open and the group is
    // not completed.
    Record(0, tracks[2], 2);
    EXPECT_EQ(B::GameSettings().GetMoneyForTrack(tracks[1], openDay), award);
    EXPECT_FALSE(openDay.GroupCompleted());
    Record(0, tracks[3], 1);
    // The win was on another track than the one asked about, which shows that the award is closed
    // for the whole group.
    EXPECT_EQ(B::GameSettings().GetMoneyForTrack(tracks[0], openDay), 0);
    EXPECT_TRUE(openDay.GroupCompleted());
}

TEST_F(ShippedSettingsTest, GroupPointsComeFromTheBestPlaces) {
    const TrackGroup& group = Group(1);
    const auto& tracks = *group.Tracks;
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_EQ(group.GroupIndex(), 1);
    Record(1, tracks[0], 1);
    Record(1, tracks[1], 2);
    Record(1, tracks[2], 4);
    Record(2, tracks[3], 1);  // the same track in another group does not count here
    // Each of the four tracks is worth at most 3 points. The places 1, 2 and 4 give 3, 2 and 0, so
    // the player has 5 of 12.
    EXPECT_EQ(group.MaxPoints(), 12);
    EXPECT_EQ(group.PlayerPoints(), 5);
    EXPECT_NEAR(group.GetProgressPercent(), 5.0f / 12.0f, 1e-6f);
    EXPECT_FALSE(group.GroupCompleted());

    // Counted points stay until recounted.
    auto& records = InstanceSDK::Progress.TracksRecordList->TracksRecords;
    // The list belongs to the shared progress, so clearing it takes away the very records the
    // group has just counted.
    records.clear();
    Record(1, tracks[0], 1);
    // The overall place is the best one, while the list says at which difficulty each place was
    // reached: second at 0, first at 1 and at 2.
    Record(1, tracks[1], 1, {2, 1, 1, 255, 255});
    Record(1, tracks[2], 2, {255, 255, 2, 255, 255});
    Record(1, tracks[3], 3, {255, 255, 255, 3, 255});
    // Still the old 5, though the new records are worth more. After changing records, a caller has
    // to force a recount to see it.
    EXPECT_EQ(group.PlayerPoints(), 5);
    group.CheckGroupPoints(true);
    // The places 1, 1, 2 and 3 give 3 + 3 + 2 + 1 = 9, which is three quarters of 12.
    EXPECT_EQ(group.PlayerPoints(), 9);
    EXPECT_FLOAT_EQ(group.GetProgressPercent(), 0.75f);
    EXPECT_TRUE(group.GroupCompleted());
    EXPECT_EQ(group.MinDifficulty(), 0);  // the first track was won at difficulty 0
    // The lowest difficulty is kept like the points, so it has to be dropped before the next
    // question can see the erased record.
    group.ResetChache();
    records.erase(records.begin());
    EXPECT_EQ(group.MinDifficulty(), 1);  // the lowest difficulty of the best place 1 is 1
    // A copy of a group is no group of the settings.
    const TrackGroup copy = group;
    EXPECT_EQ(copy.GroupIndex(), -1);
}

TEST_F(ShippedSettingsTest, GearboxAndBoostInterpolateBetweenTheShippedConfigurations) {
    // Oxbrun: a four-speed minimum beside a six-speed maximum.
    const auto gearbox = PartOf<GearboxDescription>("Oxbrun", TechTag::gearbox);
    ASSERT_EQ(gearbox->MinGearboxConfig.GearsCount, 4);
    ASSERT_EQ(gearbox->MaxGearboxConfig.GearsCount, 6);
    // Half a gear is added before rounding to even: 4.5 goes to 4 at the start, a quarter of the
    // way gives exactly 5, and the middle gives 5.5 and so 6.
    EXPECT_EQ(gearbox->GearboxConfig(0).GearsCount, 4);
    EXPECT_EQ(gearbox->GearboxConfig(0.25f).GearsCount, 5);
    const auto mid = gearbox->GearboxConfig(0.5f);
    ASSERT_EQ(mid.GearsCount, 6);
    ASSERT_EQ(mid.GearsRatio.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(
            mid.GearsRatio[i],
            (gearbox->MinGearboxConfig.GearsRatio[i] + gearbox->MaxGearboxConfig.GearsRatio[i]) / 2);
    }
    EXPECT_FLOAT_EQ(mid.MainRatio,
                    (gearbox->MinGearboxConfig.MainRatio + gearbox->MaxGearboxConfig.MainRatio) / 2);

    const auto boost = PartOf<BoostDescription>("Kitsura", TechTag::boost);
    // The charges follow from the fraction alone, five at the full level: 0.5 rounds down to 0,
    // 2.5 to 2 and 3.5 up to 4.
    EXPECT_EQ(boost->BoostConfig(0.1f).BoostCount, 0);
    EXPECT_EQ(boost->BoostConfig(0.5f).BoostCount, 2);
    EXPECT_EQ(boost->BoostConfig(0.7f).BoostCount, 4);
    const auto full = boost->BoostConfig(1);
    EXPECT_EQ(full.BoostCount, 5);
    EXPECT_FLOAT_EQ(full.BoostDuration, boost->MaxBoostConfig.BoostDuration);
    EXPECT_FLOAT_EQ(
        boost->BoostConfig(0.5f).BoostMultiplierPower,
        (boost->MinBoostConfig.BoostMultiplierPower + boost->MaxBoostConfig.BoostMultiplierPower) / 2);
}

// Follows the path a car takes to its running values: the configuration gives a fraction for the
// part's tag, and the part blends its two records at that fraction.
TEST_F(ShippedSettingsTest, ACarRunsOnItsPartsAtItsConfiguredLevels) {
    const CarConfig config("Kitsura");
    const auto engine = PartOf<EngineDescription>("Kitsura", TechTag::engine);
    const float t = config.GetTechnicalPartsLerpLevel(TechTag::engine);
    EXPECT_FLOAT_EQ(t, 0.1f);  // Kitsura's power range starts at 10
    const auto running = engine->EngineConfig(t);
    EXPECT_FLOAT_EQ(running.MaxMotorTorque,
                    Engine::Mathf::Lerp(engine->MinEngineConfig.MaxMotorTorque,
                                        engine->MaxEngineConfig.MaxMotorTorque, 0.1f));
    // The blended curve has the minimum's number of keys in either case, whether the two curves
    // were blended or the minimum's was kept.
    EXPECT_EQ(running.MotorTorqueFromRpmCurve.Length(),
              engine->MinEngineConfig.MotorTorqueFromRpmCurve.Length());
    // A tenth of the way up the power scale is still this car's first step, so the step index and
    // the blend fraction must not be derived from each other.
    EXPECT_EQ(config.GetTechnicalPartsIndex(TechTag::engine), 0);
}

}  // namespace
}  // namespace Tarvik
