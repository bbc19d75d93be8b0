/*
 * Holds a picture's RGBA bytes together with the place they can be decoded from again, so that
 * their memory can be given back after an upload. Load and Decode fill in both;
 * ReleaseUploadedPixels drops the bytes and RestorePixels brings them back when they are next
 * needed. Setting pixels in code forgets the source, which makes the bytes in memory the only
 * copy. New pixels and sampling settings raise the version, while releasing and restoring leave it
 * alone because the picture is still the same.
 */
#include "engine/render/Texture.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/render/detail/Resources.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>

namespace Engine {

Texture2D::Texture2D() : resourceId_(Detail::NewResourceId()) {}

Texture2D::Texture2D(int width, int height, bool linear) : Texture2D() {
    linear_ = linear;
    // Starts opaque white. A negative side makes an empty buffer here and SetPixels then refuses
    // the size, so the texture stays 0 x 0.
    SetPixels(
        width, height,
        std::vector<std::uint8_t>(static_cast<size_t>(std::max(width, 0) * std::max(height, 0)) * 4, 255));
}

Texture2D::~Texture2D() {
    Detail::ReleaseResource(Detail::ResourceKind::Texture, resourceId_);
}

namespace {

// RGBA pixels, rows from the bottom up, as texture coordinates run.
bool DecodePixels(std::span<const std::uint8_t> bytes, const std::string& name, int& w, int& h,
                  std::vector<std::uint8_t>& pixels, std::string& error) {
    int channels = 0;
    // The flip setting belongs to the thread and outlasts the call, so it is turned off again
    // right after decoding; otherwise later stb_image loads on this thread would come out flipped
    // too.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 asks for RGBA whatever the file holds; `channels` only receives the file's own
    // count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    stbi_set_flip_vertically_on_load_thread(0);
    if (data == nullptr) {
        error =
            name + ": not a picture (" + (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")";
        return false;
    }
    pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> whole = Files::ReadAll(file);
    if (!whole) {
        error = file.string() + ": cannot be read";
        return nullptr;
    }
    auto texture = Decode(Bytes(*whole), file.string(), error);
    if (texture) {
        texture->SetName(file.stem().string());
        // Decode kept a copy of the encoded bytes. The path is enough to read them again, so that
        // copy need not stay in memory.
        texture->sourceBytes_.reset();
        texture->sourceFile_ = file;
    }
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                             std::string& error) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    if (!DecodePixels(bytes, name, w, h, pixels, error))
        return nullptr;
    auto texture = std::make_shared<Texture2D>();
    texture->SetPixels(w, h, std::move(pixels));
    // Has to follow SetPixels, which forgets any source.
    texture->sourceBytes_ = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    return texture;
}

bool Texture2D::RestorePixels() const {
    // Nothing to do while the pixels are there. An empty buffer without a source also counts as
    // success, since nothing was let go.
    if (!pixels_.empty() || (sourceFile_.empty() && !sourceBytes_))
        return true;
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    std::string error;
    bool ok = false;
    if (sourceBytes_) {
        ok = DecodePixels(*sourceBytes_, Name(), w, h, pixels, error);
    } else if (const std::optional<std::string> whole = Files::ReadAll(sourceFile_)) {
        ok = DecodePixels(Bytes(*whole), sourceFile_.string(), w, h, pixels, error);
    } else {
        error = sourceFile_.string() + ": cannot be read";
    }
    // The file may have changed since it was loaded. Pixels of another size would not fit width_
    // and height_, which the pixel index is computed from.
    if (ok && (w != width_ || h != height_)) {
        error = fmt::format("{0}: now {1}x{2}, was {3}x{4}", Name(), w, h, width_, height_);
        ok = false;
    }
    if (!ok) {
        Log::Error("Texture {0}: its pixels cannot be read again: {1}", Name(), error);
        // Zeros of the old size keep the buffer at width x height x 4 bytes, so callers can still
        // index it: 64 x 32 gives 8192. Being non-empty, they also stop further decoding attempts
        // until they are released.
        pixels.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    }
    pixels_ = std::move(pixels);
    return ok;
}

const std::vector<std::uint8_t>& Texture2D::Pixels() const {
    RestorePixels();
    readBack_ = true;
    return pixels_;
}

const std::vector<std::uint8_t>& Texture2D::PixelsForUpload() const {
    RestorePixels();
    return pixels_;
}

// Decodes nothing and leaves the current pixels alone. The bytes must hold a picture of the
// current size, as RestorePixels refuses any other. Call this after SetPixels, which would clear
// the source.
void Texture2D::SetEncodedSource(std::vector<std::uint8_t> bytes) {
    sourceFile_.clear();
    sourceBytes_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

void Texture2D::ReleaseUploadedPixels() const {
    // Swapping with a temporary gives the memory back, where clear() would keep the capacity.
    if (!readBack_ && (!sourceFile_.empty() || sourceBytes_))
        std::vector<std::uint8_t>().swap(pixels_);
}

std::shared_ptr<Texture2D> Texture2D::Solid(Color color, bool linear) {
    auto texture = std::make_shared<Texture2D>(1, 1, linear);
    texture->SetPixel(0, 0, color);
    texture->SetMipMaps(false);
    return texture;
}

void Texture2D::SetLinear(bool linear) {
    linear_ = linear;
    // Raised even when the value set is the one already there, as in the other setters.
    ++version_;
}

void Texture2D::SetMipMaps(bool mipMaps) {
    mipMaps_ = mipMaps;
    ++version_;
}

void Texture2D::SetWrapMode(TextureWrapMode wrap) {
    wrap_ = wrap;
    ++version_;
}

void Texture2D::SetFilterMode(Engine::FilterMode filter) {
    filter_ = filter;
    ++version_;
}

void Texture2D::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // A size that does not match the bytes leaves the old picture, its source and its version
    // untouched.
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture {0}: {1} bytes are not {2}x{3} RGBA pixels", Name(), rgba.size(), width, height);
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    // Pixels given in code are the picture now: nothing to decode them from.
    sourceFile_.clear();
    sourceBytes_.reset();
    ++version_;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0)
        return Color::Clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Goes through Pixels(), so reading a single pixel keeps the whole buffer in memory from then
    // on.
    const std::uint8_t* p =
        &Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        Log::Error("Texture {0}: pixel ({1}, {2}) is outside {3}x{4}", Name(), x, y, width_, height_);
        return;
    }
    // An edited picture is its own source from now on.
    RestorePixels();
    // Only after RestorePixels: with the source gone, released pixels could not be decoded and the
    // buffer indexed below would be empty.
    sourceFile_.clear();
    sourceBytes_.reset();
    std::uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    const float channels[4] = {c.r, c.g, c.b, c.a};
    // Clamped and then rounded to the nearest byte: 0.5 becomes 127.5 and is stored as 128.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(channels[i]) * 255.0f));
    ++version_;
}

