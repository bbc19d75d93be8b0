/*
 * Keeps the state of a control that can hold the selection, shows that state, and finds the
 * neighbour that an arrow move goes to. Pointer, selection and canvas group changes end up in
 * flags, EvaluateAndTransition turns the flags into one state, and DoStateTransition shows it as a
 * tint, a sprite or an animator trigger. A tint fade is only started there; Update carries it on
 * frame by frame. Moves run from OnMove through the four direction finders to Navigate, which
 * hands the target to the event system. The searches read one shared list that OnEnable fills and
 * OnDisable empties, so the two must stay paired.
 */
#include "engine/ui/Selectable.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// The list is built on first use, so it is ready even for a caller that runs during static
// initialisation. It holds plain pointers and owns nothing: an entry stays valid because OnDisable
// takes it out.
std::vector<Selectable*>& List() {
    static std::vector<Selectable*> list;
    return list;
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Alpha is scaled along with the colour, and the cap keeps a multiplier above 1 from leaving the
// colour range: with 2, a channel of 0.4 becomes 0.8 and one of 0.78 stops at 1.
Color Scaled(Color c, float s) {
    return {std::min(1.0f, c.r * s), std::min(1.0f, c.g * s), std::min(1.0f, c.b * s),
            std::min(1.0f, c.a * s)};
}

// The control's rectangle in output pixels; false without a rectangle.
bool ScreenBox(const Selectable& s, Rect& box) {
    const RectTransform* rt = s.GetRectTransform();
    if (!rt)
        return false;
    box = rt->ScreenRect();
    return true;
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Asks IsInteractable, so a control below a blocking canvas group is passed over too. The
// rectangle test is what lets both searches call ScreenBox on a candidate without looking at its
// result.
bool IsCandidate(const Selectable& self, const Selectable& other) {
    return &other != &self && other.IsInteractable() && other.Navigation().Mode != NavigationMode::None &&
           other.GetRectTransform() != nullptr;
}

}  // namespace

// This is the live list, not a copy. Enabling or disabling a control while walking it changes the
// vector and invalidates the iterators.
const std::vector<Selectable*>& Selectable::AllSelectables() {
    return List();
}

RectTransform* Selectable::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

// The flag changes before the selection is let go, so code run by the deselection already finds
// the control switched off. While the event system is in the middle of a selection change, the
// selection is left as it is and just the look is updated.
void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable)
        return;
    interactable_ = interactable;
    // A control switched off while selected lets the selection go.
    if (!interactable_ && EventSystem::Current() &&
        EventSystem::Current()->CurrentSelectedGameObject() == &GetGameObject() &&
        !EventSystem::Current()->AlreadySelecting())
        EventSystem::Current()->SetSelectedGameObject(nullptr);
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupAllowsInteraction(GetGameObject());
}

bool Selectable::IsPressed() const {
    return IsActiveAndEnabled() && IsInteractable() && isPointerDown_;
}

