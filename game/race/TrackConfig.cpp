/*
 * Finds the layouts of a track scene in a repeatable order, reports what keeps one from being
 * raced, and switches on the objects that belong to a chosen one.
 */
#include "game/race/TrackConfig.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>

#include <fmt/format.h>

namespace Tarvik {

// Names compare character by character, not as numbers: "Layout10" comes before "Layout2".
// Renaming a layout's object can therefore change the index that selects it.
std::vector<TrackConfig*> TrackConfig::GetConfigs() {
    std::vector<TrackConfig*> configs = Engine::FindObjectsOfType<TrackConfig>(true);
    std::stable_sort(configs.begin(), configs.end(), [](const TrackConfig* a, const TrackConfig* b) {
        return a->GetGameObject().Name() < b->GetGameObject().Name();
    });
    return configs;
}

// A missing path and a path that is too short exclude each other, so the list holds at most one
// line.
std::vector<std::string> TrackConfig::ContractFaults() const {
    std::vector<std::string> faults;
    const std::string& name = GetGameObject().Name();
    const Path* positioning = PositioningPath.Get();
    if (!positioning)
        faults.push_back(fmt::format("layout {0} has no PositioningPath", name));
    else if (positioning->Waypoints.size() < 2)
        faults.push_back(
            fmt::format("the PositioningPath of layout {0} has {1} waypoints; it needs two or more", name,
                        positioning->Waypoints.size()));
    return faults;
}

void TrackConfig::ActivateProps() {
    if (Engine::GameObject* minimap = MinimapObject.Get())
        minimap->SetActive(true);
    for (const auto& props : ConfigPropsObjects) {
        if (Engine::GameObject* object = props.Get())
            object->SetActive(true);
    }
    // Multiplied on the right, the turn is about the child's own axis even when the child is
    // tilted. It adds to the present rotation, so a second call would turn the children back (180
    // + 180 = 360).
    const Engine::Quaternion halfTurn = Engine::Quaternion::Euler(0, 180, 0);
    for (const auto& props : ConfigPropsObjectsWithMirrorChilds) {
        Engine::GameObject* object = props.Get();
        if (!object)
            continue;
        object->SetActive(true);
        Engine::Transform& transform = object->GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            Engine::Transform& child = transform.GetChild(i);
            child.SetLocalRotation(child.LocalRotation() * halfTurn);
        }
    }
}

}  // namespace Tarvik
