// One physics step: transforms in, wheel sub-steps, four rigid-body steps, poses out, then what happened.

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/Filters.h"
#include "engine/physics/detail/WheelSolver.h"
#include "engine/physics/detail/World.h"
#include "engine/scene/Clock.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine::Detail {
namespace {

// The frame loop runs a step while this much of one is owed (as the runtime counts it).
constexpr double StepSlack = 1e-9;

Pose TransformPose(const Transform& t) {
    return {t.Position(), t.Rotation()};
}

// The lerp does not clamp t, so callers keep it within 0 to 1, as FrameStart, WriteBack and
// BodyStep do.
Pose Blend(const Pose& a, const Pose& b, float t) {
    return {Vector3::LerpUnclamped(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t)};
}

// A root object has depth 0 and each ancestor adds one, so sorting by depth puts parents before
// their children.
int DepthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent())
        depth++;
    return depth;
}

}  // namespace

void World::Step(float dt) {
    // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
    if (!(dt > 0))
        return;
    stepping = true;
    SyncStructure();
    if (CheckChains())
        SyncStructure();
    // Sets the kinematic targets, the vehicle flags and the depth order that the rest of the step
    // reads.
    SyncBodies(dt);
    contacts.BeginStep();
    // Must come before the body steps: the wheel solver sets a vehicle's final velocities and a
    // start pose from which those steps carry it to where the wheels left it.
    StepVehicles(dt);
    const float h = dt / Physics::BodySteps;
    for (int k = 0; k < Physics::BodySteps; k++)
        BodyStep(k, h);
    // Cleared only now, because the wheel solver and every body step read the same accumulated
    // force and torque.
    for (auto& [id, b] : bodies) {
        b->component->force_ = Vector3::Zero();
        b->component->torque_ = Vector3::Zero();
    }
    WriteBack();
    stepping = false;
    // Game code runs from here on and may change anything.
    contacts.Dispatch();
    DispatchJointBreaks();
}

void World::SyncBodies(float dt) {
    (void)dt;
    // Pairs whose layers changed are looked at afresh: contacts kept from before would still hold.
    auto refilter = [&](btCollisionObject* object, WorldObject& o, std::uint32_t bits, std::uint32_t mask) {
        if (bits == o.layerBits && mask == o.collideMask)
            return;
        o.layerBits = bits;
        o.collideMask = mask;
        // An object without a broadphase handle has no cached pairs to drop.
        if (object != nullptr && object->getBroadphaseHandle() != nullptr)
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(),
                                                                       dispatcher.get());
    };
    for (auto& [id, e] : colliders) {
        if (e->place == ColliderEntry::Place::None || e->collider == nullptr)
            continue;
        e->layer = e->collider->GetGameObject().Layer();
        // The layer is wrapped to 0..31, so the shift and the table index stay in range: layer 33
        // counts as 1.
        refilter(e->object.get(), *e, 1u << (e->layer & 31),
                 layerMasks[static_cast<unsigned>(e->layer) & 31u]);
    }
    bodiesByDepth.clear();
    for (auto& [id, entry] : bodies) {
        Body& b = *entry;
        Rigidbody& rb = *b.component;
        bodiesByDepth.push_back(&b);
        b.depth = DepthOf(rb.GetTransform());
        std::uint32_t bits = 0;
        std::uint32_t mask = 0;
        // A body takes the union of its colliders' layers and masks, so the collider loop above
        // must run first. Children on layers 0 and 3 give bits 1 | 8 = 9.
        for (const ColliderEntry* c : b.children) {
            bits |= c->layerBits;
            mask |= c->collideMask;
        }
        refilter(b.body.get(), b, bits, mask);
        const Pose now = TransformPose(rb.GetTransform());
        if (b.kinematic) {
            b.kinematicTarget.reset();
            if (!(now == b.truePose)) {
                // The old true pose is where the sweep begins, so it is saved before being
                // overwritten. BodyStep then covers the way to the target in parts.
                b.kinematicStart = b.truePose;
                b.kinematicTarget = now;
                b.truePose = b.previousPose = b.shownPose = now;
            }
        } else if (!(now == b.shownPose)) {
            // Game code wrote the transform: the body is put there.
            Teleport(b, now);
        }
        b.vehicle = !b.kinematic && !b.wheels.empty();
        // Vehicles get their gravity in the wheel sub-steps; leaving it on here would apply it
        // twice.
        const bool gravityOn = rb.useGravity_ && !b.vehicle && !b.kinematic;
        b.body->setGravity(gravityOn ? ToBt(gravity) : btVector3(0, 0, 0));
    }
    // Stable, so bodies of equal depth keep the order in which they were collected.
    std::stable_sort(bodiesByDepth.begin(), bodiesByDepth.end(),
                     [](const Body* a, const Body* b) { return a->depth < b->depth; });
}

