#pragma once
// One tile of a garage list: icon, localized name, price label, the "chosen" mark for what the car has
// now, and a highlight that fades in while the tile is selected. The first tap on a tile selects it, a
// quick second tap applies it; on desktops hovering selects.

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/CarConfig.h"
#include "game/Balance/UnlockableItem.h"
#include "game/core/AssetReferences.h"
#include "game/ui/LocalizationTMPro.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

class CarDescription;

class PartItem_UI : public Engine::Component,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler,
                    public Engine::IPointerEnterHandler {
    ENGINE_COMPONENT(PartItem_UI)

public:
    bool ChangeScale = false;
    float NormalScale = 1;
    float SelectedScale = 1.2f;
    Engine::Handle<Engine::Image> SelectedBackground;
    Engine::Handle<LocalizationTMPro> PartNameText;
    Engine::Handle<Engine::TextLabel> PartNameTextWithoutLC;
    Engine::Handle<Engine::Image> PartIcon;
    Engine::Handle<Engine::TextLabel> PriceText;
    Engine::Handle<Engine::GameObject> ChoosenObject;
    Engine::Handle<Engine::GameObject> NotInteractableObject;
    Engine::Event<> OnClickAction;
    Engine::Event<PartItem_UI*> OnSelectAction;
    Engine::Event<> OnDeSelectAction;
    bool Selected = false;
    // What buying this tile buys. Shared, because drive-type steps are made fresh for each tile.
    std::shared_ptr<const IUnlockable> Unlockable;
    float PointerDownTime = 0;
    Engine::Vector2 DonwPos;
    bool Interactable = false;

    template <class F>
    void Fields(F& f) {
        f("ChangeScale", ChangeScale);
        f("NormalScale", NormalScale);
        f("SelectedScale", SelectedScale);
        f("SelectedBackground", SelectedBackground);
        f("PartNameText", PartNameText);
        f("PartNameTextWithoutLC", PartNameTextWithoutLC);
        f("PartIcon", PartIcon);
        f("PriceText", PriceText);
        f("ChoosenObject", ChoosenObject);
        f("NotInteractableObject", NotInteractableObject);
    }

    Engine::RectTransform* RectTR();
    bool IsAvailable() const;
    std::int32_t Price() const;
    static CarConfig SelectedCarConfig();
    static std::shared_ptr<CarDescription> SelectedCarDescription();

    // A given unlockable replaces the stored one and its price label; an absent one keeps both. A given
    // name id replaces the name and its suffix, also by an empty suffix.
    void Init(std::shared_ptr<const IUnlockable> unlockable, std::shared_ptr<Engine::Texture2D> partIcon,
              std::string_view partNameID, std::string_view additionalPartName, bool interactable);
    // Loads the icon; a load that lands after the tile was given another icon is dropped.
    void SetSpriteAssetRef(const SpriteAssetRef& icon);
    void Select();
    void Deselect();
    void ClearActions();
    void SetChosen(bool chosen);
    bool IsShown() const { return GetGameObject().ActiveInHierarchy(); }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowSelection(bool selected);

    Engine::Handle<Engine::RectTransform> rect_;
    SpriteAssetRef iconRef_;
    std::uint64_t iconRequest_ = 0;
};

// Sets the anchors and puts the offsets back as they were, so the rectangle keeps its margins.
void SetAnchorsKeepOffsets(Engine::RectTransform& rect, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax);

// A tuning row: a small bar that shows the row's 0..1 value.
class SettingCarItem_UI final : public PartItem_UI {
    ENGINE_COMPONENT(SettingCarItem_UI)

public:
    Engine::Handle<Engine::RectTransform> Handle;
    Engine::Handle<Engine::RectTransform> FillArea;

    template <class F>
    void Fields(F& f) {
        PartItem_UI::Fields(f);
        f("Handle", Handle);
        f("FillArea", FillArea);
    }

    void ChangeValue(float value);
};

// An upgrade overview tile: one pip per upgrade step.
class TechPartItem_UI final : public PartItem_UI {
    ENGINE_COMPONENT(TechPartItem_UI)

public:
    std::vector<Engine::Handle<Engine::Image>> LevelImages;
    Engine::Color EnableLevelColor{1, 0.8f, 0.2f, 1};
    Engine::Color DisableLevelColor{1, 1, 1, 0.25f};

    template <class F>
    void Fields(F& f) {
        PartItem_UI::Fields(f);
        f("LevelImages", LevelImages);
        f("EnableLevelColor", EnableLevelColor);
        f("DisableLevelColor", DisableLevelColor);
    }
};

}  // namespace Tarvik
