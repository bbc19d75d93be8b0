#include "engine/render/gl/GlPostEffects.h"

#include "engine/render/gl/GlResources.h"

#include "engine/render/detail/Device.h"
#include "engine/render/gl/GlShaderSources.h"

#include <algorithm>
#include <cmath>

namespace Engine::Detail {

namespace {

// Shared by both effects: the view's rectangle of the picture, and metres from the camera of a stored
// depth (0..1 of the view's clip range).
constexpr const char* kViewHelpers = R"glsl(
uniform vec4 u_viewRect;  // x, y, width, height of the view in picture uv
uniform vec2 u_clip;      // near and far
float Metres(float depth) {
    float n = u_clip.x, f = u_clip.y;
    return 2.0 * f * n / ((f + n) - (depth * 2.0 - 1.0) * (f - n));
}
)glsl";

// One occlusion value a texel: pairs of opposite taps on a disk a fixed distance across in the world, turned
// per pixel. Each tap is put back where it lies in front of the camera, and a pair whose middle stands out of
// the surface (along its normal, worked out from the neighbouring depths) covers the centre: a crease, the
// ground under a car. Measured along the normal, a flat surface gives nothing however steeply it is seen,
// and a step of a few centimetres stays a few centimetres: measured along the view, a wall seen edge-on
// turns every small step in it into a deep crease. A pair reaching further than twice the radius from the
// centre is something in front, not a crease, and counts nothing.
constexpr const char* kOcclusionFragment = R"glsl(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_depth;
uniform float u_pixelsPerMetre;  // at one metre, in depth texels
uniform vec2 u_texel;            // one depth texel
uniform vec2 u_tanHalf;          // tangents of half the field of view, across and up
uniform float u_strength;
uniform int u_taps;
const float kRadius = 0.6;
const float kBias = 0.03;  // metres out of the surface that still count as on it
const float kEdge = 0.002;  // the misfit of a texel beside an edge (a share of its depth)
// Where the depth texel under `uv` lies in front of the camera. The position is the texel's centre, where
// its depth was drawn: taken at `uv` itself, a point would be off the surface by as much as the depth
// changes across half a texel, which on a wall seen edge-on is a deep false crease.
vec3 ViewPosition(vec2 uv) {
    vec2 centre = (floor(uv / u_texel) + 0.5) * u_texel;
    vec2 inView = (centre - u_viewRect.xy) / u_viewRect.zw * 2.0 - 1.0;
    float z = Metres(texture(u_depth, centre).r);
    return vec3(inView * u_tanHalf * z, z);
}
// The step along the surface from `p` one texel towards `step`, taken on the side where the surface goes on
// as it does through `p`: across a flat surface 1 / depth changes evenly from texel to texel, however
// steeply it is seen, and across an edge it does not. `misfit` is how far the better side is off that, as
// a share of 1 / depth: nothing on a flat or gently curved surface, much on a texel beside an edge whose
// depth lies between the two surfaces (where the samples of one pixel met both).
vec3 Tangent(vec2 uv, vec3 p, vec2 step, out float misfit) {
    vec3 a1 = ViewPosition(uv + step), a2 = ViewPosition(uv + 2.0 * step);
    vec3 b1 = ViewPosition(uv - step), b2 = ViewPosition(uv - 2.0 * step);
    float offA = abs(2.0 / a1.z - 1.0 / a2.z - 1.0 / p.z);
    float offB = abs(2.0 / b1.z - 1.0 / b2.z - 1.0 / p.z);
    misfit = min(offA, offB) * p.z;
    return offA < offB ? a1 - p : p - b1;
}
void main() {
    vec2 uv = u_viewRect.xy + v_uv * u_viewRect.zw;
    float d = texture(u_depth, uv).r;
    if (d >= 0.99999) {
        o_color = vec4(1.0);
        return;
    }
    vec3 p = ViewPosition(uv);
    float z = p.z;
    float misfitX, misfitY;
    vec3 normal = cross(Tangent(uv, p, vec2(u_texel.x, 0.0), misfitX), Tangent(uv, p, vec2(0.0, u_texel.y), misfitY));
    // A texel whose depth fits neither side has no surface to measure from: it is left bright, and the
    // softening of the darkening pass covers it.
    if (max(misfitX, misfitY) > kEdge) {
        o_color = vec4(1.0);
        return;
    }
    float size = length(normal);
    normal = size > 0.0 ? normal / size : vec3(0.0, 0.0, -1.0);
    if (dot(normal, p) > 0.0)
        normal = -normal;  // towards the camera
    float pixels = clamp(kRadius * u_pixelsPerMetre / z, 2.0, 48.0);
    // Turned by a 4 x 4 pattern, which the softening of the darkening pass evens out.
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    float turn = float((cell.x * 4 + cell.y * 9) & 15) * 0.3926991;
    vec2 lo = u_viewRect.xy, hi = u_viewRect.xy + u_viewRect.zw;
    int pairs = max(u_taps / 2, 1);
    float covered = 0.0;
    for (int i = 0; i < pairs; ++i) {
        float t = (float(i) + 0.5) / float(pairs);
        float a = turn + float(i) * 2.3999632;  // the golden angle spreads the pairs
        vec2 offset = vec2(cos(a), sin(a)) * sqrt(t) * pixels * u_texel;
        vec3 pa = ViewPosition(clamp(uv + offset, lo, hi));
        vec3 pb = ViewPosition(clamp(uv - offset, lo, hi));
        float crease = dot(0.5 * (pa + pb) - p, normal);
        float reach = max(distance(pa, p), distance(pb, p));
        covered += clamp((crease - kBias) / (0.5 * kRadius), 0.0, 1.0) *
                   (1.0 - smoothstep(kRadius, 2.0 * kRadius, reach));
    }
    o_color = vec4(vec3(1.0 - u_strength * covered / float(pairs)), 1.0);
}
)glsl";

