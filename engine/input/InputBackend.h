#pragma once
// The port to the platform. A back end reports devices and their input to the input system (adding
// devices, queueing values and reports) when polled at the start of every input update, and carries out
// what the game asks of the hardware. Tests run without one, or with a recording fake.

#include "engine/math/Vector.h"

namespace Engine {

class InputDevice;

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
