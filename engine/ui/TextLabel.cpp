/*
 * Turns a label's string into placed glyphs and then into textured quads. Compute decodes the
 * text, splits it into styled characters by its tags, breaks it into lines and cuts them to the
 * rectangle; Arrange puts a small cache in front of it, which the measuring, text and mesh methods
 * share. With automatic sizing, EffectiveFontSize tries several sizes through the same path and
 * remembers the outcome. A reference returned by Arrange lasts only until the next call of it, so
 * the font size has to be settled first. Positions are in the rectangle's units, while glyphs are
 * measured at whole pixel sizes and scaled back.
 */
#include "engine/ui/TextLabel.h"

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// The single character "…", so a cut line gains one glyph and not three dots.
constexpr char32_t kEllipsis = 0x2026;
// Infinity compares equal to itself, so unbounded measurements still find their cache entry, and
// it passes the "fits" comparisons below without a special case.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

// One character after tag parsing, carrying the style in force where it stood; the layout needs no
// knowledge of tags.
struct Styled {
    char32_t c = 0;
    float size = 0;
    bool bold = false;
    Color color;
    bool lineBreak = false;
    bool ownColor = false;  // from a colour tag, which replaces the label's colour
};

// Malformed input never fails: each bad lead byte, or sequence with a bad continuation byte, gives
// one U+FFFD and moves on by a single byte, so the text after it is picked up again.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, or -1 for a byte that
        // cannot start a character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence that would run past the end is refused before its bytes are read. With 3
        // bytes in total and a lead at index 1 that wants 2 more, 1 + 2 >= 3 holds and the lead
        // becomes U+FFFD. The added 1 lets a plain ASCII byte at the end through.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // continuation bytes.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            valid = valid && (n >> 6) == 2;
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(valid ? c : 0xFFFD);
        i += valid ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

void EncodeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Upper case for the scripts the game is written in: Latin, Latin-1 and Cyrillic.
char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 32;
    // 0xF7 is the division sign in the middle of the letters. The capital of 0xFF lies outside
    // Latin-1, hence its own case below.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x430 && c <= 0x44F)
        return c - 32;
    // This Cyrillic row sits 80 above its capitals, not 32: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F)
        return c - 80;
    return c;
}

// Takes RRGGBB or RRGGBBAA without the '#'. Six digits leave alpha at 255, so "FF0000" gives (1,
// 0, 0, 1). `color` is written only on success.
bool ParseHexColor(std::string_view hex, Color& color) {
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char h = hex[i * 2 + k];
            const int d = h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
            if (d < 0)
                return false;
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i] = byte;
    }
    color = Color(static_cast<float>(v[0]) / 255, static_cast<float>(v[1]) / 255,
                  static_cast<float>(v[2]) / 255, static_cast<float>(v[3]) / 255);
    return true;
}