// Multiplies the picture by the occlusion, evened out over 4 x 4 texels (one turn of the pattern) by four
// bilinear reads.
constexpr const char* kDarkenFragment = R"glsl(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_texel;  // one occlusion texel
void main() {
    vec2 uv = u_viewRect.xy + v_uv * u_viewRect.zw;
    float ao = 0.25 * (texture(u_source, uv + u_texel * vec2(-1.5, -1.5)).r +
                       texture(u_source, uv + u_texel * vec2(0.5, -1.5)).r +
                       texture(u_source, uv + u_texel * vec2(-1.5, 0.5)).r +
                       texture(u_source, uv + u_texel * vec2(0.5, 0.5)).r);
    o_color = vec4(vec3(ao), 1.0);
}
)glsl";

// Where each pixel was on screen last frame follows from its depth and the camera's two transforms; the
// picture is averaged along that way. Near pixels blur less, and a jump of the camera (a reset, a new
// view) blurs nothing.
constexpr const char* kMotionFragment = R"glsl(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform sampler2D u_depth;
uniform mat4 u_reproject;  // this frame's clip space to last frame's
uniform float u_amount;
uniform int u_taps;
void main() {
    vec2 uv = u_viewRect.xy + v_uv * u_viewRect.zw;
    float d = texture(u_depth, uv).r;
    vec4 before = u_reproject * vec4(v_uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    vec3 here = texture(u_source, uv).rgb;
    if (before.w <= 1e-5) {
        o_color = vec4(here, 1.0);
        return;
    }
    vec2 moved = (v_uv - (before.xy / before.w * 0.5 + 0.5)) * u_viewRect.zw;
    float sharpNear = smoothstep(8.0, 20.0, Metres(min(d, 0.99999)));
    vec2 way = moved * u_amount * sharpNear;
    float span = length(way);
    if (span > 0.25 || span * 2000.0 < 1.0) {
        o_color = vec4(here, 1.0);
        return;
    }
    way *= min(1.0, 0.05 / max(span, 1e-6));
    vec3 sum = here;
    vec2 lo = u_viewRect.xy, hi = u_viewRect.xy + u_viewRect.zw;
    for (int i = 1; i < u_taps; ++i) {
        float t = float(i) / float(u_taps - 1) - 0.5;
        sum += texture(u_source, clamp(uv + way * t, lo, hi)).rgb;
    }
    o_color = vec4(sum / float(u_taps), 1.0);
}
)glsl";

}  // namespace

