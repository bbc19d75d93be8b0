#pragma once
// Clips everything below it to its rectangle (drawn with a scissor, so the bounding box in output pixels
// when rotated); hit tests outside it find nothing below it. Masks nest by intersection.

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {

class RectMask final : public Component {
    ENGINE_COMPONENT(RectMask)
public:
    template <class F>
    void Fields(F& f) {
        (void)f;
    }

    // The area, in output pixels, that enabled masks on and above an object leave visible; none without a
    // mask.
    static std::optional<Engine::Rect> ClipOf(const GameObject& object);
};

}  // namespace Engine
