// Pictures of a crash and of the brake lamps, and a car that couples, tows and uncouples the trailer.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/TrailerController.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/damage/DetachableObject.h"
#include "game/vehicle/damage/GlassDO.h"
#include "game/vehicle/damage/VehicleDamageController.h"
#include "game/vehicle/lights/LightObject.h"
#include "tools/playtest/DriveHelpers.h"
#include "tools/playtest/Drives.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace Playtest {

namespace {

using Tarvik::CarController;

// A still camera in place of the scene's chase camera.
Engine::Camera& StillCamera() {
    // An earlier still camera is found here too and switched off, so a second call in the same
    // scene leaves the newest one in charge.
    for (auto* camera : Engine::FindObjectsOfType<Engine::Camera>())
        camera->SetEnabled(false);
    Engine::GameObject& eye = Engine::GameObject::Create("Playtest camera");
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(45);
    return camera;
}

void LookAt(Engine::Camera& camera, Engine::Vector3 from, Engine::Vector3 at) {
    // The two points must differ, because the view direction is their normalised difference and a
    // zero vector has no direction.
    camera.GetTransform().SetPositionAndRotation(from,
                                                 Engine::Quaternion::LookRotation((at - from).Normalized()));
}

// Puts the name between stem and extension in the same folder: "out/run.png" with "crash" becomes
// "out/run-crash.png".
std::filesystem::path Named(const std::filesystem::path& file, const char* what) {
    return file.parent_path() / fmt::format("{}-{}{}", file.stem().string(), what, file.extension().string());
}

// Place the camera before calling this. The simulation moves on by one step before the shot, so a
// moving car is one step further along than when the camera was aimed, and callers that count time
// must add that step.
bool Picture(Session& session, const std::filesystem::path& out) {
    std::string error;
    session.Step();
    if (!session.Shot(out, error)) {
        Engine::Log::Error("{}: {}", out.string(), error);
        return false;
    }
    Engine::Log::Info("Picture {}", out.string());
    return true;
}

// Totals for one car, filled by Count. A piece that has come off is counted as detached and not as
// loose as well, so the two numbers can be added.
struct DamageCount {
    int deadGlass = 0, deadLamps = 0, loosePieces = 0, detachedPieces = 0, lostWheels = 0;
    float dent = 0;  // largest vertex travel of the body, metres
};

// Compares the car's present state with the vertices in whole, which must come from an undamaged
// body of the same model in the same vertex order, since the dent is measured index by index.
DamageCount Count(CarController& car, const std::vector<Engine::Vector3>& whole) {
    DamageCount c;
    for (auto* glass : car.GetGameObject().GetComponentsInChildren<Tarvik::GlassDO>(true)) {
        if (!glass->IsDead())
            continue;
        // The search for glass returns lamps as well, so the cast decides which of the two
        // counters a dead one goes to.
        if (dynamic_cast<Tarvik::LightObject*>(glass))
            c.deadLamps++;
        else
            c.deadGlass++;
    }
    // Pieces are looked up in the whole scene and matched by their vehicle, so one that no longer
    // hangs under the car's own object is still counted.
    for (auto* piece : Engine::FindObjectsOfType<Tarvik::DetachableObject>()) {
        if (piece->Vehicle.Get() != &car)
            continue;
        c.loosePieces += piece->IsLoose && !piece->IsDetached ? 1 : 0;
        c.detachedPieces += piece->IsDetached ? 1 : 0;
    }
    for (const auto& handle : car.Wheels)
        if (const Tarvik::Wheel* w = handle.Get(); w && w->IsDead())
            c.lostWheels++;
    if (auto* damage = car.GetGameObject().GetComponent<Tarvik::VehicleDamageController>()) {
        for (const auto& entry : damage->DamageableMeshes) {
            // The body is recognised by its vertex count: the first mesh with as many vertices as
            // whole is measured and the search stops. If none matches, or whole is empty, the dent
            // stays 0.
            if (!entry.Mesh || entry.Mesh->Vertices().size() != whole.size())
                continue;
            for (std::size_t i = 0; i < whole.size(); ++i)
                c.dent = std::max(c.dent, (entry.Mesh->Vertices()[i] - whole[i]).Magnitude());
            break;
        }
    }
    return c;
}

}  // namespace

