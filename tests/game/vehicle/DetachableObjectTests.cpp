/*
 * Follows a car piece from its place on the body, through working loose under damage forces, to
 * falling off, and also checks the dashboard needles. The fixture hangs a bumper with a lamp on a
 * car that floats without gravity, so movement comes from the tests themselves. A loose piece
 * either hangs on a hinge made from its joint record or, without joints, drops off one frame
 * later. Gauges reuses the same car, writes its speed and engine values directly and reads the
 * needle rotations back.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/damage/DashboardInsideCar.h"
#include "game/vehicle/damage/DetachableObject.h"
#include "game/vehicle/damage/GlassDO.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/vehicle/VehicleRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Tarvik::DetachableObject;
using Testing::VehicleRig;

// The race is made before the car, and physics is reset before and after each test so that no
// bodies carry over. The pointers to collider and lamp refer to the latest piece.
class DetachablePieces : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::Physics::Reset();
        VehicleRig::MakeRace();
        rig = VehicleRig::Make({0, 5, 0});
        // There is no ground here; without gravity the car stays where it was put.
        rig.body->SetUseGravity(false);
    }
    void TearDown() override {
        RenderTest::TearDown();
        Engine::Physics::Reset();
    }

    // A bumper at the car's nose with a dormant collider and a lamp on it.
    DetachableObject& MakePiece(float looseForce, bool useLoseHealth, std::vector<Tarvik::PartJoint> joints) {
        GameObject& o = GameObject::Create("Bumper_F");
        // The piece's settings and its parent are in place before activation, so its start sees
        // the finished values.
        o.SetActive(false);
        o.GetTransform().SetParent(&rig.root->GetTransform(), false);
        o.GetTransform().SetLocalPosition({0, 0.5f, 2.2f});
        collider = &o.AddComponent<Engine::BoxCollider>();
        collider->SetSize({1.6f, 0.3f, 0.2f});
        // Starts switched off so that a test can see it being enabled when the piece works loose.
        collider->SetEnabled(false);
        GameObject& lamp = GameObject::Create("Lamp_FL");
        lamp.GetTransform().SetParent(&o.GetTransform(), false);
        this->lamp = &lamp.AddComponent<Tarvik::GlassDO>();
        auto& piece = o.AddComponent<DetachableObject>();
        piece.Mass = 10;
        piece.LooseForce = looseForce;
        piece.UseLoseHealth = useLoseHealth;
        piece.Joints = std::move(joints);
        piece.SetNewLayerAfterDetach = true;
        piece.LayerAfterDetach = {9};
        o.SetActive(true);
        // The frame is a mere millisecond long, which lets the start run without a physics step
        // moving anything.
        RunFrames(1, 0.001);  // its start
        return piece;
    }
    // The anchor is the left end of the 1.6 m wide bumper, half a width from its centre, and the
    // axis is vertical, so the piece swings like a door by up to 40 degrees either way.
    static Tarvik::PartJoint Hinge() {
        Tarvik::PartJoint j;
        j.hingeAnchor = {-0.8f, 0, 0};
        j.hingeAxis = {0, 1, 0};
        j.useLimits = true;
        j.minLimit = -40;
        j.maxLimit = 40;
        return j;
    }

    VehicleRig rig;
    Engine::BoxCollider* collider = nullptr;
    Tarvik::GlassDO* lamp = nullptr;
};

// When forces add up, 4 + 4 + 4 passes 10 at the third. Otherwise each force is compared alone, so
// 4, 9, 4 never loosens the piece, while a single 10 does, since reaching the limit is enough. A
// limit of -1 means it never works loose. With -5, 9, 2 the negative force counts as 0, giving 11
// at the third; subtracting it would have left 6.
TEST_F(DetachablePieces, DamageForcesWorkThePieceLoose) {
    const struct {
        float looseForce;
        bool addUp;
        std::vector<float> forces;
        int looseAfter;  // 1-based index of the force that works it loose; 0 never
    } cases[] = {
        {10, true, {4, 4, 4}, 3},  {10, false, {4, 9, 4}, 0}, {10, false, {4, 10}, 2},
        {-1, true, {100, 100}, 0}, {10, true, {-5, 9, 2}, 3},  // a negative force heals nothing
    };
    for (const auto& c : cases) {
        DetachableObject& piece = MakePiece(c.looseForce, c.addUp, {});
        int looseAt = 0;
        for (size_t i = 0; i < c.forces.size(); i++) {
            piece.SetDamageForce(c.forces[i]);
            if (piece.IsLoose && looseAt == 0)
                looseAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(looseAt, c.looseAfter) << c.looseForce << " " << c.addUp;
        // Removed at once so that the next case does not share the car with this piece.
        Engine::DestroyImmediate(&piece.GetGameObject());
    }
}

TEST_F(DetachablePieces, PieceWithoutJointsHangsAsAFreeBodyForOneFrameThenFallsOff) {
    // The car moves so that the test can see the new body taking over its velocity.
    rig.body->SetVelocity({0, 0, 10});
    // Read before the piece works loose, because its 10 kg then move from the car's body to its
    // own.
    const float carMass = rig.body->Mass();
    DetachableObject& piece = MakePiece(5, true, {});
    piece.SetDamageForce(6);
    ASSERT_TRUE(piece.IsLoose);
    EXPECT_FALSE(piece.IsDetached);
    EXPECT_EQ(piece.GetTransform().Parent(), &rig.root->GetTransform());
    ASSERT_TRUE(piece.RB);
    EXPECT_EQ(piece.RB->Mass(), 10);
    EXPECT_NEAR(piece.RB->Velocity().z, 10, 1e-3f);
    EXPECT_FLOAT_EQ(rig.body->Mass(), carMass - 10);
    EXPECT_TRUE(collider->Enabled());

    // Until this frame the piece is loose but still a child of the car; the frame breaks the lamp
    // and lets go of the piece.
    RunFrames(1, 0.001);
    EXPECT_TRUE(piece.ChildsIsDestroyed);
    EXPECT_TRUE(lamp->IsDead());  // lamps on a loose piece break with it
    EXPECT_TRUE(piece.IsDetached);
    EXPECT_EQ(piece.GetTransform().Parent(), nullptr);
    EXPECT_EQ(piece.GetGameObject().Layer(), 9);
}

TEST_F(DetachablePieces, HingedPieceFallsOffOnceItsHingePointDriftsHalfAMetre) {
    DetachableObject& piece = MakePiece(5, false, {Hinge()});
    piece.SetDamageForce(6);
    ASSERT_TRUE(piece.IsLoose);
    // This pointer is good while the piece hangs; after it falls off, ask the handle in
    // piece.Hinge instead.
    Engine::HingeJoint* hinge = piece.Hinge.Get();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->ConnectedBody(), rig.body);
    // The anchor on the car is the piece's local position (0, 0.5, 2.2) plus the hinge anchor
    // (-0.8, 0, 0).
    EXPECT_EQ(hinge->ConnectedAnchor(), Vector3(-0.8f, 0.5f, 2.2f));
    EXPECT_TRUE(hinge->UseLimits());
    EXPECT_EQ(hinge->Limits().max, 40);
    EXPECT_EQ(hinge->BreakForce(), 25);

    Engine::Transform& t = piece.GetTransform();
    const Vector3 start = t.LocalPosition();
    for (const float drift : {0.49f, 0.51f}) {
        // Each drift is measured from the start position, so the steps do not add up: 0.49 m holds
        // and 0.51 m lets go.
        t.SetLocalPosition(start + Vector3(0, 0, drift));
        RunFrames(1, 0.001);  // a frame without a physics step: only the piece's own check runs
        EXPECT_EQ(piece.IsDetached, drift > 0.5f) << drift;
    }
    EXPECT_EQ(piece.Hinge.Get(), nullptr);
    EXPECT_EQ(t.Parent(), nullptr);
}

TEST_F(DetachablePieces, BrokenHingeDropsThePiece) {
    // A limit of 0 makes the piece hang on its hinge right from its start, with no damage force
    // applied.
    DetachableObject& piece = MakePiece(0, true, {Hinge()});
    ASSERT_TRUE(piece.Hinge);
    // Calls the break callback directly, so the reaction is tested without physics having to break
    // a joint.
    piece.OnJointBreak(30);
    EXPECT_TRUE(piece.IsDetached);
    EXPECT_EQ(piece.GetTransform().Parent(), nullptr);
}

TEST_F(DetachablePieces, LoosePieceSwingsOnItsHingeThroughKnocksAndFallsOffAtAHardHit) {
    DetachableObject& piece = MakePiece(5, true, {Hinge()});
    // Strong enough to outlast the 1 m/s knock, yet not the 40 m/s hit further down.
    piece.BreakForce = 5000;
    piece.SetDamageForce(6);
    ASSERT_TRUE(piece.IsLoose);
    Engine::Transform& t = piece.GetTransform();
    const Engine::Transform& car = rig.root->GetTransform();
    // Takes the hinge point from the piece to the world and back into the car's space, so movement
    // of the car itself does not count as drift.
    const auto hingeOnCar = [&] { return car.InverseTransformPoint(t.TransformPoint(Hinge().hingeAnchor)); };
    const Vector3 hingePoint = hingeOnCar();
    RunFrames(25);
    ASSERT_FALSE(piece.IsDetached) << "worked loose, it hangs on";

    // A knock swings it about the hinge, which holds its end in place on the car.
    piece.RB->SetVelocity({0, 0, 1});
    // The peak is sampled after each frame, since the piece may have swung back by the end.
    float largestSwing = 0;
    for (int i = 0; i < 50; ++i) {
        RunFrames(1);
        largestSwing = std::max(largestSwing, Vector3::Angle(t.Right(), car.Right()));
    }
    EXPECT_FALSE(piece.IsDetached);
    EXPECT_NE(piece.Hinge.Get(), nullptr);
    EXPECT_EQ(t.Parent(), &rig.root->GetTransform());
    EXPECT_GT(largestSwing, 10);
    EXPECT_LT(largestSwing, 45);  // within the hinge's limits
    EXPECT_LT((hingeOnCar() - hingePoint).Magnitude(), 0.05f);

    // A hard hit tears it off the car: the hinge breaks and the piece flies free.
    piece.RB->SetVelocity({40, 0, 0});
    RunFrames(2);
    EXPECT_TRUE(piece.IsDetached);
    EXPECT_EQ(piece.Hinge.Get(), nullptr);
    EXPECT_EQ(t.Parent(), nullptr);
}

// The needles are separate objects, so they can still be read after the dashboard breaks. The
// dashboard may remove itself during its start, hence the handle, which can be tested where a
// plain reference would dangle.
class Gauges : public DetachablePieces {
protected:
    Tarvik::DashboardInsideCar& MakeDashboard() {
        GameObject& o = GameObject::Create("Dashboard");
        o.SetActive(false);
        o.GetTransform().SetParent(&rig.root->GetTransform(), false);
        speed = &GameObject::Create("SpeedArrow");
        rpm = &GameObject::Create("RPMArrow");
        auto& d = o.AddComponent<Tarvik::DashboardInsideCar>();
        d.SpeedArrow = speed;
        d.RPMArrow = rpm;
        d.MaxSpeed = 75;
        dashboard = &o;
        o.SetActive(true);
        RunFrames(1, 0.001);  // its start finds the car (and may remove the gauges)
        return d;
    }
    // Turning the up vector by an angle a gives (-sin a, cos a), and atan2 recovers a, here
    // converted to degrees. Results above 180 would come back negative; the angles read here stay
    // below that.
    static float Angle(GameObject* needle) {
        const Vector3 up = needle->GetTransform().LocalRotation() * Vector3::Up();
        return std::atan2(-up.x, up.y) * 57.29578f;
    }
    GameObject* speed = nullptr;
    GameObject* rpm = nullptr;
    Engine::Handle<GameObject> dashboard;
};

// Half of the scale gives 30 + 0.5 * 210 = 135. Values outside the scale stop at its ends, and a
// full scale of 0 or a NaN value gives the minimum of 30.
TEST_F(Gauges, NeedleAngleCoversTheScaleAndZeroFullScaleStaysAtTheMinimum) {
    EXPECT_FLOAT_EQ(Tarvik::DashboardInsideCar::NeedleAngle(37.5f, 75, 30, 240), 135);
    EXPECT_FLOAT_EQ(Tarvik::DashboardInsideCar::NeedleAngle(200, 75, 30, 240), 240);
    EXPECT_FLOAT_EQ(Tarvik::DashboardInsideCar::NeedleAngle(-5, 75, 30, 240), 30);
    EXPECT_FLOAT_EQ(Tarvik::DashboardInsideCar::NeedleAngle(50, 0, 30, 240), 30);
    EXPECT_FLOAT_EQ(Tarvik::DashboardInsideCar::NeedleAngle(NAN, 75, 30, 240), 30);
}

// 2000 of 8000 rpm is a quarter of the scale: 30 + 0.25 * 210 = 82.5.
TEST_F(Gauges, NeedlesFollowTheCarFreezeWhenBrokenAndRestWhenOff) {
    Tarvik::DashboardInsideCar& d = MakeDashboard();
    rig.car->Engine.MaxRPM = 8000;
    rig.car->CurrentSpeed = 37.5f;
    rig.car->EngineRPM = 2000;
    d.Update();
    EXPECT_NEAR(Angle(speed), 135, 1e-3f);
    EXPECT_NEAR(Angle(rpm), 82.5f, 1e-3f);

    d.Kill();
    // A working needle would now drop to 30; staying at 135 proves that it is frozen.
    rig.car->CurrentSpeed = 0;
    d.Update();
    EXPECT_NEAR(Angle(speed), 135, 1e-3f);

    // Switching off sends the needles back to the minimum even though the dashboard is broken.
    d.SetEnabled(false);
    EXPECT_NEAR(Angle(speed), 30, 1e-3f);
    EXPECT_NEAR(Angle(rpm), 30, 1e-3f);
}

TEST_F(Gauges, ComputerDrivenCarsHaveNoGauges) {
    // Must be set before the dashboard is made, because its start is what looks at the car.
    rig.car->IsAI = true;
    MakeDashboard();  // the returned gauge is gone: only the handle may be read
    EXPECT_FALSE(dashboard);
}

}  // namespace