// Characters with their styles; tags that are not understood stay as text.
std::vector<Styled> Style(const std::string& text, bool rich, float size, bool bold, Color color,
                          bool upper) {
    const std::vector<char32_t> chars = DecodeUtf8(text);
    std::vector<Styled> out;
    // Stacks of open styles. The bottom entry is the label's own style and is never popped, so
    // back() is valid even after surplus closing tags.
    std::vector<float> sizes{size};
    std::vector<bool> bolds{bold};
    std::vector<Color> colors{color};
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (rich && c == '<') {
            size_t end = i + 1;
            // The scan stops at another '<' or after 31 characters of tag text, so a lone '<'
            // stays text and a real tag after it is still recognised: in "a < <b>c" only the
            // second '<' opens a tag.
            while (end < chars.size() && chars[end] != '>' && chars[end] != '<' && end - i < 32)
                ++end;
            if (end < chars.size() && chars[end] == '>') {
                std::string tag;
                for (size_t k = i + 1; k < end; ++k)
                    EncodeUtf8(chars[k], tag);
                bool known = true;
                Color parsed;
                if (tag == "b") {
                    bolds.push_back(true);
                } else if (tag == "/b") {
                    // A closing tag with nothing open is swallowed without effect; it does not
                    // show up as text.
                    if (bolds.size() > 1)
                        bolds.pop_back();
                } else if (tag.rfind("color=#", 0) == 0 &&
                           ParseHexColor(std::string_view(tag).substr(7), parsed)) {
                    colors.push_back(parsed);
                } else if (tag == "/color") {
                    if (colors.size() > 1)
                        colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0 && tag.size() > 5) {
                    const bool percent = tag.back() == '%';
                    const std::string number = tag.substr(5, tag.size() - 5 - (percent ? 1 : 0));
                    char* stop = nullptr;
                    const float value = std::strtof(number.c_str(), &stop);
                    // The whole number has to be consumed and be positive; "size=", "size=abc" and
                    // "size=0" therefore stay visible as text.
                    known = stop && *stop == '\0' && value > 0;
                    // A percentage refers to the label's size, not to the enclosing tag: with a
                    // base of 20, 50% inside 200% gives 10.
                    if (known)
                        sizes.push_back(percent ? size * value / 100 : value);
                } else if (tag == "/size") {
                    if (sizes.size() > 1)
                        sizes.pop_back();
                } else if (tag == "br") {
                    out.push_back({'\n', sizes.back(), bolds.back(), colors.back(), true, false});
                } else {
                    known = false;
                }
                if (known) {
                    // Continues behind the '>'. An unknown tag falls through instead, so its '<'
                    // and the characters after it are added one by one.
                    i = end;
                    continue;
                }
            }
        }
        // Carriage returns are dropped, so "\r\n" makes one line break.
        if (c == '\r')
            continue;
        Styled s{upper ? ToUpper(c) : c, sizes.back(), bolds.back(),
                 colors.back(),          c == '\n',    colors.size() > 1};
        out.push_back(s);
    }
    return out;
}

// Glyphs are made at whole pixel sizes: 14 units at 1.25 pixels per unit are 17.5, rounded to 18.
// The floor of 1 keeps tiny text from asking for size 0.
int PixelSize(float size, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
}

}  // namespace

Engine::Font* TextLabel::UsedFont() const {
    if (Font)
        return Font.get();
    return Font::Default().get();
}

float TextLabel::PixelsPerUnit() const {
    // The canvas' scale, not the transforms': see UiDrawContext.
    const Canvas* canvas = GetCanvas();
    const float ppu = canvas ? canvas->ScaleFactor() : 1.0f;
    // A missing canvas counts as scale 1, and so does a scale near zero, since the result is used
    // as a divisor.
    return ppu > 1e-3f ? ppu : 1.0f;
}

// Looks the layout up by everything that shapes it and computes it on a miss. The label's colour
// and alignment are not part of the key because PopulateMesh applies them afterwards, so changing
// them keeps the layout. The cache changes although the method is const.
const TextLabel::Layout& TextLabel::Arrange(float width, float height, float size,
                                            float pixelsPerUnit) const {
    const Engine::Font* font = UsedFont();
    for (size_t i = 0; i < cache_.size(); ++i) {
        const Cached& c = cache_[i];
        if (c.width == width && c.height == height && c.size == size && c.pixelsPerUnit == pixelsPerUnit &&
            c.font == font && c.lineSpacing == LineSpacing && c.wrapping == Wrapping && c.bold == Bold &&
            c.upper == UpperCase && c.rich == RichText && c.overflow == Overflow && c.text == text_) {
            // Moves the hit to the front and shifts the ones before it back by one, so the order
            // stays most recently used first and the entry dropped below is the one unused for
            // longest.
            if (i > 0)
                std::rotate(cache_.begin(), cache_.begin() + static_cast<ptrdiff_t>(i),
                            cache_.begin() + static_cast<ptrdiff_t>(i) + 1);
            return cache_.front().layout;
        }
    }
    Cached entry{text_,
                 font,
                 width,
                 height,
                 size,
                 pixelsPerUnit,
                 LineSpacing,
                 Wrapping,
                 Bold,
                 UpperCase,
                 RichText,
                 Overflow,
                 Compute(width, height, size, pixelsPerUnit)};
    if (cache_.size() >= 4)
        cache_.pop_back();
    cache_.insert(cache_.begin(), std::move(entry));
    return cache_.front().layout;
}

