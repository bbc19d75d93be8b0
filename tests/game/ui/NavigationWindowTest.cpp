// Navigation windows: the arrow repeat in real time, no input from the start of a close, where a released
// arrow puts a lost selection, the back rule with unsaved changes, and the throttled select sound.

#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTypes.h"
#include "game/core/FMODExtentions.h"
#include "game/input/MenuInputController.h"
#include "game/input/UserInput.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/NavigationWindow.h"
#include "game/ui/windows/SelectPlayerDevicesWindow.h"
#include "game/ui/windows/WindowsController.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Tarvik;
using Engine::GameObject;
using Engine::InputSystem;

// Drives a navigation window with simulated key presses, frame by frame, and checks which of them
// reach it. The window under test records its up arrows and applies instead of acting on them, and
// the fixture opens it before each test. Queued key values take effect only when frames run, since
// each frame reads the input first. Tests therefore count time in frames of 0.02 s and compare it
// with the window's repeat, fade and sound intervals. The last part opens a second window that
// assigns pads to players, and reads the sides from its icons and from shared device sets.
class ArrowWindow final : public NavigationWindow {
    ENGINE_COMPONENT(ArrowWindow)
public:
    std::vector<float> Ups;  // real time of each up handler call
    bool Changes = false;
    int Applied = 0;
    using NavigationWindow::Apply;
    using NavigationWindow::PlaySelectSound;

    // The using declaration above keeps the base's call without arguments visible, which this
    // override would otherwise hide.
    void Apply(std::function<void(bool)> done) override {
        ++Applied;
        // The callback may be empty; when there is one, it is told that the apply did not succeed.
        if (done)
            done(false);
    }

protected:
    bool HasChanges() const override { return Changes; }
    // Does not call the base handler, so an up arrow only leaves a time here. Unscaled time keeps
    // running at time scale 0, which the paused test relies on.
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
        // Preferences go to the test's temporary folder, so no test reads what another one stored.
        Engine::Preferences::Open(TempDir() / "preferences.json");
        keyboard = InputSystem::AddDevice<Engine::Keyboard>(Engine::Keyboard::LayoutName);
        MenuInputController::SetInputIsActive(true);
        GameObject& object = GameObject::Create("Tracks");
        // Kept inactive until the fade times are set, so the window first opens with them in
        // place.
        object.SetActive(false);
        window = &object.AddComponent<ArrowWindow>();
        window->OpenFadeTime = 0;
        // Long enough to act on a closing window: 0.15 s is not over until the eighth frame of
        // 0.02 s.
        window->CloseFadeTime = 0.15f;
        WindowsController::OpenWindow(window);
        Frames(1);  // the open ends
    }
    void TearDown() override {
        // The scene goes first, while the input system and its devices still exist for whatever
        // its objects do on destruction.
        Engine::Runtime::Reset();
        MenuInputController::ResetShared();
        InputSystem::Reset();
        Engine::Preferences::Reset();
        Engine::SystemInfo::Reset();
        RuntimeTest::TearDown();
    }
    // Only queues the value: the key changes at the next input update and then stays as it is
    // until the opposite value is queued.
    void Key(const char* path, bool down) {
        InputSystem::QueueValue(*keyboard->Control(path), down ? 1.0f : 0.0f);
    }
    // Input is updated before the scene runs, so a key queued before the call is seen in its first
    // frame.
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
    // Stops game time, so a repeat counted in scaled time would never come.
    Engine::Time::SetTimeScale(0);
    const float from = Engine::Time::UnscaledTime();
    Key("upArrow", true);
    Frames(50);  // 1 s held
    Key("upArrow", false);
    Frames(1);
    ASSERT_EQ(window->Ups.size(), 6u);  // at 0, 0.42, 0.54, 0.66, 0.78, 0.90 s
    EXPECT_NEAR(window->Ups[0] - from, 0.0f, 0.03f);
    EXPECT_NEAR(window->Ups[1] - window->Ups[0], 0.42f, 0.03f);  // the first frame past 0.4 s
    // Repeats fall on the first frame past a tenth of a second: 0.10 s is not yet past it, 0.12 s
    // is. The tolerance allows a shift of one frame.
    for (std::size_t i = 2; i < window->Ups.size(); ++i)
        EXPECT_NEAR(window->Ups[i] - window->Ups[i - 1], 0.12f, 0.03f) << i;

    // Pressed again: the wait starts over.
    window->Ups.clear();
    Key("upArrow", true);
    // 0.3 s is shorter than the first wait, so only the press itself counts; a wait carried over
    // from the last hold would add repeats.
    Frames(15);
    EXPECT_EQ(window->Ups.size(), 1u);
}

