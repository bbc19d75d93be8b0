/*
 * Edits the paint of one layer of the selected car: body, wheels or a decal slot. The layer index
 * is set before the window opens, and Open loads that layer's stored colour into the palette and
 * sliders. From then on each change is painted straight onto the shown car, while the saved config
 * stays untouched. The difference between car and config is therefore the unsaved work: Apply
 * writes the car's state into the config, and leaving without saving repaints the car from the
 * config. Control listeners live only between Open and Close.
 */
#include "game/garage/Paint_UI.h"

#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/Balance/CarDescription.h"
#include "game/garage/DecalWindows.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"
#include "game/vehicle/CarController.h"

#include <fmt/format.h>

namespace Tarvik {

namespace {

// Slider units per unit of stored gloss or metallic. A stored 0.5 puts the slider at 10, and the
// label, which multiplies the slider value by 5, reads 50.
constexpr float SliderScale = 20;
constexpr float ArrowSoundSeconds = 0.1f;

Engine::GameObject* UiSelection() {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    return events ? events->CurrentSelectedGameObject() : nullptr;
}

// Tests whether the control's object holds the UI focus. An empty handle gives false even when
// nothing is focused, so two nulls never count as a match.
template <class T>
bool IsSelection(const Engine::Handle<T>& control) {
    const T* c = control.Get();
    return c && &c->GetGameObject() == UiSelection();
}

void SetSliderLabel(const Engine::Handle<Engine::TextLabel>& label, float value) {
    if (Engine::TextLabel* text = label.Get())
        text->SetText(fmt::format("{0}", value * 5.0f));
}

}  // namespace

float Paint_UI::GlossNormolized() const {
    return GlossSlider ? GlossSlider->Value() / SliderScale : 0.0f;
}

float Paint_UI::MetallicNormolized() const {
    return MetallicSlider ? MetallicSlider->Value() / SliderScale : 0.0f;
}

void Paint_UI::Awake() {
    NavigationWindow::Awake();
    // The heights are measured once, before Open resizes the panel. Measuring later would take in
    // an already shortened panel.
    if (Engine::RectTransform* panel = RightPanelTR.Get())
        LeftPanelHeight = panel->Size().y;
    const Engine::Handle<Paint_UI> self = this;
    if (Engine::Button* button = SelectDecalButton.Get()) {
        if (auto* rect = button->GetGameObject().GetComponent<Engine::RectTransform>())
            SelectDecalButtonHeight = rect->Size().y;
        button->OnClick.Add(*this, [self] {
            Paint_UI* w = self.Get();
            if (w && w->DecalsWindow)
                WindowsController::OpenWindow(w->DecalsWindow.Get());
        });
    }
    if (ColorPalette_UI* palette = ColorPaletteUI.Get()) {
        if (Engine::Slider* hue = palette->ColorRangeSlider.Get())
            hue->OnValueChanged.Add(*this, [self](float) {
                if (Paint_UI* w = self.Get())
                    w->PlaySelectSound();
            });
    }
}

void Paint_UI::Open(OpenCloseType type) {
    NavigationWindow::Open(type);
    // Drops listeners left from an earlier Open that had no Close between. They would repaint the
    // car while the controls are loaded below, and adding new ones would overwrite their tokens.
    Unsubscribe();
    const CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    ColorPalette_UI* palette = ColorPaletteUI.Get();
    ColorData color;
    const bool decalLayer = SelectedLayerIndex >= 0;
    bool paletteShown = true;
    if (!decalLayer) {
        color = SelectedLayerIndex == BodyLayer ? config.CarColor : config.WheelColor;
        SelectedDecal = nullptr;
        if (SelectDecalButton)
            SelectDecalButton->GetGameObject().SetActive(false);
        // With the decal button hidden, the panel gives up that button's height: 600 with a button
        // of 80 becomes 520. The decal branch restores the full height.
        if (Engine::RectTransform* panel = RightPanelTR.Get())
            panel->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical,
                                             LeftPanelHeight - SelectDecalButtonHeight);
        if (GlossSlider)
            GlossSlider->Select();
    } else {
        const auto& decals = config.Decals();
        // A slot beyond the stored list reads as a default DecalData, so the list is not indexed
        // out of range.
        const DecalData slot = SelectedLayerIndex < static_cast<int>(decals.size())
                                   ? decals[static_cast<std::size_t>(SelectedLayerIndex)]
                                   : DecalData{};
        SelectedDecal = car ? car->GetDecalByID(slot.DID) : nullptr;
        // The palette is offered only for a decal that can be coloured; an empty slot hides it
        // too. Gloss and metallic remain in either case.
        paletteShown = SelectedDecal && SelectedDecal->HasColor;
        if (SelectDecalButton)
            SelectDecalButton->GetGameObject().SetActive(true);
        if (Engine::RectTransform* panel = RightPanelTR.Get())
            panel->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, LeftPanelHeight);
        if (SelectDecalButton)
            SelectDecalButton->Select();
        if (Engine::TextLabel* text = SelectDecalText.Get()) {
            // A negative DecalIndex means no number is shown after the name.
            const std::string index = SelectedDecal && SelectedDecal->DecalIndex >= 0
                                          ? fmt::format("{0}", SelectedDecal->DecalIndex)
                                          : std::string();
            text->SetText(fmt::format("{0}: {1} {2}", LC::T("decal"),
                                      SelectedDecal ? LC::T(SelectedDecal->NameID()) : std::string(), index));
        }
        color = slot.CD;
    }
    if (palette)
        palette->GetGameObject().SetActive(paletteShown);
    if (palette)
        palette->SelectColor(color.C);
    if (GlossSlider)
        GlossSlider->SetValueWithoutNotify(color.G * SliderScale);
    if (MetallicSlider)
        MetallicSlider->SetValueWithoutNotify(color.M * SliderScale);
    // The sliders were set without notifying, so their labels have to be written here.
    SetSliderLabel(GlossSliderValueText, GlossSlider ? GlossSlider->Value() : 0.0f);
    SetSliderLabel(MetallicSliderValueText, MetallicSlider ? MetallicSlider->Value() : 0.0f);
    // Subscribed only now, so that opening never repaints the car.
    const Engine::Handle<Paint_UI> self = this;
    if (palette)
        colorToken_ = palette->OnChangeColor.Add(*this, [self](HSVColor c) {
            if (Paint_UI* w = self.Get())
                w->OnChangeColor(c);
        });
    if (GlossSlider)
        glossToken_ = GlossSlider->OnValueChanged.Add(*this, [self](float v) {
            if (Paint_UI* w = self.Get())
                w->OnChangeGloss(v);
        });
    if (MetallicSlider)
        metallicToken_ = MetallicSlider->OnValueChanged.Add(*this, [self](float v) {
            if (Paint_UI* w = self.Get())
                w->OnChangeMetallic(v);
        });
    subscribed_ = true;
    if (Engine::TextLabel* caption = CaptionText.Get()) {
        if (SelectedLayerIndex == BodyLayer)
            caption->SetText(LC::T("maincolor"));
        else if (SelectedLayerIndex == WheelsLayer)
            caption->SetText(LC::T("wheelcolor"));
        else  // numbered from 1, as the layer list numbers it
            caption->SetText(fmt::format(fmt::runtime(LC::T("layerindex")), SelectedLayerIndex + 1));
    }
    // Comes last because the links depend on which of the palette and the decal button were made
    // active above.
    UpdateNavigations();
}