// The order of the tests is the priority of the states. A control that is pressed, selected and
// under the pointer at once reads as Pressed, and after the release as Selected.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (isPointerDown_)
        return SelectionState::Pressed;
    if (hasSelection_)
        return SelectionState::Selected;
    if (isPointerInside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// A selection change asked for while another is under way is dropped, not queued.
void Selectable::Select() {
    EventSystem* system = EventSystem::Current();
    if (!system || system->AlreadySelecting())
        return;
    system->SetSelectedGameObject(&GetGameObject());
}

// Scores the candidates from the point where the direction leaves this control, not from its
// centre. The direction may have any length except zero, which finds nothing.
Selectable* Selectable::FindSelectable(Vector2 direction) const {
    // The rectangles compared below must be current. FindWrapped does not make this call itself;
    // the four direction finders reach it only after this search has run.
    UiPass::EnsureLaidOut();
    Rect me;
    const float length = direction.Magnitude();
    if (length == 0 || !ScreenBox(*this, me))
        return nullptr;
    direction = direction / length;
    // The point where the direction leaves the rectangle.
    const float reach = std::max(std::fabs(direction.x), std::fabs(direction.y));
    // Dividing by the larger component puts the point on the border of a square from -1 to 1,
    // which the half sizes then stretch to the rectangle. Direction (0.6, 0.8) gives (0.75, 1): on
    // the top edge, three quarters of the way from its middle to the right corner.
    const Vector2 edge = direction / reach;
    const Vector2 from = me.Center() + Vector2(me.width * 0.5f * edge.x, me.height * 0.5f * edge.y);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : List()) {
        if (!IsCandidate(*this, *other))
            continue;
        Rect box;
        ScreenBox(*other, box);
        const Vector2 to = box.Center() - from;
        // The direction has length 1 here, so this is the distance ahead in pixels. A control
        // whose centre is not past the edge point is skipped, which also keeps the division below
        // away from zero.
        const float along = Dot(direction, to);
        if (along <= 0)
            continue;
        // Ahead and near the line win; the square of the distance makes nearer controls count more.
        const float score = along / Dot(to, to);
        // Straight ahead, 100 pixels away scores 100 / 10000 = 0.01 and 200 pixels away scores
        // 0.005. A centre 100 ahead and 100 aside also scores 100 / 20000 = 0.005. On equal scores
        // the control enabled earlier stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

// Looks against the direction for the control to go on from once nothing lies ahead. In a row of
// three, moving right from the last one leads to the first.
Selectable* Selectable::FindWrapped(Vector2 direction) const {
    Rect me;
    const float length = direction.Magnitude();
    if (length == 0 || !ScreenBox(*this, me))
        return nullptr;
    direction = direction / length;
    // The farthest control back along the direction among those in line with this one (overlapping it
    // across the direction); without any in line, the farthest of all, the nearest to the line among
    // equally far ones.
    Selectable* best = nullptr;
    bool bestInLine = false;
    float bestBack = 0;
    float bestSide = std::numeric_limits<float>::max();
    constexpr float slack = 0.5f;  // pixels: controls of one column count as equally far
    // An exact diagonal counts as horizontal, so being in line then means overlapping in y.
    const bool vertical = std::fabs(direction.y) > std::fabs(direction.x);
    for (Selectable* other : List()) {
        if (!IsCandidate(*this, *other))
            continue;
        Rect box;
        ScreenBox(*other, box);
        const Vector2 to = box.Center() - me.Center();
        // Positive when the other centre lies behind this one: for direction (1, 0) and a centre
        // 300 pixels to the left it is 300.
        const float back = -Dot(direction, to);
        if (back <= 0)
            continue;
        const bool inLine =
            vertical ? box.x < me.XMax() && box.XMax() > me.x : box.y < me.YMax() && box.YMax() > me.y;
        // Once a control in line is found, those out of line no longer count, however far back
        // they are.
        if (bestInLine && !inLine)
            continue;
        // The cross product with a direction of length 1 is the distance of the other centre from
        // the line through this one.
        const float side = std::fabs(to.x * direction.y - to.y * direction.x);
        // A candidate wins by being the first in line, by lying clearly farther back, or by lying
        // about as far back but nearer the line. With 300 back and 20 aside as the best so far,
        // one at 299.8 back and 5 aside replaces it, while one at 299 back does not.
        if ((inLine && !bestInLine) || back > bestBack + slack ||
            (back > bestBack - slack && side < bestSide)) {
            bestInLine = inLine;
            bestBack = back;
            bestSide = side;
            best = other;
        }
    }
    return best;
}

namespace {

// Gives the neighbour the navigation mode allows, before wrapping. An explicit link is returned as
// it is, even when empty or when its target is inactive; Navigate makes that check.
Selectable* FindInMode(const Selectable& self, const Navigation& nav, Selectable* explicitTarget,
                       Vector2 direction, bool horizontal) {
    switch (nav.Mode) {
        case NavigationMode::Explicit:
            return explicitTarget;
        case NavigationMode::None:
            return nullptr;
        case NavigationMode::Horizontal:
            if (!horizontal)
                return nullptr;
            break;
        case NavigationMode::Vertical:
            if (horizontal)
                return nullptr;
            break;
        case NavigationMode::Automatic:
            break;
    }
    // Horizontal and Vertical limit which arrows search, not where: a control off to the side can
    // still be found if it lies ahead.
    return self.FindSelectable(direction);
}

}  // namespace

// Wrapping is tried only in the modes that search along this axis, Horizontal and Automatic. An
// empty explicit link therefore stays a dead end, as does a mode that leaves this arrow out.
Selectable* Selectable::FindSelectableOnLeft() const {
    Selectable* s = FindInMode(*this, navigation_, navigation_.SelectOnLeft.Get(), {-1, 0}, true);
    if (!s && navigation_.WrapAround && navigation_.Mode != NavigationMode::Explicit &&
        navigation_.Mode != NavigationMode::None && navigation_.Mode != NavigationMode::Vertical)
        s = FindWrapped({-1, 0});
    return s;
}

Selectable* Selectable::FindSelectableOnRight() const {
    Selectable* s = FindInMode(*this, navigation_, navigation_.SelectOnRight.Get(), {1, 0}, true);
    if (!s && navigation_.WrapAround && navigation_.Mode != NavigationMode::Explicit &&
        navigation_.Mode != NavigationMode::None && navigation_.Mode != NavigationMode::Vertical)
        s = FindWrapped({1, 0});
    return s;
}

// Up is positive y in the searches. Here Vertical and Automatic are the modes that may wrap.
Selectable* Selectable::FindSelectableOnUp() const {
    Selectable* s = FindInMode(*this, navigation_, navigation_.SelectOnUp.Get(), {0, 1}, false);
    if (!s && navigation_.WrapAround && navigation_.Mode != NavigationMode::Explicit &&
        navigation_.Mode != NavigationMode::None && navigation_.Mode != NavigationMode::Horizontal)
        s = FindWrapped({0, 1});
    return s;
}

Selectable* Selectable::FindSelectableOnDown() const {
    Selectable* s = FindInMode(*this, navigation_, navigation_.SelectOnDown.Get(), {0, -1}, false);
    if (!s && navigation_.WrapAround && navigation_.Mode != NavigationMode::Explicit &&
        navigation_.Mode != NavigationMode::None && navigation_.Mode != NavigationMode::Horizontal)
        s = FindWrapped({0, -1});
    return s;
}

// The searches deliver enabled controls, but an explicit link can point at one that is switched
// off, so the target is tested here. The event data is passed on with the selection change.
void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    if (!target || !target->IsActiveAndEnabled())
        return;
    EventSystem* system = eventData.System() ? eventData.System() : EventSystem::Current();
    if (system)
        system->SetSelectedGameObject(&target->GetGameObject(), eventData);
}

// The finders are virtual, so a derived control can change where an arrow leads, or return null to
// keep the selection where it is.
void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.MoveDir) {
        case MoveDirection::Left:
            Navigate(eventData, FindSelectableOnLeft());
            break;
        case MoveDirection::Right:
            Navigate(eventData, FindSelectableOnRight());
            break;
        case MoveDirection::Up:
            Navigate(eventData, FindSelectableOnUp());
            break;
        case MoveDirection::Down:
            Navigate(eventData, FindSelectableOnDown());
            break;
        case MoveDirection::None:
            break;
    }
}

