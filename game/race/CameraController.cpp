/*
 * Drives a camera rig for one car: the root object tracks the car, while further nodes carry yaw,
 * pitch, shake and the view's own pose. StartUp waits for the car and its driver, restores the
 * stored view and raises started_, without which LateUpdate does nothing. FixedUpdate turns speed
 * changes and sliding into smoothed values at the physics rate; LateUpdate reads them while it
 * sets orbit targets, turns and then moves the root, and applies field of view, G-force and shake.
 * UpdateActiveCamera copies the chosen preset into activePreset_, which the per-frame code reads.
 */
#include "game/race/CameraController.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Display.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "game/core/MathExtentions.h"
#include "game/core/VectorExtentions.h"
#include "game/input/UserInput.h"
#include "game/race/GameController.h"
#include "game/settings/GameSettings.h"
#include "game/settings/GraphicsSettings.h"
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// The stored value is an index into CameraPresets, so reordering that list changes which view a
// saved choice selects.
constexpr const char* kCameraIndexKey = "CameraIndex";

// Resolves the handle anew on each call; null for an unset or vanished node, so callers test the
// result and skip that part of the rig.
Engine::Transform* Node(const Engine::Handle<Engine::GameObject>& handle) {
    Engine::GameObject* node = handle.Get();
    return node ? &node->GetTransform() : nullptr;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The rotation looking along `direction` flattened to the ground plane; identity when it is vertical.
Engine::Quaternion FlatLook(Engine::Vector3 direction) {
    direction.y = 0;
    // Tested after y is dropped: a direction such as (0, 1, 0) has no heading left, and
    // normalizing a near-zero vector would give a meaningless one.
    if (direction.SqrMagnitude() < 1e-10f)
        return Engine::Quaternion::Identity();
    return Engine::Quaternion::LookRotation(direction.Normalized(), Engine::Vector3::Up());
}

bool RaceIsSplitScreen() {
    const GameController* game = InitializePlayer::GameController();
    return game && game->IsSplitScreen;
}

}  // namespace

// Turns the scene marker into a stored local pose. A car-mounted preset gets a zero pose instead,
// because TargetPoint already puts the root on the car's camera point. With neither, the pose
// keeps the values it had.
void CameraPreset::Init() {
    if (CarCameraPosition) {
        LocalPosition = Engine::Vector3::Zero();
        LocalRotation = Engine::Quaternion::Identity();
    } else if (Engine::GameObject* marker = CameraLocalPosition.Get()) {
        LocalPosition = marker->GetTransform().LocalPosition();
        LocalRotation = marker->GetTransform().LocalRotation();
    }
    // The marker goes in both cases, so its pose has to be read before this point.
    if (Engine::GameObject* marker = CameraLocalPosition.Get())
        Engine::Destroy(*marker);
}

bool CameraController::Initialize(CarController* car) {
    // The hook is taken off while Car still refers to the previous car; afterwards that car could
    // no longer be reached from here and would keep calling this camera.
    if (CarController* old = Car.Get())
        old->OnConnectTrailer.Remove(trailerHook_);
    trailerHook_ = {};
    InitializePlayer::Initialize(car);
    if (IsInitialized)
        trailerHook_ = car->OnConnectTrailer.Add(*this, [this] { SoftMoveCamera(); });
    return IsInitialized;
}

// Presets that are not car-mounted work with any car. A car-mounted one needs its index inside the
// car's list and a live object in that slot.
bool CameraController::IsUsable(const CameraPreset& preset, const CarController* car) {
    if (!preset.CarCameraPosition)
        return true;
    if (!car || preset.IndexCameraPosition < 0 ||
        preset.IndexCameraPosition >= static_cast<int>(car->CarCameraPositions.size()))
        return false;
    return car->CarCameraPositions[static_cast<std::size_t>(preset.IndexCameraPosition)].Get() != nullptr;
}

// Tries each preset once, starting at `from` and wrapping round; -1 when the list is empty or no
// preset suits the car. Called with the active index + 1, it tests the active preset last, so a
// single usable view yields itself.
int CameraController::FindUsablePreset(int from) const {
    const int count = static_cast<int>(CameraPresets.size());
    if (count == 0)
        return -1;
    // The second modulo brings negative starts into range: with 4 presets, -1 gives -1, then 3; 4
    // gives 0.
    from = ((from % count) + count) % count;
    for (int i = 0; i < count; i++) {
        const int index = (from + i) % count;
        if (IsUsable(CameraPresets[static_cast<std::size_t>(index)], Car.Get()))
            return index;
    }
    return -1;
}

