/*
 * Routes the game's wheel calls to one replaceable set of plug-in entry points. The static
 * wrappers keep the switch-on state and pass calls to the set WheelPlugins::Current() returns: the
 * input back end's, which turns plug-in units into effect values, or another such as the recorder,
 * which turns calls into text. On the back end's set InitDirectInput has to succeed before force
 * calls have an effect, since they test open_. The wrappers' flags are static and describe the set
 * in use, so WheelPlugins::Use clears them when it swaps the set.
 */
#include "game/input/WheelPlugins.h"

#include "engine/input/InputBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tarvik {

namespace {

// Empty until the first Current() or Use(), and empty again after Use(nullptr). As a
// function-local static it is built on first call, so it does not depend on the order of static
// initialisation.
std::unique_ptr<WheelPlugins>& Installed() {
    static std::unique_ptr<WheelPlugins> plugins;
    return plugins;
}

Engine::InputBackend* Backend() {
    return Engine::InputSystem::Backend();
}

// The plug-in's units to the back end's: +-10000 is full strength.
float Share(int value) {
    // The cast comes before the division to keep the fraction: 2500 gives 0.25, where integer
    // division would give 0. Values past full strength are cut off, so 15000 gives 1.
    return std::clamp(static_cast<float>(value) / 10000.0f, -1.0f, 1.0f);
}

}  // namespace

WheelPlugins& WheelPlugins::Current() {
    std::unique_ptr<WheelPlugins>& plugins = Installed();
    // Also runs after Use(nullptr); the new back-end set starts closed and needs its own
    // InitDirectInput.
    if (!plugins)
        plugins = std::make_unique<BackendWheelPlugins>();
    return *plugins;
}

void WheelPlugins::Use(std::unique_ptr<WheelPlugins> plugins) {
    // Destroys the previous set, so a reference kept from an earlier Current() must not be used
    // after this.
    Installed() = std::move(plugins);
    // Left at true, these flags would make the wrappers skip InitDevices and InitDirectInput on
    // the new set.
    FanatecWrapper::Inited = false;
    ForceFeedbackWrapper::enabled_ = false;
    ForceFeedbackWrapper::periodic_ = false;
}

// ---- on the input back end

int BackendWheelPlugins::GetForegroundWindow() {
    return 0;  // the back end finds the wheel without a window
}

void BackendWheelPlugins::InitDirectInput(int) {
    Engine::InputBackend* backend = Backend();
    // The window handle is not used. With no back end, or when opening fails, open_ is false and
    // the force methods below do nothing or return false.
    open_ = backend && backend->OpenForceFeedback();
}

void BackendWheelPlugins::Aquire() {}

// Changes only the level; the effect is set playing by StartConstantEffects.
void BackendWheelPlugins::SetConstantForce(int force) {
    if (open_)
        Backend()->UpdateForceEffect(Engine::ForceEffect::Constant, {.level = Share(force)});
}

void BackendWheelPlugins::SetPeriodicEffect(int magnitude, float period, int phase, int offset) {
    if (!open_)
        return;
    // The plug-in's period is in milliseconds and its phase in hundredths of a degree.
    Engine::ForceEffectValues v;
    v.level = Share(magnitude);
    v.period = period * 0.001f;
    // A full turn is 36000, so 9000 becomes 0.25 of a cycle. The value is neither clamped nor
    // wrapped: 45000 becomes 1.25.
    v.phase = static_cast<float>(phase) / 36000.0f;
    v.offset = Share(offset);
    Backend()->UpdateForceEffect(Engine::ForceEffect::Periodic, v);
}

void BackendWheelPlugins::SetConditionFrictionForce(int coefficient) {
    if (!open_)
        return;
    // The sign is dropped, so -3000 and 3000 both give 0.3. Unlike the constant force, friction is
    // also started here, after its level has been sent.
    Backend()->UpdateForceEffect(Engine::ForceEffect::Friction, {.level = Share(std::abs(coefficient))});
    Backend()->PlayForceEffect(Engine::ForceEffect::Friction, true);
}

// Friction starts and stops together with the constant force, while the spring and periodic
// effects are left alone.
bool BackendWheelPlugins::StartConstantEffects() {
    if (!open_)
        return false;
    Backend()->PlayForceEffect(Engine::ForceEffect::Constant, true);
    Backend()->PlayForceEffect(Engine::ForceEffect::Friction, true);
    return true;
}

