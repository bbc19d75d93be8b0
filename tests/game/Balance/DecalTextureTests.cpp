/*
 * Checks when a decal's picture is read from disk, shared between requests and let go. A file
 * loader made for the test counts the reads, and each load is driven to its end by running frames.
 * A decal refers to its picture only weakly, so the tests decide by their own pointers how long it
 * stays alive.
 */
#include "engine/render/Texture.h"
#include "game/Balance/PartDescriptions.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tarvik::DecalDescription;
using Tarvik::TextureAssetRef;
using Texture = std::shared_ptr<Engine::Texture2D>;

class DecalTextureTest : public Testing::BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        // The content folder has to be the test's own before the file is put into it. The counter
        // is static and would otherwise carry over from the test before.
        UseOwnContent();
        reads_ = 0;
        // A picture kind of this test's own, so that the reads can be counted.
        Engine::Assets::AddFileLoader(".swatch", [](const std::filesystem::path&, std::string&) {
            ++reads_;
            return std::static_pointer_cast<Engine::Asset>(Engine::Texture2D::Solid(Engine::Color::White()));
        });
        Put("Textures/Decals/Flame.swatch", "flame");
    }

    // Runs at most ten frames, so a load that never ends fails instead of hanging. An operation
    // that is already done costs no frame.
    static Texture Finish(const Engine::Operation<Texture>& op) {
        for (int i = 0; i < 10 && !op.IsDone(); ++i) {
            RunFrames(1);
        }
        EXPECT_TRUE(op.Succeeded());
        return op.Result();
    }

    static inline int reads_ = 0;
};

TEST_F(DecalTextureTest, RequestsShareOneLoadAndAReleasedPictureIsReadAgainOnlyWhenNothingShowsIt) {
    auto decal = std::make_shared<DecalDescription>();
    decal->DecalID = 7;
    decal->DecalTexture = TextureAssetRef("Textures/Decals/Flame.swatch");
    EXPECT_FALSE(decal->IsLoaded());

    // Declared outside the block so that it outlives the three operations. They hold the picture
    // too, and only once they are gone does the reset below drop the last reference.
    Texture shown;
    {
        const auto first = decal->LoadTexture();
        const auto second = decal->LoadTexture();  // while the first runs
        shown = Finish(first);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(Finish(second), shown);
        EXPECT_EQ(reads_, 1);
        EXPECT_TRUE(decal->IsLoaded());
        EXPECT_EQ(decal->LoadedTexture.lock(), shown);

        // Released while a body still shows it: the next request takes the live picture without a read.
        decal->UnloadTexture();
        EXPECT_FALSE(decal->IsLoaded());
        const auto again = decal->LoadTexture();
        EXPECT_TRUE(again.IsDone());
        EXPECT_EQ(again.Result(), shown);
    }

    // Once nothing holds it any more, it is read again.
    shown.reset();
    Texture reloaded = Finish(decal->LoadTexture());
    EXPECT_NE(reloaded, nullptr);
    EXPECT_EQ(reads_, 2);
}

TEST_F(DecalTextureTest, TheEmptyDecalKeepsItsPictureAndADecalWithoutOneGivesNone) {
    auto blank = std::make_shared<DecalDescription>();
    blank->DecalID = 0;
    blank->DecalTexture = TextureAssetRef("Textures/Decals/Flame.swatch");
    // Unloading has no effect for ID 0, while the decal with ID 7 above no longer counts as loaded
    // after the same call.
    const Texture picture = Finish(blank->LoadTexture());
    blank->UnloadTexture();
    EXPECT_TRUE(blank->IsLoaded());
    EXPECT_EQ(blank->LoadedTexture.lock(), picture);

    DecalDescription bare;
    bare.DecalID = 4;
    const auto none = bare.LoadTexture();
    EXPECT_TRUE(none.IsDone());
    EXPECT_EQ(none.Result(), nullptr);
    bare.UnloadTexture();  // never loaded: nothing to do

    DecalDescription missing;
    missing.DecalID = 5;
    missing.DecalTexture = TextureAssetRef("Textures/Decals/None.swatch");
    // A picture that cannot be found is not a failed operation: Finish expects success, and the
    // result is simply null.
    EXPECT_EQ(Finish(missing.LoadTexture()), nullptr);
}

}  // namespace
