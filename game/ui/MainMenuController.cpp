/*
 * Keeps one car on the menu's display spot, either the selected car or a preview, and runs the
 * menu's start-up work. StartMenu waits for the saved progress, selects the stored car and then
 * starts the picture preload and the first-win question. Selecting and previewing both go through
 * a coroutine that awaits the car's template, so each request carries a number that is compared
 * again after the wait. _TempCarDescription says which preview is wanted and _TempCar which one
 * exists; between the two the preview is still loading.
 */
#include "game/ui/MainMenuController.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/core/OtherExtentions.h"
#include "game/garage/CarStatsUI.h"
#include "game/input/MenuInputController.h"
#include "game/localization/LC.h"
#include "game/progress/CarConfigsProgress.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"
#include "game/vehicle/CarController.h"

#include <fmt/format.h>

#include <utility>

namespace Tarvik {

Engine::Transform* MainMenuController::CarPosition() {
    if (!_CarPosition)
        _CarPosition = Engine::FindWithTag(StartPositionTag);
    Engine::GameObject* spot = _CarPosition.Get();
    return spot ? &spot->GetTransform() : nullptr;
}

CarController* MainMenuController::SelectedCar() const {
    return _SelectedCar.Get();
}

CarController* MainMenuController::TempCar() const {
    return _TempCar.Get();
}

CarConfigsProgress& MainMenuController::CarConfigs() const {
    return *InstanceSDK::CarConfigs;
}

void MainMenuController::AwakeSingleton() {
    MenuInputController::SetInputIsActive(true);
    if (Engine::TextLabel* text = VersionText.Get())
        text->SetText(fmt::format("Version: {0}", VELMORA_VERSION));
}

void MainMenuController::Start() {
    StartRoutine(StartMenu());
}

void MainMenuController::OnDestroy() {
    // Input and pictures are shared state, so an object that is not the current singleton must
    // leave them alone when it is destroyed.
    if (Instance() == this) {
        MenuInputController::SetInputIsActive(false);
        UnloadImages();
    }
}

void MainMenuController::LateUpdate() {
    UpdateAction.SafeInvoke();
}

// The search ends at the first car with the stored name: if that car is not available the result
// is empty at once, and no other car is tried.
std::string MainMenuController::CheckedPreferredCar() {
    const std::string name = Engine::Preferences::GetString(SelectedCarNameKey);
    for (const auto& car : B::GameSettings().AvailableCars) {
        if (car && car->CarName == name)
            return OtherExtentions::IsAvailable(*car) ? name : std::string();
    }
    return {};
}

Engine::Routine MainMenuController::StartMenu() {
    // The car store is read further down, so nothing may go past this point before the progress is
    // loaded.
    while (!InstanceSDK::ProgressIsLoaded())
        co_await Engine::Wait::NextFrame();
    for (const auto& group : B::GameSettings().AvailableTracks)
        group.ResetChache();

    CarConfigsProgress& store = CarConfigs();
    // The preference is a fallback, used when the progress holds car configurations but no
    // selected name. A name in the progress wins over it.
    if (store.SelectedCarName.empty() && !store.CarConfigs.empty() &&
        Engine::Preferences::HasKey(SelectedCarNameKey)) {
        // A stale or edited preference must not pick a car the player cannot use.
        if (std::string name = CheckedPreferredCar(); !name.empty())
            store.SelectedCarName = std::move(name);
    }
    // Has to come before AskFirstWin, which reads SelectedCarConfig to tell whether the player
    // already has a car.
    SelectCar(store.GetSelectedConfig());
    StartRoutine(LoadImages());
    StartRoutine(AskFirstWin());
}

// Ends in one of four ways: the car on display gets the new configuration, the spot is left empty
// for an invalid configuration, a finished preview of the same car is taken over, or a load is
// started. The name is stored first, so it is kept even while the car is still loading or when the
// load fails.
void MainMenuController::SelectCar(const CarConfig& carConfig) {
    CarConfigs().SelectedCarName = carConfig.CarName;
    Engine::Preferences::SetString(SelectedCarNameKey, carConfig.CarName);
    // Every car still loading for an earlier request is void now; a preview still loading ends with it.
    ++selectRequest_;
    ++previewRequest_;
    _CarInstantiateQueue.clear();
    // A description without a car means the preview has not been built yet. ShowTempCar hid the
    // selected car for it, so that car is shown again here. A finished preview is left alone
    // because it may be taken over below.
    if (_TempCarDescription && !_TempCar) {
        _TempCarDescription.reset();
        _TempCarConfig = CarConfig::Empty;
        if (CarController* selected = _SelectedCar.Get())
            selected->GetGameObject().SetActive(true);
    }

    // The same car in a new configuration needs no new object; fitting the parts again is enough.
    // The handle is tested too, because a car whose load is unfinished or failed has a matching
    // name but nothing to fit.
    if (SelectedCarConfig.IsValid() && SelectedCarConfig.CarName == carConfig.CarName && _SelectedCar) {
        SelectedCarConfig = carConfig;
        ApplySelectedConfig();
        return;
    }
    if (CarController* old = _SelectedCar.Get()) {
        Engine::Destroy(old->GetGameObject());
        if (auto description = old->CarDescription())
            description->UnloadCar();
    }
    _SelectedCar.Reset();
    if (SelectedCarConfig.IsValid()) {
        if (auto description = SelectedCarConfig.CarDescription())
            description->UnloadCar();
    }
    if (!carConfig.IsValid()) {
        SelectedCarConfig = carConfig;
        return;
    }
    // The player picked the car being previewed, so the object on the spot changes owner instead
    // of being loaded a second time.
    if (CarController* preview = _TempCar.Get();
        preview && _TempCarDescription && _TempCarDescription->CarName == carConfig.CarName) {
        _SelectedCar = preview;
        // Must be emptied before ShowTempCar runs: with no description set, that call destroys
        // whatever _TempCar still holds, which would be the car just taken over.
        _TempCar.Reset();
        _TempCarDescription.reset();
        _TempCarConfig = CarConfig::Empty;
        SelectedCarConfig = carConfig;
        ShowTempCar();
        ApplySelectedConfig();
        return;
    }
    SelectedCarConfig = carConfig;
    // The number is passed by value, so the routine keeps the one it was started with while
    // selectRequest_ moves on.
    StartRoutine(LoadSelectedCar(selectRequest_, carConfig.CarDescription()));
}

Engine::Routine MainMenuController::LoadSelectedCar(std::uint64_t request,
                                                    std::shared_ptr<CarDescription> description) {
    if (!description)
        co_return;
    Engine::Operation<std::shared_ptr<Engine::ObjectTemplate>> load = description->LoadCarPrefab();
    const std::shared_ptr<Engine::ObjectTemplate> prefab = co_await load;
    // Another SelectCar may have run during the wait. Starting from 0, picking car A gives request
    // 1 and car B request 2; when A's template arrives, 1 differs from 2 and A is not built.
    if (request != selectRequest_ || !prefab)
        co_return;
    CarController* car = MakeCar(prefab->Root(), description->CarName);
    if (!car)
        co_return;
    _SelectedCar = car;
    car->InitParts(SelectedCarConfig);
    PlaceOnSpot(car->GetGameObject(), *car);
    // A preview asked for meanwhile keeps the spot.
    car->GetGameObject().SetActive(!_TempCarDescription && !_TempCar);
    ApplySelectedConfig();
}

void MainMenuController::ApplySelectedConfig() {
    if (CarController* car = _SelectedCar.Get())
        car->InitParts(SelectedCarConfig);
    CarStatsUI::UpdateStates();
}

void MainMenuController::SeletcTempCarDescription(std::shared_ptr<CarDescription> carDescription,
                                                  const CarConfig& config) {
    // Compared by name, so another description object for the selected car also counts as the
    // selected car.
    if (!carDescription || carDescription->CarName == SelectedCarConfig.CarName) {
        _TempCarDescription.reset();
        _TempCarConfig = CarConfig::Empty;
    } else {
        _TempCarConfig = config;
        _TempCarDescription = std::move(carDescription);
    }
    ShowTempCar();
    CarStatsUI::UpdateStates(_TempCarDescription, config, TechTag{}, -1);
}

void MainMenuController::RemoveTempCarConfig() {
    _TempCarDescription.reset();
    ShowTempCar();
}

void MainMenuController::DestroyTempCar() {
    CarController* preview = _TempCar.Get();
    if (!preview)
        return;
    Engine::Destroy(preview->GetGameObject());
    _TempCar.Reset();
    // A preview with the selected car's name shares its template, which therefore stays loaded.
    if (auto description = preview->CarDescription();
        description && description->CarName != SelectedCarConfig.CarName)
        description->UnloadCar();
}

// Serves both the start and the end of a preview: callers set or clear _TempCarDescription first,
// and that alone picks the branch.
void MainMenuController::ShowTempCar() {
    // Whatever this request shows, no earlier one may build a car any more.
    const std::uint64_t request = ++previewRequest_;
    _CarInstantiateQueue.clear();
    if (_TempCarDescription) {
        if (CarController* selected = _SelectedCar.Get())
            selected->GetGameObject().SetActive(false);
        // The old preview goes before the new one is loaded, so the spot stays empty during the
        // load.
        DestroyTempCar();
        // The queue was cleared just above and is filled nowhere else, so it holds one entry at
        // most.
        _CarInstantiateQueue.push_back(_TempCarDescription);
        StartRoutine(LoadTempCar(request, _TempCarDescription));
        return;
    }
    DestroyTempCar();
    CarController* selected = _SelectedCar.Get();
    // Only a hidden car is put back on the spot; one that is already showing keeps its position.
    if (selected && !selected->GetGameObject().ActiveSelf()) {
        selected->GetGameObject().SetActive(true);
        if (Engine::Transform* spot = CarPosition())
            selected->GetTransform().SetPosition(spot->Position() + selected->SpawnOffset());
    }
}

Engine::Routine MainMenuController::LoadTempCar(std::uint64_t request,
                                                std::shared_ptr<CarDescription> description) {
    Engine::Operation<std::shared_ptr<Engine::ObjectTemplate>> load = description->LoadCarPrefab();
    const std::shared_ptr<Engine::ObjectTemplate> prefab = co_await load;
    // Checked after the wait, since the preview may have been replaced or ended meanwhile.
    const bool current = request == previewRequest_ && _TempCarDescription == description;
    CarController* car = current && prefab ? MakeCar(prefab->Root(), description->CarName) : nullptr;
    if (!car) {
        // A load that builds nothing gives its template back unless the selected car or the
        // current preview needs it. Browsing A, B, A as requests 1, 2, 3 with the same description
        // for A: the first load of A finds 3 current and builds nothing, but A is wanted again, so
        // it is not unloaded under request 3.
        if (description->CarName != SelectedCarConfig.CarName && _TempCarDescription != description)
            description->UnloadCar();
        co_return;
    }
    if (CarController* selected = _SelectedCar.Get())
        selected->GetGameObject().SetActive(false);
    _TempCar = car;
    if (_TempCarConfig.IsValid())
        car->InitParts(_TempCarConfig);
    else
        car->InitParts();
    PlaceOnSpot(car->GetGameObject(), *car);
    car->GetGameObject().SetActive(true);
    _CarInstantiateQueue.clear();
}

CarController* MainMenuController::MakeCar(const Engine::GameObject& templateRoot, const std::string& name) {
    Engine::GameObject& copy = Engine::Instantiate(templateRoot);
    copy.SetName(name);
    // Stays hidden until the caller has fitted the parts, placed the car and decided whether it
    // may show.
    copy.SetActive(false);
    auto* car = copy.GetComponent<CarController>();
    if (!car) {
        Engine::Log::Error("The template of {0} has no CarController", name);
        // The copy is already in the scene at this point, so it has to be removed; the caller
        // receives null.
        Engine::Destroy(copy);
    }
    return car;
}

void MainMenuController::PlaceOnSpot(Engine::GameObject& car, const CarController& controller) {
    Engine::Transform* spot = CarPosition();
    // Without a tagged spot the car keeps the place it was created at.
    if (!spot)
        return;
    car.GetTransform().SetPosition(spot->Position() + controller.SpawnOffset());
    car.GetTransform().SetRotation(spot->Rotation());
}

Engine::Routine MainMenuController::LoadImages() {
    // Set before the first load, so leaving the menu halfway through still releases the pictures
    // loaded so far.
    imagesLoaded_ = true;
    auto& settings = B::GameSettings();
    for (const auto& car : settings.AvailableCars) {
        if (!car)
            continue;
        // Each picture is awaited before the next is requested, so one load from this routine is
        // in progress at a time.
        auto load = car->CarIcon.Load();
        co_await load;
    }
    for (auto& group : settings.AvailableTracks) {
        auto groupIcon = group.GroupIcon.Load();
        co_await groupIcon;
        if (!group.Tracks)
            continue;
        for (const TrackData& track : *group.Tracks) {
            if (!track.Track)
                continue;
            auto icon = track.Track->TrackIcon.Load();
            co_await icon;
            auto path = track.Track->PathIcon.Load();
            co_await path;
        }
    }
}

void MainMenuController::UnloadImages() {
    // Destruction can come before any preload or without settings, and the lists below are read
    // from the settings. The loops have to match those in LoadImages, or a picture loaded there
    // would not be released here.
    if (!imagesLoaded_ || !B::SettingsIsLoaded())
        return;
    auto& settings = B::GameSettings();
    for (const auto& car : settings.AvailableCars) {
        if (car)
            car->CarIcon.Unload();
    }
    for (auto& group : settings.AvailableTracks) {
        group.GroupIcon.Unload();
        if (!group.Tracks)
            continue;
        for (const TrackData& track : *group.Tracks) {
            if (!track.Track)
                continue;
            track.Track->TrackIcon.Unload();
            track.Track->PathIcon.Unload();
        }
    }
}

Engine::Routine MainMenuController::AskFirstWin() {
    const auto& groups = B::GameSettings().AvailableTracks;
    // The order matters: front() may be called only after empty() has ruled out a list without
    // groups.
    if (SelectedCarConfig.IsValid() || !InstanceSDK::LastNewGroupNotification() || groups.empty() ||
        !groups.front().GroupCompleted())
        co_return;
    // The question waits until some window is on top and no longer busy, looking again each frame
    // because windows may appear or change in between.
    while (true) {
        const WindowsController* windows = WindowsController::Instance();
        const Window* top = windows ? windows->LastWindow() : nullptr;
        if (top && !top->IsBusy())
            break;
        co_await Engine::Wait::NextFrame();
    }
    // The answer can come after the menu has gone, so the callback looks the menu up through a
    // handle and opens nothing if it or its window is missing.
    const Engine::Handle<MainMenuController> self = this;
    MessageBox::ShowYesNo(
        LC::T("firswin"), LC::T("firswind"), {},
        [self] {
            MainMenuController* menu = self.Get();
            if (Window* cars = menu ? menu->SelectCarWindow.Get() : nullptr)
                WindowsController::OpenWindow(cars);
        },
        false);
}

}  // namespace Tarvik
