#pragma once
// Places copies of a list of object templates in its scene, loading them one after another from its
// creation on, at the scene root with each template's own pose. A template that fails to load is skipped.
// The loads are released when the component goes; the copies stay with the scene.

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/core/AssetReferences.h"

#include <vector>

namespace Tarvik {

class PrefabInstantiator final : public Engine::Component {
    ENGINE_COMPONENT(PrefabInstantiator)
public:
    std::vector<GameObjectAssetRef> LoadAssets;
    // The successful loads, kept for release.
    std::vector<Engine::AssetHandle<Engine::ObjectTemplate>> Handles;

    template <class F>
    void Fields(F& f) {
        f("LoadAssets", LoadAssets);
    }

    void Awake() override;
    void OnDestroy() override;

    Engine::Routine InstantiateAssets();
};

}  // namespace Tarvik
