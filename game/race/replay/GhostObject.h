#pragma once
// Turns a car into a ghost: every material it draws with is replaced by a copy on the ghost shaders, and a
// trigger box around it counts the cars it overlaps. While it overlaps one, the ghost is see-through at its
// target alpha; otherwise it looks solid.

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/core/Counter.h"

#include <memory>
#include <vector>

namespace Engine {
class BoxCollider;
}

namespace Tarvik {

class GhostObject : public Engine::Component {
    ENGINE_COMPONENT(GhostObject)

public:
    std::vector<std::shared_ptr<Engine::Material>> AllMaterials;     // every ghost material
    std::vector<std::shared_ptr<Engine::Material>> OpaqueMaterials;  // the copies of opaque materials
    float TargetAlpha = 1;
    int AlphaID = Engine::Shader::PropertyToID("_Alpha");
    bool CheckCollisions = false;
    Counter HasCollisions;
    Engine::Handle<Engine::BoxCollider> Trigger;  // on the "TriggerParent" child

    // Copies the materials of the object (and its children when `applyToChildObjects`) onto the ghost
    // shaders; with `checkCollisions`, adds the trigger box that cars set off.
    void Init(bool applyToChildObjects, float targetAlpha, bool checkCollisions);
    // True: see-through at the target alpha; false: solid.
    void SetActiveGhost(bool active);
    bool SeeThrough() const { return seeThrough_; }

    template <class F>
    void Fields(F&) {}

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    bool Counts(const Engine::Collider& other) const;
    bool seeThrough_ = false;
};

}  // namespace Tarvik
