/*
 * Saves contact searches between moving bodies and static triangle meshes, and gathers and tests
 * the triangles near wheel rays. NearCallback first asks MeshPairIsClear, which fetches the body's
 * cached triangles through NearTrianglesOf and holds them against the body's box, then against the
 * boxes of its parts. A pair that cannot be ruled out goes on to the library's default callback,
 * and TriangleCull repeats the box test there for one part and one triangle. Both rest on
 * BoxNearTriangle, whose false must mean that no contact is possible. GatherRayTriangles fills a
 * list that RayNearTriangles reads later, so a list only serves segments inside the box it was
 * gathered in.
 */
#include "engine/physics/detail/MeshProximity.h"

#include "engine/physics/detail/World.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btEmptyCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace Engine::Detail {
namespace {

// Added to the contact distance the library works with, for rounding.
constexpr btScalar Safety = 0.05f;
// The box the triangles are gathered in reaches this far beyond the body, plus this many seconds of its
// speed: at racing speeds it is gathered again every few steps.
constexpr btScalar GatherReach = 0.75f;
constexpr btScalar GatherSeconds = 0.05f;

// Moves each triangle the mesh shape reports into world space and appends it. The corners are
// copied because the library's pointer is only good during the call. Pose and list are held by
// reference, so both must outlive the walk over the mesh.
struct Gather : btTriangleCallback {
    Gather(const btTransform& pose, std::vector<NearTriangle>& list) : pose(pose), list(list) {}
    const btTransform& pose;
    std::vector<NearTriangle>& list;
    void processTriangle(btVector3* triangle, int, int) override {
        NearTriangle& t = list.emplace_back();
        t.a = pose(triangle[0]);
        t.b = pose(triangle[1]);
        t.c = pose(triangle[2]);
        // The cross product is twice the triangle's area long. A sliver with almost no area gets a
        // zero normal instead of a division by almost zero, and BoxNearTriangle then leaves out
        // its plane test.
        const btVector3 n = (t.b - t.a).cross(t.c - t.a);
        const btScalar length = n.length();
        t.normal = length > btScalar(1e-12) ? n / length : btVector3(0, 0, 0);
    }
};

// Containment, not overlap: a box that sticks out on one side reaches into space where no
// triangles were gathered.
bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& boxMin, const btVector3& boxMax) {
    return lo.x() >= boxMin.x() && lo.y() >= boxMin.y() && lo.z() >= boxMin.z() && hi.x() <= boxMax.x() &&
           hi.y() <= boxMax.y() && hi.z() <= boxMax.z();
}

// The triangles of `mesh` near `body`, gathered again when the body has left the box they came from.
NearMesh& NearTrianglesOf(Body& body, const ColliderEntry& mesh, const btCollisionObject& meshObject,
                          const btVector3& lo, const btVector3& hi, btScalar speed) {
    const btTransform& meshPose = meshObject.getWorldTransform();
    auto it = std::find_if(body.nearMeshes.begin(), body.nearMeshes.end(),
                           [&](const NearMesh& n) { return n.mesh == mesh.serial; });
    // A new entry has a null shape, so it fails the comparison below and is filled on this same
    // call.
    if (it == body.nearMeshes.end()) {
        it = body.nearMeshes.emplace(body.nearMeshes.end());
        it->mesh = mesh.serial;
    }
    NearMesh& near = *it;
    // The address of a shape can be used again after a rebuild, so the id that BuildShape counts
    // up for each triangle mesh is compared as well. The pose matters because the cached corners
    // are in world space.
    if (near.shape == mesh.shape.get() && near.meshData == mesh.mesh->id && near.meshPose == meshPose &&
        Inside(lo, hi, near.boxMin, near.boxMax))
        return near;
    // At speed 60 the reach is 0.75 + 60 * 0.05 = 3.75, which the body covers in about 0.06
    // seconds; at rest it is 0.75.
    const btScalar reach = GatherReach + speed * GatherSeconds;
    near.shape = mesh.shape.get();
    near.meshData = mesh.mesh->id;
    near.meshPose = meshPose;
    near.boxMin = lo - btVector3(reach, reach, reach);
    near.boxMax = hi + btVector3(reach, reach, reach);
    near.triangles.clear();
    // The box in the mesh's own space.
    const btTransform toMesh = meshPose.inverse();
    btVector3 localMin, localMax;
    // A turned box is enclosed by a larger upright one in mesh space, so this can bring in extra
    // triangles but loses none.
    btTransformAabb(near.boxMin, near.boxMax, 0, toMesh, localMin, localMax);
    Gather gather(meshPose, near.triangles);
    // The cast holds because MeshPairIsClear lets only triangle mesh shapes through. An empty
    // result is cached like any other.
    static_cast<const btConcaveShape*>(mesh.shape.get())->processAllTriangles(&gather, localMin, localMax);
    return near;
}

