// The window history: which window opens and closes how, refusals while busy or after the race, the back
// actions, the first start, and the control a window returns to.

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/input/MenuInputController.h"
#include "game/race/GameController.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowsController.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Tarvik;
using Engine::GameObject;

// A window that writes each open and close into a shared log and can be made busy.
class LogWindow final : public Window {
    ENGINE_COMPONENT(LogWindow)
public:
    // Not owned. It points at the fixture's log, which the controller's events write to as well,
    // so one list holds the order of both. Null writes nothing.
    std::vector<std::string>* Log = nullptr;
    bool Busy = false;
    // Empty means that the window has no back action of its own. When set, an unskipped Back runs
    // it and leaves the window open.
    std::function<void()> BackAction;

    bool IsBusy() const override { return Busy || Window::IsBusy(); }
    std::function<void()> OnBackAction() override { return BackAction; }
    // The entry is written before the base class acts, here and in `Close`. Closing the difficulty
    // window opens the main one from within the call, and the log would show the two in reverse if
    // the entry came last.
    void Open(OpenCloseType type) override {
        Write("open", type);
        Window::Open(type);
    }
    void Close(OpenCloseType type, bool forceClose) override {
        Write(forceClose ? "force" : "close", type);
        Window::Close(type, forceClose);
    }
    // Left empty so that these windows need no button bar in the scene.
    void InitGeneralButtons() override {}

private:
    void Write(const char* what, OpenCloseType type) {
        // Indexed by the enum's value, so the names have to keep the order of `OpenCloseType`: a
        // value of 2 is written as "Decrease".
        static const char* names[] = {"None", "Increase", "Decrease"};
        if (Log)
            Log->push_back(GetGameObject().Name() + " " + what + " " + names[static_cast<int>(type)]);
    }
};

class WindowHistoryTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Engine::Preferences::Reset();
        // Stored values go to a file in the test's temporary directory, so the first-start test
        // begins without a stored difficulty.
        Engine::Preferences::Open(TempDir() / "preferences.json");
        controller = &GameObject::Create("Windows").AddComponent<WindowsController>();
        controller->OnStartOpenWindow.Add(
            [this](Window* w) { log.push_back("top " + w->GetGameObject().Name()); });
        controller->OnClearWindowsHistory.Add([this] { log.push_back("cleared"); });
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Preferences::Reset();
        RuntimeTest::TearDown();
    }
    // The object is switched off before the window is added, so a window begins closed and has its
    // log before it is first shown.
    LogWindow& Make(const std::string& name) {
        GameObject& object = GameObject::Create(name);
        object.SetActive(false);
        LogWindow& w = object.AddComponent<LogWindow>();
        w.Log = &log;
        return w;
    }
    // Hands over the entries and leaves the log empty, so each expectation covers just what
    // happened since the last call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    WindowsController* controller = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(WindowHistoryTest, OpenAndBackWalkTheStackAndTheLastBackEmptiesIt) {
    LogWindow& a = Make("A");
    LogWindow& b = Make("B");
    WindowsController::OpenWindow(&a);
    WindowsController::OpenWindow(&b);
    // The type tells the direction. Going forward, the old top closes and the new one opens with
    // Increase; going back, both use Decrease. The window that is left closes before the next one
    // opens.
    EXPECT_EQ(Take(), (Log{"A open Increase", "top A", "A close Increase", "B open Increase", "top B"}));
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(controller->WindowsHistoryCount(), 2);

    WindowsController::Back(false);
    EXPECT_EQ(Take(), (Log{"B close Decrease", "A open Decrease", "top A"}));
    WindowsController::Back(false);
    EXPECT_EQ(Take(), (Log{"A close Decrease", "cleared"}));
    EXPECT_FALSE(controller->HasHistory());
    // "cleared" is announced when the last window leaves, not by a further Back on an empty
    // history.
    WindowsController::Back(false);  // nothing left
    EXPECT_TRUE(Take().empty());
}

