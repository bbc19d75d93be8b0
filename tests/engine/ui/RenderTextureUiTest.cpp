// A render texture between a camera and the UI: authored by address in a template, and drawn for real off
// screen as a minimap (a top-down camera with its own layer, shown in a RawImage over the main view).
// With VELMORA_RENDER_OUTPUT set to a folder the picture is kept there for a look.

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SceneFiles.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/ui/UiFixture.h"

#include <cstdlib>

using namespace Engine;

namespace {

class RenderTextureUiTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RegisterUiTypes();
    }
    void TearDown() override {
        if (drawing_)
            StopDrawing();
        SceneManager::SetSceneFileLoader({});
        Assets::ClearCache();
        RenderTest::TearDown();
    }
    void UseContent() {
        Assets::ClearCache();
        Assets::SetContentRoot(TempDir() / "content");
        SceneFiles::Register();
    }
    void Put(const std::string& address, const std::string& text) {
        ASSERT_TRUE(Files::WriteAtomic(TempDir() / "content" / address, text));
    }

    struct Pixel {
        int r, g, b;
        bool Green() const { return g > 150 && r < 80 && b < 80; }
        bool Red() const { return r > 150 && g < 80 && b < 80; }
    };
    void Shoot(const std::string& name) {
        Graphics::Render();
        ASSERT_TRUE(Graphics::ReadPixels(pixels_, width_, height_));
        if (const char* folder = std::getenv("VELMORA_RENDER_OUTPUT")) {
            EXPECT_TRUE(Graphics::SaveScreenshot(std::filesystem::path(folder) / (name + ".png")));
        }
    }
    // The pixel at output point (x, y) from the bottom left.
    Pixel At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, width_ - 1);
        const int py = std::clamp(height_ - 1 - static_cast<int>(y), 0, height_ - 1);
        const std::uint8_t* p =
            &pixels_[(static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)) * 4];
        return {p[0], p[1], p[2]};
    }
    static std::shared_ptr<Material> Flat(Color color) {
        auto m = std::make_shared<Material>(ShaderKind::Unlit);
        m->SetColor("_BaseColor", color);
        return m;
    }

    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
    bool drawing_ = false;
};

TEST_F(RenderTextureUiTest, ATemplateNamesOneTextureForItsCameraAndItsRawImageAndCopiesShareIt) {
    UseContent();
    Put("Textures/Map.asset", R"({"type":"RenderTexture","Width":256,"Height":192,"Depth":16})");
    Put("Textures/Bad.asset", R"({"type":"RenderTexture","Width":64,"Height":64,"Depth":12})");
    Put("Player.object", R"({"name":"Player","children":[
        {"name":"MapCamera","components":[{"type":"Camera","CullingMask":512,"TargetTexture":"Textures/Map.asset"}]},
        {"name":"Map","components":[{"type":"RectTransform"},{"type":"RawImage","Texture":"Textures/Map.asset"}]},
        {"name":"Spare","components":[{"type":"Camera","TargetTexture":"Textures/Bad.asset"}]}]})");
    LogCapture log;
    auto player = Assets::Load<ObjectTemplate>("Player.object");
    ASSERT_TRUE(player);
    EXPECT_EQ(log.Count(LogLevel::Error, "depth 12 is not 0, 16 or 24"), 1);
    GameObject& a = Instantiate(player->Root());
    GameObject& b = Instantiate(player->Root());
    const auto* camera = a.GetTransform().Find("MapCamera")->GetGameObject().GetComponent<Camera>();
    const auto* image = a.GetTransform().Find("Map")->GetGameObject().GetComponent<RawImage>();
    ASSERT_TRUE(camera && image && camera->TargetTexture());
    EXPECT_EQ(camera->TargetTexture()->Width(), 256);
    EXPECT_EQ(camera->TargetTexture()->Height(), 192);
    EXPECT_EQ(camera->TargetTexture()->Depth(), 16);
    EXPECT_EQ(camera->PixelRect(), (PixelRect{0, 0, 256, 192}));
    EXPECT_EQ(image->Texture, camera->TargetTexture()) << "what the camera draws is what the image shows";
    EXPECT_EQ(b.GetTransform().Find("MapCamera")->GetGameObject().GetComponent<Camera>()->TargetTexture(),
              camera->TargetTexture())
        << "assets are shared by copies, not duplicated";
    const auto& spare =
        a.GetTransform().Find("Spare")->GetGameObject().GetComponent<Camera>()->TargetTexture();
    EXPECT_EQ(spare->Depth(), 24) << "a wrong depth falls back to the default";
}

