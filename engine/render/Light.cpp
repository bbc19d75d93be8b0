/*
 * Keeps the render world's list of lights in step with enabling and disabling, and searches it for
 * the sun.
 */
#include "engine/render/Light.h"

#include "engine/math/Mathf.h"
#include "engine/render/detail/RenderWorld.h"

namespace Engine {

Light::~Light() {
    // The list holds raw pointers, so an entry must not outlive its light.
    Detail::Unlist(Detail::TheRenderWorld().lights, this);
}

const std::vector<Light*>& Light::AllLights() {
    return Detail::TheRenderWorld().lights;
}

Light* Light::Sun() {
    for (Light* light : AllLights()) {
        if (light->Type() == LightType::Directional)
            return light;
    }
    return nullptr;
}

void Light::SetShadowStrength(float strength) {
    shadowStrength_ = Mathf::Clamp01(strength);
}

void Light::OnEnable() {
    Detail::TheRenderWorld().lights.push_back(this);
}

void Light::OnDisable() {
    Detail::Unlist(Detail::TheRenderWorld().lights, this);
}

}  // namespace Engine
