/*
 * Keeps the text of the GPU programs as constants, to be joined with what the strings leave out: a
 * version line, a default float precision and the defines that pick a variant must come first. The
 * lit and sky fragments then need kCommon in front of them, because they call its functions and
 * read its uniforms without declaring them. Light is added up in linear values, hazed, and turned
 * into display values by Finish as the last step of those two fragments. The screen passes and the
 * overlay therefore work on finished display values. The glow passes form a chain, bright part,
 * blur, then add, each reading the picture the one before it drew.
 */
#pragma once
// The built-in shaders in GLSL ES 3.10. One lit program per shader kind (chosen by defines), the depth-only
// shadow program, the sky, and nothing else: the screen picture is finished in the lit shaders themselves
// (haze, tone curve, sRGB), which costs the software rasteriser no extra full-screen pass.

namespace Engine::Detail::GlSources {

// Shared by the lit shaders and the sky: the graded sky, the haze and the tone curve.
inline constexpr const char* kCommon = R"glsl(
uniform vec3 u_sunDir;      // towards the sun
uniform vec3 u_sunColor;    // colour times intensity, linear
uniform vec3 u_skyZenith;
uniform vec3 u_skyHorizon;
uniform vec3 u_ground;
uniform vec3 u_sunShape;    // cosine of the disc's radius, glow strength, sun present (0 or 1)
uniform vec4 u_haze;        // colour, on (0 or 1)
uniform vec2 u_hazeParams;  // density per metre, thinning per metre of height
uniform float u_exposure;
uniform vec3 u_cameraPos;

vec3 SkyGradient(vec3 dir) {
    float h = dir.y;
    vec3 up = mix(u_skyHorizon, u_skyZenith, sqrt(clamp(h, 0.0, 1.0)));
    vec3 down = mix(u_skyHorizon, u_ground, sqrt(clamp(-h * 5.0, 0.0, 1.0)));
    return h >= 0.0 ? up : down;
}

vec3 SunGlow(vec3 dir) {
    float s = max(dot(dir, u_sunDir), 0.0);
    float s2 = s * s;
    float s6 = s2 * s2 * s2;
    float s12 = s6 * s6;
    float s48 = s12 * s12 * s12 * s12;
    return u_sunColor * u_sunShape.y * u_sunShape.z * (0.25 * s6 + 0.6 * s48);
}

vec3 HazeColor(vec3 dir) {
    vec3 flat_dir = normalize(vec3(dir.x, max(dir.y, 0.0) * 0.25, dir.z));
    return mix(u_haze.rgb, SkyGradient(flat_dir), 0.5) + SunGlow(dir) * 0.6;
}

vec3 ApplyHaze(vec3 color, vec3 world) {
    if (u_haze.a < 0.5)
        return color;
    vec3 d = world - u_cameraPos;
    float dist = length(d);
    // Thinner above the ground: the mean density along the ray, from the heights of both ends.
    float h = max(0.5 * (world.y + u_cameraPos.y), 0.0);
    float density = u_hazeParams.x * exp(-u_hazeParams.y * h);
    float f = 1.0 - exp(-density * dist);
    return mix(color, HazeColor(d / max(dist, 1e-4)), f);
}

vec3 Finish(vec3 color) {
    // A filmic curve, then sRGB.
    vec3 x = color * u_exposure;
    x = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    return pow(x, vec3(1.0 / 2.2));
}
)glsl";

// Locations 0 to 4 come from the mesh and 8 to 14 from the instance buffer, starting at
// kInstanceLocation: seven columns of four floats, 112 bytes per instance, with the normal
// matrix's padding left unread. The two sides must change together. For PARTICLE, a_uv2 is no
// texture coordinate but an offset in world units, added after the model matrix so that its
// rotation and scale do not touch it: (0.5, -0.5) moves a corner half a unit right and half a unit
// down as the camera sees it. The normal is not unit length here; the fragment shader normalises
// it.
inline constexpr const char* kLitVertex = R"glsl(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec2 a_uv2;
layout(location = 4) in vec4 a_color;
layout(location = 8) in vec4 a_model0;
layout(location = 9) in vec4 a_model1;
layout(location = 10) in vec4 a_model2;
layout(location = 11) in vec4 a_model3;
layout(location = 12) in vec3 a_normalMatrix0;
layout(location = 13) in vec3 a_normalMatrix1;
layout(location = 14) in vec3 a_normalMatrix2;
uniform mat4 u_viewProj;
#ifdef PARTICLE
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
#endif
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_uv2;
out vec4 v_color;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
#ifdef PARTICLE
    world.xyz += u_cameraRight * a_uv2.x + u_cameraUp * a_uv2.y;
