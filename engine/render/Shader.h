#pragma once
// The built-in shaders and the names of their properties. A material names its shader; property names map
// to small integer ids, so that property blocks written every frame compare ids, not strings.
//
//   "Standard"  lit, metallic and smoothness: "_BaseColor", "_BaseMap", "_Smoothness", "_Metallic",
//               "_EmissionColor", "_EmissionMap"
//   "CarPaint"  "Standard" plus five decal layers N = 0..4 over the paint, in order: "_TextureLayer_N"
//               (unset: transparent), "_ColorLayer_N" (tints the picture), "_SmoothnessLayer_N",
//               "_MetallicLayer_N"; and the brake glow "_BrakeColor" x "_BrakeEmissionForce" where the
//               red channel of "_BrakeMask" is set
//   "Lamp"      a lit lens whose colour "_LampColor" is not the paint's: glows by "_EmissionColor" (rgb
//               times a), plus "_BrakeColor" x "_BrakeEmissionForce" x "_BrakeLamp"
//   "Glass"     see-through "_GlassColor" (alpha is the cover), glossy by "_Smoothness"
//   "Unlit"     "_BaseColor" x "_BaseMap", no light
//   "Particle"  "Unlit" on quads turned to the camera: each vertex sits at its particle's centre and its
//               second texture coordinates are the corner's offset in metres across the view; a round
//               soft spot unless "_BaseMap" gives a picture, brightened by "_Glow"
//   "GhostOpaque"       "Standard" without decals, its alpha times "_Alpha" (1 unless set), with a pale rim;
//                       drawn with the see-through parts while its material is transparent
//   "GhostTransparent"  "Glass" (reading "_GlassColor") times "_Alpha", for the see-through parts of a ghost
// Decal layers read the second texture coordinates of a mesh (the first when it has none).

#include <string>
#include <string_view>

namespace Engine {

enum class ShaderKind { Standard, CarPaint, Lamp, Glass, Unlit, Particle, GhostOpaque, GhostTransparent };

class Shader {
public:
    // The same id for the same name for the whole process; never 0.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    // The shader of a name; none (and false) for an unknown one.
    static bool Find(std::string_view name, ShaderKind& kind);
    static std::string_view Name(ShaderKind kind);
    static constexpr int DecalLayers = 5;
};

}  // namespace Engine
