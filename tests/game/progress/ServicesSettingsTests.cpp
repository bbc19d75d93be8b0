/*
 * Checks how the services settings are read: the shipped file must parse completely, edited copies
 * of it must be refused with a useful message, and a missing file must fail the load. The faulty
 * copies are made from the shipped text by Replace, so they follow the real file when it changes.
 * ServicesSettings keeps its loaded state in statics, which TearDown clears before the runtime
 * goes.
 */
#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/storage/Files.h"
#include "game/core/C.h"
#include "game/progress/ServicesSettings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

class ServicesSettingsTest : public Testing::RuntimeTest {
protected:
    void TearDown() override {
        // Without this, a failed load remembered by one test would still be in force in the next.
        ServicesSettings::Reset();
        RuntimeTest::TearDown();
    }
    static std::string Shipped() {
        // A file that cannot be read becomes an empty string, so the failure shows up in the
        // test's own checks.
        return Engine::Files::ReadAll(ContentDir() / ServicesSettings::FileName).value_or(std::string());
    }
    // Changes the first occurrence only. If the text is no longer in the shipped file, the test
    // fails here and names it, instead of going on quietly with an unedited copy.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
};

TEST_F(ServicesSettingsTest, TheShippedSettingsNameEveryRoleOnceWithTheFixedPlayerId) {
    ServicesSettings settings;
    std::string error;
    ASSERT_TRUE(ServicesSettings::Parse(Shipped(), "services.json", settings, error)) << error;
    // The save files are named after this id: it stays the one the game has always used.
    EXPECT_EQ(settings.LocalPlayerId, C::LocalPlayerId);
    EXPECT_FALSE(settings.SavePassSeed.empty());
    EXPECT_EQ(settings.Achievements.size(), static_cast<std::size_t>(AchievementRoleCount));
    for (int i = 0; i < AchievementRoleCount; ++i) {
        const auto role = static_cast<AchievementRole>(i);
        const AchievementSetting& a = settings.Achievement(role);
        EXPECT_EQ(a.Role, ToString(role));
        // Holds in both directions: incremental roles need a positive target, and the others must
        // not have one.
        EXPECT_EQ(a.Target > 0, IsIncremental(role)) << a.Role;
    }
    EXPECT_FALSE(settings.DistanceLeaderboard.empty());
}

TEST_F(ServicesSettingsTest, AFaultyFileIsRefusedWithItsNameAndKey) {
    const std::string shipped = Shipped();
    struct Case {
        std::string text;
        std::string key;
    };
    // The key is the part of the message that must point to the fault. Indexes count from zero, so
    // Achievements[6] is the seventh entry. The last case moves the seed's value to a key named X,
    // and it is this unknown key that must be reported.
    const Case cases[] = {
        {"{", "services.json"},
        {Replace(shipped, "\"ServiceFolder\"", "\"ServiceFoldr\""), "ServiceFoldr"},
        {Replace(shipped, "\"local_player\"", "\"../local_player\""), "LocalPlayerId"},
        {Replace(shipped, "\"local_player\"", "\"\""), "LocalPlayerId"},
        {Replace(shipped, "\"Role\": \"Wins2\"", "\"Role\": \"Wins1\""), "Achievements[6].Role"},
        {Replace(shipped, "\"Role\": \"Wins2\"", "\"Role\": \"Wins9\""), "Achievements[6].Role"},
        {Replace(shipped, "\"Target\": 50}", "\"Target\": 0}"), "Achievements[6].Target"},
        {Replace(shipped, "velmora.achievement.wins_2", "velmora.achievement.wins_1"), "Achievements[6].Id"},
        {Replace(shipped, "\"SavePassSeed\": \"", "\"SavePassSeed\": \"\", \"X\": \""), "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ServicesSettings settings;
        std::string error;
        EXPECT_FALSE(ServicesSettings::Parse(c.text, "services.json", settings, error));
        EXPECT_NE(error.find("services.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
    }
}

TEST_F(ServicesSettingsTest, AMissingFileStopsTheStartAndIsNotReadAgain) {
    Engine::Assets::SetContentRoot(TempDir());
    std::string error;
    EXPECT_FALSE(ServicesSettings::TryLoad(error));
    EXPECT_NE(error.find("services.json"), std::string::npos);
    // Starts after TryLoad, so it counts just what the two calls of Current log.
    Engine::LogCapture log;
    EXPECT_EQ(ServicesSettings::Current(), nullptr);
    EXPECT_EQ(ServicesSettings::Current(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);  // reported once, by the start
    // The content root is shared by the whole engine, so it is pointed back at the real content.
    Engine::Assets::SetContentRoot(ContentDir());
}

}  // namespace
}  // namespace Tarvik
