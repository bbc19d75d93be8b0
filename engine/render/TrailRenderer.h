#pragma once
// A strip left behind a moving object: a point every few centimetres of travel, joined into a flat ribbon
// across the object's up direction (a skid mark lies on the road), each point fading out over `FadeTime`
// seconds of scaled time after it was laid. Points are kept in the world, so the ribbon stays where it was
// drawn while the object moves on or is moved elsewhere.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class TrailRenderer final : public Renderer {
    ENGINE_COMPONENT(TrailRenderer)
public:
    float FadeTime = 5;                 // s a point stays before it is gone
    float Width = 0.25f;                // m across
    float MinVertexDistance = 0.1f;     // m of travel between two points
    Color StartColor = Color::White();  // a new point; it fades to clear
    bool Emitting = true;               // lays points while it moves

    struct Point {
        Vector3 position;  // world
        Vector3 up;        // world: the ribbon lies across it
        float born = 0;    // scaled seconds since start
    };
    const std::vector<Point>& Points() const { return points_; }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    void Clear();
    // Lays a point at the object's position now, whatever the distance (the frame does this by itself).
    void AddPoint();

    Engine::Bounds Bounds() const override;
    const Mesh* DrawnMesh() const override;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    template <class F>
    void Fields(F& f) {
        Renderer::Fields(f);
        f("FadeTime", FadeTime);
        f("Width", Width);
        f("MinVertexDistance", MinVertexDistance);
        f("StartColor", StartColor);
        f("Emitting", Emitting);
    }

private:
    // Frames nobody draws leave the ribbon unbuilt until something asks for it.
    void EnsureMesh() const;
    void BuildMesh() const;
    std::vector<Point> points_;
    std::shared_ptr<Mesh> mesh_;
    mutable std::int64_t builtFrame_ = -1;
};

}  // namespace Engine
