// The scripted play: one step a line, from the start scene, through virtual devices only.

#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/progress/InstanceSDK.h"
#include "tools/playtest/Drives.h"
#include "tools/playtest/ScriptRunner.h"
#include "tools/playtest/ScriptState.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace Playtest {

namespace {

// `until` gives up after this much simulated time.
constexpr float kUntilLimitSeconds = 600;

// Strips the carriage return too, so a script with CRLF line ends reads the same as one with LF.
// Text made only of these characters gives an empty string; spaces inside the text are kept.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    // Both ends are inclusive, hence the + 1: for "  a b " first is 2 and last is 4, so three
    // characters, "a b", are copied.
    return text.substr(first, last - first + 1);
}

}  // namespace

// Holds what has to outlive one line: the devices added so far and the last point of each finger.
// The device steps share one pattern, queue a value and then call session_.Step(), so that two
// changes of one control fall into different steps.
class ScriptRunner {
public:
    // Only a reference is kept, so the session must outlive the runner.
    explicit ScriptRunner(Session& session) : session_(session) {}

    // One line; false with `error` when the step is malformed or fails.
    bool Run(const std::string& line, std::string& error) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        // The remainder still begins with the blank after the command, hence the Trim. "touch
        // finger 2 Start down" gives the command "touch" and the rest "finger 2 Start down".
        std::string rest;
        std::getline(in, rest);
        rest = Trim(rest);
        if (command == "key" || command == "hold" || command == "release")
            return KeyStep(command, rest, error);
        if (command == "pad")
            return PadStep(rest, error);
        if (command == "touch")
            return TouchStep(rest, error);
        if (command == "tap")
            return TapStep(rest, error);
        if (command == "click")
            return ClickStep(rest, error);
        if (command == "point")
            return PointStep(rest, error);
        if (command == "wait")
            return WaitStep(rest, error);
        if (command == "until")
            return UntilStep(rest, error);
        if (command == "autopilot")
            return Autopilot(error);
        if (command == "shot")
            return session_.Shot(rest, error);
        if (command == "draw") {
            // draw off: the frames until `draw on` are not drawn (a `shot` still is), for pictures of a
            // long run.
            if (rest != "on" && rest != "off") {
                error = "draw on|off";
                return false;
            }
            Engine::Graphics::SetDrawEachFrame(rest == "on");
            return true;
        }
        if (command == "state") {
            std::printf("%s\n", StateJson().c_str());
            // A piped stdout is block buffered, so without the flush a reader at the other end
            // would not get the state until much later.
            std::fflush(stdout);
            return true;
        }
        if (command == "look") {
            std::printf("%s\n", LookJson().c_str());
            std::fflush(stdout);
            return true;
        }
        // An empty line also ends here, as unknown step ''. Script() filters out blank lines and
        // '#' comments before calling, while ScriptSteps::Run passes its line on as it is.
        error = fmt::format("unknown step '{0}'", command);
        return false;
    }

