/*
 * Keeps the stack of open windows and moves through it. The static calls refuse once the race has
 * ended and pass the rest to the instance, whose private methods close the old top, change
 * WindowsHistory, open the new top and raise the events. Start chooses the first window, Update
 * derives the cursor from the history and the race, and OnBack filters the back input before it
 * reaches the same path as the static Back.
 */
#include "game/ui/windows/WindowsController.h"

#include "engine/input/Cursor.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/input/MenuInputController.h"
#include "game/race/GameController.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/Window.h"

#include <algorithm>

namespace Tarvik {

namespace {

constexpr const char* DifficultyKey = "diffculty";

void ClearSelection() {
    if (Engine::EventSystem* events = Engine::EventSystem::Current())
        events->SetSelectedGameObject(nullptr);
}

}  // namespace

// Skips entries whose window has been destroyed, since callers such as OnBack and the navigation
// handler ask without pruning first.
Window* WindowsController::LastWindow() const {
    for (auto it = WindowsHistory.rbegin(); it != WindowsHistory.rend(); ++it) {
        if (Window* w = it->Get())
            return w;
    }
    return nullptr;
}

bool WindowsController::CanOpenCloseWindowInGame() {
    const GameController* race = GameController::Instance();
    // A scene without a race has no such limit.
    return !race || !race->RaceIsEnded;
}

void WindowsController::OpenWindow(Window* window) {
    if (!window || !CanOpenCloseWindowInGame())
        return;
    Instance()->Open(*window);
}

void WindowsController::Back(bool withoutActionCheck) {
    if (!CanOpenCloseWindowInGame())
        return;
    Instance()->GoBack(withoutActionCheck);
}

void WindowsController::CloseAllWindows() {
    if (!CanOpenCloseWindowInGame())
        return;
    Instance()->CloseAll();
}

void WindowsController::Prune() {
    std::erase_if(WindowsHistory, [](const Engine::Handle<Window>& w) { return !w; });
}

// Does not test for the end of the race; that is left to the static OpenWindow. With A on the
// stack, opening B closes A, makes the stack A, B, opens B and reports B.
void WindowsController::Open(Window& window) {
    Prune();
    if (Window* top = LastWindow()) {
        // A busy top drops the request before anything is closed or pushed.
        if (top->IsBusy())
            return;
        top->Close(OpenCloseType::Increase, false);
    }
    // Pushed before it opens, so code that runs during the opening already finds it as the top.
    WindowsHistory.emplace_back(&window);
    window.Open(OpenCloseType::Increase);
    OnStartOpenWindow.SafeInvoke(&window);
}

// From A, B it closes B and reopens A; from A alone it closes A, empties the history and clears
// the selection.
void WindowsController::GoBack(bool withoutActionCheck) {
    Prune();
    Window* top = LastWindow();
    if (!top || top->IsBusy())
        return;
    if (!withoutActionCheck) {
        // A non-empty action replaces the whole step back and the history is left to it;
        // Back(true) skips this test.
        if (const std::function<void()> action = top->OnBackAction()) {
            action();
            return;
        }
    }
    top->Close(OpenCloseType::Decrease, false);
    if (WindowsHistory.size() > 1) {
        WindowsHistory.pop_back();
        Prune();
        if (Window* below = LastWindow()) {
            below->Open(OpenCloseType::Decrease);
            OnStartOpenWindow.SafeInvoke(below);
            return;
        }
    }
    WindowsHistory.clear();
    OnClearWindowsHistory.SafeInvoke();
    ClearSelection();
}

void WindowsController::CloseAll() {
    Prune();
    // Only the top needs closing, as the windows below it were closed when they were covered.
    if (Window* top = LastWindow())
        top->Close(OpenCloseType::Decrease, false);
    // Emptied before the main window opens, which makes that window the only entry. The clear
    // event is raised even though a window follows it.
    WindowsHistory.clear();
    OnClearWindowsHistory.SafeInvoke();
    ClearSelection();
    if (Window* main = MainWindow.Get())
        Open(*main);
}

void WindowsController::Start() {
    // Keys and pads find their way back into a window that shows with nothing selected (the pause menu). A
    // top window that is hidden (closed at once as a race starts) is left alone.
    MenuInputController::OnNavigation().Add(*this, [this] {
        Engine::EventSystem* events = Engine::EventSystem::Current();
        Window* top = LastWindow();
        if (!events || events->CurrentSelectedGameObject() || !top || !top->IsActive())
            return;
        if (Engine::Selectable* first = top->FirstSelectedObject())
            first->Select();
    });
    // Runs before the first window is chosen, so a window in this list can still be opened below.
    for (const auto& window : AutoCloseWindows) {
        if (Window* w = window.Get())
            w->Close(OpenCloseType::None, true);
    }
    Window* difficulty = SelectAIDifficulty.Get();
    Window* main = MainWindow.Get();
    if (difficulty && !Engine::Preferences::HasKey(DifficultyKey)) {
        if (main)
            main->Close(OpenCloseType::None, true);
        // Opened directly and not pushed, so the history stays empty and Back finds no top to
        // close. Closing this window is what brings up the main window.
        difficulty->Open(OpenCloseType::Increase);
        const Engine::Handle<WindowsController> self = this;
        difficulty->OnCloseWindow.Add([self] {
            WindowsController* controller = self.Get();
            Window* mainWindow = controller ? controller->MainWindow.Get() : nullptr;
            if (mainWindow)
                controller->Open(*mainWindow);
        });
        return;
    }
    if (main) {
        if (difficulty)
            difficulty->Close(OpenCloseType::None, true);
        Open(*main);
    }
}

void WindowsController::Update() {
    const GameController* race = GameController::Instance();
    // The cursor is hidden only during a race that has not ended and with an empty history.
    const bool visible = HasHistory() || !race || race->RaceIsEnded;
    if (Engine::Cursor::Visible() != visible)
        Engine::Cursor::SetVisible(visible);
}

void WindowsController::OnBack(const Engine::InputActionContext&) {
    Window* top = LastWindow();
    // Without the main window test, going back from a lone main window would close it and leave
    // the scene with an empty history. Where no MainWindow is set, the last window can be closed
    // this way.
    if (!top || (MainWindow && top == MainWindow.Get()) || MessageBox::CurrentMessageBox || top->IsBusy())
        return;
    Back(false);
}

}  // namespace Tarvik
