/*
 * Collects materials, textures and nodes with their meshes in a tinygltf model and writes it out
 * as one binary glTF file. Vertices, indices and pictures all go into one shared buffer through
 * View, and the accessors and images refer to their stretch of it by number. The Add methods
 * return the index of what they appended, which later calls use as links, so a texture comes
 * before its material and a parent before its children. Positions, normals and rotations are
 * mirrored in x on the way in, so the whole model changes handedness together.
 */
#include "tools/bake/Glb.h"

#include "tools/bake/Source.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace Bake {

namespace {
// The sRGB decoding curve: a straight piece near black, a power above it. A seen 0.5 becomes about
// 0.214.
float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

struct GlbDocument::Impl {
    tinygltf::Model model;
    std::vector<unsigned char>& Data() { return model.buffers[0].data; }

    // Appends a copy of the bytes to the shared buffer and returns the number of the view that
    // covers them. The bytes must not lie in that buffer themselves, since it may move while
    // growing.
    int View(const void* bytes, size_t size, int target) {
        auto& data = Data();
        // glTF wants accessor data aligned to its component size, and 4 covers every type used
        // here. With 6 bytes in the buffer, two zeros are added and the view starts at 8. The
        // offset below has to be read after this padding and before the insert.
        while (data.size() % 4 != 0)
            data.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = size;
        view.target = target;
        const auto* p = static_cast<const unsigned char*>(bytes);
        data.insert(data.end(), p, p + size);
        model.bufferViews.push_back(view);
        return static_cast<int>(model.bufferViews.size() - 1);
    }

