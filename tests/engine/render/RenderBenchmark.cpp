// Frame times of a race-sized scene at 1280 x 720 on the machine's drawing device. Not part of the test run:
//     engine_tests --gtest_also_run_disabled_tests --gtest_filter='*RenderBenchmark*'

#include "engine/math/Random.h"

#include <fmt/format.h>
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcess.h"
#include "tests/engine/render/RenderFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace Engine;

namespace {

// Renders generated scenes off screen through OpenGL and prints median frame times, without
// asserting on them. The fixture puts a real context in place of the null back end; each test
// fills the scene, tags a main camera, and then alternates between changing settings and calling
// MedianFrame, which drives that camera. The profile is shared at namespace level because the
// settings of the first test are plain function pointers, whose lambdas cannot capture. Each test
// creates it, hands it to a volume and releases it at the end.
std::shared_ptr<PostProcessProfile> effects;

class RenderBenchmark : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The base SetUp has started the null back end, which has to make way before OpenGL is
        // initialised on the new window.
        Graphics::Shutdown();
        WindowSettings settings;
        settings.offscreen = true;
        if (!Window::Open(settings) || !Graphics::Initialize(GraphicsBackend::OpenGL))
            GTEST_SKIP() << "no drawing context";
    }
    // Undoes SetUp in reverse, the renderer before the window it draws into. GoogleTest runs this
    // after a skip as well, and the base TearDown shuts the renderer down once more, so these
    // calls also happen when nothing is open.
    void TearDown() override {
        Graphics::Shutdown();
        Window::Close();
        RenderTest::TearDown();
    }

    // Renders the given number of frames, at least one, along a fixed path and returns the median
    // time, which a single slow frame hardly moves. The path depends only on the frame index, so
    // each call starts again at z = -40 and settings are compared over the same views. It needs a
    // main camera in the scene.
    static double MedianFrame(int frames) {
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            Camera::Main()->GetTransform().SetPosition({std::sin(i * 0.05f) * 5, 2.5f, -40.0f + i * 0.3f});
            Graphics::Render();
            times.push_back(Graphics::LastFrame().milliseconds);
        }
        std::sort(times.begin(), times.end());
        // For 30 frames this is index 15, the upper of the two middle times; for 15 frames it is
        // index 7, the exact middle.
        return times[times.size() / 2];
    }
};

TEST_F(RenderBenchmark, DISABLED_TrackSizedScene) {
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(45, -30, 0));
    sun.AddComponent<Light>();
    auto grass = std::make_shared<Material>(ShaderKind::Standard);
    grass->SetColor("_BaseColor", {0.3f, 0.5f, 0.2f, 1});
    AddBox("Ground", {0, -0.05f, 0}, {400, 0.1f, 400}).SetSharedMaterial(grass);
    auto leaves = std::make_shared<Material>(ShaderKind::Standard);
    leaves->SetColor("_BaseColor", {0.15f, 0.4f, 0.12f, 1});
    auto crown = Meshes::Sphere(1.5f, 16, 24);  // 768 triangles
    // A fixed seed keeps the layout the same, so that runs can be compared.
    Random::InitState(7);
    // 200 trees of one mesh and material: instanced.
    for (int i = 0; i < 200; ++i) {
        GameObject& tree = GameObject::Create("Tree");
        tree.GetTransform().SetPosition({Random::Range(-60.0f, 60.0f), 2.5f, Random::Range(-40.0f, 120.0f)});
        tree.AddComponent<MeshFilter>().SetSharedMesh(crown);
        tree.AddComponent<MeshRenderer>().SetSharedMaterial(leaves);
    }
    // 600 boxes each painted by its own block: separate draws.
    auto paint = std::make_shared<Material>(ShaderKind::CarPaint);
    for (int i = 0; i < 600; ++i) {
        MeshRenderer& box =
            AddBox("Box", {Random::Range(-30.0f, 30.0f), 0.5f, Random::Range(-20.0f, 100.0f)});
        box.SetSharedMaterial(paint);
        MaterialPropertyBlock block;
        block.SetColor("_BaseColor", Color::HSVToRGB(Random::Range(0.0f, 1.0f), 0.8f, 0.9f));
        box.SetPropertyBlock(block);
    }
    effects = std::make_shared<PostProcessProfile>();
    GameObject::Create("Post").AddComponent<PostProcessVolume>().Profile = effects;
    Camera& camera = AddCamera({0, 2.5f, -40}, Quaternion::Euler(5, 0, 0));
    camera.GetGameObject().SetTag("MainCamera");
    camera.SetFarClipPlane(500);

    struct Setting {
        const char* name;
        void (*apply)();
    };
    // The rows build on each other: each changes only what differs from the row above, so their
    // order matters. The 2048 row, for example, keeps the two cascades and soft shadows set before
    // it, and the last row takes back bloom and MSAA but still draws those shadows.
    const Setting settings[] = {
        {"no shadows", [] { QualitySettings::SetShadows(ShadowQuality::Disable); }},
        {"hard shadows 1024, one cascade",
         [] {
             QualitySettings::SetShadows(ShadowQuality::HardOnly);
             QualitySettings::SetShadowResolution(ShadowResolution::Medium);
         }},
        {"soft shadows 1024, two cascades",
         [] {
             QualitySettings::SetShadows(ShadowQuality::All);
             QualitySettings::SetShadowCascades(2);
             QualitySettings::SetShadowCascade2Split(20);
         }},
        {"soft shadows 2048, two cascades",
         [] { QualitySettings::SetShadowResolution(ShadowResolution::High); }},
        {"and bloom", [] { effects->Bloom = PostEffect{}; }},
        {"and MSAA asked 8 (clamped)", [] { QualitySettings::SetAntiAliasing(8); }},
        {"no MSAA or bloom, render scale 0.5",
         [] {
             effects->Bloom.reset();
             QualitySettings::SetAntiAliasing(0);
             QualitySettings::SetResolutionScalingFixedDPIFactor(0.5f);
         }},
    };
    std::printf("device: %s\n", Graphics::DeviceDescription().c_str());
    for (const Setting& s : settings) {
        s.apply();
        MedianFrame(3);  // uploads and shadow maps made
        const double ms = MedianFrame(30);
        // The counts belong to the last of the 30 frames alone, with the camera at z = -31.3,
        // whereas the time is the median of them all.
        const FrameStats& f = Graphics::LastFrame();
        std::printf("%-34s %6.1f ms  draws %4d (instanced %d)  triangles %7lld  casters %d\n", s.name, ms,
                    f.drawCalls, f.instancedDrawCalls, static_cast<long long>(f.triangles), f.shadowCasters);
        if (const char* folder = std::getenv("VELMORA_RENDER_OUTPUT")) {
            // The row's index, found from its address in the array, numbers the picture:
            // benchmark-0.png for the first, benchmark-6.png for the last. The loop must therefore
            // take its rows by reference.
            Graphics::SaveScreenshot(std::filesystem::path(folder) /
                                     fmt::format("benchmark-{0}.png", &s - settings));
        }
    }
    // Without this the global would keep the profile alive after the scene and the renderer are
    // gone.
    effects.reset();
}