TEST_F(WindowHistoryTest, ABusyTopRefusesOpenAndBackButNotCloseAll) {
    LogWindow& main = Make("Main");
    LogWindow& a = Make("A");
    LogWindow& b = Make("B");
    controller->MainWindow = &main;
    WindowsController::OpenWindow(&a);
    Take();
    // Both ways of leaving the top are tried while it is busy. Back gets true here, so it is the
    // busy state that stops it and not a back action.
    a.Busy = true;
    WindowsController::OpenWindow(&b);
    WindowsController::Back(true);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(controller->LastWindow(), &a);

    // The busy window gets a plain "close", not a forced one. The count is 1 afterwards because
    // the main window is opened as a new entry on the emptied history.
    WindowsController::CloseAllWindows();
    EXPECT_EQ(Take(), (Log{"A close Decrease", "cleared", "Main open Increase", "top Main"}));
    EXPECT_EQ(controller->WindowsHistoryCount(), 1);
}

TEST_F(WindowHistoryTest, CloseAllOnAnEmptyHistoryStillAnnouncesAndOpensTheMainWindow) {
    LogWindow& main = Make("Main");
    controller->MainWindow = &main;
    WindowsController::CloseAllWindows();
    EXPECT_EQ(Take(), (Log{"cleared", "Main open Increase", "top Main"}));
}

TEST_F(WindowHistoryTest, ABackActionTakesOverBackUnlessSkipped) {
    LogWindow& a = Make("A");
    LogWindow& b = Make("B");
    int asked = 0;
    b.BackAction = [&] { ++asked; };
    WindowsController::OpenWindow(&a);
    WindowsController::OpenWindow(&b);
    Take();
    WindowsController::Back(false);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Take().empty());
    // True skips the back action: the counter stays at 1 and B closes as usual.
    WindowsController::Back(true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Take(), (Log{"B close Decrease", "A open Decrease", "top A"}));
}

TEST_F(WindowHistoryTest, AfterTheRaceHasEndedNothingChanges) {
    LogWindow& a = Make("A");
    LogWindow& b = Make("B");
    WindowsController::OpenWindow(&a);
    Take();
    GameObject& raceObject = GameObject::Create("Race");
    raceObject.SetActive(false);  // no set-up: only the flag is wanted
    GameController& race = raceObject.AddComponent<GameController>();
    race.RaceIsEnded = true;
    raceObject.SetActive(true);
    // The refusals below would prove nothing if this race were not the current instance.
    ASSERT_EQ(GameController::Instance(), &race);
    WindowsController::OpenWindow(&b);
    WindowsController::Back(true);
    // The end of the race is stricter than a busy top: here even closing all windows is refused,
    // and "cleared" is not announced.
    WindowsController::CloseAllWindows();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(controller->LastWindow(), &a);
}

TEST_F(WindowHistoryTest, TheFirstStartShowsTheDifficultyAloneAndTheMainWindowAfterIt) {
    // The order of the passes matters, since the second stores the difficulty that the first must
    // not find. Each pass builds its own controller in `windows`; the fixture's `controller` is
    // not used after the reset.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "difficulty stored" : "first start");
        Engine::Runtime::Reset();
        log.clear();
        if (stored)
            Engine::Preferences::SetInt("diffculty", 2);
        GameObject& object = GameObject::Create("Windows");
        // Kept inactive until both window references are set, because the controller's start reads
        // them to decide which window to show.
        object.SetActive(false);
        WindowsController& windows = object.AddComponent<WindowsController>();
        windows.OnStartOpenWindow.Add(
            [this](Window* w) { log.push_back("top " + w->GetGameObject().Name()); });
        LogWindow& main = Make("Main");
        LogWindow& difficulty = Make("Difficulty");
        windows.MainWindow = &main;
        windows.SelectAIDifficulty = &difficulty;
        object.SetActive(true);
        RunFrames(1);  // the controller's start
        if (!stored) {
            // The main window is forced shut without a direction, and the difficulty window opens
            // without a "top" entry, as it never joins the history.
            EXPECT_EQ(Take(), (Log{"Main force None", "Difficulty open Increase"}));
            EXPECT_FALSE(windows.HasHistory());  // Back never reaches the difficulty window
            // Closing the difficulty window is what brings up the main one, this time through the
            // history.
            difficulty.Close(OpenCloseType::Increase, false);
            EXPECT_EQ(Take(), (Log{"Difficulty close Increase", "Main open Increase", "top Main"}));
        } else {
            EXPECT_EQ(Take(), (Log{"Difficulty force None", "Main open Increase", "top Main"}));
        }
        EXPECT_EQ(windows.LastWindow(), &main);
    }
}

