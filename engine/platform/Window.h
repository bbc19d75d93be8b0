#pragma once
// The game's one window and its drawing context (OpenGL ES 3.1). Without a display, or when asked, the window
// is off screen: nothing is shown, but drawing works the same. Create the window at its final size: an
// off-screen surface keeps the size it was made with, so the renderer draws into its own framebuffer and
// shows that. The window's own events (quit, application state, displays, windows) are pumped once a frame
// and handed to listeners; input events stay queued for the input back end.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz; 0 when unknown
    constexpr bool operator==(const DisplayMode&) const = default;
};

struct WindowSettings {
    std::string title = "Velmora";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool offscreen = false;  // never show a window, even with a display
    // Called once the display is known and before the window is made, so that the window opens at its
    // final size and full-screen state instead of switching once it is up; DisplayModes() answers by then.
    std::function<void(WindowSettings&)> choose;
};

class Window {
public:
    // Each window event in arrival order; the pointer is the platform's own event record (an SDL_Event), read
    // by code that includes the platform's headers itself.
    using Listener = std::function<void(const void* platformEvent)>;

    // Opens the window (after `settings.choose`, when given) and makes its drawing context current. False,
    // with `error`, when neither a window nor an off-screen surface with an ES 3.1 context could be made.
    static bool Open(const WindowSettings& settings, std::string* error = nullptr);
    static void Close();
    static bool IsOpen();
    static bool IsOffscreen();

    // The size of the drawing surface in pixels.
    static int Width();
    static int Height();
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);
    // Changes the size (and full-screen flag). An off-screen surface does not grow; the renderer follows the
    // size reported here all the same.
    static void SetResolution(int width, int height, bool fullScreen);
    // The picture the desktop shows for the window: RGBA rows from the top. Ignored without a window or
    // when the sizes and the pixels disagree.
    static void SetIcon(int width, int height, std::span<const std::uint8_t> rgba);

    // Vertical sync where the platform allows it (a virtual display refuses it; the frame pacer limits then).
    static bool SetVSync(bool on);
    static bool VSync();

    // Shows what was drawn.
    static void Present();

    // Takes the pending window events, hands each to the listeners and notes a request to quit.
    static void PumpEvents();
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static bool QuitRequested();
    // The game's own request to quit, answered like the window's.
    static void RequestQuit();
    static void ClearQuitRequest();

    // Full-screen modes of the first display, ascending by width, height and refresh rate, without
    // duplicates. Off screen, where the platform knows no modes, the window's own size is the only mode.
    static std::vector<DisplayMode> DisplayModes();
    static DisplayMode DesktopMode();
};

}  // namespace Engine
