/*
 * Brings the game up without a player and then moves it on frame by frame, so that a check decides
 * when time passes. Start works in a fixed order: start-up, window and renderer, quality, the
 * scene hook, the keyboard, and last a warm-up that spawns the cars. After that a run is usually
 * LoadScene, SpawnCar, Drive and Step, with each frame lasting one fixed physics step. Much of the
 * state lies in the engine's and game's globals rather than in Session, which is why LoadScene
 * resets physics and random numbers and SpawnCar puts the selected track back.
 */
#include "tools/playtest/Session.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/Balance/TrackDescription.h"
#include "game/race/GameController.h"
#include "game/race/TestGroundSpawner.h"
#include "game/race/WorldLoading.h"
#include "game/settings/GraphicsHelper.h"
#include "game/settings/GraphicsSettings.h"
#include "game/startup/Startup.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"

#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace Playtest {

namespace {

constexpr const char* kTestGround = "Scenes/TestGround.scene";

// The game's graphics preset `quality` (0 "vlow" .. 4 "ultra"), as a player on a device whose automatic
// level it is gets it: every quality setting at its level under the preset, and the screen effects
// switched as the first start switches them for that level.
void ApplyQuality(int quality) {
    using Graphics = Tarvik::SettingsProfile::Graphics;
    // Without the main quality setting nothing is changed, the screen effects included.
    if (Graphics::GraphicsQuality() == nullptr)
        return;
    Graphics::GraphicsQuality()->SetValue(quality);
    for (const auto& row : Graphics::QualityLevels())
        row.Profile->SetValue(Graphics::GetLevelFromGraphicsQuality(quality, *row.Profile));
    // Bloom comes on from preset 2 and motion blur at 4 alone, so quality 2 gives bloom 1, blur 0
    // and occlusion 0.
    if (auto* bloom = Graphics::BloomPostEffect())
        bloom->SetValue(quality > 1 ? 1 : 0);
    if (auto* blur = Graphics::MotionBlurPostEffect())
        blur->SetValue(quality > 3 ? 1 : 0);
    if (auto* occlusion = Graphics::AmbientOcclusionPostEffect())
        occlusion->SetValue(0);
}

}  // namespace

// Takes things down roughly in the reverse order of Start, and also after a Start that failed half
// way, hence the checks. The renderer goes before the window, because OpenGL objects need a living
// context to be freed.
Session::~Session() {
    Engine::Runtime::Reset();
    Engine::InputSystem::Reset();
    if (Engine::Graphics::IsInitialized())
        Engine::Graphics::Shutdown();
    if (windowOpen_)
        Engine::Window::Close();
    // Must come before the folder is removed, or a late write could land in a folder that is being
    // deleted.
    Tarvik::Startup::FinishWrites();
    // tempData_ is set only when Start made the folder itself, so a dataDir given by the caller is
    // never deleted. The error_code overload keeps a failed removal from throwing out of the
    // destructor.
    if (!tempData_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempData_, ec);
    }
}

bool Session::Start(const CommonOptions& options, std::string& error) {
    options_ = options;
    Tarvik::Startup::Options startup;
    startup.phone = options.phone;
    // No sound card: silent, or mixed into memory for a recording.
    startup.audio = options.loopback ? Engine::AudioOutput::Loopback : Engine::AudioOutput::Silent;
    if (options.dataDir.empty()) {
        // The process id keeps the folders of sessions running side by side in different processes
        // apart.
        tempData_ = std::filesystem::temp_directory_path() / fmt::format("velmora-playtest-{}", ::getpid());
        std::filesystem::create_directories(tempData_);
        startup.dataFolder = tempData_;
    } else {
        startup.dataFolder = options.dataDir;
    }
    // The size asked for stays; the resolution setting offers it alone.
    Tarvik::GraphicsHelper::KeepWindowSize(true);
    Engine::Window::SetResolution(options.width, options.height, false);
    if (!Tarvik::Startup::Run(startup, error))
        return false;
    // ScriptedDriver belongs to this tool, so its component type is registered here, before Drive
    // adds the first one.
    Engine::ComponentTypes::Register<ScriptedDriver>();

    if (options.draw) {
        Engine::WindowSettings window;
        window.width = options.width;
        window.height = options.height;
        window.offscreen = !options.onScreen;
        if (!Engine::Window::Open(window, &error))
            return false;
        // Noted before the renderer starts, so that the destructor closes the window even when
        // Initialize fails.
        windowOpen_ = true;
        if (!Engine::Graphics::Initialize(Engine::GraphicsBackend::OpenGL, &error))
            return false;
        Engine::Graphics::SetPresent(options.onScreen);
    } else {
        // No window gives the size here, so the null renderer is told it directly.
        Engine::Graphics::SetOutputSize(options.width, options.height);
        Engine::Graphics::Initialize(Engine::GraphicsBackend::Null);
    }
    // A negative quality leaves the settings as start-up loaded them.
    if (options.quality >= 0)
        ApplyQuality(options.quality);
    // The checks place their own cars: the test ground's spawner goes before its first frame.
    Engine::SceneManager::SceneLoaded().Add([](Engine::Scene&) {
        // Runs for each scene loaded from here on; in one without a spawner the loop simply finds
        // nothing.
        for (auto* spawner : Engine::FindObjectsOfType<Tarvik::TestGroundSpawner>(true))
            Engine::DestroyImmediate(&spawner->GetGameObject());
    });
    Engine::InputSystem::Install();
    // keyboard_ is null until this line, so Keyboard and SetKey may be used only after Start has
    // got this far.
    keyboard_ = Engine::InputSystem::AddDevice<Engine::Keyboard>(Engine::Keyboard::LayoutName);

    const float step = Engine::Time::FixedDeltaTime();
    // The callback hands back the fixed step on each call instead of a measured time.
    if (!Tarvik::Startup::WaitForProgress([step] { return static_cast<double>(step); }, 60)) {
        error = "the progress did not load";
        return false;
    }
    return WarmUp(error);
}