bool BackendWheelPlugins::StopConstantEffects() {
    if (!open_)
        return false;
    Backend()->PlayForceEffect(Engine::ForceEffect::Constant, false);
    Backend()->PlayForceEffect(Engine::ForceEffect::Friction, false);
    return true;
}

bool BackendWheelPlugins::StartPeriodicEffect() {
    if (!open_)
        return false;
    Backend()->PlayForceEffect(Engine::ForceEffect::Periodic, true);
    return true;
}

bool BackendWheelPlugins::StopPeriodicEffect() {
    if (!open_)
        return false;
    Backend()->PlayForceEffect(Engine::ForceEffect::Periodic, false);
    return true;
}

// The offset keeps its sign because it tells the side, while coefficient and dead band count by
// size: offset -2500 gives -0.25 and dead band -500 gives 0.05. Saturation is already a fraction
// and is only clamped to 0..1.
void BackendWheelPlugins::SetConditionSpringForce(int offset, int coefficient, float saturation,
                                                  int deadBand) {
    if (!open_)
        return;
    Engine::ForceEffectValues v;
    v.level = Share(std::abs(coefficient));
    v.offset = Share(offset);
    v.saturation = std::clamp(saturation, 0.0f, 1.0f);
    v.deadBand = Share(std::abs(deadBand));
    Backend()->UpdateForceEffect(Engine::ForceEffect::Spring, v);
    Backend()->PlayForceEffect(Engine::ForceEffect::Spring, true);
}

// The result says only whether force feedback is open, not what the back end did with the request.
bool BackendWheelPlugins::SetAutoCenter(bool autoCentre) {
    if (!open_)
        return false;
    Backend()->SetAutoCentre(autoCentre);
    return true;
}

void BackendWheelPlugins::FreeDirectInput() {
    // Closes only what was opened, so a repeated call does nothing. Clearing open_ afterwards
    // silences the force methods until the next InitDirectInput.
    if (open_)
        Backend()->CloseForceFeedback();
    open_ = false;
}

// ---- recording

std::vector<std::string> RecordingWheelPlugins::CallsOf(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& call : Calls) {
        // Including the bracket makes the whole name match: for "SetChar" the first eight
        // characters must be "SetChar(", and "Set" finds no setter.
        if (call.compare(0, name.size() + 1, name + "(") == 0)
            out.push_back(call);
    }
    return out;
}

void RecordingWheelPlugins::InitDevices() {
    Calls.emplace_back("InitDevices()");
}
void RecordingWheelPlugins::SetSpeed(int speed) {
    Calls.push_back(fmt::format("SetSpeed({0})", speed));
}
void RecordingWheelPlugins::SetChar(int position, char character) {
    Calls.push_back(fmt::format("SetChar({0},{1})", position, character));
}
void RecordingWheelPlugins::SetLedRevs(float revs) {
    // Three fixed decimals give texts that compare exactly: 0.5 is recorded as "0.500".
    Calls.push_back(fmt::format("SetLedRevs({0:.3f})", revs));
}
void RecordingWheelPlugins::OffDevices() {
    Calls.emplace_back("OffDevices()");
}
void RecordingWheelPlugins::ResetDevices() {
    Calls.emplace_back("ResetDevices()");
}
int RecordingWheelPlugins::GetForegroundWindow() {
    Calls.emplace_back("GetForegroundWindow()");
    // A fixed value, so "InitDirectInput(4242)" among the calls shows that the handle was handed
    // on.
    return 4242;
}
void RecordingWheelPlugins::InitDirectInput(int windowHandle) {
    Calls.push_back(fmt::format("InitDirectInput({0})", windowHandle));
}
void RecordingWheelPlugins::Aquire() {
    Calls.emplace_back("Aquire()");
}
void RecordingWheelPlugins::SetConstantForce(int force) {
    Calls.push_back(fmt::format("SetConstantForce({0})", force));
}
void RecordingWheelPlugins::SetPeriodicEffect(int magnitude, float period, int phase, int offset) {
    // The g format drops trailing zeros, so a period of 20.0 is recorded as "20".
    Calls.push_back(fmt::format("SetPeriodicEffect({0},{1:g},{2},{3})", magnitude, period, phase, offset));
}
void RecordingWheelPlugins::SetConditionFrictionForce(int coefficient) {
    Calls.push_back(fmt::format("SetConditionFrictionForce({0})", coefficient));
}
// Reports success whatever was called before; the recorder keeps no open or playing state.
bool RecordingWheelPlugins::StartConstantEffects() {
    Calls.emplace_back("StartConstantEffects()");
    return true;
}
bool RecordingWheelPlugins::StopConstantEffects() {
    Calls.emplace_back("StopConstantEffects()");
    return true;
}
bool RecordingWheelPlugins::StartPeriodicEffect() {
    Calls.emplace_back("StartPeriodicEffect()");
    return true;
}
bool RecordingWheelPlugins::StopPeriodicEffect() {
    Calls.emplace_back("StopPeriodicEffect()");
    return true;
}
void RecordingWheelPlugins::SetConditionSpringForce(int offset, int coefficient, float saturation,
                                                    int deadBand) {
    Calls.push_back(
        fmt::format("SetConditionSpringForce({0},{1},{2:g},{3})", offset, coefficient, saturation, deadBand));
}
bool RecordingWheelPlugins::SetAutoCenter(bool autoCentre) {
    Calls.push_back(fmt::format("SetAutoCenter({0})", autoCentre));
    return true;
}
void RecordingWheelPlugins::FreeDirectInput() {
    Calls.emplace_back("FreeDirectInput()");
}

