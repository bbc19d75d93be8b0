#pragma once
// On-screen controls: UI components that drive a control of a virtual device by path (a touch button
// standing in for "<Gamepad>/buttonSouth", say). Controls of one layout share one virtual device, made when
// the first of them is enabled and kept for later ones. While disabled a control ignores writes; disabling
// it returns its control to rest.

#include "engine/scene/Component.h"

#include <string>

namespace Engine {

class InputControl;
class InputDevice;

class OnScreenControl : public Component {
public:
    // The path of the control driven ("<Keyboard>/space"), set where the component is placed.
    virtual const std::string& controlPathInternal() const = 0;
    virtual void SetControlPathInternal(std::string path) = 0;

    // The control driven while enabled, or none.
    InputControl* Control() const { return control_; }

protected:
    // Queues the value for the control; ignored while disabled or when the path names no control.
    void SendValueToControl(float value);

    void OnEnable() override;
    void OnDisable() override;

private:
    InputDevice* device_ = nullptr;
    InputControl* control_ = nullptr;
};

}  // namespace Engine