// Lays the text out in two stages: first it breaks all of it into lines and decides `fits`, then
// it cuts what the overflow mode does not allow. Label colour is passed as white, as only colours
// from tags matter here. Without a font or with a size that is not above zero (NaN included) the
// result has no lines.
TextLabel::Layout TextLabel::Compute(float width, float height, float size, float pixelsPerUnit) const {
    Layout layout;
    layout.size = size;
    Engine::Font* font = UsedFont();
    if (!font || !(size > 0))
        return layout;
    const float ppu = pixelsPerUnit > 1e-3f ? pixelsPerUnit : 1.0f;
    const std::vector<Styled> chars = Style(text_, RichText, size, Bold, Engine::Color::White(), UpperCase);
    // The advance is measured at the rounded pixel size and divided back, so line breaks match the
    // glyphs that are drawn, and the same text may break differently at another scale.
    const auto advanceOf = [&](char32_t c, float s, bool b) {
        return font->GetGlyph(c, PixelSize(s, ppu), b).advance / ppu;
    };
    const auto startLine = [&](float s) {
        Line line;
        line.ascent = font->Ascender() * s;
        line.height = font->LineHeight() * s * LineSpacing;
        return line;
    };
    // An unbounded width turns wrapping off, which is how the preferred width is measured.
    const bool wrap = Wrapping && std::isfinite(width);
    std::vector<Line> lines{startLine(size)};
    bool firstOfLine = true;
    for (const Styled& s : chars) {
        Line* line = &lines.back();
        if (s.lineBreak) {
            // An empty line has no glyph to give it a height, so it takes the size in force at its
            // break.
            if (firstOfLine) {
                line->ascent = font->Ascender() * s.size;
                line->height = font->LineHeight() * s.size * LineSpacing;
            }
            lines.push_back(startLine(s.size));
            firstOfLine = true;
            continue;
        }
        Placed p{s.c, 0, advanceOf(s.c, s.size, s.bold), s.size, s.bold, s.color, s.ownColor};
        const bool space = s.c == ' ' || s.c == '\t';
        // Spaces never cause a wrap; they may hang over the edge. A line without glyphs accepts
        // its first one even if that is too wide, which guarantees progress in a very narrow
        // rectangle.
        if (wrap && !space && !line->glyphs.empty() && line->width + p.advance > width + 1e-3f) {
            // Back to the last space of the line: the word moves down whole; a word longer than the line
            // breaks where it overflows.
            size_t cut = line->glyphs.size();
            for (size_t k = line->glyphs.size(); k > 0; --k)
                if (line->glyphs[k - 1].character == ' ') {
                    cut = k;
                    break;
                }
            // The glyphs after the cut are copied before the new line is added, since growing
            // `lines` may move its elements; `line` is fetched again for the same reason. Take "ab
            // cd" with 10 units per character and a width of 45: 'd' would end at 50, so "c" moves
            // to x = 0 of the next line, 'd' follows at 10, and the upper line shrinks to "ab",
            // width 20.
            std::vector<Placed> moved(line->glyphs.begin() + static_cast<ptrdiff_t>(cut), line->glyphs.end());
            line->glyphs.resize(cut);
            while (!line->glyphs.empty() && line->glyphs.back().character == ' ')
                line->glyphs.pop_back();
            line->width = line->glyphs.empty() ? 0 : line->glyphs.back().x + line->glyphs.back().advance;
            lines.push_back(startLine(moved.empty() ? s.size : moved.front().size));
            line = &lines.back();
            firstOfLine = true;
            for (Placed& m : moved) {
                m.x = line->width;
                line->width += m.advance;
                line->ascent = std::max(line->ascent, font->Ascender() * m.size);
                line->height = std::max(line->height, font->LineHeight() * m.size * LineSpacing);
                line->glyphs.push_back(m);
                firstOfLine = false;
            }
        }
        // With wrapping on, spaces right after an explicit break are dropped too: "a\n  b" gives
        // the lines "a" and "b".
        if (space && firstOfLine && wrap && lines.size() > 1)
            continue;  // a wrapped line starts at its first word
        // The first glyph sets the line's measures instead of raising them, so a line made only of
        // small text is not kept tall by the size it was started with.
        if (firstOfLine) {
            line->ascent = font->Ascender() * s.size;
            line->height = font->LineHeight() * s.size * LineSpacing;
        } else {
            line->ascent = std::max(line->ascent, font->Ascender() * s.size);
            line->height = std::max(line->height, font->LineHeight() * s.size * LineSpacing);
        }
        p.x = line->width;
        line->width += p.advance;
        line->glyphs.push_back(p);
        firstOfLine = false;
    }
    // Trailing spaces take no room at the line's end.
    for (Line& line : lines) {
        float w = 0;
        for (const Placed& p : line.glyphs)
            if (p.character != ' ')
                w = p.x + p.advance;
        line.width = w;
    }

    float total = 0;
    for (const Line& line : lines)
        total += line.height;
    // Decided on the whole text before any cutting, so it means the same in each overflow mode.
    // Width counts only without wrapping; a long word broken over several lines still fits if the
    // height allows it.
    layout.fits = total <= height + 1e-3f;
    for (const Line& line : lines)
        layout.fits = layout.fits && (wrap || line.width <= width + 1e-3f);

    if (Overflow != TextOverflow::Overflow) {
        const float ellipsis = Overflow == TextOverflow::Ellipsis;
        // Whole lines that fit; the last kept one ends in an ellipsis when more was cut.
        size_t kept = 0;
        float used = 0;
        // A line is kept whole or not at all: in a height of 50, lines of 20 leave two, and if the
        // first is already too tall nothing remains.
        while (kept < lines.size() && used + lines[kept].height <= height + 1e-3f)
            used += lines[kept++].height;
        const bool cutLines = kept < lines.size();
        lines.resize(kept);
        for (size_t i = 0; i < lines.size(); ++i) {
            Line& line = lines[i];
            const bool last = i + 1 == lines.size();
            const bool tooWide = line.width > width + 1e-3f;
            // When lines were cut, the last kept one is worked on even if it is narrow enough,
            // because it has to show that more text followed.
            if (!tooWide && !(last && cutLines))
                continue;
            const float size0 = line.glyphs.empty() ? size : line.glyphs.back().size;
            const bool bold0 = !line.glyphs.empty() && line.glyphs.back().bold;
            const float dots = ellipsis ? advanceOf(kEllipsis, size0, bold0) : 0;
            // Removes glyphs until the dots fit behind the rest, and spaces so that the dots touch
            // a word. With glyphs 10 wide, dots 12 wide and a width of 100, eight glyphs stay (80
            // + 12 = 92), as nine would need 102. Without an ellipsis `dots` is 0 and only the
            // overhang goes.
            while (!line.glyphs.empty() &&
                   (line.glyphs.back().x + line.glyphs.back().advance + dots > width + 1e-3f ||
                    (ellipsis && line.glyphs.back().character == ' ')))
                line.glyphs.pop_back();
            if (ellipsis) {
                const Engine::Color c =
                    line.glyphs.empty() ? Engine::Color::White() : line.glyphs.back().color;
                const bool own = !line.glyphs.empty() && line.glyphs.back().ownColor;
                const float x = line.glyphs.empty() ? 0 : line.glyphs.back().x + line.glyphs.back().advance;
                // Where even the dots alone are too wide, the line is left empty.
                if (x + dots <= width + 1e-3f)
                    line.glyphs.push_back({kEllipsis, x, dots, size0, bold0, c, own});
            }
            line.width = line.glyphs.empty() ? 0 : line.glyphs.back().x + line.glyphs.back().advance;
        }
    }
    for (const Line& line : lines) {
        layout.height += line.height;
        layout.width = std::max(layout.width, line.width);
    }
    layout.lines = std::move(lines);
    return layout;
}

