// The same inputs step the same way: two runs of a scene with cars, crashes, loose boxes and a joint give
// bit-identical poses, also when the heap is laid out differently.

#include "engine/physics/HingeJoint.h"
#include "engine/scene/Runtime.h"

#include "tests/engine/physics/CarRig.h"
#include "tests/engine/physics/PhysicsTest.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace Engine;
using Testing::CarRig;

namespace {

class DeterminismTest : public Testing::PhysicsTest {
protected:
    // Builds the whole scene in the current world, drives it for 250 steps of 0.02 s (5 s) and
    // returns what it sampled as one flat list. It must start from an empty runtime and physics
    // world. The list holds plain floats, so it stays valid after the bodies are gone.
    static std::vector<float> Run() {
        Ground();
        auto& wall = GameObject::Create("Wall");
        wall.GetTransform().SetPosition({0, 1, 40});
        wall.AddComponent<BoxCollider>().SetSize({30, 2, 1});
        std::vector<CarRig> cars;
        for (int i = 0; i < 3; i++)
            cars.push_back(CarRig::Make("Car" + std::to_string(i),
                                        {static_cast<float>(i) * 3 - 3, CarRig::RideHeight, 0}));
        std::vector<Rigidbody*> boxes;
        // Centres 1 m apart from x = -3 to 2 and 0.8 wide, so neighbours start with 0.2 m between
        // them, standing on the ground.
        for (int i = 0; i < 6; i++)
            boxes.push_back(
                &Box("Box" + std::to_string(i), {static_cast<float>(i) - 3, 0.5f, 25}, {0.8f, 1, 0.8f}, 30));
        auto& hinge = boxes[0]->GetGameObject().AddComponent<HingeJoint>();
        hinge.SetConnectedBody(boxes[1]);
        hinge.SetAxis({0, 1, 0});
        hinge.SetBreakForce(20000);

        std::vector<float> trace;
        for (int step = 0; step < 250; step++) {
            for (std::size_t i = 0; i < cars.size(); i++) {
                cars[i].Motor(step < 150 ? 900 : 0);
                // In steps 61 to 119 the cars get -6, 0 and 6, so each takes its own path.
                cars[i].Steer(step > 60 && step < 120 ? (static_cast<float>(i) - 1) * 6 : 0);
                cars[i].Brakes(step > 200 ? 1500 : 0, step > 200 ? 800 : 0);
            }
            Testing::RuntimeTest::RunFrames(1, 0.02);
            for (const CarRig& car : cars) {
                const Transform& t = car.root->GetTransform();
                const Vector3 p = t.Position();
                const Quaternion q = t.Rotation();
                // Nine floats a car, then three a box: 3 * 9 + 6 * 3 = 45 a step, 11250 in all.
                // The test below finds its values by this order.
                trace.insert(trace.end(),
                             {p.x, p.y, p.z, q.x, q.y, q.z, q.w, car.wheels[0]->Rpm(), car.wheels[3]->Rpm()});
            }
            for (const Rigidbody* b : boxes) {
                const Vector3 p = b->Position();
                trace.insert(trace.end(), {p.x, p.y, p.z});
            }
        }
        return trace;
    }
};

}  // namespace

TEST_F(DeterminismTest, TwoRunsAreBitIdentical) {
    const std::vector<float> first = Run();
    Runtime::Reset();
    Physics::Reset();
    // Other addresses for everything the second run allocates.
    std::vector<std::unique_ptr<char[]>> filler;
    // Blocks of 16 to 4792 bytes, held in `filler` until the test ends so that the second run
    // can't be given their memory.
    for (int i = 0; i < 200; i++)
        filler.push_back(std::make_unique<char[]>(static_cast<std::size_t>(16 + i * 24)));
    const std::vector<float> second = Run();
    ASSERT_EQ(first.size(), second.size());
    // Compares bits, with no tolerance: even 0 against -0 would fail.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // And something happened worth comparing: the cars drove off and into the boxes.
    const std::size_t last = first.size() - (3 * 9 + 6 * 3);
    // `last` is 11250 - 45 = 11205, where the final step begins; 2 further on is the first car's
    // z, which started at 0.
    EXPECT_GT(first[last + 2], 10.0f);
    float moved = 0;
    // Past the cars' 27 floats, box i has its z at 27 + 3i + 2; the largest shift from the
    // starting z of 25 counts.
    for (int i = 0; i < 6; i++)
        moved = std::max(moved, std::fabs(first[last + 27 + static_cast<std::size_t>(i) * 3 + 2] - 25));
    EXPECT_GT(moved, 0.5f);
}
