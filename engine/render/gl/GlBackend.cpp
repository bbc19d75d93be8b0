// Draws a frame plan with OpenGL ES 3.1. Per camera: the sun's cascades into a depth array, then opaque
// renderers (repeats of one mesh and material drawn as instances), the sky behind them, and see-through
// renderers from far to near; then the overlay's flat drawing over every view; all into the renderer's own
// framebuffer, which is then shown and can be read. Cameras with a target texture come first and draw into
// its framebuffer, at its own size, without multisampling or screen effects.

#include "engine/platform/Display.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Instancing.h"
#include "engine/render/Light.h"
#include "engine/render/Overlay.h"
#include "engine/render/PostProcess.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Backend.h"
#include "engine/render/detail/Device.h"
#include "engine/render/gl/GlBloom.h"
#include "engine/render/gl/GlEdgeSmoothing.h"
#include "engine/render/gl/GlGrass.h"
#include "engine/render/gl/GlPassClock.h"
#include "engine/render/gl/GlPostEffects.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/scene/GameObject.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace Engine::Detail {
namespace {

// Sizes both `lit_` and the table of defines in Lit, which are indexed by the numeric value of a
// ShaderKind. A new kind needs this count raised and its row added at the matching place in that
// table.
constexpr int kShaderKinds = 8;

// Property ids, looked up once.
struct Ids {
    int baseColor = Shader::PropertyToID("_BaseColor");
    int baseMap = Shader::PropertyToID("_BaseMap");
    int smoothness = Shader::PropertyToID("_Smoothness");
    int metallic = Shader::PropertyToID("_Metallic");
    int emissionColor = Shader::PropertyToID("_EmissionColor");
    int emissionMap = Shader::PropertyToID("_EmissionMap");
    int brakeColor = Shader::PropertyToID("_BrakeColor");
    int brakeForce = Shader::PropertyToID("_BrakeEmissionForce");
    int brakeMask = Shader::PropertyToID("_BrakeMask");
    int brakeLamp = Shader::PropertyToID("_BrakeLamp");
    int lampColor = Shader::PropertyToID("_LampColor");
    int glassColor = Shader::PropertyToID("_GlassColor");
    int glow = Shader::PropertyToID("_Glow");
    int alpha = Shader::PropertyToID("_Alpha");
    // One id per decal layer, filled by the constructor from numbered names: index 3 holds the ids
    // of `_TextureLayer_3`, `_ColorLayer_3` and so on. The count of five is repeated in Lit and
    // SetMaterial and has to change together with them.
    std::array<int, 5> layerTexture{}, layerColor{}, layerSmoothness{}, layerMetallic{};
    Ids() {
        for (int i = 0; i < 5; ++i) {
            layerTexture[static_cast<size_t>(i)] = Shader::PropertyToID(fmt::format("_TextureLayer_{0}", i));
            layerColor[static_cast<size_t>(i)] = Shader::PropertyToID(fmt::format("_ColorLayer_{0}", i));
            layerSmoothness[static_cast<size_t>(i)] =
                Shader::PropertyToID(fmt::format("_SmoothnessLayer_{0}", i));
            layerMetallic[static_cast<size_t>(i)] =
                Shader::PropertyToID(fmt::format("_MetallicLayer_{0}", i));
        }
    }
};

// Built on the first call, which comes from SetMaterial, so the names are looked up once and not
// for every draw.
const Ids& TheIds() {
    static const Ids ids;
    return ids;
}

// Turns a display value into linear light with a plain 2.2 power: 0.5 becomes about 0.218, and 2
// becomes about 4.6, since nothing is clamped at the top. Zero and below give 0, because a
// negative base with a fractional exponent would give NaN.
float ToLinear(float c) {
    return c <= 0 ? 0 : std::pow(c, 2.2f);
}

// Alpha is coverage and not light, so it passes through unchanged.
Color LinearColor(Color c) {
    return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a};
}

// Texture units shared by the samplers set in Lit and the binds in SetMaterial, DrawItems and
// DrawQueued. The five layers take kLayerUnit + 0 to 4, that is units 4 to 8, so another unit has
// to start at 9.
enum Unit : int { kBaseUnit = 0, kEmissionUnit = 1, kShadowUnit = 2, kBrakeMaskUnit = 3, kLayerUnit = 4 };

// One mesh part to draw.
struct Item {
    Renderer* renderer;
    const GlMesh* mesh;
    int subMesh;
    const Material* material;
    // From the camera to the centre of the renderer's world bounds, so every part of one renderer
    // has the same distance and the stable sorts keep those parts in their order.
    float distance;
    bool mirrored;  // a negative scale turns the fronts around
};

// Whether `next` joins the instanced draw that `first` begins: a repeat of its mesh part and material with
// no block of its own.
bool JoinsDraw(const Item& first, const Item& next) {
    // Each condition stands for something set once per draw: the index range, the material's
    // uniforms and textures, the front-face direction, the property block and the receive-shadows
    // uniform. Only the matrices differ between instances, so distance is not compared.
    return next.mesh == first.mesh && next.subMesh == first.subMesh && next.material == first.material &&
           next.mirrored == first.mirrored && !first.renderer->HasPropertyBlock() &&
           !next.renderer->HasPropertyBlock() &&
           next.renderer->ReceiveShadows() == first.renderer->ReceiveShadows();
}

// Opaque parts from near to far, so that the depth test finds what the nearer ones hide before it is
// shaded (on the software rasteriser shading is most of a frame's cost): repeats that make one instanced
// draw stay together, drawn at the place of the nearest of them.
void OrderNearFirst(std::vector<Item>& items) {
    // The first sort brings possible repeats together and puts the nearest first among them.
    // Blocks and ReceiveShadows are not part of the key, so they can still split a group: one part
    // at distances 2, 4, 6 and 8, with a block on the one at 4, gives the runs {2}, {4} and {6,
    // 8}.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::make_tuple(a.material, a.mesh, a.subMesh, a.mirrored, a.distance) <
               std::make_tuple(b.material, b.mesh, b.subMesh, b.mirrored, b.distance);
    });
    struct Run {
        size_t first, count;
    };
    std::vector<Run> runs;
    // JoinsDraw compares with the first item of the run, and `i` jumps past the whole run, so
    // every item lands in exactly one.
    for (size_t i = 0; i < items.size();) {
        size_t j = i + 1;
        while (j < items.size() && JoinsDraw(items[i], items[j]))
            ++j;
        runs.push_back({i, j - i});
        i = j;
    }
    // Within a run the nearest comes first.
    std::stable_sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
        // Runs move as wholes, placed by their first item. With a mesh at 5 and 30 and another at
        // 10, the order is 5, 30, 10: the far repeat is drawn early in exchange for one draw call
        // fewer.
        return items[a.first].distance < items[b.first].distance;
    });
    std::vector<Item> ordered;
    ordered.reserve(items.size());
    for (const Run& run : runs)
        ordered.insert(ordered.end(), items.begin() + static_cast<std::ptrdiff_t>(run.first),
                       items.begin() + static_cast<std::ptrdiff_t>(run.first + run.count));
    items = std::move(ordered);
}

// The sign of the determinant of the upper 3x3 tells whether the transform flips handedness. A
// scale of (-1, 1, 1) gives -1 and is mirrored; (-1, -1, 1) gives 1 and is only a rotation. An
// object flattened to zero volume gives 0 and counts as not mirrored.
bool Mirrored(const Matrix4x4& m) {
    const Vector3 a{m(0, 0), m(1, 0), m(2, 0)}, b{m(0, 1), m(1, 1), m(2, 1)}, c{m(0, 2), m(1, 2), m(2, 2)};
    return Vector3::Dot(a, Vector3::Cross(b, c)) < 0;
}

