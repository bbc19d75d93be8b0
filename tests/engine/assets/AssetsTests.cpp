/*
 * Checks the asset loader from the outside: each test writes small JSON or text files into a
 * temporary content folder, loads them through Assets, and compares the objects, error texts and
 * log entries that come back. The asset types declared first are made up for this, covering plain
 * values, a nested struct, inheritance, references and a failing load hook. Cache, type registry
 * and content root are shared by the whole process, so the fixture registers the types, empties
 * the cache and sets the root before a test loads its first file.
 */
#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Counts finished wheel loads, which shows whether an address was read once or again. It is global
// because OnLoaded cannot reach the fixture, so SetUp has to zero it.
int wheelsLoaded = 0;

class WheelAsset : public Asset {
    ENGINE_ASSET(WheelAsset)
public:
    float Radius = 0;
    std::string Model;
    // Names each key together with the member it fills. A key absent from the file leaves the
    // member's initial value, so a wheel without "Model" keeps an empty string.
    template <class F>
    void Fields(F& f) {
        f("Radius", Radius);
        f("Model", Model);
    }
    void OnLoaded() override { ++wheelsLoaded; }
};

// Abstract, so a field of this type cannot tell which class to create: an inline value must name
// its "type".
class PartBase : public Asset {
    ENGINE_ABSTRACT_ASSET(PartBase)
public:
    float Price = 0;
    template <class F>
    void Fields(F& f) {
        f("Price", Price);
    }
};

class Turbo : public PartBase {
    ENGINE_ASSET(Turbo)
public:
    float Boost = 0;
    // Calls the base first, which puts Price before Boost in written JSON. Without that call
    // "Price" would be an unknown key for a Turbo.
    template <class F>
    void Fields(F& f) {
        PartBase::Fields(f);
        f("Boost", Boost);
    }
};

// A plain struct, not an asset: it has no address or type of its own, and errors inside it carry a
// dotted path such as Numbers.c.
struct Stats {
    int a = 0;
    int b = 0;
    template <class F>
    void Fields(F& f) {
        f("a", a);
        f("b", b);
    }
};

class CarAsset : public Asset {
    ENGINE_ASSET(CarAsset)
public:
    float Mass = 0;
    Stats Numbers;
    std::vector<std::shared_ptr<WheelAsset>> Wheels;
    std::shared_ptr<WheelAsset> Spare;
    std::shared_ptr<PartBase> Part;
    // A reference to the same type lets two files point at each other, which the cycle cases below
    // rely on.
    std::shared_ptr<CarAsset> Next;
    // The order of these calls is the key order of the JSON that the first test expects, so moving
    // a line changes that text.
    template <class F>
    void Fields(F& f) {
        f("Mass", Mass);
        f("Numbers", Numbers);
        f("Wheels", Wheels);
        f("Spare", Spare);
        f("Part", Part);
        f("Next", Next);
    }
};

// Reads without error and then throws, to show that an exception from OnLoaded comes back as an
// ordinary load error.
class Fragile : public Asset {
    ENGINE_ASSET(Fragile)
public:
    template <class F>
    void Fields(F&) {}
    void OnLoaded() override { throw std::runtime_error("breaks on loading"); }
};

class AssetsTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // A "type" can be resolved once its class is registered; an unregistered name fails as
        // "Boat" does below. PartBase is left out, being abstract.
        Assets::RegisterType<WheelAsset>();
        Assets::RegisterType<Turbo>();
        Assets::RegisterType<CarAsset>();
        Assets::RegisterType<Fragile>();
        // Tests reuse addresses such as Wheels/Spoke.asset, and an entry kept from an earlier test
        // would be returned in place of the new file.
        Assets::ClearCache();
        Assets::SetContentRoot(TempDir() / "content");
        wheelsLoaded = 0;
        Put("Wheels/Spoke.asset", R"({"type":"WheelAsset","Radius":0.33,"Model":"Models/Spoke.glb"})");
    }
    void TearDown() override {
        Assets::ClearCache();
        RuntimeTest::TearDown();
    }
    // Overwriting a file does not touch an entry already cached for it. A failed ASSERT here
    // leaves this helper only; the calling test runs on.
    void Put(const std::string& address, const std::string& text) {
        ASSERT_TRUE(Files::WriteAtomic(TempDir() / "content" / address, text));
    }
};

