/*
 * Reads the running game for the script steps: which window is on top, which labels can be read,
 * where a target lies on the screen, and how the players' cars drive and look. Nothing is cached,
 * so each answer is gathered from the scene at the time of the call. The printed state and the
 * label search share one list of visible labels, which is why a text seen in the output can be
 * used as a target. The JSON is put together by hand from small helpers, some of which return text
 * with its quotes or leading comma included. Loading the start scene and seating or strengthening
 * the computer driver are the calls that change the game.
 */
#include "tools/playtest/ScriptState.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/PartDescriptions.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/Balance/TechnicalParts.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/SaveLoadProgressToFile.h"
#include "game/race/GameController.h"
#include "game/race/ai/DriftAIControl.h"
#include "game/race/ai/RaceAIControl.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/startup/Startup.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowsController.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Playtest {

namespace {

// Makes a JSON string with its quotes. Quotes and backslashes get a backslash in front, a newline
// becomes \n, and other control characters are dropped.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        // The cast matters for UTF-8: where char is signed, bytes from 0x80 up are negative and
        // would be dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            continue;
        out += c;
    }
    return out + "\"";
}

// Labels a player can read: active, enabled, not faded out, with text.
std::vector<Engine::TextLabel*> VisibleLabels() {
    std::vector<Engine::TextLabel*> shown;
    for (Engine::TextLabel* label : Engine::FindObjectsOfType<Engine::TextLabel>()) {
        if (!label->IsActiveAndEnabled() || label->VisibleText().empty())
            continue;
        // Either alpha alone can hide the label: its own colour or that of the canvas groups above
        // it. The small threshold also drops text at the very end of a fade.
        if (label->Color().a <= 0.01f || Engine::CanvasGroup::GroupAlpha(label->GetGameObject()) <= 0.01f)
            continue;
        shown.push_back(label);
    }
    return shown;
}

// What the car's driver asks for: throttle and steering.
std::string Controls(const char* prefix, const Tarvik::CarController& car) {
    const Tarvik::ICarControl* control = car.CarControl();
    // Starts with a comma, so it can only follow an earlier member. The prefix "p2_" gives
    // "p2_throttle" and "p2_steer". Throttle is 0 when the car has no control, while steering is
    // read from the car itself.
    return fmt::format(", \"{0}throttle\": {1:.2f}, \"{0}steer\": {2:.2f}", prefix,
                       control ? control->Acceleration() : 0.0f, car.HorizontalControl());
}

std::string ObjectName(const Engine::GameObject* object) {
    return object ? object->Name() : std::string();
}

// A paint as "H S B G M".
std::string Paint(const Tarvik::ColorData& paint) {
    // The quotes are part of the result, so callers insert it as a finished JSON value. DecalSlots
    // relies on this.
    return fmt::format("\"{0} {1} {2} {3:.2f} {4:.2f}\"", paint.C.H, paint.C.S, paint.C.B, paint.G, paint.M);
}

// The decal slots in order, each as "DID: H S B G M".
template <class Slots>
std::string DecalSlots(const Slots& decals) {
    std::string out;
    for (const Tarvik::DecalData& decal : decals) {
        const std::string paint = Paint(decal.CD);
        // Drops the opening quote of the paint and keeps the closing one, which then ends the
        // joined string: "7: followed by the five paint values and their quote.
        out += fmt::format("{0}\"{1}: {2}", out.empty() ? "" : ", ", decal.DID, paint.substr(1));
    }
    return "[" + out + "]";
}

int IndexOfWheels(const Tarvik::CarDescription& car,
                  const std::shared_ptr<Tarvik::WheelDescription>& wheels) {
    // Compares pointers, not contents: a separate description with equal values is not found and
    // gives -1.
    const auto& all = car.GetAllWheels();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == wheels)
            return static_cast<int>(i);
    }
    return -1;
}

