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

// The occlusion pass, its softening and the darkening share these: a texel of the occlusion holds its value
// (r), the depth it was measured at (g, b: the log of the metres over the clip range, in 16 bits, where one
// step is a fixed share of the depth) and whether it holds a value at all (a).
constexpr const char* kOcclusionHelpers = R"glsl(
uniform float u_logRange;  // log(far / near)
float DepthShare(float metres) {
    return clamp(log(metres / u_clip.x) / u_logRange, 0.0, 1.0);
}
vec2 PackDepth(float metres) {
    float v = floor(DepthShare(metres) * 65535.0 + 0.5);
    float hi = floor(v / 256.0);
    return vec2(hi, v - hi * 256.0) / 255.0;
}
float UnpackDepth(vec2 stored) {
    vec2 b = floor(stored * 255.0 + 0.5);
    return (b.x * 256.0 + b.y) / 65535.0;
}
// How much a texel at depth share `q` belongs with one at `centre`: all of it within 4 % of the depth,
// nothing beyond 12 % (something in front, or the far side of an edge).
float SameSurface(float q, float centre) {
    return 1.0 - smoothstep(0.04, 0.12, abs(q - centre) * u_logRange);
}
)glsl";

// One occlusion value a texel: pairs of opposite taps on a disk a fixed distance across in the world, turned
// per texel. Each tap is put back where it lies in front of the camera, and a pair whose middle stands out of
// the surface (along its normal, worked out from the neighbouring depths) covers the centre: a crease, the
// ground under a car. Measured along the normal, a flat surface gives nothing however steeply it is seen,
// and a step of a few centimetres stays a few centimetres: measured along the view, a wall seen edge-on
// turns every small step in it into a deep crease. A pair reaching further than twice the radius from the
// centre is something in front, not a crease, and counts nothing.
//
// Every position is read at a whole depth texel, by its index: a texel of the occlusion measures the depth
// texel at its lower left corner, and each tap lands on the texel nearest to it. Found from texture
// coordinates instead, the centre of a half-size texel falls on the border between two depth texels, and
// rounding chose one or the other in bands across the picture: the taps' spacing changed from band to band,
// and on a near wall that drew stripes.
//
// The depth is read at full precision (a highp sampler): at the default precision a device may hand it
// back in 16 bits, and across a wall seen at a slant the depth then climbs in terraces a good fraction of a
// metre apart, each edge of which is a false crease.
constexpr const char* kOcclusionFragment = R"glsl(
in vec2 v_uv;
out vec4 o_color;
uniform highp sampler2D u_depth;
uniform ivec4 u_depthBox;        // the view's depth texels: the first and the last
uniform int u_divisor;           // depth texels an occlusion texel across
uniform float u_pixelsPerMetre;  // at one metre, in depth texels
uniform float u_maxPixels;       // the furthest a tap reaches, in depth texels
uniform vec2 u_texel;            // one depth texel
uniform vec2 u_tanHalf;          // tangents of half the field of view, across and up
uniform float u_strength;
uniform int u_taps;
const float kRadius = 0.6;
const float kBias = 0.03;  // metres out of the surface that still count as on it
const float kEdge = 0.002;  // the misfit of a texel beside an edge (a share of its depth)
vec3 ViewPosition(ivec2 t) {
    t = clamp(t, u_depthBox.xy, u_depthBox.zw);
    vec2 inView = ((vec2(t) + 0.5) * u_texel - u_viewRect.xy) / u_viewRect.zw * 2.0 - 1.0;
    float z = Metres(texelFetch(u_depth, t, 0).r);
    return vec3(inView * u_tanHalf * z, z);
}
// The step along the surface from `p` one texel towards `step`, taken on the side where the surface goes on
// as it does through `p`: across a flat surface 1 / depth changes evenly from texel to texel, however
// steeply it is seen, and across an edge it does not. `misfit` is how far the better side is off that, as
// a share of 1 / depth: nothing on a flat or gently curved surface, much on a texel beside an edge whose
// depth lies between the two surfaces (where the samples of one pixel met both).
vec3 Tangent(ivec2 t, vec3 p, ivec2 step, out float misfit) {
    vec3 a1 = ViewPosition(t + step), a2 = ViewPosition(t + 2 * step);
    vec3 b1 = ViewPosition(t - step), b2 = ViewPosition(t - 2 * step);
    float offA = abs(2.0 / a1.z - 1.0 / a2.z - 1.0 / p.z);
    float offB = abs(2.0 / b1.z - 1.0 / b2.z - 1.0 / p.z);
    misfit = min(offA, offB) * p.z;
    return offA < offB ? a1 - p : p - b1;
}
void main() {
    ivec2 t = clamp(ivec2(gl_FragCoord.xy) * u_divisor, u_depthBox.xy, u_depthBox.zw);
    float d = texelFetch(u_depth, t, 0).r;
    if (d >= 0.99999) {
        o_color = vec4(1.0, PackDepth(u_clip.y), 0.0);
        return;
    }
    vec3 p = ViewPosition(t);
    float z = p.z;
    float misfitX, misfitY;
    vec3 normal = cross(Tangent(t, p, ivec2(1, 0), misfitX), Tangent(t, p, ivec2(0, 1), misfitY));
    // A texel whose depth fits neither side has no surface to measure from: it holds no value, and the
    // softening fills it from its neighbours.
    if (max(misfitX, misfitY) > kEdge) {
        o_color = vec4(1.0, PackDepth(z), 0.0);
        return;
    }
    float size = length(normal);
    normal = size > 0.0 ? normal / size : vec3(0.0, 0.0, -1.0);
    if (dot(normal, p) > 0.0)
        normal = -normal;  // towards the camera
    // The disk is as wide in the world at every depth, up to a share of the view up close; the crease and
    // the reach are measured against the radius it has.
    float pixels = clamp(kRadius * u_pixelsPerMetre / z, 2.0, u_maxPixels);
    float radius = pixels * z / u_pixelsPerMetre;
    // Turned by a 4 x 4 pattern, which the softening evens out; the pairs spread by the golden angle.
    const vec2 kSpread[8] = vec2[8](vec2(1.0, 0.0), vec2(-0.73737, 0.67549), vec2(0.08743, -0.99617),
                                    vec2(0.60844, 0.79360), vec2(-0.98471, -0.17418), vec2(0.84376, -0.53673),
                                    vec2(-0.25960, 0.96572), vec2(-0.46091, -0.88745));
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    float turn = float((cell.x * 4 + cell.y * 9) & 15) * 0.3926991;
    mat2 spin = mat2(cos(turn), sin(turn), -sin(turn), cos(turn));
    int pairs = clamp(u_taps / 2, 1, 8);
    float covered = 0.0;
    for (int i = 0; i < pairs; ++i) {
        float s = (float(i) + 0.5) / float(pairs);
        ivec2 offset = ivec2(round(spin * kSpread[i] * (sqrt(s) * pixels)));
        vec3 pa = ViewPosition(t + offset);
        vec3 pb = ViewPosition(t - offset);
        float crease = dot(0.5 * (pa + pb) - p, normal);
        float reach = max(distance(pa, p), distance(pb, p));
        covered += clamp((crease - kBias) / (0.5 * radius), 0.0, 1.0) *
                   (1.0 - smoothstep(radius, 2.0 * radius, reach));
    }
    o_color = vec4(1.0 - u_strength * covered / float(pairs), PackDepth(z), 1.0);
}
)glsl";