void World::Teleport(Body& b, const Pose& pose) {
    // Bullet's body origin is the centre of mass, while a pose is that of the object, hence the
    // offset by com.
    const btTransform t = ToBt(pose * Pose{b.com, Quaternion::Identity()});
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    dynamics->updateSingleAabb(b.body.get());
    // All three poses are set together, so that interpolation does not sweep the object from its
    // old place. The velocities are left as they were.
    b.truePose = b.previousPose = b.shownPose = pose;
}

void World::StepVehicles(float dt) {
    for (auto& [id, b] : bodies) {
        if (b->wheels.empty())
            continue;
        WheelSolver solver(*this, *b);
        if (b->vehicle) {
            solver.Step(dt);
        } else {
            solver.Follow(dt);
        }
    }
}

void World::PlaceTriggers(Body& b) {
    for (ColliderEntry* e : b.triggers) {
        if (e->object) {
            // The local transform is relative to the body's centre-of-mass frame, and the
            // simulation does not carry these objects along by itself.
            e->object->setWorldTransform(b.body->getWorldTransform() * e->local);
            dynamics->updateSingleAabb(e->object.get());
        }
    }
}

void World::PlaceBodyTriggers() {
    for (auto& [id, b] : bodies)
        PlaceTriggers(*b);
}

void World::BodyStep(int index, float h) {
    // With four steps the fractions are 0.25, 0.5, 0.75 and 1, so the last one lands on the
    // target.
    const float fraction = static_cast<float>(index + 1) / Physics::BodySteps;
    const float dt = h * Physics::BodySteps;
    for (auto& [id, entry] : bodies) {
        Body& b = *entry;
        Rigidbody& rb = *b.component;
        if (b.kinematic) {
            // A kinematic body without a target gets zero velocity, or last step's motion would go
            // on pushing others.
            btVector3 velocity(0, 0, 0);
            btVector3 spin(0, 0, 0);
            if (b.kinematicTarget) {
                // Moved along the way in even parts, with the velocity that pushes others aside.
                const Pose at = Blend(b.kinematicStart, *b.kinematicTarget, fraction);
                const btTransform t = ToBt(at * Pose{b.com, Quaternion::Identity()});
                b.body->setWorldTransform(t);
                b.body->setInterpolationWorldTransform(t);
                velocity = ToBt((b.kinematicTarget->position - b.kinematicStart.position) / dt);
                const Quaternion turn =
                    b.kinematicTarget->rotation * Quaternion::Inverse(b.kinematicStart.rotation);
                // q and -q are the same turn; flipping the sign when w is negative picks the
                // shorter way round.
                const float sign = turn.w < 0 ? -2.0f : 2.0f;
                // Twice the vector part approximates the angle for small turns: 0.1 rad gives
                // 2·sin(0.05) ≈ 0.09996.
                spin = ToBt(Vector3{turn.x, turn.y, turn.z} * (sign / dt));
            }
            b.body->setLinearVelocity(velocity);
            b.body->setAngularVelocity(spin);
        } else if (!b.vehicle) {
            // Applied anew in each body step, since Bullet clears forces at the end of
            // stepSimulation. Vehicles are left out because their sub-steps already include forces
            // and drag.
            b.body->applyCentralForce(ToBt(rb.force_));
            b.body->applyTorque(ToBt(rb.torque_));
            // Dividing keeps drag from reversing the motion however large it is: 10 m/s with drag
            // 2 and h 0.005 becomes 10 / 1.01 ≈ 9.9.
            b.body->setLinearVelocity(b.body->getLinearVelocity() / (1 + rb.drag_ * h));
            b.body->setAngularVelocity(b.body->getAngularVelocity() / (1 + rb.angularDrag_ * h));
        }
        // Kept from before the solver runs, as contacts change the velocity during the step.
        b.preStepVelocity = FromBt(b.body->getLinearVelocity());
    }
    PlaceBodyTriggers();
    PushSoftLimits();
    // With zero as the maximum of sub-steps, Bullet takes a single step of length h and keeps no
    // time accumulator of its own.
    dynamics->stepSimulation(h, 0, h);
    contacts.Gather(*this, index);
    CheckJointBreaks();
}

