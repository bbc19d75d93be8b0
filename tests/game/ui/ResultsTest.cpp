// The results: times as the race clock shows them, the reward by place and field size, the first win paying
// double, the one-award groups, and a reward the progress refuses shown as nothing paid.

#include "engine/ui/TextLabel.h"
#include "game/progress/InstanceSDK.h"
#include "game/race/WorldLoading.h"
#include "game/ui/windows/EndGameWindow.h"
#include "tests/game/ui/UiFixture.h"

namespace {

using namespace Tarvik;

TEST(ResultsReward, FallsWithThePlaceToNothingAtThreeQuartersOfTheField) {
    struct Case {
        int award;
        bool oneAward;
        int entries;
        int place;  // index, 0 first
        bool firstWin;
        int money;
    };
    const Case cases[] = {
        {2500, false, 8, 0, false, 2500},
        {2500, false, 8, 0, true, 5000},
        {2500, false, 8, 1, true, 2000},
        {2500, false, 8, 3, false, 1200},
        {2500, false, 8, 5, false, 400},
        {2500, false, 8, 6, false, 0},
        {2500, false, 8, 7, false, 0},
        {1000, false, 1, 0, false, 1000},
        {2500, false, 0, 0, false, 0},
        // 1 - 1/3 in single precision falls just short of 2/3: 300 pays 100, not 200.
        {300, false, 4, 1, false, 100},
        // One award: the winner takes it, not doubled; everyone else nothing.
        {1500, true, 8, 0, true, 1500},
        {1500, true, 8, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.award << (c.oneAward ? " once" : "") << ", place " << c.place + 1
                                        << " of " << c.entries << (c.firstWin ? ", first win" : ""));
        EXPECT_EQ(EndGameWindow::Reward(c.award, c.oneAward, c.entries, c.place, c.firstWin), c.money);
    }
}

TEST(ResultsTime, ShowsMinutesSecondsAndHundredthsHeldToTheClockRange) {
    const std::pair<float, const char*> cases[] = {
        {83.456f, "01:23.45"},  {0.0f, "00:00.00"},    {59.999f, "00:59.99"},  {-3.0f, "00:00.00"},
        {5999.99f, "99:59.99"}, {6000.0f, "99:59.99"}, {90000.0f, "99:59.99"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(EndGameWindow::ResultTime(seconds), text) << seconds;
}

class Results final : public EndGameWindow {
    ENGINE_COMPONENT(Results)
public:
    using EndGameWindow::PayReward;
};

class ResultsTest : public Testing::UiTest {
protected:
    void TearDown() override {
        WorldLoading::SelectedTrack.reset();
        WorldLoading::SelectedGroup = nullptr;
        InstanceSDK::Reset();
        UiTest::TearDown();
    }
};

TEST_F(ResultsTest, ARewardTheProgressRefusesIsLoggedAndShownAsNothing) {
    InstanceSDK::Reset();  // no progress loaded: every money change is refused
    GameBalance::GameSettings::TrackGroup group;
    group.OnlyOneAward = true;
    group.AwardForAnyTrack = 1500;
    TrackData track;
    track.Track = std::make_shared<TrackDescription>();
    WorldLoading::SelectedTrack = track;
    WorldLoading::SelectedGroup = &group;

    Engine::GameObject& object = Engine::GameObject::Create("Results");
    Results& results = object.AddComponent<Results>();
    Engine::GameObject& money = Engine::GameObject::Create("Money");
    money.GetTransform().SetParent(&object.GetTransform());
    results.MoneyText = &money.AddComponent<Engine::TextLabel>();
    results.PlayerPlaceIndex = 0;

    Engine::LogCapture log;
    EXPECT_TRUE(results.PayReward());
    EXPECT_EQ(results.Money, 0);
    EXPECT_EQ(results.MoneyText->Text(), "$0");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "could not be added"), 1);
}

}  // namespace