// A car into a wall at 80 m/s at 25 degrees, again at 25 m/s and then backwards, with another car of the
// same model parked beside the lane: pictures of the windscreen's shards as it breaks, of the wreck from
// several sides with the whole car beyond it, and one from behind a braking car.
bool CrashShots(Session& session, const std::filesystem::path& file) {
    const auto cars = Session::CarsWithModels();
    if (cars.empty())
        return false;
    const std::string carName = cars.front();
    std::string error;
    if (!session.LoadTestGround(error)) {
        Engine::Log::Error("{}", error);
        return false;
    }
    const Engine::Vector3 base =
        Marker("Marker_Skidpad", {{1500, 0, 0}, Engine::Quaternion::Identity()}).position;
    // The wall is 6 m high and its centre lies 3 m above the base, so it stands on the base
    // height. It is 0.5 m thick, which puts its near face at 59.75 m.
    const Engine::Vector3 wallAt = base + Engine::Vector3{0, 3, 60};
    Engine::GameObject& wall = Engine::GameObject::Create("Playtest wall");
    wall.GetTransform().SetPosition(wallAt);
    wall.AddComponent<Engine::BoxCollider>().SetSize({30, 6, 0.5f});
    const Engine::Quaternion facing = Engine::Quaternion::Euler(0, 25, 0);
    // Starting 40 m back along the car's own heading aims it at the wall's centre: 40 * cos 25 is
    // about 36.3 m short of the wall and 40 * sin 25 about 16.9 m to the side. At 80 m/s that
    // takes about 0.5 s, inside the 0.6 s minimum of the loop below.
    const Engine::Vector3 from = wallAt - facing * Engine::Vector3::Forward() * 40;
    CarController* car =
        session.SpawnCar(Session::StockConfig(carName), {from.x, base.y, from.z}, facing, error);
    CarController* other = session.SpawnCar(Session::StockConfig(carName), base + Engine::Vector3{-17, 0, 50},
                                            Engine::Quaternion::Euler(0, 150, 0), error);
    if (!car || !other) {
        Engine::Log::Error("{}", error);
        return false;
    }
    Session::Drive(*other).HandBrakeHeld = true;
    auto& driver = Session::Drive(*car);
    session.StepSeconds(1);
    // A copy made before the impact, so the later deformation of the mesh does not change it. It
    // stays empty if the car has no damageable mesh, and the dents are then reported as 0.
    std::vector<Engine::Vector3> whole;
    if (auto* damage = car->GetGameObject().GetComponent<Tarvik::VehicleDamageController>();
        damage && !damage->DamageableMeshes.empty() && damage->DamageableMeshes.front().Mesh)
        whole = damage->DamageableMeshes.front().Mesh->Vertices();
    // The windscreen, whose shards are pictured a moment after it breaks.
    Tarvik::GlassDO* windscreen = nullptr;
    // There is no break, so the last glass that is not a lamp and has shard particles is kept.
    // With none found the pointer stays null, the loop below ends after 0.6 s and no shards are
    // pictured.
    for (auto* glass : car->GetGameObject().GetComponentsInChildren<Tarvik::GlassDO>(false)) {
        if (!dynamic_cast<Tarvik::LightObject*>(glass) && glass->ShardsParticles)
            windscreen = glass;
    }
    car->RB->SetVelocity(facing * Engine::Vector3::Forward() * 80);
    // Seconds since the windscreen broke, with -1 for still whole. It is 0 on the step where the
    // break is noticed and grows from the next. Glass that breaks at 0.46 s keeps the loop running
    // to about 0.71 s.
    float brokenFor = -1;
    // At least 0.6 s, and until the shards have flown for a quarter of a second.
    for (float t = 0; t < 0.6f || (brokenFor >= 0 && brokenFor < 0.25f && t < 1.5f);
         t += Engine::Time::FixedDeltaTime()) {
        session.Step();
        if (brokenFor < 0 && windscreen && windscreen->IsDead())
            brokenFor = 0;
        else if (brokenFor >= 0)
            brokenFor += Engine::Time::FixedDeltaTime();
        // The window is one fixed step wide, which keeps the following steps from taking the
        // picture again.
        if (!file.empty() && brokenFor >= 0.2f && brokenFor < 0.2f + Engine::Time::FixedDeltaTime()) {
            // The shards fly on from where the glass broke: the camera takes them and the car together.
            Engine::Camera& eye = StillCamera();
            const Engine::Transform& ct = car->GetTransform();
            // The aim is a mean: the sum starts with a point 1.1 m above the car's origin and a
            // count of 1, then takes in the particles. With three particles the car weighs a
            // quarter; with none the camera looks at the car, and the division is never by zero.
            Engine::Vector3 at = ct.Position() + Engine::Vector3::Up() * 1.1f;
            int count = 1;
            for (auto* shards :
                 windscreen->ShardsParticles->GetComponentsInChildren<Engine::ParticleSystem>(false)) {
                for (const Engine::Particle& p : shards->Particles()) {
                    // Particles simulated in world space already hold world positions; the others
                    // are relative to their system and must be transformed before they are summed.
                    at = at + (shards->Space == Engine::ParticleSpace::World
                                   ? p.position
                                   : shards->GetTransform().TransformPoint(p.position));
                    ++count;
                }
            }
            at = at * (1.0f / static_cast<float>(count));
            LookAt(eye, at + ct.Right() * 3.5f + ct.Forward() * 1.5f + Engine::Vector3::Up() * 1.0f, at);
            if (!Picture(session, Named(file, "shards")))
                return false;
            // Picture has run a simulation step of its own, so the clock is moved on to match.
            t += Engine::Time::FixedDeltaTime();
        }
    }
    // Put back on the lane, it goes in again at 25 m/s, then backwards at 16 m/s, as a driver who lost it.
    auto place = [&](Engine::Vector3 at, Engine::Quaternion rotation, float speed) {
        // Body and transform are set to the same pose so that they agree before the next step.
        // Height comes from the base plus 0.1 m and not from the argument, and the spin left from
        // the last crash is cleared. A negative speed sends the car backwards along its own
        // heading.
        car->RB->SetPosition({at.x, base.y + 0.1f, at.z});
        car->RB->SetRotation(rotation);
        car->GetTransform().SetPositionAndRotation({at.x, base.y + 0.1f, at.z}, rotation);
        car->RB->SetAngularVelocity({});
        car->RB->SetVelocity(rotation * Engine::Vector3::Forward() * speed);
    };
    // From 10 m back at 25 m/s the wall is reached in about 0.4 s, well within the second that
    // follows. The 3 m shift in x makes it strike away from the first point of impact.
    place(wallAt - facing * Engine::Vector3::Forward() * 10 + Engine::Vector3{3, 0, 0}, facing, 25);
    session.StepSeconds(1);
    // At 190 degrees the nose points away from the wall, so the speed of -16 carries the car tail
    // first into it. The 12 m take about 0.75 s of the 1.2 s simulated.
    const Engine::Quaternion backwards = Engine::Quaternion::Euler(0, 180 + 10, 0);
    place(wallAt - Engine::Vector3{4, 0, 12}, backwards, -16);
    session.StepSeconds(1.2f);
    driver.Brake = 1;
    session.StepSeconds(3);
    const DamageCount hit = Count(*car, whole);
    // The parked car can be measured against the first car's vertices because both were spawned
    // from the same configuration. It serves as a control: its figures show whether damage to one
    // car reaches another of the same model.
    const DamageCount spared = Count(*other, whole);
    std::printf(
        "{\"car\": \"%s\", \"dent_m\": %.3f, \"broken_glass\": %d, \"broken_lamps\": %d, "
        "\"hanging_pieces\": %d, \"pieces_off\": %d, \"wheels_off\": %d, \"other_dent_m\": %.3f, "
        "\"other_broken\": %d}\n",
        carName.c_str(), hit.dent, hit.deadGlass, hit.deadLamps, hit.loosePieces, hit.detachedPieces,
        hit.lostWheels, spared.dent,
        spared.deadGlass + spared.deadLamps + spared.loosePieces + spared.detachedPieces + spared.lostWheels);
    // Without a file name the crash is still simulated and its figures printed, but the pictures
    // and the brake lamp run are skipped.
    if (file.empty())
        return true;

    Engine::Camera& camera = StillCamera();
    const Engine::Transform& t = car->GetTransform();
    const Engine::Vector3 centre = t.Position() + Engine::Vector3::Up() * 0.5f;
    const Engine::Vector3 otherAt = other->GetTransform().Position();
    // From the side of the lane, the wreck near and the whole car beyond it.
    const Engine::Vector3 mid = (centre + otherAt) * 0.5f;
    // A unit vector to the side of the line between the cars. The camera goes 7 m along it and 5 m
    // back from the wreck, away from the other car, so both fall into the view.
    const Engine::Vector3 across =
        Engine::Vector3::Cross(Engine::Vector3::Up(), (otherAt - centre).Normalized());
    LookAt(camera,
           centre + across * 7.0f - (otherAt - centre).Normalized() * 5.0f + Engine::Vector3::Up() * 2.5f,
           mid);
    if (!Picture(session, Named(file, "crash")))
        return false;
    // The hanging piece near, beside the whole car beyond.
    for (auto* piece : Engine::FindObjectsOfType<Tarvik::DetachableObject>()) {
        // One hanging piece is enough, hence the break at the end. If nothing hangs, no such
        // picture is made and the run goes on.
        if (piece->Vehicle.Get() != car || !piece->IsLoose || piece->IsDetached)
            continue;
        const Engine::Vector3 at = piece->GetTransform().Position();
        const Engine::Vector3 toOther = (otherAt - at).Normalized();
        const Engine::Vector3 side = Engine::Vector3::Cross(Engine::Vector3::Up(), toOther);
        LookAt(camera, at - toOther * 4.5f + side * 2.5f + Engine::Vector3::Up() * 1.0f, at + toOther * 4.0f);
        if (!Picture(session, Named(file, "hanging")))
            return false;
        break;
    }
    for (const float yaw : {40.0f, 140.0f, 220.0f, 320.0f}) {
        // The yaw is applied after the car's rotation, so the view turns round the world's
        // vertical even if the wreck lies tilted. 40 and 320 look at the front corners, 140 and
        // 220 at the rear ones.
        const Engine::Vector3 d =
            Engine::Quaternion::Euler(0, yaw, 0) * (t.Rotation() * Engine::Vector3::Forward());
        LookAt(camera, centre + d * 6.0f + Engine::Vector3::Up() * 1.5f, centre);
        // The formatted text is a temporary that lives to the end of the full expression, so its
        // pointer stays valid while Named uses it. The first file ends in "-wreck40".
        if (!Picture(session, Named(file, fmt::format("wreck{}", static_cast<int>(yaw)).c_str())))
            return false;
    }
    const Engine::Vector3 o = otherAt + Engine::Vector3::Up() * 0.6f;
    LookAt(camera,
           o + other->GetTransform().Forward() * 6.0f + other->GetTransform().Right() * 3.0f +
               Engine::Vector3::Up() * 1.4f,
           o);
    if (!Picture(session, Named(file, "whole")))
        return false;

    // Brake lamps: a fresh car braking, seen from behind.
    if (!session.LoadTestGround(error))
        return false;
    // The scene has been loaded anew, so nothing from the crash is used from here on: the car, its
    // driver and the camera are all fetched or made again.
    CarController* braking =
        session.SpawnCar(Session::StockConfig(carName), base, Engine::Quaternion::Identity(), error);
    if (!braking)
        return false;
    auto& brakeDriver = Session::Drive(*braking);
    session.StepSeconds(1);
    for (float t = 0; t < 6 && braking->CurrentSpeed < 15; t += 0.02f) {
        brakeDriver.Throttle = 1;
        session.Step();
    }
    // Driver inputs keep their last value between steps, so the throttle set in the loop must be
    // released before braking.
    brakeDriver.Throttle = 0;
    brakeDriver.Brake = 1;
    session.StepSeconds(0.4f);
    Engine::Camera& rear = StillCamera();
    const Engine::Transform& b = braking->GetTransform();
    const Engine::Vector3 bc = b.Position() + Engine::Vector3::Up() * 0.6f;
    LookAt(rear, bc - b.Forward() * 6.0f + b.Right() * 1.5f + Engine::Vector3::Up() * 0.8f, bc);
    if (!Picture(session, Named(file, "brake")))
        return false;
    // This is the car's applied brake value, and it must be read before the pedal is released
    // below.
    const bool lit = braking->CurrentBrake > 0;
    brakeDriver.Brake = 0;
    session.StepSeconds(0.5f);
    std::printf("{\"braking_lamps_lit\": %s}\n", lit ? "true" : "false");
    // The car has moved during the last half second. The transform reference follows it, but the
    // earlier centre was a copy, so the aim is worked out again.
    const Engine::Vector3 nc = b.Position() + Engine::Vector3::Up() * 0.6f;
    LookAt(rear, nc - b.Forward() * 6.0f + b.Right() * 1.5f + Engine::Vector3::Up() * 0.8f, nc);
    return Picture(session, Named(file, "nobrake"));
}

