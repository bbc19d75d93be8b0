/*
 * Drives the replay recorder and player with rig cars: a run is sampled as physics steps, saved to
 * the file at ReplayRecorder::ReplayPath(), and read back by a player that turns another car into
 * a ghost. Some tests record a run, others fill a Replay by hand and write its bytes to the same
 * path, so that the expected positions and angles are known numbers. That file is the only link
 * between the two sides, so it has to be written before Play is called. Sample times are compared
 * with the time since the level loaded, so they are built from the current clock.
 */
#include "game/race/replay/GhostObject.h"
#include "game/race/replay/ReplayPlayer.h"
#include "game/race/replay/ReplayRecorder.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Files.h"
#include "game/Balance/LayerSettings.h"
#include "game/core/ConvertExtentions.h"
#include "game/core/OtherExtentions.h"
#include "game/ui/UiTypes.h"
#include "game/ui/hud/MinimapArrow.h"
#include "game/vehicle/damage/VehicleDamageController.h"
#include "game/vehicle/ground/GroundDetection.h"
#include "tests/game/vehicle/DriveRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Testing::DriveRig;
using namespace Tarvik;

// The build's content folder, with the baked pictures (the ghost's minimap marker).
std::filesystem::path BuiltContent() {
    // The Linux link to the running program is resolved, then two levels are dropped:
    // /a/build/tests/run gives /a/build/content. With the error code overload a failed lookup does
    // not throw; it returns an empty path and the result is the relative "content".
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "content";
}

