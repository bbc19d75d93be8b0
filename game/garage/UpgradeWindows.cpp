/*
 * Fills the tile strips of two garage windows, previews the picked step on the shown car and
 * stores it in that car's config. The first window hands its current tile's TechInfo to the level
 * window and then opens it; from there SelectedTag decides whether a tile stands for a level or
 * for an index into the drive types. Both windows look up what a tile stands for by its id, in a
 * map filled as the tiles are made. In the level window the preview, the change check and the
 * saving get their number through LevelOf, so they depend on UpdateData having rebuilt that map.
 */
#include "game/garage/UpgradeWindows.h"

#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/CarTuningSettings.h"
#include "game/Balance/TechnicalParts.h"
#include "game/core/MathExtentions.h"
#include "game/garage/CarStatsUI.h"
#include "game/garage/SelectBodyWheelsWindows.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/windows/WindowsController.h"
#include "game/vehicle/CarController.h"

#include <fmt/format.h>

namespace Tarvik {

namespace {

// The preview and the restore on disable both pass this value, so the two calls can differ only in
// the drive type itself.
constexpr float DriveTorqueSplit = 0.5f;

std::string TagName(TechTag tag) {
    return std::string(ToString(tag));
}

}  // namespace

// Null comes back when the car has no technical parts or no drive types, and also when the chosen
// entry is itself null, so callers test the result.
std::shared_ptr<DriveTypeDescription> StoredDriveType(const CarDescription& car, int index) {
    if (!car.TechnicalParts || car.TechnicalParts->DriveTypes.empty())
        return nullptr;
    const auto& types = car.TechnicalParts->DriveTypes;
    // With 3 types, -1 and 3 both become 0, while 2 stays.
    if (index < 0 || index >= static_cast<int>(types.size()))
        index = 0;
    return types[static_cast<std::size_t>(index)];
}

std::vector<int> UpgradeStepLevels(const CarDescription& car, TechTag tag) {
    int minLevel = 0;
    int maxLevel = 0;
    car.GetMinMaxLevels(tag, minLevel, maxLevel);
    const int steps = B::CarTuningSettings().TechnicalLevelsForOneCar;
    // With 5 steps the increment is 0.25, so a range of 0 to 100 gives 0, 25, 50, 75, 100. A
    // single step would divide by zero, hence the 0 here, which yields just the minimum; zero
    // steps give an empty list.
    const float increment = steps > 1 ? 1.0f / static_cast<float>(steps - 1) : 0.0f;
    std::vector<int> levels;
    float t = 0;  // accumulated in single precision, as the steps were always laid out
    for (int i = 0; i < steps; ++i) {
        // Repeated addition can leave t slightly above 1 at the last step, which the clamp
        // catches. The rounded results are later compared for equality with the saved level, so a
        // change in this arithmetic that shifts a level by one could leave a saved car with no
        // chosen tile.
        levels.push_back(
            MathExtentions::RoundToInt(MathExtentions::Clamp(t) * static_cast<float>(maxLevel - minLevel) +
                                       static_cast<float>(minLevel)));
        t += increment;
    }
    return levels;
}

// Overview.

void UpgradeCarWindow::Awake() {
    PartWindow_Base::Awake();
    const auto& visual = B::VisualSettings();
    for (TechTag tag : B::CarTuningSettings().TechTagList()) {
        const GameBalance::TechInfo info = visual.GetTechPartInfo(tag);
        PartItem_UI* tile = InitItemWithSpriteAssetRef(nullptr, info.Icon, TagName(tag), {}, true);
        // One missing tile ends the loop, so the tags after it get neither a tile nor a PartInfos
        // entry.
        if (!tile)
            break;
        PartInfos[tile->Id()] = info;
    }
    // Runs after the loop, so PartInfos already knows the tile when a selection looks up its
    // caption and description.
    if (!PartItems.empty() && PartItems.front())
        PartItems.front()->Select();
}

void UpgradeCarWindow::UpdateData() {
    const CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    for (const Engine::Handle<PartItem_UI>& handle : PartItems) {
        PartItem_UI* tile = handle.Get();
        if (!tile)
            continue;
        const auto found = PartInfos.find(tile->Id());
        if (found == PartInfos.end())
            continue;
        auto* pips = dynamic_cast<TechPartItem_UI*>(tile);
        const TechTag tag = found->second.PartTag;
        // The drive type has no levels: its tile shows the current type's name and icon, and its
        // pips stand for types instead of steps.
        if (tag == TechTag::driveType) {
            const int count =
                car && car->TechnicalParts ? static_cast<int>(car->TechnicalParts->DriveTypes.size()) : 0;
            // With fewer than two drive types there is nothing to choose, so the tile is hidden
            // and its pips are left alone. Past this check car is known to be non-null.
            tile->GetGameObject().SetActive(count > 1);
            if (count <= 1)
                continue;
            int index = config.GetTechnicalPartsLevel(TechTag::driveType);
            // The same fallback as in StoredDriveType, repeated because the pips below compare
            // with index directly; without it a stored 4 among 3 types would light no pip.
            if (index < 0 || index >= count)
                index = 0;
            const std::shared_ptr<DriveTypeDescription> drive = StoredDriveType(*car, index);
            if (drive) {
                tile->Init(nullptr, nullptr, ToString(drive->DriveType), {}, true);
                if (drive->DriveTypeIcon.HasAsset())
                    tile->SetSpriteAssetRef(drive->DriveTypeIcon);
            }
            if (pips) {
                for (std::size_t i = 0; i < pips->LevelImages.size(); ++i) {
                    Engine::Image* pip = pips->LevelImages[i].Get();
                    if (!pip)
                        continue;
                    // With 3 types and index 1, pips 0 to 2 show and only pip 1 gets the enabled
                    // colour.
                    pip->GetGameObject().SetActive(static_cast<int>(i) < count);
                    pip->SetColor(static_cast<int>(i) == index ? pips->EnableLevelColor
                                                               : pips->DisableLevelColor);
                }
            }
            continue;
        }
        const int step = config.GetTechnicalPartsIndex(tag);
        if (pips) {
            for (std::size_t i = 0; i < pips->LevelImages.size(); ++i) {
                Engine::Image* pip = pips->LevelImages[i].Get();
                if (!pip)
                    continue;
                pip->GetGameObject().SetActive(true);
                // Only the current step's pip is lit, not the ones before it: step 2 lights the
                // third pip alone.
                pip->SetColor(static_cast<int>(i) == step ? pips->EnableLevelColor : pips->DisableLevelColor);
            }
        }
    }
    PartItem_UI* selected = SelectedItem.Get();
    if (selected && !selected->Selected)
        selected->Select();
    if (!CurrentItem())
        SelectItem(FallbackItem(nullptr));
}

void UpgradeCarWindow::OnSelectAction(PartItem_UI* item) {
    PartWindow_Base::OnSelectAction(item);
    // With no item the base class has still been told, while the caption and description keep
    // their last text.
    if (!item)
        return;
    const auto found = PartInfos.find(item->Id());
    if (found == PartInfos.end())
        return;
    if (LocalizationTMPro* caption = DescCaption.Get())
        caption->SetID(ToString(found->second.PartTag));
    if (LocalizationTMPro* text = DescText.Get())
        text->SetID(found->second.PartDescID);
}

// Applying here saves nothing: it leads on to the levels of the current part, and the callback is
// not called.
void UpgradeCarWindow::Apply(std::function<void(bool)>) {
    PartItem_UI* item = CurrentItem();
    // The member UpgradePartWindow hides the class of the same name in this scope, so the type
    // needs its qualifier.
    Tarvik::UpgradePartWindow* levels = UpgradePartWindow.Get();
    if (!item || !levels)
        return;
    const auto found = PartInfos.find(item->Id());
    if (found == PartInfos.end())
        return;
    // The tag must be set before the window opens, since UpdateData builds the tiles for whatever
    // SelectedTag holds.
    levels->SelectTechInfo(found->second);
    WindowsController::OpenWindow(levels);
}

// Levels of one part.

void UpgradePartWindow::SelectTechInfo(const GameBalance::TechInfo& info) {
    SelectedTag = info.PartTag;
    for (auto* caption : {DescCaption1.Get(), DescCaption2.Get()}) {
        if (caption)
            caption->SetID(ToString(SelectedTag));
    }
    if (LocalizationTMPro* text = DescText.Get())
        text->SetID(info.PartDescID);
}

// A result of -1 means a null tile or one without an entry. It cannot be mistaken for a drive-type
// index, and SelectPart relies on the sign to skip the car preview.
int UpgradePartWindow::LevelOf(const PartItem_UI* item) const {
    if (!item)
        return -1;
    const auto found = ItemLevels.find(item->Id());
    return found == ItemLevels.end() ? -1 : found->second;
}

void UpgradePartWindow::UpdateData() {
    HideAllItems();
    // Cleared before the early return below, so a tile of the previously shown part cannot be read
    // with its former level.
    ItemLevels.clear();
    const CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    PartItem_UI* templateTile = PartItemRef.Get();
    if (!car || !car->TechnicalParts || !templateTile) {
        SelectItem(nullptr);
        return;
    }
    const GameBalance::TechInfo info = B::VisualSettings().GetTechPartInfo(SelectedTag);
    int current = config.GetTechnicalPartsLevel(SelectedTag);
    int shown = 0;
    PartItem_UI* wanted = nullptr;
    if (SelectedTag == TechTag::driveType) {
        const auto& types = car->TechnicalParts->DriveTypes;
        if (current < 0 || current >= static_cast<int>(types.size()))
            current = 0;
        for (std::size_t i = 0; i < types.size(); ++i) {
            const std::shared_ptr<DriveTypeDescription>& drive = types[i];
            if (!drive)
                continue;
            // A drive type's step is made fresh on every call, so the tile owns it.
            auto step = std::make_shared<TechnicalPartDescription::TechnicalPartsLevel>(
                drive->GetTechnicalPartLevel(*car, 0));
            PartItem_UI* tile =
                InitItemWithSpriteAssetRef(step, drive->DriveTypeIcon, ToString(drive->DriveType), {}, true);
            if (!tile)
                break;
            // Position and index differ on purpose: a null entry is skipped without leaving a gap
            // in the strip, while ItemLevels keeps the index in the full list, which is what gets
            // saved. If entry 1 of 3 is null, entry 2 sits in place 1 but still stores 2.
            PlaceInStrip(*templateTile, *tile, shown, SpaceBetweenParts);
            ItemLevels[tile->Id()] = static_cast<int>(i);
            tile->SetChosen(current == static_cast<int>(i));
            if (current == static_cast<int>(i))
                wanted = tile;
            ++shown;
        }
    } else {
        const std::shared_ptr<TechnicalPartDescription> part = car->TechnicalParts->GetPart(SelectedTag);
        const std::vector<int> levels = UpgradeStepLevels(*car, SelectedTag);
        bool previousAvailable = true;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const int level = levels[i];
            std::shared_ptr<const IUnlockable> step;
            if (part)
                step = std::make_shared<TechnicalPartDescription::TechnicalPartsLevel>(
                    part->GetTechnicalPartLevel(*car, level));
            // Unlocks the steps in order, each depending on the tile before it. If tiles 0 and 1
            // are available and tile 2 is not, tile 2 can still be used but tile 3 cannot.
            const bool interactable = i == 0 || previousAvailable;
            PartItem_UI* tile = InitItemWithSpriteAssetRef(step, info.Icon, ToString(SelectedTag),
                                                           fmt::format(" {0}", i + 1), interactable);
            if (!tile)
                break;
            PlaceInStrip(*templateTile, *tile, static_cast<int>(i), SpaceBetweenParts);
            ItemLevels[tile->Id()] = level;
            tile->SetChosen(current == level);
            // Steps can share a level when the range is narrow: 0 to 2 has only 3 whole levels for
            // 5 steps. Equal tiles are then all marked as chosen, and the first becomes the wanted
            // one.
            if (!wanted && current == level)
                wanted = tile;
            previousAvailable = tile->IsAvailable();
            ++shown;
        }
    }
    FitStrip(PartsHolderRect.Get(), *templateTile, shown, SpaceBetweenParts);
    // Recorded first: opening the window previews nothing.
    PartItem_UI* tile = FallbackItem(wanted);
    SelectedItem = tile;
    SelectItem(tile);
}

