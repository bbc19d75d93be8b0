/*
 * Checks how a place on the ground is turned into the record that describes its surface. Static
 * lookups on GroundDetection go through the scene's instance, which maps each ground kind to a
 * configuration and falls back to a default one. Entities supply the kind: one for a whole object,
 * or one per cell of a terrain or splat mesh, where position leads to a cell, its texture number,
 * a kind and finally a record. Many checks compare shared pointers, so they prove that the very
 * same record comes back.
 */
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/ground/GroundDetection.h"
#include "game/vehicle/ground/MeshSplatGroundEntity.h"
#include "game/vehicle/ground/ObjectGroundEntity.h"
#include "game/vehicle/ground/TerrainGroundEntity.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Tarvik::GroundConfig;
using Tarvik::GroundDetection;
using Tarvik::GroundType;

// Fields other than kind and caption keep their defaults. Tests hold on to the returned pointer to
// recognise the record later.
std::shared_ptr<GroundConfig> Config(GroundType type, std::string caption = {}) {
    auto c = std::make_shared<GroundConfig>();
    c->GroundType = type;
    c->Caption = std::move(caption);
    return c;
}

// MakeDetection must come before lookups that are meant to find the scene's configurations.
class GroundSurfaces : public Testing::RenderTest {
protected:
    // A scene instance with the given configurations; the set-up runs as the component is created.
    GroundDetection& MakeDetection(std::vector<std::shared_ptr<GroundConfig>> configs,
                                   GroundType defaultType = GroundType::MainRoad) {
        GameObject& o = GameObject::Create("GroundDetection");
        // The dictionary of kinds is built on activation, so the list and the default kind are
        // assigned first.
        o.SetActive(false);
        auto& d = o.AddComponent<GroundDetection>();
        d.Configs = std::move(configs);
        d.DefaultGroundType = defaultType;
        o.SetActive(true);
        return d;
    }
};

TEST_F(GroundSurfaces, KindsMapToTheirConfigurationAndUnknownKindsToTheDefault) {
    const auto road = Config(GroundType::MainRoad, "road");
    const auto sand = Config(GroundType::Sand, "sand");
    const auto secondSand = Config(GroundType::Sand, "second sand");
    // Capturing starts before the instance is made, because the duplicate is reported during its
    // set-up.
    Engine::LogCapture log;
    GroundDetection& d = MakeDetection({road, sand, secondSand});

    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Has duplicate type configs"), 1);
    EXPECT_EQ(d.ConfigsDict.size(), 2u);
    EXPECT_EQ(GroundDetection::GetGroundConfig(GroundType::Sand), sand);  // the first stays
    // Rock has no configuration here, so the default kind's record answers.
    EXPECT_EQ(GroundDetection::GetGroundConfig(GroundType::Rock), road);
    EXPECT_EQ(GroundDetection::GetDefaultGroundConfig(), road);
    EXPECT_EQ(d.DefaultGroundConfig, road);
}

// The default kind is MainRoad but the list has just Sand. Lookups must still return a record, the
// same one each time and with default values, not null.
TEST_F(GroundSurfaces, ConfigurationsWithoutTheDefaultKindStillAnswerWithOneRecord) {
    MakeDetection({Config(GroundType::Sand)});
    const auto a = GroundDetection::GetGroundConfig(GroundType::Rock);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, GroundDetection::GetDefaultGroundConfig());
    EXPECT_EQ(a->RoadTiresMod, GroundConfig::ColliderModificator{});
}

TEST_F(GroundSurfaces, WithoutSceneInstanceEveryLookupLogsAndSharesOneDefault) {
    Engine::LogCapture log;
    const auto first = GroundDetection::GetDefaultGroundConfig();
    const auto second = GroundDetection::GetGroundConfig(GroundType::Sand);
    const auto third = GroundDetection::GetDefaultGroundConfig();
    GameObject& ground = GameObject::Create("Ground");
    // The object does carry an entity, yet the lookup below answers null because there is no
    // instance to search through.
    ground.AddComponent<Tarvik::ObjectGroundEntity>().GroundType = GroundType::Sand;

    EXPECT_EQ(GroundDetection::GetGroundEntity(ground), nullptr);
    // Three configuration lookups and one entity lookup, each with its own error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Scene without GroundDetection"), 4);
    ASSERT_NE(first, nullptr);
    // One record, so the tyre sound keeps one emitter rather than a new one per lookup.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, third);
    EXPECT_EQ(first->RoadTiresMod.WheelDampingRate, 0.25f);
    EXPECT_EQ(first->OffRoadTiresMod.ForwardWheelStiffness, 1);
}

