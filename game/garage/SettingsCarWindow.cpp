/*
 * Edits eight driving settings of the selected car with a single slider that is bound to one row
 * at a time. Awake creates the tiles once; UpdateData then only shows or hides them and loads the
 * stored values into the rows. A slider move goes to the bound row, which updates its tile, keeps
 * the value and tells its listeners; height and camber reach the car that way. Saving copies all
 * rows into the configuration, and closing puts the stored height and camber back on the car.
 */
#include "game/garage/SettingsCarWindow.h"

#include "game/Balance/CarDescription.h"
#include "game/Balance/TechnicalParts.h"
#include "game/core/MathExtentions.h"
#include "game/garage/UpgradeWindows.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"
#include "game/vehicle/CarController.h"

#include <fmt/format.h>

namespace Tarvik {

namespace {

// Turns a fraction into whole percents: 0.256 becomes 26.
int Percent(float value) {
    return MathExtentions::RoundToInt(value * 100.0f);
}

// Reads the wheel settings of the car's suspension part. Without technical parts or a suspension
// description, or with an angle of 0, there is no camber to adjust and the row stays hidden.
bool HasCamber(const CarDescription& car, bool front) {
    if (!car.TechnicalParts)
        return false;
    const auto part =
        std::dynamic_pointer_cast<SuspensionDescription>(car.TechnicalParts->GetPart(TechTag::suspension));
    if (!part)
        return false;
    const auto& wheels =
        front ? part->MaxSteerConfig.FrontWheelColliders : part->MaxSteerConfig.RearWheelColliders;
    return wheels.CamberAngle > 0;
}

}  // namespace

// The single way a row's value changes, used both for loading and for slider moves. Loading stored
// values therefore also sends height and camber to the shown car.
void SettingsCarWindow::ConfigSettingData::ChangeValue(float value) {
    if (SettingCarItem_UI* item = Item.Get())
        item->ChangeValue(value);
    value_ = value;
    OnChangeAction.SafeInvoke(value);
}

// The order must match StoredValues entry by entry, since loading and HasChanges pair the two by
// position. All entries have the same type, so the compiler would not notice two that are swapped.
std::array<SettingsCarWindow::ConfigSettingData*, 8> SettingsCarWindow::Rows() {
    return {&DriftSetting,  &RaceSetting, &ABSSetting,     &TCSSetting,
            &HeightSetting, &AxisSetting, &FCamberSetting, &RCamberSetting};
}

std::array<const SettingsCarWindow::ConfigSettingData*, 8> SettingsCarWindow::Rows() const {
    return {&DriftSetting,  &RaceSetting, &ABSSetting,     &TCSSetting,
            &HeightSetting, &AxisSetting, &FCamberSetting, &RCamberSetting};
}

// Same order as Rows: a new setting needs an entry at the same place in both, and a setter call in
// SveInConfig.
std::array<float, 8> SettingsCarWindow::StoredValues(const CarConfig& config) {
    return {config.GripD(),   config.GripR(),     config.ABS(),
            config.TCS(),     config.SysHeight(), config.AxisTorquePrecent(),
            config.FCamber(), config.RCamber()};
}

void SettingsCarWindow::Awake() {
    PartWindow_Base::Awake();
    const Engine::Handle<SettingsCarWindow> self = this;
    // These tiles stay for the life of the window, unlike those of lists that are rebuilt. The map
    // can hold plain pointers because the rows are members of the window.
    for (ConfigSettingData* row : Rows()) {
        PartItem_UI* tile = InitItem(nullptr, row->SettingIcon, row->CaptionID, {}, true);
        row->Item = dynamic_cast<SettingCarItem_UI*>(tile);
        if (tile)
            ConfigsDictionary[tile->Id()] = row;
    }
    // Only these three settings have a live preview on the car.
    HeightSetting.OnChangeAction.Add(*this, &SettingsCarWindow::OnChangeHeight);
    FCamberSetting.OnChangeAction.Add(*this, &SettingsCarWindow::OnChangeFCamber);
    RCamberSetting.OnChangeAction.Add(*this, &SettingsCarWindow::OnChangeRCamber);
    if (Engine::Button* plus = IncreaseSliderButton.Get())
        plus->OnClick.Add(*this, [self] {
            if (SettingsCarWindow* w = self.Get())
                w->IncreaseSlider();
        });
    if (Engine::Button* minus = DecreaseSliderButton.Get())
        minus->OnClick.Add(*this, [self] {
            if (SettingsCarWindow* w = self.Get())
                w->DecreaseSlider();
        });
    // This listener stays for all rows and handles the percent text and the sound. The one that
    // writes into a row is added and removed by SelectPart.
    if (Engine::Slider* slider = MainSlider.Get())
        slider->OnValueChanged.Add(*this, [self](float value) {
            SettingsCarWindow* w = self.Get();
            if (!w)
                return;
            if (Engine::TextLabel* text = w->PercentText.Get())
                text->SetText(fmt::format("{0}%", Percent(value)));
            w->PlaySelectSound();
        });
}

void SettingsCarWindow::OnChangeHeight(float value) {
    if (CarController* car = SelectedCarController())
        car->SetSuspensionHeight(value);
}

void SettingsCarWindow::OnChangeFCamber(float value) {
    if (CarController* car = SelectedCarController())
        car->SetFCamberPercent(value);
}

void SettingsCarWindow::OnChangeRCamber(float value) {
    if (CarController* car = SelectedCarController())
        car->SetRCamberPercent(value);
}

// Takes no tiles from the pool; it decides which rows apply to this car and reloads all eight.
void SettingsCarWindow::UpdateData() {
    const CarConfig config = SelectedCarConfig();
    const std::shared_ptr<CarDescription> car = config.CarDescription();
    auto show = [](ConfigSettingData& row, bool shown) {
        if (SettingCarItem_UI* item = row.Item.Get())
            item->GetGameObject().SetActive(shown);
    };
    bool axis = false;
    bool grips = false;
    bool frontCamber = false;
    bool rearCamber = false;
    if (car && car->TechnicalParts) {
        // The torque split is offered only when the drive type at the car's stored level is
        // all-wheel drive.
        const auto drive = StoredDriveType(*car, config.GetTechnicalPartsLevel(TechTag::driveType));
        axis = drive && drive->DriveType == DriveType::AWD;
        const TechnicalPartList& parts = *car->TechnicalParts;
        // The two grip rows appear together, and only for a car that can be set up both for drift
        // and for something else. Drift with rally parts shows them; drift alone or race alone
        // does not.
        grips = parts.HasPartsForType(VehicleTag::drift) &&
                (parts.HasPartsForType(VehicleTag::race) || parts.HasPartsForType(VehicleTag::rally) ||
                 parts.HasPartsForType(VehicleTag::suv));
        frontCamber = HasCamber(*car, true);
        rearCamber = HasCamber(*car, false);
    }
    // The limit itself is not enough: level 20 hides the row, level 21 shows it.
    show(ABSSetting, config.GetTechnicalPartsLevel(TechTag::brakes) > 20);
    show(TCSSetting, config.GetTechnicalPartsLevel(TechTag::suspension) > 20);
    show(AxisSetting, axis);
    show(DriftSetting, grips);
    show(RaceSetting, grips);
    show(FCamberSetting, frontCamber);
    show(RCamberSetting, rearCamber);
    show(HeightSetting, true);
    // Hidden rows are loaded as well, because SveInConfig writes all eight; saving then gives a
    // hidden setting its stored value back.
    const std::array<float, 8> stored = StoredValues(config);
    const auto rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->ChangeValue(stored[i]);
}

void SettingsCarWindow::OnCompleteOpen() {
    PartWindow_Base::OnCompleteOpen();
    PartItem_UI* tile = nullptr;
    // Returns to the setting edited last, unless its row is hidden for the car shown now.
    if (SettingCarItem_UI* selected = SelectedSettingItem.Get(); selected && selected->IsShown())
        tile = selected;
    tile = FallbackItem(tile);
    if (!tile) {
        SelectItem(nullptr);
        return;
    }
    // Always bind the slider anew: the rows were reloaded from the stored configuration.
    const bool recorded = tile == SelectedItem.Get();
    tile->Select();
    if (recorded)
        SelectPart(tile);
}

// Moves the one slider over to the row of this tile. The order matters: the old row's listener
// goes first, then the slider takes the new value, and only then is the new listener added.
// Otherwise setting the slider could write the new row's value into the old row.
void SettingsCarWindow::SelectPart(PartItem_UI* item) {
    Engine::Slider* slider = MainSlider.Get();
    if (bound_ && slider) {
        slider->OnValueChanged.Remove(boundToken_);
        bound_ = false;
    }
    auto* setting = dynamic_cast<SettingCarItem_UI*>(item);
    SelectedSettingItem = setting;
    const auto found = item ? ConfigsDictionary.find(item->Id()) : ConfigsDictionary.end();
    // Without a row the slider is left unbound, so moving it changes no setting.
    if (found == ConfigsDictionary.end())
        return;
    ConfigSettingData* row = found->second;
    if (slider) {
        slider->SetValue(row->Value());
        // Read back from the slider, so the text shows the value it really holds.
        if (Engine::TextLabel* text = PercentText.Get())
            text->SetText(fmt::format("{0}%", Percent(slider->Value())));
        boundToken_ = slider->OnValueChanged.Add(*this, [row](float value) { row->ChangeValue(value); });
        bound_ = true;
    }
    if (LocalizationTMPro* caption = CaptionLC.Get())
        caption->SetID(row->CaptionID);
    if (LocalizationTMPro* description = DescriptionLC.Get())
        description->SetID(row->DescriptionID);
    if (LocalizationTMPro* maxLabel = MaxValueLC.Get())
        maxLabel->SetID(row->MaxValueID);
    if (LocalizationTMPro* minLabel = MinValueLC.Get())
        minLabel->SetID(row->MinValueID);
}

// Moves the slider and not the row, so the value takes the same path as a drag: text, sound and
// the bound row.
void SettingsCarWindow::IncreaseSlider() {
    if (Engine::Slider* slider = MainSlider.Get())
        slider->SetValue(slider->Value() + Step);
}

void SettingsCarWindow::DecreaseSlider() {
    if (Engine::Slider* slider = MainSlider.Get())
        slider->SetValue(slider->Value() - Step);
}

bool SettingsCarWindow::HasChanges() const {
    const CarConfig config = SelectedCarConfig();
    if (!config.IsValid())
        return false;
    // Compared as the whole percents that are stored, so a value dragged and applied is no change.
    const std::array<float, 8> stored = StoredValues(config);
    const auto rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With 0.35 stored, 0.352 still rounds to 35 and is no change, while 0.36 is one.
        if (Percent(rows[i]->Value()) != Percent(stored[i]))
            return true;
    }
    return false;
}