// One display's picture: drawn into `msaa` when multisampling, then resolved into `resolve`, which is what
// is shown and read; the screen effects and bloom keep buffers of its size and, for motion blur, its cameras'
// last frame.
struct Picture {
    // A sample count of -1 matches no request, so the first EnsureTargets builds the buffers.
    // Counts of 0 and 1 both do without the multisample buffers.
    int width = 0, height = 0, samples = -1;
    GLuint resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    // Set at the end of DrawPicture and cleared when the buffers are freed. ReadPixels refuses to
    // read while it is false.
    bool drawn = false;
    std::unique_ptr<GlPostEffects> effects;
    std::unique_ptr<GlBloom> bloom;
    std::unique_ptr<GlEdgeSmoothing> edges;  // made when first asked for
    // Remembers a failed build, so that SmoothEdges does not compile and log again in every frame.
    bool edgesFailed = false;
};

// Start has to succeed before Draw, because the overlay program and the shared buffers exist only
// from then on. Draw picks a picture through `out_` and hands over to DrawPicture, and the target,
// effect and overlay methods all work on whatever `out_` points at. `instances_` and
// `instanceBuffer_` are shared by every mesh pass: each one refills them before it draws, so an
// upload is good only until the next pass begins.
class GlBackend final : public Backend {
public:
    bool Start(std::string& error) override;
    void Stop() override;
    std::string Description() const override { return description_; }
    void Draw(const FramePlan& plan, bool present, FrameStats& stats) override;
    bool ReadPixels(int display, std::vector<std::uint8_t>& rgba, int& width, int& height) override;

private:
    bool BuildPrograms(std::string& error);
    // Programs are compiled when something is first drawn with them: the start scene shows only the
    // overlay, and a track compiles what it draws in its first frame. One that fails to compile is logged
    // once and draws nothing.
    GlProgram& Lit(ShaderKind kind);
    GlProgram& Depth();
    GlProgram& Sky();
    GlGrass& Grass();
    // Whether any view drawn to the output shows a mesh: a picture of clears, sky and the UI alone (the
    // frames of the start) has no edges to smooth and is drawn without the samples' buffers.
    static bool DrawsGeometry(const FramePlan& plan);
    // The screen effects of the picture being drawn, made when first switched on.
    GlPostEffects* Effects(const GlPostEffectSettings& settings);
    GlBloom* Bloom();
    GLuint SolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void EnsureTargets(int width, int height, int samples);
    void FreeTargets();
    void EnsureShadowMap(int size, int layers);
    void DrawShadows(const CameraView& view, FrameStats& stats);
    void DrawOverlay(int outputWidth, int outputHeight, float scale, int display, FrameStats& stats);
    void SmoothEdges(int width, int height, FrameStats& stats);
    // Draws the views of `plan` into display `display`'s picture (`out_`) and shows it when `present`.
    void DrawPicture(const FramePlan& plan, int display, bool present, FrameStats& stats);
    void SetFrameUniforms(GlProgram& program, const CameraView& view, const FramePlan& plan);
    void SetMaterial(GlProgram& program, const Material& material, const Renderer& renderer);
    void SetMaterial(GlProgram& program, const Material& material, const MaterialProperties& block,
                     bool receiveShadows);
    GLuint Texture(const std::shared_ptr<Texture2D>& texture, GLuint fallback);
    void DrawItems(const std::vector<Item>& items, const CameraView& view, const FramePlan& plan,
                   bool transparent, FrameStats& stats);
    // The see-through parts, far ones first; a see-through ghost after them, showing only its skin.
    void DrawSeeThrough(const std::vector<Item>& items, const CameraView& view, const FramePlan& plan,
                        FrameStats& stats);
    void PutInstance(const Renderer& r);
    void PutInstance(const Matrix4x4& m);
    // The draws queued by game code that this view shows: meshes at many poses and the indirect draws of
    // the opaque queue with the opaque parts, the later indirect ones after the sky.
    void DrawQueued(const CameraView& view, const FramePlan& plan, bool afterSky, FrameStats& stats);
    void DrawMeshInstances(const GlMesh& mesh, int subMesh, size_t firstInstance, size_t count,
                           FrameStats& stats);

    std::string description_;
    // Filled by Lit on demand; an empty slot means that nothing of that kind has been drawn yet.
    std::array<std::unique_ptr<GlProgram>, kShaderKinds> lit_;
    std::unique_ptr<GlProgram> depth_;
    std::unique_ptr<GlProgram> sky_;
    std::unique_ptr<GlProgram> overlay_;
    std::unique_ptr<GlGrass> grass_;
    GLuint overlayVao_ = 0, overlayBuffer_ = 0;
    GlResources resources_;
    GLuint white_ = 0, black_ = 0, clear_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint emptyVao_ = 0;
    // The CPU copy of the instance data, kept as a member so that its memory is reused from draw
    // to draw. Users clear it, fill it with PutInstance and upload it whole.
    std::vector<float> instances_;

    // One picture per display, by display index; `out_` is the one being drawn (display 0's between frames).
    std::map<int, Picture> pictures_;
    // Has to be declared after `pictures_`, since its initialiser adds the entry for display 0. A
    // std::map keeps its elements in place, so the pointer stays good while other displays are
    // added.
    Picture* out_ = &pictures_[0];

    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 0, shadowLayers_ = 0;
    // Raised for each view before it is drawn. A program whose own stamp equals it already holds
    // that view's uniforms.
    std::int64_t viewStamp_ = 0;
    GlPassClock clock_;
};

bool GlBackend::Start(std::string& error) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The null checks come first because glGetString returns null when no context is current.
    // epoxy reports the version as ten times major plus minor, so 31 is 3.1. Desktop OpenGL is
    // turned down whatever its version.
    if (version == nullptr || renderer == nullptr || epoxy_gl_version() < 31 || epoxy_is_desktop_gl()) {
        error = "no OpenGL ES 3.1 context is current";
        return false;
    }
    description_ = std::string(renderer) + ", " + version;
    Device& device = TheDevice();
    // Back to the defaults first, so that nothing from an earlier start remains in the shared
    // Device.
    device = {};
    device.renderer = renderer;
    const std::string name = renderer;
    // Recognised by the renderer's name alone, with case-sensitive searches.
    device.softwareRasteriser = name.find("llvmpipe") != std::string::npos ||
                                name.find("softpipe") != std::string::npos ||
                                name.find("SwiftShader") != std::string::npos;
    GLint value = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &value);
    device.maxSamples = value;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    device.maxTextureSize = value;
    device.anisotropy = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    // Comes before any buffer or texture is made, so a failure here leaves none of those behind.
    if (!BuildPrograms(error))
        return false;
    white_ = SolidTexture(255, 255, 255, 255);
    black_ = SolidTexture(0, 0, 0, 255);
    clear_ = SolidTexture(0, 0, 0, 0);
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayBuffer_);
    glBindVertexArray(overlayVao_);
    // An attribute pointer records the buffer bound at the time of the call, so this bind has to
    // precede them. DrawOverlay can then refill the same buffer without describing the layout
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    // The pointers below read 32 bytes per vertex: two floats from byte 0, two from byte 8 and
    // four from byte 16. A changed OverlayVertex stops the build here until they are adapted.
    static_assert(sizeof(OverlayVertex) == 8 * sizeof(float));
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    // DrawItems and DrawQueued bind the shadow map even for views without cascades, so a smallest
    // possible one exists from the start. DrawShadows replaces it when real cascades come.
    EnsureShadowMap(1, 1);
    return true;
}

// Only the overlay program is built up front, and only its failure makes Start fail. The other
// programs log their errors and let the game run on.
bool GlBackend::BuildPrograms(std::string& error) {
    overlay_ = std::make_unique<GlProgram>();
    if (!overlay_->Build("", GlSources::kOverlayVertex, GlSources::kOverlayFragment, false, error)) {
        error = "overlay shader: " + error;
        return false;
    }
    overlay_->SetSampler("u_texture", 0);
    return true;
}

