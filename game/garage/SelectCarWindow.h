#pragma once
// The garage's car list: every car of the game, optionally only those with parts for given vehicle
// types. Moving over a car shows it on the display spot as a preview; applying an owned car makes it the
// selected car, an unowned one is offered for its price. Leaving ends the preview.

#include "game/core/Tags.h"
#include "game/garage/CarStatsUI.h"
#include "game/garage/PartWindow_Base.h"

#include <map>
#include <memory>
#include <set>

namespace Tarvik {

class CarDescription;

class SelectCarWindow final : public PartWindow_Base {
    ENGINE_COMPONENT(SelectCarWindow)

public:
    Engine::Handle<Tarvik::CarStatsUI> CarStatsUI;
    std::map<Engine::ObjectId, std::shared_ptr<CarDescription>> InitedCarsKV;  // by tile
    std::set<VehicleTag> TagsFilter;

    template <class F>
    void Fields(F& f) {
        PartWindow_Base::Fields(f);
        f("CarStatsUI", CarStatsUI);
    }

    static std::shared_ptr<CarDescription> TempCarDescription();
    void ClearFilter() { TagsFilter.clear(); }
    void AddFilterTag(VehicleTag tag) { TagsFilter.insert(tag); }

    std::string_view BuyTextID() const override { return "buycar"; }
    bool HasChanges() const override;
    std::function<void()> OnBackAction() override;
    void InitGeneralButtons() override;
    void Close(OpenCloseType type, bool forceClose) override;
    void UpdateData() override;
    void SelectPart(PartItem_UI* item) override;
    void SveInConfig(std::function<void(bool)> onCompleteAction) override;

private:
    std::shared_ptr<CarDescription> CarOf(const PartItem_UI* item) const;
    void UpdateChosenItems();
};

}  // namespace Tarvik