// The flag makes repeated calls harmless, and it keeps tokens from being used before Open has
// filled them.
void Paint_UI::Unsubscribe() {
    if (!subscribed_)
        return;
    if (ColorPalette_UI* palette = ColorPaletteUI.Get())
        palette->OnChangeColor.Remove(colorToken_);
    if (GlossSlider)
        GlossSlider->OnValueChanged.Remove(glossToken_);
    if (MetallicSlider)
        MetallicSlider->OnValueChanged.Remove(metallicToken_);
    subscribed_ = false;
}

void Paint_UI::Close(OpenCloseType type, bool forceClose) {
    NavigationWindow::Close(type, forceClose);
    Unsubscribe();
}

// The callbacks hold a handle instead of the window itself, so a press that arrives after the
// window is gone does nothing.
void Paint_UI::InitGeneralButtons() {
    const Engine::Handle<Paint_UI> self = this;
    GeneralButtons::Init(
        "apply",
        [self] {
            if (Paint_UI* w = self.Get())
                w->Apply();
        },
        "back",
        [self] {
            if (Paint_UI* w = self.Get())
                w->Cancel();
        },
        {}, {});
}

// Builds the colour from all the controls, not just the one that moved, because the car takes hue,
// gloss and metallic as one value. A hidden palette still supplies its colour.
void Paint_UI::PreviewChange() {
    const ColorPalette_UI* palette = ColorPaletteUI.Get();
    const ColorData color(palette ? palette->GetColor() : HSVColor{}, GlossNormolized(),
                          MetallicNormolized());
    if (SelectedLayerIndex == WheelsLayer)
        SelectWheelColor(color);
    else if (SelectedLayerIndex == BodyLayer)
        SelectBodyColor(color);
    else
        SelectDecal(color);
}

