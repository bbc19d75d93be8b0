#pragma once
// Base of scene components of which one per kind may live at a time. The first one created registers;
// later ones remove their component, or their whole object when flagged. The registration is never
// cleared: it lapses when the registered instance is destroyed, and the next one created registers.
//
//     class GameController : public Tarvik::Singleton<GameController> {
//         ENGINE_COMPONENT(GameController)
//         template <class F> void Fields(F& f) { Singleton::Fields(f); ... }
//     protected:
//         void AwakeSingleton() override;
//     };

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Tarvik {

template <class T>
class Singleton : public Engine::Component {
public:
    // The registered instance, or none; never creates one.
    static T* Instance() { return Registered().Get(); }

    // Authored per object in the scenes.
    bool dontDestroyOnLoad = false;         // the registered instance survives scene loads
    bool DestroyGameobjectIfExist = false;  // a duplicate removes its whole object, not only itself

    template <class F>
    void Fields(F& f) {
        f("dontDestroyOnLoad", dontDestroyOnLoad);
        f("DestroyGameobjectIfExist", DestroyGameobjectIfExist);
    }

    // Registration runs in the creation hook; derived classes use AwakeSingleton instead.
    void Awake() final {
        if (!Registered()) {
            Registered() = static_cast<T*>(this);
            if (dontDestroyOnLoad)
                GetGameObject().DontDestroyOnLoad();
            AwakeSingleton();
            return;
        }
        if (DestroyGameobjectIfExist) {
            Engine::Destroy(GetGameObject());
        } else {
            Engine::Destroy(GetGameObject().template GetComponent<T>());
        }
    }

protected:
    // Runs once, on the instance that registers.
    virtual void AwakeSingleton() {}

private:
    // A function-local static, so that the handle's type is instantiated only once T is complete.
    static Engine::Handle<T>& Registered() {
        static Engine::Handle<T> instance;
        return instance;
    }
};

}  // namespace Tarvik
