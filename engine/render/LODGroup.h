#pragma once
// Levels of detail: lists of renderers, each shown while the group's height on screen (its size over the
// visible height at its distance, times the quality setting's bias) is at least the level's transition
// height. Below the last level nothing is drawn. The levels may be replaced at any time.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Renderer;
class Camera;

struct LOD {
    float screenRelativeTransitionHeight = 0;  // 0..1, falling from level to level
    std::vector<Handle<Renderer>> renderers;

    template <class F>
    void Fields(F& f) {
        f("ScreenRelativeTransitionHeight", screenRelativeTransitionHeight);
        f("Renderers", renderers);
    }
};

class LODGroup final : public Component {
    ENGINE_COMPONENT(LODGroup)
public:
    ~LODGroup() override;

    const std::vector<LOD>& GetLODs() const { return lods_; }
    void SetLODs(std::vector<LOD> lods);
    int LodCount() const { return static_cast<int>(lods_.size()); }

    // Size in the object's space (the largest side of its renderers' bounds) and the point the distance is
    // measured to.
    float Size() const { return size_; }
    void SetSize(float size) { size_ = size < 0 ? 0 : size; }
    Vector3 LocalReferencePoint() const { return referencePoint_; }
    void SetLocalReferencePoint(Vector3 point) { referencePoint_ = point; }
    // Size and reference point from the renderers of every level.
    void RecalculateBounds();

    // Shows one level whatever the distance; -1 returns to choosing by height.
    void ForceLOD(int index);
    int ForcedLOD() const { return forced_; }

    // The height on screen seen from `camera` (the bias not applied).
    float RelativeHeight(const Camera& camera) const;
    // The level chosen for `camera` with `lodBias`; -1 when the group is too small to draw.
    int SelectLOD(const Camera& camera, float lodBias) const;
    // The level chosen in the last camera pass that drew the group; -1 before any or when culled.
    int CurrentLOD() const { return current_; }
    void SetCurrentLOD(int level) { current_ = level; }

    void OnEnable() override;
    void OnDisable() override;

    template <class F>
    void Fields(F& f) {
        f("LODs", lods_);
        f("Size", size_);
        f("LocalReferencePoint", referencePoint_);
    }

private:
    std::vector<LOD> lods_;
    float size_ = 1;
    Vector3 referencePoint_;
    int forced_ = -1;
    int current_ = -1;
    // The world scale and reference point, kept while the pose stamp and the local point stay.
    mutable std::uint64_t placeStamp_ = 0;
    mutable Vector3 placedFrom_;
    mutable float worldScale_ = 1;
    mutable Vector3 worldReference_;
};

}  // namespace Engine
