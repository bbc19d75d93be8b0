/*
 * Answers which surface configuration belongs to a ground type and which ground entity belongs to
 * a touched object. AwakeSingleton indexes Configs by type and picks the default, and the static
 * lookups then read that state through Instance(), so they depend on it having run. It also
 * follows the effects quality setting and swaps the particle materials of the configurations until
 * OnDestroy.
 */
#include "game/vehicle/ground/GroundDetection.h"

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "game/settings/GraphicsSettings.h"
#include "game/settings/RangeProfiles.h"

namespace Tarvik {

namespace {

void LogNoScene() {
    Engine::Log::Error("Scene without GroundDetection");
}

// Reaches only a renderer on the referenced object itself; an empty handle or an object without
// one is passed over.
void SetParticleMaterial(const Engine::Handle<Engine::GameObject>& particles,
                         const std::shared_ptr<Engine::Material>& material) {
    Engine::GameObject* object = particles.Get();
    if (object == nullptr)
        return;
    if (Engine::Renderer* renderer = object->GetComponent<Engine::Renderer>())
        renderer->SetSharedMaterial(material);
}

}  // namespace

// Created on the first call and kept for the whole run, so each caller gets the same object and
// comparisons by identity hold.
const std::shared_ptr<GroundConfig>& GroundDetection::FallbackGroundConfig() {
    static const std::shared_ptr<GroundConfig> fallback = std::make_shared<GroundConfig>();
    return fallback;
}

void GroundDetection::AwakeSingleton() {
    ConfigsDict.clear();
    for (const std::shared_ptr<GroundConfig>& config : Configs) {
        if (!config)
            continue;
        // The first configuration of a type in list order wins. A later one is logged and cannot
        // be looked up, though ApplyEffectsQuality still reaches its particles because it walks
        // Configs.
        if (ConfigsDict.contains(config->GroundType)) {
            Engine::Log::Error("Has duplicate type configs");
            continue;
        }
        ConfigsDict.emplace(config->GroundType, config);
    }
    // A scene whose configurations lack the default kind still answers with one shared record.
    const auto it = ConfigsDict.find(DefaultGroundType);
    DefaultGroundConfig = it != ConfigsDict.end() ? it->second : FallbackGroundConfig();

    if (SettingsProfile::IntRangeProfile* effects = SettingsProfile::Graphics::Effects()) {
        effectsToken_ = effects->OnChangeAction().Add(*this, [this](int v) { ApplyEffectsQuality(v); });
        // The listener only hears of later changes, so the current value is applied by hand.
        ApplyEffectsQuality(effects->Value());
    }
}

void GroundDetection::OnDestroy() {
    // The listener captures this object, so it has to be taken off before the object goes.
    if (SettingsProfile::IntRangeProfile* effects = SettingsProfile::Graphics::Effects())
        effects->OnChangeAction().Remove(effectsToken_);
    effectsToken_ = {};
}

void GroundDetection::ApplyEffectsQuality(int quality) {
    // Both materials must be set; with one missing, the particles keep the materials they have.
    if (!MaterialLowQuality || !MaterialHightQuality)
        return;
    const std::shared_ptr<Engine::Material>& material =
        quality < 3 ? MaterialLowQuality : MaterialHightQuality;
    for (const std::shared_ptr<GroundConfig>& config : Configs) {
        if (!config)
            continue;
        SetParticleMaterial(config->IdleParticles, material);
        SetParticleMaterial(config->SlipParticles, material);
    }
}

std::shared_ptr<GroundConfig> GroundDetection::GetGroundConfig(Tarvik::GroundType type) {
    GroundDetection* instance = Instance();
    if (instance == nullptr) {
        LogNoScene();
        return FallbackGroundConfig();
    }
    const auto it = instance->ConfigsDict.find(type);
    return it != instance->ConfigsDict.end() ? it->second : instance->DefaultGroundConfig;
}

std::shared_ptr<GroundConfig> GroundDetection::GetDefaultGroundConfig() {
    GroundDetection* instance = Instance();
    if (instance == nullptr) {
        LogNoScene();
        return FallbackGroundConfig();
    }
    return instance->DefaultGroundConfig;
}

IGroundEntity* GroundDetection::GetGroundEntity(const Engine::GameObject& object) {
    GroundDetection* instance = Instance();
    if (instance == nullptr) {
        LogNoScene();
        return nullptr;
    }
    auto& cache = instance->GroundsDictionary;
    if (const auto it = cache.find(object.Id()); it != cache.end())
        return it->second.Get();
    IGroundEntity* entity = object.GetComponentInParent<IGroundEntity>(true);
    // A search that found nothing is stored too, so plain objects do not cost a walk up the
    // hierarchy at each query. The first answer stands: an entity added to the object later is not
    // noticed.
    cache.emplace(object.Id(), Engine::Handle<IGroundEntity>(entity));
    return entity;
}

}  // namespace Tarvik
