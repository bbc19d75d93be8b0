#pragma once
// The track window: the tracks of the group chosen in the group window, with the selected track's
// pictures, name, race kind, vehicle type, distance, laps, reward and the player's best place. Its start
// checks that the selected car can race the track, writes the car into the race selection and loads the
// track scene; otherwise it offers the car list for the track's vehicle type. Items are pooled: a later
// group reuses them by position, and the list is rebuilt only when the group caption changes.

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/TrackDescription.h"
#include "game/ui/LocalizationTMPro.h"
#include "game/ui/windows/NavigationWindow.h"

#include <optional>
#include <string>
#include <vector>

namespace Tarvik {

// One list item.
class TrackItemUI final : public Engine::Selectable {
    ENGINE_COMPONENT(TrackItemUI)
public:
    static constexpr float FadeTime = 0.15f;

    Engine::Handle<Engine::Image> SelectedBackground;
    Engine::Handle<Engine::Image> SelectedTrackIcon;
    Engine::Handle<Engine::Image> SelectedTrackConfigIcon;
    Engine::Handle<Engine::Image> RaceTypeIcon;
    Engine::Handle<LocalizationTMPro> TrackNameText;
    Engine::Handle<LocalizationTMPro> CarTag;
    Engine::Handle<Engine::Image> TrackRewardIcon;
    Engine::Event<> OnClickAction;
    Engine::Event<> OnSelectAction;
    Engine::Event<> OnDeSelectAction;
    std::optional<Tarvik::TrackData> TrackData;

    template <class F>
    void Fields(F& f) {
        Selectable::Fields(f);
        f("SelectedBackground", SelectedBackground);
        f("SelectedTrackIcon", SelectedTrackIcon);
        f("SelectedTrackConfigIcon", SelectedTrackConfigIcon);
        f("RaceTypeIcon", RaceTypeIcon);
        f("TrackNameText", TrackNameText);
        f("CarTag", CarTag);
        f("TrackRewardIcon", TrackRewardIcon);
    }

    bool Selected() const { return _Selected; }
    void InitTrack(const Tarvik::TrackData& data);
    // The cup of places 1 to 3; none otherwise.
    void SetTrackPlace(int place);
    void Deselect();
    void ResetActions();

    void OnSelect(Engine::BaseEventData& eventData) override;
    void OnDeselect(Engine::BaseEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnEnable() override;

private:
    void StartPending();
    Engine::Routine LoadPictures(std::shared_ptr<TrackDescription> track);
    Engine::Routine LoadCup(int place);

    bool _Selected = false;
    int cupPlace_ = 0;
    bool picturesPending_ = false;
    bool cupPending_ = false;
};

class SelectTrackWindow final : public NavigationWindow {
    ENGINE_COMPONENT(SelectTrackWindow)
public:
    Engine::Handle<Window> SelectCarWindow;
    Engine::Handle<Engine::Image> SelectedTrackIcon;
    Engine::Handle<Engine::Image> SelectedPathIcon;
    Engine::Handle<Engine::TextLabel> GroupCaptionText;
    Engine::Handle<Engine::TextLabel> GroupProgressText;
    Engine::Handle<Engine::TextLabel> TrackNameText;
    Engine::Handle<Engine::TextLabel> TypeText;
    Engine::Handle<Engine::TextLabel> CarTagText;
    Engine::Handle<Engine::TextLabel> DistanceText;
    Engine::Handle<Engine::TextLabel> LapsText;
    Engine::Handle<Engine::TextLabel> RewardText;
    Engine::Handle<Engine::TextLabel> RewardInfo;
    Engine::Handle<Engine::TextLabel> PlaceText;
    Engine::Handle<TrackItemUI> TrackItemRef;  // the item template; hidden
    std::vector<Engine::Handle<TrackItemUI>> InitedTracks;
    std::vector<Engine::Handle<TrackItemUI>> TracksPull;  // item i serves track i
    Engine::Handle<TrackItemUI> SelectedTrack;
    std::string LastGroupCaption;

    template <class F>
    void Fields(F& f) {
        NavigationWindow::Fields(f);
        f("SelectCarWindow", SelectCarWindow);
        f("SelectedTrackIcon", SelectedTrackIcon);
        f("SelectedPathIcon", SelectedPathIcon);
        f("GroupCaptionText", GroupCaptionText);
        f("GroupProgressText", GroupProgressText);
        f("TrackNameText", TrackNameText);
        f("TypeText", TypeText);
        f("CarTagText", CarTagText);
        f("DistanceText", DistanceText);
        f("LapsText", LapsText);
        f("RewardText", RewardText);
        f("RewardInfo", RewardInfo);
        f("PlaceText", PlaceText);
        f("TrackItemRef", TrackItemRef);
    }

    void Init(const std::vector<Tarvik::TrackData>& tracks, const std::string& groupCaption,
              const std::string& progress);
    void SelectTrack(TrackItemUI& track, int place, int forDifficulty);
    void SelectCar();
    void StartGame();

    void InitGeneralButtons() override;

    // "12.35" and the localized unit, kilometres or miles.
    static std::string DistanceString(float metres, bool miles);
    // The best place and the highest difficulty index at which it was reached; 0 and 0 without one.
    static void BestPlace(const Tarvik::TrackData& track, int groupIndex, int& place, int& forDifficulty);
    // Whether the main menu's selected car can race the track's vehicle type.
    static bool SelectedCarFits(const Tarvik::TrackData& track);

protected:
    void OnCompleteOpen() override;
    bool HasChanges() const override { return false; }
};

}  // namespace Tarvik
