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
#include <type_traits>
#include <typeinfo>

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
    // One address per type declared with ENGINE_COMPONENT: GetComponent of a final type compares it
    // instead of casting, which walks the type tree and compares names.
    virtual const void* TypeKey() const { return nullptr; }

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

    // Which of FixedUpdate, Update and LateUpdate the type overrides (FrameHook bits): the per-frame passes
    // visit only those components. Every hook when unknown.
    virtual unsigned FrameHooks() const { return ~0u; }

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

namespace Detail {

enum FrameHook : unsigned { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4 };

// The hooks `Type` overrides, from the types of its hook members: one still declared by Component is not
// overridden. A class below `Type` that lacks ENGINE_COMPONENT of its own gets every hook.
template <class Type, class Fixed, class Frame, class Late>
unsigned FrameHooksOf(const Component& self, Fixed, Frame, Late) {
    using Plain = void (Component::*)();
    if (typeid(self) != typeid(Type))
        return ~0u;
    return (std::is_same_v<Fixed, Plain> ? 0u : FixedUpdateHook) |
           (std::is_same_v<Frame, Plain> ? 0u : UpdateHook) |
           (std::is_same_v<Late, Plain> ? 0u : LateUpdateHook);
}

}  // namespace Detail

}  // namespace Engine

// In the class body of a component: its type name and its Fields list as its serialisation.
//     class Lamp : public Engine::Component {
//         ENGINE_COMPONENT(Lamp)
//         float Intensity = 1;
//         template <class F> void Fields(F& f) { f("Intensity", Intensity); }
//     };
#define ENGINE_COMPONENT(Type)                                                                \
public:                                                                                       \
    static constexpr std::string_view StaticTypeName = #Type;                                 \
    std::string_view TypeName() const override {                                              \
        return StaticTypeName;                                                                \
    }                                                                                         \
    using ComponentType = Type;                                                               \
    static const void* StaticTypeKey() {                                                      \
        static const char key = 0;                                                            \
        return &key;                                                                          \
    }                                                                                         \
    const void* TypeKey() const override {                                                    \
        return StaticTypeKey();                                                               \
    }                                                                                         \
    void Serialize(::Engine::Archive& ar) override {                                          \
        ::Engine::SerializeFields(ar, *this);                                                 \
    }                                                                                         \
    unsigned FrameHooks() const override {                                                    \
        return ::Engine::Detail::FrameHooksOf<Type>(*this, &Type::FixedUpdate, &Type::Update, \
                                                    &Type::LateUpdate);                       \
    }                                                                                         \
                                                                                              \
private:
