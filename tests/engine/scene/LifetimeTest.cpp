// What a component leaves behind ends with it: its handles, subscriptions, routines and load completions,
// also when it is destroyed from inside one of its own callbacks.

#include "engine/scene/GameObject.h"
#include "engine/scene/Operation.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/Fixtures.h"

using namespace Engine;
using Testing::Probe;

namespace {

class LifetimeTest : public Testing::RuntimeTest {};

Routine CountFrames(int& frames) {
    for (;;) {
        co_await Wait::NextFrame();
        frames++;
    }
}

}  // namespace

TEST_F(LifetimeTest, EverythingAWindowLeftBehindEndsWhenItDestroysItselfFromItsLoadCompletion) {
    // A window asks for a load, subscribes to an event and runs a routine; its load completion closes it.
    Probe& window = GameObject::Create("window").AddComponent<Probe>();
    const Handle<Probe> handle(window);
    Event<> languageChanged;
    int eventCalls = 0;
    int routineFrames = 0;
    int completions = 0;
    languageChanged.Add(window, [&] { eventCalls++; });
    window.StartRoutine(CountFrames(routineFrames));
    auto load = Operation<int>::Create();
    load.OnCompleted(window, [&](const Operation<int>&) {
        completions++;
        Destroy(handle->GetGameObject());
        // Still alive for the rest of the frame: what it owns still works until then.
        EXPECT_TRUE(handle);
        languageChanged.SafeInvoke();
    });
    load.OnCompleted(window, [&](const Operation<int>&) { completions++; });  // same dispatch: still runs
    RunFrames(1);
    load.Succeed(1);
    RunFrames(1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(eventCalls, 1);
    EXPECT_EQ(routineFrames, 2);

    // From the end of that frame on, nothing of it is left.
    EXPECT_FALSE(handle);
    languageChanged.SafeInvoke();
    RunFrames(3);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(eventCalls, 1);
    EXPECT_EQ(routineFrames, 2);
    EXPECT_FALSE(languageChanged.HasSubscribers());
}

TEST_F(LifetimeTest, ACompletionWhoseOwnerDiedBeforeTheDispatchIsSkipped) {
    Probe& first = GameObject::Create("first").AddComponent<Probe>();
    Probe& second = GameObject::Create("second").AddComponent<Probe>();
    auto load = Operation<std::string>::Create();
    std::vector<std::string> ran;
    load.OnCompleted(first, [&](const Operation<std::string>&) {
        ran.push_back("first");
        DestroyImmediate(&second.GetGameObject());  // at once: the second's completion must not run
    });
    load.OnCompleted(second, [&](const Operation<std::string>&) { ran.push_back("second"); });
    load.OnCompletedAlways([&](const Operation<std::string>& op) { ran.push_back("always " + op.Result()); });
    load.Succeed("ok");
    RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "always ok"}));
}