float TextLabel::EffectiveFontSize() const {
    if (!AutoSize)
        return FontSize;
    const RectTransform* rt = GetRectTransform();
    if (!rt)
        return FontSize;
    const Engine::Rect r = rt->Rect();
    const float ppu = PixelsPerUnit();
    const Cached& k = autoSized_.key;
    const Engine::Font* font = UsedFont();
    // A stored result counts only while it is not negative. Overflow is left out of the comparison
    // because `fits` is settled before anything is cut. The result is kept apart from the layout
    // cache, whose four entries a single search can push out.
    if (autoSized_.result >= 0 && k.width == r.width && k.height == r.height && k.pixelsPerUnit == ppu &&
        k.font == font && autoSized_.min == FontSizeMin && autoSized_.max == FontSizeMax &&
        k.lineSpacing == LineSpacing && k.wrapping == Wrapping && k.bold == Bold && k.upper == UpperCase &&
        k.rich == RichText && k.text == text_)
        return autoSized_.result;
    // The largest whole size that fits, by halving.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, FontSizeMin)));
    int hi = static_cast<int>(std::floor(std::max(FontSizeMin, FontSizeMax)));
    float result = static_cast<float>(lo);
    if (hi >= lo) {
        // The largest size is tried first; from then on `hi` is a size known not to fit.
        if (Arrange(r.width, r.height, static_cast<float>(hi), ppu).fits) {
            result = static_cast<float>(hi);
        } else {
            // Halves until the two are neighbours, relying on smaller sizes fitting whenever a
            // larger one does. From 10 to 40 with 23 as the largest that fits, it tries 25, 17,
            // 21, 23, 24 and ends with 23. The lower limit is never tried: it is the answer even
            // if the text overflows at it.
            while (hi - lo > 1) {
                const int mid = (lo + hi) / 2;
                (Arrange(r.width, r.height, static_cast<float>(mid), ppu).fits ? lo : hi) = mid;
            }
            result = static_cast<float>(lo);
        }
    }
    autoSized_.key = {text_,    font, r.width,   r.height, 0,        ppu, LineSpacing,
                      Wrapping, Bold, UpperCase, RichText, Overflow, {}};
    autoSized_.min = FontSizeMin;
    autoSized_.max = FontSizeMax;
    autoSized_.result = result;
    return result;
}