#endif
    v_world = world.xyz;
    v_normal = mat3(a_normalMatrix0, a_normalMatrix1, a_normalMatrix2) * a_normal;
    v_uv = a_uv;
    v_uv2 = a_uv2;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
)glsl";

// Shadow takes the first cascade whose end the depth has not passed: with ends 10, 30 and 80, a
// depth of 20 gives cascade 1, and an index reaching u_cascades means full light. Roughness is
// held at 0.03 or more before squaring, so the specular peak stays finite. Diffuse carries no
// division by pi, hence the factor PI in Specular. A point light's fall-off reaches exactly zero
// at its range. The LAMP and GHOST branches replace the emission gathered before them, so they
// must stay after it, and UNLIT returns before any lighting.
inline constexpr const char* kLitFragment = R"glsl(
precision highp sampler2DArrayShadow;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_color;
out vec4 o_color;

uniform vec4 u_color;
uniform sampler2D u_baseMap;
uniform float u_smoothness;
uniform float u_metallic;
#ifdef PARTICLE
uniform float u_glow;
uniform float u_spot;
#endif
#ifdef GHOST
uniform float u_alpha;
uniform float u_lamp;  // 1 for the ghost of a lamp: its lens keeps its own colour and glow
#endif
uniform vec4 u_emission;
uniform sampler2D u_emissionMap;
uniform vec4 u_brakeColor;
uniform float u_brakeForce;
uniform float u_brakeLamp;
uniform sampler2D u_brakeMask;
#ifdef DECALS
uniform sampler2D u_layer0;
uniform sampler2D u_layer1;
uniform sampler2D u_layer2;
uniform sampler2D u_layer3;
uniform sampler2D u_layer4;
uniform vec4 u_layerColor[5];
uniform float u_layerSmoothness[5];
uniform float u_layerMetallic[5];
uniform float u_layerOn[5];  // 0 for a layer without a picture, which would leave the paint as it is
#endif

uniform vec3 u_cameraForward;
uniform float u_ambient;
uniform int u_cascades;
uniform mat4 u_shadowMatrix[4];
uniform vec4 u_cascadeEnd;
uniform vec4 u_shadowTexel;
uniform vec3 u_shadowParams;  // soft (0 or 1), strength, one texel in map units
uniform float u_receiveShadows;
uniform sampler2DArrayShadow u_shadowMap;
uniform int u_pointCount;
uniform vec4 u_pointPosition[8];  // position, range
uniform vec3 u_pointColor[8];

const float PI = 3.14159265;

float Shadow(vec3 world, vec3 n) {
    if (u_cascades == 0 || u_receiveShadows < 0.5)
        return 1.0;
    float depth = dot(world - u_cameraPos, u_cameraForward);
    int c = 0;
    if (depth > u_cascadeEnd.x) c = 1;
    if (depth > u_cascadeEnd.y) c = 2;
    if (depth > u_cascadeEnd.z) c = 3;
    if (c >= u_cascades)
        return 1.0;
    // Pushed out along the normal by about a texel, so surfaces do not shadow themselves.
    float texel = u_shadowTexel[c];
    vec4 s = u_shadowMatrix[c] * vec4(world + n * texel * 1.5, 1.0);
    vec3 p = s.xyz * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float layer = float(c);
    float ref = p.z - 0.0005;
    float lit;
    if (u_shadowParams.x > 0.5) {
        float o = u_shadowParams.z * 0.75;
        lit = 0.25 * (texture(u_shadowMap, vec4(p.xy + vec2(-o, -o), layer, ref)) +
                      texture(u_shadowMap, vec4(p.xy + vec2(o, -o), layer, ref)) +
                      texture(u_shadowMap, vec4(p.xy + vec2(-o, o), layer, ref)) +
                      texture(u_shadowMap, vec4(p.xy + vec2(o, o), layer, ref)));
    } else {
        lit = texture(u_shadowMap, vec4(p.xy, layer, ref));
    }
    // Fades out over the last tenth of the shadow distance instead of ending in a line.
    float end = u_cascadeEnd[u_cascades - 1];
    float fade = clamp((end - depth) / (0.1 * end), 0.0, 1.0);
    return mix(1.0, lit, u_shadowParams.y * fade);
}

