/*
 * Paints small pictures of keys and pad controls and writes them as PNG files. Shapes are
 * functions from a point to a signed distance; Fill and Stroke turn them into coverage, and Paint
 * samples that coverage and blends one colour over the picture, so a control is built up from back
 * to front. Lettering gives coverage directly from rendered glyphs. BakeHints reads the palette,
 * draws the keys, then the pad families through BakeFamily, and returns how many pictures were
 * written.
 */
#include "tools/bake/Hints.h"

#include "tools/bake/Glyphs.h"
#include "tools/bake/Image.h"
#include "tools/bake/Source.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Bake {

namespace {

constexpr int kHeight = 64;

// A signed distance in picture units (the height spans -1..1, y up): negative inside.
using Distance = std::function<float(float x, float y)>;
// Coverage 0..1 at a point.
using Cover = std::function<float(float x, float y)>;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

Distance Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}

Distance RoundBox(float cx, float cy, float hx, float hy, float r) {
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

// A thick line with round ends.
Distance Capsule(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        const float dx = bx - ax, dy = by - ay;
        // The nearest point on the segment, as a share of its length; clamping it makes the round
        // ends. The two ends must differ, as this divides by the squared length.
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return Length(x - ax - dx * t, y - ay - dy * t) - r;
    };
}

// Distance to the nearest edge, with the sign from counting the edges crossed on the way towards
// +x: an odd count is inside. The corners may run either way round.
Distance Polygon(std::vector<Vec2> corners) {
    return [corners = std::move(corners)](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vec2 a = corners[j], b = corners[i];
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            best = std::min(best, Length(x - a.x - dx * t, y - a.y - dy * t));
            // An edge counts when exactly one end is above y, so a corner shared by two edges is
            // not counted twice where the outline passes through, and a level edge drops out
            // before the division by b.y - a.y.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -best : best;
    };
}

// Inside both shapes the deeper distance wins, so a Stroke of the union follows the outer outline
// without drawing the edges hidden within.
Distance Union(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Cover Fill(Distance d) {
    return [d = std::move(d)](float x, float y) { return d(x, y) <= 0 ? 1.0f : 0.0f; };
}

// A band of `width` centred on the outline.
Cover Stroke(Distance d, float width) {
    return [d = std::move(d), width](float x, float y) {
        return std::fabs(d(x, y)) <= width * 0.5f ? 1.0f : 0.0f;
    };
}

// Lays `colour` over the picture where `cover` is, 4 x 4 samples a pixel.
void Paint(Image& image, const Cover& cover, Color colour) {
    // At 64 pixels high one pixel is 1/32 of a unit, so a picture 128 wide spans x from -2 to 2 at
    // the same scale.
    const float unit = 2.0f / static_cast<float>(image.height);
    for (int py = 0; py < image.height; ++py) {
        for (int px = 0; px < image.width; ++px) {
            float sum = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float x = (static_cast<float>(px) + (sx + 0.5f) / 4 - image.width * 0.5f) * unit;
                    const float y = (image.height * 0.5f - static_cast<float>(py) - (sy + 0.5f) / 4) * unit;
                    sum += std::clamp(cover(x, y), 0.0f, 1.0f);
                }
            }
            // Sixteen samples: four of them covered give 0.25. This is where the hard edges of
            // Fill and Stroke become smooth.
            if (sum > 0)
                image.Blend(px, py, colour, sum / 16);
        }
    }
}

