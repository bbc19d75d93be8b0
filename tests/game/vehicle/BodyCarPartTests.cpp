/*
 * Paints a kit of two boxes through SetColor and reads the result back from each renderer's
 * property block. The fixture rebuilds the kit for each test and hands both renderers to the part,
 * so a test can destroy one without touching the next. The last test needs no scene, since the
 * layer names and the highlight shade are static functions of their arguments.
 */
#include "game/vehicle/BodyCarPart.h"

#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MeshRenderer;
using Tarvik::BodyCarPart;
using Tarvik::ColorData;
using Tarvik::HSVColor;

class BodyCarPartPaint : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject& kit = GameObject::Create("Body_Stock");
        part_ = &kit.AddComponent<BodyCarPart>();
        shell_ = &AddBox("Body_LOD0", {0, 0, 0}, Engine::Vector3::One(), &kit.GetTransform());
        mirror_ = &AddBox("Mirror_L", {1, 0, 0}, Engine::Vector3::One(), &kit.GetTransform());
        // The part paints what is in this list, so both boxes must be entered by hand before the
        // first SetColor.
        part_->RendererForChangeColor = {shell_, mirror_};
    }

    BodyCarPart* part_ = nullptr;
    MeshRenderer* shell_ = nullptr;
    MeshRenderer* mirror_ = nullptr;
};

TEST_F(BodyCarPartPaint, WritesColourGlossAndMetallicIntoEveryRenderer) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Gloss and metallic are clamped to 0..1 and NaN becomes 0; gloss is then scaled by 0.9. So
    // gloss 0.5 gives 0.45, gloss 2 stops at 0.9 and gloss -3 gives 0.
    const struct {
        float gloss, metallic, smoothness, metallicOut;
    } cases[] = {
        {1, 1, 0.9f, 1}, {2, -1, 0.9f, 0}, {0.5f, 0.25f, 0.45f, 0.25f}, {-3, 7, 0, 1}, {nan, nan, 0, 0}};
    const HSVColor red(0.0f, 1.0f, 1.0f);
    for (const auto& c : cases) {
        const ColorData paint(red, c.gloss, c.metallic);
        part_->SetColor(paint);
        for (const MeshRenderer* r : {shell_, mirror_}) {
            const auto& block = r->PropertyBlock();
            EXPECT_EQ(block.GetColor("_BaseColor"), red.ToRGB());
            EXPECT_FLOAT_EQ(block.GetFloat("_Smoothness"), c.smoothness) << c.gloss;
            EXPECT_FLOAT_EQ(block.GetFloat("_Metallic"), c.metallicOut) << c.metallic;
        }
        EXPECT_EQ(part_->SelectedColor.C, red);
    }
}

TEST_F(BodyCarPartPaint, SkipsARendererThatIsGoneAndLeavesOtherPropertiesAlone) {
    part_->PropertyBlock.SetFloat("_BrakeEmissionForce", 2.0f);  // the lamps write into the same block
    // The list still has an entry for the destroyed mirror, which SetColor has to pass over and
    // still paint the shell.
    Engine::DestroyImmediate(&mirror_->GetGameObject());
    const HSVColor blue(0.66f, 1.0f, 0.5f);
    part_->SetColor(ColorData(blue, 0.5f, 0.0f));
    EXPECT_EQ(shell_->PropertyBlock().GetColor("_BaseColor"), blue.ToRGB());
    EXPECT_FLOAT_EQ(shell_->PropertyBlock().GetFloat("_BrakeEmissionForce"), 2.0f);
}

TEST(BodyCarPartNames, LayerPropertiesAndHighlightShade) {
    EXPECT_EQ(BodyCarPart::TextureLayerName(0), "_TextureLayer_0");
    EXPECT_EQ(BodyCarPart::ColorLayerName(3), "_ColorLayer_3");
    EXPECT_EQ(BodyCarPart::SmoothnessLayerName(4), "_SmoothnessLayer_4");
    EXPECT_EQ(BodyCarPart::MetallicLayerName(2), "_MetallicLayer_2");
    EXPECT_EQ(BodyCarPart::ColorLayerName(5), "");
    EXPECT_EQ(BodyCarPart::ColorLayerName(-1), "");
    // The flash starts in the contrasting shade: black towards light yellow, white towards dark blue.
    EXPECT_EQ(BodyCarPart::HighlightStart({0.9f, 0.9f, 0.5f, 1}), Color::Black());
    EXPECT_EQ(BodyCarPart::HighlightStart({0, 0, 0.5f, 1}), Color::White());
    // Exactly mid grey counts as a dark colour, so its flash starts white.
    EXPECT_EQ(BodyCarPart::HighlightStart({0.5f, 0.5f, 0.5f, 1}), Color::White());
}

}  // namespace