TEST_F(RenderTextureUiTest, AMinimapShowsATopDownViewWithItsOwnLayerInARawImage) {
    std::string why;
    if (!StartDrawing(1280, 720, why))
        GTEST_SKIP() << why;
    drawing_ = true;
    RenderSettings::SetLook([] {
        EnvironmentLook look;
        look.haze = false;
        return look;
    }());
    constexpr int kMapLayer = 9;
    // A red block in front of the main camera, and a green marker beside it that only the map sees.
    AddBox("Block", {0, 0, 0}, {4, 1, 4}).SetSharedMaterial(Flat({1, 0, 0, 1}));
    MeshRenderer& marker = AddBox("Marker", {6, 0, 0}, {2, 1, 2});
    marker.SetSharedMaterial(Flat({0, 1, 0, 1}));
    marker.GetGameObject().SetLayer(kMapLayer);

    Camera& main = AddCamera({0, 0, -12});
    main.SetClearFlags(CameraClearFlags::SolidColor);
    main.SetBackgroundColor({0.1f, 0.1f, 0.3f, 1});
    main.SetCullingMask(~(1u << kMapLayer));
    // Straight down from 20 m: north (+z) up, east (+x) right in the picture.
    Camera& top = AddCamera({0, 20, 0}, Quaternion::Euler(90, 0, 0));
    top.SetClearFlags(CameraClearFlags::SolidColor);
    top.SetBackgroundColor({0, 0, 0, 1});
    top.SetCullingMask(1u | (1u << kMapLayer));
    auto texture = std::make_shared<RenderTexture>(256, 256, 16);
    top.SetTargetTexture(texture);

    // The map in the lower left: 400 reference pixels square at (40, 40), 2/3 of that on this output.
    Canvas& canvas = Testing::UiBuilders::AddCanvas();
    RectTransform& frame =
        Testing::UiBuilders::AddRect("Map", canvas, {0, 0}, {0, 0}, {0, 0}, {40, 40}, {400, 400});
    Testing::UiBuilders::Add<RawImage>(frame).Texture = texture;

    for (const int size : {256, 128}) {
        texture->SetSize(size, size);  // made again at the new size
        Shoot(fmt::format("minimap_{0}", size));
        EXPECT_EQ(Graphics::LastFrame().cameras, 2);
        const Rect map = frame.ScreenRect();
        // Where a world point on the ground shows in the map: the camera sees 20 m * tan(30 degrees) to
        // each side of its centre (the tops of the boxes are a little nearer; these points lie well inside).
        const float half = 19.5f * std::tan(30.0f * Mathf::Deg2Rad);
        const auto inMap = [&](float x, float z) {
            return At(map.x + (0.5f + x / half * 0.5f) * map.width,
                      map.y + (0.5f + z / half * 0.5f) * map.height);
        };
        EXPECT_TRUE(inMap(0, 0).Red()) << size;
        EXPECT_TRUE(inMap(6, 0).Green()) << size << ": the map's own layer";
        const Pixel empty = inMap(-8, 8);
        EXPECT_LT(empty.r + empty.g + empty.b, 30) << size << ": the map's clear colour";
        // The main view: the block in the middle, and no marker anywhere outside the map.
        EXPECT_TRUE(At(640, 360).Red());
        int greenOutside = 0;
        for (int y = 0; y < height_; y += 2)
            for (int x = 0; x < width_; x += 2)
                if (!map.Contains({static_cast<float>(x), static_cast<float>(y)}) &&
                    At(static_cast<float>(x), static_cast<float>(y)).Green())
                    ++greenOutside;
        EXPECT_EQ(greenOutside, 0) << size;
    }
}

}  // namespace