TEST_F(WindowHistoryTest, AReopenedWindowSelectsTheControlItWasLeftOn) {
    GameObject& events = GameObject::Create("EventSystem");
    events.AddComponent<Engine::EventSystem>();
    LogWindow& a = Make("A");
    LogWindow& b = Make("B");
    WindowsController::OpenWindow(&a);
    // A row built after the window was made (a settings row) counts as well.
    GameObject& row = GameObject::Create("Row");
    row.GetTransform().SetParent(&a.GetTransform());
    Engine::Selectable& control = row.AddComponent<Engine::Selectable>();
    control.Select();
    a.SaveCurrentSelectedObject();  // as a closing animated window or an opening box does
    WindowsController::OpenWindow(&b);
    // Cleared so that the selection checked below can come only from reopening A.
    Engine::EventSystem::Current()->SetSelectedGameObject(nullptr);
    WindowsController::Back(true);
    EXPECT_EQ(Engine::EventSystem::Current()->CurrentSelectedGameObject(), &row);

    // A control outside the window is not remembered.
    GameObject& outside = GameObject::Create("Outside");
    outside.AddComponent<Engine::Selectable>().Select();
    a.SaveCurrentSelectedObject();
    // The earlier control is kept: a selection from elsewhere neither replaces nor erases what the
    // window remembers.
    EXPECT_EQ(a.LastSelectedObject(), &control);
}

TEST_F(WindowHistoryTest, AWindowOpensOnTheFirstControlItsSceneNamesUnlessItRemembersAnother) {
    GameObject& events = GameObject::Create("EventSystem");
    events.AddComponent<Engine::EventSystem>();
    // Makes a selectable child of the window. Being below the window is what lets it be remembered
    // or found as a first control.
    auto control = [](Window& w, const std::string& name) -> Engine::Selectable& {
        GameObject& o = GameObject::Create(name);
        o.GetTransform().SetParent(&w.GetTransform());
        return o.AddComponent<Engine::Selectable>();
    };
    auto selected = [] { return Engine::EventSystem::Current()->CurrentSelectedGameObject(); };
    LogWindow& pause = Make("Pause");
    Engine::Selectable& resume = control(pause, "Continue");
    Engine::Selectable& leave = control(pause, "Leave");
    pause._FirstSelectedObject = &resume;
    LogWindow& plain = Make("Plain");
    control(plain, "Row");
    GameObject& outside = GameObject::Create("Outside");
    outside.AddComponent<Engine::Selectable>().Select();

    // The selection elsewhere (a closed window's control) does not keep it from its first control.
    WindowsController::OpenWindow(&pause);
    EXPECT_EQ(selected(), &resume.GetGameObject());
    leave.Select();
    pause.SaveCurrentSelectedObject();
    // Pause is the only window open, so this empties the history and the next call opens it
    // afresh. What it remembers has to outlive the closing.
    WindowsController::Back(true);
    WindowsController::OpenWindow(&pause);
    EXPECT_EQ(selected(), &leave.GetGameObject()) << "the remembered control wins";

    // Without a named first control a window opens with nothing selected, also after navigation found one.
    WindowsController::CloseAllWindows();
    WindowsController::OpenWindow(&plain);
    EXPECT_EQ(selected(), nullptr);
    // The search finds the row, yet its result must not be stored as a named or remembered
    // control, or the reopening below would select it.
    EXPECT_NE(plain.FirstSelectedObject(), nullptr);  // as the first arrow asks
    WindowsController::CloseAllWindows();
    WindowsController::OpenWindow(&plain);
    EXPECT_EQ(selected(), nullptr);
}

}  // namespace