// Evens the occlusion out over 4 x 4 texels, one whole turn of the pattern, so that every turn counts once
// and none of it shows; texels of another surface (by depth) are left out, so that nothing in front
// spreads its creases onto what lies behind it, nor the other way round. The result's a tells the
// darkening how to bring it up to full size: 1 where this texel and the three above and beside it lie
// within 2 % of one depth (one surface: read between them as they are), 0.5 elsewhere, 0 for no value.
constexpr const char* kSoftenFragment = R"glsl(
in vec2 v_uv;
out vec4 o_color;
uniform highp sampler2D u_source;
uniform ivec4 u_box;  // the view's occlusion texels: the first and the last
void main() {
    ivec2 t = ivec2(gl_FragCoord.xy);
    vec4 centre = texelFetch(u_source, t, 0);
    float q = UnpackDepth(centre.gb);
    float sum = 0.0, weight = 0.0;
    bool even = t.x < u_box.z && t.y < u_box.w;
    for (int y = -1; y <= 2; ++y) {
        for (int x = -1; x <= 2; ++x) {
            vec4 s = texelFetch(u_source, clamp(t + ivec2(x, y), u_box.xy, u_box.zw), 0);
            float sq = UnpackDepth(s.gb);
            float w = s.a * SameSurface(sq, q);
            sum += s.r * w;
            weight += w;
            if (x >= 0 && x <= 1 && y >= 0 && y <= 1 && abs(sq - q) * u_logRange > 0.02)
                even = false;
        }
    }
    bool held = weight > 0.01;
    o_color = vec4(held ? sum / weight : 1.0, centre.gb, even ? 1.0 : held ? 0.5 : 0.0);
}
)glsl";