// Compares the triangle's extent along an axis with the box's, which runs from -r to r about its
// centre. Corners at 1.2, 1.5 and 2 are parted from r = 1; a corner at exactly 1 touches and is
// not parted.
bool Separated(btScalar p0, btScalar p1, btScalar p2, btScalar r) {
    const btScalar lo = std::min(p0, std::min(p1, p2));
    const btScalar hi = std::max(p0, std::max(p1, p2));
    return lo > r || hi < -r;
}

}  // namespace

// A separating axis test over up to 13 axes: the triangle's normal, the box's three face
// directions and the nine cross products of their edges. The first axis with a gap proves them
// apart; if none has one, they meet.
bool BoxNearTriangle(const btMatrix3x3& basis, const btVector3& centre, const btVector3& half,
                     const NearTriangle& t, float pad) {
    const btVector3 h = half + btVector3(pad, pad, pad);
    const btVector3 axes[3] = {basis.getColumn(0), basis.getColumn(1), basis.getColumn(2)};
    // The triangle's plane first: it parts a body from the road beneath it.
    if (!t.normal.isZero()) {
        // The box's half width along the normal is the sum of its half extents, each weighted by
        // how far its axis leans that way. For a level triangle and an upright box with half
        // height 0.5 and pad 0.1, r is 0.6, so a centre 0.8 above the plane is clear.
        const btScalar distance = t.normal.dot(centre - t.a);
        const btScalar r = h.x() * btFabs(t.normal.dot(axes[0])) + h.y() * btFabs(t.normal.dot(axes[1])) +
                           h.z() * btFabs(t.normal.dot(axes[2]));
        if (btFabs(distance) > r)
            return false;
    }
    // The box's faces.
    const btVector3 v0 = (t.a - centre) * basis;
    // Multiplying by the basis from the right applies its transpose, which gives the corner's
    // coordinates along the box's own axes. The tests that follow can then read the half extents
    // directly.
    const btVector3 v1 = (t.b - centre) * basis;
    const btVector3 v2 = (t.c - centre) * basis;
    for (int i = 0; i < 3; i++) {
        if (Separated(v0[i], v1[i], v2[i], h[i]))
            return false;
    }
    // The edges of the triangle against the box's axes.
    const btVector3 edges[3] = {v1 - v0, v2 - v1, v0 - v2};
    for (const btVector3& e : edges) {
        // e × x, e × y, e × z in the box's frame.
        const btVector3 candidates[3] = {{0, e.z(), -e.y()}, {-e.z(), 0, e.x()}, {e.y(), -e.x(), 0}};
        // These axes are not unit length, but both sides of the comparison scale alike. An edge
        // parallel to a box axis gives a zero axis, where all projections and r are 0; the strict
        // comparisons in Separated then report no gap.
        for (const btVector3& axis : candidates) {
            const btScalar r = h.x() * btFabs(axis.x()) + h.y() * btFabs(axis.y()) + h.z() * btFabs(axis.z());
            if (Separated(axis.dot(v0), axis.dot(v1), axis.dot(v2), r))
                return false;
        }
    }
    return true;
}