// A label in the interface's bold face: its capitals `capHeight` high with their middle on (cx, cy),
// narrowed to `maxWidth` when longer. Descenders hang below.
class Lettering {
public:
    Lettering(const std::string& text, float cx, float cy, float capHeight, float maxWidth) {
        const GlyphRun run = RenderGlyphs(text, 256);
        const int cap = run.cap;
        const std::vector<Glyph>& glyphs = run.glyphs;
        // The raster reaches from the tallest top, at least the capital height, to the lowest
        // descender. With cap 180, a letter with top 140 and 190 rows hangs 50 below the baseline.
        int above = cap, below = 0, right = 1;
        for (const Glyph& glyph : glyphs) {
            above = std::max(above, glyph.top);
            below = std::max(below, glyph.rows - glyph.top);
            right = std::max(right, glyph.left + glyph.width);
        }
        // The ink's own width, so that the label is centred on what shows.
        int left = right;
        for (const Glyph& g : glyphs)
            left = std::min(left, g.left);
        width_ = right - left;
        height_ = above + below;
        cover_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f);
        for (const Glyph& g : glyphs)
            for (int row = 0; row < g.rows; ++row)
                for (int col = 0; col < g.width; ++col) {
                    const int x = g.left - left + col, y = above - g.top + row;
                    float& c = cover_[static_cast<std::size_t>(y * width_ + x)];
                    // Glyph boxes can overlap, and taking the larger value keeps a later letter's
                    // empty margin from erasing ink already there.
                    c = std::max(c, g.cover[static_cast<std::size_t>(row * g.width + col)]);
                }
        // Picture units for one raster pixel; the smaller scale wins and acts in both directions.
        // With cap 180, width 600, capHeight 0.78 and maxWidth 1.3 the choices are 0.0043 and
        // 0.0022, so the label also gets half as high.
        unit_ = std::min(capHeight / static_cast<float>(cap), maxWidth / static_cast<float>(width_));
        left_ = cx - static_cast<float>(width_) * unit_ * 0.5f;
        // The baseline lies half a capital below cy, and `above` counts up from it. Tall accents
        // or descenders thus leave the capitals centred.
        top_ = cy - static_cast<float>(cap) * unit_ * 0.5f + static_cast<float>(above) * unit_;
    }

    float operator()(float x, float y) const {
        // Raster values sit at pixel centres, hence the half. The floor below matters left of the
        // raster, where a cast would turn -0.3 into 0 instead of -1.
        const float u = (x - left_) / unit_ - 0.5f, v = (top_ - y) / unit_ - 0.5f;
        const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
        auto at = [&](int px, int py) {
            if (px < 0 || py < 0 || px >= width_ || py >= height_)
                return 0.0f;
            return cover_[static_cast<std::size_t>(py * width_ + px)];
        };
        return Lerp(Lerp(at(x0, y0), at(x0 + 1, y0), fx), Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
    }

private:
    float unit_ = 1, left_ = 0, top_ = 0;
    int width_ = 1, height_ = 1;
    std::vector<float> cover_;
};

Cover Text(const std::string& text, float cx, float cy, float capHeight, float maxWidth) {
    // std::function copies what it holds, so the letters are shared and a copy of the Cover does
    // not copy the raster.
    auto letters = std::make_shared<Lettering>(text, cx, cy, capHeight, maxWidth);
    return [letters](float x, float y) { return (*letters)(x, y); };
}

// An arrow pointing along (dx, dy), its head's tip at `length` from the centre.
Distance Arrow(float cx, float cy, float dx, float dy, float length, float stem, float head) {
    // (dx, dy) must have length 1, as lengths are multiplied by it directly.
    const float px = -dy, py = dx;  // across
    auto at = [&](float along, float side) {
        return Vec2{cx + dx * along + px * side, cy + dy * along + py * side};
    };
    // The head is a triangle 1.1 * head long and 2 * head wide. With length 0.55 and head 0.34 the
    // neck is at 0.176, where the stem ends; the tail starts 0.55 behind the centre.
    const float neck = length - head * 1.1f;
    return Union(Polygon({at(length, 0), at(neck, head), at(neck, -head)}),
                 Capsule(cx - dx * length, cy - dy * length, cx + dx * neck, cy + dy * neck, stem));
}

struct Palette {
    Color cap, lip, ink;    // key caps
    Color body, rim, mark;  // pad controls: the button, its edge, its light marks
    Color accent;           // a pressed direction or stick
};

// ---- keys

