// The race camera: views and their cycling, the stored view, orbiting and its return, the follow direction,
// acceleration offsets, field of view, shake, the split-screen layouts and the minimap's texture.

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "game/input/UserInput.h"
#include "game/race/CameraController.h"
#include "game/race/GameController.h"
#include "game/settings/GraphicsSettings.h"
#include "game/vehicle/CarController.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Tarvik::CameraController;
using Tarvik::CameraPreset;
using Tarvik::CarController;

// The camera's yaw of a rotation, degrees: the heading of its forward direction.
float Yaw(Quaternion q) {
    // Passing x before z makes 0 point along +z and 90 along +x: a forward of (1, 0, 0) gives
    // atan2(1, 0), which is 90. Pitch drops out, since y is ignored. The result lies between -180
    // and 180, so headings near the seam need DeltaAngle or an absolute value to compare.
    const Vector3 f = q * Vector3::Forward();
    return std::atan2(f.x, f.z) * Engine::Mathf::Rad2Deg;
}

class RaceCameraTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Engine::Preferences::Reset();
        // The stored view lives in a file under the test's temporary directory, so a test starts
        // from the preferences it writes itself.
        Engine::Preferences::Open(TempDir() / "preferences.json");
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        Engine::Preferences::Reset();
    }

    // A car whose state the test writes: its object stays inactive, so nothing but the test moves it.
    // `points` camera points are made on it.
    CarController& MakeCar(int points = 0) {
        GameObject& o = GameObject::Create("Car");
        o.SetActive(false);
        auto& body = o.AddComponent<Engine::Rigidbody>();
        auto& car = o.AddComponent<CarController>();
        car.RB = &body;
        car.cameraHeight = 1;
        car.CarCameraPositions.clear();
        for (int i = 0; i < points; i++) {
            GameObject& p = GameObject::Create("CameraPoint");
            p.GetTransform().SetParent(&o.GetTransform(), false);
            // The points are spread along z, so index 0 sits at 0.5 and index 1 at 1.5. With
            // `points` at 0 the list is empty and no car point preset can be served.
            p.GetTransform().SetLocalPosition({0, 1.1f, 0.5f + static_cast<float>(i)});
            car.CarCameraPositions.emplace_back(&p);
        }
        car.VehicleIsGrounded = true;
        return car;
    }
    // A human driver whose input the test writes.
    Tarvik::UserInput& Drive(CarController& car) {
        GameObject& o = GameObject::Create("Driver");
        // The inactive object keeps the component from reading devices; the tests call its actions
        // directly.
        o.SetActive(false);
        auto& input = o.AddComponent<Tarvik::UserInput>();
        car.SetCarControl(&input);
        return input;
    }

    static CameraPreset Chase(Vector3 at) {
        CameraPreset p;
        // CarCameraPosition keeps its default here, and MakeCamera takes a preset without that
        // flag as one that needs a marker.
        p.ViewName = "Chase";
        p.EnableRotation = true;
        p.LocalPosition = at;
        p.EnableShake = false;
        return p;
    }
    static CameraPreset CarPoint(int index) {
        CameraPreset p;
        p.ViewName = "Point";
        p.CarCameraPosition = true;
        // The index refers to the car's own list of points, so whether this view is usable depends
        // on the car the camera is bound to. A car made with one point serves index 0 but not
        // index 3.
        p.IndexCameraPosition = index;
        p.EnableRotation = true;
        p.EnableShake = false;
        return p;
    }

    // The rig: root > yaw > pitch > view > shake > main camera, plus a display camera and a minimap node.
    // Chase presets get markers at their LocalPosition.
    CameraController& MakeCamera(std::vector<CameraPreset> presets) {
        GameObject& root = GameObject::Create("Camera");
        // The component must not start before its presets and nodes are assigned, so the root is
        // activated as the last step.
        root.SetActive(false);
        const auto child = [](GameObject& parent, const char* name) -> GameObject& {
            GameObject& o = GameObject::Create(name);
            o.GetTransform().SetParent(&parent.GetTransform(), false);
            return o;
        };
        GameObject& yaw = child(root, "Yaw");
        GameObject& pitch = child(yaw, "Pitch");
        GameObject& view = child(pitch, "View");
        GameObject& shake = child(view, "Shake");
        GameObject& main = child(shake, "Main");
        GameObject& ui = child(root, "UI");
        GameObject& minimap = child(root, "Minimap");
        auto& camera = root.AddComponent<CameraController>();
        // The presets are taken by reference because the marker has to be stored in them before
        // the list is moved into the camera.
        for (CameraPreset& p : presets) {
            if (!p.CarCameraPosition) {
                // The marker shares its parent with the view node, so the local pose of one can be
                // compared directly with that of the other.
                GameObject& marker = child(pitch, "Marker");
                marker.GetTransform().SetLocalPosition(p.LocalPosition);
                // The 10 degree pitch gives the markers a rotation that differs from identity,
                // which lets the soft move test see that rotation is carried over as well as
                // position.
                marker.GetTransform().SetLocalRotation(Quaternion::Euler(10, 0, 0));
                p.CameraLocalPosition = &marker;
            }
        }
        camera.CameraPresets = std::move(presets);
        camera.HorizontalRotation = &yaw;
        camera.VerticalRotation = &pitch;
        camera.CameraViewTransform = &view;
        camera.CameraShakeTransform = &shake;
        camera.MainCamera = &main.AddComponent<Engine::Camera>();
        camera.UICamera = &ui.AddComponent<Engine::Camera>();
        camera.CameraMinimapParent = &minimap;
        root.SetActive(true);
        return camera;
    }
    static Engine::Transform& ViewNode(CameraController& c) { return c.CameraViewTransform->GetTransform(); }
};

