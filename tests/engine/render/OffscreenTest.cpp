// Drawing for real, off screen, on whatever OpenGL ES 3.1 the machine has (the software rasteriser here).
// Skipped when no context can be made. Pictures are checked coarsely: what is lit is brighter than what is
// not, the sky is blue above, the sun's shadow falls behind the box. With VELMORA_RENDER_OUTPUT set to a
// folder the pictures are kept there.

#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

using namespace Engine;

namespace {

struct Pixel {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

class OffscreenTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::string why;
        if (!StartDrawing(320, 180, why))
            GTEST_SKIP() << why;
    }
    void TearDown() override {
        StopDrawing();
        RenderTest::TearDown();
    }

    void Shoot(const std::string& name) {
        Graphics::Render();
        ASSERT_TRUE(Graphics::ReadPixels(pixels_, width_, height_));
        if (const char* folder = std::getenv("VELMORA_RENDER_OUTPUT")) {
            EXPECT_TRUE(Graphics::SaveScreenshot(std::filesystem::path(folder) / (name + ".png")));
        }
    }
    // The pixel showing a point of the world, seen by the first camera.
    Pixel Seen(Vector3 world) const {
        const Vector3 v = Camera::AllCameras().front()->WorldToViewportPoint(world);
        return At(v.x, 1 - v.y);
    }
    // Pixel at x, y from the top left, in 0..1 of the picture.
    Pixel At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x * static_cast<float>(width_)), 0, width_ - 1);
        const int py = std::clamp(static_cast<int>(y * static_cast<float>(height_)), 0, height_ - 1);
        const std::uint8_t* p =
            &pixels_[(static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)) * 4];
        return {p[0], p[1], p[2]};
    }

    // A lit box on a ground plane, seen from the front left and above, the sun to the front right: the
    // box's front is lit, its left side is not, and its shadow falls to the back left.
    MeshRenderer& LitBoxScene() {
        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().SetRotation(Quaternion::Euler(40, -60, 0));
        sunDirection = sun.GetTransform().Forward();
        sun.AddComponent<Light>().SetIntensity(1.3f);
        MeshRenderer& ground = AddBox("Ground", {0, -0.05f, 0}, {40, 0.1f, 40});
        auto grass = std::make_shared<Material>(ShaderKind::Standard);
        grass->SetColor("_BaseColor", {0.35f, 0.55f, 0.25f, 1});
        grass->SetFloat("_Smoothness", 0.1f);
        ground.SetSharedMaterial(grass);
        MeshRenderer& box = AddBox("Box", {0, 0.5f, 0});
        auto paint = std::make_shared<Material>(ShaderKind::CarPaint);
        paint->SetColor("_BaseColor", {0.8f, 0.1f, 0.08f, 1});
        paint->SetFloat("_Smoothness", 0.8f);
        box.SetSharedMaterial(paint);
        Camera& camera = AddCamera({-2.2f, 1.8f, -3.2f});
        camera.GetTransform().SetRotation(
            Quaternion::LookRotation(Vector3{0, 0.4f, 0} - Vector3{-2.2f, 1.8f, -3.2f}));
        camera.SetFarClipPlane(200);
        return box;
    }

    Vector3 sunDirection;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

