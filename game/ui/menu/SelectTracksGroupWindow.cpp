/*
 * Lays out one card for each track group of the balance settings and keeps the cards, the
 * selection and the scroll bar in step. A press, a hover or an arrow step ends in the card's
 * Select, which writes the race selection and raises an event; the window answers by storing the
 * card and deselecting the others. Cards and settings groups are matched by index, and each card
 * holds its group's address, so the settings list must not be resized or reordered while cards
 * exist. Pictures arrive later through routines, which check that the card still wants them.
 */
#include "game/ui/menu/SelectTracksGroupWindow.h"

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/B.h"
#include "game/core/MathExtentions.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/race/WorldLoading.h"
#include "game/settings/SettingsProfile.h"
#include "game/ui/LocalizationTMPro.h"
#include "game/ui/menu/MenuPictures.h"
#include "game/ui/menu/SelectTrackWindow.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/WindowTweens.h"
#include "game/ui/windows/WindowsController.h"

#include <fmt/format.h>

#include <cmath>

namespace Tarvik {
namespace {

// Does nothing for a handle that is not set, so a card may lack some of its parts.
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get())
        o->SetActive(active);
}

}  // namespace

// ---- the card

std::string TracksGroupItemUI::PointsText(int playerPoints, int maxPoints) {
    const float share =
        MathExtentions::SafeDiv(static_cast<float>(playerPoints), static_cast<float>(maxPoints));
    // With 7 of 12 points the share is 0.583, which gives "7/12 (58%)".
    return fmt::format("{0}/{1} ({2}%)", playerPoints, maxPoints, MathExtentions::RoundToInt(share * 100));
}

int TracksGroupItemUI::CupPlace(int playerPoints, int maxPoints) {
    const float share =
        MathExtentions::SafeDiv(static_cast<float>(playerPoints), static_cast<float>(maxPoints));
    // Each limit belongs to the better cup. Of 20 points, 9 earn nothing, 10 to 13 the third
    // place, 14 to 19 the second, and only all 20 the first.
    if (share < 0.5f)
        return 0;
    if (share < 0.7f)
        return 3;
    return share < 1 ? 2 : 1;
}

// Runs again at every refresh, so both branches set the two faces and the availability anew. The
// selection is not touched here.
void TracksGroupItemUI::Init(const TrackGroup& prevGroup, TrackGroup& trackGroup) {
    _TrackGroup = &trackGroup;
    if (Engine::TextLabel* name = GroupNameText.Get())
        name->SetText(LC::T(trackGroup.GroupNameID));
    if (Engine::TextLabel* count = TracksCountText.Get())
        count->SetText(fmt::format("{0}", trackGroup.Tracks ? trackGroup.Tracks->size() : 0));

    // A previous group that is not valid sets no condition, which is how the first card is open
    // from the start.
    if (prevGroup.IsValid() && !prevGroup.GroupCompleted()) {
        SetActive(NotAvailableObject, true);
        SetActive(AvailableObbject, false);
        _IsAvailable = false;
        // Only this kind of group swaps the condition text; for others the label keeps the text it
        // already has.
        if (prevGroup.OnlyOneAward) {
            if (LocalizationTMPro* condition = PrevConditionText.Get())
                condition->SetID("needprevchone");
        }
    } else {
        SetActive(NotAvailableObject, false);
        SetActive(AvailableObbject, true);
        const int points = trackGroup.PlayerPoints();
        const int maxPoints = trackGroup.MaxPoints();
        if (Engine::TextLabel* text = PlayerPointsText.Get())
            text->SetText(PointsText(points, maxPoints));
        // Must be stored before LoadCup starts, because that routine compares its own place with
        // this field.
        cupPlace_ = CupPlace(points, maxPoints);
        if (Engine::Image* cup = PlaceIcon.Get())
            cup->GetGameObject().SetActive(cupPlace_ != 0);
        if (cupPlace_ != 0)
            StartRoutine(LoadCup(cupPlace_));
        _IsAvailable = true;
    }
    // Locked cards load their icon too.
    StartRoutine(LoadIcon(&trackGroup));
}