// Nothing here is bought, so the bar offers "apply" and "back" whatever tile is selected.
void SettingsCarWindow::InitGeneralButtons() {
    const Engine::Handle<SettingsCarWindow> self = this;
    GeneralButtons::Init(
        "apply",
        [self] {
            if (SettingsCarWindow* w = self.Get())
                w->Apply();
        },
        "back",
        [self] {
            if (SettingsCarWindow* w = self.Get())
                w->Cancel();
        },
        {}, {});
}

// Goes straight to the save, with no purchase step. The sound belongs to the "apply" button, which
// passes no callback; the question on leaving passes one and stays silent.
void SettingsCarWindow::Apply(std::function<void(bool)> onCompleteAction) {
    if (!onCompleteAction)
        PlayChooseSound();
    SveInConfig(std::move(onCompleteAction));
}

void SettingsCarWindow::SveInConfig(std::function<void(bool)> onCompleteAction) {
    if (!InstanceSDK::CarConfigs)
        return;
    // A local copy is edited, and the rows' values reach the stored configuration through
    // SaveConfig.
    CarConfig config = SelectedCarConfig();
    if (!config.IsValid())
        return;
    config.SetGripD(DriftSetting.Value());
    config.SetGripR(RaceSetting.Value());
    config.SetABS(ABSSetting.Value());
    config.SetTCS(TCSSetting.Value());
    config.SetSysHeight(HeightSetting.Value());
    config.SetAxisTorquePrecent(AxisSetting.Value());
    config.SetFCamber(FCamberSetting.Value());
    config.SetRCamber(RCamberSetting.Value());
    // Torque split, ABS and traction control have no live preview: once stored, the shown car takes them.
    InstanceSDK::CarConfigs->SaveConfig(config, [config, done = std::move(onCompleteAction)](bool success) {
        CarController* car = SelectedCarController();
        const auto description = car ? car->CarDescription() : nullptr;
        if (success && description && description->CarName == config.CarName)
            car->InitParts(config);
        if (done)
            done(success);
    });
}

