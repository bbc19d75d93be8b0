/*
 * Checks how frame time turns into scaled time and fixed physics steps. The fixture counts steps
 * through the physics hook, and each test feeds frames of known length and compares the count and
 * the clocks.
 */
#include "engine/scene/Time.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "tests/support/Fixtures.h"

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

class TimeTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The hook captures this, so TearDown has to remove it before the fixture goes away.
        // Inside a step DeltaTime reads as the fixed step, not the frame's length.
        token_ = Runtime::PhysicsStepHook().Add([this](float step) {
            steps++;
            EXPECT_TRUE(Time::InFixedStep());
            EXPECT_FLOAT_EQ(step, Time::FixedDeltaTime());
            EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
        });
    }
    void TearDown() override {
        Runtime::PhysicsStepHook().Remove(token_);
        RuntimeTest::TearDown();
    }
    int steps = 0;

private:
    EventToken token_;
};

}  // namespace

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    RunFrames(10, 0.01);  // two frames per step, float sums included
    EXPECT_EQ(steps, 5);
    // The frames run 2, 3 and 2 steps: 0.15 / 0.02 is 7, with 0.01 left over.
    RunFrames(3, 0.05);  // 2.5 steps per frame; the remainder carries over
    EXPECT_EQ(steps, 5 + 7);

    Time::SetTimeScale(0.5f);
    steps = 0;
    // Four frames add 0.04 scaled, and with the 0.01 carried over that is 0.05: two steps.
    RunFrames(4, 0.02);
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);

    // Zero is a valid scale: frames and unscaled time go on while scaled time and steps stand
    // still.
    Time::SetTimeScale(0);
    steps = 0;
    const auto frames = Time::FrameCount();
    const float scaled = Time::TimeSinceStart();
    const float unscaled = Time::UnscaledTime();
    RunFrames(10, 0.02);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Time::FrameCount(), frames + 10);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), scaled);
    EXPECT_NEAR(Time::UnscaledTime(), unscaled + 0.2f, 1e-5);
    EXPECT_FALSE(Time::InFixedStep());
}

TEST_F(TimeTest, ALongFrameRunsAtMostTheCapOfSteps) {
    Runtime::SetMaxStepsPerFrame(3);
    RunFrames(1, 1.0);
    // One second would need 50 steps.
    EXPECT_EQ(steps, 3);
    RunFrames(1, 0.02);  // the dropped time is not owed later
    EXPECT_EQ(steps, 4);
}

TEST_F(TimeTest, BadValuesAreRefusedWithAnError) {
    LogCapture log;
    Time::SetTimeScale(-1);
    Time::SetTimeScale(std::nanf(""));
    Time::SetFixedDeltaTime(0);
    Runtime::SetMaxStepsPerFrame(0);
    Runtime::Frame(-1);
    Runtime::Frame(std::nan(""));
    // One error for each call, and the old values stay. NaN needs its own check, as it compares
    // false with everything.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0f);
    EXPECT_EQ(steps, 0);
}

TEST_F(TimeTest, ResetReturnsTheClocksToZero) {
    Time::SetTimeScale(2);
    RunFrames(5, 0.1);
    // 0.5 seconds at scale 2 give about 1.0; the bounds leave room for rounding.
    EXPECT_GT(Time::TimeSinceStart(), 0.9f);
    EXPECT_GT(Time::RealtimeSinceStartup(), 0.49);
    Runtime::Reset();
    EXPECT_EQ(Time::TimeSinceStart(), 0.0f);
    EXPECT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}
