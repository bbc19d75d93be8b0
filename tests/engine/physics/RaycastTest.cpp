/*
 * Casts rays at small scenes and checks which collider is found, where, and with what normal. The
 * tests cover filtering by layer, trigger and body, precision on a very large box, rays that can't
 * hit, and the outline of each collider type. Most cast straight down, so the expected height can
 * be worked out from the shape's size and position. Apart from the shape table, nothing is stepped
 * before a cast: colliders must be found as soon as they are created.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "tests/engine/physics/PhysicsTest.h"

#include <limits>

using namespace Engine;

namespace {
class RaycastTest : public Testing::PhysicsTest {};
}  // namespace

TEST_F(RaycastTest, MasksTriggersAndTheIgnoredBodyChooseTheNearestHit) {
    // From the top down: a trigger at y 8, a body on layer 8 at y 5, a sphere on layer 2 at y 2, the mesh
    // ground (layer 0) at y 0.
    auto& zone = GameObject::Create("Zone");
    // Stays on layer 0 like the ground, so the mask for layer 0 alone still meets the trigger
    // first, and reaches the ground once triggers are left out.
    zone.GetTransform().SetPosition({0, 8, 0});
    auto& zoneBox = zone.AddComponent<BoxCollider>();
    zoneBox.SetIsTrigger(true);
    Rigidbody& car = Box("Car", {0, 5, 0}, {2, 1, 4}, 1000);
    car.SetIsKinematic(true);
    car.GetGameObject().SetLayer(8);
    auto& ball = GameObject::Create("Ball");
    ball.SetLayer(2);
    ball.GetTransform().SetPosition({0, 2, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& ground = GameObject::Create("Ground");
    FlatGrid(ground.AddComponent<MeshCollider>(), 100, 10);

    const Vector3 from{0, 20, 0};
    // Names the object hit, or gives "none". The default length is infinite, which a ray may have,
    // unlike an infinite origin.
    const auto name = [&](const RaycastQuery& q, float distance = std::numeric_limits<float>::infinity()) {
        auto hit = Physics::Raycast(from, Vector3::Down(), distance, q);
        return hit ? hit->collider->GetGameObject().Name() : std::string("none");
    };
    EXPECT_EQ(name({}), "Zone");
    EXPECT_EQ(name({.hitTriggers = false}), "Car");
    // Clears just bit 8, the car's layer, so the ray goes on to the ball.
    EXPECT_EQ(name({.layerMask = ~(1u << 8), .hitTriggers = false}), "Ball");
    EXPECT_EQ(name({.layerMask = 1u << 0}), "Zone");
    EXPECT_EQ(name({.layerMask = 1u << 0, .hitTriggers = false}), "Ground");
    // Gets past the car by its body instead of its layer, with the same result.
    EXPECT_EQ(name({.hitTriggers = false, .ignoreBody = &car}), "Ball");
    EXPECT_EQ(name({.layerMask = 1u << 2}, 17.4f), "none");  // the ball's top is 17.5 below
    EXPECT_EQ(name({.layerMask = 1u << 2}, 17.6f), "Ball");

    auto hit = Physics::Raycast(from, {0, -3, 0}, 100,
                                {.hitTriggers = false});  // length of the direction is ignored
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody.Get(), &car);
    // From y = 20 to the car's top at 5 + 0.5 = 5.5. Counted in lengths of the given direction it
    // would be 14.5 / 3, about 4.8.
    EXPECT_NEAR(hit->distance, 14.5f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(hit->point, {0, 5.5f, 0}), 0, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);

    // A ray from below meets the mesh's other face too; rays sideways meet nothing.
    hit = Physics::Raycast({1, -1, 1}, Vector3::Up(), 2);
    ASSERT_TRUE(hit);
    // The grid's triangles face +y, yet the normal comes back as -y: it is turned towards the side
    // the ray came from.
    EXPECT_NEAR(hit->normal.y, -1, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 30, 0}, Vector3::Right(), 1000));
}

TEST_F(RaycastTest, ALargeBoxsFaceIsFoundExactly) {
    Ground(0, 8000);
    // The box reaches from -4000 to 4000, so the last ray lands 1 m from its edge.
    for (float x : {0.0f, 1234.5f, -3999.0f})
        EXPECT_NEAR(Physics::Raycast({x, 1.3f, 77}, Vector3::Down(), 2)->point.y, 0, 1e-5f) << x;
    // The box fills y = -1 to 0. The ray starts within it and leaves through the bottom, and that
    // exit is no hit.
    EXPECT_FALSE(Physics::Raycast({0, -0.2f, 0}, Vector3::Down(), 2));  // from inside
}

TEST_F(RaycastTest, DegenerateRaysFindNothing) {
    Ground();
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::Zero(), 10));
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::Down(), 0));
    // Created after the first two rays, so it counts the errors of the two non-finite ones, one
    // each.
    LogCapture log;
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, std::nanf(""), 0}, 10));
    EXPECT_FALSE(Physics::Raycast({INFINITY, 1, 0}, Vector3::Down(), 10));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(RaycastTest, ShapesFollowTheirParametersScaleAndCentre) {
    // `make` adds a collider to a new object at the origin, and `top` is where a ray down the y
    // axis must meet it.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
        float top;  // expected hit height from above
    };
    const std::vector<Case> cases = {
        {"box",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>().SetSize({1, 2, 1});
         },
         1},
        {"box centred up",
         [](GameObject& o) {
             auto& b = o.AddComponent<BoxCollider>();
             b.SetCenter({0, 1, 0});
         },
         1.5f},
        {"scaled box",
         [](GameObject& o) {
             o.GetTransform().SetLocalScale({1, 3, 1});
             o.AddComponent<BoxCollider>();
         },
         1.5f},
        {"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.75f); }, 0.75f},
        {"capsule along y",
         [](GameObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.SetRadius(0.25f);
             // The height includes the round ends: the top is 3 / 2 = 1.5, not 1.5 + 0.25.
             c.SetHeight(3);
         },
         1.5f},
        {"capsule along x",
         [](GameObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.SetRadius(0.25f);
             c.SetHeight(3);
             // Lying down, it is only as high as its radius.
             c.SetDirection(CapsuleDirection::X);
         },
         0.25f},
        {"convex mesh",
         [](GameObject& o) {
             auto& m = o.AddComponent<MeshCollider>();
             // A tetrahedron with its tip at y = 2 right under the ray.
             const std::vector<Vector3> v = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 2, 0}};
             const std::vector<std::uint32_t> t = {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0};
             m.SetMesh(v, t);
             // Switched on after the mesh is set, so the collider has to take up the change with
             // its vertices already in place.
             m.SetConvex(true);
         },
         2},
    };
    for (const Case& c : cases) {
        auto& o = GameObject::Create(c.name);
        c.make(o);
        Steps(1);
        auto hit = Physics::Raycast({0, 10, 0}, Vector3::Down(), 20);
        ASSERT_TRUE(hit) << c.name;
        // Convex hulls carry a small margin outside.
        EXPECT_NEAR(hit->point.y, c.top, 0.05f) << c.name;
        // All cases share the origin. Left in place, the box reaching 1.5 would hide the sphere's
        // top at 0.75.
        DestroyImmediate(&o);
    }
}
