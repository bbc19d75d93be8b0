#pragma once
// The paint window's colour picker: an N x N grid of cells for one hue chosen on a slider, saturation
// growing to the right and brightness falling downwards, with number labels for the chosen column and row.
// Choosing a cell raises OnChangeColor; a stored colour can be shown without raising it. Navigation between
// cells wraps around at every edge.

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/Balance/ColorData.h"
#include "game/core/FMODExtentions.h"

#include <vector>

namespace Tarvik {

class ColorItem_UI final : public Engine::Component,
                           public Engine::IPointerEnterHandler,
                           public Engine::IPointerExitHandler {
    ENGINE_COMPONENT(ColorItem_UI)

public:
    Engine::Handle<Engine::Image> ColorImage;
    Engine::Handle<Engine::Animator> Animator;
    Engine::Handle<Engine::Toggle> Toggle;
    EventReference OnChangeSoundRef;
    HSVColor CurrentColor;
    bool Selected = false;
    bool IsHighlighted = false;
    float OnEnableTime = 0;

    static inline int SelectedHash = -1;
    static inline int HighlightedHash = -1;
    static inline int ChosenHash = -1;

    template <class F>
    void Fields(F& f) {
        f("ColorImage", ColorImage);
        f("Animator", Animator);
        f("Toggle", Toggle);
        f("OnChangeSoundRef", OnChangeSoundRef);
    }

    void SetColor(HSVColor color);
    void OnSelect(bool withPlaySound);
    void OnDeselect();
    void CheckSelectedState();
    void UpdateInfo(bool colorChosen);

    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void Awake() override;
    void OnEnable() override;
};

class ColorPalette_UI final : public Engine::Component {
    ENGINE_COMPONENT(ColorPalette_UI)

public:
    Engine::Handle<Engine::Slider> ColorRangeSlider;
    Engine::Handle<ColorItem_UI> ColorItem;
    std::int32_t ColorArraySize = 10;
    Engine::Handle<Engine::TextLabel> SliderValueText;
    std::int32_t SpacingNumbers = 35;
    Engine::Handle<Engine::TextLabel> HorizontalNumber;
    Engine::Handle<Engine::TextLabel> VerticalNumber;
    std::vector<Engine::Handle<Engine::TextLabel>> HorizontalNumbers;
    std::vector<Engine::Handle<Engine::TextLabel>> VerticalNumbers;
    std::vector<std::vector<Engine::Handle<ColorItem_UI>>> Colors;  // [row][column]
    Engine::Handle<ColorItem_UI> SelectedColorItem;
    Engine::Event<HSVColor> OnChangeColor;
    float SizeStep = 0;
    bool BlockInvokeActions = false;

    template <class F>
    void Fields(F& f) {
        f("ColorRangeSlider", ColorRangeSlider);
        f("ColorItem", ColorItem);
        f("ColorArraySize", ColorArraySize);
        f("SliderValueText", SliderValueText);
        f("SpacingNumbers", SpacingNumbers);
        f("HorizontalNumber", HorizontalNumber);
        f("VerticalNumber", VerticalNumber);
    }

    HSVColor GetColor() const;
    void SelectColor(HSVColor color);
    // Whether the UI selection is one of the grid's cells.
    bool GridHasSelection() const;

    void Awake() override;
    void Update() override;

private:
    void Recolour(float value);
    void ToggleStep();
    void CellSwitchedOn(ColorItem_UI& cell);
};

}  // namespace Tarvik
