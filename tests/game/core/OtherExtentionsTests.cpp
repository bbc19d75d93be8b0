/*
 * Tests the helpers for scene objects, masks, vectors, animation curves and tag groups. The scene
 * tests share a fixture that builds a small tree of five objects anew for each test, with names
 * that overlap on purpose so that search order and partial matches can be observed. The remaining
 * tests need no scene and work on plain values.
 */
#include "game/core/MaskExtentions.h"
#include "game/core/OtherExtentions.h"
#include "game/core/TransformExtensions.h"
#include "game/core/VectorExtentions.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

using Engine::GameObject;
using Tarvik::TechTag;

// Offers the tree drawn below to the scene tests. Wheel, WheelNut and Wheels all contain the text
// Wheel, which the search and layer tests depend on; renaming one changes their results.
class SceneHelpers : public Testing::RuntimeTest {
protected:
    // Root
    //   Body
    //     Wheel
    //       WheelNut
    //   Wheels
    GameObject& MakeChild(GameObject& parent, const char* name) {
        GameObject& child = GameObject::Create(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        return child;
    }
    // The base set-up runs before the first object is created, and parents are made before their
    // children because MakeChild needs the parent.
    void SetUp() override {
        RuntimeTest::SetUp();
        root = &GameObject::Create("Root");
        body = &MakeChild(*root, "Body");
        wheel = &MakeChild(*body, "Wheel");
        nut = &MakeChild(*wheel, "WheelNut");
        wheels = &MakeChild(*root, "Wheels");
    }
    // Plain pointers for access; the fixture does not delete the objects through them.
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* wheel = nullptr;
    GameObject* nut = nullptr;
    GameObject* wheels = nullptr;
};

TEST_F(SceneHelpers, NamesAlongTheHierarchy) {
    EXPECT_EQ(OtherExtentions::GetFullName(*wheel), "Root/Body/Wheel");
    EXPECT_EQ(OtherExtentions::GetFullName(*root), "Root");
    // The top name is dropped but the slash after it stays, and the top object itself gives an
    // empty text.
    EXPECT_EQ(OtherExtentions::GetNameWithoutTopParent(*wheel), "/Body/Wheel");
    EXPECT_EQ(OtherExtentions::GetNameWithoutTopParent(*root), "");
}

TEST_F(SceneHelpers, SearchesAndAncestors) {
    // The grandchild of an earlier child wins over a later child with a matching name.
    EXPECT_EQ(TransformExtensions::FindContainsRecursive(root->GetTransform(), "Wheel"),
              &wheel->GetTransform());
    // Matching is by part of the name, at any depth: Nut is found in WheelNut, three levels below
    // the root.
    EXPECT_EQ(TransformExtensions::FindContainsRecursive(root->GetTransform(), "Nut"), &nut->GetTransform());
    // The search begins below the given transform, so Wheel does not find itself.
    EXPECT_EQ(TransformExtensions::FindContainsRecursive(wheel->GetTransform(), "Wheel"),
              &nut->GetTransform());
    // Letter case counts.
    EXPECT_EQ(TransformExtensions::FindContainsRecursive(root->GetTransform(), "wheel"), nullptr);

    EXPECT_TRUE(TransformExtensions::CheckParent(nut->GetTransform(), root->GetTransform()));
    EXPECT_TRUE(TransformExtensions::CheckParent(nut->GetTransform(), wheel->GetTransform()));
    // An object is not its own ancestor.
    EXPECT_FALSE(TransformExtensions::CheckParent(nut->GetTransform(), nut->GetTransform()));
    EXPECT_FALSE(TransformExtensions::CheckParent(body->GetTransform(), wheels->GetTransform()));
}

TEST_F(SceneHelpers, LayersAndActivation) {
    // The predicate rejects the root and Body, yet their descendants are still reached.
    OtherExtentions::SetLayerRecursively(
        *root, [](const GameObject& o) { return o.Name().find("Wheel") != std::string::npos; }, 5);
    EXPECT_EQ(root->Layer(), 0);
    EXPECT_EQ(body->Layer(), 0);
    EXPECT_EQ(wheel->Layer(), 5);
    EXPECT_EQ(nut->Layer(), 5);
    EXPECT_EQ(wheels->Layer(), 5);
    // Without a predicate the whole subtree changes, the starting object included. Wheels lies
    // outside Body and keeps layer 5.
    OtherExtentions::SetLayerRecursively(*body, 3);
    EXPECT_EQ(body->Layer(), 3);
    EXPECT_EQ(nut->Layer(), 3);
    EXPECT_EQ(wheels->Layer(), 5);

    // The last argument chooses whether descendants are switched too. With false, Wheel keeps its
    // own flag even though its parent is now off.
    OtherExtentions::SetActive(*body, false, false);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_TRUE(wheel->ActiveSelf());
    OtherExtentions::SetActive(*root, false, true);
    for (GameObject* o : {root, body, wheel, nut, wheels})
        EXPECT_FALSE(o->ActiveSelf()) << o->Name();
}

TEST_F(SceneHelpers, CoordinateSettersKeepTheOtherAxes) {
    root->GetTransform().SetPosition({10, 0, 0});
    body->GetTransform().SetLocalPosition({1, 2, 3});
    // Body stands at world (11, 2, 3), the root's 10 plus its local 1 on the x axis, so only y may
    // change here.
    TransformExtensions::SetGlobalY(body->GetTransform(), 7);
    EXPECT_EQ(body->GetTransform().Position(), Engine::Vector3(11, 7, 3));
    TransformExtensions::SetLocalX(body->GetTransform(), -1);
    EXPECT_EQ(body->GetTransform().LocalPosition(), Engine::Vector3(-1, 7, 3));

    // Re-parenting keeps the world scale, then the local pose is reset.
    wheels->GetTransform().SetLocalScale({2, 2, 2});
    // A position other than zero is needed to make the reset visible.
    nut->GetTransform().SetLocalPosition({4, 4, 4});
    TransformExtensions::SetParentAndResetTransform(nut->GetTransform(), wheels->GetTransform());
    EXPECT_EQ(nut->GetTransform().Parent(), &wheels->GetTransform());
    EXPECT_EQ(nut->GetTransform().LocalPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(nut->GetTransform().LocalRotation(), Engine::Quaternion::Identity());
    // The new parent has scale 2, so the local scale has to become 0.5 for the world scale to stay
    // 1.
    EXPECT_NEAR(nut->GetTransform().LossyScale().x, 1.0f, 1e-6f);
}

TEST(OtherExtentions, LerpAnimationCurveBlendsKeyByKey) {
    // A key lists time, value, in tangent and out tangent. Halfway, the second keys blend to time
    // (1 + 2) / 2 = 1.5, value (10 + 20) / 2 = 15 and out tangent (0 + 2) / 2 = 1.
    const Engine::AnimationCurve a({{0, 0, 1, 1}, {1, 10, 0, 0}});
    const Engine::AnimationCurve b({{0, 100, 3, 3}, {2, 20, 2, 2}});
    const Engine::AnimationCurve half = OtherExtentions::LerpAnimationCurve(a, b, 0.5f);
    ASSERT_EQ(half.Length(), 2);
    EXPECT_EQ(half[0].value, 50);
    EXPECT_EQ(half[0].inTangent, 2);
    EXPECT_EQ(half[1].time, 1.5f);
    EXPECT_EQ(half[1].value, 15);
    EXPECT_EQ(half[1].outTangent, 1);
    EXPECT_EQ(half[1].weightedMode, Engine::WeightedMode::None);

    // The blend factor is limited to 1, so 2 gives the second curve and does not run past it.
    const Engine::AnimationCurve beyond = OtherExtentions::LerpAnimationCurve(a, b, 2.0f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(beyond[i].time, b[i].time);
        EXPECT_EQ(beyond[i].value, b[i].value);
    }

    Engine::LogCapture log;
    // Three keys cannot be paired with two: the mismatch is logged once and the first curve comes
    // back as it was.
    const Engine::AnimationCurve three({{0, 0}, {1, 1}, {2, 2}});
    const Engine::AnimationCurve kept = OtherExtentions::LerpAnimationCurve(three, b, 0.5f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Curves have a different number of keys"), 1);
    ASSERT_EQ(kept.Length(), 3);
    EXPECT_EQ(kept[2].value, 2);
}

TEST(OtherExtentions, TechTagGroups) {
    const auto tags = [](std::initializer_list<TechTag> list) {
        int v = 0;
        for (TechTag t : list)
            v |= static_cast<int>(t);
        return static_cast<TechTag>(v);
    };
    // A combination belongs to a group when all its flags do, so engine together with brakes is no
    // longer a power group.
    EXPECT_TRUE(OtherExtentions::TagIsPowerGroup(tags({TechTag::engine, TechTag::turbo})));
    EXPECT_FALSE(OtherExtentions::TagIsPowerGroup(tags({TechTag::engine, TechTag::brakes})));
    EXPECT_TRUE(OtherExtentions::TagIsControlGroup(tags({TechTag::tires, TechTag::brakes})));
    EXPECT_TRUE(OtherExtentions::TagIsFreeGroup(TechTag::driveType));
    // With no flag set, nothing lies outside a group, so all three tests hold.
    const TechTag none = static_cast<TechTag>(0);
    EXPECT_TRUE(OtherExtentions::TagIsPowerGroup(none) && OtherExtentions::TagIsControlGroup(none) &&
                OtherExtentions::TagIsFreeGroup(none));
    // Every flag is in exactly one group.
    for (int bit = 1; bit <= 1024; bit <<= 1) {
        const TechTag t = static_cast<TechTag>(bit);
        // The three bools add up as numbers: a flag in no group would give 0 and a flag in two
        // groups 2.
        const int groups = OtherExtentions::TagIsPowerGroup(t) + OtherExtentions::TagIsControlGroup(t) +
                           OtherExtentions::TagIsFreeGroup(t);
        EXPECT_EQ(groups, 1) << bit;
    }
}

TEST(OtherExtentions, SmallHelpers) {
    std::map<std::string, int> counts;
    EXPECT_EQ(OtherExtentions::TryGetOrSet(counts, "a", 3), 3);
    // The key exists by now, so the offered 9 is ignored. When no default is given, as for b, a
    // zero is stored.
    EXPECT_EQ(OtherExtentions::TryGetOrSet(counts, "a", 9), 3);
    EXPECT_EQ(OtherExtentions::TryGetOrSet(counts, "b"), 0);
    EXPECT_EQ(counts.size(), 2u);

    EXPECT_TRUE(MaskExtentions::LayerInMask(1 << 5, 5));
    // The layer number wraps at 32, so 37 means layer 5.
    EXPECT_TRUE(MaskExtentions::LayerInMask(1 << 5, 37));
    EXPECT_FALSE(MaskExtentions::LayerInMask(1 << 5, 4));
    // Layer 31 is the sign bit, which makes this mask a negative number.
    EXPECT_TRUE(MaskExtentions::LayerInMask(static_cast<std::int32_t>(0x80000000u), 31));

    EXPECT_EQ(VectorExtentions::ZeroHeight({1, 2, 3}), Engine::Vector3(1, 0, 3));
    // A target moving at constant speed is followed without a lag that grows: the gap settles.
    float current = 0;
    float target = 0;
    float gap = 0;
    for (int step = 0; step < 500; ++step) {
        const float next = target + 0.1f;
        // The call takes the target's position before and after the step, so target may be moved
        // on only afterwards.
        current = VectorExtentions::SuperSmoothLerp(current, target, next, 0.02f, 5.0f);
        target = next;
        // Sampled halfway; the remaining 249 steps may shift the gap by no more than a thousandth.
        if (step == 250)
            gap = target - current;
    }
    EXPECT_NEAR(target - current, gap, 1e-3f);
    // The target covers 0.1 in 0.02 seconds, or 5 units a second. Followed at a rate of 5, it
    // stays about 5 / 5 = 1 ahead.
    EXPECT_LT(target - current, 1.1f);
    const Engine::Vector3 v = VectorExtentions::SuperSmoothLerp({0, 1, 2}, {0, 1, 2}, {0, 1, 2}, 0.02f, 5);
    EXPECT_NEAR(v.z, 2.0f, 1e-5f);
}

}  // namespace
