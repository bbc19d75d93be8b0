/*
 * Runs a garage list window: a pool of tiles, one current choice, a scroll bar that follows it and
 * the buttons that save or buy it. Selecting a tile raises an event that ends in OnSelectAction,
 * which deselects the others and hands the tile to SelectPart. Apply saves an available part
 * through SveInConfig or buys it first, and OnBackAction may ask about an unsaved choice before
 * leaving. To refill the list, hide the old tiles before calling InitItem, which hands out hidden
 * tiles first. Callbacks reach the window through a handle and test it, since the window may be
 * gone by then.
 */
#include "game/garage/PartWindow_Base.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Balance/CarDescription.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"

#include <fmt/format.h>
#include <cmath>

namespace Tarvik {

namespace {

constexpr float ScrollSnap = 0.001f;
// Share of the remaining distance covered per frame, so the movement slows down towards the
// target.
constexpr float ScrollStep = 0.2f;

}  // namespace

void PartWindow_Base::Awake() {
    NavigationWindow::Awake();
    // The referenced tile serves as the template that InitItem copies; it is not part of the list
    // itself.
    if (PartItem_UI* tile = PartItemRef.Get())
        tile->GetGameObject().SetActive(false);
    const Engine::Handle<PartWindow_Base> self = this;
    if (Engine::Button* left = LeftArrowButton.Get())
        left->OnClick.Add(*this, [self] {
            if (PartWindow_Base* w = self.Get())
                w->PrevPart();
        });
    if (Engine::Button* right = RightArrowButton.Get())
        right->OnClick.Add(*this, [self] {
            if (PartWindow_Base* w = self.Get())
                w->NextPart();
        });
}

void PartWindow_Base::OnEnable() {
    NavigationWindow::OnEnable();
    // The data comes first, because the scroll position is worked out from the tiles shown and the
    // current choice.
    UpdateData();
    UpdateScrollBar();
}

void PartWindow_Base::OnDisable() {
    NavigationWindow::OnDisable();
    // A stopped routine never reaches its last line, so the flag it would have cleared is cleared
    // here.
    if (scrolling_) {
        StopRoutine(scrollRoutine_);
        scrolling_ = false;
    }
}

PartItem_UI* PartWindow_Base::InitItem(std::shared_ptr<const IUnlockable> unlockable,
                                       std::shared_ptr<Engine::Texture2D> partIcon,
                                       std::string_view partNameID, std::string_view additionalPartName,
                                       bool interactable) {
    PartItem_UI* tile = nullptr;
    for (const Engine::Handle<PartItem_UI>& item : PartItems) {
        // The test looks at the whole hierarchy, so fill the list while its parent is active.
        // Under an inactive parent a tile just handed out would look free again.
        if (item && !item->GetGameObject().ActiveInHierarchy()) {
            tile = item.Get();
            break;
        }
    }
    if (!tile) {
        PartItem_UI* templateTile = PartItemRef.Get();
        if (!templateTile)
            return nullptr;
        Engine::Transform* parent = templateTile->GetTransform().Parent();
        tile = &Engine::Instantiate(*templateTile, parent);
        const Engine::Handle<PartWindow_Base> self = this;
        // Listeners are added once, when the tile is created. Adding them on reuse would make one
        // click apply several times.
        tile->OnSelectAction.Add(*this, [self](PartItem_UI* selected) {
            if (PartWindow_Base* w = self.Get())
                w->OnSelectAction(selected);
        });
        tile->OnClickAction.Add(*this, [self] {
            if (PartWindow_Base* w = self.Get())
                w->Apply();
        });
        PartItems.emplace_back(tile);
    }
    // A new copy comes from the hidden template and a reused tile was hidden too, so both need
    // switching on.
    tile->GetGameObject().SetActive(true);
    tile->Init(std::move(unlockable), std::move(partIcon), partNameID, additionalPartName, interactable);
    return tile;
}

PartItem_UI* PartWindow_Base::InitItemWithSpriteAssetRef(std::shared_ptr<const IUnlockable> unlockable,
                                                         const SpriteAssetRef& partIcon,
                                                         std::string_view partNameID,
                                                         std::string_view additionalPartName,
                                                         bool interactable) {
    // No icon is passed, so Init leaves the picture alone and the load started below sets it.
    PartItem_UI* tile =
        InitItem(std::move(unlockable), nullptr, partNameID, additionalPartName, interactable);
    if (tile && partIcon.HasAsset())
        tile->SetSpriteAssetRef(partIcon);
    return tile;
}

void PartWindow_Base::HideAllItems() {
    for (const Engine::Handle<PartItem_UI>& item : PartItems) {
        if (item)
            item->GetGameObject().SetActive(false);
    }
}

int PartWindow_Base::IndexOf(const PartItem_UI* item) const {
    // Without this check a null item would match the first empty handle in the list.
    if (!item)
        return -1;
    for (std::size_t i = 0; i < PartItems.size(); ++i) {
        if (PartItems[i].Get() == item)
            return static_cast<int>(i);
    }
    return -1;
}

// The remembered tile counts only while it is shown; after a refill it may be hidden in the pool.
PartItem_UI* PartWindow_Base::CurrentItem() const {
    PartItem_UI* item = SelectedItem.Get();
    return item && item->IsShown() ? item : nullptr;
}

// Keeps the wanted tile if it can be selected, otherwise takes the first one that can; null means
// the list has none.
PartItem_UI* PartWindow_Base::FallbackItem(PartItem_UI* wanted) const {
    if (wanted && wanted->IsShown() && wanted->Interactable)
        return wanted;
    for (const Engine::Handle<PartItem_UI>& item : PartItems) {
        if (item && item->IsShown() && item->Interactable)
            return item.Get();
    }
    return nullptr;
}

void PartWindow_Base::SelectItem(PartItem_UI* item) {
    if (item) {
        item->Select();
        return;
    }
    SelectedItem = {};
    // The general buttons are shared between windows, so they are changed only while this window
    // is active and on top.
    if (IsActive() && IsTopWindow())
        InitBackOnly();
}

void PartWindow_Base::OnSelectAction(PartItem_UI* item) {
    // Ignoring the tile already recorded keeps the sound and SelectPart to real changes of tile.
    if (!item || item == SelectedItem.Get())
        return;
    PlaySelectSound();
    // Recorded before the other tiles are deselected and SelectPart runs, so CurrentItem already
    // returns the new tile in any code they call.
    SelectedItem = item;
    for (const Engine::Handle<PartItem_UI>& other : PartItems) {
        if (other && other.Get() != item && other->IsShown())
            other->Deselect();
    }
    SelectPart(item);
}

void PartWindow_Base::PrevPart() {
    PartItem_UI* current = CurrentItem();
    if (!current || PartItems.empty())
        return;
    // Steps left, from the first tile round to the last, then on past tiles that cannot be
    // selected. With five tiles of which the last two are hidden, going back from 0 tries 4 and 3
    // and lands on 2.
    int index = IndexOf(current) - 1;
    if (index < 0)
        index = static_cast<int>(PartItems.size()) - 1;
    while (index > 0 &&
           (!PartItems[index] || !PartItems[index]->IsShown() || !PartItems[index]->Interactable))
        --index;
    if (PartItem_UI* tile = PartItems[index].Get())
        tile->Select();
    UpdateScrollBar();
}

void PartWindow_Base::NextPart() {
    PartItem_UI* current = CurrentItem();
    if (!current || PartItems.empty())
        return;
    std::size_t index = static_cast<std::size_t>(IndexOf(current) + 1);
    if (index >= PartItems.size())
        index = 0;
    PartItem_UI* next = nullptr;
    // Searches from the next tile to the end and otherwise falls back to the front one. With tiles
    // 3 and 4 of five hidden, going on from 2 finds nothing and returns to 0.
    for (std::size_t i = index; i < PartItems.size(); ++i) {
        if (PartItems[i] && PartItems[i]->IsShown() && PartItems[i]->Interactable) {
            next = PartItems[i].Get();
            break;
        }
    }
    if (!next)
        next = PartItems.front().Get();
    if (next)
        next->Select();
    UpdateScrollBar();
}

void PartWindow_Base::UpdateScrollBar() {
    Engine::Scrollbar* bar = Scrollbar.Get();
    if (!bar)
        return;
    // Two routines easing the same bar towards different targets would pull against each other, so
    // the old one is stopped first.
    if (scrolling_) {
        StopRoutine(scrollRoutine_);
        scrolling_ = false;
    }
    // The place among the shown tiles, so that a shorter list still scrolls to its end.
    int shown = 0;
    int place = -1;
    const PartItem_UI* current = CurrentItem();
    for (const Engine::Handle<PartItem_UI>& item : PartItems) {
        if (!item || !item->IsShown())
            continue;
        if (item.Get() == current)
            place = shown;
        ++shown;
    }
    // The first of the shown tiles gives 0 and the last gives 1: the third of five gives 2 / 4 =
    // 0.5. A single tile or no current one gives 0, which also avoids dividing by zero.
    const float target =
        shown > 1 && place > 0 ? static_cast<float>(place) / static_cast<float>(shown - 1) : 0.0f;
    if (!GetGameObject().ActiveInHierarchy()) {
        bar->SetValue(target);
        return;
    }
    // Set before the start, because the routine clears the flag when done and may be done at its
    // first run if the bar is already in place.
    scrolling_ = true;
    scrollRoutine_ = StartRoutine(EaseScrollbar(Scrollbar, target, &scrolling_));
}

// The flag pointer leads into the window, so the routine must not outlive it; OnDisable stops it.
// The bar is held by handle and the loop ends if it disappears.
Engine::Routine PartWindow_Base::EaseScrollbar(Engine::Handle<Engine::Scrollbar> handle, float target,
                                               bool* running) {
    while (Engine::Scrollbar* bar = handle.Get()) {
        const float value = bar->Value();
        // Each step covers only a part of the distance, so without this snap the bar would keep
        // creeping towards the target.
        if (std::fabs(value - target) <= ScrollSnap) {
            bar->SetValue(target);
            break;
        }
        // From 0 to 1 the bar goes 0.2, 0.36, 0.488 and so on, coming within the snap distance
        // after 31 steps. The steps count frames, not seconds, so a higher frame rate finishes
        // sooner.
        bar->SetValue(value + (target - value) * ScrollStep);
        co_await Engine::Wait::NextFrame();
    }
    *running = false;
}

bool PartWindow_Base::IsTopWindow() const {
    const WindowsController* controller = WindowsController::Instance();
    return controller && controller->LastWindow() == this;
}

// Builds the callback for the end of a save. Success reloads the data before the buttons are
// rebuilt, so they match the new state; after a failure the buttons are rebuilt all the same. If
// the window was closed meanwhile, nothing happens.
std::function<void(bool)> PartWindow_Base::RefreshAfterSave(std::function<void()> extra) {
    const Engine::Handle<PartWindow_Base> self = this;
    return [self, extra](bool success) {
        PartWindow_Base* w = self.Get();
        if (!w || !w->IsActive())
            return;
        if (success) {
            w->UpdateData();
            w->PlayChooseSound();
            if (extra)
                extra();
        }
        if (w->IsTopWindow())
            w->InitGeneralButtons();
    };
}

void PartWindow_Base::InitBackOnly() {
    const Engine::Handle<PartWindow_Base> self = this;
    GeneralButtons::Init({}, {}, "back",
                         [self] {
                             if (PartWindow_Base* w = self.Get())
                                 w->Cancel();
                         },
                         {}, {});
}

void PartWindow_Base::InitGeneralButtons() {
    PartItem_UI* item = CurrentItem();
    if (!item) {
        InitBackOnly();
        return;
    }
    const Engine::Handle<PartWindow_Base> self = this;
    auto apply = [self] {
        if (PartWindow_Base* w = self.Get())
            w->Apply();
    };
    auto cancel = [self] {
        if (PartWindow_Base* w = self.Get())
            w->Cancel();
    };
    // A tile with no unlockable is also reported as not available; testing the pointer first gives
    // it the select button instead of a purchase at price 0.
    if (item->Unlockable && !item->IsAvailable()) {
        GeneralButtons::InitWithPrice("buy", apply, "back", cancel, {}, {}, item->Price());
        return;
    }
    GeneralButtons::Init("select", apply, "back", cancel, {}, {});
}

// Do not count on onCompleteAction being called: it is not when nothing is selected, money is
// short or the purchase fails. Declining the purchase question calls it with false.
void PartWindow_Base::Apply(std::function<void(bool)> onCompleteAction) {
    PartItem_UI* item = CurrentItem();
    if (!item)
        return;
    if (item->IsAvailable()) {
        SveInConfig(std::move(onCompleteAction));
        return;
    }
    const std::int32_t price = item->Price();
    if (InstanceSDK::Money < price) {
        // The text is translated at run time, so fmt cannot check it while compiling; a malformed
        // placeholder in a translation makes it throw here.
        MessageBox::ShowOnlyCancel(LC::T("nomoney"), fmt::format(fmt::runtime(LC::T("nomoneytxt")), price));
        return;
    }
    // The dialog is answered later, when the tile may already stand for another part. Holding the
    // unlockable itself makes sure the item bought is the one that was offered.
    const std::shared_ptr<const IUnlockable> unlockable = item->Unlockable;
    const std::string buyText(BuyTextID());
    // A window whose BuyTextID is empty buys at once, without asking.
    if (!buyText.empty()) {
        const Engine::Handle<PartWindow_Base> self = this;
        auto no = [onCompleteAction] {
            if (onCompleteAction)
                onCompleteAction(false);
        };
        auto yes = [self, unlockable, onCompleteAction] {
            PartWindow_Base* w = self.Get();
            if (!w || !unlockable)
                return;
            const std::shared_ptr<CarDescription> car = SelectedCarDescription();
            if (InstanceSDK::TryBuyItem(*unlockable, car.get(), true))
                w->SveInConfig(onCompleteAction);
        };
        MessageBox::ShowYesNo(LC::T("buy"), fmt::format(fmt::runtime(LC::T(buyText)), price), no, yes, false);
        return;
    }
    const std::shared_ptr<CarDescription> car = SelectedCarDescription();
    if (!unlockable || !InstanceSDK::TryBuyItem(*unlockable, car.get(), true))
        return;
    SveInConfig(std::move(onCompleteAction));
}

// Going back waits until IsBusy is false, at once if it already is, otherwise in a routine that
// checks each frame.
void PartWindow_Base::BackWhenIdle() {
    if (!IsBusy()) {
        WindowsController::Back(true);
        return;
    }
    StartRoutine(WaitAndGoBack());
}

Engine::Routine PartWindow_Base::WaitAndGoBack() {
    while (IsBusy())
        co_await Engine::Wait::NextFrame();
    // Another window may have come on top during the wait, and Back would then act on that one.
    if (IsTopWindow())
        WindowsController::Back(true);
}

std::function<void()> PartWindow_Base::OnBackAction() {
    const Engine::Handle<PartWindow_Base> self = this;
    return [self] {
        PartWindow_Base* w = self.Get();
        if (!w)
            return;
        PartItem_UI* item = w->CurrentItem();
        // With no changes, or no shown tile to apply, there is nothing to ask about.
        if (!w->HasChanges() || !item) {
            WindowsController::Back(true);
            return;
        }
        auto leave = [self] {
            if (PartWindow_Base* window = self.Get())
                window->BackWhenIdle();
        };
        auto no = [] { WindowsController::Back(true); };
        if (item->IsAvailable()) {
            MessageBox::ShowYesNo(
                LC::T("confchn"), LC::T("confchntxt"), no,
                [self, leave] {
                    // The result of the save is ignored: once Apply reports back, the window
                    // leaves either way.
                    if (PartWindow_Base* window = self.Get())
                        window->Apply([leave](bool) { leave(); });
                },
                false);
            return;
        }
        const std::int32_t price = item->Price();
        // With a price of 500, a balance of 500 leads to the purchase question, while 499 skips it
        // and leaves without applying the choice.
        if (InstanceSDK::Money >= price) {
            const std::shared_ptr<const IUnlockable> unlockable = item->Unlockable;
            MessageBox::ShowYesNo(
                LC::T("confchn"), fmt::format(fmt::runtime(LC::T("cnofchnprice")), price), no,
                [self, leave, unlockable] {
                    PartWindow_Base* window = self.Get();
                    if (!window || !unlockable)
                        return;
                    const std::shared_ptr<CarDescription> car = SelectedCarDescription();
                    // The purchase comes first, so that Apply finds the part available and goes
                    // straight to saving, without asking a second time.
                    InstanceSDK::TryBuyItem(*unlockable, car.get(), true);
                    window->Apply([leave](bool) { leave(); });
                },
                false);
            return;
        }
        WindowsController::Back(true);
    };
}

}  // namespace Tarvik
