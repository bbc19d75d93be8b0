// The shipped car prefabs against the models the build bakes and the balance: each car is copied as the
// game copies it, set up with its defaults, and its rig is checked.

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SceneFiles.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/Balance/CarTuningSettings.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/Balance/TrackDescription.h"
#include "game/race/GameController.h"
#include "game/race/WorldLoading.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/damage/GlassDO.h"
#include "game/vehicle/lights/LightObject.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

using Engine::Vector3;
using namespace Tarvik;

// The build's content folder beside the test program: the authored files and what the baker made.
std::filesystem::path BuiltContent() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return program.parent_path().parent_path() / "content";
}

// The wheel centres at rest that the car's bake source gives, in FL, FR, RL, RR order.
std::vector<Vector3> BakedWheelCentres(const std::string& car) {
    std::ifstream file(std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "Bake" / "Cars" /
                       (car + ".json"));
    const auto source = nlohmann::json::parse(file, nullptr, false);
    std::vector<Vector3> centres;
    if (source.is_discarded()) {
        return centres;
    }
    for (const char* name : {"FL", "FR", "RL", "RR"}) {
        const auto& c = source["wheels"][name];
        centres.push_back({c[0].get<float>(), c[1].get<float>(), c[2].get<float>()});
    }
    return centres;
}

class CarPrefabTest : public Testing::RenderTest, public ::testing::WithParamInterface<const char*> {
protected:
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
        // The showroom sets a car up with every part of its list.
        WorldLoading::MainMenuActiveOrInLoad = true;
    }
    void TearDown() override {
        WorldLoading::MainMenuActiveOrInLoad = false;
        WorldLoading::SelectedTrack.reset();
        Engine::SceneManager::SetSceneFileLoader({});
        B::Reset();
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(ContentDir());
        RenderTest::TearDown();
    }
};

