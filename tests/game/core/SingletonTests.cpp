/*
 * Tests two kinds of singleton component. One registers the first instance that wakes and removes
 * later duplicates; the other is looked up in the scene, or created, when it is first asked for.
 * The tests load scenes or create objects, let frames run so that loads and removals take effect,
 * and then check which instance is held. Static state outlives a test, so the fixture resets it
 * each time.
 */
#include "game/core/Singleton.h"
#include "game/core/SingletonCreatable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;

class Director : public Tarvik::Singleton<Director> {
    ENGINE_COMPONENT(Director)

public:
    // Counts the calls of AwakeSingleton. A duplicate must not reach that hook, so the count stays
    // at 1 however many directors a scene holds.
    static inline int awakenings = 0;

protected:
    void AwakeSingleton() override { ++awakenings; }
};

// A second component on each director's object. It tells removal of the component, which leaves
// the marker, from removal of the whole object.
struct Marker : Engine::Component {
    ENGINE_COMPONENT(Marker)

public:
    template <class F>
    void Fields(F&) {}
};

class Windows : public Tarvik::SingletonCreatable<Windows> {
    ENGINE_COMPONENT(Windows)
};

class SingletonTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Director::awakenings = 0;
        Windows::UseSingleInstance = false;
    }
    // Objects made by a scene load are all created before any creation hook runs, so the flags authored
    // in the scene are set by the time the singleton registers.
    static void Load(const char* name, Engine::SceneBuilder build) {
        Engine::SceneManager::LoadScene(name, std::move(build));
        // The frames run before the caller checks anything, so duplicates have had time to go.
        RunFrames(2);
    }
    static Director& AddDirector(Engine::Scene& scene, const char* name, bool destroyObject, bool keep) {
        GameObject& o = GameObject::Create(name, &scene);
        o.AddComponent<Marker>();
        // The object is switched off while the director is added, so that both flags are set
        // before activation can wake it.
        o.SetActive(false);
        Director& d = o.AddComponent<Director>();
        d.DestroyGameobjectIfExist = destroyObject;
        d.dontDestroyOnLoad = keep;
        o.SetActive(true);
        return d;
    }
};

TEST_F(SingletonTest, TheFirstRegistersAndDuplicatesRemoveThemselves) {
    EXPECT_EQ(Director::Instance(), nullptr);
    Load("Race", [](Engine::Scene& scene) {
        // The order matters: First has to be created before the two duplicates to win the
        // registration.
        AddDirector(scene, "First", false, false);
        AddDirector(scene, "WholeObject", true, false);
        AddDirector(scene, "ComponentOnly", false, false);
    });
    ASSERT_NE(Director::Instance(), nullptr);
    EXPECT_EQ(Director::Instance()->GetGameObject().Name(), "First");
    EXPECT_EQ(Director::awakenings, 1);
    // Here DestroyGameobjectIfExist was set, so the object went together with its director.
    EXPECT_EQ(Engine::FindGameObject("WholeObject"), nullptr);
    GameObject* kept = Engine::FindGameObject("ComponentOnly");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetComponent<Director>(), nullptr);
    EXPECT_NE(kept->GetComponent<Marker>(), nullptr);

    // The registration lapses with its scene.
    Load("Menu", [](Engine::Scene&) {});
    EXPECT_EQ(Director::Instance(), nullptr);
}

TEST_F(SingletonTest, ASurvivingInstanceStaysRegisteredAcrossLoads) {
    // The last argument sets dontDestroyOnLoad, which carries this director into the next scene.
    // The copy loaded there is then the duplicate, even though it belongs to the new scene.
    Load("Menu", [](Engine::Scene& scene) { AddDirector(scene, "Persistent", false, true); });
    Director* first = Director::Instance();
    ASSERT_NE(first, nullptr);
    Load("Race", [](Engine::Scene& scene) { AddDirector(scene, "Copy", false, false); });
    EXPECT_EQ(Director::Instance(), first);
    EXPECT_EQ(Director::awakenings, 1);
    GameObject* copy = Engine::FindGameObject("Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Director>(), nullptr);
}

TEST_F(SingletonTest, CreatableIsFoundOrMadeOnce) {
    // IsValid asks without creating anything, unlike Instance on the next line.
    EXPECT_FALSE(Windows::IsValid());
    Windows* made = Windows::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "Windows");
    EXPECT_EQ(Windows::Instance(), made);
    EXPECT_EQ(Engine::FindObjectsOfType<Windows>().size(), 1u);
    EXPECT_TRUE(Windows::IsValid());

    // Once the held one is gone, an existing one in the scene is found before anything is made.
    Engine::Destroy(made->GetGameObject());
    // The destroyed object has to be gone before the next lookup, so a frame runs first.
    RunFrames();
    EXPECT_FALSE(Windows::IsValid());
    GameObject& placed = GameObject::Create("Placed");
    Windows& existing = placed.AddComponent<Windows>();
    EXPECT_EQ(Windows::Instance(), &existing);

    // With UseSingleInstance nothing is created.
    Engine::Destroy(placed);
    // If the placed object were still there, Instance would find it and the check for null would
    // prove nothing.
    RunFrames();
    Windows::UseSingleInstance = true;
    EXPECT_EQ(Windows::Instance(), nullptr);
    EXPECT_TRUE(Engine::FindObjectsOfType<Windows>(true).empty());
}

}  // namespace
