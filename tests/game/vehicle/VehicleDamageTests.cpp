/*
 * Feeds collisions and ready-made hits to a car's damage controller and reads back what was
 * dented, loosened or lost. OnCollision turns contacts into hits, which wait in DamageQueue or are
 * applied at once. DoSetDamage takes in one hit and FinalizeDamage closes the batch, so that a
 * part hit twice pays only for the larger. SetUpTargets has to scan the car first, and a piece
 * added later needs another scan. The last test swaps the simple car for a full rig and restarts
 * the scene in mid-crash.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/race/GameController.h"
#include "game/vehicle/damage/DetachableObject.h"
#include "game/vehicle/damage/VehicleDamageController.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/vehicle/VehicleRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Tarvik::DamageData;
using Tarvik::VehicleDamageController;
using Testing::VehicleRig;

// A car of 1000 kg: a 2 x 1 x 4 m shell mesh about the root, a damageable part at its nose and the damage
// controller, set up at once (no frame wait). The shell's mesh is shared with every other car made here.
class VehicleDamage : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::Physics::Reset();
        // A damage controller removes itself in a scene without a GameController, as
        // CarsOutsideARaceNeverDeform shows, so every test starts with one.
        GameObject::Create("GameController").AddComponent<Tarvik::GameController>();
        sharedMesh = Engine::Meshes::Box({2, 1, 4});
    }
    void TearDown() override {
        RenderTest::TearDown();
        Engine::Physics::Reset();
    }

    struct Car {
        GameObject* root = nullptr;
        Engine::MeshFilter* shell = nullptr;
        Tarvik::DamageableObject* nose = nullptr;
        VehicleDamageController* damage = nullptr;
    };
    Car MakeCar(Vector3 at) {
        Car car;
        car.root = &GameObject::Create("Car");
        car.root->GetTransform().SetPosition(at);
        car.root->AddComponent<Engine::Rigidbody>().SetMass(1000);
        car.root->GetComponent<Engine::Rigidbody>()->SetUseGravity(false);
        GameObject& shell = GameObject::Create("Shell");
        shell.GetTransform().SetParent(&car.root->GetTransform(), false);
        car.shell = &shell.AddComponent<Engine::MeshFilter>();
        car.shell->SetSharedMesh(sharedMesh);
        shell.AddComponent<Engine::MeshRenderer>();
        GameObject& nose = GameObject::Create("Nose");
        nose.GetTransform().SetParent(&car.root->GetTransform(), false);
        nose.GetTransform().SetLocalPosition({0, 0, 2});
        car.nose = &nose.AddComponent<Tarvik::DamageableObject>();
        car.damage = &car.root->AddComponent<VehicleDamageController>();
        // Noise off and a curve of 1 at every distance make each vertex in reach move by the same
        // amount, which lets the tests ask for exact figures.
        car.damage->UseNoise = false;
        car.damage->DamageDistanceCurve = Engine::AnimationCurve::Constant(1);
        car.damage->SetUpTargets();
        return car;
    }
    // A collision at the car's nose, driving straight in at `speed`.
    static Engine::Collision NoseHit(float speed, int contacts, Engine::Rigidbody* other = nullptr) {
        Engine::Collision c;
        // Velocity and normal point the same way, back through the car, so the full speed counts
        // along the normal.
        c.relativeVelocity = {0, 0, -speed};
        c.rigidbody = other;
        for (int i = 0; i < contacts; ++i) {
            Engine::ContactPoint p;
            p.point = {0.1f * static_cast<float>(i), 0, 2};
            p.normal = {0, 0, -1};
            c.contacts.push_back(p);
        }
        return c;
    }

    std::shared_ptr<Engine::Mesh> sharedMesh;
};

TEST_F(VehicleDamage, ContactsBecomeHitsAboveOneMetrePerSecondAtMostThreeAtATime) {
    Car car = MakeCar({});
    const struct {
        float speed;
        int contacts;
        std::size_t queued;
    } cases[] = {{0.9f, 1, 0}, {1.1f, 1, 1}, {20, 5, 3}, {20, 2, 2}};
    for (const auto& c : cases) {
        car.damage->IsSetUp = false;  // keep the hits waiting, to count them
        car.damage->DamageQueue.clear();
        car.damage->OnCollision(NoseHit(c.speed, c.contacts), true);
        EXPECT_EQ(car.damage->DamageQueue.size(), c.queued) << c.speed << " " << c.contacts;
    }
}

TEST_F(VehicleDamage, LightBodiesHitWithTheRootOfTheirMassRatio) {
    Car car = MakeCar({});
    GameObject& other = GameObject::Create("Other");
    auto& body = other.AddComponent<Engine::Rigidbody>();
    // 50 kg against 1000 kg gives sqrt(0.05), about 0.22. At 200 kg the factor is already 1, where
    // the root would give 0.45, so the cut-off lies somewhere between those two ratios. A
    // kinematic body counts in full whatever its mass, and 5000 kg earns no more than 1.
    const struct {
        float mass;
        bool kinematic;
        float factor;
    } cases[] = {{50, false, std::sqrt(0.05f)}, {200, false, 1}, {50, true, 1}, {5000, false, 1}};
    for (const auto& c : cases) {
        body.SetMass(c.mass);
        body.SetIsKinematic(c.kinematic);
        car.damage->IsSetUp = false;
        car.damage->DamageQueue.clear();
        car.damage->OnCollision(NoseHit(10, 1, &body), false);
        ASSERT_EQ(car.damage->DamageQueue.size(), 1u);
        EXPECT_NEAR(car.damage->DamageQueue.front().MassFactor, c.factor, 1e-5f) << c.mass;
    }
}

TEST_F(VehicleDamage, AHeadOnHitDentsThisCarsOwnCopyOnly) {
    Car a = MakeCar({});
    Car b = MakeCar({10, 0, 0});
    // Copied, not referenced, so that a dent written into the shared mesh by mistake would show in
    // the comparisons below.
    const std::vector<Vector3> whole = sharedMesh->Vertices();
    int events = 0;
    a.damage->OnDamageAction.Add([&](const DamageData&) { ++events; });
    // Undented cars draw the model's own mesh: no copy is made before the first dent.
    EXPECT_EQ(a.shell->SharedMesh(), sharedMesh);
    EXPECT_EQ(b.shell->SharedMesh(), sharedMesh);

    // Straight at the centre along the normal: strength 0.6, scale 0.006; a capped force of 50 moves a
    // vertex in reach by 0.006 x 0.3 x 50 = 0.09 m along the force.
    DamageData hit;
    hit.DamagePoint = {0, 0, 2};
    hit.DamageForce = {0, 0, -80};
    hit.SurfaceNormal = {0, 0, -1};
    a.damage->DoSetDamage(hit);
    a.damage->FinalizeDamage();
    EXPECT_EQ(events, 1);

    const auto dented = a.shell->SharedMesh();
    ASSERT_NE(dented, sharedMesh);
    int moved = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const Vector3 d = dented->Vertices()[i] - whole[i];
        if (d.SqrMagnitude() > 0) {
            ++moved;
            EXPECT_NEAR(d.z, -0.09f, 1e-5f);
            EXPECT_NEAR(d.x, 0, 1e-6f);
        }
    }
    EXPECT_GT(moved, 0);
    // The front face stood at z = 2, half the shell's length of 4, and now lies at 1.91. The
    // maximum drops only if every front vertex moved and the bounds were worked out afresh.
    EXPECT_LT(dented->Bounds().Max().z, 2.0f);
    // The other car of the same model, and the model itself, stay whole.
    EXPECT_EQ(b.shell->SharedMesh(), sharedMesh);
    EXPECT_EQ(b.shell->SharedMesh()->Vertices(), whole);
    EXPECT_EQ(sharedMesh->Vertices(), whole);
    // The nose took damage once, capped force x strength.
    EXPECT_NEAR(a.nose->Health, 100 - 50 * 0.6f, 1e-3f);
}

TEST_F(VehicleDamage, GlancingAndOutwardHitsChangeNothing) {
    Car car = MakeCar({});
    int events = 0;
    car.damage->OnDamageAction.Add([&](const DamageData&) { ++events; });
    // Along the normal (0, 0, -1) the first force measures -30 and the second 0; only a positive
    // share does damage.
    const Vector3 forces[] = {{0, 0, 30}, {30, 0, 0}};  // away from the surface; along it
    for (const Vector3 f : forces) {
        car.damage->DoSetDamage({{0, 0, 2}, f, {0, 0, -1}, 1});
        car.damage->FinalizeDamage();
    }
    EXPECT_EQ(events, 0);
    EXPECT_EQ(car.shell->SharedMesh()->Vertices(), sharedMesh->Vertices());
    EXPECT_EQ(car.nose->Health, 100);
}

TEST_F(VehicleDamage, APartHitTwiceInOneBatchTakesTheLargerHitOnce) {
    Car car = MakeCar({});
    car.damage->DoSetDamage({{0, 0, 2}, {0, 0, -10}, {0, 0, -1}, 1});
    car.damage->DoSetDamage({{0, 0, 2}, {0, 0, -20}, {0, 0, -1}, 1});
    car.damage->FinalizeDamage();
    // 20 x 0.6 = 12 is taken once and leaves 88. Adding both hits would leave 82, keeping the
    // first one 94.
    EXPECT_NEAR(car.nose->Health, 100 - 20 * 0.6f, 1e-3f);
}

TEST_F(VehicleDamage, EachCheckPointInReachLoosensAPiece) {
    Car car = MakeCar({});
    GameObject& bumper = GameObject::Create("Bumper");
    bumper.GetTransform().SetParent(&car.root->GetTransform(), false);
    bumper.GetTransform().SetLocalPosition({0, 0, 2});
    auto& piece = bumper.AddComponent<Tarvik::DetachableObject>();
    piece.LooseForce = 1000;
    piece.DamageCheckPoints = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0, -40}};  // the last is out of reach
    // MakeCar scanned before the bumper existed. The piece gets a frame to start, then the second
    // scan picks it up.
    RunFrames(1, 0.001);
    car.damage->SetUpTargets();
    car.damage->DoSetDamage({{0, 0, 2}, {0, 0, -10}, {0, 0, -1}, 1});
    // The points are local to the bumper, so two lie half a metre either side of the hit and the
    // third at z = -38. Each of the two costs 10 x 0.6 = 6, which leaves 988. No FinalizeDamage is
    // needed, as looseness is taken off within DoSetDamage.
    EXPECT_NEAR(piece.LooseHealth, 1000 - 2 * 10 * 0.6f, 1e-3f);
}

TEST_F(VehicleDamage, AMeshDestroyedAfterTheScanIsSkipped) {
    Car car = MakeCar({});
    Engine::DestroyImmediate(&car.shell->GetGameObject());
    // With false as the second argument and the targets set up, the hit is applied inside the
    // call. The empty queue shows that it was not put off, and the nose's loss that it carried on
    // past the missing mesh.
    car.damage->OnCollision(NoseHit(30, 1), false);
    EXPECT_TRUE(car.damage->DamageQueue.empty());
    EXPECT_LT(car.nose->Health, 100);
}

TEST_F(VehicleDamage, QueuedHitsAreAppliedOncePerPhysicsStepAfterTheSetUp) {
    Car car = MakeCar({});
    car.damage->OnCollision(NoseHit(30, 3), true);
    car.damage->OnCollision(NoseHit(30, 3), true);
    // With true the hits wait even though the car is set up, three from each collision. The step
    // then takes three of the six, so a long queue is spread over several steps.
    EXPECT_EQ(car.damage->DamageQueue.size(), 6u);
    RunFrames(1, 0.02);
    EXPECT_EQ(car.damage->DamageQueue.size(), 3u);
}

TEST_F(VehicleDamage, CarsOutsideARaceNeverDeform) {
    Engine::DestroyImmediate(&Tarvik::GameController::Instance()->GetGameObject());
    Car car = MakeCar({});
    RunFrames(2, 0.02);
    // MakeCar could still configure and scan the controller, which takes itself off in the frames
    // that follow. It is looked up through the root because car.damage no longer points at a live
    // component.
    EXPECT_EQ(car.root->GetComponent<VehicleDamageController>(), nullptr);
}

// A race restarted while a car is still breaking up against a wall: hits waiting, a bumper hanging on its
// hinge, a wheel coming off. The old scene goes with everything in flight; nothing of it is touched again.
TEST_F(VehicleDamage, RestartingMidCrashLeavesNothingBehind) {
    auto crash = [this] {
        VehicleRig::MakeGround();
        GameObject& wall = GameObject::Create("Wall");
        // The wall's near face is at z = 7.75 and the bumper's front at 2.3. At 30 m/s, or 0.6 m a
        // step, those 5.45 m are gone in about ten steps, well inside the 50 allowed below.
        wall.GetTransform().SetPosition({0, 1, 8});
        wall.AddComponent<Engine::BoxCollider>().SetSize({10, 2, 0.5f});
        VehicleRig rig = VehicleRig::Make({0, VehicleRig::RideHeight, 0}, [this](VehicleRig& r) {
            GameObject& shell = GameObject::Create("Shell");
            shell.GetTransform().SetParent(&r.root->GetTransform(), false);
            shell.GetTransform().SetLocalPosition({0, 0.7f, 0});
            shell.AddComponent<Engine::MeshFilter>().SetSharedMesh(sharedMesh);
            shell.AddComponent<Engine::MeshRenderer>();
            GameObject& bumper = GameObject::Create("Bumper");
            bumper.GetTransform().SetParent(&r.root->GetTransform(), false);
            bumper.GetTransform().SetLocalPosition({0, 0.5f, 2.2f});
            bumper.AddComponent<Engine::BoxCollider>().SetSize({1.6f, 0.3f, 0.2f});
            auto& piece = bumper.AddComponent<Tarvik::DetachableObject>();
            piece.Mass = 10;
            // Loosens at a slight hit, while the very high break force keeps the hinge from giving
            // way, so the bumper is left hanging instead of flying off.
            piece.LooseForce = 5;
            piece.BreakForce = 1e6f;
            Tarvik::PartJoint hinge;
            hinge.hingeAnchor = {-0.8f, 0, 0};
            hinge.hingeAxis = {0, 0, 1};
            piece.Joints = {hinge};
            for (Tarvik::Wheel* w : r.wheels)
                w->Health = 5;
            r.root->AddComponent<VehicleDamageController>();
        });
        RunFrames(3, 0.02);
        rig.body->SetVelocity({0, 0, 30});
        return rig;
    };
    VehicleRig rig = crash();
    auto* damage = rig.root->GetComponent<VehicleDamageController>();
    bool hanging = false;
    for (int i = 0; i < 50 && !hanging; ++i) {
        RunFrames(1, 0.02);
        for (const auto& piece : damage->DetachableObjects)
            hanging = hanging || (piece && piece->Hinge);
    }
    ASSERT_TRUE(hanging);
    // Put in by hand, so that at least one hit is certain to be waiting when the scene goes.
    damage->DamageQueue.push_back({{0, 0.5f, 2.2f}, {0, 0, -20}, {0, 0, -1}, 1});

    Engine::LogCapture log;
    // The new scene needs its own GameController, or the second car's damage controller would
    // remove itself and the count below would be 0. `rig` and `damage` point into the old scene
    // and must not be used after this.
    Engine::Operation<bool> load = Engine::SceneManager::LoadScene("Again", [&](Engine::Scene&) {
        GameObject::Create("GameController").AddComponent<Tarvik::GameController>();
    });
    RunFrames(2, 0.02);
    ASSERT_TRUE(load.IsDone());
    const VehicleRig again = crash();
    (void)again;
    RunFrames(40, 0.02);
    EXPECT_EQ(Engine::FindObjectsOfType<VehicleDamageController>().size(), 1u);
    for (const auto& [level, message] : log.Messages()) {
        if (message != "Scene without GroundDetection") {  // this bare scene has no surfaces
            EXPECT_LT(level, Engine::LogLevel::Error) << message;
        }
    }
}

}  // namespace
