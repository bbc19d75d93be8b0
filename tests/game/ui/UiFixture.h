/*
 * Builds a small menu in code, so a window test can press keys and look at the result without
 * loading a scene. SetUp first puts the shared engine and game state into a known condition and
 * then creates the objects that rely on it. Key queues a value, Frames lets the input system read
 * it before the runtime advances, and Tap combines the two. Since that state outlives a single
 * test, TearDown resets it again. A derived fixture has to run this SetUp before it uses the
 * keyboard, the window controller or the bar.
 */
#pragma once
// A menu scene for the window tests: the engine's and the game's UI types registered, the built content
// as the asset root (the window templates and the font), a fresh preference store, the menu input on a
// keyboard, an event system, the window history and the bottom bar with its three buttons.

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInputModule.h"
#include "engine/ui/UiTypes.h"
#include "game/Balance/B.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/garage/GarageTypes.h"
#include "game/input/MenuInputController.h"
#include "game/localization/LC.h"
#include "game/ui/UiTypes.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Testing {

class UiTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Engine::RegisterUiTypes();
        Tarvik::RegisterUiTypes();
        Tarvik::RegisterGarageTypes();  // the main menu's window opens the garage
        Engine::SceneFiles::Register();
        // Cleared before the root changes, so that an asset cached under the same address from
        // another root is not handed out.
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(BuiltContent());
        Engine::InputSystem::Reset();
        Tarvik::MenuInputController::ResetShared();
        // Fixed values replace those of the machine, so the tests do not depend on where they run.
        // TearDown takes them back.
        Engine::SystemInfo::Override({false, "en", 8192, 8, 3000});
        Engine::Preferences::Reset();
        // The store lies in the test's temporary folder, so a user's own preferences are neither
        // read nor changed.
        Engine::Preferences::Open(TempDir() / "preferences.json");
        // The reset has to come before the references are set below, or it would discard them.
        Tarvik::B::Reset();
        auto& resources = Tarvik::B::ResourcesSettings();
        resources.MessageBoxDefault = Tarvik::GameObjectAssetRef("Prefabs/UI/MessageBox.object");
        resources.MessageBoxDefaultWithoutAlpha =
            Tarvik::GameObjectAssetRef("Prefabs/UI/MessageBoxOpaque.object");
        resources.Blocker = Tarvik::GameObjectAssetRef("Prefabs/UI/Blocker.object");
        resources.SettingsItemIntRange = Tarvik::GameObjectAssetRef("Prefabs/UI/SettingsItemIntRange.object");
        keyboard = Engine::InputSystem::AddDevice<Engine::Keyboard>(Engine::Keyboard::LayoutName);
        Tarvik::MenuInputController::SetInputIsActive(true);

        Engine::GameObject& events = Engine::GameObject::Create("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::UiInputModule>();
        controller = &Engine::GameObject::Create("Windows").AddComponent<Tarvik::WindowsController>();

        // The bar: three buttons, hidden at its creation.
        Engine::GameObject& bar = Engine::GameObject::Create("Bar");
        // The bar stays inactive until its three slots are filled, so whatever the component does
        // when it is activated finds all its buttons.
        bar.SetActive(false);
        // The local variable hides the member of the same name, hence the explicit this.
        this->bar = &bar.AddComponent<Tarvik::GeneralButtons>();
        // Goes over the addresses of the slots, so that the assignment at the end fills the
        // component's own fields.
        for (auto* slot : {&this->bar->ApplyButton, &this->bar->CancelButton, &this->bar->AdditionalButton}) {
            Engine::GameObject& b = Engine::GameObject::Create("Button");
            b.GetTransform().SetParent(&bar.GetTransform());
            *slot = &b.AddComponent<Engine::Button>();
        }
        bar.SetActive(true);
    }
    void TearDown() override {
        auto& resources = Tarvik::B::ResourcesSettings();
        resources.MessageBoxDefault = {};
        resources.MessageBoxDefaultWithoutAlpha = {};
        resources.Blocker = {};
        resources.SettingsItemIntRange = {};
        // The scene's objects go first, while the input, preferences and settings they may use are
        // still there. The base class comes last, in reverse of SetUp.
        Engine::Runtime::Reset();
        Tarvik::MenuInputController::ResetShared();
        Engine::InputSystem::Reset();
        Engine::Preferences::Reset();
        Engine::SystemInfo::Reset();
        Tarvik::B::Reset();
        Engine::Assets::ClearCache();
        RuntimeTest::TearDown();
    }

    // Finds the content next to the folder of the running program, through Linux's /proc:
    // /build/bin/tests gives /build/content. If the link cannot be read, the error code prevents
    // an exception and the result is the relative path content.
    static std::filesystem::path BuiltContent() {
        std::error_code ec;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
        return program.parent_path().parent_path() / "content";
    }

    // Only queues the value; the key changes when the next frame reads the input. The path must
    // name a control of the keyboard, as the result is dereferenced unchecked.
    void Key(const char* path, bool down) {
        Engine::InputSystem::QueueValue(*keyboard->Control(path), down ? 1.0f : 0.0f);
    }
    // Frames with the input read first, as the game's input hook does.
    static void Frames(int n, double dt = 0.02) {
        // With the default step, 25 frames advance the time by 25 * 0.02 = 0.5.
        for (int i = 0; i < n; ++i) {
            Engine::InputSystem::Update();
            Engine::Runtime::Frame(dt);
        }
    }
    // The press and the release each get a frame of their own, so the menu sees the key down
    // before it goes up. A tap therefore takes two frames.
    void Tap(const char* path) {
        Key(path, true);
        Frames(1);
        Key(path, false);
        Frames(1);
    }

    // None of these is owned here: they point into the input system and the scene, and are no
    // longer valid once TearDown has reset both.
    Engine::Keyboard* keyboard = nullptr;
    Tarvik::WindowsController* controller = nullptr;
    Tarvik::GeneralButtons* bar = nullptr;
};

}  // namespace Testing
