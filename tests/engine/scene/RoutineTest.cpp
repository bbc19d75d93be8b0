/*
 * Checks when routines resume within a frame, how results and errors travel through awaits, and
 * when a routine's frame is freed. A test starts routines on the Probe host, or on no host at all,
 * advances the runtime with RunFrames and compares the strings they pushed into steps. The default
 * frame lasts 0.02 s, from which the timed waits are worked out. Routines hold references to the
 * fixture or to locals of the test, so these have to outlive them.
 */
#include "engine/scene/Routine.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/Fixtures.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using Testing::Probe;
using Steps = std::vector<std::string>;

namespace {

class RoutineTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        host = &GameObject::Create("host").AddComponent<Probe>();
        // Drops the host's Awake and OnEnable entries.
        Probe::Take();
    }
    Probe* host = nullptr;
    Steps steps;
};

// Sets a flag when the routine's frame is destroyed, resumed or not.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

Routine Waits(Steps& steps) {
    steps.push_back("begin");
    co_await Wait::NextFrame();
    steps.push_back("frame " + std::to_string(Time::FrameCount()));
    co_await Wait::Seconds(0.1f);
    steps.push_back("seconds " + std::to_string(Time::FrameCount()));
    co_await Wait::FixedStep();
    steps.push_back(std::string("fixed ") + (Time::InFixedStep() ? "in step" : "outside"));
    co_await Wait::EndOfFrame();
    steps.push_back("end of frame " + std::to_string(Time::FrameCount()));
}

Routine Forever(bool& destroyed, int& resumes) {
    // A local of the coroutine, built only when the body starts to run. A frame that is freed
    // unstarted therefore leaves the flag false.
    Sentinel sentinel{&destroyed};
    for (;;) {
        co_await Wait::NextFrame();
        resumes++;
    }
}

// Takes exactly one frame, unlike Immediate, which finishes without suspending.
Task<int> Twice(int v) {
    co_await Wait::NextFrame();
    co_return v * 2;
}

Task<int> Immediate(int v) {
    co_return v;
}

Task<int> Throws() {
    // The wait comes first so that the exception leaves a later resume and not the call that
    // started the task.
    co_await Wait::NextFrame();
    throw std::runtime_error("part missing");
}

}  // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenAtItsPlaceInTheFrame) {
    host->StartRoutine(Waits(steps));
    EXPECT_EQ(steps, (Steps{"begin"}));
    RunFrames(1);
    EXPECT_EQ(steps, (Steps{"begin", "frame 1"}));
    RunFrames(4);  // 0.08 s: not yet
    EXPECT_EQ(steps.size(), 2u);
    // The fifth frame completes the wait: 5 * 0.02 s = 0.1 s, counted from frame 1, so it ends in
    // frame 6.
    RunFrames(1);
    EXPECT_EQ(steps.back(), "seconds 6");
    // The wait for a physics step began in the routine pass of frame 6, after that frame's step
    // had gone by, so it is served in frame 7.
    RunFrames(1);
    EXPECT_EQ(steps.back(), "end of frame 7");  // the fixed step and the end of the same frame
    EXPECT_EQ(steps[3], "fixed in step");
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroRealOnesDoNot) {
    // Coroutine lambdas here capture nothing and take their data as parameters. Parameters are
    // stored in the coroutine frame, while captures stay in the closure, which may be gone when
    // the routine resumes.
    auto scaled = [](Steps& s) -> Routine {
        co_await Wait::Seconds(0.05f);
        s.push_back("scaled");
    };
    auto real = [](Steps& s) -> Routine {
        co_await Wait::RealSeconds(0.05f);
        s.push_back("real");
    };
    Time::SetTimeScale(0);
    host->StartRoutine(scaled(steps));
    host->StartRoutine(real(steps));
    // 0.2 s of real time pass, but no scaled time at all.
    RunFrames(10);
    EXPECT_EQ(steps, (Steps{"real"}));
    Time::SetTimeScale(1);
    // Three frames give 0.06 s of scaled time, just over the 0.05 s asked for.
    RunFrames(3);
    EXPECT_EQ(steps, (Steps{"real", "scaled"}));
}

