#pragma once
// A car's marker on the minimap: a flat sprite above the car, turned with the car's heading, on the layer
// that only the minimap cameras draw. The race makes one per car and the replay one for the ghost, each
// with its own order: a marker with a higher order lies above one with a lower order where they overlap.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "game/race/InitializePlayer.h"

namespace Tarvik {

class MinimapArrow : public InitializePlayer {
    ENGINE_COMPONENT(MinimapArrow)

public:
    // A unit square facing up; its scale is the drawn size in metres (x across, z along the car).
    Engine::Handle<Engine::MeshRenderer> ArrowSprite;

    // The height between two neighbouring orders: a top-down camera draws the higher sprite over the
    // lower one, whether the material blends or not.
    static constexpr float OrderStep = 0.25f;

    using InitializePlayer::Initialize;
    // Binds the car; on success the marker moves to the scene root and takes `spriteOrder`.
    bool Initialize(CarController* car, int spriteOrder);
    int SpriteOrder() const { return spriteOrder_; }

    void SetSize(Engine::Vector2 size);
    void SetColor(Engine::Color color);

    // The turn about up, in degrees, from the world's forward axis to `forward` laid flat; 0 for a
    // forward axis pointing straight up or down.
    static float HeadingAngle(Engine::Vector3 forward);

    template <class F>
    void Fields(F& f) {
        InitializePlayer::Fields(f);
        f("ArrowSprite", ArrowSprite);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void Follow();

    int spriteOrder_ = 0;
    float baseLift_ = 0;  // the sprite's height above the car as the template has it
    bool liftRead_ = false;
};

}  // namespace Tarvik