// A key cap: a light top over a darker lip, rounded like the menus' buttons.
Image KeyCap(int width, const Palette& p) {
    Image image(width, kHeight);
    const float half = static_cast<float>(width) / kHeight;
    // The lip goes first, as later paint covers it. The cap spans y from -0.78 to 0.92 over a lip
    // from -0.96 to 0.96, which leaves 0.18 showing below and 0.04 above.
    Paint(image, Fill(RoundBox(0, 0, half - 0.04f, 0.96f, 0.28f)), p.lip);
    Paint(image, Fill(RoundBox(0, 0.07f, half - 0.1f, 0.85f, 0.22f)), p.cap);
    return image;
}

Image Key(const Source& key, const Palette& p) {
    const std::string label = key.Text("label", "");
    const std::string glyph = key.Text("glyph", "");
    // A flag in the source overrides this default: "Esc" is wide, "F1" is not. size() counts
    // bytes, not letters.
    const bool wide = key.Flag("wide", label.size() > 2 || glyph == "backspace");
    Image image = KeyCap(wide ? 2 * kHeight : kHeight, p);
    const float half = wide ? 2.0f : 1.0f;
    // The cap's own centre, so that the sign sits on the top face and not in the middle of the
    // picture.
    const float cy = 0.07f;
    if (!label.empty()) {
        Paint(image, Text(label, 0, cy, 0.78f, wide ? 2 * half - 0.8f : 1.3f), p.ink);
    } else if (glyph == "up" || glyph == "down" || glyph == "left" || glyph == "right") {
        const float dx = glyph == "left" ? -1.0f : glyph == "right" ? 1.0f : 0.0f;
        const float dy = glyph == "down" ? -1.0f : glyph == "up" ? 1.0f : 0.0f;
        Paint(image, Fill(Arrow(0, cy, dx, dy, 0.55f, 0.1f, 0.34f)), p.ink);
    } else if (glyph == "backspace") {
        Paint(image, Fill(Arrow(0, cy, -1, 0, 1.1f, 0.1f, 0.34f)), p.ink);
    } else {
        key.Fail("glyph", "expected up, down, left, right or backspace, or a label");
    }
    return image;
}

// ---- pad controls, all square

// A round button of the face, with a symbol or a letter in its colour.
Image FaceButton(const Source& button, const Palette& p) {
    Image image(kHeight, kHeight);
    Paint(image, Fill(Circle(0, 0, 0.93f)), p.body);
    Paint(image, Stroke(Circle(0, 0, 0.86f), 0.1f), p.rim);
    const Color colour = button.Colour("colour", p.mark);
    const std::string symbol = button.Text("symbol", "");
    const std::string letter = button.Text("letter", "");
    constexpr float line = 0.18f;
    // A letter wins over a symbol, and a button with neither fails.
    if (!letter.empty())
        Paint(image, Text(letter, 0, 0, 0.9f, 1.2f), colour);
    else if (symbol == "cross")
        Paint(image,
              Fill(Union(Capsule(-0.36f, -0.36f, 0.36f, 0.36f, line * 0.5f),
                         Capsule(-0.36f, 0.36f, 0.36f, -0.36f, line * 0.5f))),
              colour);
    else if (symbol == "circle")
        Paint(image, Stroke(Circle(0, 0, 0.4f), line), colour);
    else if (symbol == "square")
        Paint(image, Stroke(RoundBox(0, 0, 0.37f, 0.37f, 0.04f), line), colour);
    else if (symbol == "triangle")
        Paint(image, Stroke(Polygon({{0, 0.45f}, {0.45f, -0.33f}, {-0.45f, -0.33f}}), line), colour);
    else
        button.Fail("symbol", "expected cross, circle, square or triangle, or a letter");
    return image;
}

