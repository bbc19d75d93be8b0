#pragma once
// The two look windows of the garage: body kits and wheels of the car shown in the main menu. Moving over
// a tile puts it on the car at once; applying buys it when needed (without a question) and stores its
// index; leaving puts the stored body or wheels back.

#include "game/garage/PartWindow_Base.h"

#include <map>
#include <memory>

namespace Tarvik {

class WheelDescription;

class SelectBodyWindow final : public PartWindow_Base {
    ENGINE_COMPONENT(SelectBodyWindow)

public:
    static constexpr const char* NameID = "body";

    Engine::Handle<Engine::RectTransform> PartsHolderRect;
    std::int32_t SpaceBetweenParts = 10;

    template <class F>
    void Fields(F& f) {
        PartWindow_Base::Fields(f);
        f("PartsHolderRect", PartsHolderRect);
        f("SpaceBetweenParts", SpaceBetweenParts);
    }

    // The index of the body the shown car wears, -1 without a car.
    int SelectedBodyIndex() const;

    std::string_view BuyTextID() const override { return {}; }
    bool HasChanges() const override;
    void OnDisable() override;
    void UpdateData() override;
    void SelectPart(PartItem_UI* item) override;
    void SveInConfig(std::function<void(bool)> onCompleteAction) override;
};

class SelectWheelsWindow final : public PartWindow_Base {
    ENGINE_COMPONENT(SelectWheelsWindow)

public:
    static constexpr const char* NameID = "wheel";

    std::map<Engine::ObjectId, std::shared_ptr<WheelDescription>> ItemWheels;  // by tile

    std::shared_ptr<WheelDescription> SelectedWheels() const;

    std::string_view BuyTextID() const override { return {}; }
    bool HasChanges() const override;
    void OnDisable() override;
    void UpdateData() override;
    void SelectPart(PartItem_UI* item) override;
    void SveInConfig(std::function<void(bool)> onCompleteAction) override;
};

// Places tile i of a horizontal strip after the template and fits the strip to the shown tiles.
void PlaceInStrip(const PartItem_UI& templateTile, PartItem_UI& tile, int index, int space);
void FitStrip(Engine::RectTransform* holder, const PartItem_UI& templateTile, int shown, int space);

}  // namespace Tarvik
