// Model files to object templates. glTF is right-handed with the model's front along +z and its right along
// -x; ours is left-handed with right along +x. Mirroring x turns one into the other: positions and normals
// negate x and rotations negate their y and z parts. The model then looks on screen as it did, so its fronts
// still appear counter-clockwise: each triangle's last two corners swap to make our clockwise fronts.
// Picture rows run the other way too, so v becomes 1 - v.

#include "engine/assets/TemplateScenes.h"
#include "engine/platform/Log.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace Engine {

// Builds one model from a parsed file; every fault is a message naming the file.
class ModelBuilder {
public:
    // Holds references to the parsed file and the model, not copies, so both must outlive the
    // builder. A builder serves one model and one call of Build.
    ModelBuilder(const tinygltf::Model& gltf, std::string file, Model& model)
        : gltf_(gltf), file_(std::move(file)), model_(model) {}

    // Fills the model and returns true, or returns false with the first fault in `error`, which is
    // left alone on success. A model that failed may be half filled and should be dropped.
    bool Build(const std::string& rootName, std::string& error);

private:
    // Keeps only the first fault, since later ones are often its consequences. It returns false so
    // that a bool method can end with `return Fail(...)`; methods that return pointers call it and
    // carry on, and Build finds the fault in error_ at the end.
    bool Fail(std::string message) {
        if (error_.empty())
            error_ = file_ + ": " + std::move(message);
        return false;
    }

    // Reads `count` elements of `components` floats each from an accessor (normalised integers as 0..1).
    bool ReadFloats(int accessorIndex, int components, std::vector<float>& out, size_t& count);
    // As ReadFloats, but kept in whole numbers: a float holds integers exactly only up to 2^24, so
    // larger indices would be rounded to a neighbouring vertex.
    bool ReadIndices(int accessorIndex, std::vector<std::uint32_t>& out);
    // Does no checks of its own. Call it only after CheckAccessor has passed and the count is
    // known not to be zero, because an empty accessor may have no buffer view.
    const std::uint8_t* Element(const tinygltf::Accessor& accessor, size_t index, size_t& stride);
    bool CheckAccessor(int accessorIndex, int components, const char* what);

    // Null when the material names no texture, which is no fault, and also when the picture is
    // unusable, which is recorded as one.
    std::shared_ptr<Texture2D> TextureOf(int textureIndex, bool linear);
    std::shared_ptr<Material> MaterialOf(int materialIndex);
    // `index` must already be in range, and `materials` should come in empty, as the first load of
    // a mesh appends to it.
    bool MeshOf(int meshIndex, std::shared_ptr<Mesh>& mesh,
                std::vector<std::shared_ptr<Material>>& materials);
    // Creates the object for one node under `parent`, then its children, depth first.
    bool Node(int nodeIndex, GameObject& parent, int depth);
    void MakeDetailGroups(GameObject& object);

    const tinygltf::Model& gltf_;
    std::string file_;
    Model& model_;
    // Set by Build before the first node is made; Node creates its objects in it.
    Scene* scene_ = nullptr;
    // Empty as long as nothing has gone wrong: this, and not a return value, decides whether Build
    // succeeds.
    std::string error_;
    // One slot per texture in the file: unset means not tried yet, a null pointer means tried and
    // failed, so a bad picture is not decoded again.
    std::vector<std::optional<std::shared_ptr<Texture2D>>> textures_;
    // One slot per material in the file, null until first asked for. The model's own list of the
    // same name holds only those that were made.
    std::vector<std::shared_ptr<Material>> materials_;
    // One slot per mesh in the file, with its materials in sub-mesh order, so nodes naming the
    // same mesh share both.
    std::vector<std::optional<std::pair<std::shared_ptr<Mesh>, std::vector<std::shared_ptr<Material>>>>>
        meshes_;
    // Made on the first primitive without a material and shared by all later ones, so a file that
    // needs none gets none.
    std::shared_ptr<Material> defaultMaterial_;
};

namespace {

// Matrices and unknown types give 0, which CheckAccessor refuses because its callers ask for at
// least one component.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        default:
            return 0;
    }
}