Engine::Routine TracksGroupItemUI::LoadIcon(TrackGroup* group) {
    auto load = group->GroupIcon.Load();
    std::shared_ptr<Engine::Texture2D> icon = co_await load;
    // A card refreshed for another group meanwhile keeps that one's picture.
    if (group != _TrackGroup || !icon)
        co_return;
    if (Engine::Image* image = GroupIcon.Get())
        image->Sprite = std::move(icon);
}

Engine::Routine TracksGroupItemUI::LoadCup(int place) {
    SpriteAssetRef* picture = CupPicture(place);
    if (!picture)
        co_return;
    auto load = picture->Load();
    std::shared_ptr<Engine::Texture2D> cup = co_await load;
    // A refresh may have changed the place during the load. If it went from 3 to 2, the late
    // third-place picture is dropped and the load for 2 fills the icon.
    if (place != cupPlace_)
        co_return;
    if (Engine::Image* image = PlaceIcon.Get())
        image->Sprite = std::move(cup);
}

// Clearing raises no event and leaves the race selection's group as it is; the card selected next
// overwrites it.
void TracksGroupItemUI::SetSelected(bool value) {
    if (!value) {
        if (_IsAvailable)
            _Selected = false;
        return;
    }
    if (!_IsAvailable || _Selected)
        return;
    // The flag and the race selection are set before the event, so listeners already see the new
    // group, and a nested call to select this card returns at once.
    _Selected = true;
    WorldLoading::SelectedGroup = _TrackGroup;
    OnSelectAction.SafeInvoke();
}

void TracksGroupItemUI::Select() {
    if (_Selected || !_IsAvailable)
        return;
    SetSelected(true);
    if (Engine::Image* background = SelectedBackground.Get())
        WindowTweens::Alpha(*background, 1, FadeTime);
}

void TracksGroupItemUI::Deselect() {
    // The window calls this on every other card, so the early return keeps cards that were not
    // selected from starting a fade.
    if (!_Selected)
        return;
    SetSelected(false);
    if (Engine::Image* background = SelectedBackground.Get())
        WindowTweens::Alpha(*background, 0, FadeTime);
}

void TracksGroupItemUI::OnPointerDown(Engine::PointerEventData&) {
    if (!_IsAvailable)
        return;
    // The press selects before the release is judged, so one quick tap on an unselected card both
    // selects and applies it. Pressed at 10.00 and released at 10.15 it applies; released at 10.25
    // it stays merely selected.
    Select();
    PointerDownTime = Engine::Time::TimeSinceStart();
}

void TracksGroupItemUI::OnPointerUp(Engine::PointerEventData& eventData) {
    if (!_IsAvailable)
        return;
    // A release that ends a drag does not count as a click, so dragging across the row opens
    // nothing.
    if (_Selected && !eventData.IsDragging && Engine::Time::TimeSinceStart() - PointerDownTime < ClickTime)
        OnClickAction.SafeInvoke();
}

void TracksGroupItemUI::OnPointerEnter(Engine::PointerEventData&) {
    if (_IsAvailable && !SettingsProfile::IsMobilePlatform())
        Select();
}

// ---- the window

float SelectTracksGroupWindow::ScrollTarget(int index, int count) {
    // Five cards sit at 0, 0.25, 0.5, 0.75 and 1. The test also avoids dividing by zero for a
    // single card.
    return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
}