// Scales the slide angle by the multiplier up to 90 degrees, then fades the scaling out toward
// 180. With multiplier 0.5, 60 becomes 30; 135 has r = 0.5 and becomes 101.25; 180 stays 180.
float CameraController::DriftTurn(float velocityAngle, float multiplier) {
    const float r = Clamp01((180 - std::fabs(velocityAngle)) / 90);
    return velocityAngle + r * (velocityAngle * multiplier - velocityAngle);
}

// Arguments are x before y, so the angle is measured from stick-up, positive to the right: (0, 1)
// gives 0, (1, 0) gives 90, (-1, 0) gives -90. A centred stick gives 0.
float CameraController::StickYaw(Engine::Vector2 direction) {
    if (direction.x == 0 && direction.y == 0)
        return 0;
    return std::atan2(direction.x, direction.y) * Engine::Mathf::Rad2Deg;
}

// Values 0 and 1 both give each player a display when two are available and differ in the
// fallback: 0 stacks the views, 1 puts them side by side. Value 2 stacks them on one display in
// any case. Any index other than 0 takes the second place. Value 0 with one display gives player 0
// the rectangle {0, 0.5, 1, 0.5}.
CameraController::SplitScreenView CameraController::SplitScreenLayout(int value, int playerIndex,
                                                                      int displays, float horizontalFov,
                                                                      float verticalFov) {
    SplitScreenView view;
    const bool first = playerIndex == 0;
    if ((value == 0 || value == 1) && displays >= 2) {
        view.Display = first ? 0 : 1;
        return view;
    }
    // Both players share display 0 in a split.
    if (value == 0 || value == 2) {
        view.Rect = {0, first ? 0.5f : 0.0f, 1, 0.5f};
        view.FovMultiplier = horizontalFov;
    } else {
        view.Rect = {first ? 0.0f : 0.5f, 0, 0.5f, 1};
        view.FovMultiplier = verticalFov;
    }
    return view;
}

void CameraController::Awake() {
    InitializePlayer::Awake();
    // The marker poses must be in the presets before UpdateActiveCamera copies one, or the copy
    // would hold the unconverted pose.
    for (CameraPreset& preset : CameraPresets)
        preset.Init();
    ActivePresetIndex = 0;
    UpdateActiveCamera(true);
}

// Makes the preset at ActivePresetIndex current. With the flag set the nodes jump to its pose;
// without it they stay put for SoftMove to blend. An index out of range leaves the previous preset
// in force.
void CameraController::UpdateActiveCamera(bool fastCameraRotation) {
    if (ActivePresetIndex < 0 || ActivePresetIndex >= static_cast<int>(CameraPresets.size()))
        return;
    activePreset_ = CameraPresets[static_cast<std::size_t>(ActivePresetIndex)];
    // Squared once here, so that Follow can compare it with a squared velocity without taking a
    // root.
    SqrMinDistance = activePreset_.MinDistanceForRotation * activePreset_.MinDistanceForRotation;
    if (!fastCameraRotation)
        return;
    if (activePreset_.EnableRotation) {
        CarController* car = Car.Get();
        TargetHorizontalRotation =
            car ? FlatLook(car->GetTransform().Forward()) : Engine::Quaternion::Identity();
        if (Engine::Transform* yaw = Node(HorizontalRotation))
            yaw->SetRotation(TargetHorizontalRotation);
        TargetVerticalRotation = 0;
        if (Engine::Transform* pitch = Node(VerticalRotation))
            pitch->SetLocalRotation(Engine::Quaternion::Identity());
    }
    if (Engine::Transform* view = Node(CameraViewTransform)) {
        view->SetLocalPosition(activePreset_.LocalPosition);
        view->SetLocalRotation(activePreset_.LocalRotation);
    }
    // ApplyGForce adds its offsets to this base position, so it has to follow the view's pose.
    LocalCameraPos = activePreset_.LocalPosition;
}

void CameraController::Start() {
    InitializePlayer::Start();
    StartRoutine(StartUp());
}

