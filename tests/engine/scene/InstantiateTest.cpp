/*
 * Copies object trees with Instantiate and compares the result with the source. The component
 * types list their data in Fields, and the fixture registers types so that a copy can create them
 * again by type. A test builds a source tree, copies it and then checks values, handles and the
 * hooks that ran. Hook order is read from the journal of Probe, which is static and outlives a
 * test, so it is drained before a stretch that gets compared.
 */
#include "engine/assets/Asset.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/Fixtures.h"

#include <array>
#include <optional>

using namespace Engine;
using Testing::Probe;
using Journal = std::vector<std::string>;

namespace {

// Has Fields as the components do, yet copying a Body does not duplicate its Model: source and
// copy end up pointing at the same one.
class Model : public Asset {
    ENGINE_ASSET(Model)
public:
    int triangles = 0;
    template <class F>
    void Fields(F& f) {
        f("triangles", triangles);
    }
};

enum class Drive { Front, Rear, All };

struct Spring {
    float stiffness = 0;
    float damper = 0;
    template <class F>
    void Fields(F& f) {
        f("stiffness", stiffness);
        f("damper", damper);
    }
};

// Body holds handles to its wheels and Wheel holds one back to its Body, so one of the two must be
// declared ahead.
class Wheel;

class Body : public Component {
    ENGINE_COMPONENT(Body)
public:
    float mass = 0;
    std::string title;
    Drive drive = Drive::Front;
    std::vector<Handle<Wheel>> wheels;
    Handle<GameObject> centreOfMass;
    Handle<GameObject> track;  // outside the car
    std::shared_ptr<Model> model;
    // Stays null in the source, to show that an empty pointer is copied as an empty pointer.
    std::shared_ptr<Model> noModel;
    std::optional<Spring> spring;
    std::array<Spring, 2> axles{};
    AnimationCurve torque;
    Quaternion tilt;
    Color paint;
    Event<> changed;  // events are not fields: a copy starts without subscribers
    // Absent from Fields, so a copy keeps the initial 0 although the test sets 7 in the source.
    int notAField = 0;

    template <class F>
    void Fields(F& f) {
        f("mass", mass);
        f("title", title);
        f("drive", drive);
        f("wheels", wheels);
        f("centreOfMass", centreOfMass);
        f("track", track);
        f("model", model);
        f("noModel", noModel);
        f("spring", spring);
        f("axles", axles);
        f("torque", torque);
        f("tilt", tilt);
        f("paint", paint);
    }
};

class Wheel : public Component {
    ENGINE_COMPONENT(Wheel)
public:
    float radius = 0;
    std::uint8_t index = 0;
    Handle<Body> body;
    template <class F>
    void Fields(F& f) {
        f("radius", radius);
        f("index", index);
        f("body", body);
    }
};

// SetUp does not register this type, so Instantiate has no way to create one for the copy.
class Unregistered : public Component {
    ENGINE_COMPONENT(Unregistered)
public:
    template <class F>
    void Fields(F&) {}
};

// Notes where its object stood when it awoke.
class Placed : public Component {
    ENGINE_COMPONENT(Placed)
public:
    // Static, so the test can read it without finding the copy first; a later Awake overwrites it,
    // and it holds the most recent position only.
    static inline Vector3 seenAtAwake;
    template <class F>
    void Fields(F&) {}
    // Reads the world position, so the value shows whether the parent was already set when Awake
    // ran.
    void Awake() override { seenAtAwake = GetTransform().Position(); }
};

class InstantiateTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ComponentTypes::Register<Body>();
        ComponentTypes::Register<Wheel>();
        ComponentTypes::Register<Probe>();
        ComponentTypes::Register<Placed>();
        Probe::Take();
    }
};

// Parents the object before the caller adds components. Under an inactive parent it is therefore
// already inactive in the hierarchy, and a component added to it does not awake.
GameObject& Child(const char* name, GameObject& parent) {
    GameObject& o = GameObject::Create(name);
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    return o;
}

}  // namespace