TEST_F(AssetsTest, LoadsByAddressWithReferencesAndInlineAssets) {
    // "Spare" needs no type because its field is a concrete WheelAsset, while "Part" names Turbo
    // because its field is the abstract base.
    Put("Cars/Coupe.asset", R"({"type":"CarAsset","Mass":1200,
        "Wheels":["Wheels/Spoke.asset","Wheels/Spoke.asset"],
        "Spare":{"Radius":0.3},
        "Part":{"type":"Turbo","name":"BigTurbo","Price":900,"Boost":0.4},
        "Next":null})");
    std::string error;
    auto car = Assets::Load<CarAsset>("Cars/Coupe.asset", &error);
    ASSERT_TRUE(car) << error;
    EXPECT_EQ(car->Name(), "Coupe");
    EXPECT_EQ(car->Address(), "Cars/Coupe.asset");
    EXPECT_EQ(car->Mass, 1200);
    ASSERT_EQ(car->Wheels.size(), 2u);
    // Compares pointers: both entries name one address and so share one object, the same one a
    // direct load returns on the next line.
    EXPECT_EQ(car->Wheels[0], car->Wheels[1]);
    EXPECT_EQ(car->Wheels[0], Assets::Load<WheelAsset>("Wheels/Spoke.asset"));
    EXPECT_EQ(car->Wheels[0]->Name(), "Spoke");
    EXPECT_EQ(car->Wheels[0]->Radius, 0.33f);
    ASSERT_TRUE(car->Spare);
    // An inline asset without a name gets its owner's name and the field's, here "Coupe" and
    // "Spare". It has no file, hence the empty address.
    EXPECT_EQ(car->Spare->Name(), "Coupe.Spare");
    EXPECT_EQ(car->Spare->Address(), "");
    auto turbo = std::dynamic_pointer_cast<Turbo>(car->Part);
    ASSERT_TRUE(turbo);
    EXPECT_EQ(turbo->Name(), "BigTurbo");
    EXPECT_EQ(turbo->Price, 900);
    EXPECT_EQ(turbo->Boost, 0.4f);
    EXPECT_EQ(wheelsLoaded, 2);  // the shared wheel once, the inline spare once
    EXPECT_EQ(Assets::Load<CarAsset>("Cars/Coupe.asset"), car);

    // Written back: references as addresses, inline assets in place with their type.
    EXPECT_EQ(
        Json::Write(*car),
        "{\"Mass\":1200,\"Numbers\":{\"a\":0,\"b\":0},\"Wheels\":[\"Wheels/Spoke.asset\",\"Wheels/"
        "Spoke.asset\"],"
        "\"Spare\":{\"type\":\"WheelAsset\",\"name\":\"Coupe.Spare\",\"Radius\":0.3,\"Model\":\"\"},"
        "\"Part\":{\"type\":\"Turbo\",\"name\":\"BigTurbo\",\"Price\":900,\"Boost\":0.4},\"Next\":null}");
}