TEST_F(RaceCameraTest, ViewsCycleOverThoseTheCarCanServeAndTheChoiceIsStored) {
    CarController& car = MakeCar(1);  // one camera point: index 0
    Drive(car);
    // The choice is stored before the camera exists, and the checks below show that it is not
    // applied until a car is bound: the index is still 0 after the first frame.
    Engine::Preferences::SetInt("CameraIndex", 2);
    CameraController& camera =
        MakeCamera({Chase({0, 1.2f, -5}), CarPoint(3), CarPoint(0), Chase({0, 2, -7.5f})});
    RunFrames(1);                                                           // still no car: waits
    EXPECT_EQ(camera.CameraPresets[0].CameraLocalPosition.Get(), nullptr);  // markers are removed
    EXPECT_EQ(camera.ActivePresetIndex, 0);
    ASSERT_TRUE(camera.Initialize(&car));
    RunFrames(1);
    EXPECT_EQ(camera.ActivePresetIndex, 2);  // the stored view
    EXPECT_EQ(ViewNode(camera).LocalPosition(), Vector3::Zero());

    // From the car point: the far chase, then the near one (the point this car lacks is skipped), then
    // the car point again.
    for (const int expected : {3, 0, 2}) {
        // The change goes through the driver's action rather than a direct call, so this also
        // proves that the camera listens to the input of the car it was given.
        car.UserInput->OnChangeViewAction();
        EXPECT_EQ(camera.ActivePresetIndex, expected);
        // The default of -1 is no valid index, so a choice that was not stored can't pass for view
        // 0.
        EXPECT_EQ(Engine::Preferences::GetInt("CameraIndex", -1), expected);
    }
    EXPECT_EQ(camera.ActivePreset().ViewName, "Point");
}

TEST_F(RaceCameraTest, AStoredViewOutsideTheListOrOnAMissingPointStartsAtTheFirstUsableOne) {
    struct Case {
        int stored;
        int points;
        int expected;
    };
    // 7 and -1 fall outside the list. A stored 0 names the car point, which a car without points
    // lacks, so the start moves on to view 1; with one point the same 0 is kept. The stored 2 is a
    // chase view and needs no point.
    for (const Case c : {Case{7, 0, 1}, Case{-1, 0, 1}, Case{0, 0, 1}, Case{0, 1, 0}, Case{2, 0, 2}}) {
        Engine::Preferences::SetInt("CameraIndex", c.stored);
        CarController& car = MakeCar(c.points);
        Drive(car);
        CameraController& camera = MakeCamera({CarPoint(0), Chase({0, 1, -5}), Chase({0, 2, -8})});
        camera.Initialize(&car);
        RunFrames(1);
        EXPECT_EQ(camera.ActivePresetIndex, c.expected) << c.stored << " with " << c.points << " points";
    }
}

TEST_F(RaceCameraTest, WithNoUsableViewTheNextViewKeepsTheCurrentOne) {
    CarController& car = MakeCar(0);
    Drive(car);
    CameraController& camera = MakeCamera({CarPoint(0), CarPoint(1)});
    camera.Initialize(&car);
    RunFrames(1);
    // The search has to end after one round, because neither preset can be served and an unbounded
    // loop would hang here.
    camera.SetNextCamera();  // tries each once and returns
    EXPECT_EQ(camera.ActivePresetIndex, 0);
    // Since no view was chosen, nothing may be written; a stored index would otherwise name a view
    // this car can't show.
    EXPECT_FALSE(Engine::Preferences::HasKey("CameraIndex"));
}

