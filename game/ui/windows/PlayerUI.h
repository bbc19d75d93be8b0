#pragma once
// One row of a standings list: place and name, a time, gap or score, and a tint that marks the local
// players. Used by the results windows and by the race displays.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <vector>

namespace Tarvik {

class PlayerUI final : public Engine::Component {
    ENGINE_COMPONENT(PlayerUI)

public:
    Engine::Handle<Engine::TextLabel> PlaseAndNameText;
    Engine::Handle<Engine::TextLabel> ScoreText;
    std::vector<Engine::Handle<Engine::Image>> Images;
    std::vector<Engine::Handle<Engine::TextLabel>> Texts;
    // Components above 1 act as 1.
    Engine::Color HighlightedColor{0, 0, 0, 150};
    Engine::Color StandardColor{0, 0, 0, 50};
    Engine::Color HighlightedTextColor{0, 0, 0, 1};
    Engine::Color StandardTextColor{255, 255, 255, 1};
    float FadeColorDuration = 0.3f;
    std::string PlaceAndNameFormat = "{0}. {1}";

    int StatisticsIndex() const { return statisticsIndex_; }

    void SetPlayer(int place, const std::string& playerName, int statisticsIndex, bool higlightPlayer);
    // The score truncated to a whole number.
    void SetScore(float score);
    void SetText(const std::string& text);

    template <class F>
    void Fields(F& f) {
        f("PlaseAndNameText", PlaseAndNameText);
        f("ScoreText", ScoreText);
        f("Images", Images);
        f("Texts", Texts);
        f("HighlightedColor", HighlightedColor);
        f("StandardColor", StandardColor);
        f("HighlightedTextColor", HighlightedTextColor);
        f("StandardTextColor", StandardTextColor);
        f("FadeColorDuration", FadeColorDuration);
        f("PlaceAndNameFormat", PlaceAndNameFormat);
    }

private:
    int statisticsIndex_ = 0;
};

}  // namespace Tarvik
