// A recorded lap played back as a ghost: a computer driver in player 1's seat drives one lap of a track
// while the race scene's recorder samples it; the file is saved, the race starts again with the same driver,
// and the scene's player puts the saved lap on a ghost car beside the real one. The lap is played back a
// little late and a little fast, so that the ghost falls behind at the start and then catches the car up
// and drives through it: the pictures show it see-through inside the car and solid again ahead of it.

#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/race/GameController.h"
#include "game/race/WorldLoading.h"
#include "game/race/replay/GhostObject.h"
#include "game/race/replay/ReplayPlayer.h"
#include "game/race/replay/ReplayRecorder.h"
#include "game/settings/GameSettings.h"
#include "game/vehicle/CarController.h"
#include "tools/playtest/Drives.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace Playtest {

namespace {

bool Fail(const std::string& why) {
    std::printf("{\"check\": \"ghost\", \"ok\": false, \"error\": \"%s\"}\n", why.c_str());
    return false;
}

Tarvik::GameController* StartRace(Session& session, const std::string& scene, int difficulty,
                                  std::string& error) {
    if (auto* setting = Tarvik::SettingsProfile::Game::Difficulty())
        setting->SetValue(difficulty);
    if (!session.LoadScene(scene, error))
        return nullptr;
    Tarvik::GameController* game = Tarvik::GameController::Instance();
    for (int i = 0; game && i < 3000 && !game->IsLoaded && !game->SetUpFailed; ++i)
        session.Step();
    if (!game || !game->IsLoaded || !game->Player1Car) {
        error = scene + ": the race was not set up";
        return nullptr;
    }
    Tarvik::GameController::AddComputerDriver(*game->Player1Car);
    // The race switches the replay components off again at the start.
    for (int i = 0; i < 50 * 10 && !game->RaceIsStarted; ++i)
        session.Step();
    return game;
}

template <class T>
T* Switched(Engine::Handle<Engine::GameObject>& object) {
    Engine::GameObject* o = object.Get();
    if (!o)
        return nullptr;
    o->SetActive(true);
    return o->GetComponent<T>();
}

}  // namespace

