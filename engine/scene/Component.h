#pragma once
// Components carry behaviour on a GameObject. The runtime calls their hooks at fixed points:
//   Awake      once, inside the call that first activates the object (AddComponent, Instantiate, SetActive)
//   OnEnable   inside that call too, and whenever the component or object becomes active again
//   Start      later, once, before the component's first FixedUpdate or Update
//   FixedUpdate every physics step; Update and LateUpdate every frame (only while active and enabled)
//   OnDisable  when it or its object is deactivated, and before OnDestroy
//   OnDestroy  at the end of the frame in which Destroy was called
// Deactivating an object stops its components' routines; disabling a component alone does not.

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/storage/Archive.h"

#include <string_view>

namespace Engine {

class GameObject;
class Transform;
struct Collision;  // engine/physics
class Collider;    // engine/physics

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Type name and fields, for scene files, templates and copying (see ENGINE_COMPONENT).
    virtual std::string_view TypeName() const = 0;
    virtual void Serialize(Archive& ar) { (void)ar; }

    // Hooks. Overrides call the base first where the base does something.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnJointBreak(float force) { (void)force; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Scene;
    friend struct Detail::Lifecycle;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace Engine

// In the class body of a component: its type name and its Fields list as its serialisation.
//     class Lamp : public Engine::Component {
//         ENGINE_COMPONENT(Lamp)
//         float Intensity = 1;
//         template <class F> void Fields(F& f) { f("Intensity", Intensity); }
//     };
#define ENGINE_COMPONENT(Type)                                \
public:                                                       \
    static constexpr std::string_view StaticTypeName = #Type; \
    std::string_view TypeName() const override {              \
        return StaticTypeName;                                \
    }                                                         \
    void Serialize(::Engine::Archive& ar) override {          \
        ::Engine::SerializeFields(ar, *this);                 \
    }                                                         \
                                                              \
private:
