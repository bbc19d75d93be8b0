/*
 * Checks which renderers a frame finds visible and what a frame plan holds: one view per drawing
 * camera, its visible renderers and the sun's shadow cascades. Tests place boxes around cameras,
 * then either call Graphics::Render and read IsVisible, or call Detail::PlanFrame and look into
 * the plan itself. Visibility belongs to the last frame or plan, so a moved camera or changed
 * setting shows only after another one.
 */
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/detail/FramePlan.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

class CullingTest : public Testing::RenderTest {};

TEST_F(CullingTest, RenderersOutsideTheViewOrItsLayersAreNotVisible) {
    Camera& camera = AddCamera({0, 0, 0});
    camera.SetFarClipPlane(100);
    // Clears bit 9 alone, so the camera sees every layer but 9, the layer of the last case.
    camera.SetCullingMask(~(1u << 9));
    struct Case {
        const char* name;
        Vector3 position;
        int layer;
        bool visible;
    };
    // Boxes are 1 m wide and culled by their extent, not their centre. At x = 10.6 the near side
    // is at 10.1, inside 10.77; at 11.3 it is at 10.8, just outside. At z = 100.4 the front face
    // is at 99.9, short of the far clip at 100.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 0, true},
        {"behind", {0, 0, -10}, 0, false},
        {"far to the right", {100, 0, 10}, 0, false},
        // The view reaches d tan 30 x 16/9 to each side: 10.77 m at the far face of a box at 10 m.
        {"across the right edge", {10.6f, 0, 10}, 0, true},
        {"just past the right edge", {11.3f, 0, 10}, 0, false},
        {"beyond the far clip", {0, 0, 120}, 0, false},
        {"straddling the far clip", {0, 0, 100.4f}, 0, true},
        {"on a layer the camera leaves out", {0, 0, 10}, 9, false},
    };
    std::vector<MeshRenderer*> renderers;
    for (const Case& c : cases) {
        MeshRenderer& r = AddBox(c.name, c.position);
        r.GetGameObject().SetLayer(c.layer);
        renderers.push_back(&r);
    }
    // The loop variable refers into the array, so its address less the array's start is the index
    // of the matching renderer. Iterating by value would break this.
    for (const Case& c : cases)
        EXPECT_FALSE(renderers[static_cast<size_t>(&c - cases)]->IsVisible())
            << c.name << " before any frame";
    Graphics::Render();
    for (const Case& c : cases)
        EXPECT_EQ(renderers[static_cast<size_t>(&c - cases)]->IsVisible(), c.visible) << c.name;
    // Ahead, across the right edge, and straddling the far clip.
    EXPECT_EQ(Graphics::LastFrame().visibleRenderers, 3);

    // Visibility follows the last frame: turning the camera away hides what was ahead.
    camera.GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    Graphics::Render();
    EXPECT_FALSE(renderers[0]->IsVisible());
    EXPECT_TRUE(renderers[1]->IsVisible());
}

// Every object here stands 10 m ahead of the camera, where a plain box would be seen, so position
// cannot be what hides it.
TEST_F(CullingTest, DisabledShadowOnlyAndMeshlessRenderersAreNeverVisible) {
    AddCamera({0, 0, 0});
    MeshRenderer& disabled = AddBox("disabled", {0, 0, 10});
    disabled.SetEnabled(false);
    MeshRenderer& proxy = AddBox("proxy", {0, 0, 10});
    proxy.SetShadowCasting(ShadowCastingMode::ShadowsOnly);
    MeshRenderer& inactive = AddBox("inactive", {0, 0, 10});
    inactive.GetGameObject().SetActive(false);
    GameObject& bare = GameObject::Create("bare");
    bare.GetTransform().SetPosition({0, 0, 10});
    MeshRenderer& meshless = bare.AddComponent<MeshRenderer>();
    Graphics::Render();
    EXPECT_FALSE(disabled.IsVisible());
    EXPECT_FALSE(proxy.IsVisible());
    EXPECT_FALSE(inactive.IsVisible());
    EXPECT_FALSE(meshless.IsVisible());
    // Destroyed between frames: the world forgets it and the next frame runs.
    Destroy(&disabled.GetGameObject());
    RunFrames(1);
    Graphics::Render();
    // No renderer left in the scene can be seen, so the count is 0 after the destruction too.
    EXPECT_EQ(Graphics::LastFrame().visibleRenderers, 0);
}