// The size in bytes; 0 marks a type that cannot be read, and CheckAccessor turns that into a fault
// before any data is touched.
int ComponentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// Values are copied out with memcpy since `p` may not be aligned for its type. Normalised unsigned
// integers map to 0..1 and signed ones to -1..1.
float ReadComponent(const std::uint8_t* p, int componentType, bool normalized) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? static_cast<float>(*p) / 255.0f : static_cast<float>(*p);
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto v = static_cast<float>(static_cast<std::int8_t>(*p));
            // The signed range has one more step below zero: -128 / 127 is about -1.008, so it is
            // held at -1.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? static_cast<float>(v) / 65535.0f : static_cast<float>(v);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(static_cast<float>(v) / 32767.0f, -1.0f) : static_cast<float>(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return static_cast<float>(v);
        }
        default:
            return 0;
    }
}

// A missing key, a value that is not a string and extras that are not an object all give an empty
// string, so callers treat each of them as "not set".
std::string ExtraString(const tinygltf::Value& extras, const char* key) {
    if (!extras.IsObject() || !extras.Has(key) || !extras.Get(key).IsString())
        return {};
    return extras.Get(key).Get<std::string>();
}

// "Wheel_LOD1" is level 1 of "Wheel"; -1 for a name without the suffix.
int DetailLevelOf(const std::string& name) {
    // The last "_LOD" counts, so earlier ones stay part of the name. A name that ends right after
    // it, like "Wheel_LOD", has no number and is no level.
    const auto at = name.rfind("_LOD");
    if (at == std::string::npos || at + 4 >= name.size())
        return -1;
    int level = 0;
    for (size_t i = at + 4; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        level = level * 10 + (name[i] - '0');
        // Checked at each digit, so a long number cannot overflow. It also bounds the list that
        // MakeDetailGroups makes: "_LOD16" is accepted, "_LOD17" is an ordinary name.
        if (level > 16)
            return -1;
    }
    return level;
}

}  // namespace

// Has to pass before Element or any read: it proves that the accessor, its view and its buffer
// exist and fit together. `what` only names the accessor's role in the message.
bool ModelBuilder::CheckAccessor(int index, int components, const char* what) {
    if (index < 0 || index >= static_cast<int>(gltf_.accessors.size()))
        return Fail(fmt::format("{0} accessor {1} does not exist", what, index));
    const tinygltf::Accessor& a = gltf_.accessors[static_cast<size_t>(index)];
    // A sparse accessor stores replacements for some elements apart from its view, and a plain
    // read through the view would miss them.
    if (a.sparse.isSparse)
        return Fail(fmt::format("{0} accessor {1} is sparse, which models do not use", what, index));
    if (ComponentCount(a.type) != components)
        return Fail(fmt::format("{0} accessor {1} has the wrong element type", what, index));
    const int size = ComponentSize(a.componentType);
    if (size == 0)
        return Fail(fmt::format("{0} accessor {1} has an unknown component type", what, index));
    // An empty accessor passes before its view is looked at, so it may have none. Callers
    // therefore return on a count of 0 before they call Element.
    if (a.count == 0)
        return true;
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(gltf_.bufferViews.size()))
        return Fail(fmt::format("{0} accessor {1} has no buffer view", what, index));
    const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf_.buffers.size()))
        return Fail(fmt::format("{0} accessor {1} has no buffer", what, index));
    // The last element needs only its own bytes, not a whole stride. Three vec3 floats at offset
    // 12 in a view with stride 32 end at 12 + 32 x 2 + 12 = 88; tightly packed from 0 they end at
    // 36.
    const size_t element = static_cast<size_t>(size) * static_cast<size_t>(components);
    const size_t stride = view.byteStride != 0 ? view.byteStride : element;
    // The parser takes accessors as they come: every byte they reach must lie inside the view and the buffer.
    const size_t end = a.byteOffset + stride * (a.count - 1) + element;
    // Three limits: elements may not overlap, the accessor must end inside its view, and the view
    // must end inside the buffer's data.
    if (stride < element || end > view.byteLength ||
        view.byteOffset + view.byteLength > gltf_.buffers[static_cast<size_t>(view.buffer)].data.size())
        return Fail(fmt::format("{0} accessor {1} reaches past its buffer", what, index));
    return true;
}

