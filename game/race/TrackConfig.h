#pragma once
// One layout of a track scene: its paths, props and grid size. A scene may hold several; the track entry
// names one by its index in object-name order, and the race set-up activates that one and deactivates the
// others.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/race/ai/AIConfigs.h"
#include "game/race/ai/Path.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarvik {

class TrackConfig : public Engine::Component {
    ENGINE_COMPONENT(TrackConfig)

public:
    Engine::Handle<Path> PositioningPath;  // progress, laps and finish of every car
    std::vector<Engine::Handle<Path>> AiPaths;
    bool SkipSearchNearestPoint = false;  // computer drivers start from their path's first point
    Engine::Handle<Engine::GameObject> ConfigStartAnimator;  // told "Start" once the cars stand on the grid
    Engine::Handle<Engine::GameObject> MinimapObject;
    std::vector<Engine::Handle<Engine::GameObject>> ConfigPropsObjects;
    // Activated, each direct child turned half round about its own up axis.
    std::vector<Engine::Handle<Engine::GameObject>> ConfigPropsObjectsWithMirrorChilds;
    std::int32_t MaxCars = 4;        // cars on a spawned grid, players included
    std::int32_t LapCountDebug = 2;  // laps when the scene runs without a selected track

    // Every layout of the loaded scenes, inactive ones too, by object name (stable for equal names).
    static std::vector<TrackConfig*> GetConfigs();

    // Activates the layout's minimap and props; mirrored props turn their children.
    void ActivateProps();

    // What this layout lacks to be raced at all, one line each (empty when nothing): a positioning path
    // with waypoints, along which every car's progress is measured. Drivers without a path or tuning only
    // switch themselves off, so those are left to the content checks.
    std::vector<std::string> ContractFaults() const;

    template <class F>
    void Fields(F& f) {
        f("PositioningPath", PositioningPath);
        f("AiPaths", AiPaths);
        f("SkipSearchNearestPoint", SkipSearchNearestPoint);
        f("ConfigStartAnimator", ConfigStartAnimator);
        f("MinimapObject", MinimapObject);
        f("ConfigPropsObjects", ConfigPropsObjects);
        f("ConfigPropsObjectsWithMirrorChilds", ConfigPropsObjectsWithMirrorChilds);
        f("MaxCars", MaxCars);
        f("LapCountDebug", LapCountDebug);
    }
};

}  // namespace Tarvik
