// The UI drawn for real, off screen, over a 3D view: a test panel with a picture, a sliced frame, a radial
// fill, text in three sizes, rich text and a clipped list. Checked coarsely by pixels; with
// VELMORA_RENDER_OUTPUT set to a folder the picture is kept there for a look.

#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/ui/UiFixture.h"

#include <cstdlib>

using namespace Engine;

namespace {

struct Pixel {
    int r, g, b;
};

class UiPictureTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RegisterUiTypes();
        std::string why;
        if (!StartDrawing(1280, 720, why))
            GTEST_SKIP() << why;
        drawing_ = true;
    }
    void TearDown() override {
        if (drawing_)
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
    // The pixel at output point (x, y) from the bottom left.
    Pixel At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, width_ - 1);
        const int py = std::clamp(height_ - 1 - static_cast<int>(y), 0, height_ - 1);
        const std::uint8_t* p =
            &pixels_[(static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Of the pixels in an output rectangle: how many are nearly white, and how many lie between the
    // background and white (antialiased edges).
    std::pair<int, int> Ink(const Rect& r, Pixel background) const {
        int full = 0, partial = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
                const Pixel p = At(static_cast<float>(x), static_cast<float>(y));
                const float t =
                    static_cast<float>(p.g - background.g) / static_cast<float>(255 - background.g);
                if (t > 0.9f)
                    ++full;
                else if (t > 0.1f)
                    ++partial;
            }
        return {full, partial};
    }

    static std::shared_ptr<Texture2D> Picture() {
        // A diagonal gradient with a checker, in colour.
        auto t = std::make_shared<Texture2D>(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool check = ((x / 8) + (y / 8)) % 2 == 0;
                const float k = check ? 1.0f : 0.7f;
                t->SetPixel(x, y,
                            Color(k * static_cast<float>(x) / 63, k * 0.4f, k * static_cast<float>(y) / 63));
            }
        t->SetMipMaps(false);
        return t;
    }
    static std::shared_ptr<Texture2D> Frame() {
        // 32 x 32: a white border 6 pixels wide with rounded outer corners, a translucent dark middle.
        auto t = std::make_shared<Texture2D>(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float dx =
                    std::max(0.0f, std::max(6.0f - static_cast<float>(x), static_cast<float>(x) - 25.0f));
                const float dy =
                    std::max(0.0f, std::max(6.0f - static_cast<float>(y), static_cast<float>(y) - 25.0f));
                const float outside = std::sqrt(dx * dx + dy * dy) - 6.0f;
                const bool border = x < 6 || x > 25 || y < 6 || y > 25;
                Color c = border ? Color(1, 1, 1, 1) : Color(0.05f, 0.07f, 0.12f, 0.85f);
                c.a *= std::clamp(0.5f - outside, 0.0f, 1.0f);
                t->SetPixel(x, y, c);
            }
        t->SetMipMaps(false);
        t->SetWrapMode(TextureWrapMode::Clamp);
        return t;
    }

    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
    bool drawing_ = false;
};

using Testing::UiBuilders;