void Paint_UI::SelectBodyColor(const ColorData& color) {
    if (CarController* car = SelectedCarController())
        car->SetColor(color);
}

void Paint_UI::SelectWheelColor(const ColorData& color) {
    if (CarController* car = SelectedCarController())
        car->SetWheelsColor(color);
}

void Paint_UI::SelectDecal(const ColorData& color) {
    CarController* car = SelectedCarController();
    if (!car || SelectedLayerIndex < 0)
        return;
    DecalData decal;
    // An id of 0 stands for a slot without a decal; the colour is passed along all the same.
    decal.DID = SelectedDecal ? SelectedDecal->DecalID : 0;
    decal.CD = color;
    car->SetDecal(SelectedLayerIndex, decal, false);
}

void Paint_UI::OnChangeColor(HSVColor) {
    PreviewChange();
}

void Paint_UI::OnChangeGloss(float value) {
    PreviewChange();
    SetSliderLabel(GlossSliderValueText, value);
    PlaySelectSound();
}

void Paint_UI::OnChangeMetallic(float value) {
    PreviewChange();
    SetSliderLabel(MetallicSliderValueText, value);
    PlaySelectSound();
}

// Compares the shown car with the saved config across body, wheels and decals, whichever layer is
// open. With no car or no valid config there is nothing to save, so the answer is false.
bool Paint_UI::HasChanges() const {
    const CarController* car = SelectedCarController();
    const CarConfig config = SelectedCarConfig();
    if (!car || !config.IsValid())
        return false;
    if (!(config.CarColor == car->BodyColor) || !(config.WheelColor == car->WheelsColor))
        return true;
    // Every slot counts, the last one too.
    const auto& stored = config.Decals();
    // Stops at the end of the shorter list, so neither is read past its end.
    for (std::size_t i = 0; i < car->Decals.size() && i < stored.size(); ++i) {
        if (!(stored[i] == car->Decals[i]))
            return true;
    }
    return false;
}

// Tells focus on a colour cell inside the palette from focus on the palette as a whole. Back uses
// this to step out one level at a time.
bool Paint_UI::PaletteCellSelected() const {
    const ColorPalette_UI* palette = ColorPaletteUI.Get();
    const ColorItem_UI* cell = palette ? palette->SelectedColorItem.Get() : nullptr;
    return cell && cell->Toggle && IsSelection(cell->Toggle);
}

void Paint_UI::Apply(std::function<void(bool)> onCompleteAction) {
    // Pressing apply while the palette as a whole is focused moves into its selected cell and
    // saves nothing. A call with a callback comes from the leave dialog and skips this, so it goes
    // on to the save.
    if (!onCompleteAction && IsSelection(PaletteSelectable)) {
        const ColorPalette_UI* palette = ColorPaletteUI.Get();
        const ColorItem_UI* cell = palette ? palette->SelectedColorItem.Get() : nullptr;
        if (cell && cell->Toggle)
            cell->Toggle->Select();
        return;
    }
    // HasChanges is false without a car, so passing this check also guarantees that the car
    // pointer used below is not null.
    if (!HasChanges() || !InstanceSDK::CarConfigs)
        return;
    const CarController* car = SelectedCarController();
    CarConfig config = SelectedCarConfig();
    // Body, wheels and decals are all copied from the car, so one save covers everything
    // HasChanges compares.
    config.CarColor = car->BodyColor;
    config.WheelColor = car->WheelsColor;
    config.SetDecals(car->Decals);
    InstanceSDK::CarConfigs->SaveConfig(config, std::move(onCompleteAction));
    PlayChooseSound();
}

