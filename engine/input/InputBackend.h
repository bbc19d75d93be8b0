#pragma once
// The port to the platform. A back end reports devices and their input to the input system (adding
// devices, queueing values and reports) when polled at the start of every input update, and carries out
// what the game asks of the hardware. Tests run without one, or with a recording fake.

#include "engine/math/Vector.h"

namespace Engine {

class InputDevice;

// The force effects a steering wheel can play at once, each kept and updated in place.
enum class ForceEffect { Constant, Periodic, Friction, Spring };

struct ForceEffectValues {
    float level =
        0;  // constant: -1..1 (positive pulls right); periodic: magnitude 0..1; friction, spring: 0..1
    float period = 0;      // periodic: seconds
    float phase = 0;       // periodic: share of a period, 0..1
    float offset = 0;      // periodic and spring: -1..1
    float saturation = 1;  // spring: 0..1
    float deadBand = 0;    // spring: 0..1
};

class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Queues everything that happened since the last poll, in the order it happened.
    virtual void Poll() = 0;

    // Rumble: low- and high-frequency motor speeds 0..1, held until changed.
    virtual void SetMotorSpeeds(InputDevice& device, float lowFrequency, float highFrequency) {
        (void)device;
        (void)lowFrequency;
        (void)highFrequency;
    }
    // Force feedback on the first steering wheel that has it. Open is true once such a wheel is open; the
    // other calls do nothing without one. An updated effect keeps playing or not as it was.
    virtual bool OpenForceFeedback() { return false; }
    virtual void UpdateForceEffect(ForceEffect effect, const ForceEffectValues& values) {
        (void)effect;
        (void)values;
    }
    virtual void PlayForceEffect(ForceEffect effect, bool play) {
        (void)effect;
        (void)play;
    }
    virtual void SetAutoCentre(bool on) { (void)on; }
    virtual void CloseForceFeedback() {}
    // Sensors report only while enabled.
    virtual void SetDeviceEnabled(InputDevice& device, bool enabled) {
        (void)device;
        (void)enabled;
    }
    // Moves the system pointer (screen pixels, y up) without reporting a motion.
    virtual void WarpPointer(Vector2 position) { (void)position; }
    virtual bool CursorVisible() const { return true; }
    virtual void SetCursorVisible(bool visible) { (void)visible; }
};

}  // namespace Engine
