/*
 * Fills, highlights and reads pointer input for one tile of a garage list. Init stores the
 * unlockable and sets the labels and icon; availability and price are worked out on demand against
 * the car now selected in the main menu, so they can change without a new Init. Pointer input
 * turns into Select or OnClickAction, and the owner of the list learns of both through the events.
 * The Selected flag ties these together: it decides whether a press selects or starts a click.
 * Icons may arrive late, so a request counter tells which load still counts.
 */
#include "game/garage/PartItem_UI.h"

#include "engine/animation/Tween.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Time.h"
#include "engine/ui/UiTweens.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/VisualSettings.h"
#include "game/core/OtherExtentions.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/MainMenuController.h"

#include <fmt/format.h>

namespace Tarvik {

namespace {

constexpr float BackgroundFadeSeconds = 0.15f;
constexpr float IconScaleSeconds = 0.3f;
constexpr float ClickSeconds = 0.5f;
// Squared, so OnPointerUp needs no square root: the pointer may slide about 3.16 units. A move of
// (3, 0) gives 9 and still clicks, (3, 1) gives 10 and does not.
constexpr float ClickSquaredDistance = 10;

void SetAlpha(Engine::Image& image, float alpha) {
    Engine::Color color = image.Color();
    color.a = alpha;
    image.SetColor(color);
}

}  // namespace

// Without a main menu the result is a default CarConfig, and SelectedCarDescription then works
// from that default.
CarConfig PartItem_UI::SelectedCarConfig() {
    const MainMenuController* menu = MainMenuController::Instance();
    return menu ? menu->SelectedCarConfig : CarConfig{};
}

std::shared_ptr<CarDescription> PartItem_UI::SelectedCarDescription() {
    return SelectedCarConfig().CarDescription();
}

// Looks the component up on first use and keeps the handle; as long as none was found, the next
// call looks again.
Engine::RectTransform* PartItem_UI::RectTR() {
    if (!rect_)
        rect_ = GetGameObject().GetComponent<Engine::RectTransform>();
    return rect_.Get();
}

// A tile without an unlockable counts as not available, which is why InitGeneralButtons in
// PartWindow_Base tests Unlockable as well.
bool PartItem_UI::IsAvailable() const {
    if (!Unlockable)
        return false;
    return OtherExtentions::IsAvailable(*Unlockable, SelectedCarConfig());
}

std::int32_t PartItem_UI::Price() const {
    if (!Unlockable)
        return 0;
    // Such an item is priced per car, so the result depends on the car selected at the time of the
    // call.
    if (Unlockable->UniqueForCars()) {
        const std::shared_ptr<CarDescription> car = SelectedCarDescription();
        return Unlockable->GetUnlockConfig().GetPriceForCar(car.get());
    }
    return Unlockable->GetUnlockConfig().Price;
}

void PartItem_UI::Init(std::shared_ptr<const IUnlockable> unlockable,
                       std::shared_ptr<Engine::Texture2D> partIcon, std::string_view partNameID,
                       std::string_view additionalPartName, bool interactable) {
    if (unlockable) {
        // Stored before the price label is set up, because IsAvailable and Price read the member,
        // not the parameter.
        Unlockable = std::move(unlockable);
        if (Engine::TextLabel* price = PriceText.Get()) {
            if (IsAvailable()) {
                price->GetGameObject().SetActive(false);
            } else {
                price->GetGameObject().SetActive(true);
                const std::int32_t cost = Price();
                price->SetText(fmt::format("${0}", cost));
                const auto& visual = B::VisualSettings();
                // Money equal to the cost is enough: at a cost of 500, a balance of 500 gives the
                // positive colour and 499 the negative one.
                price->SetColor(InstanceSDK::Money < cost ? visual.NegativeColor : visual.PositiveColor);
            }
        }
    }
    Interactable = interactable;
    if (Engine::GameObject* overlay = NotInteractableObject.Get())
        overlay->SetActive(!interactable);
    if (partIcon) {
        ++iconRequest_;  // a pending asynchronous icon is no longer wanted
        if (Engine::Image* icon = PartIcon.Get())
            icon->Sprite = std::move(partIcon);
    }
    if (!partNameID.empty()) {
        if (LocalizationTMPro* name = PartNameText.Get()) {
            name->AdditionalString = std::string(additionalPartName);
            name->SetID(partNameID);
        }
        // This label shows the id as it stands, untranslated and without the suffix.
        if (Engine::TextLabel* raw = PartNameTextWithoutLC.Get())
            raw->SetText(std::string(partNameID));
    } else if (!additionalPartName.empty()) {
        if (LocalizationTMPro* name = PartNameText.Get())
            name->SetAdditionalString(additionalPartName);
    }
}

void PartItem_UI::SetSpriteAssetRef(const SpriteAssetRef& icon) {
    // Identifies this load. A later icon raises the counter, so if loads 4 and 5 were started, a
    // late result of 4 no longer matches.
    const std::uint64_t request = ++iconRequest_;
    iconRef_ = icon;
    const Engine::Handle<PartItem_UI> self = this;
    const std::string address = icon.Asset();
    using IconLoad = Engine::Operation<std::shared_ptr<Engine::Texture2D>>;
    iconRef_.Load().OnCompleted(*this, [self, request, address](const IconLoad& load) {
        PartItem_UI* tile = self.Get();
        if (!tile || tile->iconRequest_ != request)
            return;
        std::shared_ptr<Engine::Texture2D> sprite = load.Result();
        // A failed load is logged and leaves the picture the tile already had.
        if (!sprite) {
            Engine::Log::Error("Icon [{0}] could not be loaded", address);
            return;
        }
        if (Engine::Image* image = tile->PartIcon.Get())
            image->Sprite = std::move(sprite);
    });
}

void PartItem_UI::ShowSelection(bool selected) {
    const float alpha = selected ? 1.0f : 0.0f;
    const float scale = selected ? SelectedScale : NormalScale;
    Engine::Image* background = SelectedBackground.Get();
    Engine::Image* icon = PartIcon.Get();
    if (GetGameObject().ActiveInHierarchy()) {
        if (background) {
            // When the selection flips quickly an earlier fade may still be running; without the
            // kill both would write the alpha.
            Engine::Tweens::Kill(*background);
            Engine::UiTweens::Alpha(*background, alpha, BackgroundFadeSeconds).SetUnscaled();
        }
        if (ChangeScale && icon) {
            Engine::Tweens::Kill(icon->GetTransform());
            Engine::Tweens::Scale(icon->GetTransform(), scale, IconScaleSeconds);
        }
        return;
    }
    // A hidden tile takes the end state at once instead of starting an animation.
    if (background)
        SetAlpha(*background, alpha);
    if (ChangeScale && icon)
        icon->GetTransform().SetLocalScale({scale, scale, scale});
}

void PartItem_UI::Select() {
    if (!Interactable)
        return;
    // Selecting a selected tile sends no second event and just refreshes the highlight. Listeners
    // run while Selected is still false.
    if (!Selected) {
        OnSelectAction.SafeInvoke(this);
        Selected = true;
    }
    ShowSelection(true);
}

// Does not test Selected, so the event also fires for a tile that was not selected.
// PartWindow_Base calls this on the other shown tiles at each change, so listeners must bear
// repeats.
void PartItem_UI::Deselect() {
    OnDeSelectAction.SafeInvoke();
    Selected = false;
    ShowSelection(false);
}

// Also drops the listeners that PartWindow_Base::InitItem adds when it creates a tile. They are
// not added again on reuse, so a cleared tile no longer reports to its window.
void PartItem_UI::ClearActions() {
    OnClickAction.Clear();
    OnSelectAction.Clear();
    OnDeSelectAction.Clear();
}

void PartItem_UI::SetChosen(bool chosen) {
    if (Engine::GameObject* mark = ChoosenObject.Get())
        mark->SetActive(chosen);
}

void PartItem_UI::OnPointerDown(Engine::PointerEventData& eventData) {
    if (!Interactable)
        return;
    // On desktops hovering has normally selected the tile already, so there the first press gets
    // past this check and can become a click.
    if (!Selected) {
        Select();
        return;
    }
    PointerDownTime = Engine::Time::TimeSinceLevelLoad();
    DonwPos = eventData.Position;
}

void PartItem_UI::OnPointerUp(Engine::PointerEventData& eventData) {
    if (!Interactable || !Selected)
        return;
    const float held = Engine::Time::TimeSinceLevelLoad() - PointerDownTime;
    const Engine::Vector2 moved = eventData.Position - DonwPos;
    // A press of half a second or longer, a drag, or a pointer that slid too far is no click.
    if (held < ClickSeconds && !eventData.IsDragging &&
        moved.x * moved.x + moved.y * moved.y < ClickSquaredDistance)
        OnClickAction.SafeInvoke();
}

void PartItem_UI::OnPointerEnter(Engine::PointerEventData&) {
    if (!Interactable || Engine::SystemInfo::IsMobile() || Selected)
        return;
    Select();
}

// A hidden tile comes back unselected when the window reuses it. No deselect event is sent here.
// The fade is killed first, or it could overwrite the alpha set below.
void PartItem_UI::OnDisable() {
    Selected = false;
    if (Engine::Image* background = SelectedBackground.Get()) {
        Engine::Tweens::Kill(*background);
        SetAlpha(*background, 0);
    }
}

void PartItem_UI::OnDestroy() {
    // Makes the number held by a pending load stale, so its result is ignored.
    ++iconRequest_;
}

void SetAnchorsKeepOffsets(Engine::RectTransform& rect, Engine::Vector2 anchorMin,
                           Engine::Vector2 anchorMax) {
    // Both offsets are read before either anchor changes and written back after both, so it does
    // not matter what moving an anchor does to them.
    const Engine::Vector2 offsetMin = rect.OffsetMin();
    const Engine::Vector2 offsetMax = rect.OffsetMax();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

// The value is not clamped here. At 0.25 the handle stands a quarter of the way across its parent,
// and the fill reaches from its own left anchor to the same line.
void SettingCarItem_UI::ChangeValue(float value) {
    if (Engine::RectTransform* handle = Handle.Get())
        SetAnchorsKeepOffsets(*handle, {value, 0}, {value, 1});
    if (Engine::RectTransform* fill = FillArea.Get())
        SetAnchorsKeepOffsets(*fill, fill->AnchorMin(), {value, 1});
}

}  // namespace Tarvik
