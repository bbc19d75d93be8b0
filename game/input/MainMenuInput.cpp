/*
 * Connects the menu document's three maps to typed action pointers and lets a listener be attached
 * to each map separately. The constructor resolves each map and then its actions by name; the
 * three SetCallbacks methods later build handler lists from those pointers. Both steps expand the
 * action lists of the header, so the fields, lookups and handlers stay in step with each other.
 * The document must contain every listed map and action under the same name.
 */
#include "game/input/MainMenuInput.h"

namespace Tarvik {

// The static Document() supplies the text before the object exists; the base class takes it, and
// only then does the body look things up.
MainMenuInput::MainMenuInput() : ActionSetWrapper(Document(), "MainMenuInput") {
// With Input and LeftList this becomes m_Input_LeftList = &Action(*m_Input, "LeftList"): the map
// picks the field and the place to search, the name picks the action.
#define TARVIK_FIND(Map, Name) m_##Map##_##Name = &Action(*m_##Map, #Name);
// The action lists pass a single argument to their macro, so each map needs a one-argument form
// that fills in its own name.
#define TARVIK_FIND_INPUT(Name) TARVIK_FIND(Input, Name)
#define TARVIK_FIND_UI(Name) TARVIK_FIND(UI, Name)
#define TARVIK_FIND_ALWAYSENABLE(Name) TARVIK_FIND(AlwaysEnable, Name)
    // Each map pointer is set just before its list is expanded, because the expansions dereference
    // it. Moving a list above its map would dereference a null pointer.
    m_Input = &Map("Input");
    TARVIK_MAINMENU_INPUT_ACTIONS(TARVIK_FIND_INPUT)
    m_UI = &Map("UI");
    // These lookups search the UI map only, so an action moved to another map in the document has
    // to move to the other list too.
    TARVIK_MAINMENU_UI_ACTIONS(TARVIK_FIND_UI)
    m_AlwaysEnable = &Map("AlwaysEnable");
    TARVIK_MAINMENU_ALWAYSENABLE_ACTIONS(TARVIK_FIND_ALWAYSENABLE)
#undef TARVIK_FIND_ALWAYSENABLE
#undef TARVIK_FIND_UI
#undef TARVIK_FIND_INPUT
#undef TARVIK_FIND
}

// Shared by the three SetCallbacks methods, and written for their local names: it needs a vector
// called entries, a parameter called instance and the view's wrapper_. The lambda holds the bare
// listener pointer, which must outlive the handlers. Without a listener the action gets an empty
// handler.
#define TARVIK_HANDLER(Map, Name)                                                                       \
    entries.push_back({wrapper_->m_##Map##_##Name,                                                      \
                       instance != nullptr ? ActionCallbacks::Handler([instance](const auto& context) { \
                           instance->On##Name(context);                                                 \
                       })                                                                               \
                                           : ActionCallbacks::Handler()});
// Here too the one-argument forms add the map name that the lists do not carry.
#define TARVIK_INPUT_HANDLER(Name) TARVIK_HANDLER(Input, Name)
#define TARVIK_UI_HANDLER(Name) TARVIK_HANDLER(UI, Name)
#define TARVIK_ALWAYSENABLE_HANDLER(Name) TARVIK_HANDLER(AlwaysEnable, Name)

// Replaces the handlers of the "Input" map alone; listeners attached to the other two maps are
// kept in separate members and stay untouched.
void MainMenuInput::InputActions::SetCallbacks(IInputActions* instance) const {
    std::vector<ActionCallbacks::Entry> entries;
    // Gives one entry per listed action, nine in all, whether or not there is a listener.
    TARVIK_MAINMENU_INPUT_ACTIONS(TARVIK_INPUT_HANDLER)
    wrapper_->m_InputActionsCallbackInterface = instance;
    // The finished list is moved, not copied, and the local vector is not used again.
    wrapper_->inputCallbacks_.Replace(std::move(entries));
}

// Works as the "Input" version does, with the eleven UI actions and their own callback store.
void MainMenuInput::UIActions::SetCallbacks(IUIActions* instance) const {
    std::vector<ActionCallbacks::Entry> entries;
    TARVIK_MAINMENU_UI_ACTIONS(TARVIK_UI_HANDLER)
    wrapper_->m_UIActionsCallbackInterface = instance;
    // A second call passes a full new list to the same store, so callers give the complete
    // listener each time and cannot add one action's handler alone.
    wrapper_->uiCallbacks_.Replace(std::move(entries));
}

// Kept apart from the other two so that the listener for pausing and scene reset can change
// without rebuilding theirs.
void MainMenuInput::AlwaysEnableActions::SetCallbacks(IAlwaysEnableActions* instance) const {
    std::vector<ActionCallbacks::Entry> entries;
    TARVIK_MAINMENU_ALWAYSENABLE_ACTIONS(TARVIK_ALWAYSENABLE_HANDLER)
    wrapper_->m_AlwaysEnableActionsCallbackInterface = instance;
    // Passing null as instance leads here as well, with two entries whose handlers are empty.
    wrapper_->alwaysEnableCallbacks_.Replace(std::move(entries));
}

#undef TARVIK_ALWAYSENABLE_HANDLER
#undef TARVIK_UI_HANDLER
#undef TARVIK_INPUT_HANDLER
#undef TARVIK_HANDLER

}  // namespace Tarvik
