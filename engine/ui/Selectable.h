#pragma once
// The base of every control that can hold the selection: navigation to its neighbours, the interactable
// switch (also off below a canvas group that is not interactable), and the look of its five states.
//
// The state is Disabled when not interactable, else Pressed while a pointer holds it down, else Selected
// while it has the selection, else Highlighted while a pointer is over it, else Normal. So the selected
// state is false while the pointer presses the control.
//
// Automatic navigation picks, among the interactable controls whose navigation is not off, the one in the
// asked direction that lies closest to the line leaving the control's edge there, weighing distance;
// Horizontal and Vertical do the same along one axis only. With WrapAround a direction that finds nothing
// goes on from the farthest control on the other side. Explicit takes the four links as they are set.

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Image;
class Selectable;

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

struct Navigation {
    NavigationMode Mode = NavigationMode::Automatic;
    bool WrapAround = false;
    Handle<Selectable> SelectOnUp;
    Handle<Selectable> SelectOnDown;
    Handle<Selectable> SelectOnLeft;
    Handle<Selectable> SelectOnRight;

    template <class F>
    void Fields(F& f) {
        f("Mode", Mode);
        f("WrapAround", WrapAround);
        f("SelectOnUp", SelectOnUp);
        f("SelectOnDown", SelectOnDown);
        f("SelectOnLeft", SelectOnLeft);
        f("SelectOnRight", SelectOnRight);
    }
    static Navigation DefaultNavigation() { return {}; }
};

enum class SelectionTransition { None, ColorTint, SpriteSwap, Animation };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Colours the target graphic is multiplied by in each state, fading over FadeDuration seconds (real time).
struct ColorBlock {
    Color NormalColor = Color::White();
    Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color SelectedColor{0.96f, 0.96f, 0.96f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1;
    float FadeDuration = 0.1f;

    template <class F>
    void Fields(F& f) {
        f("NormalColor", NormalColor);
        f("HighlightedColor", HighlightedColor);
        f("PressedColor", PressedColor);
        f("SelectedColor", SelectedColor);
        f("DisabledColor", DisabledColor);
        f("ColorMultiplier", ColorMultiplier);
        f("FadeDuration", FadeDuration);
    }
};

// Pictures the target image shows in each state; none keeps the normal picture.
struct SpriteState {
    std::shared_ptr<Texture2D> HighlightedSprite;
    std::shared_ptr<Texture2D> PressedSprite;
    std::shared_ptr<Texture2D> SelectedSprite;
    std::shared_ptr<Texture2D> DisabledSprite;

    template <class F>
    void Fields(F& f) {
        f("HighlightedSprite", HighlightedSprite);
        f("PressedSprite", PressedSprite);
        f("SelectedSprite", SelectedSprite);
        f("DisabledSprite", DisabledSprite);
    }
};

// Animator triggers set on entering each state.
struct AnimationTriggers {
    std::string NormalTrigger = "Normal";
    std::string HighlightedTrigger = "Highlighted";
    std::string PressedTrigger = "Pressed";
    std::string SelectedTrigger = "Selected";
    std::string DisabledTrigger = "Disabled";

    template <class F>
    void Fields(F& f) {
        f("NormalTrigger", NormalTrigger);
        f("HighlightedTrigger", HighlightedTrigger);
        f("PressedTrigger", PressedTrigger);
        f("SelectedTrigger", SelectedTrigger);
        f("DisabledTrigger", DisabledTrigger);
    }
};

class Selectable : public Component,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_COMPONENT(Selectable)
public:
    SelectionTransition Transition = SelectionTransition::ColorTint;
    ColorBlock Colors;
    SpriteState SpriteStates;
    AnimationTriggers AnimationTriggerNames;
    // The graphic the colour tint and sprite swap act on (usually the control's background image).
    Handle<Graphic> TargetGraphic;

    template <class F>
    void Fields(F& f) {
        f("Navigation", navigation_);
        f("Transition", Transition);
        f("Colors", Colors);
        f("SpriteStates", SpriteStates);
        f("AnimationTriggers", AnimationTriggerNames);
        f("Interactable", interactable_);
        f("TargetGraphic", TargetGraphic);
    }

    // Every active, enabled selectable, in the order they were enabled.
    static const std::vector<Selectable*>& AllSelectables();

    Engine::Navigation Navigation() const { return navigation_; }
    void SetNavigation(const Engine::Navigation& navigation) { navigation_ = navigation; }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and no canvas group above it switches interaction off.
    bool IsInteractable() const;

    SelectionState CurrentSelectionState() const;
    bool IsSelected() const { return CurrentSelectionState() == SelectionState::Selected; }
    bool IsHighlighted() const { return CurrentSelectionState() == SelectionState::Highlighted; }
    // Held down by a pointer, and interactable.
    bool IsPressed() const;
    // Whether it holds the event system's selection (whatever the pointer does).
    bool HasSelection() const { return hasSelection_; }

    // Makes this the event system's selection.
    virtual void Select();

    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;
    // The geometric search in a direction given in the canvas' axes (x right, y up).
    Selectable* FindSelectable(Vector2 direction) const;

    RectTransform* GetRectTransform() const;

    void OnMove(AxisEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Shows a state: colour, picture or animator trigger; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Shows the current state (after any change of the flags that make it).
    void EvaluateAndTransition(bool instant = false);
    // Selects `target` when it is active (the move step of navigation).
    void Navigate(AxisEventData& eventData, Selectable* target);

private:
    Selectable* FindWrapped(Vector2 direction) const;
    void ApplyTint(Color tint);

    Engine::Navigation navigation_;
    bool interactable_ = true;
    bool hasSelection_ = false;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool groupsAllowInteraction_ = true;

    // The colour tint multiplies the graphic's own colour, taken when the tint first touches it.
    Handle<Graphic> tintedGraphic_;
    Color baseColor_;
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    Color tintNow_ = Color::White();
    Color lastTint_ = Color::White();
    float tintElapsed_ = 0;
    float tintDuration_ = 0;
    std::shared_ptr<Texture2D> baseSprite_;
    bool hasBaseSprite_ = false;
};

}  // namespace Engine
