#pragma once
// The background music of the whole process: three playlists (menu, race, drift) from the balance's music
// settings, each drawn at random without repeats until it is used up, a fade before every change, the next
// track when one ends, and the music volume setting (0 stops the music). A scene load that changes the
// context changes the track; a track listed for both contexts plays on across it.

#include "engine/audio/EventEmitter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <optional>
#include <string>
#include <vector>

namespace Tarvik {

class MusicController : public Engine::Component {
    ENGINE_COMPONENT(MusicController)
public:
    enum class Context { Menu, Race, Drift };

    static inline Engine::Handle<MusicController> Instance;

    Engine::Handle<Engine::EventEmitter> EventEmitter;  // added when the set-up finishes
    std::string CurrentMusic;                           // the track chosen last
    std::vector<std::string> MenuMusics, RaceMusics, DriftMusics;
    std::vector<std::string> MenuMusicsForRandom, RaceMusicsForRandom, DriftMusicsForRandom;
    bool MuteMusic = true;  // the music volume is 0
    float FadeSpeed = 2;    // volume per second of real time

    // Makes the one persistent player; a second call does nothing.
    static void Init();
    // The next track of the current context, after a fade. Nothing before the set-up has finished.
    void ChoiseMusic();
    // A scene has loaded: a track that is not listed for the new context gives way to one that is.
    void OnLoadScene();
    void OnChangeMusicVolume(float volume);

    // The context now: menu while the main menu is shown or loading, else drift or race by the race kind.
    static Context CurrentContext();
    bool IsSetUp() const { return setUp_; }
    bool IsChanging() const { return changing_; }

    template <class F>
    void Fields(F& f) {
        f("FadeSpeed", FadeSpeed);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine SetUp();
    Engine::Routine ChangeMusic(std::string target);
    void Switch(const std::string& target);
    std::vector<std::string>& List(Context context);
    std::vector<std::string>& Pool(Context context);

    bool setUp_ = false;
    bool changing_ = false;
    Engine::RoutineHandle change_;
    // A context without a track that starts stays silent (logged once) until the context changes.
    std::optional<Context> silentContext_;
    Engine::EventToken volumeToken_;
    Engine::EventToken loadToken_;
};

void RegisterAudioTypes();

}  // namespace Tarvik
