/*
 * Keeps a table of users, each with an id, paired devices and an optional action set, and passes
 * the device list to the set when pairing or association changes. An InputUser carries just the id
 * and looks its record up on each call, so a handle to a removed user becomes invalid instead of
 * dangling.
 */
#include "engine/input/InputUser.h"

#include "engine/input/InputActionSet.h"
#include "engine/input/InputDevice.h"

#include <algorithm>

namespace Engine {
namespace {

struct UserRecord {
    std::uint32_t id = 0;
    std::vector<InputDevice*> devices;
    InputActionSet* actions = nullptr;
};

struct Users {
    std::vector<UserRecord> list;
    std::uint32_t nextId = 1;
};

Users& TheUsers() {
    static Users users;
    return users;
}

// The pointer leads into the list, so it holds only until a user is added or removed.
UserRecord* Find(std::uint32_t id) {
    for (auto& u : TheUsers().list) {
        if (u.id == id)
            return &u;
    }
    return nullptr;
}

// A user without devices passes an empty list, not the std::nullopt a set gets when it leaves its
// user.
void Restrict(const UserRecord& user) {
    if (user.actions != nullptr)
        user.actions->SetDevices(user.devices);
}

}  // namespace

InputUser InputUser::PerformPairingWithDevice(InputDevice& device) {
    return PerformPairingWithDevice(device, InputUser());
}

InputUser InputUser::PerformPairingWithDevice(InputDevice& device, InputUser user) {
    if (!device.Added())
        return user;
    UserRecord* record = Find(user.id_);
    // A default or outdated handle gets a new user, so callers must keep the returned handle.
    if (record == nullptr) {
        TheUsers().list.push_back({TheUsers().nextId++, {}, nullptr});
        record = &TheUsers().list.back();
    }
    if (std::find(record->devices.begin(), record->devices.end(), &device) == record->devices.end())
        record->devices.push_back(&device);
    Restrict(*record);
    return InputUser(record->id);
}

std::vector<InputUser> InputUser::All() {
    std::vector<InputUser> out;
    for (const auto& u : TheUsers().list)
        out.push_back(InputUser(u.id));
    return out;
}

namespace Detail {
void ForgetUserActions(const InputActionSet* actions) {
    for (auto& u : TheUsers().list) {
        // Only the pointer is dropped; the set itself is not called.
        if (u.actions == actions)
            u.actions = nullptr;
    }
}
}  // namespace Detail

void InputUser::ResetAll() {
    // nextId keeps counting, so old handles do not match users made later.
    TheUsers().list.clear();
}

bool InputUser::Valid() const {
    return Find(id_) != nullptr;
}

std::vector<InputDevice*> InputUser::PairedDevices() const {
    const UserRecord* r = Find(id_);
    return r != nullptr ? r->devices : std::vector<InputDevice*>{};
}

InputActionSet* InputUser::Actions() const {
    const UserRecord* r = Find(id_);
    return r != nullptr ? r->actions : nullptr;
}

void InputUser::AssociateActionsWithUser(InputActionSet* actions) {
    UserRecord* r = Find(id_);
    if (r == nullptr)
        return;
    // The former set is released first; associating the same set again just passes the devices
    // once more.
    if (r->actions != nullptr && r->actions != actions)
        r->actions->SetDevices(std::nullopt);
    r->actions = actions;
    Restrict(*r);
}

void InputUser::UnpairDevice(InputDevice& device) {
    UserRecord* r = Find(id_);
    if (r == nullptr)
        return;
    std::erase(r->devices, &device);
    Restrict(*r);
}

void InputUser::UnpairDevices() {
    UserRecord* r = Find(id_);
    if (r == nullptr)
        return;
    r->devices.clear();
    Restrict(*r);
}

void InputUser::UnpairDevicesAndRemoveUser() {
    UserRecord* r = Find(id_);
    if (r == nullptr)
        return;
    if (r->actions != nullptr)
        r->actions->SetDevices(std::nullopt);
    // Copied because r points into the list being erased from.
    const std::uint32_t id = r->id;
    std::erase_if(TheUsers().list, [id](const UserRecord& u) { return u.id == id; });
}

}  // namespace Engine
