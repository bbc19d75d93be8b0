/*
 * Each opening brings DeviceDataList into line with the connected gamepads, cloning one row per
 * new pad from a hidden template. Left and right input is traced back to a row through the device
 * that sent it, and SetDeviceForPlayer then moves the pad between the two device sets in UserInput
 * and shifts its icon. Those sets are the shared result: they are written at once, so apply has
 * nothing to store and only opens the next window. The rows stay in the list while the window is
 * closed.
 */
#include "game/ui/windows/SelectPlayerDevicesWindow.h"

#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/input/SteeringWheelDevice.h"
#include "game/input/UserInput.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/WindowsController.h"

#include <algorithm>

namespace Tarvik {

namespace {

constexpr float IconOffset = 120;

// Keeps the order of the input system's device list; ListGamepads relies on it to tell the first
// pad from the second.
std::vector<Engine::InputDevice*> ConnectedGamepads() {
    std::vector<Engine::InputDevice*> pads;
    for (Engine::InputDevice* device : Engine::InputSystem::Devices()) {
        if (dynamic_cast<Engine::Gamepad*>(device))
            pads.push_back(device);
    }
    return pads;
}

}  // namespace

void SelectPlayerDevicesWindow::Awake() {
    NavigationWindow::Awake();
    // The template is hidden before any row is cloned from it, so ListGamepads has to activate
    // each clone itself.
    if (Engine::RectTransform* row = GamepadTransformRef.Get())
        row->GetGameObject().SetActive(false);
}

// The result tells whether the pad was taken from the other player. A pad in neither set given to
// player 0 goes into the P1 set with its icon at x = -120 and returns false; moved to player 1
// afterwards, it leaves the P1 set, the icon goes to 120 and the result is true. Giving it to the
// same player again changes nothing.
bool SelectPlayerDevicesWindow::SetDeviceForPlayer(DeviceData& data, int player) {
    auto& mine = player == 0 ? UserInput::AdditionalP1Devices : UserInput::AdditionalP2Devices;
    auto& other = player == 0 ? UserInput::AdditionalP2Devices : UserInput::AdditionalP1Devices;
    const bool changed = other.erase(data.Device) > 0;
    mine.insert(data.Device);
    if (Engine::RectTransform* icon = data.Icon.Get())
        icon->SetAnchoredPosition({player == 0 ? -IconOffset : IconOffset, icon->AnchoredPosition().y});
    return changed;
}

void SelectPlayerDevicesWindow::Open(OpenCloseType type) {
    NavigationWindow::Open(type);
    if (Engine::GameObject* info = SteerInfoGO.Get())
        info->SetActive(!SteeringWheelDevice::SteeringWheels().empty());
    ListGamepads();
}

void SelectPlayerDevicesWindow::ListGamepads() {
    const std::vector<Engine::InputDevice*> pads = ConnectedGamepads();
    // Rows whose device is gone go; a pad keeps its row and side across openings.
    const std::vector<Engine::InputDevice*> all = Engine::InputSystem::Devices();
    // The stored device pointer is only compared here, not followed. The row object is destroyed
    // before its entry goes, because the entry holds the handle through which the row is found.
    std::erase_if(DeviceDataList, [&](const DeviceData& d) {
        const bool gone = std::find(all.begin(), all.end(), d.Device) == all.end();
        if (gone) {
            if (Engine::RectTransform* row = d.Parent.Get())
                Engine::Destroy(row->GetGameObject());
        }
        return gone;
    });
    const Engine::RectTransform* prototype = GamepadTransformRef.Get();
    if (!prototype)
        return;
    // Counts listed pads too, so a pad added later gets the side of its place among all pads, not
    // among the new ones.
    int position = 0;
    for (Engine::InputDevice* pad : pads) {
        ++position;
        const bool listed = std::any_of(DeviceDataList.begin(), DeviceDataList.end(),
                                        [pad](const DeviceData& d) { return d.Device == pad; });
        if (listed)
            continue;
        Engine::RectTransform& row = Engine::Instantiate(*prototype, prototype->GetTransform().Parent());
        row.GetGameObject().SetActive(true);
        DeviceData data;
        data.Parent = &row;
        data.Device = pad;
        const Engine::Transform& t = row.GetTransform();
        // A template with fewer children than the index needs still gives a usable row: the name
        // is left as it is, or the icon handle stays empty and SetDeviceForPlayer skips the icon.
        if (GamepadNameChildIndex < t.ChildCount()) {
            if (auto* name =
                    t.GetChild(GamepadNameChildIndex).GetGameObject().GetComponent<Engine::TextLabel>())
                name->SetText(pad->Description().product.empty() ? "Gamepad" : pad->Description().product);
        }
        if (GamepadIconChildIndex < t.ChildCount())
            data.Icon =
                t.GetChild(GamepadIconChildIndex).GetGameObject().GetComponent<Engine::RectTransform>();
        DeviceDataList.push_back(data);
        // Refers to the element in the list, not to the local copy; it is used up before the next
        // push_back can move the elements.
        DeviceData& added = DeviceDataList.back();
        // An earlier choice in the sets wins over the defaults. With no earlier choice, a single
        // pad goes to player 1; of three pads the first goes to player 0, the second to player 1,
        // and the third stays in neither set with its icon where the template put it.
        if (UserInput::AdditionalP1Devices.contains(pad))
            SetDeviceForPlayer(added, 0);
        else if (UserInput::AdditionalP2Devices.contains(pad) || pads.size() == 1)
            SetDeviceForPlayer(added, 1);
        else if (position == 1)
            SetDeviceForPlayer(added, 0);
        else if (position == 2)
            SetDeviceForPlayer(added, 1);
    }
}

void SelectPlayerDevicesWindow::MoveDevice(const Engine::InputActionContext& context, int player) {
    const Engine::InputControl* control = context.Control();
    if (!control)
        return;  // the auto-repeat has no control
    Engine::InputDevice* device = &control->Device();
    for (DeviceData& data : DeviceDataList) {
        // A push towards the side the pad is already on makes no sound, and a device without a row
        // matches nothing.
        if (data.Device == device && SetDeviceForPlayer(data, player))
            PlaySelectSound();
    }
}

void SelectPlayerDevicesWindow::OnLeftArrow(const Engine::InputActionContext& context) {
    MoveDevice(context, 0);
}

void SelectPlayerDevicesWindow::OnRightArrow(const Engine::InputActionContext& context) {
    MoveDevice(context, 1);
}

void SelectPlayerDevicesWindow::InitGeneralButtons() {
    // The button actions hold a handle instead of a bare pointer, so a press after the window is
    // destroyed does nothing.
    const Engine::Handle<SelectPlayerDevicesWindow> self = this;
    GeneralButtons::Init(
        "apply",
        [self] {
            if (SelectPlayerDevicesWindow* w = self.Get())
                WindowsController::OpenWindow(w->SelectTrackWindow.Get());
        },
        "back",
        [self] {
            if (SelectPlayerDevicesWindow* w = self.Get())
                w->Cancel();
        },
        {}, {});
}

}  // namespace Tarvik