// Every case this cannot judge returns false, which merely leaves the pair to the narrow phase.
// True needs proof that each gathered triangle is clear of the parts.
bool MeshPairIsClear(btBroadphasePair& pair) {
    // The algorithm is created by the narrow phase, so a pair without one has not been through it
    // yet and has no manifolds to ask.
    if (pair.m_algorithm == nullptr)
        return false;
    auto* object0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* object1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto* o0 = static_cast<WorldObject*>(object0->getUserPointer());
    auto* o1 = static_cast<WorldObject*>(object1->getUserPointer());
    if (o0 == nullptr || o1 == nullptr)
        return false;
    // The pair may come in either order; after the swap the body, if there is one, is first. Two
    // bodies, or no body at all, fail the next check.
    if (o0->kind != WorldObject::Kind::Body) {
        std::swap(object0, object1);
        std::swap(o0, o1);
    }
    if (o0->kind != WorldObject::Kind::Body || o1->kind != WorldObject::Kind::Static)
        return false;
    auto& body = static_cast<Body&>(*o0);
    const auto& mesh = static_cast<const ColliderEntry&>(*o1);
    // The code below needs the compound for the bounds and mesh.mesh for its id, and only a
    // triangle mesh shape can list its triangles.
    if (body.kinematic || !body.compound || body.removed || !mesh.mesh || !mesh.shape ||
        mesh.shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
        return false;

    // Points kept from before are let go by the narrow phase; it also knows the contact distance.
    static btManifoldArray manifolds;
    // The library appends to the array, so it is emptied first, keeping its memory. It is shared
    // by all calls, which therefore must not overlap.
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() == 0)
        return false;
    btScalar threshold = 0;
    for (int i = 0; i < manifolds.size(); i++) {
        if (manifolds[i]->getNumContacts() > 0)
            return false;
        // The parts' manifolds can differ in contact distance; the largest one covers them all.
        threshold = std::max(threshold, manifolds[i]->getContactBreakingThreshold());
    }
    // Only the mesh's margin is added, since the bounds taken from the body's shapes already
    // include theirs. A threshold of 0.02 and a margin of 0.04 give a pad of 0.11.
    const btScalar pad = threshold + mesh.shape->getMargin() + Safety;

    const btBroadphaseProxy& proxy = *object0->getBroadphaseHandle();
    const btScalar speed = body.body->getLinearVelocity().length();
    const NearMesh& near = NearTrianglesOf(body, mesh, *object1, proxy.m_aabbMin, proxy.m_aabbMax, speed);
    if (near.triangles.empty())
        return true;

    const btTransform& pose = object0->getWorldTransform();
    const btCompoundShape& compound = *body.compound;
    btVector3 lo, hi;
    // Taken at the identity, the bounds turn with the body and fit closer than its world box.
    // Bounds from (-1, 0, -2) to (1, 1.5, 2) give a local centre of (0, 0.75, 0) and half extents
    // of (1, 0.75, 2).
    compound.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 centre = pose(0.5f * (lo + hi));
    const btVector3 half = 0.5f * (hi - lo);
    for (const NearTriangle& t : near.triangles) {
        if (!BoxNearTriangle(pose.getBasis(), centre, half, t, pad))
            continue;
        // Near the body's bounds: part by part.
        for (int i = 0; i < compound.getNumChildShapes(); i++) {
            const btTransform child = pose * compound.getChildTransform(i);
            // lo and hi are overwritten here; the body's own bounds live on in centre and half.
            compound.getChildShape(i)->getAabb(btTransform::getIdentity(), lo, hi);
            if (BoxNearTriangle(child.getBasis(), child(0.5f * (lo + hi)), 0.5f * (hi - lo), t, pad))
                return false;
        }
    }
    return true;
}

namespace {

// Keeps the corners in mesh space and works out plane and bounds once, so that each later ray can
// reject a triangle with a few comparisons.
struct GatherLocal : btTriangleCallback {
    explicit GatherLocal(std::vector<RayTriangle>& list) : list(list) {}
    std::vector<RayTriangle>& list;
    void processTriangle(btVector3* triangle, int, int) override {
        RayTriangle& t = list.emplace_back();
        t.a = triangle[0];
        t.b = triangle[1];
        t.c = triangle[2];
        t.normal = (t.b - t.a).cross(t.c - t.a);
        t.plane = t.a.dot(t.normal);
        t.lo = t.a;
        t.lo.setMin(t.b);
        t.lo.setMin(t.c);
        t.hi = t.a;
        t.hi.setMax(t.b);
        t.hi.setMax(t.c);
    }
};

}  // namespace

// The shape must be a concave one, as the cast is unchecked; CastRay looks at the shape type
// before it takes this path.
void GatherRayTriangles(const btCollisionShape& mesh, const btVector3& lo, const btVector3& hi,
                        std::vector<RayTriangle>& out) {
    out.clear();
    GatherLocal gather(out);
    static_cast<const btConcaveShape&>(mesh).processAllTriangles(&gather, lo, hi);
}