TEST_F(OffscreenTest, LitBoxUnderSkyWithItsShadow) {
    LitBoxScene();
    Shoot("lit-box");
    EXPECT_EQ(width_, 320);
    EXPECT_EQ(height_, 180);
    EXPECT_NE(Graphics::DeviceDescription(), "none");
    const Pixel sky = At(0.5f, 0.03f);
    EXPECT_GT(sky.b, sky.r) << "the sky is blue";
    EXPECT_GT(sky.Sum(), 300) << "and bright";
    const Pixel front = Seen({0.1f, 0.5f, -0.5f});
    const Pixel left = Seen({-0.5f, 0.5f, -0.1f});
    EXPECT_GT(front.r, front.g + 60) << "red paint";
    EXPECT_GT(front.r, left.r + 30) << "the sunlit side is brighter";
    const Pixel lawn = Seen({1.5f, 0, -2});
    EXPECT_GT(lawn.g, lawn.r) << "green ground";
    // Where the sun's ray past the box's top centre meets the ground, the ground lies in shadow.
    const Vector3 shadowed = Vector3{0, 0.9f, 0} + sunDirection * (0.9f / -sunDirection.y);
    const Pixel shade = Seen(shadowed);
    EXPECT_LT(shade.Sum() + 60, lawn.Sum()) << "shadow behind the box";
    EXPECT_GE(Graphics::LastFrame().drawCalls, 3);
}

TEST_F(OffscreenTest, DecalLayersPaintOverThePaintAndUnsetLayersStayClear) {
    MeshRenderer* box = &LitBoxScene();
    Shoot("decal-before");
    const Vector3 face{0.1f, 0.5f, -0.5f};
    const Pixel before = Seen(face);
    // A white picture on layer 2, tinted blue by its colour: the whole face turns blue.
    MaterialPropertyBlock block;
    block.SetTexture("_TextureLayer_2", Texture2D::Solid(Color::White()));
    block.SetColor("_ColorLayer_2", {0.1f, 0.2f, 0.9f, 1});
    box->SetPropertyBlock(block);
    Shoot("decal-blue");
    const Pixel after = Seen(face);
    EXPECT_GT(after.b, after.r) << "decal over the paint";
    EXPECT_GT(before.r, before.b) << "paint without decals";
    // Brake glow on the paint, through the mask: brighter than the unlit paint.
    block.Clear();
    block.SetTexture("_BrakeMask", Texture2D::Solid(Color::White(), true));
    block.SetFloat("_BrakeEmissionForce", 1);
    box->SetPropertyBlock(block);
    Shoot("brake-glow");
    EXPECT_GT(Seen(face).r, before.r + 40);
}

TEST_F(OffscreenTest, MirroredObjectsKeepTheirFronts) {
    MeshRenderer& box = LitBoxScene();
    const Vector3 face{0.1f, 0.5f, -0.5f};
    Shoot("unmirrored");
    const Pixel plain = Seen(face);
    // Mirrored left to right, as a modeller mirrors the wheels of one side: still the same box.
    box.GetTransform().SetLocalScale({-1, 1, 1});
    Shoot("mirrored");
    const Pixel mirrored = Seen(face);
    EXPECT_NEAR(mirrored.r, plain.r, 6);
    EXPECT_NEAR(mirrored.g, plain.g, 6);
}

TEST_F(OffscreenTest, BloomGlowsAroundBrightLightOnlyWhenTheProfileHasIt) {
    // A glowing lamp before a dark backdrop.
    Camera& camera = AddCamera({0, 0, -4});
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.02f, 0.02f, 0.03f, 1});
    MeshRenderer& lamp = AddBox("Lamp", {0, 0, 0}, {0.6f, 0.6f, 0.6f});
    auto glow = std::make_shared<Material>(ShaderKind::Lamp);
    glow->SetColor("_LampColor", {1, 0.9f, 0.7f, 1});
    glow->SetColor("_EmissionColor", {3, 3, 3, 1});
    lamp.SetSharedMaterial(glow);
    GameObject& post = GameObject::Create("Post");
    auto& volume = post.AddComponent<PostProcessVolume>();
    volume.Profile = std::make_shared<PostProcessProfile>();
    const Vector3 beside{0.5f, 0, -0.3f};  // just off the lamp's edge

    Shoot("bloom-absent");
    const Pixel without = Seen(beside);
    EXPECT_GT(Seen({0, 0, -0.3f}).Sum(), 600) << "the lamp glows";
    volume.Profile->Bloom = PostEffect{};
    Shoot("bloom-on");
    const Pixel with = Seen(beside);
    EXPECT_GT(with.Sum(), without.Sum() + 20) << "light spills past the lamp";
    volume.Profile->Bloom->active = false;
    Shoot("bloom-off");
    EXPECT_NEAR(Seen(beside).Sum(), without.Sum(), 3);
}

