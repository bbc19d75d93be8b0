#pragma once
// A picture a camera draws into (Camera::SetTargetTexture) and the UI can show (RawImage): a size and the
// bits of its depth buffer, no pixels in memory. The GL back end makes its framebuffer when it is first
// drawn into or shown, again when the size or depth changed, and frees it once the texture is gone; the
// null back end makes nothing. Its pixels hold display values, as the output does. As a content asset:
//     { "type": "RenderTexture", "Width": 256, "Height": 256, "Depth": 16 }

#include "engine/render/Texture.h"

#include <cstdint>

namespace Engine {

class RenderTexture final : public Texture {
    ENGINE_ASSET(RenderTexture)
public:
    RenderTexture();
    RenderTexture(int width, int height, int depth = 24);
    ~RenderTexture() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // Bits of the depth buffer: 0 (none), 16 or 24.
    int Depth() const { return depth_; }
    void SetSize(int width, int height);
    void SetDepth(int depth);

    std::uint64_t ResourceId() const override { return resourceId_; }
    std::uint64_t Version() const { return version_; }

    template <class F>
    void Fields(F& f) {
        f("Width", width_);
        f("Height", height_);
        f("Depth", depth_);
    }
    void OnLoaded() override;

private:
    int width_ = 256;
    int height_ = 256;
    int depth_ = 24;
    std::uint64_t resourceId_;
    std::uint64_t version_ = 1;
};

}  // namespace Engine
