#pragma once
// Glass that breaks: at death it shows its broken material (or switches its renderer off), lets its shards
// fly and plays its breaking sound. Lamps are glass too.

#include "engine/scene/GameObject.h"
#include "game/vehicle/damage/DamageableObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace Tarvik {

class GlassDO : public DamageableObject {
    ENGINE_COMPONENT(GlassDO)
public:
    std::shared_ptr<Engine::Material> BrokenGlassMaterial;  // none: the renderer is switched off instead
    Engine::Handle<Engine::GameObject> ShardsParticles;  // the shards' particle object, hidden until broken
    int GlassMaterialIndex = 0;                          // among the renderer's materials
    std::string SoundEventRef;                           // breaking sound event; may be empty

    Engine::Handle<Engine::Renderer> Renderer;
    std::vector<std::shared_ptr<Engine::Material>> Materials;  // the renderer's shared materials at set-up
    std::shared_ptr<Engine::Material> DefaultGlassMaterial;

    void InitDamageObject() override;
    void DoDeath() override;

    template <class F>
    void Fields(F& f) {
        DamageableObject::Fields(f);
        f("BrokenGlassMaterial", BrokenGlassMaterial);
        f("ShardsParticles", ShardsParticles);
        f("GlassMaterialIndex", GlassMaterialIndex);
        f("SoundEventRef", SoundEventRef);
    }
};

}  // namespace Tarvik
