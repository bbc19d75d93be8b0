/*
 * Scenes, templates and a paint asset are written as JSON into a temporary content folder, loaded
 * through the engine, and compared with the live objects or with the error that a refused file
 * must log. The test types give their fields to the loader by name through Fields, so a JSON key
 * reaches the member of that name. Types, content root and scene loader are process-wide, so they
 * are set up before a test runs and partly reset after it. A test writes its scene, starts the
 * load, runs one frame and then looks at the result.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/platform/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/storage/Files.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Red.asset names this type, and its three numbers must arrive as Color(1, 0, 0). Both cars refer
// to it by address and must share one instance.
class Paint : public Asset {
    ENGINE_ASSET(Paint)
public:
    Color Tint;
    template <class F>
    void Fields(F& f) {
        f("Tint", Tint);
    }
};

class Wheel : public Component {
    ENGINE_COMPONENT(Wheel)
public:
    float Radius = 0;
    // The template writes "." here. That means the root of the template copy, so the Hub is the
    // car object and not the wheel's own object.
    Handle<GameObject> Hub;
    template <class F>
    void Fields(F& f) {
        f("Radius", Radius);
        f("Hub", Hub);
    }
};

class Car : public Component {
    ENGINE_COMPONENT(Car)
public:
    float MaxSpeed = 0;
    Handle<Wheel> FrontLeft;  // a path naming an object gives its Wheel
    // Unset in the template. The override fills it with "Opponent", an object listed later in the
    // scene, so paths can be resolved only after the objects exist.
    Handle<GameObject> Rival;
    std::shared_ptr<Paint> Look;
    // Stays -1 until Awake runs, then holds 1 if FrontLeft was already resolved and 0 if not. This
    // makes the order of field reading and hooks visible to the test.
    int awakeWheels = -1;
    template <class F>
    void Fields(F& f) {
        f("MaxSpeed", MaxSpeed);
        f("FrontLeft", FrontLeft);
        f("Rival", Rival);
        f("Look", Look);
    }
    // Fields are read before any hook runs.
    void Awake() override { awakeWheels = FrontLeft ? 1 : 0; }
};

class SceneFilesTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ComponentTypes::Register<Wheel>();
        ComponentTypes::Register<Car>();
        Assets::RegisterType<Paint>();
        // Every test uses the same addresses under its own folder, so assets cached under an
        // earlier root must not answer for them.
        Assets::ClearCache();
        Assets::SetContentRoot(TempDir() / "content");
        SceneFiles::Register();
        Put("Paints/Red.asset", R"({"type":"Paint","Tint":[1,0,0]})");
        // A car template: its paths start at its own root.
        Put("Templates/Car.object", R"({"name":"Car","layer":8,
            "components":[{"type":"Car","MaxSpeed":180,"FrontLeft":"Body/Wheel_FL","Look":"Paints/Red.asset"}],
            "children":[{"name":"Body","children":[
                {"name":"Wheel_FL","position":[-0.8,0.3,1.3],"components":[{"type":"Wheel","Radius":0.33,"Hub":"."}]},
                {"name":"Wheel_FR","components":[{"type":"Wheel","Radius":0.33,"enabled":false}]}]}]})");
    }
    // The loader and the cache outlive the fixture object, so both are emptied here, before the
    // base class tears down its own part.
    void TearDown() override {
        SceneManager::SetSceneFileLoader({});
        Assets::ClearCache();
        RuntimeTest::TearDown();
    }
    // The address doubles as the path below the content root. A failed ASSERT leaves just this
    // helper, not the test that called it.
    void Put(const std::string& address, const std::string& text) {
        ASSERT_TRUE(Files::WriteAtomic(TempDir() / "content" / address, text));
    }
    // The object at a path from a root of the active scene, inactive ones included.
    static Transform* Find(std::string_view path) {
        // "Player/Body/Wheel_FL" splits into the root "Player" and the rest "Body/Wheel_FL".
        // Without a slash, substr up to npos keeps the whole path as the root name.
        const std::size_t slash = path.find('/');
        for (GameObject* root : SceneManager::ActiveScene().Roots()) {
            if (root->Name() != path.substr(0, slash))
                continue;
            if (slash == std::string_view::npos)
                return &root->GetTransform();
            // The first root with a matching name decides the result; a later root of the same
            // name is not tried.
            return root->GetTransform().Find(path.substr(slash + 1));
        }
        return nullptr;
    }
};

TEST_F(SceneFilesTest, BuildsObjectsThenFieldsWithTemplatesOverridesAndPaths) {
    // Override keys are paths inside the template copy, with "." for its root. The value
    // "Opponent" is instead looked up from the scene's roots, because the override is written in
    // the scene file.
    Put("Scenes/Track.scene", R"({"objects":[
        {"name":"Start","tag":"Respawn","position":[0,0,5],"rotation":[0,90,0],"scale":[2,2,2]},
        {"template":"Templates/Car.object","name":"Player","position":[1,0,0],
         "overrides":{".":{"Car":{"MaxSpeed":200,"Rival":"Opponent"}},"Body/Wheel_FR":{"active":false}}},
        {"template":"Templates/Car.object","name":"Opponent"},
        {"name":"Hidden","active":false,"children":[{"name":"Inner"}]}]})");
    auto op = SceneManager::LoadScene("Scenes/Track.scene");
    RunFrames(1);
    ASSERT_TRUE(op.Succeeded()) << op.Error();
    // The JSON gives no scene name, so it comes from the address without folder and extension.
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Track");

    Transform* start = Find("Start");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->GetGameObject().Tag(), "Respawn");
    EXPECT_EQ(start->LocalPosition(), Vector3(0, 0, 5));
    EXPECT_EQ(start->LocalScale(), Vector3(2, 2, 2));
    // Three numbers in "rotation" are Euler angles in degrees, read back here within a small
    // tolerance.
    EXPECT_NEAR(start->LocalEulerAngles().y, 90, 1e-3);

    Car* player = Find("Player")->GetGameObject().GetComponent<Car>();
    Car* opponent = Find("Opponent")->GetGameObject().GetComponent<Car>();
    ASSERT_TRUE(player && opponent);
    // The scene entry sets no layer, so 8 comes from the template.
    EXPECT_EQ(player->GetGameObject().Layer(), 8);
    EXPECT_EQ(player->MaxSpeed, 200);
    // The override belongs to one copy: the second car keeps the template's 180.
    EXPECT_EQ(opponent->MaxSpeed, 180);
    EXPECT_EQ(player->Rival.Get(), &opponent->GetGameObject());
    // Each copy's inner paths name its own objects.
    EXPECT_EQ(player->FrontLeft.Get(), Find("Player/Body/Wheel_FL")->GetGameObject().GetComponent<Wheel>());
    EXPECT_EQ(opponent->FrontLeft.Get(),
              Find("Opponent/Body/Wheel_FL")->GetGameObject().GetComponent<Wheel>());
    EXPECT_EQ(player->FrontLeft->Hub.Get(), &player->GetGameObject());
    EXPECT_EQ(player->awakeWheels, 1);
    EXPECT_EQ(player->FrontLeft->Radius, 0.33f);
    EXPECT_EQ(Find("Player/Body/Wheel_FL")->LocalPosition(), Vector3(-0.8f, 0.3f, 1.3f));
    EXPECT_FALSE(Find("Player/Body/Wheel_FR")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Find("Opponent/Body/Wheel_FR")->GetGameObject().ActiveSelf());
    // A component made disabled stays so in every copy, with its fields read all the same.
    const Wheel* disabled = Find("Opponent/Body/Wheel_FR")->GetGameObject().GetComponent<Wheel>();
    ASSERT_TRUE(disabled);
    EXPECT_FALSE(disabled->Enabled());
    EXPECT_EQ(disabled->Radius, 0.33f);
    EXPECT_TRUE(player->FrontLeft->Enabled());
    ASSERT_TRUE(player->Look);
    // This compares pointers, so two equal but separately loaded paints would fail.
    EXPECT_EQ(player->Look, opponent->Look);
    EXPECT_EQ(player->Look->Tint, Color(1, 0, 0));
    ASSERT_TRUE(Find("Hidden"));
    EXPECT_FALSE(Find("Hidden")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Find("Hidden/Inner"));
}

TEST_F(SceneFilesTest, AFaultyFileFailsTheLoadNamingFileAndKey) {
    struct Case {
        std::string text;
        std::string error;
    };
    // An expected message is the file, the path to the key, then the reason. List entries appear
    // as [0], plain keys after a dot, and override paths in quotes and brackets. The cycle case
    // names the template file instead of the scene, as the fault lies there.
    const Case cases[] = {
        {R"({"objects":[{"name":"A","colour":1}]})", "Scenes/Bad.scene: objects[0].colour: unknown key"},
        {R"({"things":[]})", "Scenes/Bad.scene: things: unknown key"},
        {R"({"objects":[{"components":[{"type":"Boat"}]}]})",
         "Scenes/Bad.scene: objects[0].components[0].type: unknown component type \"Boat\""},
        {R"({"objects":[{"children":[{"rotation":[1,2]}]}]})",
         "Scenes/Bad.scene: objects[0].children[0].rotation: a rotation is three Euler angles or four "
         "quaternion "
         "numbers"},
        {R"({"objects":[{"template":"Templates/None.object"}]})",
         "Scenes/Bad.scene: objects[0].template: no such file \"Templates/None.object\""},
        {R"({"objects":[{"template":"Templates/Car.object","overrides":{"Body/Wheel_RR":{}}}]})",
         "Scenes/Bad.scene: objects[0].overrides[\"Body/Wheel_RR\"]: no object \"Body/Wheel_RR\" in the "
         "template"},
        {R"({"objects":[{"template":"Templates/Car.object","overrides":{"Body":{"Car":{}}}}]})",
         "Scenes/Bad.scene: objects[0].overrides[\"Body\"].Car: no component Car on that object"},
        {R"({"objects":[{"template":"Templates/Car.object","children":[]}]})",
         "Scenes/Bad.scene: objects[0].children: unknown key"},
        {R"({"objects":[{"template":"Templates/Loop.object"}]})",
         "Templates/Loop.object: template: templates form a cycle through \"Templates/Loop.object\""},
        {R"({"objects":[{"components":[{"type":"Car","enabled":"no"}]}]})",
         "Scenes/Bad.scene: objects[0].components[0].enabled: expected true or false"},
        {R"({"objects":[{"components":[{"type":"Car","MaxSpeed":"fast"}]}]})",
         "Scenes/Bad.scene: objects[0].components[0].MaxSpeed: expected a number"},
        {R"({"objects":[{"components":[{"type":"Car","Rival":"Nobody"}]}]})",
         "Scenes/Bad.scene: objects[0].components[0].Rival: no object at \"Nobody\""},
        {R"({"objects":[{"name":"A","components":[{"type":"Car","FrontLeft":"A"}]}]})",
         "Scenes/Bad.scene: objects[0].components[0].FrontLeft: the object at \"A\" has no component of the "
         "field's "
         "type"},
        {R"({"objects":[{"template":"Templates/Car.object","overrides":{".":{"Car":{"Speed":1}}}}]})",
         "Scenes/Bad.scene: objects[0].overrides[\".\"].Car.Speed: unknown key"},
    };
    // A template that names itself is the shortest possible cycle.
    Put("Templates/Loop.object", R"({"template":"Templates/Loop.object"})");
    for (const Case& c : cases) {
        Put("Scenes/Bad.scene", c.text);
        // A new capture for each case, opened before the load, makes Messages()[0] the first
        // message of this load.
        LogCapture log;
        auto op = SceneManager::LoadScene("Scenes/Bad.scene");
        RunFrames(1);
        EXPECT_EQ(op.Status(), OperationStatus::Failed) << c.text;
        // This must be an ASSERT, since the next line reads element 0.
        ASSERT_FALSE(log.Messages().empty()) << c.text;
        EXPECT_EQ(log.Messages()[0].second, c.error);
    }
}

}  // namespace
}  // namespace Engine