// Follows the longer side, so the count matches the length of MipChain: 8 x 2 passes through 4 x 1
// and 2 x 1 to 1 x 1, four levels.
int Texture2D::MipCount() const {
    int levels = 1;
    for (int size = std::max(width_, height_); size > 1; size /= 2)
        ++levels;
    return levels;
}

std::vector<Texture2D::MipImage> Texture2D::MipChain() const {
    // Avoids Pixels(), so that building the chain does not mark the picture as read and pin its
    // memory.
    RestorePixels();
    std::vector<MipImage> chain;
    chain.push_back({width_, height_, pixels_});
    while (chain.back().width > 1 || chain.back().height > 1) {
        // Points into `chain`, so it must not be used after the push_back below, which may move
        // the elements.
        const MipImage& src = chain.back();
        const int w = src.width, h = src.height;
        MipImage next{std::max(w / 2, 1), std::max(h / 2, 1), {}};
        next.pixels.resize(static_cast<size_t>(next.width) * static_cast<size_t>(next.height) * 4);
        auto at = [](int x, int y, int rowWidth) {
            return (static_cast<size_t>(y) * static_cast<size_t>(rowWidth) + static_cast<size_t>(x)) * 4;
        };
        for (int y = 0; y < next.height; ++y) {
            for (int x = 0; x < next.width; ++x) {
                // The clamp matters once a side is down to 1: both samples then fall on the same
                // column or row. An odd side drops its last one, so a width of 5 gives 2 pixels,
                // taken from columns 0 to 3.
                const int x0 = std::min(x * 2, w - 1), x1 = std::min(x * 2 + 1, w - 1);
                const int y0 = std::min(y * 2, h - 1), y1 = std::min(y * 2 + 1, h - 1);
                for (size_t c = 0; c < 4; ++c) {
                    const int sum = src.pixels[at(x0, y0, w) + c] + src.pixels[at(x1, y0, w) + c] +
                                    src.pixels[at(x0, y1, w) + c] + src.pixels[at(x1, y1, w) + c];
                    // Adding 2 rounds to nearest instead of down: a sum of 7 gives 2, not 1.
                    next.pixels[at(x, y, next.width) + c] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
        chain.push_back(std::move(next));
    }
    return chain;
}

}  // namespace Engine
