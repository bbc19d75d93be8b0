/*
 * Turns changes of the components into Bullet objects, in two stages. The registration calls
 * mostly record entries and set flags; SyncStructure then sweeps out what left, places dirty
 * colliders, builds or rebuilds bodies and syncs the joints. That order carries the data: a
 * collider that is placed or taken away marks its body dirty, and the body pass after it renews
 * the compound. CheckChains compares each collider's recorded transform chain with the live one
 * and either moves a static object directly or sets the same flags, after which SyncStructure has
 * to run again. Shapes that left are held until the compounds pointing at them are gone.
 */
#include "engine/physics/detail/World.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/Filters.h"
#include "engine/physics/detail/Shapes.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace Engine::Detail {
namespace {

World* theWorld = nullptr;

// A compound child's pose relative to its body (or a static collider's in the world), made of the local
// poses of the chain from the body down, with positions in metres.
struct Placement {
    Pose pose;
    // Signed, unlike the scale given to BuildShape, so that a mirrored parent still flips the
    // offsets of what lies below it.
    Vector3 scale = Vector3::One();
};

// The chain is stored from the collider upwards, so it is walked backwards, outermost link first.
// With a top scale of 2 and one link at (1,0,0) with scale 3, the result is position (2,0,0) and
// scale 6; a further link at (1,0,0) below it would land at 2 + 6 = 8. Scales multiply per axis,
// so shear from a rotated link under an uneven scale is not represented.
Placement Compose(const std::vector<ChainLink>& chain, Vector3 topScale) {
    Placement p;
    p.scale = topScale;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Uses the rotation and scale of the links above only, so it has to come before this
        // link's own are multiplied in.
        p.pose.position = p.pose.position + p.pose.rotation * Vector3::Scale(p.scale, it->position);
        p.pose.rotation = p.pose.rotation * it->rotation;
        p.scale = Vector3::Scale(p.scale, it->scale);
    }
    return p;
}

// Includes `from` and leaves out `stop`; a null `stop` runs to the root. A collider on the body's
// own object therefore has an empty chain, and Compose returns the identity pose with the top
// scale.
std::vector<ChainLink> ChainUpTo(const Transform& from, const Transform* stop) {
    std::vector<ChainLink> chain;
    for (const Transform* t = &from; t != nullptr && t != stop; t = t->Parent())
        chain.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
    return chain;
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

ColliderEntry::~ColliderEntry() = default;
Body::~Body() = default;
JointEntry::~JointEntry() = default;

World& World::Get() {
    if (theWorld == nullptr) {
        // Made once and kept for the process: components that outlive everything else at exit may still
        // tell it that they leave.
        theWorld = new World();
        // Both hooks are added in the branch that makes the world, so later calls of Get cannot
        // register the step twice.
        Runtime::PhysicsStepHook().Add([](float dt) { theWorld->Step(dt); });
        Runtime::InputHook().Add([] { theWorld->FrameStart(); });
    }
    return *theWorld;
}

World* World::IfMade() {
    return theWorld;
}

World::World() {
    MakeLibraryWorld();
    layerMasks.fill(Physics::AllLayers);
    // Done once per World, whereas the near callback belongs to the dispatcher and is set again
    // each time MakeLibraryWorld makes a new one.
    InstallCollisionCallbacks();
}

void World::MakeLibraryWorld() {
    // The dynamics world keeps plain pointers to the other four and uses them while it is
    // destroyed, so it goes first and the rest follow in reverse order of making. Callers take
    // their objects out of it beforehand.
    dynamics.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    configuration.reset();
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<Dispatcher>(configuration.get());
    dispatcher->setNearCallback(NearCallback);
    triangleCulls.clear();
    InstallTriangleCulls(*dispatcher, *configuration, triangleCulls);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get());
    dynamics->setGravity(btVector3(0, 0, 0));  // each body gets its own
    // Static objects sleep and are moved explicitly; only moving ones need their boxes every step.
    dynamics->setForceUpdateAllAabbs(false);
    // Restarting the numbers needs empty maps: with an entry still under serial 1, the next
    // emplace would insert nothing and the component would keep a pointer to a freed entry.
    nextSerial = 1;
    contacts.Clear();
}

World::~World() {
    Reset();
}

// Empties the world while components may still be alive. Each one's back pointer is cleared, so a
// later Remove call from it returns at once. Joints go first because constraints refer to bodies,
// and colliders are unplaced while the bodies whose lists they edit still exist.
void World::Reset() {
    for (auto& [id, j] : joints) {
        DropConstraint(*j);
        if (j->joint != nullptr)
            j->joint->entry_ = nullptr;
    }
    joints.clear();
    for (auto& [id, e] : colliders) {
        UnplaceCollider(*e);
        if (e->collider != nullptr)
            e->collider->entry_ = nullptr;
    }
    for (auto& [id, b] : bodies) {
        RemoveBodyFromWorld(*b);
        if (b->component != nullptr)
            b->component->body_ = nullptr;
    }
    bodies.clear();
    colliders.clear();
    bodiesByDepth.clear();
    leftColliders.clear();
    // By now RemoveBodyFromWorld has freed the compounds that could point at these shapes.
    leftShapes.clear();
    leftMeshes.clear();
    contacts.Clear();
    brokenJoints.clear();
    MakeLibraryWorld();
    gravity = {0, -9.81f, 0};
    layerMasks.fill(Physics::AllLayers);
    structureDirty = true;
}

// Registration ------------------------------------------------------------------------------------------

void World::AddBody(Rigidbody& rb) {
    if (rb.body_ != nullptr)
        return;
    auto entry = std::make_unique<Body>();
    entry->serial = nextSerial++;
    entry->component = &rb;
    // Taken before the move below empties `entry`; the map holds the object by pointer, so its
    // address stays valid until it is erased.
    rb.body_ = entry.get();
    bodies.emplace(entry->serial, std::move(entry));
    structureDirty = true;
    // Colliders below may now belong to this body rather than to one further up, or be static no longer.
    for (Collider* c : rb.GetGameObject().GetComponentsInChildren<Collider>(true)) {
        // Colliders without an entry need no mark, since a new entry starts out dirty.
        if (c->entry_ != nullptr)
            c->entry_->dirty = true;
    }
}

// Only detaches the component. The Bullet body, its joints and its colliders stay in place until
// SyncStructure sweeps the entry, and adding the component again makes a new Body with a new
// serial.
void World::RemoveBody(Rigidbody& rb) {
    Body* b = rb.body_;
    if (b == nullptr)
        return;
    // A body removed before its first structural pass has no Bullet body yet, and the component's
    // own velocities then stand. BuildBody reads these fields when the component returns.
    if (b->body) {
        // The values the body had wait on the component for its return.
        rb.velocity_ = FromBt(b->body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    b->removed = true;
    b->component = nullptr;
    rb.body_ = nullptr;
    structureDirty = true;
}

void World::BodyChanged(Rigidbody& rb) {
    if (rb.body_ != nullptr) {
        rb.body_->dirty = true;
        // Needed besides the entry's own flag: SyncStructure returns at once while this one is
        // false.
        structureDirty = true;
    }
}

void World::AddCollider(Collider& c) {
    if (c.entry_ != nullptr)
        return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->serial = nextSerial++;
    entry->collider = &c;
    c.entry_ = entry.get();
    colliders.emplace(entry->serial, std::move(entry));
    structureDirty = true;
}

void World::RemoveCollider(Collider& c) {
    ColliderEntry* e = c.entry_;
    if (e == nullptr)
        return;
    // The entry stays in its body's lists, and its shape in the compound, until the next
    // structural pass.
    e->removed = true;
    e->collider = nullptr;
    c.entry_ = nullptr;
    structureDirty = true;
}

void World::ColliderChanged(Collider& c) {
    if (c.entry_ != nullptr) {
        c.entry_->dirty = true;
        structureDirty = true;
    }
}

void World::AddJoint(Joint& j) {
    if (j.entry_ != nullptr)
        return;
    auto entry = std::make_unique<JointEntry>();
    entry->serial = nextSerial++;
    entry->joint = &j;
    j.entry_ = entry.get();
    joints.emplace(entry->serial, std::move(entry));
    structureDirty = true;
}

void World::RemoveJoint(Joint& j) {
    JointEntry* e = j.entry_;
    if (e == nullptr)
        return;
    e->removed = true;
    e->joint = nullptr;
    j.entry_ = nullptr;
    structureDirty = true;
}

void World::JointChanged(Joint& j, bool frames) {
    JointEntry* e = j.entry_;
    if (e == nullptr)
        return;
    // New frames imply new settings, but not the other way round: the settings flag is set in
    // either case.
    if (frames)
        e->framesDirty = true;
    e->settingsDirty = true;
    structureDirty = true;
}

// Finds the nearest registered body, starting at the collider's own object. A Rigidbody without an
// entry is passed over, so a collider under an unregistered body A that hangs below a registered
// body B belongs to B.
Body* World::BodyOf(const Collider& c) const {
    for (const Transform* t = &c.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const auto* rb = t->GetGameObject().GetComponent<Rigidbody>()) {
            if (rb->body_ != nullptr && !rb->body_->removed)
                return rb->body_;
        }
    }
    return nullptr;
}

// Structure ---------------------------------------------------------------------------------------------

void World::SyncStructure() {
    if (!structureDirty)
        return;
    // Cleared before the work, so that a change reported during the pass still leaves the world
    // dirty for the next one.
    structureDirty = false;

    for (auto it = bodies.begin(); it != bodies.end();) {
        Body& b = *it->second;
        if (!b.removed && b.component != nullptr) {
            ++it;
            continue;
        }
        // Colliders of a body that left are placed anew further down, on a body higher up or as
        // static. Their body pointer is cleared here because UnplaceCollider would otherwise reach
        // into the freed Body.
        for (auto* list : {&b.children, &b.triggers, &b.wheels}) {
            for (ColliderEntry* e : *list) {
                e->dirty = true;
                e->body = nullptr;
            }
        }
        // Constraints hold references to their rigid bodies, so they go before the body does.
        for (auto& [id, j] : joints) {
            if (j->own == &b || j->connected == &b) {
                DropConstraint(*j);
                j->own = nullptr;
                j->connected = nullptr;
            }
        }
        RemoveBodyFromWorld(b);
        std::erase(bodiesByDepth, &b);
        it = bodies.erase(it);
    }

    for (auto it = colliders.begin(); it != colliders.end();) {
        ColliderEntry& e = *it->second;
        if (!e.removed && e.collider != nullptr) {
            ++it;
            continue;
        }
        UnplaceCollider(e);
        // Kept rather than freed: the compound that held this collider is only replaced in the
        // body loop below.
        leftColliders.push_back(std::move(it->second));
        it = colliders.erase(it);
    }

    // Has to precede the body loop, which builds from the children lists filled here and rebuilds
    // the bodies marked dirty here.
    for (auto& [id, e] : colliders) {
        if (e->dirty)
            PlaceCollider(*e);
    }

    for (auto& [id, b] : bodies) {
        // A new body is built whatever its dirty flag says; BuildBody clears the flag, so it is
        // not rebuilt in the same pass.
        if (!b->body) {
            BuildBody(*b);
        } else if (b->dirty) {
            RebuildBody(*b);
        }
    }

    SyncJoints();

    // The compounds have been replaced by now. For a removed child, UnplaceCollider marked the
    // body dirty and parked the shape, RebuildBody swapped the compound, and the shape can go
    // here.
    leftColliders.clear();
    leftShapes.clear();
    leftMeshes.clear();
    // Emptied (a scene unloaded): the next scene starts from a world as new, so that it steps the same
    // every time it is played.
    if (bodies.empty() && colliders.empty() && joints.empty() && dynamics->getNumCollisionObjects() == 0)
        MakeLibraryWorld();
}

// Undoes any placement and may be called on an entry that has none; PlaceCollider starts with it
// so that it can build from nothing.
void World::UnplaceCollider(ColliderEntry& e) {
    // Raised for colliders on bodies too. One PlaceCollider call raises it twice, for example from
    // 1 to 3.
    staticRevision++;
    if (e.object) {
        // The library's world holds a plain pointer, so the object leaves it before being freed.
        dynamics->removeCollisionObject(e.object.get());
        e.object.reset();
    }
    if (e.body != nullptr) {
        for (auto* list : {&e.body->children, &e.body->triggers, &e.body->wheels})
            std::erase(*list, &e);
        // Only children are part of the compound; losing a trigger or a wheel does not call for a
        // rebuild.
        if (e.place == ColliderEntry::Place::Child)
            e.body->dirty = true;
        e.body = nullptr;
    }
    // A compound may still point at the shape until its body is rebuilt in this pass.
    if (e.shape)
        leftShapes.push_back(std::move(e.shape));
    if (e.mesh)
        leftMeshes.push_back(std::move(e.mesh));
    e.place = ColliderEntry::Place::None;
    e.childIndex = -1;
}

// Sorts the collider into one of four places: wheel, trigger, child of a body's compound, or
// static object. A child gets no collision object of its own, and an inactive collider stays
// unplaced.
void World::PlaceCollider(ColliderEntry& e) {
    UnplaceCollider(e);
    staticRevision++;
    e.dirty = false;
    Collider& c = *e.collider;
    if (!c.IsActiveAndEnabled())
        return;
    Body* body = BodyOf(c);
    e.layer = c.GetGameObject().Layer();
    // Masked to keep the shift within 32 bits: layer 5 gives 32, and layer 35 would give the bit
    // of layer 3.
    e.layerBits = 1u << (e.layer & 31);
    e.collideMask = layerMasks[static_cast<unsigned>(e.layer) & 31u];
    e.body = body;
    // The chain stops below the body, so the body's own motion does not count as a move of its
    // colliders.
    const Transform* stop = body != nullptr ? &body->component->GetTransform() : nullptr;
    e.chain = ChainUpTo(c.GetTransform(), stop);

    if (dynamic_cast<WheelCollider*>(&c) != nullptr) {
        e.place = ColliderEntry::Place::Wheel;
        if (body == nullptr) {
            Log::Error("WheelCollider '{0}' has no rigid body on its object or above it",
                       c.GetGameObject().Name());
            return;
        }
        // A wheel gets neither shape nor collision object; being listed on the body is all its
        // placement consists of.
        body->wheels.push_back(&e);
        return;
    }

    // A rigid body's pose carries no scale, so the body's world scale is put in here and baked
    // into the shapes. A static collider's chain runs to the root and already holds every scale,
    // so it starts from one.
    const Vector3 topScale =
        body != nullptr ? Abs(body->component->GetTransform().LossyScale()) : Vector3::One();
    const Placement placement = Compose(e.chain, topScale);
    if (!BuildShape(e, Abs(placement.scale), body != nullptr)) {
        e.body = nullptr;
        return;
    }
    // The centre is offset by the signed scale while the shape is built with the absolute one.
    // With scale -2 on x and a centre at (1,0,0), the shape has scale 2 and its offset is
    // (-2,0,0).
    e.relative =
        placement.pose * Pose{Vector3::Scale(placement.scale, ShapeCenter(c)), Quaternion::Identity()};

    if (c.IsTrigger()) {
        e.kind = WorldObject::Kind::Trigger;
        e.place = ColliderEntry::Place::Trigger;
        // A trigger has its own object even on a body, because the no-response flag applies to a
        // whole object and would silence the entire compound.
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        e.object->setUserPointer(static_cast<WorldObject*>(&e));
        int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (body != nullptr) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // Keeps the object active, since the step refreshes the boxes of active objects only.
            e.object->setActivationState(DISABLE_DEACTIVATION);
            body->triggers.push_back(&e);
            body->dirty = true;  // its frame relative to the centre of mass is set with the body's
            dynamics->addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter,
                                         btBroadphaseProxy::AllFilter);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            e.object->setWorldTransform(ToBt(e.relative));
            // Static objects do not pair with each other: the static group bit is 2 and this mask
            // lacks it, so 2 & ~2 is 0. A static trigger still pairs with bodies and with the
            // triggers on them.
            dynamics->addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            e.object->setActivationState(ISLAND_SLEEPING);
        }
        // Replaces the flags instead of adding to them: a new btCollisionObject starts as static,
        // which a trigger following a body must not stay.
        e.object->setCollisionFlags(flags);
        return;
    }

    // Set again because the entry may have been a trigger at its last placement.
    e.kind = WorldObject::Kind::Static;
    if (body != nullptr) {
        e.place = ColliderEntry::Place::Child;
        body->children.push_back(&e);
        body->dirty = true;
        return;
    }
    e.place = ColliderEntry::Place::Static;
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setUserPointer(static_cast<WorldObject*>(&e));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.mesh)
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // internal edges
    e.object->setCollisionFlags(flags);
    e.object->setWorldTransform(ToBt(e.relative));
    dynamics->addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Asleep, it is skipped when the step updates boxes, so whoever moves it must call
    // updateSingleAabb, as CheckChains does.
    e.object->setActivationState(ISLAND_SLEEPING);
}

