/*
 * Draws a text with FreeType and hands back each letter's coverage, placed along one line from the
 * pen's start. The library is opened and closed within each call, so calls share no state, and the
 * owners close it as well when a throw cuts the work short.
 */
#include "tools/bake/Glyphs.h"

#include "tools/bake/Source.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <memory>

namespace Bake {

GlyphRun RenderGlyphs(const std::string& text, unsigned pixels) {
    const std::string file = (std::filesystem::path(VELMORA_DECAL_FONTS) / "Inter-Bold.otf").string();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw BakeError("the font engine does not start");
    // Declared before the face's owner and so destroyed after it: FreeType wants faces released
    // before their library.
    std::unique_ptr<FT_LibraryRec_, void (*)(FT_Library)> libraryOwner(
        library, [](FT_Library l) { FT_Done_FreeType(l); });
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
        throw BakeError(file + ": no such face");
    std::unique_ptr<FT_FaceRec_, void (*)(FT_Face)> faceOwner(face, [](FT_Face f) { FT_Done_Face(f); });
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    GlyphRun run;
    FT_Load_Char(face, 'H', FT_LOAD_RENDER);
    run.cap = face->glyph->bitmap_top;
    // The pen counts 64ths of a pixel, as FreeType's advances do: two advances of 650 make 1300,
    // and 1300 >> 6 is 20 pixels.
    long pen = 0;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0)
            throw BakeError("a letter cannot be drawn");
        const FT_GlyphSlotRec* const g = face->glyph;
        Glyph glyph{static_cast<int>(pen >> 6) + g->bitmap_left,
                    g->bitmap_top,
                    static_cast<int>(g->bitmap.width),
                    static_cast<int>(g->bitmap.rows),
                    {}};
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col)
                glyph.cover.push_back(g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col] /
                                      255.0f);
        run.glyphs.push_back(std::move(glyph));
        pen += g->advance.x;
    }
    run.advance = static_cast<int>(pen >> 6);
    return run;
}

}  // namespace Bake
