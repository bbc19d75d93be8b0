/*
 * Switches a control on or off, shows the state on its graphic, and keeps groups to one toggle on.
 * Clicks and submits pass through Flip to Set, which changes the state, has the group switch the
 * others off, updates the graphic and then raises the event. A group knows only toggles that
 * registered with it, which they do on enable or in SetGroup and undo on disable.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

ToggleGroup* Toggle::Group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old && old != group)
        old->UnregisterToggle(*this);
    group_ = Handle<ToggleGroup>(group);
    // An inactive toggle only stores the group here; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_)
            group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on)
        return;
    ToggleGroup* group = group_.Get();
    const bool inGroup = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The last toggle on in a group that must keep one stays on.
    if (inGroup && !on && !group->AllowSwitchOff && group->GetFirstActiveToggle() == this &&
        group->ActiveToggles().size() == 1)
        return;
    // The state is written before the group is told, so callbacks of the toggles being switched
    // off already see this one on. With A on and B off, switching B on sets B, then clears A.
    isOn_ = on;
    if (inGroup && on)
        group->NotifyToggleOn(*this, notify);
    ShowGraphic(false);
    if (notify)
        OnValueChanged.SafeInvoke(isOn_);
}

void Toggle::Flip() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left)
        return;
    Flip();
}

void Toggle::OnSubmit(BaseEventData&) {
    Flip();
}

void Toggle::ShowGraphic(bool instant) {
    (void)instant;
    if (Engine::Graphic* g = Graphic.Get()) {
        Color c = g->Color();
        // Under Fade the graphic stays enabled and only its alpha changes; otherwise the component
        // itself is enabled or disabled.
        if (GraphicTransition == ToggleTransition::Fade) {
            c.a = isOn_ ? 1.0f : 0.0f;
            g->SetColor(c);
        } else {
            g->SetEnabled(isOn_);
        }
    }
}

void Toggle::Awake() {
    Selectable::Awake();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Registering tells no other toggle, so several toggles loaded as on stay on together until
    // EnsureValidState or the next switch.
    if (ToggleGroup* group = group_.Get())
        group->RegisterToggle(*this);
    ShowGraphic(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get())
        group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Start() {
    ShowGraphic(true);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(toggle)) == toggles_.end())
        toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Iterates over a copy, because a callback may register or unregister toggles and so change
    // toggles_.
    const auto toggles = toggles_;
    for (const auto& h : toggles) {
        Toggle* t = h.Get();
        if (!t || t == &toggle || !t->isOn_)
            continue;
        // Written directly instead of through Set, which keeps the group from being notified
        // again.
        t->isOn_ = false;
        t->ShowGraphic(false);
        if (sendCallback)
            t->OnValueChanged.SafeInvoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_) {
        if (Toggle* t = h.Get(); t && t->IsOn())
            out.push_back(t);
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const auto& h : toggles_) {
        if (Toggle* t = h.Get(); t && t->IsOn())
            return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Set refuses to switch off the last toggle of a group that must keep one, so the rule is
    // lifted during the loop and then restored.
    const bool allow = AllowSwitchOff;
    AllowSwitchOff = true;
    const auto toggles = toggles_;
    for (const auto& h : toggles) {
        if (Toggle* t = h.Get())
            t->Set(false, sendCallback);
    }
    AllowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    if (AllowSwitchOff)
        return;
    Toggle* first = GetFirstActiveToggle();
    if (!first) {
        for (const auto& h : toggles_) {
            if (Toggle* t = h.Get()) {
                // The loop ends right after this call, so callbacks that change toggles_ cannot
                // disturb the iteration.
                t->SetIsOn(true);
                return;
            }
        }
        return;
    }
    NotifyToggleOn(*first);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    std::erase_if(toggles_, [](const Handle<Toggle>& t) { return !t; });
}

}  // namespace Engine