const std::uint8_t* ModelBuilder::Element(const tinygltf::Accessor& a, size_t index, size_t& stride) {
    const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<size_t>(a.bufferView)];
    const size_t element = static_cast<size_t>(ComponentSize(a.componentType) * ComponentCount(a.type));
    // A view stride of 0 means tightly packed, so the element's own size takes its place, exactly
    // as in CheckAccessor. The two must agree, or the range proved there is not the range read
    // here.
    stride = view.byteStride != 0 ? view.byteStride : element;
    const auto& data = gltf_.buffers[static_cast<size_t>(view.buffer)].data;
    return data.data() + view.byteOffset + a.byteOffset + stride * index;
}

// `out` becomes one flat list, element after element: component c of element i is at i *
// components + c. `count` is in elements, not floats.
bool ModelBuilder::ReadFloats(int index, int components, std::vector<float>& out, size_t& count) {
    if (!CheckAccessor(index, components, "vertex"))
        return false;
    const tinygltf::Accessor& a = gltf_.accessors[static_cast<size_t>(index)];
    count = a.count;
    out.resize(a.count * static_cast<size_t>(components));
    if (a.count == 0)
        return true;
    size_t stride = 0;
    const std::uint8_t* base = Element(a, 0, stride);
    const int size = ComponentSize(a.componentType);
    for (size_t i = 0; i < a.count; ++i) {
        for (int c = 0; c < components; ++c) {
            const float v = ReadComponent(base + stride * i + static_cast<size_t>(c * size), a.componentType,
                                          a.normalized);
            // Only float components can be infinite or not a number. One such value would spoil
            // the bounds and normals computed from the mesh, so it fails the file.
            if (!std::isfinite(v))
                return Fail(fmt::format("vertex accessor {0} holds a value that is not a number", index));
            out[i * static_cast<size_t>(components) + static_cast<size_t>(c)] = v;
        }
    }
    return true;
}

bool ModelBuilder::ReadIndices(int index, std::vector<std::uint32_t>& out) {
    if (!CheckAccessor(index, 1, "index"))
        return false;
    const tinygltf::Accessor& a = gltf_.accessors[static_cast<size_t>(index)];
    // CheckAccessor accepts signed and float components as well, so they are refused here, before
    // they could be misread as vertex numbers.
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
        a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        return Fail(fmt::format("index accessor {0} is not of unsigned integers", index));
    out.resize(a.count);
    if (a.count == 0)
        return true;
    size_t stride = 0;
    const std::uint8_t* base = Element(a, 0, stride);
    for (size_t i = 0; i < a.count; ++i) {
        const std::uint8_t* p = base + stride * i;
        std::uint32_t v = 0;
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
            v = *p;
        } else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            v = s;
        } else {
            std::memcpy(&v, p, 4);
        }
        out[i] = v;
    }
    return true;
}

