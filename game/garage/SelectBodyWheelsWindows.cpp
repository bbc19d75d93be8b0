/*
 * Fills the body and wheel lists from the shown car's description and keeps three things in step:
 * the tile, the part on the car and the index stored in the car's configuration. A rebuild marks
 * and selects the stored part, selecting puts a part on the car, and saving reads the part back
 * from the car rather than from the tile. An unsaved change is therefore a difference between car
 * and configuration. Switching a window off applies the stored part again.
 */
#include "game/garage/SelectBodyWheelsWindows.h"

#include "game/Balance/CarDescription.h"
#include "game/Balance/PartDescriptions.h"
#include "game/core/ArrayExtensions.h"
#include "game/progress/InstanceSDK.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/CarController.h"

#include <fmt/format.h>
#include <algorithm>

namespace Tarvik {

namespace {

// Gives 0 for a template without a rect; FitStrip then counts the gaps alone.
float TemplateWidth(const PartItem_UI& templateTile) {
    const auto* rect = templateTile.GetGameObject().GetComponent<Engine::RectTransform>();
    return rect ? rect->Size().x : 0.0f;
}

}  // namespace

// Offsets the tile from the template's own position by whole steps of tile width plus gap. With a
// width of 200 and a gap of 10, index 0 lies on the template and index 2 lies 420 to its right.
void PlaceInStrip(const PartItem_UI& templateTile, PartItem_UI& tile, int index, int space) {
    const auto* from = templateTile.GetGameObject().GetComponent<Engine::RectTransform>();
    auto* to = tile.GetGameObject().GetComponent<Engine::RectTransform>();
    if (!from || !to)
        return;
    const float step = TemplateWidth(templateTile) + static_cast<float>(space);
    to->SetAnchoredPosition(from->AnchoredPosition() + Engine::Vector2{step * static_cast<float>(index), 0});
}

// Adds one gap more than there are tiles: with a width of 200 and a gap of 10, three tiles give
// 210 * 3 + 10 = 640, and an empty list still gives 10.
void FitStrip(Engine::RectTransform* holder, const PartItem_UI& templateTile, int shown, int space) {
    if (!holder)
        return;
    const float step = TemplateWidth(templateTile) + static_cast<float>(space);
    holder->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal,
                                      step * static_cast<float>(shown) + static_cast<float>(space));
}

// Body kits.

int SelectBodyWindow::SelectedBodyIndex() const {
    const CarController* car = SelectedCarController();
    if (!car)
        return -1;
    // Searches for the part worn now, so the result follows the preview and not the configuration.
    // A worn body that is not in the list also gives -1.
    for (std::size_t i = 0; i < car->BodyParts.size(); ++i) {
        if (car->BodyParts[i] == car->SelectedBody)
            return static_cast<int>(i);
    }
    return -1;
}

// Gives each body a tile in the order of Bodies without skipping one; SelectPart relies on that
// order to turn a tile back into an index.
void SelectBodyWindow::UpdateData() {
    HideAllItems();
    const CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    PartItem_UI* wanted = nullptr;
    int shown = 0;
    if (car) {
        for (std::size_t i = 0; i < car->Bodies.size(); ++i) {
            // The body lives inside its car's description: share that ownership.
            std::shared_ptr<const IUnlockable> body(car, &car->Bodies[i]);
            // Captions count from 1, so the body at index 0 is numbered 1.
            PartItem_UI* tile = InitItem(body, nullptr, NameID, fmt::format(" {0}", i + 1), true);
            if (!tile)
                break;
            if (car->Bodies[i].PartIcon.HasAsset())
                tile->SetSpriteAssetRef(car->Bodies[i].PartIcon);
            if (PartItem_UI* templateTile = PartItemRef.Get())
                PlaceInStrip(*templateTile, *tile, static_cast<int>(i), SpaceBetweenParts);
            // Mark and selection both come from the stored index, so a rebuild returns to the
            // stored body even if another was being previewed. If no body matches, `wanted` stays
            // empty and FallbackItem chooses.
            const bool chosen = static_cast<int>(i) == config.BodyPartsIndex;
            tile->SetChosen(chosen);
            if (chosen)
                wanted = tile;
            ++shown;
        }
    }
    if (PartItem_UI* templateTile = PartItemRef.Get())
        FitStrip(PartsHolderRect.Get(), *templateTile, shown, SpaceBetweenParts);
    SelectItem(FallbackItem(wanted));
}

