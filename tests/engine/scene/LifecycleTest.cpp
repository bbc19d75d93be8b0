/*
 * Pins down when component hooks run and in what order, by building small object trees, running
 * frames and comparing the journal that Probe fills. Take hands over the entries and empties the
 * journal, so an expectation covers just what happened since the previous Take. The frame length
 * given to RunFrames decides how many physics steps a frame owes: 0.01 s gives none here, 0.02 s
 * one and 0.04 s two.
 */
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/Fixtures.h"

using namespace Engine;
using Testing::Probe;
using Journal = std::vector<std::string>;

namespace {

class LifecycleTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Probe::Take();
    }
};

struct Pausable : Component {
    ENGINE_COMPONENT(Pausable)
public:
    // Adds 1 for a pause and subtracts 10 for a resume, so the sum tells which calls came: one
    // pause gives 1, a pause and a resume give -9.
    int paused = 0;
    template <class F>
    void Fields(F&) {}
    void OnApplicationPause(bool p) override { paused += p ? 1 : -10; }
};

// Overrides LateUpdate and no other hook, so it shows whether a pass leaves out types that lack
// its hook. It writes its entry without looking at any flag.
struct LateOnly : Component {
    ENGINE_COMPONENT(LateOnly)
public:
    template <class F>
    void Fields(F&) {}
    void LateUpdate() override { Probe::Journal().push_back(GetGameObject().Name() + ".LateUpdate"); }
};

// A type below a component type that does not declare itself: the passes cannot tell its hooks.
struct LouderProbe : Probe {
    // Does not call Probe::Update, so neither the updates counter nor logUpdates has any effect on
    // this entry.
    void Update() override { Probe::Journal().push_back(GetGameObject().Name() + ".LouderUpdate"); }
};

}  // namespace