void World::BuildBody(Body& b) {
    Rigidbody& rb = *b.component;
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    // Comes before the construction info and the start pose, which read the inertia and centre of
    // mass.
    UpdateMassProperties(b);
    // Bullet takes a mass of zero as immovable, so a dynamic body never goes below the minimum.
    const float mass = std::max(rb.mass_, Rigidbody::MinMass);
    b.kinematic = rb.isKinematic_;
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0 : mass, nullptr, b.compound.get(),
                                                  b.kinematic ? btVector3(0, 0, 0) : ToBt(b.inertia));
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(static_cast<WorldObject*>(&b));
    b.body->setActivationState(DISABLE_DEACTIVATION);
    // Without this flag, adding the body would overwrite its gravity with the world's, which is
    // zero.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int flags = b.body->getCollisionFlags();
    if (b.kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // With no child shapes there is nothing to collide with; RebuildBody keeps this flag in line
    // with the children.
    if (b.children.empty())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(flags);

    const Transform& t = rb.GetTransform();
    const Pose pose{t.Position(), t.Rotation()};
    // Bullet puts a body's origin at its centre of mass. An unrotated object at (10,0,0) with its
    // centre at (0,1,0) gets a body at (10,1,0).
    const btTransform bt = ToBt(pose * Pose{b.com, Quaternion::Identity()});
    b.body->setWorldTransform(bt);
    b.body->setInterpolationWorldTransform(bt);
    // For a component that was removed and added again, these are the velocities RemoveBody saved.
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    // All three start equal, so that interpolation does not sweep the object in from a default
    // pose.
    b.truePose = b.previousPose = b.shownPose = pose;
    b.kinematicTarget.reset();
    dynamics->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ApplyConstraints(b);
    PlaceTriggers(b);
    b.dirty = false;
}

