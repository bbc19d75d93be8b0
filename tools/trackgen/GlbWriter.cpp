// glTF is right-handed with the model's right along -x; ours is left-handed with right along +x. Negating x
// turns one into the other, and reverses each triangle's winding, so the last two corners swap to keep the
// fronts.

#include "tools/trackgen/TrackPictures.h"
#include "tools/trackgen/TrackScene.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace TrackGen {

using Engine::Vector3;

// Adds two triangles, a-b-c and a-c-d, so the corners must go round the edge in order, either way
// round. `facing` only picks the side that counts as the front. The four vertices are new ones,
// not shared with neighbouring quads, so each quad keeps its own flat normal and its own picture
// coordinates.
void MeshPart::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 facing, Engine::Vector2 uva,
                    Engine::Vector2 uvb, Engine::Vector2 uvc, Engine::Vector2 uvd) {
    // The sum of both triangles' cross products: each is as long as twice its triangle's area, so
    // in a bent quad the larger half weighs more in the shared normal.
    Vector3 n = Vector3::Cross(b - a, c - a) + Vector3::Cross(c - a, d - a);
    const bool flip = Vector3::Dot(n, facing) < 0;
    if (flip)
        n = -n;
    const float len = n.Magnitude();
    // A quad without area has no normal of its own and takes `facing` as given, which should
    // therefore have length 1.
    n = len > 0 ? n / len : facing;
    const auto first = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), {a, b, c, d});
    normals.insert(normals.end(), 4, n);
    uvs.insert(uvs.end(), {uva, uvb, uvc, uvd});
    // Colours are either absent or one per vertex. A part that already has some gets white for the
    // new corners, to keep the two lists level.
    if (!colors.empty())
        colors.insert(colors.end(), 4, Engine::Color::White());
    // The winding must agree with the normal. With first = 8 the corners go in as 8 9 10, 8 10 11,
    // or flipped as 8 10 9, 8 11 10.
    if (flip)
        indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    else
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Here the corners themselves are swapped to face the right way, so the indices stay in plain
// order. This works because one colour serves all three corners and the picture coordinates are
// all zero; Quad has to keep each corner with its own coordinates and turns the indices instead.
void MeshPart::Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 facing, Engine::Color color) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(n, facing) < 0) {
        std::swap(b, c);
        n = -n;
    }
    const float len = n.Magnitude();
    n = len > 0 ? n / len : facing;
    const auto first = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), {a, b, c});
    normals.insert(normals.end(), 3, n);
    uvs.insert(uvs.end(), 3, Engine::Vector2{});
    // Earlier quads may have left no colours. After one such quad there are 7 positions and 0
    // colours: the list is filled to 4 with white, then gets this triangle's 3.
    if (colors.size() + 3 != positions.size())
        colors.resize(positions.size() - 3, Engine::Color::White());
    colors.insert(colors.end(), 3, color);
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

// Looks through the top nodes only, not their children, and gives the first of that name or null.
// The pointer leads into `nodes` and holds only as long as that list is not changed.
const SceneNode* TrackScene::Find(const std::string& name) const {
    for (const SceneNode& node : nodes) {
        if (node.name == name)
            return &node;
    }
    return nullptr;
}

size_t TrackScene::TriangleCount() const {
    size_t count = 0;
    // A lambda cannot name itself, so it is handed itself as `self` to go down the tree.
    auto add = [&](const SceneNode& node, auto&& self) -> void {
        for (const MeshPart& part : node.parts)
            count += part.TriangleCount();
        for (const SceneNode& child : node.children)
            self(child, self);
    };
    for (const SceneNode& node : nodes)
        add(node, add);
    return count;
}

namespace {

// Fills a glTF model piece by piece. Each method appends to the model's lists and returns the
// index of what it added, since glTF links its parts by index; Picture reports success instead.
// All bytes go into the one buffer made by the constructor. The model is held by reference and
// must outlive the builder.
class GltfBuilder {
public:
    explicit GltfBuilder(tinygltf::Model& model) : model_(model) {
        model_.buffers.emplace_back();
        model_.asset.version = "2.0";
        model_.asset.generator = "velmora-trackgen";
    }

    int View(const void* data, size_t bytes, int target) {
        auto& buffer = model_.buffers[0].data;
        // glTF wants data aligned to its component size, at most 4 bytes here. A view that ended
        // at byte 6 is followed by two zero bytes, and the next starts at 8; the offset must be
        // read after this padding.
        while (buffer.size() % 4 != 0)
            buffer.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = buffer.size();
        view.byteLength = bytes;
        view.target = target;
        const auto* p = static_cast<const std::uint8_t*>(data);
        buffer.insert(buffer.end(), p, p + bytes);
        model_.bufferViews.push_back(view);
        return static_cast<int>(model_.bufferViews.size()) - 1;
    }