GlProgram& GlBackend::Lit(ShaderKind kind) {
    auto& program = lit_[static_cast<size_t>(kind)];
    if (program)
        return *program;
    // Indexed by the value of ShaderKind, so the rows have to follow the order of that enum. All
    // kinds share one vertex and one fragment source and differ just in these defines; the two
    // ghost rows combine GHOST with the features of what they imitate.
    static constexpr std::array<const char*, kShaderKinds> defines = {"",
                                                                      "#define DECALS\n",
                                                                      "#define LAMP\n",
                                                                      "#define GLASS\n",
                                                                      "#define UNLIT\n",
                                                                      "#define UNLIT\n#define PARTICLE\n",
                                                                      "#define GHOST\n#define DECALS\n",
                                                                      "#define GLASS\n#define GHOST\n"};
    // The slot is filled before the build, so a program that fails is found by the check above
    // next time and is neither compiled nor logged again.
    program = std::make_unique<GlProgram>();
    std::string error;
    if (!program->Build(defines[static_cast<size_t>(kind)], GlSources::kLitVertex, GlSources::kLitFragment,
                        true, error)) {
        Log::Error("Graphics: shader {0}: {1}", Shader::Name(kind), error);
        return *program;
    }
    program->SetSampler("u_baseMap", kBaseUnit);
    program->SetSampler("u_emissionMap", kEmissionUnit);
    program->SetSampler("u_shadowMap", kShadowUnit);
    program->SetSampler("u_brakeMask", kBrakeMaskUnit);
    // Sampler units are fixed here once, so SetMaterial has only to bind textures to those units.
    for (int i = 0; i < 5; ++i)
        program->SetSampler(fmt::format("u_layer{0}", i).c_str(), kLayerUnit + i);
    return *program;
}

// Serves both the shadow cascades and the depth pass of ghosts in DrawSeeThrough. Each use
// therefore has to set `u_viewProj` itself, as the program still holds the matrix of the last one.
GlProgram& GlBackend::Depth() {
    if (!depth_) {
        depth_ = std::make_unique<GlProgram>();
        std::string error;
        if (!depth_->Build("", GlSources::kDepthVertex, GlSources::kDepthFragment, false, error))
            Log::Error("Graphics: shadow shader: {0}", error);
    }
    return *depth_;
}

GlProgram& GlBackend::Sky() {
    if (!sky_) {
        sky_ = std::make_unique<GlProgram>();
        std::string error;
        if (!sky_->Build("", GlSources::kSkyVertex, GlSources::kSkyFragment, true, error))
            Log::Error("Graphics: sky shader: {0}", error);
    }
    return *sky_;
}

GlGrass& GlBackend::Grass() {
    if (!grass_) {
        grass_ = std::make_unique<GlGrass>();
        std::string error;
        if (!grass_->Build(error))
            Log::Error("Graphics: {0}", error);
    }
    return *grass_;
}

// Views into textures do not count, because they are never multisampled. A queued draw counts
// whichever camera it is meant for, without a look at the views.
bool GlBackend::DrawsGeometry(const FramePlan& plan) {
    return !Instanced::Queued().empty() ||
           std::any_of(plan.views.begin(), plan.views.end(),
                       [](const CameraView& v) { return !v.target && !v.visible.empty(); });
}

// Returns null until ambient occlusion or motion blur is first above 0. Once made, the object
// stays with its picture and is returned with both at 0 too, so DrawPicture goes on calling Apply
// with those settings.
GlPostEffects* GlBackend::Effects(const GlPostEffectSettings& settings) {
    if (!out_->effects && (settings.ambientOcclusion > 0 || settings.motionBlur > 0)) {
        out_->effects = std::make_unique<GlPostEffects>();
        std::string error;
        if (!out_->effects->Build(error))
            Log::Error("Graphics: {0}", error);
    }
    return out_->effects.get();
}

// Makes the object whenever there is none, so the caller has to check first that bloom is wanted.
GlBloom* GlBackend::Bloom() {
    if (!out_->bloom) {
        out_->bloom = std::make_unique<GlBloom>();
        std::string error;
        if (!out_->bloom->Build(error))
            Log::Error("Graphics: {0}", error);
    }
    return out_->bloom.get();
}

GLuint GlBackend::SolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    const std::uint8_t pixel[4] = {r, g, b, a};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // With a single level, the default minifying filter, which uses mipmaps, would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

void GlBackend::Stop() {
    // Without a context the delete calls below have nothing to act on, so this has to be asked
    // before any of them.
    if (!ContextLive()) {
        // The context went with the window, and every GPU object with it: only our records are left.
        Log::Warning("Graphics: the window closed before drawing stopped");
        return;
    }
    // Report and the releases below come while the context is still live; the programs and effects
    // hold GPU objects of their own.
    clock_.Report();
    resources_.Clear();
    for (auto& p : lit_)
        p.reset();
    depth_.reset();
    sky_.reset();
    overlay_.reset();
    grass_.reset();
    glDeleteBuffers(1, &overlayBuffer_);
    glDeleteVertexArrays(1, &overlayVao_);
    overlayBuffer_ = overlayVao_ = 0;
    for (GLuint* t : {&white_, &black_, &clear_, &shadowMap_}) {
        glDeleteTextures(1, t);
        *t = 0;
    }
    glDeleteFramebuffers(1, &shadowFbo_);
    shadowFbo_ = 0;
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
    for (auto& [display, picture] : pictures_) {
        // FreeTargets works through `out_`, so each picture is made current in turn, and `out_`
        // goes back to display 0 after the loop.
        out_ = &picture;
        FreeTargets();
        picture.bloom.reset();
        picture.effects.reset();
        picture.edges.reset();
    }
    out_ = &pictures_[0];
}

// Deleting the name 0 does nothing in OpenGL, so this also works on a picture that never had
// buffers or never had the multisample ones. Size and sample count are reset along with the names,
// which makes the next EnsureTargets build again.
void GlBackend::FreeTargets() {
    glDeleteFramebuffers(1, &out_->resolveFbo);
    glDeleteFramebuffers(1, &out_->msaaFbo);
    glDeleteTextures(1, &out_->resolveColor);
    glDeleteRenderbuffers(1, &out_->resolveDepth);
    glDeleteRenderbuffers(1, &out_->msaaColor);
    glDeleteRenderbuffers(1, &out_->msaaDepth);
    out_->resolveFbo = out_->msaaFbo = out_->resolveColor = out_->resolveDepth = out_->msaaColor =
        out_->msaaDepth = 0;
    out_->width = out_->height = 0;
    out_->samples = -1;
    out_->drawn = false;
}

// Makes `out_`'s buffers match the size and sample count asked for and returns at once when they
// already do. Storage made by glTexStorage2D cannot be resized, so any change frees and rebuilds
// the whole set, and the picture counts as undrawn until DrawPicture finishes.
void GlBackend::EnsureTargets(int width, int height, int samples) {
    if (width == out_->width && height == out_->height && samples == out_->samples)
        return;
    FreeTargets();
    out_->width = width;
    out_->height = height;
    out_->samples = samples;
    glGenFramebuffers(1, &out_->resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, out_->resolveFbo);
    glGenTextures(1, &out_->resolveColor);
    glBindTexture(GL_TEXTURE_2D, out_->resolveColor);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, out_->resolveColor, 0);
    // Without multisampling the scene is drawn straight into this framebuffer, so it needs a depth
    // buffer of its own.
    glGenRenderbuffers(1, &out_->resolveDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, out_->resolveDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, out_->resolveDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Graphics: the {0}x{1} picture target is incomplete", width, height);
    if (samples > 1) {
        glGenFramebuffers(1, &out_->msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, out_->msaaFbo);
        glGenRenderbuffers(1, &out_->msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, out_->msaaColor);
        // OpenGL ES resolves samples only between buffers of the same colour format and equal
        // rectangles, so format and size here have to stay those of `resolveColor`.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, out_->msaaColor);
        glGenRenderbuffers(1, &out_->msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, out_->msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, out_->msaaDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Graphics: the {0}-sample picture target is incomplete", samples);
    }
}

// Makes the depth array with one layer per cascade, or keeps the one there is when size and layer
// count both match. The framebuffer is made once and kept; DrawShadows attaches the layer it
// needs. A rebuild can change the texture's name, so users bind `shadowMap_` again after it.
void GlBackend::EnsureShadowMap(int size, int layers) {
    if (size == shadowSize_ && layers == shadowLayers_)
        return;
    if (shadowMap_ != 0)
        glDeleteTextures(1, &shadowMap_);
    if (shadowFbo_ == 0)
        glGenFramebuffers(1, &shadowFbo_);
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, shadowMap_);
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, GL_DEPTH_COMPONENT24, size, size, layers);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes sampling return the result of a comparison instead of a depth: 1 where the tested
    // depth is no farther than the stored one. With the linear filter above, neighbouring results
    // can be blended, which softens the edge.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowSize_ = size;
    shadowLayers_ = layers;
}

