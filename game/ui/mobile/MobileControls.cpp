/*
 * Turns the on-screen race controls into steering and shows the one chosen in the settings. The
 * tilt control and the wheel each work out a horizontal value every frame and pass it through the
 * shared Send, which forwards changes to UserInput; the arrows only report their state when asked.
 * MobileUI waits until the race is loaded, then follows the control setting, the pause and the end
 * of the race until it is destroyed. The button panel is separate and slides between two heights.
 */
#include "game/ui/mobile/MobileControls.h"

#include "engine/input/Accelerometer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "game/input/InputHelper.h"
#include "game/input/UserInput.h"
#include "game/race/GameController.h"
#include "game/settings/ControlSettings.h"
#include "game/settings/SettingsProfile.h"
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// Moves `value` toward `target` by at most `step`, landing on it exactly.
float MoveTowards(float value, float target, float step) {
    if (std::abs(target - value) <= step)
        return target;
    return value + (target > value ? step : -step);
}

// False without a car, with direction -1 or at a speed of 1 or less; the velocity angle then has
// no part in the steering.
bool MovesForward(const CarController* car) {
    return car && car->VehicleDirection() != -1 && car->CurrentSpeed > 1;
}

}  // namespace

// ---- MobileUI

void MobileUI::Start() {
    // On an inactive object the wait never starts, so no hooks are added and OnDestroy has none to
    // remove.
    if (GetGameObject().ActiveInHierarchy())
        StartRoutine(WaitForRace());
}

Engine::Routine MobileUI::WaitForRace() {
    co_await Engine::Wait::Until([] {
        const Tarvik::GameController* game = GameController();
        return game && game->IsLoaded;
    });
    // Used without a null check below, because the wait ends only once the controller exists and
    // is loaded.
    Tarvik::GameController* game = GameController();
    if (SettingsProfile::IntRangeProfile* control = SettingsProfile::Control::MobileControl()) {
        controlHook_ = control->OnChangeAction().Add(*this, [this](int index) { OnSelectControl(index); });
        // The event reports later changes only, so the current value is applied once by hand.
        OnSelectControl(control->Value());
    } else {
        OnSelectControl(0);
    }
    Engine::GameObject* self = &GetGameObject();
    const Engine::Handle<Engine::GameObject> object(self);
    // Kept so that OnDestroy unhooks from this same race, whichever controller is current by then.
    race_ = game;
    pauseHook_ = game->OnChangePause.Add(*this, [object](bool paused) {
        if (Engine::GameObject* o = object.Get())
            o->SetActive(!paused);
    });
    endHook_ = game->OnEndGameAction.Add(*this, [object] {
        if (Engine::GameObject* o = object.Get())
            o->SetActive(false);
    });
}

void MobileUI::OnSelectControl(int index) {
    const auto show = [](const Engine::Handle<Engine::GameObject>& handle, bool on) {
        if (Engine::GameObject* o = handle.Get())
            o->SetActive(on);
    };
    // At most one control is shown; an index other than 0, 1 or 2 hides all three.
    show(ButtonsControl, index == 0);
    show(AccelerometerControl, index == 1);
    show(SteerWheelControl, index == 2);
}

void MobileUI::OnDestroy() {
    if (SettingsProfile::IntRangeProfile* control = SettingsProfile::Control::MobileControl();
        control && controlHook_)
        control->OnChangeAction().Remove(controlHook_);
    controlHook_ = {};
    // The driver may still raise its pause while the scene is torn down.
    if (Tarvik::GameController* game = race_.Get()) {
        game->OnChangePause.Remove(pauseHook_);
        game->OnEndGameAction.Remove(endHook_);
    }
    pauseHook_ = {};
    endHook_ = {};
}

// ---- shared steering

CarController* MobileSteering::Car() const {
    // A car set on the control itself wins; otherwise the first player's car is used, and the
    // result may be null.
    if (CarController* car = TargetCar.Get())
        return car;
    const Tarvik::GameController* game = InitializePlayer::GameController();
    return game ? game->Player1Car.Get() : nullptr;
}

UserInput* MobileSteering::Input() {
    // The scene is searched once, and the flag is set even when nothing was found, so later frames
    // do not search again.
    if (!searched_) {
        input_ = Engine::FindObjectOfType<UserInput>();
        searched_ = true;
    }
    return input_.Get();
}

void MobileSteering::Send(float horizontal) {
    // A control held still writes nothing to the input.
    if (horizontal == HorizontalAxis)
        return;
    UserInput* input = Input();
    if (!input)
        return;
    // Stored only when there is an input to receive it, so a value that could not be delivered is
    // tried again next time.
    HorizontalAxis = horizontal;
    input->SetHorizontal(horizontal);
}

