/*
 * Turns font files into glyph bitmaps packed in one growing RGBA atlas per font. Load reads the
 * bytes and looks for a bold sibling, and FromMemory opens the faces and takes the vertical
 * metrics. GetGlyph rasterises through FreeType on a cache miss, reserves space with Place, which
 * may call Grow, and copies coverage into the CPU pixels. Atlas uploads those pixels when they
 * have changed, so fetch it after the glyphs of a draw have been requested. The FreeType library,
 * the default font and the growth counter are shared by all fonts.
 */
#include "engine/ui/Font.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

FT_Library Library() {
    // The start is attempted once; Open checks for a null library before it uses it.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            Log::Error("FreeType could not start");
        return l;
    }();
    return library;
}

struct DefaultFont {
    std::shared_ptr<Font> font;
    bool tried = false;
};

DefaultFont& TheDefault() {
    static DefaultFont d;
    return d;
}

std::uint64_t& Growths() {
    static std::uint64_t growths = 0;
    return growths;
}

constexpr int kMaxAtlasHeight = 8192;

}  // namespace

struct Font::Face {
    std::vector<std::uint8_t> bytes;  // FreeType reads the face from here for as long as it lives
    FT_Face face = nullptr;
    int pixelSize = 0;
    // The destructor body runs before the members are destroyed, so FreeType lets go of the face
    // while bytes still exists.
    ~Face() {
        if (face)
            FT_Done_Face(face);
    }
    bool Open(std::vector<std::uint8_t> data, std::string& error) {
        bytes = std::move(data);
        if (!Library() ||
            FT_New_Memory_Face(Library(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
            error = "not a font FreeType can read";
            // Null keeps the destructor from releasing a face that was never opened.
            face = nullptr;
            return false;
        }
        return true;
    }
    void Size(int pixels) {
        // The size is state of the FreeType face, so it is remembered here and set again only when
        // it differs. A width of 0 means the same as the height.
        if (pixels != pixelSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
            pixelSize = pixels;
        }
    }
};

// Defined here, where Face is complete, because the unique_ptr members need its destructor.
Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> regular, std::vector<std::uint8_t> bold,
                                       const std::string& name, std::string& error) {
    auto font = std::make_shared<Font>();
    font->SetName(name);
    font->regular_ = std::make_unique<Face>();
    if (!font->regular_->Open(std::move(regular), error)) {
        error = name + ": " + error;
        return nullptr;
    }
    if (!bold.empty()) {
        auto face = std::make_unique<Face>();
        std::string ignored;
        // An unreadable bold face does not fail the font: bold_ stays null and GetGlyph thickens
        // the regular outlines instead.
        if (face->Open(std::move(bold), ignored))
            font->bold_ = std::move(face);
    }
    const FT_Face f = font->regular_->face;
    // Fonts without scalable outlines may report 0 units, and then the default metrics stay.
    // FreeType's descender is normally negative, hence the sign change: with 1000 units, 950 and
    // -250 become 0.95 and 0.25.
    if (f->units_per_EM > 0) {
        const float em = static_cast<float>(f->units_per_EM);
        font->ascender_ = static_cast<float>(f->ascender) / em;
        font->descender_ = static_cast<float>(-f->descender) / em;
        font->lineHeight_ = static_cast<float>(f->height) / em;
    }
    font->pixels_.assign(static_cast<size_t>(font->atlasWidth_) * static_cast<size_t>(font->atlasHeight_) * 4,
                         0);
    // Clear pixels are white with zero alpha, so bilinear filtering at a glyph's edge blends
    // coverage without darkening the colour.
    for (size_t i = 0; i < font->pixels_.size(); i += 4)
        font->pixels_[i] = font->pixels_[i + 1] = font->pixels_[i + 2] = 255;
    return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    const auto read = [](const std::filesystem::path& p,
                         std::string* e) -> std::optional<std::vector<std::uint8_t>> {
        auto text = Files::ReadAll(p, e);
        if (!text)
            return std::nullopt;
        return std::vector<std::uint8_t>(text->begin(), text->end());
    };
    auto regular = read(file, &error);
    if (!regular)
        return nullptr;
    std::vector<std::uint8_t> bold;
    std::string stem = file.stem().string();
    // "Inter-Regular.otf" leads to "Inter-Bold.otf" in the same folder. A bold file that is absent
    // or cannot be read leaves the vector empty, and loading goes on.
    if (const auto dash = stem.rfind("-Regular"); dash != std::string::npos) {
        const auto boldFile =
            file.parent_path() / (stem.substr(0, dash) + "-Bold" + file.extension().string());
        if (std::filesystem::exists(boldFile))
            if (auto b = read(boldFile, nullptr))
                bold = std::move(*b);
    }
    return FromMemory(std::move(*regular), std::move(bold), file.stem().string(), error);
}

std::shared_ptr<Font> Font::Default() {
    DefaultFont& d = TheDefault();
    if (!d.font && !d.tried) {
        // Set before loading, so a failure is logged once and later calls return null without
        // trying again.
        d.tried = true;
        std::string error;
        for (const char* extension : {".otf", ".ttf"}) {
            const std::string address = std::string(DefaultAddress) + extension;
            if (Assets::Exists(address)) {
                d.font = Assets::Load<Font>(address, &error);
                break;
            }
            error = address + " is not in the content";
        }
        if (!d.font)
            Log::Error("The interface font is missing: {0}", error);
    }
    return d.font;
}

void Font::SetDefault(std::shared_ptr<Font> font) {
    TheDefault().font = std::move(font);
    // Marks the choice as made, so even a null font set here is kept and not replaced by the
    // shipped one.
    TheDefault().tried = true;
}

bool Font::HasCharacter(char32_t character) const {
    // Glyph index 0 is FreeType's answer for a character the face does not map.
    return regular_ && FT_Get_Char_Index(regular_->face, character) != 0;
}

bool Font::HasBoldFace() const {
    return bold_ != nullptr;
}

std::uint64_t Font::AtlasGrowths() {
    return Growths();
}

bool Font::Place(int width, int height, int& x, int& y) {
    // Shelves from the bottom up, a pixel of clear space around every glyph so bilinear reads stay inside.
    if (shelfX_ + width + 1 > atlasWidth_) {
        // Starts a new shelf above the tallest glyph of the current one. At shelfX_ 1010 a glyph
        // 20 wide would need 1031 of 1024 columns; with shelfY_ 1 and shelfHeight_ 30, the next
        // shelf starts at row 32.
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (width + 2 > atlasWidth_)
        return false;
    // Doubles the height until the glyph fits: 512, 1024 and so on up to 8192, after which Place
    // reports failure.
    while (shelfY_ + height + 1 > atlasHeight_) {
        if (atlasHeight_ * 2 > kMaxAtlasHeight)
            return false;
        Grow();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

void Font::Grow() {
    // Rows are kept from the bottom, so every glyph keeps its pixels; only normalised coordinates change.
    const size_t oldSize = pixels_.size();
    // The width must stay fixed for the old rows to keep their byte offsets. A glyph edge at row
    // 256 moves from 0.5 to 0.25 of the height, which is why the growth is counted.
    atlasHeight_ *= 2;
    pixels_.resize(static_cast<size_t>(atlasWidth_) * static_cast<size_t>(atlasHeight_) * 4, 0);
    for (size_t i = oldSize; i < pixels_.size(); i += 4)
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
    atlasChanged_ = true;
    ++Growths();
}

const Font::Glyph& Font::GetGlyph(char32_t character, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // The clamped size needs 11 bits, so above the bold bit it stays clear of the character at bit
    // 24. 'A' (65) at 16 pixels in bold gives 65 * 2^24 + 33.
    const std::uint64_t key = (static_cast<std::uint64_t>(character) << 24) |
                              (static_cast<std::uint64_t>(pixelSize) << 1) | (bold ? 1u : 0u);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;
    // The entry is stored before rasterising, so the early returns below are cached too and not
    // retried. Map nodes do not move, so references handed out earlier survive later insertions.
    Glyph& glyph = glyphs_[key];
    if (!regular_)
        return glyph;
    Face& face = bold && bold_ ? *bold_ : *regular_;
    face.Size(pixelSize);
    const FT_UInt index = FT_Get_Char_Index(face.face, character);
    // Hinted vertically only: crisp baselines and x-heights without bending the advances.
    if (FT_Load_Glyph(face.face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return glyph;
    FT_GlyphSlot slot = face.face->glyph;
    // linearHoriAdvance is 16.16 fixed point: 589824 is 9 pixels.
    glyph.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    if (bold && !bold_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The product is the em size in 26.6 fixed point, and the strength is 1/24 of it. At 48
        // pixels that is 3072 / 24 = 128, or 2 pixels, and the advance widens by the same amount.
        const FT_Pos strength = FT_MulFix(face.face->units_per_EM, face.face->size->metrics.y_scale) / 24;
        FT_Outline_Embolden(&slot->outline, strength);
        glyph.advance += static_cast<float>(strength) / 64.0f;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // A space has no bitmap but keeps its advance, and takes no atlas room.
    if (glyph.width == 0 || glyph.height == 0)
        return glyph;
    int x = 0, y = 0;
    if (!Place(glyph.width, glyph.height, x, y)) {
        Log::Error("Font {0}: the glyph atlas is full", Name());
        // Zero size means nothing to draw, while the advance remains so the text keeps its
        // spacing.
        glyph.width = glyph.height = 0;
        return glyph;
    }
    glyph.atlas = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(glyph.width),
                   static_cast<float>(glyph.height)};
    for (int row = 0; row < glyph.height; ++row) {
        const std::uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        // With y 1 and height 10, bitmap row 0 goes to atlas row 10 and row 9 to atlas row 1.
        const int atlasRow = y + glyph.height - 1 - row;  // bitmaps run top down, the atlas bottom up
        // Taken after Place, since Grow may reallocate pixels_. Just the alpha byte is written;
        // the colour is already white.
        std::uint8_t* dst = &pixels_[(static_cast<size_t>(atlasRow) * static_cast<size_t>(atlasWidth_) +
                                      static_cast<size_t>(x)) *
                                     4];
        for (int col = 0; col < glyph.width; ++col)
            dst[col * 4 + 3] = src[col];
    }
    atlasChanged_ = true;
    return glyph;
}

std::shared_ptr<Texture2D> Font::Atlas() {
    if (!atlas_) {
        // The 1 by 1 size is provisional: atlasChanged_ starts true, so the first call goes on to
        // pass the real size and pixels.
        atlas_ = std::make_shared<Texture2D>(1, 1, true);
        atlas_->SetMipMaps(false);
        atlas_->SetFilterMode(FilterMode::Bilinear);
        atlas_->SetWrapMode(TextureWrapMode::Clamp);
        atlas_->SetName(Name() + " atlas");
    }
    if (atlasChanged_) {
        // The whole atlas is sent, once for however many glyphs were added since the last call.
        // The texture object stays the same when the atlas grows.
        atlas_->SetPixels(atlasWidth_, atlasHeight_, pixels_);
        atlasChanged_ = false;
    }
    return atlas_;
}

}  // namespace Engine