// Cached by index alone, so `linear` takes effect on the first request only; both calls in
// MaterialOf pass false, for colour pictures.
std::shared_ptr<Texture2D> ModelBuilder::TextureOf(int index, bool linear) {
    if (index < 0 || index >= static_cast<int>(gltf_.textures.size()))
        return nullptr;
    auto& slot = textures_[static_cast<size_t>(index)];
    if (slot)
        return *slot;
    // Marked as tried before the checks, so each early return below leaves a null result in the
    // slot.
    slot = std::shared_ptr<Texture2D>();
    const tinygltf::Texture& t = gltf_.textures[static_cast<size_t>(index)];
    if (t.source < 0 || t.source >= static_cast<int>(gltf_.images.size())) {
        Fail(fmt::format("texture {0} has no picture", index));
        return nullptr;
    }
    const tinygltf::Image& image = gltf_.images[static_cast<size_t>(t.source)];
    const int channels = image.component;
    const int bytes = image.bits == 16 ? 2 : 1;
    // The decoded bytes must cover width x height x channels at 1 or 2 bytes each, because the
    // copy below indexes them without further checks.
    if (image.width <= 0 || image.height <= 0 || channels < 1 || channels > 4 ||
        (image.bits != 8 && image.bits != 16) ||
        image.image.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                                 static_cast<size_t>(channels * bytes)) {
        Fail(fmt::format("picture {0} could not be read", t.source));
        return nullptr;
    }
    const size_t w = static_cast<size_t>(image.width), h = static_cast<size_t>(image.height);
    // Filled with 255 so that a picture without an alpha channel comes out opaque.
    std::vector<std::uint8_t> rgba(w * h * 4, 255);
    for (size_t y = 0; y < h; ++y) {
        // Rows from the bottom up, as our pictures are kept.
        const size_t from = h - 1 - y;
        for (size_t x = 0; x < w; ++x) {
            for (int c = 0; c < channels; ++c) {
                // The high byte of a 16-bit channel (little-endian in the decoded buffer).
                const size_t at = ((from * w + x) * static_cast<size_t>(channels) + static_cast<size_t>(c)) *
                                      static_cast<size_t>(bytes) +
                                  static_cast<size_t>(bytes - 1);
                rgba[(y * w + x) * 4 + static_cast<size_t>(c)] = image.image[at];
            }
            if (channels <= 2) {  // grey (and alpha): spread the grey over red, green and blue
                std::uint8_t* p = &rgba[(y * w + x) * 4];
                // With two channels the second is alpha, and it has to move to p[3] before the
                // next line overwrites p[1]: (90, 200) becomes (90, 90, 90, 200).
                if (channels == 2)
                    p[3] = p[1];
                p[1] = p[2] = p[0];
            }
        }
    }
    auto texture = std::make_shared<Texture2D>();
    texture->SetName(!image.name.empty() ? image.name
                                         : (!t.name.empty() ? t.name : fmt::format("Texture{0}", index)));
    texture->SetPixels(image.width, image.height, std::move(rgba));
    // A picture stored in the file's buffer can be decoded again from there after upload.
    if (image.bufferView >= 0 && image.bufferView < static_cast<int>(gltf_.bufferViews.size())) {
        const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<size_t>(image.bufferView)];
        if (view.buffer >= 0 && view.buffer < static_cast<int>(gltf_.buffers.size())) {
            const auto& data = gltf_.buffers[static_cast<size_t>(view.buffer)].data;
            // Offered only when the view lies wholly inside the buffer. A failed check here is no
            // fault, since the pixels are already decoded; the texture just goes without an
            // encoded source.
            if (view.byteOffset + view.byteLength <= data.size()) {
                const auto first = data.begin() + static_cast<std::ptrdiff_t>(view.byteOffset);
                texture->SetEncodedSource({first, first + static_cast<std::ptrdiff_t>(view.byteLength)});
            }
        }
    }
    texture->SetLinear(linear);
    // Only the wrap along s and the magnifying filter are looked at; with other values, or without
    // a sampler, the texture keeps its own defaults.
    if (t.sampler >= 0 && t.sampler < static_cast<int>(gltf_.samplers.size())) {
        const tinygltf::Sampler& s = gltf_.samplers[static_cast<size_t>(t.sampler)];
        if (s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE)
            texture->SetWrapMode(TextureWrapMode::Clamp);
        if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST)
            texture->SetFilterMode(FilterMode::Point);
    }
    model_.textures_.push_back(texture);
    slot = texture;
    return texture;
}

