/*
 * AddFanatec registers a described device with the input system, FanatecReport gives a test a
 * report in the Fanatec layout to fill in, and Send queues that report's bytes and runs one
 * update.
 */
#pragma once
// Helpers for tests with steering wheels: a Fanatec wheel as the platform reports one, and reports for it.

#include "engine/input/InputSystem.h"
#include "game/input/SteeringWheelDevice.h"
#include "game/input/SteeringWheelState.h"

#include <string>

namespace Testing {

inline Engine::InputDeviceDescription FanatecDescription(std::size_t capabilitiesLength = 600,
                                                         std::string serial = "1") {
    Engine::InputDeviceDescription d;
    d.interfaceName = "HID";
    d.manufacturer = "Fanatec";
    d.product = "Wheel Base";
    d.serial = std::move(serial);
    d.capabilities = std::string(capabilitiesLength, 'c');
    return d;
}

// Gives null when the input system makes some other kind of device from the description, so a
// caller has to check the pointer before using it.
inline FanatecSteeringWheelDevice* AddFanatec(std::size_t capabilitiesLength = 600,
                                              std::string serial = "1") {
    return dynamic_cast<FanatecSteeringWheelDevice*>(
        Engine::InputSystem::AddDevice(FanatecDescription(capabilitiesLength, std::move(serial))));
}

inline WheelReport FanatecReport() {
    return WheelReport(FanatecState::Layout);
}

inline void Send(Engine::InputDevice& wheel, const WheelReport& report) {
    Engine::InputSystem::QueueState(wheel, report.Bytes());
    Engine::InputSystem::Update();
}

}  // namespace Testing