TEST_F(NavigationWindowTest, AClosingWindowTakesNoArrowNorRepeatNorApply) {
    Key("upArrow", true);
    // 0.6 s is past the first wait, so the arrow is already repeating when the close begins.
    Frames(30);
    const std::size_t before = window->Ups.size();
    ASSERT_GE(before, 1u);
    GameObject& next = GameObject::Create("Next");
    next.SetActive(false);
    // Opening another window is what starts the close of the first. The seven frames that follow
    // take 0.14 s and so stay within its 0.15 s fade.
    WindowsController::OpenWindow(&next.AddComponent<Window>());
    ASSERT_TRUE(window->IsActive());  // still shrinking away
    Frames(5);                        // held through the close
    Key("upArrow", false);
    Frames(1);
    Key("upArrow", true);  // a fresh press during the close
    Frames(1);
    // Calls the base's version without arguments, which must stop before it reaches the counting
    // override.
    window->Apply();
    EXPECT_EQ(window->Ups.size(), before);
    EXPECT_EQ(window->Applied, 0);
}

TEST_F(NavigationWindowTest, AReleasedArrowWithNothingSelectedLandsOnTheShownTopWindowsFirstControl) {
    // The fixture makes no event system, and without a current one there is no selection to read
    // or set.
    GameObject& events = GameObject::Create("EventSystem");
    events.AddComponent<Engine::EventSystem>();
    GameObject& row = GameObject::Create("Row");
    row.GetTransform().SetParent(&window->GetTransform());
    row.AddComponent<Engine::Selectable>();
    GameObject& elsewhere = GameObject::Create("Elsewhere");
    Engine::Selectable& other = elsewhere.AddComponent<Engine::Selectable>();
    auto selected = [] { return Engine::EventSystem::Current()->CurrentSelectedGameObject(); };
    // Press and release get a frame each, so that the window sees both changes.
    auto tap = [this] {
        Key("downArrow", true);
        Frames(1);
        Key("downArrow", false);
        Frames(1);
    };

    tap();
    EXPECT_EQ(selected(), &row);

    other.Select();
    tap();
    EXPECT_EQ(selected(), &elsewhere) << "a selection is kept";

    // Starting a race closes the track window at once; it stays the top of the history while the scene
    // loads, hidden, and must not be selected into.
    Engine::EventSystem::Current()->SetSelectedGameObject(nullptr);
    window->Close(OpenCloseType::None, true);
    tap();
    EXPECT_EQ(selected(), nullptr);
}

TEST_F(NavigationWindowTest, TheSelectSoundPlaysAtMostOnceATenthOfGameTime) {
    std::vector<std::string> played;
    // The player writes to a local list, so the previous one is put back before the test ends.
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
    // Another 0.12 s of game time before the stop, so that the next sound is already allowed when
    // time stands still.
    Frames(6);
    Engine::Time::SetTimeScale(0);  // game time stands still: only the first after the stop plays
    Frames(10);
    window->PlaySelectSound();
    window->PlaySelectSound();
    FMODExtentions::SetPlayer(previous);
    // Five calls give three sounds: one from the first pair, the single call, and one from the
    // pair after the stop.
    EXPECT_EQ(played, (std::vector<std::string>(3, "event:/UI/Select")));
}

}  // namespace