void SelectTracksGroupWindow::Awake() {
    NavigationWindow::Awake();
    TracksGroupItemUI* prototype = GroupRef.Get();
    if (!prototype)
        return;
    auto* templateRect = prototype->GetGameObject().GetComponent<Engine::RectTransform>();
    const float width = templateRect ? templateRect->Rect().width : 0.0f;
    const Engine::Vector2 origin = templateRect ? templateRect->AnchoredPosition() : Engine::Vector2{};
    Engine::Transform* content = prototype->GetTransform().Parent();

    // Taken by reference because the cards keep addresses into this list; a local copy would leave
    // them dangling.
    auto& groups = B::GameSettings().AvailableTracks;
    Groups.clear();
    for (size_t i = 0; i < groups.size(); ++i) {
        TracksGroupItemUI& card = Engine::Instantiate(*prototype, content);
        card.GetGameObject().SetName(fmt::format("{0}_{1}", prototype->GetGameObject().Name(), i));
        // With a width of 200, a spacing of 30 and a first offset of 50, the cards stand 50, 280
        // and 510 to the right of the template.
        if (auto* rect = card.GetGameObject().GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition(
                {origin.x + FirstOffset + (width + Spacing) * static_cast<float>(i), origin.y});
        }
        card.GetGameObject().SetActive(true);
        card.Init(i == 0 ? noGroup_ : groups[i - 1], groups[i]);
        // The listener holds a handle and looks the card up when the event comes, so a card gone
        // by then is skipped.
        Engine::Handle<TracksGroupItemUI> handle = &card;
        card.OnSelectAction.Add(*this, [this, handle] {
            if (TracksGroupItemUI* selected = handle.Get())
                OnSelectGroup(*selected);
        });
        card.OnClickAction.Add(*this, [this] { ApplyAction(); });
        Groups.push_back(handle);
    }
    if (content) {
        if (auto* contentRect = content->GetGameObject().GetComponent<Engine::RectTransform>()) {
            // The same sizes give three cards a content width of 100 + 3 * 230 = 790.
            contentRect->SetSizeWithCurrentAnchors(
                Engine::RectAxis::Horizontal,
                FirstOffset * 2 + (width + Spacing) * static_cast<float>(Groups.size()));
        }
    }
    prototype->GetGameObject().SetActive(false);
    // Comes after the listeners are added, so the first automatic selection reaches OnSelectGroup.
    RefreshCards();
}

void SelectTracksGroupWindow::RefreshCards() {
    auto& groups = B::GameSettings().AvailableTracks;
    int playerPoints = 0;
    int maxPoints = 0;
    int lastAvailable = -1;
    for (size_t i = 0; i < Groups.size() && i < groups.size(); ++i) {
        TracksGroupItemUI* card = Groups[i].Get();
        if (!card)
            continue;
        card->Init(i == 0 ? noGroup_ : groups[i - 1], groups[i]);
        if (!card->IsAvailable())
            card->Deselect();
        if (card->IsAvailable())
            lastAvailable = static_cast<int>(i);
        // Locked groups count as well, so the total covers the whole row.
        playerPoints += groups[i].PlayerPoints();
        maxPoints += groups[i].MaxPoints();
    }
    if (Engine::TextLabel* text = PointsText.Get())
        text->SetText(fmt::format("{0}/{1}", playerPoints, maxPoints));
    // The newest open series is chosen when the row is made and whenever another one has opened since.
    const TracksGroupItemUI* selected = SelectedGroup.Get();
    // The stored index starts at -1, so the first refresh that finds an open card counts as an
    // opening. Later a change from 2 to 3 moves the selection to card 3, while 3 to 3 leaves the
    // player's own choice of card 0 alone.
    const bool opened = lastAvailable > lastAvailable_;
    lastAvailable_ = lastAvailable;
    if ((opened || !selected || !selected->IsAvailable() || !selected->Selected()) && lastAvailable >= 0) {
        TracksGroupItemUI& card = *Groups[static_cast<size_t>(lastAvailable)];
        card.Select();
        // Set only when a card is chosen here; a refresh that keeps the selection leaves the mark
        // as it was.
        SetActive(card.NewNotification, InstanceSDK::LastNewGroupNotification());
    }
}

void SelectTracksGroupWindow::OnEnable() {
    NavigationWindow::OnEnable();
    // The progress may have changed since the cards were made (a late load, an adopted cloud copy).
    RefreshCards();
    StartRoutine(UpdateScrollBarWithDellay());
}

void SelectTracksGroupWindow::InitGeneralButtons() {
    GeneralButtons::Init(
        "select", [this] { ApplyAction(); }, "back", [this] { Cancel(); }, "", nullptr);
}