TEST_F(InstantiateTest, CopiesTheTreeWithInnerReferencesRemappedAndOuterOnesKept) {
    GameObject& track = GameObject::Create("track");
    GameObject& car = GameObject::Create("car");
    car.SetTag("Player");
    car.SetLayer(8);
    car.GetTransform().SetLocalPosition({1, 2, 3});
    GameObject& com = Child("COM", car);
    com.GetTransform().SetLocalPosition({0, -0.3f, 0.1f});
    GameObject& wheels = Child("Wheels", car);
    Body& body = car.AddComponent<Body>();
    for (int i = 0; i < 2; i++) {
        GameObject& w = Child(i == 0 ? "FL" : "FR", wheels);
        Wheel& wheel = w.AddComponent<Wheel>();
        wheel.radius = 0.3f + i;
        wheel.index = static_cast<std::uint8_t>(i);
        // Closes a cycle: body points to wheel and wheel points back. Whatever order the copy is
        // made in, one of the two handles refers to something not yet copied, so remapping needs
        // the whole tree.
        wheel.body = &body;
        body.wheels.emplace_back(&wheel);
    }
    body.mass = 1200.5f;
    body.title = "Kappa";
    body.drive = Drive::All;
    body.centreOfMass = &com;
    body.track = &track;
    body.model = std::make_shared<Model>();
    body.spring = Spring{35000, 3000};
    body.axles[1] = {1, 2};
    body.torque = AnimationCurve::Linear({{1000, 150}, {6000, 400}});
    body.tilt = Quaternion::Euler(0, 30, 0);
    body.paint = Color(0.1f, 0.2f, 0.3f, 0.4f);
    body.notAField = 7;
    body.changed.Add([] {});
    // Index 1 is FR. The copy must carry over the enabled flag too, which is not part of Fields.
    wheels.GetComponentsInChildren<Wheel>()[1]->SetEnabled(false);

    GameObject& copy = Instantiate(car);
    ASSERT_NE(&copy, &car);
    EXPECT_EQ(copy.Name(), "car");
    EXPECT_EQ(copy.Tag(), "Player");
    EXPECT_EQ(copy.Layer(), 8);
    EXPECT_EQ(copy.GetScene(), &SceneManager::ActiveScene());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    // Fatal check, because the lookups further down dereference what Find returns.
    ASSERT_NE(copy.GetTransform().Find("Wheels/FR"), nullptr);
    EXPECT_EQ(copy.GetTransform().Find("COM")->LocalPosition(), Vector3(0, -0.3f, 0.1f));

    Body* b = copy.GetComponent<Body>();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, &body);
    EXPECT_EQ(b->mass, 1200.5f);
    EXPECT_EQ(b->title, "Kappa");
    EXPECT_EQ(b->drive, Drive::All);
    // An inner reference: the handle must lead to the COM below the copy, not to the one below the
    // source car.
    EXPECT_EQ(b->centreOfMass.Get(), &copy.GetTransform().Find("COM")->GetGameObject());
    // The track is not under the car, so the handle still names the original object.
    EXPECT_EQ(b->track.Get(), &track);
    EXPECT_EQ(b->model, body.model);  // the same shared asset
    EXPECT_EQ(b->noModel, nullptr);
    ASSERT_TRUE(b->spring.has_value());
    EXPECT_EQ(b->spring->stiffness, 35000);
    EXPECT_EQ(b->axles[1].damper, 2);
    // 3500 lies halfway between the keys at 1000 and 6000, so the value is (150 + 400) / 2 = 275.
    EXPECT_FLOAT_EQ(b->torque.Evaluate(3500), 275);
    EXPECT_EQ(b->tilt, body.tilt);
    EXPECT_EQ(b->paint, body.paint);
    EXPECT_EQ(b->notAField, 0);
    EXPECT_EQ(b->changed.Count(), 0);

    ASSERT_EQ(b->wheels.size(), 2u);
    for (int i = 0; i < 2; i++) {
        Wheel* w = b->wheels[i].Get();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(&w->GetGameObject(),
                  &copy.GetTransform().Find(i == 0 ? "Wheels/FL" : "Wheels/FR")->GetGameObject());
        EXPECT_EQ(w->body.Get(), b);
        EXPECT_EQ(w->index, i);
        EXPECT_FLOAT_EQ(w->radius, 0.3f + i);
    }
    EXPECT_FALSE(b->wheels[1]->Enabled());
    EXPECT_TRUE(b->wheels[0]->Enabled());

    // The original is untouched.
    EXPECT_EQ(body.wheels[0]->body.Get(), &body);
    // COM and Wheels. A copied child attached to the source by mistake would raise this count.
    EXPECT_EQ(car.GetTransform().ChildCount(), 2);
}

