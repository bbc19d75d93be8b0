/*
 * Two garage windows for the decals of the selected car: one lists its layers and swaps
 * neighbours, the other picks the decal for one layer. Both read the configuration afresh through
 * SelectedCarConfig, edit a copy of its decal list and hand the result to InstanceSDK::CarConfigs
 * to save. The picker takes its layer from Paint_UI::SelectedLayerIndex, where a negative value
 * means that nothing is previewed or saved. In the picker, a tab fills DecalList, the tiles follow
 * that list by index, and the selected tile is only shown on the car until it is saved; closing
 * the window puts the stored decal back.
 */
#include "game/garage/DecalWindows.h"

#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/PartDescriptions.h"
#include "game/garage/Paint_UI.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/vehicle/CarController.h"

#include <fmt/format.h>
#include <cmath>

namespace Tarvik {

namespace {

// Tests the button's own active flag and not its parents', so the answer does not depend on
// whether the window itself is visible.
bool Shown(const Engine::Handle<Engine::Button>& button) {
    return button && button->GetGameObject().ActiveSelf();
}

// Changes one direction and keeps the others, by editing a copy of the control's navigation and
// writing it back. A null target clears that direction; a null control is skipped.
void Link(Engine::Button* control, Engine::Handle<Engine::Selectable> Engine::Navigation::*member,
          Engine::Selectable* target) {
    if (!control)
        return;
    Engine::Navigation navigation = control->Navigation();
    navigation.*member = target;
    control->SetNavigation(navigation);
}

}  // namespace

// Layers.

void SelectDecalLayerWindow::Awake() {
    // The last row cannot move down and the first cannot move up, so those buttons are hidden and
    // get no handler. The button left on such a row links to the row's main button on the side
    // where no row follows.
    NavigationWindow::Awake();
    const int n = static_cast<int>(DecalDatas.size());
    const Engine::Handle<SelectDecalLayerWindow> self = this;
    for (int i = 0; i < n; ++i) {
        DecalButtonData& row = DecalDatas[static_cast<std::size_t>(i)];
        if (i == n - 1) {
            if (row.NextLayerButton)
                row.NextLayerButton->GetGameObject().SetActive(false);
            Link(row.PrevLayerButton.Get(), &Engine::Navigation::SelectOnDown, row.MainButton.Get());
        } else if (row.NextLayerButton) {
            row.NextLayerButton->OnClick.Add(*this, [self, i] {
                if (SelectDecalLayerWindow* w = self.Get())
                    w->MoveDecal(i, i + 1);
            });
        }
        if (i == 0) {
            if (row.PrevLayerButton)
                row.PrevLayerButton->GetGameObject().SetActive(false);
            Link(row.NextLayerButton.Get(), &Engine::Navigation::SelectOnUp, row.MainButton.Get());
        } else if (row.PrevLayerButton) {
            row.PrevLayerButton->OnClick.Add(*this, [self, i] {
                if (SelectDecalLayerWindow* w = self.Get())
                    w->MoveDecal(i, i - 1);
            });
        }
    }
}

void SelectDecalLayerWindow::OnEnable() {
    NavigationWindow::OnEnable();
    UpdateData();
}

void SelectDecalLayerWindow::InitGeneralButtons() {
    const Engine::Handle<SelectDecalLayerWindow> self = this;
    GeneralButtons::Init({}, {}, "back",
                         [self] {
                             if (SelectDecalLayerWindow* w = self.Get())
                                 w->Cancel();
                         },
                         {}, {});
}

// Refills every row from the stored configuration. Without a valid car the rows keep what they
// showed before.
void SelectDecalLayerWindow::UpdateData() {
    const CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    if (!config.IsValid() || !car)
        return;
    const auto& decals = config.Decals();
    const int n = static_cast<int>(DecalDatas.size());
    for (int i = 0; i < n; ++i) {
        DecalButtonData& row = DecalDatas[static_cast<std::size_t>(i)];
        // A row beyond the stored decals looks up id 0. If no decal is found, index becomes -1,
        // which leaves the name and number out of the text and hides both move buttons, so an
        // empty layer cannot be moved from its own row.
        const int id = i < static_cast<int>(decals.size()) ? decals[static_cast<std::size_t>(i)].DID : 0;
        const std::shared_ptr<DecalDescription> decal = car->GetDecalByID(id);
        const int index = decal ? decal->DecalIndex : -1;
        if (Engine::TextLabel* text = row.ButtonText.Get()) {
            text->SetText(fmt::format("{0} {1}: {2} {3}", LC::T("layer"), i + 1,
                                      decal ? LC::T(decal->NameID()) : std::string(),
                                      index >= 0 ? fmt::format("{0}", index) : std::string()));
        }
        if (row.NextLayerButton)
            row.NextLayerButton->GetGameObject().SetActive(i != n - 1 && index >= 0);
        if (row.PrevLayerButton)
            row.PrevLayerButton->GetGameObject().SetActive(i != 0 && index >= 0);
    }
    // The links depend on which move buttons are shown, so they are worked out after the flags set
    // above, one frame later.
    StartRoutine(UpdateNavigations());
}

Engine::Routine SelectDecalLayerWindow::UpdateNavigations() {
    co_await Engine::Wait::NextFrame();
    SetNavigations();
}

// Right from a row's main button goes to the move-down button, else to the move-up button, else
// nowhere. Vertical links join facing buttons: with three full rows, up from row 1's move-up
// button reaches row 0's move-down button, and down from row 1's move-down button reaches row 2's
// move-up button. Where the neighbour's button is hidden, its main button is used.
void SelectDecalLayerWindow::SetNavigations() {
    const int n = static_cast<int>(DecalDatas.size());
    for (int i = 0; i < n; ++i) {
        DecalButtonData& row = DecalDatas[static_cast<std::size_t>(i)];
        Engine::Selectable* right = Shown(row.NextLayerButton)   ? row.NextLayerButton.Get()
                                    : Shown(row.PrevLayerButton) ? row.PrevLayerButton.Get()
                                                                 : nullptr;
        Link(row.MainButton.Get(), &Engine::Navigation::SelectOnRight, right);
        if (i == 0) {
            Link(row.PrevLayerButton.Get(), &Engine::Navigation::SelectOnUp, row.MainButton.Get());
        } else {
            const DecalButtonData& above = DecalDatas[static_cast<std::size_t>(i - 1)];
            Link(row.PrevLayerButton.Get(), &Engine::Navigation::SelectOnUp,
                 Shown(above.NextLayerButton) ? static_cast<Engine::Selectable*>(above.NextLayerButton.Get())
                                              : above.MainButton.Get());
        }
        if (i == n - 1) {
            Link(row.NextLayerButton.Get(), &Engine::Navigation::SelectOnDown, row.MainButton.Get());
        } else {
            const DecalButtonData& below = DecalDatas[static_cast<std::size_t>(i + 1)];
            Link(row.NextLayerButton.Get(), &Engine::Navigation::SelectOnDown,
                 Shown(below.PrevLayerButton) ? static_cast<Engine::Selectable*>(below.PrevLayerButton.Get())
                                              : below.MainButton.Get());
        }
    }
}

// Swaps two whole layer entries, so each decal keeps its other settings. Both positions are
// checked against the stored decals, not the rows, so a move onto a layer that the configuration
// does not hold does nothing.
void SelectDecalLayerWindow::MoveDecal(int prevDecal, int targetDecal) {
    MainMenuController* menu = MainMenuController::Instance();
    if (!menu || !InstanceSDK::CarConfigs || !menu->SelectedCarConfig.IsValid())
        return;
    CarConfig config = menu->SelectedCarConfig;
    std::vector<DecalData> decals = config.Decals();
    const int count = static_cast<int>(decals.size());
    if (prevDecal < 0 || targetDecal < 0 || prevDecal >= count || targetDecal >= count)
        return;
    std::swap(decals[static_cast<std::size_t>(prevDecal)], decals[static_cast<std::size_t>(targetDecal)]);
    config.SetDecals(decals);
    const Engine::Handle<SelectDecalLayerWindow> self = this;
    const int rows = static_cast<int>(DecalDatas.size());
    // The callback may come after the window is gone, so it goes through the handle.
    InstanceSDK::CarConfigs->SaveConfig(config, [self, prevDecal, targetDecal, rows](bool success) {
        SelectDecalLayerWindow* w = self.Get();
        if (!w)
            return;
        // Refreshed either way: the rows and the car show what the configuration now holds.
        w->UpdateData();
        // Reads the configuration again and does not use the edited copy, so after a failed save
        // the car shows the stored order.
        if (CarController* car = SelectedCarController())
            car->SetColors(SelectedCarConfig());
        if (!success || targetDecal >= rows)
            return;
        DecalButtonData& row = w->DecalDatas[static_cast<std::size_t>(targetDecal)];
        Engine::Button* focus = row.MainButton.Get();
        // Focus follows the moved decal to the button that moves it on in the same direction, so
        // repeated presses carry it along. With four rows, a move from 0 to 1 focuses row 1's
        // move-down button; a move from 2 to 3 focuses row 3's main button, because an end row has
        // no further step.
        if (targetDecal != 0 && targetDecal != rows - 1)
            focus = targetDecal > prevDecal ? row.NextLayerButton.Get() : row.PrevLayerButton.Get();
        if (focus)
            focus->Select();
    });
}

// Decal picker.

void SelectDecalsWindow_UI::Awake() {
    PartWindow_Base::Awake();
    const Engine::Handle<SelectDecalsWindow_UI> self = this;
    if (NextDecalTypeButton)
        NextDecalTypeButton->OnClick.Add(*this, [self] {
            if (SelectDecalsWindow_UI* w = self.Get())
                w->NextDecalType();
        });
    if (PrevDecalTypeButton)
        PrevDecalTypeButton->OnClick.Add(*this, [self] {
            if (SelectDecalsWindow_UI* w = self.Get())
                w->PrevDecalType();
        });
    PartItem_UI* tabTemplate = DecalTypeItemRef.Get();
    if (!tabTemplate)
        return;
    const auto& visual = B::VisualSettings();
    // One tab is cloned per decal kind, and its description is stored under the tab's Id, which is
    // how later calls get from a tab back to its kind.
    for (DecalTag tag : DecalTags) {
        PartItem_UI& tab = Engine::Instantiate(*tabTemplate, tabTemplate->GetTransform().Parent());
        tab.GetGameObject().SetActive(true);
        const GameBalance::DecalInfo info = visual.GetDecalInfo(tag);
        DecalInfos[tab.Id()] = info;
        tab.Init(nullptr, nullptr, {}, {}, true);
        if (info.Icon.HasAsset())
            tab.SetSpriteAssetRef(info.Icon);
        tab.OnSelectAction.Add(*this, [self](PartItem_UI* selected) {
            if (SelectDecalsWindow_UI* w = self.Get())
                w->OnSelectDecalType(selected);
        });
        DecalItems.emplace_back(&tab);
    }
    // Hidden only after the cloning; the template itself is not in DecalItems, so paging never
    // reaches it.
    tabTemplate->GetGameObject().SetActive(false);
}

void SelectDecalsWindow_UI::OnEnable() {
    PartWindow_Base::OnEnable();
}

void SelectDecalsWindow_UI::Open(OpenCloseType type) {
    PartWindow_Base::Open(type);
    UpdateDecalsScrollBar();
}

// Gives -1 for a tab that is not in the list. NextDecalType then starts at the first tab and
// PrevDecalType at the last.
int SelectDecalsWindow_UI::TabIndex(const PartItem_UI* tab) const {
    for (std::size_t i = 0; i < DecalItems.size(); ++i) {
        if (DecalItems[i].Get() == tab)
            return static_cast<int>(i);
    }
    return -1;
}

// The selected layer as the configuration holds it, or a default DecalData if the layer is out of
// range. Previews start from it, HasChanges compares with it, and closing the window restores it.
DecalData SelectDecalsWindow_UI::StoredSlot() const {
    const CarConfig config = SelectedCarConfig();
    const auto& decals = config.Decals();
    const int layer = Paint_UI::SelectedLayerIndex;
    return layer >= 0 && layer < static_cast<int>(decals.size()) ? decals[static_cast<std::size_t>(layer)]
                                                                 : DecalData{};
}

// Relies on tile k showing DecalList[k], the order in which UpdateData fills them. A tile past the
// end of the list gives null.
std::shared_ptr<DecalDescription> SelectDecalsWindow_UI::DecalOf(const PartItem_UI* item) const {
    const int index = IndexOf(item);
    return index >= 0 && index < static_cast<int>(DecalList.size())
               ? DecalList[static_cast<std::size_t>(index)]
               : nullptr;
}

// Selecting the current tab again changes nothing. SelectedDecal has to be set before UpdateData,
// which would otherwise look for a tab itself and select it. SelectedItem is cleared because the
// choice belonged to the previous tab's list.
void SelectDecalsWindow_UI::OnSelectDecalType(PartItem_UI* tab) {
    if (!tab || tab == SelectedDecal.Get())
        return;
    const auto found = DecalInfos.find(tab->Id());
    if (LocalizationTMPro* caption = DecalCaptionText.Get(); caption && found != DecalInfos.end())
        caption->SetID(found->second.NameID);
    SelectedDecal = tab;
    for (const Engine::Handle<PartItem_UI>& other : DecalItems) {
        if (other && other.Get() != tab)
            other->Deselect();
    }
    SelectedItem = {};
    UpdateData();
}

void SelectDecalsWindow_UI::NextDecalType() {
    if (DecalItems.empty())
        return;
    // Wraps around: with 5 tabs, 4 + 1 = 5 becomes 0. The scroll bar is updated after Select
    // because its target comes from SelectedDecal.
    int index = TabIndex(SelectedDecal.Get()) + 1;
    if (index >= static_cast<int>(DecalItems.size()))
        index = 0;
    if (PartItem_UI* tab = DecalItems[static_cast<std::size_t>(index)].Get())
        tab->Select();
    UpdateDecalsScrollBar();
}

void SelectDecalsWindow_UI::PrevDecalType() {
    if (DecalItems.empty())
        return;
    int index = TabIndex(SelectedDecal.Get()) - 1;
    if (index < 0)
        index = static_cast<int>(DecalItems.size()) - 1;
    if (PartItem_UI* tab = DecalItems[static_cast<std::size_t>(index)].Get())
        tab->Select();
    UpdateDecalsScrollBar();
}

void SelectDecalsWindow_UI::UpdateData() {
    HideAllItems();
    DecalList.clear();
    const CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    if (!car) {
        SelectItem(nullptr);
        return;
    }
    const DecalData slot = StoredSlot();
    const std::shared_ptr<DecalDescription> current = car->GetDecalByID(slot.DID);
    // With no tab chosen, as after the window was closed, the tab of the stored decal's kind is
    // selected and this call ends. The tab's select action leads through OnSelectDecalType back
    // here, now with SelectedDecal set, and that second pass builds the tiles.
    if (!SelectedDecal) {
        PartItem_UI* tab = nullptr;
        for (const Engine::Handle<PartItem_UI>& candidate : DecalItems) {
            const auto found = candidate ? DecalInfos.find(candidate->Id()) : DecalInfos.end();
            if (found != DecalInfos.end() && current && found->second.DecalTag == current->DecalTag) {
                tab = candidate.Get();
                break;
            }
        }
        // A stored decal of a kind without a tab falls back to the first tab.
        if (!tab && !DecalItems.empty())
            tab = DecalItems.front().Get();
        if (tab) {
            tab->Select();
            return;
        }
        SelectItem(nullptr);
        return;
    }
    const auto found = DecalInfos.find(SelectedDecal->Id());
    if (found == DecalInfos.end()) {
        SelectItem(nullptr);
        return;
    }
    const GameBalance::DecalInfo& info = found->second;
    for (const std::shared_ptr<DecalDescription>& decal : car->GetAllDecals()) {
        if (decal && decal->DecalTag == info.DecalTag)
            DecalList.push_back(decal);
    }
    PartItem_UI* wanted = nullptr;
    for (std::size_t k = 0; k < DecalList.size(); ++k) {
        // Decals of one kind share a name, so they are told apart by a number counted from 1: the
        // third gets " 3". The empty kind has no number.
        const std::string suffix =
            info.DecalTag == DecalTag::empty ? std::string() : fmt::format(" {0}", k + 1);
        // Each decal shows on its own picture; one without falls back to its kind's.
        const SpriteAssetRef& icon = DecalList[k]->PartIcon.HasAsset() ? DecalList[k]->PartIcon : info.Icon;
        PartItem_UI* tile = InitItemWithSpriteAssetRef(DecalList[k], icon, info.NameID, suffix, true);
        if (!tile)
            break;
        // Marks the decal that is stored, not the one being previewed, so the mark moves only
        // after a save.
        const bool chosen = DecalList[k]->DecalID == slot.DID;
        tile->SetChosen(chosen);
        if (chosen && !wanted)
            wanted = tile;
    }
    // The pool may hold more tiles than this tab lists.
    PartItem_UI* tile = FallbackItem(wanted);
    // A tile past the end of DecalList has no decal behind it, so it must not become the
    // selection.
    if (tile && IndexOf(tile) >= static_cast<int>(DecalList.size()))
        tile = nullptr;
    // A tab with nothing to choose previews nothing: the car wears the stored decal again, not the one
    // previewed on the tab before.
    CarController* shown = SelectedCarController();
    const int layer = Paint_UI::SelectedLayerIndex;
    if (!tile && shown && config.IsValid() && layer >= 0)
        shown->SetDecal(layer, slot, false);
    SelectItem(tile);
}

// Previews on the car alone: the stored layer is copied and only its decal id replaced, so the
// layer's other settings stay as they are. The general buttons are set up again for a null item
// too.
void SelectDecalsWindow_UI::SelectPart(PartItem_UI* item) {
    const std::shared_ptr<DecalDescription> decal = DecalOf(item);
    CarController* car = SelectedCarController();
    const int layer = Paint_UI::SelectedLayerIndex;
    if (decal && car && layer >= 0) {
        DecalData preview = StoredSlot();
        preview.DID = decal->DecalID;
        car->SetDecal(layer, preview, true);
    }
    InitGeneralButtons();
}

bool SelectDecalsWindow_UI::HasChanges() const {
    const std::shared_ptr<DecalDescription> decal = DecalOf(CurrentItem());
    return decal && !DecalList.empty() && decal->DecalID != StoredSlot().DID;
}

// Returns without calling onCompleteAction when there is no decal, layer or store to save to. An
// empty action is replaced by RefreshAfterSave, so the window updates itself after the save.
void SelectDecalsWindow_UI::SveInConfig(std::function<void(bool)> onCompleteAction) {
    const std::shared_ptr<DecalDescription> decal = DecalOf(CurrentItem());
    const int layer = Paint_UI::SelectedLayerIndex;
    if (!decal || layer < 0 || !InstanceSDK::CarConfigs)
        return;
    CarConfig config = SelectedCarConfig();
    std::vector<DecalData> decals = config.Decals();
    if (layer >= static_cast<int>(decals.size()))
        return;
    decals[static_cast<std::size_t>(layer)].DID = decal->DecalID;
    config.SetDecals(decals);
    if (!onCompleteAction)
        onCompleteAction = RefreshAfterSave();
    InstanceSDK::CarConfigs->SaveConfig(config, std::move(onCompleteAction));
}

void SelectDecalsWindow_UI::UpdateDecalsScrollBar() {
    Engine::Scrollbar* bar = DecalScrollbar.Get();
    if (!bar)
        return;
    // A scroll still running is stopped first, or two routines would move the same bar.
    if (tabScrolling_) {
        StopRoutine(tabScroll_);
        tabScrolling_ = false;
    }
    const int count = static_cast<int>(DecalItems.size());
    const int index = TabIndex(SelectedDecal.Get());
    // Spreads the tabs evenly over 0 to 1: the third of 5 tabs gives 2 / 4 = 0.5. The first tab, a
    // lone tab or no tab gives 0.
    const float target =
        count > 1 && index > 0 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
    // An inactive window gets the final position at once, without a routine.
    if (!GetGameObject().ActiveInHierarchy()) {
        bar->SetValue(target);
        return;
    }
    // Raised before the routine starts, because the routine is given the flag's address and a
    // later assignment would overwrite what it writes there.
    tabScrolling_ = true;
    tabScroll_ = StartRoutine(EaseScrollbar(DecalScrollbar, target, &tabScrolling_));
}

void SelectDecalsWindow_UI::OnDisable() {
    PartWindow_Base::OnDisable();
    if (tabScrolling_) {
        StopRoutine(tabScroll_);
        tabScrolling_ = false;
    }
    // Takes an unsaved preview off the car. After a save StoredSlot already returns the new decal,
    // so that one stays on.
    CarController* car = SelectedCarController();
    const int layer = Paint_UI::SelectedLayerIndex;
    if (SelectedDecal && SelectedItem && SelectedCarConfig().IsValid() && car && layer >= 0)
        car->SetDecal(layer, StoredSlot(), false);
    // Cleared last, as the restore above tests both. With no tab remembered, the next UpdateData
    // opens on the tab of the decal stored by then, which may be that of another layer.
    SelectedDecal = {};
    SelectedItem = {};
}

}  // namespace Tarvik
