/*
 * Checks how materials store shader properties, how renderers override or clone them, how material
 * files load and how textures shrink into mip levels. Colours, floats and textures are written
 * under a property name or its ID, then read back through the material, a property block or a
 * renderer. Most tests build their materials in code, while the file test writes JSON into the
 * temporary folder and loads it through the asset cache's content root.
 */
#include "engine/assets/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

#include <fmt/format.h>

#include <fstream>

using namespace Engine;

namespace {

class MaterialTest : public Testing::RenderTest {};

TEST_F(MaterialTest, PropertyBlocksAreCopiedAndOwnMaterialsLeaveTheSharedOnesAlone) {
    auto paint = std::make_shared<Material>(ShaderKind::CarPaint);
    paint->SetColor("_BaseColor", {0.1f, 0.2f, 0.3f, 1});
    MeshRenderer& a = AddBox("a", {});
    MeshRenderer& b = AddBox("b", {});
    a.SetSharedMaterials({paint});
    b.SetSharedMaterials({paint});

    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", {1, 0, 0, 1});
    // Set by ID here and read by name below, so both routes must reach the same property.
    block.SetFloat(Shader::PropertyToID("_SmoothnessLayer_3"), 0.9f);
    a.SetPropertyBlock(block);
    block.SetColor("_BaseColor", {0, 1, 0, 1});  // changes nothing until set again
    MaterialPropertyBlock read;
    a.GetPropertyBlock(read);
    // Still red although the local block is green by now: the renderer holds a copy, not a
    // reference.
    EXPECT_EQ(read.GetColor("_BaseColor"), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(read.GetFloat("_SmoothnessLayer_3"), 0.9f);
    EXPECT_FALSE(b.HasPropertyBlock());
    // Setting an empty block counts as removing it, so HasPropertyBlock turns false instead of
    // reporting a block without entries.
    a.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(a.HasPropertyBlock());

    const auto own = a.GetMaterial();
    // Fatal on purpose: if both were one object, the write below would recolour the shared paint
    // and every later check would mislead.
    ASSERT_NE(own, paint);
    own->SetColor("_BaseColor", {0, 0, 1, 1});
    EXPECT_EQ(paint->GetColor("_BaseColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(b.SharedMaterial(), paint);
    EXPECT_EQ(a.GetMaterial(), own);  // made once
    EXPECT_EQ(own->Shader(), ShaderKind::CarPaint);
}

TEST_F(MaterialTest, UnsetDecalLayersAndPropertiesUseTheShaderDefaults) {
    const Material paint(ShaderKind::CarPaint);
    for (int layer = 0; layer < Shader::DecalLayers; ++layer) {
        EXPECT_EQ(paint.GetTexture(fmt::format("_TextureLayer_{0}", layer)), nullptr);
        EXPECT_EQ(paint.GetColor(fmt::format("_ColorLayer_{0}", layer)), Color::White());
    }
    EXPECT_EQ(paint.GetColor("_BaseColor"), Color::White());
    EXPECT_EQ(paint.GetColor("_EmissionColor"), Color::Black());
    EXPECT_FLOAT_EQ(paint.GetFloat("_BrakeEmissionForce"), 0);
    EXPECT_EQ(Shader::PropertyToID("_Metallic"), Shader::PropertyToID("_Metallic"));
    EXPECT_NE(Shader::PropertyToID("_Metallic"), Shader::PropertyToID("_MetallicLayer_0"));
    // IDs translate back to the exact name they were made from.
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_ColorLayer_4")), "_ColorLayer_4");
}

TEST_F(MaterialTest, MaterialFilesNameTheirShader) {
    Assets::SetContentRoot(TempDir());
    std::ofstream(TempDir() / "Paint.asset") << R"({"type": "Material", "Shader": "CarPaint",
        "Colors": [{"Name": "_BaseColor", "Value": [0.5, 0.25, 0, 1]}],
        "Floats": [{"Name": "_Smoothness", "Value": 0.8}]})";
    std::ofstream(TempDir() / "Wrong.asset") << R"({"type": "Material", "Shader": "Chrome"})";
    std::string error;
    const auto paint = Assets::Load<Material>("Paint.asset", &error);
    ASSERT_TRUE(paint) << error;
    EXPECT_EQ(paint->Shader(), ShaderKind::CarPaint);
    // 0.5 and 0.25 are exact in binary, so colours compare exactly; 0.8 is not, hence the float
    // tolerance below.
    EXPECT_EQ(paint->GetColor("_BaseColor"), (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_FLOAT_EQ(paint->GetFloat("_Smoothness"), 0.8f);
    LogCapture log;
    EXPECT_EQ(Assets::Load<Material>("Wrong.asset", &error), nullptr);
    // The message has to carry both the file and the shader name it could not match.
    EXPECT_NE(error.find("Wrong.asset"), std::string::npos) << error;
    EXPECT_NE(error.find("Chrome"), std::string::npos) << error;
}

TEST_F(MaterialTest, MipChainsHalveDownToOnePixelAndAverage) {
    Texture2D texture(4, 2);
    texture.SetPixel(0, 0, {1, 1, 1, 1});
    for (int x = 0; x < 4; ++x) {
        texture.SetPixel(x, 0, x < 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
        texture.SetPixel(x, 1, x < 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    }
    const auto chain = texture.MipChain();
    // 4 x 2, 2 x 1, 1 x 1: the full size counts as level 0, and a side already at 1 stays there.
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[1].width, 2);
    EXPECT_EQ(chain[1].height, 1);
    EXPECT_EQ(chain[2].width, 1);
    EXPECT_EQ(chain[2].height, 1);
    // Four bytes a pixel: byte 0 is the first pixel's red, byte 6 the second pixel's blue.
    EXPECT_EQ(chain[1].pixels[0], 255);  // left half red
    EXPECT_EQ(chain[1].pixels[6], 255);  // right half blue
    // (255 + 0) / 2 = 127.5, rounded up.
    EXPECT_EQ(chain[2].pixels[0], 128);  // red and blue mixed
    EXPECT_EQ(chain[2].pixels[2], 128);
}

}  // namespace
