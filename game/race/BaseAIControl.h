#pragma once
// The computer driver's port into its car. The driving logic writes the four inputs; the car reads them
// through ICarControl. On start it becomes the driver of the car on its own object.

#include "engine/scene/Component.h"
#include "game/vehicle/ICarControl.h"

namespace Tarvik {

class BaseAIControl : public Engine::Component, public ICarControl {
    ENGINE_COMPONENT(BaseAIControl)

public:
    float Vertical = 0;    // signed: forward throttle above 0, brake and reverse below
    float SteerInput = 0;  // steering, clamped when read
    bool HandBrakeInput = false;
    bool BoostInput = false;  // raised inside boost zones

    float Acceleration() const override;
    float BrakeReverse() const override;
    float Horizontal() const override;
    bool HandBrake() const override { return HandBrakeInput; }
    bool Boost() const override { return BoostInput; }

    template <class F>
    void Fields(F& f) {
        (void)f;
    }

protected:
    void Start() override;
};

// The computer driver that follows a path with its own progress point.
class PositioningAIControl : public BaseAIControl {
    ENGINE_COMPONENT(PositioningAIControl)

public:
    template <class F>
    void Fields(F& f) {
        BaseAIControl::Fields(f);
    }
};

}  // namespace Tarvik