GlPostEffectSettings ScreenEffectSettings(const PostProcessProfile* profile) {
    GlPostEffectSettings settings;
    settings.cheap = TheDevice().softwareRasteriser;
    if (profile == nullptr)
        return settings;
    const auto strength = [](const std::optional<PostEffect>& effect) {
        return effect && effect->active ? std::max(effect->intensity, 0.0f) : 0.0f;
    };
    settings.ambientOcclusion = strength(profile->AmbientOcclusion);
    settings.motionBlur = strength(profile->MotionBlur);
    return settings;
}

GlPostEffects::~GlPostEffects() {
    if (!ContextLive())
        return;
    const GLuint textures[] = {depth_, occlusionTexture_, copy_};
    const GLuint framebuffers[] = {depthFbo_, occlusionFbo_, copyFbo_};
    glDeleteTextures(3, textures);
    glDeleteFramebuffers(3, framebuffers);
}

bool GlPostEffects::Build(std::string& error) {
    const std::string helpers = kViewHelpers;
    if (!occlusion_.Build("", GlSources::kScreenVertex, (helpers + kOcclusionFragment).c_str(), false,
                          error) ||
        !darken_.Build("", GlSources::kScreenVertex, (helpers + kDarkenFragment).c_str(), false, error) ||
        !blur_.Build("", GlSources::kScreenVertex, (helpers + kMotionFragment).c_str(), false, error)) {
        error = "screen effect shader: " + error;
        return false;
    }
    occlusion_.SetSampler("u_depth", 0);
    darken_.SetSampler("u_source", 0);
    blur_.SetSampler("u_source", 0);
    blur_.SetSampler("u_depth", 1);
    return true;
}

void GlPostEffects::Ensure(int width, int height, int aoDivisor) {
    if (width == width_ && height == height_ && aoDivisor == aoDivisor_)
        return;
    const GLuint textures[] = {depth_, occlusionTexture_, copy_};
    const GLuint framebuffers[] = {depthFbo_, occlusionFbo_, copyFbo_};
    glDeleteTextures(3, textures);
    glDeleteFramebuffers(3, framebuffers);
    // Depth textures filter by nearest only.
    MakeTarget(depth_, depthFbo_, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, width, height, GL_NEAREST);
    MakeTarget(occlusionTexture_, occlusionFbo_, GL_RGBA8, GL_COLOR_ATTACHMENT0,
               std::max(width / aoDivisor, 1), std::max(height / aoDivisor, 1), GL_LINEAR);
    MakeTarget(copy_, copyFbo_, GL_RGBA8, GL_COLOR_ATTACHMENT0, width, height, GL_LINEAR);
    width_ = width;
    height_ = height;
    aoDivisor_ = aoDivisor;
}

int GlPostEffects::Apply(const FramePlan& plan, float scale, GLuint depthSource, GLuint target, int width,
                         int height, const GlPostEffectSettings& settings, GLuint emptyVao) {
    std::map<ObjectId, Matrix4x4> seen;
    const bool any = settings.ambientOcclusion > 0 || settings.motionBlur > 0;
    int passes = 0;
    if (any) {
        Ensure(width, height, 2);
        // The depth as drawn (resolved from the samples where there are several).
        glBindFramebuffer(GL_READ_FRAMEBUFFER, depthSource);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthFbo_);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_FALSE);
        glBindVertexArray(emptyVao);
    }
    for (const CameraView& view : plan.views) {
        if (view.target || view.camera == nullptr)
            continue;
        const ObjectId camera = view.camera->Id();
        seen[camera] = view.viewProjection;
        if (!any)
            continue;
        if (settings.ambientOcclusion > 0)
            passes += AmbientOcclusion(view, scale, settings.ambientOcclusion, settings.cheap, target);
        if (settings.motionBlur > 0) {
            const auto last = lastViewProjection_.find(camera);
            if (last == lastViewProjection_.end())
                continue;
            // Last frame's clip position of a pixel: through the world, from this frame's clip space.
            const Matrix4x4 reproject = last->second * view.viewProjection.Inverse();
            glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glUseProgram(blur_.Id());
            glUniformMatrix4fv(blur_.Location("u_reproject"), 1, GL_FALSE, reproject.m.data());
            passes += MotionBlur(view, scale, settings.motionBlur, settings.cheap, target);
        }
    }
    // Only the cameras of this frame are remembered, so a camera that comes back starts without blur.
    lastViewProjection_ = std::move(seen);
    if (!any)
        return 0;

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    return passes;
}

