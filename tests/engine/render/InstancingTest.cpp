// Meshes drawn many times from game code: the queue of one frame, its limits, and drawing for real off screen
// (skipped without a drawing context): copies at matrices with a colour block, and indirect grass placed from
// a buffer, each where it was put and only there.

#include "engine/math/Quaternion.h"
#include "engine/render/Instancing.h"
#include "engine/render/Light.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace {

// Empties the draw queue after each test. The queue is static, so draws left in it would otherwise
// turn up in the next test's counts and pictures.
class InstancingTest : public Testing::RenderTest {
protected:
    void TearDown() override {
        Instanced::ClearQueue();
        RenderTest::TearDown();
    }
};

TEST_F(InstancingTest, QueueHoldsOneFrameAndRefusesWhatCannotBeDrawn) {
    const auto box = Meshes::Box(Vector3::One());
    const auto material = std::make_shared<Material>();
    // Seven more than the 1023 copies one draw may hold; the surplus is dropped with a message and
    // the rest is queued.
    std::vector<Matrix4x4> poses(1030, Matrix4x4::Identity());
    {
        LogCapture log;
        Instanced::DrawMesh(box, 0, material, poses, 1030);
        EXPECT_TRUE(log.Contains("1030 copies in one instanced draw: 1023 drawn"));
    }
    Instanced::DrawMesh(box, 0, material, poses, 0);      // nothing to draw
    Instanced::DrawMesh(box, 1, material, poses, 5);      // no such part
    Instanced::DrawMesh(box, 0, nullptr, poses, 5);       // no material
    Instanced::DrawMesh(nullptr, 0, material, poses, 5);  // no mesh
    // Only the first draw was queued; the four above were turned away.
    ASSERT_EQ(Instanced::Queued().size(), 1u);
    EXPECT_EQ(Instanced::Queued()[0].matrices.size(), 1023u);

    const auto grass = std::make_shared<InstancedMaterial>();
    // Four elements of 16 bytes, 64 in all. It serves below as a wrong argument buffer and again
    // for the overflow check.
    const auto placement = std::make_shared<GpuBuffer>(4, 16);
    {
        LogCapture log;
        Instanced::DrawMeshIndirect(box, 0, grass, {}, placement);
        EXPECT_TRUE(log.Contains("An indirect draw needs 20 bytes of arguments"));
    }
    const auto args =
        std::make_shared<GpuBuffer>(1, GpuBuffer::IndirectArgumentsSize, GpuBuffer::Use::IndirectArguments);
    Instanced::DrawMeshIndirect(box, 0, grass, {}, args);
    // The refused indirect draw added nothing, so this one is the second entry.
    EXPECT_EQ(Instanced::Queued().size(), 2u);
    Graphics::Render();
    EXPECT_EQ(Instanced::Queued().size(), 2u) << "a picture taken again in this frame shows them too";
    // The queue is emptied by the step to a new frame, not by rendering.
    RunFrames(1);
    EXPECT_TRUE(Instanced::Queued().empty()) << "a new frame starts with none";

    InstancedShader shader{};
    EXPECT_TRUE(InstancedMaterial::FindShader("Hidden/Sh_InderectGrass", shader));
    EXPECT_FALSE(InstancedMaterial::FindShader("Hidden/Grass", shader));
    {
        LogCapture log;
        // 20 floats of 4 bytes make 80, more than the 4 x 16 = 64 the buffer was made with.
        placement->SetData(std::vector<float>(20, 1.0f));
        EXPECT_TRUE(log.Contains("80 bytes do not fit a GPU buffer of 64"));
    }
    placement->Release();
    EXPECT_FALSE(placement->IsValid());
    EXPECT_TRUE(placement->Data().empty());
}

// Draws for real into a 320 x 180 picture and reads its pixels back. Shoot renders and stores the
// picture; Seen then looks up the pixel where a world point falls. Seen therefore needs a Shoot
// before it and a camera that has not moved since.
class InstancingDrawTest : public InstancingTest {
protected:
    void SetUp() override {
        InstancingTest::SetUp();
        std::string why;
        // A skip in SetUp keeps the test body from running, but TearDown still runs, so
        // StopDrawing is also reached when drawing never started.
        if (!StartDrawing(320, 180, why))
            GTEST_SKIP() << why;
        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
        sun.AddComponent<Light>();
        // Looks slightly down from in front of the scene, so faces towards -z are the ones seen.
        camera_ = &AddCamera({0, 3, -10});
        camera_->GetTransform().SetRotation(
            Quaternion::LookRotation(Vector3{0, 0.5f, 0} - Vector3{0, 3, -10}));
    }
    void TearDown() override {
        StopDrawing();
        InstancingTest::TearDown();
    }
    struct Pixel {
        int r, g, b;
    };
    // Returns nothing because the ASSERT macros can only be used in void functions. The picture is
    // also saved as a PNG when the environment variable names a folder.
    void Shoot(const std::string& name) {
        Graphics::Render();
        ASSERT_TRUE(Graphics::ReadPixels(pixels_, width_, height_));
        if (const char* folder = std::getenv("VELMORA_RENDER_OUTPUT")) {
            EXPECT_TRUE(Graphics::SaveScreenshot(std::filesystem::path(folder) / (name + ".png")));
        }
    }
    Pixel Seen(Vector3 world) const {
        const Vector3 v = camera_->WorldToViewportPoint(world);
        // A point off the picture is clamped to its edge rather than reading outside the buffer,
        // so it yields an edge pixel and no error.
        const int px = std::clamp(static_cast<int>(v.x * static_cast<float>(width_)), 0, width_ - 1);
        // Viewport y grows upwards while the picture's rows run from the top down, hence 1 - y.
        const int py = std::clamp(static_cast<int>((1 - v.y) * static_cast<float>(height_)), 0, height_ - 1);
        // Four bytes per pixel, row by row: column 160 of row 90 in a picture 320 wide starts at
        // byte (90 x 320 + 160) x 4 = 115840. The fourth byte is not used.
        const std::uint8_t* p =
            &pixels_[(static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)) * 4];
        return {p[0], p[1], p[2]};
    }
    Camera* camera_ = nullptr;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

