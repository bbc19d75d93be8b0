// The baked files as the game reads them: loaded by the engine's model importer and checked against the
// node contract of car kits and wheels, against the car sources (wheel openings where the wheels are), and
// for the ground's surfaces and ramp. A broken source ends the bake with one line naming file and key.

#include "engine/render/LODGroup.h"
#include "engine/render/Model.h"
#include "tests/tools/bake/BakeFixture.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

using namespace Engine;

namespace {

class BakedModelsTest : public Testing::RenderTest {
protected:
    std::shared_ptr<Model> Load(const std::string& address) {
        std::string error;
        auto model = Model::Load(Testing::BakedContent() / address, error);
        EXPECT_TRUE(model) << error;
        return model;
    }
    static const Mesh* MeshAt(const Model& model, const std::string& path) {
        const Transform* t = model.Root().GetTransform().Find(path);
        if (!t)
            return nullptr;
        const MeshFilter* f = t->GetGameObject().GetComponent<MeshFilter>();
        return f ? f->SharedMesh().get() : nullptr;
    }
    static size_t Triangles(const Mesh* mesh) {
        size_t n = 0;
        for (int s = 0; mesh && s < mesh->SubMeshCount(); ++s)
            n += mesh->Triangles(s).size() / 3;
        return n;
    }
    static nlohmann::json Json(const std::filesystem::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }
};

// Every car with a bake source, with each body kit its description offers.
std::vector<std::pair<std::string, std::string>> CarKits() {
    std::vector<std::pair<std::string, std::string>> out;
    const auto folder = std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "Bake" / "Cars";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string car = entry.path().stem().string();
        std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "Assets" / "Velmora_Assets" /
                         "Balance" / "Cars" / car / (car + ".asset"));
        const auto description = nlohmann::json::parse(in);
        for (const auto& body : description["Bodies"])
            out.emplace_back(car, body["BodyID"].get<std::string>());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(BakedModelsTest, EveryKitOfEveryBakedCarKeepsTheNodeContractAndClearsItsWheels) {
    const auto kits = CarKits();
    ASSERT_GE(kits.size(), 2u);
    for (const auto& [car, kit] : kits) {
        SCOPED_TRACE(car + "_" + kit);
        const auto model = Load("Models/Cars/" + car + "_" + kit + ".glb");
        ASSERT_TRUE(model);
        for (const char* node : {"Body", "Glass", "Lamp_FL", "Lamp_FR", "Lamp_RL", "Lamp_RR", "Bumper_F",
                                 "Bumper_R", "Mirror_L", "Mirror_R", "SteerWheel", "Dashboard/SpeedArrow",
                                 "Dashboard/RPMArrow", "ShadowProxy", "ContactShadow"})
            EXPECT_NE(model->Root().GetTransform().Find(node), nullptr) << node;

        // Three detail levels of about 12k, 4k and 1.2k triangles, made a group by the importer.
        const Transform* body = model->Root().GetTransform().Find("Body");
        ASSERT_NE(body, nullptr);
        const LODGroup* group = body->GetGameObject().GetComponent<LODGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->LodCount(), 3);
        const size_t t0 = Triangles(MeshAt(*model, "Body/Body_LOD0")),
                     t1 = Triangles(MeshAt(*model, "Body/Body_LOD1")),
                     t2 = Triangles(MeshAt(*model, "Body/Body_LOD2"));
        EXPECT_GT(t0, 8000u);
        EXPECT_LT(t0, 16000u);
        EXPECT_NEAR(static_cast<double>(t1), 4000, 1500);
        EXPECT_NEAR(static_cast<double>(t2), 1200, 600);

        // Left is left: the left mirror and the left lamps lie at negative x.
        EXPECT_LT(model->Root().GetTransform().Find("Mirror_L")->LocalPosition().x, 0);
        EXPECT_GT(model->Root().GetTransform().Find("Mirror_R")->LocalPosition().x, 0);
        EXPECT_LT(model->Root().GetTransform().Find("Lamp_RL")->LocalPosition().x, 0);
        EXPECT_GT(model->Root().GetTransform().Find("Lamp_FL")->LocalPosition().z, 1);

        // No part of the shell reaches into a wheel's turning space (radius and a little travel).
        const auto source =
            Json(std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "Bake" / "Cars" / (car + ".json"));
        const float radius = source["wheelRadius"].get<float>();
        // The model's wheel openings fit the wheels the car's description gives it.
        const auto description = Json(std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "Assets" /
                                      "Velmora_Assets" / "Balance" / "Cars" / car / (car + ".asset"));
        EXPECT_FLOAT_EQ(radius, description["WheelsRadius"].get<float>());
        const Mesh* shell = MeshAt(*model, "Body/Body_LOD0");
        ASSERT_NE(shell, nullptr);
        int intruding = 0;
        for (const char* wheel : {"FL", "FR", "RL", "RR"}) {
            const auto c = source["wheels"][wheel];
            const float cx = c[0].get<float>(), cy = c[1].get<float>(), cz = c[2].get<float>();
            for (const Vector3& v : shell->Vertices()) {
                const float dy = v.y - cy, dz = v.z - cz;
                if (std::abs(v.x - cx) < radius * 0.35f && std::sqrt(dy * dy + dz * dz) < radius + 0.02f)
                    ++intruding;
            }
        }
        EXPECT_EQ(intruding, 0) << "body corners inside the wheels";
        Vector3 lo = shell->Bounds().Min();
        EXPECT_GT(lo.y, 0.05f) << "the body clears the ground";
        EXPECT_LT(lo.y, 0.3f) << "and sits on its wheels, not above them";

        // Each door has a picture of its own, the nose to the right on both: ahead of the middle maps to the
        // right half, and the right door to the quarter of the picture next to its middle (rows run from
        // the bottom here, so the left door's quarter is the lowest).
        const auto& uv2 = shell->UV2();
        ASSERT_EQ(uv2.size(), shell->Vertices().size());
        int wrong = 0, sides = 0;
        for (size_t i = 0; i < uv2.size(); ++i) {
            const Vector3 p = shell->Vertices()[i], n = shell->Normals()[i];
            if (std::abs(n.x) < 0.9f || std::abs(p.z) < 0.3f || p.y > 0.7f)
                continue;
            ++sides;
            // Below the sill line both flanks take the row where their pictures meet.
            const bool flankRight = uv2[i].y >= 0.25f && uv2[i].y <= 0.5f;
            const bool flankLeft = uv2[i].y >= 0 && uv2[i].y <= 0.25f;
            if ((uv2[i].x > 0.5f) != (p.z > 0) || !(p.x > 0 ? flankRight : flankLeft))
                ++wrong;
        }
        EXPECT_GT(sides, 50);
        EXPECT_EQ(wrong, 0);
    }
}

