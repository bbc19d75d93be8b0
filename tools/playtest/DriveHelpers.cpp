/*
 * Pure proportional control: steering, throttle and brake are worked out afresh from the car's
 * present yaw and speed, so a drive must call these again as the car moves.
 */
#include "tools/playtest/DriveHelpers.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/CarController.h"
#include "tools/playtest/Session.h"

#include <algorithm>
#include <cmath>

namespace Playtest {

Pose Marker(std::string_view name, Pose fallback) {
    if (Engine::GameObject* marker = Engine::FindGameObject(name)) {
        const Engine::Transform& t = marker->GetTransform();
        return {t.Position(), t.Rotation()};
    }
    return fallback;
}

// Zero looks along +z and 90 along +x; the result stays within -180 to 180.
float Yaw(const Engine::Quaternion& rotation) {
    const Engine::Vector3 f = rotation * Engine::Vector3::Forward();
    return std::atan2(f.x, f.z) * 57.29578f;
}

float HeadingError(const Tarvik::CarController& car, float headingDegrees) {
    float error = headingDegrees - Yaw(car.GetTransform().Rotation());
    // Wrapped to turn the short way: heading 170 at yaw -170 gives 340, then -20.
    while (error > 180)
        error -= 360;
    while (error < -180)
        error += 360;
    return error;
}

float KeepHeading(const Tarvik::CarController& car, float headingDegrees) {
    // Gentler at speed, where a little lock turns the car a lot.
    const float gain = 0.25f / (1 + car.CurrentSpeed / 15);
    return std::clamp(HeadingError(car, headingDegrees) * gain, -1.0f, 1.0f);
}

void HoldSpeed(ScriptedDriver& driver, const Tarvik::CarController& car, float speed) {
    const float error = speed - car.CurrentSpeed;
    // On target the throttle rests at 0.35; it closes 0.875 above.
    driver.Throttle = std::clamp(0.35f + error * 0.4f, 0.0f, 1.0f);
    // Coasts until 2 over, then brakes, fully from 5 over.
    driver.Brake = error < -2 ? std::clamp(-error * 0.2f, 0.0f, 1.0f) : 0.0f;
}

// Height is ignored.
float HorizontalDistance(Engine::Vector3 a, Engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace Playtest
