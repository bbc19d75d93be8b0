#pragma once
// The steering wheels' two native plug-ins, seen from the game: the display plug-in (speed or gear
// characters and rev lights of the wheel's rim) and the force-feedback plug-in (constant, periodic,
// friction, spring and auto-centre effects), with the foreground-window query the latter is started with.
// Each call is one entry point of the plug-in. The process holds one set for every player.
//
// On this platform the force effects go to the input back end (a wheel with force feedback, if any) and
// the display calls go nowhere, since no wheel display can be reached. Tests put a recording set in place.

#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class WheelPlugins {
public:
    virtual ~WheelPlugins() = default;

    // The display plug-in.
    virtual void InitDevices() = 0;
    virtual void SetSpeed(int speed) = 0;
    virtual void SetChar(int position, char character) = 0;
    virtual void SetLedRevs(float revs) = 0;
    virtual void OffDevices() = 0;
    virtual void ResetDevices() = 0;

    // The force-feedback plug-in; forces in its own units, +-10000 at full strength.
    virtual int GetForegroundWindow() = 0;
    virtual void InitDirectInput(int windowHandle) = 0;
    virtual void Aquire() = 0;
    virtual void SetConstantForce(int force) = 0;
    virtual void SetPeriodicEffect(int magnitude, float period, int phase, int offset) = 0;
    virtual void SetConditionFrictionForce(int coefficient) = 0;
    virtual bool StartConstantEffects() = 0;
    virtual bool StopConstantEffects() = 0;
    virtual bool StartPeriodicEffect() = 0;
    virtual bool StopPeriodicEffect() = 0;
    virtual void SetConditionSpringForce(int offset, int coefficient, float saturation, int deadBand) = 0;
    virtual bool SetAutoCenter(bool autoCentre) = 0;
    virtual void FreeDirectInput() = 0;

    // The set in use: the input back end's unless one was put in place.
    static WheelPlugins& Current();
    // Puts a set in place (none: the input back end's again) and forgets what the bindings had started.
    static void Use(std::unique_ptr<WheelPlugins> plugins);
};

// Force effects on the input back end's wheel; the display calls do nothing.
class BackendWheelPlugins : public WheelPlugins {
public:
    void InitDevices() override {}
    void SetSpeed(int) override {}
    void SetChar(int, char) override {}
    void SetLedRevs(float) override {}
    void OffDevices() override {}
    void ResetDevices() override {}

    int GetForegroundWindow() override;
    void InitDirectInput(int windowHandle) override;
    void Aquire() override;
    void SetConstantForce(int force) override;
    void SetPeriodicEffect(int magnitude, float period, int phase, int offset) override;
    void SetConditionFrictionForce(int coefficient) override;
    bool StartConstantEffects() override;
    bool StopConstantEffects() override;
    bool StartPeriodicEffect() override;
    bool StopPeriodicEffect() override;
    void SetConditionSpringForce(int offset, int coefficient, float saturation, int deadBand) override;
    bool SetAutoCenter(bool autoCentre) override;
    void FreeDirectInput() override;

private:
    bool open_ = false;
};

// Records every call as text, "SetChar(1,3)", in the order made.
class RecordingWheelPlugins : public WheelPlugins {
public:
    std::vector<std::string> Calls;

    // The recorded calls whose entry point is `name`.
    std::vector<std::string> CallsOf(const std::string& name) const;

    void InitDevices() override;
    void SetSpeed(int speed) override;
    void SetChar(int position, char character) override;
    void SetLedRevs(float revs) override;
    void OffDevices() override;
    void ResetDevices() override;

    int GetForegroundWindow() override;
    void InitDirectInput(int windowHandle) override;
    void Aquire() override;
    void SetConstantForce(int force) override;
    void SetPeriodicEffect(int magnitude, float period, int phase, int offset) override;
    void SetConditionFrictionForce(int coefficient) override;
    bool StartConstantEffects() override;
    bool StopConstantEffects() override;
    bool StartPeriodicEffect() override;
    bool StopPeriodicEffect() override;
    void SetConditionSpringForce(int offset, int coefficient, float saturation, int deadBand) override;
    bool SetAutoCenter(bool autoCentre) override;
    void FreeDirectInput() override;
};

// The display plug-in's binding: switched on once per process, off by "OffDevices".
class FanatecWrapper {
public:
    static inline bool Inited = false;

    static void SetActiveFanatecSDK(bool value);
    static void SetSpeed(int speed);
    static void SetChar(int position, char character);
    static void SetLedRevs(float revs);
    static void OffDevices();
};

// The force-feedback plug-in's binding.
class ForceFeedbackWrapper {
public:
    static bool ForceFeedbackEnabled() { return enabled_; }
    static bool PeriodicEffect() { return periodic_; }
    static void SetPeriodicEffect(bool value);

    static void SetActiveForceFeedback(bool value);
    static void SetConstantForce(int force);
    static void SetConditionFrictionForce(int coefficient);
    static void SetConditionSpringForce(int offset, int coefficient, float saturation, int deadBand);
    // Switches the periodic effect on exactly when period and magnitude are both positive, then sends it.
    static void DoSetPeriodicEffect(int magnitude, float period, int phase, int offset);

private:
    friend class WheelPlugins;
    static inline bool enabled_ = false;
    static inline bool periodic_ = false;
};

}  // namespace Tarvik