bool GhostRun(Session& session, const GhostOptions& options) {
    using Tarvik::WorldLoading;
    const Tarvik::TrackData* found = nullptr;
    for (const auto& group : Tarvik::B::GameSettings().AvailableTracks) {
        if (!group.Tracks)
            continue;
        for (const Tarvik::TrackData& track : *group.Tracks) {
            const bool wanted = options.track.empty() ? track.RaceType() == Tarvik::RaceTag::race
                                                      : track.ID() == options.track;
            if (!found && wanted && !track.TrackScene().empty()) {
                WorldLoading::SelectedGroup = &group;
                found = &track;
            }
        }
    }
    if (!found)
        return Fail(fmt::format("--track {0}: no such track with a scene", options.track));
    WorldLoading::SelectedTrack = *found;
    WorldLoading::SelectedTrack->LapsCount = 1;
    WorldLoading::SelectedTrack->PreselectedCar = false;
    const std::string scene = found->TrackScene();
    for (const auto& description : Tarvik::B::GameSettings().AvailableCars) {
        if (description && description->CarPrefab.HasAsset() && description->TechnicalParts &&
            description->TechnicalParts->HasPartsForType(WorldLoading::VehicleType())) {
            WorldLoading::SetPlayersCar(Session::StockConfig(description->CarName));
            break;
        }
    }
    WorldLoading::IsSplitScreen = false;
    WorldLoading::MainMenuActiveOrInLoad = false;

    // The lap, recorded. Frames are drawn only while the two cars are near each other, for the pictures.
    const bool drawing = !options.shot.empty();
    if (drawing)
        Engine::Graphics::SetDrawEachFrame(false);
    std::string error;
    Tarvik::GameController* game = StartRace(session, scene, 4, error);
    if (!game)
        return Fail(error);
    auto* recorder = Switched<Tarvik::ReplayRecorder>(game->ReplayRecorder);
    if (!recorder)
        return Fail(scene + ": the scene has no ReplayRecorder");
    recorder->StartRecordReplay(*game->Player1Car);
    float lap = 0;
    const float limit = options.seconds > 0 ? options.seconds : 600;
    while (!game->RaceIsEnded && lap < limit) {
        session.Step();
        lap += Engine::Time::FixedDeltaTime();
    }
    recorder->SetEnabled(false);
    if (!recorder->SaveReplay())
        return Fail("the replay could not be saved");
    const auto bytes = std::filesystem::file_size(Tarvik::ReplayRecorder::ReplayPath());
    // Played back kLate seconds late at 1 / kPace times the speed, the ghost catches the car up after
    // kLate / (1 - kPace) seconds.
    constexpr float kLate = 2.0f, kPace = 0.86f;
    for (float& t : recorder->Replay.TimesOfRecords)
        t = kLate + kPace * t;
    if (!recorder->SaveReplay())
        return Fail("the replay could not be saved");
    const Tarvik::Replay recorded = recorder->Replay;

    // The same race again, the same driver at the wheel, with the lap as a ghost.
    game = StartRace(session, scene, 4, error);
    if (!game)
        return Fail(error);
    auto* player = Switched<Tarvik::ReplayPlayer>(game->ReplayPlayer);
    if (!player)
        return Fail(scene + ": the scene has no ReplayPlayer");
    Engine::Operation<bool> start = player->StartPlayReplay(WorldLoading::Player1Car);
    for (int i = 0; i < 500 && !start.IsDone(); ++i)
        session.Step();
    if (!start.IsDone() || !start.Succeeded() || !start.Result() || !player->Car)
        return Fail("the ghost did not start: " +
                    (start.IsDone() ? start.Error() : std::string("still loading")));
    Tarvik::CarController* ghost = player->Car.Get();
    auto* look = ghost->GetGameObject().GetComponent<Tarvik::GhostObject>();
    Tarvik::CarController* real = game->Player1Car.Get();

    int seeThrough = 0, solid = 0, frames = 0;
    float worstOffLine = 0;
    bool tookOverlap = options.shot.empty(), tookBeside = options.shot.empty();
    auto named = [&](const char* what) {
        const auto& f = options.shot;
        return f.parent_path() / fmt::format("{}-{}{}", f.stem().string(), what, f.extension().string());
    };
    float raceSeconds = 0;
    while (!player->ReplayIsEnded && frames < 50 * 600) {
        session.Step();
        ++frames;
        if (game->RaceIsStarted)
            raceSeconds += Engine::Time::FixedDeltaTime();
        // Where the recording says the car was at this moment.
        const float now = Engine::Time::TimeSinceLevelLoad();
        const auto& times = recorded.TimesOfRecords;
        const auto next = std::upper_bound(times.begin(), times.end(), now);
        if (next != times.begin() && next != times.end()) {
            const auto i = static_cast<std::size_t>(next - times.begin());
            const float t = (now - times[i - 1]) / (times[i] - times[i - 1]);
            const Engine::Vector3 expected =
                Engine::Vector3::Lerp(recorded.CarPositions[i - 1], recorded.CarPositions[i], t);
            worstOffLine =
                std::max(worstOffLine, Engine::Vector3::Distance(expected, ghost->GetTransform().Position()));
        }
        (look->SeeThrough() ? seeThrough : solid)++;
        if (!real)
            continue;
        // How far the ghost is ahead of the car along the car's heading (behind when negative).
        const Engine::Vector3 offset = ghost->GetTransform().Position() - real->GetTransform().Position();
        const float ahead = Engine::Vector3::Dot(offset, real->GetTransform().Forward());
        const bool rolling = raceSeconds > 4;  // past the grid, where the two start as one
        if (drawing)
            Engine::Graphics::SetDrawEachFrame(rolling && offset.Magnitude() < 18);
        // Catching the car up, half into it: the car's tail seen through the ghost.
        if (!tookOverlap && rolling && look->SeeThrough() && ahead > -2.2f) {
            if (!session.Shot(named("overlap"), error))
                return Fail(error);
            tookOverlap = true;
        }
        // Out of it again, ahead.
        if (!tookBeside && tookOverlap && !look->SeeThrough() && ahead > 9 && ahead < 16) {
            if (!session.Shot(named("beside"), error))
                return Fail(error);
            tookBeside = true;
        }
    }
    if (drawing)
        Engine::Graphics::SetDrawEachFrame(true);
    std::printf(
        "{\"check\": \"ghost\", \"ok\": %s, \"track\": \"%s\", \"lap_s\": %.1f, \"samples\": %d, "
        "\"file_bytes\": %ju, \"hits\": %zu, \"played_s\": %.1f, \"ended\": %s, \"worst_off_line_m\": %.3f, "
        "\"see_through_frames\": %d, \"solid_frames\": %d, \"pictures\": %s, \"errors\": %d}\n",
        player->ReplayIsEnded && worstOffLine < 0.5f && seeThrough > 0 ? "true" : "false",
        found->ID().c_str(), static_cast<double>(lap), recorded.Samples(), static_cast<std::uintmax_t>(bytes),
        recorded.DamageRecords.size(), frames * static_cast<double>(Engine::Time::FixedDeltaTime()),
        player->ReplayIsEnded ? "true" : "false", static_cast<double>(worstOffLine), seeThrough, solid,
        tookOverlap && tookBeside ? "true" : "false", session.LogErrors());
    return player->ReplayIsEnded && worstOffLine < 0.5f && seeThrough > 0;
}

}  // namespace Playtest
