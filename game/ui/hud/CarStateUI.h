/*
 * Declares the scene references, ranges and colours of the dashboard together with the state it
 * keeps between frames. The configurable values pass through Fields; the remembered gear, band,
 * needle angle and timer do not. Those remembered values let the update methods act on changes or
 * measure movement. The static helpers turn an engine speed or a gear into what is displayed and
 * need no car.
 */
#pragma once
// The dashboard of one player's car: speed with its unit, gear, a tachometer needle and arc whose colour
// follows three engine-speed bands, turbo and boost gauges, lamps for handbrake, ABS and traction control,
// and a damage diagram with one picture per wheel and one for the engine.

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/race/InitializePlayer.h"
#include "game/ui/LocalizationTMPro.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/damage/DamageableObject.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace Tarvik {

class CarStateUI : public InitializePlayer {
    ENGINE_COMPONENT(CarStateUI)

public:
    enum class RpmState { Low = 0, Medium = 1, High = 2 };
    static constexpr std::string_view NeutralGear = "N";
    static constexpr std::string_view RearGear = "R";

    // Seconds between rewrites of the speed text; 0 rewrites it every frame.
    float UpdateSpeedTime = 0.1f;
    // The handles to texts, pictures and objects below may be empty: each is checked before use
    // and its part of the display is left out.
    Engine::Handle<Engine::TextLabel> CurrentSpeedText;
    Engine::Handle<Engine::TextLabel> CurrentGearText;
    Engine::Handle<LocalizationTMPro> MeasurementUnits;
    Engine::Handle<Engine::Image> GearCircleImage;
    Engine::Handle<Engine::Image> ArrowImage;
    // Needle pictures for slow, medium and fast movement. An empty one leaves the current picture
    // in place.
    std::shared_ptr<Engine::Texture2D> ArrowBlurLow;
    std::shared_ptr<Engine::Texture2D> ArrowBlurMedium;
    std::shared_ptr<Engine::Texture2D> ArrowBlurHigh;
    Engine::Handle<Engine::GameObject> ArrowRotateTransform;
    // Needle angles in degrees about z at zero and at maximum engine speed. The defaults sweep 270
    // degrees, falling as the speed rises.
    float ZeroRpmArrowAngle = 135;
    float MaxRpmArrowAnle = -135;
    Engine::Handle<Engine::Image> FillTachometrImage;
    // Arc fill at the same two speeds. The default 0.75 of a circle equals the needle's 270
    // degrees, so change the angles and the fills together.
    float ZeroRpmFill = 0;
    float MaxRpmFill = 0.75f;
    Engine::Color LowRpmColor = Engine::Color::White();
    Engine::Color MediumRpmColor{1, 0.85f, 0.2f, 1};
    Engine::Color HighRpmColor{1, 0.25f, 0.2f, 1};
    // Share of a colour blend done per second: 10 means a blend lasts 0.1 s. It must be above 0.
    float ChangeColorSpeed = 10;
    Engine::Handle<Engine::GameObject> TurboStateGO;
    Engine::Handle<Engine::GameObject> TurboArrowTransform;
    // Turbo needle angles in degrees for no and full turbo; with these defaults a turbo value of
    // 0.5 gives -45.
    float ZeroTurboAngle = 0;
    float MaxTurboAngle = -90;
    Engine::Handle<Engine::GameObject> BoostStateGO;
    // The front picture follows the boost that is left, and the background keeps the configured
    // amount set in Start.
    Engine::Handle<Engine::Image> BoostFillImage;
    Engine::Handle<Engine::Image> BoostFillBackground;
    Engine::Handle<Engine::Image> ABSIcon;
    Engine::Handle<Engine::Image> TCSIcon;
    Engine::Handle<Engine::Image> HandbrakeIcon;
    // Used at full health only. Below it the colour is blended from the next two, and
    // DeadPartColor takes over at 0.
    Engine::Color FullHPPartColor = Engine::Color::White();
    Engine::Color HightHPPartColor{1, 0.9f, 0.2f, 1};
    Engine::Color LowHPPartColor{1, 0.5f, 0.1f, 1};
    Engine::Color DeadPartColor{0.9f, 0.1f, 0.1f, 1};
    // Ordered like the car's Wheels, since the index alone joins a wheel to its picture.
    std::vector<Engine::Handle<Engine::Image>> WheelImages;
    Engine::Handle<Engine::Image> EngineImage;

