#pragma once
// A selectable that raises OnClick on a click of the left pointer button and on submit (Enter, pad south)
// while it has the selection.

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_COMPONENT(Button)
public:
    Event<> OnClick;

    template <class F>
    void Fields(F& f) {
        Selectable::Fields(f);
    }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void Press();
};

}  // namespace Engine
