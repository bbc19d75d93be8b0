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

TEST_F(BakedDecalsTest, AnLReadsTheRightWayRoundOnBothFlanksAndOnTheBonnet) {
    // An "L": its stem on the left, its foot at the bottom, as a viewer outside the car sees it. The right
    // flank's picture has the nose to the right and the sill at its bottom; the left flank's has the nose to
    // the right too, but its sill at the top and the viewer looking the other way, so its letter stands
    // turned half round. From above u runs with the letters and v towards the rear, down the letters.
    struct Case {
        const char* on;
        float a, b;            // where the letter is centred
        float u0, v0, u1, v1;  // the letter's box in the picture
        bool stemAtLowU, footAtHighV;
    };
    // Right flank: v = 0.75 - (b - 0.1) / 4; left flank: v = 0.75 + (b - 0.1) / 4; plan: v = 0.25 - b / 10.4.
    for (const Case& c : {Case{"side", 0.0f, 0.6f, 0.45f, 0.5f, 0.55f, 0.75f, true, true},
                          Case{"side", 0.0f, 0.6f, 0.45f, 0.75f, 0.55f, 1.0f, false, false},
                          Case{"top", 0.0f, 1.5f, 0.4f, 0.06f, 0.6f, 0.16f, true, true}}) {
        SCOPED_TRACE(std::string(c.on) + " " + std::to_string(c.v0));
        const auto picture =
            BakeOne(std::string(R"({"kind": "text", "text": "L", "on": ")") + c.on + R"(", "at": [)" +
                    std::to_string(c.a) + ", " + std::to_string(c.b) + R"(], "height": 0.3})");
        ASSERT_TRUE(picture);
        const Ink letter = InkIn(*picture, c.u0, c.v0, c.u1, c.v1);
        ASSERT_GT(letter.count, 40);
        const float mu = letter.u, mv = letter.v;
        const Ink left = InkIn(*picture, c.u0, c.v0, mu, c.v1), right = InkIn(*picture, mu, c.v0, c.u1, c.v1);
        const Ink top = InkIn(*picture, c.u0, c.v0, c.u1, mv), bottom = InkIn(*picture, c.u0, mv, c.u1, c.v1);
        EXPECT_EQ(left.count > right.count, c.stemAtLowU) << "not mirrored";
        EXPECT_EQ(bottom.count > top.count, c.footAtHighV) << "not upside down";
    }
}

TEST_F(BakedDecalsTest, TheBonnetNumberReadsFromInFrontOfTheCar) {
    // "70" on the bonnet, cut out of its disc. Seen from in front, the 7 comes first on the viewer's left,
    // which is the car's right (high u), and the tops of the digits lie towards the windscreen (high v). The
    // 0 cuts more of the disc than the 7, and the 7's bar more of the top half than of the bottom.
    const auto picture = BakeOne(R"({"kind": "number", "number": 70, "radius": 0.3})");
    ASSERT_TRUE(picture);
    const float v0 = 0.25f - 1.8f / 10.4f, v1 = 0.25f - 1.2f / 10.4f, vMid = 0.25f - 1.5f / 10.4f;
    const float u0 = 0.5f - 0.3f / 2.6f, u1 = 0.5f + 0.3f / 2.6f;
    const Ink carLeft = InkIn(*picture, u0, v0, 0.5f, v1), carRight = InkIn(*picture, 0.5f, v0, u1, v1);
    EXPECT_LT(carLeft.count, carRight.count) << "the 0 lies on the car's left, read from in front";
    const Ink sevenRear = InkIn(*picture, 0.5f, vMid, u1, v1),
              sevenNose = InkIn(*picture, 0.5f, v0, u1, vMid);
    EXPECT_LT(sevenRear.count, sevenNose.count) << "the 7's bar lies towards the windscreen";
}

TEST_F(BakedDecalsTest, FlamesLickBackFromTheNoseOnBothFlanks) {
    // A shape that is not the same front and back: mirrored pictures would put it on the tail of one side.
    const auto picture = BakeOne(R"({"kind": "flames", "reach": 1.2, "seed": 3})");
    ASSERT_TRUE(picture);
    for (float v0 : {0.5f, 0.75f}) {
        SCOPED_TRACE(v0);
        const Ink front = InkIn(*picture, 0.5f, v0, 1, v0 + 0.25f);
        const Ink rear = InkIn(*picture, 0, v0, 0.5f, v0 + 0.25f);
        EXPECT_GT(front.count, 1000);
        EXPECT_EQ(rear.count, 0);
    }
    EXPECT_EQ(InkIn(*picture, 0, 0, 8.0f / picture->Width(), 8.0f / picture->Height()).count, 0)
        << "the corner kept clear for pieces without decals";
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

TEST_F(BakedDecalsTest, AKindsIconIsDrawnFromADecalThatExists) {
    std::filesystem::create_directories(TempDir() / "src");
    std::ofstream(TempDir() / "src" / "Decals.json")
        << R"({"decals": {"Decal_Test": {}}, "icons": {"Flame": {"decal": "Decal_Flames"}}})";
    try {
        Bake::BakeAll((TempDir() / "src").string(), (TempDir() / "out").string(), {"decals"});
        FAIL() << "baked an icon of a decal that is not there";
    } catch (const Bake::BakeError& e) {
        EXPECT_EQ(std::string(e.what()), "Decals.json: icons.Flame.decal: no decal Decal_Flames");
    }
}

TEST_F(BakedDecalsTest, TheShippedSponsorDecalsCarryLetteringOnTheDoors) {
    std::string error;
    // Decal_Body_1: a name between the rear wheel and the number, in both flank pictures.
    const auto body =
        Texture2D::Load(Testing::BakedContent() / "Textures" / "Decals" / "Decal_Body_1.png", error);
    ASSERT_TRUE(body) << error;
    auto u = [](float z) { return 0.5f + z / 5.2f; };
    auto right = [](float y) { return 0.75f - (y - 0.1f) / 4; };
    auto left = [](float y) { return 0.75f + (y - 0.1f) / 4; };
    EXPECT_GT(InkIn(*body, u(-1.0f), right(0.6f), u(-0.2f), right(0.4f)).count, 300);
    EXPECT_GT(InkIn(*body, u(-1.0f), left(0.4f), u(-0.2f), left(0.6f)).count, 300);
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
