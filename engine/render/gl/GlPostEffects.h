#pragma once
// Two screen effects worked out from the depth of the drawn picture: ambient occlusion (creases and the
// ground under things darkened, worked out at half size, with fewer taps on the software rasteriser) and
// motion blur (the picture smeared along the way each pixel moved on screen since the last frame as the
// camera moved; near things, the player's car in a chase view, stay sharp).

#include "engine/render/PostProcess.h"
#include "engine/render/detail/FramePlan.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/scene/Object.h"

#include <epoxy/gl.h>

#include <map>
#include <string>

namespace Engine::Detail {

struct GlPostEffectSettings {
    float ambientOcclusion = 0;  // strength, 0 for off
    float motionBlur = 0;        // share of a frame's motion smeared, 0 for off
    bool cheap = false;          // the software rasteriser: fewer samples
};

// What the active volume's profile (none: no effects) switches on, on this device.
GlPostEffectSettings ScreenEffectSettings(const PostProcessProfile* profile);

class GlPostEffects {
public:
    GlPostEffects() = default;
    ~GlPostEffects();
    GlPostEffects(const GlPostEffects&) = delete;
    GlPostEffects& operator=(const GlPostEffects&) = delete;

    bool Build(std::string& error);
    // Runs the effects switched on over each view of `plan` drawn to the output. `depthSource` is the
    // framebuffer the views were drawn into (its depth is copied); `target`, width x height, holds the
    // picture and receives the result. `scale` turns plan pixels into picture pixels. Returns the passes
    // drawn. Called every frame, also with the effects off, so that motion is measured from the last one.
    int Apply(const FramePlan& plan, float scale, GLuint depthSource, GLuint target, int width, int height,
              const GlPostEffectSettings& settings, GLuint emptyVao);

private:
    void Ensure(int width, int height, int aoDivisor);
    int AmbientOcclusion(const CameraView& view, float scale, float strength, bool cheap, GLuint target);
    int MotionBlur(const CameraView& view, float scale, float amount, bool cheap, GLuint target);

    GlProgram occlusion_;
    GlProgram soften_;
    GlProgram darken_;
    GlProgram blur_;
    GLuint depth_ = 0, depthFbo_ = 0;
    GLuint occlusionTexture_ = 0, occlusionFbo_ = 0;
    GLuint softTexture_ = 0, softFbo_ = 0;  // the occlusion evened out
    GLuint copy_ = 0, copyFbo_ = 0;
    int width_ = 0, height_ = 0, aoDivisor_ = 0;
    std::map<ObjectId, Matrix4x4> lastViewProjection_;  // per camera, the frame before
};

}  // namespace Engine::Detail
