// Bodies keep the static triangles around them between steps and skip a mesh while they are clear of it:
// they must still meet it at once, however they are turned, wherever they come from, and when the mesh
// moves or changes under them.

#include "engine/physics/MeshCollider.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/physics/PhysicsTest.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

class MeshProximityTest : public Testing::PhysicsTest {
protected:
    static constexpr Vector3 Size{1.8f, 1, 4.2f};

    // How far the body's box reaches along `axis`.
    static float Reach(const Rigidbody& body, Vector3 axis) {
        const Transform& t = body.GetTransform();
        float reach = -1e9f;
        for (int corner = 0; corner < 8; corner++) {
            const Vector3 local{(corner & 1 ? 0.5f : -0.5f) * Size.x, (corner & 2 ? 0.5f : -0.5f) * Size.y,
                                (corner & 4 ? 0.5f : -0.5f) * Size.z};
            reach = std::max(reach, Vector3::Dot(t.TransformPoint(local), axis));
        }
        return reach;
    }

    // A flat square floor of 4 m cells, 40 m across at height y, with a post in one corner 6 m high, so
    // that the mesh's bounds hold whatever floats above the floor (as a track's do).
    static void Floor(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& triangles, float y) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int z = 0; z <= 10; z++) {
            for (int x = 0; x <= 10; x++)
                vertices.push_back(
                    {-20 + 4.0f * static_cast<float>(x), y, -20 + 4.0f * static_cast<float>(z)});
        }
        const auto at = [&](int x, int z) { return base + static_cast<std::uint32_t>(z * 11 + x); };
        for (int z = 0; z < 10; z++) {
            for (int x = 0; x < 10; x++) {
                triangles.insert(triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
                triangles.insert(triangles.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
            }
        }
        const auto post = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {{-20, y, -20}, {-20, y + 6, -20}, {-19, y, -20}});
        triangles.insert(triangles.end(), {post, post + 1, post + 2});
    }

    // That floor 3 m down with a wall of 2 m panels in the plane x = 3 facing −x, 40 m long and 8 m high.
    static GameObject& MeshWall() {
        std::vector<Vector3> vertices;
        std::vector<std::uint32_t> triangles;
        Floor(vertices, triangles, -3);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int z = 0; z <= 20; z++) {
            for (int y = 0; y <= 4; y++)
                vertices.push_back(
                    {3, -4 + 2.0f * static_cast<float>(y), -20 + 2.0f * static_cast<float>(z)});
        }
        const auto at = [&](int z, int y) { return base + static_cast<std::uint32_t>(z * 5 + y); };
        for (int z = 0; z < 20; z++) {
            for (int y = 0; y < 4; y++) {
                triangles.insert(triangles.end(), {at(z, y), at(z + 1, y), at(z, y + 1)});
                triangles.insert(triangles.end(), {at(z + 1, y), at(z + 1, y + 1), at(z, y + 1)});
            }
        }
        GameObject& wall = GameObject::Create("Wall");
        wall.AddComponent<MeshCollider>().SetMesh(vertices, triangles);
        return wall;
    }
};

}  // namespace

TEST_F(MeshProximityTest, TurnedBodiesMeetAMeshWallAndFloorWhereverTheyComeFrom) {
    struct Case {
        const char* what;
        Vector3 euler;  // degrees
        Vector3 start;
        Vector3 velocity;
    };
    const Case cases[] = {
        {"side on, slowly", {0, 0, 0}, {1.5f, 0, 0}, {1, 0, 0}},
        {"corner first", {0, 35, 0}, {0, 0, 0}, {2, 0, 0}},
        {"rolled, an edge first", {0, 0, 45}, {1, 0, 0}, {2, 0, 0}},
        {"from far away, fast", {0, 90, 0}, {-30, 0, 0}, {20, 0, 0}},
        {"sliding along and into it", {10, 20, 30}, {0, 0, -15}, {1.5f, 0, 8}},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        Physics::Reset();
        MeshWall();
        Rigidbody& body = Box("Box", c.start, Size, 1300);
        body.GetTransform().SetRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
        body.SetUseGravity(false);
        body.SetVelocity(c.velocity);
        float deepest = -1e9f;
        for (int i = 0; i < 100; i++) {
            Steps(1);
            deepest = std::max(deepest, Reach(body, Vector3::Right()));
        }
        // A rigid-body step of 5 ms may carry the body this far into the wall before it is pushed out.
        EXPECT_LT(deepest, 3.05f + c.velocity.x * 0.005f) << c.what;
        EXPECT_GT(deepest, 2.9f) << c.what << ": never reached the wall";
        EXPECT_LT(body.Velocity().x, 0.5f) << c.what;
    }

    // Dropped turned onto a mesh floor, it comes to rest on it, not in it.
    Runtime::Reset();
    Physics::Reset();
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> triangles;
    Floor(vertices, triangles, 0);
    GameObject::Create("Floor").AddComponent<MeshCollider>().SetMesh(vertices, triangles);
    Rigidbody& body = Box("Box", {0.3f, 4, 0.7f}, Size, 1300);
    body.GetTransform().SetRotation(Quaternion::Euler(25, 40, 15));
    Steps(250);
    EXPECT_GT(-Reach(body, Vector3::Down()), -0.05f);
    EXPECT_LT(body.Velocity().Magnitude(), 0.2f);
}

