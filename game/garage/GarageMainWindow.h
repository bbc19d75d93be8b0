#pragma once
// The garage's entry window: buttons that open the garage screens, wired in the scene. Every screen works
// on the selected car, so without one only the car-list button can be used, and a player with neither a
// car nor money is told once per visit that a first win is needed.
//
// Also two ready-made widgets for scenes: a technical-part tile with level icons, and a percent slider item
// that expands while selected.

#include "engine/math/Color.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/VisualSettings.h"
#include "game/ui/LocalizationTMPro.h"
#include "game/ui/windows/AnimatedCodeWindow.h"

#include <vector>

namespace Tarvik {

class GarageMainWindow final : public AnimatedCodeWindow {
    ENGINE_COMPONENT(GarageMainWindow)

public:
    std::vector<Engine::Handle<Engine::Button>> InteractableButtons;
    Engine::Handle<Engine::Button> SelectCarButton;
    Engine::Navigation SelectCarNavigation;
    bool NeedfirstwinShown = false;

    template <class F>
    void Fields(F& f) {
        AnimatedCodeWindow::Fields(f);
        f("InteractableButtons", InteractableButtons);
        f("SelectCarButton", SelectCarButton);
    }

    void Awake() override;
    void Open(OpenCloseType type) override;
};

class CarPartItem_UI final : public Engine::Component,
                             public Engine::IPointerEnterHandler,
                             public Engine::IPointerClickHandler {
    ENGINE_COMPONENT(CarPartItem_UI)

public:
    Engine::Handle<Engine::Image> SelectedBackground;
    Engine::Handle<LocalizationTMPro> PartNameText;
    Engine::Handle<Engine::Image> PartIcon;
    std::vector<Engine::Handle<Engine::Image>> LevelIcons = std::vector<Engine::Handle<Engine::Image>>(5);
    Engine::Color ActiveLevelColor{1, 0.8f, 0.2f, 1};
    Engine::Color DisactiveLevelColor{1, 1, 1, 0.25f};
    Engine::Event<> OnClickAction;
    Engine::Event<> OnSelectAction;
    Engine::Event<> OnDeSelectAction;
    GameBalance::TechInfo TechInfo;
    bool Selected = false;

    template <class F>
    void Fields(F& f) {
        f("SelectedBackground", SelectedBackground);
        f("PartNameText", PartNameText);
        f("PartIcon", PartIcon);
        f("LevelIcons", LevelIcons);
        f("ActiveLevelColor", ActiveLevelColor);
        f("DisactiveLevelColor", DisactiveLevelColor);
    }

    void Init(TechTag tag);
    void UpdateData();
    void Select();
    void Deselect();
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

class CarSettingsSlider final : public Engine::Component, public Engine::IPointerClickHandler {
    ENGINE_COMPONENT(CarSettingsSlider)

public:
    std::vector<Engine::Handle<Engine::Graphic>> ShowHideGraphics;
    float AnimationDuration = 0.2f;
    float SelectedSize = 0;
    float DeselectedSize = 0;
    float Step = 0.05f;
    Engine::Handle<Engine::TextLabel> ValueText;
    Engine::Handle<Engine::Slider> Slider;
    float Value = 0;

    template <class F>
    void Fields(F& f) {
        f("ShowHideGraphics", ShowHideGraphics);
        f("AnimationDuration", AnimationDuration);
        f("SelectedSize", SelectedSize);
        f("DeselectedSize", DeselectedSize);
        f("Step", Step);
        f("ValueText", ValueText);
    }

    bool Selected() const { return selected_; }
    void SetSelected(bool selected);
    void SelectNextValue();
    void SelectPrevValue();
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void Awake() override;

private:
    void Select();
    void Deselect();
    void OnValue(float value);

    Engine::Handle<Engine::RectTransform> rect_;
    bool selected_ = false;
};

}  // namespace Tarvik