vec3 Hemisphere(vec3 n) {
    // The whole upper hemisphere lights a surface, so even one facing up sees much of the pale horizon:
    // shade takes a soft sky tint, not the zenith's blue.
    vec3 sky = mix(u_skyHorizon, u_skyZenith, 0.3 + 0.35 * clamp(n.y, 0.0, 1.0));
    vec3 ground = mix(u_skyHorizon, u_ground, clamp(-n.y, 0.0, 1.0)) * 0.8;
    return mix(ground, sky, n.y * 0.5 + 0.5) * u_ambient;
}

vec3 Specular(vec3 n, vec3 v, vec3 l, vec3 f0, float a) {
    vec3 h = normalize(l + v);
    float nh = max(dot(n, h), 0.0);
    float nv = max(dot(n, v), 1e-4);
    float nl = max(dot(n, l), 0.0);
    float a2 = a * a;
    float q = nh * nh * (a2 - 1.0) + 1.0;
    float d = a2 / (PI * q * q);
    float k = a * 0.5;
    float vis = 0.25 / ((nv * (1.0 - k) + k) * (nl * (1.0 - k) + k));
    float m = 1.0 - max(dot(v, h), 0.0);
    float m2 = m * m;
    vec3 f = f0 + (1.0 - f0) * (m2 * m2 * m);
    return PI * d * vis * f;
}

vec3 EnvironmentBRDF(vec3 f0, float roughness, float nv) {
    const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
    const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
    vec4 r = roughness * c0 + c1;
    float a004 = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
    vec2 ab = vec2(-1.04, 1.04) * a004 + r.zw;
    return f0 * ab.x + ab.y;
}

#ifdef DECALS
// One decal layer over the paint: its picture tinted by its colour, covering as much as its alpha says.
// The corner colour darkens it as it darkens the paint, so trim, sills and panel gaps stay what they are.
void Layer(vec4 picture, int i, inout vec3 base, inout float smoothness, inout float metallic) {
    vec4 t = picture * u_layerColor[i];
    base = mix(base, t.rgb * v_color.rgb, t.a);
    smoothness = mix(smoothness, u_layerSmoothness[i], t.a);
    metallic = mix(metallic, u_layerMetallic[i], t.a);
}
#endif

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 v = normalize(u_cameraPos - v_world);
    vec4 base = u_color * texture(u_baseMap, v_uv) * v_color;
    float smoothness = u_smoothness;
    float metallic = u_metallic;
    // Pictures that could change nothing (no glow, no decal, the brakes off) are not read.
    vec3 emission = vec3(0.0);
    if (u_emission.r + u_emission.g + u_emission.b > 0.0)
        emission = u_emission.rgb * texture(u_emissionMap, v_uv).rgb;
#ifdef DECALS
    if (u_layerOn[0] > 0.5)
        Layer(texture(u_layer0, v_uv2), 0, base.rgb, smoothness, metallic);
    if (u_layerOn[1] > 0.5)
        Layer(texture(u_layer1, v_uv2), 1, base.rgb, smoothness, metallic);
    if (u_layerOn[2] > 0.5)
        Layer(texture(u_layer2, v_uv2), 2, base.rgb, smoothness, metallic);
    if (u_layerOn[3] > 0.5)
        Layer(texture(u_layer3, v_uv2), 3, base.rgb, smoothness, metallic);
    if (u_layerOn[4] > 0.5)
        Layer(texture(u_layer4, v_uv2), 4, base.rgb, smoothness, metallic);
    if (u_brakeForce > 0.0)
        emission += u_brakeColor.rgb * u_brakeForce * texture(u_brakeMask, v_uv).r * 4.0;