// Back works in stages. From a colour cell it returns to the palette; with nothing unsaved it
// leaves the window; otherwise it asks, and the answer either drops the changes or saves them
// before leaving.
std::function<void()> Paint_UI::OnBackAction() {
    const Engine::Handle<Paint_UI> self = this;
    return [self] {
        Paint_UI* w = self.Get();
        if (!w)
            return;
        if (w->PaletteCellSelected()) {
            if (w->PaletteSelectable)
                w->PaletteSelectable->Select();
            w->PlaySelectSound();
            return;
        }
        if (!w->HasChanges()) {
            WindowsController::Back(true);
            return;
        }
        MessageBox::ShowYesNo(
            LC::T("confchn"), LC::T("confchntxt"),
            [] {
                // Previews were painted on the car itself, so dropping them means repainting it
                // from the saved config before going back.
                if (CarController* car = SelectedCarController())
                    car->SetColors(SelectedCarConfig());
                WindowsController::Back(true);
            },
            [self] {
                if (Paint_UI* window = self.Get())
                    window->Apply([self](bool) {
                        Paint_UI* done = self.Get();
                        // The save reports back through a callback, and by then the window may be
                        // closed or gone. Going back without this check could then close a
                        // different window.
                        if (done && done->IsActive())
                            WindowsController::Back(true);
                    });
            },
            false);
    };
}

// Limits the focus sound to one per 0.1 seconds. If it plays at 2.00, a press at 2.05 is silent
// and one at 2.12 sounds again, since silent presses do not move the stored time.
void Paint_UI::ArrowSound() {
    const float now = Engine::Time::TimeSinceStart();
    if (now - SelectSelectableTime <= ArrowSoundSeconds)
        return;
    const ColorPalette_UI* palette = ColorPaletteUI.Get();
    const bool onControl = IsSelection(GlossSlider) || IsSelection(MetallicSlider) ||
                           (palette && IsSelection(palette->ColorRangeSlider)) ||
                           IsSelection(SelectDecalButton) || IsSelection(PaletteSelectable);
    if (!onControl)
        return;
    FMODExtentions::PlayOneShot(SelectSelectableReference, 1.0f);
    SelectSelectableTime = now;
}

void Paint_UI::OnUpArrow(const Engine::InputActionContext& context) {
    // The base handler runs first, so ArrowSound checks the focus as it stands after that handler.
    NavigationWindow::OnUpArrow(context);
    ArrowSound();
}

void Paint_UI::OnDownArrow(const Engine::InputActionContext& context) {
    NavigationWindow::OnDownArrow(context);
    ArrowSound();
}

// Rewires up and down between the controls for the four combinations of visible palette and decal
// button, so focus is not sent to a hidden one. Links not named here keep their present targets.
void Paint_UI::UpdateNavigations() {
    ColorPalette_UI* palette = ColorPaletteUI.Get();
    Engine::Slider* hue = palette ? palette->ColorRangeSlider.Get() : nullptr;
    const bool paletteShown = palette && palette->GetGameObject().ActiveInHierarchy();
    const bool buttonShown = SelectDecalButton && SelectDecalButton->GetGameObject().ActiveSelf();
    Engine::Selectable* button = SelectDecalButton.Get();
    Engine::Selectable* container = PaletteSelectable.Get();
    // Reads the control's navigation, changes the one chosen direction and writes it back, so its
    // other directions survive. A missing control is skipped, and a null target clears the link.
    auto link = [](Engine::Selectable* control, auto member, Engine::Selectable* target) {
        if (!control)
            return;
        Engine::Navigation navigation = control->Navigation();
        navigation.*member = target;
        control->SetNavigation(navigation);
    };
    using N = Engine::Navigation;
    Engine::Selectable* gloss = GlossSlider.Get();
    Engine::Selectable* metallic = MetallicSlider.Get();
    if (paletteShown && buttonShown) {
        // The decal button sits between the hue slider and gloss: down from hue reaches the
        // button, up from gloss reaches it too, and up from the button returns to hue.
        link(gloss, &N::SelectOnUp, button);
        link(hue, &N::SelectOnDown, button);
        link(metallic, &N::SelectOnDown, container);
        link(button, &N::SelectOnUp, hue);
    } else if (paletteShown) {
        // Without the button, hue and gloss are joined directly.
        link(gloss, &N::SelectOnUp, hue);
        link(hue, &N::SelectOnDown, gloss);
        link(metallic, &N::SelectOnDown, container);
    } else if (buttonShown) {
        // Without the palette, the button and metallic link to each other, so up from the button
        // wraps round to the last slider.
        link(gloss, &N::SelectOnUp, button);
        link(metallic, &N::SelectOnDown, button);
        link(button, &N::SelectOnUp, metallic);
    } else {
        // Only the two sliders are left, so up from gloss and down from metallic wrap to each
        // other.
        link(gloss, &N::SelectOnUp, metallic);
        link(metallic, &N::SelectOnDown, gloss);
    }
}

}  // namespace Tarvik
