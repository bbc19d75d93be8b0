/*
 * Feeds a set of text labels from player 1's car, recolours matching materials below an object and
 * deletes debug objects on creation. The overlay starts with a routine that looks once a frame for
 * a car with a driver and then stores it in Car. Until that is set, Update returns at once, so the
 * frame counter and its timer only run from then on. The labels are optional and each is tested
 * before use. The other components share no state with the overlay.
 */
#include "game/race/DebugOverlays.h"

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "game/race/GameController.h"
#include "game/vehicle/CarController.h"

#include <fmt/format.h>

#include <cmath>

namespace Tarvik {

// ---- DebugCanvas

Engine::Color DebugCanvas::InputColor(bool inUse) {
    return inUse ? Engine::Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1} : Engine::Color::White();
}

// Rounding can leave a bare minus sign: -0.004 formats as "-0.00" and is shown as "0.00", while
// -0.01 keeps its sign.
std::string DebugCanvas::TwoDecimals(float value) {
    std::string text = fmt::format("{:.2f}", value);
    if (text == "-0.00")
        text = "0.00";
    return text;
}

void DebugCanvas::Start() {
    StartRoutine(WaitForCar());
}

Engine::Routine DebugCanvas::WaitForCar() {
    // A car is there before anyone drives it: the overlay waits for the driver too.
    auto hasDriver = [] {
        GameController* race = GameController::Instance();
        CarController* car = race ? race->Player1Car.Get() : nullptr;
        return car != nullptr && car->CarControl() != nullptr;
    };
    while (!hasDriver()) {
        auto frame = Engine::Wait::NextFrame();
        co_await frame;
    }
    // The instance needs no new check, because hasDriver has just found it and the routine has not
    // paused since.
    Car = GameController::Instance()->Player1Car;
    Timer = FPSUpdateDellay;
    if (FPSText)
        FPSText->SetText("0");
}

void DebugCanvas::Update() {
    // Car and driver are looked up anew each frame, as either may go during the race; the labels
    // then keep their last texts.
    CarController* car = Car.Get();
    ICarControl* driver = car ? car->CarControl() : nullptr;
    if (driver == nullptr)
        return;
    // Near standstill the direction of motion says little, so the angle is shown as zero up to a
    // speed of 1.
    if (VelocityAngle)
        VelocityAngle->SetText(TwoDecimals(car->CurrentSpeed > 1 ? car->VelocityAngle : 0.0f));
    if (AngularVelocity) {
        const Engine::Rigidbody* body = car->RB.Get();
        AngularVelocity->SetText(TwoDecimals(body ? body->AngularVelocity().y : 0.0f));
    }
    if (HorizontalInput) {
        HorizontalInput->SetText(TwoDecimals(driver->Horizontal()));
        HorizontalInput->SetColor(InputColor(driver->Horizontal() != 0));
    }
    if (HandBrake) {
        HandBrake->SetText(driver->HandBrake() ? "True" : "False");
        HandBrake->SetColor(InputColor(driver->HandBrake()));
    }
    if (VerticalInput) {
        // Throttle 0.8 with brake 0.3 shows 0.50; equal values cancel out, and the label turns
        // white as if at rest.
        const float vertical = driver->Acceleration() - driver->BrakeReverse();
        VerticalInput->SetText(TwoDecimals(vertical));
        VerticalInput->SetColor(InputColor(vertical != 0));
    }
    if (Timer <= 0) {
        Timer = FPSUpdateDellay;
        // The rate is the count divided by the window: 120 frames in 2 s show 60.
        if (FPSText)
            FPSText->SetText(fmt::format("{}", static_cast<float>(FramesCount) / FPSUpdateDellay));
        FramesCount = 0;
    } else {
        FramesCount += 1;
        Timer -= Engine::Time::DeltaTime();
    }
}

// ---- DebugChangeMaterialAndColor

void DebugChangeMaterialAndColor::Start() {
    if (!TargetMaterial) {
        Engine::Log::Error("{0}: no material to look for", GetGameObject().Name());
        return;
    }
    const std::string& target = TargetMaterial->Name();
    for (Engine::MeshRenderer* renderer :
         GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const auto& shared = renderer->SharedMaterials();
        size_t slot = shared.size();
        for (size_t i = 0; i < shared.size(); ++i) {
            // Part of the name is enough, so "Paint" also finds "Paint Red". Only the first
            // matching slot of each renderer is changed.
            if (shared[i] && shared[i]->Name().find(target) != std::string::npos) {
                slot = i;
                break;
            }
        }
        if (slot == shared.size())
            continue;
        // The replacement goes in before the colour is set, so the colour lands on the new
        // material.
        if (NewMaterial) {
            std::vector<std::shared_ptr<Engine::Material>> changed = shared;
            changed[slot] = NewMaterial;
            renderer->SetSharedMaterials(std::move(changed));
        }
        // The colour goes to that slot alone: onto the renderer's own copy of its material.
        renderer->Materials()[slot]->SetColor("_BaseColor", Color);
    }
}

// ---- DebugPanel, AIDebugSpawner

void DebugPanel::AwakeSingleton() {
    if (Engine::GameObject* panel = ParentPanelUI.Get())
        Engine::Destroy(*panel);
    if (Engine::GameObject* control = OpenCloseCheats.Get())
        Engine::Destroy(*control);
}

void AIDebugSpawner::Awake() {
    Engine::Destroy(GetGameObject());
}

void RegisterDebugTypes() {
    Engine::ComponentTypes::Register<DebugCanvas>();
    Engine::ComponentTypes::Register<DebugChangeMaterialAndColor>();
    Engine::ComponentTypes::Register<DebugPanel>();
    Engine::ComponentTypes::Register<AIDebugSpawner>();
}

}  // namespace Tarvik