TEST_F(OffscreenTest, AmbientOcclusionDarkensCreasesButNotSmallStepsInAWallSeenEdgeOn) {
    // A wall beside the camera, of 2 m pieces each standing 2 cm out of the one before, and a box on the
    // ground ahead; flat colours, so that the occlusion is all that changes the picture.
    RenderSettings::SetLook([] {
        EnvironmentLook look;
        look.haze = false;
        return look;
    }());
    auto flat = std::make_shared<Material>(ShaderKind::Unlit);
    flat->SetColor("_BaseColor", {0.7f, 0.7f, 0.7f, 1});
    AddBox("Ground", {0, -0.05f, 20}, {20, 0.1f, 60}).SetSharedMaterial(flat);
    AddBox("Box", {1, 0.5f, 6}).SetSharedMaterial(flat);
    for (int k = 0; k < 12; ++k) {
        const float face = -1.5f - 0.02f * static_cast<float>(k);
        AddBox(fmt::format("Wall{0}", k), {face - 0.05f, 1.5f, 2.0f + 2.0f * static_cast<float>(k)},
               {0.1f, 3, 2})
            .SetSharedMaterial(flat);
    }
    Camera& camera = AddCamera({0, 1.2f, 0}, Quaternion::Euler(8, 0, 0));
    camera.SetFarClipPlane(500);
    camera.SetNearClipPlane(0.1f);
    auto& volume = GameObject::Create("Post").AddComponent<PostProcessVolume>();
    volume.Profile = std::make_shared<PostProcessProfile>();
    // Points on the wall just behind each step, and the ground just beside the box.
    std::vector<Vector3> wall;
    for (int k = 1; k < 5; ++k)
        wall.push_back({-1.5f - 0.02f * static_cast<float>(k), 1.2f, 1.1f + 2.0f * static_cast<float>(k)});
    const Vector3 besideBox{0.42f, 0, 6};

    Shoot("occlusion-off");
    std::vector<Pixel> before;
    for (const Vector3& p : wall)
        before.push_back(Seen(p));
    const Pixel groundBefore = Seen(besideBox);
    volume.Profile->AmbientOcclusion = PostEffect{};
    Shoot("occlusion-on");
    for (size_t i = 0; i < wall.size(); ++i)
        EXPECT_NEAR(Seen(wall[i]).Sum(), before[i].Sum(), 12) << "behind step " << i + 1;
    EXPECT_LT(Seen(besideBox).Sum(), groundBefore.Sum() - 15) << "the ground at the foot of the box";
}

