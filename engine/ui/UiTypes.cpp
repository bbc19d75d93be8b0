/*
 * Start-up wiring of the UI layer: it registers the animation types and the UI components, ties
 * the font loader to its file extensions, then installs the per-frame pass and the animated
 * property setters. It keeps no state of its own.
 */
#include "engine/ui/UiTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInputModule.h"
#include "engine/ui/UiPass.h"
#include "engine/ui/UiTweens.h"

namespace Engine {

void RegisterUiTypes() {
    RegisterAnimationTypes();
    // A new component class of this layer needs its own line in this list before scene files can
    // name it.
    ComponentTypes::Register<RectTransform>();
    ComponentTypes::Register<Canvas>();
    ComponentTypes::Register<CanvasGroup>();
    ComponentTypes::Register<Image>();
    ComponentTypes::Register<RawImage>();
    ComponentTypes::Register<RectMask>();
    ComponentTypes::Register<EventSystem>();
    ComponentTypes::Register<UiInputModule>();
    ComponentTypes::Register<Selectable>();
    ComponentTypes::Register<Button>();
    ComponentTypes::Register<Toggle>();
    ComponentTypes::Register<ToggleGroup>();
    ComponentTypes::Register<Slider>();
    ComponentTypes::Register<Scrollbar>();
    ComponentTypes::Register<ScrollRect>();
    ComponentTypes::Register<TextLabel>();
    ComponentTypes::Register<LayoutElement>();
    ComponentTypes::Register<HorizontalLayoutGroup>();
    ComponentTypes::Register<VerticalLayoutGroup>();
    ComponentTypes::Register<GridLayoutGroup>();
    ComponentTypes::Register<ContentSizeFitter>();
    // The explicit return type turns the loaded font into the general asset pointer a file loader
    // hands back. The error string is passed on, so any message is Font::Load's own.
    const auto font = [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
        return Font::Load(file, error);
    };
    Assets::AddFileLoader(".ttf", font);
    Assets::AddFileLoader(".otf", font);
    // UiPass::Install keeps its own flag, so the frame hooks are added once however often this
    // runs.
    UiPass::Install();
    UiTweens::InstallAnimatedProperties();
}

}  // namespace Engine