#endif
#ifdef LAMP
    emission = base.rgb * u_emission.rgb * u_emission.a * 3.0 + u_brakeColor.rgb * u_brakeForce * u_brakeLamp * 4.0;
#endif
#ifdef GHOST
    if (u_lamp > 0.5)
        emission = base.rgb * u_emission.rgb * u_emission.a * 3.0 + u_brakeColor.rgb * u_brakeForce * u_brakeLamp * 4.0;
#endif
#ifdef PARTICLE
    if (u_spot > 0.5) {
        float r = length(v_uv * 2.0 - 1.0);
        base.a *= clamp(1.0 - r, 0.0, 1.0) * clamp(1.0 - r, 0.0, 1.0) * 1.6;
    }
    base.rgb *= 1.0 + u_glow;
#endif
#ifdef UNLIT
    o_color = vec4(Finish(ApplyHaze(base.rgb, v_world)), base.a);
    return;
#else
    float perceptual = clamp(1.0 - smoothness, 0.03, 1.0);
    float a = perceptual * perceptual;
    vec3 f0 = mix(vec3(0.04), base.rgb, metallic);
    vec3 diffuse = base.rgb * (1.0 - metallic);
    float nv = max(dot(n, v), 1e-4);

    float nl = max(dot(n, u_sunDir), 0.0);
    vec3 color = vec3(0.0);
    if (nl > 0.0) {
        float shadow = Shadow(v_world, n);
        color += (diffuse + Specular(n, v, u_sunDir, f0, a)) * u_sunColor * nl * shadow;
    }
    for (int i = 0; i < u_pointCount; ++i) {
        vec3 d = u_pointPosition[i].xyz - v_world;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        float q = dist / u_pointPosition[i].w;
        float fall = clamp(1.0 - q * q * q * q, 0.0, 1.0);
        float atten = fall * fall / (dist * dist + 1.0);
        float pl = max(dot(n, l), 0.0);
        color += (diffuse + Specular(n, v, l, f0, a)) * u_pointColor[i] * pl * atten;
    }
    // The sky in the reflected direction, blurred towards the ambient light as the surface roughens.
    vec3 r = reflect(-v, n);
    vec3 sharp = SkyGradient(r) + SunGlow(r) * 2.0;
    vec3 env = mix(sharp, Hemisphere(r) / max(u_ambient, 1e-3), perceptual);
    vec3 specularEnv = env * EnvironmentBRDF(f0, perceptual, nv) * u_ambient;
    color += diffuse * Hemisphere(n) + specularEnv + emission;
    float alpha = base.a;
#ifdef GLASS
    float fresnel = pow(1.0 - nv, 5.0);
    alpha = mix(base.a, 1.0, fresnel);
#endif
#ifdef GHOST
    // A ghost: the surface thinned by its alpha, with a pale rim that keeps its outline readable.
    float rim = pow(1.0 - nv, 2.0) * (1.0 - u_alpha);
    color = mix(color, vec3(0.75, 0.88, 1.0), rim * 0.8);
    alpha = clamp(alpha * u_alpha + rim * 0.75, 0.0, 1.0);
#endif
    o_color = vec4(Finish(ApplyHaze(color, v_world)), alpha);
#endif
}
)glsl";

// Uses the same locations as the lit vertex shader for position and model columns, so one vertex
// layout and one instance buffer can serve both programs. If a location moves there, it has to
// move here too. The brackets make the matrices work on the vector one after the other, two cheap
// products in place of a full matrix by matrix product for each vertex. Normals, texture
// coordinates and the PARTICLE offset play no part: a mesh is drawn here exactly where its model
// matrix puts it.
inline constexpr const char* kDepthVertex = R"glsl(
layout(location = 0) in vec3 a_position;
layout(location = 8) in vec4 a_model0;
layout(location = 9) in vec4 a_model1;
layout(location = 10) in vec4 a_model2;
layout(location = 11) in vec4 a_model3;
uniform mat4 u_viewProj;
void main() {
    gl_Position = u_viewProj * (mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0));
}
)glsl";

