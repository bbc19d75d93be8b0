#pragma once
// The window history of a scene: a stack of windows of which only the top is shown. Opening a window
// closes the top and pushes the new one; Back closes the top and reopens the one below; emptying the
// stack tells the scene that no menu is shown any more (a race resumes). The controller picks the
// scene's first window (the difficulty window on the very first run), shows the cursor while a menu is
// shown, and refuses every change once the scene's race has ended.

#include "engine/input/InputAction.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/core/SingletonCreatable.h"
#include "game/ui/windows/Window.h"

#include <vector>

namespace Tarvik {

class WindowsController final : public SingletonCreatable<WindowsController> {
    ENGINE_COMPONENT(WindowsController)

public:
    Engine::Handle<Window> SelectAIDifficulty;
    Engine::Handle<Window> MainWindow;
    std::vector<Engine::Handle<Window>> AutoCloseWindows;
    Engine::Event<Window*> OnStartOpenWindow;  // with the window that has just become the top
    Engine::Event<> OnClearWindowsHistory;
    std::vector<Engine::Handle<Window>> WindowsHistory;  // the last element is the top

    bool HasHistory() const { return !WindowsHistory.empty(); }
    int WindowsHistoryCount() const { return static_cast<int>(WindowsHistory.size()); }
    // The top window, or none.
    Window* LastWindow() const;

    // False once the race of the scene has ended.
    static bool CanOpenCloseWindowInGame();
    static void OpenWindow(Window* window);
    static void Back(bool withoutActionCheck);
    // Closes everything and returns to the main window; the busy test is not made.
    static void CloseAllWindows();

    // The history's back input: ignored on the main window, under a message box and while busy.
    void OnBack(const Engine::InputActionContext& context);

    template <class F>
    void Fields(F& f) {
        SingletonCreatable::Fields(f);
        f("SelectAIDifficulty", SelectAIDifficulty);
        f("MainWindow", MainWindow);
        f("AutoCloseWindows", AutoCloseWindows);
    }

    void Start() override;
    void Update() override;

private:
    void Open(Window& window);
    void GoBack(bool withoutActionCheck);
    void CloseAll();
    // Drops the history entries of windows that no longer exist.
    void Prune();
};

}  // namespace Tarvik
