/*
 * Keeps a flat marker over a car. Awake gives the sprite a mesh if it has none and turns its
 * shadows off; Initialize binds the car, detaches the marker and sets the sprite's height from its
 * order. From then on Update copies the car's position and heading through Follow.
 */
#include "game/ui/hud/MinimapArrow.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/CarController.h"

#include <cmath>
#include <memory>

namespace Tarvik {

namespace {

// One square for every marker: templates carry no mesh of their own.
const std::shared_ptr<Engine::Mesh>& SpriteSquare() {
    static const std::shared_ptr<Engine::Mesh> square = Engine::Meshes::Plane(1, 1);
    return square;
}

}  // namespace

void MinimapArrow::Awake() {
    Engine::MeshRenderer* sprite = ArrowSprite.Get();
    if (sprite == nullptr)
        return;
    Engine::GameObject& object = sprite->GetGameObject();
    auto* filter = object.GetComponent<Engine::MeshFilter>();
    if (filter == nullptr)
        filter = &object.AddComponent<Engine::MeshFilter>();
    if (!filter->SharedMesh())
        filter->SetSharedMesh(SpriteSquare());
    sprite->SetShadowCasting(Engine::ShadowCastingMode::Off);
    sprite->SetReceiveShadows(false);
}

bool MinimapArrow::Initialize(CarController* car, int spriteOrder) {
    IsInitialized = InitializePlayer::Initialize(car);
    if (!IsInitialized)
        return false;
    // At the scene root no parent's movement or scale reaches the marker; Follow sets its world
    // position itself.
    GetTransform().SetParent(nullptr);
    spriteOrder_ = spriteOrder;
    if (Engine::MeshRenderer* sprite = ArrowSprite.Get()) {
        Engine::Transform& t = sprite->GetTransform();
        Engine::Vector3 p = t.LocalPosition();
        // The template's height is read just once, so binding again doesn't stack lifts. From a
        // height of 10, order 3 gives 10.75, and a later call with order 1 gives 10.25.
        if (!liftRead_) {
            baseLift_ = p.y;
            liftRead_ = true;
        }
        p.y = baseLift_ + static_cast<float>(spriteOrder) * OrderStep;
        t.SetLocalPosition(p);
    }
    // Places the marker at once instead of leaving it at its old spot until the next Update.
    Follow();
    return true;
}

void MinimapArrow::SetSize(Engine::Vector2 size) {
    // The square lies flat, so the second size component scales z, not y.
    if (Engine::MeshRenderer* sprite = ArrowSprite.Get())
        sprite->GetTransform().SetLocalScale({size.x, 1, size.y});
}

void MinimapArrow::SetColor(Engine::Color color) {
    Engine::MeshRenderer* sprite = ArrowSprite.Get();
    if (sprite == nullptr)
        return;
    // Filled from the renderer first, so its other overrides survive; the material itself is not
    // changed.
    Engine::MaterialPropertyBlock block;
    sprite->GetPropertyBlock(block);
    block.SetColor("_BaseColor", color);
    sprite->SetPropertyBlock(block);
}

// The angle is measured from +z, hence x as the first argument of atan2: (1, 0, 0) gives 90 and
// (0, 0, -1) gives 180.
float MinimapArrow::HeadingAngle(Engine::Vector3 forward) {
    // A turn by a about up takes +z to (sin a, 0, cos a).
    if (forward.x == 0 && forward.z == 0)
        return 0;
    return std::atan2(forward.x, forward.z) * Engine::Mathf::Rad2Deg;
}

void MinimapArrow::Update() {
    Follow();
}

void MinimapArrow::Follow() {
    const CarController* car = Car.Get();
    if (car == nullptr)
        return;
    const Engine::Transform& at = car->GetTransform();
    // Just the heading is taken over, so the sprite stays level when the car pitches or rolls.
    GetTransform().SetPositionAndRotation(at.Position(),
                                          Engine::Quaternion::Euler(0, HeadingAngle(at.Forward()), 0));
}

}  // namespace Tarvik
