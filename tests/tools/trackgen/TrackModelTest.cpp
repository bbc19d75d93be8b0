// The circuit's model file as the game loads it: named surface nodes, road triangles facing up, barrier faces
// facing the road (as the physics needs them), pictures in place; and drawn off screen, from above and from
// a car on the grid. With VELMORA_RENDER_OUTPUT set to a folder the pictures are kept there.

#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/tools/trackgen/TestCircuits.h"
#include "tools/trackgen/Track.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>

using namespace Engine;

namespace {

// Builds a circuit from a seed, writes it to the test's folder, loads the model back and measures
// it against the layout still held in memory. A test calls Make first, since it fills the circuit,
// track and model that the other helpers read. MeshesOf and EachTriangle then deliver the loaded
// corners, and Nearest ties each corner or plant to a place along the road, so that left, right
// and distance have a meaning. The JSON files and map pictures are checked against the same
// layout. The drawing tests reuse this fixture, render the loaded model and judge single pixels at
// places taken from the layout.
class TrackModelTest : public Testing::RenderTest {
protected:
    // A generated circuit written to this test's folder and loaded back.
    void Make(unsigned seed, Testing::Shape shape = Testing::Shape::Fingers) {
        circuit_ = Testing::MakeTestCircuit(seed, shape);
        // The built track stays in memory as the reference: the tests compare what was loaded from
        // disk with this layout, not with a second copy read from the files.
        track_ = TrackGen::BuildTrack(circuit_.line);
        std::string error;
        ASSERT_TRUE(TrackGen::WriteTrack(track_, TempDir().string(), "circuit", error)) << error;
        // Lives to the end of Make, so it covers the load but not the writing above.
        LogCapture quiet;
        model_ = Model::Load(TempDir() / "circuit.glb", error);
        ASSERT_TRUE(model_) << error;
    }
    // The meshes of a node and of the tiles below it (large nodes are drawn in tiles), all in its space.
    std::vector<const Mesh*> MeshesOf(const std::string& node) const {
        Transform* t = model_->Root().GetTransform().Find(node);
        EXPECT_NE(t, nullptr) << node;
        std::vector<const Mesh*> meshes;
        // A missing node has already failed above; the empty list makes the triangle loops run
        // zero times instead of following a null pointer.
        if (!t)
            return meshes;
        // Looks at the node and one level below it, which is where tiles sit. The pointers own
        // nothing, so they are for use while the model stays loaded.
        const auto add = [&meshes](const Transform& x) {
            if (const auto* filter = x.GetGameObject().GetComponent<MeshFilter>();
                filter && filter->SharedMesh())
                meshes.push_back(filter->SharedMesh().get());
        };
        add(*t);
        for (const Transform* tile : t->Children())
            add(*tile);
        return meshes;
    }
    template <class F>
    static void EachTriangle(const std::vector<const Mesh*>& meshes, F&& f) {
        // Corners come straight from the mesh, with no node transform applied. Comparing them with
        // layout positions therefore relies on the nodes lying at the origin unturned.
        for (const Mesh* mesh : meshes) {
            for (int s = 0; s < mesh->SubMeshCount(); ++s) {
                const auto& list = mesh->Triangles(s);
                // Three indices make a triangle; the i + 2 bound also keeps an empty list or an
                // incomplete last triple from being read past its end.
                for (size_t i = 0; i + 2 < list.size(); i += 3)
                    f(mesh->Vertices()[list[i]], mesh->Vertices()[list[i + 1]],
                      mesh->Vertices()[list[i + 2]]);
            }
        }
    }
    // The nearest cross-section in plan; `ambiguous` when another leg's is nearly as near.
    const TrackGen::LayoutSample& Nearest(Vector3 p, bool* ambiguous = nullptr) const {
        // Needs at least one sample. Height is left out of the search, so where one road crosses
        // above another, both levels are equally near.
        const TrackGen::LayoutSample* best = &track_.layout.samples[0];
        float distance = 1e30f;
        auto plan = [&](const TrackGen::LayoutSample& x) {
            return (x.centre.x - p.x) * (x.centre.x - p.x) + (x.centre.z - p.z) * (x.centre.z - p.z);
        };
        for (const auto& x : track_.layout.samples) {
            if (plan(x) < distance) {
                distance = plan(x);
                best = &x;
            }
        }
        if (ambiguous) {
            *ambiguous = false;
            for (const auto& x : track_.layout.samples) {
                // Distance along the loop, taken the shorter way round. On a 3000 m lap, samples
                // at 10 and 2990 are 2980 apart by subtraction but 20 across the start line, so
                // they count as neighbours.
                float apart = std::abs(x.s - best->s);
                apart = std::min(apart, track_.layout.length - apart);
                // Both distances are squared. With the best sample 10 m away, distance is 100 and
                // the limit 154, so a sample of another leg within about 12.4 m makes the answer
                // ambiguous. The 40 m along the road keep the best sample's own neighbours from
                // doing so.
                if (apart > 40 && plan(x) < distance * 1.5f + 4)
                    *ambiguous = true;
            }
        }
        return *best;
    }