void MobileSteering::OnDisable() {
    // Both sides go to zero together. Otherwise the car would keep steering after the control is
    // hidden, or Send would compare with a value the input no longer has.
    HorizontalAxis = 0;
    if (UserInput* input = Input())
        input->SetHorizontal(0);
}

// ---- tilt

void AccelerometerControl::Awake() {
    // Coming back to the game switches the tilt on again while the tilt control is shown: the platform may
    // have switched the sensor off meanwhile.
    Engine::InputSystem::OnFocusChanged().Add(*this, [this](bool focused) {
        if (focused && GetGameObject().ActiveInHierarchy())
            InputHelper::EnableAccelerometer();
    });
}

void AccelerometerControl::OnEnable() {
    InputHelper::EnableAccelerometer();
}

void AccelerometerControl::OnDisable() {
    InputHelper::DisableAccelerometer();
    // The base version must still run, since it is what releases the steering.
    MobileSteering::OnDisable();
}

float AccelerometerControl::Target(float a, float slide) const {
    float angle = 0;
    // The dead zone is subtracted as well as tested, so the angle grows from zero at its edge
    // without a jump. With a dead zone of 5 and a maximum of 30, a reading of 20 gives 15 / 30 *
    // 90 = 45 degrees; a slide of 10 makes it 55, and the result is 0.61.
    if (a > DeadZone)
        angle = std::clamp((a - DeadZone) / MaxAngle, -1.0f, 1.0f) * 90;
    else if (a < -DeadZone)
        angle = std::clamp((a + DeadZone) / MaxAngle, -1.0f, 1.0f) * 90;
    return std::clamp(angle + slide, -90.0f, 90.0f) / 90;
}

void AccelerometerControl::Update() {
    Engine::Accelerometer* accelerometer = Engine::Accelerometer::Current();
    if (!accelerometer || !Input())
        return;
    const float a = accelerometer->Acceleration().ReadValue().AsVector3().x * 90;
    const CarController* car = Car();
    // The slide is added only while the car moves forward with the handbrake off.
    const float slide = car && !car->InHandBrake() && MovesForward(car) ? car->VelocityAngle : 0;
    const float target = Target(a, slide);
    // Moves a part of the way from the last sent value to the target. The clamp stops a long frame
    // from overshooting: at a speed of 10, a frame of 0.2 seconds would give a factor of 2, but
    // lands on the target.
    const float next =
        HorizontalAxis + (target - HorizontalAxis) *
                             Engine::Mathf::Clamp01(Engine::Time::DeltaTime() * AccelerometerLerpSpeed);
    Send(next);
}

// ---- on-screen wheel

bool SteerWheelControlUI::WheelIsPressed() const {
    // Once a touch is known, its own state decides, so a lifted finger is noticed even if no
    // pointer-up event came. A negative index means no touch, and the mouse flag counts instead.
    if (SteerTouch >= 0) {
        const Engine::Touchscreen* screen = Engine::Touchscreen::Current();
        return screen && screen->Touch(SteerTouch).IsInProgress();
    }
    return MousePressed;
}

Engine::Vector2 SteerWheelControlUI::Centre() const {
    const auto* rect = GetGameObject().GetComponent<Engine::RectTransform>();
    return rect ? rect->ScreenRect().Center() : Engine::Vector2{};
}

Engine::Vector2 SteerWheelControlUI::Pointer() const {
    const Engine::Touchscreen* screen = Engine::Touchscreen::Current();
    if (SteerTouch >= 0 && screen && SettingsProfile::IsMobilePlatform())
        return screen->Touch(SteerTouch).Position();
    if (const Engine::Mouse* mouse = Engine::Mouse::Current())
        return mouse->Position().ReadVector2();
    // With no pointer to read, the centre gives a zero vector in Update, which means no turn.
    return Centre();
}

void SteerWheelControlUI::OnPointerDown(Engine::PointerEventData& eventData) {
    // The first direction to turn from, so the wheel does not jump to the finger when it is
    // grabbed.
    PrevTouchPos = Centre() - eventData.Position;
    MousePressed = true;
    if (const Engine::Touchscreen* screen = Engine::Touchscreen::Current()) {
        for (int i = 0; i < Engine::Touchscreen::MaxTouches; ++i) {
            const Engine::InputControl* press = screen->Touch(i).Press();
            // Only a touch that began this frame is taken, so a finger already resting on another
            // control is not mistaken for the steering one. If there is none, the mouse flag alone
            // holds the wheel.
            if (press && press->WasPressedThisFrame()) {
                SteerTouch = i;
                break;
            }
        }
    }
}

void SteerWheelControlUI::OnPointerUp(Engine::PointerEventData&) {
    SteerTouch = -1;
    MousePressed = false;
}

