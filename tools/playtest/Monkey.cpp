// The monkey: random keys, clicks, pad buttons and sticks, touches and unplugged devices from the start
// scene on, for a number of simulated minutes. It drives when it finds itself in a race, lets a computer
// driver finish some races, and starts the game again when it has been told to quit. At the end the saved
// progress is read back and compared with what the game holds.

#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/SaveLoadProgressToFile.h"
#include "game/race/GameController.h"
#include "game/vehicle/CarController.h"
#include "tools/playtest/Drives.h"
#include "tools/playtest/ScriptState.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Playtest {

namespace {

// Keys a player reaches for in the menus, and in a race.
constexpr std::array kMenuKeys{"enter",     "enter",     "enter",      "escape",  "upArrow",
                               "downArrow", "leftArrow", "rightArrow", "upArrow", "downArrow",
                               "space",     "tab",       "backspace",  "a",       "d"};
// These are tapped, not held; the throttle key is missing because Drive holds it. In a race, Act
// gets to this list only from the 400th action on, since until then the low rolls that lead here
// go to Drive.
constexpr std::array kRaceKeys{"c", "r", "f", "space", "leftShift", "leftCtrl", "escape", "s"};
// Unplug uses the first entry as the button that may be held down while a pad is pulled out, so
// the order matters there. PadEvent picks from the whole list evenly.
constexpr std::array kPadButtons{"buttonSouth", "buttonEast", "buttonWest",   "buttonNorth",
                                 "start",       "select",     "dpad/up",      "dpad/down",
                                 "dpad/left",   "dpad/right", "leftShoulder", "rightShoulder"};
constexpr std::array kPadAxes{"leftStick/x", "leftStick/y", "leftTrigger", "rightTrigger"};

// A frame that takes longer than this on the wall clock counts as a hang.
constexpr double kHangSeconds = 30;

// Plays at random through a single loop: Run calls Act until the time is up, Act rolls for one
// kind of input, and that input queues values and lets frames pass through Step. Step keeps the
// simulated clock, looks for hangs and calls Observe, which notes windows and new races. The
// choices come from one generator seeded with the session's seed, though what they lead to also
// depends on what the game shows at that moment.
class Monkey {
public:
    Monkey(Session& session, const MonkeyOptions& options)
        : session_(session), options_(options), random_(static_cast<unsigned>(session.Options().seed)) {}

    // Returns true when no frame hung and the saved progress matches the game's. When the start
    // scene cannot be loaded, at first or after a quit, it returns false without printing a result
    // line.
    bool Run() {
        std::string error;
        if (!LoadStartScene(session_, error)) {
            std::fprintf(stderr, "velmora-playtest: %s\n", error.c_str());
            return false;
        }
        // The money is saved at once and not left in memory alone, as ProgressKept compares the
        // file with what the game holds.
        if (options_.rich) {
            Tarvik::InstanceSDK::TryAddMoney(kRichMoney);
            Tarvik::InstanceSDK::SaveProgress();
        }
        pads_.push_back(Engine::InputSystem::AddDevice<Engine::Gamepad>(Engine::Gamepad::LayoutName));
        mouse_ = Engine::InputSystem::AddDevice<Engine::Mouse>(Engine::Mouse::LayoutName);
        // Without the phone option touch_ stays null, and Act presses enter in place of a touch.
        if (session_.Options().phone)
            touch_ = Engine::InputSystem::AddDevice<Engine::Touchscreen>(Engine::Touchscreen::LayoutName);
        // In simulated seconds: 10 minutes give 600. The limit is compared between actions, so the
        // last action is played out and the total can end slightly above it.
        const float limit = options_.minutes * 60;
        while (simulated_ < limit && !hung_) {
            // A quit request does not end the run. It is looked at between actions, and the game
            // then begins again from its start scene.
            if (Engine::Window::QuitRequested() && !Restart())
                return false;
            Act();
        }
        // The keys go up first, so that the 120 frames after it let the game settle without input
        // before the progress is compared. After a hang Step does nothing, and these frames are
        // skipped.
        ReleaseAll();
        Step(120);
        const bool kept = ProgressKept();
        std::printf(
            "{\"simulated_minutes\": %.1f, \"actions\": %d, \"windows_seen\": %zu, \"windows\": [%s], "
            "\"races_started\": %d, \"races_finished_by_autopilot\": %d, \"restarts\": %d, \"unplugged\": "
            "%d, "
            "\"hung\": %s, \"progress_kept\": %s, \"money\": %d, \"log_errors\": %d}\n",
            simulated_ / 60, actions_, windows_.size(), WindowList().c_str(), racesStarted_, autopiloted_,
            restarts_, unplugged_, hung_ ? "true" : "false", kept ? "true" : "false",
            Tarvik::InstanceSDK::Money, session_.LogErrors());
        std::fflush(stdout);
        // The number of logged errors is printed for the reader but does not make the run fail.
        return !hung_ && kept;
    }

private:
    // Every wait in this class goes through here, so no frame escapes the clock, the hang check or
    // Observe. Once hung_ is set the call returns at once, which lets an action that is under way
    // unwind without running further frames.
    void Step(int frames = 1) {
        for (int i = 0; i < frames && !hung_; ++i) {
            const auto start = std::chrono::steady_clock::now();
            session_.Step();
            simulated_ += Engine::Time::FixedDeltaTime();
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Measured after the frame has ended, and against the wall clock: simulated time moves
            // by the same fixed step however long the frame took.
            if (wall > kHangSeconds) {
                std::fprintf(stderr, "velmora-playtest: monkey: one frame took %.0f s (window %s)\n", wall,
                             TopWindowClass().c_str());
                hung_ = true;
            }
            Observe();
        }
    }