// A shoulder button (wide, low) or a trigger (tall, rounded on top), with its name.
Image Shoulder(const std::string& label, bool trigger, const Palette& p) {
    Image image(kHeight, kHeight);
    // The trigger joins a box whose radius equals its half width, which gives the round top, with
    // a lower box of small corners for a squarer base.
    const Distance shape =
        trigger ? Union(RoundBox(0, 0.07f, 0.62f, 0.86f, 0.62f), RoundBox(0, -0.4f, 0.62f, 0.53f, 0.16f))
                : RoundBox(0, -0.05f, 0.92f, 0.6f, 0.36f);
    Paint(image, Fill(shape), p.body);
    Paint(image, Stroke(shape, 0.1f), p.rim);
    Paint(image, Text(label, 0, trigger ? -0.1f : -0.05f, 0.66f, trigger ? 1.0f : 1.45f), p.mark);
    return image;
}

// The d-pad; a direction ("up", ...) shows that arm lit, none the whole cross.
Image Dpad(const std::string& lit, const Palette& p) {
    Image image(kHeight, kHeight);
    const Distance cross = Union(RoundBox(0, 0, 0.32f, 0.93f, 0.12f), RoundBox(0, 0, 0.93f, 0.32f, 0.12f));
    Paint(image, Fill(cross), p.body);
    struct Arm {
        const char* name;
        float dx, dy;
    };
    // The lit patch covers the body, the arrow covers the patch, and the rim comes last to hide
    // the patch's outer end at 0.94. An empty `lit` matches no arm.
    for (const Arm& arm : {Arm{"up", 0, 1}, Arm{"down", 0, -1}, Arm{"left", -1, 0}, Arm{"right", 1, 0}}) {
        const float cx = arm.dx * 0.6f, cy = arm.dy * 0.6f;
        if (lit == arm.name)
            Paint(image,
                  Fill(RoundBox(cx, cy, arm.dx != 0 ? 0.34f : 0.27f, arm.dy != 0 ? 0.34f : 0.27f, 0.08f)),
                  p.accent);
        const Color mark = lit == arm.name ? p.body : p.mark;
        // A stem radius of 0 leaves just the arrow's head, as no sample falls exactly on the line.
        Paint(image, Fill(Arrow(cx, cy, arm.dx, arm.dy, 0.16f, 0.0f, 0.18f)), mark);
    }
    Paint(image, Stroke(cross, 0.09f), p.rim);
    return image;
}

// A stick from above, with its name; pressed, its top is lit.
Image Stick(const std::string& label, bool pressed, const Palette& p) {
    Image image(kHeight, kHeight);
    Paint(image, Fill(Circle(0, 0, 0.93f)), p.body);
    Paint(image, Stroke(Circle(0, 0, 0.86f), 0.1f), p.rim);
    if (pressed)
        Paint(image, Fill(Circle(0, 0, 0.62f)), p.accent);
    else
        Paint(image, Stroke(Circle(0, 0, 0.62f), 0.06f), Mix(p.body, p.rim, 0.45f));
    Paint(image, Text(label, 0, 0, 0.6f, 1.0f), pressed ? p.body : p.mark);
    return image;
}

// Start or select: a small oval button with its sign.
Image SmallButton(const Source& button, const Palette& p) {
    Image image(kHeight, kHeight);
    const Distance oval = RoundBox(0, 0, 0.9f, 0.6f, 0.6f);
    Paint(image, Fill(oval), p.body);
    Paint(image, Stroke(oval, 0.1f), p.rim);
    const std::string sign = button.Text("sign", "");
    constexpr float line = 0.055f;
    if (sign == "lines") {
        for (float y : {-0.2f, 0.0f, 0.2f})
            Paint(image, Fill(Capsule(-0.3f, y, 0.3f, y, line)), p.mark);
    } else if (sign == "windows") {
        Paint(image, Stroke(RoundBox(-0.08f, 0.07f, 0.22f, 0.16f, 0.03f), line * 1.6f), p.mark);
        // Hides the part of the back window that lies behind the front one, so it has to come
        // between the two outlines.
        Paint(image, Fill(RoundBox(0.08f, -0.07f, 0.22f, 0.16f, 0.03f)), p.body);
        Paint(image, Stroke(RoundBox(0.08f, -0.07f, 0.22f, 0.16f, 0.03f), line * 1.6f), p.mark);
    } else if (sign == "share") {
        Paint(image, Fill(Arrow(0, 0.08f, 0, 1, 0.28f, line, 0.16f)), p.mark);
        Paint(image,
              Fill(Union(Union(Capsule(-0.26f, -0.08f, -0.26f, -0.3f, line),
                               Capsule(0.26f, -0.08f, 0.26f, -0.3f, line)),
                         Capsule(-0.26f, -0.3f, 0.26f, -0.3f, line))),
              p.mark);
    } else {
        button.Fail("sign", "expected lines, windows or share");
    }
    return image;
}

