// The shipped window templates: each one builds, and every text id they or the windows' code show has a
// text in every language.

#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Graphics.h"
#include "game/garage/GarageTypes.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/ui/LocalizationTMPro.h"
#include "tests/game/ui/UiFixture.h"

#include <filesystem>
#include <set>
#include <string>

namespace {

using namespace Tarvik;

class UiContentTest : public Testing::UiTest {};

TEST_F(UiContentTest, EveryTemplateBuildsAndEveryTextIdHasATextInEveryLanguage) {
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
        const std::string address = std::filesystem::relative(entry.path(), BuiltContent()).generic_string();
        SCOPED_TRACE(address);
        const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(address, &error);
        ASSERT_TRUE(loaded) << error;
        ++templates;
        for (const LocalizationTMPro* label : loaded->Root().GetComponentsInChildren<LocalizationTMPro>(true))
            ids.insert(label->ID);
    }
    EXPECT_GE(templates, 10);
    ids.erase("");
    for (std::size_t column = 0; column < LC::Languages().size(); ++column) {
        const auto& texts = LC::Languages()[column];
        for (const std::string& id : ids) {
            const auto found = texts.find(id);
            EXPECT_TRUE(found != texts.end() && !found->second.empty())
                << id << " has no text in " << LC::LanguagesKeys()[column];
        }
    }
    LC::Reset();
}

}  // namespace
