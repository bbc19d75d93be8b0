#pragma once
// The music list of the music player: each track's sound event and the contexts it plays in.

#include "engine/assets/Asset.h"

#include <string>
#include <vector>

namespace Tarvik::GameBalance {

class MusicSettings final : public Engine::Asset {
    ENGINE_ASSET(MusicSettings)
public:
    struct MusicItem {
        std::string EventRef;  // sound event of the track
        bool PlayInMenu = false;
        bool PlayInRace = false;
        bool PlayInDrift = false;

        template <class F>
        void Fields(F& f) {
            f("EventRef", EventRef);
            f("PlayInMenu", PlayInMenu);
            f("PlayInRace", PlayInRace);
            f("PlayInDrift", PlayInDrift);
        }
    };

    std::string MusicPath = "event:/Music";
    std::vector<MusicItem> Musics;

    template <class F>
    void Fields(F& f) {
        f("MusicPath", MusicPath);
        f("Musics", Musics);
    }
};

}  // namespace Tarvik::GameBalance
