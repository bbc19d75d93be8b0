// Grass tufts: each copy of the mesh stands at its position, scaled by its size and turned about the up
// axis by an angle taken from its position, so neighbours differ. The mesh's height above its origin sways
// with the wind, tips most, each copy in its own phase; far copies shrink away. Lit by the sun through a
// normal bent towards the sky (blades show both faces), darker towards the roots, hazed like everything else;
// no shadows.

#include "engine/render/gl/GlGrass.h"

#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Instancing.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine::Detail {
namespace {

// Must match the location of a_placement in kGrassVertex, and stay clear of the mesh's own
// attributes there (0, 1, 2 and 4).
constexpr GLuint kPlacementLocation = 8;

// The sway grows with the square of the mesh height: at half the height a blade moves a quarter as
// far, and at or below the origin not at all, which keeps the roots planted. It is not scaled by
// the fade, but at fade 0 the vertices of a copy all fall on one line, so its triangles cover
// nothing. The phase depends on the copy's position and the time alone, so a tuft moves as one.
constexpr const char* kGrassVertex = R"glsl(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 4) in vec4 a_color;
layout(location = 8) in vec4 a_placement;  // world position, size
uniform mat4 u_viewProj;
uniform vec2 u_wind;  // phase speed, amount
uniform float u_time;
uniform vec3 u_cameraPos;
uniform float u_fadeEnd;  // m
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec3 p = a_placement.xyz;
    float seed = fract(sin(dot(p.xz, vec2(12.9898, 78.233))) * 43758.5453);
    float angle = seed * 6.2831853;
    float c = cos(angle), s = sin(angle);
    // Tufts shrink away over the last 40 % of their reach (80 to 140 m unless the material says), where
    // they would be a pixel or two: nothing is left to draw.
    float fade = 1.0 - smoothstep(u_fadeEnd * 0.57, u_fadeEnd, distance(p, u_cameraPos));
    vec3 local = a_position * (a_placement.w * fade);
    vec3 turned = vec3(c * local.x + s * local.z, local.y, -s * local.x + c * local.z);
    float bend = max(a_position.y, 0.0);
    float phase = u_time * u_wind.x * 0.05 + dot(p.xz, vec2(0.11, 0.07)) + seed * 2.0;
    vec2 sway = vec2(sin(phase), cos(phase * 0.73)) * u_wind.y * 0.35 * bend * bend * a_placement.w;
    v_world = p + turned + vec3(sway.x, 0.0, sway.y);
    vec3 n = vec3(c * a_normal.x + s * a_normal.z, a_normal.y, -s * a_normal.x + c * a_normal.z);
    v_normal = n;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(v_world, 1.0);
}
)glsl";

// Coverage is a cut at alpha 0.5 rather than blending, so the tufts need no sorting and what is
// kept is written opaque. The root darkening runs from 0.55 at v = 0 to full at v = 1, so a mesh
// must have its texture's v rising from root to tip. The sun and sky values, ApplyHaze and Finish
// are not declared in this string; the program has to be built with them.
constexpr const char* kGrassFragment = R"glsl(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform float u_ambient;
void main() {
    vec4 base = u_color * texture(u_mainTex, v_uv) * v_color;
    if (base.a < 0.5)
        discard;
    vec3 n = normalize(mix(vec3(0.0, 1.0, 0.0), normalize(v_normal) * (gl_FrontFacing ? 1.0 : -1.0), 0.35));
    float nl = max(dot(n, u_sunDir), 0.0) * 0.8 + 0.2 * max(u_sunDir.y, 0.0);
    vec3 sky = mix(u_skyHorizon, u_skyZenith, 0.45) * u_ambient;
    float roots = mix(0.55, 1.0, clamp(v_uv.y, 0.0, 1.0));
    vec3 color = base.rgb * (u_sunColor * nl + sky) * roots;
    o_color = vec4(Finish(ApplyHaze(color, v_world)), 1.0);
}
)glsl";

// Turns a display colour into light with a plain 2.2 power: 0.5 becomes about 0.22. Zero and below
// give 0, since a negative base with this exponent would give NaN.
float ToLinear(float c) {
    return c <= 0 ? 0 : std::pow(c, 2.2f);
}

}  // namespace

GlGrass::~GlGrass() {
    // Without a live context there is nothing to call into, and the vertex arrays went with it.
    if (!ContextLive())
        return;
    for (auto& [key, b] : bindings_)
        glDeleteVertexArrays(1, &b.vao);
}

bool GlGrass::Build(std::string& error) {
    program_ = std::make_unique<GlProgram>();
    if (!program_->Build("", kGrassVertex, kGrassFragment, true, error)) {
        error = "grass shader: " + error;
        return false;
    }
    program_->SetSampler("u_mainTex", 0);
    return true;
}

