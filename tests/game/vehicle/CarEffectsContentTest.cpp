// The shipped cars' effects as a race sees them: a damaged engine smokes, a backfire flashes at the
// exhaust and the boost flame burns behind the car. With a drawing context the scene is also drawn, and
// with VELMORA_RENDER_OUTPUT set to a folder the picture is kept there.

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SceneFiles.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/Balance/TrackDescription.h"
#include "game/race/GameController.h"
#include "game/race/WorldLoading.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/vehicle/damage/DamageableObject.h"
#include "game/vehicle/particles/VehicleVFX.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Engine::Vector3;
using namespace Tarvik;

// Follows the link of the running program and climbs two folders, so a program at /build/bin/tests
// gives /build/content. If the link can't be read, the error code takes the failure instead of an
// exception, and the result is the relative path "content".
std::filesystem::path BuiltContent() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return program.parent_path().parent_path() / "content";
}

// Both pedals down and the boost held: the car stands with its engine under load.
class HoldBoost : public Engine::Component, public ICarControl {
    ENGINE_COMPONENT(HoldBoost)

public:
    float Acceleration() const override { return 1; }
    float BrakeReverse() const override { return 1; }
    float Horizontal() const override { return 0; }
    bool HandBrake() const override { return true; }
    bool Boost() const override { return true; }
    template <class F>
    void Fields(F&) {}
};

class CarEffectsContentTest : public Testing::RenderTest {
protected:
    // The component and balance types are registered before the balance is loaded, and the cache
    // is emptied before the content root moves to the built folder. A balance that fails to load
    // ends the set-up with its error text, and the test body is then not run.
    void SetUp() override {
        RenderTest::SetUp();
        Engine::Physics::RegisterComponentTypes();
        RegisterVehicleTypes();
        Engine::SceneFiles::Register();
        GameBalance::RegisterBalanceTypes();
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(BuiltContent());
        B::Reset();
        std::string error;
        ASSERT_TRUE(B::TryLoad(error)) << error;
    }
    // Undoes the process-wide state the test changed: the selected track, the balance, the asset
    // cache and the content root, which goes back to the fixture's own folder. The base tear-down
    // comes last.
    void TearDown() override {
        WorldLoading::SelectedTrack.reset();
        B::Reset();
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(ContentDir());
        RenderTest::TearDown();
    }

    // A race car of the shipped content standing on a plain ground.
    CarController* RaceCar(const std::string& name) {
        Engine::Physics::Reset();
        Engine::GameObject::Create("Race").AddComponent<GameController>();
        // A car without a description or without technical parts gives null, as does a prefab that
        // fails to load. The caller has to check the result before using it.
        const auto description = B::GameSettings().GetDescription(name);
        if (!description || !description->TechnicalParts)
            return nullptr;
        auto track = std::make_shared<TrackDescription>();
        // The race takes the first vehicle type the car's own parts list, so the track and the
        // parts agree. The list must not be empty, as front() is taken without a check.
        track->VehicleType = description->TechnicalParts->GetCarTypes().front();
        TrackData entry;
        entry.Track = track;
        WorldLoading::SelectedTrack = entry;
        Engine::GameObject& ground = Engine::GameObject::Create("Ground");
        // The collider's top lies at y = 0, from -0.5 + 1/2. The drawn road below ends at the same
        // height, from -0.05 + 0.1/2, so the car stands on what is seen.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().SetSize({100, 1, 100});
        auto grey = std::make_shared<Engine::Material>(Engine::ShaderKind::Standard);
        grey->SetColor("_BaseColor", {0.35f, 0.36f, 0.38f, 1});
        AddBox("Road", {0, -0.05f, 0}, {60, 0.1f, 60}).SetSharedMaterial(grey);
        std::string error;
        const auto prefab =
            Engine::Assets::Load<Engine::ObjectTemplate>("Prefabs/Cars/" + name + ".object", &error);
        if (!prefab)
            return nullptr;
        // The copy starts 5 cm above the ground with no rotation, facing along +z. The camera
        // offset in the test relies on that heading.
        Engine::GameObject& copy =
            Engine::Instantiate(prefab->Root(), Vector3(0, 0.05f, 0), Engine::Quaternion());
        auto* car = copy.GetComponent<CarController>();
        if (car)
            car->InitParts();
        return car;
    }
};

TEST_F(CarEffectsContentTest, ADamagedEngineSmokesBackfiresFlashAndBoostBurns) {
    std::string why;
    const bool drawing = StartDrawing(1280, 720, why);
    CarController* car = RaceCar("Kitsura");
    ASSERT_TRUE(car);
    RunFrames(5);
    auto* vfx = car->GetGameObject().GetComponentInChildren<CarVFX>(true);
    ASSERT_TRUE(vfx);
    ASSERT_TRUE(vfx->Enabled()) << "a race car's effects run";
    DamageableObject* engine = car->EngineDamageableObject.Get();
    ASSERT_TRUE(engine);
    // The field is written directly, so the health action is called by hand to tell its listeners.
    // A share of 0.2 lies under both the 50 and the 25 mark, and the checks expect smoke from
    // those two systems while the 75 one is inactive.
    engine->HealthPercent = 0.2f;
    engine->OnChangeHealthAction(-80.0f);
    for (int i = 0; i < 4; ++i) {
        car->BackFireAction();
        RunFrames(2);
    }
    // The car is already set up here, so the charges left are filled by hand as well as the
    // settings. Five seconds a charge outlasts the 1.2 s run below, so the flame is still burning
    // when it is counted.
    car->Boost.BoostCount = 3;
    car->Boost.BoostDuration = 5;
    car->BoostCount = 3;
    car->SetCarControl(&car->GetGameObject().AddComponent<HoldBoost>());
    RunFrames(60);  // 1.2 s: the smoke rises, the flame burns
    EXPECT_GT(vfx->EngineHealth50Particles->ParticleCount(), 10);
    EXPECT_GT(vfx->EngineHealth25Particles->ParticleCount(), 10);
    EXPECT_FALSE(vfx->EngineHealth75Particles->GetGameObject().ActiveSelf());
    int flame = 0;
    for (const auto& boost : vfx->BoostParticles)
        flame += boost->ParticleCount();
    EXPECT_GT(flame, 2) << "the boost flame, one particle per system each update";

    if (!drawing)
        return;  // nothing to draw with
    // A backfire in the picture, and the car seen from behind and above, the sun over the left shoulder.
    car->BackFireAction();
    RunFrames(2);
    Engine::GameObject& sun = Engine::GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Engine::Quaternion::Euler(45, 30, 0));
    sun.AddComponent<Engine::Light>().SetIntensity(1.2f);
    // The offset is in world axes: 3.2 to the left, 2.2 up and 6.5 behind a car facing +z. The
    // camera aims 0.8 above the car's origin, which makes the view direction (3.2, -1.4, 6.5).
    const Vector3 eye = car->GetTransform().Position() + Vector3{-3.2f, 2.2f, -6.5f};
    Engine::Camera& camera = AddCamera(eye);
    camera.GetTransform().SetRotation(
        Engine::Quaternion::LookRotation(car->GetTransform().Position() + Vector3{0, 0.8f, 0} - eye));
    camera.GetGameObject().SetTag("MainCamera");
    RunFrames(1);
    Engine::Graphics::Render();
    if (const char* folder = std::getenv("VELMORA_RENDER_OUTPUT")) {
        EXPECT_TRUE(Engine::Graphics::SaveScreenshot(std::filesystem::path(folder) / "car-effects.png"));
    }
    StopDrawing();
}

}  // namespace
