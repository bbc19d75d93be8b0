// The series and event windows in the shipped main-menu scene: which series are open, how the arrows move
// over them, what a card and an event show, and how the start of an event checks the car.

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "game/Balance/B.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/race/WorldLoading.h"
#include "game/settings/GameSettings.h"
#include "game/ui/menu/SelectTrackWindow.h"
#include "game/ui/menu/SelectTracksGroupWindow.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"
#include "tests/game/ui/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;
using Group = GameBalance::GameSettings::TrackGroup;

// Each row gives the points won, the maximum, the expected text and the expected cup, where 0 is
// no cup. The shares fix the rounding of halves: 3/24 is 12.5% and shows 12, 9/24 is 37.5% and
// shows 38, so a half goes to the even number. The cup steps are met from both sides: 49/100 earns
// nothing, 1/2 earns cup 3, 7/10 cup 2 and a full score cup 1. With a maximum of 0 the share is
// 0%, without a division.
TEST(TrackMenuTexts, PointsSharesCupsAndScrollTargets) {
    struct Points {
        int player, max;
        const char* text;
        int cup;
    };
    for (const Points& p :
         {Points{3, 24, "3/24 (12%)", 0}, Points{9, 24, "9/24 (38%)", 0}, Points{49, 100, "49/100 (49%)", 0},
          Points{1, 2, "1/2 (50%)", 3}, Points{7, 10, "7/10 (70%)", 2}, Points{12, 12, "12/12 (100%)", 1},
          Points{0, 0, "0/0 (0%)", 0}}) {
        EXPECT_EQ(TracksGroupItemUI::PointsText(p.player, p.max), p.text);
        EXPECT_EQ(TracksGroupItemUI::CupPlace(p.player, p.max), p.cup) << p.text;
    }
    // The target is the card's index over the last index, from 0 to 1: card 2 of 5 gives 2 / 4 =
    // 0.5 and card 4 of 5 gives 4 / 4 = 1. A single card would have a last index of 0, hence the
    // first case.
    EXPECT_FLOAT_EQ(SelectTracksGroupWindow::ScrollTarget(0, 1), 0) << "one card: no division by zero";
    EXPECT_FLOAT_EQ(SelectTracksGroupWindow::ScrollTarget(2, 5), 0.5f);
    EXPECT_FLOAT_EQ(SelectTracksGroupWindow::ScrollTarget(4, 5), 1);
}

// Loads the main-menu scene on top of MenuTest and keeps pointers to its two track windows. Tests
// then work by key presses and by records added to the progress.
class TrackMenusTest : public Testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        StartFacade();
        Engine::Preferences::SetInt("diffculty", 2);  // not the first start: the main menu opens
        // Called after the facade has started and before the scene is loaded, so what an override
        // writes is in place when the menu's objects first read it.
        Prepare();
        // The capture has to exist before the load begins, as messages logged during loading are
        // what the loop below inspects. One at error level or above fails the setup, and
        // googletest then skips the test body.
        Engine::LogCapture log;
        Engine::Operation<bool> load = Engine::SceneManager::LoadScene("Scenes/MainMenu.scene");
        ASSERT_TRUE(WaitFor([&] { return load.IsDone(); }));
        for (const auto& [level, message] : log.Messages())
            ASSERT_LT(level, Engine::LogLevel::Error) << message;
        series = Engine::FindObjectOfType<SelectTracksGroupWindow>(true);
        events = Engine::FindObjectOfType<SelectTrackWindow>(true);
        ASSERT_TRUE(series && events);
        Frames(25);
    }
    // Changes to the progress before the menu loads.
    virtual void Prepare() {}
    // A window change, then its animation.
    void Open(Window* window) {
        WindowsController::OpenWindow(window);
        Frames(25);
    }
    void Press(const char* key) {
        Tap(key);
        Frames(25);
    }
    // Returns a reference into the shared settings, not a copy: the tests compare its address with
    // WorldLoading::SelectedGroup. The index is not checked, so it must lie within
    // AvailableTracks.
    static Group& GroupAt(int i) { return B::GameSettings().AvailableTracks[static_cast<size_t>(i)]; }
    static const TrackData& TrackAt(int group, int track) {
        return (*GroupAt(group).Tracks)[static_cast<size_t>(track)];
    }
    // Appends one result to the progress. A second call for the same track adds another entry and
    // does not replace the first.
    static void Record(int group, int track, int place, std::vector<std::int32_t> places) {
        auto& list = InstanceSDK::Progress.TracksRecordList;
        // The list is optional and may not exist yet, so the first record creates it.
        if (!list)
            list.emplace();
        TrackStatsSav record;
        // The id joins the series index and the track's own id, so a track with id 7 in series 0
        // is recorded as 0_7. The same track in another series would have a separate record.
        record.TrackID = fmt::format("{0}_{1}", group, TrackAt(group, track).ID());
        record.Place = place;
        record.Places = std::move(places);
        list->TracksRecords.push_back(record);
        // The groups keep results derived from the records, so they are reset after the new record
        // is in the list. Without this the windows could still show what held before it.
        for (const Group& g : B::GameSettings().AvailableTracks)
            g.ResetChache();
    }
    TracksGroupItemUI& Card(int i) const { return *series->Groups[static_cast<size_t>(i)]; }
    // A label that is not set gives a text no test expects, so the comparison fails with a
    // readable message instead of reading through an empty handle.
    static std::string Shown(const Engine::Handle<Engine::TextLabel>& label) {
        return label ? label->Text() : std::string("<none>");
    }

    // Both windows belong to the loaded scene. After another load these pointers must be looked up
    // again, as the test of the second visit does.
    SelectTracksGroupWindow* series = nullptr;
    SelectTrackWindow* events = nullptr;
};