void SelectTracksGroupWindow::OnSelectGroup(TracksGroupItemUI& card) {
    // Selecting the stored card again is silent.
    if (SelectedGroup.Get() != &card)
        PlaySelectSound();
    SelectedGroup = &card;
    // Deselecting raises no event, so this loop cannot call back into the handler.
    for (const auto& handle : Groups) {
        if (TracksGroupItemUI* other = handle.Get(); other && other != &card)
            other->Deselect();
    }
}

int SelectTracksGroupWindow::SelectedIndex() const {
    for (size_t i = 0; i < Groups.size(); ++i) {
        if (Groups[i] == SelectedGroup)
            return static_cast<int>(i);
    }
    return -1;
}

void SelectTracksGroupWindow::Step(int direction) {
    const int count = static_cast<int>(Groups.size());
    const int start = SelectedIndex();
    if (count == 0 || start < 0)
        return;
    for (int step = 1; step <= count; ++step) {
        // Adding the count before the second remainder keeps the index positive: from card 0 of 5,
        // a step left gives 4, and if that one is locked, 3. The last round comes back to the
        // starting card, whose Select then does nothing.
        const int index = ((start + direction * step) % count + count) % count;
        TracksGroupItemUI* card = Groups[static_cast<size_t>(index)].Get();
        if (card && card->IsAvailable()) {
            card->Select();
            UpdateScrollBar(false);
            return;
        }
    }
}

void SelectTracksGroupWindow::OnLeftArrow(const Engine::InputActionContext&) {
    Step(-1);
}

void SelectTracksGroupWindow::OnRightArrow(const Engine::InputActionContext&) {
    Step(1);
}

void SelectTracksGroupWindow::UpdateScrollBar(bool fastUpdate) {
    Engine::Scrollbar* bar = Scrollbar.Get();
    if (!bar)
        return;
    // A glide still running must end first, or two routines would pull the bar towards different
    // targets.
    Engine::StopRoutine(ScrollBarCoroutine);
    ScrollBarCoroutine = {};
    const float target = ScrollTarget(SelectedIndex(), static_cast<int>(Groups.size()));
    if (fastUpdate || !IsActive()) {
        bar->SetValue(target);
        return;
    }
    ScrollBarCoroutine = StartRoutine(DoUpdateScrollBar(target));
}

Engine::Routine SelectTracksGroupWindow::DoUpdateScrollBar(float targetValue) {
    while (Engine::Scrollbar* bar = Scrollbar.Get()) {
        const float value = bar->Value();
        // Each frame covers a fifth of the remaining way: from 0 to 1 the bar passes 0.2, 0.36 and
        // 0.488. Such steps only approach the target, so the last 0.001 is closed in one move and
        // the loop can end.
        if (std::fabs(value - targetValue) <= 0.001f) {
            bar->SetValue(targetValue);
            break;
        }
        bar->SetValue(value + (targetValue - value) * 0.2f);
        co_await Engine::Wait::NextFrame();
    }
    ScrollBarCoroutine = {};
}

Engine::Routine SelectTracksGroupWindow::UpdateScrollBarWithDellay() {
    // The refresh in OnEnable has chosen its card by the time this resumes, and the bar then jumps
    // there without a glide.
    co_await Engine::Wait::NextFrame();
    UpdateScrollBar(true);
}

void SelectTracksGroupWindow::ApplyAction() {
    TracksGroupItemUI* card = SelectedGroup.Get();
    if (!card || !card->GetTrackGroup())
        return;
    const GameBalance::GameSettings::TrackGroup& group = *card->GetTrackGroup();
    if (Tarvik::SelectTrackWindow* tracks = SelectTrackWindow.Get()) {
        // A group without a track list still opens the window, with an empty list. It is static so
        // that the reference passed on never points to a temporary.
        static const std::vector<TrackData> none;
        tracks->Init(group.Tracks ? *group.Tracks : none, LC::T(group.GroupNameID),
                     fmt::format("{0}/{1}", group.PlayerPoints(), group.MaxPoints()));
        // Opened after Init, so the window already holds this group's tracks when it appears.
        WindowsController::OpenWindow(tracks);
    }
}

}  // namespace Tarvik