// The drive type the car's driven wheels make.
std::string DriveOf(const Tarvik::CarController& car) {
    bool front = false;
    bool rear = false;
    // Wheels 0 and 1 count as the front axle, 2 and 3 as the rear, and further wheels are ignored.
    // One driven wheel is enough to mark its axle.
    for (std::size_t i = 0; i < car.Wheels.size() && i < 4; ++i) {
        if (const Tarvik::Wheel* wheel = car.Wheels[i].Get(); wheel && wheel->DriveWheel)
            (i < 2 ? front : rear) = true;
    }
    return front && rear ? "AWD" : front ? "FWD" : rear ? "RWD" : "none";
}

// The engine level, in whole percent, whose peak torque is the one the car's engine runs with.
int EngineLevelOf(const Tarvik::CarController& car, const Tarvik::CarDescription& description) {
    const auto part =
        description.TechnicalParts ? description.TechnicalParts->GetPart(Tarvik::TechTag::engine) : nullptr;
    // `part` has to stay in scope, since this pointer is taken from it without owning it.
    const auto* engine = dynamic_cast<const Tarvik::EngineDescription*>(part.get());
    if (!engine)
        return -1;
    int best = -1;
    float closest = 0;
    // The level is not read from the car but searched for: all 101 levels are tried, level 37 as
    // 0.37, and the nearest torque wins. The strict comparison gives a tie to the lowest level,
    // which matters where several levels share one torque.
    for (int level = 0; level <= 100; ++level) {
        const float off = std::abs(engine->EngineConfig(static_cast<float>(level) * 0.01f).MaxMotorTorque -
                                   car.Engine.MaxMotorTorque);
        if (best < 0 || off < closest) {
            best = level;
            closest = off;
        }
    }
    return best;
}

// The tuning as the car has it, in whole percents like the car file: ride height and cambers read back
// from the wheels, the torque split from the drive wheels' shares, ABS and traction control from the
// driving help in force (0 while the part's level leaves it off). -1 where the car has no such setting:
// no height range, no camber, not all-wheel drive.
std::string TuningOf(const Tarvik::CarController& car) {
    // Rounds to the nearest whole percent: 0.376 gives 38, where a plain cast would give 37.
    const auto percent = [](float value) { return static_cast<int>(std::lround(value * 100)); };
    const auto wheel = [&](std::size_t i) { return i < car.Wheels.size() ? car.Wheels[i].Get() : nullptr; };
    int height = -1;
    if (const Tarvik::Wheel* w = wheel(0); w && car.Steer.MaxHeightOffset > 0) {
        if (const Engine::WheelCollider* collider = w->WheelCollider.Get()) {
            // Maps an offset from minus to plus MaxHeightOffset onto 0 to 100, with 50 for no
            // offset. With a maximum of 0.1 and an offset of 0.05 the result is (0.5 + 1) * 0.5,
            // so 75. Only wheel 0 is measured.
            const float offset = w->OriginalWheelCenter.y - collider->Center().y;
            height = percent((offset / car.Steer.MaxHeightOffset + 1) * 0.5f);
        }
    }
    // One wheel speaks for its axle: 0 for the front, 2 for the rear.
    const auto camber = [&](std::size_t i, float maxAngle) {
        const Tarvik::Wheel* w = wheel(i);
        if (!w || maxAngle <= 0 || w->Radius() <= 0)
            return -1;
        // The offset over the radius is the sine of the camber angle, turned into degrees below.
        // Radius 0.5 and offset 0.0436 give about 5 degrees, which is 50 for a maximum of 10. The
        // clamp keeps asin from returning NaN when the offset exceeds the radius.
        const float angle = std::asin(std::clamp(w->AdditionalCamberOffset / w->Radius(), -1.0f, 1.0f));
        return percent(angle * 57.29578f / maxAngle);
    };
    int split = -1;
    if (car.DriveWheels.size() == 4) {
        float front = 0;
        float all = 0;
        // Divides by the sum of the shares, so they need not add up to 1. Front shares of 0.2 each
        // and rear shares of 0.3 each give 0.4 / 1.0, a split of 40. A sum of zero leaves -1.
        for (const auto& [driven, share] : car.WheelsTorquePercent) {
            all += share;
            if (driven.Get() == wheel(0) || driven.Get() == wheel(1))
                front += share;
        }
        if (all > 0)
            split = percent(front / all);
    }
    return fmt::format(
        "{{\"ride_height\": {0}, \"torque_split\": {1}, \"front_camber\": {2}, \"rear_camber\": {3}, "
        "\"abs\": {4}, \"tcs\": {5}}}",
        height, split, camber(0, car.Steer.FrontWheelColliders.CamberAngle),
        camber(2, car.Steer.RearWheelColliders.CamberAngle), percent(car.AbsPower), percent(car.TCSPower));
}