    // Takes a flat list, one element after another, so 12 floats with 3 components make a count of
    // 4. The limits are kept per component; glTF demands them for positions, which is why Mesh
    // asks for them there alone.
    int Accessor(const std::vector<float>& values, int type, int components, bool minMax) {
        tinygltf::Accessor a;
        a.bufferView = View(values.data(), values.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.type = type;
        a.count = values.size() / static_cast<size_t>(components);
        if (minMax) {
            // The limits start the wrong way round, so the first value of each component replaces
            // both.
            a.minValues.assign(static_cast<size_t>(components), 1e30);
            a.maxValues.assign(static_cast<size_t>(components), -1e30);
            for (size_t i = 0; i < values.size(); ++i) {
                const size_t c = i % static_cast<size_t>(components);
                a.minValues[c] = std::min(a.minValues[c], static_cast<double>(values[i]));
                a.maxValues[c] = std::max(a.maxValues[c], static_cast<double>(values[i]));
            }
        }
        model.accessors.push_back(a);
        return static_cast<int>(model.accessors.size() - 1);
    }

    // Colours in 0..1 as normalised 16-bit integers: half the floats' size, and fine enough for the dark
    // linear values that 8 bits would band.
    int UnitAccessor(const std::vector<float>& values, int type, int components) {
        // Colours brighter than white keep their floats: integers would clip them.
        if (std::any_of(values.begin(), values.end(), [](float v) { return v > 1.0f || v < 0.0f; }))
            return Accessor(values, type, components, false);
        std::vector<std::uint16_t> packed(values.size());
        // Rounded to the nearest step rather than cut off: 0.5 * 65535 = 32767.5 is stored as
        // 32768.
        for (size_t i = 0; i < values.size(); ++i)
            packed[i] = static_cast<std::uint16_t>(std::lround(std::clamp(values[i], 0.0f, 1.0f) * 65535.0f));
        tinygltf::Accessor a;
        a.bufferView = View(packed.data(), packed.size() * 2, TINYGLTF_TARGET_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        // Tells readers to divide by 65535; without it a full channel would arrive as 65535
        // instead of 1.
        a.normalized = true;
        a.type = type;
        a.count = values.size() / static_cast<size_t>(components);
        model.accessors.push_back(a);
        return static_cast<int>(model.accessors.size() - 1);
    }

    // 16-bit indices where every vertex number fits.
    int Indices(const std::vector<std::uint32_t>& indices) {
        tinygltf::Accessor a;
        // An empty list has no largest element to dereference, so it counts as 0. The width is
        // chosen for each part by itself: one part of a large mesh may be narrow while another is
        // wide.
        const std::uint32_t largest = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end());
        if (largest <= 0xFFFF) {
            const std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
            a.bufferView = View(narrow.data(), narrow.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
            a.type = TINYGLTF_TYPE_SCALAR;
            a.count = narrow.size();
            model.accessors.push_back(a);
            return static_cast<int>(model.accessors.size() - 1);
        }
        a.bufferView = View(indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        a.type = TINYGLTF_TYPE_SCALAR;
        a.count = indices.size();
        model.accessors.push_back(a);
        return static_cast<int>(model.accessors.size() - 1);
    }

    // Stores the vertices once and makes one primitive for each part that has indices. The
    // primitives share the five vertex accessors and differ only in indices and material, so part
    // indices count from the start of the whole vertex list.
    int Mesh(const std::string& name, const MeshData& mesh) {
        std::vector<float> pos, nrm, uv, uv2, col;
        for (const Vertex& v : mesh.vertices) {
            // Mirrored into glTF's right-handed frame; picture rows run from the top there.
            pos.insert(pos.end(), {-v.position.x, v.position.y, v.position.z});
            // Normals take the same mirroring as positions, or the light would fall from the wrong
            // side in x.
            nrm.insert(nrm.end(), {-v.normal.x, v.normal.y, v.normal.z});
            uv.insert(uv.end(), {v.uv.x, v.uv.y});
            uv2.insert(uv2.end(), {v.uv2.x, v.uv2.y});
            // Corner colours are chosen as seen; the file keeps them linear.
            col.insert(col.end(), {Linear(v.color.r), Linear(v.color.g), Linear(v.color.b), v.color.a});
        }
        tinygltf::Mesh m;
        m.name = name;
        const int p = Accessor(pos, TINYGLTF_TYPE_VEC3, 3, true);
        const int n = Accessor(nrm, TINYGLTF_TYPE_VEC3, 3, false);
        const int t0 = Accessor(uv, TINYGLTF_TYPE_VEC2, 2, false);
        const int t1 = Accessor(uv2, TINYGLTF_TYPE_VEC2, 2, false);
        const int c = UnitAccessor(col, TINYGLTF_TYPE_VEC4, 4);
        for (const MeshData::Part& part : mesh.parts) {
            if (part.indices.empty())
                continue;
            // Mirroring x turns every triangle inside out, so two corners are swapped to bring the
            // front back: 0, 1, 2 becomes 0, 2, 1. This works on a copy because the caller's mesh
            // is const.
            std::vector<std::uint32_t> turned = part.indices;
            for (size_t i = 0; i + 2 < turned.size(); i += 3)
                std::swap(turned[i + 1], turned[i + 2]);
            tinygltf::Primitive prim;
            prim.mode = TINYGLTF_MODE_TRIANGLES;  // the library's own default is not a mode
            prim.attributes = {
                {"POSITION", p}, {"NORMAL", n}, {"TEXCOORD_0", t0}, {"TEXCOORD_1", t1}, {"COLOR_0", c}};
            prim.indices = Indices(turned);
            prim.material = part.material;
            m.primitives.push_back(prim);
        }
        model.meshes.push_back(m);
        return static_cast<int>(model.meshes.size() - 1);
    }
};

// Buffer 0 and scene 0 have to exist from the start, since View and AddNode index them without
// checking.
GlbDocument::GlbDocument() : impl_(std::make_unique<Impl>()) {
    impl_->model.asset.version = "2.0";
    impl_->model.asset.generator = "velmora-bake";
    impl_->model.buffers.emplace_back();
    impl_->model.scenes.emplace_back();
    impl_->model.defaultScene = 0;
}

// Defined here, where Impl is a complete type, because destroying the owning pointer needs that.
GlbDocument::~GlbDocument() = default;

int GlbDocument::AddMaterial(const MaterialDesc& d) {
    tinygltf::Material m;
    m.name = d.name;
    // glTF reads the colour factors as linear and nothing is converted here, unlike the corner
    // colours in Mesh.
    m.pbrMetallicRoughness.baseColorFactor = {d.color.r, d.color.g, d.color.b, d.color.a};
    m.pbrMetallicRoughness.metallicFactor = d.metallic;
    m.pbrMetallicRoughness.roughnessFactor = d.roughness;
    // 0 is a valid texture number, so only a negative one means no picture.
    if (d.baseTexture >= 0)
        m.pbrMetallicRoughness.baseColorTexture.index = d.baseTexture;
    m.emissiveFactor = {d.emission.r, d.emission.g, d.emission.b};
    m.doubleSided = d.doubleSided;
    m.alphaMode = d.blend ? "BLEND" : "OPAQUE";
    tinygltf::Value::Object extras;
    // glTF has no field for a shader name, so it travels in the extras, which readers may ignore.
    extras["shader"] = tinygltf::Value(d.shader);
    m.extras = tinygltf::Value(extras);
    impl_->model.materials.push_back(m);
    return static_cast<int>(impl_->model.materials.size() - 1);
}

// Embeds the picture as PNG in the shared buffer and adds an image, a sampler and a texture for
// it. Nothing is looked up by name, so adding the same picture twice stores it twice.
int GlbDocument::AddTexture(const std::string& name, const Image& image, bool repeat) {
    auto& model = impl_->model;
    const auto png = image.EncodePng();
    tinygltf::Image img;
    img.name = name;
    img.mimeType = "image/png";
    img.bufferView = impl_->View(png.data(), png.size(), 0);
    model.bufferViews.back().target = 0;
    model.images.push_back(img);
    tinygltf::Sampler s;
    s.wrapS = s.wrapT = repeat ? TINYGLTF_TEXTURE_WRAP_REPEAT : TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
    s.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    s.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
    model.samplers.push_back(s);
    tinygltf::Texture t;
    t.name = name;
    t.source = static_cast<int>(model.images.size() - 1);
    t.sampler = static_cast<int>(model.samplers.size() - 1);
    model.textures.push_back(t);
    return static_cast<int>(model.textures.size() - 1);
}

// The parent is the index of a node added earlier, or negative for a root of the scene. Position
// and rotation are relative to that parent.
int GlbDocument::AddNode(const std::string& name, int parent, Vec3 position, Rotation rotation,
                         const MeshData* mesh, const std::string& shadows) {
    auto& model = impl_->model;
    tinygltf::Node node;
    node.name = name;  // a node with nothing at all in it could not be read back
    if (position.x != 0 || position.y != 0 || position.z != 0)
        node.translation = {-position.x, position.y, position.z};
    // Mirroring x keeps the x and w parts and flips y and z: a quarter turn about y, (0, 0.707, 0,
    // 0.707), is stored as (0, -0.707, 0, 0.707). No turn at all is left out, as glTF assumes it.
    if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0)
        node.rotation = {rotation.x, -rotation.y, -rotation.z, rotation.w};
    // Without triangles the node gets no mesh and serves as a plain joint for its children.
    if (mesh && mesh->TriangleCount() > 0)
        node.mesh = impl_->Mesh(name, *mesh);
    if (!shadows.empty()) {
        tinygltf::Value::Object extras;
        extras["shadows"] = tinygltf::Value(shadows);
        node.extras = tinygltf::Value(extras);
    }
    // The node must be complete by now, because the model receives a copy.
    model.nodes.push_back(node);
    const int index = static_cast<int>(model.nodes.size() - 1);
    if (parent < 0)
        model.scenes[0].nodes.push_back(index);
    else
        model.nodes[static_cast<size_t>(parent)].children.push_back(index);
    return index;
}

void GlbDocument::Write(const std::string& path) {
    auto& model = impl_->model;
    std::error_code ec;
    // The result is not looked at: a bare file name has an empty parent, which may report an error
    // though the write can go on. A folder that is really missing makes the write below fail.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Written beside the target and renamed, so a reader never sees half a file.
    const std::string temporary = path + ".part";
    tinygltf::TinyGLTF writer;
    // The flags ask for embedded pictures, embedded buffers, no pretty printing and binary output.
    if (!writer.WriteGltfSceneToFile(&model, temporary, true, true, false, true))
        throw BakeError(path + ": cannot be written");
    // Replaces a file already at the target. The temporary name differs only in its ending, so
    // both lie in one folder and no copying between drives is needed.
    std::filesystem::rename(temporary, path, ec);
    if (ec)
        throw BakeError(path + ": cannot be written (" + ec.message() + ")");
}

}  // namespace Bake
