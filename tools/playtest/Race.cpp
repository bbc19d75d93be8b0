// Races on the real content: the track entries, and whole races in which computer drivers take every seat.

#include "engine/audio/Audio.h"
#include "engine/math/Vector.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiPass.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/race/Fireworks.h"
#include "game/race/GameController.h"
#include "game/race/GeneratedTrack.h"
#include "game/race/WorldLoading.h"
#include "game/race/ai/Path.h"
#include "game/race/ai/PositioningAIControl.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/race/regime/DriftStatistics.h"
#include "game/settings/GameSettings.h"
#include "game/settings/GraphicsSettings.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/sound/VehicleSFX.h"
#include "tools/playtest/Drives.h"
#include "tools/playtest/ScriptState.h"
#include "tools/playtest/SoundReport.h"
#include "tools/trackgen/Track.h"

#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace Playtest {

namespace {

// A reset in the log: which car, when, where and how far along its drivers' path, what its driver was doing
// and the wheels it has lost, so that a reset can be found again and watched.
void LogReset(const Tarvik::GameController& game, const Tarvik::CarController* car, float simSeconds) {
    // A caller passes whatever its handle still resolves to, so a car that no longer exists
    // arrives as null and leaves no line in the log.
    if (!car)
        return;
    std::string name = car->GetGameObject().Name();
    // The scene object's name is the fallback. When the race's statistics hold a record for this
    // car, that record's name replaces it, so the log line matches the "name" printed in the
    // results at the end of Race.
    if (const auto* regime = game.RegimeEntity.Get()) {
        for (const auto& record : regime->StatisticsList) {
            if (record->Car.Get() == car)
                name = record->Name;
        }
    }
    const Engine::Vector3 at = car->GetTransform().Position();
    std::string driver;
    // Cars without this component get no path part in the line, and the text stays empty.
    if (const auto* ai = car->GetGameObject().GetComponent<Tarvik::PositioningAIControl>())
        driver = fmt::format(", {0:.0f} m along the path, {1}", ai->ProgressDistance,
                             ai->Reverse ? "backing out" : "going forward");
    int lost = 0;
    // An empty wheel handle counts as lost just as a dead wheel does, so a car with one wheel gone
    // from the scene and one dead reports 2.
    for (const auto& wheel : car->Wheels)
        lost += !wheel || wheel->IsDead() ? 1 : 0;
    if (lost > 0)
        driver += fmt::format(", {0} wheel{1} lost", lost, lost == 1 ? "" : "s");
    Engine::Log::Info(fmt::format("reset: {0} at {1:.1f} s, at ({2:.1f}, {3:.1f}){4}", name, simSeconds, at.x,
                                  at.z, driver));
}

// The drawing figures of a run, as JSON members following others.
std::string DrawFigures(const std::vector<Engine::FrameStats>& frames) {
    std::vector<double> ms;
    double draws = 0, instanced = 0, triangles = 0, casters = 0, visible = 0;
    for (const Engine::FrameStats& f : frames) {
        ms.push_back(f.milliseconds);
        draws += f.drawCalls;
        instanced += f.instancedDrawCalls;
        triangles += static_cast<double>(f.triangles);
        casters += f.shadowCasters;
        visible += f.visibleRenderers;
    }
    // Sorting is what lets the lambda below read a percentile as a plain index. The sums gathered
    // above do not depend on the order.
    std::sort(ms.begin(), ms.end());
    // Picks the element at q times the count, rounded down and capped at the last one. With 200
    // frames, 0.5 reads index 100 and 0.99 reads index 198; with a single frame both read index 0.
    // The list must not be empty, since size() - 1 would wrap around and the means below would
    // divide by zero; Race checks this before calling.
    const auto at = [&ms](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    const double n = static_cast<double>(frames.size());
    return fmt::format(
        ", \"frames\": {0}, \"frame_ms_p50\": {1:.1f}, \"frame_ms_p99\": {2:.1f}, \"draw_ms_median\": "
        "{1:.1f}, "
        "\"draw_calls\": {3:.0f}, \"instanced_draw_calls\": {4:.0f}, \"triangles\": {5:.0f}, "
        "\"visible_renderers\": {6:.0f}, \"shadow_casters\": {7:.0f}",
        frames.size(), at(0.5), at(0.99), draws / n, instanced / n, triangles / n, visible / n, casters / n);
}

// The scene loaded when a centre line is given; a race on a listed track uses that track's own
// scene instead.
constexpr const char* kGeneratedCircuit = "Scenes/GeneratedCircuit.scene";
// Reaching this without the race having ended makes Race return false, so a field that never
// finishes ends the run as a failure instead of running forever.
constexpr float kLongestRace = 3600;  // s of simulated time when no limit is given

// Wraps the text in quotes for the JSON output and puts a backslash before each quote or backslash
// in it, so a"b comes out as "a\"b".
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The first car with a template and parts for the vehicle type, stock.
std::optional<Tarvik::CarConfig> PlayersCar(Tarvik::VehicleTag type, const std::string& name) {
    // List order decides: the first entry that passes wins, and an empty name accepts any car. The
    // null tests come first in the condition because the later ones dereference the description
    // and its parts. With no match the result is empty, which Race turns into its error about the
    // car.
    for (const auto& description : Tarvik::B::GameSettings().AvailableCars) {
        if (description && description->CarPrefab.HasAsset() && description->TechnicalParts &&
            description->TechnicalParts->HasPartsForType(type) &&
            (name.empty() || description->CarName == name))
            return Session::StockConfig(description->CarName);
    }
    return std::nullopt;
}

// Bends of the positioning path for the drift figures: stretches of one sense of turn where the heading,
// taken every 5 m, changes faster than 0.3 degrees a metre (a radius under about 190 m) over 20 m, that
// turn by 30 degrees or more in all. A drift carries on out of a bend, so each is counted 25 m longer.
struct Bend {
    // Metres along the path, with from included and to excluded.
    float from = 0, to = 0;
};

// Works in three passes: heading change per 5 m station, then a sliding 20 m sum that decides the
// sense of turn at each station, then grouping of neighbouring stations of one sense. Example: 5
// degrees at each of stations 10 to 17 gives a sum above the limit of 6 from station 10 to 18, so
// the stretch opens at 50 m, totals 40 degrees and closes at station 19, giving a bend from 50 m
// to 95 + 25 = 120 m.
std::vector<Bend> FindBends(Tarvik::Path& path) {
    constexpr float step = 5, window = 20, rate = 0.3f, least = 30, tail = 25;
    const float length = path.Length();
    // Rounded down, so a path of 1003 m has 200 stations and its last 3 m are not sampled.
    const int n = static_cast<int>(length / step);
    std::vector<Bend> bends;
    // Below 40 m of path the 20 m window would cover more than half of it, so such a path yields
    // no bends. This also keeps n from being zero in the remainders below.
    if (n < 8)
        return bends;
    std::vector<float> turn(n);  // degrees from station i to i + 1
    for (int i = 0; i < n; ++i) {
        Engine::Vector3 a = path.GetRoutePoint(step * i).Direction,
                        b = path.GetRoutePoint(step * (i + 1)).Direction;
        // Height is dropped so that crests and dips do not count as turning; what remains is the
        // heading seen from above.
        a.y = b.y = 0;
        turn[i] = Engine::Vector3::SignedAngle(a, b, Engine::Vector3::Up());
    }
    // Half the window in stations: 20 / 5 / 2 = 2, so the sum at station i covers the steps from i
    // - 2 to i + 1.
    const int half = static_cast<int>(window / step / 2);
    int sense = 0;
    float total = 0, from = 0;
    // Runs one station past the end on purpose. At i == n the sense is forced to 0, which closes a
    // bend still open at the end of the path; without that pass it would be dropped.
    for (int i = 0; i <= n; ++i) {
        float sum = 0;
        // The path is treated as a closed loop. The second + n is needed because the remainder of
        // a negative number is negative in C++: with 100 stations, i = 0 and k = -2 give -2, then
        // 98.
        for (int k = -half; k < half && i < n; ++k)
            sum += turn[((i + k) % n + n) % n];
        const int here = i == n ? 0 : (sum > rate * window ? 1 : (sum < -rate * window ? -1 : 0));
        // A change straight from left to right ends one stretch and starts the next at the same
        // station, so the two halves of a chicane are measured separately and do not cancel out in
        // total.
        if (here != sense) {
            // The total is compared without its sign because left and right bends count alike. The
            // tail is capped at the path's length, so a bend never reaches past the end of the
            // lap.
            if (sense != 0 && std::abs(total) >= least)
                bends.push_back({from, std::min(length, step * i + tail)});
            sense = here;
            total = 0;
            from = step * i;
        }
        if (sense != 0)
            total += turn[i % n];
    }
    return bends;
}

// Per drift car: in how many bend passes it scored, its largest slide and its time in drifts.
struct DriftWatch {
    // Total plus running score at the previous step, kept up to date outside bends too, so that
    // points made on a straight do not count as a score in the next bend.
    float lastValue = 0;
    // A bend of -1 means that the car is between bends. Lap and bend together identify a pass, so
    // the same bend on the next lap is a new one.
    int lap = 0, bend = -1;  // the bend pass in progress
    bool scoredHere = false;
    int passes = 0, scored = 0;
    float maxAngle = 0, driftSeconds = 0;

    // Has to be called once per simulation step with that step's length, because the time in
    // drifts is added up from dt and scoring is seen as a rise since the previous call.
    void Step(const Tarvik::DriftStatistics& record, const std::vector<Bend>& bends, float dt) {
        const Tarvik::CarController* car = record.Car.Get();
        // A finished car is left out, so whatever it does after the flag changes none of its
        // figures.
        if (!car || !record.CarPosition || record.CarPosition->IsFinished)
            return;
        const float at = record.CarPosition->LapDistance;
        int in = -1;
        // The first matching bend wins. The tail of one bend can overlap the next: with bends 50
        // to 120 and 100 to 180, a car at 110 m is still in the first and enters the second at 120
        // m.
        for (size_t i = 0; i < bends.size() && in < 0; ++i)
            if (at >= bends[i].from && at < bends[i].to)
                in = static_cast<int>(i);
        const int lapNow = record.CarPosition->CurrentLap;
        // Leaving a bend also comes through here with in at -1; that clears the flag but adds no
        // pass. A car that leaves a bend and comes back into it, for instance after a reset,
        // starts another pass.
        if (in != bend || lapNow != lap) {
            bend = in;
            lap = lapNow;
            scoredHere = false;
            passes += in >= 0 ? 1 : 0;
        }
        // The sum of both scores is watched so that points simply moved from the running drift
        // into the total do not look like a new score.
        const float value = record.TotalScore + record.CurrentScore;
        // At most one score is counted per pass, which keeps scored from exceeding passes. A fall
        // in the sum, such as a lost drift, just lowers the mark for the next comparison.
        if (value > lastValue && bend >= 0 && !scoredHere) {
            scoredHere = true;
            ++scored;
        }
        lastValue = value;
        // A spin turns through every angle; slides are what the scoring sees, up to a right angle.
        const float angle = std::abs(car->VelocityAngle);
        // At walking pace the direction of travel says little about a slide, so angles count only
        // above 5 m/s.
        if (car->CurrentSpeed > 5 && angle <= 90)
            maxAngle = std::max(maxAngle, angle);
        if (record.InDrift)
            driftSeconds += dt;
    }
};

// Always returns false, so that a caller can report and give up in one statement. The message goes
// to stderr, which keeps it apart from the JSON printed on stdout.
bool Fail(const std::string& error) {
    std::fprintf(stderr, "velmora-playtest: %s\n", error.c_str());
    return false;
}

// Once the countdown is over, player 1's car is put on the racing line 30 m before the finish at 25 m/s,
// on its last lap, so that the race shows its finish (and the fireworks over it) within seconds.
bool PlaceAtFinish(Session& session, Tarvik::GameController& game) {
    // Gives up after 1500 steps, about 30 s of simulated time at 0.02 s a step, so a countdown
    // that never ends becomes an error and not a hang.
    for (int i = 0; i < 1500 && !game.RaceIsStarted; ++i)
        session.Step();
    Tarvik::CarController* car = game.Player1Car.Get();
    Tarvik::Path* path = game.PositioningPath().Get();
    if (!game.RaceIsStarted || car == nullptr || path == nullptr || !car->RB)
        return Fail("--finish: the race did not start with player 1's car on a positioning path");
    // On a path shorter than 30 m the distance is held at 0, the start of the path.
    const Tarvik::Path::RoutePoint at = path->GetRoutePoint(std::max(0.0f, path->Length() - 30));
    Engine::Vector3 ahead = at.Direction;
    ahead.y = 0;
    // A direction that was purely vertical has no length left once its height is removed, and
    // normalising it would give no usable heading.
    if (ahead.SqrMagnitude() < 1e-6f)
        return Fail("--finish: the positioning path has no direction before the finish");
    const Engine::Quaternion facing = Engine::Quaternion::LookRotation(ahead.Normalized());
    const Engine::Vector3 position = at.Position + Engine::Vector3::Up() * 0.3f;
    // The pose is written to the rigid body and to the transform alike, so that physics and scene
    // agree before the next step. The old spin is cleared and the speed is laid along the new
    // heading; otherwise the car would carry on with the motion it had on the grid.
    car->RB->SetPosition(position);
    car->RB->SetRotation(facing);
    car->GetTransform().SetPositionAndRotation(position, facing);
    car->RB->SetAngularVelocity({});
    car->RB->SetVelocity(ahead.Normalized() * 25.0f);
    // On its last lap, so that the finish show fires for it.
    if (const auto* regime = game.RegimeEntity.Get()) {
        for (const auto& record : regime->StatisticsList) {
            if (record && record->Car.Get() == car && record->CarPosition)
                record->CarPosition->CurrentLap = game.LapsCount;
        }
    }
    return true;
}

// A still camera 30 m before the finish, looking up at the shells of the show that fired.
void LookAtFireworks(Tarvik::GameController& game) {
    // If several shows have fired, the last one found is used. With none fired, or no path, the
    // function leaves the cameras as they are and the picture is taken from the usual view.
    const Tarvik::Fireworks* fired = nullptr;
    for (const Tarvik::Fireworks* show : Engine::FindObjectsOfType<Tarvik::Fireworks>())
        fired = show->AlreadyFire ? show : fired;
    Tarvik::Path* path = game.PositioningPath().Get();
    if (fired == nullptr || path == nullptr)
        return;
    Engine::Vector3 shells;
    int count = 0;
    for (const auto& entry : fired->FireworksParticles) {
        if (const Engine::ParticleSystem* particle = entry.Particle.Get()) {
            shells = shells + particle->GetTransform().Position();
            ++count;
        }
    }
    // Without shells there is no centre to aim at, and the average below would divide by zero.
    if (count == 0)
        return;
    shells = shells * (1.0f / static_cast<float>(count));
    const Tarvik::Path::RoutePoint line = path->GetRoutePoint(0);
    // A level heading is needed to step back from the line. Should the path have none here, the
    // world's forward axis stands in, so that the camera still gets a place.
    Engine::Vector3 ahead = line.Direction;
    ahead.y = 0;
    ahead = ahead.SqrMagnitude() > 1e-6f ? ahead.Normalized() : Engine::Vector3::Forward();
    // The existing cameras are switched off before the new one is created; the other way round,
    // this loop would switch off the new one as well.
    for (auto* camera : Engine::FindObjectsOfType<Engine::Camera>())
        camera->SetEnabled(false);
    Engine::GameObject& eye = Engine::GameObject::Create("Playtest camera");
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(45);
    const Engine::Vector3 from = line.Position - ahead * 30.0f + Engine::Vector3::Up() * 2.0f;
    camera.GetTransform().SetPositionAndRotation(
        from, Engine::Quaternion::LookRotation((shells - from).Normalized()));
}

}  // namespace

// Prints one JSON object per line. The "group" value is the index in the list of groups, the same
// number that Race compares with options.group, and "id" is what it compares with options.track.
bool Tracks() {
    const auto& groups = Tarvik::B::GameSettings().AvailableTracks;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (!groups[g].Tracks)
            continue;
        for (const Tarvik::TrackData& track : *groups[g].Tracks) {
            const std::string kind(Tarvik::ToString(track.RaceType()));
            const std::string vehicle(Tarvik::ToString(track.VehicleType()));
            std::printf(
                "{\"id\": %s, \"name\": %s, \"scene\": %s, \"group\": %zu, \"kind\": \"%s\", "
                "\"vehicle\": \"%s\", \"metres\": %.0f, \"laps\": %d}\n",
                Quoted(track.ID()).c_str(), Quoted(track.TrackNameID()).c_str(),
                Quoted(track.TrackScene()).c_str(), g, kind.c_str(), vehicle.c_str(),
                static_cast<double>(track.TrackDistance()), track.LapsCount);
        }
    }
    return true;
}

