/*
 * Exercises car parts that take damage, checking their health, the events they raise and how they
 * react to being killed. DamageableParts builds each part on an inactive object, fills its fields
 * and then activates it, so that the set-up works with those values. Listeners write changes and
 * deaths as text into one shared list, which lets a test compare content and order at once.
 * GlassParts builds on the same fixture and adds a renderer with two material slots and a shard
 * burst.
 */
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/damage/DamageableObject.h"
#include "game/vehicle/damage/DamageableObjectData.h"
#include "game/vehicle/damage/GlassDO.h"
#include "game/vehicle/damage/MoveableDO.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Tarvik::DamageableObject;

// Tests make their parts through MakePart and then compare the recorded events. The list belongs
// to the fixture, not to a part, so events of several parts in one test land in the same place.
class DamageableParts : public Testing::RenderTest {
protected:
    // A part whose events are written into `events`, set up with `health` as its full health.
    template <class T = DamageableObject>
    T& MakePart(float health, float maxDamage = std::numeric_limits<float>::infinity()) {
        GameObject& o = GameObject::Create("Part");
        // Health has to be in place before activation, because the set-up copies it into
        // InitHealth; a part made with 80 reports InitHealth 80.
        o.SetActive(false);
        T& part = o.template AddComponent<T>();
        part.Health = health;
        part.MaxDamage = maxDamage;
        o.SetActive(true);
        // The text reads part.Health at the moment of the call, so it shows whether the event came
        // before or after the health was written. Both numbers are cut to whole ones, so the cases
        // use whole hits.
        part.OnChangeHealthAction.Add([this, &part](float d) {
            events.push_back("change " + std::to_string(static_cast<int>(d)) + " at " +
                             std::to_string(static_cast<int>(part.Health)));
        });
        part.OnDeathAction.Add([this] { events.push_back("death"); });
        return part;
    }
    // Shared by the parts of a test; clear it before a step whose events are compared on their
    // own.
    std::vector<std::string> events;
};

TEST_F(DamageableParts, DamageIsClampedAndDeathHappensOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row starts at 100 health. A hit of 30 with a limit of 10 costs 10 and leaves 90. A hit
    // of 150 leaves -50, not 0, while the percentage stops at 0, and the following 20 raises
    // nothing because the part is dead. Negative and NaN hits, or a negative limit, cost 0 but
    // still raise a change event.
    const struct {
        float maxDamage;
        std::vector<float> hits;
        float health, percent;
        std::vector<std::string> events;
    } cases[] = {
        {std::numeric_limits<float>::infinity(), {30}, 70, 0.7f, {"change -30 at 70"}},
        {10, {30}, 90, 0.9f, {"change -10 at 90"}},
        {std::numeric_limits<float>::infinity(), {150, 20}, -50, 0, {"change -150 at -50", "death"}},
        {std::numeric_limits<float>::infinity(), {-20, nan}, 100, 1, {"change 0 at 100", "change 0 at 100"}},
        {-5, {30}, 100, 1, {"change 0 at 100"}},
    };
    for (const auto& c : cases) {
        events.clear();
        DamageableObject& part = MakePart(100, c.maxDamage);
        for (float hit : c.hits)
            part.SetDamage(hit);
        EXPECT_FLOAT_EQ(part.Health, c.health) << c.hits.front();
        EXPECT_FLOAT_EQ(part.HealthPercent, c.percent) << c.hits.front();
        EXPECT_EQ(events, c.events) << c.hits.front();
        EXPECT_EQ(part.IsDead(), c.health <= 0);
    }
}

// After a hit of 60 the part has 40 left. Kill reports -40 while Health still reads 40, whereas
// SetDamage reports after subtracting. The second Kill must add no event.
TEST_F(DamageableParts, KillRaisesTheChangeWhileHealthStillHoldsItsValue) {
    DamageableObject& part = MakePart(100);
    part.SetDamage(60);
    events.clear();
    part.Kill();
    part.Kill();
    EXPECT_EQ(events, (std::vector<std::string>{"change -40 at 40", "death"}));
    EXPECT_EQ(part.Health, 0);
    EXPECT_EQ(part.HealthPercent, 0);
}

// With a full health of 0 the percentage would be 0 / 0, so the expected answer is 1 even though
// the part counts as dead. Hits and kills on it raise no events.
TEST_F(DamageableParts, PartWithoutHealthIsDeadFromTheStartAndHasNoNaN) {
    DamageableObject& part = MakePart(0);
    EXPECT_TRUE(part.IsDead());
    EXPECT_EQ(part.InitHealth, 0);
    part.SetDamage(10);
    part.Kill();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(part.HealthPercent, 1);
}

TEST_F(DamageableParts, SetUpRunsOnceAndDestructionIsAnnounced) {
    DamageableObject& part = MakePart(80);
    EXPECT_TRUE(part.IsInited);
    EXPECT_EQ(part.InitHealth, 80);
    // A second set-up that was not guarded would take this 20 as the new full health.
    part.Health = 20;
    part.InitDamageObject();
    EXPECT_EQ(part.InitHealth, 80);

    int destroyed = 0;
    part.OnDestroyAction.Add([&] { ++destroyed; });
    Engine::Destroy(part.GetGameObject());
    // Destroy is given a frame to take effect before the announcement is counted.
    RunFrames(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(DamageableParts, CentrePointIsTheMeanOfTheMeshVertices) {
    DamageableObject& none = MakePart(100);
    EXPECT_EQ(none.LocalCenterPoint(), Vector3());

    DamageableObject& box = MakePart(100);
    auto mesh = std::make_shared<Engine::Mesh>();
    // The mean is (0+2+2+0)/4 = 1, (0+0+4+4)/4 = 2 and 6/4 = 1.5.
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {0, 4, 6}});
    box.GetGameObject().AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
    EXPECT_EQ(box.LocalCenterPoint(), Vector3(1, 2, 1.5f));
    mesh->SetVertices({{10, 10, 10}});
    EXPECT_EQ(box.LocalCenterPoint(), Vector3(1, 2, 1.5f));  // computed once

    // A mesh without vertices must give the zero vector instead of dividing by a count of 0.
    DamageableObject& empty = MakePart(100);
    empty.GetGameObject().AddComponent<Engine::MeshFilter>().SetSharedMesh(std::make_shared<Engine::Mesh>());
    EXPECT_EQ(empty.LocalCenterPoint(), Vector3());
}