// Runs over several frames: first until there is a car, then until that car has a driver. The
// hooks and the stored view come after both waits.
Engine::Routine CameraController::StartUp() {
    while (!Car.Get())
        co_await Engine::Wait::NextFrame();
    {
        // The reference lives in this block alone; the car may vanish during the next wait, so it
        // is looked up again afterwards.
        CarController& car = *Car.Get();
        GetTransform().SetPositionAndRotation(TargetPoint(), car.GetTransform().Rotation());
        if (Engine::Transform* yaw = Node(HorizontalRotation))
            yaw->SetRotation(Engine::Quaternion::Identity());
        TargetHorizontalRotation = Engine::Quaternion::Identity();
        if (Engine::Transform* pitch = Node(VerticalRotation))
            pitch->SetLocalRotation(Engine::Quaternion::Identity());
        car.ResetVehicleAction.AddAction(
            *this, [this] { OnResetCar(); }, Order::Normal);
    }
    // The loop also ends when the car disappears. The routine then returns with started_ still
    // false, and LateUpdate stays idle.
    while (Car.Get() && !Car->CarControl())
        co_await Engine::Wait::NextFrame();
    CarController* car = Car.Get();
    if (!car)
        co_return;
    // Without a UserInput there is no view switching, and UserControl stays unset, which
    // UpdateOrbitTargets sees as null input.
    if (Tarvik::UserInput* input = car->UserInput.Get()) {
        UserControl = input;
        changeViewHook_ = input->OnChangeViewAction.Add(*this, [this] { SetNextCamera(); });
    }
    UseMinimapTexture(car->PlayerIndex());

    // The stored view may lie outside this list or need a camera point this car lacks: then the first
    // usable view is taken.
    const int stored = Engine::Preferences::GetInt(kCameraIndexKey, 0);
    const bool storedUsable = stored >= 0 && stored < static_cast<int>(CameraPresets.size()) &&
                              IsUsable(CameraPresets[static_cast<std::size_t>(stored)], car);
    const int index = storedUsable ? stored : FindUsablePreset(0);
    // When no view is usable, the index 0 from Awake stays; TargetPoint then falls back to the
    // point above the car if that preset is car-mounted.
    if (index >= 0)
        ActivePresetIndex = index;
    UpdateActiveCamera(true);

    if (RaceIsSplitScreen()) {
        if (SettingsProfile::IntRangeProfile* setting = SettingsProfile::Graphics::Splitscreen()) {
            splitScreenHook_ =
                setting->OnChangeAction().Add(*this, [this](int value) { OnSelectSplitScreen(value); });
            // The hook reports later changes; the present value has to be applied by hand, or the
            // split would wait for the player to touch the setting.
            OnSelectSplitScreen(setting->Value());
        }
    }
    // The wind sound plays from the camera, louder with speed.
    if (!SpeedWindEmitter.empty()) {
        auto& wind = GetGameObject().AddComponent<Engine::EventEmitter>();
        wind.SetEvent(SpeedWindEmitter);
        windEmitter_ = &wind;
        SpeedID = wind.Instance().FindParameter("Speed");
    }
    // Raised last, so LateUpdate never works with a half-prepared rig.
    started_ = true;
}

// The world point the root sits on, computed once per frame and then served from the cache, so
// callers within a frame agree. Code that moves the car mid-frame must clear CurrentFrame first,
// as OnResetCar does. Without a car or its body, the camera stays where it is.
Engine::Vector3 CameraController::TargetPoint() {
    const std::int64_t frame = Engine::Time::FrameCount();
    if (frame == CurrentFrame)
        return targetPoint_;
    CurrentFrame = frame;
    const CarController* car = Car.Get();
    if (!car || !car->RB.Get()) {
        targetPoint_ = GetTransform().Position();
        return targetPoint_;
    }
    if (activePreset_.CarCameraPosition && IsUsable(activePreset_, car)) {
        const auto& point =
            car->CarCameraPositions[static_cast<std::size_t>(activePreset_.IndexCameraPosition)];
        targetPoint_ = point->GetTransform().Position();
        return targetPoint_;
    }
    const Engine::Transform& t = car->GetTransform();
    // The height runs along the car's own up axis, so the point leans with the car on a banked
    // road.
    targetPoint_ = t.Position() + t.Up() * car->cameraHeight;
    return targetPoint_;
}

// Moves on to the next usable view and stores it. The fallback picked in StartUp is not written
// back, so a stored view that one car lacks is still there for another.
void CameraController::SetNextCamera() {
    if (CameraPresets.empty())
        return;
    const int next = FindUsablePreset(ActivePresetIndex + 1);
    if (next < 0)
        return;  // no view this car can serve
    ActivePresetIndex = next;
    Engine::Preferences::SetInt(kCameraIndexKey, next);
    SoftMoveCamera();
    // Init gave these presets a zero position, so the view is put there at once and SoftMove has
    // just the rotation left to blend.
    if (activePreset_.CarCameraPosition) {
        if (Engine::Transform* view = Node(CameraViewTransform))
            view->SetLocalPosition(Engine::Vector3::Zero());
        // LateUpdate writes this position in views with a velocity offset and in no others, so the
        // previous view's offset would otherwise remain.
        if (Engine::Transform* pitch = Node(VerticalRotation))
            pitch->SetLocalPosition(Engine::Vector3::Zero());
    }
}

// Takes over the preset's values without a jump, then blends. It serves both a view change and a
// newly connected trailer. A move still under way is stopped first, or two routines would pull the
// same node toward different poses.
void CameraController::SoftMoveCamera() {
    UpdateActiveCamera(false);
    StopRoutine(softMove_);
    softMove_ = StartRoutine(SoftMove());
}