TEST_F(RaceCameraTest, ASoftMoveEasesTheViewToTheNewPoseAndEnds) {
    CarController& car = MakeCar();
    Drive(car);
    CameraController& camera = MakeCamera({Chase({0, 1.2f, -5}), Chase({0, 2, -7.5f})});
    camera.Initialize(&car);
    RunFrames(1);
    EXPECT_NEAR(ViewNode(camera).LocalPosition().z, -5, 1e-5f);

    camera.SetNextCamera();
    ASSERT_TRUE(camera.IsSoftMoving());
    RunFrames(5);
    const float z = ViewNode(camera).LocalPosition().z;
    // The bounds stay 0.1 away from both ends, so neither a jump to the new pose nor a move that
    // has not begun passes.
    EXPECT_LT(z, -5.1f);
    EXPECT_GT(z, -7.4f);
    EXPECT_EQ(camera.LocalCameraPos, ViewNode(camera).LocalPosition());
    RunFrames(400);
    EXPECT_FALSE(camera.IsSoftMoving());
    EXPECT_NEAR(ViewNode(camera).LocalPosition().z, -7.5f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the dot product is compared by
    // its absolute value, where 1 means equal.
    EXPECT_GT(std::fabs(Quaternion::Dot(ViewNode(camera).LocalRotation(), Quaternion::Euler(10, 0, 0))),
              0.99999f);

    // Connecting a trailer moves softly to the pose again; after rebinding, the old car's trailer does not.
    ViewNode(camera).SetLocalPosition({0, 0, 0});
    car.OnConnectTrailer();
    EXPECT_TRUE(camera.IsSoftMoving());
    // The move has to finish before the rebinding, or the check for no soft move further down
    // could see this one still running.
    RunFrames(400);
    CarController& other = MakeCar();
    // Binding to another car must drop the handler on the first one; if it stayed, the old car's
    // trailer would still move this view.
    camera.Initialize(&other);
    ViewNode(camera).SetLocalPosition({0, 0, 0});
    car.OnConnectTrailer();
    EXPECT_FALSE(camera.IsSoftMoving());
    other.OnConnectTrailer();
    EXPECT_TRUE(camera.IsSoftMoving());
}

class RaceCameraOrbitTest : public RaceCameraTest {
protected:
    // No frames run in the tests of this fixture. They call UpdateOrbitTargets themselves with a
    // chosen speed and time step, so the expected angles can be worked out exactly.
    CameraController& Camera() {
        CameraController& camera = MakeCamera({Chase({0, 1.2f, -5})});
        camera.Initialize(&MakeCar());
        return camera;
    }
    static CameraController::ViewInput Mouse(Vector2 delta, bool held = true) {
        return {delta, held, false, false};
    }
};

TEST_F(RaceCameraOrbitTest, AMouseOrbitStopsAtThePitchLimitAndReturnsBehindTheCarOnlyWhileDriving) {
    CameraController& camera = Camera();
    const auto mouse = Mouse({3, -10});
    // Six steps of 3 add up to a yaw of 18. Six steps of -10 would raise the pitch to 60, but it
    // stops at 40.
    for (int i = 0; i < 6; i++)
        camera.UpdateOrbitTargets(&mouse, 20, 0.02f);
    EXPECT_FLOAT_EQ(camera.TargetVerticalRotation, 40);
    EXPECT_NEAR(Yaw(camera.TargetHorizontalRotation), 18, 1e-3f);

    const auto released = Mouse({}, false);
    // At a speed of 4, these 100 steps of 0.05 last 5 s, as long as a whole return takes, and yet
    // the orbit stays. The waiting must not count towards the return either, because the next loop
    // starts from the full angles.
    for (int i = 0; i < 100; i++)  // standing still keeps the orbit
        camera.UpdateOrbitTargets(&released, 4, 0.05f);
    EXPECT_FLOAT_EQ(camera.TargetVerticalRotation, 40);
    // The return is linear over 5 s, so after 2.5 s the pitch of 40 is at 20 and the yaw of 18 at
    // 9.
    for (int i = 0; i < 50; i++)  // 2.5 s at 20 m/s: half way back
        camera.UpdateOrbitTargets(&released, 20, 0.05f);
    EXPECT_NEAR(camera.TargetVerticalRotation, 20, 1e-3f);
    EXPECT_NEAR(Yaw(camera.TargetHorizontalRotation), 9, 1e-2f);
    for (int i = 0; i < 50; i++)
        camera.UpdateOrbitTargets(&released, 20, 0.05f);
    EXPECT_NEAR(camera.TargetVerticalRotation, 0, 1e-3f);
    EXPECT_NEAR(Yaw(camera.TargetHorizontalRotation), 0, 1e-3f);
    // Summed steps may end a rounding error away from 5 s, hence the tolerances above. One step
    // further the return is over, and the targets must be exactly at rest rather than merely
    // close.
    camera.UpdateOrbitTargets(&released, 20, 0.05f);
    EXPECT_EQ(camera.TargetHorizontalRotation, Quaternion::Identity());
    EXPECT_EQ(camera.LastManualVerticalRotation, 0);
}

TEST_F(RaceCameraOrbitTest, AStickAimsTheOrbitAndAWheelReleaseReturnsAtOnce) {
    struct Case {
        Vector2 stick;
        float yaw;
    };
    // The stick gives an angle rather than a speed: one step is enough to reach the full yaw, and
    // only its direction matters. Both axes at 0.7 give 45, and straight up gives 0.
    for (const Case c : {Case{{1, 0}, 90}, Case{{-1, 0}, -90}, Case{{0, 1}, 0}, Case{{0.7f, 0.7f}, 45}}) {
        CameraController& camera = Camera();
        const CameraController::ViewInput pad{c.stick, false, true, false};
        camera.UpdateOrbitTargets(&pad, 20, 0.02f);
        EXPECT_NEAR(Yaw(camera.TargetHorizontalRotation), c.yaw, 1e-3f);
        EXPECT_EQ(camera.TargetVerticalRotation, 0);
    }
    // Straight down lies on the seam between 180 and -180, so either sign is accepted.
    EXPECT_NEAR(std::fabs(CameraController::StickYaw({0, -1})), 180, 1e-3f);

    CameraController& camera = Camera();
    const CameraController::ViewInput right{{1, 0}, false, true, false};
    const CameraController::ViewInput centred{{}, false, true, false};
    camera.UpdateOrbitTargets(&right, 20, 0.02f);
    camera.UpdateOrbitTargets(&centred, 20, 0.02f);  // a pad: the 5 s return starts
    // A single step of 0.02 s has been counted, which on a 5 s return takes well under a degree
    // off the 90, so the yaw is still above 80.
    EXPECT_FLOAT_EQ(camera.CurrentTimeAfterMouseMove, 0.02f);
    EXPECT_GT(Yaw(camera.TargetHorizontalRotation), 80);

    // The last flag is the only difference from the pad input above, and with it the release
    // brings the orbit back to identity within the same step.
    const CameraController::ViewInput wheelRight{{1, 0}, false, true, true};
    const CameraController::ViewInput wheelCentred{{}, false, true, true};
    camera.UpdateOrbitTargets(&wheelRight, 20, 0.02f);
    camera.UpdateOrbitTargets(&wheelCentred, 20, 0.02f);
    EXPECT_EQ(camera.TargetHorizontalRotation, Quaternion::Identity());
}

TEST_F(RaceCameraTest, TheFollowDirectionLooksBackInReverseAndTurnsWithADrift) {
    struct Case {
        int gear;
        float speed;
        float slide;
        float yaw;
    };
    // Reverse gear looks back at a speed of 5 but not at 2, so creeping backwards doesn't swing
    // the view round. A slide of 30 turns the view by half of it, 15, while one of -150 has to end
    // at -125.
    for (const Case c :
         {Case{-1, 5, 0, 180}, Case{-1, 2, 0, 0}, Case{2, 20, 30, 15}, Case{2, 20, -150, -125}}) {
        CarController& car = MakeCar();
        Drive(car);
        CameraController& camera = MakeCamera({Chase({0, 1.2f, -5})});
        camera.Initialize(&car);
        car._CurrentGear = c.gear;
        car.CurrentSpeed = c.speed;
        car.VelocityAngle = c.slide;
        // The direction is eased, so the frames give it time to settle within half a degree.
        RunFrames(200);
        // A view turned right round may read as 180 or -180, so the sign is left out here. The
        // next check restores it through DeltaAngle, which treats the two as the same heading.
        EXPECT_NEAR(std::fabs(Yaw(camera.GetTransform().Rotation())), std::fabs(c.yaw), 0.5f)
            << c.gear << " " << c.slide;
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(Yaw(camera.AdditionalRot), c.yaw), 0, 0.5f);
        // The rig sits at the car's position raised by its cameraHeight of 1, whatever way it
        // faces.
        EXPECT_NEAR((camera.GetTransform().Position() - Vector3{0, 1, 0}).Magnitude(), 0, 1e-4f);
    }
}

