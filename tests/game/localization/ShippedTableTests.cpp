// Checks the shipped language list and text table, so that a broken row is caught before it ships.

#include "game/localization/LC.h"

#include "engine/assets/Assets.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Tarvik::LC;

// Points the assets at the shipped content instead of a temporary folder, and empties LC and the
// cache on both sides so that no other test's table is read here or left behind.
class ShippedTable : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        LC::Reset();
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(ContentDir());
    }
    void TearDown() override {
        LC::Reset();
        Engine::Assets::ClearCache();
        RuntimeTest::TearDown();
    }
};

TEST_F(ShippedTable, EveryIdHasATextInEveryLanguage) {
    std::string error;
    ASSERT_TRUE(LC::Init(&error)) << error;  // reading also refuses duplicate ids and over-long rows
    const auto& keys = LC::LanguagesKeys();
    const auto& settings = LC::Settings()->Languages;
    // Settings entries and text columns are matched by position, so a differing count would leave
    // a language without texts or a column without an entry.
    ASSERT_EQ(settings.size(), keys.size()) << "one language entry per text column";
    ASSERT_GE(keys.size(), 1u);

    // Collected over all languages, because a row that ends early gives the later columns no
    // entry; ids taken from one language alone could hide such a gap.
    std::set<std::string> ids;
    for (const auto& language : LC::Languages()) {
        for (const auto& [id, text] : language)
            ids.insert(id);
    }
    for (size_t column = 0; column < keys.size(); ++column) {
        const auto& language = LC::Languages()[column];
        for (const std::string& id : ids) {
            const auto it = language.find(id);
            // A missing entry and an empty text fail alike here, though the table reader accepts
            // both.
            EXPECT_TRUE(it != language.end() && !it->second.empty())
                << keys[column] << " lacks a text for " << id;
        }
    }
    // IDKey is itself looked up as a text id, so each language needs its own name in the table.
    for (const auto& entry : settings) {
        EXPECT_TRUE(ids.contains(entry.IDKey)) << "language name " << entry.IDKey;
        EXPECT_NE(entry.EnumKey, Tarvik::SystemLanguage::Unknown) << entry.IDKey;
    }
    // The ids the game's own code asks for.
    for (const char* id :
         {"cancel",        "no",          "yes",       "error",   "scur",      "sbcur",
          "cloudsave",     "clouddate",   "clouddist", "vlow",    "low",       "med",
          "high",          "ultra",       "custom",    "off",     "on",        "veasy",
          "easy",          "meddiff",     "hard",      "vhard",   "btns",      "accelerometer",
          "steerwheel",    "kilometers",  "miles",     "manual",  "automatic", "doublescreenh",
          "doublescreenv", "horizontal",  "vertical",  "20",      "30",        "60",
          "120",           "vsync",       "speed",     "gearbox", "finish",    "nexttrack",
          "empty",         "sportslines", "lines",     "flame",   "number",    "halfbody",
          "camouflage",    "pixel",       "body"}) {
        EXPECT_TRUE(ids.contains(id)) << id;
    }
}

}  // namespace
