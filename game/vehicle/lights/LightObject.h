#pragma once
// One lamp of a car: breakable lamp glass that switches on and off, either hard (the lit material takes the
// glass's place) or soft (the lit material stays and only its emission colour fades). It may carry a light
// source and an animator. A broken lamp stays dark.

#include "engine/math/Color.h"
#include "engine/render/MaterialProperties.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "game/vehicle/damage/GlassDO.h"

#include <memory>

namespace Engine {
class Animator;
class Light;
}  // namespace Engine

namespace Tarvik {

enum class CarLightType { Main = 0, Brake = 1, TurnLeft = 2, TurnRight = 3, Reverse = 4 };

class LightObject : public GlassDO {
    ENGINE_COMPONENT(LightObject)
public:
    Tarvik::CarLightType CarLightType = Tarvik::CarLightType::Main;
    Engine::Handle<Engine::GameObject> LightGO;  // switched with the lamp; may be empty
    std::shared_ptr<Engine::Material> OnLightMaterial;
    bool IsSoftSwitch = false;
    float OnSwitchSpeed = 10;
    float OffSwitchSpeed = 2;
    float Intensity = 2;
    bool EnableOnStart = false;

    Engine::MaterialPropertyBlock MaterialBlock;
    std::shared_ptr<Engine::Material> MaterialForSoftSwitch;
    Engine::Handle<Engine::Animator> LightsAnimator;
    int EmissionColorPropertyID = 0;
    int AnimatorLightIsOnID = 0;

    bool LightIsOn() const { return lightIsOn_; }
    void Switch(bool on, bool forceSwitch);
    void Switch() { Switch(!lightIsOn_, true); }
    void TryInitSoftSwitch();

    void InitDamageObject() override;
    void DoDeath() override;

    template <class F>
    void Fields(F& f) {
        GlassDO::Fields(f);
        f("CarLightType", CarLightType);
        f("LightGO", LightGO);
        f("OnLightMaterial", OnLightMaterial);
        f("IsSoftSwitch", IsSoftSwitch);
        f("OnSwitchSpeed", OnSwitchSpeed);
        f("OffSwitchSpeed", OffSwitchSpeed);
        f("Intensity", Intensity);
        f("EnableOnStart", EnableOnStart);
    }

    void Start() override;

private:
    void HardSwitch(bool on);
    Engine::Routine SoftFade(bool on, bool forced);
    void WriteEmission(Engine::Color c);
    bool lightIsOn_ = false;
    Engine::RoutineHandle fade_;
};

}  // namespace Tarvik