// Of the hits 12, 30 and 5 the record keeps 30, so health falls to 70; a sum would have left 53.
// Applying uses the record up, which is why the second call raises no event.
TEST_F(DamageableParts, BatchRecordAppliesOnlyItsLargestHit) {
    DamageableObject& part = MakePart(100);
    Tarvik::DamageableObjectData data{&part};
    for (float hit : {12.0f, 30.0f, 5.0f})
        data.TrySetMaxDamage(hit);
    data.ApplyDamage();
    data.ApplyDamage();
    EXPECT_EQ(part.Health, 70);
    EXPECT_EQ(events, (std::vector<std::string>{"change -30 at 70"}));

    Engine::DestroyImmediate(&part.GetGameObject());
    data.TrySetMaxDamage(10);
    data.ApplyDamage();  // the part is gone: nothing to hit
    EXPECT_EQ(data.Damage, 0);
}

// The offset is added to the local position: 1 + 0.5, 2 - 1 and 3 + 0.
TEST_F(DamageableParts, MoveablePartIsPushedInItsParentSpace) {
    auto& part = MakePart<Tarvik::MoveableDO>(100);
    part.GetTransform().SetLocalPosition({1, 2, 3});
    part.MoveObject({0.5f, -1, 0});
    EXPECT_EQ(part.GetTransform().LocalPosition(), Vector3(1.5f, 1, 3));
}

// The raw pointers refer to the objects of the latest MakeGlass call.
class GlassParts : public DamageableParts {
protected:
    Tarvik::GlassDO& MakeGlass(std::shared_ptr<Engine::Material> broken, int index) {
        GameObject& o = GameObject::Create("Glass");
        o.SetActive(false);
        renderer = &o.AddComponent<Engine::MeshRenderer>();
        // Slot 0 is the body and slot 1 the glass, so index 1 picks the material to swap and 5
        // lies outside the list.
        renderer->SetSharedMaterials({body, glass});
        shards = &GameObject::Create("Shards");
        burst = &shards->AddComponent<Engine::ParticleSystem>();
        // A single burst that does not loop makes the expected particle count exactly 30.
        burst->Burst = 30;
        burst->Looping = false;
        auto& g = o.AddComponent<Tarvik::GlassDO>();
        g.BrokenGlassMaterial = std::move(broken);
        g.GlassMaterialIndex = index;
        g.ShardsParticles = shards;
        o.SetActive(true);
        return g;
    }
    std::shared_ptr<Engine::Material> body = std::make_shared<Engine::Material>();
    std::shared_ptr<Engine::Material> glass = std::make_shared<Engine::Material>();
    std::shared_ptr<Engine::Material> cracked = std::make_shared<Engine::Material>();
    Engine::MeshRenderer* renderer = nullptr;
    GameObject* shards = nullptr;
    Engine::ParticleSystem* burst = nullptr;
};

TEST_F(GlassParts, BreakingSwapsTheGlassMaterialAndReleasesTheShards) {
    Tarvik::GlassDO& g = MakeGlass(cracked, 1);
    EXPECT_FALSE(shards->ActiveSelf());
    EXPECT_EQ(g.DefaultGlassMaterial, glass);
    // This hit must leave the material alone; the swap belongs to the kill.
    g.SetDamage(40);
    EXPECT_EQ(renderer->SharedMaterials()[1], glass);
    g.Kill();
    EXPECT_EQ(renderer->SharedMaterials(), (std::vector<std::shared_ptr<Engine::Material>>{body, cracked}));
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_TRUE(shards->ActiveSelf());
    // No frame has run since Kill, so the burst must already have been emitted when the shards
    // were switched on.
    EXPECT_EQ(burst->ParticleCount(), 30) << "the shards fly at once";
}

// With nothing to swap in, the whole renderer is switched off and the glass slot keeps its
// material.
TEST_F(GlassParts, WithoutBrokenMaterialTheRendererGoesOff) {
    Tarvik::GlassDO& g = MakeGlass(nullptr, 1);
    g.Kill();
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_EQ(renderer->SharedMaterials()[1], glass);
}

// Index 5 on a list of two materials finds no default material. On the kill the list grows to six
// entries, so slot 5 can be written and slot 0 stays as it was.
TEST_F(GlassParts, AnIndexBeyondTheMaterialsDoesNotWritePastThem) {
    Tarvik::GlassDO& g = MakeGlass(cracked, 5);
    EXPECT_EQ(g.DefaultGlassMaterial, nullptr);
    g.Kill();
    ASSERT_EQ(renderer->SharedMaterials().size(), 6u);
    EXPECT_EQ(renderer->SharedMaterials()[5], cracked);
    EXPECT_EQ(renderer->SharedMaterials()[0], body);
}

}  // namespace
