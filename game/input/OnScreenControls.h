#pragma once
// The game's two on-screen touch components. The UI event system calls their pointer methods.

#include "engine/input/OnScreenControl.h"
#include "engine/input/Touchscreen.h"
#include "engine/ui/EventHandlers.h"

#include <string>

// A button that follows press and release of the pointer that went down on it.
class OnScreenButtonCustom : public Engine::OnScreenControl,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler {
    ENGINE_COMPONENT(OnScreenButtonCustom)

public:
    std::string m_ControlPath;  // a control of the "Button" layout

    template <class F>
    void Fields(F& f) {
        f("m_ControlPath", m_ControlPath);
    }

    const std::string& controlPathInternal() const override { return m_ControlPath; }
    void SetControlPathInternal(std::string path) override { m_ControlPath = std::move(path); }

    bool IsPressed() const { return isPressed_; }
    // Stores the flag and sends 1 or 0 to the control.
    void SetIsPressed(bool pressed);
    Engine::Touchscreen* Touchscreen() const { return Engine::Touchscreen::Current(); }

    void OnPointerDown(Engine::PointerEventData&) override { SetIsPressed(true); }
    void OnPointerUp(Engine::PointerEventData&) override { SetIsPressed(false); }

protected:
    void OnDisable() override;

private:
    bool isPressed_ = false;
};

// An area that a finger presses by sliding onto it and releases by sliding off.
class OnScreenTriggerEnterExit : public Engine::OnScreenControl,
                                 public Engine::IPointerEnterHandler,
                                 public Engine::IPointerExitHandler {
    ENGINE_COMPONENT(OnScreenTriggerEnterExit)

public:
    std::string m_ControlPath;  // a control of the "Button" layout
    float value = 0;            // 0 or 1

    template <class F>
    void Fields(F& f) {
        f("m_ControlPath", m_ControlPath);
    }

    const std::string& controlPathInternal() const override { return m_ControlPath; }
    void SetControlPathInternal(std::string path) override { m_ControlPath = std::move(path); }

    void OnPointerEnter(Engine::PointerEventData&) override;
    void OnPointerExit(Engine::PointerEventData&) override;
    // For content: releases the area when it is pressed.
    void Disable();
};
