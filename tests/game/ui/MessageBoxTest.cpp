// The message box: its buttons, one answer per box, modality over the menu input and the bar, a box
// replacing another, a box over the first-start window, and the question a navigation window asks before
// leaving unsaved changes.

#include "engine/assets/ObjectTemplate.h"
#include "engine/ui/TextLabel.h"
#include "game/input/SteeringWheelDevice.h"
#include "game/ui/settings/SettingsItemIntRange.h"
#include "game/ui/windows/MainMenuWindows.h"
#include "game/ui/windows/NavigationWindow.h"
#include "tests/game/input/WheelFixture.h"
#include "tests/game/ui/UiFixture.h"

#include <string>

namespace {

using namespace Tarvik;
using Engine::GameObject;

class MessageBoxTest : public Testing::UiTest {
protected:
    static std::string Label(const Engine::Handle<Engine::Button>& button) {
        auto* text = button->GetGameObject().GetComponentInChildren<Engine::TextLabel>(true);
        return text ? text->Text() : std::string();
    }
    static bool Shown(const Engine::Handle<Engine::Button>& button) {
        return button && button->GetGameObject().ActiveSelf();
    }
    // The box's close (0.15 s) and its destruction at the end of that frame.
    static void CloseTime() { Frames(10); }
};

TEST_F(MessageBoxTest, YesNoShowsNoThenYesSelectsYesAndAnswersOnce) {
    int yes = 0, no = 0;
    MessageBox* box = MessageBox::ShowYesNo(
        "Buy", "Buy it?", [&] { ++no; }, [&] { ++yes; }, false);
    ASSERT_NE(box, nullptr);
    const Engine::Handle<MessageBox> handle = box;
    ASSERT_EQ(box->Buttons.size(), 3u);
    EXPECT_EQ(Label(box->Buttons[0]), LC::T("no"));
    EXPECT_EQ(Label(box->Buttons[1]), LC::T("yes"));
    EXPECT_FALSE(Shown(box->Buttons[2]));
    Frames(20);  // started and opened
    EXPECT_EQ(Engine::EventSystem::Current()->CurrentSelectedGameObject(), &box->Buttons[1]->GetGameObject());

    // Enter twice on "yes", the second during the close, then a click on "no": one answer.
    Tap("enter");
    Tap("enter");
    box->Buttons[0]->OnClick.SafeInvoke();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    CloseTime();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(MessageBox::CurrentMessageBox);
}

// The first-start window keeps the focus on its only control, but not from a box shown over it (a damaged
// save, a cloud copy): keys must be able to answer the box.
TEST_F(MessageBoxTest, TheFirstStartWindowLeavesTheFocusToABoxOverIt) {
    std::string error;
    const auto shipped =
        Engine::Assets::Load<Engine::ObjectTemplate>("Prefabs/UI/Windows/DifficultyWindow.object", &error);
    ASSERT_TRUE(shipped) << error;
    GameObject& object = Engine::Instantiate(shipped->Root());
    auto* window = object.GetComponent<SelectDiffAiInStartWindow>();
    ASSERT_TRUE(window);
    window->Open(OpenCloseType::Increase);  // authored hidden: its row is made as it first shows
    ASSERT_TRUE(window->Slider);
    Frames(20);
    Engine::EventSystem* events = Engine::EventSystem::Current();
    GameObject* item = &window->Slider->GetGameObject();
    EXPECT_EQ(events->CurrentSelectedGameObject(), item);

    int yes = 0;
    MessageBox* box = MessageBox::ShowYesNo(
        "Cloud", "Take the cloud copy?", {}, [&] { ++yes; }, false);
    ASSERT_NE(box, nullptr);
    Frames(20);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &box->Buttons[1]->GetGameObject());
    Tap("enter");
    EXPECT_EQ(yes, 1);
    CloseTime();
    Frames(1);
    EXPECT_EQ(events->CurrentSelectedGameObject(), item);  // the window takes the focus back
}

TEST_F(MessageBoxTest, OnlyCancelShowsOneButtonThatCloses) {
    MessageBox* box = MessageBox::ShowOnlyCancel("Money", "Not enough money");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Shown(box->Buttons[0]));
    EXPECT_FALSE(Shown(box->Buttons[1]));
    EXPECT_FALSE(Shown(box->Buttons[2]));
    EXPECT_EQ(Label(box->Buttons[0]), LC::T("cancel"));
    box->Buttons[0]->OnClick.SafeInvoke();
    CloseTime();
    EXPECT_FALSE(MessageBox::CurrentMessageBox);
}