// The press is remembered even while the control is not interactable. Disabled comes first among
// the states, so the press stays invisible until the control is interactable again.
void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left)
        return;
    // A pressed control takes the selection, unless it keeps out of navigation (bar buttons).
    EventSystem* system = eventData.System() ? eventData.System() : EventSystem::Current();
    if (IsInteractable() && navigation_.Mode != NavigationMode::None && system && !system->AlreadySelecting())
        system->SetSelectedGameObject(&GetGameObject(), eventData);
    isPointerDown_ = true;
    EvaluateAndTransition();
}

// Releasing another button must not end a press of the left one.
void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left)
        return;
    isPointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition();
}

// A graphic assigned beforehand is kept; otherwise the one on the control's own object is used, if
// there is one.
void Selectable::Awake() {
    if (!TargetGraphic)
        TargetGraphic = Handle<Graphic>(GetGameObject().GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    List().push_back(this);
    EventSystem* system = EventSystem::Current();
    // OnDisable clears this flag, so it is read back from the event system: a control that is
    // already the selection comes up as Selected.
    hasSelection_ = system && system->CurrentSelectedGameObject() == &GetGameObject();
    // Remembered now so that the first Update compares against the present answer and does not
    // start a second transition.
    groupsAllowInteraction_ = CanvasGroup::GroupAllowsInteraction(GetGameObject());
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Must happen before the component goes away, or the searches would follow a dangling pointer.
    std::erase(List(), this);
    hasSelection_ = false;
    isPointerInside_ = false;
    isPointerDown_ = false;
    // Goes past EvaluateAndTransition, which does nothing for a control that is not active and
    // enabled. The change is instant, since a fade needs further Update calls.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    // Canvas groups say nothing when they change; their effect is looked at once a frame.
    const bool groups = CanvasGroup::GroupAllowsInteraction(GetGameObject());
    if (groups != groupsAllowInteraction_) {
        groupsAllowInteraction_ = groups;
        EvaluateAndTransition();
    }
    // Equal values mean that no fade is running, which is also how both start. Inside the branch
    // the duration is above zero, so the division holds, and the cap makes the last step land
    // exactly on the target colour.
    if (tintElapsed_ < tintDuration_) {
        tintElapsed_ = std::min(tintDuration_, tintElapsed_ + Time::UnscaledDeltaTime());
        ApplyTint(Color::Lerp(tintFrom_, tintTo_, tintElapsed_ / tintDuration_));
    }
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActiveAndEnabled())
        return;
    DoStateTransition(CurrentSelectionState(), instant);
}