TEST_F(UiPictureTest, TestPanelDrawsOverTheViewWithCrispTextAndClipping) {
    if (!UiBuilders::UseShippedFont())
        GTEST_SKIP() << "the build has not copied the interface font";
    // A 3D box behind the UI, on a plain background.
    Camera& camera = AddCamera({0, 0, -5});
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.18f, 0.2f, 0.24f, 1});
    AddBox("Box", {0, 0, 0}, {3, 3, 3});

    // 1280 x 720 against 1920 x 1080: the canvas scales by 2/3.
    Canvas& canvas = UiBuilders::AddCanvas();
    RectTransform& frame = UiBuilders::AddBox("Frame", canvas, {0, 0}, {1800, 1000});
    Image& frameImage = UiBuilders::Add<Image>(frame);
    frameImage.Sprite = Frame();
    frameImage.Type = ImageType::Sliced;
    frameImage.Border = {8, 8, 8, 8};

    RectTransform& picture =
        UiBuilders::AddRect("Picture", frame, {0, 1}, {0, 1}, {0, 1}, {40, -40}, {256, 256});
    UiBuilders::Add<Image>(picture).Sprite = Picture();

    RectTransform& dial = UiBuilders::AddRect("Dial", frame, {0, 1}, {0, 1}, {0, 1}, {340, -40}, {256, 256});
    Image& dialImage = UiBuilders::Add<Image>(dial);
    dialImage.Type = ImageType::Filled;
    dialImage.FillMethod = FillMethod::Radial360;
    dialImage.FillAmount = 0.7f;
    dialImage.SetColor({1.0f, 0.55f, 0.1f, 1});

    const float sizes[] = {24, 40, 72};
    std::vector<TextLabel*> texts;
    float top = -40;
    for (float size : sizes) {
        RectTransform& rt =
            UiBuilders::AddRect("Text", frame, {0, 1}, {0, 1}, {0, 1}, {680, top}, {1000, size * 1.4f});
        TextLabel& label = UiBuilders::Add<TextLabel>(rt);
        label.SetText("Velmora Grand Prix 1:23.45");
        label.FontSize = size;
        texts.push_back(&label);
        top -= size * 1.4f + 10;
    }
    RectTransform& richRect =
        UiBuilders::AddRect("Rich", frame, {0, 1}, {0, 1}, {0, 1}, {680, top}, {1000, 120});
    TextLabel& rich = UiBuilders::Add<TextLabel>(richRect);
    rich.SetText(
        "<b>Bold</b> regular <color=#FFC21A>amber</color> <size=50%>half size\n"
        "Второй ряд: Größe, ÜBER");
    rich.FontSize = 40;

    // A list of twelve rows in a masked viewport that shows about five of them.
    RectTransform& viewport =
        UiBuilders::AddRect("Viewport", frame, {0, 0}, {0, 0}, {0, 0}, {40, 40}, {600, 400});
    UiBuilders::Add<Image>(viewport).SetColor({0, 0, 0, 0.35f});
    UiBuilders::Add<RectMask>(viewport);
    RectTransform& content =
        UiBuilders::AddRect("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0});
    auto& column = UiBuilders::Add<VerticalLayoutGroup>(content);
    column.Spacing = 6;
    column.Padding = {10, 10, 10, 10};
    column.ChildControlHeight = true;
    column.ChildControlWidth = true;
    column.ChildForceExpandHeight = false;
    UiBuilders::Add<ContentSizeFitter>(content).VerticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 12; ++i) {
        RectTransform& row = UiBuilders::AddBox("Row", content, {}, {10, 10});
        rows.push_back(&row);
        UiBuilders::Add<Image>(row).SetColor(i % 2 ? Color(0.2f, 0.45f, 0.9f, 1)
                                                   : Color(0.25f, 0.6f, 0.4f, 1));
        UiBuilders::Add<LayoutElement>(row).PreferredHeight = 70;
        RectTransform& textRect =
            UiBuilders::AddRect("Label", row, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-30, 0});
        TextLabel& label = UiBuilders::Add<TextLabel>(textRect);
        label.SetText(fmt::format("{0}. Row of the list", i + 1));
        label.FontSize = 30;
        label.Alignment = TextAlignment::Left;
    }
    Shoot("ui_test_panel");

    // Text in all three sizes has solid ink, antialiased only at its edges (which are most of the ink of
    // small text): glyphs drawn between pixels would have almost no full pixels.
    for (TextLabel* label : texts) {
        const Rect area = label->GetRectTransform()->ScreenRect();
        const auto [full, partial] = Ink(area, At(area.XMax() - 2, area.y + 2));
        EXPECT_GT(full, 0) << label->FontSize;
        EXPECT_LT(partial, full * (label->FontSize < 30 ? 6 : 2))
            << "blurred text at size " << label->FontSize << ": " << full << " full";
    }
    // The radial fill starts at the bottom and runs clockwise: its left half is filled, the lower right not.
    const Rect d = dial.ScreenRect();
    const Pixel left = At(d.x + d.width * 0.2f, d.Center().y);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 80);
    const Pixel lowerRight = At(d.x + d.width * 0.8f, d.y + d.height * 0.2f);
    EXPECT_LT(lowerRight.r, 150) << "0.7 of a turn leaves the last quarter before the bottom empty";
    // The list is cut at the viewport: rows continue below it but are not drawn there.
    const Rect v = viewport.ScreenRect();
    const Rect second = rows[1]->ScreenRect();
    ASSERT_TRUE(v.Contains(second.Min()) && v.Contains(second.Max()));
    const Pixel inside = At(second.x + 4, second.Center().y);
    EXPECT_GT(inside.b, 200) << "the second row, blue, inside the viewport";
    const Rect last = rows.back()->ScreenRect();
    ASSERT_LT(last.YMax(), v.y) << "the last row lies below the viewport";
    const Pixel below = At(last.x + 4, last.Center().y);
    EXPECT_LT(below.b, 120) << "nothing of the blue row below the viewport";
    const Rect first = rows.front()->ScreenRect();
    ASSERT_GT(first.YMax(), v.YMax()) << "the first row sticks out above";
    EXPECT_LT(At(first.x + 4, v.YMax() + 3).g, 60) << "and is cut at the viewport's top";
    EXPECT_GT(At(first.x + 4, v.YMax() - 3).g, 120);
    // The frame's border is white and crisp at its straight edges, its middle translucent over the box.
    const Rect f = frame.ScreenRect();
    const Pixel edge = At(f.Center().x, f.YMax() - 2);
    EXPECT_GT(edge.r, 240);
}

}  // namespace