// The depth that matters is written by the rasteriser from the vertex position, so the colour is a
// constant and only shows if a colour buffer is attached. No picture is read and nothing is
// discarded: a triangle covers its full area here, even where its base map is transparent.
inline constexpr const char* kDepthFragment = R"glsl(
out vec4 o_color;
void main() {
    o_color = vec4(1.0);
}
)glsl";

// One triangle over the whole viewport at the far plane; the view ray comes from the inverse view-projection.
inline constexpr const char* kSkyVertex = R"glsl(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)glsl";

// The view ray runs from the camera to the point on the far plane under this pixel; the division
// by w undoes the perspective, so u_cameraPos must belong to the same camera as the matrix. The
// disc's edge is softened over a cosine band of 0.00004 either side of its radius, and
// u_sunShape.z at 0 removes both disc and glow. The haze is mixed in after the disc, so a low sun
// sinks into it. By abs(dir.y) the mix is full at 0, half at 0.125 and gone at 0.25, above the
// horizon and below it alike.
inline constexpr const char* kSkyFragment = R"glsl(
in vec2 v_ndc;
out vec4 o_color;
uniform mat4 u_inverseViewProj;
void main() {
    vec4 far = u_inverseViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_cameraPos);
    vec3 color = SkyGradient(dir) + SunGlow(dir);
    float s = dot(dir, u_sunDir);
    color += u_sunColor * u_sunShape.z * 12.0 * smoothstep(u_sunShape.x - 0.00004, u_sunShape.x + 0.00004, s);
    // At the horizon the sky is the colour of endless haze, so distant ground melts into it.
    if (u_haze.a > 0.5)
        color = mix(color, HazeColor(dir), 1.0 - smoothstep(0.0, 0.25, abs(dir.y)));
    o_color = vec4(Finish(color), 1.0);
}
)glsl";

// Screen passes of the glow around bright light: the bright part at a quarter of the size, blurred both
// ways, added back over the picture.
inline constexpr const char* kScreenVertex = R"glsl(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)glsl";

// The target must be a quarter of the source's width and height, and the source filtered linearly.
// Each pixel centre then falls on a corner between source texels, and a tap one texel away sits in
// the middle of a 2 x 2 block, which the sampler averages by itself. What counts as bright is the
// largest channel, and all three are scaled alike, so the hue is kept: with a threshold of 0.8, a
// brightest channel of 0.9 gives a scale of 0.5, and 0.8 or less gives black. The floor of 1e-3
// keeps a threshold of 1 from dividing by zero.
inline constexpr const char* kBrightFragment = R"glsl(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_texel;  // one source texel
uniform float u_threshold;
void main() {
    // Four bilinear taps: the mean of the 4 x 4 source texels under this one.
    vec3 c = 0.25 * (texture(u_source, v_uv + u_texel * vec2(-1.0, -1.0)).rgb +
                     texture(u_source, v_uv + u_texel * vec2(1.0, -1.0)).rgb +
                     texture(u_source, v_uv + u_texel * vec2(-1.0, 1.0)).rgb +
                     texture(u_source, v_uv + u_texel * vec2(1.0, 1.0)).rgb);
    float brightest = max(c.r, max(c.g, c.b));
    float over = max(brightest - u_threshold, 0.0) / max(1.0 - u_threshold, 1e-3);
    o_color = vec4(c * over, 1.0);
}
)glsl";

// Each off-centre read lands between two texels so that linear filtering weighs both at once:
// 1.3846 steps away takes about 0.615 of texel 1 and 0.385 of texel 2, which makes their weights
// 0.1946 and 0.1216. With nearest filtering the offsets would pick single texels and the curve
// would be wrong. The weights add up to 1 (0.2270 + 2 x 0.3162 + 2 x 0.0703), so the blur neither
// brightens nor darkens. It works along one direction per pass: run it once with a horizontal step
// and once with a vertical one, reading from a different texture than the one drawn into.
inline constexpr const char* kBlurFragment = R"glsl(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_step;  // one texel along the blur
void main() {
    // Nine Gaussian taps in five bilinear reads.
    vec3 c = texture(u_source, v_uv).rgb * 0.2270270;
    c += texture(u_source, v_uv + u_step * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv - u_step * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv + u_step * 3.2307692).rgb * 0.0702703;
    c += texture(u_source, v_uv - u_step * 3.2307692).rgb * 0.0702703;
    o_color = vec4(c, 1.0);
}
)glsl";

