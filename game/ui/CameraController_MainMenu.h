#pragma once
// The orbit camera of the main menu and the garage. A rig of three nested pivots turns around the car on
// the display spot: the horizontal pivot about the vertical axis (yaw), the vertical pivot inside it about
// its sideways axis (pitch, positive looks down), and the zoom pivot inside that, which carries the camera
// along its depth and sideways axes. Dragging off the interface or the right stick turns it, the wheel or
// the triggers zoom it. Per body-part configurations give limits, defaults and the point looked at;
// switching one glides there over game time. The camera holds still while one of the listed windows is
// on top of the window history.
//
// View input is applied per frame, not per second. The sideways offset follows the distance between zoom
// 1 and 10 divided by 90, which keeps the car slightly left of centre at every distance.

#include "engine/animation/Tween.h"
#include "engine/math/Vector.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/core/FMODExtentions.h"
#include "game/core/Singleton.h"
#include "game/core/Tags.h"
#include "game/ui/windows/Window.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class InputActionContext;
class Transform;
}  // namespace Engine

namespace Tarvik {

class MainMenuInput;

// Limits, defaults and the point looked at for the body-part tags it serves.
struct MainMenuCameraConfig {
    Tarvik::BodyTag BodyTag{};
    bool UniqueTag = false;  // match the tag exactly instead of as a subset
    // Where the rig goes; for the start configuration the display spot when unset.
    Engine::Handle<Engine::GameObject> CenterViewPoint;
    float Sensuality = 3;  // degrees per unit of view input
    bool Degrees360 = true;
    float MaxHorizontalAngle = 0;  // degrees, used when Degrees360 is false
    float MinHorizontalAngle = 0;
    float DefaultHorizontalAngle = 300;
    float MaxVerticalAngle = 70;
    float MinVerticalAngle = -5;
    float DefaultVerticalAngle = 10;
    float MaxScroll = 7;  // metres
    float MinScroll = 3.5f;
    float DefaultScroll = 5;

    bool DegreesNot360() const { return !Degrees360; }
    // Exactly the tag with UniqueTag, otherwise every bit of the tag.
    bool Matches(Tarvik::BodyTag tag) const;

    template <class F>
    void Fields(F& f) {
        f("BodyTag", BodyTag);
        f("UniqueTag", UniqueTag);
        f("CenterViewPoint", CenterViewPoint);
        f("Sensuality", Sensuality);
        f("Degrees360", Degrees360);
        f("MaxHorizontalAngle", MaxHorizontalAngle);
        f("MinHorizontalAngle", MinHorizontalAngle);
        f("DefaultHorizontalAngle", DefaultHorizontalAngle);
        f("MaxVerticalAngle", MaxVerticalAngle);
        f("MinVerticalAngle", MinVerticalAngle);
        f("DefaultVerticalAngle", DefaultVerticalAngle);
        f("MaxScroll", MaxScroll);
        f("MinScroll", MinScroll);
        f("DefaultScroll", DefaultScroll);
    }
};

class CameraController_MainMenu final : public Singleton<CameraController_MainMenu> {
    ENGINE_COMPONENT(CameraController_MainMenu)
public:
    Engine::Handle<Engine::GameObject> HorizontalRotateTR;
    Engine::Handle<Engine::GameObject> VerticalRotateTR;
    Engine::Handle<Engine::GameObject> ScrollTR;
    float ChangeViewTime = 3;              // seconds of a configuration change
    float RotateLerp = 10;                 // 1/s
    float ScrollLerp = 3;                  // 1/s
    float CameraOffsetIn1Scroll = -0.25f;  // metres sideways at zoom 1
    float CameraOffsetIn10Scroll = -12;    // reference at zoom 10
    EventReference ChangeCameraEventRef;   // one-shot of a configuration change
    float MinTimeBetweenSounds = 0.2f;     // game seconds
    float HorizontalClampOffset = 0;       // degrees added to every horizontal default and limit
    std::vector<MainMenuCameraConfig> Configs;
    std::vector<Engine::Handle<Window>> WindowsWithoutCameraControl;

    // Unsubscribes the input handlers.
    Engine::Event<> OnDestroyAction;

    template <class F>
    void Fields(F& f) {
        Singleton::Fields(f);
        f("HorizontalRotateTR", HorizontalRotateTR);
        f("VerticalRotateTR", VerticalRotateTR);
        f("ScrollTR", ScrollTR);
        f("ChangeViewTime", ChangeViewTime);
        f("RotateLerp", RotateLerp);
        f("ScrollLerp", ScrollLerp);
        f("CameraOffsetIn1Scroll", CameraOffsetIn1Scroll);
        f("CameraOffsetIn10Scroll", CameraOffsetIn10Scroll);
        f("ChangeCameraEventRef", ChangeCameraEventRef);
        f("MinTimeBetweenSounds", MinTimeBetweenSounds);
        f("HorizontalClampOffset", HorizontalClampOffset);
        f("Configs", Configs);
        f("WindowsWithoutCameraControl", WindowsWithoutCameraControl);
    }

    // Glides to the first configuration that serves the tag; bound to interface events in the scene.
    void ChangeCamera(BodyTag tag);

    // None before the scene starts.
    const MainMenuCameraConfig* CurrentConfig() const;
    float CurrentVerticalAngle() const { return _CurrentVerticalAngle; }
    float CurrentHorizontalAngle() const { return _CurrentHorizontalAngle; }
    float CurrentScroll() const { return _CurrentScroll; }
    Engine::Vector2 ViewVelocity() const { return _ViewVelocity; }
    float ScrollVelocity() const { return _ScrollVelocity; }
    bool RotateCameraIsStarted() const { return _RotateCameraIsStarted; }
    bool CameraInMove() const { return _CameraInMove; }
    float LastSoundTime() const { return _LastSoundTime; }

    // Input handlers of the menu set's "Input" map.
    void OnViewDelta(const Engine::InputActionContext& context);
    void OnScrollDelta(const Engine::InputActionContext& context);
    void OnLeftClick(const Engine::InputActionContext& context);

    // A yaw in [-180, 180).
    static float WrapYaw(float yaw);
    // The zoom pivot's sideways target for a depth: from CameraOffsetIn1Scroll at 1 m, by a ninetieth of
    // the difference per metre, the depth clamped to 1..10.
    float SideOffset(float depth) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CameraConfigChanged(bool forceChange);
    void AddAction(Engine::Event<const Engine::InputActionContext&>& phase,
                   void (CameraController_MainMenu::*handler)(const Engine::InputActionContext&));
    bool ControlSuspended() const;
    bool PointerOverInterface(const Engine::InputActionContext& context) const;
    void PlayChangeSound();

    std::vector<Engine::Tween> Tweeners;  // the three value tweens of a configuration change
    int _CurrentConfig = -1;
    MainMenuInput* MenuInput = nullptr;
    float _CurrentVerticalAngle = 0;
    float _CurrentHorizontalAngle = 0;
    float _CurrentScroll = 0;
    float _ScrollVelocity = 0;
    Engine::Vector2 _ViewVelocity{};
    bool _RotateCameraIsStarted = false;
    bool _CameraInMove = false;
    float _LastSoundTime = 0;
};

}  // namespace Tarvik
