// The shipped main-menu scene: it loads, puts the selected car on the stand in front of the camera, and,
// with a drawing context, draws a lit showroom (kept in VELMORA_RENDER_OUTPUT when set, to be looked at).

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

class MainMenuSceneTest : public Testing::MenuTest {
protected:
    // Loads the scene and waits for the selected car.
    MainMenuController& LoadMenu() {
        Engine::Operation<bool> load = Engine::SceneManager::LoadScene("Scenes/MainMenu.scene");
        EXPECT_TRUE(WaitFor([&] { return load.IsDone(); }));
        EXPECT_TRUE(load.Succeeded());
        MainMenuController* menu = MainMenuController::Instance();
        EXPECT_NE(menu, nullptr);
        EXPECT_TRUE(WaitFor([&] { return menu && menu->SelectedCar(); }));
        return *menu;
    }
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
    EXPECT_GT(Engine::Vector3::Dot(toCar.Normalized(), forward), 0.95f)
        << "the car is in the middle of the view";
}

TEST_F(MainMenuSceneTest, DrawsALitShowroom) {
    Engine::Graphics::Shutdown();
    Engine::WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.offscreen = true;
    std::string error;
    if (!Engine::Window::Open(settings, &error) ||
        !Engine::Graphics::Initialize(Engine::GraphicsBackend::OpenGL, &error))
        GTEST_SKIP() << "no drawing context: " << error;
    StartFacade();
    LoadMenu();
    RunFrames(60);
    Keep("main-menu");
    Engine::Graphics::Shutdown();
    Engine::Window::Close();
    ASSERT_TRUE(Engine::Graphics::Initialize(Engine::GraphicsBackend::Null));
}

}  // namespace
