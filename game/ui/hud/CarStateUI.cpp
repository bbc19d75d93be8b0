/*
 * Connects a car to its dashboard and keeps the display current. Initialize ties the wheels and
 * the engine to their damage pictures, and Start decides which gauges are visible. Update then
 * handles texts, the colour band, turbo, boost and lamps each frame, while FixedUpdate moves the
 * needle and the arc. Damage colours and the speed unit change through events, whose tokens are
 * kept so that OnDestroy can unsubscribe. A change of band starts a colour blend that replaces one
 * still running.
 */
#include "game/ui/hud/CarStateUI.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/MathExtentions.h"
#include "game/settings/GameSettings.h"
#include "game/vehicle/Wheel.h"

#include <string>

namespace Tarvik {

namespace {

// Sets the whole local rotation to an angle about z, so any x or y tilt of the pivot is lost. An
// empty handle is ignored.
void Turn(const Engine::Handle<Engine::GameObject>& pivot, float degrees) {
    if (Engine::GameObject* object = pivot.Get())
        object->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, degrees));
}

}  // namespace

CarStateUI::RpmState CarStateUI::RpmStateFor(float rpm, float cutOffRpm) {
    // The higher band is tested first, because its speeds pass the second test too. With a cut-off
    // of 7000, 6701 is High, 6700 is Medium and 5500 is Low.
    if (rpm > cutOffRpm - 300)
        return RpmState::High;
    if (rpm > cutOffRpm - 1500)
        return RpmState::Medium;
    return RpmState::Low;
}

// Health is a fraction from 0 to 1. The two ends have colours of their own and the values between
// are blended, so 0.5 lies midway between LowHPPartColor and HightHPPartColor.
Engine::Color CarStateUI::PartColor(float healthPercent) const {
    if (healthPercent >= 1)
        return FullHPPartColor;
    if (healthPercent <= 0)
        return DeadPartColor;
    return Engine::Color::Lerp(LowHPPartColor, HightHPPartColor, healthPercent);
}

std::string CarStateUI::GearText(int gear) {
    if (gear < 0)
        return std::string(RearGear);
    if (gear == 0)
        return std::string(NeutralGear);
    return std::to_string(gear);
}

void CarStateUI::Awake() {
    if (SettingsProfile::IntRangeProfile* units = SettingsProfile::Game::MeasurementSystem()) {
        // The event reports later changes only, so the present unit is shown by hand first.
        // Without the setting, 0 selects "kmh".
        ShowUnits(units->Value());
        unitsToken_ = units->OnChangeAction().Add(*this, [this](int value) { ShowUnits(value); });
    } else {
        ShowUnits(0);
    }
}

void CarStateUI::ShowUnits(int measurement) {
    if (LocalizationTMPro* units = MeasurementUnits.Get())
        units->SetID(measurement == 0 ? "kmh" : "mph");
}

// Gauge visibility is decided once here, so Car has to be set before Start runs.
void CarStateUI::Start() {
    const CarController* car = Car.Get();
    if (Engine::GameObject* turbo = TurboStateGO.Get())
        turbo->SetActive(car && car->Turbo.EnableTurbo);
    const bool boost = car && car->Boost.EnableBoost();
    if (Engine::GameObject* gauge = BoostStateGO.Get())
        gauge->SetActive(boost);
    if (boost) {
        // A configured count of 3 fills 0.6 of both pictures. The background keeps this fill,
        // while Update goes on changing the front picture.
        const float fill = static_cast<float>(car->Boost.BoostCount) / 5;
        for (const auto& image : {BoostFillImage, BoostFillBackground})
            if (Engine::Image* i = image.Get())
                i->FillAmount = fill;
    }
}