std::function<void()> SettingsCarWindow::OnBackAction() {
    const Engine::Handle<SettingsCarWindow> self = this;
    return [self] {
        SettingsCarWindow* w = self.Get();
        if (!w)
            return;
        if (!w->HasChanges()) {
            WindowsController::Back(true);
            return;
        }
        // The first callback leaves and drops the edits; the second saves them and leaves when the
        // save has completed.
        MessageBox::ShowYesNo(
            LC::T("confchn"), LC::T("confchntxt"), [] { WindowsController::Back(true); },
            [self] {
                if (SettingsCarWindow* window = self.Get())
                    window->Apply([self](bool) {
                        // The handle is checked again here because the window may have gone while
                        // the save was running.
                        if (SettingsCarWindow* done = self.Get())
                            done->BackWhenIdle();
                    });
            },
            false);
    };
}

// Undoes the live preview for the three settings that have one. After a successful save the stored
// values are the new ones, so the car keeps its look.
void SettingsCarWindow::Close(OpenCloseType type, bool forceClose) {
    PartWindow_Base::Close(type, forceClose);
    CarController* car = SelectedCarController();
    const CarConfig config = SelectedCarConfig();
    if (car && config.IsValid()) {
        car->SetSuspensionHeight(config.SysHeight());
        car->SetFCamberPercent(config.FCamber());
        car->SetRCamberPercent(config.RCamber());
    }
}

}  // namespace Tarvik