TEST_F(RaceCameraTest, TheFieldOfViewGrowsWithSpeedAndBoostAndTheViewMovesWithAcceleration) {
    CarController& car = MakeCar();
    Drive(car);
    CameraPreset preset = Chase({0, 1.2f, -5});
    preset.EnableGForceOffset = true;
    CameraController& camera = MakeCamera({preset});
    camera.Initialize(&car);
    RunFrames(1);
    camera.FovMultiplier = 0.8f;
    car.InBoost = true;
    car.CurrentSpeedNorm = 1;
    // The offset follows the change of speed from frame to frame, so the speed has to rise in
    // every frame to hold the view back.
    for (int i = 0; i < 20; i++) {  // accelerating: the view is pulled back
        car.CurrentSpeed += 0.5f;
        RunFrames(1);
    }
    EXPECT_GT(camera.CarSpeedDelta, 0.05f);
    // The two bounds work together. A delta above 0.05 with a pull of 20 per unit puts the view
    // more than 1 behind its rest, so z is below -6. Braking pushes by 10 per unit, which puts z
    // above -4.5.
    EXPECT_LT(ViewNode(camera).LocalPosition().z, -5 - 0.05f * 20);
    for (int i = 0; i < 30; i++) {  // braking: pushed forward
        car.CurrentSpeed -= 0.5f;
        RunFrames(1);
    }
    EXPECT_LT(camera.CarSpeedDelta, -0.05f);
    EXPECT_GT(ViewNode(camera).LocalPosition().z, -5 + 0.05f * 10);
    // The speed no longer changes, so the offset dies away, while the boost and the full speed
    // norm stay set and hold the field of view at its widest: 105 times 0.8 is 84.
    RunFrames(500);
    EXPECT_NEAR(camera.MainCamera->FieldOfView(), (75 + 30) * 0.8f, 0.01f);
    EXPECT_NEAR(ViewNode(camera).LocalPosition().z, -5, 1e-3f);  // steady speed: back at rest
}