Engine::Routine CameraController::SoftMove() {
    // Copied before the first wait, so this run keeps its goal even if activePreset_ changes.
    const Engine::Vector3 targetPosition = activePreset_.LocalPosition;
    const Engine::Quaternion targetRotation = activePreset_.LocalRotation;
    for (;;) {
        Engine::Transform* view = Node(CameraViewTransform);
        if (!view)
            break;
        const Engine::Vector3 position = view->LocalPosition();
        const Engine::Quaternion rotation = view->LocalRotation();
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // corresponds to roughly 0.16 degrees.
        if ((position - targetPosition).SqrMagnitude() <= 1e-10f &&
            std::fabs(Engine::Quaternion::Dot(rotation, targetRotation)) > 0.999999f)
            break;
        // The share of the remaining way covered this frame: 0.02 s at speed 5 closes a tenth of
        // it. The clamp keeps a long frame from overshooting.
        const float t = Clamp01(Engine::Time::DeltaTime() * ChangeCameraSpeed);
        view->SetLocalPosition(Engine::Vector3::Lerp(position, targetPosition, t));
        view->SetLocalRotation(Engine::Quaternion::Slerp(rotation, targetRotation, t));
        LocalCameraPos = view->LocalPosition();
        // Position offsets alone: applying the rotation as well would replace the blended rotation
        // with the preset's final one.
        ApplyGForce(false);
        co_await Engine::Wait::EndOfFrame();
    }
    softMove_ = {};
}

// Camera and on-screen image must share one texture, since the image shows what the camera draws.
// A missing or empty slot is logged and switches the minimap camera off; a rig without that camera
// is no error.
void CameraController::UseMinimapTexture(int playerIndex) {
    Engine::Camera* camera = CameraMinimap.Get();
    const bool known = playerIndex >= 0 && playerIndex < static_cast<int>(MinimapTextures.size()) &&
                       MinimapTextures[static_cast<std::size_t>(playerIndex)];
    if (!known) {
        if (camera) {
            Engine::Log::Error("Camera {0}: no minimap texture for player {1}", GetGameObject().Name(),
                               playerIndex);
            camera->SetEnabled(false);
        }
        return;
    }
    const std::shared_ptr<Engine::RenderTexture>& texture =
        MinimapTextures[static_cast<std::size_t>(playerIndex)];
    if (camera)
        camera->SetTargetTexture(texture);
    if (Engine::RawImage* image = MinimapImage.Get())
        image->Texture = texture;
}

// Jumps to the reset car instead of blending, which would sweep the view across the track from the
// old place.
void CameraController::OnResetCar() {
    CarController* car = Car.Get();
    if (!car)
        return;
    CurrentFrame = -1;  // the car has just been moved: a point cached this frame is stale
    GetTransform().SetPositionAndRotation(TargetPoint(), car->GetTransform().Rotation());
    if (Engine::Transform* yaw = Node(HorizontalRotation))
        yaw->SetRotation(Engine::Quaternion::Identity());
    if (Engine::Transform* pitch = Node(VerticalRotation))
        pitch->SetLocalRotation(Engine::Quaternion::Identity());
    if (activePreset_.EnableRotation)
        UpdateActiveCamera(true);
}

