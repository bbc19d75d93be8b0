/*
 * Builds on ProgressTest the scene objects that garage windows expect to find, so a test only adds
 * the windows it is about. SetUp registers the component types and the content root before it
 * names prefabs or creates objects, and calls StartFacade once the bar is complete. Tests then act
 * through the controller, the bar and the static helpers. TearDown clears the shared prefab
 * references, resets the runtime, empties the asset cache and leaves the base fixture for last.
 */
#pragma once
// A loaded progress on the shipped balance with the menus' UI: event system, window history, the bottom
// bar and the built content's message boxes. Garage windows are made in code on top of it.

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputModule.h"
#include "engine/ui/UiTypes.h"
#include "game/Balance/B.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/garage/GarageTypes.h"
#include "game/ui/UiTypes.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"
#include "tests/game/progress/ProgressFixture.h"

#include <filesystem>

namespace Testing {

class GarageTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        Engine::RegisterUiTypes();
        Tarvik::RegisterUiTypes();
        Tarvik::RegisterGarageTypes();
        Engine::SceneFiles::Register();
        Engine::Assets::SetContentRoot(BuiltContent());
        auto& resources = Tarvik::B::ResourcesSettings();
        // These settings are shared by the whole program, so the references stay set until
        // TearDown empties them.
        resources.MessageBoxDefault = Tarvik::GameObjectAssetRef("Prefabs/UI/MessageBox.object");
        resources.MessageBoxDefaultWithoutAlpha =
            Tarvik::GameObjectAssetRef("Prefabs/UI/MessageBoxOpaque.object");
        resources.Blocker = Tarvik::GameObjectAssetRef("Prefabs/UI/Blocker.object");
        Engine::GameObject& events = Engine::GameObject::Create("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        events.AddComponent<Engine::UiInputModule>();
        controller = &Engine::GameObject::Create("Windows").AddComponent<Tarvik::WindowsController>();
        Engine::GameObject& barObject = Engine::GameObject::Create("Bar");
        // The bar stays inactive until its three button slots are filled, so that it is never
        // active with an empty slot.
        barObject.SetActive(false);
        bar = &barObject.AddComponent<Tarvik::GeneralButtons>();
        // The loop takes the addresses of the bar's own fields. All three objects are called
        // "Button", so reach them through the bar, not by name.
        for (auto* slot : {&bar->ApplyButton, &bar->CancelButton, &bar->AdditionalButton}) {
            Engine::GameObject& b = Engine::GameObject::Create("Button");
            b.GetTransform().SetParent(&barObject.GetTransform());
            *slot = &b.AddComponent<Engine::Button>();
        }
        barObject.SetActive(true);
        StartFacade();
    }
    void TearDown() override {
        auto& resources = Tarvik::B::ResourcesSettings();
        resources.MessageBoxDefault = {};
        resources.MessageBoxDefaultWithoutAlpha = {};
        resources.Blocker = {};
        Engine::Runtime::Reset();
        Engine::Assets::ClearCache();
        ProgressTest::TearDown();
    }

    // Found from the running program, not the working directory: /out/bin/tests gives
    // /out/content. It needs Linux's /proc; if the link can't be read, the path is empty and the
    // result is the relative "content".
    static std::filesystem::path BuiltContent() {
        std::error_code ec;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
        return program.parent_path().parent_path() / "content";
    }

    // Passes the difference: to hold 100 when 250 is there, it adds -150. A failed ASSERT leaves
    // only this helper, and the test goes on.
    static void SetMoney(std::int32_t money) {
        ASSERT_TRUE(Tarvik::InstanceSDK::TryAddMoney(money - Tarvik::InstanceSDK::Money));
    }
    // Presses a button of the open box: 0 "no" (or the only "cancel"), 1 "yes".
    static void Answer(int button) {
        Tarvik::MessageBox* box = Tarvik::MessageBox::CurrentMessageBox.Get();
        ASSERT_NE(box, nullptr);
        // The index is used unchecked, so 1 needs a box with two buttons.
        box->Buttons[static_cast<std::size_t>(button)]->OnClick.SafeInvoke();
    }
    static bool BarShows(const Engine::Handle<Engine::Button>& button) {
        return button && button->GetGameObject().ActiveSelf();
    }

    // Both point to components owned by their scene objects, so they are not to be used once
    // TearDown has reset the runtime.
    Tarvik::WindowsController* controller = nullptr;
    Tarvik::GeneralButtons* bar = nullptr;
};

}  // namespace Testing
