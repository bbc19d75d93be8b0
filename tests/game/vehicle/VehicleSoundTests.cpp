// Collision sounds: the first band that holds the layer and the speed decides the event, its maximum the
// volume divider (the default one when unbounded, at most 40).

#include "game/vehicle/sound/VehicleSFX.h"

#include <gtest/gtest.h>

namespace {

using Tarvik::VehicleSFX;

TEST(VehicleSoundTest, CollisionBandsChooseTheEventAndTheVolume) {
    const std::vector<VehicleSFX::ColissionEvent> bands = {
        {"event:/Soft", 1 << 3, 0, 10},
        {"event:/Wall", 1 << 3, 10},  // unbounded
        {"event:/Car", 1 << 8, 0, 60},
    };
    struct Case {
        int layer;
        float speed;
        const char* event;
        float volume;
    };
    for (const Case c : {Case{3, 5, "event:/Soft", 0.5f},         // 5 / 10
                         Case{3, 35, "event:/Wall", 1.0f},        // 35 / 20, clamped
                         Case{3, 10, "event:/Wall", 0.5f},        // a band's maximum is not in it
                         Case{8, 20, "event:/Car", 0.5f},         // 60 is clamped to 40
                         Case{0, 8, "event:/Friction", 0.4f}}) {  // no band: the default, 8 / 20
        SCOPED_TRACE(c.event);
        const auto [event, volume] =
            VehicleSFX::CollisionSound(bands, c.layer, c.speed, 20, "event:/Friction");
        EXPECT_EQ(event, c.event);
        EXPECT_FLOAT_EQ(volume, c.volume);
    }
}

}  // namespace