TEST_P(CarPrefabTest, CopiesSetUpWithTheirDefaultsHaveTheWholeRig) {
    const std::string name = GetParam();
    std::string error;
    const auto prefab =
        Engine::Assets::Load<Engine::ObjectTemplate>("Prefabs/Cars/" + name + ".object", &error);
    ASSERT_TRUE(prefab) << error << " (is the content built?)";
    Engine::GameObject& copy = Engine::Instantiate(prefab->Root());
    auto* car = copy.GetComponent<CarController>();
    ASSERT_TRUE(car);
    const auto description = car->CarDescription();
    ASSERT_TRUE(description) << "no car description matches " << copy.Name();
    EXPECT_EQ(description->CarName, name);
    EXPECT_EQ(description->CarPrefab.Asset(), "Prefabs/Cars/" + name + ".object");

    Engine::LogCapture log;
    car->InitParts();
    RunFrames(10);  // the wheel model arrives
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0)
        << (log.Messages().empty() ? "" : log.Messages()[0].second);

    // Body kits: one per body of the description, each painting renderers that exist, brake lamps first.
    ASSERT_EQ(car->BodyParts.size(), description->Bodies.size());
    for (const auto& kit : car->BodyParts) {
        ASSERT_TRUE(kit);
        ASSERT_FALSE(kit->RendererForChangeColor.empty());
        for (const auto& renderer : kit->RendererForChangeColor) {
            EXPECT_TRUE(renderer) << kit->GetGameObject().Name();
        }
        EXPECT_EQ(kit->RendererForChangeColor[0]->GetGameObject().Name(), "Body_LOD0");
        // A pair each of headlamps, brake lamps and reverse lamps, each lamp with a lens to light.
        std::map<CarLightType, int> lamps;
        for (const LightObject* lamp : kit->GetGameObject().GetComponentsInChildren<LightObject>(true)) {
            lamps[lamp->CarLightType]++;
            EXPECT_TRUE(lamp->OnLightMaterial) << lamp->GetGameObject().Name();
            EXPECT_TRUE(lamp->GetGameObject().GetComponent<Engine::Renderer>())
                << lamp->GetGameObject().Name();
        }
        EXPECT_EQ(lamps, (std::map<CarLightType, int>{
                             {CarLightType::Main, 2}, {CarLightType::Brake, 2}, {CarLightType::Reverse, 2}}))
            << kit->GetGameObject().Name();
        // The cabin seen through the glass is drawn with the finest body only, once, and throws no shadow.
        const auto& kitTransform = kit->GetGameObject().GetTransform();
        const auto* group = kitTransform.Find("Body")->GetGameObject().GetComponent<Engine::LODGroup>();
        ASSERT_TRUE(group);
        const auto& levels = group->GetLODs();
        for (const char* part : {"Interior", "Dashboard", "Dashboard/SpeedArrow", "SteerWheel"}) {
            const auto* found = kitTransform.Find(part);
            ASSERT_TRUE(found) << part;
            const auto* r = found->GetGameObject().GetComponent<Engine::Renderer>();
            ASSERT_TRUE(r) << part;
            for (size_t level = 0; level < levels.size(); ++level) {
                EXPECT_EQ(std::count(levels[level].renderers.begin(), levels[level].renderers.end(), r),
                          level == 0 ? 1 : 0)
                    << part << " at level " << level;
            }
            EXPECT_EQ(r->ShadowCasting(), Engine::ShadowCastingMode::Off) << part;
        }
        // Broken glass throws its shards.
        const GlassDO* glass =
            kit->GetGameObject().GetTransform().Find("Glass")->GetGameObject().GetComponent<GlassDO>();
        ASSERT_TRUE(glass);
        ASSERT_TRUE(glass->ShardsParticles) << kit->GetGameObject().Name();
        EXPECT_GT(glass->ShardsParticles->GetComponent<Engine::ParticleSystem>()->Burst, 0);
    }
    EXPECT_EQ(car->SelectedBody, car->BodyParts[0]);
    EXPECT_EQ(car->SelectedBody->RendererForChangeColor[0]->PropertyBlock().GetColor("_BaseColor"),
              description->DefaultColor.C.ToRGB());
    EXPECT_TRUE(car->RB);
    EXPECT_FLOAT_EQ(car->AwakeMass, description->Mass);
    EXPECT_TRUE(car->COM);
    EXPECT_TRUE(car->EngineDamageableObject);
    EXPECT_TRUE(car->SteerWheel);
    ASSERT_TRUE(car->CarLodGroup);
    EXPECT_EQ(car->CarLodGroup->LodCount(), 3);
    for (const auto& point : car->CarCameraPositions) {
        EXPECT_TRUE(point);
    }

    // Wheels: front left, front right, rear left, rear right, resting where the bake put the wheel centres.
    const auto centres = BakedWheelCentres(name);
    ASSERT_EQ(centres.size(), 4u);
    ASSERT_EQ(car->Wheels.size(), 4u);
    const char* order[] = {"FL", "FR", "RL", "RR"};
    for (size_t i = 0; i < 4; ++i) {
        const Wheel* wheel = car->Wheels[i].Get();
        ASSERT_TRUE(wheel);
        EXPECT_EQ(wheel->GetGameObject().Name(), order[i]);
        EXPECT_EQ(wheel->SteeringWheel, i < 2);
        EXPECT_EQ(wheel->HandBrakeWheel, i >= 2);
        const Engine::WheelCollider* collider = wheel->WheelCollider.Get();
        ASSERT_TRUE(collider);
        EXPECT_FLOAT_EQ(collider->Radius(), description->WheelsRadius);
        const float travel = collider->SuspensionDistance();
        const float rest = collider->SuspensionSpring().targetPosition;
        const Vector3 atRest =
            wheel->GetTransform().LocalPosition() + collider->Center() - Vector3(0, travel * (1 - rest), 0);
        EXPECT_NEAR(atRest.x, centres[i].x, 1e-4f) << order[i];
        EXPECT_NEAR(atRest.y, centres[i].y, 1e-4f) << order[i];
        EXPECT_NEAR(atRest.z, centres[i].z, 1e-4f) << order[i];
        // The view keeps three detail levels and now holds the default rim, painted in the wheel colour.
        ASSERT_TRUE(wheel->LODGroup) << order[i];
        EXPECT_EQ(wheel->LODGroup->LodCount(), 3);
        for (const auto& level : wheel->LODGroup->GetLODs()) {
            EXPECT_FALSE(level.renderers.empty()) << order[i];
        }
        const BodyCarPart* rim = wheel->BodyCarPart.Get();
        ASSERT_TRUE(rim) << order[i];
        ASSERT_EQ(rim->RendererForChangeColor.size(), 3u);
        EXPECT_EQ(rim->RendererForChangeColor[0]->PropertyBlock().GetColor("_BaseColor"),
                  description->DefaultWheelColor.C.ToRGB());
    }
    // The car does not touch the ground with its hull: the lowest collider point is above the wheels' bottom.
    for (const auto* box : copy.GetComponents<Engine::BoxCollider>()) {
        EXPECT_GT(box->Center().y - box->Size().y / 2, 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, CarPrefabTest,
                         ::testing::Values("Strivane", "Kitsura", "Oxbrun", "Pipwren", "Solvenza",
                                           "Tamberok"));

// On a race's flat ground: the car settles on its four wheels, level, with the hull clear of the ground.
TEST_P(CarPrefabTest, InARaceItStandsLevelOnItsWheels) {
    WorldLoading::MainMenuActiveOrInLoad = false;
    Engine::Physics::Reset();
    Engine::GameObject::Create("Race").AddComponent<GameController>();
    // The race is of a vehicle type the car has parts for (the suv has no race parts).
    const auto description = B::GameSettings().GetDescription(GetParam());
    ASSERT_TRUE(description && description->TechnicalParts);
    auto track = std::make_shared<TrackDescription>();
    track->VehicleType = description->TechnicalParts->GetCarTypes().front();
    TrackData entry;
    entry.Track = track;
    WorldLoading::SelectedTrack = entry;
    Engine::GameObject& ground = Engine::GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>().SetSize({100, 1, 100});

    std::string error;
    const auto prefab = Engine::Assets::Load<Engine::ObjectTemplate>(
        std::string("Prefabs/Cars/") + GetParam() + ".object", &error);
    ASSERT_TRUE(prefab) << error;
    Engine::GameObject& copy =
        Engine::Instantiate(prefab->Root(), Vector3(0, 0.05f, 0), Engine::Quaternion());
    auto* car = copy.GetComponent<CarController>();
    ASSERT_TRUE(car);
    {
        Engine::LogCapture log;
        car->InitParts();
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0)
            << (log.Messages().empty() ? "" : log.Messages()[0].second);
    }
    RunFrames(150);  // three seconds

    const Engine::Transform& t = copy.GetTransform();
    EXPECT_GT(t.Up().y, 0.998f);
    EXPECT_NEAR(t.Position().y, 0, 0.04f) << "rests about where the bake put the wheels";
    EXPECT_LT(car->RB->Velocity().Magnitude(), 0.05f);
    for (const auto& wheel : car->Wheels) {
        EXPECT_TRUE(wheel->IsGrounded()) << wheel->GetGameObject().Name();
    }
    for (const auto* box : copy.GetComponents<Engine::BoxCollider>()) {
        const Vector3 bottom = t.TransformPoint(box->Center() - Vector3(0, box->Size().y / 2, 0));
        EXPECT_GT(bottom.y, 0.15f);
    }
}