// What a ray from the eye meets first among the named parts of a kit: the part's name, or "" for none.
std::string FirstHit(const Model& model, Vector3 from, Vector3 direction,
                     const std::vector<std::string>& parts) {
    float nearest = 1e9f;
    std::string hit;
    for (const std::string& part : parts) {
        const Transform* root = model.Root().GetTransform().Find(part);
        if (!root)
            continue;
        std::vector<const Transform*> nodes{root};
        for (size_t n = 0; n < nodes.size(); ++n) {
            for (const Transform* child : nodes[n]->Children())
                nodes.push_back(child);
            const MeshFilter* filter = nodes[n]->GetGameObject().GetComponent<MeshFilter>();
            if (!filter || !filter->SharedMesh())
                continue;
            const Mesh& mesh = *filter->SharedMesh();
            for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
                const auto& t = mesh.Triangles(sub);
                for (size_t i = 0; i + 2 < t.size(); i += 3) {
                    const Vector3 a = nodes[n]->TransformPoint(mesh.Vertices()[t[i]]),
                                  b = nodes[n]->TransformPoint(mesh.Vertices()[t[i + 1]]),
                                  c = nodes[n]->TransformPoint(mesh.Vertices()[t[i + 2]]);
                    // Both faces count: the cabin is seen from inside.
                    const Vector3 e1 = b - a, e2 = c - a, p = Vector3::Cross(direction, e2);
                    const float det = Vector3::Dot(e1, p);
                    if (std::abs(det) < 1e-9f)
                        continue;
                    const Vector3 s = from - a;
                    const float u = Vector3::Dot(s, p) / det;
                    const Vector3 q = Vector3::Cross(s, e1);
                    const float v = Vector3::Dot(direction, q) / det, d = Vector3::Dot(e2, q) / det;
                    if (u >= 0 && v >= 0 && u + v <= 1 && d > 1e-4f && d < nearest) {
                        nearest = d;
                        hit = part;
                    }
                }
            }
        }
    }
    return hit;
}