TEST_F(RaceCameraTest, TheShakeStaysInsideItsRadiusAndSettlesWhenSlow) {
    CarController& car = MakeCar();
    Drive(car);
    CameraPreset preset = Chase({0, 1.2f, -5});
    preset.EnableShake = true;
    CameraController& camera = MakeCamera({preset});
    camera.Initialize(&car);
    car.CurrentSpeed = 60;
    float moved = 0;
    for (int i = 0; i < 100; i++) {
        RunFrames(1);
        // The position is read after each frame, because one excursion past the radius would be
        // lost if only the last were checked.
        const Vector3 p = camera.CameraShakeTransform->GetTransform().LocalPosition();
        EXPECT_LE(std::fabs(p.x), 0.08f + 1e-6f);
        EXPECT_LE(std::fabs(p.y), 0.08f + 1e-6f);
        moved = std::max(moved, p.Magnitude());
    }
    // Without this lower bound a shake that doesn't move at all would pass the limits above.
    EXPECT_GT(moved, 0.005f);
    car.CurrentSpeed = 0;
    RunFrames(20);
    EXPECT_EQ(camera.CameraShakeTransform->GetTransform().LocalPosition(), Vector3::Zero());
}

TEST(RaceCameraLayoutTest, EachSplitSettingGivesBothPlayersTheirViewportDisplayAndFieldOfView) {
    struct Case {
        int value, player, displays;
        Engine::ViewportRect rect;
        int display;
        float fov;
    };
    // Viewports are measured from the bottom, so the upper half starts at y 0.5. Settings 0 and 1
    // give each player a whole display when there are two, and split a single one across or down.
    // Settings 2 and 3 split the first display even when a second exists. A wide half takes the
    // 0.8 multiplier, a tall one 1.3, and a full view 1.
    for (const Case c : {
             Case{0, 0, 2, {0, 0, 1, 1}, 0, 1},
             Case{1, 1, 2, {0, 0, 1, 1}, 1, 1},
             Case{0, 0, 1, {0, 0.5f, 1, 0.5f}, 0, 0.8f},
             Case{0, 1, 1, {0, 0, 1, 0.5f}, 0, 0.8f},
             Case{1, 0, 1, {0, 0, 0.5f, 1}, 0, 1.3f},
             Case{1, 1, 1, {0.5f, 0, 0.5f, 1}, 0, 1.3f},
             Case{2, 1, 2, {0, 0, 1, 0.5f}, 0, 0.8f},
             Case{3, 1, 2, {0.5f, 0, 0.5f, 1}, 0, 1.3f},
         }) {
        const auto view = CameraController::SplitScreenLayout(c.value, c.player, c.displays, 0.8f, 1.3f);
        EXPECT_EQ(view.Rect, c.rect) << c.value << " " << c.player << " " << c.displays;
        EXPECT_EQ(view.Display, c.display) << c.value << " " << c.player << " " << c.displays;
        EXPECT_FLOAT_EQ(view.FovMultiplier, c.fov);
    }
}

