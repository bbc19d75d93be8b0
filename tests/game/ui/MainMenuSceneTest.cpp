// The shipped main-menu scene: it loads, puts the selected car on the stand in front of the camera, and,
// with a drawing context, draws a lit showroom (kept in VELMORA_RENDER_OUTPUT when set, to be looked at).

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/CarController.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/ui/MenuFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace Tarvik;

// Works on the scene file as shipped, not on objects built in the test, so a broken reference or a
// misplaced stand shows up here.
class MainMenuSceneTest : public Testing::MenuTest {
protected:
    // Loads the scene and waits for the selected car.
    MainMenuController& LoadMenu() {
        // Set up before loading, so that it hears everything the scene reports. Warnings are let
        // through; an error fails the test with its own text.
        Engine::LogCapture log;
        Engine::Operation<bool> load = Engine::SceneManager::LoadScene("Scenes/MainMenu.scene");
        EXPECT_TRUE(WaitFor([&] { return load.IsDone(); }));
        EXPECT_TRUE(load.Succeeded());
        for (const auto& [level, message] : log.Messages())
            EXPECT_LT(level, Engine::LogLevel::Error) << message;
        MainMenuController* menu = MainMenuController::Instance();
        EXPECT_NE(menu, nullptr);
        // The EXPECT above does not stop the function, so the condition checks the pointer again
        // before using it. ASSERT cannot be used here, because it returns without a value.
        EXPECT_TRUE(WaitFor([&] { return menu && menu->SelectedCar(); }));
        return *menu;
    }
    // Does nothing unless the variable is set, so an ordinary run writes no pictures.
    static void Keep(const std::string& name) {
        if (const char* folder = std::getenv("VELMORA_RENDER_OUTPUT")) {
            EXPECT_TRUE(Engine::Graphics::SaveScreenshot(std::filesystem::path(folder) / (name + ".png")));
        }
    }
};

TEST_F(MainMenuSceneTest, TheSelectedCarStandsOnTheStandInFrontOfTheCamera) {
    StartFacade();
    MainMenuController& menu = LoadMenu();
    CarController* car = menu.SelectedCar();
    ASSERT_NE(car, nullptr);
    RunFrames(50);  // the car settles on its springs
    const Engine::Vector3 at = car->GetTransform().Position();
    EXPECT_NEAR(at.x, 0, 0.05f);
    EXPECT_NEAR(at.z, 0, 0.05f);
    EXPECT_GT(at.y, 0.1f) << "on the stand, not through the floor";
    EXPECT_LT(at.y, 0.8f);
    Engine::Camera* camera = Engine::FindObjectOfType<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const Engine::Vector3 toCar = at - camera->GetTransform().Position();
    const Engine::Vector3 forward = camera->GetTransform().Rotation() * Engine::Vector3::Forward();
    // Both vectors have length 1, so the product is the cosine of the angle between them; above
    // 0.95 means within about 18 degrees of the view's centre.
    EXPECT_GT(Engine::Vector3::Dot(toCar.Normalized(), forward), 0.95f)
        << "the car is in the middle of the view";
}

// Pictures of the main menu, the series and the event windows at 16:9, 4:3 and 20:9.
TEST_F(MainMenuSceneTest, DrawsALitShowroomAndItsWindows) {
    struct Size {
        int width, height;
        const char* name;
    };
    StartFacade();
    Engine::Preferences::SetInt("diffculty", 2);
    for (const Size& size : {Size{1280, 720, "16x9"}, Size{1024, 768, "4x3"}, Size{1600, 720, "20x9"}}) {
        SCOPED_TRACE(size.name);
        // Drawing is shut down before each new window, since it has to be set up again for a
        // window of another size.
        Engine::Graphics::Shutdown();
        Engine::WindowSettings settings;
        settings.width = size.width;
        settings.height = size.height;
        settings.offscreen = true;
        std::string error;
        Engine::Graphics::SetOutputSize(size.width, size.height);
        // Drawing is only set up if the window opened. A machine that can do neither skips the
        // test, with the reason in the message, and does not fail it.
        if (!Engine::Window::Open(settings, &error) ||
            !Engine::Graphics::Initialize(Engine::GraphicsBackend::OpenGL, &error))
            GTEST_SKIP() << "no drawing context: " << error;
        LoadMenu();
        Frames(40);
        Keep(std::string("main-menu-") + size.name);
        // Each key press opens the next window from the one just pictured, so the order of the
        // steps matters; the frames after it let the window appear before the picture is taken.
        Tap("enter");  // one player
        Frames(40);
        Keep(std::string("series-") + size.name);
        Tap("enter");
        Frames(40);
        Keep(std::string("events-") + size.name);
        // Drawing ends before the window it draws into is closed.
        Engine::Graphics::Shutdown();
        Engine::Window::Close();
    }
    // Leaves the backend that draws nothing in place, so that what runs next needs no window.
    ASSERT_TRUE(Engine::Graphics::Initialize(Engine::GraphicsBackend::Null));
}

}  // namespace
