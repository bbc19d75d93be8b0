/*
 * Turns pointer events into the 1 or 0 sent to an on-screen control. Each component remembers
 * whether it is pressed, so that switching it off sends a release only when one is due.
 */
#include "game/input/OnScreenControls.h"

// The pointer handlers and OnDisable all go through here, which keeps the flag and the sent value
// together. A repeated call with the same state sends the value again.
void OnScreenButtonCustom::SetIsPressed(bool pressed) {
    isPressed_ = pressed;
    SendValueToControl(pressed ? 1.0f : 0.0f);
}

// A button switched off under the finger cannot count on a pointer-up, so the press is ended here
// and IsPressed is false when the button comes back.
void OnScreenButtonCustom::OnDisable() {
    Engine::OnScreenControl::OnDisable();
    if (isPressed_)
        SetIsPressed(false);
}

void OnScreenTriggerEnterExit::OnPointerEnter(Engine::PointerEventData&) {
    value = 1;
    SendValueToControl(1.0f);
}

void OnScreenTriggerEnterExit::OnPointerExit(Engine::PointerEventData&) {
    value = 0;
    SendValueToControl(0.0f);
}

// The value doubles as the pressed mark. Comparing a float exactly works because the methods here
// store just 0 and 1, and a second call finds 0 and sends nothing.
void OnScreenTriggerEnterExit::Disable() {
    if (value != 1)
        return;
    value = 0;
    SendValueToControl(0.0f);
}
