#include "engine/ui/UiTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPass.h"

namespace Engine {

void RegisterUiTypes() {
    RegisterAnimationTypes();
    ComponentTypes::Register<RectTransform>();
    ComponentTypes::Register<Canvas>();
    ComponentTypes::Register<CanvasGroup>();
    ComponentTypes::Register<Image>();
    ComponentTypes::Register<RawImage>();
    ComponentTypes::Register<RectMask>();
    UiPass::Install();
}

}  // namespace Engine