void GlBackend::PutInstance(const Renderer& r) {
    PutInstance(const_cast<Renderer&>(r).Culling().localToWorld);
}

// Appends 28 floats, 112 bytes: the four columns of the matrix, then three normal columns padded
// to four floats each. DrawMeshInstances reads exactly this layout, so the two have to change
// together.
void GlBackend::PutInstance(const Matrix4x4& m) {
    instances_.insert(instances_.end(), m.m.begin(), m.m.end());
    // The normal matrix: the cofactors of the upper 3x3 (the inverse transpose up to scale), signed so that
    // a mirrored object keeps outward normals.
    const Vector3 a{m(0, 0), m(1, 0), m(2, 0)}, b{m(0, 1), m(1, 1), m(2, 1)}, c{m(0, 2), m(1, 2), m(2, 2)};
    const float det = Vector3::Dot(a, Vector3::Cross(b, c));
    const float sign = det < 0 ? -1.0f : 1.0f;
    // Worked for a scale of (2, 1, 1): the columns become (1, 0, 0), (0, 2, 0) and (0, 0, 2), the
    // same proportions as the inverse scale 0.5, 1, 1. Nothing is divided by the determinant, so a
    // flattened object gives no infinities; the lengths are left unnormalised.
    for (const Vector3 column : {Vector3::Cross(b, c), Vector3::Cross(c, a), Vector3::Cross(a, b)}) {
        instances_.insert(instances_.end(), {column.x * sign, column.y * sign, column.z * sign, 0.0f});
    }
}

// Draws `count` instances of one mesh part, starting at entry `firstInstance` of the data last
// uploaded to `instanceBuffer_`. The program, its uniforms and the cull state have to be set by
// the caller. `subMesh` has to be a valid index, as it is not checked here.
void GlBackend::DrawMeshInstances(const GlMesh& mesh, int subMesh, size_t firstInstance, size_t count,
                                  FrameStats& stats) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The draw call has no parameter for a first instance, so the attribute pointers are moved
    // instead. At 112 bytes per instance, instance 3 starts at byte 336 and its first normal
    // column, attribute 4, at byte 400.
    const size_t base = firstInstance * kInstanceStride;
    for (GLuint i = 0; i < 7; ++i) {
        // Attributes 0 to 3 are the matrix columns with four floats, 4 to 6 the normal columns
        // with three; the step stays four floats for both because of the padding.
        glVertexAttribPointer(kInstanceLocation + i, i < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
    }
    // `range.first` counts indices, while the draw call wants a byte offset, hence the
    // multiplication by the size of an index.
    const GlMesh::Range range = mesh.subMeshes[static_cast<size_t>(subMesh)];
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(range.first) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(count));
    stats.drawCalls++;
    if (count > 1)
        stats.instancedDrawCalls++;
    // A part with 36 indices drawn five times adds 12 * 5 = 60 triangles.
    stats.triangles += static_cast<std::int64_t>(range.count / 3) * static_cast<std::int64_t>(count);
}

// Draws each cascade's casters into its own layer of the shadow map. It leaves the shadow
// framebuffer, its viewport and its draw-buffer setting behind, so DrawPicture binds its target
// and sets the viewport only after this has run.
void GlBackend::DrawShadows(const CameraView& view, FrameStats& stats) {
    const int layers = static_cast<int>(view.cascades.size());
    EnsureShadowMap(QualitySettings::ShadowMapSize(), std::max(layers, 1));
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // The view before this one leaves its scissor rectangle switched on, which would cut both the
    // clearing of the layer and the casters.
    glDisable(GL_SCISSOR_TEST);
    // Both faces cast, so open or single-sided meshes throw a shadow from either side and mirrored
    // casters need no separate front-face setting.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on surfaces steep to it, so that a lit
    // surface does not shade itself through rounding of the stored depths.
    glPolygonOffset(1.5f, 3.0f);
    GlProgram& depth = Depth();
    glUseProgram(depth.Id());
    const GLenum none = GL_NONE;
    for (int c = 0; c < layers; ++c) {
        const ShadowCascade& cascade = view.cascades[static_cast<size_t>(c)];
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowMap_, 0, c);
        // There is no colour attachment here, so no colour output may be selected.
        glDrawBuffers(1, &none);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(depth.Location("u_viewProj"), 1, GL_FALSE, cascade.viewProjection.m.data());
        // Casters grouped by mesh and part, each group one instanced draw.
        struct Caster {
            const GlMesh* mesh;
            // Grouping goes by the mesh's resource id and not by its address, so the order of
            // draws does not depend on where meshes lie in memory.
            std::uint64_t id;
            int subMesh;
            const Renderer* renderer;
        };
        std::vector<Caster> casters;
        for (Renderer* r : cascade.casters) {
            const Mesh* mesh = r->DrawnMesh();
            const GlMesh* gl = mesh ? resources_.MeshOf(*mesh) : nullptr;
            if (gl == nullptr)
                continue;
            for (int s = 0; s < static_cast<int>(gl->subMeshes.size()); ++s) {
                const auto& materials = r->SharedMaterials();
                const Material* m = s < static_cast<int>(materials.size())
                                        ? materials[static_cast<size_t>(s)].get()
                                        : nullptr;
                // A part casts only with an opaque material of its own. A mesh of three parts with
                // two materials casts at most parts 0 and 1.
                if (m != nullptr && !m->Transparent())
                    casters.push_back({gl, mesh->ResourceId(), s, r});
            }
        }
        std::stable_sort(casters.begin(), casters.end(), [](const Caster& x, const Caster& y) {
            return std::tie(x.id, x.subMesh) < std::tie(y.id, y.subMesh);
        });
        // Filled after the sort, so that entry `i` of the buffer belongs to `casters[i]` and a
        // group's first index serves as its first instance.
        instances_.clear();
        for (const Caster& caster : casters)
            PutInstance(*caster.renderer);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                     instances_.data(), GL_STREAM_DRAW);
        for (size_t i = 0; i < casters.size();) {
            size_t j = i + 1;
            while (j < casters.size() && casters[j].id == casters[i].id &&
                   casters[j].subMesh == casters[i].subMesh)
                ++j;
            DrawMeshInstances(*casters[i].mesh, casters[i].subMesh, i, j - i, stats);
            i = j;
        }
    }
    // Undone because the passes that follow rely on it: with the colour mask still off, neither
    // the clear nor the scene would write any colour.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Sets what stays the same for a whole view, once per program and view. When the stamp matches it
