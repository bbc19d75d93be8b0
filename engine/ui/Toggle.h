#pragma once
// An on/off control and the group that keeps one of its toggles on. A click or submit flips the toggle;
// in a group that does not allow switching off, the toggle that is on stays on. OnValueChanged is raised
// only when the value really changes, and never by SetIsOnWithoutNotify.

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Engine {

class Toggle;

enum class ToggleTransition { None, Fade };

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    bool AllowSwitchOff = false;

    template <class F>
    void Fields(F& f) {
        f("AllowSwitchOff", AllowSwitchOff);
    }

    // Switches every other toggle of the group off (their events run when asked).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // The first toggle that is on; none when all are off.
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without AllowSwitchOff exactly one toggle is on: the first of those on, or the first of all.
    void EnsureValidState();

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Handle<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_COMPONENT(Toggle)
public:
    // Shown while on (the check mark).
    Handle<Engine::Graphic> Graphic;
    ToggleTransition GraphicTransition = ToggleTransition::Fade;
    Event<bool> OnValueChanged;

    template <class F>
    void Fields(F& f) {
        Selectable::Fields(f);
        f("IsOn", isOn_);
        f("Graphic", Graphic);
        f("GraphicTransition", GraphicTransition);
        f("Group", group_);
    }

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void Flip();
    void ShowGraphic(bool instant);

    bool isOn_ = true;
    Handle<ToggleGroup> group_;
};

}  // namespace Engine