// Spawns each car in both its stock and its upgraded configuration. One car that fails to spawn
// fails the whole Start. The test ground stays loaded afterwards, so a measured run begins with
// its own LoadScene.
bool Session::WarmUp(std::string& error) {
    // Every car once, so that the models are loaded before any measured run: a run then takes the same
    // steps whether it is the first of the process or not.
    if (!LoadTestGround(error))
        return false;
    for (const std::string& name : CarsWithModels()) {
        for (const Tarvik::CarConfig& config : {StockConfig(name), UpgradedConfig(name)}) {
            Tarvik::CarController* car = SpawnCar(config, {0, 0, 0}, Engine::Quaternion::Identity(), error);
            if (!car)
                return false;
            Engine::Destroy(car->GetGameObject());
            // Gives the destroyed car a frame to go before the next one is placed on the same
            // spot.
            Step();
        }
    }
    return true;
}

bool Session::LoadTestGround(std::string& error) {
    return LoadScene(kTestGround, error);
}

// Goes through an empty scene first, so that the old scene's bodies are gone when physics is
// reset. Both waits are bounded by a number of frames, so a load that never ends becomes an error
// instead of a hang.
bool Session::LoadScene(const std::string& address, std::string& error) {
    // Each run starts from a new physics world, as a new process would.
    auto empty = Engine::SceneManager::LoadScene("Between runs", [](Engine::Scene&) {});
    for (int i = 0; i < 10 && !empty.IsDone(); ++i)
        Engine::Runtime::Frame(Engine::Time::FixedDeltaTime());
    Engine::Physics::Reset();
    Engine::Random::InitState(options_.seed);
    auto load = Engine::SceneManager::LoadScene(address);
    for (int i = 0; i < 1000 && !load.IsDone(); ++i)
        Engine::Runtime::Frame(Engine::Time::FixedDeltaTime());
    if (!load.Succeeded()) {
        error = fmt::format("{}: {}", address, load.IsDone() ? load.Error() : "did not load");
        return false;
    }
    // Seeded a second time because loading may have drawn numbers; the run then starts at the seed
    // however many were used.
    Engine::Random::InitState(options_.seed);
    return true;
}

void Session::Step(int steps) {
    for (int i = 0; i < steps; ++i)
        Engine::Runtime::Frame(Engine::Time::FixedDeltaTime());
}

void Session::StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest step. With a step of 0.02 s, one second gives 50 even if
    // the division comes out as 49.9999, which a bare cast would cut to 49.
    Step(static_cast<int>(seconds / Engine::Time::FixedDeltaTime() + 0.5f));
}

