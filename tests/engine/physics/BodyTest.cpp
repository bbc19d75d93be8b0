#include "engine/physics/Rigidbody.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/physics/PhysicsTest.h"

#include <cmath>

using namespace Engine;

namespace {
class BodyTest : public Testing::PhysicsTest {};
}  // namespace

TEST_F(BodyTest, ABoxFallsUnderGravityAndComesToRestOnTheGround) {
    Ground();
    Rigidbody& box = Box("Box", {0, 10.5f, 0}, {1, 1, 1}, 2);
    Steps(50);  // one second
    // Free fall: 4.9 m in the first second (the quarter steps integrate it to within a few centimetres).
    EXPECT_NEAR(box.Position().y, 10.5f - 4.905f, 0.05f);
    EXPECT_NEAR(box.Velocity().y, -9.81f, 0.01f);
    EXPECT_EQ(box.GetTransform().Position(), box.Position());

    Steps(150);
    EXPECT_NEAR(box.Position().y, 0.5f, 0.02f);
    EXPECT_LT(box.Velocity().Magnitude(), 1e-2f);
    EXPECT_LT(box.AngularVelocity().Magnitude(), 1e-2f);
    EXPECT_NEAR(box.Position().x, 0, 0.01f);
}

TEST_F(BodyTest, DragDividesTheVelocityEachQuarterStepAndGravityCanBeOff) {
    Rigidbody& body = Box("Body", {0, 0, 0}, {1, 1, 1}, 5);
    body.SetUseGravity(false);
    body.SetDrag(1);
    body.SetAngularDrag(0);
    body.SetVelocity({10, 0, 0});
    body.SetAngularVelocity({0, 2, 0});
    Steps(50);
    // v / (1 + drag × h) for 200 steps of 5 ms: 10 / 1.005^200 (close to 10·e^-1).
    EXPECT_NEAR(body.Velocity().x, 10 / std::pow(1.005f, 200.0f), 2e-3f);
    EXPECT_EQ(body.Velocity().y, 0);
    EXPECT_NEAR(body.AngularVelocity().y, 2, 1e-4f);
    // A drag of 10, beyond what a damping factor of 0..1 could express, still works.
    body.SetDrag(10);
    Steps(50);
    EXPECT_LT(body.Velocity().x, 1e-3f);
    EXPECT_GT(body.Velocity().x, 0);
}

TEST_F(BodyTest, CentreOfMassApartFromTheOriginAndForcesAtPoints) {
    Rigidbody& body = Box("Body", {0, 5, 0}, {2, 1, 4}, 100);
    body.SetUseGravity(false);
    Steps(1);
    EXPECT_NEAR(body.WorldCenterOfMass().y, 5, 1e-5f);  // the box's centre until set

    body.SetCenterOfMass({0, -0.5f, 1});
    Steps(1);
    EXPECT_EQ(body.CenterOfMass(), Vector3(0, -0.5f, 1));
    EXPECT_NEAR(Vector3::Distance(body.WorldCenterOfMass(), {0, 4.5f, 1}), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(body.Position(), {0, 5, 0}), 0, 1e-5f);  // the object did not move

    // A force through the centre of mass only pushes; the same force at the object's origin also turns.
    body.AddForceAtPosition({0, 0, 1000}, body.WorldCenterOfMass());
    Steps(1);
    EXPECT_NEAR(body.AngularVelocity().Magnitude(), 0, 1e-6f);
    EXPECT_NEAR(body.Velocity().z, 1000 * 0.02f / 100, 1e-4f);
    body.AddForceAtPosition({0, 0, 1000}, body.GetTransform().Position());
    Steps(1);
    // Half a metre above the centre, pushing forwards: a pitch about +x.
    EXPECT_GT(body.AngularVelocity().x, 0.01f);
    const Vector3 p = body.WorldCenterOfMass() + Vector3{0, 0, 2};
    const Vector3 expected =
        body.Velocity() + Vector3::Cross(body.AngularVelocity(), p - body.WorldCenterOfMass());
    EXPECT_NEAR(Vector3::Distance(body.GetPointVelocity(p), expected), 0, 1e-5f);

    // Inertia from the box of the collider, or as set.
    body.SetInertiaTensor({10, 20, 30});
    body.SetAngularDrag(0);
    Steps(1);
    EXPECT_EQ(body.InertiaTensor(), Vector3(10, 20, 30));
    body.SetAngularVelocity({});
    body.AddTorque({0, 30, 0});
    Steps(1);
    EXPECT_NEAR(body.AngularVelocity().y, 30.0f / 20 * 0.02f, 1e-5f);
}

