#pragma once
// The driver's port into a car: whoever drives it (the player's input, a computer driver) implements this
// on a component of the car's object tree, and the car reads it every physics step.

namespace Tarvik {

class ICarControl {
public:
    virtual ~ICarControl() = default;

    virtual float Acceleration() const = 0;  // throttle, 0..1
    // Brake pedal, 0..1; with an automatic gearbox the same pedal drives the car backwards.
    virtual float BrakeReverse() const = 0;
    virtual float Horizontal() const = 0;  // steering, -1..1, positive to the right
    virtual bool HandBrake() const = 0;
    virtual bool Boost() const = 0;
};

}  // namespace Tarvik