namespace {

// The device window over rows made from a template with a name and an icon.
Tarvik::SelectPlayerDevicesWindow& DevicesWindow() {
    Engine::RegisterUiTypes();  // rows are copied by type name
    GameObject& object = GameObject::Create("Devices");
    object.SetActive(false);
    object.AddComponent<Engine::RectTransform>();
    GameObject& row = GameObject::Create("Row");
    row.GetTransform().SetParent(&object.GetTransform(), false);
    // This row is the template that the window copies for each pad.
    auto& rowRect = row.AddComponent<Engine::RectTransform>();
    GameObject& name = GameObject::Create("Name");
    name.GetTransform().SetParent(&row.GetTransform(), false);
    name.AddComponent<Engine::RectTransform>();
    name.AddComponent<Engine::TextLabel>();
    GameObject& icon = GameObject::Create("Icon");
    icon.GetTransform().SetParent(&row.GetTransform(), false);
    icon.AddComponent<Engine::RectTransform>();
    auto& window = object.AddComponent<Tarvik::SelectPlayerDevicesWindow>();
    window.GamepadTransformRef = &rowRect;
    window.OpenFadeTime = 0;
    return window;
}

// The side is read from the icon's horizontal place: 120 is player 2, 0 is a pad nobody has. The
// icon must still exist.
float IconX(const Tarvik::SelectPlayerDevicesWindow::DeviceData& d) {
    return d.Icon.Get()->AnchoredPosition().x;
}

}  // namespace

TEST_F(NavigationWindowTest, PadsTakeSidesInTheOrderTheyCameAndMoveByTheirOwnArrows) {
    // These sets are static and outlive a test, so they are emptied before use and again at the
    // end, before the devices they point to are gone.
    Tarvik::UserInput::AdditionalP1Devices.clear();
    Tarvik::UserInput::AdditionalP2Devices.clear();
    auto* first = InputSystem::AddDevice<Engine::Gamepad>(Engine::Gamepad::LayoutName);
    Tarvik::SelectPlayerDevicesWindow& window = DevicesWindow();
    WindowsController::OpenWindow(&window);
    Frames(1);
    ASSERT_EQ(window.DeviceDataList.size(), 1u);
    EXPECT_FLOAT_EQ(IconX(window.DeviceDataList[0]), 120);  // a single pad goes to player 2

    auto* second = InputSystem::AddDevice<Engine::Gamepad>(Engine::Gamepad::LayoutName);
    auto* third = InputSystem::AddDevice<Engine::Gamepad>(Engine::Gamepad::LayoutName);
    // Opening the window again makes it take in the pads added since; the list grows from one to
    // three.
    window.Open(Tarvik::OpenCloseType::Increase);
    Frames(1);
    ASSERT_EQ(window.DeviceDataList.size(), 3u);
    EXPECT_FLOAT_EQ(IconX(window.DeviceDataList[0]), 120);  // keeps its side
    EXPECT_FLOAT_EQ(IconX(window.DeviceDataList[1]), 120);  // second connected: player 2
    EXPECT_FLOAT_EQ(IconX(window.DeviceDataList[2]), 0);    // nobody's yet
    EXPECT_TRUE(Tarvik::UserInput::AdditionalP2Devices.contains(second));

    // Players are counted from zero here, so this moves the first pad from player 2 to player 1.
    // The result tells whether anything changed.
    EXPECT_TRUE(window.SetDeviceForPlayer(window.DeviceDataList[0], 0));
    EXPECT_FALSE(window.SetDeviceForPlayer(window.DeviceDataList[0], 0));  // already there
    EXPECT_TRUE(Tarvik::UserInput::AdditionalP1Devices.contains(first));
    // A move also takes the pad out of the other set; otherwise it would belong to both players.
    EXPECT_FALSE(Tarvik::UserInput::AdditionalP2Devices.contains(first));
    EXPECT_FALSE(Tarvik::UserInput::AdditionalP1Devices.contains(third));
    Tarvik::UserInput::AdditionalP1Devices.clear();
    Tarvik::UserInput::AdditionalP2Devices.clear();
}
