#pragma once
// The handler interfaces a component inherits to take part in UI events, and the dispatch: an event goes
// to every active, enabled component of the target object that handles it; the hierarchy form walks up
// from the target to the first object that has such a handler (bubbling).

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventData.h"

#include <vector>

namespace Engine {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Told at the press about the object that would take a drag (a scroll view stops gliding here).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(BaseEventData& eventData) = 0;
};
class IMoveHandler : public virtual IEventSystemHandler {
public:
    virtual void OnMove(AxisEventData& eventData) = 0;
};

namespace ExecuteEvents {

// The active, enabled components of the object that implement H, in component order.
template <class H>
std::vector<Handle<Component>> Handlers(const GameObject& target) {
    std::vector<Handle<Component>> out;
    if (!target.ActiveInHierarchy() || target.IsDestroying())
        return out;
    for (const auto& c : target.Components()) {
        if (c->Enabled() && !c->IsDestroying() && dynamic_cast<H*>(c.get()))
            out.emplace_back(c.get());
    }
    return out;
}

template <class H>
bool CanHandle(const GameObject* target) {
    return target && !Handlers<H>(*target).empty();
}

// Calls `method` (`&IPointerDownHandler::OnPointerDown`) on every handler of the target; true when there
// was one. A handler that deactivates or removes a later one ends that one's turn.
template <class H, class D, class Data>
bool Execute(GameObject* target, Data& data, void (H::*method)(D&)) {
    if (!target)
        return false;
    const auto handlers = Handlers<H>(*target);
    for (const auto& h : handlers) {
        Component* c = h.Get();
        if (!c || !c->IsActiveAndEnabled())
            continue;
        (dynamic_cast<H*>(c)->*method)(data);
    }
    return !handlers.empty();
}

// The first object from the target upwards that has a handler of H; none when no object has.
template <class H>
GameObject* GetEventHandler(GameObject* target) {
    for (Transform* t = target ? &target->GetTransform() : nullptr; t; t = t->Parent()) {
        if (CanHandle<H>(&t->GetGameObject()))
            return &t->GetGameObject();
    }
    return nullptr;
}

// Sends the event to the first object from the target upwards that handles it; returns that object.
template <class H, class D, class Data>
GameObject* ExecuteHierarchy(GameObject* target, Data& data, void (H::*method)(D&)) {
    GameObject* handler = GetEventHandler<H>(target);
    if (handler)
        Execute(handler, data, method);
    return handler;
}

}  // namespace ExecuteEvents

}  // namespace Engine