// Messages are built from the outside in, each level adding its file and key. For
// Cars/Nested.asset that gives Wheels[1], then Wheels/Bad.asset, then Radius and the reason.
TEST_F(AssetsTest, AFailedLoadGivesOneLineNamingFileAndKey) {
    Put("Wheels/Bad.asset", R"({"type":"WheelAsset","Radius":"big"})");
    // Written ahead of the table because each needs the other on disk; the row for Cars/A.asset
    // therefore has an empty text.
    Put("Cars/A.asset", R"({"type":"CarAsset","Next":"Cars/B.asset"})");
    Put("Cars/B.asset", R"({"type":"CarAsset","Next":"Cars/A.asset"})");
    struct Case {
        std::string address;
        std::string text;  // written first unless empty
        std::string error;
    };
    Put("Cars/Fragile.asset", R"({"type":"Fragile"})");
    // Rows run in order against one cache and folder, so a later row can meet files and failures
    // left by an earlier one. In the syntax row, column 20 is the closing brace after the stray
    // comma.
    const Case cases[] = {
        {"Cars/Unknown.asset", R"({"type":"CarAsset","Mass":1,"Colour":2})",
         "Cars/Unknown.asset: Colour: unknown key"},
        {"Cars/Deep.asset", R"({"type":"CarAsset","Numbers":{"c":1}})",
         "Cars/Deep.asset: Numbers.c: unknown key"},
        {"Cars/NoType.asset", R"({"Mass":1})",
         "Cars/NoType.asset: type: missing (an asset file names its type)"},
        {"Cars/Alien.asset", R"({"type":"Boat"})", "Cars/Alien.asset: type: unknown asset type \"Boat\""},
        {"Cars/Syntax.asset", R"({"type":"CarAsset",})",
         "Cars/Syntax.asset: parse error at line 1, column 20"},
        {"Cars/Nested.asset", R"({"type":"CarAsset","Wheels":["Wheels/Spoke.asset","Wheels/Bad.asset"]})",
         "Cars/Nested.asset: Wheels[1]: Wheels/Bad.asset: Radius: expected a number"},
        {"Cars/Gone.asset", R"({"type":"CarAsset","Spare":"Wheels/None.asset"})",
         "Cars/Gone.asset: Spare: Wheels/None.asset: no such asset file"},
        {"Cars/Abstract.asset", R"({"type":"CarAsset","Part":{"Price":1}})",
         "Cars/Abstract.asset: Part: an inline PartBase names its \"type\""},
        {"Cars/WrongKind.asset", R"({"type":"CarAsset","Spare":{"type":"Turbo"}})",
         "Cars/WrongKind.asset: Spare: asset of the wrong type"},
        {"Cars/A.asset", "",
         "Cars/A.asset: Next: Cars/B.asset: Next: Cars/A.asset: assets reference each other in a cycle: "
         "Cars/A.asset -> Cars/B.asset -> Cars/A.asset"},
        {"Cars/Missing.asset", "", "Cars/Missing.asset: no such asset file"},
        {"Cars/Throws.asset", R"({"type":"CarAsset","Next":"Cars/Fragile.asset"})",
         "Cars/Throws.asset: Next: Cars/Fragile.asset: breaks on loading"},
        {"../outside.asset", "", "../outside.asset: not an address below the content folder"},
    };
    for (const Case& c : cases) {
        if (!c.text.empty())
            Put(c.address, c.text);
        // A new capture for each row, so the count below belongs to this load alone. A failure
        // passing through several files must still log one line.
        LogCapture log;
        std::string error;
        EXPECT_FALSE(Assets::Load<CarAsset>(c.address, &error)) << c.address;
        // Compares the beginning only, which leaves room for further detail after the expected
        // text.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        // Must be an ASSERT, since the next line reads the first message.
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.address;
        EXPECT_EQ(log.Messages()[0].second, error);
    }
    std::string error;
    // Cars/Fragile.asset has already failed in the table. Meeting it again must repeat its own
    // error, not report it as still being loaded.
    Put("Cars/Again.asset", R"({"type":"CarAsset","Next":"Cars/Fragile.asset"})");
    EXPECT_FALSE(Assets::Load<CarAsset>("Cars/Again.asset", &error));
    EXPECT_EQ(error, "Cars/Again.asset: Next: Cars/Fragile.asset: breaks on loading");  // no stale cycle
    EXPECT_FALSE(Assets::Load<WheelAsset>("Cars/Nested.asset", &error));
    // Expects success: the wheel stays loadable although Cars/Nested.asset, which also refers to
    // it, failed.
    EXPECT_FALSE(Assets::Load<WheelAsset>("Wheels/Spoke.asset", &error) == nullptr);
    // The wheel itself is fine, as the line above shows; asking for it as another type gives null
    // and an error of its own.
    EXPECT_FALSE(Assets::Load<CarAsset>("Wheels/Spoke.asset", &error));
    EXPECT_EQ(error, "Wheels/Spoke.asset: not a CarAsset");
}

