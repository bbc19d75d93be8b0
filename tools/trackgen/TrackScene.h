#pragma once
// A circuit's model before it is written: pictures, materials and named nodes of triangle meshes, in our
// frame (x right, y up, z forward). Every triangle's front is the side that (b - a) x (c - a) points to.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TrackGen {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

struct SurfaceLook {
    std::string name;
    Engine::Color color{1, 1, 1, 1};
    float roughness = 0.9f;
    float metallic = 0.0f;
    int picture = -1;  // index into TrackScene::pictures, or none
};

struct MeshPart {
    int look = 0;  // index into TrackScene::looks
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Vector2> uvs;
    std::vector<Engine::Color> colors;  // empty, or one per position
    std::vector<std::uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
    // A flat quad a-b-c-d (in order round its edge) with its front towards `facing`.
    void Quad(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d,
              Engine::Vector3 facing, Engine::Vector2 uva, Engine::Vector2 uvb, Engine::Vector2 uvc,
              Engine::Vector2 uvd);
    void Triangle(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 facing,
                  Engine::Color color);
};

struct SceneNode {
    std::string name;
    std::vector<MeshPart> parts;
    std::vector<SceneNode> children;
    bool castsShadows = true;
    Engine::Vector3 position;  // of the node; parts are relative to it
};

struct TrackScene {
    std::vector<Picture> pictures;
    std::vector<SurfaceLook> looks;
    std::vector<SceneNode> nodes;

    const SceneNode* Find(const std::string& name) const;
    size_t TriangleCount() const;
};

// Writes the scene as a binary glTF file (mirrored into glTF's right-handed frame); false with `error` when
// the file cannot be written.
bool WriteGlb(const TrackScene& scene, const std::string& path, std::string& error);

}  // namespace TrackGen
