/*
 * Computes speed, acceleration and control ratings for a car and shows them on three bars, with
 * mass, aerodynamics, name and types as text. Other code calls the static UpdateStates, which
 * finds the panel through Instance and picks a car preview, a part preview or the selected car.
 * These paths fill SelectedCarStates or TempCarStates through GetStatesForCar and then pass the
 * results to the bars and UpdateTexts. Ratings are fractions of maxima over all cars, which
 * CheckMaxValues gathers once and keeps until ResetMaxValues. The panel also opens and closes
 * itself as windows open.
 */
#include "game/garage/CarStatsUI.h"

#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/CarTuningSettings.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TechnicalParts.h"
#include "game/Balance/VisualSettings.h"
#include "game/core/ArrayExtensions.h"
#include "game/core/MathExtentions.h"
#include "game/localization/LC.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/windows/WindowsController.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarvik {

namespace {

// Starting point for minimum searches, so that the first real value replaces it; GetStatesForCar
// also reads it as "no value found".
constexpr float LargestFloat = 3.4028235e38f;

// Where the value lies between the pair's ends, clamped; 0 when both ends are the same.
float Place(float value, std::pair<float, float> minMax) {
    // Equal ends would divide by zero. Otherwise 1500 in a range of 1000 to 2000 gives 0.5.
    if (minMax.first == minMax.second)
        return 0;
    return MathExtentions::Clamp((value - minMax.first) / (minMax.second - minMax.first));
}

// A maximum that was never computed goes into the division as 0.
float Rate(float sum, const std::optional<float>& maximum) {
    return MathExtentions::Clamp(MathExtentions::SafeDiv(sum, maximum.value_or(0)));
}

// The tolerance is relative, about 0.0015 for values near 1500. The tiny floor keeps it above
// zero, so that two zeros pass the strict comparison.
bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::denorm_min() * 8);
}

// Both tests have to run, because the first value must replace both the huge minimum and the zero
// maximum.
void Widen(std::pair<float, float>& minMax, float value) {
    if (value < minMax.first)
        minMax.first = value;
    if (value > minMax.second)
        minMax.second = value;
}

// Returns a copy, default-built when there is no menu, so callers check IsValid before using it.
CarConfig SelectedConfig() {
    const MainMenuController* menu = MainMenuController::Instance();
    return menu ? menu->SelectedCarConfig : CarConfig{};
}

}  // namespace

// The ranges must be reset with the maxima: Widen can only extend a range, so old extremes would
// otherwise survive the next scan.
void CarStatsUI::ResetMaxValues() {
    MaxSpeed.reset();
    MaxAcceleration.reset();
    MaxControl.reset();
    MinMaxMass = {LargestFloat, 0};
    MinMaxAerodynamics = {LargestFloat, 0};
    MinMaxWheelRadius = {LargestFloat, 0};
}

void CarStatsUI::CheckMaxValues() {
    // The three maxima serve as the mark that the scan is done, and the ranges are filled in the
    // same pass.
    if (MaxSpeed && MaxAcceleration && MaxControl)
        return;
    float speed = 0;
    float acceleration = 0;
    float control = 0;
    for (const auto& list : B::CarTuningSettings().СarsAllTechnicalParts) {
        if (!list)
            continue;
        float s = 0;
        float a = 0;
        float c = 0;
        for (const auto& part : list->GetAllParts()) {
            if (!part)
                continue;
            s += part->MaxSpeedState;
            a += part->MaxAccelerationState;
            c += part->MaxControlState;
        }
        // Parts are summed per list and the lists compete, so sums of 8 and 10 give 10. Each
        // rating takes its own best, so the three maxima may come from different lists.
        speed = std::max(speed, s);
        acceleration = std::max(acceleration, a);
        control = std::max(control, c);
    }
    // Stored even when they are 0, so that a scan which found nothing is not repeated on every
    // call.
    MaxSpeed = speed;
    MaxAcceleration = acceleration;
    MaxControl = control;
    for (const auto& car : B::GameSettings().AvailableCars) {
        if (!car)
            continue;
        Widen(MinMaxMass, car->Mass);
        Widen(MinMaxAerodynamics, car->Aerodynamics);
        Widen(MinMaxWheelRadius, car->WheelsRadius);
    }
}

