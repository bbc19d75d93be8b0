#pragma once
// Before a split-screen race: every connected pad as a row whose icon sits left for player 1, right for
// player 2 and in the middle while the pad is nobody's. A player moves his pad's icon with left or right
// on that pad. The choice goes straight into the two players' device sets; apply goes on to the next window.

#include "engine/input/InputDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/windows/NavigationWindow.h"

#include <vector>

namespace Tarvik {

class SelectPlayerDevicesWindow final : public NavigationWindow {
    ENGINE_COMPONENT(SelectPlayerDevicesWindow)
public:
    struct DeviceData {
        Engine::Handle<Engine::RectTransform> Parent;  // the row
        Engine::InputDevice* Device = nullptr;         // devices outlive every window
        Engine::Handle<Engine::RectTransform> Icon;
    };

    Engine::Handle<Window> SelectTrackWindow;
    Engine::Handle<Engine::RectTransform> GamepadTransformRef;  // the row template, hidden
    Engine::Handle<Engine::GameObject> SteerInfoGO;             // shown while a steering wheel is connected
    int GamepadNameChildIndex = 0;
    int GamepadIconChildIndex = 1;
    std::vector<DeviceData> DeviceDataList;

    // Gives the row's pad to player 0 or 1; true when it changed sides.
    bool SetDeviceForPlayer(DeviceData& data, int player);

    void Open(OpenCloseType type) override;
    void InitGeneralButtons() override;

    template <class F>
    void Fields(F& f) {
        NavigationWindow::Fields(f);
        f("SelectTrackWindow", SelectTrackWindow);
        f("GamepadTransformRef", GamepadTransformRef);
        f("SteerInfoGO", SteerInfoGO);
        f("GamepadNameChildIndex", GamepadNameChildIndex);
        f("GamepadIconChildIndex", GamepadIconChildIndex);
    }

protected:
    void Awake() override;
    bool HasChanges() const override { return false; }
    void OnLeftArrow(const Engine::InputActionContext& context) override;
    void OnRightArrow(const Engine::InputActionContext& context) override;

private:
    void ListGamepads();
    void MoveDevice(const Engine::InputActionContext& context, int player);
};

}  // namespace Tarvik