void World::WriteBack() {
    for (Body* b : bodiesByDepth) {
        if (b->kinematic)
            continue;
        const btTransform& t = b->body->getWorldTransform();
        const Quaternion rotation = FromBt(t.getRotation()).Normalized();
        b->previousPose = b->truePose;
        // Undoes the centre-of-mass offset: unrotated, with com at y = -0.5 and the body origin at
        // y = 1, the object is at y = 1.5.
        b->truePose = {FromBt(t.getOrigin()) - rotation * b->com, rotation};
    }
    // Rays until the next step see the bodies where they are now.
    PlaceBodyTriggers();
    dynamics->updateAabbs();
    const Clock& clock = TheClock();
    // True when no further step is owed this frame. With a fixed step of 0.02, an accumulator of
    // 0.005 blends at alpha 0.25, while 0.025 shows the true pose for the step still to come.
    const bool lastOfFrame = clock.accumulator + StepSlack < clock.fixedDeltaTime;
    const float alpha = static_cast<float>(std::clamp(clock.accumulator / clock.fixedDeltaTime, 0.0, 1.0));
    ShowPoses(lastOfFrame, alpha, false);
}

void World::FrameStart() {
    bool any = false;
    for (const Body* b : bodiesByDepth)
        any = any || (b->component != nullptr &&
                      b->component->interpolation_ == RigidbodyInterpolation::Interpolate);
    if (!any)
        return;
    const Clock& clock = TheClock();
    // When a step is due, the true poses are put back first, so it does not start from blended
    // transforms.
    const bool willStep = clock.accumulator + StepSlack >= clock.fixedDeltaTime;
    const float alpha = static_cast<float>(std::clamp(clock.accumulator / clock.fixedDeltaTime, 0.0, 1.0));
    ShowPoses(!willStep, alpha, true);
}

void World::ShowPoses(bool interpolate, float alpha, bool keepMoved) {
    // Objects that game code has moved keep that pose: the next step teleports their bodies there.
    std::vector<bool> moved(bodiesByDepth.size(), false);
    if (keepMoved) {
        // Checked for all bodies before any is placed: moving a parent moves its children's
        // transforms, which would then look like moves by game code.
        for (std::size_t i = 0; i < bodiesByDepth.size(); i++) {
            const Body& b = *bodiesByDepth[i];
            moved[i] = b.component == nullptr || !(TransformPose(b.component->GetTransform()) == b.shownPose);
        }
    }
    // Parents first, so that a child body is placed after the object it hangs from.
    for (std::size_t i = 0; i < bodiesByDepth.size(); i++) {
        Body& b = *bodiesByDepth[i];
        // Kinematic bodies follow their transforms, so nothing is written back to them.
        if (b.kinematic || moved[i] || b.removed || b.component == nullptr)
            continue;
        const bool blend = interpolate && b.component->interpolation_ == RigidbodyInterpolation::Interpolate;
        const Pose target = blend ? Blend(b.previousPose, b.truePose, alpha) : b.truePose;
        Transform& t = b.component->GetTransform();
        t.SetPositionAndRotation(target.position, target.rotation);
        // Read back instead of copying target, since setting a world pose under a parent may round
        // it, and SyncBodies could take the difference for a move.
        b.shownPose = TransformPose(t);
    }
}

}  // namespace Engine::Detail