TEST_F(MeshProximityTest, ABodyMeetsAMeshThatMovedOrChangedBeneathIt) {
    auto& ground = GameObject::Create("Ground");
    auto& mesh = ground.AddComponent<MeshCollider>();
    std::vector<Vector3> floor;
    std::vector<std::uint32_t> triangles;
    Floor(floor, triangles, 0);
    mesh.SetMesh(floor, triangles);
    Rigidbody& box = Box("Box", {0, 1, 0}, Size, 1300);
    box.SetUseGravity(false);
    Steps(5);
    ASSERT_NEAR(box.GetTransform().Position().y, 1, 1e-4f);  // floating 0.5 m above the mesh

    // Raised by 0.7 m: the floor is now inside the box and throws it up.
    ground.GetTransform().SetPosition({0, 0.7f, 0});
    Steps(5);
    EXPECT_GT(box.GetTransform().Position().y, 1.1f);

    // The same for a mesh made again, 0.7 m higher still.
    box.SetVelocity(Vector3::Zero());
    box.GetTransform().SetPosition({0, 1.7f, 0});
    Steps(2);
    const float before = box.GetTransform().Position().y;
    std::vector<Vector3> vertices = mesh.Vertices();
    for (Vector3& v : vertices)
        v.y += 0.7f;
    mesh.SetMesh(vertices, mesh.Triangles());
    Steps(5);
    EXPECT_GT(box.GetTransform().Position().y, before + 0.1f);
}

TEST_F(MeshProximityTest, ABodyOfOffsetPartsRestsPressedIntoTheCornerOfATurnedAndMovedMesh) {
    // The wall and its floor, turned and moved: every test of a part against a triangle must place both.
    Transform& mesh = MeshWall().GetTransform();
    mesh.SetPosition({5, 1, -7});
    mesh.SetRotation(Quaternion::Euler(0, 70, 0));

    // A low body with a cabin set back on it, yawed against the wall and dropped beside it.
    auto& root = GameObject::Create("Car");
    auto& hull = GameObject::Create("Hull");
    hull.GetTransform().SetParent(&root.GetTransform(), false);
    auto& hullBox = hull.AddComponent<BoxCollider>();
    hullBox.SetSize({1.8f, 0.5f, 4.2f});
    auto& cabin = GameObject::Create("Cabin");
    cabin.GetTransform().SetParent(&root.GetTransform(), false);
    cabin.GetTransform().SetLocalPosition({0, 0.5f, -0.6f});
    auto& cabinBox = cabin.AddComponent<BoxCollider>();
    cabinBox.SetSize({1.4f, 0.5f, 2});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(1300);
    root.GetTransform().SetPosition(mesh.TransformPoint({1.2f, -2.4f, 0}));
    root.GetTransform().SetRotation(mesh.Rotation() * Quaternion::Euler(0, 20, 0));

    // The extreme of both parts' corners in the mesh's axes.
    const auto reach = [&](int axis, float sign) {
        float extreme = -1e9f;
        for (const BoxCollider* box : {&hullBox, &cabinBox}) {
            const Transform& t = box->GetTransform();
            for (int corner = 0; corner < 8; corner++) {
                const Vector3 local = Vector3::Scale(
                    box->Size(),
                    {corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f});
                const Vector3 p = mesh.InverseTransformPoint(t.TransformPoint(local));
                extreme = std::max(extreme, sign * (axis == 0 ? p.x : p.y));
            }
        }
        return extreme;
    };
    const Vector3 intoWall = mesh.TransformDirection(Vector3::Right());
    float deepestX = -1e9f;
    float deepestY = -1e9f;
    for (int i = 0; i < 150; i++) {
        body.AddForce(intoWall * 8000);
        Steps(1);
        deepestX = std::max(deepestX, reach(0, 1));
        deepestY = std::max(deepestY, reach(1, -1));
    }
    // Pressed into the wall (x = 3) and resting on the floor (y = −3), in neither.
    EXPECT_LT(deepestX, 3.05f);
    EXPECT_GT(reach(0, 1), 2.95f);
    EXPECT_LT(deepestY, 3.05f);
    EXPECT_GT(reach(1, -1), 2.95f);
    EXPECT_LT(body.Velocity().Magnitude(), 0.2f);
}
