/*
 * Sets up and runs a player's race display. Initialize hands the car to the dashboard and to a
 * panel copied from the resource settings; FixedUpdate then reads the car's velocity on physics
 * steps and moves the content by the offset from Shake, which carries CarVelocity from one step to
 * the next. In the layout switcher both start-up and presses go through ChangeState, which wraps
 * the index before storing it. The divider lines and the frame-rate readout follow a graphics
 * setting: Start subscribes and applies the current value, and OnDestroy removes the subscription.
 */
#include "game/ui/hud/GamePanelUI.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "game/Balance/B.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/core/MathExtentions.h"
#include "game/race/CameraController.h"
#include "game/race/GameController.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/settings/GraphicsSettings.h"
#include "game/vehicle/CarController.h"

#include <cmath>

namespace Tarvik {

namespace {

// A copy of a panel template inside `parent`, bound to the car.
void MakePanel(GameObjectAssetRef& panel, Engine::Transform* parent, CarController* car) {
    // A reference with no asset set gives no panel and no error, while a failed load is logged;
    // either way the rest of the display is still set up.
    if (!panel.HasAsset())
        return;
    std::string error;
    const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(panel.Asset(), &error);
    if (!loaded) {
        Engine::Log::Error("{0}", error);
        return;
    }
    Engine::GameObject& copy = Engine::Instantiate(loaded->Root(), parent);
    if (auto* component = copy.GetComponent<InitializePlayer>())
        component->Initialize(car);
}

}  // namespace

bool GamePanelUI::Initialize(CarController* car) {
    InitializePlayerWithStatistics::Initialize(car);
    if (CarStateUI* dashboard = CarState.Get())
        dashboard->Initialize(car);
    BaseRaceRegimeEntity* regime = RegimeEntity();
    // Free driving, or having no regime, gets no standings panel; drift gets its own and other
    // regimes get the race one.
    if (regime && !dynamic_cast<FreeRegimeEntity*>(regime)) {
        GameBalance::ResourcesSettings& resources = B::ResourcesSettings();
        Engine::RectTransform* parent = ParentForUI.Get();
        MakePanel(dynamic_cast<DriftRegimeEntity*>(regime) ? resources.DriftStatisticsUI
                                                           : resources.RaceStatisticsUI,
                  parent ? &parent->GetTransform() : &GetTransform(), car);
    }
    if (Tarvik::GameController* game = GameController())
        game->OnEndGameAction.Add(*this, [this] { GetGameObject().SetActive(false); });
    return IsInitialized;
}

// CarVelocity trails the real velocity, closing 5% of the difference a step, and the offset comes
// from that difference as it stood before the step. A sudden change therefore pushes the display,
// and at constant velocity the push fades by 5% a step. With CarVelocity at zero and v = (0, 2,
// 0), CarVelocity becomes (0, 0.1, 0) and the offset (0, -16, 0) at the default multiplier of 8.
Engine::Vector3 GamePanelUI::Shake(Engine::Vector3 v) {
    const Engine::Vector3 p = CarVelocity;
    CarVelocity = CarVelocity + (v - CarVelocity) * 0.05f;
    Engine::Vector3 offset = Engine::Vector3{v.x - p.x, p.y - v.y, p.z - v.z} * ShakeMiltiplier;
    const float length = offset.Magnitude();
    // The limit applies to the whole vector, z included, although FixedUpdate uses just x and y.
    // At the default limit of 50, (30, 0, 40) passes unchanged and (60, 0, 80) becomes (30, 0,
    // 40).
    if (length > MaxShakeMagnitude)
        offset = offset * (MaxShakeMagnitude / length);
    return offset;
}

void GamePanelUI::FixedUpdate() {
    // Handled before the body check below, so the sign is still updated when the car is gone;
    // without a statistics record it is hidden.
    if (Engine::GameObject* sign = WrongDirectionObject.Get()) {
        const bool wrong = CarStatistics && CarStatistics->IsWrongDirection();
        if (sign->ActiveSelf() != wrong)
            sign->SetActive(wrong);
    }
    const CarController* car = Car.Get();
    const Engine::Rigidbody* body = car ? car->RB.Get() : nullptr;
    if (!body)
        return;
    // Turned into the car's own axes, so x is sideways motion whichever way the car faces on the
    // track.
    const Engine::Vector3 offset = Shake(car->GetTransform().InverseTransformDirection(body->Velocity()));
    if (Engine::RectTransform* content = ParentForUI.Get())
        content->SetAnchoredPosition({offset.x, offset.y});
}

void GameStateUI::SetSelectedIndex(int index) {
    _SelectedIndex = index;
    Engine::Preferences::SetInt(PlayerPrefsName, index);
}

void GameStateUI::Start() {
    _SelectedIndex = Engine::Preferences::HasKey(PlayerPrefsName)
                         ? Engine::Preferences::GetInt(PlayerPrefsName, DefaultStateIndex)
                         : DefaultStateIndex;
    // Going through ChangeState wraps a stored index that doesn't fit the states and writes the
    // wrapped one back.
    ChangeState(_SelectedIndex);
}

void GameStateUI::ChangeState(int index) {
    const int count = static_cast<int>(States.size());
    if (count == 0)
        return;
    // Wrapped by modulo: a stored index far out of range costs no loop, and one past the largest int none
    // either.
    index %= count;
    // The remainder keeps the sign of the index: with 3 states, -1 is still -1 here and becomes 2.
    if (index < 0)
        index += count;
    SetSelectedIndex(index);
    // Hiding comes first, so an object that is both in this list and in the chosen state ends up
    // shown.
    for (const auto& object : AllObjectsForHide)
        if (Engine::GameObject* o = object.Get())
            o->SetActive(false);
    const StateUI& state = States[static_cast<std::size_t>(index)];
    for (const auto& object : state.GameObjects)
        if (Engine::GameObject* o = object.Get())
            o->SetActive(true);
    if (Engine::RectTransform* parent = ParentTransformmUI.Get())
        parent->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, state.ParentHeight);
}

