/*
 * Picks which level of detail a group shows to a camera. SelectLOD takes the height from
 * RelativeHeight, scales it by the bias and returns the first level whose threshold it reaches,
 * unless a level is forced. Enabling lists the group in the render world, disabling or destroying
 * unlists it, and these steps and SetLODs raise the world's askedRevision counter.
 */
#include "engine/render/LODGroup.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine {

LODGroup::~LODGroup() {
    Detail::Unlist(Detail::TheRenderWorld().lodGroups, this);
    ++Detail::TheRenderWorld().askedRevision;
}

void LODGroup::SetLODs(std::vector<LOD> lods) {
    lods_ = std::move(lods);
    ++Detail::TheRenderWorld().askedRevision;
    // A forced level must exist in the new list: with 2 forced and two levels left, 2 >= 2 ends
    // the forcing.
    if (forced_ >= LodCount())
        forced_ = -1;
}

void LODGroup::RecalculateBounds() {
    // In the group's space: world bounds of every renderer carried back through the inverse pose.
    const Matrix4x4 toLocal = LocalToWorldMatrix(GetTransform()).Inverse();
    // Starts empty rather than as a zero box, which would pull the group's origin into the result.
    std::optional<Bounds> all;
    for (const LOD& lod : lods_) {
        for (const Handle<Renderer>& handle : lod.renderers) {
            const Renderer* r = handle.Get();
            if (r == nullptr || r->DrawnMesh() == nullptr)
                continue;
            const Bounds local = r->Bounds().Transformed(toLocal);
            if (all)
                all->Encapsulate(local);
            else
                all = local;
        }
    }
    if (!all)
        return;
    const Vector3 s = all->Size();
    size_ = std::max({s.x, s.y, s.z});
    referencePoint_ = all->center;
}

void LODGroup::ForceLOD(int index) {
    if (index >= LodCount()) {
        Log::Error("LODGroup {0}: no level {1}", GetGameObject().Name(), index);
        return;
    }
    forced_ = index < 0 ? -1 : index;
}

float LODGroup::RelativeHeight(const Camera& camera) const {
    const Transform& t = GetTransform();
    const std::uint64_t stamp = t.PoseStamp();
    // The reference point can change while the pose does not, so the stamp alone is not enough.
    if (stamp != placeStamp_ || !(referencePoint_ == placedFrom_)) {
        const Vector3 scale = t.LossyScale();
        worldScale_ = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        worldReference_ = t.TransformPoint(referencePoint_);
        placedFrom_ = referencePoint_;
        placeStamp_ = stamp;
    }
    const float worldSize = size_ * worldScale_;
    const float distance = Vector3::Distance(worldReference_, camera.GetTransform().Position());
    // Size 2 at world scale 3 is 6; at distance 10 with a 90 degree field of view, 20 is visible,
    // giving 0.3.
    const float visibleHeight = 2 * distance * std::tan(camera.FieldOfView() * Mathf::Deg2Rad * 0.5f);
    if (visibleHeight <= 1e-6f)
        return 1e6f;  // the camera sits on the group: as large as it gets
    return worldSize / visibleHeight;
}

int LODGroup::SelectLOD(const Camera& camera, float lodBias) const {
    if (lods_.empty())
        return -1;
    if (forced_ >= 0)
        return forced_;
    const float height = RelativeHeight(camera) * lodBias;
    // The first match wins, so thresholds must fall. With 0.5 and 0.2 and a bias of 2, a height of
    // 0.15 becomes 0.3 and picks level 1; 0.05 becomes 0.1 and gives -1.
    for (int i = 0; i < LodCount(); ++i) {
        if (height >= lods_[static_cast<size_t>(i)].screenRelativeTransitionHeight)
            return i;
    }
    return -1;
}

void LODGroup::OnEnable() {
    Detail::TheRenderWorld().lodGroups.push_back(this);
    ++Detail::TheRenderWorld().askedRevision;
}

void LODGroup::OnDisable() {
    Detail::Unlist(Detail::TheRenderWorld().lodGroups, this);
    ++Detail::TheRenderWorld().askedRevision;
    current_ = -1;
}

}  // namespace Engine
