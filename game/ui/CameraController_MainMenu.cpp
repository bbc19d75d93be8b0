/*
 * Turns menu input into an orbit around the car. The input handlers only record velocities and
 * whether a drag is on; Update adds these to the target angles and zoom, clamps them to the
 * current configuration and eases the three pivots towards them. ChangeCamera picks another
 * configuration and tweens the same targets, while _CameraInMove keeps view input out. Start has
 * to come first, because it chooses the configuration the others depend on, and OnDestroy ends its
 * subscriptions.
 */
#include "game/ui/CameraController_MainMenu.h"

#include "engine/animation/Tween.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/core/FMODExtentions.h"
#include "game/core/Tags.h"
#include "game/input/MainMenuInput.h"
#include "game/input/MenuInputController.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowsController.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {
namespace {

// A normalised blend of two rotations along the shorter way, t clamped to 0..1.
Engine::Quaternion Nlerp(Engine::Quaternion a, Engine::Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation. A negative dot product means the blend
    // would go the long way round, so b's share is negated.
    const float sign = Engine::Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
    const float s = 1.0f - t;
    const float u = t * sign;
    return Engine::Quaternion(a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u)
        .Normalized();
}

float Approach(float from, float to, float t) {
    return from + (to - from) * t;
}

// Euler read-back in 0..360 made signed: 350 reads -10.
float Signed(float degrees) {
    // The pitch limits can be negative: with -5..70, a pitch read as 355 would be clamped to 70,
    // while -5 stays where it is.
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

bool MainMenuCameraConfig::Matches(Tarvik::BodyTag tag) const {
    const auto mine = static_cast<std::int32_t>(BodyTag);
    const auto asked = static_cast<std::int32_t>(tag);
    // With own bits 6, a request for 2 matches (6 & 2 = 2) but a request for 3 does not (6 & 3 =
    // 2). A request of zero matches every configuration without UniqueTag.
    return UniqueTag ? mine == asked : (mine & asked) == asked;
}

const MainMenuCameraConfig* CameraController_MainMenu::CurrentConfig() const {
    // Covers the index -1 before Start as well as an empty list. The pointer returned below leads
    // into Configs, so it must not be kept across a change to that list.
    if (_CurrentConfig < 0 || _CurrentConfig >= static_cast<int>(Configs.size()))
        return nullptr;
    return &Configs[static_cast<size_t>(_CurrentConfig)];
}

float CameraController_MainMenu::WrapYaw(float yaw) {
    // Corrects by one turn only, which is enough for -540 up to, but not including, 540. A default
    // of 300 becomes -60 here.
    if (yaw >= 180)
        return yaw - 360;
    if (yaw < -180)
        return yaw + 360;
    return yaw;
}

float CameraController_MainMenu::SideOffset(float depth) const {
    // The zoom pivot sits at a negative depth, hence the absolute value. With the default offsets,
    // depth -5 gives -0.25 + 4 / 90 * -11.75, about -0.77.
    const float s = std::clamp(std::fabs(depth), 1.0f, 10.0f);
    return CameraOffsetIn1Scroll + (s - 1) / 90 * (CameraOffsetIn10Scroll - CameraOffsetIn1Scroll);
}

void CameraController_MainMenu::Start() {
    _CurrentConfig = -1;
    for (size_t i = 0; i < Configs.size(); ++i) {
        // Sharing a bit with Body is enough here; UniqueTag is not consulted as it is in Matches.
        if ((static_cast<std::int32_t>(Configs[i].BodyTag) & static_cast<std::int32_t>(BodyTag::Body)) != 0) {
            _CurrentConfig = static_cast<int>(i);
            break;
        }
    }
    if (_CurrentConfig < 0) {
        Engine::Log::Error("Config with [CarBodyPartTag.Body] tag not found");
        // With no configurations at all the index stays -1, and Update and ChangeCamera return
        // early.
        if (!Configs.empty())
            _CurrentConfig = 0;
    }
    if (CurrentConfig())
        CameraConfigChanged(true);

    // Kept as a member so that OnDestroy can tell whether the same action set is still the current
    // one.
    MenuInput = MenuInputController::MenuInput();
    if (MenuInput) {
        const MainMenuInput::InputActions actions = MenuInput->Input();
        AddAction(actions.ViewDelta().Started(), &CameraController_MainMenu::OnViewDelta);
        AddAction(actions.ViewDelta().Performed(), &CameraController_MainMenu::OnViewDelta);
        AddAction(actions.ViewDelta().Canceled(), &CameraController_MainMenu::OnViewDelta);
        AddAction(actions.ScrollDelta().Started(), &CameraController_MainMenu::OnScrollDelta);
        AddAction(actions.ScrollDelta().Performed(), &CameraController_MainMenu::OnScrollDelta);
        AddAction(actions.ScrollDelta().Canceled(), &CameraController_MainMenu::OnScrollDelta);
        AddAction(actions.LeftClick().Started(), &CameraController_MainMenu::OnLeftClick);
        AddAction(actions.LeftClick().Canceled(), &CameraController_MainMenu::OnLeftClick);
    }
    // The scene's starting pitch wins over the default.
    if (Engine::GameObject* vertical = VerticalRotateTR.Get())
        _CurrentVerticalAngle = Signed(vertical->GetTransform().LocalRotation().EulerAngles().x);
}

void CameraController_MainMenu::AddAction(
    Engine::Event<const Engine::InputActionContext&>& phase,
    void (CameraController_MainMenu::*handler)(const Engine::InputActionContext&)) {
    const Engine::EventToken token = phase.Add(
        *this, [this, handler](const Engine::InputActionContext& context) { (this->*handler)(context); });
    // The removal holds a bare pointer to the phase event, so it may run only while the action set
    // exists; OnDestroy checks that before invoking OnDestroyAction.
    Engine::Event<const Engine::InputActionContext&>* source = &phase;
    OnDestroyAction.Add([source, token] { source->Remove(token); });
}

void CameraController_MainMenu::OnDestroy() {
    // Every tween of the tweening library stops, not only the camera's.
    Engine::Tweens::KillAll();
    // The action set may be gone already at process end; its owner is the input controller.
    if (MenuInputController::MenuInput() == MenuInput)
        OnDestroyAction.SafeInvoke();
    // Cleared even when the removals were not run, so that none of them can later reach an event
    // that is gone.
    OnDestroyAction.Clear();
}

void CameraController_MainMenu::OnViewDelta(const Engine::InputActionContext& context) {
    // Dropping the velocity during a glide keeps the view from turning on by itself once the glide
    // ends.
    if (_CameraInMove) {
        _ViewVelocity = {};
        return;
    }
    const Engine::InputDevice* device = context.Device();
    const bool fromPad = device && device == Engine::Gamepad::Current();
    // The gamepad turns the view at any time, other devices only during a drag that began off the
    // interface.
    if (fromPad || _RotateCameraIsStarted)
        _ViewVelocity = context.ReadVector2();
}

void CameraController_MainMenu::OnScrollDelta(const Engine::InputActionContext& context) {
    // The value stays in force for every following frame until the next event, so cancelling must
    // zero it to stop the zoom.
    _ScrollVelocity = context.Canceled() ? 0 : context.ReadFloat();
}

void CameraController_MainMenu::OnLeftClick(const Engine::InputActionContext& context) {
    if (context.Started()) {
        // Decided at the press alone: a drag begun on free space carries on when the pointer later
        // crosses the interface.
        _RotateCameraIsStarted = !PointerOverInterface(context);
        return;
    }
    _RotateCameraIsStarted = false;
    _ViewVelocity = {};
}

void CameraController_MainMenu::Update() {
    // Targets and pivots both stay put here. The handlers still record input meanwhile; it is just
    // not applied.
    if (ControlSuspended())
        return;
    const MainMenuCameraConfig* config = CurrentConfig();
    if (!config)
        return;
    if (!_CameraInMove) {
        _CurrentHorizontalAngle += _ViewVelocity.x * config->Sensuality;
        if (config->Degrees360) {
            // The jump from 180 to -180 does not show, because Nlerp takes the shorter way between
            // the two rotations.
            _CurrentHorizontalAngle = WrapYaw(_CurrentHorizontalAngle);
        } else {
            _CurrentHorizontalAngle =
                std::clamp(_CurrentHorizontalAngle, config->MinHorizontalAngle + HorizontalClampOffset,
                           config->MaxHorizontalAngle + HorizontalClampOffset);
        }
        _CurrentVerticalAngle = std::clamp(_CurrentVerticalAngle + _ViewVelocity.y * config->Sensuality,
                                           config->MinVerticalAngle, config->MaxVerticalAngle);
    }
    // Also runs during a glide, already with the new configuration's limits: a zoom target of 7 is
    // cut to a new maximum of 5 at once, while the pivot still eases.
    _CurrentScroll = std::clamp(_CurrentScroll + _ScrollVelocity, config->MinScroll, config->MaxScroll);

    const float dt = Engine::Time::UnscaledDeltaTime();
    // At 60 frames a second and a RotateLerp of 10 this is about 0.167, so each frame covers
    // roughly a sixth of the remaining turn.
    const float rotateT = dt * RotateLerp;
    if (Engine::GameObject* horizontal = HorizontalRotateTR.Get()) {
        Engine::Transform& t = horizontal->GetTransform();
        t.SetLocalRotation(
            Nlerp(t.LocalRotation(),
                  Engine::Quaternion::AngleAxis(_CurrentHorizontalAngle, Engine::Vector3::Up()), rotateT));
    }
    if (Engine::GameObject* vertical = VerticalRotateTR.Get()) {
        Engine::Transform& t = vertical->GetTransform();
        t.SetLocalRotation(
            Nlerp(t.LocalRotation(),
                  Engine::Quaternion::AngleAxis(_CurrentVerticalAngle, Engine::Vector3::Right()), rotateT));
    }
    if (Engine::GameObject* zoom = ScrollTR.Get()) {
        // Approach does not clamp its factor. Without this, a frame longer than a third of a
        // second at a ScrollLerp of 3 would overshoot the target.
        const float t = std::clamp(dt * ScrollLerp, 0.0f, 1.0f);
        Engine::Transform& tr = zoom->GetTransform();
        Engine::Vector3 local = tr.LocalPosition();
        local.z = Approach(local.z, -_CurrentScroll, t);
        // Uses the depth just set, so the sideways offset follows the distance actually reached
        // and not the zoom target.
        local.x = Approach(local.x, SideOffset(local.z), t);
        tr.SetLocalPosition(local);
    }
}

void CameraController_MainMenu::ChangeCamera(BodyTag tag) {
    const MainMenuCameraConfig* current = CurrentConfig();
    // A current configuration that already serves the tag is kept, even if an earlier entry in the
    // list would match too.
    if (!current || current->Matches(tag))
        return;
    // The first match wins, so the order of Configs decides between overlapping tags. Without a
    // match the current view stays.
    for (size_t i = 0; i < Configs.size(); ++i) {
        if (!Configs[i].Matches(tag))
            continue;
        _CurrentConfig = static_cast<int>(i);
        CameraConfigChanged(false);
        Engine::Log::Info("Camera config has been changed, for tag {0}", static_cast<std::int32_t>(tag));
        return;
    }
    Engine::Log::Error("Config not found for tag {0}", static_cast<std::int32_t>(tag));
}

void CameraController_MainMenu::CameraConfigChanged(bool forceChange) {
    // The index is used unchecked: callers must have set _CurrentConfig to a valid entry.
    MainMenuCameraConfig& config = Configs[static_cast<size_t>(_CurrentConfig)];
    // The forced change at start moves the rig at once, with neither tween nor sound; only the
    // pivots still ease to their targets in Update.
    if (forceChange) {
        _CurrentHorizontalAngle = config.DefaultHorizontalAngle + HorizontalClampOffset;
        _CurrentVerticalAngle = config.DefaultVerticalAngle;
        _CurrentScroll = config.DefaultScroll;
        if (!config.CenterViewPoint)
            config.CenterViewPoint = Engine::FindWithTag(MainMenuController::StartPositionTag);
        if (Engine::GameObject* centre = config.CenterViewPoint.Get())
            GetTransform().SetPosition(centre->GetTransform().Position());
        return;
    }
    // Left running, the old tweens would go on writing the same targets, and the old position
    // tween would clear _CameraInMove before the new glide is over.
    if (_CameraInMove) {
        for (Engine::Tween& tween : Tweeners)
            tween.Kill();
        Engine::Tweens::Kill(GetTransform());
    }
    Tweeners.clear();
    _CameraInMove = true;
    Tweeners.push_back(Engine::Tweens::To(
        this, [this] { return _CurrentHorizontalAngle; }, [this](float v) { _CurrentHorizontalAngle = v; },
        config.DefaultHorizontalAngle + HorizontalClampOffset, ChangeViewTime));
    Tweeners.push_back(Engine::Tweens::To(
        this, [this] { return _CurrentVerticalAngle; }, [this](float v) { _CurrentVerticalAngle = v; },
        config.DefaultVerticalAngle, ChangeViewTime));
    Tweeners.push_back(Engine::Tweens::To(
        this, [this] { return _CurrentScroll; }, [this](float v) { _CurrentScroll = v; },
        config.DefaultScroll, ChangeViewTime));
    if (Engine::GameObject* centre = config.CenterViewPoint.Get()) {
        // The arrival of the rig gives view input back; this tween lasts as long as the three
        // value tweens.
        Engine::Tweens::Position(GetTransform(), centre->GetTransform().Position(), ChangeViewTime)
            .OnComplete([this] { _CameraInMove = false; });
    } else {
        _CameraInMove = false;
    }
    PlayChangeSound();
}

void CameraController_MainMenu::PlayChangeSound() {
    const float now = Engine::Time::TimeSinceStart();
    // A skipped sound does not move the time stamp: with a gap of 0.2, changes at 1.0, 1.1 and 1.3
    // sound at 1.0 and 1.3.
    if (now - _LastSoundTime <= MinTimeBetweenSounds)
        return;
    _LastSoundTime = now;
    FMODExtentions::PlayOneShot(ChangeCameraEventRef, 1, {});
}

bool CameraController_MainMenu::ControlSuspended() const {
    const WindowsController* windows = WindowsController::Instance();
    // Only the window on top counts; a listed one further down the history does not hold the
    // camera.
    const Window* top = windows ? windows->LastWindow() : nullptr;
    if (!top)
        return false;
    for (const auto& listed : WindowsWithoutCameraControl) {
        if (listed.Get() == top)
            return true;
    }
    return false;
}

bool CameraController_MainMenu::PointerOverInterface(const Engine::InputActionContext& context) const {
    Engine::Vector2 position{};
    if (dynamic_cast<const Engine::Touchscreen*>(context.Device())) {
        if (const Engine::Touchscreen* touch = Engine::Touchscreen::Current())
            position = touch->PrimaryTouch().Position();
    } else if (const Engine::Mouse* mouse = Engine::Mouse::Current()) {
        position = mouse->Position().ReadValue().AsVector2();
    }
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    // Any hit counts as interface. Without an event system nothing does, and each press starts a
    // drag.
    return events && !events->RaycastAll(position).empty();
}

}  // namespace Tarvik
