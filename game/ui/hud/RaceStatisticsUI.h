#pragma once
// The race panel of one player's display: place among all cars, lap or percent progress, the race clock,
// the current and best lap times, and a small live standings table with time gaps to the player. The drift
// panel reuses the place and progress part.

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/TextLabel.h"
#include "game/race/InitializePlayer.h"
#include "game/ui/LocalizationTMPro.h"
#include "game/ui/windows/PlayerUI.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

// Minutes, seconds and hundredths in three labels, from prebuilt texts.
class TimeFreeGC_UI : public Engine::Component {
    ENGINE_COMPONENT(TimeFreeGC_UI)

public:
    Engine::Handle<Engine::TextLabel> MinText;
    Engine::Handle<Engine::TextLabel> SecText;
    Engine::Handle<Engine::TextLabel> MSecText;

    // Held at 99:59.99 from 100 minutes on; negative times read 00:00.00.
    void SetTime(float seconds);

    template <class F>
    void Fields(F& f) {
        f("MinText", MinText);
        f("SecText", SecText);
        f("MSecText", MSecText);
    }
};

// An integer in one label: 0..99 from the prebuilt texts, others written out.
class IntFreeGC_UI : public Engine::Component {
    ENGINE_COMPONENT(IntFreeGC_UI)

public:
    Engine::Handle<Engine::TextLabel> Text;

    void SetText(int value);

    template <class F>
    void Fields(F& f) {
        f("Text", Text);
    }
};

// Lap count ("1/3") or share of the race ("42%"), with its caption.
class ProgressUI : public InitializePlayerWithStatistics {
    ENGINE_COMPONENT(ProgressUI)

public:
    Engine::Handle<LocalizationTMPro> LocalizationText;
    std::string PercentProgresID = "prog";
    std::string LapProgresID = "lap";
    Engine::Handle<Engine::TextLabel> ProgressText;
    int CurrentProgress = 0;
    bool LapsStatistics = false;

    template <class F>
    void Fields(F& f) {
        InitializePlayerWithStatistics::Fields(f);
        f("LocalizationText", LocalizationText);
        f("PercentProgresID", PercentProgresID);
        f("LapProgresID", LapProgresID);
        f("ProgressText", ProgressText);
    }

protected:
    void Start() override;
    void FixedUpdate() override;
};

class ProgressStatisticsUI : public InitializePlayerWithStatistics {
    ENGINE_COMPONENT(ProgressStatisticsUI)

public:
    Engine::Handle<InitializePlayerWithStatistics> ProgressStatistics;

    using InitializePlayerWithStatistics::Initialize;
    bool Initialize(CarController* car) override;

    template <class F>
    void Fields(F& f) {
        InitializePlayerWithStatistics::Fields(f);
        f("ProgressStatistics", ProgressStatistics);
    }
};

class PositionStatisticsUI : public ProgressStatisticsUI {
    ENGINE_COMPONENT(PositionStatisticsUI)

public:
    Engine::Handle<Engine::TextLabel> PositionText;

    using ProgressStatisticsUI::Initialize;
    bool Initialize(CarController* car) override;
    // "2<size=50%>/6": the place, and the field at half size.
    static std::string PlaceText(int place, int count);

    template <class F>
    void Fields(F& f) {
        ProgressStatisticsUI::Fields(f);
        f("PositionText", PositionText);
    }

protected:
    void Start() override;
    void RefreshPlace();
};

class RaceStatisticsUI : public PositionStatisticsUI {
    ENGINE_COMPONENT(RaceStatisticsUI)

public:
    Engine::Handle<TimeFreeGC_UI> TimeText;
    Engine::Handle<TimeFreeGC_UI> LapTimeText;
    Engine::Handle<TimeFreeGC_UI> BestTimeText;
    std::vector<Engine::Handle<InitializePlayer>> InitializePlayers;

    using PositionStatisticsUI::Initialize;
    bool Initialize(CarController* car) override;

    template <class F>
    void Fields(F& f) {
        PositionStatisticsUI::Fields(f);
        f("TimeText", TimeText);
        f("LapTimeText", LapTimeText);
        f("BestTimeText", BestTimeText);
        f("InitializePlayers", InitializePlayers);
    }

protected:
    void Update() override;
};

// The leader and the three cars around the player, with their time gaps to the player.
class RaceRatingOfPlayerUI : public InitializePlayerWithStatistics {
    ENGINE_COMPONENT(RaceRatingOfPlayerUI)

public:
    static constexpr std::string_view Format = "0.00";
    static constexpr std::string_view PlusStringFormat = "+{0:0.00}";
    static constexpr std::string_view PlayerTime = "----";

    Engine::Handle<PlayerUI> PlayerRef;
    std::vector<float> YOffsets{0, -40, -70, -100};
    std::vector<Engine::Handle<PlayerUI>> Players;

    using InitializePlayerWithStatistics::Initialize;
    bool Initialize(CarController* car) override;

    // The first of the entries rows 1 to 3 show, for `count` cars (5 or more) with the player at index
    // `player`: the player on the middle row, on the last when last, places 2 to 4 while in the top three.
    static int FirstFollowingEntry(int count, int player);
    // "+1.23" behind the player, "-1.23" ahead, "0.00" level.
    static std::string GapText(float gap);

    template <class F>
    void Fields(F& f) {
        InitializePlayerWithStatistics::Fields(f);
        f("PlayerRef", PlayerRef);
        f("YOffsets", YOffsets);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshRows();
    void RefreshGaps();
    Engine::Routine PeriodicRefresh();
    bool IsPlayer(int index) const;
};

}  // namespace Tarvik
