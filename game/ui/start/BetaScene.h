#pragma once
// The start scene's driver: a loading indicator while the balance settings load, then a prompt (tap on
// phones, any key elsewhere); the first press or touch of a frame, while no message box is open, loads the
// main menu, once. A press during the settings load counts too.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace Tarvik {

class BetaScene final : public Engine::Component {
    ENGINE_COMPONENT(BetaScene)
public:
    Engine::Handle<Engine::GameObject> LoadingObject;
    Engine::Handle<Engine::GameObject> PressTapObject;
    Engine::Handle<Engine::GameObject> PressAnyKeyObject;

    template <class F>
    void Fields(F& f) {
        f("LoadingObject", LoadingObject);
        f("PressTapObject", PressTapObject);
        f("PressAnyKeyObject", PressAnyKeyObject);
    }

    void Start() override;
    void Update() override;

private:
    Engine::Routine StartRoutine();
    bool waitingForInput_ = true;
};

}  // namespace Tarvik