void SteerWheelControlUI::Update() {
    const CarController* car = Car();
    const float v = car ? car->VelocityAngle / 90 : 0;
    const float rest = MovesForward(car) ? v : 0;
    if (WheelIsPressed()) {
        const Engine::Vector2 w = Centre() - Pointer();
        const float lengths = PrevTouchPos.Magnitude() * w.Magnitude();
        float turn = 0;
        // Too close to the centre the pointer has no usable direction; the wheel then stays put
        // and the division by zero is avoided.
        if (lengths >= 1e-15f) {
            const float dot = PrevTouchPos.x * w.x + PrevTouchPos.y * w.y;
            // Rounding can push the quotient just past 1, where acos would return NaN and spoil
            // the stored angle.
            const float cosine = std::clamp(dot / lengths, -1.0f, 1.0f);
            turn = std::acos(cosine) * Engine::Mathf::Rad2Deg;
            // The arc cosine has no sign, so the cross product supplies it: from (1, 0) to (0, 1)
            // the turn is +90, the other way -90.
            if (PrevTouchPos.x * w.y - PrevTouchPos.y * w.x < 0)
                turn = -turn;
        }
        // Measured from frame to frame, the turns add up, so the wheel can go beyond half a circle
        // if its maximum allows.
        PrevTouchPos = w;
        CurrentSteerAngle = std::clamp(CurrentSteerAngle + turn, -MaxSteerWheelAngle, MaxSteerWheelAngle);
    } else {
        // A released wheel turns back at a steady rate to the angle that matches the car's slide,
        // or to zero when the car is not moving forward.
        CurrentSteerAngle = MoveTowards(CurrentSteerAngle, rest * MaxSteerWheelAngle,
                                        SteerWheelToDefaultSpeed * Engine::Time::DeltaTime());
        SteerTouch = -1;
        MousePressed = false;
    }
    GetTransform().SetLocalEulerAngles({0, 0, CurrentSteerAngle});
    // The wheel's sign is reversed for the axis: with a maximum of 180 and no slide, an angle of
    // -90 sends 0.5. A released wheel that has settled at its rest angle sends 0, because the two
    // terms cancel.
    Send(std::clamp(rest - CurrentSteerAngle / MaxSteerWheelAngle, -1.0f, 1.0f));
}

// ---- button panel

void MobileButtonsPanel::Start() {
    if (Engine::Button* open = OpenButton.Get()) {
        open->GetGameObject().SetActive(true);
        open->OnClick.Add(*this, [this] { Open(); });
    }
    if (Engine::Button* close = CloseButton.Get()) {
        close->GetGameObject().SetActive(false);
        close->OnClick.Add(*this, [this] { Close(); });
    }
    if (auto* rect = GetGameObject().GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, CloseY});
    // Position and target start equal, so the panel appears closed and Update has nothing to do
    // until it is opened.
    TargetY = CloseY;
}

void MobileButtonsPanel::Open() {
    // Only the target changes here and Update does the moving, so a panel can be turned back
    // halfway. The buttons swap at once, without waiting for the slide.
    TargetY = OpenY;
    if (Engine::Button* open = OpenButton.Get())
        open->GetGameObject().SetActive(false);
    if (Engine::Button* close = CloseButton.Get())
        close->GetGameObject().SetActive(true);
}

void MobileButtonsPanel::Close() {
    TargetY = CloseY;
    if (Engine::Button* close = CloseButton.Get())
        close->GetGameObject().SetActive(false);
    if (Engine::Button* open = OpenButton.Get())
        open->GetGameObject().SetActive(true);
}

void MobileButtonsPanel::Update() {
    auto* rect = GetGameObject().GetComponent<Engine::RectTransform>();
    // The exact comparison works because MoveTowards returns the target itself on its last step.
    if (!rect || rect->AnchoredPosition().y == TargetY)
        return;
    const Engine::Vector2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({p.x, MoveTowards(p.y, TargetY, OpenCloseSpeed * Engine::Time::DeltaTime())});
}

// ---- arrows

float ArrowsControlUI::Horizontal() const {
    // Left is asked first and wins when both are held; in the same way acceleration wins over
    // deceleration in Vertical.
    if (const auto* left = TurnLeftButton.Get(); left && left->IsPressed())
        return -1;
    if (const auto* right = TurnRigthButton.Get(); right && right->IsPressed())
        return 1;
    return 0;
}

float ArrowsControlUI::Vertical() const {
    if (const auto* up = AccelerationButton.Get(); up && up->IsPressed())
        return 1;
    if (const auto* down = DecelerationButton.Get(); down && down->IsPressed())
        return -1;
    return 0;
}

void RegisterMobileTypes() {
    Engine::ComponentTypes::Register<MobileUI>();
    Engine::ComponentTypes::Register<AccelerometerControl>();
    Engine::ComponentTypes::Register<SteerWheelControlUI>();
    Engine::ComponentTypes::Register<MobileButtonsPanel>();
    Engine::ComponentTypes::Register<ArrowsControlUI>();
}

}  // namespace Tarvik
