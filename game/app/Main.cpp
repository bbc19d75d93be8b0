// velmora: the game. Start-up order: options, the window (at the size and full-screen state the stored
// settings give it) with the renderer, the text table, the balance settings, the services settings, the user
// settings (which start the progress facade), the input back end, then frames until the progress has loaded.
// The start scene comes next; the window's icon and the music wait for it. A missing or malformed content
// file stops the start with one line naming it, and a failing status.

#include "engine/assets/Assets.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Heap.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlInputBackend.h"
#include "engine/storage/Files.h"
#include "game/audio/MusicController.h"
#include "game/settings/GraphicsHelper.h"
#include "game/startup/Startup.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace {

// Xvfb and some drivers refuse vertical sync, so the game caps its own rate.

int Fail(const std::string& message) {
    std::fprintf(stderr, "velmora: %s\n", message.c_str());
    return 1;
}

// F12 keeps a picture of the last frame in the data folder.
void SaveScreenshotOnKey() {
    Engine::Keyboard* keyboard = Engine::Keyboard::Current();
    if (!keyboard)
        return;
    const Engine::InputControl* key = keyboard->KeyControl(Engine::Key::F12);
    if (!key || !key->WasPressedThisFrame())
        return;
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    static int count = 0;
    const auto file = Engine::Files::DataFolder() / fmt::format("screenshot-{}-{}.png", stamp, ++count);
    std::string error;
    if (Engine::Graphics::SaveScreenshot(file, &error))
        Engine::Log::Info("Screenshot {}", file.string());
    else
        Engine::Log::Error("Screenshot {}: {}", file.string(), error);
}

// The desktop's picture of the window, baked with the content; a game without it just has none.
void ShowWindowIcon() {
    std::string error;
    const auto icon = Engine::Texture2D::Load(Engine::Assets::ContentRoot() / "Textures/App/Icon.png", error);
    if (!icon) {
        Engine::Log::Warning("No window icon: {}", error);
        return;
    }
    // Textures keep their rows from the bottom up; the desktop wants them from the top.
    const int w = icon->Width(), h = icon->Height();
    const std::vector<std::uint8_t>& pixels = icon->Pixels();
    std::vector<std::uint8_t> rows(pixels.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)), row,
                    rows.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(h - 1 - y)));
    Engine::Window::SetIcon(w, h, rows);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Velmora: racing and drifting"};
    std::string dataDir;
    std::string contentDir;
    std::string size = "1280x720";
    double seconds = 0;
    bool phone = false;
    bool version = false;
    app.add_option("--data-dir", dataDir, "Folder for progress, car files and settings")->type_name("DIR");
    app.add_option("--content", contentDir, "Content folder")->type_name("DIR");
    app.add_flag("--phone", phone, "Take the phone branches, with the mouse as a finger");
    CLI::Option* sizeOption =
        app.add_option("--size", size, "Window size in pixels (default: the resolution setting)")
            ->type_name("WxH");
    app.add_option("--seconds", seconds, "Close the game after this many seconds")->type_name("S");
    app.add_flag("--version", version, "Print the version and stop");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }
    if (version) {
        std::printf("velmora %s\n", VELMORA_VERSION);
        return 0;
    }
    Engine::WindowSettings window;
    if (std::sscanf(size.c_str(), "%dx%d", &window.width, &window.height) != 2 || window.width < 64 ||
        window.height < 64 || window.width > 16384 || window.height > 16384)
        return Fail(fmt::format("--size {}: expected WIDTHxHEIGHT, such as 1280x720", size));
    if (seconds < 0)
        return Fail("--seconds must not be negative");

    Engine::TuneHeapForSteadyFrames();
    Tarvik::Startup::Options options;
    options.dataFolder = dataDir;
    options.contentFolder = contentDir;
    options.phone = phone;
    std::string error;
    // The window opens first, so that the graphics settings can choose among its display's modes, and at
    // the mode they will choose; a size asked for on the command line stays as it is.
    Tarvik::GraphicsHelper::KeepWindowSize(sizeOption->count() > 0);
    // A desktop window opens as the stored settings will have it; a phone's fills its screen anyway.
    if (!phone) {
        if (!dataDir.empty())
            Engine::Files::SetDataFolder(dataDir);
        window.choose = [](Engine::WindowSettings& chosen) { Tarvik::GraphicsHelper::ChooseWindow(chosen); };
    }
    if (!Engine::Window::Open(window, &error))
        return Fail(fmt::format("no window: {}", error));
    if (!Engine::Graphics::Initialize(Engine::GraphicsBackend::OpenGL, &error)) {
        Engine::Window::Close();
        return Fail(fmt::format("no renderer: {}", error));
    }
    Engine::Log::Info("Drawing with {}", Engine::Graphics::DeviceDescription());
    if (!Tarvik::Startup::Run(options, error)) {
        Engine::Graphics::Shutdown();
        Engine::Window::Close();
        return Fail(error);
    }
    Engine::InputSystem::Install();
    Engine::InputSystem::SetBackend(std::make_unique<Engine::SdlInputBackend>());

    Engine::FramePacer pacer;
    pacer.WaitForNextFrame();
    const auto frame = [&pacer] {
        Engine::Window::PumpEvents();
        // The frame-rate setting: a cap, none for "off", and with vertical sync the display's rate, in case
        // the display does not wait for its blank (a virtual one).
        const int target = Engine::QualitySettings::TargetFrameRate();
        const int refresh = Engine::Window::DesktopMode().refreshRate;
        pacer.SetTargetFrameRate(Engine::QualitySettings::VSyncCount() > 0 ? (refresh > 0 ? refresh : 60)
                                 : target > 0                              ? target
                                                                           : 0);
        return pacer.WaitForNextFrame();
    };
    const bool loaded = Tarvik::Startup::WaitForProgress(frame, 15);
    Engine::Operation<bool> load;
    if (loaded)
        load = Engine::SceneManager::LoadScene(Tarvik::Startup::StartScene);
    bool musicStarted = false;
    bool sceneFailed = false;

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    while (loaded && !Engine::Window::QuitRequested()) {
        Engine::Runtime::Frame(frame());
        // A scene that does not load is logged by the loader; the game then stops.
        if (load.IsDone() && !load.Succeeded()) {
            sceneFailed = true;
            break;
        }
        // The icon and the music wait for the start scene, which comes first.
        if (!musicStarted && load.Succeeded()) {
            ShowWindowIcon();
            Tarvik::MusicController::Init();
            musicStarted = true;
        }
        SaveScreenshotOnKey();
        if (seconds > 0 && std::chrono::duration<double>(Clock::now() - started).count() >= seconds)
            break;
    }

    // Nothing is lost at exit: pending preference and save writes finish first.
    Tarvik::Startup::FinishWrites();
    Engine::Runtime::Reset();
    Engine::InputSystem::Reset();
    Engine::Graphics::Shutdown();
    Engine::Window::Close();
    return loaded && !sceneFailed ? 0 : 1;
}
