/*
 * Decides what a player can do on entering the garage and drives two self-contained widgets.
 * Opening the window reads the menu's selected car, then sets the navigation, the buttons and
 * possibly a message to match. The part tile is filled by Init, which must come before UpdateData
 * because the latter looks up the car's level by the tag Init stored. The percent slider keeps one
 * selected flag, which decides when it expands or collapses, and reports its value through
 * OnValue.
 */
#include "game/garage/GarageMainWindow.h"

#include "engine/animation/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/core/MathExtentions.h"
#include "game/garage/UpgradeWindows.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/windows/MessageBox.h"

#include <fmt/format.h>

namespace Tarvik {

namespace {

constexpr float BackgroundFadeSeconds = 0.15f;

// Without a menu controller this yields a default config, so callers need no null check of their
// own.
CarConfig MenuConfig() {
    const MainMenuController* menu = MainMenuController::Instance();
    return menu ? menu->SelectedCarConfig : CarConfig{};
}

void SetAlpha(Engine::Graphic& graphic, float alpha) {
    Engine::Color color = graphic.Color();
    color.a = alpha;
    graphic.SetColor(color);
}

}  // namespace

void GarageMainWindow::Awake() {
    AnimatedCodeWindow::Awake();
    // Keeps the links the scene gave the button. Open clears some of them when there is no car and
    // needs this copy to put them back later.
    if (Engine::Button* button = SelectCarButton.Get())
        SelectCarNavigation = button->Navigation();
}

void GarageMainWindow::Open(OpenCloseType type) {
    AnimatedCodeWindow::Open(type);
    Engine::Button* carButton = SelectCarButton.Get();
    const bool hasCar = MenuConfig().IsValid();
    if (hasCar) {
        if (carButton)
            carButton->SetNavigation(SelectCarNavigation);
        SelectLastSelectedObject();
    } else if (carButton) {
        // Works on a copy so the stored links stay whole. Only up and down are cleared, since they
        // could lead to buttons that are disabled below; left and right stay as the scene set
        // them.
        Engine::Navigation navigation = SelectCarNavigation;
        navigation.SelectOnUp = {};
        navigation.SelectOnDown = {};
        carButton->SetNavigation(navigation);
    }
    for (const Engine::Handle<Engine::Button>& button : InteractableButtons) {
        if (button)
            button->SetInteractable(hasCar);
    }
    if (hasCar)
        return;
    // The message is for a player with no money who has not seen it yet. Otherwise focus goes to
    // the car button, the one control left to use.
    if (InstanceSDK::Money != 0 || NeedfirstwinShown) {
        if (carButton)
            carButton->Select();
        return;
    }
    MessageBox::ShowOnlyCancel(LC::T("nomoney"), LC::T("needfirstwin"));
    NeedfirstwinShown = true;
}

// Technical-part tile.

void CarPartItem_UI::Init(TechTag tag) {
    TechInfo = B::VisualSettings().GetTechPartInfo(tag);
    if (LocalizationTMPro* name = PartNameText.Get())
        name->SetID(ToString(tag));
    if (Engine::Image* icon = PartIcon.Get()) {
        const std::shared_ptr<Engine::Texture2D>& sprite = TechInfo.Icon.Result();
        // If no icon texture is available, the sprite already on the image stays.
        if (sprite)
            icon->Sprite = sprite;
    }
}

// Ordinary parts light the one pip whose position equals the installed step. The drive type works
// differently: the car's own list sets how many pips show, and the tile is hidden when there is no
// choice to make.
void CarPartItem_UI::UpdateData() {
    const CarConfig config = MenuConfig();
    const TechTag tag = TechInfo.PartTag;
    if (tag != TechTag::driveType) {
        const int step = config.GetTechnicalPartsIndex(tag);
        for (std::size_t i = 0; i < LevelIcons.size(); ++i) {
            // A step outside the pip range matches no pip, so all of them take the inactive
            // colour.
            if (Engine::Image* pip = LevelIcons[i].Get())
                pip->SetColor(static_cast<int>(i) == step ? ActiveLevelColor : DisactiveLevelColor);
        }
        return;
    }
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    const int count =
        car && car->TechnicalParts ? static_cast<int>(car->TechnicalParts->DriveTypes.size()) : 0;
    // Set on every call, not just to hide, so a tile hidden for one car comes back for the next
    // car with several drive types.
    GetGameObject().SetActive(count > 1);
    if (count <= 1)
        return;
    // An index the list lacks (missing or hand-edited) reads as the first drive type, for icon and pips.
    int index = config.GetTechnicalPartsLevel(TechTag::driveType);
    if (index < 0 || index >= count)
        index = 0;
    if (const auto drive = StoredDriveType(*car, index)) {
        const std::shared_ptr<Engine::Texture2D>& sprite = drive->DriveTypeIcon.Result();
        if (Engine::Image* icon = PartIcon.Get(); icon && sprite)
            icon->Sprite = sprite;
    }
    for (std::size_t i = 0; i < LevelIcons.size(); ++i) {
        Engine::Image* pip = LevelIcons[i].Get();
        if (!pip)
            continue;
        // With 3 drive types and a stored index of 7, the index becomes 0: pips 0 to 2 are shown,
        // pip 0 is lit, and pips 3 and 4 are hidden.
        pip->GetGameObject().SetActive(static_cast<int>(i) < count);
        pip->SetColor(static_cast<int>(i) == index ? ActiveLevelColor : DisactiveLevelColor);
    }
}

void CarPartItem_UI::Select() {
    OnSelectAction.SafeInvoke();
    Selected = true;
    if (Engine::Image* background = SelectedBackground.Get()) {
        // A fade still running from Deselect would pull the alpha the other way, so it is stopped
        // first.
        Engine::Tweens::Kill(*background);
        Engine::UiTweens::Alpha(*background, 1, BackgroundFadeSeconds).SetUnscaled();
    }
}

void CarPartItem_UI::Deselect() {
    OnDeSelectAction.SafeInvoke();
    Selected = false;
    if (Engine::Image* background = SelectedBackground.Get()) {
        Engine::Tweens::Kill(*background);
        Engine::UiTweens::Alpha(*background, 0, BackgroundFadeSeconds).SetUnscaled();
    }
}

// Hovering selects the tile, but nothing in this class deselects it when the pointer leaves; the
// owner has to call Deselect.
void CarPartItem_UI::OnPointerEnter(Engine::PointerEventData&) {
    Select();
}

void CarPartItem_UI::OnPointerClick(Engine::PointerEventData&) {
    OnClickAction.SafeInvoke();
}

// Expanding percent slider.

void CarSettingsSlider::Awake() {
    Slider = GetGameObject().GetComponentInChildren<Engine::Slider>(true);
    if (Engine::Slider* slider = Slider.Get()) {
        Engine::Navigation none;
        // Takes the inner slider out of directional navigation; SelectNextValue and
        // SelectPrevValue step its value instead.
        none.Mode = Engine::NavigationMode::None;
        slider->SetNavigation(none);
        const Engine::Handle<CarSettingsSlider> self = this;
        slider->OnValueChanged.Add(*this, [self](float value) {
            if (CarSettingsSlider* item = self.Get())
                item->OnValue(value);
        });
    }
    rect_ = GetGameObject().GetComponent<Engine::RectTransform>();
    // Called directly because selected_ starts false, so SetSelected(false) would return early and
    // leave the item in its scene layout.
    Deselect();
}

void CarSettingsSlider::SetSelected(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    if (selected)
        Select();
    else
        Deselect();
}

void CarSettingsSlider::Select() {
    if (Slider)
        Slider->SetInteractable(true);
    // Tweens are used only while the item is active in the hierarchy. Otherwise size and alpha
    // jump straight to their end values.
    const bool active = GetGameObject().ActiveInHierarchy();
    Engine::RectTransform* rect = rect_.Get();
    if (rect) {
        if (active)
            Engine::UiTweens::SizeDelta(*rect, {rect->SizeDelta().x, SelectedSize}, AnimationDuration);
        else
            rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, SelectedSize);
    }
    for (const Engine::Handle<Engine::Graphic>& handle : ShowHideGraphics) {
        Engine::Graphic* graphic = handle.Get();
        if (!graphic)
            continue;
        graphic->GetGameObject().SetActive(true);
        if (active) {
            // Also stops a fade-out begun by Deselect, whose completion would switch this graphic
            // off again.
            Engine::Tweens::Kill(*graphic);
            Engine::UiTweens::Alpha(*graphic, 1, AnimationDuration);
        } else {
            SetAlpha(*graphic, 1);
        }
    }
}

