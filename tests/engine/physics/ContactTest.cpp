#include "engine/physics/Collision.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace Engine;
using Testing::ContactProbe;

namespace {
class ContactTest : public Testing::PhysicsTest {};
}  // namespace

TEST_F(ContactTest, HitsCarryNormalIntoTheReceiverImpulseAndRelativeVelocityOtherMinusOwn) {
    // A box flies along +z into a static wall; both hear of it, each from its own side.
    auto& wall = GameObject::Create("Wall");
    wall.SetLayer(3);
    wall.GetTransform().SetPosition({0, 0, 10});
    wall.AddComponent<BoxCollider>().SetSize({10, 10, 1});
    auto& wallProbe = wall.AddComponent<ContactProbe>();
    Rigidbody& box = Box("Box", {0, 0, 0}, {1, 1, 1}, 50);
    box.SetUseGravity(false);
    auto& probe = box.GetGameObject().AddComponent<ContactProbe>();
    box.SetVelocity({0, 0, 20});
    Steps(30);

    ASSERT_EQ(probe.Count("Enter"), 1);
    const ContactProbe::Event& hit = *probe.First("Enter");
    const Collision& c = hit.collision;
    EXPECT_EQ(hit.other, "Wall");
    EXPECT_EQ(c.layer, 3);
    EXPECT_FALSE(c.rigidbody);
    EXPECT_EQ(c.collider.Get(), wall.GetComponent<BoxCollider>());
    ASSERT_GE(c.ContactCount(), 1);
    // The normal points from the wall into the box: -z.
    EXPECT_NEAR(c.contacts[0].normal.z, -1, 1e-3f);
    EXPECT_NEAR(c.contacts[0].point.z, 9.5f, 0.05f);
    EXPECT_EQ(c.contacts[0].thisCollider.Get(), box.GetGameObject().GetComponent<BoxCollider>());
    // Other minus own, before the solver: the wall stands, the box came at 20 m/s.
    EXPECT_NEAR(c.relativeVelocity.z, -20, 1e-3f);
    // The impulse pushes the box back, and is what stopped it: m·Δv.
    EXPECT_LT(c.impulse.z, 0);
    EXPECT_NEAR(-c.impulse.z, 50 * 20, 50);
    EXPECT_LT(box.Velocity().z, 0.5f);

    // The wall's view: the normal into the wall, the box's velocity relative to it.
    ASSERT_EQ(wallProbe.Count("Enter"), 1);
    const Collision& w = wallProbe.First("Enter")->collision;
    EXPECT_EQ(w.rigidbody.Get(), &box);
    EXPECT_NEAR(w.contacts[0].normal.z, 1, 1e-3f);
    EXPECT_NEAR(w.relativeVelocity.z, 20, 1e-3f);
    EXPECT_NEAR(w.impulse.z, -c.impulse.z, 1e-3f);
}

TEST_F(ContactTest, RestingStaysAndLeavingExits) {
    Ground();
    Rigidbody& box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, 2);
    auto& probe = box.GetGameObject().AddComponent<ContactProbe>();
    Steps(10);
    EXPECT_EQ(probe.Count("Enter"), 1);
    EXPECT_EQ(probe.Count("Stay"), 9);
    EXPECT_EQ(probe.Count("Exit"), 0);
    // Resting: each step's impulse carries the weight, m·g·dt upwards.
    const Collision& stay = probe.events.back().collision;
    EXPECT_NEAR(stay.impulse.y, 2 * 9.81f * 0.02f, 0.05f);
    EXPECT_GE(stay.ContactCount(), 1);

    box.SetVelocity({0, 5, 0});
    Steps(10);
    EXPECT_EQ(probe.Count("Exit"), 1);
    EXPECT_EQ(probe.First("Exit")->other, "Ground");
    EXPECT_EQ(probe.First("Exit")->collision.ContactCount(), 0);
}