TEST_F(OffscreenTest, AmbientOcclusionLeavesAFlatWallEvenUpCloseAndNoRimRoundThingsBeforeIt) {
    // A barrier beside the camera as a chase view sees one: a flat wall from near to far, seen at a slant,
    // standing clear of the ground (no crease at its foot), and a box on the ground before it whose edges
    // cross the wall in the picture. Flat colours, so that the occlusion is all that changes the picture.
    RenderSettings::SetLook([] {
        EnvironmentLook look;
        look.haze = false;
        return look;
    }());
    const auto flat = [](Color color) {
        auto material = std::make_shared<Material>(ShaderKind::Unlit);
        material->SetColor("_BaseColor", color);
        return material;
    };
    AddBox("Ground", {0, -0.05f, 20}, {40, 0.1f, 80}).SetSharedMaterial(flat({0.3f, 0.6f, 0.3f, 1}));
    AddBox("Wall", {-2.55f, 2.5f, 18}, {0.1f, 3, 44}).SetSharedMaterial(flat({0.8f, 0.3f, 0.3f, 1}));
    AddBox("Box", {-0.4f, 1, 5}, {0.8f, 2, 0.8f}).SetSharedMaterial(flat({0.3f, 0.3f, 0.8f, 1}));
    auto& volume = GameObject::Create("Post").AddComponent<PostProcessVolume>();
    volume.Profile = std::make_shared<PostProcessProfile>();
    Camera& camera = AddCamera({0, 1.5f, 0});
    camera.SetFarClipPlane(500);
    camera.SetNearClipPlane(0.1f);
    // Turned towards the wall: from a slant to nearly along it.
    const Vector3 foot{-0.4f, 0, 4.55f};
    Pixel footOff{}, footOn{};
    for (const float yaw : {-50.0f, -25.0f}) {
        camera.GetTransform().SetRotation(Quaternion::Euler(-4, yaw, 0));
        volume.Profile->AmbientOcclusion.reset();
        Shoot(fmt::format("wall-{0}-off", -yaw));
        const std::vector<std::uint8_t> off = pixels_;
        footOff = Seen(foot);
        volume.Profile->AmbientOcclusion = PostEffect{};
        Shoot(fmt::format("wall-{0}-on", -yaw));
        footOn = Seen(foot);
        int wallPixels = 0, worst = 0;
        for (size_t i = 0; i < off.size(); i += 4) {
            const bool wall = off[i] > off[i + 1] + 60 && off[i] > off[i + 2] + 60;
            if (!wall)
                continue;
            ++wallPixels;
            worst = std::max(worst, std::abs(int{off[i]} - int{pixels_[i]}));
        }
        EXPECT_GT(wallPixels, 320 * 180 / 6) << "the wall fills much of the view, turned " << yaw;
        EXPECT_LE(worst, 4) << "the wall darkened somewhere, turned " << yaw;
    }
    EXPECT_LT(footOn.Sum(), footOff.Sum() - 15) << "the ground at the foot of the box";
}

TEST_F(OffscreenTest, DroppedMipLevelsAreNeverDrawn) {
    // A red and blue checker of 2 x 2 texels filling the view: its only smaller level is their purple mean.
    // It is read from a file, so its pixels go once uploaded and are decoded again for each new upload.
    // An uncompressed 32-bit TGA, rows from the bottom up, blue, green, red, alpha.
    std::string tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 8};
    for (int i = 0; i < 4; ++i)
        tga += (i % 2) == (i / 2) ? std::string{0, 0, '\xff', '\xff'} : std::string{'\xff', 0, 0, '\xff'};
    const auto file = TempDir() / "checker.tga";
    std::ofstream(file, std::ios::binary) << tga;
    std::string error;
    auto checker = Texture2D::Load(file, error);
    ASSERT_TRUE(checker) << error;
    checker->SetFilterMode(FilterMode::Point);
    auto flat = std::make_shared<Material>(ShaderKind::Unlit);
    flat->SetTexture("_BaseMap", checker);
    Camera& camera = AddCamera({0, 0, -1});
    camera.GetGameObject().SetTag("MainCamera");
    AddBox("Wall", {0, 0, 0.5f}, {4, 4, 0.01f}).SetSharedMaterial(flat);
    RenderSettings::SetLook([] {
        EnvironmentLook look;
        look.haze = false;
        return look;
    }());
    Shoot("mip-full");
    const Pixel a = At(0.25f, 0.25f), b = At(0.75f, 0.25f);
    EXPECT_GT(std::abs(a.r - b.r), 150) << "full size: the checker";
    EXPECT_FALSE(checker->HasPixelsInMemory()) << "uploaded: only the rasteriser keeps the pixels";
    QualitySettings::SetMasterTextureLimit(1);
    Shoot("mip-dropped");
    const Pixel c = At(0.25f, 0.25f), d = At(0.75f, 0.25f);
    EXPECT_LT(std::abs(c.r - d.r), 10) << "one level dropped: one colour";
    EXPECT_GT(c.r, 60);
    EXPECT_GT(c.b, 60);
    QualitySettings::SetMasterTextureLimit(0);
    Shoot("mip-full-again");
    EXPECT_GT(std::abs(At(0.25f, 0.25f).r - At(0.75f, 0.25f).r), 150) << "the full level decoded again";

    // A reader keeps the pixels from then on; pixels set in code are never let go.
    EXPECT_EQ(checker->GetPixel(0, 0), (Color{1, 0, 0, 1}));
    checker->ReleaseUploadedPixels();
    EXPECT_TRUE(checker->HasPixelsInMemory());
    auto drawn = std::make_shared<Texture2D>(2, 2);
    drawn->ReleaseUploadedPixels();
    EXPECT_TRUE(drawn->HasPixelsInMemory());

    // A file gone by the next upload is named, and the picture is transparent rather than garbage.
    auto gone = Texture2D::Load(file, error);
    ASSERT_TRUE(gone);
    gone->ReleaseUploadedPixels();
    std::filesystem::remove(file);
    LogCapture log;
    EXPECT_EQ(gone->GetPixel(1, 1), Color::Clear());
    EXPECT_TRUE(log.Contains("checker.tga")) << "the file is named";
}