// Meant to be drawn with additive blending: without it, the glow would replace the picture and not
// brighten it. The alpha of 0 then adds nothing to the alpha already in the target, so a picture
// that is partly transparent keeps its coverage. An intensity of 0 leaves the picture unchanged.
// The source may be smaller than the target, since it is read by v_uv from 0 to 1 and not by
// pixel.
inline constexpr const char* kAddFragment = R"glsl(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform float u_intensity;
void main() {
    o_color = vec4(texture(u_source, v_uv).rgb * u_intensity, 0.0);
}
)glsl";

// Edges smoothed on the finished picture, for a device that draws without multisampling: where the picture
// changes sharply, the pixel becomes the mean of reads along the edge (across the change), so the steps of a
// slanted edge blend into each other while a straight one stays as it is.
inline constexpr const char* kEdgeFragment = R"glsl(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_texel;  // one pixel
float Luma(vec3 c) {
    return dot(c, vec3(0.3, 0.59, 0.11));
}
void main() {
    vec3 c = texture(u_source, v_uv).rgb;
    float lc = Luma(c);
    float ln = Luma(texture(u_source, v_uv + vec2(0.0, u_texel.y)).rgb);
    float ls = Luma(texture(u_source, v_uv - vec2(0.0, u_texel.y)).rgb);
    float le = Luma(texture(u_source, v_uv + vec2(u_texel.x, 0.0)).rgb);
    float lw = Luma(texture(u_source, v_uv - vec2(u_texel.x, 0.0)).rgb);
    float lo = min(lc, min(min(ln, ls), min(le, lw)));
    float hi = max(lc, max(max(ln, ls), max(le, lw)));
    vec2 g = vec2(le - lw, ln - ls);
    float slope = length(g);
    if (hi - lo < max(0.04, hi * 0.15) || slope < 1e-4) {
        o_color = vec4(c, 1.0);
        return;
    }
    vec2 along = vec2(-g.y, g.x) / slope * u_texel;
    vec3 near = 0.5 * (texture(u_source, v_uv + along * 0.75).rgb + texture(u_source, v_uv - along * 0.75).rgb);
    vec3 far = 0.5 * (texture(u_source, v_uv + along * 2.0).rgb + texture(u_source, v_uv - along * 2.0).rgb);
    vec3 wide = 0.5 * (near + far);
    // The wider reach unless it strays onto another edge, out of what this pixel's neighbours span.
    float lwide = Luma(wide);
    o_color = vec4(lwide < lo || lwide > hi ? near : wide, 1.0);
}
)glsl";

// The flat drawing over the views: pixel positions, a texture times the vertex colour. A colour picture is
// decoded to linear light by the sampler, so it is encoded again: the overlay works in display values.
inline constexpr const char* kOverlayVertex = R"glsl(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_outputSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_outputSize * 2.0 - 1.0, 0.0, 1.0);
}
)glsl";

// The encoding picks its branch per channel: values below 0.0031308 take the straight part, the
// others the power curve, so a linear 0.5 comes out at about 0.735. Alpha is coverage, not light,
// and is left alone. The vertex colour is multiplied in after the encoding, so it has to be given
// in display values. u_encode must match how the texture is sampled: set for a texture the sampler
// does not decode, it would brighten the picture a second time. Colour is not multiplied by alpha
// here, which the blending has to allow for.
inline constexpr const char* kOverlayFragment = R"glsl(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
uniform float u_encode;  // 1 for a colour (sRGB) picture
void main() {
    vec4 t = texture(u_texture, v_uv);
    if (u_encode > 0.5) {
        vec3 c = clamp(t.rgb, 0.0, 1.0);
        t.rgb = mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
    }
    o_color = t * v_color;
}
)glsl";

}  // namespace Engine::Detail::GlSources
