/*
 * Checks the integer and float range settings that live in the preferences under a key. Reading
 * clamps the stored number and leaves the store alone; writing clamps, stores and tells the
 * listeners, provided the value counts as a change. The two kinds part ways when the current value
 * is set while the key is absent: the integer creates the key and raises its event, the float does
 * neither.
 */
#include "game/settings/RangeProfiles.h"

#include "engine/platform/Log.h"
#include "engine/storage/Preferences.h"
#include "tests/game/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Preferences;
using IntProfile = Tarvik::SettingsProfile::IntRangeProfile;
using FloatProfile = Tarvik::SettingsProfile::FloatRangeProfile;

class RangeProfilesTest : public Testing::SettingsTest {};

TEST_F(RangeProfilesTest, IntReadsClampedWithoutWritingAndWritesOnlyRealChanges) {
    // One stored number lies above the range and one below it, so both ends are clamped: 9 reads
    // as 4 and -4 as 0.
    WriteStore(R"({"ints": {"diffculty": 9, "low": -4}})");
    IntProfile difficulty(0, 4, "diffculty", 2, {"veasy", "easy", "meddiff", "hard", "vhard"});
    IntProfile low(0, 4, "low", 2);
    IntProfile absent(0, 4, "absent", 2);
    EXPECT_EQ(difficulty.Value(), 4);
    EXPECT_EQ(low.Value(), 0);
    EXPECT_EQ(absent.Value(), 2);
    EXPECT_EQ(static_cast<int>(difficulty), 4);
    // A read that wrote its clamped value back would have marked the store as changed.
    EXPECT_FALSE(Preferences::IsDirty());
    EXPECT_EQ(Preferences::GetInt("diffculty"), 9);  // stays damaged until the setting is next written
    EXPECT_FALSE(Preferences::HasKey("absent"));

    std::vector<int> raised;
    difficulty.OnChangeAction().Add([&](int v) { raised.push_back(v); });
    difficulty.SetValue(4);  // equal, key present
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Preferences::GetInt("diffculty"), 9);
    difficulty.SetValue(3);
    difficulty.SetValue(7);  // clamped to 4
    difficulty.SetValue(7);  // compared unclamped: announced again
    // Listeners get the clamped 4, not the 7 that was passed in.
    EXPECT_EQ(raised, (std::vector<int>{3, 4, 4}));
    EXPECT_EQ(difficulty.Value(), 4);
    EXPECT_EQ(Preferences::GetInt("diffculty"), 4);

    // The current value set while the key is absent creates the key (the first-start window relies on it).
    int absentRaised = 0;
    // The values are summed, so a total that stays at 2 after the second SetValue shows that the
    // event was raised once.
    absent.OnChangeAction().Add([&](int v) { absentRaised += v; });
    absent.SetValue(2);
    EXPECT_EQ(absentRaised, 2);
    EXPECT_EQ(Preferences::GetInt("absent", -1), 2);
    absent.SetValue(2);
    EXPECT_EQ(absentRaised, 2);
}

TEST_F(RangeProfilesTest, FloatReadsClampedWithTheDefaultForAnythingButANumber) {
    // A wrong kind and a null are damage the store may hold.
    WriteStore(R"({"floats": {"high": 7.5, "low": -3, "fine": 0.25, "null": null},
                   "ints": {"int": 1}, "strings": {"text": "0.5"}})");
    struct Case {
        const char* key;
        float expected;
    };
    for (const Case& c : {Case{"high", 1.0f}, Case{"low", 0.0f}, Case{"fine", 0.25f}, Case{"null", 0.8f},
                          Case{"int", 0.8f}, Case{"text", 0.8f}, Case{"absent", 0.8f}}) {
        // Kinds are not converted: the stored integer 1 and the text "0.5" both give the default
        // of 0.8, as the missing key does.
        FloatProfile profile(0.0f, 1.0f, c.key, 0.8f);
        EXPECT_EQ(profile.Value(), c.expected) << c.key;
    }
    EXPECT_FALSE(Preferences::IsDirty());
    EXPECT_EQ(Preferences::GetFloat("high"), 7.5f);
}

TEST_F(RangeProfilesTest, FloatWritesOnlyRealChangesAndRefusesNaN) {
    FloatProfile volume(0.0f, 1.0f, "MusicVolume", 0.8f);
    std::vector<float> raised;
    volume.OnChangeAction().Add([&](float v) { raised.push_back(v); });
    volume.SetValue(0.8f);  // equal: nothing, although the key is absent
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(Preferences::HasKey("MusicVolume"));

    LogCapture log;
    // NaN is unequal to every number, itself included, so a test for equal values would not hold
    // it back; it is refused with an error and neither the value nor the store changes.
    volume.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count(LogLevel::Error, "MusicVolume"), 1);
    EXPECT_EQ(volume.Value(), 0.8f);
    EXPECT_FALSE(Preferences::HasKey("MusicVolume"));

    volume.SetValue(2.0f);
    volume.SetValue(0.3f);
    // 2.0 arrives as the upper limit of 1.0, and 0.3 as it is.
    EXPECT_EQ(raised, (std::vector<float>{1.0f, 0.3f}));
    EXPECT_EQ(Preferences::GetFloat("MusicVolume"), 0.3f);
}

TEST_F(RangeProfilesTest, AnEmptyRangeIsACallerErrorHoldingTheMinimum) {
    Preferences::SetInt("broken", 5);
    // The error comes from the constructor, so the capture has to exist before the profile does.
    LogCapture log;
    IntProfile profile(0, -1, "broken", -1);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken"), 1);
    // A maximum of -1 below the minimum of 0 is raised to 0, so the stored 5 and the default of -1
    // both end up as 0.
    EXPECT_EQ(profile.MaxValue(), 0);
    EXPECT_EQ(profile.Value(), 0);
}

}  // namespace
