#pragma once
// Paints one surface of the car shown in the main menu: the body, the wheels or one decal layer. A colour
// from the palette and gloss and metallic from two sliders (0..20, shown as 0..100) show on the car at once;
// apply stores the car's body colour, wheel colour and decal slots; leaving with unsaved changes asks first
// and on "no" repaints the car as stored.

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FMODExtentions.h"
#include "game/garage/ColorPalette_UI.h"
#include "game/ui/windows/NavigationWindow.h"

#include <memory>

namespace Tarvik {

class DecalDescription;
class SelectDecalsWindow_UI;

class Paint_UI final : public NavigationWindow {
    ENGINE_COMPONENT(Paint_UI)

public:
    using NavigationWindow::Apply;

    static constexpr int BodyLayer = -2;
    static constexpr int WheelsLayer = -1;

    // What the window edits: -2 the body, -1 the wheels, 0 and up a decal slot.
    static inline int SelectedLayerIndex = 0;
    static inline std::shared_ptr<DecalDescription> SelectedDecal;

    Engine::Handle<Engine::TextLabel> CaptionText;
    Engine::Handle<Engine::Button> SelectDecalButton;
    Engine::Handle<Engine::TextLabel> SelectDecalText;
    Engine::Handle<SelectDecalsWindow_UI> DecalsWindow;
    Engine::Handle<Tarvik::ColorPalette_UI> ColorPaletteUI;
    Engine::Handle<Engine::Selectable> PaletteSelectable;
    Engine::Handle<Engine::Slider> GlossSlider;
    Engine::Handle<Engine::TextLabel> GlossSliderValueText;
    Engine::Handle<Engine::Slider> MetallicSlider;
    Engine::Handle<Engine::TextLabel> MetallicSliderValueText;
    Engine::Handle<Engine::RectTransform> RightPanelTR;
    EventReference SelectSelectableReference;
    float LeftPanelHeight = 0;
    float SelectDecalButtonHeight = 0;
    float SelectSelectableTime = 0;

    template <class F>
    void Fields(F& f) {
        NavigationWindow::Fields(f);
        f("CaptionText", CaptionText);
        f("SelectDecalButton", SelectDecalButton);
        f("SelectDecalText", SelectDecalText);
        f("DecalsWindow", DecalsWindow);
        f("ColorPaletteUI", ColorPaletteUI);
        f("PaletteSelectable", PaletteSelectable);
        f("GlossSlider", GlossSlider);
        f("GlossSliderValueText", GlossSliderValueText);
        f("MetallicSlider", MetallicSlider);
        f("MetallicSliderValueText", MetallicSliderValueText);
        f("RightPanelTR", RightPanelTR);
        f("SelectSelectableReference", SelectSelectableReference);
    }

    static void SetLayerIndex(int index) { SelectedLayerIndex = index; }
    float GlossNormolized() const;
    float MetallicNormolized() const;

    std::function<void()> OnBackAction() override;
    void Open(OpenCloseType type) override;
    void InitGeneralButtons() override;
    void Close(OpenCloseType type, bool forceClose) override;
    bool HasChanges() const override;
    void Apply(std::function<void(bool)> onCompleteAction) override;
    void UpdateNavigations();

    void OnChangeColor(HSVColor color);
    void OnChangeGloss(float value);
    void OnChangeMetallic(float value);
    void SelectBodyColor(const ColorData& color);
    void SelectWheelColor(const ColorData& color);
    void SelectDecal(const ColorData& color);

    void Awake() override;

protected:
    void OnUpArrow(const Engine::InputActionContext& context) override;
    void OnDownArrow(const Engine::InputActionContext& context) override;

private:
    void PreviewChange();
    void ArrowSound();
    bool PaletteCellSelected() const;
    void Unsubscribe();

    Engine::EventToken colorToken_;
    Engine::EventToken glossToken_;
    Engine::EventToken metallicToken_;
    bool subscribed_ = false;
};

}  // namespace Tarvik