bool CarStateUI::Initialize(CarController* car) {
    if (!InitializePlayer::Initialize(car))
        return false;
    // Wheels and pictures are paired by index; surplus entries on either side are skipped.
    for (std::size_t i = 0; i < car->Wheels.size(); ++i) {
        Wheel* wheel = car->Wheels[i].Get();
        if (wheel && i < WheelImages.size())
            Watch(*wheel, WheelImages[i]);
    }
    if (DamageableObject* engine = car->EngineDamageableObject.Get())
        Watch(*engine, EngineImage);
    else if (Engine::Image* image = EngineImage.Get())
        image->GetGameObject().SetActive(false);
    return IsInitialized;
}

// Paints the part's picture now and again on each health change. ActionsDict has one slot per
// part, so watching a part twice would lose the first token.
void CarStateUI::Watch(DamageableObject& part, const Engine::Handle<Engine::Image>& image) {
    const Engine::Handle<DamageableObject> watched = &part;
    // The event's argument is ignored and the health is read from the part, which is why the first
    // call can pass 0.
    auto recolour = [this, watched, image](float) {
        const DamageableObject* p = watched.Get();
        if (Engine::Image* i = image.Get(); i && p)
            i->SetColor(PartColor(p->HealthPercent));
    };
    recolour(0);
    ActionsDict[watched] = part.OnChangeHealthAction.Add(*this, recolour);
}

void CarStateUI::Update() {
    if (!IsInitialized)
        return;
    const float dt = Engine::Time::DeltaTime();
    CarController* car = Car.Get();
    // The timer starts at 0, so the first frame writes the speed; after that the text waits out
    // UpdateSpeedTime between rewrites.
    if (UpdateSpeedTimer <= 0) {
        if (Engine::TextLabel* text = CurrentSpeedText.Get(); text && car)
            text->SetText(std::to_string(MathExtentions::RoundToInt(car->SpeedInHour())));
        UpdateSpeedTimer = UpdateSpeedTime;
    } else {
        UpdateSpeedTimer -= dt;
    }
    if (!car)
        return;

    // While a gear change is under way the display shows neutral.
    const int gear = car->InChangeGear() ? 0 : car->CurrentGear();
    if (gear != CurrentGear) {
        CurrentGear = gear;
        if (Engine::TextLabel* text = CurrentGearText.Get())
            text->SetText(GearText(gear));
    }

    const RpmState band = RpmStateFor(car->EngineRPM, car->Engine.CutOffRPM);
    if (band != CurrentRpmState) {
        CurrentRpmState = band;
        // The old blend must end first, or two routines would paint the same text, ring and needle
        // in turn.
        StopRoutine(SetColorCoroutine);
        const Engine::Color target = band == RpmState::High     ? HighRpmColor
                                     : band == RpmState::Medium ? MediumRpmColor
                                                                : LowRpmColor;
        Engine::Routine routine = SetColor(target);
        SetColorCoroutine = StartRoutine(std::move(routine));
    }

    if (car->Turbo.EnableTurbo)
        Turn(TurboArrowTransform,
             ZeroTurboAngle + (MaxTurboAngle - ZeroTurboAngle) * MathExtentions::Clamp(car->CurrentTurbo));

    // During a boost the fill moves at most a fifth of the picture per BoostDuration. With a
    // duration of 2 s and a 0.02 s frame that is 0.002 per frame, so one fifth takes 100 frames.
    // Outside a boost it jumps to the count.
    if (car->Boost.EnableBoost()) {
        if (Engine::Image* fill = BoostFillImage.Get()) {
            const float target = static_cast<float>(car->BoostCount) / 5;
            if (car->InBoost) {
                const float most = MathExtentions::SafeDiv(dt, car->Boost.BoostDuration) * 0.2f;
                const float delta = target - fill->FillAmount;
                fill->FillAmount += delta > most ? most : (delta < -most ? -most : delta);
            } else {
                fill->FillAmount = target;
            }
        }
    }

    // Alpha lost by an unlit lamp this frame: a full lamp fades out in 0.1 s.
    const float step = dt * 10;
    Lamp(HandbrakeIcon.Get(), car->InHandBrake(), step);
    Lamp(ABSIcon.Get(), car->ABSIsActive, step);
    Lamp(TCSIcon.Get(), car->TCSPower > 0 && car->TCSMultiplayer < 1, step);
}

