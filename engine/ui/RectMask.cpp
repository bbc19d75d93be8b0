/*
 * Walks from the object itself up through its ancestors and intersects the screen rectangles of
 * the masks it meets.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

std::optional<Engine::Rect> RectMask::ClipOf(const GameObject& object) {
    std::optional<Engine::Rect> clip;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        const RectMask* mask = o.GetComponent<RectMask>();
        const RectTransform* rt = o.GetComponent<RectTransform>();
        // A disabled mask, or one without a rectangle, is passed over; the walk goes on to its
        // parents.
        if (!mask || !mask->Enabled() || !rt)
            continue;
        const Engine::Rect r = rt->ScreenRect();
        clip = clip ? Engine::Rect::Intersect(*clip, r) : r;
    }
    return clip;
}

}  // namespace Engine