TEST_F(LifecycleTest, AwakeAndEnableRunInsideTheCallStartBeforeTheFirstStep) {
    GameObject& car = GameObject::Create("car");
    Probe& probe = car.AddComponent<Probe>();
    // Set after AddComponent has returned; Awake and OnEnable are logged regardless of this flag.
    probe.logUpdates = true;
    EXPECT_EQ(Probe::Take(), (Journal{"car.Awake", "car.OnEnable"}));
    EXPECT_TRUE(probe.IsActiveAndEnabled());

    // One step of 0.02 s is owed, and Start must come before it, since FixedUpdate runs ahead of
    // Update in the frame.
    RunFrames(1, 0.02);
    EXPECT_EQ(Probe::Take(), (Journal{"car.Start", "car.FixedUpdate", "car.Update"}));
    RunFrames(1, 0.01);  // no physics step owed: Update alone
    EXPECT_EQ(Probe::Take(), (Journal{"car.Update"}));

    car.SetActive(false);
    EXPECT_EQ(Probe::Take(), (Journal{"car.OnDisable"}));
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    RunFrames(2);
    EXPECT_TRUE(Probe::Take().empty());
    car.SetActive(true);  // no second Awake or Start
    EXPECT_EQ(Probe::Take(), (Journal{"car.OnEnable"}));

    probe.SetEnabled(false);
    // The second call changes nothing, so it must not produce a second OnDisable.
    probe.SetEnabled(false);
    EXPECT_EQ(Probe::Take(), (Journal{"car.OnDisable"}));
    RunFrames(1);
    EXPECT_TRUE(Probe::Take().empty());
    probe.SetEnabled(true);
    EXPECT_EQ(Probe::Take(), (Journal{"car.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitAndActivationRunsTheWholeSubtreeInHierarchyOrder) {
    GameObject& root = GameObject::Create("root");
    root.SetActive(false);
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&root.GetTransform());
    GameObject& grandchild = GameObject::Create("grandchild");
    grandchild.GetTransform().SetParent(&child.GetTransform());
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    hidden.GetTransform().SetParent(&root.GetTransform());

    // Components are added deepest first, the reverse of the tree order. The journal expected
    // below can therefore only come from walking the hierarchy, not from the order of attachment.
    grandchild.AddComponent<Probe>();
    child.AddComponent<Probe>();
    root.AddComponent<Probe>();
    hidden.AddComponent<Probe>();
    EXPECT_TRUE(Probe::Take().empty());
    // ActiveSelf is the object's own flag; ActiveInHierarchy also needs its ancestors to be
    // active, and root is not.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    // Methods work on a component that was never activated.
    Probe* never = hidden.GetComponent<Probe>();
    ASSERT_NE(never, nullptr);
    EXPECT_FALSE(never->IsActiveAndEnabled());

    root.SetActive(true);
    EXPECT_EQ(Probe::Take(), (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable",
                                      "grandchild.Awake", "grandchild.OnEnable"}));
    // Its own flag is still off, so activating root passes it by and its probe has not awoken.
    EXPECT_FALSE(hidden.ActiveInHierarchy());

    // Moving an active object under an inactive one disables it; moving it back enables it.
    child.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_EQ(Probe::Take(), (Journal{"child.OnDisable", "grandchild.OnDisable"}));
    child.GetTransform().SetParent(nullptr);
    // Both had awoken earlier, so coming back brings OnEnable alone.
    EXPECT_EQ(Probe::Take(), (Journal{"child.OnEnable", "grandchild.OnEnable"}));
}

TEST_F(LifecycleTest, StartWaitsForActivationAndForTheNextStepAlsoInsideAPhysicsStep) {
    GameObject& car = GameObject::Create("car");
    Probe& driver = car.AddComponent<Probe>();
    driver.logUpdates = true;
    car.SetActive(false);  // activated later, as a race does in its set-up
    // Awake, OnEnable and OnDisable have already run by now. They are dropped here, which is why
    // activation later shows OnEnable without Awake.
    Probe::Take();
    RunFrames(3);
    EXPECT_TRUE(Probe::Take().empty());
    car.SetActive(true);
    EXPECT_EQ(Probe::Take(), (Journal{"car.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(Probe::Take(), (Journal{"car.Start", "car.FixedUpdate", "car.Update"}));

    // Added during a physics step: its Start comes before its own first FixedUpdate, at the next step.
    GameObject& ai = GameObject::Create("ai");
    bool added = false;
    // FixedUpdate runs in every step, so the flag keeps the hook from adding a further probe each
    // time.
    driver.onFixedUpdate = [&](Probe&) {
        if (added)
            return;
        added = true;
        ai.AddComponent<Probe>().logUpdates = true;
    };
    // Two steps of 0.02 s. In the first, car logs FixedUpdate and then adds the probe, which
    // awakes at once. The second opens with ai.Start, followed by both FixedUpdates; the Updates
    // come after the last step.
    RunFrames(1, 0.04);
    EXPECT_EQ(Probe::Take(), (Journal{"car.FixedUpdate", "ai.Awake", "ai.OnEnable", "ai.Start",
                                      "car.FixedUpdate", "ai.FixedUpdate", "car.Update", "ai.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameWithDisableThenDestroyForTheSubtree) {
    GameObject& car = GameObject::Create("car");
    car.AddComponent<Probe>();
    GameObject& wheel = GameObject::Create("wheel");
    wheel.GetTransform().SetParent(&car.GetTransform());
    wheel.AddComponent<Probe>();
    GameObject& spare = GameObject::Create("spare");
    // Switched off before the component is added, so Awake never runs for it.
    spare.SetActive(false);
    spare.AddComponent<Probe>();  // never awoken: no OnDestroy either
    spare.GetTransform().SetParent(&car.GetTransform());
    Handle<GameObject> carHandle(car);
    Handle<GameObject> wheelHandle(wheel);
    Handle<Probe> probeHandle(wheel.GetComponent<Probe>());
    // Gets the Start hooks out of the way, so that the journal below holds only the destruction.
    RunFrames(1);
    Probe::Take();

    Probe* seenAfterDestroy = nullptr;
    car.GetComponent<Probe>()->onUpdate = [&](Probe& self) {
        // Only marks the object and its children; the hooks and the actual removal come at the end
        // of the frame.
        Destroy(self.GetGameObject());
        // Until the end of the frame the object is still there and still found.
        EXPECT_TRUE(carHandle);
        EXPECT_TRUE(carHandle->IsDestroying());
        EXPECT_TRUE(wheelHandle->IsDestroying());
        // Kept just to compare with null after the frame. The object is gone by then, so the
        // pointer must not be dereferenced.
        seenAfterDestroy = FindObjectOfType<Probe>();
        Destroy(self.GetGameObject());  // twice is once
    };
    RunFrames(1);
    EXPECT_NE(seenAfterDestroy, nullptr);
    // The whole subtree is disabled before any part of it is destroyed, so an OnDisable can still
    // reach its relatives.
    EXPECT_EQ(Probe::Take(),
              (Journal{"car.OnDisable", "wheel.OnDisable", "car.OnDestroy", "wheel.OnDestroy"}));
    EXPECT_FALSE(carHandle);
    EXPECT_FALSE(wheelHandle);
    EXPECT_FALSE(probeHandle);
    EXPECT_TRUE(SceneManager::ActiveScene().Roots().empty());
    EXPECT_EQ(FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(LifecycleTest, AComponentCanBeDestroyedAloneAndObjectsImmediately) {
    GameObject& hud = GameObject::Create("hud");
    Probe& first = hud.AddComponent<Probe>();
    first.tag = "a";
    Probe& second = hud.AddComponent<Probe>();
    second.tag = "b";
    Probe::Take();
    Handle<Probe> a(first);
    Destroy(first);
    EXPECT_EQ(hud.GetComponent<Probe>(), &second);  // a component on its way out is no longer found
    EXPECT_TRUE(a);
    RunFrames(1);
    EXPECT_FALSE(a);
    EXPECT_EQ(hud.Components().size(), 1u);
    // The first probe was destroyed before its first frame and gets no Start. It had awoken,
    // though, so OnDisable and OnDestroy still run, after the Start of the second one.
    EXPECT_EQ(Probe::Take(), (Journal{"hud/b.Start", "hud/a.OnDisable", "hud/a.OnDestroy"}));

    Handle<GameObject> h(hud);
    // Takes effect inside the call, after which the reference hud is dangling; the handle is what
    // can still be asked.
    DestroyImmediate(&hud);
    EXPECT_FALSE(h);
    EXPECT_EQ(Probe::Take(), (Journal{"hud/b.OnDisable", "hud/b.OnDestroy"}));
    // Both forms accept null and do nothing.
    Destroy(nullptr);
    DestroyImmediate(nullptr);
}

TEST_F(LifecycleTest, HooksMayDestroyThemselvesOrThrowWithoutBreakingTheFrame) {
    LogCapture log;
    GameObject& a = GameObject::Create("a");
    Probe& pa = a.AddComponent<Probe>();
    // The exception must be logged and go no further. The same component still gets its Update in
    // that frame, which is how the object comes to be destroyed.
    pa.onStart = [](Probe&) { throw std::runtime_error("start failed"); };
    // Its own object, from its own hook.
    pa.onUpdate = [](Probe& self) { Destroy(self.GetGameObject()); };
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Probe>();
    Probe::Take();
    RunFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "start failed"), 1);
    EXPECT_EQ(FindGameObject("a"), nullptr);
    ASSERT_NE(FindGameObject("b"), nullptr);
    // This probe comes after the failing one in both passes, so 2 shows that neither the exception
    // nor the destruction cut a frame short.
    EXPECT_EQ(b.GetComponent<Probe>()->updates, 2);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
    GameObject& on = GameObject::Create("on");
    auto& p1 = on.AddComponent<Pausable>();
    GameObject& off = GameObject::Create("off");
    auto& p2 = off.AddComponent<Pausable>();
    off.SetActive(false);
    Runtime::ApplicationPause(true);
    EXPECT_EQ(p1.paused, 1);
    EXPECT_EQ(p2.paused, 0);
}

TEST_F(LifecycleTest, EachPassReachesTheTypesWithItsHookInAttachOrder) {
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Probe>().logUpdates = true;
    GameObject::Create("b").AddComponent<LateOnly>();
    GameObject::Create("c").AddComponent<LouderProbe>();
    GameObject::Create("d").AddComponent<Pausable>();
    // Attached to the first object but after the LateOnly of b. LateUpdate must therefore reach b
    // before a, which tells attach order apart from object order.
    a.AddComponent<LateOnly>();
    GameObject::Create("e").AddComponent<Probe>().logUpdates = true;
    Probe::Take();
    RunFrames(1);
    Journal frame;
    for (const std::string& entry : Probe::Take()) {
        // Keeps Update, LouderUpdate and LateUpdate, which all contain the word, and drops
        // FixedUpdate along with the hooks that do not.
        if (entry.find("Update") != std::string::npos && entry.find("Fixed") == std::string::npos)
            frame.push_back(entry);
    }
    EXPECT_EQ(frame, (Journal{"a.Update", "c.LouderUpdate", "e.Update", "b.LateUpdate", "a.LateUpdate"}));
}
