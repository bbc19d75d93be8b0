// Decal lettering: drawn from the font the right way round on the flanks and on the bonnet, since the side
// half and the plan half of a decal picture map onto the car differently; and the shipped decals carry it.

#include "engine/render/Texture.h"
#include "tests/tools/bake/BakeFixture.h"
#include "tools/bake/Source.h"

#include <fstream>

using namespace Engine;

namespace {

class BakedDecalsTest : public Testing::RuntimeTest {
protected:
    // Bakes one decal from a layer written here, and loads its picture.
    std::shared_ptr<Texture2D> BakeOne(const std::string& layer) {
        std::filesystem::create_directories(TempDir() / "src");
        std::ofstream(TempDir() / "src" / "Decals.json")
            << R"({"decals": {"Decal_Test": {"layers": [)" << layer << "]}}}";
        Bake::BakeAll((TempDir() / "src").string(), (TempDir() / "out").string(), {"decals"});
        std::string error;
        auto picture = Texture2D::Load(TempDir() / "out" / "Textures" / "Decals" / "Decal_Test.png", error);
        EXPECT_TRUE(picture) << error;
        return picture;
    }
    // The middle of the covered pixels of a box of the picture (u, v from the top left, as the baker draws
    // it), and how many.
    struct Ink {
        float u = 0, v = 0;
        int count = 0;
    };
    static Ink InkIn(const Texture2D& t, float u0, float v0, float u1, float v1) {
        Ink ink;
        double su = 0, sv = 0;
        for (int y = static_cast<int>(v0 * t.Height()); y < static_cast<int>(v1 * t.Height()); ++y) {
            for (int x = static_cast<int>(u0 * t.Width()); x < static_cast<int>(u1 * t.Width()); ++x) {
                if (t.GetPixel(x, t.Height() - 1 - y).a > 0.5f) {  // rows kept from the bottom up
                    su += (x + 0.5) / t.Width();
                    sv += (y + 0.5) / t.Height();
                    ++ink.count;
                }
            }
        }
        if (ink.count > 0) {
            ink.u = static_cast<float>(su / ink.count);
            ink.v = static_cast<float>(sv / ink.count);
        }
        return ink;
    }
};

TEST_F(BakedDecalsTest, AnLReadsTheRightWayRoundOnTheFlanksAndOnTheBonnet) {
    // An "L": its stem on the left, its foot at the bottom. On a flank the picture's u runs with the letters
    // and v down them; from above u runs with the letters and v runs towards the rear, down the letters.
    struct Case {
        const char* on;
        float a, b;            // where the letter is centred
        float u0, v0, u1, v1;  // the letter's box in the picture
    };
    // Side half: u = 0.5 + a / 5.2, v = 1 - (b - 0.1) / 2; plan half: u = 0.5 + a / 2.6, v = 0.25 - b / 10.4.
    for (const Case& c : {Case{"side", 0.0f, 0.6f, 0.45f, 0.62f, 0.55f, 0.85f},
                          Case{"top", 0.0f, 1.5f, 0.4f, 0.06f, 0.6f, 0.16f}}) {
        SCOPED_TRACE(c.on);
        const auto picture =
            BakeOne(std::string(R"({"kind": "text", "text": "L", "on": ")") + c.on + R"(", "at": [)" +
                    std::to_string(c.a) + ", " + std::to_string(c.b) + R"(], "height": 0.3})");
        ASSERT_TRUE(picture);
        const Ink all = InkIn(*picture, 0, 0, 1, 1);
        const Ink box = InkIn(*picture, c.u0, c.v0, c.u1, c.v1);
        ASSERT_GT(all.count, 40);
        EXPECT_EQ(box.count, all.count) << "the letter lies where it was placed, on its own half";
        // The stem's column holds the most ink: left of the letter's middle. The foot's row: below it.
        const float mu = all.u, mv = all.v;
        const Ink left = InkIn(*picture, 0, 0, mu, 1), right = InkIn(*picture, mu, 0, 1, 1);
        const Ink top = InkIn(*picture, 0, 0, 1, mv), bottom = InkIn(*picture, 0, mv, 1, 1);
        EXPECT_GT(left.count, right.count) << "not mirrored";
        EXPECT_GT(bottom.count, top.count) << "not upside down";
    }
}

TEST_F(BakedDecalsTest, AFaceThatIsNotThereEndsTheBakeNamingTheKey) {
    try {
        BakeOne(
            R"({"kind": "text", "text": "VOLTANE", "at": [0, 0.5], "height": 0.1, "font": "Inter-Wide"})");
        FAIL() << "baked lettering without its face";
    } catch (const Bake::BakeError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Decals.json: decals.Decal_Test.layers[0].font: no face Inter-Wide in the decal fonts");
    }
}

TEST_F(BakedDecalsTest, TheShippedSponsorDecalsCarryLetteringOnTheDoors) {
    std::string error;
    // Decal_Body_1: a name ahead of the rear wheel, on the side half of the picture.
    const auto body =
        Texture2D::Load(Testing::BakedContent() / "Textures" / "Decals" / "Decal_Body_1.png", error);
    ASSERT_TRUE(body) << error;
    auto u = [](float z) { return 0.5f + z / 5.2f; };
    auto v = [](float y) { return 1 - (y - 0.1f) / 2; };
    EXPECT_GT(InkIn(*body, u(-1.5f), v(0.62f), u(-0.45f), v(0.42f)).count, 300);
    // Decal_Body_2: a name on the bonnet, between its two stripes.
    const auto second =
        Texture2D::Load(Testing::BakedContent() / "Textures" / "Decals" / "Decal_Body_2.png", error);
    ASSERT_TRUE(second) << error;
    EXPECT_GT(InkIn(*second, 0.42f, 0.25f - 1.7f / 10.4f, 0.58f, 0.25f - 1.5f / 10.4f).count, 150);
    const auto blank =
        Texture2D::Load(Testing::BakedContent() / "Textures" / "Decals" / "Decal_Blank.png", error);
    ASSERT_TRUE(blank) << error;
    EXPECT_EQ(InkIn(*blank, 0, 0, 1, 1).count, 0);
}

}  // namespace
