#pragma once
// Letters of the interface's bold face rendered to coverage, for lettering that the baker paints.

#include <string>
#include <vector>

namespace Bake {

struct Glyph {
    int left, top, width, rows;  // pixels: left from the line's start, top above the baseline
    std::vector<float> cover;    // rows x width, 0..1
};

struct GlyphRun {
    int cap = 0;      // the height of an "H" above the baseline
    int advance = 0;  // where the pen ends, in pixels
    std::vector<Glyph> glyphs;
};

// The text in the bold face at this pixel size; throws BakeError when the face or a letter fails.
GlyphRun RenderGlyphs(const std::string& text, unsigned pixels);

}  // namespace Bake
