#pragma once
// The base of every menu screen. A window is shown and hidden as a whole and is opened through the window
// history (WindowsController), never by activating its object. It remembers the control that was selected
// when it last closed and selects it again when it reopens, knows the first control that keyboard and pad
// navigation land on, and sets up the bottom bar when it opens.

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "game/ui/windows/OpenCloseType.h"

#include <functional>
#include <vector>

namespace Tarvik {

class Window : public Engine::Component {
    ENGINE_COMPONENT(Window)

public:
    // The shared UI camera a message box draws with; nothing assigns it, so boxes draw as overlays.
    static inline Engine::Handle<Engine::Camera> CameraForUI;

    std::vector<Engine::Handle<Engine::Selectable>> ChildSelectableObjects;
    Engine::Handle<Engine::Selectable> _FirstSelectedObject;
    bool NeedCheckSelectableObject = true;
    Engine::Event<> OnOpenWindow;
    Engine::Event<> OnCloseWindow;

    // The control of this window that was selected when it last started to close.
    Engine::Selectable* LastSelectedObject() const { return lastSelectedObject_.Get(); }

    // A busy top window blocks every history change: true while progress is being saved.
    virtual bool IsBusy() const;
    // The control navigation starts on: the authored one, else the first navigable one, searched once.
    virtual Engine::Selectable* FirstSelectedObject();
    // An action that takes over a Back request, or none.
    virtual std::function<void()> OnBackAction();
    virtual void Open(OpenCloseType type);
    // The bottom bar of this window: one "back" button.
    virtual void InitGeneralButtons();
    virtual void Close(OpenCloseType type, bool forceClose);

    bool IsActive() const;
    void SelectLastSelectedObject();
    // Selects the first control the scene names for this window when the selection is not on one of the
    // window's shown controls: keys and pads then act at once, also when the open ends within one slow frame.
    void SelectAuthoredFirstObject();
    // Remembers the current selection when it is a control of this window.
    void SaveCurrentSelectedObject();

    template <class F>
    void Fields(F& f) {
        f("_FirstSelectedObject", _FirstSelectedObject);
    }

    void Awake() override;

protected:
    Engine::Handle<Engine::Selectable> lastSelectedObject_;

private:
    bool firstObjectAuthored_ = false;
};

}  // namespace Tarvik
