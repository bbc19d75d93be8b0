/*
 * Checks that a triangle mesh acts as solid ground: a box slides over its inner edges as it does
 * over a single box face, and setting the mesh again replaces the shape that rays hit. The sliding
 * test runs one routine twice, on a box ground and on a grid, and compares the results. The
 * rebuilding test sets a good mesh, a lowered one and an invalid one on the same collider and
 * casts the same ray after each.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/physics/PhysicsTest.h"

#include <cmath>

using namespace Engine;

namespace {

class MeshColliderTest : public Testing::PhysicsTest {
protected:
    struct Slide {
        float speed = 0;
        float maxRise = 0;  // fastest upward speed on the way
    };
    // A box pressed onto the ground and sent along it at 25 m/s for half a second.
    static Slide SlideOver(bool mesh) {
        // Called twice within one test, so it clears the previous ground and box itself.
        Runtime::Reset();
        Physics::Reset();
        if (mesh) {
            auto& ground = GameObject::Create("Ground");
            // Cells of 2 m: the slide, at most 12.5 m from x = -40, crosses several seams and
            // stays well inside the edge at 100.
            FlatGrid(ground.AddComponent<MeshCollider>(), 200, 100);
        } else {
            Ground();
        }
        Rigidbody& box = Box("Box", {-40, 0.5f, 0.3f}, {1.8f, 1, 4.2f}, 1300);
        box.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
        Steps(10);
        box.SetVelocity({25, 0, 0});
        Slide s;
        for (int i = 0; i < 25; i++) {
            // Added anew before each step; 26000 N is about twice the box's weight.
            box.AddForce({0, -1300 * 20.0f, 0});  // pressed down, as a car is into a wall
            Steps(1);
            s.maxRise = std::max(s.maxRise, box.Velocity().y);
        }
        s.speed = box.Velocity().x;
        return s;
    }
};

}  // namespace

TEST_F(MeshColliderTest, BodiesSlideOverTheSeamsOfATriangleMeshAsOverOneFace) {
    const Slide flat = SlideOver(false);
    const Slide mesh = SlideOver(true);
    // Without this, two boxes that had both stopped would pass the comparison.
    EXPECT_GT(flat.speed, 5);
    EXPECT_NEAR(mesh.speed, flat.speed, 1);
    EXPECT_LT(mesh.maxRise, 0.5f);
}

TEST_F(MeshColliderTest, AMeshIsRebuiltWhenSetAgainAndABadOneIsRefused) {
    auto& o = GameObject::Create("Floor");
    auto& mesh = o.AddComponent<MeshCollider>();
    FlatGrid(mesh, 10, 2);
    Steps(1);
    auto hit = Physics::Raycast({1, 5, 1}, Vector3::Down(), 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0, 1e-5f);

    // Dented: every vertex 0.25 lower.
    std::vector<Vector3> vertices = mesh.Vertices();
    // No step follows the new mesh before the next ray, so the query itself must already see the
    // change.
    for (Vector3& v : vertices)
        v.y -= 0.25f;
    const std::vector<std::uint32_t> triangles = mesh.Triangles();
    mesh.SetMesh(vertices, triangles);
    hit = Physics::Raycast({1, 5, 1}, Vector3::Down(), 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, -0.25f, 1e-5f);

    LogCapture log;
    // The 2 × 2 grid has 9 vertices, so index 99 is out of range. The refusal also drops the
    // earlier mesh, and the ray then finds nothing.
    const std::vector<std::uint32_t> outside = {0, 1, 99};
    mesh.SetMesh(vertices, outside);
    EXPECT_EQ(log.Count(LogLevel::Error, "MeshCollider 'Floor'"), 1);
    EXPECT_TRUE(mesh.Vertices().empty());
    EXPECT_FALSE(Physics::Raycast({1, 5, 1}, Vector3::Down(), 10));
}