// The car's file on disk: what a restart finds.
std::string CarFile(const std::string& carName) {
    if (carName.empty())
        return "null";
    std::string why;
    const auto bytes = Engine::Files::ReadAll(Tarvik::SaveLoadProgressToFile::ConfigFilePath(carName));
    // A file that cannot be read and one that cannot be parsed both end as "null"; the reason in
    // `why` is not passed on.
    const auto config = bytes ? Tarvik::SaveLoadProgressToFile::ReadConfig(*bytes, why) : std::nullopt;
    if (!config)
        return "null";
    std::string levels;
    if (config->TechnicalPartsLevels) {
        const auto& stored = *config->TechnicalPartsLevels;
        // Keys and values are parallel lists, and the loop stops at the shorter one.
        for (std::size_t i = 0; i < stored.Keys().size() && i < stored.Values().size(); ++i)
            levels += fmt::format("{0}\"{1}\": {2}", levels.empty() ? "" : ", ",
                                  Tarvik::ToString(stored.Keys()[i]), stored.Values()[i]);
    }
    const auto percent = [](float value) { return static_cast<int>(std::lround(value * 100)); };
    // In a format string doubled braces print one brace, so {{{6}}} is the levels list inside an
    // object of its own. The tuning is a single string of eight percents, in a different order
    // from the members TuningOf prints.
    return fmt::format(
        "{{\"car\": {0}, \"body\": {1}, \"wheels\": {2}, \"paint\": {3}, \"wheel_paint\": {4}, \"decals\": "
        "{5}, "
        "\"levels\": {{{6}}}, \"tuning\": \"{7} {8} {9} {10} {11} {12} {13} {14}\"}}",
        Quoted(config->CarName), config->BodyPartsIndex, config->SelectedWheelsIndex, Paint(config->CarColor),
        Paint(config->WheelColor), DecalSlots(config->Decals()), levels, percent(config->GripD()),
        percent(config->GripR()), percent(config->ABS()), percent(config->TCS()),
        percent(config->SysHeight()), percent(config->AxisTorquePrecent()), percent(config->FCamber()),
        percent(config->RCamber()));
}

}  // namespace

bool LoadStartScene(Session& session, std::string& error) {
    return session.LoadScene(Tarvik::Startup::StartScene, error);
}

// This is the name that "until window" compares with. The controller's last window comes first;
// without a controller or such a window, the first active window found is taken. With no window at
// all the result is empty.
std::string TopWindowClass() {
    if (auto* controller = Engine::FindObjectOfType<Tarvik::WindowsController>()) {
        if (Tarvik::Window* top = controller->LastWindow())
            return std::string(top->TypeName());
    }
    for (Tarvik::Window* window : Engine::FindObjectsOfType<Tarvik::Window>()) {
        if (window->IsActive())
            return std::string(window->TypeName());
    }
    return {};
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    for (Engine::TextLabel* label : VisibleLabels())
        texts.push_back(label->VisibleText());
    return texts;
}