TEST_F(CullingTest, UndrawnFramesCullWhatIsAskedAboutEvenWhenFirstAskedAfterTheFrame) {
    // The null back end culls only renderers whose visibility has been read; one read for the first time
    // after such a frame gets the answer that frame would have given, and is culled every frame from then.
    Camera& camera = AddCamera({0, 0, 0});
    Camera& second = AddCamera({1000, 0, 0});
    MeshRenderer& ahead = AddBox("ahead", {0, 0, 10});
    MeshRenderer& behind = AddBox("behind", {0, 0, -10});
    MeshRenderer& bySecond = AddBox("ahead of the second camera", {1000, 0, 10});
    Graphics::Render();
    // Nothing has been asked about yet, so this frame culled nothing and counts nothing. The three
    // reads below are the first, and they are what enrols these renderers for the next frame.
    EXPECT_EQ(Graphics::LastFrame().visibleRenderers, 0);
    EXPECT_TRUE(ahead.IsVisible());
    EXPECT_FALSE(behind.IsVisible());
    EXPECT_TRUE(bySecond.IsVisible());
    camera.GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    // Moves the second camera 1000 m away from its box, so no camera has it in view.
    second.GetTransform().SetPosition({2000, 0, 0});
    Graphics::Render();
    EXPECT_FALSE(ahead.IsVisible());
    EXPECT_TRUE(behind.IsVisible());
    EXPECT_FALSE(bySecond.IsVisible());
    // All three are culled by now, and only the box behind the first camera's old heading is in
    // view.
    EXPECT_EQ(Graphics::LastFrame().visibleRenderers, 1);
}

TEST_F(CullingTest, SplitScreenCamerasSeeTheirOwnHalvesInDepthOrder) {
    // Player 2's camera draws first (lower depth) into the right half.
    Camera& left = AddCamera({0, 0, 0});
    left.SetRect({0, 0, 0.5f, 1});
    // The right camera keeps its default depth, which is lower than 1, and so comes first although
    // it was added second.
    left.SetDepth(1);
    Camera& right = AddCamera({1000, 0, 0});
    right.SetRect({0.5f, 0, 0.5f, 1});
    MeshRenderer& nearLeft = AddBox("seen by the left camera", {0, 0, 10});
    MeshRenderer& nearRight = AddBox("seen by the right camera", {1000, 0, 10});
    // 500 m from either camera's axis, while the view at 10 m reaches only a few metres to each
    // side.
    MeshRenderer& neither = AddBox("seen by neither", {500, 0, 10});
    // Half of a 1280 x 720 picture: 0.5 x 1280 = 640 pixels wide, the right half starting at 640.
    EXPECT_EQ(left.PixelRect(), (PixelRect{0, 0, 640, 720}));
    EXPECT_EQ(right.PixelRect(), (PixelRect{640, 0, 640, 720}));
    EXPECT_FLOAT_EQ(left.Aspect(), 640.0f / 720.0f);
    ASSERT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&right, &left}));

    // Planning alone decides visibility: IsVisible below answers from this plan, with no
    // Graphics::Render in this test.
    const Detail::FramePlan plan = Detail::PlanFrame(Graphics::Width(), Graphics::Height());
    ASSERT_EQ(plan.views.size(), 2u);
    EXPECT_EQ(plan.views[0].camera, &right);
    EXPECT_EQ(plan.views[0].visible, (std::vector<Renderer*>{&nearRight}));
    EXPECT_EQ(plan.views[1].visible, (std::vector<Renderer*>{&nearLeft}));
    EXPECT_TRUE(nearLeft.IsVisible());
    EXPECT_TRUE(nearRight.IsVisible());
    EXPECT_FALSE(neither.IsVisible());
}

TEST_F(CullingTest, ACameraAimedAtAnInactiveDisplayDrawsNothingAndSeesNothing) {
    Camera& first = AddCamera({0, 0, 0});
    Camera& second = AddCamera({1000, 0, 0});
    // Display index 1 is the second display, which is not active here. The camera gets an empty
    // pixel rectangle and no view in the plan, so what only it would see stays invisible.
    second.SetTargetDisplay(1);
    MeshRenderer& ahead = AddBox("ahead of the first", {0, 0, 10});
    MeshRenderer& aside = AddBox("ahead of the second", {1000, 0, 10});
    EXPECT_EQ(second.PixelRect(), (PixelRect{}));
    const Detail::FramePlan plan = Detail::PlanFrame(Graphics::Width(), Graphics::Height());
    ASSERT_EQ(plan.views.size(), 1u);
    EXPECT_EQ(plan.views[0].camera, &first);
    EXPECT_EQ(plan.views[0].display, 0);
    EXPECT_TRUE(ahead.IsVisible());
    EXPECT_FALSE(aside.IsVisible());
}