// returns before glUseProgram, so callers must not count on the program being current and select
// it themselves.
void GlBackend::SetFrameUniforms(GlProgram& p, const CameraView& view, const FramePlan& plan) {
    if (p.frameStamp == viewStamp_)
        return;
    p.frameStamp = viewStamp_;
    glUseProgram(p.Id());
    const EnvironmentLook& look = RenderSettings::Look();
    glUniformMatrix4fv(p.Location("u_viewProj"), 1, GL_FALSE, view.viewProjection.m.data());
    glUniform3f(p.Location("u_cameraPos"), view.position.x, view.position.y, view.position.z);
    glUniform3f(p.Location("u_cameraForward"), view.forward.x, view.forward.y, view.forward.z);
    if (view.camera != nullptr) {
        const Vector3 right = view.camera->GetTransform().Right();
        const Vector3 up = view.camera->GetTransform().Up();
        glUniform3f(p.Location("u_cameraRight"), right.x, right.y, right.z);
        glUniform3f(p.Location("u_cameraUp"), up.x, up.y, up.z);
    }
    // Without a sun the direction points up and the colour is black, so lighting still gets a
    // valid direction and adds nothing.
    Vector3 toSun = Vector3::Up();
    Color sunColor = Color::Black();
    float sunPresent = 0;
    LightShadows shadowKind = LightShadows::None;
    float shadowStrength = 0;
    if (plan.sun != nullptr) {
        // The light shines along its forward axis, while the uniform holds the direction towards
        // it.
        toSun = -plan.sun->GetTransform().Forward();
        const Color c = LinearColor(plan.sun->Color());
        const float i = plan.sun->Intensity();
        // Intensity multiplies the colour after the conversion to linear, so doubling it doubles
        // the light.
        sunColor = {c.r * i, c.g * i, c.b * i, 1};
        sunPresent = 1;
        shadowKind = plan.sun->Shadows();
        shadowStrength = plan.sun->ShadowStrength();
    }
    glUniform3f(p.Location("u_sunDir"), toSun.x, toSun.y, toSun.z);
    glUniform3f(p.Location("u_sunColor"), sunColor.r, sunColor.g, sunColor.b);
    auto color3 = [&](const char* name, Color c) {
        const Color l = LinearColor(c);
        glUniform3f(p.Location(name), l.r, l.g, l.b);
    };
    color3("u_skyZenith", look.skyZenith);
    color3("u_skyHorizon", look.skyHorizon);
    color3("u_ground", look.ground);
    // The sun's size is taken in degrees and passed as its cosine, so a larger sun means a smaller
    // number: 60 would give 0.5.
    glUniform3f(p.Location("u_sunShape"), std::cos(look.sunSize * 3.14159265f / 180.0f), look.sunGlow,
                sunPresent);
    const Color haze = LinearColor(look.hazeColor);
    // The fourth component is the on/off switch for haze and not an alpha.
    glUniform4f(p.Location("u_haze"), haze.r, haze.g, haze.b, look.haze ? 1.0f : 0.0f);
    glUniform2f(p.Location("u_hazeParams"), look.hazeDensity, look.hazeHeightFalloff);
    glUniform1f(p.Location("u_exposure"), look.exposure);
    glUniform1f(p.Location("u_ambient"), look.ambientIntensity);
    // The sky needs the way back from the screen into the world, and none of the shadow or
    // point-light uniforms below.
    if (&p == sky_.get()) {
        const Matrix4x4 inverse = view.viewProjection.Inverse();
        glUniformMatrix4fv(p.Location("u_inverseViewProj"), 1, GL_FALSE, inverse.m.data());
        return;
    }
    const int cascades = static_cast<int>(view.cascades.size());
    glUniform1i(p.Location("u_cascades"), cascades);
    if (cascades > 0) {
        // Room for four matrices of 16 floats, and for four ends and texel sizes, so a view may
        // bring at most four cascades.
        std::array<float, 64> matrices{};
        // Unused entries keep an end far beyond any view. Two cascades ending at 20 and 60 give
        // {20, 60, 1e9, 1e9}.
        std::array<float, 4> ends{1e9f, 1e9f, 1e9f, 1e9f};
        std::array<float, 4> texels{};
        for (int c = 0; c < cascades; ++c) {
            const auto& cascade = view.cascades[static_cast<size_t>(c)];
            std::copy(cascade.viewProjection.m.begin(), cascade.viewProjection.m.end(),
                      matrices.begin() + c * 16);
            ends[static_cast<size_t>(c)] = cascade.farDistance;
            texels[static_cast<size_t>(c)] = cascade.texelSize;
        }
        glUniformMatrix4fv(p.Location("u_shadowMatrix"), cascades, GL_FALSE, matrices.data());
        glUniform4fv(p.Location("u_cascadeEnd"), 1, ends.data());
        glUniform4fv(p.Location("u_shadowTexel"), 1, texels.data());
        // Soft edges need both the light set to Soft and the quality setting at All. The last
        // component is the width of one shadow texel in texture coordinates, 1/2048 for a map of
        // 2048.
        glUniform3f(p.Location("u_shadowParams"),
                    shadowKind == LightShadows::Soft && QualitySettings::Shadows() == ShadowQuality::All
                        ? 1.0f
                        : 0.0f,
                    shadowStrength, 1.0f / static_cast<float>(shadowSize_));
    }
    const int points = static_cast<int>(plan.pointLights.size());
    glUniform1i(p.Location("u_pointCount"), points);
    if (points > 0) {
        std::vector<float> positions, colors;
        for (const Light* light : plan.pointLights) {
            const Vector3 pos = light->GetTransform().Position();
            // The range travels in the fourth component of the position, so each light takes one
            // vec4 and one vec3. The plan limits their number to MaxPointLights.
            positions.insert(positions.end(), {pos.x, pos.y, pos.z, light->Range()});
            const Color c = LinearColor(light->Color());
            colors.insert(colors.end(),
                          {c.r * light->Intensity(), c.g * light->Intensity(), c.b * light->Intensity()});
        }
        glUniform4fv(p.Location("u_pointPosition"), points, positions.data());
        glUniform3fv(p.Location("u_pointColor"), points, colors.data());
    }
}

// Scene textures follow the quality settings for size limit and anisotropy on every lookup, so a
// change of setting reaches them without a new material. The overlay asks TextureOf directly and
// leaves both out.
GLuint GlBackend::Texture(const std::shared_ptr<Texture2D>& texture, GLuint fallback) {
    if (!texture)
        return fallback;
    return resources_.TextureOf(*texture, QualitySettings::MasterTextureLimit(),
                                QualitySettings::EffectiveAnisotropicFiltering());
}

void GlBackend::SetMaterial(GlProgram& p, const Material& material, const Renderer& renderer) {
    SetMaterial(p, material, renderer.PropertyBlock().Properties(), renderer.ReceiveShadows());
}

