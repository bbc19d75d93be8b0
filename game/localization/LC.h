#pragma once
// The localization facade: every text the player reads is a text id, resolved here in the selected
// language. The text table is read once at start-up; the settings profile then selects a language before
// any label asks for a text. There is no fall-back language: a missing translation shows the id itself.

#include "engine/scene/Event.h"
#include "game/localization/LocalizationSettings.h"
#include "game/localization/TextTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

class LC {
public:
    // Loads the resources "LocalizationSettings" and "Localization" once. When either is missing or the
    // table is faulty, the error is logged, the facade stays not initialised, and the result is false with
    // `error` naming the file; the start-up must not go on then.
    static bool Init(std::string* error = nullptr);
    static bool IsInited();

    // Selects language column `index` and raises OnChangeLanguage, also when it was already selected.
    // An index outside the columns logs an error and changes nothing.
    static void SetLanguage(int index);
    // The text of `id` in the selected language; an empty id gives the empty text. An id the language
    // lacks (or any id before a language is selected) logs a warning and gives the id itself.
    static std::string T(std::string_view id);
    static Engine::Event<>& OnChangeLanguage();

    static const std::vector<std::string>& LanguagesKeys();
    static const std::vector<Localization::TextDictionary>& Languages();
    static std::shared_ptr<const Localization::LocalizationSettings> Settings();
    // The selected column's dictionary; none until SetLanguage first succeeds.
    static const Localization::TextDictionary* SelectedLanguage();

    // Forgets the table, the selection and the subscribers (tests).
    static void Reset();

private:
    // Appends the table's language columns and their texts. False, with `fault` naming the line, when a
    // row is faulty; what was read before it stays.
    static bool CreateLanguages(std::string_view text, std::string& fault);
};

}  // namespace Tarvik
