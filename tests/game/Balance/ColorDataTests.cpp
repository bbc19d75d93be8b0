/*
 * Covers colours kept as bytes, the comparison of paints and decals, and the defaults of a track
 * entry.
 */
#include "game/Balance/ColorData.h"
#include "game/Balance/PartDescriptions.h"
#include "game/Balance/TrackDescription.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

TEST(ColorDataTest, ChannelsAreBytesRoundedHalfToEven) {
    HSVColor color;
    // 0.5 becomes 127.5, which goes to the even 128. Values outside 0 to 1 stop at the ends of the
    // byte.
    const std::pair<float, int> cases[] = {{0.5f, 128}, {-1, 0}, {2, 255}, {1, 255}, {0, 0}};
    for (auto [value, byte] : cases) {
        color.SetHue(value);
        EXPECT_EQ(color.H, byte) << value;
    }
    color.SetBrightness(1);
    EXPECT_FLOAT_EQ(color.Brightness(), 1.0000002f);  // 255 x 0.00392157 reads a hair above 1

    const HSVColor white(Engine::Color::White());
    EXPECT_EQ(white.H, 0);
    EXPECT_EQ(white.S, 0);
    EXPECT_EQ(white.B, 255);
    const Engine::Color back = white.ToRGB();
    EXPECT_FLOAT_EQ(back.r, 1);
    EXPECT_FLOAT_EQ(back.a, 1);
}

TEST(ColorDataTest, PaintsCompareGlossAndMetallicApproximately) {
    const HSVColor red(0.0f, 1.0f, 1.0f);
    // The second gloss is a different float, about two steps above 0.5, and still counts as equal;
    // a difference of 0.00001 does not.
    EXPECT_TRUE(ColorData(red, 0.5f, 0) == ColorData(red, 0.5000001f, 0));
    EXPECT_FALSE(ColorData(red, 0.5f, 0) == ColorData(red, 0.50001f, 0));
    EXPECT_FALSE(ColorData(red, 0.5f, 0) == ColorData(HSVColor(0.1f, 1.0f, 1.0f), 0.5f, 0));

    // A decal without a description gets ID 0.
    DecalData plain(nullptr, red, 0.5f, 0);
    EXPECT_EQ(plain.DID, 0);
    DecalData metallic(nullptr, red, 0.5f, 0.1f);
    EXPECT_FALSE(plain == metallic);
    DecalDescription flame;
    flame.DecalID = 5;
    EXPECT_EQ(DecalData(&flame, red, 0.5f, 0).DID, 5);
}

TEST(ColorDataTest, ATrackEntryWithoutContentValuesIsOneLapOfTheTrack) {
    TrackData entry;
    EXPECT_EQ(entry.LapsCount, 1);
    EXPECT_FALSE(entry.PreselectedCar);
    EXPECT_TRUE(entry.PreselectedCarsConfigs.empty());
    entry.Track = std::make_shared<TrackDescription>();
    entry.Track->SetName("abc");
    entry.Track->TrackDistance = 1700;
    // The ID is pinned as a literal, so a change in how it is formed shows up here. With one lap
    // the distance equals the track's own.
    EXPECT_EQ(entry.ID(), "98500190-d23c-b04f-d696-3f7d28e17f72");
    EXPECT_FLOAT_EQ(entry.TrackDistance(), 1700);
}

}  // namespace
}  // namespace Tarvik