bool UpgradePartWindow::HasChanges() const {
    const PartItem_UI* item = CurrentItem();
    if (!item)
        return false;
    int stored = SelectedCarConfig().GetTechnicalPartsLevel(SelectedTag);
    if (SelectedTag == TechTag::driveType) {
        const std::shared_ptr<CarDescription> car = SelectedCarDescription();
        const int count =
            car && car->TechnicalParts ? static_cast<int>(car->TechnicalParts->DriveTypes.size()) : 0;
        // Reads the stored index as UpdateData does. Otherwise a stored 7 among 2 types would
        // count as a change even with the first type, the one shown as chosen, still selected.
        if (stored < 0 || stored >= count)
            stored = 0;
    }
    return LevelOf(item) != stored;
}

void UpgradePartWindow::SelectPart(PartItem_UI* item) {
    const int level = LevelOf(item);
    CarController* shown = SelectedCarController();
    const std::shared_ptr<CarDescription> car = SelectedCarDescription();
    if (shown && car && car->TechnicalParts && level >= 0) {
        if (SelectedTag == TechTag::driveType) {
            if (const std::shared_ptr<DriveTypeDescription> drive = StoredDriveType(*car, level))
                shown->SetDriveType(*drive, DriveTorqueSplit);
        } else if (const std::shared_ptr<TechnicalPartDescription> part =
                       car->TechnicalParts->GetPart(SelectedTag)) {
            // Levels are percentages and the car takes a fraction: 75 becomes 0.75.
            shown->SetTechnicalPart(*part, MathExtentions::Clamp(static_cast<float>(level) * 0.01f));
        }
    }
    // Stays outside the check above, so the stats are refreshed even when no car is shown or the
    // level is -1.
    CarStatsUI::UpdateStates(nullptr, CarConfig::Empty, SelectedTag, level);
    InitGeneralButtons();
}

