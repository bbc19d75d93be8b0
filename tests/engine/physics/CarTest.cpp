// A car on four wheel colliders, driven by fixed inputs: it settles, accelerates, brakes, turns and holds
// on a slope. Ranges, not exact figures: small changes anywhere move these by a little.

#include "engine/physics/WheelCollider.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

#include "tests/engine/physics/CarRig.h"
#include "tests/engine/physics/PhysicsTest.h"

#include <algorithm>
#include <cmath>

using namespace Engine;
using Testing::CarRig;

namespace {
class CarTest : public Testing::PhysicsTest {};

float YawDegrees(const Transform& t) {
    const Vector3 f = t.Forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

}  // namespace

TEST_F(CarTest, SettlesOnItsSuspensionAtTheTargetTravel) {
    Ground();
    // A trigger round the wheels holds nothing up, and standing on wheels is no contact.
    auto& zone = GameObject::Create("Zone");
    auto& zoneBox = zone.AddComponent<BoxCollider>();
    zoneBox.SetSize({10, 1, 10});
    zoneBox.SetIsTrigger(true);
    const CarRig car = CarRig::Make("Car", {0, CarRig::RideHeight + 0.1f, 0});
    auto& probe = car.root->AddComponent<Testing::ContactProbe>();
    Steps(150);
    EXPECT_EQ(probe.Count("Enter"), 0);
    EXPECT_LT(car.body->Velocity().Magnitude(), 0.01f);
    EXPECT_NEAR(Quaternion::Angle(car.body->Rotation(), Quaternion::Identity()), 0, 0.5f);
    for (const WheelCollider* w : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // The spring carries its share of the weight at half its travel.
        EXPECT_NEAR(hit.force, 1300 * 9.81f / 4, 150);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0, 0.01f);
        EXPECT_EQ(hit.collider->GetGameObject().Name(), "Ground");
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, CarRig::Radius, 0.01f);  // the wheel centre one radius above the ground
        EXPECT_NEAR(w->Rpm(), 0, 0.1f);
    }
    EXPECT_NEAR(car.root->GetTransform().Position().y, CarRig::RideHeight, 0.015f);
}

TEST_F(CarTest, AcceleratesStraightWithWheelSpinPositiveAndBrakesToAStandstill) {
    Ground();
    const CarRig car = CarRig::Make("Car", {0, CarRig::RideHeight, 0});
    Steps(50);
    car.Motor(1200);
    float maxSlip = 0;
    for (int i = 0; i < 150; i++) {
        Steps(1);
        WheelHit hit;
        car.wheels[2]->GetGroundHit(hit);
        maxSlip = std::max(maxSlip, hit.forwardSlip);
    }
    const float speed = car.ForwardSpeed();
    EXPECT_GT(speed, 12);
    EXPECT_LT(speed, 18);
    // Driven wheels spin a little faster than the ground passes, short of the grip peak once under way.
    WheelHit driven;
    car.wheels[2]->GetGroundHit(driven);
    EXPECT_GT(driven.forwardSlip, 0.05f);
    EXPECT_LT(driven.forwardSlip, 0.25f);
    EXPECT_LT(maxSlip, 0.3f);
    EXPECT_NEAR(car.root->GetTransform().Position().x, 0, 0.1f);
    EXPECT_NEAR(YawDegrees(car.root->GetTransform()), 0, 1);
    // The undriven wheels roll at the ground's pace.
    EXPECT_NEAR(car.wheels[0]->Rpm(), speed / (2 * Mathf::Pi * CarRig::Radius) * 60, 5);

    car.Motor(0);
    car.Brakes(1900, 1000);
    const float start = car.root->GetTransform().Position().z;
    float minSlip = 0;
    for (int i = 0; i < 250; i++) {
        Steps(1);
        WheelHit hit;
        car.wheels[0]->GetGroundHit(hit);
        minSlip = std::min(minSlip, hit.forwardSlip);
    }
    const float distance = car.root->GetTransform().Position().z - start;
    // About 1 g from some 15 m/s.
    EXPECT_GT(distance, speed * speed / (2 * 13.0f));
    EXPECT_LT(distance, speed * speed / (2 * 8.0f));
    EXPECT_LT(minSlip, -0.2f);  // a braked wheel turns slower than the ground passes
    EXPECT_LT(car.body->Velocity().Magnitude(), 0.01f);
    for (const WheelCollider* w : car.wheels)
        EXPECT_EQ(w->Rpm(), 0);  // held exactly
    EXPECT_NEAR(car.root->GetTransform().Position().x, 0, 0.2f);
    EXPECT_NEAR(YawDegrees(car.root->GetTransform()), 0, 2);

    // A negative torque drives it backwards.
    car.Brakes(0, 0);
    car.Motor(-800);
    Steps(100);
    EXPECT_LT(car.ForwardSpeed(), -3);
    EXPECT_LT(car.wheels[2]->Rpm(), 0);
}