    Testing::TestCircuit circuit_;
    TrackGen::Track track_;
    std::shared_ptr<Model> model_;
};

TEST_F(TrackModelTest, LoadsWithNamedSurfacesAndFrontsTowardsTheCar) {
    Make(3);
    for (const char* node : {"Surface_MainRoad", "Surface_RoadSide", "Surface_Sand", "Surface_Ground",
                             "Walls", "StartGantry", "BrakingBoards"})
        EXPECT_NE(model_->Root().GetTransform().Find(node), nullptr) << node;

    // Road, kerbs and run-off face up: a car's wheels and the physics see their fronts.
    for (const char* node : {"Surface_MainRoad", "Surface_RoadSide", "Surface_Sand", "Surface_Ground"}) {
        int down = 0, count = 0;
        EachTriangle(MeshesOf(node), [&](Vector3 a, Vector3 b, Vector3 c) {
            const Vector3 n = Vector3::Cross(b - a, c - a);
            ++count;
            // Allows a slope of about 45 degrees. A triangle without area counts as down too,
            // because its normal is zero and 0 <= 0.
            if (n.y <= 0.7f * n.Magnitude())
                ++down;
        });
        // Without a minimum count, a node with no triangles would pass the check below.
        EXPECT_GT(count, 100) << node;
        EXPECT_EQ(down, 0) << node << ": triangles not facing up";
    }

    // Each upright barrier triangle on the road's side faces the road; the backs face away.
    const float t = track_.layout.settings.wallThickness;
    int faces = 0, backs = 0, wrong = 0, unsure = 0;
    EachTriangle(MeshesOf("Walls"), [&](Vector3 a, Vector3 b, Vector3 c) {
        Vector3 n = Vector3::Cross(b - a, c - a);
        // Leaves out slivers, whose normal has no usable direction, and surfaces whose normal is
        // more than about 17 degrees off the horizontal, such as a barrier's top.
        if (n.Magnitude() < 1e-6f || std::abs(n.y) > 0.3f * n.Magnitude())
            return;
        n = n / n.Magnitude();
        const Vector3 middle = (a + b + c) / 3.0f;
        bool ambiguous = false;
        const auto& near = Nearest(middle, &ambiguous);
        if (ambiguous) {  // where two legs' barriers meet, which one this is cannot be told from here
            ++unsure;
            return;
        }
        // The cross-section through the triangle: where it lies straight to the side of the centre line.
        float along = near.s;
        TrackGen::LayoutSample x = near;
        // Each step moves along the road by half of the remaining forward offset. On a straight, 8
        // m off becomes 4, then 2, and is negligible well before 24 steps; taking half damps
        // overshoot in bends.
        for (int k = 0; k < 24; ++k) {
            x = TrackGen::SampleAt(track_.layout, along);
            along += 0.5f * Vector3::Dot(middle - x.centre, x.forward);
        }
        // Measured along the section's right vector, so negative is left (side 0) and positive is
        // right (side 1).
        const float offset = Vector3::Dot(middle - x.centre, x.right);
        const int side = offset < 0 ? 0 : 1;
        const float across = std::abs(offset);
        // Goes to whichever surface is nearer. With the wall at 9 m and a thickness of 0.5 m, a
        // triangle at 9.1 m is 0.1 from the face and 0.4 from the back, so it is a face; the
        // change comes at 9.25 m.
        const bool face = std::abs(across - x.wall[side]) < std::abs(across - x.wall[side] - t);
        // Positive when the normal points back to the centre line, whichever side the barrier is
        // on.
        const float towardsRoad = -Vector3::Dot(n, x.right) * TrackGen::LayoutSample::Sign(side);
        (face ? faces : backs)++;
        // At a hairpin's inside the barrier turns tightly, so its faces may look at the road obliquely.
        if ((towardsRoad > 0) != face) {
            // Five places are enough to find the trouble; the rest are still counted for the check
            // at the end.
            if (wrong < 5)
                ADD_FAILURE() << "barrier triangle at " << middle.x << ", " << middle.z
                              << " faces the wrong way";
            ++wrong;
        }
    });
    EXPECT_GT(faces, 1000);
    // Keeps the skipped triangles from hollowing out the test. With 4000 sorted triangles, fewer
    // than 200 may be unsure, and faces and backs may differ by at most 80.
    EXPECT_LT(unsure, (faces + backs) / 20);
    EXPECT_NEAR(faces, backs, (faces + backs) / 50);
    EXPECT_EQ(wrong, 0);

    // The road has its asphalt picture.
    const Transform* road = model_->Root().GetTransform().Find("Surface_MainRoad");
    ASSERT_NE(road, nullptr);
    // A long road is drawn in tiles below its node.
    const auto* renderer = road->GetGameObject().GetComponent<MeshRenderer>();
    // The first tile stands for the whole road here.
    if (renderer == nullptr && !road->Children().empty())
        renderer = road->Children().front()->GetGameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_FALSE(renderer->SharedMaterials().empty());
    EXPECT_NE(renderer->SharedMaterials()[0]->GetTexture("_BaseMap"), nullptr);

    // The race data beside it holds what the scene is made from.
    std::ifstream file(TempDir() / "circuit.json");
    const auto json = nlohmann::json::parse(file);
    EXPECT_GE(json["StartPositions"].size(), 8u);
    EXPECT_EQ(json["StartPositions"][0]["Rotation"].size(), 4u);
    // The lap length is written in two places, which have to agree.
    EXPECT_NEAR(json["TrackDistance"].get<float>(), json["PositioningPath"]["Length"].get<float>(), 0.01f);
    EXPECT_TRUE(json["PositioningPath"]["LoopedPath"].get<bool>());
    EXPECT_TRUE(json["AiPaths"][0]["UseOvertakes"].get<bool>());
    EXPECT_EQ(json["AiPaths"][0]["Waypoints"].size(), track_.paths.driver.waypoints.size());
    EXPECT_TRUE(json["AiPaths"][0]["Waypoints"][0].contains("SpeedMultiplier"));

    // The plants beside it: both tree kinds well clear of the barriers, both grass kinds, none on the road.
    std::ifstream plantsFile(TempDir() / "circuit.vegetation.json");
    const auto plants = nlohmann::json::parse(plantsFile);
    ASSERT_EQ(plants["Trees"].size(), 2u);
    ASSERT_EQ(plants["Grass"].size(), 2u);
    EXPECT_EQ(model_->Root().GetTransform().Find("Trees"), nullptr) << "trees are not part of the model";
    // Uses the same stepping as for the barriers to get straight beside the point, then returns
    // its distance from the centre line with the half width of the road on that side, as the two
    // sides may differ.
    auto lateral = [&](Vector3 p) {
        float along = Nearest(p).s;
        TrackGen::LayoutSample x = Nearest(p);
        for (int k = 0; k < 24; ++k) {
            x = TrackGen::SampleAt(track_.layout, along);
            along += 0.5f * Vector3::Dot(p - x.centre, x.forward);
        }
        const float offset = Vector3::Dot(p - x.centre, x.right);
        return std::pair{std::abs(offset), x.halfWidth[offset < 0 ? 0 : 1]};
    };
    for (const auto& kind : plants["Trees"]) {
        EXPECT_GT(kind.size(), 20u);
        // A sample of the trees is enough, as each lookup scans the whole layout twice. The size
        // check above means at least two trees of each kind are measured.
        for (size_t i = 0; i < kind.size(); i += 17) {
            const auto& at = kind[i]["Position"];
            const auto [off, half] = lateral({at[0].get<float>(), at[1].get<float>(), at[2].get<float>()});
            EXPECT_GT(off, half + 10) << "tree " << i;
            EXPECT_GT(kind[i]["localScale"].get<float>(), 0.5f);
        }
    }
    for (const auto& kind : plants["Grass"]) {
        EXPECT_GT(kind.size(), 500u);
        for (size_t i = 0; i < kind.size(); i += 23) {
            bool ambiguous = false;
            const Vector3 p{kind[i][0].get<float>(), kind[i][1].get<float>(), kind[i][2].get<float>()};
            Nearest(p, &ambiguous);
            // Between two close legs the distance could be taken from the wrong road, so such
            // tufts prove nothing.
            if (ambiguous)
                continue;
            const auto [off, half] = lateral(p);
            EXPECT_GT(off, half + 0.3f) << "grass " << i << " at " << p.x << ", " << p.z;
        }
    }

    // The minimap shows the road where the world puts it, north up, and nothing far from it; the route
    // picture has the shape and a clear background.
    EXPECT_EQ(json["Minimap"]["Picture"].get<std::string>(), "circuit.minimap.png");
    EXPECT_TRUE(std::filesystem::is_regular_file(TempDir() / "circuit.minimap.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(TempDir() / "circuit.route.png"));
    // Pixels come from memory while the centre and size come from the JSON, so a mismatch between
    // the written figures and the drawn map shows up here.
    const TrackGen::MapPicture& map = track_.minimap;
    const float cx = json["Minimap"]["Centre"][0].get<float>(),
                cz = json["Minimap"]["Centre"][1].get<float>();
    const float size = json["Minimap"]["Size"].get<float>();
    // Turns a world position into a pixel. If 1000 m were drawn on 500 pixels, the scale would be
    // 0.5 and a point 100 m north of the centre would lie 50 rows above the middle: rows count
    // downwards, hence the minus for z.
    auto texel = [&](Vector3 world) {
        const float scale = static_cast<float>(map.picture.width) / size;
        const int px =
            static_cast<int>(0.5f * static_cast<float>(map.picture.width) + (world.x - cx) * scale);
        const int py =
            static_cast<int>(0.5f * static_cast<float>(map.picture.height) - (world.z - cz) * scale);
        EXPECT_TRUE(px >= 0 && py >= 0 && px < map.picture.width && py < map.picture.height);
        return &map.picture.rgba[(static_cast<size_t>(py) * static_cast<size_t>(map.picture.width) +
                                  static_cast<size_t>(px)) *
                                 4];
    };
    int onRoad = 0;
    for (size_t i = 0; i < track_.layout.samples.size(); i += 25) {
        const std::uint8_t* p = texel(track_.layout.samples[i].centre);
        // Opaque and dark. Red alone is tested for darkness.
        onRoad += p[3] == 255 && p[0] < 100 ? 1 : 0;
    }
    // Leaves room for a stray sample: of 1000 samples 40 are looked at and 39 must be on the road.
    EXPECT_GE(onRoad, static_cast<int>(track_.layout.samples.size() / 25) - 1)
        << "dark road under the centre line";
    const auto& first = track_.layout.samples[0];
    // A negative offset goes left, here 60 m beyond the left barrier at the start.
    EXPECT_EQ(texel(first.At(-first.wall[0] - 60))[3], 0) << "clear inside the loop";
    const TrackGen::Picture& route = track_.route;
    size_t opaque = 0;
    // Starts at 3 and steps by 4 to visit the alpha bytes.
    for (size_t i = 3; i < route.rgba.size(); i += 4)
        opaque += route.rgba[i] > 128 ? 1 : 0;
    // The route must cover more than a fiftieth and less than a third of the picture: for 256 by
    // 256 pixels, between 1310 and 21845 opaque ones. This catches both an empty and a filled-in
    // picture.
    EXPECT_GT(opaque, route.rgba.size() / 4 / 50);
    EXPECT_LT(opaque, route.rgba.size() / 4 / 3);
    EXPECT_EQ(route.rgba[3], 0) << "a clear corner";
}

TEST_F(TrackModelTest, PlantKindsAreModelsOfTheirParts) {
    std::string error;
    ASSERT_TRUE(TrackGen::WriteVegetationKinds((TempDir() / "Vegetation").string(), error)) << error;
    struct Kind {
        const char* name;
        int parts;
        float sunk;  // m below its origin, in the ground
    };
    for (const Kind& k : {Kind{"Conifer", 2, 0}, Kind{"Broadleaf", 2, 0}, Kind{"Grass", 1, 0},
                          Kind{"TallGrass", 1, 0}, Kind{"Pine", 1, 0.3f}, Kind{"Birch", 1, 0.3f},
                          Kind{"Boulder", 1, 0.6f}, Kind{"Cactus", 1, 0.3f}, Kind{"TwinCactus", 1, 0.3f}}) {
        const auto kind = Model::Load(TempDir() / "Vegetation" / (std::string(k.name) + ".glb"), error);
        ASSERT_TRUE(kind) << error;
        ASSERT_EQ(kind->Meshes().size(), 1u) << k.name;
        const Mesh& mesh = *kind->Meshes().front();
        EXPECT_EQ(mesh.SubMeshCount(), k.parts) << k.name;
        // The lowest point may be 5 cm off; a Boulder has to reach between 0.55 and 0.65 m below
        // its origin.
        EXPECT_NEAR(mesh.Bounds().Min().y, -k.sunk, 0.05f) << k.name << " stands on its origin";
        EXPECT_GT(mesh.Bounds().Max().y, 0.2f) << k.name;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(TempDir() / "Vegetation" / "GrassBlades.png"));
}

// Pictures of a circuit, drawn for real when the machine can.
class TrackPictureTest : public TrackModelTest {
protected:
    void SetUp() override {
        TrackModelTest::SetUp();
        std::string why;
        // Skipping here keeps the test body from running, but TearDown still runs, so StopDrawing
        // is also called after a start that did not succeed.
        if (!StartDrawing(1280, 720, why))
            GTEST_SKIP() << why;
    }
    void TearDown() override {
        StopDrawing();
        TrackModelTest::TearDown();
    }
    // Plain ints, so that channels can be added and subtracted without wrapping at 255.
    struct Pixel {
        int r, g, b;
    };
    // Draws a frame, keeps it if a folder is set, and returns the colour where the probe point
    // appears. The camera is used to find that pixel, not to choose the view: Render takes no
    // camera, so a test switches off its earlier camera before the next shot.
    Pixel Shoot(Camera& camera, const std::string& name, Vector3 probe) {
        Graphics::Render();
        std::vector<std::uint8_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(Graphics::ReadPixels(pixels, width, height));
        if (const char* folder = std::getenv("VELMORA_RENDER_OUTPUT")) {
            EXPECT_TRUE(Graphics::SaveScreenshot(std::filesystem::path(folder) / (name + ".png")));
        }
        const Vector3 v = camera.WorldToViewportPoint(probe);
        // Clamped because a viewport value of 1 would give column 1280 of 1280. A probe outside
        // the view reads the pixel at the picture's edge.
        const int px = std::clamp(static_cast<int>(v.x * static_cast<float>(width)), 0, width - 1);
        // Viewport height grows upwards and rows grow downwards: 0.75 in a picture 720 high is row
        // 180.
        const int py = std::clamp(static_cast<int>((1 - v.y) * static_cast<float>(height)), 0, height - 1);
        const std::uint8_t* p =
            &pixels[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
        return {p[0], p[1], p[2]};
    }
};

TEST_F(TrackPictureTest, FromAboveAndFromTheGrid) {
    Make(3);
    Instantiate(model_->Root());
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(45, -40, 0));
    sun.AddComponent<Light>().SetIntensity(1.3f);

    // From above, the whole circuit.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const auto& x : track_.layout.samples) {
        minX = std::min(minX, x.centre.x);
        maxX = std::max(maxX, x.centre.x);
        minZ = std::min(minZ, x.centre.z);
        maxZ = std::max(maxZ, x.centre.z);
    }
    // Half the height of ground to be seen. Dividing the width by 1.6, a little under the
    // picture's 1280:720, and using 0.6 instead of a half leaves a margin, with 60 m more on top.
    // A circuit of 800 by 400 m gives 500 * 0.6 + 60 = 360.
    const float span = std::max((maxX - minX) / 1.6f, maxZ - minZ) * 0.6f + 60;
    EnvironmentLook look;
    // Thinner than in the later shots: this camera hangs high above the road, and haze builds up
    // with distance.
    look.hazeDensity = 0.0003f;
    RenderSettings::SetLook(look);
    // Hung where half of the 50 degree view spans that height: 360 / tan(25 degrees) is about 772
    // m up. The two angles have to be changed together.
    Camera& above =
        AddCamera({0.5f * (minX + maxX), span / std::tan(0.5f * 50 * 3.14159f / 180), 0.5f * (minZ + maxZ)},
                  Quaternion::Euler(90, 0, 0));
    above.SetFieldOfView(50);
    above.SetFarClipPlane(8000);
    // Nothing is that close to this camera, and a farther near plane leaves more depth precision
    // over the 8000 m.
    above.SetNearClipPlane(5);
    const auto& straight = TrackGen::SampleAt(track_.layout, 40);
    const Pixel road = Shoot(above, "circuit-above", straight.centre);
    // Nearly equal channels mean grey, which tells the road from tinted ground such as grass,
    // though not from white paint.
    EXPECT_NEAR(road.r, road.g, 30) << "grey road";
    EXPECT_NEAR(road.g, road.b, 30) << "grey road";

    // From a car's height at the pole position, looking down the straight.
    above.GetGameObject().SetActive(false);
    look.hazeDensity = 0.0012f;
    RenderSettings::SetLook(look);
    const auto& pole = track_.paths.grid[0];
    const Vector3 forward = pole.rotation * Vector3::Forward();
    // Stands 4 m behind the pole position and 0.7 m above it, looking about 3 degrees down so that
    // the road ahead is in view.
    Camera& car = AddCamera(pole.position + Vector3{0, 0.7f, 0} - forward * 4,
                            Quaternion::LookRotation(forward * 30 + Vector3{0, -1.5f, 0}));
    car.SetFieldOfView(60);
    car.SetFarClipPlane(3000);
    const Pixel ahead = Shoot(car, "circuit-grid", TrackGen::SampleAt(track_.layout, 25).centre);
    EXPECT_NEAR(ahead.r, ahead.g, 30) << "grey road ahead";
    // Grey alone would also let a white pixel pass; a sum under 600 of 765 asks for something
    // darker.
    EXPECT_LT(ahead.r + ahead.g + ahead.b, 600);

    // The start: gantry, grid and the grandstand beside them.
    car.GetGameObject().SetActive(false);
    const auto& line = track_.layout.samples[0];
    // From 30 m past the line, 14 m up and 12 m to the left, looking back to a point 30 m before
    // it.
    const Vector3 post = line.centre + line.forward * 30 + Vector3{0, 14, 0} - line.right * 12;
    Camera& start = AddCamera(post, Quaternion::LookRotation(line.centre - line.forward * 30 - post));
    start.SetFieldOfView(60);
    start.SetFarClipPlane(3000);
    // The colour is not judged here; the shot is drawn for its picture and to see that reading
    // back works.
    Shoot(start, "circuit-start", line.centre);
    start.GetGameObject().SetActive(false);

    // The tight hairpin, from a marshal's post above its outside.
    ASSERT_FALSE(circuit_.hairpins.empty());
    // The pair holds x and z. The height of 0 does no harm, as Nearest compares in plan.
    const Vector3 apex{circuit_.hairpins[0].first, 0, circuit_.hairpins[0].second};
    const auto& at = Nearest(apex);
    look.hazeDensity = 0.001f;
    RenderSettings::SetLook(look);
    // This offset is along the world's axes, not the road's, so which side of the bend it lands on
    // depends on the seed.
    const Vector3 eye = at.centre + Vector3{-30, 28, -45};
    Camera& marshal = AddCamera(eye, Quaternion::LookRotation(at.centre - eye));
    marshal.SetFieldOfView(55);
    marshal.SetFarClipPlane(3000);
    Shoot(marshal, "circuit-hairpin", at.centre);
}

TEST_F(TrackPictureTest, UnderAndOverTheBridge) {
    Make(2, Testing::Shape::FigureOfEight);
    Instantiate(model_->Root());
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(50, 30, 0));
    sun.AddComponent<Light>().SetIntensity(1.3f);
    EnvironmentLook look;
    look.hazeDensity = 0.001f;
    RenderSettings::SetLook(look);
    // Has to stop the test if it fails, as the first bridge is used next.
    ASSERT_EQ(track_.layout.bridges.size(), 1u);
    // A bridge is stored as its distance along the lap.
    const auto deck = TrackGen::SampleAt(track_.layout, track_.layout.bridges[0]);
    // From the road below, 60 m before the crossing: the deck's underside hides the sky above the road.
    const TrackGen::LayoutSample* lower = nullptr;
    // Finds the sample nearest to the crossing in plan among those more than 5 m below the deck.
    // Without the height condition the deck's own samples would win, being at the crossing
    // themselves.
    for (const auto& x : track_.layout.samples) {
        const float plan = std::hypot(x.centre.x - deck.centre.x, x.centre.z - deck.centre.z);
        if (deck.centre.y - x.centre.y > 5 && plan < 15 &&
            (!lower || plan < std::hypot(lower->centre.x - deck.centre.x, lower->centre.z - deck.centre.z)))
            lower = &x;
    }
    ASSERT_NE(lower, nullptr) << "a road below the bridge";
    const auto& below = *lower;
    const auto approach = TrackGen::SampleAt(track_.layout, below.s - 60);
    const Vector3 eye = approach.centre + Vector3{0, 1.2f, 0};
    // Aims 3 m above the lower road, so that the deck comes into view rather than the asphalt.
    Camera& driver = AddCamera(eye, Quaternion::LookRotation(below.centre + Vector3{0, 3, 0} - eye));
    driver.SetFieldOfView(60);
    driver.SetFarClipPlane(3000);
    // The probe lies 1.4 m under the deck's road level, to hit its underside.
    const Pixel underside = Shoot(driver, "bridge-below", deck.centre - Vector3{0, 1.4f, 0});
    // Concrete has red and blue close together, say 120 and 125, and passes; a sky with 130 and
    // 210 would not.
    EXPECT_LT(underside.b, underside.r + 40) << "concrete, not sky";
    driver.GetGameObject().SetActive(false);
    const Vector3 high = deck.centre + Vector3{-60, 45, -70};
    Camera& side = AddCamera(high, Quaternion::LookRotation(deck.centre - high));
    side.SetFieldOfView(55);
    side.SetFarClipPlane(3000);
    Shoot(side, "bridge-above", deck.centre);
}

}  // namespace
