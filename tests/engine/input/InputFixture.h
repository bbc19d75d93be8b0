#pragma once
// A fresh input system for every test, and short ways to press keys and move controls on virtual devices.

#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"

#include <gtest/gtest.h>

#include <string_view>

namespace Testing {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::InputSystem::Reset(); }
    void TearDown() override { Engine::InputSystem::Reset(); }

    static void Update() { Engine::InputSystem::Update(); }

    // Queues a value for a control of the device by path; fails the test for an unknown path.
    static void Set(Engine::InputDevice& device, std::string_view path, float value) {
        Engine::InputControl* c = device.Control(path);
        ASSERT_NE(c, nullptr) << path;
        Engine::InputSystem::QueueValue(*c, value);
    }
    static void Set(Engine::InputDevice& device, std::string_view path, Engine::Vector2 value) {
        Engine::InputControl* c = device.Control(path);
        ASSERT_NE(c, nullptr) << path;
        Engine::InputSystem::QueueValue(*c, Engine::InputValue(value));
    }
    // Queues and processes in one update.
    static void Press(Engine::InputDevice& device, std::string_view path, float value = 1) {
        Set(device, path, value);
        Update();
    }
    static void Press(Engine::InputDevice& device, std::string_view path, Engine::Vector2 value) {
        Set(device, path, value);
        Update();
    }
    static void Release(Engine::InputDevice& device, std::string_view path) { Press(device, path, 0); }

    static Engine::Keyboard& AddKeyboard() {
        return *Engine::InputSystem::AddDevice<Engine::Keyboard>(Engine::Keyboard::LayoutName);
    }
    static Engine::Mouse& AddMouse() {
        return *Engine::InputSystem::AddDevice<Engine::Mouse>(Engine::Mouse::LayoutName);
    }
    static Engine::Gamepad& AddGamepad(std::string_view layout = Engine::Gamepad::LayoutName) {
        return *Engine::InputSystem::AddDevice<Engine::Gamepad>(layout);
    }
};

}  // namespace Testing