TEST_F(TrackMenusTest, ArrowsChooseOnlyOpenSeriesAndASeriesWonMeanwhileOpensOnTheNextVisit) {
    Open(series);
    // Asserted before the cards are used, because Card indexes the list without a check.
    ASSERT_EQ(series->Groups.size(), B::GameSettings().AvailableTracks.size());
    EXPECT_TRUE(Card(0).IsAvailable());
    for (int i = 1; i < static_cast<int>(series->Groups.size()); ++i)
        EXPECT_FALSE(Card(i).IsAvailable()) << i;
    EXPECT_EQ(series->SelectedGroup.Get(), &Card(0));
    Press("rightArrow");
    Press("leftArrow");
    EXPECT_EQ(series->SelectedGroup.Get(), &Card(0))
        << "the arrows wrap over locked cards back to the open one";
    EXPECT_EQ(WorldLoading::SelectedGroup, &GroupAt(0));

    // A win in the one-award opening series, recorded while the window is away (a late progress, a cloud
    // copy).
    Press("escape");
    // The win is in the second event of series 0; other tests open series 1 by winning the first
    // event instead. It is recorded with the window closed, since the new state is expected on the
    // next opening.
    Record(0, 1, 1, {255, 255, 1, 255, 255});
    Open(series);
    EXPECT_TRUE(Card(1).IsAvailable());
    EXPECT_EQ(series->SelectedGroup.Get(), &Card(1)) << "the last open card";
    EXPECT_EQ(WorldLoading::SelectedGroup, &GroupAt(1));
    // With cards 0 and 1 open, the first press steps from 1 to 0. The second passes the locked
    // cards from the end of the list and lands on 1 again.
    Press("leftArrow");
    EXPECT_EQ(series->SelectedGroup.Get(), &Card(0));
    Press("leftArrow");
    EXPECT_EQ(series->SelectedGroup.Get(), &Card(1)) << "wrapping from the first to the last open card";
    // Series 1 counts its own points only: the win that opened it belongs to series 0, so it still
    // has 0 of 12.
    EXPECT_EQ(Shown(Card(1).PlayerPointsText), "0/12 (0%)");
}

TEST_F(TrackMenusTest, TheChosenSeriesFillsTheEventListAndTheEventShowsItsFacts) {
    // Place 2 stands at indexes 1 and 3 of the list, and the text expected further down is the one
    // for the later index. A second place does not open series 1, so the window still selects
    // series 0.
    Record(0, 1, 2, {255, 2, 255, 2, 255});
    Open(series);
    Press("enter");
    ASSERT_EQ(WindowsController::Instance()->LastWindow(), events);
    ASSERT_EQ(events->InitedTracks.size(), GroupAt(0).Tracks->size());
    EXPECT_EQ(Shown(events->GroupCaptionText), LC::T(GroupAt(0).GroupNameID));
    EXPECT_EQ(events->SelectedTrack.Get(), events->InitedTracks[0].Get());
    EXPECT_EQ(WorldLoading::SelectedTrack->ID(), TrackAt(0, 0).ID());
    // The record is for event 1, so event 0, which is selected first, has no place to show.
    EXPECT_EQ(Shown(events->PlaceText), "--");
    EXPECT_EQ(Shown(events->RewardInfo), "(" + LC::T("onlyonereward") + ")");

    Press("downArrow");
    EXPECT_EQ(events->SelectedTrack.Get(), events->InitedTracks[1].Get());
    EXPECT_EQ(Shown(events->PlaceText), "2 (" + LC::T("hard") + ")")
        << "the highest difficulty of the best place";
    EXPECT_EQ(Shown(events->LapsText), std::to_string(TrackAt(0, 1).LapsCount));
    EXPECT_EQ(Shown(events->TrackNameText), LC::T(TrackAt(0, 1).TrackNameID()));

    // Back and in again to the same series keeps the selection; another series starts at its first event.
    Press("escape");
    Press("enter");
    EXPECT_EQ(events->SelectedTrack.Get(), events->InitedTracks[1].Get());
    // The first escape leaves the event list and the second the series window. Only then is
    // opening the series a new visit that takes in the win recorded next and selects series 1.
    Press("escape");
    Press("escape");
    Record(0, 0, 1, {1, 255, 255, 255, 255});
    Open(series);
    Press("enter");
    EXPECT_EQ(Shown(events->GroupCaptionText), LC::T(GroupAt(1).GroupNameID));
    EXPECT_EQ(events->SelectedTrack.Get(), events->InitedTracks[0].Get());
}

