#pragma once
// Pictures: `Texture` is what a material or the UI can show, either a picture kept in memory (`Texture2D`:
// 8-bit RGBA pixels, rows from the bottom up, with a mip chain made on upload; colour pictures are sRGB,
// masks and data linear) or a picture a camera draws into (`RenderTexture`).
//
// A picture decoded from a file or from encoded bytes lets its pixels go once the renderer has its own
// copy; whoever asks for them later (a re-upload, a reader) has them decoded again, and a picture whose
// pixels were read by anyone but the renderer keeps them from then on. Pixels set in code always stay.

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture : public Asset {
    ENGINE_ABSTRACT_ASSET(Texture)
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Names the picture's data on the GPU (see detail/Resources.h).
    virtual std::uint64_t ResourceId() const = 0;
};

class Texture2D final : public Texture {
public:
    static constexpr std::string_view StaticTypeName = "Texture2D";
    std::string_view AssetTypeName() const override { return StaticTypeName; }

    Texture2D();
    Texture2D(int width, int height, bool linear = false);
    ~Texture2D() override;

    // Reads a PNG (or another picture format the decoder knows); none with `error` naming the file.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file, std::string& error);
    static std::shared_ptr<Texture2D> Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                             std::string& error);
    // A 1x1 picture of one colour.
    static std::shared_ptr<Texture2D> Solid(Color color, bool linear = false);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Linear() const { return linear_; }
    void SetLinear(bool linear);
    bool MipMaps() const { return mipMaps_; }
    void SetMipMaps(bool mipMaps);
    TextureWrapMode WrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode wrap);
    Engine::FilterMode FilterMode() const { return filter_; }
    void SetFilterMode(Engine::FilterMode filter);

    // RGBA bytes, width x height, row 0 at the bottom.
    const std::vector<std::uint8_t>& Pixels() const;
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    Color GetPixel(int x, int y) const;  // clamped to the picture
    void SetPixel(int x, int y, Color color);

    // The mip chain: the picture itself, then each level half the size of the one before (2x2 blocks
    // averaged) down to 1x1.
    struct MipImage {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
    };
    int MipCount() const;
    std::vector<MipImage> MipChain() const;
    // The encoded picture (PNG, JPEG) the pixels were decoded from, so that they can be let go.
    void SetEncodedSource(std::vector<std::uint8_t> bytes);

    // For back ends: the pixels to upload, decoded again when they were let go (a reader's Pixels() keeps
    // them; these do not), and, once uploaded, letting go of those that can be decoded again.
    const std::vector<std::uint8_t>& PixelsForUpload() const;
    void ReleaseUploadedPixels() const;
    bool HasPixelsInMemory() const { return !pixels_.empty(); }

    std::uint64_t ResourceId() const override { return resourceId_; }
    std::uint64_t Version() const { return version_; }

private:
    // Decodes the pixels again when they were let go; false (with transparent pixels) when that fails.
    bool RestorePixels() const;
    int width_ = 0;
    int height_ = 0;
    bool linear_ = false;
    bool mipMaps_ = true;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    Engine::FilterMode filter_ = Engine::FilterMode::Trilinear;
    mutable std::vector<std::uint8_t> pixels_;
    // Where the pixels can be decoded from again: the file, or the encoded bytes, they came from.
    std::filesystem::path sourceFile_;
    std::shared_ptr<const std::vector<std::uint8_t>> sourceBytes_;
    mutable bool readBack_ = false;  // someone besides the renderer read the pixels
    std::uint64_t resourceId_;
    std::uint64_t version_ = 1;
};

}  // namespace Engine
