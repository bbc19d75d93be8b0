#pragma once
// Writes binary glTF files. Meshes and node places are given in the game's left-handed frame and mirrored
// on the way out (x negated, corners of each triangle turned the other way), as the importer mirrors them
// back.

#include "tools/bake/Image.h"
#include "tools/bake/Mesh.h"

#include <memory>
#include <string>

namespace Bake {

struct MaterialDesc {
    std::string name;
    std::string shader = "Standard";  // Standard, CarPaint, Lamp, Glass, Unlit
    Color color;
    float metallic = 0;
    float roughness = 0.5f;
    Color emission{0, 0, 0, 1};
    int baseTexture = -1;  // from AddTexture
    bool doubleSided = false;
    bool blend = false;
};

class GlbDocument {
public:
    GlbDocument();
    ~GlbDocument();
    GlbDocument(const GlbDocument&) = delete;
    GlbDocument& operator=(const GlbDocument&) = delete;

    int AddMaterial(const MaterialDesc& m);
    // A picture stored in the file; `repeat` tiles it, else its edges are held.
    int AddTexture(const std::string& name, const Image& image, bool repeat = true);
    // A node under `parent` (-1: a root), with a mesh when `mesh` has triangles. `shadows` is "", "off",
    // "on" or "only".
    int AddNode(const std::string& name, int parent, Vec3 position = {}, Rotation rotation = {},
                const MeshData* mesh = nullptr, const std::string& shadows = "");
    void Write(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Bake
