/*
 * Fixes the conventions of the vector and quaternion code: handedness, the sign and order of Euler
 * angles, and what happens with degenerate input. Rotations are mostly compared by what they do to
 * a vector, since a quaternion and its negative stand for the same rotation. Tolerances allow for
 * float rounding.
 */
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Compares component by component. A failure is reported at the lines in here, not at the
// caller's.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Geometry, TheFrameIsLeftHandedWithPositiveYawTurningRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());  // pitch down
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    ExpectNear(Vector3::Cross(Vector3::Forward(), Vector3::Up()), Vector3::Left());
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f);
    // Euler order: roll, then pitch, then yaw.
    const Quaternion composed =
        Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
    // No component is zero and all differ, so a wrong multiplication order shows up. In the
    // product, the rightmost rotation acts first.
    const Vector3 v(0.3f, -0.4f, 0.8f);
    ExpectNear(Quaternion::Euler(20, 30, 10) * v, composed * v);
}

TEST(Geometry, EulerAnglesRoundTripIncludingTheStraightUpCase) {
    // At pitch 90 and 270, yaw and roll turn about the same axis, so many angle triples describe
    // one rotation. That is why the round trip compares a rotated probe and not the angles.
    const Vector3 cases[] = {{10, 20, 30}, {350, 200, 5}, {0, 0, 0}, {89, 10, 0}, {90, 45, 0}, {270, 0, 0}};
    for (const Vector3& euler : cases) {
        const Quaternion q = Quaternion::Euler(euler);
        const Quaternion back = Quaternion::Euler(q.EulerAngles());
        const Vector3 probe(0.2f, 0.5f, 0.9f);
        ExpectNear(back * probe, q * probe, 1e-4f);
        const Vector3 e = q.EulerAngles();
        for (float angle : {e.x, e.y, e.z}) {
            // Angles are reported from 0 up to but not including 360, so -10 would come back as
            // 350.
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Geometry, LookFromToAndBlends) {
    // A zero vector has no direction, so the result is no rotation at all.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    const Vector3 dir = Vector3(1, 2, -3).Normalized();
    const Quaternion look = Quaternion::LookRotation(dir);
    ExpectNear(look * Vector3::Forward(), dir);
    EXPECT_GT((look * Vector3::Up()).y, 0.0f);
    EXPECT_NEAR(Vector3::Dot(look * Vector3::Right(), Vector3::Up()), 0.0f, 1e-5f);  // no roll
    // The view direction is parallel to the up vector here, which leaves the roll open, so only
    // the forward direction is checked.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());

    ExpectNear(Quaternion::FromToRotation(Vector3::Forward(), dir) * Vector3::Forward(), dir);
    // For opposite vectors the cross product is zero and gives no axis, so some perpendicular axis
    // has to be used.
    ExpectNear(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Forward(),
               Vector3::Back());

    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 70, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 60.0f, 1e-3f);
    // Halfway from 10 to 70 degrees of yaw is 40.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 40, 0)), 0.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0.0f, 1e-2f);  // clamped
    // The limit is in degrees: 10 + 15 = 25, short of the target at 70.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 15), Quaternion::Euler(0, 25, 0)), 0.0f,
                1e-2f);
    ExpectNear((Quaternion::Inverse(look) * look) * dir, dir);
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
}

TEST(Geometry, VectorHelpers) {
    // A length of 1e-6 counts as zero, which avoids scaling up rounding noise into a direction.
    EXPECT_EQ(Vector3(0, 1e-6f, 0).Normalized(), Vector3::Zero());
    // An angle to the zero vector is defined as 0 instead of dividing by its length.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Zero()), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.0f);
    // The normal has length 5 on purpose, so the projection must divide by its squared length: (2
    // * 5) / 25 * 5 = 2 is taken off y.
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Up() * 5), {1, 0, 3});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4});
    // The step of 4 is longer than the distance of 1, so the result stops at the target.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 4), {0, 0, 1});
    // The vector has length 5 and is scaled to 1 with its direction kept.
    ExpectNear(Vector3::ClampMagnitude({0, 3, 4}, 1), {0, 0.6f, 0.8f});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {2, 2, 2}, -1), {0, 0, 0});
}
