#pragma once
// Buttons and toggles of the menus with sounds and a selection that follows the pointer, so mouse, touch
// and pad stay in step, and the small helpers that style a toggle from its state.

#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/core/FMODExtentions.h"

#include <string>

namespace Tarvik {

class CustomButton final : public Engine::Button {
    ENGINE_COMPONENT(CustomButton)

public:
    bool SelectedOnStart = false;
    bool SelectOnPointerEnter = true;
    bool EnableSounds = false;
    EventReference OnSelectEventRef;
    EventReference OnClickEventRef;
    EventReference OnDownEventRef;
    EventReference OnUpEventRef;
    Engine::Event<Engine::PointerEventData&> onPointerDown;
    Engine::Event<Engine::PointerEventData&> onPointerUp;
    // Set for 0.2 s after enabling: a button selected while it is being shown makes no sound.
    bool IgnoreSelectSound = false;

    bool ButtonIsSelected() const { return IsSelected(); }
    bool ButtonIsPressed() const { return IsPressed(); }

    template <class F>
    void Fields(F& f) {
        Engine::Button::Fields(f);
        f("SelectedOnStart", SelectedOnStart);
        f("SelectOnPointerEnter", SelectOnPointerEnter);
        f("EnableSounds", EnableSounds);
        f("OnSelectEventRef", OnSelectEventRef);
        f("OnClickEventRef", OnClickEventRef);
        f("OnDownEventRef", OnDownEventRef);
        f("OnUpEventRef", OnUpEventRef);
    }

    void OnEnable() override;
    void Start() override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnSelect(Engine::BaseEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnSubmit(Engine::BaseEventData& eventData) override;

private:
    Engine::Routine ClearIgnoreSelectSound();
    Engine::Routine SelectNextFrame();
    bool NavigationOn() const;
};

class CustomToggle final : public Engine::Toggle {
    ENGINE_COMPONENT(CustomToggle)

public:
    bool SetOnIfSelected = false;
    bool SetOnIfOnPointerEnterForMobile = false;
    bool EnableSounds = false;
    EventReference OnSelectEventRef;
    EventReference TurnOnEventRef;
    EventReference TurnOffEventRef;
    bool PrevValue = false;
    // A pointer is held down on some toggle.
    static inline bool IsPointerDown = false;

    template <class F>
    void Fields(F& f) {
        Engine::Toggle::Fields(f);
        f("SetOnIfSelected", SetOnIfSelected);
        f("SetOnIfOnPointerEnterForMobile", SetOnIfOnPointerEnterForMobile);
        f("EnableSounds", EnableSounds);
        f("OnSelectEventRef", OnSelectEventRef);
        f("TurnOnEventRef", TurnOnEventRef);
        f("TurnOffEventRef", TurnOffEventRef);
    }

    void Awake() override;
    void OnSelect(Engine::BaseEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

private:
    void OnValueChangedSound(bool value);
};

// Writes a toggle's state into its animator's bools.
class ToggleAnimations final : public Engine::Component,
                               public Engine::IPointerEnterHandler,
                               public Engine::IPointerExitHandler {
    ENGINE_COMPONENT(ToggleAnimations)

public:
    std::string ChosenState = "Chosen";
    std::string SelectedState = "Selected";
    std::string HoghlightedState = "Hoghlighted";
    bool Chosen = false;
    bool Selected = false;

    template <class F>
    void Fields(F& f) {
        f("ChosenState", ChosenState);
        f("SelectedState", SelectedState);
        f("HoghlightedState", HoghlightedState);
    }

    void Awake() override;
    void Update() override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;

private:
    Engine::Handle<Engine::Toggle> toggle_;
    Engine::Handle<Engine::Animator> animator_;
};

// A tab or choice whose caption shows whether it is on: colour, bold and a check mark.
class ToggleWithChangedCaption : public Engine::Component {
    ENGINE_COMPONENT(ToggleWithChangedCaption)

public:
    Engine::Handle<Engine::TextLabel> CaptionText;
    Engine::Color OnTextColor = Engine::Color::White();
    Engine::Color OffTextColor{0.7f, 0.72f, 0.76f, 1};
    Engine::Handle<Engine::GameObject> CheckMarkObject;

    Engine::Toggle* Toggle();
    virtual void OnChangeValue(bool value);

    template <class F>
    void Fields(F& f) {
        f("CaptionText", CaptionText);
        f("OnTextColor", OnTextColor);
        f("OffTextColor", OffTextColor);
        f("CheckMarkObject", CheckMarkObject);
    }

    void Awake() override;
    void OnEnable() override;

private:
    Engine::Handle<Engine::Toggle> toggle_;
};

class TabInWindow final : public ToggleWithChangedCaption {
    ENGINE_COMPONENT(TabInWindow)

public:
    template <class F>
    void Fields(F& f) {
        ToggleWithChangedCaption::Fields(f);
    }
};

// Sets an animator bool when the animator on the same object enters or leaves one of its states.
class AnimatorHelperSetBool final : public Engine::Component {
    ENGINE_COMPONENT(AnimatorHelperSetBool)

public:
    std::string StateName;  // the state this helper belongs to
    std::string ParameterName;
    bool Value = false;
    bool WhenStateEnter = false;
    bool WhenStateExit = false;

    template <class F>
    void Fields(F& f) {
        f("StateName", StateName);
        f("ParameterName", ParameterName);
        f("Value", Value);
        f("WhenStateEnter", WhenStateEnter);
        f("WhenStateExit", WhenStateExit);
    }

    void Awake() override;
};

// Markers for the scenes, without behaviour.
class ButtonImage final : public Engine::Component {
    ENGINE_COMPONENT(ButtonImage)

public:
    template <class F>
    void Fields(F&) {}
};

class WrongDirectionUI final : public Engine::Component {
    ENGINE_COMPONENT(WrongDirectionUI)

public:
    template <class F>
    void Fields(F&) {}
};

}  // namespace Tarvik
