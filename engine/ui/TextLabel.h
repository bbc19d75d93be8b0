#pragma once
// The toolkit's text label: one font, a size in reference pixels, nine alignments, word wrapping, overflow
// handling and automatic sizing, bold and upper-case styles, line spacing, and a few rich-text tags:
//   <b>...</b>   <color=#RRGGBB> or #RRGGBBAA ...</color>   <size=50%> or <size=24> ...</size>   <br>
// A tag need not be closed (it then holds to the end). Glyphs are rasterised at the size they cover in
// output pixels at the canvas' scale and placed on whole pixels; scaled by a Transform (an opening
// window), they stretch.

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// What happens to text that does not fit: drawn anyway, cut off at the last whole line (or character, without
// wrapping), or cut off with an ellipsis.
enum class TextOverflow { Overflow, Truncate, Ellipsis };

class TextLabel final : public Graphic {
    ENGINE_COMPONENT(TextLabel)
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    std::shared_ptr<Engine::Font> Font;  // none: the default font
    float FontSize = 36;
    TextAlignment Alignment = TextAlignment::TopLeft;
    bool Wrapping = true;
    TextOverflow Overflow = TextOverflow::Overflow;
    bool AutoSize = false;  // the largest size from FontSizeMin to FontSizeMax that fits
    float FontSizeMin = 10;
    float FontSizeMax = 72;
    bool Bold = false;
    bool UpperCase = false;
    float LineSpacing = 1;  // times the font's line height
    bool RichText = true;

    template <class F>
    void Fields(F& f) {
        Graphic::Fields(f);
        f("Text", text_);
        f("Font", Font);
        f("FontSize", FontSize);
        f("Alignment", Alignment);
        f("Wrapping", Wrapping);
        f("Overflow", Overflow);
        f("AutoSize", AutoSize);
        f("FontSizeMin", FontSizeMin);
        f("FontSizeMax", FontSizeMax);
        f("Bold", Bold);
        f("UpperCase", UpperCase);
        f("LineSpacing", LineSpacing);
        f("RichText", RichText);
    }

    // The width of the longest line unwrapped, and the height of all lines wrapped at the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The size drawn at: FontSize, or what automatic sizing chose for the current rectangle.
    float EffectiveFontSize() const;
    // The text as drawn, tags removed, styles applied, cut by the overflow.
    std::string VisibleText() const;
    int LineCount() const;

    void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) const override;
    std::shared_ptr<const Texture> MainTexture() const override;
    bool SnapsToPixels() const override { return true; }
    float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }

    // One laid-out character (public for the layout's own helpers).
    struct Placed {
        char32_t character = 0;
        float x = 0;        // pen position from the line's start, local units
        float advance = 0;  // local units
        float size = 0;     // local font size
        bool bold = false;
        Engine::Color color;
        bool ownColor =
            false;  // a colour tag's, drawn instead of the label's colour (its alpha still counts)
    };
    struct Line {
        std::vector<Placed> glyphs;
        float width = 0;
        float ascent = 0;  // above the baseline
        float height = 0;  // line to line
    };
    struct Layout {
        std::vector<Line> lines;
        float size = 0;
        float height = 0;  // of all kept lines
        float width = 0;   // of the widest kept line
        bool fits = true;
    };
    // Lays out the text for a rectangle width (unbounded: no wrapping) and height (overflow applies).
    const Layout& Arrange(float width, float height, float size, float pixelsPerUnit) const;

private:
    Engine::Font* UsedFont() const;
    float PixelsPerUnit() const;

    Layout Compute(float width, float height, float size, float pixelsPerUnit) const;

    std::string text_;
    // The last few layouts with what they were made of: a frame asks for the same ones several times
    // (preferred width, preferred height, drawing).
    struct Cached {
        std::string text;
        const Engine::Font* font = nullptr;
        float width = 0, height = 0, size = 0, pixelsPerUnit = 0, lineSpacing = 0;
        bool wrapping = false, bold = false, upper = false, rich = false;
        TextOverflow overflow = TextOverflow::Overflow;
        Layout layout;
    };
    mutable std::vector<Cached> cache_;
    // Automatic sizing's last answer, for the same text, rectangle and limits.
    struct AutoSized {
        Cached key;
        float min = 0, max = 0;
        float result = -1;
    };
    mutable AutoSized autoSized_;
};

}  // namespace Engine
