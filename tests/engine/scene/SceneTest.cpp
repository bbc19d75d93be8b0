/*
 * Checks the order in which scenes are torn down, built and searched. Probe components write the
 * names of their hooks into one shared journal, and the tests compare that journal with an exact
 * list. Journal() only reads it, while Take() also empties it, so a Take() marks the point from
 * which the next comparison counts. Loads are requested through SceneManager and carried out by
 * RunFrames, so the results of a successful load can be checked only after a frame has run.
 */
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/Fixtures.h"

using namespace Engine;
using Testing::Probe;
using Journal = std::vector<std::string>;

namespace {

class SceneTest : public Testing::RuntimeTest {
protected:
    // The journal is shared by all probes, so entries left from before this test are thrown away
    // once the runtime is up.
    void SetUp() override {
        RuntimeTest::SetUp();
        Probe::Take();
    }
    // The loader set by a test captures that test's locals by reference, and they are gone by now.
    // It is dropped first, so the base teardown cannot reach it.
    void TearDown() override {
        SceneManager::SetSceneFileLoader(nullptr);
        RuntimeTest::TearDown();
    }
};

GameObject& Child(const char* name, GameObject& parent) {
    GameObject& o = GameObject::Create(name);
    o.GetTransform().SetParent(&parent.GetTransform());
    return o;
}

}  // namespace

