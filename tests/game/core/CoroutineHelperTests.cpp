/*
 * Checks routines launched without an owner of their own, which run on a shared host object. The
 * tests launch Steps, run frames, and compare the recorded frame numbers with the frame in which
 * the completion callback ran. They cover a normal end, an exception, a stop through the handle,
 * and the loss of the host between launches.
 */
#include "game/core/CoroutineHelper.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Tarvik::CoroutineHelper;

class CoroutineHelperTest : public Testing::RuntimeTest {};

// Steps once per frame, recording the frame of each step; fails at step `failAt` when it is reached.
Engine::Routine Steps(std::vector<std::int64_t>& frames, int count, int failAt = -1) {
    for (int i = 0; i < count; ++i) {
        // The frame is recorded before the possible failure, so a routine failing at step 1 leaves
        // two entries.
        frames.push_back(Engine::Time::FrameCount());
        if (i == failAt)
            throw std::runtime_error("wheel lost");
        co_await Engine::Wait::NextFrame();
    }
}

TEST_F(CoroutineHelperTest, TheHostIsMadeOnFirstUseAndSurvivesSceneLoads) {
    // The routine writes to this vector by reference and the completion to the variable below, so
    // both must live as long as the routine runs.
    std::vector<std::int64_t> frames;
    std::int64_t completedAt = -1;
    CoroutineHelper::LaunchCoroutine(Steps(frames, 4), [&] { completedAt = Engine::Time::FrameCount(); });
    Engine::GameObject* host = Engine::FindGameObject("CoroutineHelper");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->GetScene()->IsPersistent());

    // The scene changes while the four steps are still under way. They finish because the host
    // sits in the persistent scene.
    Engine::SceneManager::LoadScene("Next", [](Engine::Scene&) {});
    RunFrames(6);
    EXPECT_EQ(frames.size(), 4u);
    // A routine that ends normally completes as it ends, in the frame after its last step.
    EXPECT_EQ(completedAt, frames.back() + 1);

    // Launching again uses the same host; once it is gone, a new one is made.
    CoroutineHelper::LaunchCoroutine(Steps(frames, 1));
    EXPECT_EQ(Engine::FindGameObject("CoroutineHelper"), host);
    Engine::Destroy(*host);
    // A frame passes after Destroy so that the host is gone before the next launch looks for one.
    RunFrames();
    EXPECT_EQ(Engine::FindGameObject("CoroutineHelper"), nullptr);
    bool ran = false;
    CoroutineHelper::LaunchCoroutine(Steps(frames, 1), [&] { ran = true; });
    RunFrames(2);
    EXPECT_TRUE(ran);
    EXPECT_NE(Engine::FindGameObject("CoroutineHelper"), nullptr);
}

TEST_F(CoroutineHelperTest, AFailureIsLoggedOnceAndTheCompletionFollowsAFrameLater) {
    LogCapture log;
    std::vector<std::int64_t> frames;
    std::int64_t completedAt = -1;
    int completions = 0;
    CoroutineHelper::LaunchCoroutine(Steps(frames, 5, 1), [&] {
        completedAt = Engine::Time::FrameCount();
        ++completions;
    });
    std::vector<std::int64_t> other;
    // A second routine on the same host shows that the failure of the first ends neither the host
    // nor its neighbours.
    CoroutineHelper::LaunchCoroutine(Steps(other, 4));
    RunFrames(6);
    ASSERT_EQ(frames.size(), 2u);
    // The two counts together show that the only error logged is the one carrying the exception's
    // text.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "wheel lost"), 1);
    EXPECT_EQ(completions, 1);
    // The last entry is the failing step itself, so the completion comes one frame after the
    // exception. A normal end gives the same difference, but there the routine itself runs on into
    // that frame.
    EXPECT_EQ(completedAt, frames.back() + 1);
    EXPECT_EQ(other.size(), 4u);  // the host and its other routines go on
}

TEST_F(CoroutineHelperTest, BreakingStopsTheRoutineWithoutItsCompletion) {
    std::vector<std::int64_t> frames;
    bool completed = false;
    const Engine::RoutineHandle handle =
        CoroutineHelper::LaunchCoroutine(Steps(frames, 10), [&] { completed = true; });
    RunFrames(2);
    // The count is taken from the run and not assumed, so the test does not depend on the frame in
    // which the first step falls.
    const size_t stepped = frames.size();
    CoroutineHelper::BreakCoroutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    // Twelve frames are more than the ten steps need, so a routine that was still running would
    // have added entries and completed by now.
    RunFrames(12);
    EXPECT_EQ(frames.size(), stepped);
    EXPECT_FALSE(completed);
}

}  // namespace