TEST_F(CullingTest, ViewportPointsRoundTrip) {
    Camera& camera = AddCamera({2, 1, -3}, Quaternion::Euler(10, 30, 0));
    const Vector3 world{4, 2, 8};
    // The z of a viewport point is its depth in front of the camera. ViewportToWorldPoint needs it
    // to find the way back, as x and y alone fix just a ray.
    const Vector3 viewport = camera.WorldToViewportPoint(world);
    EXPECT_GT(viewport.z, 0);
    const Vector3 back = camera.ViewportToWorldPoint(viewport);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
    // A point right of the view's centre is right on screen: the frame is not mirrored on the way.
    Camera& ahead = AddCamera({0, 0, 0});
    // The picture's centre is at (640, 360). Screen y grows upwards, so a point above the axis has
    // the larger y.
    EXPECT_GT(ahead.WorldToScreenPoint({1, 0, 10}).x, 640);
    EXPECT_GT(ahead.WorldToScreenPoint({0, 1, 10}).y, 360);
}

TEST_F(CullingTest, SunCascadesFollowTheQualitySettingsAndCollectCasters) {
    Camera& camera = AddCamera({0, 2, 0});
    camera.SetFarClipPlane(500);
    GameObject& sunObject = GameObject::Create("Sun");
    sunObject.GetTransform().SetRotation(Quaternion::Euler(50, 30, 0));
    sunObject.AddComponent<Light>();
    // The four boxes differ in one respect each: drawn and casting, casting without being drawn,
    // drawn without casting, and casting from too far away.
    MeshRenderer& near = AddBox("near", {0, 0, 5});
    MeshRenderer& proxy = AddBox("proxy", {0, 0, 6});
    proxy.SetShadowCasting(ShadowCastingMode::ShadowsOnly);
    MeshRenderer& noShadow = AddBox("no shadow", {0, 0, 7});
    noShadow.SetShadowCasting(ShadowCastingMode::Off);
    MeshRenderer& far = AddBox("beyond the shadow distance", {0, 0, 300});

    QualitySettings::SetShadowDistance(50);
    QualitySettings::SetShadowCascades(2);
    QualitySettings::SetShadowCascade2Split(20);  // the game's value: 20 % of the distance
    Detail::FramePlan plan = Detail::PlanFrame(1280, 720);
    ASSERT_EQ(plan.views.size(), 1u);
    const auto& cascades = plan.views[0].cascades;
    ASSERT_EQ(cascades.size(), 2u);
    // 20 % of 50 m puts the split at 10 m: the first cascade ends there, the second begins there
    // and runs on to 50.
    EXPECT_FLOAT_EQ(cascades[0].farDistance, 10);
    EXPECT_FLOAT_EQ(cascades[1].nearDistance, 10);
    EXPECT_FLOAT_EQ(cascades[1].farDistance, 50);
    // The near cascade covers less ground per texel, which gives sharper shadows close to the
    // camera.
    EXPECT_LT(cascades[0].texelSize, cascades[1].texelSize);
    // A ShadowsOnly renderer is a caster although it is never visible; one with casting off is
    // left out.
    EXPECT_EQ(cascades[0].casters, (std::vector<Renderer*>{&near, &proxy}));
    for (const auto& cascade : cascades)
        EXPECT_EQ(std::count(cascade.casters.begin(), cascade.casters.end(), &far), 0);
    // Inside each cascade's box: the caster lands on the shadow map.
    const Vector3 clip = cascades[0].viewProjection.MultiplyPoint({0, 0, 5});
    // Clip coordinates run from -1 to 1 on each axis; outside that range the caster would miss the
    // map.
    EXPECT_LE(std::abs(clip.x), 1);
    EXPECT_LE(std::abs(clip.y), 1);
    EXPECT_LE(std::abs(clip.z), 1);

    QualitySettings::SetShadowCascades(1);
    // The reference cascades points into the plan replaced here, so from now on the cascades are
    // read through plan again.
    plan = Detail::PlanFrame(1280, 720);
    ASSERT_EQ(plan.views[0].cascades.size(), 1u);
    EXPECT_FLOAT_EQ(plan.views[0].cascades[0].farDistance, 50);

    QualitySettings::SetShadows(ShadowQuality::Disable);
    plan = Detail::PlanFrame(1280, 720);
    EXPECT_TRUE(plan.views[0].cascades.empty());
}

}  // namespace
