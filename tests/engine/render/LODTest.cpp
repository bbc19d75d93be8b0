#include "engine/render/LODGroup.h"
#include "tests/engine/render/RenderFixture.h"

#include <cmath>

using namespace Engine;

namespace {

class LODTest : public Testing::RenderTest {
protected:
    // A group of three levels on one object, the way car models come: 2 m tall boxes, heights of the game's
    // car levels.
    void SetUp() override {
        RenderTest::SetUp();
        GameObject& car = GameObject::Create("Car");
        for (int i = 0; i < 3; ++i)
            levels[i] = &AddBox("Body_LOD" + std::to_string(i), {}, {2, 2, 2}, &car.GetTransform());
        group = &car.AddComponent<LODGroup>();
        group->SetLODs({{0.35f, {levels[0]}}, {0.1f, {levels[1]}}, {0.03f, {levels[2]}}});
        group->RecalculateBounds();
        camera = &AddCamera({0, 0, 0});
    }

    // Which level shows at a distance (-1: none), read from the renderers' visibility.
    int ShownAt(float distance) {
        group->GetTransform().SetPosition({0, 0, distance});
        Graphics::Render();
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (levels[i]->IsVisible()) {
                EXPECT_EQ(shown, -1) << "two levels shown at " << distance;
                shown = i;
            }
        }
        EXPECT_EQ(group->CurrentLOD(), shown);
        return shown;
    }

    MeshRenderer* levels[3]{};
    LODGroup* group = nullptr;
    Camera* camera = nullptr;
};

TEST_F(LODTest, LevelsFollowTheHeightOnScreen) {
    EXPECT_FLOAT_EQ(group->Size(), 2);
    // Height on screen: 2 m over 2 d tan 30 degrees, 1.732 / d.
    group->GetTransform().SetPosition({0, 0, 10});
    EXPECT_NEAR(group->RelativeHeight(*camera), 0.1732f, 1e-4f);
    struct Case {
        float distance;
        int level;
    };
    for (const Case c : {Case{3, 0}, {4.9f, 0}, {5, 1}, {17.2f, 1}, {17.5f, 2}, {57, 2}, {58, -1}, {400, -1}})
        EXPECT_EQ(ShownAt(c.distance), c.level) << "at " << c.distance << " m";
}

TEST_F(LODTest, BiasForcingAndNewLevelsAtRunTime) {
    QualitySettings::SetLodBias(2);  // keeps detail twice as far
    EXPECT_EQ(ShownAt(8), 0);
    EXPECT_EQ(ShownAt(100), 2);
    QualitySettings::SetLodBias(1);

    group->ForceLOD(2);
    EXPECT_EQ(ShownAt(3), 2);
    group->ForceLOD(-1);
    EXPECT_EQ(ShownAt(3), 0);

    // A wheel model of two levels replaces the three: the old third level is no group's any more and
    // draws as a plain renderer.
    group->SetLODs({{0.2f, {levels[0]}}, {0.05f, {levels[1]}}});
    EXPECT_EQ(group->LodCount(), 2);
    group->GetTransform().SetPosition({0, 0, 20});
    Graphics::Render();
    EXPECT_FALSE(levels[0]->IsVisible());
    EXPECT_TRUE(levels[1]->IsVisible());
    EXPECT_TRUE(levels[2]->IsVisible());

    // Forcing a level that does not exist is an error and changes nothing.
    LogCapture log;
    group->ForceLOD(5);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(group->ForcedLOD(), -1);
}

TEST_F(LODTest, ScaleAndDisablingTheGroup) {
    group->GetTransform().SetLocalScale({3, 3, 3});  // three times as tall: level 0 three times as far
    EXPECT_EQ(ShownAt(14), 0);
    group->GetTransform().SetLocalScale({1, 1, 1});
    group->SetEnabled(false);  // without its group every level draws
    group->GetTransform().SetPosition({0, 0, 20});
    Graphics::Render();
    for (auto* level : levels)
        EXPECT_TRUE(level->IsVisible());
}

}  // namespace
