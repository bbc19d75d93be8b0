/*
 * Lists the cars and runs the preview through the main menu: selecting a tile makes its car the
 * menu's temporary car, and a change exists while that car's name differs from the selected one's.
 * The buttons and the way back both depend on this comparison and on whether the tile's car is
 * available. Saving here means making the car the selected one, and it reports success at once
 * instead of waiting for a file. Closing the window drops the temporary car.
 */
#include "game/garage/SelectCarWindow.h"

#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"

namespace Tarvik {

std::shared_ptr<CarDescription> SelectCarWindow::TempCarDescription() {
    const MainMenuController* menu = MainMenuController::Instance();
    return menu ? menu->TempCarDescription() : nullptr;
}

// The map is refilled by each rebuild, so a tile that stands for no car in the current list gives
// null.
std::shared_ptr<CarDescription> SelectCarWindow::CarOf(const PartItem_UI* item) const {
    if (!item)
        return nullptr;
    const auto found = InitedCarsKV.find(item->Id());
    return found == InitedCarsKV.end() ? nullptr : found->second;
}

void SelectCarWindow::UpdateData() {
    HideAllItems();
    InitedCarsKV.clear();
    if (!InstanceSDK::CarConfigs) {
        SelectItem(nullptr);
        return;
    }
    const CarConfig selected = SelectedCarConfig();
    const std::shared_ptr<CarDescription> temp = TempCarDescription();
    // A preview already under way wins over the selected car, so a rebuild stays on the car being
    // looked at.
    const std::string& wantedName = temp ? temp->CarName : selected.CarName;
    const std::shared_ptr<CarDescription> selectedCar = selected.CarDescription();
    PartItem_UI* wanted = nullptr;
    for (const std::shared_ptr<CarDescription>& car : B::GameSettings().AvailableCars) {
        if (!car)
            continue;
        if (!TagsFilter.empty()) {
            // A car must have parts for every tag in the filter. With drift and race asked for, a
            // car with drift parts only is left out. Starting from false for a car without
            // TechnicalParts also keeps the loop from dereferencing null.
            bool fits = car->TechnicalParts != nullptr;
            for (VehicleTag tag : TagsFilter)
                fits = fits && car->TechnicalParts->HasPartsForType(tag);
            if (!fits)
                continue;
        }
        PartItem_UI* tile = InitItemWithSpriteAssetRef(car, car->CarIcon, car->CarName, {}, true);
        if (!tile)
            break;
        InitedCarsKV[tile->Id()] = car;
        // The first car with the wanted name is kept, should the name occur twice.
        if (!wanted && !wantedName.empty() && car->CarName == wantedName)
            wanted = tile;
        tile->SetChosen(car == selectedCar);
    }
    PartItem_UI* tile = FallbackItem(wanted);
    // Always preview the tile on opening, also when it is the one recorded: it may stand for another car now.
    if (tile && tile == SelectedItem.Get()) {
        tile->Select();
        SelectPart(tile);
    } else {
        SelectItem(tile);
    }
    UpdateChosenItems();
}

// Without a temporary car there is nothing to apply, so the answer is no.
bool SelectCarWindow::HasChanges() const {
    if (!InstanceSDK::ProgressIsLoaded() || !CurrentItem())
        return false;
    const std::shared_ptr<CarDescription> temp = TempCarDescription();
    return temp && temp->CarName != SelectedCarConfig().CarName;
}

void SelectCarWindow::SelectPart(PartItem_UI* item) {
    const std::shared_ptr<CarDescription> car = CarOf(item);
    MainMenuController* menu = MainMenuController::Instance();
    if (car && menu) {
        CarConfig config;
        // A car without a saved configuration is previewed with the empty one.
        if (!InstanceSDK::CarConfigs || !InstanceSDK::CarConfigs->TryGetConfig(car->CarName, config))
            config = CarConfig::Empty;
        menu->SeletcTempCarDescription(car, config);
    }
    // Must follow the preview: the buttons ask HasChanges, which reads the temporary car.
    InitGeneralButtons();
}

void SelectCarWindow::InitGeneralButtons() {
    PartItem_UI* item = CurrentItem();
    if (!item) {
        InitBackOnly();
        return;
    }
    // The button actions hold a handle and not `this`, so a press after the window is gone does
    // nothing.
    const Engine::Handle<SelectCarWindow> self = this;
    auto apply = [self] {
        if (SelectCarWindow* w = self.Get())
            w->Apply();
    };
    auto cancel = [self] {
        if (SelectCarWindow* w = self.Get())
            w->Cancel();
    };
    // An owned car, or the one already selected, gets "select"; only a different car that is not
    // available yet can get "buy" with its price.
    if (!HasChanges() || item->IsAvailable()) {
        GeneralButtons::Init("select", apply, "back", cancel, {}, {});
        return;
    }
    if (item->Unlockable && item->Unlockable->GetUnlockConfig().UnlockType == UnlockType::Price)
        GeneralButtons::InitWithPrice("buy", apply, "back", cancel, {}, {}, item->Price());
}

// Does nothing for a car that is not available, so a purchase has to be finished before this is
// called.
void SelectCarWindow::SveInConfig(std::function<void(bool)> onCompleteAction) {
    PartItem_UI* item = CurrentItem();
    const std::shared_ptr<CarDescription> car = CarOf(item);
    MainMenuController* menu = MainMenuController::Instance();
    if (!item || !car || !item->IsAvailable() || !menu || !InstanceSDK::CarConfigs)
        return;
    // An active chosen mark means this car is already the selected one; then neither the sound nor
    // the save of the previous car is needed.
    if (!item->ChoosenObject || !item->ChoosenObject->ActiveSelf()) {
        PlayChooseSound();
        // The previous car's file; a player without a car has none to write.
        const CarConfig previous = SelectedCarConfig();
        if (previous.IsValid())
            InstanceSDK::CarConfigs->SaveConfig(previous, {});
    }
    // From here on the selected car is the new one. The tile and the chosen marks are refreshed
    // after this because both read it.
    menu->SelectCar(InstanceSDK::CarConfigs->GetOrCreateConfig(car->CarName));
    item->Init(SelectedCarDescription(), nullptr, {}, {}, true);
    UpdateChosenItems();
    if (onCompleteAction)
        onCompleteAction(true);
    InitGeneralButtons();
}

// Moves the mark without a rebuild, so the selection stays where it is. With no selected car, no
// shown tile is marked.
void SelectCarWindow::UpdateChosenItems() {
    const std::shared_ptr<CarDescription> selected = SelectedCarDescription();
    for (const Engine::Handle<PartItem_UI>& item : PartItems) {
        if (item && item->IsShown())
            item->SetChosen(selected && CarOf(item.Get()) == selected);
    }
}

std::function<void()> SelectCarWindow::OnBackAction() {
    const Engine::Handle<SelectCarWindow> self = this;
    return [self] {
        SelectCarWindow* w = self.Get();
        if (!w)
            return;
        PartItem_UI* item = w->CurrentItem();
        // Four ways out: no change leaves at once, an owned car asks first, an affordable one is
        // offered for purchase, and one that costs too much leaves without a question.
        if (!w->HasChanges() || !item) {
            WindowsController::Back(true);
            return;
        }
        if (item->IsAvailable()) {
            // The first callback leaves without selecting the car; the second selects it and then
            // leaves.
            MessageBox::ShowYesNo(
                LC::T("confchn"), LC::T("confchntxt"), [] { WindowsController::Back(true); },
                [self] {
                    if (SelectCarWindow* window = self.Get()) {
                        window->SveInConfig({});
                        window->BackWhenIdle();
                    }
                },
                false);
            return;
        }
        // The exact price is enough: with 500 in hand a car for 500 is offered, one for 501 is
        // not.
        if (InstanceSDK::Money >= item->Price()) {
            // The purchase question itself: "yes" buys, selects and leaves once the save lets the window go.
            w->Apply([self](bool) {
                if (SelectCarWindow* window = self.Get())
                    window->BackWhenIdle();
            });
            return;
        }
        WindowsController::Back(true);
    };
}

// Runs on every close, also after a selection, so the next opening starts from the selected car
// and not from an old preview.
void SelectCarWindow::Close(OpenCloseType type, bool forceClose) {
    PartWindow_Base::Close(type, forceClose);
    if (MainMenuController* menu = MainMenuController::Instance())
        menu->RemoveTempCarConfig();
}

}  // namespace Tarvik
