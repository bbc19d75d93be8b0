/*
 * Keeps one global look that is replaced as a whole.
 */
#include "engine/render/RenderSettings.h"

namespace Engine {
namespace {

EnvironmentLook& TheLook() {
    static EnvironmentLook look;
    return look;
}

}  // namespace

const EnvironmentLook& RenderSettings::Look() {
    return TheLook();
}

void RenderSettings::SetLook(const EnvironmentLook& look) {
    TheLook() = look;
}

void RenderSettings::Reset() {
    TheLook() = EnvironmentLook{};
}

void Environment::OnEnable() {
    // The look is copied, so later edits to this component's Look show only after it is enabled
    // again.
    RenderSettings::SetLook(Look);
}

void Environment::OnDisable() {
    RenderSettings::Reset();
}

}  // namespace Engine
