#include "engine/animation/Tween.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class TweenTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        object = &GameObject::Create("panel");
        host = &object->AddComponent<Testing::Probe>();
    }
    Transform& T() { return object->GetTransform(); }
    // A float tween on `value`, owned by the host.
    Tween Value(float end, float duration) {
        return Tweens::To(
            host, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    GameObject* object = nullptr;
    Testing::Probe* host = nullptr;
    float value = 0;
    std::vector<std::string> log;
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::OutBack}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(EaseValue(e, 0), 0.0f);
        EXPECT_EQ(EaseValue(e, 1), 1.0f);
        EXPECT_EQ(EaseValue(e, -1), 0.0f);
        EXPECT_EQ(EaseValue(e, 2), 1.0f);
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);  // overshoots on the way
}

// The default ease on a stepped clock: a tween made between frames counts from the next frame, lands on its
// end value exactly, and completes once, in the frame it reaches the end.
TEST_F(TweenTest, ScaleFollowsTheDefaultEaseAndCompletesOnceAtTheEnd) {
    T().SetLocalScale(Vector3(0, 0, 0));
    int completed = 0;
    const Tween t = Tweens::Scale(T(), Vector3(1, 2, 1), 0.3f).OnComplete([&] { completed++; });
    const float expected[] = {1 - (2.f / 3) * (2.f / 3), 1 - (1.f / 3) * (1.f / 3)};
    for (float e : expected) {
        RunFrames(1, 0.1);
        EXPECT_NEAR(T().LocalScale().y, 2 * e, 1e-5f);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(completed, 0);
    }
    RunFrames(1, 0.1);
    EXPECT_EQ(T().LocalScale(), Vector3(1, 2, 1));
    EXPECT_FALSE(t.IsActive());
    RunFrames(3, 0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A tween started inside a frame's Update counts from the next frame too: its duration is real elapsed time.
TEST_F(TweenTest, ATweenStartedDuringAFrameBeginsWithTheNextFrame) {
    Tween t;
    host->onUpdate = [&](Testing::Probe&) {
        if (!t.IsActive() && value == 0)
            t = Value(1, 0.2f).SetEase(Ease::Linear);
    };
    RunFrames(1, 0.1);
    EXPECT_EQ(value, 0.0f);
    RunFrames(1, 0.1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    RunFrames(1, 0.1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
    float scaled = 0;
    Tweens::To(
        host, [&] { return scaled; }, [&](float v) { scaled = v; }, 1, 0.2f);
    Value(1, 0.2f).SetUnscaled().SetDelay(0.1f);
    Time::SetTimeScale(0);
    RunFrames(3, 0.1);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(value, 1.0f);
    Time::SetTimeScale(1);
    RunFrames(2, 0.1);
    EXPECT_EQ(scaled, 1.0f);
}

// A chain: the next tween starts from the value the first left, takes over the time beyond the first's end
// (so the chain lasts the sum of its tweens), and keeps its own delay.
TEST_F(TweenTest, AChainContinuesFromTheValueTheFirstLeftAndLastsTheSumOfItsTweens) {
    value = 1;
    Tween first = Value(2, 0.15f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("first"); });
    Tween second =
        first.Then(Value(0, 0.1f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("second"); }));
    Tween third = second.Then(Value(5, 0.1f).SetEase(Ease::Linear).SetDelay(0.05f));
    RunFrames(1, 0.1);
    EXPECT_FLOAT_EQ(value, 1 + 0.1f / 0.15f);
    EXPECT_FALSE(second.IsPlaying());
    RunFrames(1, 0.1);  // 0.2 s: the second tween is 0.05 s into its 0.1 s from 2 to 0
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    RunFrames(1, 0.1);  // 0.3 s: second ended at 0.25, third waits out its delay until 0.3
    EXPECT_NEAR(value, 0.0f, 1e-5f);
    EXPECT_TRUE(third.IsPlaying());
    RunFrames(1, 0.1);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

// Killing leaves the value where it is, runs no completion, and takes the rest of the chain along; completing
// lands every tween of the target on its end and starts what follows.
TEST_F(TweenTest, KillByTargetStopsOrCompletesTheTargetsTweensAndTheirChains) {
    T().SetLocalScale(Vector3(0, 0, 0));
    Tween scale = Tweens::Scale(T(), 1.0f, 0.4f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { log.push_back("complete"); })
                      .OnKill([&] { log.push_back("kill"); });
    Tween after = scale.Then(Value(3, 1.0f));
    Tween other = Value(1, 0.4f);  // another target: untouched
    RunFrames(1, 0.1);
    EXPECT_EQ(Tweens::Kill(T()), 1);
    EXPECT_FLOAT_EQ(T().LocalScale().x, 0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"kill"});
    EXPECT_FALSE(after.IsActive());
    EXPECT_TRUE(other.IsActive());
    RunFrames(5, 0.1);
    EXPECT_FLOAT_EQ(T().LocalScale().x, 0.25f);
    EXPECT_EQ(value, 1.0f);

    log.clear();
    Tween grow = Tweens::Scale(T(), 2.0f, 0.4f).OnComplete([&] { log.push_back("grow"); });
    Tween shrink = grow.Then(Tweens::Scale(T(), 0.5f, 0.4f).OnComplete([&] { log.push_back("shrink"); }));
    RunFrames(1, 0.1);
    EXPECT_EQ(Tweens::Complete(object->GetTransform().GetGameObject()), 2);
    EXPECT_EQ(T().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(log, (std::vector<std::string>{"grow", "shrink"}));
    EXPECT_FALSE(shrink.IsActive());
}

// A tween ends with its owner or its target, silently: no callback reaches a dead object.
TEST_F(TweenTest, ATweenEndsSilentlyWithItsOwnerOrItsTarget) {
    GameObject& other = GameObject::Create("other");
    Tween owned = Tweens::Scale(other.GetTransform(), 3.0f, 0.3f)
                      .SetOwner(*host)
                      .OnComplete([&] { log.push_back("owned"); })
                      .OnKill([&] { log.push_back("owned kill"); });
    Tween targeted = Tweens::Scale(other.GetTransform(), 3.0f, 0.3f).OnComplete([&] { log.push_back("t"); });
    Tween waiter = Value(1, 0.3f);
    bool resumed = false;
    auto routine = [](Tween t, bool& done) -> Routine {
        co_await t.WaitForEnd();
        done = true;
    };
    StartRoutine(nullptr, routine(owned, resumed));
    RunFrames(1, 0.1);
    Destroy(*object);  // the owner: its tween ends, the other target's own tween goes on
    RunFrames(1, 0.1);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(waiter.IsActive());
    EXPECT_TRUE(targeted.IsActive());
    Destroy(other);
    RunFrames(3, 0.1);
    EXPECT_FALSE(targeted.IsActive());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(resumed);
}

// Callbacks may kill, complete and start tweens, their own included, while the frame's step runs; killing
// every tween releases whoever waits for one.
TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringTheStepAndKillAllStrandsNobody) {
    Tween first = Value(1, 0.1f).OnComplete([&] {
        log.push_back("first");
        Tweens::Kill(*object);  // a tween the step has yet to reach
        Value(2, 0.1f).OnComplete([&] {
            log.push_back("restarted");
            Tweens::KillAll();
        });
    });
    Tween later = Tweens::Scale(T(), 5.0f, 0.1f).OnComplete([&] { log.push_back("later completed"); });
    (void)first;
    RunFrames(1, 0.1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(T().LocalScale(), Vector3::One());
    RunFrames(1, 0.1);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "restarted"}));

    // A fade that a routine waits for, and a call whose OnKill hands over, both killed from outside.
    int resumed = 0;
    auto waitFor = [](Tween t, int& count) -> Routine {
        co_await t.WaitForEnd();
        count++;
    };
    StartRoutine(host, waitFor(Value(0, 5.0f).SetUnscaled(), resumed));
    bool handedOver = false;
    Tweens::Call(nullptr, 10, [&] { log.push_back("never"); }).OnKill([&] { handedOver = true; });
    RunFrames(1, 0.1);
    Tweens::KillAll();
    RunFrames(1, 0.1);
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(handedOver);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(log.back(), "restarted");
}

TEST_F(TweenTest, ACallRunsAfterItsSecondsAndTheRuntimeResetDropsEveryTween) {
    int calls = 0;
    Tweens::Call(nullptr, 0.25f, [&] { calls++; }).SetUnscaled();
    RunFrames(2, 0.1);
    EXPECT_EQ(calls, 0);
    RunFrames(1, 0.1);
    EXPECT_EQ(calls, 1);
    Tweens::Call(nullptr, 0.1f, [&] { calls++; });
    Runtime::Reset();
    RunFrames(3, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
