#pragma once
// Input users: a player's own devices. Pairing a device with a user and associating an action set with
// the user restricts the set to the user's devices, and the restriction follows later pairings; removing
// the user lifts it. A user is a small value; a removed user reads as invalid and every operation on it
// does nothing.

#include <cstdint>
#include <vector>

namespace Engine {

class InputActionSet;
class InputDevice;

class InputUser {
public:
    InputUser() = default;

    // Pairs the device with `user`, or with a new user when `user` is invalid; gives the user. A device that
    // is not connected is not paired (and makes no new user).
    static InputUser PerformPairingWithDevice(InputDevice& device);
    static InputUser PerformPairingWithDevice(InputDevice& device, InputUser user);
    static std::vector<InputUser> All();
    // Forgets every user (tests, process end).
    static void ResetAll();

    bool Valid() const;
    std::uint32_t Id() const { return id_; }
    std::vector<InputDevice*> PairedDevices() const;
    InputActionSet* Actions() const;

    void AssociateActionsWithUser(InputActionSet* actions);
    void UnpairDevice(InputDevice& device);
    void UnpairDevices();
    void UnpairDevicesAndRemoveUser();

    bool operator==(const InputUser&) const = default;

private:
    explicit InputUser(std::uint32_t id) : id_(id) {}
    std::uint32_t id_ = 0;
};

}  // namespace Engine