    // Both ends are included, so an index into a list runs to its size minus one. from must not
    // exceed to, which is why the callers turn away empty lists before they ask for an index.
    int Range(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random_); }
    // Uniform draws from 0 up to 1, so Chance(0.6f) holds for about six calls in ten.
    bool Chance(float p) { return Uniform(0, 1) < p; }

    void Observe() {
        const std::string window = TopWindowClass();
        if (!window.empty())
            windows_.insert(window);
        Tarvik::GameController* game = Tarvik::GameController::Instance();
        // The controller's address stands for the race. It counts only once player 1's car is
        // there, so a controller still without its car is not yet taken for a race.
        const void* race = game && game->Player1Car.Get() ? static_cast<const void*>(game) : nullptr;
        if (race && race != lastRace_) {
            ++racesStarted_;
            // Reset for each new race, so that Act's limit of 400 applies to the race and not to
            // the whole run. The coin is tossed before the computer driver is seated, and a race
            // is counted as autopiloted only if the seating worked.
            raceActions_ = 0;
            // Some races run to their results, so that the results and rewards are exercised too.
            if (Chance(0.5f) && SeatComputerDriver())
                ++autopiloted_;
        }
        // Stored also when there is no race. Going back to the menus clears it, so the next race
        // is counted even if its controller lies at the same address.
        lastRace_ = race;
    }

    bool InRace() const {
        Tarvik::GameController* game = Tarvik::GameController::Instance();
        return game && game->Player1Car.Get();
    }

    // An unknown key name returns before any frame has passed. Otherwise the key is down for the
    // given frames and gets one more for its release, so Press("enter", 1) takes two frames.
    void Press(const char* name, int frames) {
        Engine::InputControl* key = session_.Keyboard().Control(name);
        if (!key)
            return;
        Engine::InputSystem::QueueValue(*key, 1.0f);
        Step(frames);
        Engine::InputSystem::QueueValue(*key, 0.0f);
        Step();
    }

    // Of 100 rolls outside a race, 45 press a key, 20 click a label, 15 use a pad, 8 wait, 6
    // touch, 3 plug or unplug a pad and 3 click at a random point.
    void Act() {
        ++actions_;
        const int roll = Range(0, 99);
        // The order of the tests matters: the counter moves only in a race, and for each action
        // there, whether it drives or not. Up to the 399th action, rolls 0 to 69 drive and the
        // rest fall through to the pad, waiting, touch and other inputs below. From the 400th on
        // all rolls fall through, so that the race can also be left through its menus.
        if (InRace() && ++raceActions_ < 400 && roll < 70) {
            Drive();
            return;
        }
        if (roll < 45) {
            // The two lists differ in length and so in type; taking pointers gives both sides of
            // the choice one type, with the matching length picked on the next line.
            const auto& keys = InRace() ? kRaceKeys.data() : kMenuKeys.data();
            const std::size_t count = InRace() ? kRaceKeys.size() : kMenuKeys.size();
            Press(keys[static_cast<std::size_t>(Range(0, static_cast<int>(count) - 1))], Range(1, 6));
        } else if (roll < 65) {
            ClickSomething();
        } else if (roll < 80) {
            PadEvent();
        } else if (roll < 88) {
            Step(Range(10, 200));  // looking at the screen
        } else if (roll < 94) {
            if (touch_)
                Touch();
            else
                Press("enter", 1);
        } else if (roll < 97) {
            Unplug();
        } else {
            MouseClickAnywhere();
        }
    }

