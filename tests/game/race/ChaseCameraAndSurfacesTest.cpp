// The chase camera's turn with the car's slide, and the track model's nodes becoming surfaces.

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/race/CameraController.h"
#include "game/race/TrackSurfaces.h"
#include "game/vehicle/ground/GroundType.h"
#include "game/vehicle/ground/ObjectGroundEntity.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using Tarvik::CameraController;
using Tarvik::GroundType;
using Tarvik::TrackSurfaces;

// The share grows with the angle. At multiplier 0.5 a slide of 90 turns the view by 45, one of 150
// by 125 (about 0.83 of it) and one of 180 by all 180. The turn keeps the sign of the slide, and a
// multiplier of 0 leaves a slide of 40 without any turn.
TEST(ChaseCameraTest, TheViewTurnsByAShareOfASlideAndWithTheWholeOfAnAlmostBackwardOne) {
    struct Case {
        float slide, multiplier, turn;
    };
    for (const Case c : {Case{30, 0.5f, 15}, Case{-30, 0.5f, -15}, Case{150, 0.5f, 125}, Case{180, 0.5f, 180},
                         Case{-180, 0.5f, -180}, Case{90, 0.5f, 45}, Case{0, 0.5f, 0}, Case{40, 0, 0}}) {
        EXPECT_NEAR(CameraController::DriftTurn(c.slide, c.multiplier), c.turn, 1e-4f) << c.slide;
    }
}

class TrackSurfacesTest : public Testing::RuntimeTest {};

TEST_F(TrackSurfacesTest, SurfaceNodesGetTheirKindAndACollidingMeshOtherNodesOnlyWhenListed) {
    struct Case {
        const char* name;
        std::optional<GroundType> type;
    };
    // The prefix is case-sensitive and the rest must name a known kind. A bare prefix, an unknown
    // kind or a kind without the prefix gives no value, which differs from the real kind Default.
    for (const Case c :
         {Case{"Surface_Sand", GroundType::Sand}, Case{"Surface_MainRoad", GroundType::MainRoad},
          Case{"Surface_RoadSide", GroundType::RoadSide}, Case{"Surface_Default", GroundType::Default},
          Case{"Surface_", std::nullopt}, Case{"Surface_Lava", std::nullopt}, Case{"Sand", std::nullopt},
          Case{"surface_Sand", std::nullopt}}) {
        EXPECT_EQ(TrackSurfaces::SurfaceOfNode(c.name, "Surface_"), c.type) << c.name;
    }

    Engine::GameObject& ground = Engine::GameObject::Create("Ground");
    // Kept inactive while the tree is built, so that TrackSurfaces starts with all nodes and its
    // Colliders list in place.
    ground.SetActive(false);
    // Makes a node with a mesh but no collider, so a collider found later was added by
    // TrackSurfaces. Without a parent argument the node hangs directly under the ground.
    const auto node = [&ground](const char* name,
                                Engine::Transform* parent = nullptr) -> Engine::GameObject& {
        Engine::GameObject& o = Engine::GameObject::Create(name);
        o.GetTransform().SetParent(parent ? parent : &ground.GetTransform(), false);
        o.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Meshes::Box({4, 0.2f, 4}));
        return o;
    };
    Engine::GameObject& sand = node("Surface_Sand");
    // Zones is itself a child of the ground, which puts this surface two levels down.
    Engine::GameObject& deep = node("Surface_Dirt", &node("Zones").GetTransform());
    Engine::GameObject& walls = node("Walls");
    Engine::GameObject& tree = node("Tree");
    auto& surfaces = ground.AddComponent<TrackSurfaces>();
    // Walls is listed and Tree is not; otherwise the two nodes are built alike.
    surfaces.Colliders = {"Walls"};
    // Activation sets the work going; the checks below follow without running a frame.
    ground.SetActive(true);

    ASSERT_NE(sand.GetComponent<Tarvik::ObjectGroundEntity>(), nullptr);
    EXPECT_EQ(sand.GetComponent<Tarvik::ObjectGroundEntity>()->GroundType, GroundType::Sand);
    EXPECT_NE(sand.GetComponent<Engine::MeshCollider>(), nullptr);
    EXPECT_EQ(sand.Layer(), 13);
    ASSERT_NE(deep.GetComponent<Tarvik::ObjectGroundEntity>(), nullptr);  // found at any depth
    EXPECT_EQ(deep.GetComponent<Tarvik::ObjectGroundEntity>()->GroundType, GroundType::Dirt);
    EXPECT_NE(walls.GetComponent<Engine::MeshCollider>(), nullptr);
    EXPECT_EQ(walls.Layer(), surfaces.ColliderLayer);
    // Makes sure the layer check on the walls means something: with equal layers it could not tell
    // a listed collider from a surface.
    EXPECT_NE(surfaces.ColliderLayer, surfaces.Layer);
    EXPECT_EQ(walls.GetComponent<Tarvik::ObjectGroundEntity>(), nullptr);
    // Asks for the base class, so a collider of another shape would be noticed too.
    EXPECT_EQ(tree.GetComponent<Engine::Collider>(), nullptr);
}

}  // namespace