// ---- the display binding

void FanatecWrapper::SetActiveFanatecSDK(bool value) {
    if (value) {
        if (Inited)
            return;
        WheelPlugins::Current().InitDevices();
        Engine::Log::Info("Fanatec device initialized");
        Inited = true;
    } else if (Inited) {
        // Stays initialised: a later switch-on calls nothing.
        WheelPlugins::Current().OffDevices();
    }
}

// Forwarded without looking at Inited, as are the three calls below.
void FanatecWrapper::SetSpeed(int speed) {
    WheelPlugins::Current().SetSpeed(speed);
}

void FanatecWrapper::SetChar(int position, char character) {
    WheelPlugins::Current().SetChar(position, character);
}

void FanatecWrapper::SetLedRevs(float revs) {
    WheelPlugins::Current().SetLedRevs(revs);
}

void FanatecWrapper::OffDevices() {
    WheelPlugins::Current().OffDevices();
}

// ---- the force-feedback binding

void ForceFeedbackWrapper::SetPeriodicEffect(bool value) {
    // Only a change reaches the plug-in, so callers may repeat the same value on each update
    // without restarting the effect.
    if (value == periodic_)
        return;
    // Holds what was asked for; the bool result of the start or stop call is not looked at.
    periodic_ = value;
    if (value)
        WheelPlugins::Current().StartPeriodicEffect();
    else
        WheelPlugins::Current().StopPeriodicEffect();
}

// The first switch-on opens the device, in this order because InitDirectInput takes the window
// handle and the back end's effects start only once it is open. Switching off stops the effects
// but leaves enabled_ true, so the next switch-on takes the short branch and does not open the
// device again.
void ForceFeedbackWrapper::SetActiveForceFeedback(bool value) {
    WheelPlugins& plugins = WheelPlugins::Current();
    if (value) {
        if (!enabled_) {
            const int window = plugins.GetForegroundWindow();
            Engine::Log::Info("[ForceFeedback] Window HWND = {0}", window);
            plugins.InitDirectInput(window);
            plugins.Aquire();
            plugins.StartConstantEffects();
            enabled_ = true;
        } else {
            // Replaces the friction set earlier; on the back end's set 10 becomes a level of
            // 0.001.
            plugins.SetConditionFrictionForce(10);
            plugins.StartConstantEffects();
        }
    } else if (enabled_) {
        plugins.StopConstantEffects();
        // Goes through the wrapper's own method so that periodic_ is cleared too, and
        // StopPeriodicEffect is sent only if the effect was on.
        SetPeriodicEffect(false);
    }
}

void ForceFeedbackWrapper::SetConstantForce(int force) {
    WheelPlugins::Current().SetConstantForce(force);
}

void ForceFeedbackWrapper::SetConditionFrictionForce(int coefficient) {
    WheelPlugins::Current().SetConditionFrictionForce(coefficient);
}

void ForceFeedbackWrapper::SetConditionSpringForce(int offset, int coefficient, float saturation,
                                                   int deadBand) {
    WheelPlugins::Current().SetConditionSpringForce(offset, coefficient, saturation, deadBand);
}

void ForceFeedbackWrapper::DoSetPeriodicEffect(int magnitude, float period, int phase, int offset) {
    // The values are sent even when this switches the effect off: magnitude 0 with period 20 stops
    // it and still sends level 0. While both stay positive, further calls only update the values.
    SetPeriodicEffect(period > 0 && magnitude > 0);
    WheelPlugins::Current().SetPeriodicEffect(magnitude, period, phase, offset);
}

}  // namespace Tarvik