    // Throttle held with some steering, braking and the odd hand-brake pull.
    void Drive() {
        Engine::Keyboard& keys = session_.Keyboard();
        // The pedal is w in about 85 calls of 100 and s in the others; a or d joins it in about 40
        // of 100. Both keys are held for the same 10 to 150 frames.
        const char* pedal = Chance(0.85f) ? "w" : "s";
        const char* steer = Chance(0.4f) ? (Chance(0.5f) ? "a" : "d") : nullptr;
        Engine::InputControl* p = keys.Control(pedal);
        Engine::InputControl* s = steer ? keys.Control(steer) : nullptr;
        if (p)
            Engine::InputSystem::QueueValue(*p, 1.0f);
        if (s)
            Engine::InputSystem::QueueValue(*s, 1.0f);
        Step(Range(10, 150));
        if (p)
            Engine::InputSystem::QueueValue(*p, 0.0f);
        if (s)
            Engine::InputSystem::QueueValue(*s, 0.0f);
        Step();
    }

    void ClickSomething() {
        // The label is looked up again by its text to get its position. If there is no text, or
        // the label is not found, nothing is clicked and no frame passes.
        const std::vector<std::string> texts = VisibleTexts();
        Engine::Vector2 at;
        if (texts.empty() ||
            !FindVisibleLabel(texts[static_cast<std::size_t>(Range(0, static_cast<int>(texts.size()) - 1))],
                              at))
            return;
        Click(at);
    }

    void MouseClickAnywhere() {
        Click({Uniform(0, static_cast<float>(session_.Options().width)),
               Uniform(0, static_cast<float>(session_.Options().height))});
    }

    void Click(Engine::Vector2 at) {
        if (!mouse_)
            return;
        // The pointer arrives one frame before the button goes down, and the release has a frame
        // of its own, so the game sees a move, a press and a release in turn.
        Engine::InputSystem::QueueValue(mouse_->Position(), Engine::InputValue(at));
        Step();
        Engine::InputSystem::QueueValue(mouse_->LeftButton(), 1.0f);
        Step();
        Engine::InputSystem::QueueValue(mouse_->LeftButton(), 0.0f);
        Step();
    }

    void Touch() {
        const std::vector<std::string> texts = VisibleTexts();
        Engine::Vector2 at{Uniform(0, static_cast<float>(session_.Options().width)),
                           Uniform(0, static_cast<float>(session_.Options().height))};
        if (!texts.empty() && Chance(0.6f))
            FindVisibleLabel(texts[static_cast<std::size_t>(Range(0, static_cast<int>(texts.size()) - 1))],
                             at);
        // Start and end must name the same finger, or the touch would never be lifted. The point
        // does not move either, which makes this a tap or a long press, not a swipe.
        const int finger = Range(1, 3);
        touch_->QueueTouch(finger, Engine::TouchPhase::Began, at, {});
        Step(Range(1, 60));
        touch_->QueueTouch(finger, Engine::TouchPhase::Ended, at, {});
        Step();
    }

    void PadEvent() {
        // Unplug may have taken the last pad, and an index cannot be drawn from an empty list.
        if (pads_.empty())
            return;
        Engine::Gamepad* pad = pads_[static_cast<std::size_t>(Range(0, static_cast<int>(pads_.size()) - 1))];
        if (!pad)
            return;
        if (Chance(0.6f)) {
            Engine::InputControl* c =
                pad->Control(kPadButtons[static_cast<std::size_t>(Range(0, kPadButtons.size() - 1))]);
            if (!c)
                return;
            Engine::InputSystem::QueueValue(*c, 1.0f);
            Step(Range(1, 8));
            Engine::InputSystem::QueueValue(*c, 0.0f);
            Step();
        } else {
            Engine::InputControl* c =
                pad->Control(kPadAxes[static_cast<std::size_t>(Range(0, kPadAxes.size() - 1))]);
            if (!c)
                return;
            Engine::InputSystem::QueueValue(*c, Uniform(-1, 1));
            Step(Range(5, 100));
            Engine::InputSystem::QueueValue(*c, 0.0f);
            Step();
        }
    }