// The tile's place in the pool is the body index. The buttons come last, so they are set up with
// the new body already on the car.
void SelectBodyWindow::SelectPart(PartItem_UI* item) {
    if (CarController* car = SelectedCarController())
        car->SetBodyPart(IndexOf(item));
    InitGeneralButtons();
}

bool SelectBodyWindow::HasChanges() const {
    return SelectedCarController() && SelectedCarConfig().BodyPartsIndex != SelectedBodyIndex();
}

void SelectBodyWindow::SveInConfig(std::function<void(bool)> onCompleteAction) {
    if (!InstanceSDK::CarConfigs)
        return;
    // A caller that passes no callback gets the window's own completion, which rebuilds the list
    // so that the chosen mark moves to the new body.
    if (!onCompleteAction)
        onCompleteAction = RefreshAfterSave();
    CarConfig config = SelectedCarConfig();
    config.BodyPartsIndex = SelectedBodyIndex();
    InstanceSDK::CarConfigs->SaveConfig(config, std::move(onCompleteAction));
}

// After an unsaved preview this brings the old body back; after a successful save the stored index
// is already the worn one.
void SelectBodyWindow::OnDisable() {
    PartWindow_Base::OnDisable();
    CarController* car = SelectedCarController();
    const CarConfig config = SelectedCarConfig();
    if (car && config.IsValid())
        car->SetBodyPart(config.BodyPartsIndex);
}

// Wheels.

std::shared_ptr<WheelDescription> SelectWheelsWindow::SelectedWheels() const {
    const CarController* car = SelectedCarController();
    return car ? car->SelectedWheels : nullptr;
}

void SelectWheelsWindow::UpdateData() {
    HideAllItems();
    // Pool tiles are used again, so an entry left here could tie a tile to a wheel of the previous
    // list.
    ItemWheels.clear();
    const CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    PartItem_UI* wanted = nullptr;
    if (car) {
        const auto& wheels = car->GetAllWheels();
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            const std::shared_ptr<WheelDescription>& wheel = wheels[i];
            // A null entry gets no tile but still uses up its index. With the second of three
            // wheels null, the tiles are numbered 1 and 3, and the latter stands for stored index
            // 2.
            if (!wheel)
                continue;
            PartItem_UI* tile = InitItem(wheel, nullptr, NameID, fmt::format(" {0}", i + 1), true);
            if (!tile)
                break;
            if (wheel->PartIcon.HasAsset())
                tile->SetSpriteAssetRef(wheel->PartIcon);
            ItemWheels[tile->Id()] = wheel;
            const bool chosen = static_cast<int>(i) == config.SelectedWheelsIndex;
            tile->SetChosen(chosen);
            if (chosen)
                wanted = tile;
        }
    }
    SelectItem(FallbackItem(wanted));
}

// Looks the wheel up by tile, because skipped null entries make pool position and wheel index
// differ. An unknown tile leaves the car as it is.
void SelectWheelsWindow::SelectPart(PartItem_UI* item) {
    const auto found = item ? ItemWheels.find(item->Id()) : ItemWheels.end();
    CarController* car = SelectedCarController();
    if (car && found != ItemWheels.end())
        car->SetWheelPart(found->second);
    InitGeneralButtons();
}

bool SelectWheelsWindow::HasChanges() const {
    if (!SelectedCarController())
        return false;
    // Compares which description object is used, not indexes.
    return SelectedCarConfig().GetSelectedWheels() != SelectedWheels();
}

void SelectWheelsWindow::SveInConfig(std::function<void(bool)> onCompleteAction) {
    if (!InstanceSDK::CarConfigs)
        return;
    if (!onCompleteAction)
        onCompleteAction = RefreshAfterSave();
    CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    // The position counts null entries too, as the comparison in UpdateData does. It stays -1 when
    // the worn wheels are not in the car's list.
    int index = -1;
    if (car) {
        const auto& wheels = car->GetAllWheels();
        const auto found = std::find(wheels.begin(), wheels.end(), SelectedWheels());
        if (found != wheels.end())
            index = static_cast<int>(found - wheels.begin());
    }
    config.SelectedWheelsIndex = index;
    InstanceSDK::CarConfigs->SaveConfig(config, std::move(onCompleteAction));
}

void SelectWheelsWindow::OnDisable() {
    PartWindow_Base::OnDisable();
    CarController* car = SelectedCarController();
    const CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> description = config.CarDescription();
    // The stored index can be -1, as SveInConfig shows, so the list is not indexed directly.
    if (car && description)
        car->SetWheelPart(ArrayExtensions::GetSafe(description->GetAllWheels(), config.SelectedWheelsIndex));
}

}  // namespace Tarvik