std::shared_ptr<Material> ModelBuilder::MaterialOf(int index) {
    // An index outside the list, such as the -1 of a primitive that names no material, gives the
    // shared default and is no fault.
    if (index < 0 || index >= static_cast<int>(gltf_.materials.size())) {
        if (!defaultMaterial_) {
            defaultMaterial_ = std::make_shared<Material>(ShaderKind::Standard);
            defaultMaterial_->SetName("Default");
            model_.materials_.push_back(defaultMaterial_);
        }
        return defaultMaterial_;
    }
    auto& slot = materials_[static_cast<size_t>(index)];
    if (slot)
        return slot;
    const tinygltf::Material& m = gltf_.materials[static_cast<size_t>(index)];
    ShaderKind kind = ShaderKind::Standard;
    const std::string shader = ExtraString(m.extras, "shader");
    // The unknown name is recorded as a fault, yet building goes on with Standard so there is a
    // valid material to hand back. Build still refuses the model at the end.
    if (!shader.empty() && !Shader::Find(shader, kind)) {
        Fail(fmt::format("material {0} names the unknown shader \"{1}\"", m.name, shader));
        kind = ShaderKind::Standard;
    }
    auto material = std::make_shared<Material>(kind);
    material->SetName(!m.name.empty() ? m.name : fmt::format("Material{0}", index));
    const auto& pbr = m.pbrMetallicRoughness;
    Color base(1, 1, 1, 1);
    if (pbr.baseColorFactor.size() == 4)
        base = Color(static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                     static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3]));
    // Lamp and Glass keep their base colour under property names of their own, so the colour must
    // be stored under the name that fits the shader kind.
    const char* colorName =
        kind == ShaderKind::Lamp ? "_LampColor" : (kind == ShaderKind::Glass ? "_GlassColor" : "_BaseColor");
    material->SetColor(colorName, base);
    material->SetFloat("_Metallic", static_cast<float>(pbr.metallicFactor));
    // glTF gives roughness and our materials smoothness, so 0.3 becomes 0.7. A file that leaves
    // roughness out gets glTF's default of 1, thus smoothness 0.
    material->SetFloat("_Smoothness", 1.0f - static_cast<float>(pbr.roughnessFactor));
    if (auto texture = TextureOf(pbr.baseColorTexture.index, false))
        material->SetTexture("_BaseMap", texture);
    // Black emission is not stored, so such a material keeps whatever its shader kind starts with.
    if (m.emissiveFactor.size() == 3 &&
        (m.emissiveFactor[0] > 0 || m.emissiveFactor[1] > 0 || m.emissiveFactor[2] > 0))
        material->SetColor("_EmissionColor", Color(static_cast<float>(m.emissiveFactor[0]),
                                                   static_cast<float>(m.emissiveFactor[1]),
                                                   static_cast<float>(m.emissiveFactor[2]), 1));
    if (auto texture = TextureOf(m.emissiveTexture.index, false))
        material->SetTexture("_EmissionMap", texture);
    // Only BLEND makes a material transparent; MASK is treated like OPAQUE.
    material->SetTransparent(m.alphaMode == "BLEND");
    material->SetDoubleSided(m.doubleSided);
    model_.materials_.push_back(material);
    slot = material;
    return material;
}

