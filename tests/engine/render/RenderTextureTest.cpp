// Cameras that draw into a render texture, on the null back end: their place in the frame, their pixels,
// their own culling mask and no shadows.

#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/FramePlan.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

using RenderTextureTest = Testing::RenderTest;

TEST_F(RenderTextureTest, ACameraIntoATextureIsPlannedFirstInItsPixelsWithItsOwnMaskAndNoShadows) {
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(50, 30, 0));
    sun.AddComponent<Light>();
    Camera& output = AddCamera({0, 2, -10});
    output.SetDepth(-5);
    constexpr int kMapLayer = 9;
    output.SetCullingMask(~(1u << kMapLayer));
    Camera& map = AddCamera({0, 30, 0}, Quaternion::Euler(90, 0, 0));
    map.SetDepth(10);  // would come last by depth
    map.SetCullingMask(1u << kMapLayer);
    auto texture = std::make_shared<RenderTexture>(256, 128, 16);
    map.SetTargetTexture(texture);
    map.SetRect({0, 0, 0.5f, 1});
    MeshRenderer& road = AddBox("Road", {0, 0, 0}, {4, 0.1f, 4});
    MeshRenderer& marker = AddBox("Marker", {0, 1, 0});
    marker.GetGameObject().SetLayer(kMapLayer);

    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&map, &output}));
    EXPECT_EQ(map.PixelRect(), (PixelRect{0, 0, 128, 128}));
    EXPECT_FLOAT_EQ(map.Aspect(), 1) << "the texture's shape, not the output's";
    const Vector3 centre = map.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 64, 0.01f);
    EXPECT_NEAR(centre.y, 64, 0.01f);

    const Detail::FramePlan plan = Detail::PlanFrame(1280, 720);
    ASSERT_EQ(plan.views.size(), 2u);
    const Detail::CameraView& into = plan.views[0];
    const Detail::CameraView& shown = plan.views[1];
    EXPECT_EQ(into.camera, &map);
    EXPECT_EQ(into.target, texture);
    EXPECT_EQ(into.viewport, (PixelRect{0, 0, 128, 128}));
    EXPECT_EQ(into.visible, (std::vector<Renderer*>{&marker}));
    EXPECT_TRUE(into.cascades.empty()) << "a view into a texture is drawn without shadows";
    EXPECT_EQ(shown.camera, &output);
    EXPECT_EQ(shown.target, nullptr);
    EXPECT_EQ(shown.viewport, (PixelRect{0, 0, 1280, 720}));
    EXPECT_EQ(shown.visible, (std::vector<Renderer*>{&road}));
    EXPECT_FALSE(shown.cascades.empty());

    // An empty texture draws nothing; without one the camera is back in the output by its depth.
    texture->SetSize(0, 0);
    EXPECT_EQ(Detail::PlanFrame(1280, 720).views.size(), 1u);
    map.SetTargetTexture(nullptr);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&output, &map}));
    EXPECT_EQ(map.PixelRect(), (PixelRect{0, 0, 640, 720}));
}

}  // namespace