TEST_F(ContactTest, HooksMayAddBodiesAndDestroyObjectsWhileContactsAreDelivered) {
    Ground();
    int heard = 0;
    std::vector<Handle<Rigidbody>> debris;
    std::vector<Handle<GameObject>> boxes;
    for (int i = 0; i < 3; i++) {
        Rigidbody& box = Box("Box" + std::to_string(i), {static_cast<float>(i) * 3, 2, 0}, {1, 1, 1}, 1);
        boxes.emplace_back(&box.GetGameObject());
        auto& probe = box.GetGameObject().AddComponent<ContactProbe>();
        const int index = i;
        probe.onEnter = [&, index](ContactProbe& self, const Collision& c) {
            // Break off a new piece right inside the hook, and take other objects down with it.
            Rigidbody& piece =
                Box("Piece", self.GetTransform().Position() + Vector3{0, 2, 0}, {0.5f, 0.5f, 0.5f}, 0.2f);
            piece.SetVelocity({0, 3, 0});
            debris.emplace_back(&piece);
            heard++;
            if (index == 0)
                DestroyImmediate(boxes[1].Get());  // before it hears of its own landing
            if (index == 2) {
                DestroyImmediate(c.gameObject.Get());  // the ground, at once
                Destroy(self.GetGameObject());
            }
        };
    }
    Steps(100);
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(boxes[0]);
    EXPECT_FALSE(boxes[1]);
    EXPECT_FALSE(boxes[2]);
    EXPECT_FALSE(FindGameObject("Ground"));
    // With the ground gone everything falls for ever.
    EXPECT_LT(boxes[0]->GetTransform().Position().y, -2);
    for (const auto& piece : debris) {
        ASSERT_TRUE(piece);
        EXPECT_LT(piece->Position().y, -2);
    }
}

TEST_F(ContactTest, TriggersReportEnterAndExitToTheTriggerAndToTheBodyMeetingIt) {
    auto& zone = GameObject::Create("Zone");
    auto& zoneBox = zone.AddComponent<BoxCollider>();
    zoneBox.SetSize({4, 4, 4});
    zoneBox.SetIsTrigger(true);
    auto& zoneProbe = zone.AddComponent<ContactProbe>();

    // A body with two colliders on children and a trigger of its own falls through the zone.
    auto& car = GameObject::Create("Car");
    car.GetTransform().SetPosition({0, 4, 0});
    for (float x : {-0.6f, 0.6f}) {
        auto& part = GameObject::Create("Part");
        part.GetTransform().SetParent(&car.GetTransform(), false);
        part.GetTransform().SetLocalPosition({x, 0, 0});
        part.AddComponent<BoxCollider>();
    }
    auto& sensor = GameObject::Create("Sensor");
    sensor.GetTransform().SetParent(&car.GetTransform(), false);
    auto& sensorBox = sensor.AddComponent<SphereCollider>();
    sensorBox.SetIsTrigger(true);
    auto& sensorProbe = sensor.AddComponent<ContactProbe>();
    auto& body = car.AddComponent<Rigidbody>();
    auto& carProbe = car.AddComponent<ContactProbe>();

    Steps(40);
    // Once per pair of receiving object and other collider: the car meets the zone once, whether through
    // its colliders or its sensor; the zone meets each of the car's colliders and the sensor.
    ASSERT_EQ(carProbe.Count("TriggerEnter"), 1);
    EXPECT_EQ(carProbe.First("TriggerEnter")->other, "Zone");
    EXPECT_EQ(zoneProbe.Count("TriggerEnter"), 3);
    EXPECT_EQ(sensorProbe.Count("TriggerEnter"), 1);
    EXPECT_EQ(carProbe.Count("Enter") + zoneProbe.Count("Enter"), 0);  // no solid contact with a trigger
    EXPECT_EQ(carProbe.Count("TriggerExit"), 0);
    Steps(35);
    EXPECT_LT(body.Position().y, -4);  // it fell straight through
    EXPECT_EQ(carProbe.Count("TriggerExit"), 1);
    EXPECT_EQ(zoneProbe.Count("TriggerExit"), 3);
    EXPECT_EQ(sensorProbe.Count("TriggerExit"), 1);
}

TEST_F(ContactTest, TheLayerMatrixDecidesWhatTouches) {
    auto& ground = Ground();
    ground.SetLayer(0);
    Rigidbody& ghost = Box("Ghost", {0, 2, 0}, {1, 1, 1}, 1);
    ghost.GetGameObject().SetLayer(9);
    Rigidbody& solid = Box("Solid", {3, 2, 0}, {1, 1, 1}, 1);
    Physics::IgnoreLayerCollision(9, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 9));
    EXPECT_EQ(Physics::LayerCollisionMask(0) & (1u << 9), 0u);
    Steps(50);
    EXPECT_LT(ghost.Position().y, -1);
    EXPECT_NEAR(solid.Position().y, 0.5f, 0.02f);

    // A layer changed at run time takes effect at the next step.
    solid.GetGameObject().SetLayer(9);
    Steps(25);
    EXPECT_LT(solid.Position().y, -0.5f);
    Physics::IgnoreLayerCollision(9, 0, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 0));
}
