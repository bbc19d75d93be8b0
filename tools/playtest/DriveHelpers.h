#pragma once
// Small pieces the scripted drivers share: poses on the test ground, keeping a heading, holding a speed.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <string_view>

namespace Tarvik {
class CarController;
}

namespace Playtest {

class ScriptedDriver;

struct Pose {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
};

// A marker object of the test ground by name (its world pose), or the fallback when the scene has none.
Pose Marker(std::string_view name, Pose fallback);

// Signed angle in degrees from the car's heading to `heading` (a yaw in degrees), positive to the right.
float HeadingError(const Tarvik::CarController& car, float headingDegrees);
// Steering that keeps the car on a heading.
float KeepHeading(const Tarvik::CarController& car, float headingDegrees);
// Throttle and brake that hold a speed in m/s.
void HoldSpeed(ScriptedDriver& driver, const Tarvik::CarController& car, float speed);

float Yaw(const Engine::Quaternion& rotation);
float HorizontalDistance(Engine::Vector3 a, Engine::Vector3 b);

}  // namespace Playtest