// What ambient occlusion and motion blur each add to a frame at 1280 x 720: a road between two barriers
// with boxes on it, the camera driving along it. The settings take turns, round after round, so that a
// change in the machine's load falls on all of them alike.
TEST_F(RenderBenchmark, DISABLED_ScreenEffects) {
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(45, -30, 0));
    sun.AddComponent<Light>();
    auto grey = std::make_shared<Material>(ShaderKind::Standard);
    grey->SetColor("_BaseColor", {0.4f, 0.4f, 0.4f, 1});
    AddBox("Ground", {0, -0.05f, 0}, {400, 0.1f, 400}).SetSharedMaterial(grey);
    for (const float side : {-6.0f, 6.0f})
        AddBox("Barrier", {side, 0.5f, 60}, {0.3f, 1, 240}).SetSharedMaterial(grey);
    auto paint = std::make_shared<Material>(ShaderKind::CarPaint);
    paint->SetColor("_BaseColor", {0.8f, 0.1f, 0.1f, 1});
    Random::InitState(7);
    // Centres within 4 of the middle and a half width of 0.9 keep the boxes between the barriers
    // at 6 on either side. At a height of 1.2, a centre at 0.6 rests them on the ground.
    for (int i = 0; i < 60; ++i)
        AddBox("Car", {Random::Range(-4.0f, 4.0f), 0.6f, Random::Range(-20.0f, 150.0f)}, {1.8f, 1.2f, 4.2f})
            .SetSharedMaterial(paint);
    effects = std::make_shared<PostProcessProfile>();
    GameObject::Create("Post").AddComponent<PostProcessVolume>().Profile = effects;
    Camera& camera = AddCamera({0, 2.5f, -40}, Quaternion::Euler(5, 0, 0));
    camera.GetGameObject().SetTag("MainCamera");
    camera.SetFarClipPlane(500);
    QualitySettings::SetShadows(ShadowQuality::Disable);

    const char* names[] = {"none", "ambient occlusion", "motion blur", "both"};
    std::vector<double> times[4];
    std::printf("device: %s\n", Graphics::DeviceDescription().c_str());
    for (int round = 0; round < 5; ++round) {
        for (int which = 0; which < 4; ++which) {
            // The profile still holds the effects of the turn before, so both are cleared first;
            // otherwise "none" would inherit both from the end of the previous round.
            effects->AmbientOcclusion.reset();
            effects->MotionBlur.reset();
            // The index is read as two bits, 1 for ambient occlusion and 2 for motion blur, so 3
            // turns on both. The order of the names above depends on this.
            if (which & 1)
                effects->AmbientOcclusion = PostEffect{};
            if (which & 2)
                effects->MotionBlur = PostEffect{};
            // These frames are thrown away, so that the switch itself is not in the measured ones.
            MedianFrame(2);
            times[which].push_back(MedianFrame(15));
        }
    }
    for (int which = 0; which < 4; ++which) {
        std::sort(times[which].begin(), times[which].end());
        // These are whole frame times: what an effect adds is its row less the "none" row.
        std::printf("%-18s %6.1f ms a frame (median of the rounds' medians)\n", names[which],
                    times[which][times[which].size() / 2]);
    }
    effects.reset();
}

}  // namespace