// Runs at the physics rate because its inputs are differences per step; taken per drawn frame,
// they would vary with the frame rate.
void CameraController::FixedUpdate() {
    const CarController* car = Car.Get();
    if (!car)
        return;
    const CameraPreset& preset = activePreset_;
    const float step = Engine::Time::FixedDeltaTime();

    // The speed gained or lost in this step: 20 to 20.3 gives 0.3. PrevCarSpeed is therefore
    // updated further down, after its last use.
    CarSpeedDeltaUnLerp = car->CurrentSpeed - PrevCarSpeed;
    // The smoothing takes the previous and the present raw value, so the old one may be
    // overwritten only after this call. A smoothing speed of 0 or less passes the raw value
    // through.
    CarSpeedDelta = preset.GForceSmoothSpeed > 0 ? VectorExtentions::SuperSmoothLerp(
                                                       CarSpeedDelta, OldCarSpeedDeltaUnLerp,
                                                       CarSpeedDeltaUnLerp, step, preset.GForceSmoothSpeed)
                                                 : CarSpeedDeltaUnLerp;
    OldCarSpeedDeltaUnLerp = CarSpeedDeltaUnLerp;

    if (preset.EnableVerticalGForce) {
        const Engine::Rigidbody* body = car->RB.Get();
        const float v = body ? body->Velocity().y : 0.0f;
        float target = (v - PrevVerticalVelocity) * preset.VerticalOffsetMultiplier;
        // Multiplying by the absolute value keeps the sign: 0.5 becomes 0.25 and -0.5 becomes
        // -0.25. Values of 1 and above pass unchanged, and the two ranges meet at 1 without a
        // step.
        if (std::fabs(target) < 1)
            target = target * std::fabs(target);  // small bumps are damped
        const float settle = preset.ChangeVerticalOffsetSpeed;
        // The offset builds up three times as fast as it settles, so a landing is felt at once and
        // fades slowly.
        const float speed = std::fabs(VerticalOffset) > std::fabs(target) ? settle : 3 * settle;
        VerticalOffset = speed > 0 ? VectorExtentions::SuperSmoothLerp(
                                         VerticalOffset, PrevTargetVerticalOffset, target, step, speed)
                                   : target;
        PrevTargetVerticalOffset = target;
        PrevVerticalVelocity = v;
    } else {
        // Cleared so that a later switch to a preset with vertical G-force does not start from an
        // old offset.
        PrevTargetVerticalOffset = 0;
        VerticalOffset = 0;
    }
    PrevCarSpeed = car->CurrentSpeed;

    float d = 0;
    if (car->VehicleIsGrounded) {
        // The sine is 0.3 at about 17 degrees, where drifting starts to count, and peaks at 90; 30
        // degrees gives (0.5 - 0.3) / 0.7, about 0.29. A car in the air counts as not drifting.
        const float slide = std::sin(std::fabs(car->VelocityAngle) * Engine::Mathf::Deg2Rad);
        d = Clamp01((slide - 0.3f) / 0.7f);
    }
    // Closes 2% of the gap each physics step, so the effects fed by it swell and fade gradually:
    // from 0 toward 1 it reads 0.02, then 0.0396.
    DriftPowerNorm += (d - DriftPowerNorm) * 0.02f;
}

// Sets the yaw and pitch targets; LateUpdate eases the nodes toward them.
// CurrentTimeAfterMouseMove holds the state: 0 during a manual orbit, below TimeAfterMouseMove
// while the view returns, at or above it when the view rests behind the car. Null input counts as
// hands off.
void CameraController::UpdateOrbitTargets(const ViewInput* input, float carSpeed, float deltaTime) {
    const CameraPreset& preset = activePreset_;
    if (!preset.EnableRotation) {
        TargetHorizontalRotation = Engine::Quaternion::Identity();
        TargetVerticalRotation = 0;
        return;
    }
    bool manual = false;
    bool stick = false;
    Engine::Vector2 v;
    if (input) {
        v = input->ViewDelta;
        stick = input->Stick;
        const bool still = Engine::Mathf::Approximately(v.x * v.x + v.y * v.y, 0);
        // A deflected stick is a manual orbit by itself; other devices need the
        // ManualCameraRotation flag.
        manual = input->ManualCameraRotation || (stick && !still);
        // A wheel's look input snaps back: the view returns behind the car at once.
        if (input->SteeringWheel && still && !input->ManualCameraRotation)
            CurrentTimeAfterMouseMove = TimeAfterMouseMove;
    }

    if (manual) {
        // True in the first frame of an orbit, since the timer is zeroed below. Follow drops the
        // drift turn from the root during an orbit, so it is handed to the yaw node here and a
        // grounded car's root is set to the plain car rotation. Together they show the same
        // picture.
        if (CurrentTimeAfterMouseMove >= TimeAfterMouseMove) {
            // A new orbit starts from the view as it is now, drift turn included.
            TargetHorizontalRotation = AdditionalRot;
            if (Engine::Transform* yaw = Node(HorizontalRotation))
                yaw->SetLocalRotation(TargetHorizontalRotation);
            if (const CarController* car = Car.Get(); car && car->VehicleIsGrounded)
                GetTransform().SetRotation(car->GetTransform().Rotation());
            TargetVerticalRotation = 0;
        }
        if (stick) {
            // Stick deflection is an absolute direction and replaces the target, whereas the mouse
            // branch adds each movement to it.
            TargetHorizontalRotation = Engine::Quaternion::AngleAxis(StickYaw(v), Engine::Vector3::Up());
            TargetVerticalRotation = 0;
        } else {
            TargetHorizontalRotation =
                TargetHorizontalRotation * Engine::Quaternion::AngleAxis(v.x, Engine::Vector3::Up());
            // std::clamp requires MinVerticalAngle not to exceed MaxVerticalAngle in the preset.
            TargetVerticalRotation =
                std::clamp(TargetVerticalRotation - v.y, preset.MinVerticalAngle, preset.MaxVerticalAngle);
        }
        LastManualVerticalRotation = TargetVerticalRotation;
        LastManualHorizontalRotation = TargetHorizontalRotation;
        CurrentTimeAfterMouseMove = 0;
    } else if (CurrentTimeAfterMouseMove < TimeAfterMouseMove) {
        // Returning behind the car; a car standing still keeps the orbit.
        if (carSpeed > 5) {
            CurrentTimeAfterMouseMove += deltaTime;
            // The return fades from the last manual angles, not from the current target, so it is
            // linear in time: with a 2 s return, 0.5 s gives k = 0.25, and a pitch of 20 becomes
            // 15.
            const float k = Clamp01(MathExtentions::SafeDiv(CurrentTimeAfterMouseMove, TimeAfterMouseMove));
            TargetVerticalRotation = LastManualVerticalRotation * (1 - k);
            TargetHorizontalRotation =
                Engine::Quaternion::Slerp(LastManualHorizontalRotation, Engine::Quaternion::Identity(), k);
        }
    } else {
        TargetVerticalRotation = 0;
        TargetHorizontalRotation = Engine::Quaternion::Identity();
        LastManualVerticalRotation = 0;
        LastManualHorizontalRotation = Engine::Quaternion::Identity();
    }
}

