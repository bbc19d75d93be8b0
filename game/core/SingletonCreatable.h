#pragma once
// Base of components that are found in the loaded scenes or created on demand the first time they are
// asked for. The base neither removes duplicates nor keeps its object across scene loads; a derived class
// does that itself where it needs to.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <string>

namespace Tarvik {

template <class T>
class SingletonCreatable : public Engine::Component {
public:
    // When true, Instance only searches and never creates.
    static inline bool UseSingleInstance = false;

    // The held instance; else the first active one in the loaded scenes; else, unless UseSingleInstance,
    // a new object named after the type with a new T on it. None only when it may not create.
    static T* Instance() {
        Engine::Handle<T>& held = Held();
        if (T* live = held.Get())
            return live;
        held = Engine::FindObjectOfType<T>();
        if (!held && !UseSingleInstance) {
            Engine::GameObject& object = Engine::GameObject::Create(std::string(T::StaticTypeName));
            held = &object.AddComponent<T>();
        }
        return held.Get();
    }

    // Nothing of the base is stored; derived classes call it first all the same.
    template <class F>
    void Fields(F&) {}

    // Whether a live instance is held; neither searches nor creates.
    static bool IsValid() { return static_cast<bool>(Held()); }

private:
    // A function-local static, so that the handle's type is instantiated only once T is complete.
    static Engine::Handle<T>& Held() {
        static Engine::Handle<T> instance;
        return instance;
    }
};

}  // namespace Tarvik
