/*
 * Binds the actions that both players' driving sets share to typed pointers and turns a listener
 * object into one handler per action. The constructor looks up the map and then its actions by
 * name, and SetCallbacks later walks the same TARVIK_DRIVING_ACTIONS list to pair each pointer
 * with a method of the listener. P1Input and P2Input differ here only in the document and name
 * they pass on, so both documents have to contain every action in that list.
 */
#include "game/input/DrivingInput.h"

namespace Tarvik {

// The base class receives the document first, because the lookups in the body search what it
// holds.
DrivingInput::DrivingInput(std::string_view document, std::string_view documentName)
    : ActionSetWrapper(document, documentName) {
    // The map has to be found before the actions, since each expansion below dereferences m_Input.
    m_Input = &Map("Input");
// The name serves as both field suffix and lookup text: Boost becomes m_Input_Boost =
// &Action(*m_Input, "Boost"). Renaming an entry in the list therefore means renaming the action in
// both documents.
#define TARVIK_FIND(Name) m_Input_##Name = &Action(*m_Input, #Name);
    TARVIK_DRIVING_ACTIONS(TARVIK_FIND)
#undef TARVIK_FIND
}

// Builds a complete new set of handlers for the map. The method is const because only the view is
// constant; the wrapper it points to is changed.
void DrivingInput::InputActions::SetCallbacks(IInputActions* instance) const {
    std::vector<ActionCallbacks::Entry> entries;
// Each lambda keeps the bare instance pointer, so the listener must stay alive for as long as its
// handlers can be called. A null instance still adds an entry for each action, but with an empty
// handler.
#define TARVIK_HANDLER(Name)                                                                            \
    entries.push_back({wrapper_->m_Input_##Name,                                                        \
                       instance != nullptr ? ActionCallbacks::Handler([instance](const auto& context) { \
                           instance->On##Name(context);                                                 \
                       })                                                                               \
                                           : ActionCallbacks::Handler()});
    // The entries come out in list order, one for each of the 15 actions.
    TARVIK_DRIVING_ACTIONS(TARVIK_HANDLER)
#undef TARVIK_HANDLER
    wrapper_->m_InputActionsCallbackInterface = instance;
    // The whole list is handed over in one call after it is complete, so no half-built set is ever
    // passed on.
    wrapper_->inputCallbacks_.Replace(std::move(entries));
}

// Document is static, so it can be called here, before any part of the object has been
// constructed.
P1Input::P1Input() : DrivingInput(Document(), "P1Input") {}

// Inside this class Document names P2Input's own function, so player 2 gets separate bindings for
// the same action names.
P2Input::P2Input() : DrivingInput(Document(), "P2Input") {}

}  // namespace Tarvik