    // The gear last shown, where 0 also stands for a gear change in progress. The text is
    // rewritten when this value changes.
    int CurrentGear = 0;
    float UpdateSpeedTimer = 0;
    RpmState CurrentRpmState = RpmState::Low;
    // The running colour blend. The blend empties it on finishing, and a new band stops whatever
    // it still holds.
    Engine::RoutineHandle SetColorCoroutine;
    // One health subscription per watched part, kept so that OnDestroy can remove each from its
    // part.
    std::map<Engine::Handle<DamageableObject>, Engine::EventToken, HandleOrder> ActionsDict;
    // Needle angle of the previous fixed step, compared with the new one to choose the blur
    // picture.
    float CurrentAngle = 0;

    // Returns false before watching any part when the base class does not accept the car.
    bool Initialize(CarController* car) override;

    // The band of an engine speed for a cut-off speed (strict comparisons).
    static RpmState RpmStateFor(float rpm, float cutOffRpm);
    // The damage colour of a part at `healthPercent`.
    Engine::Color PartColor(float healthPercent) const;
    // "R", "N" or the number.
    static std::string GearText(int gear);

    // The base fields come first. Names are passed as strings, so renaming a member does not
    // rename its field.
    template <class F>
    void Fields(F& f) {
        InitializePlayer::Fields(f);
        f("UpdateSpeedTime", UpdateSpeedTime);
        f("CurrentSpeedText", CurrentSpeedText);
        f("CurrentGearText", CurrentGearText);
        f("MeasurementUnits", MeasurementUnits);
        f("GearCircleImage", GearCircleImage);
        f("ArrowImage", ArrowImage);
        f("ArrowBlurLow", ArrowBlurLow);
        f("ArrowBlurMedium", ArrowBlurMedium);
        f("ArrowBlurHigh", ArrowBlurHigh);
        f("ArrowRotateTransform", ArrowRotateTransform);
        f("ZeroRpmArrowAngle", ZeroRpmArrowAngle);
        f("MaxRpmArrowAnle", MaxRpmArrowAnle);
        f("FillTachometrImage", FillTachometrImage);
        f("ZeroRpmFill", ZeroRpmFill);
        f("MaxRpmFill", MaxRpmFill);
        f("LowRpmColor", LowRpmColor);
        f("MediumRpmColor", MediumRpmColor);
        f("HighRpmColor", HighRpmColor);
        f("ChangeColorSpeed", ChangeColorSpeed);
        f("TurboStateGO", TurboStateGO);
        f("TurboArrowTransform", TurboArrowTransform);
        f("ZeroTurboAngle", ZeroTurboAngle);
        f("MaxTurboAngle", MaxTurboAngle);
        f("BoostStateGO", BoostStateGO);
        f("BoostFillImage", BoostFillImage);
        f("BoostFillBackground", BoostFillBackground);
        f("ABSIcon", ABSIcon);
        f("TCSIcon", TCSIcon);
        f("HandbrakeIcon", HandbrakeIcon);
        f("FullHPPartColor", FullHPPartColor);
        f("HightHPPartColor", HightHPPartColor);
        f("LowHPPartColor", LowHPPartColor);
        f("DeadPartColor", DeadPartColor);
        f("WheelImages", WheelImages);
        f("EngineImage", EngineImage);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ShowUnits(int measurement);
    // Colours the picture at once, then follows the part's health until OnDestroy.
    void Watch(DamageableObject& part, const Engine::Handle<Engine::Image>& image);
    Engine::Routine SetColor(Engine::Color target);
    // `step` is the alpha an unlit lamp loses in this call; a null icon is skipped.
    static void Lamp(Engine::Image* icon, bool lit, float step);

    // Identifies the unit listener added in Awake, so that OnDestroy can remove it.
    Engine::EventToken unitsToken_;
};

}  // namespace Tarvik
