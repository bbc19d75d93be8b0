/*
 * Fills a row with a place, a name and a score or other text, and fades its images and texts to
 * the standard or highlighted colours. Unset labels and images are skipped.
 */
#include "game/ui/windows/PlayerUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/windows/WindowTweens.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

Engine::Color Clamped(Engine::Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

void PlayerUI::SetPlayer(int place, const std::string& playerName, int statisticsIndex, bool higlightPlayer) {
    if (Engine::TextLabel* label = PlaseAndNameText.Get()) {
        std::string text;
        // The format is data, so it is checked only at run time. A malformed one throws, and the
        // fallback then gives, for example, "3. Ann".
        try {
            text = fmt::format(fmt::runtime(PlaceAndNameFormat), place, playerName);
        } catch (const fmt::format_error&) {
            text = fmt::format("{0}. {1}", place, playerName);
        }
        label->SetText(text);
    }
    statisticsIndex_ = statisticsIndex;
    // Colours are limited to 0 to 1 per channel before the fade starts.
    const Engine::Color image = Clamped(higlightPlayer ? HighlightedColor : StandardColor);
    const Engine::Color text = Clamped(higlightPlayer ? HighlightedTextColor : StandardTextColor);
    for (const auto& i : Images) {
        if (Engine::Image* g = i.Get())
            WindowTweens::ColorScaled(*g, image, FadeColorDuration);
    }
    for (const auto& t : Texts) {
        if (Engine::TextLabel* g = t.Get())
            WindowTweens::ColorScaled(*g, text, FadeColorDuration);
    }
}

void PlayerUI::SetScore(float score) {
    // Drops the fraction towards zero without rounding: 1234.9 shows as 1234 and -0.5 as 0.
    SetText(fmt::format("{0}", static_cast<long long>(std::trunc(score))));
}

void PlayerUI::SetText(const std::string& text) {
    if (Engine::TextLabel* label = ScoreText.Get())
        label->SetText(text);
}

}  // namespace Tarvik