// Adds up the parts three times side by side, at the current, lowest and highest level the car
// allows, then adds the drive type and the penalties and divides by the maxima. The override
// replaces the level of one part and affects only the current sums; a negative overideLevel turns
// it off.
CarStatsUI::StatesData CarStatsUI::GetStatesForCar(const CarDescription& car, const CarConfig& carConfig,
                                                   TechTag overideTechPart, int overideLevel) {
    CheckMaxValues();
    StatesData data;
    float mass = car.Mass;
    float speed[3] = {0, 0, 0};  // current, minimum, maximum
    float acceleration[3] = {0, 0, 0};
    float control[3] = {0, 0, 0};
    if (car.TechnicalParts) {
        for (const auto& part : car.TechnicalParts->GetAllParts()) {
            if (!part)
                continue;
            const TechTag tag = part->Tag();
            float minP = 0;
            float maxP = 0;
            car.GetMinMaxLerpLevels(tag, minP, maxP);
            // The override wins over the stored level, and the car's lowest level is used when the
            // config is not valid. Overrides come in hundredths, so 50 becomes 0.5.
            float level = 0;
            if (overideLevel >= 0 && tag == overideTechPart)
                level = static_cast<float>(overideLevel) * 0.01f;
            else if (carConfig.IsValid())
                level = carConfig.GetTechnicalPartsLerpLevel(tag);
            else
                level = car.GetMinLerpLevel(tag);
            // Scales the shown mass at the current level only; the rating penalties further down
            // use the untuned car.Mass.
            if (const auto* massPart = dynamic_cast<const MassDescription*>(part.get()))
                mass = massPart->MassMultiplier(level) * mass;
            const float levels[3] = {level, minP, maxP};
            for (int i = 0; i < 3; ++i) {
                speed[i] += part->SpeedState(levels[i]);
                acceleration[i] += part->AccelerationState(levels[i]);
                control[i] += part->ControlState(levels[i]);
            }
        }
    }
    // Drive types are alternatives, so they are not summed: the range takes the lowest and highest
    // value per rating, which may come from different types.
    float driveMin[3] = {LargestFloat, LargestFloat, LargestFloat};
    float driveMax[3] = {0, 0, 0};
    std::shared_ptr<DriveTypeDescription> drive;
    if (car.TechnicalParts) {
        const auto& types = car.TechnicalParts->DriveTypes;
        for (const auto& type : types) {
            if (!type)
                continue;
            const float values[3] = {type->MaxSpeedState, type->MaxAccelerationState, type->MaxControlState};
            for (int i = 0; i < 3; ++i) {
                driveMin[i] = std::min(driveMin[i], values[i]);
                driveMax[i] = std::max(driveMax[i], values[i]);
            }
        }
        int index = 0;
        // For the drive type the override is an index into the list, not hundredths of a level.
        if (overideTechPart == TechTag::driveType && overideLevel >= 0)
            index = overideLevel;
        else if (carConfig.IsValid())
            index = carConfig.GetTechnicalPartsLevel(TechTag::driveType);
        // A missing stored drive type rates as the first; past the end takes the last.
        drive = ArrayExtensions::GetSafe(types, index < 0 ? 0 : index);
    }
    for (int i = 0; i < 3; ++i) {
        // Without any drive type the starting value would remain and push the minimum rating to
        // the top, so it becomes 0.
        if (driveMin[i] == LargestFloat)
            driveMin[i] = 0;
    }
    const float rs = 1.0f - Place(car.WheelsRadius, MinMaxWheelRadius);
    const float rb = Place(car.WheelsRadius, MinMaxWheelRadius);
    const float a = Place(car.Aerodynamics, MinMaxAerodynamics);
    const float m = Place(car.Mass, MinMaxMass);
    // With equal wheels on all cars Place returns 0 and rs would be 1, charging every car the full
    // wheel penalty; this check drops that term.
    const bool radiusSpread = MinMaxWheelRadius.first != MinMaxWheelRadius.second;
    // Small wheels, high aerodynamics and high mass cost speed, while large wheels cost
    // acceleration. A car in the middle of all three ranges loses 0.75 + 0.25 + 0.5 = 1.5 in
    // speed.
    const float speedPenalty = -1.5f * (radiusSpread ? rs : 0.0f) - 0.5f * a - m;
    const float accelerationPenalty = -0.5f * rb - m;
    const float controlPenalty = -m;
    const float dSpeed = drive ? drive->MaxSpeedState : 0.0f;
    const float dAcceleration = drive ? drive->MaxAccelerationState : 0.0f;
    const float dControl = drive ? drive->MaxControlState : 0.0f;
    // The same penalty enters the current, minimum and maximum sums. Parts worth 6, a drive type
    // worth 1 and a penalty of 1.5 give 5.5, which is 0.55 of a maximum of 10.
    data.CurrentSpeedState = Rate(speed[0] + dSpeed + speedPenalty, MaxSpeed);
    data.MinSpeedState = Rate(speed[1] + driveMin[0] + speedPenalty, MaxSpeed);
    data.MaxSpeedState = Rate(speed[2] + driveMax[0] + speedPenalty, MaxSpeed);
    data.CurrentAccelerationState =
        Rate(acceleration[0] + dAcceleration + accelerationPenalty, MaxAcceleration);
    data.MinAccelerationState = Rate(acceleration[1] + driveMin[1] + accelerationPenalty, MaxAcceleration);
    data.MaxAccelerationState = Rate(acceleration[2] + driveMax[1] + accelerationPenalty, MaxAcceleration);
    data.CurrentControlState = Rate(control[0] + dControl + controlPenalty, MaxControl);
    data.MinControlState = Rate(control[1] + driveMin[2] + controlPenalty, MaxControl);
    data.MaxControlState = Rate(control[2] + driveMax[2] + controlPenalty, MaxControl);
    // The drive type's extra mass shows in the text but does not enter the ratings.
    data.Mass = mass + (drive ? static_cast<float>(drive->AdditionalMass) : 0.0f);
    data.Aerodynamics = car.Aerodynamics;
    data.CarName = car.CarName;
    if (car.TechnicalParts)
        data.CarTypes = car.TechnicalParts->GetCarTypes();
    return data;
}

