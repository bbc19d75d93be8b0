#pragma once
// What one frame draws, worked out on the CPU before any drawing: per camera the view, the renderers that
// passed culling and detail-level choice, and the sun's shadow cascades with their casters. Back ends only
// carry it out, so everything here runs (and is tested) without a GPU.

#include "engine/math/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Matrix4x4.h"

#include <memory>
#include <vector>

namespace Engine {
class Renderer;
class Light;
}  // namespace Engine

namespace Engine::Detail {

struct ShadowCascade {
    Matrix4x4 viewProjection;  // world to the light's clip space
    float nearDistance = 0;    // metres along the view where the cascade starts
    float farDistance = 0;     // and ends
    float texelSize = 0;       // metres per shadow texel
    std::vector<Renderer*> casters;
};

struct CameraView {
    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> target;  // none: the output
    int display = 0;                        // the display whose output it draws into, without a target
    PixelRect viewport;                     // pixels of the target, or of the output
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Frustum frustum;
    Vector3 position;
    Vector3 forward;
    float nearClip = 0.3f;
    float farClip = 1000;
    float fieldOfView = 60;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    std::vector<Renderer*> visible;       // ShadowsOnly renderers are never here
    std::vector<ShadowCascade> cascades;  // empty without a shadow-casting sun, and into a texture
    std::int64_t pass = 0;                // the camera pass whose detail-level choice this view used
};

struct FramePlan {
    int width = 0;
    int height = 0;
    Light* sun = nullptr;
    std::vector<Light*> pointLights;  // nearest the first camera of the output first, at most MaxPointLights
    std::vector<CameraView> views;
};

inline constexpr int MaxPointLights = 8;

// What a plan is for: drawing needs every visible renderer and the shadow casters; a frame that nobody draws
// only keeps Renderer::IsVisible true for the renderers that game code asks about.
enum class PlanScope { Drawing, AskedVisibility };

// Culls the frame for every enabled camera (those with a target texture first): marks visible renderers
// (Renderer::IsVisible) and chooses the detail level of every group. Without drawing, only renderers asked
// about are culled and no shadows planned.
FramePlan PlanFrame(int width, int height, PlanScope scope = PlanScope::Drawing);

// The sun's cascades for one view, casters included (renderers of any shadow mode but Off that are not left
// out by their detail level in this view).
void PlanShadows(CameraView& view, const Light& sun);

}  // namespace Engine::Detail