private:
    // "hold" presses and leaves the key down, "release" lets it up, and "key" does both. So "hold
    // w", "wait 2", "release w" keeps w pressed across the wait.
    bool KeyStep(const std::string& command, const std::string& name, std::string& error) {
        Engine::InputControl* key = session_.Keyboard().Control(name);
        if (!key || name.empty()) {
            error = fmt::format("no key '{0}' (names as in a binding path: enter, escape, w, upArrow)", name);
            return false;
        }
        if (command == "release") {
            Engine::InputSystem::QueueValue(*key, 0.0f);
            session_.Step();
            return true;
        }
        Engine::InputSystem::QueueValue(*key, 1.0f);
        session_.Step();
        // The press has had its own step by now. Queued together with it, the release would leave
        // no step in which the key is down.
        if (command == "key") {
            Engine::InputSystem::QueueValue(*key, 0.0f);
            session_.Step();
        }
        return true;
    }

    // pad N CONTROL VALUE, or pad N as dualshock|xinput|generic: connects pad N (and those before it)
    // as that kind of pad; pads connected by their first use are generic.
    bool PadStep(const std::string& rest, std::string& error) {
        std::istringstream in(rest);
        int index = -1;
        std::string control;
        // The upper limit also bounds how many pads one line can add, since every missing pad up
        // to the index is created.
        if (!(in >> index >> control) || index < 0 || index > 7) {
            error = "pad N CONTROL VALUE: N is 0..7, VALUE a number";
            return false;
        }
        if (control == "as") {
            std::string kind;
            in >> kind;
            // An unknown kind leaves the view empty, which the check below turns into the usage
            // error. A pad that already exists gets the same error, because the layout is given
            // when the device is added.
            const std::string_view layout = kind == "dualshock" ? Engine::Gamepad::DualShockLayoutName
                                            : kind == "xinput"  ? Engine::Gamepad::XInputLayoutName
                                            : kind == "generic" ? Engine::Gamepad::LayoutName
                                                                : std::string_view();
            if (layout.empty() || static_cast<int>(pads_.size()) > index) {
                error = "pad N as dualshock|xinput|generic: before pad N is first used";
                return false;
            }
            // Fills the gap with generic pads and gives the asked kind to the last one. With no
            // pads yet, "pad 2 as xinput" adds generic pads 0 and 1, then pad 2 as xinput.
            while (static_cast<int>(pads_.size()) <= index)
                pads_.push_back(Engine::InputSystem::AddDevice<Engine::Gamepad>(
                    static_cast<int>(pads_.size()) == index ? layout : Engine::Gamepad::LayoutName));
            session_.Step();
            return true;
        }
        float value = 0;
        // Read before any pad is added, so a line with a bad VALUE connects nothing.
        if (!(in >> value)) {
            error = "pad N CONTROL VALUE: N is 0..7, VALUE a number";
            return false;
        }
        while (static_cast<int>(pads_.size()) <= index)
            pads_.push_back(Engine::InputSystem::AddDevice<Engine::Gamepad>(Engine::Gamepad::LayoutName));
        Engine::Gamepad* pad = pads_[static_cast<std::size_t>(index)];
        Engine::InputControl* c = pad ? pad->Control(control) : nullptr;
        if (!c) {
            error = fmt::format("no pad control '{0}' (buttonSouth, dpad/up, leftStick/x, ...)", control);
            return false;
        }
        Engine::InputSystem::QueueValue(*c, value);
        session_.Step();
        return true;
    }

    // Adds the touch screen on the first touch, so a script without touches runs without one. A
    // null result is not remembered as a device: the next call tries again, and the caller has to
    // check.
    Engine::Touchscreen* Screen() {
        if (!touch_)
            touch_ = Engine::InputSystem::AddDevice<Engine::Touchscreen>(Engine::Touchscreen::LayoutName);
        return touch_;
    }

    // touch [finger N] X Y|by DX DY|TARGET down|move|up: finger N (1 when not given) at a screen point,
    // moved by an offset from where it last was, or on the middle of a visible label with the text TARGET
    // ("TEXT@N": the Nth one) or else of the active object named TARGET.
    bool TouchStep(const std::string& rest, std::string& error) {
        const std::string usage = "touch [finger N] X Y|by DX DY|TARGET down|move|up";
        std::string line = rest;
        int finger = 1;
        if (line.rfind("finger ", 0) == 0) {
            std::istringstream in(line.substr(7));
            // The range keeps the finger a valid index into lastTouch_, which has ten slots with
            // slot 0 left unused.
            if (!(in >> finger) || finger < 1 || finger > 9) {
                error = usage + ": N is 1..9";
                return false;
            }
            std::string remaining;
            std::getline(in, remaining);
            line = Trim(remaining);
        }
        // The phase is taken from the end, so TARGET may contain spaces: "Start race down" splits
        // into "Start race" and "down". A single word leaves both parts empty and gives the usage
        // error.
        const auto split = line.find_last_of(" \t");
        const std::string phase = split == std::string::npos ? std::string() : line.substr(split + 1);
        const std::string where = split == std::string::npos ? std::string() : Trim(line.substr(0, split));
        if (where.empty() || (phase != "down" && phase != "move" && phase != "up")) {
            error = usage;
            return false;
        }
        // A reference, so the assignment below updates the finger's stored point. A finger that
        // was not used before starts from 0, 0, and a "by" offset counts from there.
        Engine::Vector2& last = lastTouch_[static_cast<std::size_t>(finger)];
        Engine::Vector2 at;
        std::istringstream numbers(where);
        std::string by;
        float x = 0;
        float y = 0;
        // The eof() test demands that nothing follows the second number, and any other text falls
        // through to the next form. From 100, 200 the target "by 10 0" gives 110, 200.
        if (where.rfind("by ", 0) == 0 && (numbers >> by >> x >> y) && numbers.eof()) {
            at = last + Engine::Vector2{x, y};
        } else if (std::istringstream plain(where); (plain >> x >> y) && plain.eof()) {
            // Two bare numbers count as a point before labels are searched. A label that reads "3
            // 5" is reached as "3 5@1", because the "@" stops the number before the end of the
            // text.
            at = {x, y};
        } else if (!FindVisibleLabel(where, at) && !FindActiveObject(where, at)) {
            error = fmt::format(
                "touch {0}: no visible label with this text and no active object of this name", where);
            return false;
        }
        // Asked for only after the target was found, so a failed lookup does not add a device.
        Engine::Touchscreen* screen = Screen();
        if (!screen) {
            error = "no touch screen";
            return false;
        }
        // Has to be computed before `last` is overwritten, or a move would report no distance. A
        // move from 100, 200 to 110, 200 carries 10, 0; down and up carry zero.
        const Engine::Vector2 delta = phase == "move" ? at - last : Engine::Vector2{};
        last = at;
        // The phase was checked above, so the final branch can only be "up".
        const Engine::TouchPhase p = phase == "down"   ? Engine::TouchPhase::Began
                                     : phase == "move" ? Engine::TouchPhase::Moved
                                                       : Engine::TouchPhase::Ended;
        screen->QueueTouch(finger, p, at, delta);
        session_.Step();
        return true;
    }

    // A tap: down and up on TARGET (as for touch) in successive frames.
    bool TapStep(const std::string& rest, std::string& error) {
        // TARGET is looked up again for the up, so it must still be found after the step that the
        // down made. A failed down sends no up.
        return TouchStep(rest + " down", error) && TouchStep(rest + " up", error);
    }

    Engine::Mouse* Pointer() {
        if (!mouse_)
            mouse_ = Engine::InputSystem::AddDevice<Engine::Mouse>(Engine::Mouse::LayoutName);
        return mouse_;
    }

    // A screen point "X Y", else the middle of the visible label showing `where`.
    static bool PointerTarget(const std::string& where, Engine::Vector2& at) {
        // Uses the same whole-text rule as TouchStep, but knows no "by" offsets and no object
        // names.
        std::istringstream numbers(where);
        float x = 0;
        float y = 0;
        if ((numbers >> x >> y) && numbers.eof()) {
            at = {x, y};
            return true;
        }
        return FindVisibleLabel(where, at);
    }

    // Moves the mouse onto a screen point or a visible label without pressing a button: what the pointer
    // is over.
    bool PointStep(const std::string& text, std::string& error) {
        Engine::Vector2 at;
        if (!PointerTarget(text, at)) {
            error = fmt::format("point {0}: no visible label with this text", text);
            return false;
        }
        Engine::Mouse* mouse = Pointer();
        if (!mouse) {
            error = "no mouse";
            return false;
        }
        Engine::InputSystem::QueueValue(mouse->Position(), Engine::InputValue(at));
        session_.Step();
        return true;
    }

    // Moves the mouse onto a screen point or a visible label and clicks it.
    bool ClickStep(const std::string& text, std::string& error) {
        // The move gets a step of its own, so the pointer is already over the target when the
        // button goes down.
        if (!PointStep(text, error)) {
            // Turns "point Start: no visible label..." into "click Start: ...". The "no mouse"
            // error lacks the prefix and stays as it is.
            if (error.starts_with("point "))
                error.replace(0, 5, "click");
            return false;
        }
        // PointStep succeeded, so the mouse exists and needs no null test here.
        Engine::Mouse* mouse = Pointer();
        Engine::InputSystem::QueueValue(mouse->LeftButton(), 1.0f);
        session_.Step();
        Engine::InputSystem::QueueValue(mouse->LeftButton(), 0.0f);
        session_.Step();
        return true;
    }

    bool WaitStep(const std::string& rest, std::string& error) {
        char* end = nullptr;
        const float seconds = std::strtof(rest.c_str(), &end);
        // The number has to fill the whole text, so "2.5s" is refused. The negated comparison
        // refuses NaN along with negative values; 0 passes.
        if (rest.empty() || *end != '\0' || !(seconds >= 0)) {
            error = "wait SECONDS";
            return false;
        }
        session_.StepSeconds(seconds);
        return true;
    }

    bool UntilStep(const std::string& rest, std::string& error) {
        std::istringstream in(rest);
        std::string what;
        std::string name;
        if (!(in >> what >> name) || what != "window") {
            error = "until window CLASS";
            return false;
        }
        float waited = 0;
        // Tested before the first step, so a window that is already on top ends the step without
        // advancing the game.
        while (TopWindowClass() != name) {
            if (waited >= kUntilLimitSeconds) {
                error = fmt::format("until window {0}: not reached in {1} simulated seconds (top: {2})", name,
                                    kUntilLimitSeconds, TopWindowClass());
                return false;
            }
            session_.Step();
            // Counts simulated time, not wall time. If the fixed delta were 0.02, the limit would
            // come after about 30000 steps.
            waited += Engine::Time::FixedDeltaTime();
        }
        return true;
    }

    // The order matters: StrengthenSeatedDriver only adjusts driver components it finds on the
    // car, so the driver has to be seated first.
    bool Autopilot(std::string& error) {
        if (!SeatComputerDriver()) {
            error = "autopilot: no race with a player's car";
            return false;
        }
        session_.Step();
        StrengthenSeatedDriver();
        return true;
    }

    Session& session_;
    // The position is the pad number. Pads are only appended, so a number keeps meaning the same
    // device for the whole script.
    std::vector<Engine::Gamepad*> pads_;
    Engine::Touchscreen* touch_ = nullptr;
    Engine::Mouse* mouse_ = nullptr;
    // Indexed by finger number, 1 to 9. It is kept after an "up" too, so a later "by" continues
    // from where the finger was lifted.
    std::array<Engine::Vector2, 10> lastTouch_{};
};