// The level of -1 switches the override off, whatever the tag. A config without a car gives
// default data.
CarStatsUI::StatesData CarStatsUI::GetStatesForCar(const CarConfig& carConfig) {
    const std::shared_ptr<CarDescription> car = carConfig.CarDescription();
    return car ? GetStatesForCar(*car, carConfig, TechTag{}, -1) : StatesData{};
}

CarStatsUI::StatesData CarStatsUI::GetStatesForCar(const CarDescription& carDescription) {
    return GetStatesForCar(carDescription, CarConfig::Empty, TechTag{}, -1);
}

// A given car takes precedence over a part, and with neither the panel returns to the selected
// car. A default TechTag is 0 and fails the first test, so it never starts a part preview. Without
// a panel the call does nothing.
void CarStatsUI::UpdateStates(const std::shared_ptr<CarDescription>& tempCar, const CarConfig& carConfig,
                              TechTag overideTechPart, int overideLevel) {
    CarStatsUI* panel = Instance.Get();
    if (!panel)
        return;
    if (tempCar) {
        panel->PreviewCar(tempCar, carConfig);
        return;
    }
    if (static_cast<int>(overideTechPart) >= 1 && overideLevel >= 0) {
        panel->PreviewPart(overideTechPart, overideLevel);
        return;
    }
    panel->RefreshSelected();
}

// The order speed, acceleration, control has to match the value tables of the callers. Missing
// bars stay in the list as null so that the indexes keep matching.
std::vector<CarStateSlider_UI*> CarStatsUI::Bars() const {
    return {SpeedState.Get(), AccelerationState.Get(), ControlState.Get()};
}

