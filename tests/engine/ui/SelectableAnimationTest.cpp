// The animation look of controls: each state sets its trigger on the control's animator.

#include "engine/animation/Animator.h"
#include "tests/engine/ui/UiInputFixture.h"

using namespace Engine;

namespace {

class SelectableAnimationTest : public Testing::UiInputTest {
protected:
    // A button whose animator has a state per look, each entered from any state by its trigger.
    Button& AnimatedButton(Animator*& animator) {
        RectTransform& rt = AddBox("Play", *canvas, {0, 0}, {200, 80});
        GameObject& o = rt.GetGameObject();
        o.SetActive(false);
        Add<Image>(rt);
        Button& button = Add<Button>(rt);
        button.Transition = SelectionTransition::Animation;
        button.AnimationTriggerNames.HighlightedTrigger = "Hover";  // names come from content
        animator = &Add<Animator>(rt);
        for (const char* name : {"Normal", "Hover", "Pressed", "Selected", "Disabled"}) {
            AnimatorParameter trigger;
            trigger.Name = name;
            trigger.Type = "trigger";
            animator->Parameters.push_back(trigger);
            AnimatorState state;
            state.Name = name;
            animator->States.push_back(state);
            AnimatorCondition condition;
            condition.Parameter = name;
            AnimatorTransition transition;
            transition.To = name;
            transition.Conditions = {condition};
            animator->Transitions.push_back(transition);
        }
        o.SetActive(true);
        return button;
    }
};

TEST_F(SelectableAnimationTest, EachStateSetsItsTriggerAndOnlyTheLastChangeOfAFrameCounts) {
    Animator* animator = nullptr;
    Button& button = AnimatedButton(animator);
    const auto after = [&](auto change) {
        change();
        RunFrames(2);
        return std::string(animator->CurrentState());
    };
    EXPECT_EQ(after([] {}), "Normal");
    EXPECT_EQ(after([&] { Set(*mouse, "position", Vector2{960, 540}); }), "Hover");
    EXPECT_EQ(after([&] { Set(*mouse, "leftButton", 1.0f); }), "Pressed");
    EXPECT_EQ(after([&] { Set(*mouse, "leftButton", 0.0f); }), "Selected") << "the press selected it";
    EXPECT_EQ(after([&] { button.SetInteractable(false); }), "Disabled");
    EXPECT_EQ(after([&] { button.SetInteractable(true); }), "Hover")
        << "switched off, it let the selection go";
    EXPECT_EQ(after([&] { system->SetSelectedGameObject(&button.GetGameObject()); }), "Selected");
    // Two changes in one frame: the trigger of the first must not be taken a frame later.
    EXPECT_EQ(after([&] {
                  button.SetInteractable(false);
                  button.SetInteractable(true);
              }),
              "Hover");
    // An animator that is switched off is left alone.
    animator->SetEnabled(false);
    button.SetInteractable(false);
    animator->SetEnabled(true);
    EXPECT_EQ(after([] {}), "Normal") << "started again in its first state, with no trigger waiting";
}

}  // namespace