ScriptSteps::ScriptSteps(Session& session) : runner_(std::make_unique<ScriptRunner>(session)) {}

// Defined here because the header only forward declares ScriptRunner, and unique_ptr needs the
// complete type to delete it.
ScriptSteps::~ScriptSteps() = default;

bool ScriptSteps::Run(const std::string& line, std::string& error) {
    return runner_->Run(line, error);
}

// Runs a whole script and stops at the first step that fails. The file name "-" reads the steps
// from standard input.
bool Script(Session& session, const std::string& file, bool rich) {
    // Declared outside the branch because `in` may point to it until the last line is read.
    std::ifstream opened;
    std::istream* in = &std::cin;
    if (file != "-") {
        opened.open(file);
        if (!opened) {
            std::fprintf(stderr, "velmora-playtest: script %s: cannot be read\n", file.c_str());
            return false;
        }
        in = &opened;
    }
    std::string error;
    if (!LoadStartScene(session, error)) {
        std::fprintf(stderr, "velmora-playtest: %s\n", error.c_str());
        return false;
    }
    if (rich) {
        // Comes after the start scene has loaded and before the first step, and the save then
        // includes the added money.
        Tarvik::InstanceSDK::TryAddMoney(kRichMoney);
        Tarvik::InstanceSDK::SaveProgress();
    }
    ScriptRunner runner(session);
    std::string line;
    int number = 0;
    while (std::getline(*in, line)) {
        // Blank and comment lines are counted as well, so the number in an error matches the
        // script file.
        ++number;
        // A '#' starts a comment anywhere in the line, so a label containing one cannot be named
        // in full. Without a '#', find returns npos and substr keeps the whole line.
        const std::string step = Trim(line.substr(0, line.find('#')));
        if (step.empty())
            continue;
        if (!runner.Run(step, error)) {
            std::fprintf(stderr, "velmora-playtest: %s line %d: %s\n", file.c_str(), number, error.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace Playtest
