// The showroom's orbit camera: its per-frame step (wrap, clamps, the sideways offset), the glide between
// part configurations with its throttled sound, and holding still under a listed window.

#include "engine/animation/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/FMODExtentions.h"
#include "game/ui/CameraController_MainMenu.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowsController.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;

// Builds a small camera rig in code and records the sounds it asks for, so that a test can count
// them without an audio device.
class CameraControllerMainMenuTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The recorder refers to this fixture, so it must not outlive it. The player it replaces
        // is kept here and put back in TearDown.
        previous = FMODExtentions::SetPlayer([this](const EventReference& ref, float, Engine::Vector3) {
            sounds.push_back(ref);
            return true;
        });
    }
    void TearDown() override {
        FMODExtentions::SetPlayer(previous);
        RuntimeTest::TearDown();
    }

    // The rig of three pivots with a body configuration and a wheel configuration.
    CameraController_MainMenu& Rig() {
        Engine::GameObject& spot = Engine::GameObject::Create("Spot");
        // The body configuration names no view point of its own, and the camera then stands at the
        // object with this tag.
        spot.SetTag("StartPosition");
        spot.GetTransform().SetPosition({1, 0.5f, 2});
        Engine::GameObject& wheels = Engine::GameObject::Create("Wheels");
        wheels.GetTransform().SetPosition({2, 0.4f, 3});
        Engine::GameObject& rig = Engine::GameObject::Create("Rig");
        // The rig is inactive while it is put together, so the component does not start before its
        // pivots and configurations are set. Activating it is therefore the last step.
        rig.SetActive(false);
        Engine::GameObject& horizontal = Child(rig, "Horizontal");
        Engine::GameObject& vertical = Child(horizontal, "Vertical");
        // A slight pitch that differs from the configuration's default, so that the start test can
        // tell which of the two was used. It also has to be read back as -3 and not as 357.
        vertical.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(-3, 0, 0));
        Engine::GameObject& zoom = Child(vertical, "Zoom");
        auto& camera = rig.AddComponent<CameraController_MainMenu>();
        camera.HorizontalRotateTR = &horizontal;
        camera.VerticalRotateTR = &vertical;
        camera.ScrollTR = &zoom;
        camera.ChangeCameraEventRef = "event:/UI/CameraChange";
        MainMenuCameraConfig body;
        body.BodyTag = BodyTag::Body;
        MainMenuCameraConfig wheelView;
        // Two tag bits in one configuration, so that more than one tag leads to the same view.
        wheelView.BodyTag = static_cast<BodyTag>(512 | 1024);
        wheelView.CenterViewPoint = &wheels;
        wheelView.DefaultHorizontalAngle = 200;
        wheelView.DefaultVerticalAngle = 20;
        wheelView.MinScroll = 2;
        wheelView.DefaultScroll = 3;
        camera.Configs = {body, wheelView};
        rig.SetActive(true);
        return camera;
    }
    static Engine::GameObject& Child(Engine::GameObject& parent, const char* name) {
        Engine::GameObject& child = Engine::GameObject::Create(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        return child;
    }

    FMODExtentions::Player previous;
    std::vector<EventReference> sounds;
};

TEST_F(CameraControllerMainMenuTest, TheStepWrapsTheYawAndOffsetsTheCameraByANinetiethPerMetre) {
    struct Case {
        float yaw, wrapped;
    };
    // The range includes -180 but not 180: 182 becomes -178, and 180 itself becomes -180. Angles
    // already inside are left alone.
    for (const Case& c : {Case{182, -178}, Case{180, -180}, Case{-181, 179}, Case{-180, -180}, Case{90, 90}})
        EXPECT_FLOAT_EQ(CameraController_MainMenu::WrapYaw(c.yaw), c.wrapped) << c.yaw;
    CameraController_MainMenu camera;
    // The zoom position is negative, and its distance counts from 1 m. At 5 m the offset is -0.25
    // - 4/90 * 11.75, about -0.77; at the limit of 10 m it is about -1.43.
    EXPECT_NEAR(camera.SideOffset(-5), -0.25f + 4.0f / 90 * -11.75f, 1e-5f);
    EXPECT_FLOAT_EQ(camera.SideOffset(-0.5f), -0.25f) << "clamped to 1 m";
    EXPECT_NEAR(camera.SideOffset(-40), -0.25f + 9.0f / 90 * -11.75f, 1e-5f) << "clamped to 10 m";
}

