#pragma once
// The scene's surface lookup: one per track scene, holding the configurations of its surfaces. Every
// grounded wheel asks it once per physics step what it stands on. Without one in the scene the lookups
// still answer (with one shared default configuration, and an error in the log each time).

#include "engine/render/Material.h"
#include "engine/scene/Event.h"
#include "game/core/Singleton.h"
#include "game/vehicle/ground/GroundConfig.h"
#include "game/vehicle/ground/IGroundEntity.h"

#include <map>
#include <memory>
#include <vector>

namespace Tarvik {

class GroundDetection final : public Singleton<GroundDetection> {
    ENGINE_COMPONENT(GroundDetection)
public:
    Tarvik::GroundType DefaultGroundType = Tarvik::GroundType::MainRoad;
    std::vector<std::shared_ptr<GroundConfig>> Configs;
    std::shared_ptr<Engine::Material> MaterialLowQuality;    // particles below effects quality 3
    std::shared_ptr<Engine::Material> MaterialHightQuality;  // particles at 3 and above

    std::map<Tarvik::GroundType, std::shared_ptr<GroundConfig>> ConfigsDict;
    std::shared_ptr<GroundConfig> DefaultGroundConfig;
    // Entity found for each object a wheel touched (also none), by object id: ids are never reused, so a
    // destroyed object's entry can never answer for a new one.
    std::map<Engine::ObjectId, Engine::Handle<IGroundEntity>> GroundsDictionary;

    // The entity of an object or one of its parents, searched once per object; none without a scene instance.
    static IGroundEntity* GetGroundEntity(const Engine::GameObject& object);
    static std::shared_ptr<GroundConfig> GetGroundConfig(Tarvik::GroundType type);
    static std::shared_ptr<GroundConfig> GetDefaultGroundConfig();
    // The one configuration with default values, answered in scenes without an instance (and when a
    // scene's configurations lack its default kind).
    static const std::shared_ptr<GroundConfig>& FallbackGroundConfig();

    // Gives the particle renderers of every configuration the material of effects quality `quality`.
    void ApplyEffectsQuality(int quality);

    template <class F>
    void Fields(F& f) {
        Singleton::Fields(f);
        f("DefaultGroundType", DefaultGroundType);
        f("Configs", Configs);
        f("MaterialLowQuality", MaterialLowQuality);
        f("MaterialHightQuality", MaterialHightQuality);
    }

    void OnDestroy() override;

protected:
    void AwakeSingleton() override;

private:
    Engine::EventToken effectsToken_;
};

}  // namespace Tarvik
