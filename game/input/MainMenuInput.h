/*
 * Gives typed access to the menu's actions, so callers use methods such as Input().UpArrow()
 * instead of looking up names in text. Three macro lists hold the action names, and each is
 * expanded into a listener interface, accessors and pointer fields, while the source file expands
 * them again for lookups and handlers. MainMenuInput owns the state; Input(), UI() and
 * AlwaysEnable() hand out small views that point back to it. A view is therefore valid only as
 * long as its wrapper.
 */
#pragma once
// The menu action set: the menu camera, arrows and list switching ("Input"), the windows' navigation and
// pointer ("UI"), and pause and scene reset ("AlwaysEnable").

#include "game/input/ActionSetWrapper.h"

#include <string_view>

// To add an action, put its name here and in the document's "Input" map. The fields, accessor,
// lookup and handler follow from the list, and each class that implements IInputActions then needs
// a matching On method.
#define TARVIK_MAINMENU_INPUT_ACTIONS(X) \
    X(ViewDelta)                         \
    X(ScrollDelta)                       \
    X(LeftClick)                         \
    X(UpArrow)                           \
    X(DownArrow)                         \
    X(LeftArrow)                         \
    X(RightArrow)                        \
    X(LeftList)                          \
    X(RightList)
// The names must be spelled as in the document's "UI" map, since the constructor turns them into
// lookup texts.
#define TARVIK_MAINMENU_UI_ACTIONS(X) \
    X(Navigate)                       \
    X(Submit)                         \
    X(Cancel)                         \
    X(Additional)                     \
    X(Point)                          \
    X(Click)                          \
    X(ScrollWheel)                    \
    X(MiddleClick)                    \
    X(RightClick)                     \
    X(TrackedDevicePosition)          \
    X(TrackedDeviceOrientation)
// A separate list because these two actions belong to a map of their own.
#define TARVIK_MAINMENU_ALWAYSENABLE_ACTIONS(X) \
    X(Pause)                                    \
    X(ResetScene)

// Turns Pause into a pure virtual OnPause. It is not undefined at the end of this header, because
// the driving sets use it for their own listener interface.
#define TARVIK_ACTION_CALLBACK(Name) virtual void On##Name(const Engine::InputActionContext& context) = 0;

namespace Tarvik {

// The pointers and callback stores behind all three views live in this one object, so views made
// at different times see the same state.
class MainMenuInput : public ActionSetWrapper {
public:
    // Fills every map and action pointer; the views and accessors dereference them without
    // checking.
    MainMenuInput();

    // The document this set is read from.
    static std::string_view Document();

    // A listener for the "Input" map. All its methods are pure virtual, so an implementer has to
    // define each one, even those it leaves empty.
    class IInputActions {
    public:
        // Virtual, so that deleting an implementation through this interface runs its own
        // destructor.
        virtual ~IInputActions() = default;
        TARVIK_MAINMENU_INPUT_ACTIONS(TARVIK_ACTION_CALLBACK)
    };
    // A listener for the "UI" map, separate so that a class can handle the windows without also
    // implementing the arrows.
    class IUIActions {
    public:
        virtual ~IUIActions() = default;
        TARVIK_MAINMENU_UI_ACTIONS(TARVIK_ACTION_CALLBACK)
    };
    // A class that only reacts to pause and scene reset has just OnPause and OnResetScene to
    // define.
    class IAlwaysEnableActions {
    public:
        virtual ~IAlwaysEnableActions() = default;
        TARVIK_MAINMENU_ALWAYSENABLE_ACTIONS(TARVIK_ACTION_CALLBACK)
    };

// The accessor is const, yet returns an action that can be changed: the view's constness does not
// reach through its pointer. The field name includes the map, which would keep equal action names
// in two maps apart.
#define TARVIK_ACCESSOR(Map, Name)          \
    Engine::InputAction& Name() const {     \
        return *wrapper_->m_##Map##_##Name; \
    }
#define TARVIK_INPUT_ACCESSOR(Name) TARVIK_ACCESSOR(Input, Name)
#define TARVIK_UI_ACCESSOR(Name) TARVIK_ACCESSOR(UI, Name)
#define TARVIK_ALWAYSENABLE_ACCESSOR(Name) TARVIK_ACCESSOR(AlwaysEnable, Name)

    // A view holding just a pointer of its own besides its base, so it can be created for each
    // use. It must not outlive the wrapper.
    class InputActions : public ActionMapView {
    public:
        // Dereferences m_Input, so the wrapper has to be fully constructed before a view is made.
        explicit InputActions(MainMenuInput& wrapper) : ActionMapView(*wrapper.m_Input), wrapper_(&wrapper) {}
        TARVIK_MAINMENU_INPUT_ACTIONS(TARVIK_INPUT_ACCESSOR)
        void SetCallbacks(IInputActions* instance) const;