void GlGrass::Collect() {
    ++frame_;
    for (auto it = bindings_.begin(); it != bindings_.end();) {
        // `used` holds the frame of the last draw, so a pair goes on the 301st Collect after it.
        // Dropping one still wanted costs only a rebuild at its next draw.
        if (frame_ - it->second.used > 300) {
            glDeleteVertexArrays(1, &it->second.vao);
            // erase returns the next entry; stepping the erased iterator would be invalid.
            it = bindings_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlGrass::Draw(const InstancedDraw& draw, GlResources& resources, GLuint whiteTexture,
                   FrameStats& stats) {
    static const int mainTex = Shader::PropertyToID("_MainTex");
    static const int color = Shader::PropertyToID("_Color");
    static const int windSpeed = Shader::PropertyToID("_WindSpeed");
    static const int windAmount = Shader::PropertyToID("_WindAmount");
    static const int fadeDistance = Shader::PropertyToID("_FadeDistance");
    const InstancedMaterial& material = *draw.instancedMaterial;
    const std::shared_ptr<GpuBuffer> placementBuffer = material.GetBuffer("positionBuffer");
    const GlMesh* mesh = draw.mesh ? resources.MeshOf(*draw.mesh) : nullptr;
    if (mesh == nullptr || !placementBuffer || !draw.arguments)
        return;
    const GLuint placement = resources.BufferOf(*placementBuffer);
    const GLuint arguments = resources.BufferOf(*draw.arguments);
    if (placement == 0 || arguments == 0)
        return;
    // Looked up only after the checks above, so a skipped draw leaves no empty entry behind. A new
    // pair starts with vao 0, which forces the setup below.
    Binding& b = bindings_[{draw.mesh->ResourceId(), placementBuffer->ResourceId()}];
    // The vertex array holds on to the buffer names it was set up with. When either buffer has
    // been made anew under another name, the same vertex array is pointed at the new ones.
    if (b.vao == 0 || b.vertices != mesh->vertices || b.placement != placement) {
        if (b.vao == 0)
            glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        BindMeshVertexLayout(*mesh);
        // glVertexAttribPointer captures the buffer bound at this moment, so the placement buffer
        // must be bound after the mesh layout and before that call.
        glBindBuffer(GL_ARRAY_BUFFER, placement);
        glEnableVertexAttribArray(kPlacementLocation);
        glVertexAttribPointer(kPlacementLocation, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        // Advances once per copy instead of once per vertex, so the whole tuft shares one position
        // and size.
        glVertexAttribDivisor(kPlacementLocation, 1);
        b.vertices = mesh->vertices;
        b.placement = placement;
    }
    b.used = frame_;

    GlProgram& p = *program_;
    const MaterialProperties& own = material.Properties();
    const Color tint = own.FindColor(color).value_or(Color::White());
    // Only the colour is converted; alpha stays as given because the shader compares it with its
    // cut-off.
    glUniform4f(p.Location("u_color"), ToLinear(tint.r), ToLinear(tint.g), ToLinear(tint.b), tint.a);
    glUniform2f(p.Location("u_wind"), own.FindFloat(windSpeed).value_or(50.0f),
                own.FindFloat(windAmount).value_or(0.5f));
    glUniform1f(p.Location("u_time"), Time::TimeSinceLevelLoad());
    // At least 1 m, which keeps the two edges of the shader's smoothstep apart. The default of 140
    // starts the shrinking at 0.57 * 140, about 80 m.
    glUniform1f(p.Location("u_fadeEnd"), std::max(own.FindFloat(fadeDistance).value_or(140.0f), 1.0f));
    glActiveTexture(GL_TEXTURE0);
    const std::shared_ptr<Texture2D> picture = own.FindTexture(mainTex).value_or(nullptr);
    // White leaves the tint and vertex colours as they are when the material has no picture.
    glBindTexture(GL_TEXTURE_2D, picture ? resources.TextureOf(*picture, 0, false) : whiteTexture);

    glBindVertexArray(b.vao);
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, arguments);
    glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(draw.argumentsOffset)));
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
    glBindVertexArray(0);
    stats.drawCalls++;
    stats.instancedDrawCalls++;
    // The counts for the statistics come from the buffer's data on our side, at the same offset
    // the device reads: the index count first, then the number of copies. 36 indices and 1000
    // copies add 12 * 1000 = 12000 triangles, multiplied in 64 bits so large fields do not
    // overflow.
    const std::byte* args = draw.arguments->Data().data() + draw.argumentsOffset;
    std::uint32_t indexCount = 0, instances = 0;
    std::memcpy(&indexCount, args, 4);
    std::memcpy(&instances, args + 4, 4);
    stats.triangles += static_cast<std::int64_t>(indexCount / 3) * static_cast<std::int64_t>(instances);
}

}  // namespace Engine::Detail