void Selectable::ApplyTint(Color tint) {
    Graphic* graphic = TargetGraphic.Get();
    // Recorded even without a graphic, so the next fade starts from the right tint. In contrast,
    // lastTint_ holds the tint last written to a graphic, which the test below depends on.
    tintNow_ = tint;
    if (!graphic)
        return;
    // The graphic's colour is the base the tint multiplies; a colour set by others since becomes the base.
    if (tintedGraphic_.Get() != graphic || !(graphic->Color() == Multiply(baseColor_, lastTint_))) {
        tintedGraphic_ = Handle<Graphic>(graphic);
        baseColor_ = graphic->Color();
    }
    lastTint_ = tint;
    // Tints are multiplied onto the base, never onto the shown colour, or they would pile up. A
    // base of 0.5 under 0.78 shows 0.39, and returning to white gives 0.5 again.
    graphic->SetColor(Multiply(baseColor_, tint));
}

// The instant flag matters to the tint alone; sprites and triggers change at once in either case.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (Transition) {
        case SelectionTransition::ColorTint: {
            Color target = Colors.NormalColor;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    target = Colors.HighlightedColor;
                    break;
                case SelectionState::Pressed:
                    target = Colors.PressedColor;
                    break;
                case SelectionState::Selected:
                    target = Colors.SelectedColor;
                    break;
                case SelectionState::Disabled:
                    target = Colors.DisabledColor;
                    break;
            }
            target = Scaled(target, Colors.ColorMultiplier);
            if (instant || Colors.FadeDuration <= 0) {
                // Ends a running fade too. Otherwise the next Update would go on with it and paint
                // over the colour set here.
                tintElapsed_ = tintDuration_ = 0;
                ApplyTint(target);
            } else {
                // Starts from the tint shown now, so a change in the middle of a fade continues
                // without a jump.
                tintFrom_ = tintNow_;
                tintTo_ = target;
                tintElapsed_ = 0;
                tintDuration_ = Colors.FadeDuration;
            }
            break;
        }
        case SelectionTransition::SpriteSwap: {
            auto* image = dynamic_cast<Image*>(TargetGraphic.Get());
            if (!image)
                break;
            // The picture is taken once, before the first swap, so a state's own sprite is not
            // mistaken for the normal one.
            if (!hasBaseSprite_) {
                baseSprite_ = image->Sprite;
                hasBaseSprite_ = true;
            }
            std::shared_ptr<Texture2D> sprite;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    sprite = SpriteStates.HighlightedSprite;
                    break;
                case SelectionState::Pressed:
                    sprite = SpriteStates.PressedSprite;
                    break;
                case SelectionState::Selected:
                    sprite = SpriteStates.SelectedSprite;
                    break;
                case SelectionState::Disabled:
                    sprite = SpriteStates.DisabledSprite;
                    break;
            }
            image->Sprite = sprite ? sprite : baseSprite_;
            break;
        }
        case SelectionTransition::Animation: {
            // The animator on the control itself; one that is switched off hears nothing.
            auto* animator = GetGameObject().GetComponent<Animator>();
            if (!animator || !animator->Enabled())
                break;
            // The order must match SelectionState, because the state's number is the index below:
            // Pressed is 2 and picks PressedTrigger.
            const std::array<const std::string*, 5> triggers = {
                &AnimationTriggerNames.NormalTrigger, &AnimationTriggerNames.HighlightedTrigger,
                &AnimationTriggerNames.PressedTrigger, &AnimationTriggerNames.SelectedTrigger,
                &AnimationTriggerNames.DisabledTrigger};
            // Triggers wait until a transition takes them: the other states' ones are dropped, so that two
            // changes within one frame end in the later state.
            for (const std::string* name : triggers)
                if (!name->empty())
                    animator->ResetTrigger(*name);
            const std::string& name = *triggers[static_cast<size_t>(state)];
            if (!name.empty())
                animator->SetTrigger(name);
            break;
        }
        case SelectionTransition::None:
            break;
    }
}

}  // namespace Engine