// Merging goes key by key through nested objects, while an array replaces the inherited one whole.
// Lighter takes its type and a = 1 from Base, b = 5 and the empty wheel list from Light, and sets
// Mass to 800 itself.
TEST_F(AssetsTest, TemplatesAreMergedBeforeReading) {
    Put("Cars/Base.asset", R"({"type":"CarAsset","Mass":1000,"Numbers":{"a":1,"b":2},
        "Wheels":["Wheels/Spoke.asset","Wheels/Spoke.asset"]})");
    Put("Cars/Light.asset", R"({"template":"Cars/Base.asset","Numbers":{"b":5},"Wheels":[]})");
    Put("Cars/Lighter.asset", R"({"template":"Cars/Light.asset","Mass":800})");
    auto car = Assets::Load<CarAsset>("Cars/Lighter.asset");
    ASSERT_TRUE(car);
    EXPECT_EQ(car->Name(), "Lighter");
    EXPECT_EQ(car->Mass, 800);
    EXPECT_EQ(car->Numbers.a, 1);
    EXPECT_EQ(car->Numbers.b, 5);
    EXPECT_TRUE(car->Wheels.empty());

    // The error names Loop2 although Loop1 was asked for, because Loop2's reference is the one
    // that closes the circle.
    Put("Cars/Loop1.asset", R"({"template":"Cars/Loop2.asset"})");
    Put("Cars/Loop2.asset", R"({"template":"Cars/Loop1.asset"})");
    Put("Cars/Orphan.asset", R"({"template":"Cars/Nowhere.asset","Mass":1})");
    // The bad key is reported against the file that was loaded, not against its template.
    Put("Cars/BadBase.asset", R"({"template":"Cars/Base.asset","Numbers":{"z":1}})");
    std::string error;
    LogCapture log;
    EXPECT_FALSE(Assets::Load<CarAsset>("Cars/Loop1.asset", &error));
    EXPECT_EQ(error,
              "Cars/Loop2.asset: template: templates form a cycle: Cars/Loop1.asset -> Cars/Loop2.asset -> "
              "Cars/Loop1.asset");
    EXPECT_FALSE(Assets::Load<CarAsset>("Cars/Orphan.asset", &error));
    EXPECT_EQ(error, "Cars/Orphan.asset: template: no such file \"Cars/Nowhere.asset\"");
    EXPECT_FALSE(Assets::Load<CarAsset>("Cars/BadBase.asset", &error));
    EXPECT_EQ(error, "Cars/BadBase.asset: Numbers.z: unknown key");
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(AssetsTest, AsyncAndBlockingLoadsShareOneEntryAndCompleteInALaterFrame) {
    auto handle = Assets::LoadAsync<WheelAsset>("Wheels/Spoke.asset");
    auto again = Assets::LoadAsync<WheelAsset>("Wheels/Spoke.asset");
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    int completions = 0;
    // Counts calls, so the two extra frames further down can show that completion is reported
    // once.
    handle.GetOperation().OnCompletedAlways([&](const auto& op) {
        ++completions;
        EXPECT_TRUE(op.Succeeded());
    });
    Runtime::DispatchMainThread();  // still the asking frame
    EXPECT_FALSE(handle.IsDone());
    RunFrames(1);
    ASSERT_TRUE(handle.Succeeded());
    EXPECT_EQ(handle.Result(), again.Result());
    EXPECT_EQ(handle.Result(), Assets::Load<WheelAsset>("Wheels/Spoke.asset"));
    RunFrames(2);
    EXPECT_EQ(completions, 1);
    // Two asynchronous requests and one blocking load of the same address read the wheel a single
    // time.
    EXPECT_EQ(wheelsLoaded, 1);

    // A blocking load finishes a pending asynchronous one at once.
    Put("Wheels/Other.asset", R"({"type":"WheelAsset","Radius":1})");
    auto pending = Assets::LoadAsync<WheelAsset>("Wheels/Other.asset");
    auto now = Assets::Load<WheelAsset>("Wheels/Other.asset");
    EXPECT_TRUE(pending.Succeeded());
    EXPECT_EQ(pending.Result(), now);
}

