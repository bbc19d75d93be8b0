/*
 * Sends left clicks and submits through Press, which raises OnClick only while the button is
 * active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    OnClick.SafeInvoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left)
        return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

}  // namespace Engine
