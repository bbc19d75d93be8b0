#pragma once
// The track group window: every group of the balance settings as a card in a horizontal row, with its
// name, track count and the player's points and cup, or a locked face while the group before it is not
// completed. Left and right (or the pointer) move between the available groups; applying a card fills the
// track window with that group's tracks and opens it. Selecting a card writes the group into the race
// selection. Each opening refreshes the cards from the progress, so groups earned meanwhile (a progress
// loaded late, a cloud copy adopted) unlock at once.

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/GameSettings.h"
#include "game/ui/LocalizationTMPro.h"
#include "game/ui/windows/NavigationWindow.h"

#include <string>
#include <vector>

namespace Tarvik {

class SelectTrackWindow;

// One group's card.
class TracksGroupItemUI final : public Engine::Component,
                                public Engine::IPointerDownHandler,
                                public Engine::IPointerUpHandler,
                                public Engine::IPointerEnterHandler {
    ENGINE_COMPONENT(TracksGroupItemUI)
public:
    using TrackGroup = GameBalance::GameSettings::TrackGroup;

    // Hold-and-release shorter than this on the selected card applies it.
    static constexpr float ClickTime = 0.2f;
    static constexpr float FadeTime = 0.15f;

    Engine::Handle<Engine::GameObject> AvailableObbject;
    Engine::Handle<Engine::GameObject> NotAvailableObject;
    Engine::Handle<Engine::GameObject> NewNotification;
    Engine::Handle<Engine::Image> GroupIcon;
    Engine::Handle<Engine::Image> SelectedBackground;
    Engine::Handle<Engine::TextLabel> GroupNameText;
    Engine::Handle<Engine::TextLabel> TracksCountText;
    Engine::Handle<Engine::TextLabel> PlayerPointsText;
    Engine::Handle<LocalizationTMPro> PrevConditionText;
    Engine::Handle<Engine::Image> PlaceIcon;
    Engine::Event<> OnSelectAction;
    Engine::Event<> OnClickAction;
    float PointerDownTime = 0;  // game time of the last press

    template <class F>
    void Fields(F& f) {
        f("AvailableObbject", AvailableObbject);
        f("NotAvailableObject", NotAvailableObject);
        f("NewNotification", NewNotification);
        f("GroupIcon", GroupIcon);
        f("SelectedBackground", SelectedBackground);
        f("GroupNameText", GroupNameText);
        f("TracksCountText", TracksCountText);
        f("PlayerPointsText", PlayerPointsText);
        f("PrevConditionText", PrevConditionText);
        f("PlaceIcon", PlaceIcon);
    }

    // Shows the group; availability is known on return, the icon arrives later.
    void Init(const TrackGroup& prevGroup, TrackGroup& trackGroup);
    void Select();
    void Deselect();

    bool IsAvailable() const { return _IsAvailable; }
    bool Selected() const { return _Selected; }
    // True on an available card that is not selected writes the race selection's group and raises
    // OnSelectAction; a locked card ignores it.
    void SetSelected(bool value);
    // Held by address: the group's index is found by identity.
    TrackGroup* GetTrackGroup() const { return _TrackGroup; }

    // "{0}/{1} ({2}%)" of the points, the share rounded half to even.
    static std::string PointsText(int playerPoints, int maxPoints);
    // 0 without a cup, else the place (1..3) whose cup the points share earns.
    static int CupPlace(int playerPoints, int maxPoints);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;

private:
    Engine::Routine LoadIcon(TrackGroup* group);
    Engine::Routine LoadCup(int place);

    bool _IsAvailable = false;
    bool _Selected = false;
    TrackGroup* _TrackGroup = nullptr;
    int cupPlace_ = 0;
};

class SelectTracksGroupWindow final : public NavigationWindow {
    ENGINE_COMPONENT(SelectTracksGroupWindow)
public:
    Engine::Handle<Engine::Scrollbar> Scrollbar;  // may be unset
    Engine::Handle<TracksGroupItemUI> GroupRef;   // the card template inside the row
    Engine::Handle<Engine::TextLabel> PointsText;
    Engine::Handle<Tarvik::SelectTrackWindow> SelectTrackWindow;
    float FirstOffset = 50;  // margin before the first card and after the last
    float Spacing = 30;      // between cards
    std::vector<Engine::Handle<TracksGroupItemUI>> Groups;
    Engine::Handle<TracksGroupItemUI> SelectedGroup;

    template <class F>
    void Fields(F& f) {
        NavigationWindow::Fields(f);
        f("Scrollbar", Scrollbar);
        f("GroupRef", GroupRef);
        f("PointsText", PointsText);
        f("SelectTrackWindow", SelectTrackWindow);
        f("FirstOffset", FirstOffset);
        f("Spacing", Spacing);
    }

    void OnSelectGroup(TracksGroupItemUI& card);
    void ApplyAction();
    void UpdateScrollBar(bool fastUpdate);
    // The scroll position of the card at `index` among `count`: 0 for a single card.
    static float ScrollTarget(int index, int count);

    void Awake() override;
    void OnEnable() override;
    void InitGeneralButtons() override;

protected:
    void OnLeftArrow(const Engine::InputActionContext& context) override;
    void OnRightArrow(const Engine::InputActionContext& context) override;

private:
    // Re-reads every card's group from the progress; selects the last available card when none is.
    void RefreshCards();
    void Step(int direction);
    int SelectedIndex() const;
    Engine::Routine UpdateScrollBarWithDellay();
    Engine::Routine DoUpdateScrollBar(float targetValue);

    Engine::RoutineHandle ScrollBarCoroutine;
    int lastAvailable_ = -1;                         // the last open card at the last refresh
    GameBalance::GameSettings::TrackGroup noGroup_;  // the "previous group" of the first card: not valid
};

}  // namespace Tarvik