Tarvik::CarController* Session::SpawnCar(const Tarvik::CarConfig& config, Engine::Vector3 position,
                                         Engine::Quaternion rotation, std::string& error) {
    // The test ground races as race cars; a car without race parts (the suv) drives there in its own trim.
    const std::optional<Tarvik::TrackData> selected = Tarvik::WorldLoading::SelectedTrack;
    const Tarvik::VehicleTag type = VehicleTypeFor(config.CarName);
    // The vehicle type is read from the global selected track, so for a car of another type a
    // track holding just that type stands in during the spawn.
    if (type != Tarvik::WorldLoading::VehicleType()) {
        auto track = std::make_shared<Tarvik::TrackDescription>();
        track->VehicleType = type;
        Tarvik::TrackData own;
        own.Track = track;
        Tarvik::WorldLoading::SelectedTrack = own;
    }
    Tarvik::CarController* car = Tarvik::TestGroundSpawner::SpawnCar(config, position, rotation, error);
    // Put back before the result is checked, so that a failed spawn leaves the selection unchanged
    // too.
    Tarvik::WorldLoading::SelectedTrack = selected;
    if (!car)
        return nullptr;
    // On the test ground the race runs from the moment a car stands on it.
    if (Tarvik::GameController* game = Tarvik::GameController::Instance()) {
        // The first car becomes the player's; later ones do not replace it.
        if (!game->Player1Car)
            game->Player1Car = car;
        game->RaceIsStarted = true;
    }
    // The wheel models load over the next frames; the car stands until they are on.
    const auto loaded = [car] {
        return std::all_of(car->Wheels.begin(), car->Wheels.end(),
                           [](const auto& wheel) { return !wheel || wheel->BodyCarPart; });
    };
    // These are real physics steps, up to 100 of them, so other cars in the scene move on
    // meanwhile. Wheels still missing after that give a warning, and the car is returned all the
    // same.
    for (int i = 0; i < 100 && !loaded(); ++i)
        Step();
    if (!loaded())
        Engine::Log::Warning("The wheels of {} did not load", car->GetGameObject().Name());
    return car;
}

// Each call adds another driver component and makes it the one in control. The reference points
// into the car's object and must not be used once the car is destroyed.
ScriptedDriver& Session::Drive(Tarvik::CarController& car) {
    auto& driver = car.GetGameObject().AddComponent<ScriptedDriver>();
    car.SetCarControl(&driver);
    return driver;
}

Tarvik::VehicleTag Session::VehicleTypeFor(const std::string& carName) {
    const Tarvik::VehicleTag selected = Tarvik::WorldLoading::VehicleType();
    const auto description = Tarvik::B::GameSettings().GetDescription(carName);
    const auto parts = description ? description->TechnicalParts : nullptr;
    // The selected type stays for an unknown car, one without a parts list and one that has parts
    // for it. The check for an empty type list guards the front() below.
    if (!parts || parts->HasPartsForType(selected) || parts->GetCarTypes().empty())
        return selected;
    return parts->GetCarTypes().front();
}

std::vector<std::string> Session::CarsWithModels() {
    std::vector<std::string> names;
    for (const auto& description : Tarvik::B::GameSettings().AvailableCars) {
        if (description && description->CarPrefab.HasAsset())
            names.push_back(description->CarName);
    }
    return names;
}

Tarvik::CarConfig Session::StockConfig(const std::string& carName) {
    return Tarvik::CarConfig(carName);
}

Tarvik::CarConfig Session::UpgradedConfig(const std::string& carName) {
    Tarvik::CarConfig config(carName);
    config.SetTechnicalPartsLevelForAll(100, 100, 100, false);
    return config;
}

Engine::Keyboard& Session::Keyboard() {
    return *keyboard_;
}

// The value is only queued, so a Step has to follow before the game sees it. A key the keyboard
// has no control for is ignored.
void Session::SetKey(Engine::Key key, bool down) {
    if (Engine::InputControl* control = keyboard_->KeyControl(key))
        Engine::InputSystem::QueueValue(*control, down ? 1.0f : 0.0f);
}

bool Session::Shot(const std::filesystem::path& file, std::string& error) {
    if (!options_.draw) {
        error = "pictures need --draw";
        return false;
    }
    // Draws the present state again without moving the clock, so taking a picture adds no physics
    // step.
    Engine::Graphics::Render();
    if (!Engine::Graphics::SaveScreenshot(file, &error))
        return false;
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    // Index 1 is the second display. Having no pixels there is normal and counts as success;
    // otherwise "shot.png" gets "shot-display2.png" beside it.
    if (!Engine::Graphics::ReadPixels(1, rgba, width, height))
        return true;
    std::filesystem::path second = file;
    second.replace_filename(file.stem().string() + "-display2" + file.extension().string());
    return Engine::Graphics::SaveScreenshot(1, second, &error);
}

int Session::LogErrors() const {
    return static_cast<int>(Engine::Log::Count(Engine::LogLevel::Error));
}

// Xors in each byte and then multiplies, so order matters: equal hashes need the same bodies found
// in the same order. Values are compared as bits, so even 0 and -0 differ.
std::uint64_t StateHash() {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    for (const Engine::Rigidbody* body : Engine::FindObjectsOfType<Engine::Rigidbody>()) {
        const Engine::Vector3 values[] = {body->Position(), body->Velocity(), body->AngularVelocity()};
        mix(values, sizeof values);
        const Engine::Quaternion rotation = body->Rotation();
        mix(&rotation, sizeof rotation);
    }
    // The count of random draws is mixed in as well, so two runs that drew differently are told
    // apart even while their bodies still agree.
    const std::uint64_t draws = Engine::Random::Draws();
    mix(&draws, sizeof draws);
    return hash;
}

}  // namespace Playtest