// Joins all triangle primitives of a glTF mesh into one vertex list, with one sub-mesh and one
// material for each. The result is cached with its materials, so a second node gets the same Mesh
// object.
bool ModelBuilder::MeshOf(int index, std::shared_ptr<Mesh>& out,
                          std::vector<std::shared_ptr<Material>>& materials) {
    // The reference stays valid throughout, because meshes_ is sized once in Build and never
    // grows.
    auto& slot = meshes_[static_cast<size_t>(index)];
    if (slot) {
        out = slot->first;
        materials = slot->second;
        return true;
    }
    const tinygltf::Mesh& source = gltf_.meshes[static_cast<size_t>(index)];
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv, uv2;
    std::vector<Color> colors;
    std::vector<std::vector<std::uint32_t>> lists;
    bool anyNormals = false, anyUV = false, anyUV2 = false, anyColors = false;
    for (const tinygltf::Primitive& p : source.primitives) {
        // A mode of -1 means the file gave none, and glTF's default is triangles.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) {
            Log::Warning("{0}: mesh {1} has a primitive that is not triangles; it is left out", file_,
                         source.name);
            continue;
        }
        const auto position = p.attributes.find("POSITION");
        if (position == p.attributes.end())
            return Fail(fmt::format("mesh {0} has a primitive without positions", source.name));
        std::vector<float> data;
        size_t count = 0;
        if (!ReadFloats(position->second, 3, data, count))
            return false;
        // The number of vertices from earlier primitives, added to this one's indices below.
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (size_t i = 0; i < count; ++i)
            positions.push_back({-data[i * 3], data[i * 3 + 1], data[i * 3 + 2]});
        // Calls `put` once per vertex whether or not the attribute is there, with null when it is
        // missing. Each list thus stays as long as `positions`, which a mesh joined from unlike
        // primitives depends on. `any` remembers whether at least one primitive had real data.
        auto attribute = [&](const char* name, int components, auto&& put, bool& any) {
            const auto it = p.attributes.find(name);
            std::vector<float> values;
            size_t n = 0;
            if (it != p.attributes.end()) {
                if (!ReadFloats(it->second, components, values, n))
                    return false;
                if (n != count)
                    return Fail(fmt::format("mesh {0}: {1} has {2} entries for {3} positions", source.name,
                                            name, n, count));
                any = true;
            }
            for (size_t i = 0; i < count; ++i)
                put(values.empty() ? nullptr : &values[i * static_cast<size_t>(components)]);
            return true;
        };
        if (!attribute(
                "NORMAL", 3,
                [&](const float* v) {
                    normals.push_back(v ? Vector3{-v[0], v[1], v[2]} : Vector3::Up());
                },
                anyNormals) ||
            !attribute(
                "TEXCOORD_0", 2,
                [&](const float* v) {
                    uv.push_back(v ? Vector2{v[0], 1 - v[1]} : Vector2{});
                },
                anyUV) ||
            !attribute(
                "TEXCOORD_1", 2,
                [&](const float* v) {
                    uv2.push_back(v ? Vector2{v[0], 1 - v[1]} : Vector2{});
                },
                anyUV2))
            return false;
        const auto color = p.attributes.find("COLOR_0");
        if (color != p.attributes.end()) {
            // Colours may be RGB or RGBA. Any type other than three components is asked for as
            // four, so ReadFloats refuses the wrong ones.
            const int components =
                ComponentCount(gltf_.accessors.at(static_cast<size_t>(color->second)).type) == 3 ? 3 : 4;
            std::vector<float> values;
            size_t n = 0;
            if (!ReadFloats(color->second, components, values, n))
                return false;
            if (n != count)
                return Fail(fmt::format("mesh {0}: COLOR_0 has {1} entries for {2} positions", source.name, n,
                                        count));
            for (size_t i = 0; i < count; ++i) {
                const float* v = &values[i * static_cast<size_t>(components)];
                colors.push_back({v[0], v[1], v[2], components == 4 ? v[3] : 1.0f});
            }
            anyColors = true;
        } else {
            // White changes nothing when the lit shader multiplies by the vertex colour, so this
            // primitive looks the same next to one that has colours.
            colors.insert(colors.end(), count, Color::White());
        }
        std::vector<std::uint32_t> indices;
        // Without indices the vertices are used in file order, three to a triangle; numbering them
        // lets the checks and the corner swap below treat both cases alike.
        if (p.indices >= 0) {
            if (!ReadIndices(p.indices, indices))
                return false;
        } else {
            for (size_t i = 0; i < count; ++i)
                indices.push_back(static_cast<std::uint32_t>(i));
        }
        if (indices.size() % 3 != 0)
            return Fail(
                fmt::format("mesh {0} has {1} indices, not whole triangles", source.name, indices.size()));
        for (std::uint32_t& i : indices) {
            // Tested before the offset is added; afterwards, an index past this primitive could
            // land on another one's vertices unnoticed. With 24 vertices before it, index 5
            // becomes 29.
            if (i >= count)
                return Fail(
                    fmt::format("mesh {0} has index {1} past its {2} vertices", source.name, i, count));
            i += first;
        }
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
        // Triangle lists and materials grow together, so sub-mesh i is drawn with material i. A
        // primitive that was left out adds to neither.
        lists.push_back(std::move(indices));
        materials.push_back(MaterialOf(p.material));
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(!source.name.empty() ? source.name : fmt::format("Mesh{0}", index));
    mesh->SetVertices(std::move(positions));
    // A list made up of placeholders only is not handed over.
    if (anyUV)
        mesh->SetUV(std::move(uv));
    if (anyUV2)
        mesh->SetUV2(std::move(uv2));
    if (anyColors)
        mesh->SetColors(std::move(colors));
    for (size_t i = 0; i < lists.size(); ++i)
        mesh->SetTriangles(std::move(lists[i]), static_cast<int>(i));
    // Normals can be computed only once vertices and triangles are set, so this comes last. If
    // just some primitives had normals, the file's are kept and the others' vertices point
    // straight up.
    if (anyNormals)
        mesh->SetNormals(std::move(normals));
    else
        mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    model_.meshes_.push_back(mesh);
    slot = std::make_pair(mesh, materials);
    out = mesh;
    return true;
}

