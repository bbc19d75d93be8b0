// Text layout with the shipped font: wrapping, overflow, rich text, automatic size, alignment, and glyphs
// placed on whole output pixels at their raster size.

#include "engine/assets/Assets.h"
#include "engine/render/Overlay.h"
#include "engine/ui/UiPass.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>

using namespace Engine;

namespace {

class TextLabelTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        font_ = UseShippedFont();
        if (!font_)
            GTEST_SKIP() << "the build has not copied the interface font";
        canvas_ = &AddCanvas();
    }
    TextLabel& AddLabel(const std::string& text, Vector2 size, float fontSize = 20) {
        RectTransform& rt = AddBox("Label", *canvas_, {0, 0}, size);
        TextLabel& label = Add<TextLabel>(rt);
        label.SetText(text);
        label.FontSize = fontSize;
        return label;
    }
    // The bounds of a label's glyph quads in its local coordinates.
    static Rect MeshBounds(const TextLabel& label, float pixelsPerUnit = 1) {
        UiMesh mesh;
        label.PopulateMesh(mesh, {pixelsPerUnit, pixelsPerUnit});
        if (mesh.vertices.empty())
            return {};
        Vector2 lo = mesh.vertices[0].position, hi = lo;
        for (const UiVertex& v : mesh.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        return Rect::MinMax(lo, hi);
    }
    std::shared_ptr<Font> font_;
    Canvas* canvas_ = nullptr;
};

TEST_F(TextLabelTest, TheShippedFontLoadsByAddressWithItsBoldFaceAndLicence) {
    const std::filesystem::path content = VELMORA_BUILD_CONTENT;
    const std::filesystem::path before = Assets::ContentRoot();
    Assets::SetContentRoot(content);
    std::string address = std::string(Font::DefaultAddress) + ".otf";
    if (!Assets::Exists(address))
        address = std::string(Font::DefaultAddress) + ".ttf";
    std::string error;
    const auto font = Assets::Load<Font>(address, &error);
    Assets::ClearCache();
    Assets::SetContentRoot(before);
    ASSERT_TRUE(font) << error;
    EXPECT_TRUE(font->HasBoldFace());
    // Arrows, the tick and the rouble sign are there for the interface.
    for (char32_t c : {U'\u2190', U'\u2192', U'\u2713', U'\u20BD', U'\u2026', U'\u0416'})
        EXPECT_TRUE(font->HasCharacter(c)) << static_cast<int>(c);
    EXPECT_TRUE(std::filesystem::exists(content / "Fonts" / "Inter-LICENSE.txt"));
}

TEST_F(TextLabelTest, WordsWrapWholeAndPreferredSizesMeasureTheText) {
    TextLabel& label = AddLabel("alpha beta gamma", {10, 200});
    const float oneLine = label.PreferredWidth();
    const float lineHeight = font_->LineHeight() * 20;
    // Wide enough for two of the words: the third moves down whole, with no space leading its line.
    label.GetRectTransform()->SetSizeDelta({oneLine * 0.75f, 200});
    EXPECT_EQ(label.VisibleText(), "alpha beta\ngamma");
    EXPECT_NEAR(label.PreferredHeight(), 2 * lineHeight, 0.01f);
    // A hard break and a <br> both start lines; an empty line still takes its height.
    label.SetText("one\n\ntwo<br>three");
    EXPECT_EQ(label.LineCount(), 4);
    EXPECT_NEAR(label.PreferredHeight(), 4 * lineHeight, 0.01f);
    // Without wrapping a line runs on, and a word longer than the line breaks inside itself when wrapping.
    label.SetText("alpha beta gamma");
    label.Wrapping = false;
    EXPECT_EQ(label.LineCount(), 1);
    label.Wrapping = true;
    label.SetText("abcdefghijklmnopqrstuvwxyz");
    label.GetRectTransform()->SetSizeDelta({label.PreferredWidth() * 0.6f, 200});
    EXPECT_EQ(label.LineCount(), 2);
    // Line spacing scales the distance from line to line.
    label.SetText("a\nb");
    label.LineSpacing = 1.5f;
    EXPECT_NEAR(label.PreferredHeight(), 3 * lineHeight, 0.01f);
}