// The natural width on unwrapped lines. With automatic sizing it uses the largest size, so the
// answer does not depend on the current rectangle.
float TextLabel::PreferredWidth() const {
    return Arrange(kUnbounded, kUnbounded, AutoSize ? FontSizeMax : FontSize, PixelsPerUnit()).width;
}

// With wrapping this depends on the rectangle's current width, so the width has to be set before
// the height is asked for.
float TextLabel::PreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    const float width = rt && Wrapping ? rt->Rect().width : kUnbounded;
    return Arrange(width, kUnbounded, AutoSize ? FontSizeMax : FontSize, PixelsPerUnit()).height;
}

// The text as laid out: tags removed, upper case applied, cuts and ellipsis included, and a '\n'
// at wraps as well as at explicit breaks.
std::string TextLabel::VisibleText() const {
    const RectTransform* rt = GetRectTransform();
    const Engine::Rect r = rt ? rt->Rect() : Engine::Rect{};
    // The size is an argument, so its search is over before this Arrange starts and cannot disturb
    // the reference it returns.
    const Layout& layout = Arrange(r.width, r.height, EffectiveFontSize(), PixelsPerUnit());
    std::string out;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        if (i > 0)
            out += '\n';
        for (const Placed& p : layout.lines[i].glyphs)
            EncodeUtf8(p.character, out);
    }
    return out;
}

// Counts the lines left after cutting. Empty text still has one line if the height has room for
// it.
int TextLabel::LineCount() const {
    const RectTransform* rt = GetRectTransform();
    const Engine::Rect r = rt ? rt->Rect() : Engine::Rect{};
    return static_cast<int>(Arrange(r.width, r.height, EffectiveFontSize(), PixelsPerUnit()).lines.size());
}