// Multiplies the picture by the softened occlusion, brought up to full size from the four occlusion texels
// around each pixel. Where they lie on one surface that is a plain filtered read; elsewhere each counts by
// how near it lies and only as far as it is of the pixel's own surface: around a car the road keeps the
// road's occlusion and the car its own, with no dark or bright rim between.
constexpr const char* kDarkenFragment = R"glsl(
in vec2 v_uv;
out vec4 o_color;
uniform highp sampler2D u_source;
uniform highp sampler2D u_depth;
uniform ivec4 u_box;  // the view's occlusion texels: the first and the last
uniform int u_divisor;
void main() {
    ivec2 px = ivec2(gl_FragCoord.xy);
    ivec2 k = px / u_divisor;
    vec2 f = vec2(px - k * u_divisor) / float(u_divisor);
    vec4 between = texture(u_source, (vec2(k) + 0.5 + f) / vec2(textureSize(u_source, 0)));
    if (between.a > 0.999) {
        o_color = vec4(vec3(between.r), 1.0);
        return;
    }
    float d = texelFetch(u_depth, px, 0).r;
    if (d >= 0.99999) {
        o_color = vec4(1.0);
        return;
    }
    float q = DepthShare(Metres(d));
    float sum = 0.0, weight = 0.0, nearest = 1.0, nearestOff = 1e9;
    for (int i = 0; i < 4; ++i) {
        ivec2 o = ivec2(i & 1, i >> 1);
        vec4 s = texelFetch(u_source, clamp(k + o, u_box.xy, u_box.zw), 0);
        float sq = UnpackDepth(s.gb);
        float held = step(0.25, s.a);
        vec2 closeness = mix(1.0 - f, f, vec2(o));
        float w = closeness.x * closeness.y * held * SameSurface(sq, q);
        sum += s.r * w;
        weight += w;
        float off = abs(sq - q);
        if (held > 0.0 && off < nearestOff) {
            nearestOff = off;
            nearest = s.r;
        }
    }
    // A pixel none of whose texels lie on its surface (a thin thing) takes the one nearest it in depth.
    o_color = vec4(vec3(weight > 1e-3 ? sum / weight : nearest), 1.0);
}
)glsl";

// Where each pixel was on screen last frame follows from its depth and the camera's two transforms; the
// picture is averaged along that way. Near pixels blur less, and a jump of the camera (a reset, a new
// view) blurs nothing.
constexpr const char* kMotionFragment = R"glsl(
in vec2 v_uv;
out vec4 o_color;
uniform highp sampler2D u_source;
uniform highp sampler2D u_depth;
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
    // A read every two pixels along the way at most: a short smear looks the same with fewer, and most of
    // the picture moves only a few pixels a frame.
    float pixels = length(way * vec2(textureSize(u_source, 0)));
    int taps = clamp(int(ceil(pixels * 0.5)), 2, u_taps);
    vec3 sum = vec3(0.0);
    vec2 lo = u_viewRect.xy, hi = u_viewRect.xy + u_viewRect.zw;
    for (int i = 0; i < taps; ++i) {
        float t = (float(i) + 0.5) / float(taps) - 0.5;
        sum += texture(u_source, clamp(uv + way * t, lo, hi)).rgb;
    }
    o_color = vec4(sum / float(taps), 1.0);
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
    const GLuint textures[] = {depth_, occlusionTexture_, softTexture_, copy_};
    const GLuint framebuffers[] = {depthFbo_, occlusionFbo_, softFbo_, copyFbo_};
    glDeleteTextures(4, textures);
    glDeleteFramebuffers(4, framebuffers);
}

bool GlPostEffects::Build(std::string& error) {
    const std::string helpers = kViewHelpers;
    const std::string occlusionHelpers = helpers + kOcclusionHelpers;
    if (!occlusion_.Build("", GlSources::kScreenVertex, (occlusionHelpers + kOcclusionFragment).c_str(),
                          false, error) ||
        !soften_.Build("", GlSources::kScreenVertex, (occlusionHelpers + kSoftenFragment).c_str(), false,
                       error) ||
        !darken_.Build("", GlSources::kScreenVertex, (occlusionHelpers + kDarkenFragment).c_str(), false,
                       error) ||
        !blur_.Build("", GlSources::kScreenVertex, (helpers + kMotionFragment).c_str(), false, error)) {
        error = "screen effect shader: " + error;
        return false;
    }
    occlusion_.SetSampler("u_depth", 0);
    soften_.SetSampler("u_source", 0);
    darken_.SetSampler("u_source", 0);
    darken_.SetSampler("u_depth", 1);
    blur_.SetSampler("u_source", 0);
    blur_.SetSampler("u_depth", 1);
    return true;
}

