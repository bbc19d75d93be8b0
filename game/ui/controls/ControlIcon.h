#pragma once
// A hint beside a menu button: the key or pad button that triggers its menu action on the device the
// player uses now, as its picture from the input settings, or, for a key without one, as a short text
// ("Enter", "Ctrl"). On a device without a control for the action (a touch screen) the hint gives way to
// another object.

#include "engine/input/InputControl.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/InputDeviceType.h"

#include <map>
#include <string>
#include <string_view>

namespace Tarvik {

class ControlIcon final : public Engine::Component {
    ENGINE_COMPONENT(ControlIcon)

public:
    Engine::Handle<Engine::Image> KeyImage;
    Engine::Handle<Engine::GameObject> TextBackground;
    Engine::Handle<Engine::TextLabel> KeyText;
    std::string ActionName;  // an action of the menu set ("Submit", "Cancel", "Additional")
    Engine::Handle<Engine::GameObject> ObjectIfNotControll;
    // The action's first bound control per device family; none until found.
    Engine::InputControl* KeyboardControl = nullptr;
    Engine::InputControl* GamepadControl = nullptr;
    Engine::InputControl* WheelDeviceControl = nullptr;

    // Short forms of control names.
    static const std::map<std::string, std::string, std::less<>> StringDictionary;

    template <class F>
    void Fields(F& f) {
        f("KeyImage", KeyImage);
        f("TextBackground", TextBackground);
        f("KeyText", KeyText);
        f("ActionName", ActionName);
        f("ObjectIfNotControll", ObjectIfNotControll);
    }

    // The control names as the hint writes them: "Control" is "Ctrl", "Button3" is "3".
    static std::string ShortName(std::string_view displayName);

    // Shows the hint for a kind of device.
    void ShowFor(InputDeviceType device);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindControls();

    Engine::EventToken deviceToken_{};
    bool subscribed_ = false;
};

}  // namespace Tarvik