TEST_F(InstantiateTest, HooksRunInsideTheCallForActiveCopiesAndWaitForInactiveOnes) {
    GameObject& prefab = GameObject::Create("prefab");
    prefab.SetActive(false);  // a template kept hidden
    Child("inner", prefab).AddComponent<Probe>().tag = "x";
    prefab.AddComponent<Probe>();
    EXPECT_TRUE(Probe::Take().empty());

    GameObject& hidden = Instantiate(prefab);
    EXPECT_TRUE(Probe::Take().empty());
    EXPECT_FALSE(hidden.ActiveSelf());
    // The tag is in place before the copy has awoken, so field values do not depend on hooks
    // having run.
    EXPECT_EQ(hidden.GetTransform().GetChild(0).GetGameObject().GetComponent<Probe>()->tag, "x");

    hidden.SetActive(true);
    EXPECT_EQ(Probe::Take(),
              (Journal{"prefab.Awake", "prefab.OnEnable", "inner/x.Awake", "inner/x.OnEnable"}));

    // A copy of an active object awakes inside the call, already in its place.
    GameObject& holder = GameObject::Create("holder");
    holder.GetTransform().SetPosition({100, 0, 0});
    // The object is active by now, so Placed awakes here and records a position that the copy
    // below replaces.
    hidden.AddComponent<Placed>();
    Probe::Take();
    // Copying through a component copies its whole object, children included, and returns the
    // matching component of the copy. The source sits at the origin and keeps its local position
    // under the holder, so Awake sees x = 0 + 100.
    Probe& copied = Instantiate(*hidden.GetComponent<Probe>(), &holder.GetTransform());
    EXPECT_EQ(copied.GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(Probe::Take(),
              (Journal{"prefab.Awake", "prefab.OnEnable", "inner/x.Awake", "inner/x.OnEnable"}));
    EXPECT_EQ(Placed::seenAtAwake, Vector3(100, 0, 0));

    // The position given here is a world position: the result is x = 5, not 105, although the
    // holder stands at 100.
    GameObject& placed = Instantiate(hidden, {5, 0, 0}, Quaternion::Euler(0, 90, 0), &holder.GetTransform());
    EXPECT_EQ(placed.GetTransform().Position(), Vector3(5, 0, 0));
    EXPECT_EQ(Placed::seenAtAwake, Vector3(5, 0, 0));
    // Drops the Awake and OnEnable entries of the last copy, so that only what the frame adds is
    // counted.
    Probe::Take();
    RunFrames(1);
    // The prefab itself is still inactive and adds nothing, and logUpdates is off, so updates
    // leave no entries.
    EXPECT_EQ(Probe::Take().size(), 6u);  // three copies, two probes each: one Start apiece
}

TEST_F(InstantiateTest, AComponentOfAnUnregisteredTypeIsLeftOutWithAnError) {
    GameObject& original = GameObject::Create("lamp");
    original.AddComponent<Unregistered>();
    original.AddComponent<Probe>();
    // Must exist before the copy is made in order to see the error it logs.
    LogCapture log;
    GameObject& copy = Instantiate(original);
    EXPECT_EQ(log.Count(LogLevel::Error, "Unregistered"), 1);
    // Only the Probe came across; one component that cannot be created does not stop the others.
    EXPECT_EQ(copy.Components().size(), 1u);
    EXPECT_NE(copy.GetComponent<Probe>(), nullptr);

    // Adding by name uses the same registry: an unknown name gives null and one error, while the
    // registered Wheel is created.
    EXPECT_EQ(copy.AddComponent("Nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Nothing"), 1);
    EXPECT_NE(copy.AddComponent("Wheel"), nullptr);
}