namespace {

// One column of the spectrogram's overlay: the firing frequency the engine sound should follow and how hard
// the tyres slide. The cylinder count comes from the engine event's name (Engine_Four, _Six, _Eight).
void Listen(const Tarvik::CarController* car, SoundTrack& sound) {
    // Both stay at 0 when there is no car, and the column is still added, so the overlay keeps one
    // column per step.
    float hz = 0, slip = 0;
    if (car) {
        float cylinders = 4;
        // The search includes inactive children, so the event's name is found even while the sound
        // object is switched off. Any other ending, or no emitter at all, counts as four
        // cylinders.
        if (const auto* sfx = car->GetGameObject().GetComponentInChildren<Tarvik::CarSFX>(true)) {
            if (const auto* engine = sfx->EngineEmitter.Get()) {
                cylinders = engine->Event.ends_with("Six")     ? 6.0f
                            : engine->Event.ends_with("Eight") ? 8.0f
                                                               : 4.0f;
            }
        }
        // In a four-stroke engine each cylinder fires once in two turns of the crankshaft, hence
        // the division by 2: 6000 rpm is 100 turns a second, which gives 200 Hz with four
        // cylinders and 400 Hz with eight.
        hz = car->EngineRPM / 60.0f * cylinders / 2.0f;
        // The worst wheel stands for the car. Wheels in the air are left out, as a spinning wheel
        // off the ground makes no tyre noise.
        for (const auto& wheel : car->Wheels) {
            if (const Tarvik::Wheel* w = wheel.Get(); w && w->IsGrounded())
                slip = std::max(slip, w->SlipNormalized);
        }
    }
    sound.firingHz.push_back(hz);
    sound.slip.push_back(slip);
}

}  // namespace