void CarStatsUI::ResetBars() {
    for (CarStateSlider_UI* bar : Bars()) {
        if (!bar)
            continue;
        bar->StopAllAnimations();
        bar->SetValues(0, 0, 1);
    }
}

void CarStatsUI::RefreshSelected() {
    const CarConfig selected = SelectedConfig();
    // Cleared before UpdateTexts runs, so that the texts show the selected car and lose their
    // comparison colours.
    TempCarStates = {};
    if (!selected.IsValid() || !selected.CarDescription()) {
        SelectedCarStates = {};
        UpdateTexts();
        ResetBars();
        return;
    }
    SelectedCarStates = GetStatesForCar(*selected.CarDescription(), selected, TechTag{}, -1);
    UpdateTexts();
    const StatesData& s = SelectedCarStates;
    const float values[3][3] = {{s.CurrentSpeedState, s.MinSpeedState, s.MaxSpeedState},
                                {s.CurrentAccelerationState, s.MinAccelerationState, s.MaxAccelerationState},
                                {s.CurrentControlState, s.MinControlState, s.MaxControlState}};
    const auto bars = Bars();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (!bars[i])
            continue;
        bars[i]->SetValues(values[i][0], values[i][1], values[i][2]);
        // Removes the gain and loss strips of an earlier preview. It has to follow SetValues,
        // because it restores the strip and number to CurrentValue.
        bars[i]->SetTempValue(-1);
    }
}

void CarStatsUI::PreviewCar(const std::shared_ptr<CarDescription>& tempCar, const CarConfig& tempConfig) {
    const CarConfig selected = SelectedConfig();
    // Previewing the selected car itself would compare it with itself, so its normal view is shown
    // instead.
    if (!tempCar || tempCar->CarName == selected.CarName) {
        RefreshSelected();
        return;
    }
    // A usable config rates the car with its stored parts; otherwise the description alone is
    // rated.
    if (tempConfig.IsValid() && tempConfig.CarDescription())
        TempCarStates = GetStatesForCar(*tempConfig.CarDescription(), tempConfig, TechTag{}, -1);
    else
        TempCarStates = GetStatesForCar(*tempCar);
    UpdateTexts();
    const StatesData& t = TempCarStates;
    const float values[3][3] = {{t.CurrentSpeedState, t.MinSpeedState, t.MaxSpeedState},
                                {t.CurrentAccelerationState, t.MinAccelerationState, t.MaxAccelerationState},
                                {t.CurrentControlState, t.MinControlState, t.MaxControlState}};
    const auto bars = Bars();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (!bars[i])
            continue;
        // With a selected car, the bars keep its CurrentValue and show the other car as a gain or
        // loss against it. With none, the previewed car supplies the current values itself.
        if (selected.IsValid()) {
            bars[i]->SetMinMaxValue(values[i][1], values[i][2]);
            bars[i]->SetTempValue(values[i][0]);
        } else {
            bars[i]->SetValues(values[i][0], values[i][1], values[i][2]);
        }
    }
}

void CarStatsUI::PreviewPart(TechTag tag, int level) {
    const CarConfig selected = SelectedConfig();
    if (!selected.IsValid() || !selected.CarDescription()) {
        ResetBars();
        return;
    }
    // The override leaves the minimum and maximum ratings unchanged, so only the preview value is
    // sent to the bars and the range strip stays.
    TempCarStates = GetStatesForCar(*selected.CarDescription(), selected, tag, level);
    const StatesData& t = TempCarStates;
    const float previews[3] = {t.CurrentSpeedState, t.CurrentAccelerationState, t.CurrentControlState};
    const auto bars = Bars();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i])
            bars[i]->SetTempValue(previews[i]);
    }
    UpdateTexts();
}