TEST_F(OffscreenTest, AWindowClosedBeforeDrawingStopsEndsTheDrawingQuietly) {
    LitBoxScene();
    Shoot("before-closing");
    Window::Close();
    LogCapture log;
    Graphics::Render();  // nothing to draw into: culling only
    EXPECT_TRUE(Camera::AllCameras().front() != nullptr);
    Graphics::Shutdown();
    EXPECT_EQ(log.Count(LogLevel::Warning, "window closed before drawing stopped"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(OffscreenTest, SplitScreenAndQualitySettingsThatTheDeviceCannotHonour) {
    LitBoxScene();
    Camera* first = Camera::AllCameras().front();
    first->SetRect({0, 0, 0.5f, 1});
    Camera& second = AddCamera({0, 1, -6});
    second.SetRect({0.5f, 0, 0.5f, 1});
    second.SetClearFlags(CameraClearFlags::SolidColor);
    second.SetBackgroundColor({1, 0, 1, 1});
    QualitySettings::SetAntiAliasing(8);
    QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering::ForceEnable);
    QualitySettings::SetShadowCascades(2);
    QualitySettings::SetShadowCascade2Split(12);
    Shoot("split-screen");
    EXPECT_LE(QualitySettings::EffectiveAntiAliasing(), 8);
    EXPECT_EQ(QualitySettings::AntiAliasing(), 8) << "the setting is kept as asked";
    if (Graphics::DeviceDescription().find("llvmpipe") != std::string::npos) {
        EXPECT_EQ(QualitySettings::EffectiveAntiAliasing(), 0)
            << "the software rasteriser smooths the finished picture instead of drawing samples";
        EXPECT_FALSE(QualitySettings::EffectiveAnisotropicFiltering()) << "and pays too much for anisotropy";
    }
    const Pixel rightTop = At(0.9f, 0.05f);
    EXPECT_GT(rightTop.r, 200);
    EXPECT_LT(rightTop.g, 40) << "the right camera clears to its colour";
    const Pixel leftTop = At(0.1f, 0.05f);
    EXPECT_GT(leftTop.b, leftTop.r) << "the left camera shows the sky";
    EXPECT_EQ(Graphics::LastFrame().cameras, 2);
}

// Smoothing asked for where the device draws without samples: only pixels on sharp edges change.
TEST_F(OffscreenTest, EdgesAreSmoothedWithoutSamples) {
    LitBoxScene();
    Shoot("edges-sharp");
    const std::vector<std::uint8_t> sharp = pixels_;
    QualitySettings::SetAntiAliasing(4);
    if (QualitySettings::EffectiveAntiAliasing() > 1)
        GTEST_SKIP() << "this device draws samples";
    Shoot("edges-smoothed");
    ASSERT_EQ(pixels_.size(), sharp.size());
    auto luma = [&](const std::vector<std::uint8_t>& picture, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
        return 0.3f * picture[i] + 0.59f * picture[i + 1] + 0.11f * picture[i + 2];
    };
    int changed = 0, offEdge = 0;
    for (int y = 1; y + 1 < height_; ++y) {
        for (int x = 1; x + 1 < width_; ++x) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
            if (std::abs(pixels_[i] - sharp[i]) + std::abs(pixels_[i + 1] - sharp[i + 1]) +
                    std::abs(pixels_[i + 2] - sharp[i + 2]) <=
                3)
                continue;
            ++changed;
            // How far apart this pixel and its four neighbours were in the sharp picture.
            float lo = luma(sharp, x, y), hi = lo;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                lo = std::min(lo, luma(sharp, x + dx, y + dy));
                hi = std::max(hi, luma(sharp, x + dx, y + dy));
            }
            if (hi - lo < 10)
                ++offEdge;
        }
    }
    EXPECT_GT(changed, 20) << "the box's outline is smoothed";
    EXPECT_LT(changed, width_ * height_ / 10) << "flat stretches stay as they are";
    EXPECT_EQ(offEdge, 0) << "only pixels beside a sharp change move";
}