// A wheel plugged in during play is announced with a one-button box; not in the first half second of a
// scene, and not again while the box is up (a wheel brings several interfaces).
TEST_F(MessageBoxTest, AWheelPluggedInDuringPlayIsAnnouncedOnce) {
    SteeringWheelDevice::RegisterLayouts();
    ASSERT_TRUE(Testing::AddFanatec(600, "early"));
    EXPECT_FALSE(MessageBox::CurrentMessageBox);

    Frames(30);  // 0.6 s into the scene
    ASSERT_TRUE(Testing::AddFanatec(600, "late"));
    MessageBox* box = MessageBox::CurrentMessageBox.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption->Text(), LC::T("device"));
    EXPECT_EQ(box->MessageText->Text(), LC::T("wheelconnected"));
    Testing::AddFanatec(600, "second interface");
    EXPECT_EQ(MessageBox::CurrentMessageBox.Get(), box);
    box->Buttons[0]->OnClick.SafeInvoke();
    CloseTime();
    EXPECT_FALSE(MessageBox::CurrentMessageBox);
}

TEST_F(MessageBoxTest, WhileABoxIsShownTheMenuInputIsOffAndTheBarIgnoresItsInputs) {
    int applied = 0;
    Frames(1);  // the bar starts listening
    GeneralButtons::Init(
        "select", [&] { ++applied; }, "back", [&] { ++applied; }, {}, {});
    Tap("enter");
    EXPECT_EQ(applied, 1);

    MessageBox* first = MessageBox::ShowYesNo(
        "A", "a", {}, [] {}, false);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(MenuInputController::InputIsActive());
    bar->OnApply();  // a click on the bar
    bar->OnCancel();
    EXPECT_EQ(applied, 1);

    // A second box replaces the first: the first's close leaves the input off under the second.
    MessageBox* second = MessageBox::ShowOnlyCancel("B", "b");
    ASSERT_NE(second, nullptr);
    CloseTime();
    EXPECT_TRUE(MessageBox::CurrentMessageBox);
    EXPECT_FALSE(MenuInputController::InputIsActive());

    second->Buttons[0]->OnClick.SafeInvoke();
    CloseTime();
    EXPECT_TRUE(MenuInputController::InputIsActive());
    bar->OnApply();
    EXPECT_EQ(applied, 2);
}

class EditWindow final : public NavigationWindow {
    ENGINE_COMPONENT(EditWindow)
public:
    bool Changes = false;
    int Applied = 0;
    void Apply(std::function<void(bool)> done) override {
        ++Applied;
        if (done)
            done(false);  // even a failed apply leaves
    }

protected:
    bool HasChanges() const override { return Changes; }
};

TEST_F(MessageBoxTest, BackFromUnsavedChangesAsksAndBothAnswersLeave) {
    struct Case {
        const char* name;
        bool changes;
        int answer;  // -1 no box expected, 0 "no", 1 "yes"
        int applied;
    };
    for (const Case c : {Case{"no changes", false, -1, 0}, Case{"no", true, 0, 0}, Case{"yes", true, 1, 1}}) {
        SCOPED_TRACE(c.name);
        GameObject& belowObject = GameObject::Create("Groups");
        belowObject.SetActive(false);
        Window& below = belowObject.AddComponent<Window>();
        GameObject& object = GameObject::Create("Garage");
        object.SetActive(false);
        EditWindow& window = object.AddComponent<EditWindow>();
        window.Changes = c.changes;
        WindowsController::OpenWindow(&below);
        Frames(20);
        WindowsController::OpenWindow(&window);
        Frames(20);

        window.Cancel();  // the bar's back
        if (c.answer < 0) {
            EXPECT_FALSE(MessageBox::CurrentMessageBox);
        } else {
            ASSERT_TRUE(MessageBox::CurrentMessageBox);
            EXPECT_EQ(controller->LastWindow(), &window);  // asked first
            Frames(20);
            MessageBox::CurrentMessageBox->Buttons[static_cast<std::size_t>(c.answer)]->OnClick.SafeInvoke();
        }
        EXPECT_EQ(controller->LastWindow(), &below);
        EXPECT_EQ(window.Applied, c.applied);
        Frames(20);
        WindowsController::CloseAllWindows();
    }
}

}  // namespace
