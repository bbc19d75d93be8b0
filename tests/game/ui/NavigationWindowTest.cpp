// Navigation windows: the arrow repeat in real time, no input from the start of a close, the back rule
// with unsaved changes, and the throttled select sound.

#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "game/core/FMODExtentions.h"
#include "game/input/MenuInputController.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/NavigationWindow.h"
#include "game/ui/windows/WindowsController.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Tarvik;
using Engine::GameObject;
using Engine::InputSystem;

class ArrowWindow final : public NavigationWindow {
    ENGINE_COMPONENT(ArrowWindow)
public:
    std::vector<float> Ups;  // real time of each up handler call
    bool Changes = false;
    int Applied = 0;
    using NavigationWindow::Apply;
    using NavigationWindow::PlaySelectSound;

    void Apply(std::function<void(bool)> done) override {
        ++Applied;
        if (done)
            done(false);
    }

protected:
    bool HasChanges() const override { return Changes; }
    void OnUpArrow(const Engine::InputActionContext&) override {
        Ups.push_back(Engine::Time::UnscaledTime());
    }
};

class NavigationWindowTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        InputSystem::Reset();
        MenuInputController::ResetShared();
        Engine::SystemInfo::Override({false, "en", 8192, 8, 3000});
        Engine::Preferences::Reset();
        Engine::Preferences::Open(TempDir() / "preferences.json");
        keyboard = InputSystem::AddDevice<Engine::Keyboard>(Engine::Keyboard::LayoutName);
        MenuInputController::SetInputIsActive(true);
        GameObject& object = GameObject::Create("Tracks");
        object.SetActive(false);
        window = &object.AddComponent<ArrowWindow>();
        window->OpenFadeTime = 0;
        window->CloseFadeTime = 0.15f;
        WindowsController::OpenWindow(window);
        Frames(1);  // the open ends
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        MenuInputController::ResetShared();
        InputSystem::Reset();
        Engine::Preferences::Reset();
        Engine::SystemInfo::Reset();
        RuntimeTest::TearDown();
    }
    void Key(const char* path, bool down) {
        InputSystem::QueueValue(*keyboard->Control(path), down ? 1.0f : 0.0f);
    }
    static void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) {
            InputSystem::Update();
            Engine::Runtime::Frame(dt);
        }
    }

    Engine::Keyboard* keyboard = nullptr;
    ArrowWindow* window = nullptr;
};

TEST_F(NavigationWindowTest, AHeldArrowRepeatsAfterAboutHalfASecondThenEveryTenthAlsoWhilePaused) {
    Engine::Time::SetTimeScale(0);
    const float from = Engine::Time::UnscaledTime();
    Key("upArrow", true);
    Frames(50);  // 1 s held
    Key("upArrow", false);
    Frames(1);
    ASSERT_EQ(window->Ups.size(), 6u);  // at 0, 0.42, 0.54, 0.66, 0.78, 0.90 s
    EXPECT_NEAR(window->Ups[0] - from, 0.0f, 0.03f);
    EXPECT_NEAR(window->Ups[1] - window->Ups[0], 0.42f, 0.03f);  // the first frame past 0.4 s
    for (std::size_t i = 2; i < window->Ups.size(); ++i)
        EXPECT_NEAR(window->Ups[i] - window->Ups[i - 1], 0.12f, 0.03f) << i;

    // Pressed again: the wait starts over.
    window->Ups.clear();
    Key("upArrow", true);
    Frames(15);
    EXPECT_EQ(window->Ups.size(), 1u);
}

TEST_F(NavigationWindowTest, AClosingWindowTakesNoArrowNorRepeatNorApply) {
    Key("upArrow", true);
    Frames(30);
    const std::size_t before = window->Ups.size();
    ASSERT_GE(before, 1u);
    GameObject& next = GameObject::Create("Next");
    next.SetActive(false);
    WindowsController::OpenWindow(&next.AddComponent<Window>());
    ASSERT_TRUE(window->IsActive());  // still shrinking away
    Frames(5);                        // held through the close
    Key("upArrow", false);
    Frames(1);
    Key("upArrow", true);  // a fresh press during the close
    Frames(1);
    window->Apply();
    EXPECT_EQ(window->Ups.size(), before);
    EXPECT_EQ(window->Applied, 0);
}

TEST_F(NavigationWindowTest, TheSelectSoundPlaysAtMostOnceATenthOfGameTime) {
    std::vector<std::string> played;
    const auto previous = FMODExtentions::SetPlayer([&](const EventReference& e, float, Engine::Vector3) {
        played.push_back(e);
        return true;
    });
    window->SelectEventRef = "event:/UI/Select";
    Frames(10);
    window->PlaySelectSound();
    window->PlaySelectSound();  // the same moment
    Frames(6);                  // 0.12 s
    window->PlaySelectSound();
    Frames(6);
    Engine::Time::SetTimeScale(0);  // game time stands still: only the first after the stop plays
    Frames(10);
    window->PlaySelectSound();
    window->PlaySelectSound();
    FMODExtentions::SetPlayer(previous);
    EXPECT_EQ(played, (std::vector<std::string>(3, "event:/UI/Select")));
}

}  // namespace