bool ModelBuilder::Node(int index, GameObject& parent, int depth) {
    if (index < 0 || index >= static_cast<int>(gltf_.nodes.size()))
        return Fail(fmt::format("node {0} does not exist", index));
    // Stops a tree that names one of its own ancestors, which would otherwise recurse without end.
    // The top nodes have depth 0, so 65 levels are allowed.
    if (depth > 64)
        return Fail("the node tree loops or is deeper than 64");
    const tinygltf::Node& node = gltf_.nodes[static_cast<size_t>(index)];
    GameObject& object =
        GameObject::Create(!node.name.empty() ? node.name : fmt::format("Node{0}", index), scene_);
    object.GetTransform().SetParent(&parent.GetTransform(), false);

    Vector3 t, s = Vector3::One();
    Quaternion r;
    if (node.matrix.size() == 16) {
        // Mirrored: negate the x row and the x column (the corner keeps its sign).
        Matrix4x4 m;
        for (int i = 0; i < 16; ++i)
            m.m[static_cast<size_t>(i)] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
        // At k = 0 the corner is negated twice and so keeps its sign; the x of the translation,
        // m(0, 3), is negated once.
        for (int k = 0; k < 4; ++k) {
            m(0, k) = -m(0, k);
            m(k, 0) = -m(k, 0);
        }
        t = m.Position();
        const Vector3 cx{m(0, 0), m(1, 0), m(2, 0)}, cy{m(0, 1), m(1, 1), m(2, 1)},
            cz{m(0, 2), m(1, 2), m(2, 2)};
        // The lengths of the three axis columns are the scale; dividing by them leaves pure
        // directions for the rotation.
        s = {cx.Magnitude(), cy.Magnitude(), cz.Magnitude()};
        // An axis scaled to zero has no direction and would mean a division by zero, so the
        // rotation then stays as it was initialised.
        if (s.x > 0 && s.y > 0 && s.z > 0)
            r = Quaternion::LookRotation(cz / s.z, cy / s.y);
    } else {
        if (node.translation.size() == 3)
            t = {-static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                 static_cast<float>(node.translation[2])};
        // Normalised because file values are rounded and seldom of exact unit length.
        if (node.rotation.size() == 4)
            r = Quaternion(static_cast<float>(node.rotation[0]), -static_cast<float>(node.rotation[1]),
                           -static_cast<float>(node.rotation[2]), static_cast<float>(node.rotation[3]))
                    .Normalized();
        // The scale keeps its signs: mirroring x before and after a scale along the axes cancels
        // out.
        if (node.scale.size() == 3)
            s = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                 static_cast<float>(node.scale[2])};
    }
    object.GetTransform().SetLocalPosition(t);
    object.GetTransform().SetLocalRotation(r);
    object.GetTransform().SetLocalScale(s);

    if (node.mesh >= 0) {
        if (node.mesh >= static_cast<int>(gltf_.meshes.size()))
            return Fail(
                fmt::format("node {0} names mesh {1}, which does not exist", object.Name(), node.mesh));
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;
        if (!MeshOf(node.mesh, mesh, materials))
            return false;
        object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterials(std::move(materials));
        // "off", "only" and "on" are the accepted values. A missing entry acts like "on" and
        // leaves the renderer as created, while a misspelt one fails the file and is not silently
        // ignored.
        const std::string shadows = ExtraString(node.extras, "shadows");
        if (shadows == "off")
            renderer.SetShadowCasting(ShadowCastingMode::Off);
        else if (shadows == "only")
            renderer.SetShadowCasting(ShadowCastingMode::ShadowsOnly);
        else if (!shadows.empty() && shadows != "on")
            return Fail(fmt::format("node {0} has the unknown shadow mode \"{1}\"", object.Name(), shadows));
    }
    for (int child : node.children) {
        if (!Node(child, object, depth + 1))
            return false;
    }
    return true;
}

