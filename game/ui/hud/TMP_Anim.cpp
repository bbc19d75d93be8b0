/*
 * Changes a label's text in two steps. SetText keeps the wanted text in _Text and starts Change,
 * which copies the shown text to PrevText, waits, then writes _Text and fires the trigger.
 */
#include "game/ui/hud/TMP_Anim.h"

#include "engine/scene/GameObject.h"
#include "game/core/C.h"

namespace Tarvik {

int TMP_Anim::ChangeTriggerID = 0;

void TMP_Anim::Start() {
    if (ChangeTriggerID == 0)
        ChangeTriggerID = Engine::Animator::StringToHash(C::ChangeTriggerPName);
}

std::string TMP_Anim::text() const {
    const Engine::TextLabel* label = CurrentText.Get();
    return label ? label->Text() : std::string();
}

void TMP_Anim::WriteTarget() {
    if (Engine::TextLabel* label = CurrentText.Get())
        label->SetText(_Text);
}

void TMP_Anim::SetText(const std::string& value) {
    if (value == _Text)
        return;
    // An inactive or disabled component starts no routine; the text is written at once.
    if (!GetGameObject().ActiveInHierarchy() || !Enabled()) {
        _Text = value;
        WriteTarget();
        return;
    }
    if (AnimationCoroutine.IsRunning()) {
        StopRoutine(AnimationCoroutine);
        // The interrupted change lands first, so Change copies that text to PrevText and not the
        // one before it.
        WriteTarget();
    }
    _Text = value;
    Engine::Routine routine = Change();
    AnimationCoroutine = StartRoutine(std::move(routine));
}

Engine::Routine TMP_Anim::Change() {
    if (Engine::TextLabel* prev = PrevText.Get())
        prev->SetText(text());
    co_await Engine::Wait::Seconds(AnimationDellay);
    WriteTarget();
    if (ChangeTriggerID == 0)
        ChangeTriggerID = Engine::Animator::StringToHash(C::ChangeTriggerPName);
    if (Engine::Animator* animator = Animator.Get())
        animator->SetTrigger(ChangeTriggerID);
    AnimationCoroutine = {};
}

void TMP_Anim::OnDisable() {
    StopAllRoutines();
    AnimationCoroutine = {};
    // The stopped routine can no longer write the pending text, so it is written here.
    WriteTarget();
}

}  // namespace Tarvik