bool FindVisibleLabel(const std::string& wanted, Engine::Vector2& at) {
    // "TEXT@N": the Nth label showing TEXT, in the order the state lists them.
    std::string text = wanted;
    // The number of matching labels to pass over. "Buy@3" looks for "Buy" and passes over two;
    // "Buy", "Buy@0" and "Buy@1" all mean the first.
    int skip = 0;
    // Only an "@" with nothing but digits after it is a count, so "a@b" stays plain text. The last
    // "@" decides: "x@2@3" means the third label that reads "x@2".
    if (const auto mark = wanted.rfind('@');
        mark != std::string::npos && mark + 1 < wanted.size() &&
        wanted.find_first_not_of("0123456789", mark + 1) == std::string::npos) {
        text = wanted.substr(0, mark);
        skip = std::max(std::stoi(wanted.substr(mark + 1)) - 1, 0);
    }
    for (Engine::TextLabel* label : VisibleLabels()) {
        // Either form of the text will do, but it has to match in full, including case.
        if (label->VisibleText() != text && label->Text() != text)
            continue;
        if (skip-- > 0)
            continue;
        const auto* rect = label->GetGameObject().GetComponent<Engine::RectTransform>();
        if (!rect)
            continue;
        const Engine::Rect box = rect->ScreenRect();
        // The middle of the label's box: x 100 and width 40 give 120. `at` is written only on
        // success, so callers can go on to try another lookup after a false.
        at = {box.x + box.width / 2, box.y + box.height / 2};
        return true;
    }
    return false;
}

// The first active object with exactly this name wins. Unlike the label search it has no "@N" form
// and does not look at transparency.
bool FindActiveObject(const std::string& name, Engine::Vector2& at) {
    for (Engine::RectTransform* rect : Engine::FindObjectsOfType<Engine::RectTransform>()) {
        if (rect->GetGameObject().Name() != name || !rect->GetGameObject().ActiveInHierarchy())
            continue;
        const Engine::Rect box = rect->ScreenRect();
        at = {box.x + box.width / 2, box.y + box.height / 2};
        return true;
    }
    return false;
}

// The first player's car is required, and false means there is none. The second is optional and
// gets a driver only when present.
bool SeatComputerDriver() {
    Tarvik::GameController* game = Tarvik::GameController::Instance();
    Tarvik::CarController* car = game ? game->Player1Car.Get() : nullptr;
    if (!car)
        return false;
    Tarvik::GameController::AddComputerDriver(*car);
    if (Tarvik::CarController* second = game->Player2Car.Get())
        Tarvik::GameController::AddComputerDriver(*second);
    return true;
}

void StrengthenSeatedDriver() {
    Tarvik::GameController* game = Tarvik::GameController::Instance();
    Tarvik::CarController* car = game ? game->Player1Car.Get() : nullptr;
    if (!car)
        return;
    // The player's seat drives flat out, as a player who means to win: the strongest draw, and no holding
    // back for a lead over itself.
    if (auto* race = car->GetGameObject().GetComponent<Tarvik::RaceAIControl>()) {
        race->EnableWaitPlayer = false;
        race->SelectDifficulty(1);
    }
    if (auto* drift = car->GetGameObject().GetComponent<Tarvik::DriftAIControl>())
        drift->SelectDifficulty(1);
}