    // `values` is a flat list, so 12 floats of 3 components make 4 elements. `bounds` adds the
    // smallest and largest value of each component, which glTF demands for positions.
    int Accessor(const std::vector<float>& values, int type, int components, bool bounds) {
        tinygltf::Accessor a;
        a.bufferView = View(values.data(), values.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.type = type;
        a.count = values.size() / static_cast<size_t>(components);
        if (bounds) {
            // Starting from the far ends lets the first element replace both limits.
            a.minValues.assign(static_cast<size_t>(components), std::numeric_limits<double>::max());
            a.maxValues.assign(static_cast<size_t>(components), std::numeric_limits<double>::lowest());
            for (size_t i = 0; i < values.size(); ++i) {
                const size_t c = i % static_cast<size_t>(components);
                a.minValues[c] = std::min(a.minValues[c], static_cast<double>(values[i]));
                a.maxValues[c] = std::max(a.maxValues[c], static_cast<double>(values[i]));
            }
        }
        model_.accessors.push_back(a);
        return static_cast<int>(model_.accessors.size()) - 1;
    }

    // Colours in 0..1 as normalised 16-bit integers: half the floats' size, and fine enough for the dark
    // linear values that 8 bits would band.
    int UnitAccessor(const std::vector<float>& values, int type, int components) {
        // Colours brighter than white keep their floats: integers would clip them.
        if (std::any_of(values.begin(), values.end(), [](float v) { return v > 1.0f || v < 0.0f; }))
            return Accessor(values, type, components, false);
        std::vector<std::uint16_t> packed(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            packed[i] = static_cast<std::uint16_t>(std::lround(std::clamp(values[i], 0.0f, 1.0f) * 65535.0f));
        tinygltf::Accessor a;
        a.bufferView =
            View(packed.data(), packed.size() * sizeof(std::uint16_t), TINYGLTF_TARGET_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        // Tells readers to divide by 65535 again: 0.5 is stored as 32768 and comes back as about
        // 0.50001.
        a.normalized = true;
        a.type = type;
        a.count = values.size() / static_cast<size_t>(components);
        model_.accessors.push_back(a);
        return static_cast<int>(model_.accessors.size()) - 1;
    }

    int Indices(const std::vector<std::uint32_t>& indices) {
        // Works on a copy, as the scene is const and may be counted or written again. Corners 0 1
        // 2 become 0 2 1, the counterpart of the negated x in Mesh.
        std::vector<std::uint32_t> swapped(indices);
        for (size_t i = 0; i + 2 < swapped.size(); i += 3)
            std::swap(swapped[i + 1], swapped[i + 2]);
        tinygltf::Accessor a;
        const std::uint32_t largest = swapped.empty() ? 0 : *std::max_element(swapped.begin(), swapped.end());
        if (largest <= 0xFFFF) {
            const std::vector<std::uint16_t> narrow(swapped.begin(), swapped.end());
            a.bufferView = View(narrow.data(), narrow.size() * sizeof(std::uint16_t),
                                TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
            a.type = TINYGLTF_TYPE_SCALAR;
            a.count = narrow.size();
            model_.accessors.push_back(a);
            return static_cast<int>(model_.accessors.size()) - 1;
        }
        a.bufferView = View(swapped.data(), swapped.size() * sizeof(std::uint32_t),
                            TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        a.type = TINYGLTF_TYPE_SCALAR;
        a.count = swapped.size();
        model_.accessors.push_back(a);
        return static_cast<int>(model_.accessors.size()) - 1;
    }

    // Stores the picture as a PNG inside the buffer. Each call adds one image and one texture, so
    // the texture's index equals the picture's place in the scene, and a look's picture number can
    // be used unchanged. The parameter's type is written in full because this method hides its
    // name.
    bool Picture(const TrackGen::Picture& picture, std::string& error) {
        int length = 0;
        unsigned char* png = stbi_write_png_to_mem(picture.rgba.data(), picture.width * 4, picture.width,
                                                   picture.height, 4, &length);
        if (!png) {
            error = "picture " + picture.name + " could not be encoded";
            return false;
        }
        tinygltf::Image image;
        image.name = picture.name;
        image.mimeType = "image/png";
        // View copies the bytes, so the encoder's memory can be freed at once. Target 0 marks data
        // that is neither vertices nor indices.
        image.bufferView = View(png, static_cast<size_t>(length), 0);
        STBIW_FREE(png);
        model_.images.push_back(image);
        tinygltf::Texture texture;
        texture.name = picture.name;
        texture.source = static_cast<int>(model_.images.size()) - 1;
        // The one sampler that WriteGlb adds before any picture.
        texture.sampler = 0;
        model_.textures.push_back(texture);
        return true;
    }

    // Makes one primitive per part, so each part can have its own material. Parts without indices
    // are dropped; if none is left no mesh is added, as glTF allows no mesh without primitives,
    // and the result is -1, tinygltf's value for "none".
    int Mesh(const std::string& name, const std::vector<MeshPart>& parts) {
        tinygltf::Mesh mesh;
        mesh.name = name;
        for (const MeshPart& part : parts) {
            if (part.indices.empty())
                continue;
            std::vector<float> positions, normals, uvs, colors;
            for (const Vector3& p : part.positions)
                positions.insert(positions.end(), {-p.x, p.y, p.z});
            for (const Vector3& n : part.normals)
                normals.insert(normals.end(), {-n.x, n.y, n.z});
            for (const Engine::Vector2& uv : part.uvs)
                uvs.insert(uvs.end(), {uv.x, uv.y});
            for (const Engine::Color& c : part.colors)
                colors.insert(colors.end(), {c.r, c.g, c.b, c.a});
            tinygltf::Primitive primitive;
            primitive.mode = TINYGLTF_MODE_TRIANGLES;
            // The look's index serves as the material's index, so WriteGlb must add the materials
            // in the order of the scene's looks.
            primitive.material = part.look;
            primitive.attributes["POSITION"] = Accessor(positions, TINYGLTF_TYPE_VEC3, 3, true);
            if (normals.size() == positions.size())
                primitive.attributes["NORMAL"] = Accessor(normals, TINYGLTF_TYPE_VEC3, 3, false);
            // An attribute needs one entry per vertex, so lists that are empty or of another
            // length are left out. For 4 vertices, 8 uv floats match 12 position floats, as 8 / 2
            // = 12 / 3.
            if (uvs.size() / 2 == positions.size() / 3)
                primitive.attributes["TEXCOORD_0"] = Accessor(uvs, TINYGLTF_TYPE_VEC2, 2, false);
            if (colors.size() / 4 == positions.size() / 3)
                primitive.attributes["COLOR_0"] = UnitAccessor(colors, TINYGLTF_TYPE_VEC4, 4);
            primitive.indices = Indices(part.indices);
            mesh.primitives.push_back(primitive);
        }
        if (mesh.primitives.empty())
            return -1;
        model_.meshes.push_back(mesh);
        return static_cast<int>(model_.meshes.size()) - 1;
    }

    // Adds the children first, so a parent comes after them in the model's list and already knows
    // their indices. The node is built in a local variable because the calls for the children grow
    // that list, which would leave a reference into it dangling.
    int Node(const SceneNode& source) {
        tinygltf::Node node;
        node.name = source.name;
        node.mesh = Mesh(source.name, source.parts);
        if (source.position != Vector3::Zero())
            node.translation = {-source.position.x, source.position.y, source.position.z};
        // Only the exception is recorded, and only where there is a mesh to cast a shadow.
        if (!source.castsShadows && node.mesh >= 0)
            node.extras =
                tinygltf::Value(tinygltf::Value::Object{{"shadows", tinygltf::Value(std::string("off"))}});
        std::vector<int> children;
        for (const SceneNode& child : source.children)
            children.push_back(Node(child));
        node.children = children;
        model_.nodes.push_back(node);
        return static_cast<int>(model_.nodes.size()) - 1;
    }

private:
    tinygltf::Model& model_;
};

}  // namespace

bool WritePng(const Picture& picture, const std::string& path, std::string& error) {
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

// Builds the whole model in memory and writes it last, so a picture that fails to encode leaves no
// file behind. Pictures and looks are added in scene order, because textures and materials are
// found by those positions.
bool WriteGlb(const TrackScene& scene, const std::string& path, std::string& error) {
    tinygltf::Model model;
    GltfBuilder builder(model);
    tinygltf::Sampler sampler;
    sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
    sampler.wrapS = TINYGLTF_TEXTURE_WRAP_REPEAT;
    sampler.wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
    model.samplers.push_back(sampler);
    for (const Picture& picture : scene.pictures) {
        if (!builder.Picture(picture, error))
            return false;
    }
    for (const SurfaceLook& look : scene.looks) {
        tinygltf::Material m;
        m.name = look.name;
        m.pbrMetallicRoughness.baseColorFactor = {look.color.r, look.color.g, look.color.b, look.color.a};
        m.pbrMetallicRoughness.roughnessFactor = look.roughness;
        m.pbrMetallicRoughness.metallicFactor = look.metallic;
        m.pbrMetallicRoughness.baseColorTexture.index = look.picture;
        model.materials.push_back(m);
    }
    tinygltf::Scene root;
    root.name = "Track";
    // The scene lists just the top nodes; the others are reached through their parents.
    for (const SceneNode& node : scene.nodes)
        root.nodes.push_back(builder.Node(node));
    model.scenes.push_back(root);
    model.defaultScene = 0;
    tinygltf::TinyGLTF writer;
    // The flags in order: images embedded, buffers embedded, no pretty printing, binary form.
    // Together they give a single .glb with nothing beside it.
    if (!writer.WriteGltfSceneToFile(&model, path, true, true, false, true)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace TrackGen
