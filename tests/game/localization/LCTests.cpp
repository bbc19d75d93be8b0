/*
 * Runs LC against small settings and table files written into a temporary content folder. The
 * fixture empties LC and the asset cache around each test, since both would otherwise keep their
 * contents. Init reads the two files, SetLanguage picks a column by its index, and T looks an id
 * up in that column. The first test follows a good start; the second takes LC through four failing
 * ones: no settings, damaged settings, no table and a table with a duplicate id.
 */
#include "game/localization/LC.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Tarvik::LC;

const char* const Settings = R"({"type": "LocalizationSettings",
    "Languages": [{"EnumKey": 1, "IDKey": "lang_en"}, {"EnumKey": 2, "IDKey": "lang_de"}]})";

class LCTest : public Testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        LC::Reset();
        Engine::Assets::ClearCache();
        std::filesystem::create_directories(TempDir() / "Resources");
        Engine::Assets::SetContentRoot(TempDir());
    }
    void TearDown() override {
        LC::Reset();
        Engine::Assets::ClearCache();
        RuntimeTest::TearDown();
    }
    void Write(const char* name, const std::string& text) {
        std::ofstream(TempDir() / "Resources" / name, std::ios::binary) << text;
    }
};

TEST_F(LCTest, LooksUpTheSelectedLanguageWithoutFallBack) {
    Write("LocalizationSettings.asset", Settings);
    // The go row ends after its English cell, so German gets no entry for it, while the blank row
    // has two cells and gives both languages an empty text.
    Write("Localization.tsv", "id\ten\tde\nyes\tYes\tJa\ngo\tGo[enter]now\nblank\t\t\n");
    std::string error;
    ASSERT_TRUE(LC::Init(&error)) << error;
    EXPECT_TRUE(LC::IsInited());
    ASSERT_NE(LC::Settings(), nullptr);
    EXPECT_EQ(LC::Settings()->Languages[1].EnumKey, Tarvik::SystemLanguage::German);
    EXPECT_EQ(LC::LanguagesKeys(), (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(LC::SelectedLanguage(), nullptr);

    int changes = 0;
    LC::OnChangeLanguage().Add([&] { ++changes; });
    LC::SetLanguage(1);
    LC::SetLanguage(1);  // selecting it again announces it again
    EXPECT_EQ(changes, 2);

    // Captured from here on, so that the next checks can show that an empty text and an empty id
    // pass without a warning.
    LogCapture log;
    EXPECT_EQ(LC::T("yes"), "Ja");
    EXPECT_EQ(LC::T("blank"), "");
    EXPECT_EQ(LC::T(""), "");
    EXPECT_TRUE(log.Messages().empty());
    // German lacks "go": the id itself, with a warning, and no English in its place.
    EXPECT_EQ(LC::T("go"), "go");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Not found localization for id:go"), 1);

    // With two languages, 0 and 1 are valid, so these are the nearest values on either side. A
    // refused index leaves the German selection and the change count alone.
    for (int bad : {-1, 2})
        LC::SetLanguage(bad);
    EXPECT_EQ(log.Count(LogLevel::Error, "LangIndex(-1) not found in language settings"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "LangIndex(2) not found in language settings"), 1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(LC::T("yes"), "Ja");

    LC::SetLanguage(0);
    EXPECT_EQ(LC::T("go"), "Go\nnow");
    EXPECT_EQ(changes, 3);
    // Loading happens once.
    EXPECT_TRUE(LC::Init());
    // Still two keys: the second call succeeds without adding the columns again.
    EXPECT_EQ(LC::LanguagesKeys().size(), 2u);
}

TEST_F(LCTest, MissingOrFaultyResourcesStopTheStartAndNameTheFile) {
    LogCapture log;
    std::string error;
    EXPECT_FALSE(LC::Init(&error));
    EXPECT_EQ(log.Count(LogLevel::Error, "LocalizationSettings not found"), 1);
    EXPECT_NE(error.find("LocalizationSettings"), std::string::npos) << error;
    EXPECT_FALSE(LC::IsInited());
    // No languages exist after the failed start, so even index 0 is refused.
    LC::SetLanguage(0);
    EXPECT_EQ(log.Count(LogLevel::Error, "LangIndex(0) not found in language settings"), 1);

    // A damaged settings asset is as good as none.
    Write("LocalizationSettings.asset",
          R"({"type": "LocalizationSettings", "Languages": [{"EnumKey": "x"}]})");
    // The cache is emptied after each change on disk, so that Init works from the new file.
    Engine::Assets::ClearCache();
    EXPECT_FALSE(LC::Init(&error));
    EXPECT_NE(error.find("LocalizationSettings"), std::string::npos) << error;

    Write("LocalizationSettings.asset", Settings);
    Engine::Assets::ClearCache();
    log.Clear();
    EXPECT_FALSE(LC::Init(&error));
    EXPECT_EQ(log.Count(LogLevel::Error, "LocalizationSettings.LocalizationCSVFile reference is null"), 1);
    EXPECT_NE(error.find("Localization"), std::string::npos) << error;
    EXPECT_FALSE(LC::IsInited());

    Write("Localization.tsv", "id\ten\tde\nyes\tYes\tJa\nyes\tYes\tJa\n");
    Engine::Assets::ClearCache();
    log.Clear();
    EXPECT_FALSE(LC::Init(&error));
    EXPECT_NE(error.find("Localization"), std::string::npos) << error;
    EXPECT_NE(error.find("line 3: id \"yes\" already exists"), std::string::npos) << error;
    EXPECT_EQ(log.Count(LogLevel::Error, "already exists"), 1);
    EXPECT_FALSE(LC::IsInited());
    // What was read before the fault stays.
    LC::SetLanguage(0);
    EXPECT_EQ(LC::T("yes"), "Yes");
}

}  // namespace
