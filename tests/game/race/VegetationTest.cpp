// Grass and woods drawn as instances: which grass positions each effects level keeps, the cells they fall
// into, when cells are built, released and drawn as the two graphics settings change, and the tree batches.
// The kinds' models are the baked ones of the build's content.

#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Instancing.h"
#include "engine/render/Model.h"
#include "engine/scene/GameObject.h"
#include "game/race/Vegetation.h"
#include "game/settings/GraphicsSettings.h"
#include "tests/game/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

using Engine::Vector3;
using Tarvik::BatchingGrass;
using Tarvik::BatchingTrees;
using Graphics = Tarvik::SettingsProfile::Graphics;

// Finds the content from the running executable through /proc/self/exe, so the tests may be
// started from any working directory but need Linux. The content folder sits beside the program's
// own folder: build/bin/tests gives build/content. With the error code passed, a failed read
// doesn't throw; it yields an empty path and so the relative path "content".
std::filesystem::path BuiltContent() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return program.parent_path().parent_path() / "content";
}

// The load error is dropped here; a failed load shows up as a null model, which callers assert on
// before using it.
std::shared_ptr<Engine::Model> BakedModel(const std::string& name) {
    std::string error;
    return Engine::Model::Load(BuiltContent() / "Models/Tracks/Vegetation" / name, error);
}

