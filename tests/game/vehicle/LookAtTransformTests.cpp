#include "game/vehicle/LookAtTransform.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using Tarvik::LookAtTransform;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class LookAtTransformTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // A turned, raised parent, so that the aim must be worked out in the parent's space.
        parent_ = &GameObject::Create("Strut mount");
        parent_->GetTransform().SetPositionAndRotation({2, 1, 0}, Quaternion::Euler(0, 90, 0));
        piece_ = &GameObject::Create("Strut");
        piece_->GetTransform().SetParent(&parent_->GetTransform(), false);
        target_ = &GameObject::Create("Mount");
        look_ = &piece_->AddComponent<LookAtTransform>();
        look_->TargetTransform = target_;
    }

    GameObject* parent_ = nullptr;
    GameObject* piece_ = nullptr;
    GameObject* target_ = nullptr;
    LookAtTransform* look_ = nullptr;
};

TEST_F(LookAtTransformTest, FollowsTheTargetEveryFrameWithOffsetsInTheParentsSpace) {
    target_->GetTransform().SetPosition({2, 1, -5});
    RunFrames(1);
    ExpectNear(piece_->GetTransform().Forward(), {0, 0, -1}, "aimed at the target");
    ExpectNear(piece_->GetTransform().Up(), {0, 1, 0}, "upright");

    // The target moves: the next frame follows it (the level is the parent's, 1 m up).
    target_->GetTransform().SetPosition({2, 1, 5});
    RunFrames(1);
    ExpectNear(piece_->GetTransform().Forward(), {0, 0, 1}, "after the target moved");

    // The position offset is added in the parent's space (its +z is the world's +x); the rotation offset
    // comes after the look rotation, about the piece's own axes.
    target_->GetTransform().SetPosition({2, 1, 1});
    look_->LocalPositionOffset = {0, 0, 1};
    look_->RotationOffset = {0, 0, 90};
    RunFrames(1);
    const Vector3 aim = Vector3(1, 0, 1).Normalized();
    ExpectNear(piece_->GetTransform().Forward(), aim, "offset aim");
    const Vector3 expectedUp = (Quaternion::LookRotation(aim) * Quaternion::Euler(0, 0, 90)) * Vector3::Up();
    ExpectNear(piece_->GetTransform().Up(), expectedUp, "rolled by the offset");
}

TEST_F(LookAtTransformTest, KeepsItsRotationWithoutAUsableDirection) {
    const Quaternion authored = Quaternion::Euler(10, 20, 30);
    piece_->GetTransform().SetLocalRotation(authored);
    const struct {
        const char* name;
        Vector3 target;
    } cases[] = {
        {"target on the piece", {2, 1, 0}}, {"straight above", {2, 4, 0}}, {"straight below", {2, -3, 0}}};
    for (const auto& c : cases) {
        target_->GetTransform().SetPosition(c.target);
        RunFrames(1);
        EXPECT_EQ(piece_->GetTransform().LocalRotation(), authored) << c.name;
    }
    look_->TargetTransform = nullptr;
    RunFrames(1);
    EXPECT_EQ(piece_->GetTransform().LocalRotation(), authored) << "no target";
}

}  // namespace