// Puts one material into the uniforms and texture units of `p`, which has to be the current
// program, since glUniform writes to that one. Each property comes from the block if it is set
// there, else from the material, else from the shader's default: a smoothness of 0.2 in the block
// beats 0.8 in the material.
void GlBackend::SetMaterial(GlProgram& p, const Material& material, const MaterialProperties& block,
                            bool receiveShadows) {
    const Ids& ids = TheIds();
    const MaterialProperties& own = material.Properties();
    auto number = [&](int id) {
        if (auto v = block.FindFloat(id))
            return *v;
        return own.FindFloat(id).value_or(ShaderDefaults::Float(id));
    };
    auto color = [&](int id) {
        if (auto v = block.FindColor(id))
            return *v;
        return own.FindColor(id).value_or(ShaderDefaults::Color(id));
    };
    // An entry in the block that holds a null texture still hides the material's own. The null
    // then leads to the fallback texture at the bind.
    auto texture = [&](int id) -> std::shared_ptr<Texture2D> {
        if (auto v = block.FindTexture(id))
            return *v;
        return own.FindTexture(id).value_or(nullptr);
    };
    auto bind = [&](int unit, GLuint id) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, id);
    };
    const ShaderKind kind = material.Shader();
    // A ghost copied from a lamp keeps the lens colour it was copied with, and its glow.
    const bool ghostLamp =
        kind == ShaderKind::GhostOpaque && (block.FindColor(ids.lampColor) || own.FindColor(ids.lampColor));
    // The shader has a single `u_color`, so the kind decides which property feeds it: the lens
    // colour for lamps and ghosts of lamps, the glass colour for glass and see-through ghosts, the
    // base colour for everything else.
    const int colorId =
        kind == ShaderKind::Lamp || ghostLamp
            ? ids.lampColor
            : (kind == ShaderKind::Glass || kind == ShaderKind::GhostTransparent ? ids.glassColor
                                                                                 : ids.baseColor);
    const Color base = LinearColor(color(colorId));
    glUniform4f(p.Location("u_color"), base.r, base.g, base.b, base.a);
    glUniform1f(p.Location("u_smoothness"), number(ids.smoothness));
    glUniform1f(p.Location("u_metallic"), number(ids.metallic));
    if (kind == ShaderKind::GhostOpaque || kind == ShaderKind::GhostTransparent) {
        glUniform1f(p.Location("u_alpha"), number(ids.alpha));
        glUniform1f(p.Location("u_lamp"), ghostLamp ? 1.0f : 0.0f);
    }
    if (kind == ShaderKind::Particle) {
        glUniform1f(p.Location("u_glow"), number(ids.glow));
        // A particle without a picture gets 1 here, which tells the shader that there is no shape
        // to read from the base map.
        glUniform1f(p.Location("u_spot"), texture(ids.baseMap) ? 0.0f : 1.0f);
    }
    // Passed on as stored, without the conversion to linear that the other colours get.
    const Color emission = color(ids.emissionColor);
    glUniform4f(p.Location("u_emission"), emission.r, emission.g, emission.b, emission.a);
    const Color brake = LinearColor(color(ids.brakeColor));
    glUniform4f(p.Location("u_brakeColor"), brake.r, brake.g, brake.b, brake.a);
    glUniform1f(p.Location("u_brakeForce"), number(ids.brakeForce));
    glUniform1f(p.Location("u_brakeLamp"), number(ids.brakeLamp));
    glUniform1f(p.Location("u_receiveShadows"), receiveShadows ? 1.0f : 0.0f);
    // Missing pictures fall back to white for base and emission and to black for the brake mask,
    // so a material without a mask does not inherit the previous one's.
    bind(kBaseUnit, Texture(texture(ids.baseMap), white_));
    bind(kEmissionUnit, Texture(texture(ids.emissionMap), white_));
    bind(kBrakeMaskUnit, Texture(texture(ids.brakeMask), black_));
    // A ghost's opaque copies keep the decal layers of the paint they were copied from.
    if (kind == ShaderKind::CarPaint || kind == ShaderKind::GhostOpaque) {
        std::array<float, 20> colors{};
        std::array<float, 5> smooth{}, metal{}, on{};
        for (size_t i = 0; i < 5; ++i) {
            // An unset layer is transparent: its picture defaults to clear, and the shader skips it.
            const std::shared_ptr<Texture2D> picture = texture(ids.layerTexture[i]);
            on[i] = picture ? 1.0f : 0.0f;
            bind(kLayerUnit + static_cast<int>(i), Texture(picture, clear_));
            const Color c = LinearColor(color(ids.layerColor[i]));
            // Copies r, g, b and a in one go, which relies on Color keeping them as four
            // consecutive floats. Layer 3 fills entries 12 to 15.
            std::copy_n(&c.r, 4, colors.begin() + static_cast<std::ptrdiff_t>(i * 4));
            smooth[i] = number(ids.layerSmoothness[i]);
            metal[i] = number(ids.layerMetallic[i]);
        }
        glUniform4fv(p.Location("u_layerColor"), 5, colors.data());
        glUniform1fv(p.Location("u_layerSmoothness"), 5, smooth.data());
        glUniform1fv(p.Location("u_layerMetallic"), 5, metal.data());
        glUniform1fv(p.Location("u_layerOn"), 5, on.data());
    }
}

// Draws the items in the order given. All instances are uploaded first in that same order, so
// index `i` is both an item and its place in the buffer. The caller sets depth, blending and the
// framebuffer; culling and front faces are set here per draw.
void GlBackend::DrawItems(const std::vector<Item>& items, const CameraView& view, const FramePlan& plan,
                          bool transparent, FrameStats& stats) {
    instances_.clear();
    for (const Item& item : items)
        PutInstance(*item.renderer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                 instances_.data(), GL_STREAM_DRAW);
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kShadowUnit));
    // Bound anew each time, because the texture may have been replaced by DrawShadows since the
    // last pass.
    glBindTexture(GL_TEXTURE_2D_ARRAY, shadowMap_);
    for (size_t i = 0; i < items.size();) {
        const Item& first = items[i];
        size_t j = i + 1;
        // Repeats of one mesh part with one material and no block of their own: one instanced draw.
        if (!transparent) {
            while (j < items.size() && JoinsDraw(first, items[j]))
                ++j;
        }
        GlProgram& program = Lit(first.material->Shader());
        SetFrameUniforms(program, view, plan);
        glUseProgram(program.Id());
        // The block of the first item serves the whole draw, which is right because JoinsDraw lets
        // no item with a block share one.
        SetMaterial(program, *first.material, *first.renderer);
        if (first.material->DoubleSided())
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        // A mirrored transform reverses the winding on screen. Without the switch, culling would
        // remove the outer faces and show the inner ones.
        glFrontFace(first.mirrored ? GL_CCW : GL_CW);
        DrawMeshInstances(*first.mesh, first.subMesh, i, j - i, stats);
        i = j;
    }
}

// Expects blending on and depth writing off, as DrawPicture sets them, and leaves both that way.
// Ghost parts are taken out of the sorted list and drawn last, each group keeping its order from
// far to near.
void GlBackend::DrawSeeThrough(const std::vector<Item>& items, const CameraView& view, const FramePlan& plan,
                               FrameStats& stats) {
    std::vector<Item> others, ghost;
    for (const Item& item : items) {
        const ShaderKind kind = item.material->Shader();
        (kind == ShaderKind::GhostOpaque || kind == ShaderKind::GhostTransparent ? ghost : others)
            .push_back(item);
    }
    DrawItems(others, view, plan, true, stats);
    if (ghost.empty())
        return;
    // The ghost's parts first lay down their depth alone, so that only the nearest of its surfaces is
    // blended over what lies behind: its cabin, wheels and far side do not show through its own body.
    instances_.clear();
    for (const Item& item : ghost)
        PutInstance(*item.renderer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                 instances_.data(), GL_STREAM_DRAW);
    GlProgram& depth = Depth();
    glUseProgram(depth.Id());
    // The depth program may still hold the matrix of the last shadow cascade, so the camera's has
    // to be set here.
    glUniformMatrix4fv(depth.Location("u_viewProj"), 1, GL_FALSE, view.viewProjection.m.data());
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Depth writing is off for see-through parts and has to come on for this pass, or it would
    // leave no trace. It goes off again before the blended pass.
    glDepthMask(GL_TRUE);
    for (size_t i = 0; i < ghost.size(); ++i) {
        // Culling and front faces have to match what DrawItems uses for the same item. Otherwise
        // this pass could store the depth of a face that the blended pass never draws, and that
        // face would hide the visible one.
        if (ghost[i].material->DoubleSided())
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glFrontFace(ghost[i].mirrored ? GL_CCW : GL_CW);
        DrawMeshInstances(*ghost[i].mesh, ghost[i].subMesh, i, 1, stats);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_FALSE);
    // DrawItems uploads the ghost's instances again, though they are already in the buffer, since
    // it always fills it from its own list.
    DrawItems(ghost, view, plan, true, stats);
}