    // Pulls a pad out, possibly with a button held, or plugs one in.
    void Unplug() {
        // With no pad left this goes on to plug one in. With one or two, 60 calls in 100 remove a
        // pad and the others add one. With three, a call that does not remove does nothing.
        if (!pads_.empty() && Chance(0.6f)) {
            const std::size_t i = static_cast<std::size_t>(Range(0, static_cast<int>(pads_.size()) - 1));
            if (Engine::Gamepad* pad = pads_[i]) {
                if (Engine::InputControl* c = pad->Control(kPadButtons[0]); c && Chance(0.5f)) {
                    // No release is queued: the pad leaves with its button down, which is the case
                    // being tried. The frame that follows lets the game see the press first.
                    Engine::InputSystem::QueueValue(*c, 1.0f);
                    Step();
                }
                Engine::InputSystem::RemoveDevice(*pad);
                ++unplugged_;
            }
            // The entry goes together with the device, so that PadEvent cannot pick a pad that was
            // removed.
            pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
            Step();
        } else if (pads_.size() < 3) {
            pads_.push_back(Engine::InputSystem::AddDevice<Engine::Gamepad>(Engine::Gamepad::LayoutName));
            Step();
        }
    }

    void ReleaseAll() {
        for (const char* name : {"w", "s", "a", "d", "space", "enter", "escape"})
            if (Engine::InputControl* key = session_.Keyboard().Control(name))
                Engine::InputSystem::QueueValue(*key, 0.0f);
        Step();
    }

    // The player chose to quit: a new start of the game on the same data folder.
    bool Restart() {
        ++restarts_;
        // Cleared before the reload; otherwise the loop in Run would find the same request again
        // and restart after every action.
        Engine::Window::ClearQuitRequest();
        std::string error;
        if (!LoadStartScene(session_, error)) {
            std::fprintf(stderr, "velmora-playtest: monkey: no start after quitting: %s\n", error.c_str());
            return false;
        }
        return true;
    }

    // Once every save has landed, the progress file reads back as the record the game holds.
    bool ProgressKept() {
        // Gives saves still under way up to 600 frames to finish; reading earlier could compare
        // the game with an older file.
        for (int i = 0; i < 600 && Tarvik::SaveLoadProgressToFile::PendingSaves() > 0; ++i)
            Step();
        if (!Tarvik::SaveLoadProgressToFile::HasSave())
            return true;  // nothing was ever saved: nothing can be lost
        std::optional<Tarvik::PlayerProgress> loaded;
        Tarvik::SaveLoadProgressToFile::Load(
            [&](Tarvik::PlayerProgress record) { loaded = std::move(record); });
        // The record arrives through the callback, possibly some frames later. The optional tells
        // "not yet arrived" apart from an arrived record, whose validity is checked next.
        for (int i = 0; i < 600 && !loaded; ++i)
            Step();
        if (!loaded || !loaded->IsValid()) {
            std::fprintf(stderr, "velmora-playtest: monkey: the saved progress does not read back\n");
            return false;
        }
        const Tarvik::PlayerProgress& held = Tarvik::InstanceSDK::Progress;
        // Money, purchases and track records are what is compared; a difference in another field
        // does not fail the run.
        if (loaded->CryptoMoney != held.CryptoMoney ||
            loaded->CryptoPurchasedItems != held.CryptoPurchasedItems ||
            loaded->CryptoTracksRecords != held.CryptoTracksRecords) {
            std::fprintf(stderr, "velmora-playtest: monkey: the saved progress differs from the game's\n");
            return false;
        }
        return true;
    }

    // The set has already sorted the names and dropped repeats. Two windows A and B give "A", "B",
    // and none gives an empty text, which leaves [] in the result line.
    std::string WindowList() const {
        std::string out;
        for (const std::string& w : windows_)
            out += (out.empty() ? "\"" : ", \"") + w + "\"";
        return out;
    }

    Session& session_;
    MonkeyOptions options_;
    std::mt19937 random_;
    // Pads plugged in at present, at most three. An entry can be null, so users test it before
    // use.
    std::vector<Engine::Gamepad*> pads_;
    Engine::Mouse* mouse_ = nullptr;
    Engine::Touchscreen* touch_ = nullptr;
    std::set<std::string> windows_;
    // Kept for comparison only and not dereferenced, since the controller it points to may be gone
    // by then.
    const void* lastRace_ = nullptr;
    float simulated_ = 0;
    int actions_ = 0;
    int raceActions_ = 0;
    int racesStarted_ = 0;
    int autopiloted_ = 0;
    int restarts_ = 0;
    int unplugged_ = 0;
    // Never cleared once set: it stops Step, ends the loop in Run and makes the result false.
    bool hung_ = false;
};

}  // namespace

bool RunMonkey(Session& session, const MonkeyOptions& options) {
    Monkey monkey(session, options);
    return monkey.Run();
}

}  // namespace Playtest
