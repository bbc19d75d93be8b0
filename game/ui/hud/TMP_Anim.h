#pragma once
// A text that animates its changes: the old text moves to a second label, and after a short delay the
// new one is written and the animator's change trigger fires.

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/TextLabel.h"

#include <string>

namespace Tarvik {

class TMP_Anim : public Engine::Component {
    ENGINE_COMPONENT(TMP_Anim)

public:
    float AnimationDellay = 0.1f;
    Engine::Handle<Engine::TextLabel> CurrentText;
    Engine::Handle<Engine::TextLabel> PrevText;
    Engine::Handle<Engine::Animator> Animator;
    std::string _Text;
    static int ChangeTriggerID;
    Engine::RoutineHandle AnimationCoroutine;

    // What CurrentText shows (the old text during the delay).
    std::string text() const;
    void SetText(const std::string& value);

    template <class F>
    void Fields(F& f) {
        f("AnimationDellay", AnimationDellay);
        f("CurrentText", CurrentText);
        f("PrevText", PrevText);
        f("Animator", Animator);
        f("_Text", _Text);
    }

protected:
    void Start() override;
    void OnDisable() override;

private:
    Engine::Routine Change();
    void WriteTarget();
};

}  // namespace Tarvik
