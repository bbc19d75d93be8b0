#pragma once
// The decal windows: the layer list, one row per decal slot of the shown car, whose decals move up and
// down (each move is saved at once), and the decal picker, which chooses the decal of the layer being
// painted from tabs by decal type and buys it first when needed.

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/VisualSettings.h"
#include "game/garage/PartWindow_Base.h"
#include "game/ui/LocalizationTMPro.h"
#include "game/ui/windows/NavigationWindow.h"

#include <map>
#include <memory>
#include <vector>

namespace Tarvik {

class DecalDescription;

class SelectDecalLayerWindow final : public NavigationWindow {
    ENGINE_COMPONENT(SelectDecalLayerWindow)

public:
    struct DecalButtonData {
        Engine::Handle<Engine::Button> MainButton;
        Engine::Handle<Engine::TextLabel> ButtonText;
        Engine::Handle<Engine::Button> NextLayerButton;
        Engine::Handle<Engine::Button> PrevLayerButton;

        template <class F>
        void Fields(F& f) {
            f("MainButton", MainButton);
            f("ButtonText", ButtonText);
            f("NextLayerButton", NextLayerButton);
            f("PrevLayerButton", PrevLayerButton);
        }
    };

    std::vector<DecalButtonData> DecalDatas;

    template <class F>
    void Fields(F& f) {
        NavigationWindow::Fields(f);
        f("DecalDatas", DecalDatas);
    }

    void UpdateData();
    Engine::Routine UpdateNavigations();
    // Swaps the decals of two slots, saves, and on success repaints the car and follows the moved decal.
    void MoveDecal(int prevDecal, int targetDecal);
    void InitGeneralButtons() override;

    void Awake() override;
    void OnEnable() override;

private:
    void SetNavigations();
};

class SelectDecalsWindow_UI final : public PartWindow_Base {
    ENGINE_COMPONENT(SelectDecalsWindow_UI)

public:
    std::vector<DecalTag> DecalTags{DecalTag::empty,  DecalTag::sportslines, DecalTag::lines, DecalTag::flame,
                                    DecalTag::number, DecalTag::halfbody,    DecalTag::body};
    Engine::Handle<PartItem_UI> DecalTypeItemRef;
    std::vector<Engine::Handle<PartItem_UI>> DecalItems;
    std::map<Engine::ObjectId, GameBalance::DecalInfo> DecalInfos;  // by tab
    Engine::Handle<PartItem_UI> SelectedDecal;
    Engine::Handle<LocalizationTMPro> DecalCaptionText;
    Engine::Handle<Engine::Button> NextDecalTypeButton;
    Engine::Handle<Engine::Button> PrevDecalTypeButton;
    Engine::Handle<Engine::Scrollbar> DecalScrollbar;
    std::vector<std::shared_ptr<DecalDescription>> DecalList;

    template <class F>
    void Fields(F& f) {
        PartWindow_Base::Fields(f);
        f("DecalTags", DecalTags);
        f("DecalTypeItemRef", DecalTypeItemRef);
        f("DecalCaptionText", DecalCaptionText);
        f("NextDecalTypeButton", NextDecalTypeButton);
        f("PrevDecalTypeButton", PrevDecalTypeButton);
        f("DecalScrollbar", DecalScrollbar);
    }

    void NextDecalType();
    void PrevDecalType();
    void OnSelectDecalType(PartItem_UI* tab);
    void UpdateDecalsScrollBar();

    std::string_view BuyTextID() const override { return {}; }
    bool HasChanges() const override;
    void Open(OpenCloseType type) override;
    void UpdateData() override;
    void SelectPart(PartItem_UI* item) override;
    void SveInConfig(std::function<void(bool)> onCompleteAction) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // A tab steps once a press: a held key does not run through the tabs, each one previewed on the car.
    void OnLeftList(const Engine::InputActionContext& context) override {
        if (context.Started())
            PrevDecalType();
    }
    void OnRightList(const Engine::InputActionContext& context) override {
        if (context.Started())
            NextDecalType();
    }

private:
    int TabIndex(const PartItem_UI* tab) const;
    DecalData StoredSlot() const;
    std::shared_ptr<DecalDescription> DecalOf(const PartItem_UI* item) const;

    Engine::RoutineHandle tabScroll_;
    bool tabScrolling_ = false;
};

}  // namespace Tarvik