// Picks the root's rotation by preset and by whether the car is grounded, then eases toward it by
// `blend`. The root's position is still last frame's here.
void CameraController::Follow(CarController& car, float blend) {
    const CameraPreset& preset = activePreset_;
    Engine::Transform& root = GetTransform();
    const Engine::Transform& carTransform = car.GetTransform();
    Engine::Quaternion target;
    if (!preset.EnableRotation) {
        target = Engine::Quaternion::Identity();
    } else if (preset.OnlyYRotation) {
        // At speed the heading runs from the root's old position to the car's new point, so the
        // camera trails like a towed object. Moving the root before this call would make the
        // difference zero. At 3 or below that difference is too short to trust, and the car's
        // forward is used.
        const Engine::Vector3 direction =
            car.CurrentSpeed > 3 ? TargetPoint() - root.Position() : carTransform.Forward();
        TargetHorizontalRotation = FlatLook(direction);
        target = TargetHorizontalRotation;
    } else if (car.VehicleIsGrounded || preset.CarCameraPosition) {
        // Cleared each frame and refilled when the car is moving on the ground without an orbit in
        // progress; UpdateOrbitTargets reads it when the next orbit begins.
        AdditionalRot = Engine::Quaternion::Identity();
        if (car.CurrentSpeed > 3 && CurrentTimeAfterMouseMove >= TimeAfterMouseMove &&
            car.VehicleIsGrounded) {
            // In reverse gear the view turns round to look where the car is going.
            if (car.CurrentGear() < 0) {
                AdditionalRot = Engine::Quaternion::AngleAxis(180, Engine::Vector3::Up());
            } else {
                const float a = car.VelocityAngle;
                const float m = preset.AdditionalRotationMultiplier;
                const float r = Clamp01((180 - std::fabs(a)) / 90);
                const float turn = preset.CarCameraPosition ? a * m : DriftTurn(a, m);
                AdditionalRot = Engine::Quaternion::AngleAxis(turn, carTransform.Up());
                const SettingsProfile::IntRangeProfile* tilt = SettingsProfile::Game::CameraTiltInDrift();
                if (tilt && tilt->Value() == 1) {
                    // The roll is full from 45 degrees of slide and fades through r between 90 and
                    // 180. A slide of 22.5 with DriftRollRotation 4 rolls by 2 degrees.
                    const float roll = r * std::clamp(a / 45, -1.0f, 1.0f) * preset.DriftRollRotation;
                    AdditionalRot =
                        AdditionalRot * Engine::Quaternion::AngleAxis(roll, Engine::Vector3::Forward());
                }
            }
        }
        target = carTransform.Rotation() * AdditionalRot;
    } else {
        Engine::Vector3 velocity;
        if (const Engine::Rigidbody* body = car.RB.Get())
            velocity = body->Velocity();
        const Engine::Vector3 flat{velocity.x, 0, velocity.z};
        // In the air the view follows the flight path, climb and fall included. With too little
        // horizontal speed that path is nearly vertical, so the car's flattened forward is used:
        // with MinDistanceForRotation 2 the limit is 4, and a velocity of (1, -9, 1) reaches 2.
        target = flat.SqrMagnitude() >= SqrMinDistance && velocity.SqrMagnitude() > 1e-10f
                     ? Engine::Quaternion::LookRotation(velocity.Normalized(), Engine::Vector3::Up())
                     : FlatLook(carTransform.Forward());
    }
    root.SetRotation(Engine::Quaternion::Slerp(root.Rotation(), target, blend));
}