TEST_F(GroundSurfaces, EntitiesAreFoundInParentsAndCachedPerObjectAlsoWhenAbsent) {
    const auto sand = Config(GroundType::Sand);
    GroundDetection& d = MakeDetection({Config(GroundType::MainRoad), sand});

    GameObject& terrain = GameObject::Create("Terrain");
    auto& entity = terrain.AddComponent<Tarvik::ObjectGroundEntity>();
    entity.GroundType = GroundType::Sand;
    GameObject& child = GameObject::Create("TerrainCollider");
    // The entity sits on the parent, so looking up the child has to climb the hierarchy.
    child.GetTransform().SetParent(&terrain.GetTransform());
    GameObject& plain = GameObject::Create("Plain");

    EXPECT_EQ(GroundDetection::GetGroundEntity(child), &entity);
    // The entry is stored under the child's id, the object that was asked for, not under the
    // parent that holds the entity.
    EXPECT_EQ(d.GroundsDictionary.at(child.Id()).Get(), &entity);
    EXPECT_EQ(entity.GetGroundConfig({}), sand);

    EXPECT_EQ(GroundDetection::GetGroundEntity(plain), nullptr);
    // A failed search is stored too, as an empty entry, so the hierarchy is not searched again for
    // this object.
    EXPECT_TRUE(d.GroundsDictionary.contains(plain.Id()));
    // Searched once: an entity added later is not seen on this object.
    plain.AddComponent<Tarvik::ObjectGroundEntity>();
    EXPECT_EQ(GroundDetection::GetGroundEntity(plain), nullptr);

    // A new object never answers from a destroyed object's entry.
    Engine::DestroyImmediate(&child);
    GameObject& next = GameObject::Create("Next");
    EXPECT_EQ(GroundDetection::GetGroundEntity(next), nullptr);
}

// Levels up to 2 use the low material here and 3 the high one, for idle and slip particles alike.
TEST_F(GroundSurfaces, EffectsQualityChoosesTheParticleMaterial) {
    auto low = std::make_shared<Engine::Material>();
    auto high = std::make_shared<Engine::Material>();
    GameObject& idle = GameObject::Create("Idle");
    auto& idleRenderer = idle.AddComponent<Engine::MeshRenderer>();
    GameObject& slip = GameObject::Create("Slip");
    auto& slipRenderer = slip.AddComponent<Engine::MeshRenderer>();
    auto dust = Config(GroundType::Dust);
    dust->IdleParticles = &idle;
    dust->SlipParticles = &slip;
    GroundDetection& d = MakeDetection({Config(GroundType::MainRoad), dust});
    d.MaterialLowQuality = low;
    d.MaterialHightQuality = high;

    d.ApplyEffectsQuality(2);
    EXPECT_EQ(idleRenderer.SharedMaterial(), low);
    EXPECT_EQ(slipRenderer.SharedMaterial(), low);
    d.ApplyEffectsQuality(3);
    EXPECT_EQ(idleRenderer.SharedMaterial(), high);
    EXPECT_EQ(slipRenderer.SharedMaterial(), high);

    // Level 0 would need just the low material, which is still set, but with one of the two
    // missing the renderers keep what they have.
    d.MaterialHightQuality = nullptr;
    d.ApplyEffectsQuality(0);
    EXPECT_EQ(idleRenderer.SharedMaterial(), high);
}

// The records are kept as members for comparing. Rock is left out on purpose of these three, so a
// lookup for it would give the road record.
class TerrainSurfaces : public GroundSurfaces {
protected:
    void SetUp() override {
        GroundSurfaces::SetUp();
        road_ = Config(GroundType::MainRoad);
        sand_ = Config(GroundType::Sand);
        dirt_ = Config(GroundType::Dirt);
        MakeDetection({road_, sand_, dirt_});
    }
    std::shared_ptr<GroundConfig> road_, sand_, dirt_;
};

