#pragma once
// The window most garage screens share: one list of tiles for the car shown in the main menu, moved with
// the arrows, with a scroll bar that eases to the selected tile, "select" or "buy" with the price on the
// bottom bar, the purchase with in-game money, and a question before leaving with an unapplied change.
// What a tile stands for, its preview on the car and how it is stored are the subclass's.
//
// Tiles come from a pool cloned from one template and never shrink; a rebuild hides every tile and takes
// them again in pool order. A list with no shown tile selects nothing: arrows and apply then do nothing and
// the bar offers only "back".

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/garage/PartItem_UI.h"
#include "game/ui/windows/NavigationWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

class PartWindow_Base : public NavigationWindow {
public:
    using NavigationWindow::Apply;

    Engine::Handle<Engine::Scrollbar> Scrollbar;
    Engine::Handle<Engine::Button> LeftArrowButton;
    Engine::Handle<Engine::Button> RightArrowButton;
    Engine::Handle<PartItem_UI> PartItemRef;
    std::vector<Engine::Handle<PartItem_UI>> PartItems;
    Engine::Handle<PartItem_UI> SelectedItem;

    template <class F>
    void Fields(F& f) {
        NavigationWindow::Fields(f);
        f("Scrollbar", Scrollbar);
        f("LeftArrowButton", LeftArrowButton);
        f("RightArrowButton", RightArrowButton);
        f("PartItemRef", PartItemRef);
    }

    PartItem_UI* InitItem(std::shared_ptr<const IUnlockable> unlockable,
                          std::shared_ptr<Engine::Texture2D> partIcon, std::string_view partNameID,
                          std::string_view additionalPartName, bool interactable);
    PartItem_UI* InitItemWithSpriteAssetRef(std::shared_ptr<const IUnlockable> unlockable,
                                            const SpriteAssetRef& partIcon, std::string_view partNameID,
                                            std::string_view additionalPartName, bool interactable);
    void PrevPart();
    void NextPart();

    void Apply(std::function<void(bool)> onCompleteAction) override;
    void InitGeneralButtons() override;
    std::function<void()> OnBackAction() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual std::string_view BuyTextID() const = 0;
    virtual void OnSelectAction(PartItem_UI* item);
    virtual void UpdateData() = 0;
    virtual void SelectPart(PartItem_UI* item) = 0;
    virtual void SveInConfig(std::function<void(bool)> onCompleteAction) = 0;

    // The selected tile when it is shown; none otherwise.
    PartItem_UI* CurrentItem() const;
    int IndexOf(const PartItem_UI* item) const;
    // Hides every tile of the pool.
    void HideAllItems();
    // Selects the tile; without one (nothing to show) clears the selection and leaves only "back".
    void SelectItem(PartItem_UI* item);
    // The selection rule of the rebuilds: the tile wanted, else the first shown interactable one, else none.
    PartItem_UI* FallbackItem(PartItem_UI* wanted) const;

protected:
    void OnLeftArrow(const Engine::InputActionContext&) override { PrevPart(); }
    void OnRightArrow(const Engine::InputActionContext&) override { NextPart(); }

    void UpdateScrollBar();
    // Whether this window is the top of the history: late completions touch the bar only then.
    bool IsTopWindow() const;
    // Goes back once the window is no longer busy (a purchase saves the progress first).
    void BackWhenIdle();
    // The completion of a save the window starts itself: on success rebuild, `extra` and the choose sound;
    // the bar follows either way, but only while the window is still the top.
    std::function<void(bool)> RefreshAfterSave(std::function<void()> extra = {});
    // The bar with "back" alone, for a list with nothing to select.
    void InitBackOnly();
    // Eases the bar toward `target` a fifth of the way a frame until it is there; `*running` is cleared at
    // the end. The window stops the routine when it is switched off.
    static Engine::Routine EaseScrollbar(Engine::Handle<Engine::Scrollbar> bar, float target, bool* running);

private:
    Engine::Routine WaitAndGoBack();

    Engine::RoutineHandle scrollRoutine_;
    bool scrolling_ = false;
};

}  // namespace Tarvik