// Called twice per view, before and after the sky. A queued draw may name one camera, or none to
// be seen by all, and its layer has to be in the camera's mask; without a camera every layer
// passes.
void GlBackend::DrawQueued(const CameraView& view, const FramePlan& plan, bool afterSky, FrameStats& stats) {
    const auto& queue = Instanced::Queued();
    if (queue.empty())
        return;
    const std::uint32_t mask = view.camera != nullptr ? view.camera->CullingMask() : ~0u;
    for (const InstancedDraw& d : queue) {
        // The range check on the layer has to come before the shift, because shifting a 32-bit
        // value by a negative amount or by 32 and more is undefined.
        if ((d.camera != nullptr && d.camera != view.camera) || d.layer < 0 || d.layer > 31 ||
            (mask & (1u << d.layer)) == 0)
            continue;
        if (d.Indirect()) {
            // Render queue 2500 is the border between the two calls: a draw at 2450 goes in the
            // first, one at 3000 in the second, and none goes in both. Only indirect draws are
            // tested against the frustum here.
            if ((d.instancedMaterial->RenderQueue() >= 2500) != afterSky ||
                !view.frustum.Intersects(d.bounds))
                continue;
            GlGrass& grass = Grass();
            SetFrameUniforms(grass.Program(), view, plan);
            glUseProgram(grass.Program().Id());
            glDisable(GL_CULL_FACE);  // blades show both faces
            glDepthMask(GL_TRUE);
            grass.Draw(d, resources_, white_, stats);
            continue;
        }
        // Meshes at many poses were all drawn in the call before the sky, so the second call must
        // not repeat them.
        if (afterSky)
            continue;
        const GlMesh* mesh = resources_.MeshOf(*d.mesh);
        if (mesh == nullptr || d.subMesh >= static_cast<int>(mesh->subMeshes.size()) ||
            mesh->subMeshes[static_cast<size_t>(d.subMesh)].count == 0)
            continue;
        instances_.clear();
        for (const Matrix4x4& m : d.matrices)
            PutInstance(m);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                     instances_.data(), GL_STREAM_DRAW);
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kShadowUnit));
        glBindTexture(GL_TEXTURE_2D_ARRAY, shadowMap_);
        GlProgram& program = Lit(d.material->Shader());
        SetFrameUniforms(program, view, plan);
        glUseProgram(program.Id());
        SetMaterial(program, *d.material, d.block, d.receiveShadows);
        if (d.material->DoubleSided())
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        // The buffer holds just this draw's matrices, so it starts at instance 0 and takes them
        // all.
        DrawMeshInstances(*mesh, d.subMesh, 0, d.matrices.size(), stats);
    }
}

void GlBackend::Draw(const FramePlan& plan, bool present, FrameStats& stats) {
    if (!Window::IsOpen())
        return;  // nothing to draw into
    // Data of dropped meshes and textures is collected here, at the start of a frame, before
    // anything is looked up or drawn.
    resources_.Collect();
    if (grass_)
        grass_->Collect();
    // Finds out whether any display but the first is in use, either by a view aimed at it or by
    // being active. In the usual case of one display the plan goes on as it is, without copying
    // its views.
    bool others = std::any_of(plan.views.begin(), plan.views.end(),
                              [](const CameraView& v) { return !v.target && v.display != 0; });
    const int displays = Display::Count();
    for (int d = 1; d < displays && !others; ++d)
        others = Display::IsActive(d);
    if (!others) {
        DrawPicture(plan, 0, present, stats);
        return;
    }
    // Each active display gets the views aimed at it; the first also draws the views into textures, which
    // come before every other.
    for (int d = 0; d < displays; ++d) {
        if (!Display::IsActive(d))
            continue;
        FramePlan part;
        // The first display keeps the size the frame was planned for, the others use their own
        // current size. One with no area is skipped.
        part.width = d == 0 ? plan.width : Display::Width(d);
        part.height = d == 0 ? plan.height : Display::Height(d);
        if (part.width <= 0 || part.height <= 0)
            continue;
        part.sun = plan.sun;
        part.pointLights = plan.pointLights;
        for (const CameraView& view : plan.views) {
            // The test reads as (target ? d == 0 : display == d): a view into a texture is drawn
            // once, with the first display, whatever its display number says.
            if (view.target ? d == 0 : view.display == d)
                part.views.push_back(view);
        }
        // Creates the picture on a display's first frame. Later frames find it again with its
        // buffers and its effects' state.
        out_ = &pictures_[d];
        DrawPicture(part, d, present, stats);
    }
    out_ = &pictures_[0];
}

// Draws one display's frame from start to end: clear, views, resolve or smoothing, screen effects,
// bloom, overlay, then showing it. The overlay comes after the effects so that the UI is neither
// blurred nor blooming, and `out_` has to point at the display's picture already.
void GlBackend::DrawPicture(const FramePlan& plan, int display, bool present, FrameStats& stats) {
    const float scale = QualitySettings::ResolutionScalingFixedDPIFactor();
    // The picture is drawn at the scaled size and stretched when shown: 1920x1080 at 0.75 gives
    // 1440x810. At least one pixel is kept each way, since storage of size zero cannot be made.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(plan.width) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(plan.height) * scale)));
    const int samples = DrawsGeometry(plan) ? QualitySettings::EffectiveAntiAliasing() : 0;
    clock_.Begin();
    EnsureTargets(width, height, samples);
    const GLuint target = samples > 1 ? out_->msaaFbo : out_->resolveFbo;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // glClear obeys both the depth mask and the scissor test, so both are set before it to clear
    // the whole picture.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CW);  // our fronts are clockwise; the projection keeps what the camera sees unmirrored
    glCullFace(GL_BACK);

    for (const CameraView& view : plan.views) {
        GLuint fbo = target;
        float viewScale = scale;
        if (view.target) {
            const GlRenderTarget* into = resources_.TargetOf(*view.target, TheDevice().maxTextureSize);
            // A view whose texture has no framebuffer to draw into is left out; the other views go
            // on.
            if (into == nullptr)
                continue;
            fbo = into->fbo;
            viewScale = 1;  // the texture has its own size
        }
        // Every view gets its own stamp, so each program takes this view's uniforms at its first
        // use and skips them at later ones.
        ++viewStamp_;
        if (!view.cascades.empty()) {
            clock_.Mark(Pass::Setup);
            DrawShadows(view, stats);
            clock_.Mark(Pass::Shadows);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        const GLenum back = GL_COLOR_ATTACHMENT0;
        // The choice of draw buffers belongs to the bound framebuffer, so it is made after the
        // bind.
        glDrawBuffers(1, &back);
        const auto px = [viewScale](int v) {
            return static_cast<int>(std::lround(static_cast<float>(v) * viewScale));
        };
        // Both edges are scaled and the size taken as their difference, so neighbouring viewports
        // meet exactly. At 0.5, two viewports 3 pixels wide side by side get the edges 0, 2 and 3;
        // scaling the widths would give 2 + 2 and run past the picture.
        const int x0 = px(view.viewport.x), y0 = px(view.viewport.y);
        const int x1 = px(view.viewport.x + view.viewport.width),
                  y1 = px(view.viewport.y + view.viewport.height);
        glViewport(x0, y0, x1 - x0, y1 - y0);
        glScissor(x0, y0, x1 - x0, y1 - y0);
        // The viewport does not limit glClear, the scissor does. Without it a camera covering part
        // of the screen would clear the others' pictures.
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        if (view.clearFlags == CameraClearFlags::SolidColor) {
            const Color c = view.background;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (view.clearFlags != CameraClearFlags::Nothing) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        std::vector<Item> opaque, transparent;
        for (Renderer* r : view.visible) {
            const Mesh* mesh = r->DrawnMesh();
            const GlMesh* gl = mesh ? resources_.MeshOf(*mesh) : nullptr;
            if (gl == nullptr)
                continue;
            const auto& materials = r->SharedMaterials();
            const float distance = Vector3::Distance(r->Culling().worldBounds.center, view.position);
            const bool mirrored = Mirrored(r->Culling().localToWorld);
            for (int s = 0;
                 s < static_cast<int>(gl->subMeshes.size()) && s < static_cast<int>(materials.size()); ++s) {
                const Material* m = materials[static_cast<size_t>(s)].get();
                if (m == nullptr || gl->subMeshes[static_cast<size_t>(s)].count == 0)
                    continue;
                (m->Transparent() ? transparent : opaque).push_back({r, gl, s, m, distance, mirrored});
            }
        }
        // Opaque parts from near to far; see-through ones from far to near.
        OrderNearFirst(opaque);
        // Blending depends on the order, so what lies behind has to be in the picture before what
        // covers it.
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const Item& a, const Item& b) { return a.distance > b.distance; });

        glEnable(GL_DEPTH_TEST);
        // Equal depth has to pass: DrawSeeThrough draws a ghost twice, and the blended pass meets
        // exactly the depths that its first pass stored.
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        clock_.Mark(Pass::Setup);
        DrawItems(opaque, view, plan, false, stats);
        DrawQueued(view, plan, false, stats);
        clock_.Mark(Pass::Opaque);

        if (view.clearFlags == CameraClearFlags::Skybox) {
            GlProgram& sky = Sky();
            SetFrameUniforms(sky, view, plan);
            glUseProgram(sky.Id());
            // The sky is tested against depth but does not write it, so it fills only what the
            // opaque parts left open and hides nothing drawn later.
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glBindVertexArray(emptyVao_);
            // Three vertices without any vertex data: the vertex array has no attributes, so the
            // shader has to work out the corners from the vertex index.
            glDrawArrays(GL_TRIANGLES, 0, 3);
            stats.drawCalls++;
            glDepthMask(GL_TRUE);
        }
        DrawQueued(view, plan, true, stats);
        clock_.Mark(Pass::Sky);

        glEnable(GL_BLEND);
        // Alpha gets its own factor so that it adds up as coverage: 0.5 over an opaque 1 stays 1,
        // where the colour's factor would give 0.75 and leave a hole in a picture drawn into a
        // texture.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawSeeThrough(transparent, view, plan, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        clock_.Mark(Pass::SeeThrough);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CW);
    // Blits obey the scissor test too, so the last view's rectangle would cut the resolve below.
    glDisable(GL_SCISSOR_TEST);
    if (samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, out_->msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out_->resolveFbo);
        // Only colour is resolved. The scene's depth stays in the multisample framebuffer, which
        // the screen effects receive as `target`.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else if (QualitySettings::AntiAliasing() > 1 && DrawsGeometry(plan)) {
        SmoothEdges(width, height, stats);
    }
    clock_.Mark(Pass::Finishing);
    const PostProcessProfile* effects = PostProcessVolume::Active();
    const GlPostEffectSettings settings = ScreenEffectSettings(effects);
    if (GlPostEffects* screen = Effects(settings))
        stats.drawCalls +=
            screen->Apply(plan, scale, target, out_->resolveFbo, width, height, settings, emptyVao_);
    clock_.Mark(Pass::ScreenEffects);
    if (effects != nullptr && effects->Bloom && effects->Bloom->active && effects->Bloom->intensity > 0)
        stats.drawCalls += Bloom()->Apply(out_->resolveColor, out_->resolveFbo, width, height,
                                          effects->Bloom->intensity, emptyVao_);
    clock_.Mark(Pass::Bloom);
    DrawOverlay(plan.width, plan.height, scale, display, stats);
    clock_.Mark(Pass::Overlay);
    // Framebuffer 0 is the window of whichever display is current, so another display is made
    // current before the blit and the first one again afterwards. If that switch fails, the frame
    // is finished without being shown.
    if (present && Window::IsOpen() && (display == 0 || Display::MakeCurrent(display))) {
        const int shownWidth = Display::Width(display), shownHeight = Display::Height(display);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, out_->resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, shownWidth, shownHeight, GL_COLOR_BUFFER_BIT,
                          width == shownWidth ? GL_NEAREST : GL_LINEAR);
        Display::Present(display);
        if (display != 0)
            Display::MakeCurrent(0);
    } else {
        glFinish();  // the frame's cost, measured where it is paid
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    clock_.Mark(Pass::Present);
    clock_.End();
    // Set only now that the picture is complete, which opens it to ReadPixels.
    out_->drawn = true;
}