// The grid has 256 by 256 cells over 100 m, stored with x as the row: x = 50 gives 128, z = 10
// gives 25.6, cut to 25, so the cell is 128 * 256 + 25. Its texture 2 leads to the first row with
// that number, sand; the later row for 2 is reported and ignored.
TEST_F(TerrainSurfaces, TerrainCellsMapThroughTheirTextureRows) {
    GameObject& o = GameObject::Create("Terrain");
    o.SetActive(false);
    auto& t = o.AddComponent<Tarvik::TerrainGroundEntity>();
    t.TerrainPos = {0, 0, 0};
    t.TerrainSize = {100, 20, 100};
    t.TerrainWidth = t.TerrainHeight = 256;
    t.DefaultType = GroundType::Dirt;
    t.DominateTextures.assign(256 * 256, 0);
    t.DominateTextures[128 * 256 + 25] = 2;
    t.DominateTextures[0] = 9;  // a texture without a row
    t.GroundConfigs = {
        {"grass", 0, GroundType::MainRoad}, {"sand", 2, GroundType::Sand}, {"again", 2, GroundType::Rock}};
    Engine::LogCapture log;
    o.SetActive(true);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "[TerrainGroundDetection.GroundConfigs] The value [2] is already in the dictionary"),
              1);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // x = 51 falls in row 130, whose texture 0 is road. x = -1 gives -2.56, cut to -2, and 100 m
    // gives 256, one past the last cell; both are off the grid and take the default kind, dirt.
    // NaN and 1e30 do the same, as converting them to an integer would be undefined.
    const struct {
        Vector3 at;
        std::shared_ptr<GroundConfig> expected;
    } cases[] = {
        {{50, 3, 10}, sand_},  // xi 128, zi 25: cell 128 * 256 + 25
        {{50.3f, 0, 10.05f}, sand_}, {{51, 0, 10}, road_},  {{0.1f, 0, 0.1f}, dirt_},  // texture 9 has no row
        {{-0.1f, 0, 10}, road_},  // truncation towards zero keeps -0.1 m in cell 0
        {{-1, 0, 10}, dirt_},     // off the grid
        {{50, 0, 100}, dirt_},       {{100, 0, 50}, dirt_}, {{nan, 0, 10}, dirt_},    {{1e30f, 0, 10}, dirt_},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.GetGroundConfig(c.at)->GroundType, c.expected->GroundType) << c.at.x << ", " << c.at.z;

    // A size of zero or NaN gives no usable cell, so the default kind answers at a spot that was
    // sand before.
    for (const Vector3 size : {Vector3(0, 0, 0), Vector3(nan, nan, nan)}) {
        t.TerrainSize = size;
        EXPECT_EQ(t.GetGroundConfig({50, 3, 10}), dirt_);
    }
}

TEST_F(TerrainSurfaces, SplatMeshCellsMapFromTheirCorner) {
    GameObject& o = GameObject::Create("Track");
    o.SetActive(false);
    auto& m = o.AddComponent<Tarvik::MeshSplatGroundEntity>();
    m.StartPos = {-10, 0, -10};
    m.PixelAspect = 0.5f;  // two metres a cell
    m.TextureSize = 10;
    m.DefaultType = GroundType::Dirt;
    // One entry for each of the 10 by 10 cells.
    m.DominateTextures.assign(100, 1);
    m.DominateTextures[3 * 10 + 7] = 4;
    m.GroundConfigs = {{"asphalt", 1, GroundType::MainRoad}, {"sand", 4, GroundType::Sand}};
    o.SetActive(true);

    EXPECT_EQ(m.GetGroundConfig({-3.5f, 5, 4.9f}), sand_);  // xi 3, zi 7
    EXPECT_EQ(m.GetGroundConfig({-10, 0, -10}), road_);
    EXPECT_EQ(m.GetGroundConfig({10, 0, 0}), dirt_);  // xi 10: one past the row
    EXPECT_EQ(m.GetGroundConfig({-12, 0, 0}), dirt_);
    // An infinite scale sends the cell number to infinity, which must count as off the grid.
    m.PixelAspect = std::numeric_limits<float>::infinity();
    EXPECT_EQ(m.GetGroundConfig({0, 0, 0}), dirt_);
}

// The period falls in a straight line from 0.25 at standstill to 0.05 at speed 40, so 20 gives
// 0.15, and 80 stays at 0.05. A MaxSpeed of 0 leaves no range to divide by and keeps the
// standstill period.
TEST(GroundForceFeedback, PeriodRunsFromStandstillToMaxSpeed) {
    GroundConfig::ForceFeedbackPereodicConfig c{1, 0.05f, 0.25f, 40};
    EXPECT_FLOAT_EQ(c.Period(0), 0.25f);
    EXPECT_FLOAT_EQ(c.Period(20), 0.15f);
    EXPECT_FLOAT_EQ(c.Period(80), 0.05f);
    c.MaxSpeed = 0;
    EXPECT_FLOAT_EQ(c.Period(20), 0.25f);
}

}  // namespace
