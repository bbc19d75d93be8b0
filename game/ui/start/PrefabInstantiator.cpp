/*
 * Runs one routine from Awake that finishes each template's load before starting the next, so
 * copies appear in list order. Successful loads collect in Handles until OnDestroy releases them.
 */
#include "game/ui/start/PrefabInstantiator.h"

#include "engine/scene/GameObject.h"

namespace Tarvik {

void PrefabInstantiator::Awake() {
    StartRoutine(InstantiateAssets());
}

Engine::Routine PrefabInstantiator::InstantiateAssets() {
    // By index: the list is the scene's and stays as authored while the loads run.
    for (size_t i = 0; i < LoadAssets.size(); i++) {
        if (!LoadAssets[i].HasAsset())
            continue;
        auto handle = Engine::Assets::LoadAsync<Engine::ObjectTemplate>(LoadAssets[i].Asset());
        // The lambda holds its own copy of the operation, since it is polled in later frames.
        const auto load = handle.GetOperation();
        auto done = Engine::Wait::Until([load] { return load.IsDone(); });
        co_await done;
        if (!handle.Succeeded())
            continue;
        Engine::Instantiate(handle.Result()->Root());
        Handles.push_back(handle);
    }
}

void PrefabInstantiator::OnDestroy() {
    for (auto& handle : Handles)
        Engine::Assets::Release(handle);
    Handles.clear();
}

}  // namespace Tarvik