std::string StateJson() {
    std::string texts;
    for (Engine::TextLabel* label : VisibleLabels())
        texts += (texts.empty() ? "" : ", ") + Quoted(label->VisibleText());
    const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    // The object is left open on purpose: the car members are appended below and the closing brace
    // comes at the return. Without a player's car, as in a menu, those members are missing and not
    // zero.
    std::string out = fmt::format(
        "{{\"scene\": {0}, \"window\": {1}, \"message_box\": {2}, \"focus\": {3}, \"texts\": [{4}], "
        "\"money\": {5}",
        Quoted(scene.Name()), Quoted(TopWindowClass()),
        Tarvik::MessageBox::CurrentMessageBox.Get() ? "true" : "false",
        Quoted(ObjectName(events ? events->CurrentSelectedGameObject() : nullptr)), texts,
        Tarvik::InstanceSDK::Money);
    const Tarvik::GameController* game = Tarvik::GameController::Instance();
    const Tarvik::CarController* car = game ? game->Player1Car.Get() : nullptr;
    if (car) {
        // Both stay 0 when there is no regime or the car is not in its list.
        int lap = 0;
        int place = 0;
        if (const auto* regime = game->RegimeEntity.Get()) {
            const auto& list = regime->StatisticsList;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i]->Car.Get() != car)
                    continue;
                // The place is the position in StatisticsList counted from 1, so the car at index
                // 2 is in place 3. An entry without a CarPosition still gives a place, with lap 0.
                place = static_cast<int>(i) + 1;
                if (list[i]->CarPosition)
                    lap = list[i]->CarPosition->CurrentLap;
            }
        }
        // The factor 3.6 turns metres per second into km/h: 10 becomes 36.0.
        out += fmt::format(", \"speed_kmh\": {0:.1f}, \"gear\": {1}, \"lap\": {2}, \"place\": {3}",
                           car->CurrentSpeed * 3.6f, car->CurrentGear(), lap, place);
        out += Controls("", *car);
    }
    if (const Tarvik::CarController* second = game ? game->Player2Car.Get() : nullptr)
        out += fmt::format(", \"p2_speed_kmh\": {0:.1f}", second->CurrentSpeed * 3.6f) +
               Controls("p2_", *second);
    return out + "}";
}

std::string LookJson() {
    Tarvik::CarController* car = nullptr;
    std::string where = "menu";
    // A GameController decides for "race" even when it has no player's car, and the menu is asked
    // only without one. In the menu the previewed car goes before the selected one.
    if (Tarvik::GameController* game = Tarvik::GameController::Instance()) {
        car = game->Player1Car.Get();
        where = "race";
    } else if (Tarvik::MainMenuController* menu = Tarvik::MainMenuController::Instance()) {
        car = menu->TempCar() ? menu->TempCar() : menu->SelectedCar();
    }
    const auto description = car ? car->CarDescription() : nullptr;
    // "look" is still filled in here, so a reader can tell a race without a car from a menu
    // without one.
    if (!car || !description)
        return fmt::format("{{\"look\": \"{0}\", \"car\": null}}", where);
    // Stays -1 when the selected body is not among the car's parts.
    int body = -1;
    for (std::size_t i = 0; i < car->BodyParts.size(); ++i) {
        if (car->BodyParts[i] == car->SelectedBody)
            body = static_cast<int>(i);
    }
    // The menu's file is the selected car's, also while another car is previewed.
    std::string fileCar = description->CarName;
    if (where == "menu") {
        if (const Tarvik::MainMenuController* menu = Tarvik::MainMenuController::Instance())
            fileCar = menu->SelectedCarConfig.CarName;
    }
    // Puts the live car and its saved file side by side, so a change that was applied but not
    // saved shows as a difference between them. CarFile returns a whole object or null, so it is
    // inserted without quotes.
    return fmt::format(
        "{{\"look\": \"{0}\", \"car\": {1}, \"body\": {2}, \"wheels\": {3}, \"paint\": {4}, \"wheel_paint\": "
        "{5}, "
        "\"decals\": {6}, \"drive\": \"{7}\", \"engine_level\": {8}, \"car_tuning\": {9}, \"file\": {10}}}",
        where, Quoted(description->CarName), body, IndexOfWheels(*description, car->SelectedWheels),
        Paint(car->BodyColor), Paint(car->WheelsColor), DecalSlots(car->Decals), DriveOf(*car),
        EngineLevelOf(*car, *description), TuningOf(*car), CarFile(fileCar));
}

}  // namespace Playtest
