// The shipped window templates: each one builds, every text id they or the windows' code show has a text in
// every language, and every sound they name is an event of the shipped sounds.

#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioEvent.h"
#include "engine/audio/EventEmitter.h"
#include "engine/render/Graphics.h"
#include "game/garage/GarageTypes.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/ui/LocalizationTMPro.h"
#include "game/ui/controls/CustomButton.h"
#include "game/ui/hud/DriftStatisticsUI.h"
#include "game/ui/settings/SettingsItemIntRange.h"
#include "game/ui/windows/NavigationWindow.h"
#include "tests/game/ui/UiFixture.h"

#include <filesystem>
#include <set>
#include <string>

namespace {

using namespace Tarvik;

// Adds nothing to UiTest but a suite name of its own. The base SetUp has already made the built
// content the asset root.
class UiContentTest : public Testing::UiTest {};

// Gathers the ids from the code and from each template's labels into one set, then looks up the
// whole set in each language.
TEST_F(UiContentTest, EveryTemplateBuildsAndEveryTextIdHasATextInEveryLanguage) {
    // Types are registered before any template is loaded, since a template can only build
    // components whose types are known.
    Engine::Graphics::RegisterTypes();  // the loading screen's camera and driver
    RegisterRaceTypes();
    RegisterGarageTypes();
    std::string error;
    ASSERT_TRUE(LC::Init(&error)) << error;
    // The ids the windows and the bar set from code.
    std::set<std::string> ids = {"back",   "select",  "apply", "tomainmenu", "restart",   "confchg",
                                 "hasvcf", "results", "p1key", "p2key",      "diff",      "cancel",
                                 "no",     "yes",     "buy",   "start",      "selectcar", "setdef"};
    const std::filesystem::path root = BuiltContent() / "Prefabs" / "UI";
    int templates = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".object")
            continue;
        // Assets are addressed relative to the content root with forward slashes, so a file
        // content/Prefabs/UI/Blocker.object becomes Prefabs/UI/Blocker.object.
        const std::string address = std::filesystem::relative(entry.path(), BuiltContent()).generic_string();
        SCOPED_TRACE(address);
        const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(address, &error);
        ASSERT_TRUE(loaded) << error;
        ++templates;
        for (const LocalizationTMPro* label : loaded->Root().GetComponentsInChildren<LocalizationTMPro>(true))
            ids.insert(label->ID);
    }
    // Without a lower bound, a folder holding few or no templates would pass, as the loop would
    // have had nothing to check.
    EXPECT_GE(templates, 10);
    // Labels without an id put an empty string into the set, and there is no text to look up for
    // it.
    ids.erase("");
    // The column index serves both lists: Languages holds the texts and LanguagesKeys the name
    // shown when one is missing.
    for (std::size_t column = 0; column < LC::Languages().size(); ++column) {
        const auto& texts = LC::Languages()[column];
        for (const std::string& id : ids) {
            const auto found = texts.find(id);
            // An entry with an empty text counts as missing. EXPECT lets the loops go on, so one
            // run reports each gap in each language.
            EXPECT_TRUE(found != texts.end() && !found->second.empty())
                << id << " has no text in " << LC::LanguagesKeys()[column];
        }
    }
    // The texts loaded by LC::Init are shared state that UiTest::TearDown does not reset itself.
    LC::Reset();
}

TEST_F(UiContentTest, WindowsOpenAndCloseWithASoundAndEverySoundNamedIsShipped) {
    Engine::Graphics::RegisterTypes();
    RegisterRaceTypes();
    Engine::RegisterAudioTypes();
    std::string error;
    const auto bank =
        Engine::Assets::Load<Engine::AudioBank>("Assets/Velmora_Assets/Audio/Master.asset", &error);
    ASSERT_TRUE(bank) << error;
    // The paths of the bank's events form the set that the names used by the templates are checked
    // against.
    std::set<std::string> events;
    for (const auto& event : bank->Events)
        events.insert(event.Path);

    const std::filesystem::path root = BuiltContent() / "Prefabs" / "UI";
    int windows = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".object")
            continue;
        const std::string address = std::filesystem::relative(entry.path(), BuiltContent()).generic_string();
        SCOPED_TRACE(address);
        const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(address, &error);
        ASSERT_TRUE(loaded) << error;
        // The menu's own windows and boxes sound as they open and close.
        const bool menuWindow =
            address.rfind("Prefabs/UI/Windows/", 0) == 0 || address.find("MessageBox") != std::string::npos;
        std::vector<std::string> named;
        for (const auto* w : loaded->Root().GetComponentsInChildren<AnimatedCodeWindow>(true)) {
            if (menuWindow) {
                // Counts window components, not files, since one template may hold several.
                ++windows;
                EXPECT_FALSE(w->OpenEventRef.empty() || w->CloseEventRef.empty())
                    << w->GetGameObject().Name();
            }
            named.insert(named.end(), {w->OpenEventRef, w->CloseEventRef});
            // Navigation windows are found through their base class, and the cast reaches the two
            // further sounds that only they have.
            if (const auto* n = dynamic_cast<const NavigationWindow*>(w))
                named.insert(named.end(), {n->SelectEventRef, n->ChooseEventRef});
        }
        for (const auto* b : loaded->Root().GetComponentsInChildren<CustomButton>(true))
            named.insert(named.end(),
                         {b->OnSelectEventRef, b->OnClickEventRef, b->OnDownEventRef, b->OnUpEventRef});
        for (const auto* r : loaded->Root().GetComponentsInChildren<SettingsItemIntRange>(true))
            named.insert(named.end(), {r->OnSelectEventRef, r->ChangeEventRef});
        for (const auto* d : loaded->Root().GetComponentsInChildren<DriftStatisticsUI>(true))
            named.push_back(d->ChangeScoreEventEmitter);
        // An empty name means no sound and passes here. For the open and close sounds of menu
        // windows the check above has already refused it.
        for (const std::string& event : named)
            EXPECT_TRUE(event.empty() || events.contains(event)) << event;
    }
    // Makes sure that the address test above matched something; otherwise the check for empty
    // sounds would never have run.
    EXPECT_GE(windows, 8);
}

}  // namespace