    private:
        // Not owned. SetCallbacks is const and still updates the wrapper through this pointer.
        MainMenuInput* wrapper_;
    };
    // The same pattern for the "UI" map; SetCallbacks here accepts only an IUIActions, so a
    // listener cannot be attached to the wrong map.
    class UIActions : public ActionMapView {
    public:
        explicit UIActions(MainMenuInput& wrapper) : ActionMapView(*wrapper.m_UI), wrapper_(&wrapper) {}
        TARVIK_MAINMENU_UI_ACTIONS(TARVIK_UI_ACCESSOR)
        void SetCallbacks(IUIActions* instance) const;

    private:
        MainMenuInput* wrapper_;
    };
    class AlwaysEnableActions : public ActionMapView {
    public:
        // The base refers to the map and wrapper_ to the set; both have to come from the same
        // wrapper for the accessors to match the map.
        explicit AlwaysEnableActions(MainMenuInput& wrapper)
            : ActionMapView(*wrapper.m_AlwaysEnable), wrapper_(&wrapper) {}
        TARVIK_MAINMENU_ALWAYSENABLE_ACTIONS(TARVIK_ALWAYSENABLE_ACCESSOR)
        void SetCallbacks(IAlwaysEnableActions* instance) const;

    private:
        MainMenuInput* wrapper_;
    };

#undef TARVIK_ALWAYSENABLE_ACCESSOR
#undef TARVIK_UI_ACCESSOR
#undef TARVIK_INPUT_ACCESSOR
#undef TARVIK_ACCESSOR

    // Returns a new view by value on each call. Nothing is lost when it is discarded, because the
    // handlers and pointers stay in the wrapper.
    InputActions Input() {
        return InputActions(*this);
    }
    UIActions UI() {
        return UIActions(*this);
    }
    AlwaysEnableActions AlwaysEnable() {
        return AlwaysEnableActions(*this);
    }

    // The scheme is found by name, so the text has to match a name under "controlSchemes" in the
    // document. The same holds for the two below.
    const Engine::InputControlScheme& KeyboardScheme() const {
        return Scheme(m_KeyboardSchemeIndex, "Keyboard");
    }
    const Engine::InputControlScheme& GamepadScheme() const {
        return Scheme(m_GamepadSchemeIndex, "Gamepad");
    }
    const Engine::InputControlScheme& SteeringWheelScheme() const {
        return Scheme(m_SteeringWheelSchemeIndex, "SteeringWheel");
    }

private:
// Produces names such as m_UI_Submit, the pattern that the accessors, lookups and handlers build
// again. A change to it has to be made in all of them.
#define TARVIK_FIELD(Map, Name) Engine::InputAction* m_##Map##_##Name = nullptr;
#define TARVIK_INPUT_FIELD(Name) TARVIK_FIELD(Input, Name)
#define TARVIK_UI_FIELD(Name) TARVIK_FIELD(UI, Name)
#define TARVIK_ALWAYSENABLE_FIELD(Name) TARVIK_FIELD(AlwaysEnable, Name)
    // Null only until the constructor body has run. These are pointers to what Map and Action
    // return, and nothing here deletes them.
    Engine::InputActionMap* m_Input = nullptr;
    TARVIK_MAINMENU_INPUT_ACTIONS(TARVIK_INPUT_FIELD)
    Engine::InputActionMap* m_UI = nullptr;
    TARVIK_MAINMENU_UI_ACTIONS(TARVIK_UI_FIELD)
    Engine::InputActionMap* m_AlwaysEnable = nullptr;
    TARVIK_MAINMENU_ALWAYSENABLE_ACTIONS(TARVIK_ALWAYSENABLE_FIELD)
#undef TARVIK_ALWAYSENABLE_FIELD
#undef TARVIK_UI_FIELD
#undef TARVIK_INPUT_FIELD
#undef TARVIK_FIELD

    mutable int m_KeyboardSchemeIndex = -1;
    // Mutable, like its neighbours, because the const scheme accessors pass it to Scheme. It
    // starts at -1, which is no valid position in a list.
    mutable int m_GamepadSchemeIndex = -1;
    mutable int m_SteeringWheelSchemeIndex = -1;
    // The listener last given to SetCallbacks, or null. It is not owned, and the same goes for the
    // two below.
    IInputActions* m_InputActionsCallbackInterface = nullptr;
    IUIActions* m_UIActionsCallbackInterface = nullptr;
    IAlwaysEnableActions* m_AlwaysEnableActionsCallbackInterface = nullptr;
    // One store per map, so replacing one map's handlers leaves the others in place. As members
    // they are destroyed before the base class part of the object.
    ActionCallbacks inputCallbacks_;
    ActionCallbacks uiCallbacks_;
    ActionCallbacks alwaysEnableCallbacks_;
};

}  // namespace Tarvik