void CarStatsUI::UpdateTexts() {
    // A preview takes precedence over the selected car whenever it holds valid data.
    const StatesData& shown = TempCarStates.IsValid() ? TempCarStates : SelectedCarStates;
    const auto& visual = B::VisualSettings();
    const bool compare = TempCarStates.IsValid() && SelectedCarStates.IsValid();
    auto colour = [&](float preview, float current) {
        if (!compare || Approximately(preview, current))
            return Engine::Color::White();
        // Less is better for both texts, the reverse of the bars: a preview of 1200 against a
        // current mass of 1300 gets the positive colour.
        return preview < current ? visual.PositiveColor : visual.NegativeColor;
    };
    if (Engine::TextLabel* mass = MassText.Get())
        mass->SetColor(colour(TempCarStates.Mass, SelectedCarStates.Mass));
    if (Engine::TextLabel* aero = AerodynamicsText.Get())
        aero->SetColor(colour(TempCarStates.Aerodynamics, SelectedCarStates.Aerodynamics));
    auto set = [](const Engine::Handle<Engine::TextLabel>& label, const std::string& text) {
        if (Engine::TextLabel* l = label.Get())
            l->SetText(text);
    };
    if (!shown.IsValid()) {
        set(CarNameText, "--");
        set(MassText, "0");
        set(AerodynamicsText, "0");
        set(CarTypeText, "--");
        return;
    }
    set(CarNameText, shown.CarName);
    set(MassText, fmt::format("{0}", MathExtentions::RoundToInt(shown.Mass)));
    set(AerodynamicsText, fmt::format("{0}", shown.Aerodynamics));
    std::string types;
    for (std::size_t i = 0; i < shown.CarTypes.size(); ++i) {
        const std::string name = LC::T(ToString(shown.CarTypes[i]));
        // Translated names are joined with a comma and a space, with none before the first.
        types += i == 0 ? name : fmt::format(", {0}", name);
    }
    set(CarTypeText, types);
}

void CarStatsUI::Awake() {
    AnimatedCodeWindow::Awake();
    CheckMaxValues();
    if (WindowsController* controller = WindowsController::Instance()) {
        // The callback holds a handle instead of the raw pointer and does nothing when the panel
        // can no longer be reached.
        const Engine::Handle<CarStatsUI> self = this;
        openToken_ = controller->OnStartOpenWindow.Add(*this, [self](Window* window) {
            if (CarStatsUI* panel = self.Get())
                panel->OnStartOpenWindow(window);
        });
        // Remembers that openToken_ came from a real subscription, since there may be no
        // controller; OnDestroy relies on it.
        subscribed_ = true;
    }
    Instance = this;
}

void CarStatsUI::Start() {
    AnimatedCodeWindow::Start();
    // An unset handle counts as a window that is not active, so a panel with no active listed
    // window closes at start.
    const bool shown = std::any_of(OpenWithWindows.begin(), OpenWithWindows.end(),
                                   [](const Engine::Handle<Window>& w) { return w && w->IsActive(); });
    if (!shown)
        Close(OpenCloseType::None, true);
}

void CarStatsUI::OnDestroy() {
    AnimatedCodeWindow::OnDestroy();
    if (subscribed_) {
        // The controller is looked up again because it may already be gone when the panel is
        // destroyed.
        if (WindowsController* controller = WindowsController::Instance())
            controller->OnStartOpenWindow.Remove(openToken_);
        subscribed_ = false;
    }
}

// Opens the panel for listed windows and closes it for others, acting only when the state has to
// change.
void CarStatsUI::OnStartOpenWindow(Window* window) {
    auto listed = [window](const std::vector<Engine::Handle<Window>>& list) {
        return std::any_of(list.begin(), list.end(),
                           [window](const Engine::Handle<Window>& w) { return w.Get() == window; });
    };
    const bool active = GetGameObject().ActiveSelf();
    if (listed(OpenWithWindows)) {
        if (!active)
            Open(OpenCloseType::Increase);
    } else if (active) {
        Close(OpenCloseType::Decrease, false);
    }
    // The active state is read again because Open or Close above may have changed it. Windows in
    // StopOpenUpdateInWindows keep the figures as they are.
    if (GetGameObject().ActiveSelf() && !listed(StopOpenUpdateInWindows))
        RefreshSelected();
}

}  // namespace Tarvik