class WheelAndDecalContentTest : public CarPrefabTest {};

TEST_F(WheelAndDecalContentTest, EveryRimHubAndDecalPictureTheBalanceNamesLoads) {
    std::set<std::string> rims;
    for (const auto& car : B::GameSettings().AvailableCars) {
        for (const auto& wheel : car->GetAllWheels()) {
            rims.insert(wheel->AssetRef.Asset());
        }
    }
    ASSERT_EQ(rims.size(), 6u);
    for (const std::string& address : rims) {
        std::string error;
        const auto rim = Engine::Assets::Load<Engine::ObjectTemplate>(address, &error);
        ASSERT_TRUE(rim) << error;
        // The paint part lists the rim's three levels only, and the collider waits for the wheel to fall off.
        const auto* part = rim->Root().GetComponent<BodyCarPart>();
        ASSERT_TRUE(part) << address;
        ASSERT_EQ(part->RendererForChangeColor.size(), 3u) << address;
        for (int level = 0; level < 3; ++level) {
            ASSERT_TRUE(part->RendererForChangeColor[static_cast<size_t>(level)]) << address;
            EXPECT_EQ(part->RendererForChangeColor[static_cast<size_t>(level)]->GetGameObject().Name(),
                      "Rim_LOD" + std::to_string(level));
        }
        const auto* collider = rim->Root().GetComponent<Engine::MeshCollider>();
        ASSERT_TRUE(collider) << address;
        EXPECT_FALSE(collider->Enabled());
        EXPECT_TRUE(collider->Convex());
    }
    const auto& hub = B::CarTuningSettings().HubObject;
    std::string error;
    EXPECT_TRUE(Engine::Assets::Load<Engine::ObjectTemplate>(hub.Asset(), &error)) << error;

    for (const auto& decal : B::CarTuningSettings().CarDecals) {
        std::string why;
        EXPECT_TRUE(decal->DecalTexture.HasAsset()) << decal->Name();
        EXPECT_TRUE(Engine::Assets::Load<Engine::Texture2D>(decal->DecalTexture.Asset(), &why)) << why;
    }
}

}  // namespace