TEST_F(AssetsTest, AFailedLoadStaysFailedUntilReleasedAndReleaseKeepsHeldAssets) {
    Put("Wheels/Later.asset", R"({"type":"WheelAsset","Radius":"x"})");
    auto failed = Assets::LoadAsync<WheelAsset>("Wheels/Later.asset");
    RunFrames(1);
    EXPECT_TRUE(failed.IsDone());
    EXPECT_FALSE(failed.Succeeded());
    EXPECT_EQ(failed.Error(), "Wheels/Later.asset: Radius: expected a number");

    // Correcting the file is not enough: the cached failure answers until the handle is released,
    // and then the file is read afresh.
    Put("Wheels/Later.asset", R"({"type":"WheelAsset","Radius":2})");
    EXPECT_FALSE(Assets::Load<WheelAsset>("Wheels/Later.asset"));  // the failure is cached
    Assets::Release(failed);
    EXPECT_FALSE(failed.IsValid());
    auto later = Assets::Load<WheelAsset>("Wheels/Later.asset");
    ASSERT_TRUE(later);

    // Release drops the cache's entry, not the object, which lives on through later. The next load
    // therefore builds a second object with the same contents.
    Assets::ReleaseAddress("Wheels/Later.asset");
    EXPECT_EQ(later->Radius, 2);  // held by this test, alive after the release
    auto reread = Assets::Load<WheelAsset>("Wheels/Later.asset");
    EXPECT_NE(reread, later);
}

TEST_F(AssetsTest, ResourcesByNameAndTextFiles) {
    // Resources are asked for without an extension. Two files match "Localization", and the first
    // by name wins, .tsv before .txt.
    Put("Resources/Localization.tsv", "id\ten\nyes\tYes\n");
    Put("Resources/Localization.txt", "the second file by name");
    Put("Resources/Settings/Root.asset", R"({"type":"WheelAsset","Radius":5})");
    // The byte 0xFF occurs nowhere in valid UTF-8, so this file exists but cannot load as text.
    Put("Resources/Broken.txt", "\xFF");
    auto table = Assets::LoadResource<TextAsset>("Localization");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Text(), "id\ten\nyes\tYes\n");
    EXPECT_EQ(table->Name(), "Localization");
    EXPECT_EQ(table->Address(), "Resources/Localization.tsv");
    auto root = Assets::LoadResource<WheelAsset>("Settings/Root");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Radius, 5);

    LogCapture log;
    std::string error;
    EXPECT_FALSE(Assets::LoadResource<TextAsset>("Missing", &error));
    EXPECT_EQ(error, "Resources/Missing: no such resource");
    EXPECT_FALSE(Assets::LoadResource<TextAsset>("Broken", &error));
    EXPECT_EQ(error, "Resources/Broken.txt: not UTF-8 text");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    EXPECT_TRUE(Assets::Exists("Resources/Localization.txt"));
    // A folder does not count as an asset, and an address containing ".." is refused even where it
    // leads back to an existing file.
    EXPECT_FALSE(Assets::Exists("Resources"));
    EXPECT_FALSE(Assets::Exists("Resources/../Resources/Localization.txt"));
}

}  // namespace
}  // namespace Engine
