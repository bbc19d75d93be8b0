/*
 * Switches a lamp between lit and dark and keeps its glass, light object and animator in step.
 * Switch ignores repeats and broken lamps, then either swaps the material in the glass slot or,
 * for a soft lamp, fades the emission of a lit material that stays in place. The soft path needs
 * TryInitSoftSwitch first, which installs that material.
 */
#include "game/vehicle/lights/LightObject.h"

#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Time.h"

namespace Tarvik {

void LightObject::InitDamageObject() {
    // Once IsInited is set, later calls return here and do not reset MaterialBlock.
    if (IsInited)
        return;
    GlassDO::InitDamageObject();
    LightsAnimator = GetGameObject().GetComponent<Engine::Animator>();
    EmissionColorPropertyID = Engine::Shader::PropertyToID("_EmissionColor");
    AnimatorLightIsOnID = Engine::Animator::StringToHash("LightIsOn");
    MaterialBlock = Engine::MaterialPropertyBlock();
}

void LightObject::Start() {
    // Switch ignores a request that matches the current state, so the opposite is set first; the
    // starting look is then applied even to a lamp that starts dark.
    lightIsOn_ = !EnableOnStart;
    Switch(EnableOnStart, true);
}

void LightObject::Switch(bool on, bool forceSwitch) {
    if (lightIsOn_ == on || IsDead())
        return;
    lightIsOn_ = on;
    if (Renderer.Get() != nullptr) {
        if (IsSoftSwitch) {
            // Two running fades would write opposing colours to the same block.
            StopRoutine(fade_);
            if (MaterialForSoftSwitch)
                fade_ = StartRoutine(SoftFade(on, forceSwitch));
        } else {
            HardSwitch(on);
        }
    }
    if (Engine::GameObject* light = LightGO.Get())
        light->SetActive(on);
    if (Engine::Animator* animator = LightsAnimator.Get())
        animator->SetBool(AnimatorLightIsOnID, on);
}

void LightObject::HardSwitch(bool on) {
    Engine::Renderer* renderer = Renderer.Get();
    // A negative index leaves the glass alone; Switch still handles the light object and animator.
    if (renderer == nullptr || GlassMaterialIndex < 0)
        return;
    const auto index = static_cast<std::size_t>(GlassMaterialIndex);
    if (index >= Materials.size())
        Materials.resize(index + 1);
    Materials[index] = on ? OnLightMaterial : DefaultGlassMaterial;
    renderer->SetSharedMaterials(Materials);
}

void LightObject::TryInitSoftSwitch() {
    if (!IsSoftSwitch)
        return;
    InitDamageObject();
    Engine::Renderer* renderer = Renderer.Get();
    if (renderer == nullptr || GlassMaterialIndex < 0)
        return;
    // A non-empty MaterialForSoftSwitch is also what lets Switch start a fade.
    MaterialForSoftSwitch = OnLightMaterial;
    const auto index = static_cast<std::size_t>(GlassMaterialIndex);
    if (index >= Materials.size())
        Materials.resize(index + 1);
    Materials[index] = MaterialForSoftSwitch;
    renderer->SetSharedMaterials(Materials);
}

void LightObject::WriteEmission(Engine::Color c) {
    MaterialBlock.SetColor(EmissionColorPropertyID, c);
    if (Engine::Renderer* renderer = Renderer.Get())
        renderer->SetPropertyBlock(MaterialBlock);
}

Engine::Routine LightObject::SoftFade(bool on, bool forced) {
    const Engine::Color target =
        on ? Engine::Color(Intensity, Intensity, Intensity, Intensity) : Engine::Color(0, 0, 0, 1);
    // A fade starts from a fixed colour, not from the one on show.
    const Engine::Color start = on ? Engine::Color(0, 0, 0, Intensity) : Engine::Color(1, 1, 1, 1);
    const float speed = on ? OnSwitchSpeed : OffSwitchSpeed;
    if (forced) {
        WriteEmission(target);
        co_return;
    }
    float t = 0;
    // At speed 10 the fade lasts about 0.1 s, at speed 2 about 0.5 s; the speed must be positive
    // for the loop to end. The last step may pass 1, so the exact target is written after the
    // loop.
    while (t < 1) {
        const float s = Engine::Mathf::Clamp01(t);
        WriteEmission(Engine::Color(start.r + (target.r - start.r) * s, start.g + (target.g - start.g) * s,
                                    start.b + (target.b - start.b) * s, start.a + (target.a - start.a) * s));
        t += speed * Engine::Time::DeltaTime();
        auto next = Engine::Wait::NextFrame();
        co_await next;
    }
    WriteEmission(target);
}

void LightObject::DoDeath() {
    // A fade left running would go on writing emission to the broken lamp.
    StopRoutine(fade_);
    GlassDO::DoDeath();
    if (Engine::Animator* animator = LightsAnimator.Get())
        animator->SetBool("IsBroken", true);
    if (Engine::GameObject* light = LightGO.Get())
        light->SetActive(false);
}

}  // namespace Tarvik
