/*
 * Keeps a render texture's size, depth and resource id, with a version that rises on each accepted
 * change so that users of the id can tell when to rebuild.
 */
#include "engine/render/RenderTexture.h"

#include "engine/platform/Log.h"
#include "engine/render/detail/Resources.h"

namespace Engine {
namespace {

bool ValidDepth(int depth) {
    return depth == 0 || depth == 16 || depth == 24;
}

}  // namespace

RenderTexture::RenderTexture() : resourceId_(Detail::NewResourceId()) {}

// Delegating first sets the id and the defaults, so a refused argument leaves a usable texture: a
// width of -1 keeps 256x256.
RenderTexture::RenderTexture(int width, int height, int depth) : RenderTexture() {
    SetSize(width, height);
    SetDepth(depth);
}

RenderTexture::~RenderTexture() {
    Detail::ReleaseResource(Detail::ResourceKind::RenderTexture, resourceId_);
}

void RenderTexture::SetSize(int width, int height) {
    if (width < 0 || height < 0) {
        Log::Error("Render texture {0}: size {1}x{2} is not valid", Name(), width, height);
        return;
    }
    width_ = width;
    height_ = height;
    ++version_;
}

void RenderTexture::SetDepth(int depth) {
    if (!ValidDepth(depth)) {
        Log::Error("Render texture {0}: depth {1} is not 0, 16 or 24", Name(), depth);
        return;
    }
    depth_ = depth;
    ++version_;
}

// Loading fills the fields directly, past the setters. There is no earlier good value to keep, so
// a bad size becomes 0x0 and a bad depth 24.
void RenderTexture::OnLoaded() {
    // Content is checked like the setters check their callers.
    if (width_ < 0 || height_ < 0) {
        Log::Error("Render texture {0}: size {1}x{2} is not valid", Name(), width_, height_);
        width_ = height_ = 0;
    }
    if (!ValidDepth(depth_)) {
        Log::Error("Render texture {0}: depth {1} is not 0, 16 or 24", Name(), depth_);
        depth_ = 24;
    }
    ++version_;
}

}  // namespace Engine