// The cockpit view of every kit: from the eye the road ahead shows through the windscreen, the lining above
// it, the dashboard below, and the gauges through the top of the steering wheel. The cars' cockpit view
// looks from that eye.
TEST_F(BakedModelsTest, TheCockpitEyeSeesTheRoadThroughTheWindscreenWithTheGaugesBelow) {
    const std::vector<std::string> parts = {"Body/Body_LOD0", "Glass",    "Interior", "Dashboard",
                                            "SteerWheel",     "Bumper_F", "Mirror_L", "Mirror_R"};
    for (const auto& [car, kit] : CarKits()) {
        SCOPED_TRACE(car + "_" + kit);
        const auto model = Load("Models/Cars/" + car + "_" + kit + ".glb");
        ASSERT_TRUE(model);
        const Transform* eyeNode = model->Root().GetTransform().Find("CockpitEye");
        ASSERT_NE(eyeNode, nullptr);
        const Vector3 eye = eyeNode->Position();
        auto look = [&](float degreesUp) {
            const float a = degreesUp * 3.14159265f / 180;
            return FirstHit(*model, eye, {0, std::sin(a), std::cos(a)}, parts);
        };
        EXPECT_EQ(look(0), "Glass") << "straight ahead";
        EXPECT_EQ(look(4), "Glass") << "just above the horizon";
        EXPECT_EQ(look(24), "Interior") << "the lining shows at the top of the view";
        const std::string below = look(-24);
        EXPECT_TRUE(below == "Dashboard" || below == "SteerWheel") << "below the view: " << below;
        for (const char* gauge : {"Dashboard/SpeedArrow", "Dashboard/RPMArrow"}) {
            const Vector3 at = model->Root().GetTransform().Find(gauge)->Position();
            const Vector3 towards = (at - eye).Normalized();
            EXPECT_EQ(FirstHit(*model, eye, towards, parts), "Dashboard") << gauge << " hidden";
        }
    }
    // The prefabs' cockpit view is the baked eye.
    for (const auto& [car, kit] : CarKits()) {
        std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "Prefabs" / "Cars" /
                         (car + ".object"));
        const auto prefab = nlohmann::json::parse(in);
        for (const auto& component : prefab["components"]) {
            if (component["type"] == "CarController") {
                EXPECT_EQ(component["CarCameraPositions"].back(), "View/Body_Stock/CockpitEye") << car;
            }
        }
    }
}