// Renews compound, mass and flags on the existing btRigidBody, so its velocity and the pose of its
// object carry on.
void World::RebuildBody(Body& b) {
    Rigidbody& rb = *b.component;
    // Read before UpdateMassProperties, to tell below whether the centre moved.
    const Vector3 oldCom = b.com;
    const bool kinematic = rb.isKinematic_;
    if (kinematic != b.kinematic) {
        // Static and moving bodies are sorted apart when added: change it outside the world.
        dynamics->removeRigidBody(b.body.get());
        int flags = b.body->getCollisionFlags();
        flags = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                          : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->setCollisionFlags(flags);
        b.kinematic = kinematic;
        b.kinematicTarget.reset();
        // A body released from kinematic control starts at rest; the velocity it had while being
        // driven is dropped.
        if (!kinematic) {
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
        }
        dynamics->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    // The old compound lives on in the local variable until the body has been pointed at the new
    // one.
    std::swap(compound, b.compound);
    UpdateMassProperties(b);
    b.body->setCollisionShape(b.compound.get());
    // Cached pairs hold collision algorithms made for the old compound. Cleaning them makes the
    // next step create new ones; a body without a broad phase handle has none.
    if (b.body->getBroadphaseHandle() != nullptr) {
        dynamics->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            b.body->getBroadphaseHandle(), dispatcher.get());
    }
    compound.reset();
    int flags = b.body->getCollisionFlags();
    flags = b.children.empty() ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                               : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.body->setCollisionFlags(flags);

    const float mass = std::max(rb.mass_, Rigidbody::MinMass);
    if (b.kinematic) {
        b.body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        b.body->setMassProps(mass, ToBt(b.inertia));
    }
    // setMassProps stores the local inverse inertia only; this derives the world-space tensor from
    // it.
    b.body->updateInertiaTensor();

    if (!(oldCom == b.com)) {
        // The object stays where it is; the body's origin moves to the new centre of mass.
        const btTransform& old = b.body->getWorldTransform();
        const Quaternion rotation = FromBt(old.getRotation());
        const Vector3 oldOrigin = FromBt(old.getOrigin());
        // With the origin at (5,0,0), no rotation, and the centre going from (0,0,0) to (0,1,0),
        // the object stays at (5,0,0) and the origin becomes (5,1,0).
        const Vector3 objectPosition = oldOrigin - rotation * oldCom;
        const Vector3 newOrigin = objectPosition + rotation * b.com;
        const Vector3 w = FromBt(b.body->getAngularVelocity());
        // Linear velocity is that of the centre of mass, so a spinning body needs the value at the
        // new point. With a spin of (0,0,2) and a shift of (0,1,0), it gains (-2,0,0).
        b.body->setLinearVelocity(b.body->getLinearVelocity() +
                                  ToBt(Vector3::Cross(w, newOrigin - oldOrigin)));
        btTransform moved = old;
        moved.setOrigin(ToBt(newOrigin));
        b.body->setWorldTransform(moved);
        b.body->setInterpolationWorldTransform(moved);
    }
    // Refreshes the broad phase box for the new shape and origin now, so that it is right before
    // the next step too.
    dynamics->updateSingleAabb(b.body.get());
    ApplyConstraints(b);
    PlaceTriggers(b);
    b.dirty = false;
}