// The order matters: targets before the nodes that ease toward them, Follow before the root is
// moved, and the view offsets after both.
void CameraController::LateUpdate() {
    CarController* car = Car.Get();
    if (!started_ || !car || ActivePresetIndex < 0)
        return;
    const CameraPreset& preset = activePreset_;
    const float dt = Engine::Time::DeltaTime();
    const float blend = Clamp01(preset.SetRotationSpeed * dt);

    ViewInput view;
    const Tarvik::UserInput* input = UserControl.Get();
    if (input) {
        view.ViewDelta = input->ViewDelta;
        view.ManualCameraRotation = input->ManualCameraRotation;
        view.Stick = input->GamepadIsActive || input->SteeringWheelIsActive;
        view.SteeringWheel = input->SteeringWheelIsActive;
    }
    UpdateOrbitTargets(input ? &view : nullptr, car->CurrentSpeed, dt);

    if (Engine::Transform* yaw = Node(HorizontalRotation))
        yaw->SetLocalRotation(
            Engine::Quaternion::Slerp(yaw->LocalRotation(), TargetHorizontalRotation, blend));
    if (Engine::Transform* pitch = Node(VerticalRotation)) {
        const Engine::Quaternion tilt =
            Engine::Quaternion::AngleAxis(TargetVerticalRotation, Engine::Vector3::Right());
        pitch->SetLocalRotation(Engine::Quaternion::Slerp(pitch->LocalRotation(), tilt, blend));
    }

    Follow(*car, blend);

    // Read after Follow, so the map turns with this frame's rotation; flattening keeps it level
    // when the car pitches or rolls.
    if (Engine::Transform* minimap = Node(CameraMinimapParent)) {
        const Engine::Transform* yaw = Node(HorizontalRotation);
        minimap->SetRotation(FlatLook(yaw ? yaw->Forward() : GetTransform().Forward()));
    }

    GetTransform().SetPosition(TargetPoint());

    // Drifting adds up to half of the range: 0.7 speed with 0.8 drift gives 1.1, cut to 1.
    const float s = Clamp01(car->CurrentSpeedNorm + DriftPowerNorm * 0.5f);
    if (preset.EnableVelocityOffset) {
        if (Engine::Transform* pitch = Node(VerticalRotation))
            pitch->SetLocalPosition(preset.VelocityOffset * s);
    }
    if (Engine::Camera* camera = MainCamera.Get()) {
        // The split-screen factor scales the whole angle, boost and speed widening included: 60
        // plus 0.5 * 10, times 0.8, gives 52.
        const float fov = FovMultiplier *
                          ((car->InBoost ? preset.BoostFOV : preset.StandardFOV) + s * preset.SpeedFOVOffset);
        const float k = Clamp01(preset.ChangeFovSpeed * dt);
        camera->SetFieldOfView(camera->FieldOfView() + (fov - camera->FieldOfView()) * k);
    }
    // SoftMove applies the position offsets itself while it runs; setting the rotation here would
    // undo its blending.
    if (!softMove_.IsRunning())
        ApplyGForce(true);
    UpdateEffects(*car, dt);
}

// Offsets are built from LocalCameraPos and the preset's rotation rather than from the node's
// present pose, so repeated calls do not add up.
void CameraController::ApplyGForce(bool applyRotation) {
    Engine::Transform* view = Node(CameraViewTransform);
    if (!view)
        return;
    const CameraPreset& preset = activePreset_;
    Engine::Vector3 position = LocalCameraPos;
    if (preset.EnableGForceOffset) {
        // Speeding up pushes the view back, braking pulls it forward: 0.3 at multiplier 0.5 moves
        // z by -0.15, -0.4 at 0.25 by +0.1.
        position.z -= CarSpeedDelta * (CarSpeedDelta > 0 ? preset.AccelerationGForceMultiplier
                                                         : preset.BrakeGForceMultiplier);
        if (applyRotation) {
            const float angle =
                preset.GForceAngle.Length() > 0 ? preset.GForceAngle.Evaluate(CarSpeedDelta) : 0.0f;
            view->SetLocalRotation(preset.LocalRotation *
                                   Engine::Quaternion::AngleAxis(angle, Engine::Vector3::Left()));
        }
    }
    // The view moves against the offset. The clamp needs -DownMaxOffset not to exceed UpMaxOffset:
    // an offset of 0.8 with a DownMaxOffset of 0.5 lowers the view by 0.5.
    if (preset.EnableVerticalGForce)
        position.y += std::clamp(-VerticalOffset, -preset.DownMaxOffset, preset.UpMaxOffset);
    view->SetLocalPosition(position);
}