// A car backs up to the parked trailer, couples it with a pull of the hand brake at rest, tows it 60 m,
// stops, uncouples it the same way and drives off alone.
bool TrailerRun(Session& session, const std::filesystem::path& file) {
    const auto cars = Session::CarsWithModels();
    if (cars.empty())
        return false;
    std::string error;
    if (!session.LoadTestGround(error)) {
        Engine::Log::Error("{}", error);
        return false;
    }
    Tarvik::TrailerController* trailer = Engine::FindObjectOfType<Tarvik::TrailerController>();
    if (trailer == nullptr) {
        Engine::Log::Error("The test ground has no trailer");
        return false;
    }
    session.StepSeconds(1);  // the trailer settles on its wheels and leg
    const Engine::Transform& tt = trailer->GetTransform();
    // Read after the trailer has settled, since the car is placed by this point.
    const Engine::Vector3 coupler = trailer->TrailerConnectorPosition->GetTransform().Position();
    // The car stands ahead of the trailer, facing the same way, its tow point just past the coupler.
    CarController* car = session.SpawnCar(Session::StockConfig(cars.front()), {}, tt.Rotation(), error);
    if (!car) {
        Engine::Log::Error("{}", error);
        return false;
    }
    // The car already has its final rotation, so this world-space offset from its origin to its
    // tow point stays true when it is moved. Subtracting it from the coupler would put the two
    // points together; 0.3 m forward is then added. Height is left as spawned.
    const Engine::Vector3 hook =
        car->TrailerConnectorPosition->GetTransform().Position() - car->GetTransform().Position();
    Engine::Vector3 at = coupler - hook + tt.Forward() * 0.3f;
    car->GetTransform().SetPosition({at.x, car->GetTransform().Position().y, at.z});
    car->RB->SetPosition(car->GetTransform().Position());
    auto& driver = Session::Drive(*car);
    session.StepSeconds(1.5f);
    const bool near = car->CanConnectTrailer && car->NearestTrailer.Get() == trailer;

    Engine::Camera* camera = file.empty() ? nullptr : &StillCamera();
    auto side = [&](const char* name) {
        // Without a camera this reports success, so a run with no file name goes through the same
        // manoeuvres and yields the figures alone.
        if (camera == nullptr)
            return true;
        const Engine::Vector3 mid =
            (car->GetTransform().Position() + trailer->GetTransform().Position()) * 0.5f;
        // The viewing distance grows with the gap so both stay in the picture: 10 m apart gives 12
        // m, while 5 m would give 6 and is raised to 8.
        const float span = (car->GetTransform().Position() - trailer->GetTransform().Position()).Magnitude();
        LookAt(*camera,
               mid + car->GetTransform().Right() * std::max(8.0f, span * 1.2f) +
                   car->GetTransform().Forward() * -2.0f + Engine::Vector3::Up() * 2.5f,
               mid + Engine::Vector3::Up() * 0.5f);
        return Picture(session, Named(file, name));
    };
    if (!side("before"))
        return false;

    // Coupling takes a press and a release of the hand brake at rest, followed by 2 s for the
    // joint and the leg to act. The same pulse later uncouples.
    driver.HandBrakeHeld = true;
    session.StepSeconds(0.3f);
    driver.HandBrakeHeld = false;
    session.StepSeconds(2);
    // Both ends must agree: the car must name this trailer and the trailer must hold a joint.
    const bool coupled =
        car->ConnectedTrailer.Get() == trailer && trailer->ConfigurableJoint.Get() != nullptr;
    const float legUp = trailer->TrailerSupportObject->GetTransform().LocalPosition().y;
    if (!side("coupled"))
        return false;

    const Engine::Vector3 trailerStart = trailer->GetTransform().Position();
    const float heading = Yaw(car->GetTransform().Rotation());
    float maxGap = 0;
    for (float t = 0; t < 14; t += 0.02f) {
        // Between 5 and 9 s the aim is 20 degrees off the starting heading, then returns to it, so
        // the trailer is towed through a bend both ways.
        driver.Steer = KeepHeading(*car, heading + (t > 5 && t < 9 ? 20.0f : 0.0f));
        HoldSpeed(driver, *car, 8);
        session.Step();
        const Engine::Vector3 a = car->TrailerConnectorPosition->GetTransform().Position();
        const Engine::Vector3 b = trailer->TrailerConnectorPosition->GetTransform().Position();
        // The first 3 s are left out, so the largest gap between the tow points describes steady
        // towing and not the start.
        maxGap = std::max(maxGap, t > 3 ? (a - b).Magnitude() : 0.0f);
    }
    // Taken from the start and end positions alone, so the bend makes it shorter than the path
    // driven.
    const float towed = HorizontalDistance(trailer->GetTransform().Position(), trailerStart);
    if (!side("towing"))
        return false;
    driver.Throttle = 0;
    driver.Brake = 1;
    for (float t = 0; t < 8 && car->CurrentSpeed > 0.2f; t += 0.02f)
        session.Step();
    driver.Brake = 0;  // held at a standstill it would select reverse
    session.StepSeconds(0.5f);
    if (!side("braking"))
        return false;
    driver.Brake = 0;
    driver.HandBrakeHeld = true;
    session.StepSeconds(0.3f);
    driver.HandBrakeHeld = false;
    session.StepSeconds(0.5f);
    const bool uncoupled =
        car->ConnectedTrailer.Get() == nullptr && trailer->ConfigurableJoint.Get() == nullptr;
    // Where the trailer stands once released; the drive that follows should not move it, and the
    // distance from here is printed as its roll.
    const Engine::Vector3 left = trailer->GetTransform().Position();
    for (float t = 0; t < 4; t += 0.02f) {
        driver.Steer = KeepHeading(*car, heading);
        HoldSpeed(driver, *car, 8);
        session.Step();
    }
    const float apart =
        HorizontalDistance(car->GetTransform().Position(), trailer->GetTransform().Position());
    const float trailerMoved = HorizontalDistance(trailer->GetTransform().Position(), left);
    driver.Throttle = 0;
    driver.Brake = 1;
    session.StepSeconds(2);
    if (!side("uncoupled"))
        return false;
    std::printf(
        "{\"car\": \"%s\", \"in_connector\": %s, \"coupled\": %s, \"leg_y\": %.2f, \"towed_m\": %.1f, "
        "\"max_gap_m\": %.2f, \"uncoupled\": %s, \"apart_m\": %.1f, \"trailer_rolled_m\": %.2f}\n",
        cars.front().c_str(), near ? "true" : "false", coupled ? "true" : "false", legUp, towed, maxGap,
        uncoupled ? "true" : "false", apart, trailerMoved);
    // The figures are printed first, so they appear for a failed run too. Gap, leg height,
    // separation and roll are reported but do not affect the result.
    return near && coupled && uncoupled && towed > 30;
}

}  // namespace Playtest