// Bullet multiplies impulses by these factors per world axis: 1 leaves an axis free, 0 freezes it.
// FreezePositionY alone gives a linear factor of (1,0,1).
void World::ApplyConstraints(Body& b) {
    const RigidbodyConstraints c = b.component->constraints_;
    auto free = [&](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
    b.body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                      free(RigidbodyConstraints::FreezePositionY),
                                      free(RigidbodyConstraints::FreezePositionZ)));
    b.body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                       free(RigidbodyConstraints::FreezeRotationY),
                                       free(RigidbodyConstraints::FreezeRotationZ)));
}

// Also serves a body that was never built. The rigid body goes before the compound it points at,
// and constraints on it have to be dropped by the caller first.
void World::RemoveBodyFromWorld(Body& b) {
    if (b.body) {
        dynamics->removeRigidBody(b.body.get());
        b.body.reset();
    }
    b.compound.reset();
}

// Moves and new parents ---------------------------------------------------------------------------------

bool World::CheckChains() {
    // Becomes true when SyncStructure has new work. A static collider that merely moved is settled
    // here and leaves it false.
    bool structural = false;
    for (auto& [id, entry] : colliders) {
        ColliderEntry& e = *entry;
        if (e.removed || e.dirty || e.collider == nullptr)
            continue;
        // Reads the body's component, so bodies removed since the last structural pass must have
        // been swept by SyncStructure before this runs.
        const Transform* stop = e.body != nullptr ? &e.body->component->GetTransform() : nullptr;
        const Transform* t = &e.collider->GetTransform();
        bool moved = false;
        bool reparented = false;
        for (ChainLink& link : e.chain) {
            // Also ends the walk when the live chain has become shorter: `t` is then null and
            // differs from the link before it is dereferenced.
            if (t != link.transform) {
                reparented = true;
                break;
            }
            // Does not end the loop, because a new parent further up may still turn the move into
            // a full placement.
            if (!(link.position == t->LocalPosition()) || !(link.rotation == t->LocalRotation()) ||
                !(link.scale == t->LocalScale())) {
                moved = true;
            }
            t = t->Parent();
        }
        // The second test catches a change past the last link. If the chain was just C below body
        // B and P now sits between them, C still matches but the walk ends at P instead of B.
        if (reparented || t != stop) {
            e.dirty = true;
            structural = true;
            structureDirty = true;
            continue;
        }
        if (!moved || e.place == ColliderEntry::Place::None)
            continue;
        // Recorded afresh so that the same move is not found again at the next check. For a wheel
        // this is all there is to update.
        e.chain = ChainUpTo(e.collider->GetTransform(), stop);
        if (e.place == ColliderEntry::Place::Wheel)
            continue;
        const Vector3 topScale = e.body != nullptr ? Abs(stop->LossyScale()) : Vector3::One();
        const Placement placement = Compose(e.chain, topScale);
        // The scale is baked into the shape, so a new size needs a new shape. Absolute values are
        // compared: going from 2 to -2 keeps the shape and only changes its relative pose.
        if (!(Abs(placement.scale) == e.scale)) {
            e.dirty = true;
            structural = true;
            structureDirty = true;
            continue;
        }
        e.relative = placement.pose *
                     Pose{Vector3::Scale(placement.scale, ShapeCenter(*e.collider)), Quaternion::Identity()};
        if (e.body != nullptr) {
            // The centre of mass and the children's frames follow at the next structural pass.
            e.body->dirty = true;
            structural = true;
            structureDirty = true;
        } else if (e.object) {
            // Static objects and static triggers move in place, without a structural pass.
            staticRevision++;
            e.object->setWorldTransform(ToBt(e.relative));
            dynamics->updateSingleAabb(e.object.get());
        }
    }
    return structural;
}

}  // namespace Engine::Detail