TEST_F(RoutineTest, PredicatesAreCheckedOncePerFrameAndDoNotSuspendWhenAlreadyTrue) {
    int ready = 0;
    auto until = [](int& r, Steps& s) -> Routine {
        // A named local lives in the coroutine frame, so the predicate still exists while the
        // routine is suspended on it.
        std::function<bool()> isReady = [&r] { return r >= 2; };
        co_await Wait::Until(isReady);
        s.push_back("until");
        std::function<bool()> pending = [&r] { return r < 4; };
        co_await Wait::While(pending);
        s.push_back("while");
        std::function<bool()> yes = [] { return true; };
        co_await Wait::Until(yes);
        s.push_back("no suspension");
    };
    host->StartRoutine(until(ready, steps));
    // Update runs before the routine pass, so a check sees the value raised in its own frame. It
    // is 1 after frame 1, 2 after frame 2, which ends Until, and 4 after frame 4, which ends
    // While; the last predicate is already true and passes in that same frame.
    host->onUpdate = [&](Probe&) { ready++; };
    RunFrames(1);
    EXPECT_TRUE(steps.empty());
    RunFrames(1);
    EXPECT_EQ(steps, (Steps{"until"}));
    RunFrames(2);
    EXPECT_EQ(steps, (Steps{"until", "while", "no suspension"}));
}

TEST_F(RoutineTest, OperationsResumeAtTheNextRoutinePassAndThrowTheirFailure) {
    auto finished = Operation<int>::FromResult(5);
    auto later = Operation<std::string>::Create();
    auto failing = Operation<int>::Create();
    // The operations are passed by value, yet completing the originals outside wakes the routine:
    // copies of an operation share one state.
    auto body = [](Steps& s, Operation<int> a, Operation<std::string> b, Operation<int> c) -> Routine {
        const int v = co_await a;  // done: no suspension
        s.push_back("done " + std::to_string(v));
        const std::string text = co_await b;
        s.push_back("later " + text);
        try {
            // A failed operation throws at the co_await, with its message as the text of the
            // exception.
            co_await c;
        } catch (const RoutineError& e) {
            s.push_back(std::string("failed: ") + e.what());
        }
    };
    host->StartRoutine(body(steps, finished, later, failing));
    EXPECT_EQ(steps, (Steps{"done 5"}));
    later.Succeed("loaded");
    EXPECT_EQ(steps.size(), 1u);  // completing an operation never re-enters the routine
    RunFrames(1);
    EXPECT_EQ(steps.back(), "later loaded");
    failing.Fail("Assets/Cars/X.asset: Wheels[0]: no such file");
    RunFrames(1);
    EXPECT_EQ(steps.back(), "failed: Assets/Cars/X.asset: Wheels[0]: no such file");
}

TEST_F(RoutineTest, TemporariesInsideTheAwaitExpressionAreFreedOnce) {
    // Written the way game code writes loads: the operation is a temporary of the co_await expression.
    auto pending = Operation<std::string>::Create();
    auto body = [](Steps& s, Operation<std::string> later) -> Routine {
        // 40 characters are more than common string implementations store inline, so the text is
        // on the heap and freeing it twice would do real damage.
        s.push_back(co_await Operation<std::string>::FromResult(std::string(40, 'a')));
        s.push_back(co_await Operation<std::string>(later));
        // The argument is evaluated before the push, when two entries are present, so the result
        // is 2 * 2 = 4.
        s.push_back(std::to_string(co_await Twice(static_cast<int>(s.size()))));
    };
    host->StartRoutine(body(steps, pending));
    pending.Succeed(std::string(40, 'b'));
    RunFrames(3);
    EXPECT_EQ(steps, (Steps{std::string(40, 'a'), std::string(40, 'b'), "4"}));
}

