#pragma once
// A font from a TrueType or OpenType file in the content, drawn through a glyph atlas: each glyph is
// rasterised once per pixel size (and weight) it is drawn at, so text is crisp at any canvas scale. A bold
// face beside the file ("Name-Bold" for "Name-Regular") is used for bold text; without one, the outlines are
// thickened. Layout uses unhinted advances, which scale exactly with the size.

#include "engine/assets/Asset.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Texture2D;

class Font final : public Asset {
public:
    static constexpr std::string_view StaticTypeName = "Font";
    std::string_view AssetTypeName() const override { return StaticTypeName; }

    Font();
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string& error);
    // A face from bytes, with an optional bold face.
    static std::shared_ptr<Font> FromMemory(std::vector<std::uint8_t> regular, std::vector<std::uint8_t> bold,
                                            const std::string& name, std::string& error);

    // The font of labels that name none: the shipped interface font, loaded once by address; SetDefault
    // replaces it (tests, tools).
    static std::shared_ptr<Font> Default();
    static void SetDefault(std::shared_ptr<Font> font);
    // Its address without the extension (".otf" or ".ttf", as the font package has it).
    static constexpr const char* DefaultAddress = "Fonts/Inter-Regular";

    struct Glyph {
        float advance = 0;  // pixels, unhinted
        int width = 0;      // of the bitmap, pixels
        int height = 0;
        int left = 0;  // bitmap's left edge from the pen, pixels
        int top = 0;   // bitmap's top edge above the baseline, pixels
        Rect atlas;    // the bitmap in the atlas, pixels from the bottom left
    };
    // The glyph at this pixel size, rasterised into the atlas on first use (a missing character gives the
    // face's placeholder glyph).
    const Glyph& GetGlyph(char32_t character, int pixelSize, bool bold);
    bool HasCharacter(char32_t character) const;
    bool HasBoldFace() const;

    // Vertical metrics as fractions of the size: above the baseline, below it (positive), line to line.
    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }
    float LineHeight() const { return lineHeight_; }

    // The atlas picture (coverage in alpha, white colour), current with every glyph made so far.
    std::shared_ptr<Texture2D> Atlas();
    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    // Counts every growth of any font's atlas: texture coordinates made before one are stale.
    static std::uint64_t AtlasGrowths();

private:
    struct Face;
    bool Place(int width, int height, int& x, int& y);
    void Grow();

    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    float ascender_ = 0.8f, descender_ = 0.2f, lineHeight_ = 1.2f;
    std::map<std::uint64_t, Glyph> glyphs_;
    int atlasWidth_ = 1024, atlasHeight_ = 512;
    std::vector<std::uint8_t> pixels_;  // RGBA, row 0 at the bottom
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool atlasChanged_ = true;
    std::shared_ptr<Texture2D> atlas_;
};

}  // namespace Engine
