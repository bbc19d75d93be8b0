/*
 * Gives a car its ghost look and switches that look as things enter and leave its trigger box.
 * Init swaps the materials and, on request, builds the box; the trigger callbacks then keep a
 * running count in HasCollisions and pass it to SetActiveGhost as on or off. The material lists
 * filled by Init are what SetActiveGhost works on, so Init has to come first.
 */
#include "game/race/replay/GhostObject.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Balance/B.h"
#include "game/Balance/LayerSettings.h"
#include "game/Balance/ResourcesSettings.h"

#include <algorithm>
#include <map>

namespace Tarvik {

namespace {

// An unknown name in the settings is logged and replaced by the caller's fallback, so a
// misspelling does not stop the ghost from being made.
Engine::ShaderKind GhostShader(const std::string& name, Engine::ShaderKind fallback) {
    Engine::ShaderKind kind = fallback;
    if (!Engine::Shader::Find(name, kind)) {
        Engine::Log::Error("Unknown ghost shader \"{0}\" in ResourcesSettings", name);
        return fallback;
    }
    return kind;
}

}  // namespace

// Meant to run once per object: a second call would clone the copies again and append to the same
// lists. The alpha is only stored here and reaches the materials with the first SetActiveGhost.
void GhostObject::Init(bool applyToChildObjects, float targetAlpha, bool checkCollisions) {
    Engine::GameObject& self = GetGameObject();
    std::vector<Engine::MeshRenderer*> renderers;
    if (applyToChildObjects) {
        renderers = self.GetComponentsInChildren<Engine::MeshRenderer>(true);
    } else if (auto* own = self.GetComponent<Engine::MeshRenderer>()) {
        renderers.push_back(own);
    }

    const auto& resources = B::ResourcesSettings();
    const Engine::ShaderKind opaqueShader =
        GhostShader(resources.GhostShaderForOpaque, Engine::ShaderKind::GhostOpaque);
    const Engine::ShaderKind transparentShader =
        GhostShader(resources.GhostShaderForTransparent, Engine::ShaderKind::GhostTransparent);

    // One copy per distinct material, put in place of its source in every slot.
    std::map<const Engine::Material*, std::shared_ptr<Engine::Material>> copies;
    for (Engine::MeshRenderer* renderer : renderers) {
        std::vector<std::shared_ptr<Engine::Material>> slots = renderer->SharedMaterials();
        for (auto& slot : slots) {
            // An empty slot stays empty, so the other materials keep their slot positions.
            if (!slot)
                continue;
            auto& copy = copies[slot.get()];
            if (!copy) {
                copy = slot->Clone();
                copy->SetName(slot->Name() + " (ghost)");
                if (!slot->Transparent()) {
                    copy->SetShader(opaqueShader);
                    OpaqueMaterials.push_back(copy);
                } else {
                    // Copies of transparent materials stay out of OpaqueMaterials, because
                    // SetActiveGhost must not turn them solid.
                    copy->SetShader(transparentShader);
                    copy->SetTransparent(true);
                }
                AllMaterials.push_back(copy);
            }
            slot = copy;
        }
        renderer->SetSharedMaterials(std::move(slots));
    }

    TargetAlpha = targetAlpha;
    CheckCollisions = checkCollisions;
    if (!checkCollisions)
        return;

    // The box around everything drawn, in the ghost's own frame, the extremes starting at its origin.
    const Engine::Transform& frame = self.GetTransform();
    Engine::Vector3 lo, hi;
    for (Engine::MeshRenderer* renderer : renderers) {
        const Engine::Bounds b = renderer->Bounds();
        // Each bit of corner picks max or min on one axis: 5 is binary 101, so max x, min y, max
        // z. All eight are needed because the bounds lie along the world axes, and on a turned car
        // any of them can be the extreme in the local frame.
        for (int corner = 0; corner < 8; ++corner) {
            const Engine::Vector3 world(corner & 1 ? b.Max().x : b.Min().x,
                                        corner & 2 ? b.Max().y : b.Min().y,
                                        corner & 4 ? b.Max().z : b.Min().z);
            const Engine::Vector3 local = frame.InverseTransformPoint(world);
            lo = {std::min(lo.x, local.x), std::min(lo.y, local.y), std::min(lo.z, local.z)};
            hi = {std::max(hi.x, local.x), std::max(hi.y, local.y), std::max(hi.z, local.z)};
        }
    }
    // The box sits on a child so that it can have the GhostTrigger layer while the car's own
    // objects keep theirs.
    auto& child = Engine::GameObject::Create("TriggerParent");
    child.GetTransform().SetParent(&self.GetTransform(), false);
    child.SetLayer(B::LayerSettings().GhostTrigger);
    auto& box = child.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    // With lo.y = 0 and hi.y = 1.4 the center is at 0.7 and the height is 1.4.
    box.SetCenter((lo + hi) * 0.5f);
    box.SetSize(hi - lo);
    Trigger = &box;
}

void GhostObject::SetActiveGhost(bool active) {
    seeThrough_ = active;
    for (const auto& m : OpaqueMaterials)
        m->SetTransparent(active);  // drawn with the see-through parts, or with the solid ones again
    for (const auto& m : AllMaterials)
        m->SetFloat(AlphaID, active ? TargetAlpha : 1.0f);
}

// Another ghost's trigger box counts in any case, a car only when Init asked for collisions. Enter
// and exit both ask here, so an object's layer must not change while it overlaps, or the count
// would no longer return to zero.
bool GhostObject::Counts(const Engine::Collider& other) const {
    const int layer = other.GetGameObject().Layer();
    if (CheckCollisions && layer == B::LayerSettings().CarLayer)
        return true;
    return layer == B::LayerSettings().GhostTrigger;
}

void GhostObject::OnTriggerEnter(Engine::Collider& other) {
    if (!Counts(other))
        return;
    HasCollisions = HasCollisions + 1;
    // Two overlaps that begin and end in turn take the count through 1, 2, 1, 0, so the ghost
    // turns solid only when the last one leaves.
    SetActiveGhost(static_cast<bool>(HasCollisions));
}

void GhostObject::OnTriggerExit(Engine::Collider& other) {
    if (!Counts(other))
        return;
    HasCollisions = HasCollisions - 1;
    SetActiveGhost(static_cast<bool>(HasCollisions));
}

}  // namespace Tarvik