void CarSettingsSlider::Deselect() {
    if (Slider)
        Slider->SetInteractable(false);
    const bool active = GetGameObject().ActiveInHierarchy();
    Engine::RectTransform* rect = rect_.Get();
    if (rect) {
        if (active)
            Engine::UiTweens::SizeDelta(*rect, {rect->SizeDelta().x, DeselectedSize}, AnimationDuration);
        else
            rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, DeselectedSize);
    }
    for (const Engine::Handle<Engine::Graphic>& handle : ShowHideGraphics) {
        Engine::Graphic* graphic = handle.Get();
        if (!graphic)
            continue;
        if (active) {
            Engine::Tweens::Kill(*graphic);
            const Engine::Handle<Engine::Graphic> target = graphic;
            // The object is switched off only when the fade ends, so the fade stays visible. The
            // handle covers a graphic destroyed in the meantime.
            Engine::UiTweens::Alpha(*graphic, 0, AnimationDuration).OnComplete([target] {
                if (Engine::Graphic* g = target.Get())
                    g->GetGameObject().SetActive(false);
            });
        } else {
            SetAlpha(*graphic, 0);
            graphic->GetGameObject().SetActive(false);
        }
    }
}

void CarSettingsSlider::OnValue(float value) {
    Value = value;
    // Rounded rather than cut, so a float just below a whole percent still reads properly: 0.35
    // shows as "35%".
    if (Engine::TextLabel* text = ValueText.Get())
        text->SetText(fmt::format("{0}%", MathExtentions::RoundToInt(value * 100.0f)));
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    if (!events)
        return;
    const Engine::GameObject* current = events->CurrentSelectedGameObject();
    // A value change expands the item if its slider has the UI focus or if nothing has. When
    // another control is focused, only the value and its text change.
    const bool onSlider = !current || (Slider && current == &Slider->GetGameObject());
    if (onSlider && !selected_) {
        selected_ = true;
        Select();
    }
}

// Goes through the slider, whose change event updates Value and the text: with a step of 0.05,
// 0.50 becomes 0.55 and shows "55%".
void CarSettingsSlider::SelectNextValue() {
    if (Slider)
        Slider->SetValue(Slider->Value() + Step);
}

void CarSettingsSlider::SelectPrevValue() {
    if (Slider)
        Slider->SetValue(Slider->Value() - Step);
}

void CarSettingsSlider::OnPointerClick(Engine::PointerEventData&) {
    Select();
}

}  // namespace Tarvik