TEST_F(CameraControllerMainMenuTest, StartsOnTheBodyConfigurationAtTheSpotWithTheScenesPitch) {
    CameraController_MainMenu& camera = Rig();
    // One frame covers both the start and the first step, so the yaw of 300 is already seen as
    // -60.
    RunFrames(1);
    ASSERT_NE(camera.CurrentConfig(), nullptr);
    EXPECT_EQ(camera.CurrentConfig()->BodyTag, BodyTag::Body);
    EXPECT_FLOAT_EQ(camera.CurrentHorizontalAngle(), -60) << "the default 300, wrapped by the first step";
    EXPECT_NEAR(camera.CurrentVerticalAngle(), -3, 1e-3f) << "the pivot's signed pitch wins over the default";
    EXPECT_FLOAT_EQ(camera.CurrentScroll(), 5);
    const Engine::Vector3 at = camera.GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.z, 2);
    // The zoom pivot eases towards its target and does not jump there, hence the many frames and
    // the tolerance. The scroll of 5 is a distance, so the pivot ends at -5 on its z axis.
    RunFrames(200);
    const Engine::Vector3 zoom = camera.ScrollTR->GetTransform().LocalPosition();
    EXPECT_NEAR(zoom.z, -5, 0.01f);
    EXPECT_NEAR(zoom.x, camera.SideOffset(-5), 0.01f);
    EXPECT_FLOAT_EQ(zoom.y, 0);
}

TEST_F(CameraControllerMainMenuTest, ChangingConfigurationGlidesToItsDefaultsWithOneSoundPerBurst) {
    CameraController_MainMenu& camera = Rig();
    RunFrames(1);
    camera.ChangeCamera(BodyTag::Body);
    EXPECT_FALSE(camera.CameraInMove()) << "the tag of the configuration in use changes nothing";
    EXPECT_TRUE(sounds.empty());

    RunFrames(20);  // game time moves past the sound throttle of the start
    camera.ChangeCamera(BodyTag::WheelsFront);
    EXPECT_TRUE(camera.CameraInMove());
    // No frame runs between these calls, so game time stands still and only the first change is
    // heard. The last call decides where the glide ends, which is the wheel view.
    camera.ChangeCamera(BodyTag::Body);
    camera.ChangeCamera(BodyTag::WheelsRear);
    EXPECT_EQ(sounds.size(), 1u) << "three changes within 0.2 s of game time sound once";

    // The glide's length in frames of 0.02 s, with a few more for rounding and for the wrap that
    // follows the glide.
    RunFrames(static_cast<int>(camera.ChangeViewTime / 0.02f) + 5);
    EXPECT_FALSE(camera.CameraInMove());
    EXPECT_NEAR(camera.CurrentHorizontalAngle(), -160, 1e-3f) << "200, wrapped once the glide has ended";
    EXPECT_NEAR(camera.CurrentVerticalAngle(), 20, 1e-3f);
    EXPECT_NEAR(camera.CurrentScroll(), 3, 1e-3f);
    const Engine::Vector3 at = camera.GetTransform().Position();
    EXPECT_NEAR(at.x, 2, 1e-3f);
    EXPECT_NEAR(at.z, 3, 1e-3f);
}

TEST_F(CameraControllerMainMenuTest, AListedWindowOnTopHoldsTheCameraStill) {
    CameraController_MainMenu& camera = Rig();
    Engine::GameObject& windowObject = Engine::GameObject::Create("Tracks");
    auto& window = windowObject.AddComponent<Window>();
    camera.WindowsWithoutCameraControl = {&window};
    // Only one frame, so the zoom is still on its way. A camera that had already settled would
    // stand still with or without the window.
    RunFrames(1);
    WindowsController::OpenWindow(&window);
    const Engine::Vector3 before = camera.ScrollTR->GetTransform().LocalPosition();
    RunFrames(50);
    // Compared exactly, since even a small step under the window would be wrong.
    EXPECT_EQ(camera.ScrollTR->GetTransform().LocalPosition().z, before.z);
    WindowsController::Back(true);
    RunFrames(50);
    // Once the window is closed the zoom carries on, which shows that it was held and had not
    // simply arrived.
    EXPECT_NE(camera.ScrollTR->GetTransform().LocalPosition().z, before.z);
}

}  // namespace
