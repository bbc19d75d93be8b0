#include "engine/scene/Event.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/Fixtures.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {
class EventTest : public Testing::RuntimeTest {};
}  // namespace

TEST_F(EventTest, RaisesOverASnapshotInSubscriptionOrder) {
    Event<int> changed;
    std::vector<std::string> calls;
    EventToken late;
    auto log = [&](const std::string& name) {
        return [&calls, name](int v) { calls.push_back(name + std::to_string(v)); };
    };
    const EventToken a = changed.Add(log("a"));
    EventToken b;
    changed.Add([&](int v) {
        calls.push_back("remover" + std::to_string(v));
        changed.Remove(b);                // removed during the raise: skipped in this one
        late = changed.Add(log("late"));  // added during the raise: from the next raise on
    });
    b = changed.Add(log("b"));
    changed.Add(log("a"));  // duplicates are allowed and both run

    changed.SafeInvoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "remover1", "a1"}));
    calls.clear();
    EXPECT_TRUE(changed.Remove(a));
    EXPECT_FALSE(changed.Remove(a));
    EXPECT_FALSE(changed.Remove(EventToken{}));
    changed.Remove(late);
    changed(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover2", "a2"}));
    EXPECT_EQ(changed.Count(), 3);

    Event<> empty;
    empty.SafeInvoke();  // nobody listens: no error
    EXPECT_FALSE(empty.HasSubscribers());
}

TEST_F(EventTest, AnExceptionEndsTheRaiseAndReachesTheRaiser) {
    Event<> e;
    int after = 0;
    e.Add([] { throw std::runtime_error("listener failed"); });
    e.Add([&] { after++; });
    EXPECT_THROW(e.SafeInvoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST_F(EventTest, OwnedSubscriptionsEndWithTheirOwnerAlsoFromInsideTheirOwnCallback) {
    Event<> reset;
    GameObject& car = GameObject::Create("car");
    auto& wheel = car.AddComponent<Testing::Probe>();
    auto& camera = GameObject::Create("camera").AddComponent<Testing::Probe>();
    int wheelCalls = 0;
    int cameraCalls = 0;
    reset.Add(wheel, [&] { wheelCalls++; });
    reset.Add(camera, [&] {
        cameraCalls++;
        DestroyImmediate(&camera.GetGameObject());  // the subscriber dies inside its own callback
    });
    reset.Add(camera, [&] { cameraCalls += 100; });  // same owner, later in the same raise: skipped
    reset.SafeInvoke();
    EXPECT_EQ(cameraCalls, 1);
    EXPECT_EQ(reset.Count(), 1);

    // Deferred destruction: the subscription lives to the end of the frame, then ends.
    Destroy(car);
    reset.SafeInvoke();
    EXPECT_EQ(wheelCalls, 2);
    RunFrames(1);
    reset.SafeInvoke();
    EXPECT_EQ(wheelCalls, 2);
    EXPECT_FALSE(reset.HasSubscribers());

    // Copying an object's event copies none of its subscribers.
    Event<> original;
    original.Add([] {});
    Event<> copy = original;
    EXPECT_EQ(copy.Count(), 0);
}
