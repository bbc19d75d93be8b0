#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"

#include "engine/scene/Runtime.h"
#include "tests/engine/physics/PhysicsTest.h"

#include <cmath>

using namespace Engine;
using Testing::ContactProbe;

namespace {

class JointTest : public Testing::PhysicsTest {
protected:
    // The body's turn about +y from where it started, in degrees, signed as Quaternion::AngleAxis turns.
    static float Yaw(const Rigidbody& body) {
        const Vector3 f = body.Rotation() * Vector3::Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
};

}  // namespace

TEST_F(JointTest, AHingeHoldsUntilItsBreakForceAndIsThenGone) {
    Rigidbody& box = Box("Box", {0, 5, 0}, {1, 1, 1}, 10);
    auto& probe = box.GetGameObject().AddComponent<ContactProbe>();
    auto& hinge = box.GetGameObject().AddComponent<HingeJoint>();
    hinge.SetAnchor({0, 0.5f, 0});
    hinge.SetAxis({1, 0, 0});
    hinge.SetBreakForce(1000);
    const Handle<HingeJoint> handle(&hinge);
    Steps(50);
    EXPECT_NEAR(box.Position().y, 5, 0.01f);  // it carries 98 N
    EXPECT_TRUE(handle);
    EXPECT_NEAR(hinge.ConnectedAnchor().y, 5.5f, 1e-4f);  // taken where the anchor was, in the world

    box.AddForce({0, -3000, 0});
    Steps(1);
    EXPECT_FALSE(handle);  // destroyed at once
    ASSERT_EQ(probe.Count("JointBreak"), 1);
    EXPECT_GT(probe.First("JointBreak")->collision.impulse.x, 1000);
    Steps(25);
    EXPECT_LT(box.Position().y, 3);
}

TEST_F(JointTest, HingeLimitsAndSpringTurnTheBodyAboutItsAxis) {
    Rigidbody& door = Box("Door", {0, 0, 0}, {1, 2, 0.1f}, 5);
    door.SetUseGravity(false);
    door.SetAngularDrag(0);
    auto& hinge = door.GetGameObject().AddComponent<HingeJoint>();
    hinge.SetAnchor({-0.5f, 0, 0});
    hinge.SetAxis({0, 1, 0});
    hinge.SetUseLimits(true);
    hinge.SetLimits({-10, 30, 0});
    for (int i = 0; i < 100; i++) {
        door.AddTorque({0, 20, 0});
        Steps(1);
    }
    EXPECT_NEAR(Yaw(door), 30, 2);
    for (int i = 0; i < 150; i++) {
        door.AddTorque({0, -20, 0});
        Steps(1);
    }
    EXPECT_NEAR(Yaw(door), -10, 2);
    // The hinge line stays put.
    EXPECT_NEAR(Vector3::Distance(door.GetTransform().TransformPoint({-0.5f, 0, 0}), {-0.5f, 0, 0}), 0,
                0.01f);

    // Without limits a spring pulls it to its target.
    hinge.SetUseLimits(false);
    hinge.SetUseSpring(true);
    hinge.SetSpring({20, 4, 45});
    Steps(250);
    EXPECT_NEAR(Yaw(door), 45, 2);
}

TEST_F(JointTest, AConfigurableJointPullsInItsLinearLimitAndReadsNoneOnceBroken) {
    Rigidbody& trailer = Box("Trailer", {0, 5, 0}, {1, 1, 1}, 10);
    auto& joint = trailer.GetGameObject().AddComponent<ConfigurableJoint>();
    joint.SetAxis({0, 1, 0});
    joint.SetSecondaryAxis({0, 0, 1});
    joint.SetXMotion(ConfigurableJointMotion::Limited);  // x is along the axis: up
    joint.SetYMotion(ConfigurableJointMotion::Locked);
    joint.SetZMotion(ConfigurableJointMotion::Locked);
    joint.SetAngularXMotion(ConfigurableJointMotion::Locked);
    joint.SetAngularYMotion(ConfigurableJointMotion::Locked);
    joint.SetAngularZMotion(ConfigurableJointMotion::Locked);
    joint.SetLinearLimit({1, 0});
    const Handle<ConfigurableJoint> handle(&joint);
    Steps(60);
    EXPECT_NEAR(trailer.Position().y, 4, 0.02f);  // hangs at the end of its free length
    EXPECT_NEAR(trailer.Position().x, 0, 1e-3f);

    // Pulled in, as a coupling does, step by step.
    for (int i = 0; i < 60; i++) {
        joint.SetLinearLimit({std::max(0.0f, joint.LinearLimit().limit - 0.02f), 0});
        Steps(1);
    }
    EXPECT_NEAR(trailer.Position().y, 5, 0.02f);

    joint.SetBreakForce(50);  // the weight is 98 N
    Steps(1);
    EXPECT_FALSE(handle);
    Steps(25);
    EXPECT_LT(trailer.Position().y, 4);
}

TEST_F(JointTest, AJointBetweenTwoBodiesKeepsThemTogetherAndApartFromEachOther) {
    Rigidbody& car = Box("Car", {0, 2, 0}, {2, 1, 4}, 1000);
    car.SetUseGravity(false);
    Rigidbody& piece = Box("Piece", {0, 2, 2.25f}, {1, 0.5f, 0.5f}, 5);
    piece.SetUseGravity(false);
    auto& hinge = piece.GetGameObject().AddComponent<HingeJoint>();
    hinge.SetConnectedBody(&car);
    hinge.SetAnchor({0, 0, -0.25f});
    hinge.SetAxis({1, 0, 0});
    car.SetVelocity({0, 0, 10});
    Steps(50);
    // The piece was carried along at the car's speed, hinged where it was.
    EXPECT_NEAR(piece.Position().z - car.Position().z, 2.25f, 0.02f);
    EXPECT_NEAR(car.Velocity().z, piece.Velocity().z, 0.05f);
}

TEST_F(JointTest, BreakTorqueCountsAboutTheAnchorAndASoftLimitGives) {
    // Welded to the world at its centre: a pull along the weld carries no torque, a twist does.
    Rigidbody& plate = Box("Plate", {0, 5, 0}, {1, 0.2f, 1}, 10);
    plate.SetUseGravity(false);
    auto& weld = plate.GetGameObject().AddComponent<ConfigurableJoint>();
    for (auto set : {&ConfigurableJoint::SetXMotion, &ConfigurableJoint::SetYMotion,
                     &ConfigurableJoint::SetZMotion, &ConfigurableJoint::SetAngularXMotion,
                     &ConfigurableJoint::SetAngularYMotion, &ConfigurableJoint::SetAngularZMotion})
        (weld.*set)(ConfigurableJointMotion::Locked);
    weld.SetBreakTorque(50);
    const Handle<ConfigurableJoint> handle(&weld);
    Steps(5);
    plate.AddForce({0, 0, 2000});
    Steps(3);
    EXPECT_TRUE(handle);
    plate.AddTorque({0, 500, 0});
    Steps(1);
    EXPECT_FALSE(handle);

    // A weight on a limited axis stretches a soft limit beyond its length; a hard one holds it there.
    const auto hang = [&](float spring) {
        Runtime::Reset();
        Physics::Reset();
        Rigidbody& weight = Box("Weight", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 20);
        auto& j = weight.GetGameObject().AddComponent<ConfigurableJoint>();
        j.SetAxis({0, 1, 0});
        j.SetYMotion(ConfigurableJointMotion::Locked);
        j.SetZMotion(ConfigurableJointMotion::Locked);
        j.SetXMotion(ConfigurableJointMotion::Limited);
        j.SetLinearLimit({0.5f, 0});
        j.SetLinearLimitSpring({spring, spring / 10});
        Steps(150);
        return 5 - weight.Position().y;
    };
    EXPECT_NEAR(hang(0), 0.5f, 0.02f);
    EXPECT_NEAR(hang(2000), 0.5f + 20 * 9.81f / 2000, 0.02f);  // the weight over the spring beyond the limit
}