TEST_F(OffscreenTest, GlossyPaintReflectsTheSkyAndPicturesReadBackUpright) {
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(35, 150, 0));  // behind the spheres
    sun.AddComponent<Light>();
    auto sphere = Meshes::Sphere(1, 32, 48);
    auto ball = [&](const char* name, float x, float smoothness) {
        GameObject& o = GameObject::Create(name);
        o.GetTransform().SetPosition({x, 1, 0});
        o.AddComponent<MeshFilter>().SetSharedMesh(sphere);
        auto paint = std::make_shared<Material>(ShaderKind::CarPaint);
        paint->SetColor("_BaseColor", {0.55f, 0.05f, 0.05f, 1});
        paint->SetFloat("_Smoothness", smoothness);
        o.AddComponent<MeshRenderer>().SetSharedMaterial(paint);
    };
    ball("Glossy", -1.2f, 0.95f);
    ball("Matte", 1.2f, 0.0f);
    Camera& camera = AddCamera({0, 1.3f, -4.5f});
    camera.GetTransform().SetRotation(Quaternion::LookRotation({0, -0.05f, 1}));
    Shoot("glossy-and-matte");
    // Near the top rim the glossy ball mirrors the blue sky; the matte one stays red.
    const Pixel glossy = Seen({-1.2f, 1.85f, -0.45f});
    const Pixel matte = Seen({1.2f, 1.85f, -0.45f});
    EXPECT_GT(glossy.b - glossy.r, matte.b - matte.r + 30) << "sky in the gloss";

    // The picture written and read again is the frame as read, top row first; a picture's row 0 is its
    // bottom.
    const auto file = TempDir() / "frame.png";
    ASSERT_TRUE(Graphics::SaveScreenshot(file));
    std::string error;
    const auto picture = Texture2D::Load(file, error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->Width(), width_);
    const Color bottomLeft = picture->GetPixel(0, 0);
    const Pixel read = At(0, 0.999f);
    EXPECT_NEAR(bottomLeft.r * 255, read.r, 1);
    EXPECT_NEAR(bottomLeft.g * 255, read.g, 1);
    const Color topLeft = picture->GetPixel(0, picture->Height() - 1);
    EXPECT_NEAR(topLeft.b * 255, At(0, 0).b, 1);
    EXPECT_GT(topLeft.b, bottomLeft.b) << "sky at the top, ground at the bottom";
}

}  // namespace
