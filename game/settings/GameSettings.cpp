/*
 * Builds the game-group profiles and keeps two things in step with them: the language selected in
 * LC and the cached measurement system. Init asks the localization first, since the language
 * profile takes its range and labels from it. It then applies those two current values once and
 * subscribes, so that later changes follow. The profiles exist from Init until Reset.
 */
#include "game/settings/GameSettings.h"

#include "engine/platform/SystemInfo.h"
#include "game/core/SystemLanguage.h"
#include "game/localization/LC.h"
#include "game/settings/detail/Labels.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

using SettingsDetail::Labels;

std::unique_ptr<SettingsProfile::IntRangeProfile> SettingsProfile::Game::language_;
std::unique_ptr<SettingsProfile::IntRangeProfile> SettingsProfile::Game::measurementSystem_;
std::unique_ptr<SettingsProfile::IntRangeProfile> SettingsProfile::Game::gearbox_;
std::unique_ptr<SettingsProfile::IntRangeProfile> SettingsProfile::Game::cameraTiltInDrift_;
std::unique_ptr<SettingsProfile::IntRangeProfile> SettingsProfile::Game::difficulty_;
MeasurementSystem SettingsProfile::Game::enumMeasurementSystem_ = Tarvik::MeasurementSystem::KM;

namespace {

// Only these exact codes count: "fr" gives Unknown, and Init then stays with language 0 unless the
// list has an Unknown entry.
SystemLanguage FromLanguageCode(std::string_view code) {
    if (code == "en")
        return SystemLanguage::English;
    if (code == "de")
        return SystemLanguage::German;
    if (code == "ru")
        return SystemLanguage::Russian;
    return SystemLanguage::Unknown;
}

}  // namespace

void SettingsProfile::Game::Init() {
    // The language list is the localization's; without it (its loading has already reported why) the
    // setting holds 0 alone and selects nothing.
    const auto localization = LC::Settings();
    std::vector<std::string> names;
    int defaultLanguage = 0;
    if (localization) {
        const SystemLanguage system = FromLanguageCode(Engine::SystemInfo::SystemLanguage());
        const auto& languages = localization->Languages;
        for (const auto& language : languages)
            names.push_back(language.IDKey);
        // The profile's value is a position in the Languages list. With English, German, Russian
        // and a "de" system, the match is at 1 and becomes the default.
        const auto match = std::find_if(languages.begin(), languages.end(),
                                        [&](const auto& language) { return language.EnumKey == system; });
        if (match != languages.end())
            defaultLanguage = static_cast<int>(match - languages.begin());
    }
    // Counted before names is moved into the profile. Three languages give the range 0 to 2; none
    // gives max(-1, 0) = 0.
    const int languageCount = static_cast<int>(names.size());
    language_ = std::make_unique<IntRangeProfile>(0, std::max(languageCount - 1, 0), "Lang", defaultLanguage,
                                                  std::move(names));
    // The listener is added only below, so the value the profile starts with has to be applied by
    // hand.
    if (languageCount > 0)
        LC::SetLanguage(language_->Value());
    language_->OnChangeAction().Add([](int index) { LC::SetLanguage(index); });

    measurementSystem_ = std::make_unique<IntRangeProfile>(0, 1, "Measurement", 0,
                                                           std::vector<std::string>{"kilometers", "miles"});
    // The cast relies on the enumerators having the same order as the labels above.
    enumMeasurementSystem_ = static_cast<Tarvik::MeasurementSystem>(measurementSystem_->Value());
    measurementSystem_->OnChangeAction().Add(
        [](int value) { enumMeasurementSystem_ = static_cast<Tarvik::MeasurementSystem>(value); });

    if (!IsMobilePlatform())
        gearbox_ = std::make_unique<IntRangeProfile>(0, 1, "Gearbox", 1,
                                                     std::vector<std::string>{"manual", "automatic"});
    cameraTiltInDrift_ = std::make_unique<IntRangeProfile>(0, 1, "CameraTiltInDrift", 0, Labels(OnOffLocals));
    // Keep the key exactly as spelled: a choice already stored under it would no longer be found.
    difficulty_ = std::make_unique<IntRangeProfile>(0, 4, "diffculty", 2, Labels(DifficultyLocals));
}

void SettingsProfile::Game::Reset() {
    language_.reset();
    measurementSystem_.reset();
    gearbox_.reset();
    cameraTiltInDrift_.reset();
    difficulty_.reset();
    // The cached unit belongs to no profile, so it has to be put back separately.
    enumMeasurementSystem_ = Tarvik::MeasurementSystem::KM;
}

}  // namespace Tarvik