TEST_F(RaceCameraTest, ASplitSetsTheViewportOfBothCamerasEachTimeAndNothingOutsideSplitScreen) {
    CarController& car = MakeCar();
    Drive(car);
    CameraController& camera = MakeCamera({Chase({0, 1.2f, -5})});
    camera.Initialize(&car);
    RunFrames(1);
    // There is no race object yet, so the setting must be ignored instead of failing on the absent
    // controller.
    camera.OnSelectSplitScreen(3);
    EXPECT_EQ(camera.FovMultiplier, 1);
    EXPECT_EQ(camera.MainCamera->Rect(), Engine::ViewportRect{});

    auto& game = GameObject::Create("Race").AddComponent<Tarvik::GameController>();
    game.Player1Car = &car;
    camera.OnSelectSplitScreen(3);  // a race of one player
    EXPECT_EQ(camera.FovMultiplier, 1);
    game.IsSplitScreen = true;
    // Switching back and forth moves both cameras of either player every time.
    for (const int player : {0, 1}) {
        // The camera takes its player from whether its car is Player1Car; clearing that field
        // turns the same camera into player 2's.
        game.Player1Car = player == 0 ? &car : nullptr;
        // The list starts and ends with 3 and passes through the other values, so a camera that
        // was set once and then skipped would keep an outdated rectangle.
        for (const int value : {3, 0, 1, 2, 3}) {
            camera.OnSelectSplitScreen(value);
            const auto expected = CameraController::SplitScreenLayout(value, player, 1, 0.8f, 1.3f);
            EXPECT_EQ(camera.MainCamera->Rect(), expected.Rect) << value << " " << player;
            EXPECT_EQ(camera.UICamera->Rect(), expected.Rect) << value << " " << player;
            EXPECT_EQ(camera.FovMultiplier, expected.FovMultiplier);
            EXPECT_EQ(camera.Display, 0);
        }
    }
}

TEST_F(RaceCameraTest, GoingBetweenTwoDisplaysAndASplitMovesBothCamerasOfEitherPlayer) {
    CarController& car = MakeCar();
    Drive(car);
    CameraController& camera = MakeCamera({Chase({0, 1.2f, -5})});
    camera.Initialize(&car);
    RunFrames(1);
    for (const int player : {0, 1}) {
        for (const int value : {2, 1, 3, 0, 2, 0}) {
            const auto view = CameraController::SplitScreenLayout(value, player, 2, 0.8f, 1.3f);
            // The layout is applied directly, because OnSelectSplitScreen would ask for the number
            // of displays, and a test run has only one.
            camera.ApplySplitScreenView(view);
            // Settings below 2 send a player to the display of the same number, the others bring
            // both back to display 0. For player 1 the sequence therefore goes 0, 1, 0, 1, 0, 1,
            // crossing in both directions.
            const int display = value < 2 ? player : 0;
            for (const Engine::Camera* c : {camera.MainCamera.Get(), camera.UICamera.Get()}) {
                EXPECT_EQ(c->TargetDisplay(), display) << value << " " << player;
                EXPECT_EQ(c->Rect(), view.Rect) << value << " " << player;
            }
            EXPECT_EQ(camera.Display, display);
            EXPECT_EQ(camera.FovMultiplier, view.FovMultiplier);
        }
    }
    // Without a window there is one display, so a setting for two displays splits the first.
    EXPECT_EQ(CameraController::SplitScreenDisplays(0), 1);
    EXPECT_EQ(CameraController::SplitScreenDisplays(3), 1);
}

TEST_F(RaceCameraTest, EachPlayersMinimapCameraDrawsIntoItsTextureWhichItsDisplayShows) {
    auto& game = GameObject::Create("Race").AddComponent<Tarvik::GameController>();
    const auto first = std::make_shared<Engine::RenderTexture>(256, 256, 16);
    const auto second = std::make_shared<Engine::RenderTexture>(256, 256, 16);
    struct Player {
        Engine::Camera* minimap;
        Engine::RawImage* picture;
    };
    std::vector<Player> players;
    // Player 1, player 2, and a player 2 whose template lists a texture for player 1 only.
    for (int i = 0; i < 3; ++i) {
        CarController& car = MakeCar();
        Drive(car);
        // Only the first car is registered, so the cameras of the other two count as player 2 and
        // look for the second texture.
        if (i == 0)
            game.Player1Car = &car;
        CameraController& camera = MakeCamera({Chase({0, 1.2f, -5})});
        auto& minimap = camera.CameraMinimapParent->AddComponent<Engine::Camera>();
        camera.CameraMinimap = &minimap;
        camera.MinimapTextures = {first};
        if (i < 2)
            camera.MinimapTextures.push_back(second);
        auto& picture = GameObject::Create("Map").AddComponent<Engine::RawImage>();
        camera.MinimapImage = &picture;
        camera.Initialize(&car);
        players.push_back({&minimap, &picture});
    }
    // The capture starts before the frames in which the textures are assigned. Two frames run and
    // the error is expected once, so it must not repeat with each update.
    Engine::LogCapture log;
    RunFrames(2);
    EXPECT_EQ(players[0].minimap->TargetTexture(), first);
    EXPECT_EQ(players[0].picture->Texture, first);
    EXPECT_EQ(players[1].minimap->TargetTexture(), second);
    EXPECT_EQ(players[1].picture->Texture, second);
    // A camera without a target texture draws to the screen, so it has to be switched off when its
    // texture is absent.
    EXPECT_FALSE(players[2].minimap->Enabled()) << "not drawn over the player's view";
    EXPECT_EQ(players[2].picture->Texture, nullptr);
    // The message counts players from zero, so player 1 here is the second player.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no minimap texture for player 1"), 1);
}