// Sets the scene up for ghosts on top of the driving fixture: the content root is switched, the
// types a marker needs are registered, and one GroundDetection is present before a test makes its
// cars.
class ReplayTest : public Testing::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        // The cache goes before the root changes, so that nothing loaded under the former root is
        // handed out for the new one.
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(BuiltContent());  // with the baked pictures
        Engine::SceneFiles::Register();                  // the ghost's minimap marker
        Engine::Graphics::RegisterTypes();
        RegisterUiTypes();
        GameObject::Create("Ground kinds").AddComponent<GroundDetection>();
    }
    void TearDown() override {
        DriveTest::TearDown();
        // The content root outlives the fixture, so it is set back to ContentDir() for the tests
        // that run afterwards, again with an emptied cache.
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(ContentDir());
    }
    // A rig car on the car layer, with a damage controller.
    static DriveRig Car(const std::string& name, Vector3 at) {
        // Only x and z of the given point count; the height is the rig's own ride height, which is
        // why callers pass a y of 0.
        return DriveRig::Make(name, {at.x, DriveRig::RideHeight, at.z}, true, {}, [](DriveRig& rig) {
            OtherExtentions::SetLayerRecursively(*rig.root, B::LayerSettings().CarLayer);
            rig.root->AddComponent<VehicleDamageController>();
        });
    }
    template <class T>
    static T& Component(const char* name) {
        return GameObject::Create(name).AddComponent<T>();
    }
    static void WriteFile(const std::vector<std::uint8_t>& bytes) {
        // A failed ASSERT returns from this helper only, not from the test that called it; the
        // failure is still recorded.
        ASSERT_TRUE(Engine::Files::WriteAtomic(
            ReplayRecorder::ReplayPath(),
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    // Starts playback on `car` as the scene's replay car and waits for the set-up.
    static bool Play(ReplayPlayer& player, CarController& car) {
        player.ReplayCar = &car;
        Engine::Operation<bool> start = player.StartPlayReplay(CarConfig());
        // At most five frames are run. A set-up that is unfinished by then gives false, just like
        // one that failed or answered false, and IsDone is asked first so the result is not read
        // too early.
        for (int i = 0; i < 5 && !start.IsDone(); ++i)
            RunFrames(1);
        return start.IsDone() && start.Succeeded() && start.Result();
    }
    // Errors other than the rigs' own drivers reporting that they have no tuning.
    int Errors() const {
        int n = 0;
        for (const auto& [level, message] : log_.Messages())
            if (level == Engine::LogLevel::Error && message != "AIConfig not found") {
                // Each counted error is also reported with its text, so a failing count of 0 shows
                // what was logged.
                ADD_FAILURE() << message;
                ++n;
            }
        return n;
    }
    // As a member it exists before SetUp runs, so messages logged while the scene is built are
    // within its reach too. Tests that count messages clear it first.
    Engine::LogCapture log_;
};

// Follows one drive from the steps to the file: the sample count, the spacing, the contents of the
// last sample, then the saved bytes read back.
TEST_F(ReplayTest, TheRecorderSamplesEveryTwelfthStepAndSavesWhatPlaysBack) {
    auto rig = Car("Recorded", {0, 0, 0});
    auto& recorder = Component<ReplayRecorder>("Recorder");
    recorder.StartRecordReplay(*rig.car);
    StartRace();
    rig.Pedals(0.6f, 0.2f);
    Steps(11);
    EXPECT_EQ(recorder.Replay.Samples(), 0);  // a run shorter than 12 steps has no samples
    Steps(1);
    EXPECT_EQ(recorder.Replay.Samples(), 1);
    // 12 + 36 = 48 steps at one sample per 12 steps make 4 samples.
    Steps(36);
    const Replay& r = recorder.Replay;
    ASSERT_EQ(r.Samples(), 4);
    // Four samples span three gaps of 12 steps, so 36 steps of 0.02 s, or 0.72 s.
    EXPECT_NEAR(r.TimesOfRecords[3] - r.TimesOfRecords[0], 36 * 0.02f, 1e-3f);
    // The last sample was taken in the last step, before that step moved the car.
    EXPECT_LT(Vector3::Distance(r.CarPositions.back(), rig.root->GetTransform().Position()), 0.2f);
    ASSERT_EQ(r.WheelsPositions.size(), 4u);
    for (const auto& wheel : r.WheelsPositions)
        EXPECT_EQ(wheel.Postions.size(), 4u);
    // The sample was taken before the last step changed the wheel speeds, so they are compared
    // with some slack. The steering angle below is compared exactly and therefore has to have
    // settled under the constant pedals and steering.
    EXPECT_NEAR(r.FrontAxleRPM.back(), rig.wheels[0]->WheelCollider->Rpm(), 6);
    EXPECT_NEAR(r.RearAxleRPM.back(), rig.wheels[2]->WheelCollider->Rpm(), 6);
    EXPECT_GT(r.RearAxleRPM.back(), 10);  // rear drive, moving off
    EXPECT_EQ(r.SteeringAngle.back(), rig.wheels[0]->WheelCollider->SteerAngle());
    EXPECT_NE(r.SteeringAngle.back(), 0);
    EXPECT_NEAR(r.FXs.back().EngineRPM, rig.car->EngineRPM, 0.05f * rig.car->EngineRPM);

    ASSERT_TRUE(recorder.SaveReplay());
    const auto saved = Engine::Files::ReadAll(ReplayRecorder::ReplayPath());
    ASSERT_TRUE(saved);
    // Reading back goes through the bytes on disk, not the recorder's memory, so a loss in either
    // direction of the conversion shows up.
    const Replay back = ConvertExtentions::ConvertBytesArrayToObject<Replay>(
        std::span(reinterpret_cast<const std::uint8_t*>(saved->data()), saved->size()));
    EXPECT_EQ(back.CarPositions, r.CarPositions);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ReplayTest, PlaybackMovesTheGhostBetweenTwoSamplesTurnsItsWheelsAndEnds) {
    auto rig = Car("Ghost", {50, 0, 0});
    auto& player = Component<ReplayPlayer>("Player");
    // The first sample lies 0.2 s ahead, which leaves the set-up time to finish before the ghost
    // has to move.
    const float t0 = Engine::Time::TimeSinceLevelLoad() + 0.2f;
    Replay r(4);
    r.TimesOfRecords = {t0, t0 + 1};
    r.CarPositions = {Vector3(10, 1, 0), Vector3(10, 1, 20)};
    r.CarRotations = {Engine::Quaternion::Identity(), Engine::Quaternion::Euler(0, 90, 0)};
    for (auto& wheel : r.WheelsPositions)
        wheel.Postions = {Vector3(0, 0, 0), Vector3(0, -0.1f, 0)};
    // Constant speeds make the wheel angle a plain product of speed and time, so it can be worked
    // out by hand below.
    r.FrontAxleRPM = {100, 100};
    r.RearAxleRPM = {50, 50};
    r.SteeringAngle = {0, 20};
    r.FXs = {{}, {}};
    WriteFile(ConvertExtentions::ConvertToByteArray(r));
    ASSERT_TRUE(Play(player, *rig.car));

    // The ghost: no controller, physics, collisions or wheels of its own.
    EXPECT_EQ(rig.root->Layer(), B::LayerSettings().GhostLayer);
    EXPECT_FALSE(rig.car->Enabled());
    EXPECT_TRUE(rig.body->IsKinematic());
    // A collider may stay enabled if it is a trigger, because the ghost needs one to notice
    // overlapping cars; a solid one has to be off.
    for (auto* c : rig.root->GetComponentsInChildren<Engine::Collider>(true))
        EXPECT_TRUE(c->IsTrigger() || !c->Enabled()) << c->GetGameObject().Name();
    for (auto* w : rig.wheels)
        EXPECT_FALSE(w->Enabled() || w->WheelCollider->Enabled());
    EXPECT_TRUE(rig.root->GetComponent<GhostObject>());
    // Arrows are told apart by their sprite order, and exactly one of order 1 is expected, so a
    // marker made twice fails as well.
    int markers = 0;
    for (auto* arrow : Engine::FindObjectsOfType<MinimapArrow>())
        markers += arrow->SpriteOrder() == 1 ? 1 : 0;
    EXPECT_EQ(markers, 1);

    // Wait for the first sample, then half way.
    while (Engine::Time::TimeSinceLevelLoad() < t0)
        RunFrames(1);
    const float frontAtStart = player.CurrentFrontAxleRotation;
    const float rearAtStart = player.CurrentRearAxleRotation;
    // 25 frames of 0.02 s are half a second, and the two samples are one second apart.
    RunFrames(25);
    // As the gap is one second, the seconds since t0 are also the fraction travelled: at 0.5 the
    // car is at z = 10 and the front wheels are steered by 10 degrees.
    const float a = (Engine::Time::TimeSinceLevelLoad() - t0);
    // At 20 m/s a frame of 0.02 s covers 0.4 m, so 0.45 allows the ghost to be about one frame
    // off. The wheel tolerances follow the same idea: 600 * 0.02 is 12 degrees and 300 * 0.02 is
    // 6.
    EXPECT_NEAR(rig.root->GetTransform().Position().z, 20 * a, 0.45f);
    EXPECT_NEAR(rig.root->GetTransform().Position().x, 10, 1e-4f);
    // 100 rpm is 600 degrees a second, 50 rpm 300 (the angles kept within a turn).
    auto turned = [](float from, float to) { return std::fmod(to - from + 720.0f, 360.0f); };
    // Adding two turns keeps the remainder positive when the angle has wrapped: from 350 to 290
    // gives 660, and 660 mod 360 is the 300 degrees really turned.
    EXPECT_NEAR(turned(frontAtStart, player.CurrentFrontAxleRotation), 600 * 0.5f, 13);
    EXPECT_NEAR(turned(rearAtStart, player.CurrentRearAxleRotation), 300 * 0.5f, 7);
    EXPECT_NEAR(rig.wheels[0]->GetTransform().LocalRotation().EulerAngles().y, 20 * a, 1);
    EXPECT_FALSE(player.ReplayIsEnded);

    // 25 + 40 frames are 1.3 s, past the last sample at one second.
    RunFrames(40);
    EXPECT_TRUE(player.ReplayIsEnded);
    const Vector3 end = rig.root->GetTransform().Position();
    EXPECT_NEAR(end.z, 20, 0.45f);
    RunFrames(10);
    EXPECT_EQ(rig.root->GetTransform().Position(), end);  // held still after the end
    EXPECT_EQ(Errors(), 0);
}

// Two equal hits between the same steps have to stay two records with one tick, and the player has
// to apply both when its own tick reaches that number.
TEST_F(ReplayTest, HitsOfOneStepArePlayedBackInOneStep) {
    auto recorded = Car("Recorded", {0, 0, 0});
    auto& recorder = Component<ReplayRecorder>("Recorder");
    recorder.StartRecordReplay(*recorded.car);
    auto* damage = recorded.root->GetComponent<VehicleDamageController>();
    Steps(30);
    DamageData hit;
    // The hit is given in world space from a point in the car's frame, so the recorded Z of 2
    // shows that the recorder converted it back.
    hit.DamagePoint = recorded.root->GetTransform().TransformPoint({0.5f, 0.6f, 2});
    hit.DamageForce = {0, 0, -5};
    hit.SurfaceNormal = {0, 0, -1};
    hit.MassFactor = 0.7f;
    damage->DoSetDamage(hit);
    damage->DoSetDamage(hit);
    // These steps carry the recording past the hits: 60 steps give 5 samples, with the hits
    // between those of steps 24 and 36.
    Steps(30);
    ASSERT_EQ(recorder.Replay.DamageRecords.size(), 2u);
    EXPECT_EQ(recorder.Replay.DamageRecords[0].Tick, 30);
    EXPECT_NEAR(recorder.Replay.DamageRecords[0].DamagePoint.Z, 2, 1e-3f);  // in the car's frame
    // Played back as if the scene had just loaded again: the samples from now on.
    const float shift = Engine::Time::TimeSinceLevelLoad() - recorder.Replay.TimesOfRecords[0];
    // One shift for every time keeps the gaps between samples and moves the first sample to the
    // present.
    for (float& t : recorder.Replay.TimesOfRecords)
        t += shift;
    ASSERT_TRUE(recorder.SaveReplay());

    auto ghost = Car("Ghost", {0, 0, 40});
    auto& player = Component<ReplayPlayer>("Player");
    std::vector<std::int32_t> hitsAt;
    auto* ghostDamage = ghost.root->GetComponent<VehicleDamageController>();
    // The handler notes the player's tick at the moment of each hit, so the test checks when the
    // hits land and not just how many there are.
    [[maybe_unused]] auto token = ghostDamage->OnDamageAction.Add([&](const DamageData& d) {
        hitsAt.push_back(player.Tick);
        EXPECT_FLOAT_EQ(d.MassFactor, 0.7f);
    });
    ASSERT_TRUE(Play(player, *ghost.car));
    // 40 steps run past tick 30, so a hit that was repeated on a later tick would be counted too.
    Steps(40);
    ASSERT_EQ(hitsAt.size(), 2u);
    EXPECT_EQ(hitsAt[0], 30);
    EXPECT_EQ(hitsAt[1], 30);
    // The index ends one past the last record, so nothing is left to apply.
    EXPECT_EQ(player.CurrentDamageIndex, 2);
}

TEST_F(ReplayTest, AGhostTurnsSeeThroughWhileCarsOverlapItAndSolidWhenTheLastLeaves) {
    auto ghost = Car("Ghost", {0, 0, 0});
    auto paint = std::make_shared<Engine::Material>(Engine::ShaderKind::CarPaint);
    // Both slots share one material, and AllMaterials is later expected to hold 1 entry: a ghost
    // copy is made for each distinct material, not for each slot.
    ghost.root->GetComponentInChildren<Engine::MeshRenderer>()->SetSharedMaterials({paint, paint});
    auto& player = Component<ReplayPlayer>("Player");
    Replay r(4);
    const float t = Engine::Time::TimeSinceLevelLoad();
    // Two equal positions a thousand seconds apart keep the ghost standing and its replay running
    // for the whole test.
    r.TimesOfRecords = {t, t + 1000};
    r.CarPositions = {Vector3(0, DriveRig::RideHeight, 0), Vector3(0, DriveRig::RideHeight, 0)};
    r.CarRotations = {Engine::Quaternion::Identity(), Engine::Quaternion::Identity()};
    for (auto& wheel : r.WheelsPositions)
        wheel.Postions = {Vector3(), Vector3()};
    r.FrontAxleRPM = r.RearAxleRPM = r.SteeringAngle = {0, 0};
    r.FXs = {{}, {}};
    WriteFile(ConvertExtentions::ConvertToByteArray(r));
    ASSERT_TRUE(Play(player, *ghost.car));
    auto& look = *ghost.root->GetComponent<GhostObject>();

    // Every material is a ghost copy; the opaque ones are drawn solid until a car overlaps.
    auto* body = ghost.root->GetComponentInChildren<Engine::MeshRenderer>();
    ASSERT_TRUE(body);
    ASSERT_FALSE(body->SharedMaterials().empty());
    EXPECT_EQ(look.AllMaterials.size(), 1u);
    EXPECT_EQ(body->SharedMaterials()[0]->Shader(), Engine::ShaderKind::GhostOpaque);
    EXPECT_EQ(look.AllMaterials.size(), look.OpaqueMaterials.size());
    EXPECT_FALSE(body->SharedMaterials()[0]->Transparent());
    ASSERT_TRUE(look.Trigger);
    EXPECT_EQ(look.Trigger->GetGameObject().Layer(), B::LayerSettings().GhostTrigger);

    auto a = Car("A", {30, 0, 0});
    auto b = Car("B", {-30, 0, 0});
    // Body and transform are moved together so that physics and scene agree on the place at once;
    // the steps after each move let the overlaps be found.
    auto moveTo = [](DriveRig& rig, float x) {
        rig.body->SetPosition({x, DriveRig::RideHeight, 0});
        rig.root->GetTransform().SetPosition({x, DriveRig::RideHeight, 0});
    };
    Steps(3);
    EXPECT_FALSE(look.SeeThrough());
    moveTo(a, 0.5f);
    Steps(3);
    EXPECT_TRUE(look.SeeThrough());
    EXPECT_TRUE(body->SharedMaterials()[0]->Transparent());
    EXPECT_FLOAT_EQ(body->SharedMaterials()[0]->GetFloat("_Alpha"), 0.3f);
    // The second car comes in before the first leaves, so the overlaps go 1, 2, 1, 0. A plain
    // on/off flag would turn the ghost solid at the first exit.
    moveTo(b, -0.5f);
    Steps(3);
    moveTo(a, 30);
    Steps(3);
    EXPECT_TRUE(look.SeeThrough()) << "one car still overlaps";
    moveTo(b, -30);
    Steps(3);
    EXPECT_FALSE(look.SeeThrough());
    EXPECT_FALSE(body->SharedMaterials()[0]->Transparent());
    EXPECT_FLOAT_EQ(body->SharedMaterials()[0]->GetFloat("_Alpha"), 1);
    EXPECT_EQ(look.HasCollisions.Value(), 0);
}

TEST_F(ReplayTest, ADamagedOrForeignFileIsRefusedAndTheGhostRemoved) {
    Replay one(4);
    one.TimesOfRecords = {1};
    one.CarPositions = {Vector3()};
    one.CarRotations = {Engine::Quaternion::Identity()};
    for (auto& wheel : one.WheelsPositions)
        wheel.Postions = {Vector3()};
    one.FrontAxleRPM = one.RearAxleRPM = one.SteeringAngle = {0};
    one.FXs = {{}};
    // A copy that gets a second entry in each list except the wheels' positions, so the lists no
    // longer agree in length.
    Replay two = one;
    two.TimesOfRecords.push_back(2);
    two.CarPositions.push_back(Vector3());
    two.CarRotations.push_back(Engine::Quaternion::Identity());
    two.FrontAxleRPM.push_back(0);
    two.RearAxleRPM.push_back(0);
    two.SteeringAngle.push_back(0);
    two.FXs.push_back({});  // a wheel list stays short
    // Well-formed bytes to cut from; the replay itself is still refused as a whole, since one
    // sample leaves nothing to move between.
    auto good = ConvertExtentions::ConvertToByteArray(one);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"one sample", ConvertExtentions::ConvertToByteArray(one)},
        {"unequal lists", ConvertExtentions::ConvertToByteArray(two)},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
        {"text", {'{', '"', 'a', '"', ':', '1', '}'}},
        {"empty", {}},
    };
    const std::string expected = "Load replay error: " + ReplayRecorder::ReplayPath().string();
    int i = 0;
    for (const Case& c : cases) {
        // Each case has its own car, 20 m from the one before (x = 0, 20, 40 and so on), so the
        // rigs do not touch.
        auto rig = Car(std::string("Ghost ") + c.name, {20.0f * i++, 0, 0});
        // The handle turns false once the object is destroyed, so it can still be asked after the
        // rig's own pointers have become useless.
        Engine::Handle<GameObject> root = rig.root;
        auto& player = Component<ReplayPlayer>("Player");
        WriteFile(c.bytes);
        // Cleared for each case, so that the count of exactly one error belongs to this file
        // alone.
        log_.Clear();
        EXPECT_FALSE(Play(player, *rig.car)) << c.name;
        EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1) << c.name;
        EXPECT_TRUE(log_.Contains(expected)) << c.name;
        // The removal is checked after a further frame has run, not directly after the refusal.
        RunFrames(1);
        EXPECT_FALSE(root) << c.name << ": the ghost car stays";
        EXPECT_FALSE(player.Car);
        RunFrames(3);  // and nothing plays
    }
    // Without a file nothing happens and nothing is said.
    std::filesystem::remove(ReplayRecorder::ReplayPath());
    auto rig = Car("Untouched", {-40, 0, 0});
    auto& player = Component<ReplayPlayer>("Player");
    log_.Clear();
    // Play is false here as well, but unlike with a bad file the car is left as it was, with its
    // controller enabled.
    EXPECT_FALSE(Play(player, *rig.car));
    EXPECT_EQ(log_.Messages().size(), 0u);
    EXPECT_TRUE(rig.car->Enabled());
}

}  // namespace
