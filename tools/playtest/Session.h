#pragma once
// One unattended run of the real game: the start-up with the real content, the renderer on the null back
// end (or drawing off screen), virtual input devices and a stepped clock of one physics step a frame. The
// test ground's own car spawner is switched off, so that each check places the cars it drives.

#include "engine/input/Keyboard.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/Balance/CarConfig.h"
#include "game/core/Tags.h"
#include "game/vehicle/ICarControl.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tarvik {
class CarController;
}

namespace Playtest {

struct CommonOptions {
    std::string dataDir;  // empty: a temporary folder, removed at the end
    std::uint64_t seed = 1;
    bool phone = false;
    bool draw = false;
    bool onScreen = false;  // with --draw: in windows on the display, every active display shown
    int width = 1280;
    int height = 720;
    int quality = 2;        // -1: the stored graphics settings decide
    bool loopback = false;  // sounds are mixed into memory; otherwise they stay silent
};

// The drivers' control port with values set by a script.
class ScriptedDriver : public Engine::Component, public Tarvik::ICarControl {
    ENGINE_COMPONENT(ScriptedDriver)

public:
    float Throttle = 0;
    float Brake = 0;
    float Steer = 0;
    bool HandBrakeHeld = false;
    bool BoostHeld = false;

    float Acceleration() const override { return Throttle; }
    float BrakeReverse() const override { return Brake; }
    float Horizontal() const override { return Steer; }
    bool HandBrake() const override { return HandBrakeHeld; }
    bool Boost() const override { return BoostHeld; }

    template <class F>
    void Fields(F& f) {
        (void)f;
    }
};

class Session {
public:
    ~Session();
    // Start-up, renderer, input. False with `error` (one line).
    bool Start(const CommonOptions& options, std::string& error);
    // Loads the test ground afresh and waits until it runs; the random generator restarts at the seed.
    bool LoadTestGround(std::string& error);
    // The same for a scene file by address.
    bool LoadScene(const std::string& address, std::string& error);

    // Frames of one physics step each.
    void Step(int steps = 1);
    void StepSeconds(float seconds);

    // A car of the configuration at the pose, standing on its wheels, set up for the selected vehicle type,
    // or for the car's own type (VehicleTypeFor) when it has no parts for that one.
    Tarvik::CarController* SpawnCar(const Tarvik::CarConfig& config, Engine::Vector3 position,
                                    Engine::Quaternion rotation, std::string& error);
    // Makes a scripted driver the car's port.
    static ScriptedDriver& Drive(Tarvik::CarController& car);

    // The vehicle type SpawnCar sets the car up for.
    static Tarvik::VehicleTag VehicleTypeFor(const std::string& carName);
    // The cars that have a template, in the shop's order.
    static std::vector<std::string> CarsWithModels();
    // The default configuration, and every part at its highest level.
    static Tarvik::CarConfig StockConfig(const std::string& carName);
    static Tarvik::CarConfig UpgradedConfig(const std::string& carName);

    Engine::Keyboard& Keyboard();
    // The key's state from the next frame on.
    void SetKey(Engine::Key key, bool down);

    // Pictures: draws the frame and writes it (needs --draw); a second display that drew goes to
    // FILE-display2.png beside it.
    bool Shot(const std::filesystem::path& file, std::string& error);

    const CommonOptions& Options() const { return options_; }
    int LogErrors() const;

private:
    bool WarmUp(std::string& error);

    CommonOptions options_;
    std::filesystem::path tempData_;
    Engine::Keyboard* keyboard_ = nullptr;
    bool windowOpen_ = false;
};

// A hash of the physical state of every body in the scene: positions, rotations and velocities bit for bit.
std::uint64_t StateHash();

}  // namespace Playtest
