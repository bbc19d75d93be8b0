/*
 * Works out for one frame what each camera sees and which renderers cast into its shadow cascades.
 * PlanFrame takes the cameras one after another: it numbers the pass, lets the detail groups mark
 * the renderers they leave out, tests the rest against mask and frustum, and plans shadows with
 * the same marks. When nothing is drawn, it tests only the renderers whose visibility has been
 * asked for. The views are kept in the render world, so that CullLate can repeat the test for a
 * single renderer afterwards.
 */
#include "engine/math/Mathf.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine::Detail {
namespace {

// The pose and bounds of a renderer, taken once per frame however many cameras and cascades ask.
const Renderer::CullState& PoseOf(Renderer& r, std::int64_t frame) {
    Renderer::CullState& state = r.Culling();
    // Keyed by the frame number, so a renderer that moves after the first request keeps its old
    // pose and bounds until PlanFrame raises the number.
    if (state.poseFrame != frame) {
        state.poseFrame = frame;
        state.localToWorld = r.LocalToWorldMatrix();
        state.worldBounds = r.Bounds();
    }
    return state;
}

bool InMask(std::uint32_t mask, int layer) {
    // The range check also protects the shift, which is undefined for 32 and more. Layer 3 tests
    // the bit of value 8.
    return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

bool SeenBy(Renderer& r, const Frustum& frustum, std::uint32_t mask, std::int64_t pass, std::int64_t frame) {
    // ShadowsOnly renderers count as unseen here but are still collected as casters in
    // PlanShadows. The cheap tests come first and the bounds last.
    if (r.ShadowCasting() == ShadowCastingMode::ShadowsOnly || r.Culling().lodHiddenPass == pass)
        return false;
    if (!InMask(mask, r.GetGameObject().Layer()) || r.DrawnMesh() == nullptr)
        return false;
    return frustum.Intersects(PoseOf(r, frame).worldBounds);
}

// Hides renderers by writing the pass number into them. Nothing has to be cleared between cameras,
// because the next one compares with another number. When no level is chosen (a negative index),
// every level is marked and the whole group is hidden. For a renderer listed in several groups,
// the last group to touch it decides.
void ChooseDetailLevels(const Camera& camera, std::int64_t pass, const std::vector<LODGroup*>& groups) {
    for (LODGroup* group : groups) {
        const int level = group->SelectLOD(camera, QualitySettings::LodBias());
        group->SetCurrentLOD(level);
        const auto& lods = group->GetLODs();
        for (int i = 0; i < static_cast<int>(lods.size()); ++i) {
            if (i == level)
                continue;
            for (const Handle<Renderer>& handle : lods[static_cast<size_t>(i)].renderers) {
                if (Renderer* r = handle.Get())
                    r->Culling().lodHiddenPass = pass;
            }
        }
        // A renderer listed in the chosen level and another one is shown.
        if (level >= 0) {
            for (const Handle<Renderer>& handle : lods[static_cast<size_t>(level)].renderers) {
                if (Renderer* r = handle.Get())
                    r->Culling().lodHiddenPass = -1;
            }
        }
    }
}

bool Lists(const LODGroup& group, const Renderer& r) {
    for (const LOD& lod : group.GetLODs()) {
        for (const Handle<Renderer>& handle : lod.renderers) {
            if (handle.Get() == &r)
                return true;
        }
    }
    return false;
}

// A frame nobody draws chooses the detail levels of the groups that hold an asked renderer only.
const std::vector<LODGroup*>& AskedGroups(RenderWorld& world) {
    // The list is rebuilt only when askedRevision has moved, so a change to the asked renderers or
    // to the groups has to raise that number, or stale groups would be used.
    if (world.askedGroupsRevision == world.askedRevision)
        return world.askedGroups;
    world.askedGroupsRevision = world.askedRevision;
    world.askedGroups.clear();
    for (LODGroup* group : world.lodGroups) {
        const bool holdsAsked =
            std::any_of(group->GetLODs().begin(), group->GetLODs().end(), [](const LOD& lod) {
                return std::any_of(lod.renderers.begin(), lod.renderers.end(),
                                   [](const Handle<Renderer>& handle) {
                                       Renderer* r = handle.Get();
                                       return r != nullptr && r->Culling().asked;
                                   });
            });
        if (holdsAsked)
            world.askedGroups.push_back(group);
    }
    return world.askedGroups;
}

CameraView ViewOf(Camera& camera) {
    CameraView v;
    v.camera = &camera;
    v.target = camera.TargetTexture();
    v.display = v.target ? 0 : camera.TargetDisplay();
    v.viewport = camera.PixelRect();
    v.view = camera.WorldToCameraMatrix();
    v.projection = camera.ProjectionMatrix();
    // The view matrix is applied to a point first, then the projection; the frustum planes taken
    // from the product are therefore in world space, like the bounds tested against them.
    v.viewProjection = v.projection * v.view;
    v.frustum = Frustum::FromMatrix(v.viewProjection);
    v.position = camera.GetTransform().Position();
    v.forward = camera.GetTransform().Forward();
    v.nearClip = camera.NearClipPlane();
    // Keeps the far distance just beyond the near one: near 0.3 and far 0.1 give 0.3003.
    v.farClip = std::max(camera.FarClipPlane(), camera.NearClipPlane() * 1.001f);
    v.fieldOfView = camera.FieldOfView();
    v.clearFlags = camera.ClearFlags();
    v.background = camera.BackgroundColor();
    return v;
}

}  // namespace

FramePlan PlanFrame(int width, int height, PlanScope scope) {
    RenderWorld& world = TheRenderWorld();
    // Raised before any culling, which makes the poses cached in the last frame stale.
    const std::int64_t frame = ++world.frame;
    const bool drawing = scope == PlanScope::Drawing;
    world.askedOnly = !drawing;
    world.views.clear();
    FramePlan plan;
    plan.width = width;
    plan.height = height;
    Light* sun = Light::Sun();
    // A sun without intensity counts as none, so no shadows are planned for it.
    plan.sun = sun != nullptr && sun->Intensity() > 0 ? sun : nullptr;

    for (Camera* camera : Camera::AllCameras()) {
        CameraView view = ViewOf(*camera);
        // An empty viewport would also make PlanShadows divide by a zero height.
        if (view.viewport.width <= 0 || view.viewport.height <= 0)
            continue;
        // The counter runs on across frames, so a mark left by an earlier camera or frame does not
        // match this pass.
        view.pass = ++world.cameraPass;
        ChooseDetailLevels(*camera, view.pass, drawing ? world.lodGroups : AskedGroups(world));
        const std::uint32_t mask = camera->CullingMask();
        // Stores the frustum and mask as they are now, so that CullLate tests against this frame
        // even if the camera has moved since.
        world.views.push_back({camera, view.frustum, mask, view.pass});
        for (Renderer* r : drawing ? world.renderers : world.asked) {
            if (!SeenBy(*r, view.frustum, mask, view.pass, frame))
                continue;
            r->Culling().visibleFrame = frame;
            view.visible.push_back(r);
        }
        // A view into a texture is a cheap extra one (a minimap): it goes without shadows.
        if (plan.sun != nullptr && !view.target && drawing)
            PlanShadows(view, *plan.sun);
        plan.views.push_back(std::move(view));
    }

    for (Light* light : world.lights) {
        if (light->Type() == LightType::Point && light->Intensity() > 0 && light->Range() > 0)
            plan.pointLights.push_back(light);
    }
    if (!plan.views.empty()) {
        // Nearest the first view of the output, the one the player looks at.
        const auto first =
            std::find_if(plan.views.begin(), plan.views.end(), [](const CameraView& v) { return !v.target; });
        // When every view goes into a texture, the first of them is used.
        const Vector3 eye = (first != plan.views.end() ? *first : plan.views.front()).position;
        std::stable_sort(plan.pointLights.begin(), plan.pointLights.end(),
                         [&](const Light* a, const Light* b) {
                             // Compares the distance to the edge of each light's reach, not to its
                             // centre: a light 30 m away with range 25 gives 5 and goes before one
                             // 10 m away with range 2, which gives 8. The sort must come before
                             // the cut to MaxPointLights, and being stable it keeps ties in the
                             // same order.
                             return Vector3::Distance(a->GetTransform().Position(), eye) - a->Range() <
                                    Vector3::Distance(b->GetTransform().Position(), eye) - b->Range();
                         });
    }
    if (plan.pointLights.size() > static_cast<size_t>(MaxPointLights))
        plan.pointLights.resize(static_cast<size_t>(MaxPointLights));
    return plan;
}

// Repeats the last PlanFrame's test for one renderer, using the stored views, and records the
// result under the same frame number.
void CullLate(Renderer& r) {
    RenderWorld& world = TheRenderWorld();
    // The levels of its groups were chosen in that frame only when they held another asked renderer: the
    // others are chosen now, view by view as the frame would have chosen them.
    std::vector<LODGroup*> groups;
    for (LODGroup* group : world.lodGroups) {
        if (Lists(*group, r) &&
            std::find(world.askedGroups.begin(), world.askedGroups.end(), group) == world.askedGroups.end())
            groups.push_back(group);
    }
    bool seen = false;
    for (const RenderWorld::CulledView& view : world.views) {
        // The camera may be gone since that frame, so its pointer is only compared until it is
        // found among the living ones.
        if (!groups.empty() &&
            std::find(world.cameras.begin(), world.cameras.end(), view.camera) != world.cameras.end())
            ChooseDetailLevels(*view.camera, view.pass, groups);
        // Follows the level choice of the same view directly, as the next view overwrites the
        // marks. Once the renderer is seen the test is skipped, but the loop goes on choosing
        // levels, so the groups end on the last view's level as they do in a frame.
        seen = seen || SeenBy(r, view.frustum, view.mask, view.pass, world.frame);
    }
    if (seen)
        r.Culling().visibleFrame = world.frame;
}

// Must run before the next camera is culled, while lodHiddenPass still holds this view's marks.
void PlanShadows(CameraView& view, const Light& sun) {
    if (QualitySettings::Shadows() == ShadowQuality::Disable || sun.Shadows() == LightShadows::None)
        return;
    const float distance = std::min(QualitySettings::ShadowDistance(), view.farClip);
    if (distance <= view.nearClip)
        return;
    // Holds the borders of the slices, one more than there are cascades. A cascade count other
    // than 2 or 4 gives a single slice from the near plane to the shadow distance.
    std::vector<float> splits{view.nearClip};
    const int cascades = QualitySettings::ShadowCascades();
    if (cascades == 2) {
        splits.push_back(
            std::clamp(QualitySettings::FirstCascadeDistance(), view.nearClip + 0.01f, distance * 0.99f));
    } else if (cascades == 4) {
        // With a shadow distance of 150 the borders are about 10, 30, 70 and 150. The lower limit
        // keeps them beyond the near plane when the distance is short.
        for (float f : {0.067f, 0.2f, 0.467f})
            splits.push_back(std::max(distance * f, view.nearClip + 0.01f));
    }
    splits.push_back(distance);

    // Placed at the world origin instead of the camera, so the texel grid used for snapping stays
    // put while the camera moves.
    const Matrix4x4 lightView = Matrix4x4::LookFrom(Vector3::Zero(), sun.GetTransform().Rotation());
    const int size = QualitySettings::ShadowMapSize();
    const bool stable = QualitySettings::ShadowProjection() == ShadowProjection::StableFit;
    const Matrix4x4 cameraToWorld = view.view.Inverse();
    // Half the view's height at depth 1: a field of view of 60 degrees gives 0.577, so a slice
    // border at 10 m reaches 5.77 m up and down.
    const float tanY = std::tan(view.fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float tanX =
        tanY * (static_cast<float>(view.viewport.width) / static_cast<float>(view.viewport.height));
    // Casters up to this far towards the sun still throw shadows into the cascade.
    constexpr float kCasterReach = 300;

    const std::int64_t frame = TheRenderWorld().frame;
    for (size_t c = 0; c + 1 < splits.size(); ++c) {
        const float n = splits[c], f = splits[c + 1];
        std::array<Vector3, 8> corners;
        int k = 0;
        // Takes the four corners at the near border and the four at the far one, through the world
        // into light space.
        for (float d : {n, f}) {
            for (float sx : {-1.0f, 1.0f}) {
                for (float sy : {-1.0f, 1.0f})
                    corners[static_cast<size_t>(k++)] = lightView.MultiplyPoint3x4(
                        cameraToWorld.MultiplyPoint3x4({sx * tanX * d, sy * tanY * d, d}));
            }
        }
        Vector3 lo = corners[0], hi = corners[0];
        for (const Vector3& p : corners) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        float halfX, halfY;
        Vector3 center = (lo + hi) * 0.5f;
        if (stable) {
            // A sphere around the slice keeps the box's size as the camera turns; snapping its centre to
            // whole texels keeps the shadow edges from crawling as it moves.
            float radius = 0;
            for (const Vector3& p : corners)
                radius = std::max(radius, Vector3::Distance(p, center));
            // Rounded up to a sixteenth, so that tiny float differences do not change the box and
            // with it the texel size: 20.01 becomes 20.0625.
            radius = std::ceil(radius * 16.0f) / 16.0f;
            halfX = halfY = radius;
        } else {
            halfX = (hi.x - lo.x) * 0.5f;
            halfY = (hi.y - lo.y) * 0.5f;
        }
        const float texel = 2 * std::max(halfX, halfY) / static_cast<float>(size);
        // A box without extent has no texel to divide by. Otherwise the centre drops to a multiple
        // of the texel: with 0.02, 1.234 becomes 1.22.
        if (texel > 0) {
            center.x = std::floor(center.x / texel) * texel;
            center.y = std::floor(center.y / texel) * texel;
        }
        // Depth grows away from the sun, so only the near side is extended; what lies beyond the
        // slice cannot throw a shadow back into it.
        const float zNear = lo.z - kCasterReach, zFar = hi.z;
        ShadowCascade cascade;
        cascade.nearDistance = n;
        cascade.farDistance = f;
        cascade.texelSize = texel;
        cascade.viewProjection = Matrix4x4::Orthographic(center.x - halfX, center.x + halfX, center.y - halfY,
                                                         center.y + halfY, zNear, zFar) *
                                 lightView;
        // The same box the projection covers, in light space, so casters are picked from exactly
        // the volume the cascade draws.
        const Bounds box = Bounds::FromMinMax({center.x - halfX, center.y - halfY, zNear},
                                              {center.x + halfX, center.y + halfY, zFar});
        // Goes through all renderers and not just the visible ones, since an object outside the
        // view can still throw its shadow into it. Those hidden by this camera's detail levels are
        // left out, so that a shadow comes from the level on screen.
        for (Renderer* r : TheRenderWorld().renderers) {
            if (r->ShadowCasting() == ShadowCastingMode::Off || r->Culling().lodHiddenPass == view.pass ||
                r->DrawnMesh() == nullptr)
                continue;
            if (box.Intersects(PoseOf(*r, frame).worldBounds.Transformed(lightView)))
                cascade.casters.push_back(r);
        }
        view.cascades.push_back(std::move(cascade));
    }
}

}  // namespace Engine::Detail
