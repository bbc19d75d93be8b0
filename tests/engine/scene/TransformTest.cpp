/*
 * Checks the arithmetic between local and world poses, the order and lookup of children, and the
 * refresh of kept world poses. Each test builds a small hierarchy, changes it through one
 * transform and reads the result through another, so a mistake in composing or in passing a change
 * down shows up as a wrong pose.
 */
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Fixtures.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class TransformTest : public Testing::RuntimeTest {};

// Compares each axis with a small tolerance, since rotations and their inverses leave rounding
// errors that an exact comparison would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

TEST_F(TransformTest, WorldAndLocalPosesCompose) {
    GameObject& car = GameObject::Create("car");
    Transform& body = car.GetTransform();
    body.SetPosition({10, 0, 5});
    body.SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    body.SetLocalScale({2, 2, 2});
    GameObject& wheel = GameObject::Create("wheel");
    Transform& w = wheel.GetTransform();
    w.SetParent(&body, false);
    w.SetLocalPosition({0, 0, 1});  // one unit ahead of the body, in body units

    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and
    // then added to (10, 0, 5).
    ExpectNear(w.Position(), {12, 0, 5});
    ExpectNear(w.Forward(), {1, 0, 0});
    ExpectNear(body.Right(), {0, 0, -1});
    ExpectNear(w.LossyScale(), {2, 2, 2});
    ExpectNear(body.TransformPoint({1, 0, 0}), {10, 0, 3});
    ExpectNear(body.InverseTransformPoint({10, 0, 3}), {1, 0, 0});
    // Directions are only turned, vectors are turned and scaled, and points are also moved. So (0,
    // 0, 1) gives length 1 here and length 2 as a vector.
    ExpectNear(body.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(body.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(body.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(body.InverseTransformVector({2, 0, 0}), {0, 0, 1});

    w.SetPosition({0, 1, 0});
    ExpectNear(w.Position(), {0, 1, 0});
    w.SetRotation(Quaternion::Identity());
    ExpectNear(w.Forward(), {0, 0, 1});
    // To face world forward below a body turned by 90, the wheel needs a local turn of -90, which
    // is reported as 270.
    EXPECT_NEAR(w.LocalEulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    GameObject& a = GameObject::Create("a");
    a.GetTransform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 45, 0));
    a.GetTransform().SetLocalScale({2, 1, 1});
    GameObject& b = GameObject::Create("b");
    b.GetTransform().SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(10, 20, 0));

    const Vector3 before = b.GetTransform().Position();
    const Vector3 forward = b.GetTransform().Forward();
    // By default the local pose is recomputed so that the world pose stays, even below a turned
    // and unevenly scaled parent.
    b.GetTransform().SetParent(&a.GetTransform());
    ExpectNear(b.GetTransform().Position(), before);
    ExpectNear(b.GetTransform().Forward(), forward);
    b.GetTransform().SetParent(nullptr);
    ExpectNear(b.GetTransform().Position(), before);

    // As a root, b had equal local and world positions, so the kept local position is the old
    // world one.
    b.GetTransform().SetParent(&a.GetTransform(), false);
    const Vector3 local = b.GetTransform().LocalPosition();
    ExpectNear(local, before);  // the local pose stayed as it was

    LogCapture log;
    // b is below a at this point. The call is refused with one error and a stays a root.
    a.GetTransform().SetParent(&b.GetTransform());  // would make a loop
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndAreFoundByPath) {
    GameObject& car = GameObject::Create("car");
    Transform& t = car.GetTransform();
    // Each new child goes to the end, giving Body 0, Wheels 1 and Lights 2.
    for (const char* name : {"Body", "Wheels", "Lights"})
        GameObject::Create(name).GetTransform().SetParent(&t);
    GameObject::Create("FL").GetTransform().SetParent(t.Find("Wheels"));
    GameObject::Create("FR").GetTransform().SetParent(t.Find("Wheels"));

    ASSERT_EQ(t.ChildCount(), 3);
    EXPECT_EQ(t.GetChild(1).GetGameObject().Name(), "Wheels");
    ASSERT_NE(t.Find("Wheels/FR"), nullptr);
    EXPECT_EQ(t.Find("Wheels/FR")->SiblingIndex(), 1);
    EXPECT_EQ(t.Find("Wheels/RR"), nullptr);
    EXPECT_EQ(t.Find("FL"), nullptr);  // direct children only
    EXPECT_EQ(&t.Find("Wheels/FL")->Root(), &t);
    // Any depth counts: FL is a grandchild of the car.
    EXPECT_TRUE(t.Find("Wheels/FL")->IsChildOf(t));
    EXPECT_FALSE(t.IsChildOf(*t.Find("Wheels")));

    t.Find("Lights")->SetSiblingIndex(0);
    EXPECT_EQ(t.GetChild(0).GetGameObject().Name(), "Lights");
    t.GetChild(0).SetAsLastSibling();
    EXPECT_EQ(t.GetChild(2).GetGameObject().Name(), "Lights");
    // An index below zero is clamped to the first place.
    t.GetChild(2).SetSiblingIndex(-5);
    EXPECT_EQ(t.GetChild(0).GetGameObject().Name(), "Lights");
}

// World poses are kept between changes: every kind of change anywhere up the chain must reach a grandchild
// whose pose was read before, and also one whose parent's pose was never read.
TEST_F(TransformTest, KeptWorldPosesFollowEveryChangeUpTheChain) {
    GameObject& top = GameObject::Create("top");
    GameObject& middle = GameObject::Create("middle");
    GameObject& leaf = GameObject::Create("leaf");
    GameObject& other = GameObject::Create("other");
    Transform& t = top.GetTransform();
    Transform& m = middle.GetTransform();
    Transform& l = leaf.GetTransform();
    Transform& o = other.GetTransform();
    m.SetParent(&t, false);
    l.SetParent(&m, false);
    m.SetLocalPosition({0, 0, 2});
    l.SetLocalPosition({1, 0, 0});
    o.SetPosition({0, 50, 0});

    // The changes build on one another: each is applied to the hierarchy as the previous one left
    // it, so their order matters.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes{
        {"top moves",
         [&] {
             t.SetPosition({3, 0, 0});
         }},
        {"top turns", [&] { t.SetRotation(Quaternion::Euler(0, 90, 0)); }},
        {"top grows",
         [&] {
             t.SetLocalScale({2, 2, 2});
         }},
        {"middle turns locally", [&] { m.SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"middle by Euler angles",
         [&] {
             m.SetLocalEulerAngles({10, 0, 0});
         }},
        {"leaf moves locally",
         [&] {
             l.SetLocalPosition({0, 1, 0});
         }},
        {"middle goes below other", [&] { m.SetParent(&o, false); }},
        {"other moves",
         [&] {
             o.SetPosition({0, 60, 0});
         }},
        {"middle becomes a root, keeping its pose", [&] { m.SetParent(nullptr); }},
    };
    // The second pass writes some values that are already there, such as (3, 0, 0) for top. The
    // stamp must change even then, so it follows writes and not differences in value.
    for (const bool readMiddle : {true, false}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.what) + (readMiddle ? "" : ", middle not read"));
            if (readMiddle)
                (void)m.Position();
            (void)l.Position();
            (void)l.Rotation();
            // Taken after the reads, so that only the change itself can account for a new stamp.
            const auto stamp = l.PoseStamp();
            change.apply();
            const Transform* parent = l.Parent();
            const Vector3 fresh = parent->TransformPoint(l.LocalPosition());
            EXPECT_EQ(l.Position(), fresh);
            // Rebuilds the world rotation from local rotations alone, from leaf to root with each
            // parent multiplied on the left, so a stale kept pose cannot hide.
            Quaternion chain = Quaternion::Identity();
            for (const Transform* p = &l; p != nullptr; p = p->Parent())
                chain = p->LocalRotation() * chain;
            // Compares a turned vector because q and -q are the same rotation with different
            // components.
            ExpectNear(l.Rotation() * Vector3{1, 2, 3}, chain * Vector3{1, 2, 3});
            EXPECT_NE(l.PoseStamp(), stamp);
        }
        // The last change left middle as a root, so the chain is joined again for the next pass.
        m.SetParent(&t, false);
    }
    const auto stamp = l.PoseStamp();
    (void)t.Position();
    EXPECT_EQ(l.PoseStamp(), stamp) << "reading changes nothing";
}
