#pragma once
// A main-menu scene for the menu tests: a loaded progress on the shipped balance, the built content (car
// models), physics and the null renderer, and the display spot the menu puts its car on.

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiTypes.h"
#include "game/garage/GarageTypes.h"
#include "game/input/MenuInputController.h"
#include "game/input/RegisterInputTypes.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/race/WorldLoading.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/UiTypes.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"
#include "game/vehicle/VehicleTypes.h"
#include "tests/game/progress/ProgressFixture.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace Testing {

class MenuTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        Engine::Graphics::RegisterTypes();
        Engine::Graphics::SetOutputSize(1280, 720);
        ASSERT_TRUE(Engine::Graphics::Initialize(Engine::GraphicsBackend::Null));
        Engine::Physics::RegisterComponentTypes();
        Tarvik::RegisterVehicleTypes();
        Tarvik::RegisterRaceTypes();
        Tarvik::RegisterInputTypes();
        Engine::RegisterAnimationTypes();
        Engine::RegisterUiTypes();
        Tarvik::RegisterUiTypes();
        Tarvik::RegisterGarageTypes();  // the menu scene holds the garage's windows
        Engine::SceneFiles::Register();
        Engine::Assets::SetContentRoot(BuiltContent());
        Tarvik::WorldLoading::MainMenuActiveOrInLoad = true;
        Engine::InputSystem::Reset();
        Tarvik::MenuInputController::ResetShared();
        keyboard = Engine::InputSystem::AddDevice<Engine::Keyboard>(Engine::Keyboard::LayoutName);
        // Whether an earlier test of this process left the input read on the frame's hook.
        const auto before = Engine::InputSystem::UpdateCount();
        Engine::Runtime::Frame(0.02);
        inputOnHook_ = Engine::InputSystem::UpdateCount() != before;
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Tarvik::MenuInputController::ResetShared();
        Engine::InputSystem::Reset();
        Tarvik::WorldLoading::MainMenuActiveOrInLoad = false;
        Engine::SceneManager::SetSceneFileLoader({});
        Engine::Graphics::Shutdown();
        ProgressTest::TearDown();
    }

    static std::filesystem::path BuiltContent() {
        std::error_code ec;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
        return program.parent_path().parent_path() / "content";
    }

    // The display spot, away from the origin and turned, so that placement is seen.
    static Engine::GameObject& Spot() {
        Engine::GameObject& spot = Engine::GameObject::Create("Spot");
        spot.SetTag(Tarvik::MainMenuController::StartPositionTag);
        spot.GetTransform().SetPosition({3, 0.5f, -2});
        spot.GetTransform().SetRotation(Engine::Quaternion::Euler(0, 40, 0));
        return spot;
    }

    // Frames with the input read first, as the game's input hook does.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (!inputOnHook_)
                Engine::InputSystem::Update();
            Engine::Runtime::Frame(0.02);
        }
    }
    // Runs frames until the condition holds, letting background loads finish; false after 20 s.
    static bool WaitFor(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Presses and releases a key, a frame each.
    void Tap(const char* key) {
        Engine::InputSystem::QueueValue(*keyboard->Control(key), 1.0f);
        Frames(1);
        Engine::InputSystem::QueueValue(*keyboard->Control(key), 0.0f);
        Frames(1);
    }
    // Opens a window, back by escape, and a click on a button of the open message box, each followed by the
    // frames the windows need to settle.
    void Open(Tarvik::Window* window) {
        Tarvik::WindowsController::OpenWindow(window);
        Frames(30);
    }
    void Back() {
        Tap("escape");
        Frames(30);
    }
    static void Answer(int button) {
        Tarvik::MessageBox* box = Tarvik::MessageBox::CurrentMessageBox.Get();
        ASSERT_NE(box, nullptr);
        box->Buttons[static_cast<std::size_t>(button)]->OnClick.SafeInvoke();
        Frames(30);
    }

    Engine::Keyboard* keyboard = nullptr;
    static inline bool inputOnHook_ = false;
};

}  // namespace Testing