// The rows pin a step and an upper limit for each level. Level 2 steps by 3 and stays below count
// - 2, so of 10 positions index 9 is left out although it is a multiple of 3. Level 3 steps by 2
// below count - 1. Levels 0 and 1 keep nothing, and level 4 keeps everything.
TEST(GrassThinning, KeepsEveryThirdSecondOrAllByEffectsLevel) {
    struct Row {
        int count, level;
        std::vector<int> kept;
    };
    const Row rows[] = {
        {10, 0, {}},
        {10, 1, {}},
        {10, 2, {0, 3, 6}},
        {10, 3, {0, 2, 4, 6, 8}},
        {10, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {3, 2, {0}},  // below count - 2
        {2, 2, {}},
        {1, 3, {}},  // below count - 1
        {0, 4, {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(BatchingGrass::KeptIndices(r.count, r.level), r.kept) << r.count << " at " << r.level;
}

// A key is the coordinate divided by the cell size, with ties going to the even neighbour: 150 /
// 300 = 0.5 gives 0, 450 / 300 = 1.5 gives 2 and 750 / 300 = 2.5 gives 2 again. Rounding halves
// away from zero would give 1, 2 and 3 and move border grass into other cells.
TEST(GrassCells, KeysRoundHalvesToEven) {
    struct Row {
        float x;
        int key;
    };
    for (const Row r : {Row{150, 0}, Row{450, 2}, Row{451, 2}, Row{-150, 0}, Row{449, 1}, Row{750, 2},
                        Row{-450, -2}, Row{-451, -2}}) {
        // The same value is tried on x and then on z, which fill the two halves of the key. The
        // height of 7 must not matter.
        EXPECT_EQ(BatchingGrass::CellKey({r.x, 7, 0}, 300).first, r.key) << r.x;
        EXPECT_EQ(BatchingGrass::CellKey({0, 7, r.x}, 300).second, r.key) << r.x;
    }
}

// The list closes with the remainder even when that is zero, so 1023 trees give a full batch and
// an empty one, and no trees still give one empty batch. 2050 is 2 * 1023 + 4.
TEST(TreeBatches, HoldAtMost1023AndEndWithTheRest) {
    EXPECT_EQ(BatchingTrees::BatchSizes(0), (std::vector<int>{0}));
    EXPECT_EQ(BatchingTrees::BatchSizes(1), (std::vector<int>{1}));
    EXPECT_EQ(BatchingTrees::BatchSizes(1023), (std::vector<int>{1023, 0}));
    EXPECT_EQ(BatchingTrees::BatchSizes(1024), (std::vector<int>{1023, 1}));
    EXPECT_EQ(BatchingTrees::BatchSizes(2050), (std::vector<int>{1023, 1023, 4}));
}

class VegetationTest : public Testing::SettingsTest {
protected:
    // No renderer runs: what the components queue in a frame stays queued for the test to read.
    void SetUp() override {
        SettingsTest::SetUp();
        Tarvik::SettingsProfile::Init();
        grassModel_ = BakedModel("Grass.glb");
        ASSERT_TRUE(grassModel_) << "the baked grass model";
        // The queue is shared by the whole program, so it is emptied before and after each test to
        // keep one test's draws out of the next.
        Engine::Instanced::ClearQueue();
    }
    void TearDown() override {
        Engine::Instanced::ClearQueue();
        SettingsTest::TearDown();
    }

    static void SetGraphics(int distance, int effects) {
        Graphics::RenderDistance()->SetValue(distance);
        Graphics::Effects()->SetValue(effects);
    }
    // A grass component, not yet enabled, with one kind whose positions are given.
    BatchingGrass& MakeGrass(std::vector<Vector3> positions) {
        Engine::GameObject& o = Engine::GameObject::Create("Grass");
        // Kept inactive until the test activates it: cells are built on enabling, so GrassList has
        // to be filled first.
        o.SetActive(false);
        auto& grass = o.AddComponent<BatchingGrass>();
        BatchingGrass::GrassData kind;
        kind.Mesh = grassModel_;
        kind.GrassColor = {0.5f, 0.8f, 0.3f, 1};
        kind.MinGrassSize = 0.5f;
        kind.MaxGrassSize = 2;
        kind.Positions = std::move(positions);
        grass.GrassList.push_back(kind);
        return grass;
    }
    static Engine::Camera& CameraAt(Vector3 p) {
        Engine::GameObject& o = Engine::GameObject::Create("Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition(p);
        return o.AddComponent<Engine::Camera>();
    }
    // The instance counts of the indirect draws queued in one frame, in queue order.
    static std::vector<std::uint32_t> DrawnCounts() {
        // Emptied first, so that the counts belong to the single frame run next.
        Engine::Instanced::ClearQueue();
        RunFrames(1);
        std::vector<std::uint32_t> counts;
        for (const auto& d : Engine::Instanced::Queued()) {
            if (!d.Indirect())
                continue;
            std::uint32_t n = 0;
            // The arguments are raw bytes holding 32-bit values: the index count first, the
            // instance count second, hence the offset of 4.
            std::memcpy(&n, d.arguments->Data().data() + 4, 4);
            counts.push_back(n);
        }
        return counts;
    }
    // Points along x at a fixed height and depth. Line(10, 0, 1) covers x 0 to 9, all inside cell
    // 0, so one kind gives a single draw.
    static std::vector<Vector3> Line(int n, float x0, float step) {
        std::vector<Vector3> points;
        for (int i = 0; i < n; ++i)
            points.push_back({x0 + step * static_cast<float>(i), 2, 10});
        return points;
    }

    std::shared_ptr<Engine::Model> grassModel_;
};

TEST_F(VegetationTest, CellsHoldEachKindsPositionsWithSizesAndDrawNearTheCamera) {
    // Effects level 4 thins nothing, so the counts below equal the positions given.
    SetGraphics(4, 4);
    CameraAt({0, 3, 0});
    // Three positions in cell 0, two in cell 1 (x 300 +- 150); a second kind shares cell 1.
    BatchingGrass& grass = MakeGrass({{10, 1, 10}, {-140, 1, 0}, {149, 1, 0}, {151, 5, 0}, {300, 5, 40}});
    // Copied from the first kind to share its mesh, colour and size range; only the positions
    // differ. x 320 rounds to cell 1.
    BatchingGrass::GrassData second = grass.GrassList[0];
    second.Positions = {{320, 6, 0}};
    grass.GrassList.push_back(second);
    grass.GetGameObject().SetActive(true);

    ASSERT_EQ(grass.Cells.size(), 2u);
    const BatchingGrass::GrassCell& first = grass.Cells[0];
    EXPECT_EQ(first.Bounds.center, (Vector3{0, 1, 0}))
        << "centred on the key, at the first position's height";
    EXPECT_EQ(first.Bounds.Size(), (Vector3{300, 300, 300}));
    // The height of 5 comes from {151, 5, 0}, the first position to fall into this cell.
    EXPECT_EQ(grass.Cells[1].Bounds.center, (Vector3{300, 5, 0}));
    ASSERT_EQ(first.Buffers.size(), 1u);
    ASSERT_EQ(grass.Cells[1].Buffers.size(), 2u);

    const BatchingGrass::GrassBuffer& buffer = first.Buffers.at(0);
    EXPECT_TRUE(buffer.Positions.empty()) << "emptied once uploaded";
    EXPECT_EQ(buffer.args[0], grassModel_->Meshes().front()->Triangles(0).size());
    EXPECT_EQ(buffer.args[1], 3u);
    ASSERT_TRUE(buffer.positionBuffer);
    EXPECT_EQ(buffer.positionBuffer->Count(), 3);
    // Each instance takes four floats, the position and then the size, so three instances fill 48
    // bytes. Floats 4 to 6 are the second position, and float i * 4 + 3 is the size of instance i.
    EXPECT_EQ(buffer.positionBuffer->Stride(), 16);
    std::vector<float> values(12);
    std::memcpy(values.data(), buffer.positionBuffer->Data().data(), 48);
    EXPECT_EQ((Vector3{values[4], values[5], values[6]}), (Vector3{-140, 1, 0}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(values[static_cast<size_t>(i * 4 + 3)], 0.5f);
        EXPECT_LE(values[static_cast<size_t>(i * 4 + 3)], 2.0f);
    }
    EXPECT_EQ(buffer.Material->GetBuffer("positionBuffer"), buffer.positionBuffer);
    EXPECT_EQ(buffer.Material->RenderQueue(), 2900);
    EXPECT_EQ(buffer.Material->GetColor("_Color"), (Engine::Color{0.5f, 0.8f, 0.3f, 1}));
    EXPECT_EQ(buffer.Material->GetFloat("_WindSpeed"), 50);

    // Cell 0 draws its 3, then cell 1 draws 2 of the first kind and 1 of the second. Cell 1's
    // centre is about 300 m from the camera, within the 600 m reach of distance level 4.
    EXPECT_EQ(DrawnCounts(), (std::vector<std::uint32_t>{3, 2, 1})) << "one draw per kind and cell in range";

    // Disabled: every buffer is released and nothing is drawn.
    const auto uploaded = buffer.positionBuffer;
    grass.GetGameObject().SetActive(false);
    EXPECT_FALSE(uploaded->IsValid());
    EXPECT_TRUE(DrawnCounts().empty());
}

TEST_F(VegetationTest, EffectsThinAndRebuildWhileDistanceOnlySetsTheReach) {
    SetGraphics(4, 4);
    CameraAt({0, 3, 0});
    BatchingGrass& grass = MakeGrass(Line(10, 0, 1));
    grass.GetGameObject().SetActive(true);
    EXPECT_EQ(DrawnCounts(), (std::vector<std::uint32_t>{10}));

    // Setting the value is enough: the component rebuilds its cells without being switched off and
    // on.
    Graphics::Effects()->SetValue(2);
    EXPECT_EQ(DrawnCounts(), (std::vector<std::uint32_t>{3})) << "0, 3, 6";
    Graphics::Effects()->SetValue(3);
    EXPECT_EQ(DrawnCounts(), (std::vector<std::uint32_t>{5}));
    Graphics::Effects()->SetValue(1);
    EXPECT_TRUE(grass.Cells.empty());
    EXPECT_TRUE(DrawnCounts().empty());
    // Back to full grass, so that cell 0 exists again for the distance checks below.
    Graphics::Effects()->SetValue(4);

    // Render distance 0 draws nothing; 1 reaches one cell size from the camera's ground point.
    Graphics::RenderDistance()->SetValue(0);
    EXPECT_EQ(grass.ViewDistanceSqr, 0);
    EXPECT_TRUE(DrawnCounts().empty());
    // Distance 0 only stops the drawing. The cells stay built, and this handle is kept to show
    // that raising the distance reuses them.
    const auto built = grass.Cells.at(0).Buffers.at(0).positionBuffer;
    Graphics::RenderDistance()->SetValue(1);
    EXPECT_EQ(grass.ViewDistanceSqr, 300.0f * 300.0f);
    EXPECT_EQ(grass.Cells.at(0).Buffers.at(0).positionBuffer, built) << "built already: not built again";
    EXPECT_EQ(DrawnCounts().size(), 1u);
    const auto fadeOfBuilt = [&] {
        return grass.Cells.at(0).Buffers.at(0).Material->GetFloat("_FadeDistance");
    };
    float fade = fadeOfBuilt();
    // The reach is a multiple of the 300 m cell size, stored squared: level 2 gives 390 m, level 3
    // 480 m and level 4 600 m.
    for (const auto& [level, reach] : {std::pair{2, 1.3f}, std::pair{3, 1.6f}, std::pair{4, 2.0f}}) {
        Graphics::RenderDistance()->SetValue(level);
        EXPECT_FLOAT_EQ(grass.ViewDistanceSqr, reach * 300 * reach * 300) << level;
        // The tufts shrink away visibly further at each level, on the cells already built.
        EXPECT_GT(fadeOfBuilt(), fade + 40) << level;
        fade = fadeOfBuilt();
    }
    // The handler is called directly with a level outside 0 to 4, and the 600 m from level 4 must
    // remain.
    grass.OnChangeDistance(7);
    EXPECT_FLOAT_EQ(grass.ViewDistanceSqr, 600.0f * 600.0f) << "any other level leaves it";
}

TEST_F(VegetationTest, DistanceLeavingZeroInARaceBuildsTheCells) {
    // Enabled at distance 0, the component builds nothing, unlike one whose distance drops to 0
    // after building. The first change away from 0 therefore has to build the cells itself.
    SetGraphics(0, 4);
    CameraAt({0, 3, 0});
    BatchingGrass& grass = MakeGrass(Line(6, 0, 1));
    grass.GetGameObject().SetActive(true);
    EXPECT_TRUE(grass.Cells.empty());
    EXPECT_TRUE(DrawnCounts().empty());

    Graphics::RenderDistance()->SetValue(4);
    EXPECT_EQ(grass.Cells.size(), 1u);
    EXPECT_EQ(DrawnCounts(), (std::vector<std::uint32_t>{6})) << "grass appears without another change";
}

TEST_F(VegetationTest, ReachIgnoresTheCameraHeightButNotTheCellCentres) {
    SetGraphics(1, 4);  // 300 m
    Engine::Camera& camera = CameraAt({0, 5000, 0});
    // Cell 0 low, cell 1 (x 300) lies 290 m away, cell 2 high above the ground.
    BatchingGrass& grass = MakeGrass({{0, 0, 0}, {290, 0, 0}, {0, 400, 600}});
    grass.GetGameObject().SetActive(true);
    ASSERT_EQ(grass.Cells.size(), 3u);
    // Distance runs from the camera's ground point to a cell's centre. Cell 0 is 0 m away, while
    // cell 1's centre at x 300 lies exactly at the reach, and the single draw shows that the limit
    // itself is excluded.
    EXPECT_EQ(DrawnCounts().size(), 1u) << "the camera 5 km up still sees the cell below it";

    // Cells 0 and 1 are out of reach from here as well, at 450 m and about 541 m.
    camera.GetTransform().SetPosition({0, 400, 450});
    // Cell 2's centre (0, 400, 600) is 150 m away at the camera's height, but its height counts against a
    // camera taken to the ground: 427 m.
    EXPECT_TRUE(DrawnCounts().empty());
    camera.GetTransform().SetPosition({0, 0, 150});
    EXPECT_EQ(DrawnCounts().size(), 1u) << "cell 0 only: cell 1 lies 335 m away";
}

TEST_F(VegetationTest, TreesDrawEachPartInBatchesWithItsColour) {
    const auto model = BakedModel("Conifer.glb");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->Meshes().front()->SubMeshCount(), 2) << "trunk and crown";
    Engine::GameObject& o = Engine::GameObject::Create("Trees");
    o.SetActive(false);
    auto& trees = o.AddComponent<BatchingTrees>();
    BatchingTrees::TreeData kind;
    kind.Mesh = model;
    kind.Materials = {std::make_shared<Engine::Material>(), std::make_shared<Engine::Material>()};
    kind.MaterialColors = {{0.4f, 0.3f, 0.2f, 1}, {0.1f, 0.5f, 0.1f, 1}};
    // One tree more than a batch holds, so each part needs a batch of 1023 and a second of 1.
    for (int i = 0; i < 1024; ++i)
        kind.Transforms.push_back({{static_cast<float>(i), 0, 5}, 90, 2});
    trees.ObjectsList.push_back(kind);
    BatchingTrees::TreeData bare;  // no mesh: skipped
    bare.Transforms.push_back({});
    trees.ObjectsList.push_back(bare);
    o.SetActive(true);
    ASSERT_EQ(trees.ObjectsList[0].Matrices.size(), 2u);

    Engine::Instanced::ClearQueue();
    RunFrames(1);
    const auto& queued = Engine::Instanced::Queued();
    ASSERT_EQ(queued.size(), 4u) << "two parts of two batches";
    const int baseColor = Engine::Shader::PropertyToID("_BaseColor");
    for (size_t i = 0; i < 4; ++i) {
        // The queue runs part by part, each with its batches in order: i / 2 is the part and i % 2
        // the batch.
        EXPECT_EQ(queued[i].subMesh, static_cast<int>(i / 2));
        EXPECT_EQ(queued[i].matrices.size(), i % 2 == 0 ? 1023u : 1u);
        EXPECT_EQ(queued[i].material, kind.Materials[i / 2]);
        // The colour travels in the draw's property block, while the material stays the very
        // object that was given.
        EXPECT_EQ(queued[i].block.FindColor(baseColor), kind.MaterialColors[i / 2]);
        EXPECT_EQ(queued[i].shadows, Engine::ShadowCastingMode::Off);
        EXPECT_FALSE(queued[i].receiveShadows);
    }
    // The last tree: at x 1023, turned 90 degrees about up (+z to +x) and twice as large.
    const Engine::Matrix4x4& m = queued[1].matrices[0];
    const Vector3 tip = m.MultiplyPoint({0, 0, 1});
    EXPECT_NEAR(tip.x, 1025, 1e-3);
    EXPECT_NEAR(tip.y, 0, 1e-3);
    EXPECT_NEAR(tip.z, 5, 1e-3);
}

}  // namespace