TEST_F(RaceCameraTest, ADriverTakenOverReadsAsNone) {
    CarController& car = MakeCar();
    Tarvik::UserInput& input = Drive(car);
    CameraController& camera = MakeCamera({Chase({0, 1.2f, -5})});
    camera.Initialize(&car);
    RunFrames(1);
    EXPECT_EQ(camera.UserControl.Get(), &input);
    // The car lets go of the driver before the object is destroyed, so neither the car nor the
    // camera is left holding it when the next frames run.
    car.SetCarControl(nullptr);
    Engine::Destroy(input.GetGameObject());
    RunFrames(2);
    EXPECT_EQ(camera.UserControl.Get(), nullptr);
    car.CurrentSpeed = 20;
    RunFrames(5);  // still follows the car
    // With no driver there is no view input, so the orbit target has to stay at rest while the car
    // moves on.
    EXPECT_EQ(camera.TargetHorizontalRotation, Quaternion::Identity());
}

}  // namespace

namespace {

using Tarvik::SettingsProfile;

class RaceCameraSettingsTest : public RaceCameraTest {
protected:
    void SetUp() override {
        RaceCameraTest::SetUp();
        // Fixed system values replace those of the machine, so the graphics settings start out
        // alike wherever the test runs.
        Engine::SystemInfo::Override({false, "en", 8192, 8, 3000});
    }
    void TearDown() override {
        // The settings are reset while the replaced system values are still in force, undoing the
        // setup in reverse order.
        SettingsProfile::Graphics::Reset();
        Engine::SystemInfo::Reset();
        RaceCameraTest::TearDown();
    }
};

TEST_F(RaceCameraSettingsTest, ASplitScreenRaceTakesTheStoredSplitAndFollowsItsChanges) {
    // The key must keep this spelling, under which the settings look the value up, and it has to
    // be stored before Init reads it.
    Engine::Preferences::SetInt("Spleetscreen", 3);
    SettingsProfile::Graphics::Init();
    CarController& car = MakeCar();
    Drive(car);
    auto& game = GameObject::Create("Race").AddComponent<Tarvik::GameController>();
    game.IsSplitScreen = true;
    game.Player1Car = &car;
    CameraController& camera = MakeCamera({Chase({0, 1.2f, -5})});
    camera.Initialize(&car);
    RunFrames(1);
    const Engine::ViewportRect left{0, 0, 0.5f, 1};
    EXPECT_EQ(camera.MainCamera->Rect(), left);
    EXPECT_EQ(camera.UICamera->Rect(), left);
    EXPECT_FLOAT_EQ(camera.FovMultiplier, 1.3f);

    // No frame runs between the change and the checks, so the camera must react inside SetValue
    // itself.
    SettingsProfile::Graphics::Splitscreen()->SetValue(0);  // one display: the horizontal split
    const Engine::ViewportRect upper{0, 0.5f, 1, 0.5f};
    EXPECT_EQ(camera.MainCamera->Rect(), upper);
    EXPECT_EQ(camera.UICamera->Rect(), upper);
    EXPECT_FLOAT_EQ(camera.FovMultiplier, 0.8f);

    Engine::Destroy(camera.GetGameObject());
    // The frame lets the destruction take effect before the setting changes again.
    RunFrames(1);
    // There is nothing to compare here: the test passes if the change doesn't reach the destroyed
    // camera through a handler left behind.
    SettingsProfile::Graphics::Splitscreen()->SetValue(1);  // nobody listens any more
}

TEST_F(RaceCameraTest, AResetPutsTheRigBehindTheCarAgain) {
    CarController& car = MakeCar();
    Drive(car);
    CameraController& camera = MakeCamera({Chase({0, 1.2f, -5})});
    camera.Initialize(&car);
    RunFrames(1);
    camera.UpdateOrbitTargets(nullptr, 0, 0.02f);
    // The nodes are turned by hand to stand for an orbit in progress, and the car is then moved
    // far away, so that position, heading and orbit all have to be restored.
    camera.HorizontalRotation->GetTransform().SetLocalRotation(Quaternion::Euler(0, 70, 0));
    camera.VerticalRotation->GetTransform().SetLocalRotation(Quaternion::Euler(20, 0, 0));
    car.GetTransform().SetPositionAndRotation({50, 0, 10}, Quaternion::Euler(0, 90, 0));
    // The checks follow without a frame in between, so the handler must place the rig at once
    // instead of easing it there.
    car.ResetVehicleAction.SafeInvoke();
    EXPECT_NEAR((camera.GetTransform().Position() - Vector3{50, 1, 10}).Magnitude(), 0, 1e-4f);
    EXPECT_NEAR(Yaw(camera.GetTransform().Rotation()), 90, 1e-3f);
    // This is the world heading, made of the root's 90 and the node's own yaw. Had the 70 degrees
    // survived, it would read 160.
    EXPECT_NEAR(Yaw(camera.HorizontalRotation->GetTransform().Rotation()), 90, 1e-3f);  // looks along the car
    EXPECT_EQ(camera.VerticalRotation->GetTransform().LocalRotation(), Quaternion::Identity());
}

}  // namespace

