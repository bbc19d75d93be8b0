#pragma once
// Tuning of the car shown in the main menu: eight rows (drift grip, race grip, ABS, TCS, height, torque
// split, front and rear camber), each with a small bar, and one slider that edits the selected row in steps
// of 0.05. Which rows show depends on the car's parts and levels. Height and cambers preview live on the
// car; applying stores all eight values; leaving without applying puts the stored ones back.

#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/garage/PartWindow_Base.h"
#include "game/ui/LocalizationTMPro.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace Tarvik {

class SettingsCarWindow final : public PartWindow_Base {
    ENGINE_COMPONENT(SettingsCarWindow)

public:
    struct ConfigSettingData {
        std::string CaptionID;
        std::string DescriptionID;
        std::string MinValueID = "min";
        std::string MaxValueID = "max";
        std::shared_ptr<Engine::Texture2D> SettingIcon;
        Engine::Handle<SettingCarItem_UI> Item;
        Engine::Event<float> OnChangeAction;

        float Value() const { return value_; }
        void ChangeValue(float value);

        template <class F>
        void Fields(F& f) {
            f("CaptionID", CaptionID);
            f("DescriptionID", DescriptionID);
            f("MinValueID", MinValueID);
            f("MaxValueID", MaxValueID);
            f("SettingIcon", SettingIcon);
        }

    private:
        float value_ = 0;
    };

    static constexpr float Step = 0.05f;

    Engine::Handle<LocalizationTMPro> CaptionLC;
    Engine::Handle<LocalizationTMPro> DescriptionLC;
    Engine::Handle<LocalizationTMPro> MaxValueLC;
    Engine::Handle<LocalizationTMPro> MinValueLC;
    Engine::Handle<Engine::Slider> MainSlider;
    Engine::Handle<Engine::TextLabel> PercentText;
    Engine::Handle<Engine::Button> IncreaseSliderButton;
    Engine::Handle<Engine::Button> DecreaseSliderButton;
    ConfigSettingData DriftSetting;
    ConfigSettingData RaceSetting;
    ConfigSettingData ABSSetting;
    ConfigSettingData TCSSetting;
    ConfigSettingData HeightSetting;
    ConfigSettingData AxisSetting;
    ConfigSettingData FCamberSetting;
    ConfigSettingData RCamberSetting;
    Engine::Handle<SettingCarItem_UI> SelectedSettingItem;
    std::map<Engine::ObjectId, ConfigSettingData*> ConfigsDictionary;  // by tile

    template <class F>
    void Fields(F& f) {
        PartWindow_Base::Fields(f);
        f("CaptionLC", CaptionLC);
        f("DescriptionLC", DescriptionLC);
        f("MaxValueLC", MaxValueLC);
        f("MinValueLC", MinValueLC);
        f("MainSlider", MainSlider);
        f("PercentText", PercentText);
        f("IncreaseSliderButton", IncreaseSliderButton);
        f("DecreaseSliderButton", DecreaseSliderButton);
        f("DriftSetting", DriftSetting);
        f("RaceSetting", RaceSetting);
        f("ABSSetting", ABSSetting);
        f("TCSSetting", TCSSetting);
        f("HeightSetting", HeightSetting);
        f("AxisSetting", AxisSetting);
        f("FCamberSetting", FCamberSetting);
        f("RCamberSetting", RCamberSetting);
    }

    void IncreaseSlider();
    void DecreaseSlider();
    // The rows in their fixed order: drift, race, ABS, TCS, height, axis, front camber, rear camber.
    std::array<ConfigSettingData*, 8> Rows();

    std::string_view BuyTextID() const override { return {}; }
    bool HasChanges() const override;
    std::function<void()> OnBackAction() override;
    void InitGeneralButtons() override;
    void Awake() override;
    void UpdateData() override;
    void SelectPart(PartItem_UI* item) override;
    void SveInConfig(std::function<void(bool)> onCompleteAction) override;
    void Close(OpenCloseType type, bool forceClose) override;
    void Apply(std::function<void(bool)> onCompleteAction) override;
    using PartWindow_Base::Apply;

protected:
    void OnCompleteOpen() override;
    void OnUpArrow(const Engine::InputActionContext&) override { IncreaseSlider(); }
    void OnDownArrow(const Engine::InputActionContext&) override { DecreaseSlider(); }
    void OnRightList(const Engine::InputActionContext&) override { IncreaseSlider(); }
    void OnLeftList(const Engine::InputActionContext&) override { DecreaseSlider(); }

private:
    // The live previews of height and cambers on the shown car.
    static void OnChangeHeight(float value);
    static void OnChangeFCamber(float value);
    static void OnChangeRCamber(float value);
    std::array<const ConfigSettingData*, 8> Rows() const;
    static std::array<float, 8> StoredValues(const CarConfig& config);

    Engine::EventToken boundToken_;
    bool bound_ = false;
};

}  // namespace Tarvik
