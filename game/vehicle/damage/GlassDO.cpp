#include "game/vehicle/damage/GlassDO.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Tarvik {

void GlassDO::InitDamageObject() {
    if (IsInited)
        return;
    DamageableObject::InitDamageObject();
    if (Engine::GameObject* shards = ShardsParticles.Get())
        shards->SetActive(false);
    Renderer = GetGameObject().GetComponent<Engine::Renderer>();
    if (Engine::Renderer* renderer = Renderer.Get()) {
        Materials = renderer->SharedMaterials();
        if (GlassMaterialIndex >= 0 && GlassMaterialIndex < static_cast<int>(Materials.size()))
            DefaultGlassMaterial = Materials[static_cast<size_t>(GlassMaterialIndex)];
    }
}

void GlassDO::DoDeath() {
    if (Engine::Renderer* renderer = Renderer.Get()) {
        if (BrokenGlassMaterial) {
            // An index beyond the authored materials grows the list rather than writing past it.
            if (GlassMaterialIndex >= 0) {
                const auto index = static_cast<size_t>(GlassMaterialIndex);
                if (index >= Materials.size())
                    Materials.resize(index + 1);
                Materials[index] = BrokenGlassMaterial;
                renderer->SetSharedMaterials(Materials);
            }
        } else {
            renderer->SetEnabled(false);
        }
    }
    if (Engine::GameObject* shards = ShardsParticles.Get()) {
        shards->SetActive(true);
        // The shards burst out once, from where the glass was.
        for (Engine::ParticleSystem* system : shards->GetComponentsInChildren<Engine::ParticleSystem>(false))
            system->Play(false);
    }
    // SoundEventRef names the breaking sound for the audio layer; the engine has no sound output yet.
}

}  // namespace Tarvik
