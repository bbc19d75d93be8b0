#pragma once
// A part of a car that has health: it loses health to damage, raises events and dies once. The damage
// controller finds these below a car and feeds them; the engine, the lamps, the glass, the gauges and the
// wheels are parts of this kind. Death is final: a reset of the car repairs nothing.

#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <limits>
#include <optional>

namespace Tarvik {

class DamageableObject : public Engine::Component {
    ENGINE_COMPONENT(DamageableObject)
public:
    float Health = 100;                                        // authored start value, then current
    float MaxDamage = std::numeric_limits<float>::infinity();  // largest damage one SetDamage takes

    Engine::Event<float> OnChangeHealthAction;  // raised with -damage when health drops
    Engine::Event<> OnDeathAction;              // raised once, when health reaches 0
    Engine::Event<> OnDestroyAction;            // raised when the component is destroyed

    bool IsInited = false;
    float InitHealth = 0;     // Health at set-up
    float HealthPercent = 1;  // Health / InitHealth within 0..1

    bool IsDead() const { return Health <= 0; }

    // Set-up, once: the health at this moment becomes the full health.
    virtual void InitDamageObject();
    virtual void SetDamage(float damage);
    // What happens at death; nothing in the base.
    virtual void DoDeath() {}
    // Takes all remaining health at once.
    void Kill();
    // The damage within 0..MaxDamage (NaN counts as none).
    float GetClampedDamage(float damage) const;

    // The mesh filter on the same object, found on first use.
    Engine::MeshFilter* MeshFilter();
    // Mean of the shared mesh's vertices in local space, computed once; zero without a mesh filter, and
    // the origin for a mesh without vertices.
    Engine::Vector3 LocalCenterPoint();

    template <class F>
    void Fields(F& f) {
        f("Health", Health);
        f("MaxDamage", MaxDamage);
    }

    // The creation hook sets the part up.
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::MeshFilter> meshFilter_;
    std::optional<Engine::Vector3> localCenterPoint_;
};

}  // namespace Tarvik