TEST_F(RoutineTest, ChildTasksNestAndTheirErrorsReachTheParent) {
    // Takes three frames: Twice(4) returns 8 in the first, the first Throws is caught in the
    // second, and the second Throws ends the routine in the third.
    auto parent = [](Steps& s) -> Routine {
        const int a = co_await Twice(4);
        s.push_back("twice " + std::to_string(a));
        try {
            co_await Throws();
        } catch (const std::runtime_error& e) {
            s.push_back(std::string("caught ") + e.what());
        }
        co_await Throws();  // uncaught: logged at top level, the routine ends
        s.push_back("never");
    };
    LogCapture log;
    const RoutineHandle handle = host->StartRoutine(parent(steps));
    RunFrames(1);
    EXPECT_EQ(steps, (Steps{"twice 8"}));
    RunFrames(1);
    EXPECT_EQ(steps.back(), "caught part missing");
    EXPECT_TRUE(handle.IsRunning());
    RunFrames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error, "part missing"), 1);
    // Extra frames to show that nothing after the uncaught error is ever reached.
    RunFrames(2);
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(RoutineTest, AMillionImmediateAwaitsKeepTheStackFlat) {
    auto many = [](long& sum) -> Routine {
        auto done = Operation<int>::FromResult(1);
        // Both awaits are already complete when they are reached. If continuing after one of them
        // took a nested call that did not return, a million turns would overflow the stack.
        for (int i = 0; i < 1000000; i++) {
            sum += co_await Immediate(1);
            sum += co_await done;
        }
    };
    long sum = 0;
    // Nothing suspends, so the whole loop runs inside this call and adds 1 + 1 a million times.
    const RoutineHandle handle = StartRoutine(nullptr, many(sum));
    EXPECT_EQ(sum, 2000000);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppedRoutinesAreDestroyedWithoutBeingResumed) {
    bool destroyedA = false;
    bool destroyedB = false;
    bool destroyedC = false;
    int resumesA = 0;
    int resumesB = 0;
    int resumesC = 0;
    const RoutineHandle a = host->StartRoutine(Forever(destroyedA, resumesA));
    host->StartRoutine(Forever(destroyedB, resumesB));
    Probe& other = GameObject::Create("other").AddComponent<Probe>();
    other.StartRoutine(Forever(destroyedC, resumesC));
    RunFrames(1);
    EXPECT_TRUE(a.IsRunning());
    // Frees the frame inside the call: the sentinel fires although the routine is never resumed
    // again.
    StopRoutine(a);
    EXPECT_TRUE(destroyedA);
    EXPECT_FALSE(a.IsRunning());
    host->StopAllRoutines();
    EXPECT_TRUE(destroyedB);
    RunFrames(2);
    EXPECT_EQ(resumesA, 1);
    EXPECT_EQ(resumesB, 1);
    // One resume in the first frame and two more after the others were stopped; stopping the
    // host's routines leaves those of another component alone.
    EXPECT_EQ(resumesC, 3);
    StopRoutine(a);  // spent handle: nothing
    StopRoutine(RoutineHandle{});
    DestroyImmediate(&other.GetGameObject());
    EXPECT_TRUE(destroyedC);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesDisablingAComponentDoesNot) {
    bool destroyed = false;
    int resumes = 0;
    host->SetEnabled(false);
    const RoutineHandle running = host->StartRoutine(Forever(destroyed, resumes));  // allowed while disabled
    RunFrames(2);
    EXPECT_EQ(resumes, 2);
    EXPECT_TRUE(running.IsRunning());
    // Unlike disabling the component, this destroys the routine before the call returns.
    host->GetGameObject().SetActive(false);
    EXPECT_TRUE(destroyed);
    LogCapture log;
    bool d2 = false;
    int r2 = 0;
    // The object is inactive, so the start is refused with one logged error and a handle that is
    // not running.
    const RoutineHandle refused = host->StartRoutine(Forever(d2, r2));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_FALSE(d2);  // the refused routine never ran (its frame is freed unstarted)
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(RoutineTest, ARoutineEndsWithItsHostAlsoWhenItDestroysTheHostItself) {
    auto selfDestruct = [](Probe& self, Steps& s, bool immediate) -> Routine {
        co_await Wait::NextFrame();
        s.push_back("destroying");
        if (immediate) {
            // A coroutine must not be destroyed while it is executing, so the body carries on to
            // its next co_await and only then can its frame go.
            StopAllRoutines(self);  // its own routine, while it runs
        } else {
            Destroy(self.GetGameObject());
        }
        co_await Wait::NextFrame();
        s.push_back("after");  // reached only when destruction is deferred to frame end: never
    };
    bool destroyed = false;
    int resumes = 0;
    // The host is destroyed during the test and the plain pointer dangles from then on, so its end
    // is checked through a handle.
    Handle<Probe> h(host);
    host->StartRoutine(selfDestruct(*host, steps, false));
    // A second routine on the same host, which did nothing itself, must end with it as well.
    host->StartRoutine(Forever(destroyed, resumes));
    RunFrames(1);
    EXPECT_FALSE(h);
    EXPECT_TRUE(destroyed);
    RunFrames(2);
    EXPECT_EQ(steps, (Steps{"destroying"}));

    Probe& second = GameObject::Create("second").AddComponent<Probe>();
    const RoutineHandle r = second.StartRoutine(selfDestruct(second, steps, true));
    RunFrames(2);
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(steps, (Steps{"destroying", "destroying"}));

    // A host on its way out may still start one; it ends with the host at the end of the frame.
    Probe& third = GameObject::Create("third").AddComponent<Probe>();
    Destroy(third.GetGameObject());
    bool lateDestroyed = false;
    int lateResumes = 0;
    const RoutineHandle late = third.StartRoutine(Forever(lateDestroyed, lateResumes));
    EXPECT_TRUE(late.IsRunning());
    RunFrames(1);
    // The host lasts until the end of the frame, so the routine pass still reaches its routine
    // once.
    EXPECT_EQ(lateResumes, 1);
    EXPECT_TRUE(lateDestroyed);
    EXPECT_FALSE(late.IsRunning());
}

TEST_F(RoutineTest, AwaitingARoutineHandleWaitsForItsEnd) {
    auto worker = [](Steps& s) -> Routine {
        co_await Wait::NextFrame();
        co_await Wait::NextFrame();
        s.push_back("worker done");
    };
    const RoutineHandle w = host->StartRoutine(worker(steps));
    auto watcher = [](Steps& s, RoutineHandle target) -> Routine {
        co_await target;
        s.push_back("watcher saw it");
    };
    host->StartRoutine(watcher(steps, w));
    // The worker needs two frames. The third leaves room for the watcher to wake in a later pass,
    // so the test fixes their order and not the exact frame.
    RunFrames(3);
    EXPECT_EQ(steps, (Steps{"worker done", "watcher saw it"}));
}

TEST_F(RoutineTest, StartTaskGivesAnOperationThatCarriesTheResultOrTheError) {
    auto good = StartTask(host, Twice(21));
    // The exception that escapes the task becomes the error text of the operation.
    auto bad = StartTask(host, Throws());
    auto cached = StartTask(host, Immediate(3));  // completes inside the call
    EXPECT_TRUE(cached.Succeeded());
    EXPECT_EQ(cached.Result(), 3);
    EXPECT_FALSE(good.IsDone());
    RunFrames(1);
    EXPECT_EQ(good.Result(), 42);
    EXPECT_EQ(bad.Error(), "part missing");

    Probe& doomed = GameObject::Create("doomed").AddComponent<Probe>();
    // The task dies with its host while it is still waiting. Its operation is then finished as
    // failed and not left pending, so whoever waits for it gets an answer.
    auto orphan = StartTask(&doomed, Twice(1));
    DestroyImmediate(&doomed.GetGameObject());
    EXPECT_EQ(orphan.Status(), OperationStatus::Failed);
}

TEST_F(RoutineTest, ProcessRoutinesSurviveSceneLoadsSceneRoutinesDoNot) {
    bool processDestroyed = false;
    bool sceneDestroyed = false;
    int processResumes = 0;
    int sceneResumes = 0;
    // With no host the routine belongs to no object, so no scene takes it down.
    const RoutineHandle p = StartRoutine(nullptr, Forever(processDestroyed, processResumes));
    host->StartRoutine(Forever(sceneDestroyed, sceneResumes));
    SceneManager::LoadScene("next", [](Scene&) {});
    RunFrames(2);
    EXPECT_TRUE(sceneDestroyed);
    EXPECT_FALSE(processDestroyed);
    EXPECT_EQ(processResumes, 2);
    EXPECT_TRUE(p.IsRunning());
    // Ends the routine while its two locals still exist. The sentinel writes to one of them, so
    // the frame must not outlive this test body.
    Runtime::Reset();
    EXPECT_TRUE(processDestroyed);
}

TEST_F(RoutineTest, FrameOrderPutsRoutinesBetweenUpdateAndLateUpdateAndEndOfFrameAfterDrawing) {
    auto frameRoutine = [](Steps& s) -> Routine {
        // Loops twice though a single frame is run: a second entry would mean that a wait made
        // during a pass had been served by that same pass.
        for (int i = 0; i < 2; i++) {
            co_await Wait::NextFrame();
            s.push_back("routine");
        }
    };
    auto endRoutine = [](Steps& s) -> Routine {
        for (int i = 0; i < 2; i++) {
            co_await Wait::EndOfFrame();
            s.push_back("end of frame");
        }
    };
    host->onUpdate = [&](Probe&) { steps.push_back("update"); };
    host->onLateUpdate = [&](Probe&) { steps.push_back("late"); };
    const EventToken draw = Runtime::DrawHook().Add([&] { steps.push_back("draw"); });
    const EventToken input = Runtime::InputHook().Add([&] { steps.push_back("input"); });
    host->StartRoutine(frameRoutine(steps));
    host->StartRoutine(endRoutine(steps));
    RunFrames(1);
    // The hooks belong to the runtime and their functions use this fixture, so they are taken out
    // before the fixture is destroyed.
    Runtime::DrawHook().Remove(draw);
    Runtime::InputHook().Remove(input);
    EXPECT_EQ(steps, (Steps{"input", "update", "routine", "late", "draw", "end of frame"}));
}