void GlPostEffects::Ensure(int width, int height, int aoDivisor) {
    if (width == width_ && height == height_ && aoDivisor == aoDivisor_)
        return;
    const GLuint textures[] = {depth_, occlusionTexture_, softTexture_, copy_};
    const GLuint framebuffers[] = {depthFbo_, occlusionFbo_, softFbo_, copyFbo_};
    glDeleteTextures(4, textures);
    glDeleteFramebuffers(4, framebuffers);
    // Depth textures filter by nearest only.
    MakeTarget(depth_, depthFbo_, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, width, height, GL_NEAREST);
    // The occlusion is read texel by texel; the softened one also filtered, between texels of one surface.
    const int ow = std::max(width / aoDivisor, 1), oh = std::max(height / aoDivisor, 1);
    MakeTarget(occlusionTexture_, occlusionFbo_, GL_RGBA8, GL_COLOR_ATTACHMENT0, ow, oh, GL_NEAREST);
    MakeTarget(softTexture_, softFbo_, GL_RGBA8, GL_COLOR_ATTACHMENT0, ow, oh, GL_LINEAR);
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
    const int ax0 = std::min(box.x0 / divisor, ow - 1), ay0 = std::min(box.y0 / divisor, oh - 1);
    const int ax1 = std::clamp(box.x1 / divisor, ax0 + 1, ow),
              ay1 = std::clamp(box.y1 / divisor, ay0 + 1, oh);
    const float logRange = std::log(std::max(view.farClip / std::max(view.nearClip, 1e-4f), 1.01f));

    glBindFramebuffer(GL_FRAMEBUFFER, occlusionFbo_);
    glViewport(ax0, ay0, ax1 - ax0, ay1 - ay0);
    glUseProgram(occlusion_.Id());
    SetView(occlusion_, view, box, width_, height_);
    glUniform1f(occlusion_.Location("u_logRange"), logRange);
    glUniform4i(occlusion_.Location("u_depthBox"), box.x0, box.y0, box.x1 - 1, box.y1 - 1);
    glUniform1i(occlusion_.Location("u_divisor"), divisor);
    // Texels per metre at one metre away, from the vertical field of view and the view's height.
    const float tanHalf = std::tan(view.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float viewTexels = static_cast<float>(box.y1 - box.y0);
    glUniform1f(occlusion_.Location("u_pixelsPerMetre"), viewTexels / (2.0f * std::max(tanHalf, 1e-3f)));
    // Up close the disk stops growing at a fifteenth of the view's height (48 pixels at 720).
    glUniform1f(occlusion_.Location("u_maxPixels"), std::max(viewTexels / 15.0f, 2.0f));
    glUniform2f(occlusion_.Location("u_texel"), 1.0f / static_cast<float>(width_),
                1.0f / static_cast<float>(height_));
    const float aspect = static_cast<float>(box.x1 - box.x0) / std::max(viewTexels, 1.0f);
    glUniform2f(occlusion_.Location("u_tanHalf"), tanHalf * aspect, tanHalf);
    glUniform1f(occlusion_.Location("u_strength"), std::min(strength, 1.0f));
    glUniform1i(occlusion_.Location("u_taps"), cheap ? 12 : 16);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Evened out over the pattern.
    glBindFramebuffer(GL_FRAMEBUFFER, softFbo_);
    glUseProgram(soften_.Id());
    SetView(soften_, view, box, width_, height_);
    glUniform1f(soften_.Location("u_logRange"), logRange);
    glUniform4i(soften_.Location("u_box"), ax0, ay0, ax1 - 1, ay1 - 1);
    glBindTexture(GL_TEXTURE_2D, occlusionTexture_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // The picture times the occlusion.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    glUseProgram(darken_.Id());
    SetView(darken_, view, box, width_, height_);
    glUniform1f(darken_.Location("u_logRange"), logRange);
    glUniform4i(darken_.Location("u_box"), ax0, ay0, ax1 - 1, ay1 - 1);
    glUniform1i(darken_.Location("u_divisor"), divisor);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, softTexture_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    return 3;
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