TEST_F(InstancingDrawTest, CopiesStandWhereTheirMatricesAndBufferPutThem) {
    // An empty picture first, to compare with: it shows that the colours found later come from the
    // draws and not from the background.
    Shoot("instancing-empty");
    const Pixel skyLeft = Seen({-3, 0.5f, 0}), skyRight = Seen({3, 0.5f, 0}), skyMiddle = Seen({0, 0.5f, 0});

    // Two red boxes to the left from matrices; a green tuft (a box standing on its origin) on each of two
    // buffer places to the right, the second twice as large; the middle stays empty.
    const auto box = Meshes::Box(Vector3::One());
    const auto paint = std::make_shared<Material>();
    const std::vector<Matrix4x4> poses = {Matrix4x4::Translate({-3, 0.5f, 0}),
                                          Matrix4x4::Translate({-3, 0.5f, 4})};
    MaterialPropertyBlock red;
    red.SetColor("_BaseColor", {0.9f, 0.05f, 0.05f, 1});
    Instanced::DrawMesh(box, 0, paint, poses, 2, &red);

    // A mesh of its own, as its vertices are moved: y from -0.5..0.5 to 0..1. Scaling by the
    // buffer then makes it grow upwards from the ground instead of sinking into it.
    const auto tuft = Meshes::Box(Vector3::One());
    {
        std::vector<Vector3> v = tuft->Vertices();
        for (Vector3& p : v)
            p.y += 0.5f;  // standing on its origin
        tuft->SetVertices(v);
        // The bounds do not follow the vertices by themselves here, so they are computed anew
        // after the move.
        tuft->RecalculateBounds();
    }
    const auto grass = std::make_shared<InstancedMaterial>();
    grass->SetRenderQueue(2900);
    grass->SetColor("_Color", {0.1f, 0.9f, 0.1f, 1});
    grass->SetFloat("_WindAmount", 0);
    const auto placement = std::make_shared<GpuBuffer>(2, 16);
    // Each element is x, y, z and scale, 4 floats filling the 16-byte stride: the first tuft at
    // (3, 0, 0) at size 1, the second at (3, 0, 4) at size 2.
    placement->SetData(std::vector<float>{3, 0, 0, 1, 3, 0, 4, 2});
    grass->SetBuffer("positionBuffer", placement);
    const auto args =
        std::make_shared<GpuBuffer>(1, GpuBuffer::IndirectArgumentsSize, GpuBuffer::Use::IndirectArguments);
    // Five 32-bit values, 20 bytes: the number of indices per copy, the number of copies (2, one
    // for each place in the buffer), then start offsets of zero.
    args->SetData(
        std::vector<std::uint32_t>{static_cast<std::uint32_t>(tuft->Triangles(0).size()), 2, 0, 0, 0});
    Instanced::DrawMeshIndirect(tuft, 0, grass, Bounds{{0, 0, 0}, {50, 50, 50}}, args);
    // Out of every camera's view: left out.
    Instanced::DrawMeshIndirect(tuft, 0, grass, Bounds{{0, 0, -100}, {1, 1, 1}}, args);
    Shoot("instancing-drawn");

    // Half a metre nearer than the centres, on the front faces of the first box and the small
    // tuft.
    const Pixel left = Seen({-3, 0.5f, -0.5f}), right = Seen({3, 0.5f, -0.5f}), middle = Seen({0, 0.5f, 0});
    EXPECT_GT(left.r, left.g + 60) << "red box from its matrix";
    EXPECT_GT(right.g, right.r + 60) << "green tuft from the buffer";
    EXPECT_LT(skyLeft.r, skyLeft.g + 60) << "no red there before";
    EXPECT_LT(skyRight.g, skyRight.r + 60) << "no green there before";
    // At scale 2 the far tuft is 2 m tall and its front face stands at z = 4 - 1 = 3. The line of
    // sight to this point passes above the small tuft, which is 1 m tall.
    const Pixel tall = Seen({3, 1.6f, 3});  // only the large tuft reaches this high
    EXPECT_GT(tall.g, tall.r + 40) << "the second copy at twice the size";
    EXPECT_NEAR(middle.r, skyMiddle.r, 3) << "nothing in between";
    EXPECT_NEAR(middle.g, skyMiddle.g, 3);
    // Three draws were queued; the one whose bounds lie behind the camera is not counted.
    EXPECT_EQ(Graphics::LastFrame().instancedDrawCalls, 2)
        << "one draw of the boxes, one of the grass in view";
}

}  // namespace