void UpgradePartWindow::SveInConfig(std::function<void(bool)> onCompleteAction) {
    PartItem_UI* item = CurrentItem();
    if (!item || !InstanceSDK::CarConfigs)
        return;
    // Used only if the caller brings no callback; a caller's own callback replaces this refresh
    // entirely.
    if (!onCompleteAction)
        onCompleteAction =
            RefreshAfterSave([] { CarStatsUI::UpdateStates(nullptr, CarConfig::Empty, TechTag{}, -1); });
    CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    if (!car)
        return;
    // Written to the local config first; the save and the averages below both work from this
    // updated config.
    config.SetTechnicalPartsLevel(SelectedTag, LevelOf(item));
    InstanceSDK::CarConfigs->SaveConfig(config, std::move(onCompleteAction));
    int power = 0;
    int control = 0;
    int free = 0;
    config.GetAVGTechnicalPartsLevel(power, control, free);
    // The flag is true only when all three averages reach their limits: power and control against
    // this car's own maximum, free against a fixed 100. It is reported right after the save is
    // requested, not from the save's callback.
    InstanceSDK::OnUpgradeCar(power >= car->MaxPowerLevel && control >= car->MaxControlLevel && free >= 100);
}

void UpgradePartWindow::OnDisable() {
    PartWindow_Base::OnDisable();
    CarController* shown = SelectedCarController();
    const CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    if (!shown || !car || !car->TechnicalParts)
        return;
    if (SelectedTag == TechTag::driveType) {
        // Takes the level from the config and not from the selected tile, so a preview that was
        // not saved is undone.
        if (const auto drive = StoredDriveType(*car, config.GetTechnicalPartsLevel(TechTag::driveType)))
            shown->SetDriveType(*drive, DriveTorqueSplit);
    } else if (const auto part = car->TechnicalParts->GetPart(SelectedTag)) {
        shown->SetTechnicalPart(*part, config.GetTechnicalPartsLerpLevel(SelectedTag));
    }
}

}  // namespace Tarvik
