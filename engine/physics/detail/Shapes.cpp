/*
 * Turns collider components into Bullet shapes with the scale worked into their dimensions.
 * World::BuildShape picks the shape by the collider's type and stores it in the ColliderEntry;
 * triangle meshes also get a MeshData with the arrays the shape reads from. The shape therefore
 * depends on the MeshData and has to be destroyed before it. Each finished shape points back to
 * its entry, so the entry must stay at its address while the shape is in use.
 */
#include "engine/physics/detail/Shapes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>

namespace Engine::Detail {
namespace {

// Shapes thinner than this are made this thick: a flat box still has an inside.
constexpr float MinExtent = 1e-4f;

float MaxOf(Vector3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// The scale along the capsule's axis stretches its length, and the larger of the other two widens
// it, since the cross-section has to stay round.
std::unique_ptr<btCollisionShape> CapsuleShape(const CapsuleCollider& c, Vector3 scale) {
    float along = scale.y;
    float across = std::max(scale.x, scale.z);
    if (c.Direction() == CapsuleDirection::X) {
        along = scale.x;
        across = std::max(scale.y, scale.z);
    } else if (c.Direction() == CapsuleDirection::Z) {
        along = scale.z;
        across = std::max(scale.x, scale.y);
    }
    const float radius = std::max(c.Radius() * across, MinExtent);
    // The library wants the length between the centres of the round ends, so both radii come off.
    // Height 2 and radius 0.5 give 1; a height below the diameter gives 0, which is a sphere.
    const float cylinder = std::max(c.Height() * along - 2 * radius, 0.0f);
    switch (c.Direction()) {
        case CapsuleDirection::X:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case CapsuleDirection::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        case CapsuleDirection::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace

// Destroying the array and edge map it owns needs their complete types, which the includes above
// bring in.
MeshData::MeshData() = default;
MeshData::~MeshData() = default;

// Returns the centre as the collider states it, without scale; a mesh collider gets zero, as its
// vertices already carry their place.
Vector3 ShapeCenter(const Collider& collider) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider))
        return box->Center();
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
        return sphere->Center();
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
        return capsule->Center();
    return {};
}

// On false the entry is left with its new scale but with neither shape nor mesh, so callers have
// to check the result.
bool World::BuildShape(ColliderEntry& e, Vector3 scale, bool onBody) {
    const Collider& c = *e.collider;
    e.scale = scale;
    // The shape goes first because a triangle mesh shape points into the arrays and edge map held
    // by the mesh.
    e.shape.reset();
    e.mesh.reset();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vector3 half = Vector3::Scale(box->Size(), scale) * 0.5f;
        // The absolute value lets a mirrored scale still give a proper box. A size of (4, 0, 4) at
        // scale 1 becomes half extents of (2, 0.0001, 2).
        half = {std::max(std::fabs(half.x), MinExtent), std::max(std::fabs(half.y), MinExtent),
                std::max(std::fabs(half.z), MinExtent)};
        e.shape = std::make_unique<btBoxShape>(ToBt(half));
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        e.shape = std::make_unique<btSphereShape>(std::max(sphere->Radius() * MaxOf(scale), MinExtent));
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        e.shape = CapsuleShape(*capsule, scale);
    } else if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(&c)) {
        const auto& vertices = meshCollider->Vertices();
        const auto& triangles = meshCollider->Triangles();
        if (vertices.empty() || triangles.size() < 3)
            return false;
        // The library's triangle mesh shape is meant for things that do not move, so on a body
        // even a mesh not marked convex becomes its hull, with hollows filled.
        if (onBody || meshCollider->Convex()) {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds for each point; recalcLocalAabb works them out
            // once at the end.
            for (Vector3 v : vertices)
                hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
            hull->optimizeConvexHull();
            hull->recalcLocalAabb();
            e.shape = std::move(hull);
        } else {
            static std::uint64_t meshes = 0;
            auto mesh = std::make_unique<MeshData>();
            // Ids start at 1 and are not reused, so the 0 in a new NearMesh matches no mesh.
            mesh->id = ++meshes;
            mesh->vertices.reserve(vertices.size() * 3);
            for (Vector3 v : vertices) {
                const Vector3 s = Vector3::Scale(v, scale);
                mesh->vertices.insert(mesh->vertices.end(), {s.x, s.y, s.z});
            }
            // Leftover indices that do not make a full triangle are dropped: 8 indices keep 6,
            // which is two triangles.
            mesh->indices.assign(triangles.begin(),
                                 triangles.end() - static_cast<long>(triangles.size() % 3));
            // This only describes the arrays by address and stride, so the vectors must not be
            // resized from here on.
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
            part.m_vertexStride = 3 * sizeof(btScalar);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            mesh->array = std::make_unique<btTriangleIndexVertexArray>();
            mesh->array->addIndexedMesh(part, PHY_INTEGER);
            // The tree is built in this constructor, so vertices and indices have to be in place
            // before it.
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
            mesh->edges = std::make_unique<btTriangleInfoMap>();
            // Records how neighbouring triangles meet at their edges. The shape keeps a pointer to
            // the map, which is why MeshData owns it.
            btGenerateInternalEdgeInfo(shape.get(), mesh->edges.get());
            e.shape = std::move(shape);
            e.mesh = std::move(mesh);
        }
    } else {
        return false;
    }
    e.shape->setUserPointer(&e);
    return true;
}

}  // namespace Engine::Detail
