#pragma once
// The physics world behind the components: the physics library's world, what every body, collider and
// joint has there, and the step. Internal to engine/physics.
//
// Components register in their enable hooks and leave in their disable hooks or destructors; the world
// builds, rebuilds and removes the library's objects lazily, at the next step or query, so that hooks may
// run in any order, also from inside contact callbacks. Every container is ordered by registration, never
// by address, and an emptied world starts afresh, so the same scene with the same inputs steps the same way.

#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Contacts.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/MeshProximity.h"
#include "engine/physics/detail/Shapes.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Collider;
class Joint;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace Engine

namespace Engine::Detail {

struct Body;
struct ColliderEntry;

// What an object of the library's world stands for (its user pointer).
struct WorldObject {
    enum class Kind { Body, Static, Trigger };
    explicit WorldObject(Kind k) : kind(k) {}
    Kind kind;
    std::uint64_t serial = 0;       // order of registration: what every container is sorted by
    std::uint32_t layerBits = 0;    // layers of its colliders
    std::uint32_t collideMask = 0;  // layers those collide with
};

// One link of the object chain from a collider up to its body (or the root). A move or a new parent of any
// link changes where the collider is.
struct ChainLink {
    const Transform* transform = nullptr;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool operator==(const ChainLink&) const = default;
};

struct ColliderEntry : WorldObject {
    enum class Place { None, Static, Trigger, Child, Wheel };
    ColliderEntry() : WorldObject(Kind::Static) {}
    ~ColliderEntry();

    Collider* collider = nullptr;  // none once the component is gone
    Place place = Place::None;
    Body* body = nullptr;  // the body it moves with (children, body triggers, wheels)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshData> mesh;
    std::unique_ptr<btCollisionObject> object;  // a static collider or a trigger
    Pose relative;      // its shape's pose relative to the body's object (metres, object axes)
    btTransform local;  // the same in the body's centre-of-mass frame
    Vector3 scale;      // the scale baked into the shape
    std::vector<ChainLink> chain;
    int layer = 0;
    int childIndex = -1;
    bool dirty = true;     // placement or shape to be rebuilt
    bool removed = false;  // left the world; freed at the next structural pass
};

struct Body : WorldObject {
    Body() : WorldObject(Kind::Body) {}
    ~Body();

    Rigidbody* component = nullptr;  // none once the component is gone
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderEntry*> children;  // in the compound, in order
    std::vector<ColliderEntry*> triggers;  // triggers that follow the body
    std::vector<ColliderEntry*> wheels;
    Vector3 com;             // local centre of mass in use
    Vector3 inertia;         // principal moments in use
    bool kinematic = false;  // as added to the library's world
    Pose truePose;           // object pose after the last step
    Pose previousPose;       // and before it (interpolation)
    Pose shownPose;          // what the transform was last given
    std::optional<Pose> kinematicTarget;
    Pose kinematicStart;
    Vector3 preStepVelocity;           // before the current rigid-body step (contacts)
    bool vehicle = false;              // wheels carried it this step
    std::vector<NearMesh> nearMeshes;  // the static triangles around it, per mesh
    std::vector<RayMesh> rayMeshes;    // and those its wheel rays may meet
    btVector3 wheelBoxMin{0, 0, 0};    // where this step's wheel rays reach
    btVector3 wheelBoxMax{0, 0, 0};
    int depth = 0;      // of its object in the tree
    bool dirty = true;  // compound or mass properties to be rebuilt
    bool removed = false;
};

// A joint's degrees of freedom in its own frame: lo > hi is free, lo == hi locked, else limited.
struct JointAxis {
    float lo = 1;
    float hi = 0;
    float bounce = 0;
    float limitSpring = 0;  // 0: a hard limit
    float limitDamper = 0;
    bool spring = false;  // a spring over the whole range
    float stiffness = 0;
    float damping = 0;
    float target = 0;
};
struct JointSetup {
    Vector3 secondaryAxis = Vector3::Up();
    std::array<JointAxis, 3> linear;   // metres
    std::array<JointAxis, 3> angular;  // radians
};

struct JointEntry {
    ~JointEntry();
    Joint* joint = nullptr;  // none once the component is gone
    std::uint64_t serial = 0;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    Body* own = nullptr;
    Body* connected = nullptr;  // none: the world
    Pose ownFrame;              // the joint frame in the own object's space, metres
    Pose connectedFrame;        // and in the connected object's (or the world's)
    // Limits made soft by a spring: the library holds the axis free and the world pushes beyond the limit.
    struct SoftLimit {
        int index = 0;  // 0..2 linear, 3..5 angular
        float lo = 0;
        float hi = 0;
        float spring = 0;
        float damper = 0;
    };
    std::vector<SoftLimit> softLimits;
    Vector3 ownCom;  // centres of mass the library's frames were made for
    Vector3 connectedCom;
    bool framesDirty = true;
    bool broken = false;
    bool settingsDirty = true;
    bool removed = false;
};

class Dispatcher;

struct World {
    static World& Get();
    // The world when it has been made (components leaving at process end need not make one).
    static World* IfMade();

