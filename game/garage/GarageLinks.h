#pragma once
// The links between the garage's windows that the scene makes: a button that opens a window of the scene by
// name, telling it first what to edit (the part of the level window, the layer of the paint window, an
// unfiltered car list), and the showroom camera's view of the part each window edits.
//
// A window is named rather than referenced so that a button may point at a window the scene does not hold
// (yet): such a button does nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/Tags.h"
#include "game/ui/windows/Window.h"

#include <string>
#include <vector>

namespace Tarvik {

class OpenWindowButton final : public Engine::Component {
    ENGINE_COMPONENT(OpenWindowButton)

public:
    // The window opened on a click: the nearest object of that name among the children of the button's
    // ancestors, that is the window beside the button's own window.
    std::string WindowName;
    // The part the level window edits; none leaves the window's choice as it is.
    TechTag Part{};
    // The paint window's layer: -2 the body, -1 the wheels, 0 and up a decal slot; used when `SetsLayer`.
    bool SetsLayer = false;
    int LayerIndex = -2;
    // The car list opens with every car, whatever vehicle type an event asked for last.
    bool ClearCarFilter = false;

    template <class F>
    void Fields(F& f) {
        f("WindowName", WindowName);
        f("Part", Part);
        f("SetsLayer", SetsLayer);
        f("LayerIndex", LayerIndex);
        f("ClearCarFilter", ClearCarFilter);
    }

    // The named window, or none when the scene has no window of that name.
    Window* Target() const;
    // Prepares and opens the target; without one nothing happens.
    void Open();

    void Awake() override;
};

// Glides the showroom camera to the part a window edits whenever that window comes to the top. Windows
// that are not listed leave the camera where it is.
class CameraViewsWithWindows final : public Engine::Component {
    ENGINE_COMPONENT(CameraViewsWithWindows)

public:
    struct View {
        Engine::Handle<Tarvik::Window> Window;
        BodyTag Part = BodyTag::Body;

        template <class F>
        void Fields(F& f) {
            f("Window", Window);
            f("Part", Part);
        }
    };

    std::vector<View> Views;

    template <class F>
    void Fields(F& f) {
        f("Views", Views);
    }

    void OnStartOpenWindow(Window* window);

    void Awake() override;
};

}  // namespace Tarvik
