/*
 * Fills a pooled list of track items and shows the details of the selected one. Init binds each
 * shown item's select and click actions to the window: selecting leads to SelectTrack and
 * InitGeneralButtons, clicking to SelectTrack and StartGame. Items load their pictures in routines
 * that are held back until the item is active, and check after each wait that the result is still
 * wanted. The choice is shared through WorldLoading, which SelectTrack and StartGame fill before
 * the scene loads.
 */
#include "game/ui/menu/SelectTrackWindow.h"

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/garage/SelectCarWindow.h"
#include "game/localization/LC.h"
#include "game/progress/CarConfigsProgress.h"
#include "game/progress/InstanceSDK.h"
#include "game/race/SceneController.h"
#include "game/race/WorldLoading.h"
#include "game/settings/GameSettings.h"
#include "game/settings/SettingsProfile.h"
#include "game/ui/LocalizationTMPro.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/menu/MenuPictures.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowTweens.h"
#include "game/ui/windows/WindowsController.h"

#include <fmt/format.h>

namespace Tarvik {
namespace {

void SetText(const Engine::Handle<Engine::TextLabel>& label, const std::string& text) {
    if (Engine::TextLabel* l = label.Get())
        l->SetText(text);
}

// A picture that has not arrived shows nothing rather than a blank rectangle.
void ShowSprite(const Engine::Handle<Engine::Image>& image, std::shared_ptr<Engine::Texture2D> sprite) {
    if (Engine::Image* target = image.Get()) {
        // The null test has to come before the move, which leaves the pointer empty.
        target->SetEnabled(sprite != nullptr);
        target->Sprite = std::move(sprite);
    }
}

// A missing source image or one without a sprite hides the target, so the details never keep the
// picture of the track selected before.
void CopySprite(const Engine::Handle<Engine::Image>& from, const Engine::Handle<Engine::Image>& to) {
    const Engine::Image* source = from.Get();
    ShowSprite(to, source ? source->Sprite : nullptr);
}

}  // namespace

// ---- the item

void TrackItemUI::InitTrack(const Tarvik::TrackData& data) {
    TrackData = data;
    if (LocalizationTMPro* name = TrackNameText.Get())
        name->SetID(data.TrackNameID());
    if (LocalizationTMPro* tag = CarTag.Get())
        tag->SetID(ToString(data.VehicleType()));
    // Zero also turns away a cup still loading for the item's former track, since LoadCup compares
    // its place with this one.
    cupPlace_ = 0;
    ShowSprite(SelectedTrackIcon, nullptr);
    ShowSprite(SelectedTrackConfigIcon, nullptr);
    if (Engine::Image* cup = TrackRewardIcon.Get())
        cup->GetGameObject().SetActive(false);
    // The list is filled before its window opens; the pictures load once the item is shown.
    picturesPending_ = true;
    if (GetGameObject().ActiveInHierarchy())
        StartPending();
}

void TrackItemUI::OnEnable() {
    Selectable::OnEnable();
    StartPending();
}

// Reached from InitTrack, SetTrackPlace and OnEnable. A flag is cleared before its routine starts,
// so one request is loaded once, whichever of the three comes first.
void TrackItemUI::StartPending() {
    if (picturesPending_ && TrackData) {
        picturesPending_ = false;
        StartRoutine(LoadPictures(TrackData->Track));
    }
    if (cupPending_) {
        cupPending_ = false;
        StartRoutine(LoadCup(cupPlace_));
    }
}

// The pointer is taken by value, so the description stays alive in the routine across both waits,
// even if the item is given another track meanwhile.
Engine::Routine TrackItemUI::LoadPictures(std::shared_ptr<TrackDescription> track) {
    if (!track)
        co_return;
    auto iconLoad = track->TrackIcon.Load();
    std::shared_ptr<Engine::Texture2D> icon = co_await iconLoad;
    // A pooled item may serve another track by now.
    if (!TrackData || TrackData->Track != track)
        co_return;
    ShowSprite(SelectedTrackIcon, std::move(icon));
    auto pathLoad = track->PathIcon.Load();
    std::shared_ptr<Engine::Texture2D> path = co_await pathLoad;
    // The item can be reused during the second wait as well, so the check is repeated before the
    // path picture is shown.
    if (!TrackData || TrackData->Track != track)
        co_return;
    ShowSprite(SelectedTrackConfigIcon, std::move(path));
}

// Call it after InitTrack, which hides the cup and resets the place.
void TrackItemUI::SetTrackPlace(int place) {
    Engine::Image* cup = TrackRewardIcon.Get();
    if (!cup)
        return;
    // Places without a cup become 0: a 2 is kept and loads its cup, a 4 turns into 0 and hides the
    // image.
    cupPlace_ = place >= 1 && place <= 3 ? place : 0;
    cup->GetGameObject().SetActive(cupPlace_ != 0);
    cupPending_ = cupPlace_ != 0;
    if (GetGameObject().ActiveInHierarchy())
        StartPending();
}

Engine::Routine TrackItemUI::LoadCup(int place) {
    SpriteAssetRef* picture = CupPicture(place);
    if (!picture)
        co_return;
    auto load = picture->Load();
    std::shared_ptr<Engine::Texture2D> sprite = co_await load;
    // The cup depends on the place alone, so the place is compared here and not the track as in
    // LoadPictures.
    if (place != cupPlace_)
        co_return;
    if (Engine::Image* image = TrackRewardIcon.Get())
        image->Sprite = std::move(sprite);
}

void TrackItemUI::OnSelect(Engine::BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    OnSelectAction.SafeInvoke();
    _Selected = true;
    if (Engine::Image* background = SelectedBackground.Get())
        WindowTweens::Alpha(*background, 1, FadeTime);
}

void TrackItemUI::OnDeselect(Engine::BaseEventData& eventData) {
    Selectable::OnDeselect(eventData);
    Deselect();
}

void TrackItemUI::Deselect() {
    // The window and the event system can both deselect the same item; the second call ends here,
    // without another action or fade.
    if (!_Selected)
        return;
    OnDeSelectAction.SafeInvoke();
    _Selected = false;
    if (Engine::Image* background = SelectedBackground.Get())
        WindowTweens::Alpha(*background, 0, FadeTime);
}

void TrackItemUI::OnPointerEnter(Engine::PointerEventData& eventData) {
    // On mobile platforms pointer entry does nothing at all; elsewhere hovering is enough to
    // select the item.
    if (SettingsProfile::IsMobilePlatform())
        return;
    Selectable::OnPointerEnter(eventData);
    Select();
}

void TrackItemUI::OnPointerDown(Engine::PointerEventData& eventData) {
    // Tested before the base call, so a press counts as a click if the item was selected
    // beforehand. A first press on an unselected item does not start the race.
    if (_Selected)
        OnClickAction.SafeInvoke();
    Selectable::OnPointerDown(eventData);
}

// Pooled items must drop their old handlers before reuse, or one press would also run those bound
// for an earlier list.
void TrackItemUI::ResetActions() {
    OnClickAction.Clear();
    OnSelectAction.Clear();
    OnDeSelectAction.Clear();
}

// ---- the window

std::string SelectTrackWindow::DistanceString(float metres, bool miles) {
    // 5000 metres give 5.00 with the km caption, or 5 * 0.621371 = 3.11 with the mi caption.
    float distance = metres / 1000;
    if (miles)
        distance *= 0.621371f;
    return fmt::format("{0:.2f}{1}", distance, LC::T(miles ? "mi" : "km"));
}

void SelectTrackWindow::BestPlace(const Tarvik::TrackData& track, int groupIndex, int& place,
                                  int& forDifficulty) {
    place = 0;
    forDifficulty = 0;
    TrackStatsSav record;
    // Records are kept per group and track, so the same track in two groups has two results;
    // without a record both outputs stay 0.
    if (!InstanceSDK::GetTrackRecord(fmt::format("{0}_{1}", groupIndex, track.ID()), record))
        return;
    place = record.Place;
    // Searched from the highest index down, so the hardest matching entry wins: with places 1, 3,
    // 1 and a best place of 1 the result is 2. Without a match it stays 0.
    for (int d = static_cast<int>(record.Places.size()) - 1; d >= 0; --d) {
        if (record.Places[static_cast<size_t>(d)] == place) {
            forDifficulty = d;
            break;
        }
    }
}

// False as well when there is no valid car or its description or parts list is missing, so the
// callers treat having no car like having a wrong one.
bool SelectTrackWindow::SelectedCarFits(const Tarvik::TrackData& track) {
    const CarConfig config = SelectedCarConfig();
    if (!config.IsValid())
        return false;
    const auto description = config.CarDescription();
    return description && description->TechnicalParts &&
           description->TechnicalParts->HasPartsForType(track.VehicleType());
}

void SelectTrackWindow::Init(const std::vector<Tarvik::TrackData>& tracks, const std::string& groupCaption,
                             const std::string& progress) {
    // The caption serves as the key of the list already built: with the same one, the items and
    // the selection stay as they are.
    if (groupCaption == LastGroupCaption)
        return;
    SetText(GroupCaptionText, groupCaption);
    SetText(GroupProgressText, progress);
    TrackItemUI* prototype = TrackItemRef.Get();
    if (!prototype)
        return;
    Engine::Navigation none;
    none.Mode = Engine::NavigationMode::None;
    prototype->SetNavigation(none);
    prototype->GetGameObject().SetActive(false);
    // The whole pool is hidden first, and the loop below brings back as many items as there are
    // tracks. Deselect runs before ResetActions, so deselect handlers still hear of it.
    for (const auto& handle : TracksPull) {
        if (TrackItemUI* item = handle.Get()) {
            item->SetNavigation(none);
            item->Deselect();
            item->GetGameObject().SetActive(false);
            item->ResetActions();
        }
    }
    InitedTracks.clear();
    SelectedTrack.Reset();

    const int groupIndex = WorldLoading::SelectedGroupIndex();
    for (size_t i = 0; i < tracks.size(); ++i) {
        // The pool grows and never shrinks. With 3 pooled items and 5 tracks, copies are added at
        // indexes 3 and 4; with 2 tracks the third item just stays hidden.
        if (i >= TracksPull.size()) {
            TrackItemUI& copy = Engine::Instantiate(*prototype, prototype->GetTransform().Parent());
            TracksPull.emplace_back(&copy);
        }
        TrackItemUI* item = TracksPull[i].Get();
        if (!item)
            continue;
        // The first track is the default choice. Its details are not filled in here but when the
        // item gets selected, see OnCompleteOpen.
        if (i == 0) {
            SelectedTrack = item;
            lastSelectedObject_ = item;
        }
        item->GetGameObject().SetActive(true);
        item->InitTrack(tracks[i]);
        Engine::Navigation automatic;
        automatic.Mode = Engine::NavigationMode::Automatic;
        item->SetNavigation(automatic);
        int place = 0;
        int forDifficulty = 0;
        BestPlace(tracks[i], groupIndex, place, forDifficulty);
        if (place != 0)
            item->SetTrackPlace(place);
        // The actions hold a handle and not a pointer, so an item destroyed in the meantime is
        // noticed and skipped. Place and difficulty are captured as they were when the list was
        // built.
        Engine::Handle<TrackItemUI> handle = item;
        item->OnSelectAction.Add(*this, [this, handle, place, forDifficulty] {
            if (TrackItemUI* selected = handle.Get()) {
                SelectTrack(*selected, place, forDifficulty);
                InitGeneralButtons();
            }
        });
        item->OnClickAction.Add(*this, [this, handle, place, forDifficulty] {
            if (TrackItemUI* clicked = handle.Get()) {
                SelectTrack(*clicked, place, forDifficulty);
                StartGame();
            }
        });
        InitedTracks.push_back(handle);
    }
    LastGroupCaption = groupCaption;
}

void SelectTrackWindow::OnCompleteOpen() {
    NavigationWindow::OnCompleteOpen();
    if (TrackItemUI* track = SelectedTrack.Get()) {
        // Selecting through the event system reaches the item's OnSelect, whose action fills the
        // details and the general buttons.
        if (Engine::EventSystem* events = Engine::EventSystem::Current())
            events->SetSelectedGameObject(&track->GetGameObject());
    }
}

void SelectTrackWindow::SelectTrack(TrackItemUI& track, int place, int forDifficulty) {
    // The default item is already in SelectedTrack when the window opens, so its first selection
    // makes no sound.
    if (SelectedTrack.Get() != &track)
        PlaySelectSound();
    SelectedTrack = &track;
    WorldLoading::SelectedTrack = track.TrackData;
    // Selection by click or hover can leave another item highlighted; this keeps a single one
    // marked.
    for (const auto& handle : TracksPull) {
        if (TrackItemUI* other = handle.Get(); other && other != &track && other->Selected())
            other->Deselect();
    }
    CopySprite(track.SelectedTrackIcon, SelectedTrackIcon);
    CopySprite(track.SelectedTrackConfigIcon, SelectedPathIcon);
    if (!track.TrackData)
        return;
    const Tarvik::TrackData& data = *track.TrackData;
    SetText(TrackNameText, LC::T(data.TrackNameID()));
    SetText(TypeText, LC::T(ToString(data.RaceType())));
    SetText(CarTagText, LC::T(ToString(data.VehicleType())));
    const bool miles = SettingsProfile::Game::EnumMeasurementSystem() != MeasurementSystem::KM;
    SetText(DistanceText, DistanceString(data.TrackDistance(), miles));
    SetText(LapsText, fmt::format("{0}", data.LapsCount));

    const GameBalance::GameSettings::TrackGroup* group = WorldLoading::SelectedGroup;
    if (Engine::TextLabel* info = RewardInfo.Get()) {
        TrackStatsSav record;
        // The single-award note takes precedence over any record. Otherwise the double-award note
        // shows until the track has a recorded first place in this group.
        if (group && group->OnlyOneAward) {
            info->GetGameObject().SetActive(true);
            info->SetText(fmt::format("({0})", LC::T("onlyonereward")));
        } else if (group && InstanceSDK::GetTrackRecord(data, *group, record) && record.Place == 1) {
            info->GetGameObject().SetActive(false);
        } else {
            info->GetGameObject().SetActive(true);
            info->SetText(fmt::format("({0})", LC::T("x2award")));
        }
    }
    const std::int32_t reward = group ? B::GameSettings().GetMoneyForTrack(data, *group) : 0;
    SetText(RewardText, fmt::format("${0}", reward));
    if (place != 0) {
        const auto& labels = SettingsProfile::DifficultyLocals;
        // The index comes from a stored record, so it is checked against the number of labels
        // before use.
        const std::string_view label = forDifficulty >= 0 && forDifficulty < static_cast<int>(labels.size())
                                           ? labels[forDifficulty]
                                           : "";
        SetText(PlaceText, fmt::format("{0} ({1})", place, LC::T(label)));
    } else {
        SetText(PlaceText, "--");
    }
}

void SelectTrackWindow::InitGeneralButtons() {
    const TrackItemUI* track = SelectedTrack.Get();
    if (!track || !track->TrackData)
        return;
    // An event with a fixed car offers no car selection, so the third button is left empty.
    if (track->TrackData->PreselectedCar) {
        GeneralButtons::Init(
            "start", [this] { StartGame(); }, "back", [this] { Cancel(); }, "", nullptr);
        return;
    }
    GeneralButtons::Init(
        "start", [this] { StartGame(); }, "back", [this] { Cancel(); }, "selectcar", [this] { SelectCar(); });
    // The start button is only recoloured for a car that does not fit; pressing it still works,
    // and StartGame then asks about the car.
    if (!SelectedCarFits(*track->TrackData))
        GeneralButtons::SetApplyNegativeColor();
}

void SelectTrackWindow::SelectCar() {
    Window* cars = SelectCarWindow.Get();
    if (!cars)
        return;
    // The car list offers only cars that can enter the event.
    if (auto* list = dynamic_cast<Tarvik::SelectCarWindow*>(cars)) {
        // Tags from an earlier visit would otherwise add to the one for this track.
        list->ClearFilter();
        if (const TrackItemUI* track = SelectedTrack.Get(); track && track->TrackData)
            list->AddFilterTag(track->TrackData->VehicleType());
    }
    WindowsController::OpenWindow(cars);
}

void SelectTrackWindow::StartGame() {
    const TrackItemUI* track = SelectedTrack.Get();
    if (!track || !track->TrackData)
        return;
    // A copy, so the scene can still be read from it after the window has closed, whatever happens
    // to the item.
    const Tarvik::TrackData data = *track->TrackData;
    if (!data.PreselectedCar) {
        if (!SelectedCarFits(data)) {
            // The message box may outlast this window, so its handlers hold a handle and check it.
            Engine::Handle<SelectTrackWindow> self = this;
            // The No handler comes first: it puts the selection back on the track, while Yes opens
            // the car list. Either way this start attempt ends here.
            MessageBox::ShowYesNo(
                LC::T("cartype"), LC::T("wrongcar"),
                [self] {
                    SelectTrackWindow* window = self.Get();
                    if (!window)
                        return;
                    if (TrackItemUI* selected = window->SelectedTrack.Get()) {
                        if (Engine::EventSystem* events = Engine::EventSystem::Current())
                            events->SetSelectedGameObject(&selected->GetGameObject());
                    }
                },
                [self] {
                    if (SelectTrackWindow* window = self.Get())
                        window->SelectCar();
                },
                false);
            return;
        }
        Close(OpenCloseType::None, true);
        // Player 2 drives a copy of player 1's car in split screen: no menu picks a second car.
        WorldLoading::SetPlayersCar(InstanceSDK::CarConfigs->GetSelectedConfig());
    } else {
        // The players' cars are not set from the selected configuration here, since the event
        // brings its own car.
        Close(OpenCloseType::None, true);
    }
    SceneController::LoadScene(data.TrackScene());
}

}  // namespace Tarvik