// A lit lamp goes to full alpha at once, and an unlit one fades down to 0. The colour itself is
// kept.
void CarStateUI::Lamp(Engine::Image* icon, bool lit, float step) {
    if (!icon)
        return;
    Engine::Color c = icon->Color();
    if (lit)
        c.a = 1;
    else
        c.a = c.a - step > 0 ? c.a - step : 0;
    icon->SetColor(c);
}

Engine::Routine CarStateUI::SetColor(Engine::Color target) {
    const Engine::TextLabel* gear = CurrentGearText.Get();
    // Starts from the colour now on the gear text, so a blend that was cut short continues without
    // a jump. Without that text there is nothing to blend from and the target is used throughout.
    const Engine::Color start = gear ? gear->Color() : target;
    float t = 0;
    auto paint = [this](Engine::Color c) {
        if (Engine::TextLabel* text = CurrentGearText.Get())
            text->SetColor(c);
        if (Engine::Image* ring = GearCircleImage.Get())
            ring->SetColor(c);
        if (Engine::Image* arrow = ArrowImage.Get())
            arrow->SetColor(c);
    };
    // ChangeColorSpeed must be above 0 for this loop to end. At 10 and 0.02 s per frame, t grows
    // by 0.2 and the blend takes about five frames.
    while (t < 1) {
        paint(Engine::Color::Lerp(start, target, MathExtentions::Clamp(t)));
        co_await Engine::Wait::NextFrame();
        t += Engine::Time::DeltaTime() * ChangeColorSpeed;
    }
    // The last step may pass 1 without painting, so the exact target is set here.
    paint(target);
    SetColorCoroutine = {};
}

void CarStateUI::FixedUpdate() {
    const CarController* car = Car.Get();
    if (!IsInitialized || !car)
        return;
    // Needle and arc share this fraction. At half of MaxRPM the default angles give 135 - 270 *
    // 0.5 = 0 degrees and the default fills give 0.375.
    const float a = MathExtentions::Clamp(MathExtentions::SafeDiv(car->EngineRPM, car->MaxRPM()));
    const float angle = ZeroRpmArrowAngle + (MaxRpmArrowAnle - ZeroRpmArrowAngle) * a;
    Turn(ArrowRotateTransform, angle);
    if (Engine::Image* arrow = ArrowImage.Get()) {
        // The picture depends on how far the needle turned since the last fixed step. With a 0.02
        // s step, under 0.5 degrees gives the low blur, under 1 degree the medium one and more the
        // high one.
        const float m = MathExtentions::Abs(CurrentAngle - angle) * Engine::Time::FixedDeltaTime();
        const std::shared_ptr<Engine::Texture2D>& picture =
            m < 0.01f ? ArrowBlurLow : (m < 0.02f ? ArrowBlurMedium : ArrowBlurHigh);
        if (picture)
            arrow->Sprite = picture;
    }
    CurrentAngle = angle;
    if (Engine::Image* fill = FillTachometrImage.Get())
        fill->FillAmount = ZeroRpmFill + a * (MaxRpmFill - ZeroRpmFill);
}

void CarStateUI::OnDestroy() {
    // Parts may be destroyed before the dashboard, so each is resolved through its handle before
    // its token is removed.
    for (const auto& [part, token] : ActionsDict)
        if (DamageableObject* p = part.Get())
            p->OnChangeHealthAction.Remove(token);
    ActionsDict.clear();
    if (SettingsProfile::IntRangeProfile* units = SettingsProfile::Game::MeasurementSystem())
        units->OnChangeAction().Remove(unitsToken_);
}

}  // namespace Tarvik