// Writes 19 pictures and returns that count. `folder` must end in a slash, as names are appended
// to it directly. A label left out of the source falls back to L or R.
int BakeFamily(const Source& family, const Palette& p, const std::string& folder) {
    int pictures = 0;
    auto write = [&](const Image& image, const std::string& name) {
        image.WritePng(folder + name + ".png");
        ++pictures;
    };
    for (const char* face : {"buttonSouth", "buttonNorth", "buttonEast", "buttonWest"})
        write(FaceButton(family.Child(face), p), face);
    write(SmallButton(family.Child("startButton"), p), "startButton");
    write(SmallButton(family.Child("selectButton"), p), "selectButton");
    const Source labels = family.Child("labels");
    write(Shoulder(labels.Text("leftShoulder", "L"), false, p), "leftShoulder");
    write(Shoulder(labels.Text("rightShoulder", "R"), false, p), "rightShoulder");
    write(Shoulder(labels.Text("leftTrigger", "L"), true, p), "leftTrigger");
    write(Shoulder(labels.Text("rightTrigger", "R"), true, p), "rightTrigger");
    write(Stick(labels.Text("leftStick", "L"), false, p), "leftStick");
    write(Stick(labels.Text("rightStick", "R"), false, p), "rightStick");
    write(Stick(labels.Text("leftStickPress", "L"), true, p), "leftStickPress");
    write(Stick(labels.Text("rightStickPress", "R"), true, p), "rightStickPress");
    write(Dpad("", p), "dpad");
    write(Dpad("up", p), "dpadUp");
    write(Dpad("down", p), "dpadDown");
    write(Dpad("left", p), "dpadLeft");
    write(Dpad("right", p), "dpadRight");
    return pictures;
}

}  // namespace

int BakeHints(const std::string& sourceFile, const std::string& shownName, const std::string& output) {
    const nlohmann::json json = ReadJsonFile(sourceFile, shownName);
    const Source top(json, shownName);
    Palette p;
    p.cap = top.Colour("cap", {0.9f, 0.91f, 0.94f, 1});
    p.lip = top.Colour("lip", {0.55f, 0.59f, 0.67f, 1});
    p.ink = top.Colour("ink", {0.09f, 0.1f, 0.14f, 1});
    p.body = top.Colour("body", {0.1f, 0.11f, 0.15f, 1});
    p.rim = top.Colour("rim", {0.93f, 0.94f, 0.96f, 1});
    p.mark = top.Colour("mark", {0.93f, 0.94f, 0.96f, 1});
    p.accent = top.Colour("accent", {1.0f, 0.64f, 0.12f, 1});
    const std::string folder = output + "/Textures/Hints/";
    int pictures = 0;
    for (const Source& key : top.Children("keys")) {
        // The control's name becomes the file name, so keys sharing one would write to the same
        // path.
        std::string control = key.Text("control", "");
        if (control.empty())
            key.Fail("control", "missing");
        Key(key, p).WritePng(folder + "Keyboard/" + control.append(".png"));
        ++pictures;
    }
    const Source families = top.Child("pads");
    for (const std::string& name : families.Keys())
        pictures += BakeFamily(families.Child(name), p, folder + name + "/");
    // Comes after the drawing, since the keys and pads are read while their pictures are made; by
    // now the files are written.
    top.CheckAllRead();
    return pictures;
}

}  // namespace Bake
