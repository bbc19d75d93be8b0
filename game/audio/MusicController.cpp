/*
 * Draws tracks at random for the current context and moves one emitter from track to track. Awake
 * subscribes to scene loads, and Start launches SetUp, which waits for the settings, fills the
 * playlists and sets setUp_; before that nothing is chosen. SetUp, Update and OnLoadScene then go
 * through ChoiseMusic, which draws a track and starts ChangeMusic, and that fades the old track
 * and ends in Switch. Update holds back while muted, while changing_ is set and in the context
 * kept in silentContext_.
 */
#include "game/audio/MusicController.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "game/Balance/B.h"
#include "game/Balance/MusicSettings.h"
#include "game/core/ArrayExtensions.h"
#include "game/race/SceneController.h"
#include "game/race/WorldLoading.h"
#include "game/settings/RangeProfiles.h"
#include "game/settings/SoundSettings.h"

#include <algorithm>

namespace Tarvik {

void MusicController::Init() {
    if (Instance)
        return;
    Engine::GameObject& object = Engine::GameObject::Create("MusicController_Instance");
    object.DontDestroyOnLoad();
    Instance = &object.AddComponent<MusicController>();
}

MusicController::Context MusicController::CurrentContext() {
    // Tested first, so the race type is read only outside the menu.
    if (WorldLoading::MainMenuActiveOrInLoad)
        return Context::Menu;
    return WorldLoading::RaceType() == RaceTag::drift ? Context::Drift : Context::Race;
}

std::vector<std::string>& MusicController::List(Context context) {
    return context == Context::Menu ? MenuMusics : context == Context::Drift ? DriftMusics : RaceMusics;
}

std::vector<std::string>& MusicController::Pool(Context context) {
    return context == Context::Menu    ? MenuMusicsForRandom
           : context == Context::Drift ? DriftMusicsForRandom
                                       : RaceMusicsForRandom;
}

void MusicController::Awake() {
    loadToken_ = SceneController::OnSceneLoaded.Add(*this, [this] { OnLoadScene(); });
}

void MusicController::Start() {
    StartRoutine(SetUp());
}

Engine::Routine MusicController::SetUp() {
    co_await Engine::Wait::Until(
        [] { return B::SettingsIsLoaded() && !Engine::Audio::IsLoadingSampleData(); });
    EventEmitter = &GetGameObject().AddComponent<Engine::EventEmitter>();
    for (const auto& item : B::MusicSettings().Musics) {
        if (item.PlayInMenu)
            MenuMusics.push_back(item.EventRef);
        if (item.PlayInDrift)
            DriftMusics.push_back(item.EventRef);
        if (item.PlayInRace)
            RaceMusics.push_back(item.EventRef);
    }
    // Draws empty these copies; the full lists stay whole for the refill and for the lookup in
    // OnLoadScene.
    MenuMusicsForRandom = MenuMusics;
    RaceMusicsForRandom = RaceMusics;
    DriftMusicsForRandom = DriftMusics;
    // Must precede ChoiseMusic, which returns at once while this is false.
    setUp_ = true;
    ChoiseMusic();  // still muted: the track is made ready, not started
    if (auto* volume = SettingsProfile::Sound::MusicVolume()) {
        volumeToken_ = volume->OnChangeAction().Add(*this, [this](float v) { OnChangeMusicVolume(v); });
        OnChangeMusicVolume(volume->Value());
    }
}

void MusicController::ChoiseMusic() {
    if (!setUp_)
        return;
    const Context context = CurrentContext();
    auto& pool = Pool(context);
    // The pool is a reference, so the refill lands in the member. With tracks A and B listed, two
    // draws use up both and the third call starts again from A and B.
    if (pool.empty())
        pool = List(context);
    if (pool.empty()) {
        if (silentContext_ != context)
            Engine::Log::Error("List is null or empty");
        silentContext_ = context;
        return;
    }
    CurrentMusic = ArrayExtensions::RandomChoice(pool);
    // A track of several contexts counts as played in all of them.
    for (auto* each : {&MenuMusicsForRandom, &RaceMusicsForRandom, &DriftMusicsForRandom}) {
        if (auto found = std::find(each->begin(), each->end(), CurrentMusic); found != each->end())
            each->erase(found);
    }
    if (change_)
        StopRoutine(change_);
    // A fade stopped midway leaves this true; the new routine sets it again itself.
    changing_ = false;
    change_ = StartRoutine(ChangeMusic(CurrentMusic));
}

// The target is taken by value because the fade spans frames, and a reference would have to stay
// valid through all of them.
Engine::Routine MusicController::ChangeMusic(std::string target) {
    changing_ = true;
    if (EventEmitter && EventEmitter->IsPlaying()) {
        // Real time: the fade also completes while the game is paused.
        float previous = 1;
        for (;;) {
            const float v = EventEmitter->Instance().Volume();
            // The volume read one pass earlier is tested, so the loop ends a frame after 0 was
            // read. At FadeSpeed 2 and frames of 0.25 s the reads go 1, 0.5, 0, and the fourth
            // pass breaks. The clamp below supplies the exact 0 that this test needs.
            if (previous == 0)
                break;
            EventEmitter->Instance().SetVolume(
                std::clamp(v - FadeSpeed * Engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f));
            previous = v;
            co_await Engine::Wait::NextFrame();
        }
    }
    Switch(target);
}

void MusicController::Switch(const std::string& target) {
    // Cleared ahead of the early returns, or Update would stay blocked after them.
    changing_ = false;
    change_ = {};
    if (!EventEmitter)
        return;
    EventEmitter->Stop();
    EventEmitter->SetEvent(target);
    if (!EventEmitter->Instance().IsValid()) {
        silentContext_ = CurrentContext();  // the unknown event has been reported once
        return;
    }
    silentContext_.reset();
    if (!MuteMusic) {
        EventEmitter->Instance().SetVolume(1);
        EventEmitter->Play();
    }
}

void MusicController::Update() {
    if (MuteMusic || !setUp_ || changing_ || !EventEmitter || EventEmitter->IsPlaying())
        return;
    // Without this, a context with nothing to play would draw again every frame. Once the context
    // differs, the next frame tries again.
    if (silentContext_ && *silentContext_ == CurrentContext())
        return;
    ChoiseMusic();
}

void MusicController::OnChangeMusicVolume(float volume) {
    // Only the step between zero and non-zero matters here: going from 0.3 to 0.6 during a track
    // takes neither branch below.
    MuteMusic = Engine::Mathf::Approximately(volume, 0);
    if (!EventEmitter)
        return;
    if (MuteMusic) {
        if (EventEmitter->IsPlaying())
            EventEmitter->Stop();
    } else if (!EventEmitter->IsPlaying() && !changing_) {
        // While a change is running this is skipped, because Switch reads MuteMusic and starts the
        // new track itself.
        EventEmitter->Instance().SetVolume(1);
        EventEmitter->Play();  // the current track from its beginning
    }
}

void MusicController::OnLoadScene() {
    if (!setUp_)
        return;
    const auto& list = List(CurrentContext());
    // Searches the full list, since the pool has already lost the current track.
    if (std::find(list.begin(), list.end(), CurrentMusic) == list.end())
        ChoiseMusic();
}

void MusicController::OnDestroy() {
    if (auto* volume = SettingsProfile::Sound::MusicVolume())
        volume->OnChangeAction().Remove(volumeToken_);
    SceneController::OnSceneLoaded.Remove(loadToken_);
    // The handle is cleared only by the instance it names, so destroying another one leaves it
    // alone.
    if (Instance.Get() == this)
        Instance = {};
}

void RegisterAudioTypes() {
    Engine::ComponentTypes::Register<MusicController>();
}

}  // namespace Tarvik
