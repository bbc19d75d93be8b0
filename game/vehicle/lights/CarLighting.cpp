/*
 * Drives one shader value, the brake glow, from the car's brake. Start finds the car, its selected
 * body and that body's first renderer; Update then watches for a change of braking and starts a
 * fade, which moves BrakeForce a little each frame and writes it to the body's property block.
 * Without a body nothing is written.
 */
#include "game/vehicle/lights/CarLighting.h"

#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/CarController.h"

namespace Tarvik {

void CarLighting::Start() {
    BrakeForcePropertyID = Engine::Shader::PropertyToID("_BrakeEmissionForce");
    CarController* car = GetGameObject().GetComponent<CarController>();
    Car = car;
    if (car == nullptr)
        return;
    BodyCarPart* body = car->SelectedBody.Get();
    Body = body;
    if (body != nullptr && !body->RendererForChangeColor.empty())
        BodyRenderer = body->RendererForChangeColor.front().Get();
}

void CarLighting::Update() {
    const CarController* car = Car.Get();
    const bool braking = car != nullptr && car->CurrentBrake > 0;
    if (braking != InBrake) {
        InBrake = braking;
        SetActiveBrake(braking);
    }
}

void CarLighting::SetActiveLight(LightType type, bool on) {
    if (type == LightType::Brake)
        SetActiveBrake(on);
}

void CarLighting::SetActiveBrake(bool on) {
    // The old fade is stopped first, since two running fades would pull BrakeForce towards
    // opposite targets. The new one continues from the current value, so a short tap causes no
    // jump.
    StopRoutine(fade_);
    fade_ = StartRoutine(Fade(on ? 1.0f : 0.0f));
}

Engine::Routine CarLighting::Fade(float target) {
    // The exact comparison relies on MoveTowards returning the target itself once it is within one
    // step.
    while (BrakeForce != target) {
        auto next = Engine::Wait::NextFrame();
        co_await next;
        BrakeForce =
            Engine::Mathf::MoveTowards(BrakeForce, target, SwitchLeghtsSpeed * Engine::Time::DeltaTime());
        WriteBrakeForce();
    }
}

void CarLighting::WriteBrakeForce() {
    BodyCarPart* body = Body.Get();
    if (body == nullptr)
        return;
    body->PropertyBlock.SetFloat(BrakeForcePropertyID, BrakeForce);
    if (Engine::MeshRenderer* renderer = BodyRenderer.Get())
        renderer->SetPropertyBlock(body->PropertyBlock);
    // The tail lamps are renderers of the same kit: they take the block too.
    for (const auto& handle : body->RendererForChangeColor) {
        // The first renderer already got the block above.
        if (Engine::MeshRenderer* r = handle.Get(); r && r != BodyRenderer.Get())
            r->SetPropertyBlock(body->PropertyBlock);
    }
}

}  // namespace Tarvik
