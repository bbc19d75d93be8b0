#pragma once
// The race's phone controls: touch buttons, tilting the phone, or an on-screen steering wheel turned with
// a finger, as the phone-control setting chooses. MobileUI shows the chosen one and hides them all while
// the race is paused or over; the tilt and the wheel hand their steering to the player's UserInput.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "game/input/OnScreenControls.h"
#include "game/race/InitializePlayer.h"
#include "game/vehicle/CarController.h"

namespace Tarvik {

class UserInput;

// Shown on phones only: the player controller binds it with the other phone objects.
class MobileUI : public InitializePlayer {
    ENGINE_COMPONENT(MobileUI)
public:
    Engine::Handle<Engine::GameObject> ButtonsControl;
    Engine::Handle<Engine::GameObject> AccelerometerControl;
    Engine::Handle<Engine::GameObject> SteerWheelControl;

    void OnSelectControl(int index);

    template <class F>
    void Fields(F& f) {
        InitializePlayer::Fields(f);
        f("ButtonsControl", ButtonsControl);
        f("AccelerometerControl", AccelerometerControl);
        f("SteerWheelControl", SteerWheelControl);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine WaitForRace();
    Engine::EventToken controlHook_;
    Engine::Handle<Tarvik::GameController> race_;  // the driver whose pause and end events are followed
    Engine::EventToken pauseHook_;
    Engine::EventToken endHook_;
};

// Steering shared by the tilt and the wheel: the car whose slide is added, and the driver that is told.
class MobileSteering : public Engine::Component {
public:
    Engine::Handle<CarController> TargetCar;  // none: player 1's car
    float HorizontalAxis = 0;                 // -1..1, the value last sent

protected:
    CarController* Car() const;
    // The scene's UserInput, found on first use and kept.
    UserInput* Input();
    // Stores and sends the value when it changed.
    void Send(float horizontal);
    // A control switched off lets go of the steering: 0 is stored and sent.
    void OnDisable() override;

private:
    Engine::Handle<UserInput> input_;
    bool searched_ = false;
};

class AccelerometerControl : public MobileSteering {
    ENGINE_COMPONENT(AccelerometerControl)
public:
    float DeadZone = 5;   // degrees
    float MaxAngle = 45;  // degrees beyond the dead zone to full lock
    float AccelerometerLerpSpeed = 500;

    // The steering target for a tilt of `degrees` and the car's slide added when it moves forward.
    float Target(float degrees, float slide) const;

    template <class F>
    void Fields(F& f) {
        f("TargetCar", TargetCar);
        f("DeadZone", DeadZone);
        f("MaxAngle", MaxAngle);
        f("AccelerometerLerpSpeed", AccelerometerLerpSpeed);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

class SteerWheelControlUI : public MobileSteering,
                            public Engine::IPointerDownHandler,
                            public Engine::IPointerUpHandler {
    ENGINE_COMPONENT(SteerWheelControlUI)
public:
    float MaxSteerWheelAngle = 180;        // degrees each way
    float SteerWheelToDefaultSpeed = 360;  // degrees a second
    float CurrentSteerAngle = 0;           // of the wheel image, counter-clockwise positive
    int SteerTouch = -1;                   // the touch slot turning the wheel, or none
    bool MousePressed = false;             // the pointer turning it where there is no touchscreen
    Engine::Vector2 PrevTouchPos{};        // from the pointer to the wheel's centre, screen pixels

    bool WheelIsPressed() const;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    template <class F>
    void Fields(F& f) {
        f("TargetCar", TargetCar);
        f("MaxSteerWheelAngle", MaxSteerWheelAngle);
        f("SteerWheelToDefaultSpeed", SteerWheelToDefaultSpeed);
    }

protected:
    void Update() override;

private:
    Engine::Vector2 Centre() const;
    Engine::Vector2 Pointer() const;
};

class MobileButtonsPanel : public Engine::Component {
    ENGINE_COMPONENT(MobileButtonsPanel)
public:
    float CloseY = 0;
    float OpenY = 0;
    float OpenCloseSpeed = 1000;
    Engine::Handle<Engine::Button> OpenButton;
    Engine::Handle<Engine::Button> CloseButton;
    float TargetY = 0;

    void Open();
    void Close();

    template <class F>
    void Fields(F& f) {
        f("CloseY", CloseY);
        f("OpenY", OpenY);
        f("OpenCloseSpeed", OpenCloseSpeed);
        f("OpenButton", OpenButton);
        f("CloseButton", CloseButton);
    }

protected:
    void Start() override;
    void Update() override;
};

// A touch control that reports two axes.
class IUserControl {
public:
    virtual ~IUserControl() = default;
    virtual float Horizontal() const = 0;
    virtual float Vertical() const = 0;
    virtual bool InUse() const = 0;
};

// Four held buttons as two axes; kept for content, nothing in the race reads it.
class ArrowsControlUI : public Engine::Component, public IUserControl {
    ENGINE_COMPONENT(ArrowsControlUI)
public:
    Engine::Handle<OnScreenButtonCustom> TurnLeftButton;
    Engine::Handle<OnScreenButtonCustom> TurnRigthButton;
    Engine::Handle<OnScreenButtonCustom> AccelerationButton;
    Engine::Handle<OnScreenButtonCustom> DecelerationButton;

    float Horizontal() const override;
    float Vertical() const override;
    bool InUse() const override { return Enabled(); }

    template <class F>
    void Fields(F& f) {
        f("TurnLeftButton", TurnLeftButton);
        f("TurnRigthButton", TurnRigthButton);
        f("AccelerationButton", AccelerationButton);
        f("DecelerationButton", DecelerationButton);
    }
};

void RegisterMobileTypes();

}  // namespace Tarvik