bool RayNearTriangles(const std::vector<RayTriangle>& triangles, const btVector3& from, const btVector3& to,
                      btScalar& best, btVector3& normal) {
    btVector3 lo = from;
    lo.setMin(to);
    btVector3 hi = from;
    hi.setMax(to);
    bool hit = false;
    for (const RayTriangle& t : triangles) {
        if (t.hi.x() < lo.x() || t.lo.x() > hi.x() || t.hi.z() < lo.z() || t.lo.z() > hi.z() ||
            t.hi.y() < lo.y() || t.lo.y() > hi.y())
            continue;
        // The segment's ends on either side of the plane, then the crossing inside all three edges.
        const btScalar distA = t.normal.dot(from) - t.plane;
        const btScalar distB = t.normal.dot(to) - t.plane;
        // A positive product means both ends are on one side. Zero also drops a segment that ends
        // on the plane and a triangle without area, so a zero normal is never normalized below.
        if (distA * distB >= btScalar(0))
            continue;
        // The signs differ here, so the divisor is not zero, and the normal's length cancels out.
        // Distances of 3 and -1 give 3 / 4 = 0.75.
        const btScalar distance = distA / (distA - distB);
        if (!(distance < best))
            continue;
        // Each edge product below is a barycentric weight times the squared length of the normal,
        // so the limit is scaled the same way. Being slightly negative, it lets a ray along a
        // shared edge hit instead of slipping between two triangles.
        const btScalar tolerance = t.normal.length2() * btScalar(-0.0001);
        btVector3 point;
        point.setInterpolate3(from, to, distance);
        const btVector3 v0p = t.a - point;
        const btVector3 v1p = t.b - point;
        if (v0p.cross(v1p).dot(t.normal) < tolerance)
            continue;
        const btVector3 v2p = t.c - point;
        if (v1p.cross(v2p).dot(t.normal) < tolerance || v2p.cross(v0p).dot(t.normal) < tolerance)
            continue;
        best = distance;
        normal = t.normal.normalized();
        // The segment came from behind the triangle, so the normal is turned towards its start;
        // both faces count as hits.
        if (distA <= btScalar(0))
            normal = -normal;
        hit = true;
    }
    return hit;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (MeshPairIsClear(pair))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The library asks for an algorithm for each triangle a part meets, so the choice made here holds
// for that one triangle.
btCollisionAlgorithm* TriangleCull::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                             const btCollisionObjectWrapper* body0,
                                                             const btCollisionObjectWrapper* body1) {
    // Only these local pointers are swapped. The full creator gets body0 and body1 as they came,
    // because it was registered for that order.
    const btCollisionObjectWrapper* part = body0;
    const btCollisionObjectWrapper* triangle = body1;
    if (part->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        std::swap(part, triangle);
    // Without a manifold the caller asks for the closest points at any distance.
    if (info.m_manifold == nullptr ||
        triangle->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE)
        return full_.CreateCollisionAlgorithm(info, body0, body1);
    const auto& shape = static_cast<const btTriangleShape&>(*triangle->getCollisionShape());
    const btTransform& meshPose = triangle->getWorldTransform();
    NearTriangle t;
    t.a = meshPose(shape.m_vertices1[0]);
    t.b = meshPose(shape.m_vertices1[1]);
    t.c = meshPose(shape.m_vertices1[2]);
    const btVector3 n = (t.b - t.a).cross(t.c - t.a);
    const btScalar length = n.length();
    t.normal = length > btScalar(1e-12) ? n / length : btVector3(0, 0, 0);
    // The part's box holds its margin; a point is kept up to the contact distance beyond both margins.
    btVector3 lo, hi;
    part->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btTransform& pose = part->getWorldTransform();
    const btScalar pad = info.m_manifold->getContactBreakingThreshold() + shape.getMargin() + Safety;
    if (BoxNearTriangle(pose.getBasis(), pose(0.5f * (lo + hi)), 0.5f * (hi - lo), t, pad))
        return full_.CreateCollisionAlgorithm(info, body0, body1);
    // The caller gives the memory back through the dispatcher, so it has to come from there. The
    // empty algorithm adds no contact points.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btEmptyAlgorithm));
    return new (memory) btEmptyAlgorithm(info);
}

// Wraps the configuration's own creators for three convex types in both orders, six in all, since
// the dispatcher looks them up by ordered pair. Other shapes, such as spheres, keep the creator
// they had. The dispatcher gets raw pointers, which stay good when the vector grows because only
// the unique_ptrs move.
void InstallTriangleCulls(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration,
                          std::vector<std::unique_ptr<TriangleCull>>& culls) {
    for (const int convex : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
        for (const bool first : {true, false}) {
            const int type0 = first ? convex : int(TRIANGLE_SHAPE_PROXYTYPE);
            const int type1 = first ? int(TRIANGLE_SHAPE_PROXYTYPE) : convex;
            auto& cull = culls.emplace_back(
                std::make_unique<TriangleCull>(*configuration.getCollisionAlgorithmCreateFunc(type0, type1)));
            dispatcher.registerCollisionCreateFunc(type0, type1, cull.get());
        }
    }
}

}  // namespace Engine::Detail