void GlBackend::SmoothEdges(int width, int height, FrameStats& stats) {
    // Smoothing asked for where the device draws without samples: one pass over the picture instead.
    if (!out_->edges && !out_->edgesFailed) {
        // Kept in a local until it has been built, so `edges` is never an object that failed.
        auto edges = std::make_unique<GlEdgeSmoothing>();
        std::string error;
        if (edges->Build(error)) {
            out_->edges = std::move(edges);
        } else {
            Log::Error("Graphics: edges are drawn unsmoothed: {0}", error);
            out_->edgesFailed = true;
        }
    }
    if (out_->edges)
        stats.drawCalls += out_->edges->Apply(out_->resolveFbo, width, height, emptyVao_);
}

// Draws the flat batches of one display over its finished picture, in the order Overlay::Sorted
// gives them. Positions stay in unscaled output pixels through `u_outputSize`, while the viewport
// covers the scaled picture, so the UI needs no knowledge of the resolution scale. Scissor
// rectangles are in real pixels and are scaled by hand.
void GlBackend::DrawOverlay(int outputWidth, int outputHeight, float scale, int display, FrameStats& stats) {
    auto batches = Overlay::Sorted();
    std::erase_if(batches, [display](const OverlayBatch* b) { return b->display != display; });
    if (batches.empty())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, out_->resolveFbo);
    const GLenum back = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &back);
    glViewport(0, 0, out_->width, out_->height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlay_->Id());
    glUniform2f(overlay_->Location("u_outputSize"), static_cast<float>(outputWidth),
                static_cast<float>(outputHeight));
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    glActiveTexture(GL_TEXTURE0);
    for (const OverlayBatch* b : batches) {
        if (b->scissor) {
            const PixelRect& r = b->scissorRect;
            const int x0 = static_cast<int>(std::lround(static_cast<float>(r.x) * scale));
            const int y0 = static_cast<int>(std::lround(static_cast<float>(r.y) * scale));
            const int x1 = static_cast<int>(std::lround(static_cast<float>(r.x + r.width) * scale));
            const int y1 = static_cast<int>(std::lround(static_cast<float>(r.y + r.height) * scale));
            // A thin rectangle can vanish in the rounding: at 0.75, x 10 with width 1 has the
            // edges 7.5 and 8.25, both rounded to 8.
            if (x1 <= x0 || y1 <= y0)
                continue;  // clipped away entirely
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // A batch without a texture samples plain white.
        GLuint texture = white_;
        bool encode = false;
        if (const auto* picture = dynamic_cast<const Texture2D*>(b->texture.get())) {
            // UI pictures ignore the texture limit and anisotropy of the quality settings, so they
            // stay sharp at low quality.
            texture = resources_.TextureOf(*picture, 0, false);
            encode = !picture->Linear();
        } else if (const auto* drawn = dynamic_cast<const RenderTexture*>(b->texture.get())) {
            // Holds display values already, as the output does.
            const GlRenderTarget* t = resources_.TargetOf(*drawn, TheDevice().maxTextureSize);
            // A render texture that has no target shows as fully clear instead of as a white
            // block.
            texture = t ? t->color : clear_;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1f(overlay_->Location("u_encode"), encode ? 1.0f : 0.0f);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b->vertices.size() * sizeof(OverlayVertex)),
                     b->vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b->vertices.size()));
        stats.drawCalls++;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Copies a display's last picture out as RGBA, top row first, at the scaled size it was drawn in
// and not that of the window. Returns false, with the outputs untouched, when that display has no
// finished picture.
bool GlBackend::ReadPixels(int display, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // Looked up with find, since indexing would add an empty picture for any number asked about.
    const auto found = pictures_.find(display);
    if (found == pictures_.end() || !found->second.drawn)
        return false;
    out_ = &found->second;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, out_->resolveFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(out_->width) * static_cast<size_t>(out_->height) *
                                       4);
    glReadPixels(0, 0, out_->width, out_->height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const size_t row = static_cast<size_t>(out_->width) * 4;
    rgba.resize(bottomUp.size());
    // OpenGL hands out rows from the bottom up, so they are turned around: with three rows, row 0
    // of the result is row 2 of what was read.
    for (int y = 0; y < out_->height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(out_->height - 1 - y) * row], row);
    width = out_->width;
    height = out_->height;
    // Between frames `out_` belongs to display 0, so it is put back before returning.
    out_ = &pictures_[0];
    return true;
}

}  // namespace

// The back end comes unstarted: the caller has to make an OpenGL ES 3.1 context current and call
// Start before drawing with it.
std::unique_ptr<Backend> MakeGlBackend() {
    return std::make_unique<GlBackend>();
}

}  // namespace Engine::Detail
