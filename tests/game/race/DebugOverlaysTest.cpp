// The developer helpers: the overlay waits, without a word in the log, until player 1's car has a driver and
// then shows the car and its inputs; the recolouring finds a material by part of its name; the cheat panel
// and the car spawner remove themselves. The debug test ground carries all four, as the game would load it.

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiTypes.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/input/RegisterInputTypes.h"
#include "game/race/DebugOverlays.h"
#include "game/race/GameController.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/race/TestGroundSpawner.h"
#include "game/race/WorldLoading.h"
#include "game/ui/UiTypes.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/VehicleTypes.h"
#include "tests/game/race/RaceContentFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using Engine::Color;
using Engine::GameObject;
using namespace Tarvik;

std::shared_ptr<Engine::Material> Named(const std::string& name) {
    auto m = std::make_shared<Engine::Material>();
    m->SetName(name);
    return m;
}

// A driver whose pedals and wheel the test sets.
class FakeDriver : public Engine::Component, public ICarControl {
    ENGINE_COMPONENT(FakeDriver)
public:
    float acceleration = 0, brake = 0, horizontal = 0;
    bool handBrake = false;
    float Acceleration() const override { return acceleration; }
    float BrakeReverse() const override { return brake; }
    float Horizontal() const override { return horizontal; }
    bool HandBrake() const override { return handBrake; }
    bool Boost() const override { return false; }
    template <class F>
    void Fields(F&) {}
};

class DebugMaterialTest : public Testing::RuntimeTest {};

TEST_F(DebugMaterialTest, RecoloursTheFirstSlotWhoseNameHoldsTheTargetsAndMayReplaceIt) {
    GameObject& root = GameObject::Create("Tree");
    root.SetActive(false);
    auto& tint = root.AddComponent<DebugChangeMaterialAndColor>();
    tint.TargetMaterial = Named("Leaves");
    tint.Color = {0.9f, 0.4f, 0.1f, 1};
    // An empty slot and a bark before the matching leaves; a second leaf slot after; a child without any.
    auto& crown = root.AddComponent<Engine::MeshRenderer>();
    const auto bark = Named("Bark"), leaves = Named("Tree_Leaves_Big"), more = Named("Leaves");
    crown.SetSharedMaterials({nullptr, bark, leaves, more});
    GameObject& child = GameObject::Create("Trunk");
    child.GetTransform().SetParent(&root.GetTransform(), false);
    auto& trunk = child.AddComponent<Engine::MeshRenderer>();
    trunk.SetSharedMaterials({bark});
    root.SetActive(true);
    RunFrames(1);

    const int baseColor = Engine::Shader::PropertyToID("_BaseColor");
    const auto& slots = crown.SharedMaterials();
    EXPECT_EQ(slots[2]->GetColor("_BaseColor"), tint.Color) << "the part-name match";
    EXPECT_FALSE(slots[1]->Properties().Has(baseColor));
    EXPECT_FALSE(slots[3]->Properties().Has(baseColor)) << "only the first match";
    EXPECT_FALSE(leaves->Properties().Has(baseColor)) << "the shared material stays as it was";
    EXPECT_EQ(trunk.SharedMaterials()[0], bark) << "no match: untouched";

    // With a new material it takes the slot, recoloured on the renderer's own copy.
    GameObject& other = GameObject::Create("Other");
    other.SetActive(false);
    auto& swap = other.AddComponent<DebugChangeMaterialAndColor>();
    swap.TargetMaterial = Named("Leaves");
    swap.NewMaterial = Named("Autumn");
    swap.NewMaterial->SetFloat("_Smoothness", 0.77f);
    auto& r = other.AddComponent<Engine::MeshRenderer>();
    r.SetSharedMaterials({bark, more});
    other.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(r.SharedMaterials()[0]->Name(), "Bark");
    EXPECT_EQ(r.SharedMaterials()[1]->Name(), "Autumn");
    EXPECT_EQ(r.SharedMaterials()[1]->GetFloat("_Smoothness"), 0.77f);
    EXPECT_EQ(r.SharedMaterials()[1]->GetColor("_BaseColor"), Color::White());
    EXPECT_FALSE(swap.NewMaterial->Properties().Has(baseColor));
}

TEST(DebugCanvasText, TwoDecimalsAndInputColours) {
    EXPECT_EQ(DebugCanvas::TwoDecimals(0), "0.00");
    EXPECT_EQ(DebugCanvas::TwoDecimals(-0.001f), "0.00");
    EXPECT_EQ(DebugCanvas::TwoDecimals(12.345f), "12.35");
    EXPECT_EQ(DebugCanvas::TwoDecimals(-0.5f), "-0.50");
    EXPECT_EQ(DebugCanvas::InputColor(false), Color::White());
    EXPECT_EQ(DebugCanvas::InputColor(true), (Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}));
}

