/*
 * Keeps the text table, the selected column and the language-change event in one process-wide
 * State shared by the static methods. Init loads the settings and then the table, SetLanguage
 * picks a column, and T looks ids up in that column's dictionary. Init has to come before
 * SetLanguage, because without columns no index is accepted.
 */
#include "game/localization/LC.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "game/core/ActionExtentions.h"

#include <utility>

namespace Tarvik {

namespace {

// languagesKeys and languages run in parallel: entry i of both belongs to the same text column. A
// selected of -1 means no language yet.
struct State {
    bool isInited = false;
    std::shared_ptr<const Localization::LocalizationSettings> settings;
    std::vector<std::string> languagesKeys;
    std::vector<Localization::TextDictionary> languages;
    int selected = -1;
    Engine::Event<> onChangeLanguage;
};

State& S() {
    static State state;
    return state;
}

// Gives the failing paths of Init one return statement; a caller not interested in the text passes
// null.
bool Fail(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
    return false;
}

}  // namespace

bool LC::Init(std::string* error) {
    State& s = S();
    if (s.isInited)
        return true;
    Engine::Assets::RegisterType<Localization::LocalizationSettings>();

    std::string loadError;
    auto settings = Engine::Assets::LoadResource<Localization::LocalizationSettings>(
        Localization::LocalizationSettings::ResourceName, &loadError);
    if (!settings) {
        Engine::Log::Error("LocalizationSettings not found");
        return Fail(error, loadError.empty() ? "Resources/LocalizationSettings: not found" : loadError);
    }
    s.settings = settings;

    auto table = Engine::Assets::LoadResource<Engine::TextAsset>(
        Localization::LocalizationSettings::LocalizationFileName, &loadError);
    if (!table) {
        Engine::Log::Error("LocalizationSettings.LocalizationCSVFile reference is null");
        return Fail(error, loadError.empty() ? "Resources/Localization: not found" : loadError);
    }

    std::string fault;
    if (!CreateLanguages(table->Text(), fault)) {
        const std::string file = table->Address().empty() ? std::string(table->Name()) : table->Address();
        std::string text = file + ": " + fault;
        Engine::Log::Error("{0}", text);
        return Fail(error, std::move(text));
    }
    // Set only after both resources loaded and the table was read in full, so IsInited is never
    // true for a partly read table.
    s.isInited = true;
    return true;
}

bool LC::CreateLanguages(std::string_view text, std::string& fault) {
    State& s = S();
    Localization::TextTable read = Localization::ReadTextTable(text);
    for (auto& key : read.LanguagesKeys)
        s.languagesKeys.push_back(std::move(key));
    for (auto& language : read.Languages)
        s.languages.push_back(std::move(language));
    fault = std::move(read.Error);
    return fault.empty();
}

bool LC::IsInited() {
    return S().isInited;
}

void LC::SetLanguage(int index) {
    State& s = S();
    // With two columns 0 and 1 pass, while -1 and 2 are refused and the old selection stays.
    if (index < 0 || index >= static_cast<int>(s.languagesKeys.size())) {
        Engine::Log::Error("LangIndex({0}) not found in language settings", index);
        return;
    }
    // Stored before the event is raised, so subscribers that call T get texts in the new language.
    s.selected = index;
    ActionExtentions::SafeInvoke(s.onChangeLanguage);
}

std::string LC::T(std::string_view id) {
    if (id.empty())
        return {};
    if (const Localization::TextDictionary* language = SelectedLanguage()) {
        // A text that is present but empty is returned as it is, without a warning.
        if (auto it = language->find(id); it != language->end())
            return it->second;
    }
    Engine::Log::Warning("Not found localization for id:{0}", id);
    return std::string(id);
}

Engine::Event<>& LC::OnChangeLanguage() {
    return S().onChangeLanguage;
}

const std::vector<std::string>& LC::LanguagesKeys() {
    return S().languagesKeys;
}

const std::vector<Localization::TextDictionary>& LC::Languages() {
    return S().languages;
}

std::shared_ptr<const Localization::LocalizationSettings> LC::Settings() {
    return S().settings;
}

const Localization::TextDictionary* LC::SelectedLanguage() {
    const State& s = S();
    // Columns and dictionaries are appended together, so a valid selection always has its dictionary.
    if (s.selected < 0 || s.selected >= static_cast<int>(s.languages.size()))
        return nullptr;
    return &s.languages[static_cast<std::size_t>(s.selected)];
}

void LC::Reset() {
    State& s = S();
    s.onChangeLanguage.Clear();
    // Destroys the dictionaries, so a pointer from SelectedLanguage must not be kept across this.
    // Texts from T are copies and stay valid.
    s = State{};
}

}  // namespace Tarvik