TEST_F(CarTest, SteeringRightTurnsRightAndASidewaysSlideReadsPositive) {
    Ground();
    const CarRig car = CarRig::Make("Car", {0, CarRig::RideHeight, 0});
    Steps(50);
    car.body->SetVelocity({0, 0, 15});
    car.Motor(300);
    Steps(25);
    car.Steer(8);
    Steps(100);
    EXPECT_GT(car.body->AngularVelocity().y, 0.3f);
    EXPECT_GT(YawDegrees(car.root->GetTransform()), 30);
    EXPECT_GT(car.root->GetTransform().Position().x, 3);
    // Cornering near 1 g without spinning out: v·ω.
    const float lateral = car.body->Velocity().Magnitude() * car.body->AngularVelocity().y;
    EXPECT_GT(lateral, 4);
    EXPECT_LT(lateral, 13);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_LT(hit.sidewaysSlip, 0);  // a tyre steered into a right turn slides to its left

    // Pushed sideways to its right, the tyres slide right: positive sideways slip.
    car.Steer(0);
    car.Motor(0);
    Steps(100);
    car.body->SetAngularVelocity({});
    car.body->SetVelocity(car.root->GetTransform().Right() * 3);
    Steps(1);
    for (const WheelCollider* w : car.wheels) {
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_GT(hit.sidewaysSlip, 0.2f);
        EXPECT_NEAR(Vector3::Dot(hit.sidewaysDir, car.root->GetTransform().Right()), 1, 0.01f);
        EXPECT_NEAR(Vector3::Dot(hit.forwardDir, car.root->GetTransform().Forward()), 1, 0.01f);
    }
}

TEST_F(CarTest, HeldByTheRearBrakesItCreepsLessThanACentimetreAMinuteOnFifteenDegrees) {
    const Quaternion slope = Quaternion::AngleAxis(-15, Vector3::Right());  // rising along +z
    auto& ground = Ground();
    ground.GetTransform().SetRotation(slope);
    ground.GetTransform().SetPosition(slope * Vector3{0, -0.5f, 0});
    const CarRig car = CarRig::Make("Car", slope * Vector3{0, CarRig::RideHeight, 0}, slope);
    car.Brakes(0, 1000);  // the hand brake
    Steps(150);
    const Vector3 start = car.root->GetTransform().Position();
    Steps(3000);  // one minute
    const float creep = Vector3::Distance(car.root->GetTransform().Position(), start);
    RecordProperty("creep_mm_per_minute", std::to_string(creep * 1000));
    EXPECT_LT(creep, 0.01f);
    EXPECT_EQ(car.wheels[2]->Rpm(), 0);
}

TEST_F(CarTest, AWheelInTheAirSpinsWithItsMotorAndABrakeStopsItWithoutTurningItBack) {
    const CarRig car = CarRig::Make("Car", {0, 5, 0});
    car.body->SetUseGravity(false);  // held up in the air
    car.Motor(100);
    Steps(25);
    WheelCollider& w = *car.wheels[2];
    EXPECT_FALSE(w.IsGrounded());
    WheelHit hit;
    EXPECT_FALSE(w.GetGroundHit(hit));
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.forwardSlip, 0);
    // Spin inertia ½·40·0.33² = 2.18 kg·m²: 100 N·m for half a second, less the damping.
    EXPECT_NEAR(w.Rpm(), 100 / 2.178f * 0.5f * 60 / (2 * Mathf::Pi), 25);
    EXPECT_GT(w.Rpm(), 0);
    car.Motor(0);
    car.Brakes(0, 50);
    Steps(50);
    EXPECT_EQ(w.Rpm(), 0);
    Vector3 position;
    Quaternion rotation;
    w.GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 5 - 0.2f, 1e-4f);  // fully extended
}

TEST_F(CarTest, ACopyOfACarHasItsBodyWheelsAndSettings) {
    Physics::RegisterComponentTypes();
    Ground();
    const CarRig original = CarRig::Make("Car", {-5, CarRig::RideHeight, 0});
    original.wheels[1]->SetSteerAngle(12);
    GameObject& copy = Instantiate(*original.root, Vector3{5, CarRig::RideHeight, 0}, Quaternion::Identity());
    Steps(100);
    auto* body = copy.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Mass(), 1300);
    EXPECT_EQ(body->Drag(), 0.03f);
    const auto wheels = copy.GetComponentsInChildren<WheelCollider>();
    ASSERT_EQ(wheels.size(), 4u);
    for (std::size_t i = 0; i < 4; i++) {
        EXPECT_EQ(wheels[i]->AttachedRigidbody(), body);
        EXPECT_EQ(wheels[i]->SuspensionSpring().spring, 50000);
        EXPECT_EQ(wheels[i]->SidewaysFriction().extremumValue,
                  original.wheels[i]->SidewaysFriction().extremumValue);
        EXPECT_TRUE(wheels[i]->IsGrounded());
    }
    EXPECT_EQ(wheels[1]->SteerAngle(), 12);
    EXPECT_NEAR(copy.GetTransform().Position().y, CarRig::RideHeight, 0.03f);
    EXPECT_NEAR(copy.GetTransform().Position().x, 5, 0.01f);
}

TEST_F(CarTest, CornersSteadilyAtFiftyMetresASecondOnEightSubSteps) {
    Ground(0, 8000);  // one large box: its face must be found exactly, or the car shakes on it
    const CarRig car = CarRig::Make("Car", {0, CarRig::RideHeight, 0});
    Steps(25);
    car.body->SetVelocity({0, 0, 50});
    Steps(25);
    car.Steer(4);
    float maxRoll = 0;
    for (int i = 0; i < 250; i++) {
        // Hold the speed with what an engine in top gear gives.
        car.Motor(std::clamp((50 - car.body->Velocity().Magnitude()) * 3000, -700.0f, 700.0f));
        Steps(1);
        if (i > 100)
            maxRoll = std::max(maxRoll, std::fabs(car.body->AngularVelocity().z));
    }
    const float lateral = car.body->Velocity().Magnitude() * car.body->AngularVelocity().y / 9.81f;
    EXPECT_GT(lateral, 0.9f);  // in g, near the tyres' limit
    EXPECT_LT(lateral, 1.35f);
    EXPECT_LT(maxRoll, 0.02f);
    for (const WheelCollider* w : car.wheels)
        EXPECT_TRUE(w->IsGrounded());
}