// The debug test ground as the game loads it, with its content.
class DebugGroundTest : public Testing::RaceContentTest {
protected:
    void SetUp() override {
        RaceContentTest::SetUp();
        // The test places the car itself.
        loaded_ = Engine::SceneManager::SceneLoaded().Add([](Engine::Scene&) {
            for (auto* spawner : Engine::FindObjectsOfType<TestGroundSpawner>(true))
                Engine::DestroyImmediate(&spawner->GetGameObject());
        });
    }
    void TearDown() override {
        Engine::SceneManager::SceneLoaded().Remove(loaded_);
        RaceContentTest::TearDown();
    }
    static std::string Text(const char* label) {
        GameObject* o = Engine::FindGameObject(label);
        return o ? o->GetComponent<Engine::TextLabel>()->Text() : "(gone)";
    }
    Engine::EventToken loaded_;
};

TEST_F(DebugGroundTest, OverlayWaitsForTheDriverThenShowsTheCarAndPanelsAreGone) {
    auto noErrors = [](const Engine::LogCapture& log) {
        for (const auto& [level, message] : log.Messages())
            EXPECT_LT(level, Engine::LogLevel::Error) << message;
    };
    auto log = std::make_unique<Engine::LogCapture>();
    Engine::SceneManager::LoadScene("Scenes/DebugTestGround.scene");
    RunFrames(3);
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(Engine::FindGameObject("CheatPanel"), nullptr) << "the cheat panel removed itself";
    EXPECT_EQ(Engine::FindGameObject("CheatButton"), nullptr);
    EXPECT_EQ(Engine::FindGameObject("AIDebugSpawner"), nullptr) << "and the spawner";
    GameObject* tree = Engine::FindGameObject("AutumnTree");
    ASSERT_NE(tree, nullptr);
    int recoloured = 0;
    for (auto* r : tree->GetComponentsInChildren<Engine::MeshRenderer>()) {
        for (const auto& m : r->SharedMaterials())
            recoloured += m && m->GetColor("_BaseColor") == Color{0.95f, 0.45f, 0.12f, 1} ? 1 : 0;
    }
    EXPECT_EQ(recoloured, 1) << "the leaves, not the bark";

    // No car yet, then a car without a driver: the overlay waits and shows nothing.
    const auto* canvas = Engine::FindObjectOfType<DebugCanvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(Text("FPSText"), "");
    noErrors(*log);
    std::string error;
    CarController* car = TestGroundSpawner::SpawnCar(CarConfig("Strivane"), {0, 0.5f, -690},
                                                     Engine::Quaternion::Identity(), error);
    ASSERT_NE(car, nullptr) << error;
    car->SetCarControl(nullptr);
    GameController::Instance()->Player1Car = car;
    log = std::make_unique<Engine::LogCapture>();  // the car's set-up aside
    RunFrames(5);
    EXPECT_FALSE(canvas->Car);
    EXPECT_EQ(Text("FPSText"), "");
    EXPECT_EQ(Text("VerticalInput"), "");

    // A driver: the labels follow its inputs; the vertical one is throttle less brake.
    GameObject& seat = GameObject::Create("Driver");
    auto& driver = seat.AddComponent<FakeDriver>();
    driver.acceleration = 0.75f;
    driver.brake = 0.25f;
    driver.horizontal = -0.3f;
    car->SetCarControl(&driver);
    RunFrames(2);
    EXPECT_TRUE(canvas->Car);
    EXPECT_EQ(Text("FPSText"), "0");
    EXPECT_EQ(Text("VerticalInput"), "0.50");
    EXPECT_EQ(Text("HorizontalInput"), "-0.30");
    EXPECT_EQ(Text("HandBrake"), "False");
    EXPECT_EQ(Text("VelocityAngle"), "0.00") << "at rest";
    auto colour = [](const char* label) {
        return Engine::FindGameObject(label)->GetComponent<Engine::TextLabel>()->Color();
    };
    EXPECT_EQ(colour("VerticalInput"), DebugCanvas::InputColor(true));
    EXPECT_EQ(colour("HandBrake"), Color::White());
    driver.acceleration = driver.brake = 0;
    driver.handBrake = true;
    RunFrames(1);
    EXPECT_EQ(Text("VerticalInput"), "0.00");
    EXPECT_EQ(colour("VerticalInput"), Color::White());
    EXPECT_EQ(Text("HandBrake"), "True");
    EXPECT_EQ(colour("HandBrake"), DebugCanvas::InputColor(true));
    // A second of frames later the frame rate shows: 50 frames of 0.02 s.
    RunFrames(60);
    EXPECT_NE(Text("FPSText"), "0");
    noErrors(*log);
}

}  // namespace