// Persistence belongs to a whole hierarchy: marking the child moves keeper too, so neither shows
// up in the teardown entries below.
TEST_F(SceneTest, LoadingTearsTheOldSceneDownBeforeTheNewOneAwakes) {
    GameObject& menu = GameObject::Create("menu");
    menu.AddComponent<Probe>();
    GameObject& keeper = GameObject::Create("keeper");
    keeper.AddComponent<Probe>();
    GameObject& keptChild = Child("keptChild", keeper);
    keptChild.DontDestroyOnLoad();  // moves its root along
    EXPECT_TRUE(keeper.GetScene()->IsPersistent());
    EXPECT_TRUE(keptChild.GetScene()->IsPersistent());
    // A scale other than 1 makes the reset done by the load visible further down.
    Time::SetTimeScale(0.25f);
    RunFrames(3);
    // Drops the start-up entries of menu and keeper, so that the builder's check sees teardown
    // entries alone.
    Probe::Take();

    bool bSeenFromAwakeOfA = false;
    int loadedEvents = 0;
    // The token is needed to take the handler off again before the "next" scene loads, whose name
    // would fail the check inside.
    const EventToken token = SceneManager::SceneLoaded().Add([&](Scene& s) {
        loadedEvents++;
        EXPECT_EQ(s.Name(), "race");
    });
    auto op = SceneManager::LoadScene("race", [&](Scene& scene) {
        EXPECT_EQ(FindGameObject("menu"), nullptr);  // gone before the builder runs
        GameObject& a = GameObject::Create("a", &scene);
        // Setting onAwake after AddComponent is early enough here, because Awake waits until the
        // builder has returned. That is also why a can find b, which is created after it.
        a.AddComponent<Probe>().onAwake = [&](Probe&) { bSeenFromAwakeOfA = FindGameObject("b") != nullptr; };
        GameObject& b = GameObject::Create("b");  // the active scene is the new one by now
        b.AddComponent<Probe>();
        // No hook of the new scene has run while it is being built.
        EXPECT_EQ(Probe::Journal(), (Journal{"menu.OnDisable", "menu.OnDestroy"}));
    });
    EXPECT_TRUE(SceneManager::IsLoading());
    LogCapture log;
    // Only one load may be pending. The second request fails at once, and the first still goes
    // through.
    auto second = SceneManager::LoadScene("other", [](Scene&) {});
    EXPECT_EQ(log.Count(LogLevel::Error, "Loading in process!"), 1);
    EXPECT_EQ(second.Status(), OperationStatus::Failed);

    RunFrames(1);  // a load asked for between frames runs as the next frame begins
    SceneManager::SceneLoaded().Remove(token);
    EXPECT_TRUE(op.Succeeded());
    EXPECT_FALSE(SceneManager::IsLoading());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "race");
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // The load comes before the frame's time step, so that step already counts for the new scene.
    // It counts in full, as the scale is back at 1; at 0.25 it would add only 0.005.
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.02f);
    EXPECT_TRUE(bSeenFromAwakeOfA);
    EXPECT_EQ(loadedEvents, 1);
    // The menu entries are still there because Journal() did not remove them. Awake and OnEnable
    // run as a pair for each object in creation order, and Start follows once both objects are
    // awake.
    EXPECT_EQ(Probe::Take(), (Journal{"menu.OnDisable", "menu.OnDestroy", "a.Awake", "a.OnEnable", "b.Awake",
                                      "b.OnEnable", "a.Start", "b.Start"}));
    EXPECT_NE(FindGameObject("keeper"), nullptr);
    EXPECT_NE(FindGameObject("keptChild"), nullptr);

    // Asked for during a frame, the load runs at its end, after the frame's destruction.
    GameObject::Create("loader").AddComponent<Probe>().onUpdate = [](Probe& self) {
        if (!SceneManager::IsLoading())
            SceneManager::LoadScene("next", [](Scene&) {});
        // Destroys the component, not its object, and takes effect later in the same frame: its
        // entries come before those of a and b, which the load tears down.
        Destroy(self);
    };
    RunFrames(1);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "next");
    // This load ran after the frame's time had been added, so the new scene has seen no time yet,
    // unlike the 0.02 above.
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
    EXPECT_EQ(Probe::Take(),
              (Journal{"loader.Awake", "loader.OnEnable", "loader.Start", "loader.OnDisable",
                       "loader.OnDestroy", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(SceneTest, LoadingByAddressGoesThroughTheRegisteredLoader) {
    LogCapture log;
    // Without a loader the operation has failed by the time the call returns; no frame is needed.
    auto none = SceneManager::LoadScene("Scenes/Garage.scene");
    EXPECT_EQ(none.Status(), OperationStatus::Failed);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    std::vector<std::string> asked;
    // A loader returns a builder, or null with the reason in error. The return type is spelled out
    // because the two returns, nullptr and a lambda, have different types.
    SceneManager::SetSceneFileLoader([&](const std::string& address, std::string& error) -> SceneBuilder {
        asked.push_back(address);
        if (address == "Scenes/Broken.scene") {
            error = "Scenes/Broken.scene: objects[2].type: unknown component 'Lamp'";
            return nullptr;
        }
        return [](Scene& scene) { GameObject::Create("garage floor", &scene); };
    });
    GameObject::Create("old");
    auto broken = SceneManager::LoadScene("Scenes/Broken.scene");
    RunFrames(1);
    EXPECT_EQ(broken.Error(), "Scenes/Broken.scene: objects[2].type: unknown component 'Lamp'");
    EXPECT_EQ(log.Count(LogLevel::Error, "unknown component 'Lamp'"), 1);
    EXPECT_NE(FindGameObject("old"), nullptr);  // a failed load keeps the scene it would have replaced

    auto garage = SceneManager::LoadScene("Scenes/Garage.scene");
    RunFrames(1);
    EXPECT_TRUE(garage.Succeeded());
    // The name is the address without folder and extension, while Address() keeps the full text.
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Garage");
    EXPECT_EQ(SceneManager::ActiveScene().Address(), "Scenes/Garage.scene");
    EXPECT_EQ(FindGameObject("old"), nullptr);
    EXPECT_NE(FindGameObject("garage floor"), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"Scenes/Broken.scene", "Scenes/Garage.scene"}));
}

// The probes are added in reverse, so an order by creation would give p4, p3, p2, p1 and fail.
TEST_F(SceneTest, SearchesFollowHierarchyOrderWithAndWithoutInactiveObjects) {
    GameObject& first = GameObject::Create("first");
    GameObject& inner = Child("inner", first);
    GameObject& second = GameObject::Create("second");
    GameObject& persistent = GameObject::Create("persistent");
    persistent.DontDestroyOnLoad();
    Probe& p4 = persistent.AddComponent<Probe>();
    Probe& p3 = second.AddComponent<Probe>();
    Probe& p2 = inner.AddComponent<Probe>();
    Probe& p1 = first.AddComponent<Probe>();
    inner.SetTag("Wheel");
    second.SetTag("Wheel");
    second.GetTransform().SetSiblingIndex(0);  // now: second, first/inner

    // Roots come in sibling order, each followed by its children, and persistent objects come
    // after the active scene.
    EXPECT_EQ(FindObjectsOfType<Probe>(), (std::vector<Probe*>{&p3, &p1, &p2, &p4}));
    EXPECT_EQ(FindWithTag("Wheel"), &second);
    EXPECT_EQ(FindGameObjectsWithTag("Wheel"), (std::vector<GameObject*>{&second, &inner}));

    second.SetActive(false);
    p1.SetEnabled(false);
    // p3 is on an inactive object and p1 is disabled, which leaves p2 as the first match. Passing
    // true brings both back, so p3 leads again.
    EXPECT_EQ(FindObjectOfType<Probe>(), &p2);
    EXPECT_EQ(FindObjectOfType<Probe>(true), &p3);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 4u);
    EXPECT_EQ(FindWithTag("Wheel"), &inner);
    EXPECT_EQ(FindGameObject("second"), nullptr);
    EXPECT_EQ(FindGameObject("persistent"), &persistent);

    // The search starts at the object itself, and it returns p1 although that is disabled: here
    // only inactive objects are skipped.
    EXPECT_EQ(first.GetComponentInChildren<Probe>(), &p1);
    EXPECT_EQ(inner.GetComponentInParent<Probe>(), &p2);
    EXPECT_EQ(first.GetComponentsInChildren<Probe>().size(), 2u);
    inner.SetActive(false);
    EXPECT_EQ(first.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(first.GetComponentsInChildren<Probe>(true).size(), 2u);
}

TEST_F(SceneTest, UnloadAllDestroysPersistentObjectsToo) {
    GameObject& keeper = GameObject::Create("keeper");
    keeper.AddComponent<Probe>();
    keeper.DontDestroyOnLoad();
    GameObject& local = GameObject::Create("local");
    local.AddComponent<Probe>();
    Probe::Take();
    // Works at once, without a frame. The active scene goes before the persistent one, although
    // keeper was created first.
    SceneManager::UnloadAll();
    EXPECT_EQ(Probe::Take(),
              (Journal{"local.OnDisable", "local.OnDestroy", "keeper.OnDisable", "keeper.OnDestroy"}));
    EXPECT_EQ(FindGameObject("keeper"), nullptr);
}
