// Fast bodies against thin walls and each other: the four rigid-body steps per physics step keep a blunt
// car-sized body from passing through at 80 m/s.

#include "engine/physics/MeshCollider.h"

#include "engine/scene/Runtime.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace Engine;

namespace {

class TunnellingTest : public Testing::PhysicsTest {
protected:
    // A wall of no thickness across x = 0 from z -50 to 50, 6 m high, facing -x (towards the cars).
    static void MeshWall() {
        auto& wall = GameObject::Create("Wall");
        const std::vector<Vector3> v = {{0, 0, -50}, {0, 0, 50}, {0, 6, -50}, {0, 6, 50}};
        // (b - a) × (c - a) along -x.
        const std::vector<std::uint32_t> t = {0, 1, 2, 2, 1, 3};
        wall.AddComponent<MeshCollider>().SetMesh(v, t);
    }
    static Rigidbody& Car(std::string name, Vector3 position, Quaternion rotation) {
        Rigidbody& car = Box(std::move(name), position, {1.8f, 1.1f, 4.2f}, 1300);
        car.GetTransform().SetRotation(rotation);
        car.SetUseGravity(false);
        return car;
    }
};

}  // namespace

TEST_F(TunnellingTest, ABodyAtEightyMetresASecondDoesNotPassAMeshWall) {
    MeshWall();
    // Sideways, nose first and at angles, from points that reach the wall at every phase of a step.
    struct Case {
        float yaw;
        float start;
    };
    const std::vector<Case> cases = {{90, -10},     {90, -10.37f}, {0, -10.11f},
                                     {30, -10.23f}, {60, -10.05f}, {120, -10.3f}};
    int index = 0;
    std::vector<Rigidbody*> cars;
    for (const Case& c : cases) {
        Rigidbody& car =
            Car("Car" + std::to_string(index), {c.start, 1, -40 + 15.0f * static_cast<float>(index)},
                Quaternion::Euler(0, c.yaw, 0));
        car.SetVelocity({80, 0, 0});
        cars.push_back(&car);
        index++;
    }
    for (int step = 0; step < 50; step++) {
        Steps(1);
        for (const Rigidbody* car : cars)
            ASSERT_LT(car->Position().x, 0) << car->GetGameObject().Name() << " at step " << step;
    }
    for (const Rigidbody* car : cars)
        EXPECT_LT(car->Velocity().x, 1) << car->GetGameObject().Name();
}

TEST_F(TunnellingTest, TwoBodiesMeetingAtEightyMetresASecondDoNotPassEachOther) {
    const std::vector<float> offsets = {0, 0.3f, 0.9f, 1.5f};
    for (float offset : offsets) {
        Runtime::Reset();
        Physics::Reset();
        Rigidbody& a = Car("A", {-12, 1, 0}, Quaternion::Euler(0, 90, 0));
        Rigidbody& b = Car("B", {12.13f, 1, offset}, Quaternion::Euler(0, 90, 0));
        a.SetVelocity({40, 0, 0});
        b.SetVelocity({-40, 0, 0});
        for (int step = 0; step < 40; step++) {
            Steps(1);
            ASSERT_LT(a.Position().x, b.Position().x) << "offset " << offset << " step " << step;
        }
        // They bounced off each other: what was 80 m/s closing no longer closes.
        EXPECT_LE(a.Velocity().x - b.Velocity().x, 0.5f) << offset;
    }
}
