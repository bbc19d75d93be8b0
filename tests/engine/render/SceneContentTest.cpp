// The renderer's components and materials as scene files write them.

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderFixture.h"

#include <fstream>

using namespace Engine;

namespace {

// Writes a material and a scene to a temporary folder, loads the scene the way a game would, and
// checks that the values arrive in the live components. It covers plain numbers, enumerations
// given as integers, and references by asset path and by object name.
class SceneContentTest : public Testing::RenderTest {};

TEST_F(SceneContentTest, ComponentsReadTheirFieldsFromSceneFiles) {
    // Comes before the load because both the scene's name and the material path inside it are
    // relative to this root.
    Assets::SetContentRoot(TempDir());
    SceneFiles::Register();
    std::filesystem::create_directories(TempDir() / "Materials");
    // The temporary stream closes at the end of its statement, as does the next one, so both files
    // are complete before loading begins.
    std::ofstream(TempDir() / "Materials" / "Kerb.asset") << R"({"type": "Material", "Shader": "Standard",
        "Colors": [{"Name": "_BaseColor", "Value": [0.9, 0.1, 0.1, 1]}]})";
    std::ofstream(TempDir() / "Track.scene") << R"({"objects": [
        {"name": "Sky", "components": [{"type": "Environment", "Look": {"HazeDensity": 0.004, "SkyZenith": [0.1, 0.3, 0.7]}}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "Intensity": 1.2, "Shadows": 1}]},
        {"name": "Lamp", "components": [{"type": "Light", "Type": 1, "Range": 12}]},
        {"name": "Player 1", "components": [{"type": "Camera", "FieldOfView": 70, "FarClipPlane": 800,
                                              "Rect": {"x": 0, "y": 0.5, "width": 1, "height": 0.5}}]},
        {"name": "Kerb", "components": [
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "Materials": ["Materials/Kerb.asset"], "ShadowCastingMode": 2},
            {"type": "LODGroup", "Size": 4, "LODs": [{"ScreenRelativeTransitionHeight": 0.2, "Renderers": ["Kerb"]}]}]}
    ]})";
    auto load = SceneManager::LoadScene("Track.scene");
    // The load is only requested above; its result is checked once a frame has run.
    RunFrames(1);
    ASSERT_TRUE(load.Succeeded()) << load.Error();

    EXPECT_FLOAT_EQ(RenderSettings::Look().hazeDensity, 0.004f);
    // The file gives three numbers, and the alpha is filled in as 1.
    EXPECT_EQ(RenderSettings::Look().skyZenith, (Color{0.1f, 0.3f, 0.7f, 1}));
    Light* sun = Light::Sun();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->GetGameObject().Name(), "Sun");
    EXPECT_EQ(sun->Shadows(), LightShadows::Hard);
    EXPECT_FLOAT_EQ(sun->Intensity(), 1.2f);
    EXPECT_EQ(Light::AllLights().back()->Type(), LightType::Point);
    Camera* camera = Camera::AllCameras().at(0);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 70);
    // Half of 720 is 360, for both the lower edge and the height.
    EXPECT_EQ(camera->PixelRect(), (PixelRect{0, 360, 1280, 360}));
    GameObject* kerb = FindGameObject("Kerb");
    ASSERT_NE(kerb, nullptr);
    auto* renderer = kerb->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->ShadowCasting(), ShadowCastingMode::ShadowsOnly);
    ASSERT_EQ(renderer->SharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->SharedMaterial()->GetColor("_BaseColor"), (Color{0.9f, 0.1f, 0.1f, 1}));
    const auto& lods = kerb->GetComponent<LODGroup>()->GetLODs();
    ASSERT_EQ(lods.size(), 1u);
    // The level names an object, "Kerb", and that resolves to the renderer on it.
    EXPECT_EQ(lods[0].renderers.at(0).Get(), renderer);
}

}  // namespace