TEST(TrackMenuTexts, DistanceInKilometresOrMiles) {
    // The distance is given in metres and shown with two decimals: 12345 / 1000 = 12.345 becomes
    // 12.35 km, and 12345 / 1609.344 = 7.671 becomes 7.67 miles. The unit's text follows the
    // number directly.
    EXPECT_EQ(SelectTrackWindow::DistanceString(12345, false), "12.35" + LC::T("km"));
    EXPECT_EQ(SelectTrackWindow::DistanceString(12345, true), "7.67" + LC::T("mi"));
}

TEST_F(TrackMenusTest, StartingWithoutAFittingCarAsksForAnother) {
    // Clears the selected car, so that the start of the event finds none to use.
    MainMenuController::Instance()->SelectCar(CarConfig::Empty);
    Record(0, 0, 1, {1, 255, 255, 255, 255});
    Open(series);
    ASSERT_EQ(WorldLoading::SelectedGroup, &GroupAt(1));
    Press("enter");
    ASSERT_EQ(WindowsController::Instance()->LastWindow(), events);
    // A precondition of the case: an event that brings its own car would not need the player's,
    // and the message box would prove nothing.
    ASSERT_FALSE(events->SelectedTrack->TrackData->PreselectedCar);
    Press("enter");
    ASSERT_NE(MessageBox::CurrentMessageBox.Get(), nullptr);
    EXPECT_EQ(WindowsController::Instance()->LastWindow(), events) << "no race without a car";
    // The flag still being set shows that the menu was not left for a race.
    EXPECT_TRUE(WorldLoading::MainMenuActiveOrInLoad);
}

// A player without a car of their own who has just won the opening series is offered one, once the menu is
// idle; yes opens the car list.
class FirstWinTest : public TrackMenusTest {
protected:
    void Prepare() override {
        for (const auto& car : B::GameSettings().AvailableCars)
            car->UnlockConfig = {UnlockType::Price, 1000};  // nothing is free, nothing is owned
        // Both the owned cars and the remembered name are cleared, so the menu cannot select a car
        // from either when it loads.
        InstanceSDK::CarConfigs->CarConfigs.clear();
        InstanceSDK::CarConfigs->SelectedCarName.clear();
        InstanceSDK::Progress.LastNewGroupNotification = true;
        Record(0, 0, 1, {1, 255, 255, 255, 255});
    }
};

TEST_F(FirstWinTest, APlayerWithoutACarIsOfferedOneAfterTheFirstSeries) {
    MainMenuController& menu = *MainMenuController::Instance();
    // The event window stands in for the car list. It is already at hand, so the last check can
    // recognise it as the window that the answer opened.
    menu.SelectCarWindow = events;
    EXPECT_FALSE(menu.SelectedCarConfig.IsValid());
    // No key has been sent yet: the box must have come up by itself during the frames run in
    // SetUp.
    MessageBox* box = MessageBox::CurrentMessageBox.Get();
    ASSERT_NE(box, nullptr);
    Press("enter");  // yes: the box's focus starts on its last button
    EXPECT_EQ(WindowsController::Instance()->LastWindow(), events);
}

TEST_F(TrackMenusTest, ASecondVisitOfTheMenuLeadsToTheEventsByKeysAlike) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        if (visit > 0) {
            // The first visit ended in the event window. The scene is loaded again from there, and
            // the same two presses must lead through the series window once more.
            Engine::Operation<bool> load = Engine::SceneManager::LoadScene("Scenes/MainMenu.scene");
            ASSERT_TRUE(WaitFor([&] { return load.IsDone(); }));
            // The end of the load is not enough: the keys are sent only once the new controller
            // exists and has selected a car.
            ASSERT_TRUE(WaitFor([] {
                return MainMenuController::Instance() && MainMenuController::Instance()->SelectedCar();
            }));
            Frames(25);
            // The reload built new windows, so the pointers from the first visit must not be used
            // for the comparisons below.
            series = Engine::FindObjectOfType<SelectTracksGroupWindow>(true);
            events = Engine::FindObjectOfType<SelectTrackWindow>(true);
        }
        Press("enter");
        EXPECT_EQ(WindowsController::Instance()->LastWindow(), series);
        Press("enter");
        EXPECT_EQ(WindowsController::Instance()->LastWindow(), events);
    }
}

}  // namespace