void CameraController::UpdateEffects(const CarController& car, float deltaTime) {
    // Without the wind event's parameter, no wind plays.
    if (Engine::EventEmitter* wind = windEmitter_.Get(); wind && SpeedID.IsValid()) {
        // The sound starts with the first movement and is not stopped here; at standstill it
        // receives speed 0 as its parameter.
        if (car.CurrentSpeed > 0 && !wind->IsPlaying())
            wind->Play();
        wind->SetParameter(SpeedID, car.CurrentSpeed);
    }
    Engine::Transform* shake = Node(CameraShakeTransform);
    if (!shake)
        return;
    const CameraPreset& preset = activePreset_;
    if (!preset.EnableShake) {
        shake->SetLocalPosition(Engine::Vector3::Zero());
        return;
    }
    // With limits 50 and 150, speed 100 gives 0.5, and 0.2 of drift makes 0.7. Below the lower
    // limit the speed term is negative and takes away from the drift shake.
    float amount = Clamp01(
        DriftPowerNorm + MathExtentions::SafeDiv(car.CurrentSpeed - preset.MinSpeedForStartShake,
                                                 preset.MaxSpeedForMaxShake - preset.MinSpeedForStartShake));
    const Engine::Vector3 position = shake->LocalPosition();
    if (amount != 0) {
        // A new point is drawn once the last one is reached, so the camera travels between random
        // points instead of jumping each frame.
        if ((position - TargetShakeCameraPos).SqrMagnitude() <= 1e-10f) {
            // A generator of its own: the frame rate decides how often the shake draws, and it must not
            // move the race's shared sequence.
            const auto draw = [this](float radius) {
                // The state must never be zero: these shifts map zero to itself, and each draw
                // would then return -radius.
                shakeState_ ^= shakeState_ << 13;
                shakeState_ ^= shakeState_ >> 7;
                shakeState_ ^= shakeState_ << 17;
                // The top 24 bits fit a float exactly, so unit stays below 1 and the result lies
                // from -radius up to, but not including, radius.
                const float unit = static_cast<float>(shakeState_ >> 40) / static_cast<float>(1u << 24);
                return (unit * 2 - 1) * radius;
            };
            const float x = draw(preset.ShakeCameraRadius.x);
            const float y = draw(preset.ShakeCameraRadius.y);
            TargetShakeCameraPos = {amount * x, amount * y, 0};
        }
    } else {
        TargetShakeCameraPos = Engine::Vector3::Zero();
        // The amount also scales the step below; left at 0, the camera would freeze off centre
        // instead of returning.
        amount = 1;
    }
    shake->SetLocalPosition(
        Engine::Vector3::MoveTowards(position, TargetShakeCameraPos, amount * preset.ShakeSpeed * deltaTime));
}

// The number of displays the layout may count on. The second one is activated for values 0 and 1
// alone, so the other choices leave it off.
int CameraController::SplitScreenDisplays(int value) {
    const int displays = Engine::Display::Count();
    if ((value != 0 && value != 1) || displays < 2)
        return 1;
    // The error is logged; both players then share the first display.
    return Engine::Display::Activate(1) ? displays : 1;
}

void CameraController::OnSelectSplitScreen(int value) {
    // Reset before the early return, so a race without a split keeps the full field of view.
    FovMultiplier = 1;
    if (!RaceIsSplitScreen())
        return;
    const CarController* car = Car.Get();
    ApplySplitScreenView(SplitScreenLayout(value, car ? car->PlayerIndex() : 0, SplitScreenDisplays(value),
                                           HorizontalSplitScreenFOVMultiplier,
                                           VerticalSplitScreenFOVMultiplier));
}

// Stores the factor that LateUpdate applies to the field of view, then moves the main and the
// interface camera together; either may be absent.
void CameraController::ApplySplitScreenView(const SplitScreenView& view) {
    FovMultiplier = view.FovMultiplier;
    Display = view.Display;
    // Both cameras follow every change, so that going from a split to two displays and back leaves neither
    // on the old display or in the old viewport.
    for (const Engine::Handle<Engine::Camera>& handle : {MainCamera, UICamera}) {
        if (Engine::Camera* camera = handle.Get()) {
            camera->SetRect(view.Rect);
            camera->SetTargetDisplay(view.Display);
        }
    }
}

// These callbacks capture this object, so they are removed from sources that may outlive it.
// Sources already gone are skipped, and the base cleanup comes last because Car is still needed
// here.
void CameraController::OnDestroy() {
    if (Tarvik::UserInput* input = UserControl.Get())
        input->OnChangeViewAction.Remove(changeViewHook_);
    if (CarController* car = Car.Get())
        car->OnConnectTrailer.Remove(trailerHook_);
    if (SettingsProfile::IntRangeProfile* setting = SettingsProfile::Graphics::Splitscreen())
        setting->OnChangeAction().Remove(splitScreenHook_);
    InitializePlayer::OnDestroy();
}

}  // namespace Tarvik