std::shared_ptr<const Texture> TextLabel::MainTexture() const {
    Engine::Font* font = UsedFont();
    return font ? font->Atlas() : nullptr;
}

void TextLabel::PopulateMesh(UiMesh& mesh, const UiDrawContext& context) const {
    Engine::Font* font = UsedFont();
    const RectTransform* rt = GetRectTransform();
    if (!font || !rt || text_.empty() || !(context.pixelsPerUnit > 1e-3f))
        return;
    // The layout is made at the raster scale, the same one the glyphs are fetched with below, so
    // advances and glyph images agree.
    const float ppu = context.rasterPixelsPerUnit > 1e-3f ? context.rasterPixelsPerUnit : 1.0f;
    const Engine::Rect r = rt->Rect();
    const Layout& layout = Arrange(r.width, r.height, EffectiveFontSize(), ppu);
    const int a = static_cast<int>(Alignment);
    // Relies on the alignment values running row by row, left to right: 5 gives column 2 and row
    // 1, the right edge at middle height.
    const int column = a % 3, row = a / 3;  // 0 left / top, 1 centre, 2 right / bottom
    float top = r.YMax();
    if (row == 1)
        top = r.Center().y + layout.height * 0.5f;
    else if (row == 2)
        top = r.y + layout.height;
    // A quad whose atlas rectangle is still in pixels, waiting to be divided by the final atlas
    // size.
    struct Pending {
        Vector2 min, max;
        Rect atlas;
        Engine::Color color;
    };
    std::vector<Pending> quads;
    float lineTop = top;
    for (const Line& line : layout.lines) {
        // The line's own gap is split above and below it.
        float largest = line.glyphs.empty() ? layout.size : 0;
        for (const Placed& p : line.glyphs)
            largest = std::max(largest, p.size);
        // What is left of the line height after ascent and descent. With height 24, ascent 16 and
        // descent 4 the gap is 4, so the baseline lies 2 + 16 = 18 below the line's top. Tight
        // line spacing makes it negative, and the overlap is then shared evenly.
        const float gap = line.height - line.ascent - font->Descender() * largest;
        const float baseline = lineTop - gap * 0.5f - line.ascent;
        float x0 = r.x;
        if (column == 1)
            x0 = r.Center().x - line.width * 0.5f;
        else if (column == 2)
            x0 = r.XMax() - line.width;
        for (const Placed& p : line.glyphs) {
            const Font::Glyph& g = font->GetGlyph(p.character, PixelSize(p.size, ppu), p.bold);
            // A glyph without an image, such as a space, needs no quad; its advance is already in
            // the positions of the glyphs after it.
            if (g.width == 0 || g.height == 0)
                continue;
            // `top` is measured upwards from the baseline in pixels: with top 12, height 16 and 2
            // pixels per unit, the quad runs from 2 units below the baseline to 6 above it.
            const Vector2 min{x0 + p.x + static_cast<float>(g.left) / ppu,
                              baseline + static_cast<float>(g.top - g.height) / ppu};
            const Vector2 max =
                min + Vector2{static_cast<float>(g.width), static_cast<float>(g.height)} / ppu;
            Engine::Color c = color_;
            // A colour tag replaces the label's colour but multiplies its alpha, so fading the
            // label fades tagged text as well: label alpha 0.5 with tag alpha 0.5 gives 0.25.
            if (p.ownColor) {
                c.r = p.color.r;
                c.g = p.color.g;
                c.b = p.color.b;
                c.a *= p.color.a;
            }
            quads.push_back({min, max, g.atlas, c});
        }
        lineTop -= line.height;
    }
    // Texture coordinates once every glyph is in, as a growing atlas moves them.
    const float w = static_cast<float>(font->AtlasWidth()), h = static_cast<float>(font->AtlasHeight());
    for (const Pending& q : quads)
        mesh.AddQuad(q.min, q.max, {q.atlas.x / w, q.atlas.y / h}, {q.atlas.XMax() / w, q.atlas.YMax() / h},
                     q.color);
}

}  // namespace Engine