namespace {

struct PixelBox {
    int x0, y0, x1, y1;
};

PixelBox ViewPixels(const CameraView& view, float scale) {
    const auto px = [scale](int v) { return static_cast<int>(std::lround(static_cast<float>(v) * scale)); };
    return {px(view.viewport.x), px(view.viewport.y), px(view.viewport.x + view.viewport.width),
            px(view.viewport.y + view.viewport.height)};
}

void SetView(GlProgram& program, const CameraView& view, const PixelBox& box, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    glUniform4f(program.Location("u_viewRect"), static_cast<float>(box.x0) / w,
                static_cast<float>(box.y0) / h, static_cast<float>(box.x1 - box.x0) / w,
                static_cast<float>(box.y1 - box.y0) / h);
    glUniform2f(program.Location("u_clip"), view.nearClip, view.farClip);
}

}  // namespace

int GlPostEffects::AmbientOcclusion(const CameraView& view, float scale, float strength, bool cheap,
                                    GLuint target) {
    const PixelBox box = ViewPixels(view, scale);
    if (box.x1 <= box.x0 || box.y1 <= box.y0)
        return 0;
    const int divisor = aoDivisor_;
    const int ow = std::max(width_ / divisor, 1), oh = std::max(height_ / divisor, 1);
    const int ax0 = box.x0 / divisor, ay0 = box.y0 / divisor;
    const int ax1 = std::max(box.x1 / divisor, ax0 + 1), ay1 = std::max(box.y1 / divisor, ay0 + 1);

    glBindFramebuffer(GL_FRAMEBUFFER, occlusionFbo_);
    glViewport(ax0, ay0, ax1 - ax0, ay1 - ay0);
    glUseProgram(occlusion_.Id());
    SetView(occlusion_, view, box, width_, height_);
    // Texels per metre at one metre away, from the vertical field of view and the view's height.
    const float tanHalf = std::tan(view.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float viewTexels = static_cast<float>(box.y1 - box.y0);
    glUniform1f(occlusion_.Location("u_pixelsPerMetre"), viewTexels / (2.0f * std::max(tanHalf, 1e-3f)));
    glUniform2f(occlusion_.Location("u_texel"), 1.0f / static_cast<float>(width_),
                1.0f / static_cast<float>(height_));
    const float aspect = static_cast<float>(box.x1 - box.x0) / std::max(viewTexels, 1.0f);
    glUniform2f(occlusion_.Location("u_tanHalf"), tanHalf * aspect, tanHalf);
    glUniform1f(occlusion_.Location("u_strength"), std::min(strength, 1.0f));
    glUniform1i(occlusion_.Location("u_taps"), cheap ? 12 : 16);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // The picture times the occlusion.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    glUseProgram(darken_.Id());
    SetView(darken_, view, box, width_, height_);
    glUniform2f(darken_.Location("u_texel"), 1.0f / static_cast<float>(ow), 1.0f / static_cast<float>(oh));
    glBindTexture(GL_TEXTURE_2D, occlusionTexture_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    return 2;
}

int GlPostEffects::MotionBlur(const CameraView& view, float scale, float amount, bool cheap, GLuint target) {
    const PixelBox box = ViewPixels(view, scale);
    if (box.x1 <= box.x0 || box.y1 <= box.y0)
        return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    SetView(blur_, view, box, width_, height_);
    glUniform1f(blur_.Location("u_amount"), amount);
    glUniform1i(blur_.Location("u_taps"), cheap ? 5 : 8);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copy_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    return 1;
}

}  // namespace Engine::Detail