TEST_F(TextLabelTest, OverflowKeepsWhatFitsAndMarksWhatWasCut) {
    TextLabel& label = AddLabel("first line\nsecond line\nthird line", {400, 0});
    const float lineHeight = font_->LineHeight() * 20;
    label.GetRectTransform()->SetSizeDelta({400, lineHeight * 2.5f});
    struct Case {
        TextOverflow overflow;
        bool wrap;
        float width;
        const char* visible;
    };
    const char* ellipsis = "\xE2\x80\xA6";
    const Case cases[] = {
        {TextOverflow::Overflow, true, 400, "first line\nsecond line\nthird line"},
        {TextOverflow::Truncate, true, 400, "first line\nsecond line"},
        {TextOverflow::Ellipsis, true, 400, nullptr},  // "second line..." below
    };
    for (const Case& c : cases) {
        label.Overflow = c.overflow;
        label.Wrapping = c.wrap;
        if (c.visible) {
            EXPECT_EQ(label.VisibleText(), c.visible) << static_cast<int>(c.overflow);
        }
    }
    EXPECT_EQ(label.VisibleText(), std::string("first line\nsecond line") + ellipsis);

    // One line too long, not wrapped: cut at the edge, the ellipsis inside the width.
    label.SetText("a rather long single line of text");
    label.Wrapping = false;
    label.GetRectTransform()->SetSizeDelta({label.PreferredWidth() * 0.5f, lineHeight});
    const std::string cut = label.VisibleText();
    EXPECT_EQ(cut.substr(cut.size() - 3), ellipsis);
    EXPECT_LT(cut.size(), std::string("a rather long single line of text").size());
    EXPECT_LE(MeshBounds(label).XMax(), label.GetRectTransform()->Rect().XMax() + 1);
    label.Overflow = TextOverflow::Truncate;
    EXPECT_EQ(label.VisibleText().find(ellipsis), std::string::npos);
}