TEST_F(BakedModelsTest, RimsAreOfRadiusOneFacingPlusXWithThreeLevels) {
    const auto rims =
        Json(std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "Bake" / "Wheels.json")["rims"];
    for (const char* name :
         {"Rim_Pressed", "Rim_FiveSpoke", "Rim_Mesh", "Rim_SplitSpoke", "Rim_Dish", "Rim_Beadlock"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(rims.contains(name));
        const auto model = Load(std::string("Models/Wheels/") + name + ".glb");
        ASSERT_TRUE(model);
        const Mesh* tyre = MeshAt(*model, std::string(name) + "/Tyre_LOD0");
        const Mesh* rim = MeshAt(*model, std::string(name) + "/Rim_LOD0");
        ASSERT_TRUE(tyre && rim);
        EXPECT_NEAR(tyre->Bounds().Max().y, 1.0f, 0.01f);
        EXPECT_NEAR(tyre->Bounds().Max().z, 1.0f, 0.01f);
        // The spokes and hub stand towards +x of the mesh, and the model's node turns that face to -x, the
        // outside of a left wheel.
        const Transform* node = model->Root().GetTransform().Find(name);
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR((node->LocalRotation() * Vector3(1, 0, 0)).x, -1.0f, 1e-4f);
        double sum = 0;
        int inner = 0;
        for (const Vector3& v : rim->Vertices()) {
            if (std::sqrt(v.y * v.y + v.z * v.z) < 0.5f) {
                sum += v.x;
                ++inner;
            }
        }
        ASSERT_GT(inner, 0);
        EXPECT_GT(sum / inner, 0.1);
        for (int level = 1; level < 3; ++level) {
            EXPECT_LT(Triangles(MeshAt(*model, fmt::format("{0}/Rim_LOD{1}", name, level))),
                      Triangles(MeshAt(*model, fmt::format("{0}/Rim_LOD{1}", name, level - 1))));
            EXPECT_LT(Triangles(MeshAt(*model, fmt::format("{0}/Tyre_LOD{1}", name, level))),
                      Triangles(MeshAt(*model, fmt::format("{0}/Tyre_LOD{1}", name, level - 1))));
        }
        // Drawn at its coarsest level, not left out, seen from 60 m as a car's wheel.
        GameObject& wheel = Instantiate(model->Root());
        wheel.GetTransform().SetLocalScale(Vector3::One() * 0.33f);
        const LODGroup* levels = wheel.GetTransform().Find(name)->GetGameObject().GetComponent<LODGroup>();
        ASSERT_NE(levels, nullptr);
        Camera& far = AddCamera({60, 0, 0}, Quaternion::LookRotation({-1, 0, 0}));
        EXPECT_EQ(levels->SelectLOD(far, 1), 2);
        DestroyImmediate(&far.GetGameObject());
        DestroyImmediate(&wheel);
    }
    EXPECT_TRUE(Load("Models/Wheels/Hub.glb"));
}

TEST_F(BakedModelsTest, TestGroundHasEverySurfaceARampOfFifteenDegreesAndWalls) {
    const auto model = Load("Models/Tracks/TestGround.glb");
    ASSERT_TRUE(model);
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (const char* s : {"Default", "MainRoad", "Ground", "Sand", "Rock", "Dirt", "Dust", "RoadSide"}) {
        const Mesh* mesh = MeshAt(*model, std::string("TestGround/Surface_") + s);
        ASSERT_NE(mesh, nullptr) << s;
        x0 = std::min(x0, mesh->Bounds().Min().x);
        x1 = std::max(x1, mesh->Bounds().Max().x);
        z0 = std::min(z0, mesh->Bounds().Min().z);
        z1 = std::max(z1, mesh->Bounds().Max().z);
        EXPECT_NEAR(mesh->Bounds().Max().y, 0, 1e-4) << "flat";
    }
    EXPECT_NEAR(x1 - x0, 600, 1);
    EXPECT_NEAR(z1 - z0, 1500, 1);
    const Mesh* ramp = MeshAt(*model, "TestGround/Ramp15");
    ASSERT_NE(ramp, nullptr);
    float steepest = 0;
    for (size_t i = 0; i < ramp->Normals().size(); ++i) {
        const Vector3 n = ramp->Normals()[i];
        if (n.y > 0.5f && n.z < 0)  // the way up faces back down the slope
            steepest = std::max(steepest, std::acos(std::min(n.y, 1.0f)) * 180.0f / 3.14159265f);
    }
    EXPECT_NEAR(steepest, 15, 0.2);
    EXPECT_GT(Triangles(MeshAt(*model, "TestGround/Walls")), 100u);
}

// One broken source each, and the one line the bake ends with.
struct Fault {
    const char* name;
    const char* from;  // text in the Strivane source
    const char* to;
    const char* message;
};

class BrokenSourceTest : public Testing::RuntimeTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(BrokenSourceTest, EndsWithOneLineNamingFileAndKey) {
    const Fault fault = GetParam();
    const auto source =
        std::filesystem::path(VELMORA_SOURCE_DIR) / "content" / "Bake" / "Cars" / "Strivane.json";
    std::ifstream in(source);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = text.find(fault.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::strlen(fault.from), fault.to);
    std::filesystem::create_directories(TempDir() / "src" / "Cars");
    std::ofstream(TempDir() / "src" / "Cars" / "Strivane.json") << text;
    try {
        Bake::BakeAll((TempDir() / "src").string(), (TempDir() / "out").string(), {});
        FAIL() << "baked a broken source";
    } catch (const Bake::BakeError& e) {
        EXPECT_EQ(std::string(e.what()), fault.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSourceTest,
    ::testing::Values(
        Fault{"UnknownKey", "\"roundness\": 2.5", "\"roundnes\": 2.5",
              "Cars/Strivane.json: kits.Body_Stock.lamps.front.roundnes: unknown key"},
        Fault{"UnknownKeyInADerivedKit", "\"splitter\": 0.08", "\"spliter\": 0.08",
              "Cars/Strivane.json: kits.Body_Aero.bumpers.spliter: unknown key"},
        Fault{"WrongType", "\"wheelRadius\": 0.33", "\"wheelRadius\": \"small\"",
              "Cars/Strivane.json: wheelRadius: expected a number"},
        Fault{"FallingProfile", "[-1.9, 0.2], [-1.2, 0.16]", "[-1.2, 0.2], [-1.9, 0.16]",
              "Cars/Strivane.json: kits.Body_Stock.side.sill: z must rise from pair to pair (at z -1.9)"},
        Fault{"TemplateRing", "\"Body_Stock\": {", "\"Body_Stock\": {\"template\": \"Body_Aero\",",
              "Cars/Strivane.json: kits.Body_Aero.template: kits start from each other in a ring"},
        Fault{"NotJson", "\"car\": \"Strivane\",", "\"car\": \"Strivane\"",
              "Cars/Strivane.json: not valid JSON (byte 37)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
