#pragma once
// Which moving bodies are near which triangles of the static meshes. Internal to engine/physics.
//
// A track is a few meshes as large as the track itself, so the broad phase pairs every car with every one
// of them all the time, and the narrow phase then searches each mesh's tree for every part of every car in
// every rigid-body step. Most of the time a car's body is well clear of the road it rides on and of the
// walls beside it. Each body keeps, per mesh, the triangles in a box around it that grows with its speed,
// gathered again once the body leaves that box. A pair whose body is further than the contact distance
// from every one of those triangles, part by part, and which holds no contact points, skips the narrow
// phase: it would have found nothing, so the step is the same as without the skip.

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cstdint>
#include <memory>
#include <vector>

struct btBroadphasePair;
struct btDispatcherInfo;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionShape;

namespace Engine::Detail {

struct Body;
struct ColliderEntry;

// One static triangle in world space with its plane.
struct NearTriangle {
    btVector3 a, b, c;
    btVector3 normal;  // unit; zero for a degenerate triangle
};

// The triangles of one static mesh near one body.
struct NearMesh {
    std::uint64_t mesh = 0;  // the mesh collider's serial
    const btCollisionShape* shape = nullptr;
    std::uint64_t meshData = 0;                         // which triangles the shape was made of
    btTransform meshPose = btTransform::getIdentity();  // where the mesh was when they were gathered
    btVector3 boxMin{0, 0, 0};                          // the world box they were gathered in
    btVector3 boxMax{0, 0, 0};
    std::vector<NearTriangle> triangles;
};

// The triangles of one static mesh near a vehicle's wheel rays, in the mesh's own space, as the mesh's
// ray test sees them.
struct RayTriangle {
    btVector3 a, b, c;
    btVector3 normal;    // (b − a) × (c − a), not unit
    btScalar plane = 0;  // a · normal
    btVector3 lo, hi;    // bounds
};
struct RayMesh {
    std::uint64_t mesh = 0;      // the mesh collider's serial
    std::uint64_t revision = 0;  // of the world's static colliders when gathered
    btVector3 boxMin{0, 0, 0};   // the world box they were gathered in
    btVector3 boxMax{0, 0, 0};
    std::vector<RayTriangle> triangles;
};

// The nearest crossing of the segment from → to (mesh space) with the triangles, as a fraction of the
// segment below `best`, and the unit normal facing `from`; the mesh's own ray test gives the same.
bool RayNearTriangles(const std::vector<RayTriangle>& triangles, const btVector3& from, const btVector3& to,
                      btScalar& best, btVector3& normal);
// Gathers the triangles of a mesh shape (in its space) that meet the box given in its space.
void GatherRayTriangles(const btCollisionShape& mesh, const btVector3& lo, const btVector3& hi,
                        std::vector<RayTriangle>& out);

// Whether the box (centre and half extents in the frame `basis`, world axes) comes within `pad` of the
// triangle. Conservative: a box grown by pad along its own axes.
bool BoxNearTriangle(const btMatrix3x3& basis, const btVector3& centre, const btVector3& half,
                     const NearTriangle& t, float pad);

// True when the pair is a moving body and a static mesh that cannot touch in this rigid-body step, and
// has touched in none since its points were last cleared: the narrow phase may skip it.
bool MeshPairIsClear(btBroadphasePair& pair);

// The narrow phase of a pair, unless it is clear.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// A body part pressed against a mesh is tested against every triangle its world box meets, which for a
// turned part beside a barrier is the barrier and the ground beneath it. Each of those triangles is first
// held against the part's own box, grown by the contact distance: one clear of it would give no contact
// point, so it is not searched. The points found are the same, in the same order.
class TriangleCull : public btCollisionAlgorithmCreateFunc {
public:
    explicit TriangleCull(btCollisionAlgorithmCreateFunc& full) : full_(full) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;

private:
    btCollisionAlgorithmCreateFunc& full_;
};

// Puts the cull before the narrow phase of the convex parts against a mesh's triangles; the culls are kept
// in `culls`, which must outlive the dispatcher's use of them.
void InstallTriangleCulls(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration,
                          std::vector<std::unique_ptr<TriangleCull>>& culls);

}  // namespace Engine::Detail
