#pragma once
// The garage's rating panel: speed, acceleration and control of the car selected in the main menu on
// three bars, with its name, mass, aerodynamics and vehicle types, and on top a preview (another car, or
// one part of the selected car at another level). It shows and hides by itself with chosen windows.
// Ratings come from content alone and are scaled against the best part sums of every car of the game.

#include "engine/scene/Object.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/CarConfig.h"
#include "game/core/Tags.h"
#include "game/garage/CarStateSlider_UI.h"
#include "game/ui/windows/AnimatedCodeWindow.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tarvik {

class CarDescription;

class CarStatsUI final : public AnimatedCodeWindow {
    ENGINE_COMPONENT(CarStatsUI)

public:
    struct StatesData {
        std::string CarName;
        std::vector<VehicleTag> CarTypes;
        float CurrentSpeedState = 0;
        float MinSpeedState = 0;
        float MaxSpeedState = 0;
        float CurrentAccelerationState = 0;
        float MinAccelerationState = 0;
        float MaxAccelerationState = 0;
        float CurrentControlState = 0;
        float MinControlState = 0;
        float MaxControlState = 0;
        float Mass = 0;
        float Aerodynamics = 0;

        bool IsValid() const { return !CarName.empty(); }
    };

    Engine::Handle<Engine::TextLabel> CarNameText;
    Engine::Handle<Engine::TextLabel> MassText;
    Engine::Handle<Engine::TextLabel> AerodynamicsText;
    Engine::Handle<Engine::TextLabel> CarTypeText;
    Engine::Handle<CarStateSlider_UI> SpeedState;
    Engine::Handle<CarStateSlider_UI> AccelerationState;
    Engine::Handle<CarStateSlider_UI> ControlState;
    std::vector<Engine::Handle<Window>> OpenWithWindows;
    std::vector<Engine::Handle<Window>> StopOpenUpdateInWindows;
    StatesData SelectedCarStates;
    StatesData TempCarStates;

    static inline std::optional<float> MaxSpeed;
    static inline std::optional<float> MaxAcceleration;
    static inline std::optional<float> MaxControl;
    static inline std::pair<float, float> MinMaxMass{3.4028235e38f, 0.0f};
    static inline std::pair<float, float> MinMaxAerodynamics{3.4028235e38f, 0.0f};
    static inline std::pair<float, float> MinMaxWheelRadius{3.4028235e38f, 0.0f};
    static inline Engine::Handle<CarStatsUI> Instance;

    template <class F>
    void Fields(F& f) {
        AnimatedCodeWindow::Fields(f);
        f("CarNameText", CarNameText);
        f("MassText", MassText);
        f("AerodynamicsText", AerodynamicsText);
        f("CarTypeText", CarTypeText);
        f("SpeedState", SpeedState);
        f("AccelerationState", AccelerationState);
        f("ControlState", ControlState);
        f("OpenWithWindows", OpenWithWindows);
        f("StopOpenUpdateInWindows", StopOpenUpdateInWindows);
    }

    // Callers without an override pass tag 0 and level -1.
    static void UpdateStates(const std::shared_ptr<CarDescription>& tempCar, const CarConfig& carConfig,
                             TechTag overideTechPart, int overideLevel);
    static void UpdateStates() { UpdateStates(nullptr, CarConfig::Empty, TechTag{}, -1); }
    static StatesData GetStatesForCar(const CarDescription& carDescription, const CarConfig& carConfig,
                                      TechTag overideTechPart, int overideLevel);
    static StatesData GetStatesForCar(const CarConfig& carConfig);
    static StatesData GetStatesForCar(const CarDescription& carDescription);
    static void CheckMaxValues();
    // Forgets the process-wide maxima (tests load other content).
    static void ResetMaxValues();

    void OnStartOpenWindow(Window* window);
    void InitGeneralButtons() override {}

    void Awake() override;
    // Hidden at once when none of its windows is shown: the first window of a scene may open unannounced.
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshSelected();
    void PreviewCar(const std::shared_ptr<CarDescription>& tempCar, const CarConfig& tempConfig);
    void PreviewPart(TechTag tag, int level);
    void UpdateTexts();
    void ResetBars();
    std::vector<CarStateSlider_UI*> Bars() const;

    Engine::EventToken openToken_;
    bool subscribed_ = false;
};

}  // namespace Tarvik
