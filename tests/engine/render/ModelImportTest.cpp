/*
 * Builds a small glTF model in memory, writes it as text or as a binary container and checks what
 * the importer makes of it. ArrowData supplies the raw buffer, ArrowModel the document describing
 * it, and Base64 or Glb joins the two into one file. The tests then follow the loaded model from
 * inactive template to live copy, and into prefabs that embed it by file name. Offsets, counts and
 * node indices in the document must stay in step with ArrowData, since the expected values are
 * worked out from them by hand.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SceneFiles.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Model.h"
#include "tests/engine/render/RenderFixture.h"

#include <cstring>
#include <fstream>

using namespace Engine;

namespace {

// Packs three bytes into 24 bits and emits four 6-bit digits. Missing bytes at the end count as
// zero and their digits become '=', so the single byte 1 gives "AQ==". The arrow's 102 bytes
// divide by three and need no padding.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// Appends the values byte for byte in the machine's own order, without gaps. glTF data is
// little-endian, so the files built here rely on a machine of that order. Callers spell out T
// because it fixes the width written: plain literals such as 0 and 1 would otherwise be deduced as
// int.
template <class T>
void Put(std::vector<std::uint8_t>& bytes, std::initializer_list<T> values) {
    for (T v : values) {
        std::uint8_t raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
}

// The buffer of the model below.
std::vector<std::uint8_t> ArrowData() {
    // The sizes add up to 36 + 36 + 24 + 6 = 102, the byteLength the document states. Changing one
    // array moves the offset of each one after it, and the bufferViews must follow.
    std::vector<std::uint8_t> data;
    Put<float>(data, {0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, 36 bytes at 0
    Put<float>(data, {0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals, 36 bytes at 36
    Put<float>(data, {0, 0, 1, 0, 0, 1});           // texture coordinates, 24 bytes at 72
    Put<std::uint16_t>(data, {0, 1, 2});            // indices, 6 bytes at 96
    return data;
}

// An asymmetric model in glTF's own frame: a triangle whose front faces the model's front (+z), a marker
// on the model's left (+x in glTF), a child turned to the model's left, one placed by a matrix on its right
// (-x), and a body with two detail levels. As text its buffer is inline; in a binary container it follows
// the document.
std::string ArrowModel(int positionCount = 3, bool binary = false) {
    // Without a uri the buffer refers to the container's binary chunk; with one it carries its
    // bytes itself. positionCount changes only the count the document claims, never the data,
    // which lets a test describe a model larger than its buffer.
    const std::string buffer = binary
                                   ? R"({"byteLength": 102})"
                                   : R"({"byteLength": 102, "uri": "data:application/octet-stream;base64,)" +
                                         Base64(ArrowData()) + R"("})";
    // Nodes refer to each other by position in the list: the scene's roots are 0 (Arrow) and 4
    // (Body). The "Flat" mesh has neither normals nor indices, so the importer has to derive both,
    // while "Lit" brings its own. The rotation is a quarter turn about y, and the matrix is stored
    // by columns, which puts its translation in the last four numbers.
    return R"({"asset": {"version": "2.0"}, "scene": 0,
  "scenes": [{"nodes": [0, 4]}],
  "nodes": [
    {"name": "Arrow", "mesh": 0, "children": [1, 2, 3]},
    {"name": "Left", "translation": [1, 0, 0]},
    {"name": "Turned", "rotation": [0, 0.70710678, 0, 0.70710678]},
    {"name": "Placed", "matrix": [1,0,0,0, 0,1,0,0, 0,0,1,0, -2,0,3,1]},
    {"name": "Body", "children": [5, 6]},
    {"name": "Body_LOD0", "mesh": 1},
    {"name": "Body_LOD1", "mesh": 0, "extras": {"shadows": "off"}}],
  "meshes": [
    {"name": "Flat", "primitives": [{"attributes": {"POSITION": 0}, "material": 0}]},
    {"name": "Lit", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3}]}],
  "materials": [{"name": "Paint", "extras": {"shader": "CarPaint"},
    "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1], "metallicFactor": 0.25, "roughnessFactor": 0.4}}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": )" +
           std::to_string(positionCount) + R"(, "type": "VEC3"},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"},
    {"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 36},
    {"buffer": 0, "byteOffset": 36, "byteLength": 36},
    {"buffer": 0, "byteOffset": 72, "byteLength": 24},
    {"buffer": 0, "byteOffset": 96, "byteLength": 6}],
  "buffers": [)" +
           buffer + "]}";
}

// A binary container: header, the document, then the buffer, each chunk padded to four bytes.
std::string Glb(std::string json, std::vector<std::uint8_t> bin) {
    // Padding comes before the lengths are written, because both the total and the chunk lengths
    // count it. The document is padded with spaces, which JSON ignores, and the buffer with zeros:
    // 102 bytes become 104, though the document still says 102.
    while (json.size() % 4 != 0)
        json += ' ';
    while (bin.size() % 4 != 0)
        bin.push_back(0);
    std::vector<std::uint8_t> out;
    // The total covers the 12-byte header, an 8-byte header for each of the two chunks, and their
    // padded contents.
    Put<std::uint32_t>(out,
                       {0x46546C67u, 2u, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size())});
    Put<std::uint32_t>(out, {static_cast<std::uint32_t>(json.size()), 0x4E4F534Au});
    out.insert(out.end(), json.begin(), json.end());
    Put<std::uint32_t>(out, {static_cast<std::uint32_t>(bin.size()), 0x004E4942u});
    out.insert(out.end(), bin.begin(), bin.end());
    return std::string(out.begin(), out.end());
}

class ModelImportTest : public Testing::RenderTest {
protected:
    // Binary mode keeps line-end translation from altering container bytes. The stream is a
    // temporary, so the file is flushed and closed before the path is returned and can be loaded
    // at once.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = TempDir() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The tolerance absorbs rounding from the rotation's truncated 0.70710678; the label tells
    // which of the many checks failed.
    static void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
    }
};

// Runs the same expectations on both file forms, false for text and true for binary, so that the
// two loading paths cannot drift apart.
class ModelFormTest : public ModelImportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ModelFormTest, MirrorsIntoOurFrameKeepingLeftRightAndFronts) {
    const bool binary = GetParam();
    std::string error;
    const auto file = binary ? Write("Arrow.glb", Glb(ArrowModel(3, true), ArrowData()))
                             : Write("Arrow.gltf", ArrowModel());
    const auto model = Model::Load(file, error);
    ASSERT_TRUE(model) << error;
    Transform& root = model->Root().GetTransform();
    EXPECT_EQ(model->Root().Name(), "Arrow");
    // The template stays inactive, so it takes no part in the scene; only copies made from it do.
    EXPECT_FALSE(model->Root().ActiveInHierarchy());
    Transform* arrow = root.Find("Arrow");
    ASSERT_NE(arrow, nullptr);

    // The model's left stays its left: -x here. Turned to its left, its forward points along -x.
    ExpectNear(arrow->Find("Left")->LocalPosition(), {-1, 0, 0}, "left marker");
    // Unturned, the child faces +z. A quarter turn about y takes that to +x in glTF's frame, and
    // negating x gives -x.
    ExpectNear(arrow->Find("Turned")->Forward(), {-1, 0, 0}, "turned child");
    ExpectNear(arrow->Find("Placed")->LocalPosition(), {2, 0, 3}, "matrix placement");

    // The triangle keeps its shape on screen and its front: the normal made from our winding is the one
    // the file gives, +z.
    const MeshFilter* flat = arrow->GetGameObject().GetComponent<MeshFilter>();
    ASSERT_NE(flat, nullptr);
    const Mesh& mesh = *flat->SharedMesh();
    // Each x is negated and the vertex order kept: the file's (1, 0, 0) becomes (-1, 0, 0).
    EXPECT_EQ(mesh.Vertices(), (std::vector<Vector3>{{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}}));
    ExpectNear(mesh.Normals().at(0), {0, 0, 1}, "normal from winding");
    const auto& t = mesh.Triangles(0);
    const Vector3 a = mesh.Vertices()[t[0]], b = mesh.Vertices()[t[1]], c = mesh.Vertices()[t[2]];
    // Mirroring alone would flip the face: in the order 0, 1, 2 the cross product of (-1, 0, 0)
    // and (0, 1, 0) is (0, 0, -1). The importer must therefore reverse the winding, as 0, 2, 1
    // does, to get +z again.
    ExpectNear(Vector3::Cross(b - a, c - a).Normalized(), {0, 0, 1}, "winding");
    ExpectNear(mesh.Bounds().Min(), {-1, 0, 0}, "bounds");

    const Mesh& lit = *root.Find("Body/Body_LOD0")->GetGameObject().GetComponent<MeshFilter>()->SharedMesh();
    ExpectNear(lit.Normals().at(1), {0, 0, 1}, "normal from the file");
    // The file has (1, 0) for this vertex, and v becomes 1 - 0 = 1.
    EXPECT_EQ(lit.UV().at(1), (Vector2{1, 1}));  // v runs the other way
    // Explicit indices 0, 1, 2 and the implied order of the mesh without indices must end up wound
    // alike.
    EXPECT_EQ(lit.Triangles(0), t);

    const auto material = arrow->GetGameObject().GetComponent<MeshRenderer>()->SharedMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Shader(), ShaderKind::CarPaint);
    EXPECT_EQ(material->GetColor("_BaseColor"), (Color{1, 0, 0, 1}));
    // Smoothness is the complement of glTF's roughness: 1 - 0.4 = 0.6. Metallic passes through
    // unchanged.
    EXPECT_FLOAT_EQ(material->GetFloat("_Smoothness"), 0.6f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Metallic"), 0.25f);

    // The document declares no group; it arises from the children Body_LOD0 and Body_LOD1.
    const auto* group = root.Find("Body")->GetGameObject().GetComponent<LODGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->LodCount(), 2);
    EXPECT_EQ(root.Find("Body/Body_LOD1")->GetGameObject().GetComponent<MeshRenderer>()->ShadowCasting(),
              ShadowCastingMode::Off);
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, ModelFormTest, ::testing::Bool());

TEST_F(ModelImportTest, CopiesAreLiveAndOwnTheirParts) {
    const auto file = Write("Arrow.gltf", ArrowModel());
    Assets::SetContentRoot(TempDir());
    std::string error;
    const auto model = Assets::Load<Model>("Arrow.gltf", &error);
    ASSERT_TRUE(model) << error;
    // Placed 1.5 ahead of the camera added below, so that the copy is in view when visibility is
    // worked out.
    GameObject& copy = Instantiate(model->Root(), {0, 0, 1.5f}, {});
    EXPECT_TRUE(copy.ActiveInHierarchy());
    AddCamera({0, 0, 0});
    // Visibility is a result of rendering, so the IsVisible checks mean something only after this
    // call.
    Graphics::Render();
    auto* body = copy.GetTransform().Find("Body")->GetGameObject().GetComponent<LODGroup>();
    ASSERT_NE(body, nullptr);
    // The group inside the copy must point at the copy's own renderer. A reference still aimed at
    // the template would switch the wrong object.
    const Renderer* level0 = body->GetLODs()[0].renderers[0].Get();
    EXPECT_EQ(level0,
              copy.GetTransform().Find("Body/Body_LOD0")->GetGameObject().GetComponent<MeshRenderer>());
    EXPECT_TRUE(level0->IsVisible());
    const auto* templateRenderer =
        model->Root().GetTransform().Find("Arrow")->GetGameObject().GetComponent<MeshRenderer>();
    EXPECT_FALSE(templateRenderer->IsVisible());
    // Meshes and materials are shared until a copy asks for its own.
    auto* filter = copy.GetTransform().Find("Arrow")->GetGameObject().GetComponent<MeshFilter>();
    EXPECT_EQ(filter->SharedMesh(), model->Meshes()[0]);
    const auto own = filter->MeshInstance();
    EXPECT_NE(own, model->Meshes()[0]);
    // A second request returns the same private mesh, so edits made through the first are not
    // lost.
    EXPECT_EQ(filter->MeshInstance(), own);
    // The copy keeps its mesh after the model is gone.
    Assets::ClearCache();
    EXPECT_EQ(own->VertexCount(), 3);
}

// Each case pairs a file with a phrase its error must contain: a document cut off midway, an
// accessor claiming 50 positions (600 bytes) from a 36-byte view, and a file of no bytes at all.
TEST_F(ModelImportTest, MalformedFilesAreRefusedWithTheirName) {
    struct Case {
        const char* file;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"Broken.gltf", "{ \"asset\": ", "not a valid model"},
        {"Short.gltf", ArrowModel(50), "reaches past its buffer"},
        {"Empty.glb", "", "not a valid model"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the checks.
        std::string error;
        EXPECT_EQ(Model::Load(Write(c.file, c.text), error), nullptr) << c.file;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(Model::Load(TempDir() / "Missing.glb", error), nullptr);
    EXPECT_NE(error.find("Missing.glb"), std::string::npos) << error;
}

}  // namespace

TEST_F(ModelImportTest, PrefabsCopyModelsInAndReachIntoThem) {
    Physics::RegisterComponentTypes();
    SceneFiles::Register();
    Write("Arrow.gltf", ArrowModel());
    // The renderer path starts at the prefab's root and runs through its child "View" into a node
    // of the model. It can resolve only once the model's nodes have been copied under "View".
    Write("Thing.object", R"({"components": [
            {"type": "MeshCollider", "convex": true},
            {"type": "LODGroup", "LODs": [{"ScreenRelativeTransitionHeight": 0.5, "Renderers": ["View/Arrow"]}]}],
        "children": [{"name": "View", "model": "Arrow.gltf"}]})");
    Assets::SetContentRoot(TempDir());
    std::string error;
    // Either kind loads as a template.
    ASSERT_TRUE(Assets::Load<ObjectTemplate>("Arrow.gltf", &error)) << error;
    const auto prefab = Assets::Load<ObjectTemplate>("Thing.object", &error);
    ASSERT_TRUE(prefab) << error;
    // The JSON gives the root no name, so it comes from the file name without its extension.
    EXPECT_EQ(prefab->Root().Name(), "Thing");
    EXPECT_FALSE(prefab->Root().ActiveInHierarchy());

    GameObject& copy = Instantiate(prefab->Root());
    Transform* arrow = copy.GetTransform().Find("View/Arrow");
    ASSERT_NE(arrow, nullptr);
    const auto& lods = copy.GetComponent<LODGroup>()->GetLODs();
    ASSERT_EQ(lods.size(), 1u);
    ASSERT_EQ(lods[0].renderers.size(), 1u);
    // As with a plain model, the reference has to lead to this copy's renderer, not to the
    // prefab's.
    EXPECT_EQ(lods[0].renderers[0].Get(), arrow->GetGameObject().GetComponent<MeshRenderer>());
    // The collider took the shape of every mesh of the model below it.
    std::size_t vertices = 0;
    for (const MeshFilter* filter : copy.GetComponentsInChildren<MeshFilter>(true))
        vertices += filter->SharedMesh()->Vertices().size();
    // Keeps the comparison below from passing as 0 == 0. Three nodes carry meshes of three
    // positions each, so nine vertices are expected.
    EXPECT_GE(vertices, 3u);
    EXPECT_EQ(copy.GetComponent<MeshCollider>()->Vertices().size(), vertices);
}

TEST_F(ModelImportTest, APrefabWithAMissingModelIsRefusedNamingFileAndKey) {
    SceneFiles::Register();
    Write("Broken.object", R"({"children": [{"name": "View", "model": "Nowhere.glb"}]})");
    Assets::SetContentRoot(TempDir());
    std::string error;
    // One unresolved model refuses the whole prefab, instead of yielding an object with an empty
    // "View".
    EXPECT_EQ(Assets::Load<ObjectTemplate>("Broken.object", &error), nullptr);
    EXPECT_NE(error.find("Broken.object"), std::string::npos) << error;
    // The key is checked as well as the file, so that the faulty entry can be found in a large
    // prefab.
    EXPECT_NE(error.find("model"), std::string::npos) << error;
}
