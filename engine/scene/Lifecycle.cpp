/*
 * Drives components from attachment to destruction and calls their hooks. Activate runs Awake and
 * OnEnable and queues Start; StartPass drains that queue, and UpdatePass calls the frame hooks of
 * started components. Destroy only marks and queues, and RunDeferredDestruction later frees
 * through DestroyNow. The queues and passes share one process-wide registry of object ids. Since a
 * hook may change or destroy what is being walked, loops work on ids or handles and look the
 * target up again.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/platform/Log.h"
#include "engine/scene/Phases.h"

#include <algorithm>

namespace Engine::Detail {
namespace {

// Holds ids instead of pointers, so an entry whose component was freed is found to be gone rather
// than left dangling.
struct Registry {
    std::vector<ObjectId> components;  // attach order
    // Those components whose type has the pass's hook, in attach order: the order of that pass.
    std::vector<ObjectId> fixedUpdates;
    std::vector<ObjectId> updates;
    std::vector<ObjectId> lateUpdates;
    // Filled by Activate. An id can be in here twice, after enable, disable and enable before one
    // pass; started_ keeps Start from running twice.
    std::vector<ObjectId> pendingStart;
    std::vector<ObjectId> pendingDestroy;
    std::uint64_t freedWhenTidied = 0;  // FreedObjects() at the last ForgetDestroyed
};

// Never destroyed, so scenes torn down at process exit still find it.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

// A throwing hook is logged and ends that hook only.
template <class Fn>
void CallHook(Fn&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Exception: unknown error in a component hook");
    }
}

// A snapshot for loops that call hooks: a hook may add or remove components and so invalidate
// iterators into the object's own list.
std::vector<ObjectId> ComponentIds(const GameObject& object) {
    std::vector<ObjectId> ids;
    ids.reserve(object.Components().size());
    for (const auto& c : object.Components())
        ids.push_back(c->Id());
    return ids;
}

// Call once per component, since a second entry would run its hooks twice in a pass. A type with
// Update and LateUpdate lands in components, updates and lateUpdates, and the fixed pass never
// visits it.
void Register(Registry& r, const Component& c) {
    r.components.push_back(c.Id());
    const unsigned hooks = c.FrameHooks();
    if (hooks & FixedUpdateHook)
        r.fixedUpdates.push_back(c.Id());
    if (hooks & UpdateHook)
        r.updates.push_back(c.Id());
    if (hooks & LateUpdateHook)
        r.lateUpdates.push_back(c.Id());
}

// Costs a lookup per entry, hence the early return. Erasing keeps attach order but shifts
// positions, so it must not run while a pass is indexing these lists.
void ForgetDestroyed(Registry& r) {
    // Nothing freed since the last time: every id still names its component.
    if (FreedObjects() == r.freedWhenTidied)
        return;
    r.freedWhenTidied = FreedObjects();
    const auto gone = [](ObjectId id) { return Object::Find(id) == nullptr; };
    std::erase_if(r.components, gone);
    std::erase_if(r.fixedUpdates, gone);
    std::erase_if(r.updates, gone);
    std::erase_if(r.lateUpdates, gone);
}

// The cast is unchecked: pass only ids that were taken from a component.
Component* FindComponent(ObjectId id) {
    return static_cast<Component*>(Object::Find(id));
}

// Destroy marks at once but frees later; the IsDestroying tests keep marked components and those
// of marked objects from getting more Start, frame or pause hooks in between.
bool Runs(const Component& c) {
    return c.Enabled() && c.IsActiveAndEnabled() && !c.IsDestroying() && !c.GetGameObject().IsDestroying();
}

}  // namespace

// On an inactive object or in a building scene the component is only registered, and Awake waits
// for a later Sync. Otherwise Awake and OnEnable run here and may destroy the component before
// this returns.
void Lifecycle::Attached(Component& component) {
    Register(TheRegistry(), component);
    GameObject& object = *component.gameObject_;
    if (!IsBuilding(object) && object.ActiveInHierarchy())
        Activate(component);
}

// Sets the enabled flag directly, since SetEnabled could run hooks. The caller must Sync
// afterwards, or the component never wakes.
void Lifecycle::AttachQuietly(GameObject& object, std::unique_ptr<Component> component, bool enabled) {
    component->gameObject_ = &object;
    component->enabled_ = enabled;
    Register(TheRegistry(), *component);
    object.components_.push_back(std::move(component));
}

// The child must be a root: it leaves its scene's root list, but no earlier parent is unlinked.
// RemoveRoot goes first because it needs the scene the child still belongs to.
void Lifecycle::LinkChild(Transform& parent, GameObject& child) {
    RemoveRoot(child);
    child.transform_.parent_ = &parent;
    child.transform_.Moved();
    parent.children_.push_back(&child.transform_);
    Scene* scene = parent.GetGameObject().GetScene();
    if (scene != nullptr && scene != child.scene_)
        TransferOwnership(child, *scene);
}

bool Lifecycle::IsBuilding(const GameObject& object) {
    return object.scene_ && object.scene_->building_;
}

// Awake needs only an active object and runs even for a disabled component; OnEnable and Start
// also need the enabled flag.
void Lifecycle::Activate(Component& component) {
    if (component.IsDestroying())
        return;
    const ObjectId id = component.Id();
    if (!component.awoken_) {
        // Set before the hook, so an Awake that toggles its own object does not run a second time.
        component.awoken_ = true;
        CallHook([&] { component.Awake(); });
        if (FindComponent(id) != &component)
            return;  // Awake destroyed it at once
    }
    // Tested after Awake, which may have disabled the component, deactivated the object, or
    // already caused OnEnable through a nested call.
    if (component.enabled_ && !component.enableCalled_ && component.GetGameObject().ActiveInHierarchy()) {
        component.enableCalled_ = true;
        if (!component.started_)
            TheRegistry().pendingStart.push_back(id);
        CallHook([&] { component.OnEnable(); });
    }
}

void Lifecycle::Deactivate(Component& component, bool stopRoutines) {
    // OnDisable runs only to match an earlier OnEnable, and the flag is cleared first so a nested
    // call cannot repeat it.
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        const ObjectId id = component.Id();
        CallHook([&] { component.OnDisable(); });
        if (FindComponent(id) != &component)
            return;
    }
    if (stopRoutines)
        StopAllRoutines(component);
}

void Lifecycle::SetEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled)
        return;
    // Stored even when no hook runs: under an inactive or building object, a later Sync acts on
    // the flag.
    component.enabled_ = enabled;
    GameObject* object = component.gameObject_;
    if (object == nullptr || IsBuilding(*object))
        return;
    if (enabled) {
        if (object->ActiveInHierarchy())
            Activate(component);
    } else {
        // Disabling a component alone leaves its routines running.
        Deactivate(component, false);
    }
}

// Parents come before their children, inactive objects included. Handles let callers notice
// objects that a hook freed in the meantime.
std::vector<Handle<GameObject>> Lifecycle::Subtree(const GameObject& root) {
    std::vector<Handle<GameObject>> out;
    root.VisitSubtree(true, [&](const GameObject& o) {
        out.emplace_back(const_cast<GameObject*>(&o));
        return true;
    });
    return out;
}

// Can be repeated without repeating hooks, because Activate and Deactivate check what was already
// called. If a parent is switched off above a child that was already inactive, the child's
// components get no second OnDisable.
void Lifecycle::Sync(GameObject& root) {
    if (IsBuilding(root))
        return;
    for (const Handle<GameObject>& handle : Subtree(root)) {
        for (ObjectId id : ComponentIds(*handle.Get())) {
            // Every hook may change the tree: look everything up again after each one.
            GameObject* object = handle.Get();
            if (object == nullptr)
                break;
            Component* c = FindComponent(id);
            if (c == nullptr || c->gameObject_ != object)
                continue;
            if (object->ActiveInHierarchy()) {
                Activate(*c);
            } else {
                Deactivate(*c, true);
            }
        }
    }
}

// The scene's object list owns the new object, while its root list only points at it. Each object
// starts as a root until LinkChild moves it under a parent.
GameObject& Lifecycle::NewObject(std::string name, Scene& scene) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *object;
    ref.scene_ = &scene;
    scene.objects_.push_back(std::move(object));
    scene.roots_.push_back(&ref);
    return ref;
}

void Lifecycle::RemoveRoot(GameObject& object) {
    if (object.scene_ == nullptr)
        return;
    std::erase(object.scene_->roots_, &object);
}

// Moves only ownership, one object at a time; addresses stay the same, so transform links and
// handles hold. Root lists are left to the caller, which must remove the root from the old one
// beforehand.
void Lifecycle::TransferOwnership(GameObject& root, Scene& to) {
    for (const Handle<GameObject>& handle : Subtree(root)) {
        GameObject* object = handle.Get();
        Scene* from = object->scene_;
        if (from == &to)
            continue;
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                               [&](const auto& owned) { return owned.get() == object; });
        if (it == from->objects_.end())
            continue;
        to.objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        object->scene_ = &to;
    }
}

void Lifecycle::MarkForDestroy(Object& object) {
    if (object.destroying_)
        return;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        for (const Handle<GameObject>& h : Subtree(*go))
            h->destroying_ = true;
    } else if (dynamic_cast<Component*>(&object) != nullptr) {
        object.destroying_ = true;
    } else {
        Log::Error("Destroy: '{0}' is neither a scene object nor a component", object.Name());
        return;
    }
    // Only the given object is queued, as DestroyNow takes its subtree along: destroying a parent
    // with three children sets four flags and queues one id. A later Destroy on one of those
    // children returns early.
    TheRegistry().pendingDestroy.push_back(object.Id());
}

void Lifecycle::DestroyNow(Object& object) {
    if (auto* component = dynamic_cast<Component*>(&object)) {
        const ObjectId id = component->Id();
        component->destroying_ = true;
        Deactivate(*component, true);
        // OnDisable may itself have destroyed this component, and the same holds for OnDestroy
        // below; going on would touch freed memory.
        if (FindComponent(id) != component)
            return;
        // A component that never woke gets no OnDestroy either.
        if (component->awoken_)
            CallHook([&] { component->OnDestroy(); });
        if (FindComponent(id) != component)
            return;
        StopAllRoutines(*component);
        if (component->gameObject_ == nullptr)
            return;
        auto& owned = component->gameObject_->components_;
        auto it =
            std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == component; });
        if (it == owned.end())
            return;
        // Taken out of the list before it is freed, so its destructor runs when the object no
        // longer holds it.
        std::unique_ptr<Component> doomed = std::move(*it);
        owned.erase(it);
        return;
    }
    auto* root = dynamic_cast<GameObject*>(&object);
    if (root == nullptr) {
        Log::Error("DestroyImmediate: '{0}' is neither a scene object nor a component", object.Name());
        return;
    }
    const Handle<GameObject> rootHandle(root);
    // Covers the hook stages only; the tree is walked afresh before freeing, because hooks may add
    // or remove children.
    const auto subtree = Subtree(*root);
    for (const auto& h : subtree)
        h->destroying_ = true;
    // OnDisable of everything first, then OnDestroy, children included.
    for (const auto& h : subtree) {
        if (!h)
            continue;
        for (ObjectId id : ComponentIds(*h)) {
            if (Component* c = FindComponent(id))
                Deactivate(*c, true);
        }
    }
    for (const auto& h : subtree) {
        if (!h)
            continue;
        for (ObjectId id : ComponentIds(*h)) {
            Component* c = FindComponent(id);
            if (c == nullptr)
                continue;
            c->destroying_ = true;
            if (c->awoken_)
                CallHook([&] { c->OnDestroy(); });
            // Looked up again because OnDestroy may have freed the component.
            if ((c = FindComponent(id)) != nullptr)
                StopAllRoutines(*c);
        }
    }
    root = rootHandle.Get();
    if (root == nullptr)
        return;  // a hook destroyed it already

    // Unlink, then free: whatever is below the root now goes with it.
    Transform& t = root->transform_;
    if (t.parent_ != nullptr) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
        t.Moved();
    } else {
        RemoveRoot(*root);
    }
    std::vector<std::unique_ptr<GameObject>> doomed;
    // Objects leave their scenes' lists first and are freed together afterwards, so no scene list
    // names an object that is already gone.
    for (const auto& h : Subtree(*root)) {
        GameObject* o = h.Get();
        Scene* scene = o->scene_;
        auto& objects = scene->objects_;
        auto it =
            std::find_if(objects.begin(), objects.end(), [&](const auto& owned) { return owned.get() == o; });
        if (it == objects.end())
            continue;
        doomed.push_back(std::move(*it));
        objects.erase(it);
    }
    // The batch is freed in list order, so links are cut first; otherwise a transform could still
    // point at a parent or child freed before it.
    for (auto& o : doomed) {
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
    }
    doomed.clear();
}

void Lifecycle::DestroyAll(Scene& scene) {
    // DestroyNow removes each root from the scene's list, so the loop needs its own copy. Handles
    // cover a root that another root's hook has already destroyed.
    const std::vector<GameObject*> roots = scene.roots_;
    std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
    for (const auto& h : handles) {
        if (GameObject* o = h.Get())
            DestroyNow(*o);
    }
}

// The frame loop's phases.

void RunStartHooks() {
    Lifecycle::StartPass();
}

void Lifecycle::StartPass() {
    // Moving the queue out lets hooks queue more while the batch runs: a component enabled by some
    // Start gets its own Start in the next pass, not this one.
    auto batch = std::move(TheRegistry().pendingStart);
    TheRegistry().pendingStart.clear();
    for (ObjectId id : batch) {
        Component* c = FindComponent(id);
        // Disabled again before its start: it is queued anew when it is enabled.
        if (c == nullptr || c->started_ || !Runs(*c))
            continue;
        // Set before the call, so a Start that throws is logged and not tried again.
        c->started_ = true;
        CallHook([&] { c->Start(); });
    }
}

void RunComponentPass(ComponentPass pass) {
    Lifecycle::UpdatePass(pass);
}

void Lifecycle::UpdatePass(ComponentPass pass) {
    Registry& r = TheRegistry();
    auto& list = pass == ComponentPass::FixedUpdate ? r.fixedUpdates
                 : pass == ComponentPass::Update    ? r.updates
                                                    : r.lateUpdates;
    // Components added during the pass are not started yet and so are skipped by the size taken here.
    const size_t count = list.size();
    // Uses an index because a hook that attaches a component may reallocate the list, which would
    // break iterators.
    for (size_t i = 0; i < count; i++) {
        Component* c = FindComponent(list[i]);
        if (c == nullptr || !c->started_ || !Runs(*c))
            continue;
        switch (pass) {
            case ComponentPass::FixedUpdate:
                CallHook([&] { c->FixedUpdate(); });
                break;
            case ComponentPass::Update:
                CallHook([&] { c->Update(); });
                break;
            case ComponentPass::LateUpdate:
                CallHook([&] { c->LateUpdate(); });
                break;
        }
    }
}

// Unlike the frame passes this does not test started_, so an enabled component can hear of a pause
// before its Start.
void RunApplicationPause(bool paused) {
    auto& list = TheRegistry().components;
    const size_t count = list.size();
    for (size_t i = 0; i < count; i++) {
        Component* c = FindComponent(list[i]);
        if (c == nullptr || !Runs(*c))
            continue;
        CallHook([&] { c->OnApplicationPause(paused); });
    }
}

void RunDeferredDestruction() {
    Registry& r = TheRegistry();
    // OnDestroy may destroy more; those go in the same frame, up to a bound against endless chains.
    for (int round = 0; round < 64 && !r.pendingDestroy.empty(); round++) {
        // If A's OnDestroy destroys B, round 0 frees A and queues B, and round 1 frees B. Whatever
        // remains after 64 rounds stays queued for the next call.
        auto batch = std::move(r.pendingDestroy);
        r.pendingDestroy.clear();
        for (ObjectId id : batch) {
            if (Object* o = Object::Find(id))
                Lifecycle::DestroyNow(*o);
        }
    }
    // Comes after the rounds, so ids freed in this call leave the pass lists at once.
    ForgetDestroyed(r);
}

// Drops waiting starts and destructions without calling their hooks; components that still exist
// stay registered.
void ResetLifecycle() {
    Registry& r = TheRegistry();
    r.pendingStart.clear();
    r.pendingDestroy.clear();
    ForgetDestroyed(r);
}

}  // namespace Engine::Detail

namespace Engine {

// Null is ignored. The object stays in memory until RunDeferredDestruction, so pointers to it last
// that long unless it is destroyed immediately.
void Destroy(Object* object) {
    if (object != nullptr)
        Detail::Lifecycle::MarkForDestroy(*object);
}

// Hooks run and memory is freed inside this call, so the caller's pointer must not be used
// afterwards.
void DestroyImmediate(Object* object) {
    if (object != nullptr)
        Detail::Lifecycle::DestroyNow(*object);
}

}  // namespace Engine