namespace {

// The car's body is a free body of its own here, so the physics moves it while the test writes the car.
class RaceCameraBodyTest : public RaceCameraTest {
protected:
    // The car's object is inactive, so the body on it isn't simulated. This one sits on an active
    // object and takes its place in RB, where the camera reads the velocity.
    Engine::Rigidbody& FreeBody(CarController& car) {
        GameObject& o = GameObject::Create("Body");
        auto& body = o.AddComponent<Engine::Rigidbody>();
        body.SetMass(1000);
        car.RB = &body;
        return body;
    }
};

TEST_F(RaceCameraBodyTest, AFallingCarLiftsTheViewUpToItsLimitAndItSettlesWhenTheFallStops) {
    CarController& car = MakeCar();
    Drive(car);
    CameraPreset preset = Chase({0, 1.2f, -5});
    preset.EnableVerticalGForce = true;
    CameraController& camera = MakeCamera({preset});
    camera.Initialize(&car);
    Engine::Rigidbody& body = FreeBody(car);
    RunFrames(50);  // gravity: the vertical speed falls by about 0.2 m/s a step
    EXPECT_LT(camera.VerticalOffset, -0.5f);
    // The lift is the negated offset, held to at most 1: an offset of -0.6 puts the view at 1.8,
    // and one of -3 at 2.2.
    EXPECT_NEAR(ViewNode(camera).LocalPosition().y, 1.2f + std::min(1.0f, -camera.VerticalOffset), 1e-4f);
    EXPECT_GT(ViewNode(camera).LocalPosition().y, 1.7f);

    body.SetUseGravity(false);
    // Both steps are needed: without gravity alone the body would go on falling at the speed it
    // has reached.
    body.SetVelocity({});
    RunFrames(300);
    EXPECT_NEAR(camera.VerticalOffset, 0, 1e-3f);
    EXPECT_NEAR(ViewNode(camera).LocalPosition().y, 1.2f, 1e-3f);
}

TEST_F(RaceCameraBodyTest, AnAirborneCarIsFollowedAlongItsFlightAndByItsHeadingWhenItHardlyMoves) {
    struct Case {
        Vector3 velocity;
        float yaw;
    };
    // The first two flights are fast enough to give a direction: +x is 90 and -z is 180. At 0.05
    // the velocity also points along +x, but it is too slow to be trusted, so the car's own
    // heading of 0 is expected.
    for (const Case c : {Case{{20, 0, 0}, 90}, Case{{0, 0, -15}, 180}, Case{{0.05f, 0, 0}, 0}}) {
        CarController& car = MakeCar();
        Drive(car);
        car.VehicleIsGrounded = false;
        CameraController& camera = MakeCamera({Chase({0, 1.2f, -5})});
        camera.Initialize(&car);
        Engine::Rigidbody& body = FreeBody(car);
        // Without gravity the velocity stays level and constant, so the expected heading holds for
        // the whole run.
        body.SetUseGravity(false);
        body.SetVelocity(c.velocity);
        RunFrames(150);
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(Yaw(camera.GetTransform().Rotation()), c.yaw), 0, 0.5f)
            << c.velocity.x << " " << c.velocity.z;
    }
}

}  // namespace
