#pragma once
// A scene named in content. Scenes are loaded by name, so the name is all the game keeps.

#include <string>

namespace Tarvik {

struct SceneField {
    std::string SceneName;

    operator const std::string&() const { return SceneName; }

    template <class F>
    void Fields(F& f) {
        f("SceneName", SceneName);
    }
};

}  // namespace Tarvik