TEST_F(BodyTest, PropertiesWaitOnAnInactiveObjectAndBadValuesAreRefused) {
    auto& o = GameObject::Create("Sleeper");
    o.SetActive(false);
    o.AddComponent<BoxCollider>();
    auto& body = o.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 3});
    body.SetMass(0);  // floored: a body of mass 0 would be immovable
    body.SetCenterOfMass({0, 0.25f, 0});
    EXPECT_EQ(body.Velocity(), Vector3(0, 0, 3));
    EXPECT_EQ(body.Mass(), Rigidbody::MinMass);
    EXPECT_EQ(body.CenterOfMass(), Vector3(0, 0.25f, 0));
    {
        LogCapture log;
        body.SetMass(std::nanf(""));
        body.SetVelocity({std::nanf(""), 0, 0});
        body.AddForce({INFINITY, 0, 0});
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
    }
    Steps(10);
    EXPECT_EQ(o.GetTransform().Position(), Vector3::Zero());

    o.SetActive(true);
    Steps(50);
    EXPECT_NEAR(o.GetTransform().Position().z, 3, 1e-4f);
    EXPECT_EQ(body.Mass(), Rigidbody::MinMass);
    body.SetMass(1);
    body.AddForce({0, 0, 1});  // a light body is pushed, not held
    Steps(1);
    EXPECT_GT(body.Velocity().z, 3);

    // Deactivated, the body keeps its velocity for when it comes back.
    o.SetActive(false);
    const Vector3 kept = body.Velocity();
    EXPECT_EQ(kept, body.Velocity());
    Steps(5);
    o.SetActive(true);
    Steps(1);
    EXPECT_NEAR(body.Velocity().z, kept.z, 1e-6f);
}

TEST_F(BodyTest, ATransformWriteTeleportsAndAKinematicBodyPushes) {
    Ground();
    Rigidbody& box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, 10);
    Steps(20);
    box.SetVelocity({0, 0, 2});
    box.GetTransform().SetPosition({5, 0.5f, 5});
    Steps(1);
    EXPECT_NEAR(box.Position().x, 5, 1e-4f);
    EXPECT_GT(box.Position().z, 5);  // it carried its velocity
    box.SetPosition({-5, 0.5f, 0});
    EXPECT_EQ(box.Position(), Vector3(-5, 0.5f, 0));

    // A kinematic pusher moved by its transform shoves the box along x.
    Rigidbody& pusher = Box("Pusher", {-7, 0.5f, 0}, {1, 1, 1}, 1);
    pusher.SetIsKinematic(true);
    box.SetVelocity({});
    Steps(1);
    for (int i = 0; i < 50; i++) {
        pusher.GetTransform().SetPosition(pusher.GetTransform().Position() + Vector3{0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.Position().x, -2, 1e-4f);  // it went where it was put
    EXPECT_GT(box.Position().x, -1.5f);
    EXPECT_NEAR(pusher.Velocity().x, 0, 1e-6f);  // no move, no velocity
}

TEST_F(BodyTest, FrozenAxesHoldAgainstForces) {
    Ground();
    Rigidbody& body = Box("Body", {0, 3, 0}, {1, 1, 1}, 1);
    body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                        RigidbodyConstraints::FreezeRotation);
    for (int i = 0; i < 100; i++) {
        body.AddForceAtPosition({50, 0, 50}, body.Position() + Vector3{0, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(body.Position().x, 0, 1e-5f);
    EXPECT_NEAR(body.Position().z, 0, 1e-5f);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.02f);  // it may only fall
    EXPECT_NEAR(Quaternion::Angle(body.Rotation(), Quaternion::Identity()), 0, 1e-3f);
}

TEST_F(BodyTest, InterpolationShowsPosesBetweenTheLastTwoSteps) {
    Rigidbody& body = Box("Body", {0, 0, 0}, {1, 1, 1}, 1);
    body.SetUseGravity(false);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    body.SetVelocity({1, 0, 0});
    Steps(2);
    const float stepped = body.Position().x;
    // Frames of 10 ms: one with a step, one without. The transform lags by up to a step, moving smoothly.
    std::vector<float> shown;
    for (int i = 0; i < 6; i++) {
        RunFrames(1, 0.01);
        shown.push_back(body.GetTransform().Position().x);
    }
    for (std::size_t i = 1; i < shown.size(); i++)
        EXPECT_NEAR(shown[i] - shown[i - 1], 0.01f, 1e-4f) << i;
    EXPECT_LT(shown.back(), body.Position().x);
    EXPECT_GT(shown.back(), body.Position().x - 0.0201f);
    EXPECT_GT(body.Position().x, stepped);
}

TEST_F(BodyTest, AChildWithItsOwnBodyLeavesTheParentsCompoundWhileStillParented) {
    Rigidbody& car = Box("Car", {0, 5, 0}, {2, 1, 4}, 1000);
    car.SetUseGravity(false);
    auto& piece = GameObject::Create("Piece");
    piece.GetTransform().SetParent(&car.GetTransform(), false);
    piece.GetTransform().SetLocalPosition({0, 1, 0});
    auto& pieceCollider = piece.AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(pieceCollider.AttachedRigidbody(), &car);
    auto hit = Physics::Raycast({0, 10, 0}, Vector3::Down());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody.Get(), &car);
    EXPECT_NEAR(hit->point.y, 6.5f, 1e-3f);

    auto& loose = piece.AddComponent<Rigidbody>();
    loose.SetMass(10);
    Steps(10);
    EXPECT_EQ(pieceCollider.AttachedRigidbody(), &loose);
    hit = Physics::Raycast({0, 10, 0}, Vector3::Down());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody.Get(), &loose);
    EXPECT_LT(loose.Position().y, 6);  // falling on its own, still a child of the car
    EXPECT_EQ(piece.GetTransform().Parent(), &car.GetTransform());
    EXPECT_NEAR(car.Position().y, 5, 0.05f);
}