void GameStateUI::OnPointerDown(Engine::PointerEventData&) {
    const int count = static_cast<int>(States.size());
    // Reduced before one is added, so the sum can't overflow; with 3 states, index 2 goes on to 0.
    if (count > 0)
        ChangeState((SelectedIndex() % count + 1) % count);
}

void SplitScreenLines::Start() {
    const Tarvik::GameController* game = Tarvik::GameController::Instance();
    SettingsProfile::IntRangeProfile* split = SettingsProfile::Graphics::Splitscreen();
    if (!game || !game->IsSplitScreen || SettingsProfile::IsMobilePlatform() || !split) {
        GetGameObject().SetActive(false);
        return;
    }
    settingToken_ = split->OnChangeAction().Add(
        *this, [this](int value) { Apply(value, Tarvik::CameraController::SplitScreenDisplays(value)); });
    Apply(split->Value(), Tarvik::CameraController::SplitScreenDisplays(split->Value()));
}

void SplitScreenLines::Apply(int value, int displays) {
    // On a single display, 0 and 2 give the horizontal line, 1 and 3 the vertical one. On two or
    // more, 2 and 3 keep their lines while 0 and 1 give none.
    const bool horizontal = displays >= 2 ? value == 2 : (value == 0 || value == 2);
    const bool vertical = displays >= 2 ? value == 3 : (value == 1 || value == 3);
    if (Engine::GameObject* line = HorizontalLine.Get())
        line->SetActive(horizontal);
    if (Engine::GameObject* line = VerticalLine.Get())
        line->SetActive(vertical);
}

void SplitScreenLines::OnDestroy() {
    if (SettingsProfile::IntRangeProfile* split = SettingsProfile::Graphics::Splitscreen())
        split->OnChangeAction().Remove(settingToken_);
}

void FPSCounter::Start() {
    if (SettingsProfile::IntRangeProfile* show = SettingsProfile::Graphics::ShowFPS()) {
        settingToken_ = show->OnChangeAction().Add(*this, [this](int value) { OnSwitchShowFPS(value); });
        OnSwitchShowFPS(show->Value());
    }
}

void FPSCounter::OnSwitchShowFPS(int value) {
    GetGameObject().SetActive(value == 1);
}

void FPSCounter::LateUpdate() {
    // Frames are counted until their summed time reaches UpdateTime; the frame after that writes
    // the average and is not counted itself. With frames of 0.04 s and the default 0.3 s, eight
    // frames make 0.32 s and the text reads 25. Unscaled time keeps the reading independent of the
    // game's time scale.
    if (Timer < UpdateTime) {
        Timer += Engine::Time::UnscaledDeltaTime();
        ++FpsCount;
        return;
    }
    if (Engine::TextLabel* text = Text.Get())
        text->SetText(std::to_string(
            MathExtentions::RoundToInt(MathExtentions::SafeDiv(static_cast<float>(FpsCount), Timer))));
    FpsCount = 0;
    Timer = 0;
}

void FPSCounter::OnDestroy() {
    if (SettingsProfile::IntRangeProfile* show = SettingsProfile::Graphics::ShowFPS())
        show->OnChangeAction().Remove(settingToken_);
}

}  // namespace Tarvik
