#pragma once
// Dents and breaks a race car. Contacts become hits (DamageData) that wait in a queue; each physics step,
// and at once for a fresh contact, a batch of them is applied to everything below the car: the vertices of
// its meshes (each car works on its own copy, so another car of the same model stays whole), the health of
// its damageable parts, the position of its movable parts (the wheels) and the loosening force of its
// detachable pieces. A batch ends by writing the dented vertices back and handing every part the largest
// damage it took in that batch.
//
// Menu and garage cars never deform: without a race controller in the scene the component removes itself.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/damage/DamageableObjectData.h"
#include "game/vehicle/damage/DetachableObject.h"
#include "game/vehicle/damage/MoveableDO.h"

#include <array>
#include <deque>
#include <memory>
#include <vector>

namespace Engine {
class Rigidbody;
struct Collision;
}  // namespace Engine

namespace Tarvik {

class VehicleController;

// One hit, in world space.
struct DamageData {
    Engine::Vector3 DamagePoint;
    Engine::Vector3 DamageForce;  // m/s: the pair's relative velocity (or a scaled impulse)
    Engine::Vector3 SurfaceNormal;
    float MassFactor = 1;  // below 1 for hits by much lighter bodies

    template <class F>
    void Fields(F& f) {
        f("DamagePoint", DamagePoint);
        f("DamageForce", DamageForce);
        f("SurfaceNormal", SurfaceNormal);
        f("MassFactor", MassFactor);
    }
};

// One deformable mesh of the car.
struct DamageMeshData {
    Engine::Handle<Engine::GameObject> Transform;
    Engine::Handle<Engine::MeshFilter> MeshFilter;
    Engine::Handle<Engine::MeshCollider> MeshCollider;
    bool Damaged = false;
    std::vector<Engine::Vector3> Verts;  // working copy, local space, taken at the first hit that reaches it
    std::shared_ptr<Engine::Mesh> Mesh;  // the model's mesh until the first dent, then this car's own copy
    bool OwnMesh = false;
};

class VehicleDamageController : public Engine::Component {
    ENGINE_COMPONENT(VehicleDamageController)
public:
    // Authored.
    float DamageFactor = 1;  // 0..5
    float MaxCollisionMagnitude = 50;
    float MaxImpulseMagnitude = 35;
    float MaxDeformRadiusInMaxMag = 3;  // m at the capped force
    float DeformMultiplier = 0.3f;
    Engine::AnimationCurve DamageDistanceCurve =
        Engine::AnimationCurve::Linear({{0, 1}, {1, 0}});  // by squared distance ratio
    int MaxDamageQueueCount = 200;
    int MaxContactPoints = 3;
    bool UseNoise = true;
    int NoiseSize = 10;
    std::vector<Engine::Handle<Engine::MeshFilter>> IgnoreDeformMeshes;
    std::vector<Engine::Handle<Engine::MeshCollider>> IgnoreDeformColliders;
    std::vector<Engine::Handle<Engine::GameObject>> IgnoreFindInChildsMeshesAndColliders;
    bool EnableLogAndGizmo = false;

    // Run time.
    Engine::Handle<Engine::GameObject> TR;
    Engine::Handle<Engine::Rigidbody> RB;
    std::vector<DamageMeshData> DamageableMeshes;
    std::vector<Engine::Handle<DetachableObject>> DetachableObjects;
    std::vector<DamageableObjectData> DamageableObjects;
    std::vector<Engine::Handle<MoveableDO>> MoveObjects;
    Engine::Vector3 LocalCenterPoint;
    Engine::Event<const DamageData&> OnDamageAction;  // once per applied hit
    std::deque<DamageData> DamageQueue;
    struct GizmoData {
        Engine::Vector3 ContactPoint, Normal, Force;
    };
    int CurrentGizmoIndex = 0;
    std::array<GizmoData, 20> GizmosData{};
    bool IsSetUp = false;

    // World position of the deformation centre.
    Engine::Vector3 CenterPoint() const;

    // Turns a collision into queued hits; a plain (entering) contact applies a batch at once.
    void OnCollision(const Engine::Collision& collision, bool fromStayCollistion);
    // Applies one hit now; FinalizeDamage writes the batch back.
    void DoSetDamage(const DamageData& data);
    void FinalizeDamage();
    // Applies up to MaxContactPoints queued hits, then writes them back.
    void ApplyBatch();
    // Scans the car for its targets. Runs one frame after the start; tests may call it directly.
    void SetUpTargets();

    template <class F>
    void Fields(F& f) {
        f("DamageFactor", DamageFactor);
        f("MaxCollisionMagnitude", MaxCollisionMagnitude);
        f("MaxImpulseMagnitude", MaxImpulseMagnitude);
        f("MaxDeformRadiusInMaxMag", MaxDeformRadiusInMaxMag);
        f("DeformMultiplier", DeformMultiplier);
        f("DamageDistanceCurve", DamageDistanceCurve);
        f("MaxDamageQueueCount", MaxDamageQueueCount);
        f("MaxContactPoints", MaxContactPoints);
        f("UseNoise", UseNoise);
        f("NoiseSize", NoiseSize);
        f("IgnoreDeformMeshes", IgnoreDeformMeshes);
        f("IgnoreDeformColliders", IgnoreDeformColliders);
        f("IgnoreFindInChildsMeshesAndColliders", IgnoreFindInChildsMeshesAndColliders);
        f("EnableLogAndGizmo", EnableLogAndGizmo);
    }

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine SetUp();
    bool Ignored(const Engine::Transform& t) const;
    Engine::Handle<VehicleController> vehicle_;
};

}  // namespace Tarvik
