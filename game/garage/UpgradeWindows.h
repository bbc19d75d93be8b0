#pragma once
// The upgrade windows: an overview with one tile per technical part (a pip row marks the car's step), and
// the level window of one part, whose steps are bought in order, or the choice of drive type. Moving over a
// level previews it on the car and on the rating panel; applying buys it when needed and stores it;
// leaving puts the saved level back on the car.

#include "game/Balance/VisualSettings.h"
#include "game/garage/PartWindow_Base.h"
#include "game/ui/LocalizationTMPro.h"

#include <map>
#include <memory>
#include <vector>

namespace Tarvik {

class CarDescription;
class DriveTypeDescription;
class UpgradePartWindow;

// The drive type the stored index names; an index outside the list reads as the first drive type.
std::shared_ptr<DriveTypeDescription> StoredDriveType(const CarDescription& car, int index);

// The levels of a part's upgrade steps on this car, spread evenly over the car's range for the part, the
// first step at its minimum (the stock level) and the last at its maximum.
std::vector<int> UpgradeStepLevels(const CarDescription& car, TechTag tag);

class UpgradeCarWindow final : public PartWindow_Base {
    ENGINE_COMPONENT(UpgradeCarWindow)

public:
    Engine::Handle<LocalizationTMPro> DescCaption;
    Engine::Handle<LocalizationTMPro> DescText;
    Engine::Handle<Tarvik::UpgradePartWindow> UpgradePartWindow;
    std::map<Engine::ObjectId, GameBalance::TechInfo> PartInfos;  // by tile

    template <class F>
    void Fields(F& f) {
        PartWindow_Base::Fields(f);
        f("DescCaption", DescCaption);
        f("DescText", DescText);
        f("UpgradePartWindow", UpgradePartWindow);
    }

    void Awake() override;
    bool HasChanges() const override { return false; }
    std::string_view BuyTextID() const override { return {}; }
    void OnSelectAction(PartItem_UI* item) override;
    void SelectPart(PartItem_UI*) override {}
    void SveInConfig(std::function<void(bool)>) override {}
    void UpdateData() override;
    void Apply(std::function<void(bool)> onCompleteAction) override;
    using PartWindow_Base::Apply;
};

class UpgradePartWindow final : public PartWindow_Base {
    ENGINE_COMPONENT(UpgradePartWindow)

public:
    Engine::Handle<LocalizationTMPro> DescCaption1;
    Engine::Handle<LocalizationTMPro> DescCaption2;
    Engine::Handle<LocalizationTMPro> DescText;
    std::int32_t SpaceBetweenParts = 10;
    Engine::Handle<Engine::RectTransform> PartsHolderRect;
    TechTag SelectedTag = TechTag::engine;
    std::map<Engine::ObjectId, int> ItemLevels;  // by tile: the level 0..100, or the drive-type index

    template <class F>
    void Fields(F& f) {
        PartWindow_Base::Fields(f);
        f("DescCaption1", DescCaption1);
        f("DescCaption2", DescCaption2);
        f("DescText", DescText);
        f("SpaceBetweenParts", SpaceBetweenParts);
        f("PartsHolderRect", PartsHolderRect);
    }

    void SelectTechInfo(const GameBalance::TechInfo& info);
    int LevelOf(const PartItem_UI* item) const;

    std::string_view BuyTextID() const override { return {}; }
    bool HasChanges() const override;
    void OnDisable() override;
    void UpdateData() override;
    void SelectPart(PartItem_UI* item) override;
    void SveInConfig(std::function<void(bool)> onCompleteAction) override;
};

}  // namespace Tarvik
