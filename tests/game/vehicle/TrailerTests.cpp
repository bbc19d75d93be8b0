/*
 * Couples a trailer to a floating race car and follows the coupling from coming into reach,
 * through pulling in, to letting go or breaking. The coupler's trigger makes the trailer the car's
 * NearestTrailer, a request on the car or a pull of its hand brake then toggles the coupling, and
 * the trailer closes the gap and moves its leg in the steps that follow. The trigger overlap has
 * to be noticed first, so each test runs a step before its first request.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/TrailerController.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/vehicle/VehicleRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Tarvik::TrailerController;
using Testing::VehicleRig;

// A layer index, not a mask: the car's TrailerConnectorMask takes it shifted, 1 << 16, while the
// coupler object is given the plain index.
constexpr int kConnectorLayer = 16;

// A driver whose only input is the lever; gas, brake and steering stay at zero, so the car is not
// driven out of the rest that the toggling needs.
class HandBrakePort : public Engine::Component, public Tarvik::ICarControl {
    ENGINE_COMPONENT(HandBrakePort)

public:
    bool pulled = false;
    float Acceleration() const override { return 0; }
    float BrakeReverse() const override { return 0; }
    float Horizontal() const override { return 0; }
    bool HandBrake() const override { return pulled; }
    bool Boost() const override { return false; }
    template <class F>
    void Fields(F&) {}
};

// A race car floating without gravity with its tow point at its tail, and a trailer of 300 kg behind it
// whose coupler trigger reaches over the car's tail; the coupler stands `gap` metres behind the tow point.
class Trailer : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::Physics::Reset();
        VehicleRig::MakeRace();
        rig = VehicleRig::Make({0, 5, 0}, [](VehicleRig& r) {
            GameObject& hook = GameObject::Create("TrailerConnector");
            hook.GetTransform().SetParent(&r.root->GetTransform(), false);
            hook.GetTransform().SetLocalPosition({0, 0.5f, -2.2f});
            r.car->TrailerConnectorPosition = &hook;
            r.car->TrailerConnectorMask = 1 << kConnectorLayer;
        });
        rig.body->SetUseGravity(false);
    }
    void TearDown() override {
        RenderTest::TearDown();
        Engine::Physics::Reset();
    }

    // Puts the coupler `gap` behind the hook. With a gap of 1 the trailer stands at z = -5.5 and
    // its coupler, 2.3 ahead of that, at -3.2, against the hook at -2.2. Both sit 0.5 above their
    // own object, so the gap runs purely lengthwise.
    TrailerController& MakeTrailer(float gap) {
        GameObject& o = GameObject::Create("Trailer");
        // Built inactive and switched on last, so that the controller starts with its coupler, leg
        // and support positions already filled in.
        o.SetActive(false);
        o.GetTransform().SetPosition({0, 5, -2.2f - gap - 2.3f});
        auto& body = o.AddComponent<Engine::Rigidbody>();
        body.SetMass(300);
        body.SetUseGravity(false);
        o.AddComponent<Engine::BoxCollider>().SetSize({1.5f, 0.4f, 2.4f});
        GameObject& coupler = GameObject::Create("Connector");
        coupler.GetTransform().SetParent(&o.GetTransform(), false);
        coupler.GetTransform().SetLocalPosition({0, 0.5f, 2.3f});
        coupler.SetLayer(kConnectorLayer);
        auto& trigger = coupler.AddComponent<Engine::SphereCollider>();
        // Reaches 0.6 m past the hook whatever the gap: for 1 m the radius is 1.6 and the sphere
        // ends at z = -1.6.
        trigger.SetRadius(gap + 0.6f);
        trigger.SetIsTrigger(true);
        GameObject& leg = GameObject::Create("Leg");
        leg.GetTransform().SetParent(&o.GetTransform(), false);
        auto& trailer = o.AddComponent<TrailerController>();
        trailer.TrailerConnectorPosition = &coupler;
        trailer.TrailerSupportObject = &leg;
        trailer.DisconnectedSupportPosition = {0, 0, 1.9f};
        trailer.ConnectedSupportPosition = {0, 0.3f, 1.9f};
        leg.GetTransform().SetLocalPosition(trailer.DisconnectedSupportPosition);
        o.SetActive(true);
        return trailer;
    }

    VehicleRig rig;
};

// A gap of 1 lets the limit be read as the share of the gap that is left. It starts at the
// distance found on coupling, loses 0.04 in the first step and must end at exactly 0, not merely
// near it.
TEST_F(Trailer, CouplingPullsTheGapInByFourPercentAStepAndFoldsTheLeg) {
    TrailerController& trailer = MakeTrailer(1);
    RunFrames(1, 0.02);
    ASSERT_TRUE(rig.car->CanConnectTrailer);
    ASSERT_EQ(rig.car->NearestTrailer.Get(), &trailer);

    rig.car->TryConnectDisconnectTrailer();
    Engine::ConfigurableJoint* joint = trailer.ConfigurableJoint.Get();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(trailer.ConnectedToCar.Get(), rig.car);
    EXPECT_EQ(joint->ConnectedBody(), rig.body);
    EXPECT_NEAR(joint->LinearLimit().limit, 1, 1e-4f);
    EXPECT_EQ(joint->BreakForce(), 5000000);

    // The leg rises from y = 0 to 0.3; at 0.02 a step that takes 15 steps, so the 120 below leave
    // ample time.
    const float legStart = trailer.TrailerSupportObject->GetTransform().LocalPosition().y;
    RunFrames(1, 0.02);
    EXPECT_NEAR(joint->LinearLimit().limit, 0.96f, 1e-4f);
    EXPECT_NEAR(trailer.TrailerSupportObject->GetTransform().LocalPosition().y - legStart, 0.02f, 1e-5f);
    RunFrames(120, 0.02);
    EXPECT_EQ(joint->LinearLimit().limit, 0);
    EXPECT_NEAR(
        (trailer.TrailerSupportObject->GetTransform().LocalPosition() - trailer.ConnectedSupportPosition)
            .Magnitude(),
        0, 1e-5f);
    // The coupler has closed on the tow point.
    const Vector3 a = trailer.TrailerConnectorPosition->GetTransform().Position();
    const Vector3 b = rig.car->TrailerConnectorPosition->GetTransform().Position();
    EXPECT_LT((a - b).Magnitude(), 0.1f);
}

// The car's side of the coupling changes within the call, but the trailer's joint is checked only
// after a step has run, which is why the expectations in the loop stand on either side of
// RunFrames.
TEST_F(Trailer, EachRequestTogglesTheCouplingAndTheJointGoesAtTheNextStep) {
    TrailerController& trailer = MakeTrailer(0.3f);
    RunFrames(1, 0.02);
    int raised = 0;
    rig.car->OnConnectTrailer.Add([&] { ++raised; });
    for (const bool coupled : {true, false, true}) {
        rig.car->TryConnectDisconnectTrailer();
        EXPECT_EQ(rig.car->ConnectedTrailer.Get() != nullptr, coupled);
        RunFrames(1, 0.02);
        EXPECT_EQ(trailer.ConfigurableJoint.Get() != nullptr, coupled);
        EXPECT_EQ(trailer.SupportTargetPos,
                  coupled ? trailer.ConnectedSupportPosition : trailer.DisconnectedSupportPosition);
    }
    EXPECT_EQ(raised, 3);
    // Leaving the trigger while coupled keeps the trailer.
    trailer.TrailerConnectorPosition->GetComponent<Engine::SphereCollider>()->SetEnabled(false);
    RunFrames(2, 0.02);
    EXPECT_TRUE(rig.car->CanConnectTrailer);
    EXPECT_EQ(rig.car->NearestTrailer.Get(), &trailer);
    // Uncoupled, it is forgotten.
    rig.car->TryConnectDisconnectTrailer();
    // On and off once more, because the trigger was last switched off while the trailer was
    // coupled: it takes a fresh enter and leave without a coupling to show the forgetting.
    trailer.TrailerConnectorPosition->GetComponent<Engine::SphereCollider>()->SetEnabled(true);
    RunFrames(2, 0.02);
    trailer.TrailerConnectorPosition->GetComponent<Engine::SphereCollider>()->SetEnabled(false);
    RunFrames(2, 0.02);
    EXPECT_FALSE(rig.car->CanConnectTrailer);
    EXPECT_EQ(rig.car->NearestTrailer.Get(), nullptr);
}

TEST_F(Trailer, TheLimitsCountFromStraightBehindTheCarWhateverTheHitchAngle) {
    // Hitched at 30 degrees of yaw, turned about its coupler so that it stays in reach; the yaw limits
    // (about the joint's up axis) narrowed to 10 degrees either way.
    TrailerController& trailer = MakeTrailer(0.3f);
    Engine::Transform& t = trailer.GetTransform();
    // Noted before turning: the rotation is about the trailer's own origin and swings the coupler
    // away, so the trailer is then shifted until its coupler is back here and the gap is still
    // 0.3.
    const Vector3 coupler = trailer.TrailerConnectorPosition->GetTransform().Position();
    t.SetRotation(Engine::Quaternion::Euler({0, 30, 0}));
    t.SetPosition(coupler + (t.Position() - trailer.TrailerConnectorPosition->GetTransform().Position()));
    trailer.JointConfig.HighAngularXLimit = 10;
    trailer.JointConfig.LowAngularXLimit = -10;
    RunFrames(1, 0.02);
    ASSERT_EQ(rig.car->NearestTrailer.Get(), &trailer);

    rig.car->TryConnectDisconnectTrailer();
    RunFrames(25, 0.02);
    ASSERT_NE(trailer.ConfigurableJoint.Get(), nullptr);
    // Heading in degrees from the world's +z, positive towards +x. The car is a free body that the
    // trailer can turn, so the two headings are compared rather than the trailer's alone.
    const auto yaw = [](const Engine::Transform& x) {
        const Vector3 f = x.Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    };
    // Counted from the angle it was hitched at, the limits would leave it standing 20 degrees off or more.
    EXPECT_LT(std::fabs(yaw(t) - yaw(rig.root->GetTransform())), 12);
}

TEST_F(Trailer, ABrokenCouplingUncouplesThroughTheCar) {
    TrailerController& trailer = MakeTrailer(1);
    trailer.JointConfig.BrakeForce = 100;  // the pull-in spring breaks it at once
    RunFrames(1, 0.02);
    int raised = 0;
    rig.car->OnConnectTrailer.Add([&] { ++raised; });
    rig.car->TryConnectDisconnectTrailer();
    RunFrames(5, 0.02);
    EXPECT_EQ(trailer.ConfigurableJoint.Get(), nullptr);
    EXPECT_EQ(trailer.ConnectedToCar.Get(), nullptr);
    EXPECT_EQ(rig.car->ConnectedTrailer.Get(), nullptr);
    // One call for the coupling and one for the break, so listeners on the car hear of a break
    // just as they hear of a request.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(trailer.SupportTargetPos, trailer.DisconnectedSupportPosition);
}

TEST_F(Trailer, AFreshPullOfTheHandBrakeAtRestTogglesTheCoupling) {
    TrailerController& trailer = MakeTrailer(0.3f);
    auto& port = rig.root->AddComponent<HandBrakePort>();
    rig.car->SetCarControl(&port);
    // Run with the lever released, so that the first pull below is a change and the trailer is
    // already known to the car.
    RunFrames(1, 0.02);
    for (const bool pulled : {true, true, false, true}) {
        port.pulled = pulled;
        RunFrames(1, 0.02);
    }
    // Two pulls: coupled, then uncoupled; holding the lever does nothing more.
    EXPECT_EQ(rig.car->ConnectedTrailer.Get(), nullptr);
    port.pulled = false;
    RunFrames(1, 0.02);
    port.pulled = true;
    RunFrames(1, 0.02);
    EXPECT_EQ(rig.car->ConnectedTrailer.Get(), &trailer);
    // Not while moving.
    port.pulled = false;
    RunFrames(1, 0.02);
    // Set while the lever is up, so that the pull comes with the car already at 3 m/s; a toggle
    // here would uncouple the trailer and leave null.
    rig.body->SetVelocity({0, 0, 3});
    port.pulled = true;
    RunFrames(1, 0.02);
    EXPECT_EQ(rig.car->ConnectedTrailer.Get(), &trailer);
}

}  // namespace