// Picks or bakes the track, sets the choices that the scene reads, loads it, seats the drivers,
// then steps the simulation until the race or the time limit ends and prints one JSON line. The
// order matters: selections and settings come before LoadScene, and seats and hooks come after the
// game reports that it is loaded.
bool Race(Session& session, const RaceOptions& options) {
    using Tarvik::WorldLoading;
    const auto wallStart = std::chrono::steady_clock::now();
    std::string error;
    std::string scene = kGeneratedCircuit;
    // The baked circuit is read at set-up; its folder goes when the run ends.
    struct RemoveFolder {
        std::filesystem::path folder;
        ~RemoveFolder() {
            std::error_code ec;
            if (!folder.empty())
                std::filesystem::remove_all(folder, ec);
        }
    } bakedCircuit;
    // These selections are static and outlive a race, so they are cleared first; otherwise a race
    // on a listed track could pick up the model files of a generated one before it.
    WorldLoading::SelectedGroup = nullptr;
    Tarvik::GeneratedTrack::SelectedModelFile.clear();
    Tarvik::GeneratedTrack::SelectedRaceDataFile.clear();
    Tarvik::GeneratedTrack::SelectedMaxCars = options.cars;

    if (!options.centreLine.empty()) {
        const auto line = TrackGen::ReadCentreLine(options.centreLine.string(), error);
        if (!line)
            return Fail(error);
        TrackGen::TrackSettings settings;
        settings.paths.kind = options.drift ? TrackGen::LayoutKind::drift : TrackGen::LayoutKind::race;
        const TrackGen::Track built = TrackGen::BuildTrack(*line, settings);
        // The process id in the name keeps runs going on at the same time from writing into each
        // other's folder.
        const auto folder = std::filesystem::temp_directory_path() /
                            fmt::format("velmora-circuit-{0}", static_cast<long>(getpid()));
        // Set before anything is written, so that a write that fails halfway is cleaned up too.
        bakedCircuit.folder = folder;
        if (!TrackGen::WriteTrack(built, folder.string(), "circuit", error))
            return Fail(error);
        Tarvik::GeneratedTrack::SelectedModelFile = (folder / "circuit.glb").string();
        Tarvik::GeneratedTrack::SelectedRaceDataFile = (folder / "circuit.json").string();
        auto description = std::make_shared<Tarvik::TrackDescription>();
        description->RaceType = options.drift ? Tarvik::RaceTag::drift : Tarvik::RaceTag::race;
        description->VehicleType = options.drift ? Tarvik::VehicleTag::drift : Tarvik::VehicleTag::race;
        description->TrackDistance = built.paths.trackDistance;
        Tarvik::TrackData track;
        track.Track = description;
        track.LapsCount = options.laps > 0 ? options.laps : 2;
        WorldLoading::SelectedTrack = track;
    } else {
        const Tarvik::TrackData* found = nullptr;
        const auto& groups = Tarvik::B::GameSettings().AvailableTracks;
        for (size_t g = 0; g < groups.size(); ++g) {
            const auto& group = groups[g];
            if (!group.Tracks || (options.group >= 0 && static_cast<size_t>(options.group) != g))
                continue;
            for (const Tarvik::TrackData& track : *group.Tracks) {
                // The first match is kept, so an id that occurs in several groups means the
                // earliest one unless options.group names another. The entry is copied into
                // SelectedTrack and found points at that copy, which is why the lap count can be
                // changed further down without touching the track list.
                if (!found && track.ID() == options.track) {
                    WorldLoading::SelectedGroup = &group;
                    WorldLoading::SelectedTrack = track;
                    found = &*WorldLoading::SelectedTrack;
                }
            }
        }
        if (!found)
            return Fail(fmt::format("--track {0}: no such track{1} (see the tracks command)", options.track,
                                    options.group >= 0 ? fmt::format(" in group {0}", options.group) : ""));
        if (found->TrackScene().empty())
            return Fail(fmt::format("--track {0}: the track has no scene yet", options.track));
        scene = found->TrackScene();
        if (options.laps > 0)
            WorldLoading::SelectedTrack->LapsCount = options.laps;
    }

    // Needs the track to be selected already, since the vehicle type of that track decides which
    // cars have fitting parts.
    auto car = PlayersCar(WorldLoading::VehicleType(), options.car);
    if (!car)
        return Fail(options.car.empty()
                        ? "no car with a model has parts for the track's vehicle type"
                        : "--car " + options.car + ": no such car with parts for the track's vehicle type");
    if (car && options.level > 0)
        car->SetTechnicalPartsLevelForAll(options.level, options.level, options.level, false);
    WorldLoading::SetPlayersCar(*car);
    WorldLoading::IsSplitScreen = options.players == 2;
    WorldLoading::MainMenuActiveOrInLoad = false;
    if (auto* difficulty = Tarvik::SettingsProfile::Game::Difficulty())
        difficulty->SetValue(options.difficulty);
    // For this option and the three after it a negative value means that the stored setting stays
    // as it is; 0 is a real choice and is written.
    if (options.camera >= 0)
        Engine::Preferences::SetInt("CameraIndex", options.camera);
    if (options.split >= 0) {
        if (auto* split = Tarvik::SettingsProfile::Graphics::Splitscreen())
            split->SetValue(options.split);
    }
    if (options.ambientOcclusion >= 0) {
        if (auto* effect = Tarvik::SettingsProfile::Graphics::AmbientOcclusionPostEffect())
            effect->SetValue(options.ambientOcclusion);
    }
    if (options.motionBlur >= 0) {
        if (auto* effect = Tarvik::SettingsProfile::Graphics::MotionBlurPostEffect())
            effect->SetValue(options.motionBlur);
    }

    if (!session.LoadScene(scene, error))
        return Fail(error);
    Tarvik::GameController* game = Tarvik::GameController::Instance();
    if (!game)
        return Fail(scene + ": the scene has no race-scene driver");
    // Stops at once when set-up fails, and otherwise after 3000 steps, about a minute of simulated
    // time. The check that follows treats both as the same error.
    for (int i = 0; i < 3000 && !game->IsLoaded && !game->SetUpFailed; ++i)
        session.Step();
    if (!game->IsLoaded)
        return Fail(scene + ": the race was not set up (see the log)");
    // Counted from the top of the function, so it includes baking a circuit as well as loading the
    // scene.
    const double loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // Computer drivers take the players' seats; the players' roots keep their cameras on the cars.
    game->EndWithLastCar = true;
    // With one player the second handle resolves to nothing and is passed over.
    for (const auto& player : {game->Player1Car, game->Player2Car}) {
        if (Tarvik::CarController* seat = player.Get())
            Tarvik::GameController::AddComputerDriver(*seat);
    }
    if (options.autopilot) {
        session.Step();
        StrengthenSeatedDriver();
    }
    // The countdown is stepped in there, before simSeconds starts, so the reported time of such a
    // run begins with the car already placed near the line.
    if (options.finish && !PlaceAtFinish(session, *game))
        return false;

    // Nobody looks at the UI of a race that is not drawn: it is laid out only when a hit test needs it.
    struct LayoutEachFrameAgain {
        ~LayoutEachFrameAgain() { Engine::UiPass::SetLayoutEachFrame(true); }
    } layoutAgain;
    // The guard above is declared first, so the layout setting is restored on each return from
    // here on, the failing ones included.
    if (!session.Options().draw)
        Engine::UiPass::SetLayoutEachFrame(false);
    const auto runStart = std::chrono::steady_clock::now();
    // The figures of every frame drawn (with --draw): the drawing time's median and 99th percentile, and
    // the mean draws and triangles of a frame.
    std::vector<Engine::FrameStats> frames;
    const Engine::EventToken drawTimer =
        Engine::Runtime::DrawHook().Add([&frames] { frames.push_back(Engine::Graphics::LastFrame()); });
    const float limit = options.seconds > 0 ? options.seconds : kLongestRace;
    float simSeconds = 0;
    // Every reset counts, also one that puts a car back where it stood.
    std::map<Engine::ObjectId, int> resets;
    std::vector<std::pair<Engine::Handle<Tarvik::CarController>, Engine::EventToken>> resetHooks;
    for (const auto& handle : game->Cars) {
        if (Tarvik::CarController* c = handle.Get()) {
            // Taken now and captured by value, so the count can be booked even if the handle no
            // longer resolves when the action fires.
            const Engine::ObjectId id = c->Id();
            // The action refers to local variables of this function, resets and simSeconds, so it
            // must be removed before the function returns; the tokens are kept for that. Reading
            // simSeconds by reference gives the log the time of the reset and not the time of this
            // registration.
            resetHooks.emplace_back(handle, c->ResetVehicleAction.AddAction(
                                                [&resets, &simSeconds, game, handle, id] {
                                                    ++resets[id];
                                                    LogReset(*game, handle.Get(), simSeconds);
                                                },
                                                Tarvik::Order::Normal));
        }
    }
    // Distance driven by each car, from its speed, so that a reset's jump adds nothing.
    std::map<Engine::ObjectId, double> driven;
    std::vector<Bend> bends;
    if (Tarvik::Path* path = game->PositioningPath().Get())
        bends = FindBends(*path);
    // Keyed by record, so each drift car has its own watch, created with zeros the first time it
    // is looked up.
    std::map<const Tarvik::CarStatistics*, DriftWatch> watches;
    const auto allFinished = [game] { return game->RaceIsEnded; };
    SoundTrack sound;
    const bool hearing = !options.sound.empty();
    if (hearing)
        Engine::Audio::BeginCapture();
    // A time limit in the options makes the run last exactly that long, even past the end of the
    // race. Without one it stops when the race has ended or at kLongestRace.
    while (simSeconds < limit && !(options.seconds <= 0 && allFinished())) {
        session.Step();
        simSeconds += Engine::Time::FixedDeltaTime();
        for (const auto& handle : game->Cars) {
            // At 20 m/s and a step of 0.02 s this adds 0.4 m.
            if (const Tarvik::CarController* c = handle.Get())
                driven[c->Id()] += static_cast<double>(c->CurrentSpeed * Engine::Time::FixedDeltaTime());
        }
        // Pitch, slip and reverb each grow by one entry per step, so the same index means the same
        // moment in all three.
        if (hearing) {
            Listen(game->Player1Car.Get(), sound);
            sound.reverb.push_back(Engine::Audio::ReverbLevel());
        }
        // The value of pauseFrom doubles as the mark that the pause has been made: it is negative
        // until then and at least 0 afterwards, also when no sound is recorded and the column
        // count stays at 0.
        if (options.pauseAt > 0 && sound.pauseFrom < 0 && simSeconds >= options.pauseAt) {
            // Three seconds of frames in pause, as a player who opened the pause menu would have them.
            game->SetInPause(true);
            sound.pauseFrom = static_cast<int>(sound.firingHz.size());
            // These steps do not advance simSeconds, the distances or the drift figures, so the
            // pause does not use up the time limit. The sound columns do go on, because the
            // recording goes on too.
            for (int i = 0; i < 150; ++i) {
                session.Step();
                if (hearing) {
                    Listen(game->Player1Car.Get(), sound);
                    sound.reverb.push_back(Engine::Audio::ReverbLevel());
                }
            }
            // The last paused column, itself included: a pause that begins with 500 columns
            // recorded covers 500 to 649.
            sound.pauseTo = static_cast<int>(sound.firingHz.size()) - 1;
            game->SetInPause(false);
        }
        // Nothing more is watched once the race is over. Records that are not drift records fail
        // the cast and are passed over.
        if (const auto* regime = game->RegimeEntity.Get(); regime && !game->RaceIsEnded) {
            for (const auto& record : regime->StatisticsList) {
                if (const auto* drift = dynamic_cast<const Tarvik::DriftStatistics*>(record.get()))
                    watches[drift].Step(*drift, bends, Engine::Time::FixedDeltaTime());
            }
        }
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    // The hook writes into the local list of frames, so it has to go before the function returns.
    Engine::Runtime::DrawHook().Remove(drawTimer);
    std::string drawn;
    if (session.Options().draw && !frames.empty())
        drawn = DrawFigures(frames);
    // A car that has gone since the start took its action with it, so only handles that still
    // resolve need the removal.
    for (auto& [handle, token] : resetHooks) {
        if (Tarvik::CarController* c = handle.Get())
            c->ResetVehicleAction.RemoveAction(token);
    }

    std::string cars;
    if (const auto* regime = game->RegimeEntity.Get()) {
        for (const auto& record : regime->StatisticsList) {
            const auto* drift = dynamic_cast<const Tarvik::DriftStatistics*>(record.get());
            const Tarvik::CarController* c = record->Car.Get();
            std::string figures;
            // The bend figures appear for drift records alone. A record that was never stepped
            // gets a new watch here and reports zeros.
            if (drift) {
                const DriftWatch& watch = watches[drift];
                figures = fmt::format(
                    ", \"bends\": {0}, \"bends_scored\": {1}, \"max_angle\": {2:.1f}, \"drift_seconds\": "
                    "{3:.1f}",
                    watch.passes, watch.scored, watch.maxAngle, watch.driftSeconds);
            }
            // Argument 8, the mark of player 1's car, is printed right after the name although it
            // comes last in the list. A record whose car is gone shows 0 resets and 0 km.
            cars += fmt::format(
                "{0}{{\"name\": {1}{8}, \"finished\": {2}, \"time\": {3:.3f}, \"resets\": {4}, "
                "\"km\": {5:.3f}, \"score\": {6:.1f}{7}}}",
                cars.empty() ? "" : ", ", Quoted(record->Name),
                record->CarPosition && record->CarPosition->IsFinished ? "true" : "false",
                record->CurrentTime, c ? resets[c->Id()] : 0, c ? driven[c->Id()] / 1000 : 0.0,
                drift ? drift->TotalScore : 0.0f, figures,
                c && c == game->Player1Car.Get() ? ", \"player\": 1" : "");
        }
    }
    if (options.finish) {
        bool fired = false;
        for (const Tarvik::Fireworks* show : Engine::FindObjectsOfType<Tarvik::Fireworks>())
            fired = fired || show->AlreadyFire;
        drawn += fmt::format(", \"fireworks\": {0}", fired ? "true" : "false");
    }
    std::string heard;
    if (hearing) {
        // The capture is closed before the report is written, because the report needs the
        // complete recording together with its sample rate.
        sound.stereo = Engine::Audio::EndCapture();
        sound.sampleRate = Engine::Audio::SampleRate();
        SoundFigures figures;
        if (!WriteSoundReport(options.sound, sound, figures, error))
            return Fail(error);
        heard = fmt::format(
            ", \"sound_seconds\": {0:.2f}, \"sound_peak\": {1:.3f}, \"sound_clipped\": {2}, "
            "\"pitch_columns\": {3}, "
            "\"pitch_match\": {4:.3f}, \"squeal_sliding_db\": {5:.1f}, \"squeal_gripping_db\": {6:.1f}, "
            "\"reverb_seconds\": {7:.2f}, \"pause_peak\": {8:.4f}",
            figures.seconds, figures.peak, figures.clippedSamples, figures.pitchColumns, figures.pitchMatch,
            figures.slidingLevelDb, figures.grippingLevelDb, figures.reverbSeconds, figures.pausePeak);
    }
    // The optional parts in heard and drawn are either empty or begin with a comma, so the object
    // stays well formed with or without them. The state hash is taken here, before the extra step
    // for the fireworks picture, so that asking for a picture does not change it.
    std::printf(
        "{\"sim_seconds\": %.2f, \"wall_seconds\": %.3f, \"load_seconds\": %.3f, \"state_hash\": "
        "\"%016llx\", \"log_errors\": %d, \"bends_per_lap\": %zu, \"cars\": [%s]%s}\n",
        static_cast<double>(simSeconds), wallSeconds, loadSeconds,
        static_cast<unsigned long long>(StateHash()), session.LogErrors(), bends.size(), cars.c_str(),
        (heard + drawn).c_str());
    // The new camera needs one more step to have a frame drawn through it before the picture is
    // taken.
    if (options.finish && !options.shot.empty()) {
        LookAtFireworks(*game);
        session.Step();
    }
    if (!options.shot.empty() && !session.Shot(options.shot, error))
        return Fail(error);
    // With a time limit, getting this far is success. Without one the race must have ended, so a
    // run stopped by kLongestRace reports failure although its figures have been printed.
    return options.seconds > 0 || allFinished();
}

}  // namespace Playtest
