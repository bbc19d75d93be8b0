#pragma once
// The input back end on SDL: keyboard by scancode, mouse, touch, game controllers (virtual ones included),
// their rumble, a steering wheel's force effects (SDL haptics), the accelerometer, the pointer and the
// cursor. Each poll takes the input events off SDL's queue in order and leaves every other event (windows,
// quit) for the window layer.

#include "engine/input/InputBackend.h"

#include <memory>

namespace Engine {

class SdlInputBackend : public InputBackend {
public:
    // Opens SDL's controller, sensor and event subsystems (video belongs to the window layer) and adds the
    // keyboard and the mouse. Controller input is taken also while no window has focus, which an offscreen
    // or unattended run needs.
    SdlInputBackend();
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Whether SDL's subsystems opened; without them the back end reports nothing.
    bool Ready() const;

    void Poll() override;
    void SetMotorSpeeds(InputDevice& device, float lowFrequency, float highFrequency) override;
    bool OpenForceFeedback() override;
    void UpdateForceEffect(ForceEffect effect, const ForceEffectValues& values) override;
    void PlayForceEffect(ForceEffect effect, bool play) override;
    void SetAutoCentre(bool on) override;
    void CloseForceFeedback() override;
    void SetDeviceEnabled(InputDevice& device, bool enabled) override;
    void WarpPointer(Vector2 position) override;
    bool CursorVisible() const override;
    void SetCursorVisible(bool visible) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Engine
