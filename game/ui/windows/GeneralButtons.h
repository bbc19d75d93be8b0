#pragma once
// The bar of up to three buttons at the bottom of the menus: apply (green, or red when the player cannot
// afford what it buys), cancel and an additional button. Every window sets it up when it opens; the menu's
// submit, cancel and additional inputs press the same three buttons.

#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/LocalizationTMPro.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Tarvik {

class GeneralButtons final : public Engine::Component {
    ENGINE_COMPONENT(GeneralButtons)

public:
    using Action = std::function<void()>;

    Engine::Color GreenColor{0.16f, 0.62f, 0.35f, 1};
    Engine::Color RedColor{0.78f, 0.2f, 0.2f, 1};
    Engine::Handle<Engine::Image> ApplyBackgroundImage;
    Engine::Handle<Engine::Button> ApplyButton;
    Engine::Handle<Engine::Button> CancelButton;
    Engine::Handle<Engine::Button> AdditionalButton;
    Engine::Handle<LocalizationTMPro> ApplyLocaliztion;
    Engine::Handle<LocalizationTMPro> CancelLocaliztion;
    Engine::Handle<LocalizationTMPro> AdditionalLocaliztion;
    Action OnApplyAction;
    Action OnCancelAction;
    Action OnAdditionalAction;
    static inline Engine::Handle<GeneralButtons> Instance;
    Engine::Handle<Engine::Animator> ApplyAnimator;
    Engine::Handle<Engine::Animator> CancelAnimator;
    Engine::Handle<Engine::Animator> AdditionalAnimator;

    static void Init(std::string_view applyTextID, Action applyAction, std::string_view cancelTextID,
                     Action cancelAction, std::string_view additionalTextID, Action additionalAction);
    // As Init; the apply caption is followed by " $price" and turns red when the money is below it.
    static void InitWithPrice(std::string_view applyTextID, Action applyAction, std::string_view cancelTextID,
                              Action cancelAction, std::string_view additionalTextID, Action additionalAction,
                              std::int32_t price);
    static void InitApply(std::string_view applyTextID, Action applyAction,
                          std::string_view applyAdditionalText);
    static void InitCancel(std::string_view cancelTextID, Action cancelAction);
    static void InitAdditional(std::string_view additionalTextID, Action additionalAction);
    static void InitApply(std::string_view applyTextID);
    static void InitCancel(std::string_view cancelTextID);
    static void InitAdditional(std::string_view additionalTextID);
    // Changes the captions whose new id is not empty.
    static void SeTextID(std::string_view applyTextID, std::string_view cancelTextID,
                         std::string_view additionalTextID);
    // Hides all three buttons (shown ones fade out) and drops their actions.
    static void Clear();
    static void SetApplyNegativeColor();

    // The three handlers of inputs and clicks: ignored while a message box is open.
    void OnApply();
    void OnCancel();
    void OnAdditional();

    template <class F>
    void Fields(F& f) {
        f("GreenColor", GreenColor);
        f("RedColor", RedColor);
        f("ApplyBackgroundImage", ApplyBackgroundImage);
        f("ApplyButton", ApplyButton);
        f("CancelButton", CancelButton);
        f("AdditionalButton", AdditionalButton);
        f("ApplyLocaliztion", ApplyLocaliztion);
        f("CancelLocaliztion", CancelLocaliztion);
        f("AdditionalLocaliztion", AdditionalLocaliztion);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class Slot { Apply, Cancel, Additional };
    void SetUp(Slot slot, std::string_view textID, Action action, std::string_view additional);
    void SetUpCaption(Slot slot, std::string_view textID);
    Engine::Routine HideLater(Engine::Handle<Engine::GameObject> button);
    void Invoke(const Action& action) const;

    Engine::EventToken submitToken_;
    Engine::EventToken cancelToken_;
    Engine::EventToken additionalToken_;
};

}  // namespace Tarvik
