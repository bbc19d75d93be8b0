#pragma once
// Developer helpers that can sit in a scene. DebugCanvas shows the frame rate and the state of player 1's
// car once a driver is in it; DebugChangeMaterialAndColor recolours (and may replace) one material of every
// mesh below it; DebugPanel and AIDebugSpawner remove their objects as soon as they are created, so that a
// built game never offers a cheat panel or spawns cars on its own.

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Singleton.h"

#include <memory>
#include <string>

namespace Tarvik {

class CarController;

class DebugCanvas : public Engine::Component {
    ENGINE_COMPONENT(DebugCanvas)
public:
    Engine::Handle<Engine::TextLabel> VelocityAngle;
    Engine::Handle<Engine::TextLabel> AngularVelocity;
    Engine::Handle<Engine::TextLabel> VerticalInput;  // throttle less brake
    Engine::Handle<Engine::TextLabel> HorizontalInput;
    Engine::Handle<Engine::TextLabel> HandBrake;
    Engine::Handle<Engine::TextLabel> FPSText;

    Engine::Handle<CarController> Car;  // player 1's, once it has a driver
    int FramesCount = 0;
    float Timer = 0;            // s
    float FPSUpdateDellay = 1;  // s, the frame-rate window

    // The colour of an input's label: white at rest, yellow while in use.
    static Engine::Color InputColor(bool inUse);
    // "#0.00": at least one digit before the point, two after.
    static std::string TwoDecimals(float value);

    template <class F>
    void Fields(F& f) {
        f("VelocityAngle", VelocityAngle);
        f("AngularVelocity", AngularVelocity);
        f("VerticalInput", VerticalInput);
        f("HorizontalInput", HorizontalInput);
        f("HandBrake", HandBrake);
        f("FPSText", FPSText);
        f("FPSUpdateDellay", FPSUpdateDellay);
    }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine WaitForCar();
};

class DebugChangeMaterialAndColor : public Engine::Component {
    ENGINE_COMPONENT(DebugChangeMaterialAndColor)
public:
    std::shared_ptr<Engine::Material> TargetMaterial;  // its name is looked for
    std::shared_ptr<Engine::Material> NewMaterial;     // may be none
    Engine::Color Color = Engine::Color::White();

    template <class F>
    void Fields(F& f) {
        f("TargetMaterial", TargetMaterial);
        f("NewMaterial", NewMaterial);
        f("Color", Color);
    }

protected:
    void Start() override;
};

class DebugPanel : public Singleton<DebugPanel> {
    ENGINE_COMPONENT(DebugPanel)
public:
    Engine::Handle<Engine::GameObject> ParentPanelUI;
    Engine::Handle<Engine::GameObject> OpenCloseCheats;

    template <class F>
    void Fields(F& f) {
        Singleton::Fields(f);
        f("ParentPanelUI", ParentPanelUI);
        f("OpenCloseCheats", OpenCloseCheats);
    }

protected:
    void AwakeSingleton() override;
};

class AIDebugSpawner : public Engine::Component {
    ENGINE_COMPONENT(AIDebugSpawner)
public:
    template <class F>
    void Fields(F&) {}

protected:
    void Awake() override;
};

void RegisterDebugTypes();

}  // namespace Tarvik