TEST_F(TextLabelTest, RichTextTagsStyleAndUnknownOnesStayText) {
    TextLabel& label = AddLabel("<b>Big</b> <size=50%>small <color=#FF0000>red</color> <i>x", {1000, 100});
    label.SetColor({0, 0, 1, 0.5f});
    EXPECT_EQ(label.VisibleText(), "Big small red <i>x");
    UiMesh mesh;
    label.PopulateMesh(mesh, {1, 1});
    // Quads in text order: B i g s m a l l r e d < i > x
    ASSERT_EQ(mesh.vertices.size(), 15u * 6u);
    const auto quad = [&](size_t i) { return &mesh.vertices[i * 6]; };
    const float bigHeight = quad(0)[2].position.y - quad(0)[0].position.y;    // "B"
    const float smallHeight = quad(9)[2].position.y - quad(9)[0].position.y;  // "r": x-height at half size
    const float plainR = [&] {
        TextLabel& other = AddLabel("r", {100, 100});
        const Rect r = MeshBounds(other);
        return r.height;
    }();
    EXPECT_NEAR(smallHeight, plainR * 0.5f, 1.5f);
    EXPECT_GT(bigHeight, smallHeight * 2);
    // The colour tag replaces the label's colour and keeps its alpha; the rest keeps the label's colour.
    EXPECT_EQ(quad(9)[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(quad(3)[0].color, (Color{0, 0, 1, 0.5f}));
    // Bold draws from the bold face: wider than the same letters in the regular one.
    TextLabel& regular = AddLabel("Big", {1000, 100});
    TextLabel& bold = AddLabel("<b>Big", {1000, 100});
    EXPECT_GT(bold.PreferredWidth(), regular.PreferredWidth() * 1.03f);
    // Without rich text the tags are text.
    bold.RichText = false;
    EXPECT_EQ(bold.VisibleText(), "<b>Big");

    // The upper-case style covers German and Russian letters too.
    TextLabel& upper = AddLabel("Größe привет ёж", {1000, 100});
    upper.UpperCase = true;
    EXPECT_EQ(upper.VisibleText(), "GRÖßE ПРИВЕТ ЁЖ");
}

TEST_F(TextLabelTest, AutoSizeTakesTheLargestSizeThatFits) {
    TextLabel& label = AddLabel("Start the race", {300, 60});
    label.AutoSize = true;
    label.FontSizeMin = 8;
    label.FontSizeMax = 80;
    const float size = label.EffectiveFontSize();
    EXPECT_GT(size, 8);
    EXPECT_LT(size, 80);
    const auto fits = [&](float s) {
        const Rect r = label.GetRectTransform()->Rect();
        return label.Arrange(r.width, r.height, s, 1).fits;
    };
    EXPECT_TRUE(fits(size));
    EXPECT_FALSE(fits(size + 1));
    // Room for all of it at the largest size: the largest size; no room at all: the smallest.
    label.GetRectTransform()->SetSizeDelta({2000, 500});
    EXPECT_EQ(label.EffectiveFontSize(), 80);
    label.GetRectTransform()->SetSizeDelta({1, 1});
    EXPECT_EQ(label.EffectiveFontSize(), 8);
}

TEST_F(TextLabelTest, AlignmentPlacesTheBlockInItsRectangle) {
    struct Case {
        TextAlignment alignment;
        int column, row;  // 0 left/top, 1 centre, 2 right/bottom
    };
    const Case cases[] = {{TextAlignment::TopLeft, 0, 0},
                          {TextAlignment::Center, 1, 1},
                          {TextAlignment::BottomRight, 2, 2},
                          {TextAlignment::Top, 1, 0},
                          {TextAlignment::Left, 0, 1}};
    for (const Case& c : cases) {
        TextLabel& label = AddLabel("Ag", {400, 200}, 40);
        label.Alignment = c.alignment;
        const Rect r = label.GetRectTransform()->Rect();
        const Rect ink = MeshBounds(label);
        const std::string what = "alignment " + std::to_string(static_cast<int>(c.alignment));
        const float gapLeft = ink.x - r.x, gapRight = r.XMax() - ink.XMax();
        const float gapTop = r.YMax() - ink.YMax(), gapBottom = ink.y - r.y;
        // Ink sits within a few pixels of its edges (side bearings, the line's ascent and descent).
        if (c.column == 0) {
            EXPECT_LT(gapLeft, 6) << what;
        }
        if (c.column == 1) {
            EXPECT_NEAR(gapLeft, gapRight, 4) << what;
        }
        if (c.column == 2) {
            EXPECT_LT(gapRight, 6) << what;
        }
        if (c.row == 0) {
            EXPECT_LT(gapTop, 14) << what;
        }
        if (c.row == 1) {
            EXPECT_NEAR(gapTop, gapBottom, 12) << what;  // the line box is centred, not the ink
        }
        if (c.row == 2) {
            EXPECT_LT(gapBottom, 14) << what;
        }
    }
}

TEST_F(TextLabelTest, GlyphsSitOnWholePixelsAtTheirRasterSize) {
    // At 2560 x 1440 the canvas scales by 4/3: a 30-unit label rasterises at 40 pixels.
    Graphics::SetOutputSize(2560, 1440);
    TextLabel& label = AddLabel("Velmora 123", {600, 100}, 30);
    label.GetRectTransform()->SetAnchoredPosition({0.3f, 0.17f});
    std::vector<OverlayBatch> batches;
    UiPass::BuildCanvas(*canvas_, batches);
    ASSERT_EQ(batches.size(), 1u);
    const OverlayBatch& b = batches[0];
    ASSERT_EQ(b.vertices.size() % 6, 0u);
    const auto* atlas = dynamic_cast<const Texture2D*>(b.texture.get());
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->Linear()) << "coverage, not colour";
    const Font::Glyph& V = font_->GetGlyph('V', 40, false);
    const float w = static_cast<float>(b.vertices[2].position.x - b.vertices[0].position.x);
    EXPECT_FLOAT_EQ(w, static_cast<float>(V.width));
    for (size_t i = 0; i < b.vertices.size(); i += 6) {
        const Vector2 p = b.vertices[i].position;
        EXPECT_FLOAT_EQ(p.x, std::round(p.x));
        EXPECT_FLOAT_EQ(p.y, std::round(p.y));
        // Texels match pixels: the quad is as large in pixels as its part of the atlas.
        const Vector2 q = b.vertices[i + 2].position;
        const float du =
            (b.vertices[i + 2].uv.x - b.vertices[i].uv.x) * static_cast<float>(font_->AtlasWidth());
        EXPECT_NEAR(q.x - p.x, du, 1e-2f);
    }
    // Scaled by its Transform (a window opening), the label stretches the glyphs of its canvas' size.
    label.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    batches.clear();
    UiPass::BuildCanvas(*canvas_, batches);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_FLOAT_EQ(batches[0].vertices[2].position.x - batches[0].vertices[0].position.x,
                    static_cast<float>(V.width) * 0.5f);
    label.GetTransform().SetLocalScale({1, 1, 1});

    // A disabled label draws nothing while its object stays active.
    label.SetEnabled(false);
    batches.clear();
    UiPass::BuildCanvas(*canvas_, batches);
    EXPECT_TRUE(batches.empty());
    EXPECT_TRUE(label.GetGameObject().ActiveInHierarchy());
}

}  // namespace