    World();
    ~World();
    // A new library world: it numbers its objects and pairs afresh, so an empty world starts as the first.
    void MakeLibraryWorld();

    // Registration, from the components' hooks.
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodyChanged(Rigidbody& rb);  // mass, centre of mass, inertia, kinematic, constraints
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    void JointChanged(Joint& j, bool frames);

    void Reset();
    void Step(float dt);
    // Before a frame's first physics step: transforms get their bodies' true poses back. In a frame without
    // one: interpolated bodies show a pose between their last two steps.
    void FrameStart();

    // Ray queries against the world as it stands.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                      const RaycastQuery& query);
    struct RayFilter {
        std::uint32_t layerMask = 0xFFFFFFFFu;
        bool hitTriggers = true;
        const Body* ignoreBody = nullptr;
        // A vehicle whose wheel rays these are: static meshes are tested against the triangles it keeps
        // near its wheels.
        Body* wheelsOf = nullptr;
    };
    struct RayResult {
        Vector3 point;
        Vector3 normal;
        float distance = 0;
        ColliderEntry* collider = nullptr;
    };
    std::optional<RayResult> CastRay(Vector3 from, Vector3 direction, float length, const RayFilter& filter);
    // A wheel ray against a static mesh, through the triangles the vehicle keeps near its wheels: the
    // nearest crossing below `fraction` of the segment a → b, and its normal in world axes.
    bool WheelRayOnMesh(Body& body, const ColliderEntry& mesh, const btTransform& pose, const btVector3& a,
                        const btVector3& b, btScalar& fraction, btVector3& normal);

    bool LayersCollide(int a, int b) const {
        return (layerMasks[static_cast<unsigned>(a) & 31u] >> (b & 31)) & 1u;
    }
    Body* BodyOf(const Collider& c) const;
    static Body* SimulatedBody(const Rigidbody* rb);  // none unless it is in the world now  // the registered
                                                      // body the collider belongs to now

    // Structure (World.cpp).
    void SyncStructure();
    void PlaceCollider(ColliderEntry& e);
    void UnplaceCollider(ColliderEntry& e);
    void BuildBody(Body& b);
    void RebuildBody(Body& b);
    void RemoveBodyFromWorld(Body& b);
    bool CheckChains();
    // Shapes and mass (Shapes.cpp, MassProperties.cpp).
    bool BuildShape(ColliderEntry& e, Vector3 scale, bool onBody);
    void UpdateMassProperties(Body& b);
    void ApplyConstraints(Body& b);
    // Puts a body's object at `pose` at once, keeping its velocities.
    void Teleport(Body& b, const Pose& pose);
    // Joints (Joints.cpp).
    void SyncJoints();
    void BuildJoint(JointEntry& j);
    void ApplyJointSettings(JointEntry& j);
    void DropConstraint(JointEntry& j);
    void PushSoftLimits();
    void CheckJointBreaks();
    void DispatchJointBreaks();
    // The step (Step.cpp).
    void SyncBodies(float dt);
    void StepVehicles(float dt);
    void BodyStep(int index, float h);
    void WriteBack();
    void ShowPoses(bool interpolate, float alpha, bool keepMoved);
    void PlaceBodyTriggers();
    void PlaceTriggers(Body& b);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<Dispatcher> dispatcher;
    std::vector<std::unique_ptr<TriangleCull>> triangleCulls;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

    // By registration order, which the same scene built the same way repeats (object ids need not).
    std::map<std::uint64_t, std::unique_ptr<Body>> bodies;
    std::map<std::uint64_t, std::unique_ptr<ColliderEntry>> colliders;
    std::map<std::uint64_t, std::unique_ptr<JointEntry>> joints;
    std::uint64_t nextSerial = 1;
    std::vector<Body*> bodiesByDepth;
    // Entries that left, kept until the compounds that held their shapes are rebuilt.
    std::vector<std::unique_ptr<ColliderEntry>> leftColliders;
    std::vector<std::unique_ptr<btCollisionShape>> leftShapes;
    std::vector<std::unique_ptr<MeshData>> leftMeshes;
    bool structureDirty = true;
    bool stepping = false;
    // Counts changes of the static colliders: placed, removed or moved.
    std::uint64_t staticRevision = 1;

    Vector3 gravity{0, -9.81f, 0};
    std::array<std::uint32_t, Physics::LayerCount> layerMasks;

    Contacts contacts;
    // The broad phase's candidates of the latest ray, kept so that each ray does not allocate its own.
    std::vector<const btCollisionObject*> rayCandidates;
    struct BrokenJoint {
        Handle<Joint> joint;
        float force = 0;
    };
    std::vector<BrokenJoint> brokenJoints;
};

}  // namespace Engine::Detail
