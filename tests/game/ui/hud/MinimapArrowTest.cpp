// Minimap markers: they follow their car's position and flat heading, stack by order and take size and
// colour.

#include "game/ui/hud/MinimapArrow.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/game/race/regime/RaceRegimeFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

class MinimapArrowTest : public Testing::RaceRegimeTest {
protected:
    // A marker as its template builds it: the sprite 40 m above the marker, below a holder object.
    MinimapArrow& Marker() {
        GameObject& holder = GameObject::Create("Holder");
        GameObject& root = GameObject::Create("MinimapArrow");
        root.GetTransform().SetParent(&holder.GetTransform());
        GameObject& sprite = GameObject::Create("Sprite");
        sprite.GetTransform().SetParent(&root.GetTransform());
        sprite.GetTransform().SetLocalPosition({0, 40, 0});
        auto& renderer = sprite.AddComponent<Engine::MeshRenderer>();
        // Inactive while the marker is added, so its sprite reference is in place before the
        // component first becomes active.
        root.SetActive(false);
        auto& marker = root.AddComponent<MinimapArrow>();
        marker.ArrowSprite = &renderer;
        root.SetActive(true);
        return marker;
    }
};

TEST_F(MinimapArrowTest, TheMarkerFollowsTheCarAndPointsAlongItsFlatHeading) {
    CarController& car = AddCar("Car", {10, 2, -30});
    MinimapArrow& marker = Marker();
    ASSERT_TRUE(marker.Initialize(&car, 0));
    // The marker was built below a holder, so a null parent shows that binding took it out. A
    // moving or turned holder can then no longer affect it.
    EXPECT_EQ(marker.GetTransform().Parent(), nullptr) << "the marker lives at the scene root";
    ASSERT_NE(marker.ArrowSprite->GetGameObject().GetComponent<Engine::MeshFilter>(), nullptr);
    EXPECT_TRUE(marker.ArrowSprite->GetGameObject().GetComponent<Engine::MeshFilter>()->SharedMesh())
        << "a sprite without a mesh gets the flat square";

    // The last two poses add pitch and roll to the turn. They have to give the same heading as the
    // turn alone: 20 degrees of pitch and 25 of roll on a turn of -45 still point to -45.
    const struct {
        Quaternion pose;
        float heading;  // degrees about up, from +z towards +x
    } cases[] = {
        {Quaternion::Euler(0, 0, 0), 0},       {Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::Euler(0, -135, 0), -135}, {Quaternion::Euler(0, 180, 0), 180},
        {Quaternion::Euler(-30, 60, 0), 60},   {Quaternion::Euler(20, -45, 25), -45},
    };
    for (const auto& c : cases) {
        // The heading doubles as the x position, so the car moves as well as turns from case to
        // case.
        car.GetTransform().SetPositionAndRotation({c.heading, 3, 7}, c.pose);
        RunFrames(1);
        const Engine::Transform& t = marker.GetTransform();
        EXPECT_LT((t.Position() - Vector3{c.heading, 3, 7}).Magnitude(), 1e-4f) << c.heading;
        const Vector3 forward = t.Forward();
        EXPECT_NEAR(forward.y, 0, 1e-5f) << c.heading;
        // Directions are compared instead of angles, so that 180 and -180 degrees count as the
        // same heading.
        EXPECT_LT((Quaternion::Euler(0, c.heading, 0) * Vector3::Forward() - forward).Magnitude(), 1e-4f)
            << c.heading;
    }
    // A car standing on its nose or tail has no flat heading.
    EXPECT_EQ(MinimapArrow::HeadingAngle({0, 1, 0}), 0);
    EXPECT_EQ(MinimapArrow::HeadingAngle({0, -1, 0}), 0);
}

TEST_F(MinimapArrowTest, HigherOrdersLieAboveLowerOnesAndAFailedBindingKeepsTheMarkerWhereItIs) {
    CarController& car = AddCar("Car");
    MinimapArrow &player = Marker(), &second = Marker(), &computer = Marker(), &orphan = Marker();
    ASSERT_TRUE(player.Initialize(&car, 3));
    ASSERT_TRUE(second.Initialize(&car, 2));
    ASSERT_TRUE(computer.Initialize(&car, -1));
    // The world height of the sprite, which is its own 40 m plus the order's steps. Order 3 lies
    // three steps above 40 and order -1 one step below.
    auto height = [](const MinimapArrow& m) { return m.ArrowSprite->GetTransform().Position().y; };
    EXPECT_FLOAT_EQ(height(player), 40 + 3 * MinimapArrow::OrderStep);
    EXPECT_GT(height(player), height(second));
    EXPECT_GT(height(second), height(computer));
    EXPECT_EQ(computer.SpriteOrder(), -1);
    // Bound again, the order replaces the old one rather than adding to it.
    ASSERT_TRUE(player.Initialize(&car, 1));
    // One step above 40. Adding the new order to the old 3 would have given four.
    EXPECT_FLOAT_EQ(height(player), 40 + MinimapArrow::OrderStep);

    // Without a car the call returns false before it changes anything: the marker stays below its
    // holder and its order is still 0, not the 5 passed in.
    EXPECT_FALSE(orphan.Initialize(nullptr, 5));
    EXPECT_NE(orphan.GetTransform().Parent(), nullptr);
    EXPECT_EQ(orphan.SpriteOrder(), 0);
}

TEST_F(MinimapArrowTest, SizeAndColourGoToTheSprite) {
    MinimapArrow& marker = Marker();
    marker.SetSize({12, 15});
    // The sprite lies flat, so the second size goes to z and the thickness along y stays 1.
    EXPECT_EQ(marker.ArrowSprite->GetTransform().LocalScale(), (Vector3{12, 1, 15}));
    marker.SetColor({0.2f, 0.7f, 1, 0.5f});
    // The colour is read from this renderer's own property block, where the marker has to put it
    // under this name.
    EXPECT_EQ(marker.ArrowSprite->PropertyBlock().GetColor("_BaseColor"),
              (Engine::Color{0.2f, 0.7f, 1, 0.5f}));
}

}  // namespace