// Turns children named with a level suffix into one detail group on their parent. They are sorted
// by number alone, whatever stands before the suffix. The whole tree must exist first, because the
// renderers are gathered from each child's descendants.
void ModelBuilder::MakeDetailGroups(GameObject& object) {
    std::vector<LOD> levels;
    for (Transform* child : object.GetTransform().Children()) {
        const int level = DetailLevelOf(child->GetGameObject().Name());
        if (level < 0)
            continue;
        // Children may come in any order, so the list grows to the highest level seen. With only
        // levels 0 and 2 present, level 1 stays in the list without renderers.
        if (static_cast<int>(levels.size()) <= level)
            levels.resize(static_cast<size_t>(level) + 1);
        for (Renderer* r : child->GetGameObject().GetComponentsInChildren<Renderer>(true))
            levels[static_cast<size_t>(level)].renderers.emplace_back(r);
    }
    if (!levels.empty()) {
        // Each level until the group is half as tall on screen as for the one before.
        float height = 0.5f;
        // Three levels get 0.5, 0.25 and 0.125, and the last is then lowered to 0.004. A single
        // level goes straight from 0.5 to 0.004.
        for (LOD& lod : levels) {
            lod.screenRelativeTransitionHeight = height;
            height *= 0.5f;
        }
        // The last level stays until the group is a speck: a car's wheel must not vanish a few metres away.
        levels.back().screenRelativeTransitionHeight =
            std::min(levels.back().screenRelativeTransitionHeight, 0.004f);
        auto& group = object.AddComponent<LODGroup>();
        group.SetLODs(std::move(levels));
        // Needs the levels in place, since the bounds come from their renderers.
        group.RecalculateBounds();
    }
    for (Transform* child : object.GetTransform().Children())
        MakeDetailGroups(child->GetGameObject());
}

// Sizes the caches, makes the root, adds the scene's nodes under it and groups the detail levels
// last.
bool ModelBuilder::Build(const std::string& rootName, std::string& error) {
    // Sized once here and not again, as the methods above hold references to slots while they
    // work.
    textures_.resize(gltf_.textures.size());
    materials_.resize(gltf_.materials.size());
    meshes_.resize(gltf_.meshes.size());

    Transform& holder = model_.MakeHolder(rootName);
    scene_ = &model_.TemplateScene();
    GameObject& root = GameObject::Create(rootName, scene_);
    root.GetTransform().SetParent(&holder, false);
    model_.SetRoot(root);

    // A file that names no default scene gives -1, and its first scene is used.
    const int sceneIndex = gltf_.defaultScene >= 0 ? gltf_.defaultScene : 0;
    // A file with no scenes and no default falls through both branches: its model is just the
    // empty root, without a fault.
    if (sceneIndex < static_cast<int>(gltf_.scenes.size())) {
        for (int node : gltf_.scenes[static_cast<size_t>(sceneIndex)].nodes) {
            if (!Node(node, root, 0))
                break;
        }
    } else if (!gltf_.scenes.empty() || gltf_.defaultScene >= 0) {
        Fail(fmt::format("scene {0} does not exist", sceneIndex));
    }
    // Asks error_ and not the result of Node, because a bad texture or shader name is recorded
    // while the nodes still succeed.
    if (!error_.empty()) {
        error = error_;
        return false;
    }
    MakeDetailGroups(root);
    return true;
}

Model::Model() = default;

Model::~Model() = default;

// Returns null with `error` set when the file is missing, cannot be parsed or holds a fault the
// builder refuses. The model takes its name, and that of its root, from the file name without
// extension.
std::shared_ptr<Model> Model::Load(const std::filesystem::path& file, std::string& error) {
    Detail::CollectTemplateScenes();
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string err, warn;
    const std::string name = file.string();
    std::error_code ec;
    // The overload with an error code reports trouble such as a forbidden folder as "not a file"
    // and does not throw.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = name + ": cannot be read";
        return nullptr;
    }
    // The extension alone picks the parser, and only an exact ".glb" means binary; the rest is
    // read as JSON text.
    const bool binary = file.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&gltf, &err, &warn, name)
                           : loader.LoadASCIIFromFile(&gltf, &err, &warn, name);
    if (!ok) {
        // The parser's message may end in line breaks, which would split the one-line error built
        // below.
        while (!err.empty() && (err.back() == '\n' || err.back() == ' '))
            err.pop_back();
        error = name + ": not a valid model (" + (err.empty() ? std::string("unreadable") : err) + ")";
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    model->SetName(file.stem().string());
    // `gltf` and `*model` both live until the end of this function, as the builder's references
    // require.
    ModelBuilder builder(gltf, name, *model);
    if (!builder.Build(file.stem().string(), error))
        return nullptr;
    return model;
}

}  // namespace Engine
