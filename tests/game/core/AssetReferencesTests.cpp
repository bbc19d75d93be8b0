/*
 * Checks the life of an asset reference: loading over several frames, sharing a running load,
 * forgetting a result and failing. The fixture points the content root at a temporary directory
 * holding one text file. The tests start a load, run frames through Finish where it is not done at
 * once, and then read the result from the operation or the reference.
 */
#include "engine/assets/Assets.h"
#include "engine/storage/Files.h"
#include "game/core/AssetReferences.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

using TextRef = AssetReference<Engine::TextAsset>;

class AssetReferenceTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The cache and the content root outlast a single test, so both are set here and put back
        // in TearDown. Otherwise an asset from another test could answer for this one.
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(TempDir() / "content");
        ASSERT_TRUE(Engine::Files::WriteAtomic(TempDir() / "content" / "Texts/Hello.txt", "hello"));
    }
    void TearDown() override {
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(ContentDir());
        RuntimeTest::TearDown();
    }
    // Runs frames until the operation is done, at most a few.
    static void Finish(const Engine::Operation<std::shared_ptr<Engine::TextAsset>>& op) {
        for (int i = 0; i < 10 && !op.IsDone(); ++i) {
            RunFrames(1);
        }
        // A fatal assertion leaves just this function, so the calling test carries on after a
        // failure here.
        ASSERT_TRUE(op.IsDone());
    }
};

TEST_F(AssetReferenceTest, OverlappingLoadsShareOneLoadAndTheResultIsCached) {
    TextRef ref("Texts/Hello.txt");
    EXPECT_TRUE(ref.HasAsset());
    auto first = ref.Load();
    auto second = ref.Load();
    EXPECT_FALSE(first.IsDone());
    Finish(first);
    Finish(second);
    ASSERT_TRUE(first.Result());
    EXPECT_EQ(first.Result()->Text(), "hello");
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(ref.Result(), first.Result());
    RunFrames(5);
    auto later = ref.Load();
    EXPECT_TRUE(later.IsDone());  // from the cache, at once
    EXPECT_EQ(later.Result(), first.Result());
}

TEST_F(AssetReferenceTest, UnloadForgetsOnlyAFinishedLoad) {
    TextRef ref("Texts/Hello.txt");
    auto loading = ref.Load();
    // The load goes on and its result still arrives in the reference, as the check after Finish
    // shows.
    ref.Unload();  // still loading: nothing happens
    Finish(loading);
    ASSERT_TRUE(ref.Result());
    ref.Unload();
    EXPECT_FALSE(ref.Result());
    auto again = ref.Load();
    Finish(again);
    EXPECT_TRUE(again.Result());
}

TEST_F(AssetReferenceTest, AbsentOrFailedReferencesCompleteWithNone) {
    // None of these keys names something below the content root. The last one starts in a content
    // folder and then climbs above the root, so looking at the start of the key is not enough. All
    // complete without a frame being run.
    for (const char* key : {"", "/etc/passwd", "../outside.txt", "Texts/../../outside.txt"}) {
        TextRef ref(key);
        EXPECT_FALSE(ref.HasAsset()) << key;
        auto op = ref.Load();
        EXPECT_TRUE(op.IsDone());
        EXPECT_FALSE(op.Result());
    }
    TextRef missing("Texts/Missing.txt");
    auto failed = missing.Load();
    Finish(failed);
    EXPECT_FALSE(failed.Result());
    auto retry = missing.Load();  // a failed load stays failed
    EXPECT_TRUE(retry.IsDone());
    EXPECT_FALSE(retry.Result());
    // Unload does not start a failed reference over: the next load is done at once, whereas a new
    // load would need frames.
    missing.Unload();
    EXPECT_TRUE(missing.Load().IsDone());
}

TEST_F(AssetReferenceTest, AReferenceDestroyedDuringItsLoadLeavesNothingDangling) {
    auto ref = std::make_unique<TextRef>("Texts/Hello.txt");
    auto op = ref->Load();
    // The operation must stay valid without the reference that started it, so it can still finish
    // and deliver the text.
    ref.reset();
    Finish(op);
    ASSERT_TRUE(op.Result());
    EXPECT_EQ(op.Result()->Text(), "hello");
}

}  // namespace
}  // namespace Tarvik
