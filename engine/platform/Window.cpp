/*
 * Runs the game's window, its drawing context and the full-screen windows of other displays on top
 * of SDL, with one State shared by Window and Display. Open starts the video layer, then creates
 * the window and the context; Activate needs both, because the extra windows draw with that same
 * context. PumpEvents takes window-related events off the SDL queue, updates the quit flag and the
 * display sizes, and hands the events to the listeners. Close destroys the windows and the context
 * but leaves the video layer running for the next Open.
 */
#include "engine/platform/Window.h"

#include "engine/platform/Display.h"
#include "engine/platform/Heap.h"
#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>

namespace Engine {
namespace {

// The full-screen window of an activated display other than the first.
struct DisplayWindow {
    SDL_Window* window = nullptr;
    // The drawable size in pixels, which can differ from the window's size in screen units.
    // OnWindowEvent keeps it current.
    int width = 0;
    int height = 0;
};

// A null window means that nothing is open. Size, title, mode flags and listeners outlive Close,
// so the size getters still answer with the last values.
struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool videoStarted = false;  // the video layer stays up between windows (see Close)
    // The kind of driver the running video layer was started with; Open compares it with what the
    // next window needs.
    bool videoOffscreen = false;
    bool fullScreen = false;
    bool vsync = false;
    bool quit = false;
    int width = 0;
    int height = 0;
    int nextListener = 1;
    std::map<int, Window::Listener> listeners;  // by id: subscription order
    std::map<int, DisplayWindow> displays;      // by display index, the activated ones but the first
    std::map<int, std::string> refusals;        // by display index, the last failed activation's message
    std::string title;
};

State& TheState() {
    static State state;
    return state;
}

// A variable that is set but empty counts as no display server.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Returns false so that a caller can log, report and leave in one statement. The message is logged
// before it is moved into the caller's string.
bool Fail(std::string* error, std::string message) {
    Log::Error(message);
    if (error)
        *error = std::move(message);
    return false;
}

void OnWindowEvent(const SDL_WindowEvent& event) {
    State& s = TheState();
    // With a display's window open the platform quits only once every window is closed; closing the game's
    // own window is enough.
    if (event.event == SDL_WINDOWEVENT_CLOSE && s.window != nullptr &&
        event.windowID == SDL_GetWindowID(s.window))
        s.quit = true;
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The game window is not in this map, so its recorded size stays the one given to Open or
        // SetResolution.
        for (auto& [index, display] : s.displays) {
            if (event.windowID == SDL_GetWindowID(display.window))
                SDL_GL_GetDrawableSize(display.window, &display.width, &display.height);
        }
    }
}

}  // namespace

bool Window::Open(const WindowSettings& asked, std::string* error) {
    State& s = TheState();
    if (s.window != nullptr)
        return Fail(error, "Window already open");
    if (asked.width <= 0 || asked.height <= 0)
        return Fail(error, fmt::format("Window size {0}x{1} is not valid", asked.width, asked.height));
    TuneHeapForSteadyFrames();
    // A copy, so that the choose callback can change the settings without touching the caller's.
    WindowSettings settings = asked;

    s.offscreen = settings.offscreen || !HasDisplay();
    // The driver is picked when the video layer starts, so switching between on-screen and
    // off-screen means shutting it down first. Unloading the library balances the load made below.
    if (s.videoStarted && s.videoOffscreen != s.offscreen) {
        SDL_GL_UnloadLibrary();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        s.videoStarted = false;
    }
    if (!s.videoStarted) {
        // The off-screen driver draws through EGL without any display server.
        if (s.offscreen)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        else
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        // With a second display's window open, the game's full-screen window loses the focus to it: it
        // must stay up instead of minimising.
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // The hints above have to be set before this call, which reads the driver hint.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return Fail(error, fmt::format("Video start failed: {0}", SDL_GetError()));
        // Held for the process: closing a window would otherwise unload the drawing library and its driver,
        // whose memory then reads as leaked and which the next window loads again.
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            // The error text is taken before the clean-up, because further SDL calls may replace
            // it.
            std::string message = fmt::format("No OpenGL library: {0}", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return Fail(error, message);
        }
        // Set only after both steps succeeded, so after a failure the next Open starts the video
        // layer from the beginning.
        s.videoStarted = true;
        s.videoOffscreen = s.offscreen;
    }
    // Called once the video layer is up, when DisplayModes can already list the real modes on
    // screen although no window exists. The callback may rewrite the size, hence the second check.
    if (settings.choose) {
        settings.choose(settings);
        if (settings.width <= 0 || settings.height <= 0)
            return Fail(error,
                        fmt::format("Window size {0}x{1} is not valid", settings.width, settings.height));
    }

    // SDL applies these attributes when it creates the window and the context, so they have to
    // come before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (s.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    else if (settings.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN;
    s.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height, flags);
    // The video layer stays up after this failure, and another Open can go straight to creating
    // the window.
    if (s.window == nullptr) {
        return Fail(error, fmt::format("Window could not be created: {0}", SDL_GetError()));
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (s.context == nullptr) {
        std::string message = fmt::format("No OpenGL ES 3.1 context: {0}", SDL_GetError());
        SDL_DestroyWindow(s.window);
        // Back to null, so that IsOpen answers false and Open can be tried again.
        s.window = nullptr;
        return Fail(error, message);
    }
    // The swap interval below acts on the current context, so the context is made current first.
    SDL_GL_MakeCurrent(s.window, s.context);
    SDL_GL_SetSwapInterval(0);
    s.title = settings.title;
    s.width = settings.width;
    s.height = settings.height;
    // Off screen the window is hidden, and a wish for full screen is dropped.
    s.fullScreen = settings.fullScreen && !s.offscreen;
    s.vsync = false;
    s.quit = false;
    return true;
}

// Takes tightly packed pixels of four bytes: a 64 x 64 icon needs exactly 16384 bytes, with rows
// of 256. Any other length, a size of zero or less, or a missing window leaves the icon as it is.
void Window::SetIcon(int width, int height, std::span<const std::uint8_t> rgba) {
    State& s = TheState();
    if (s.window == nullptr || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return;
    // The surface borrows the caller's pixels instead of copying them, and SDL only reads them
    // here, which is why the const can be cast away.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return;
    SDL_SetWindowIcon(s.window, surface);
    // SDL keeps its own copy of the icon, so the surface can go at once. The borrowed pixels
    // remain the caller's.
    SDL_FreeSurface(surface);
}

void Window::Close() {
    State& s = TheState();
    if (s.window == nullptr)
        return;
    for (auto& [index, display] : s.displays)
        SDL_DestroyWindow(display.window);
    s.displays.clear();
    // With the refusals forgotten, a display that fails again under the next window is logged
    // again.
    s.refusals.clear();
    // The context is released from the window before either is destroyed.
    SDL_GL_MakeCurrent(s.window, nullptr);
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    // The video layer stays up for the next window (see Open).
}

bool Window::IsOpen() {
    return TheState().window != nullptr;
}

bool Window::IsOffscreen() {
    return TheState().offscreen;
}

int Window::Width() {
    return TheState().width;
}

int Window::Height() {
    return TheState().height;
}

bool Window::FullScreen() {
    return TheState().fullScreen;
}

void Window::SetFullScreen(bool fullScreen) {
    State& s = TheState();
    if (s.width <= 0 || s.height <= 0) {
        s.fullScreen = fullScreen;  // no size yet: kept for when there is one
        return;
    }
    SetResolution(s.width, s.height, fullScreen);
}

void Window::SetResolution(int width, int height, bool fullScreen) {
    State& s = TheState();
    if (width <= 0 || height <= 0) {
        Log::Error("Window size {0}x{1} is not valid", width, height);
        return;
    }
    // Recorded even without a window or off screen, so the getters answer with the requested
    // values where nothing can be resized.
    s.width = width;
    s.height = height;
    s.fullScreen = fullScreen;
    if (s.window == nullptr || s.offscreen)
        return;
    // Asking for what the window already is changes nothing, and spares the waits for the display server.
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(s.window, &shownWidth, &shownHeight);
    const bool shownFull = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (shownWidth == width && shownHeight == height && shownFull == fullScreen)
        return;
    if (fullScreen) {
        // Only the size is filled in; the zero format and refresh rate leave those choices to SDL.
        SDL_DisplayMode mode{};
        mode.w = width;
        mode.h = height;
        SDL_DisplayMode closest{};
        // SDL finds no mode when the request is larger than all the display offers; the window
        // then keeps the mode it had. The mode is set before full screen is entered, so that the
        // switch uses it.
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(s.window), &mode, &closest) != nullptr)
            SDL_SetWindowDisplayMode(s.window, &closest);
        SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN);
    } else {
        // Full screen is left first, so that the new size applies to the ordinary window.
        SDL_SetWindowFullscreen(s.window, 0);
        SDL_SetWindowSize(s.window, width, height);
    }
}

bool Window::SetVSync(bool on) {
    State& s = TheState();
    if (s.window == nullptr)
        return false;
    // Records what the platform accepted, not what was asked. A refused request to turn sync on
    // leaves this false and returns false; turning it off returns true whatever the driver
    // answers.
    s.vsync = on && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    if (!on)
        SDL_GL_SetSwapInterval(0);
    return s.vsync == on;
}

bool Window::VSync() {
    return TheState().vsync;
}

void Window::Present() {
    State& s = TheState();
    if (s.window != nullptr)
        SDL_GL_SwapWindow(s.window);
}

void Window::PumpEvents() {
    State& s = TheState();
    if (s.window == nullptr)
        return;
    // This only gathers the platform's events into SDL's queue; the loop below takes them out.
    SDL_PumpEvents();
    // Only the window layer's own events: quitting and the application's state, displays, windows. Input
    // stays queued for the input back end, which takes it in its poll.
    constexpr std::pair<Uint32, Uint32> kRanges[] = {{SDL_QUIT, SDL_LOCALECHANGED},
                                                     {SDL_DISPLAYEVENT, SDL_DISPLAYEVENT},
                                                     {SDL_WINDOWEVENT, SDL_SYSWMEVENT},
                                                     {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}};
    // The ranges are emptied one after another, so order holds within a range but not across them:
    // a display event reaches the listeners before a window event that was queued earlier.
    for (const auto& [first, last] : kRanges) {
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, first, last) == 1) {
            if (event.type == SDL_QUIT)
                s.quit = true;
            if (event.type == SDL_WINDOWEVENT)
                OnWindowEvent(event.window);
            // A snapshot: a listener may remove itself or add another while it runs.
            std::vector<Listener> listeners;
            for (const auto& [id, listener] : s.listeners)
                listeners.push_back(listener);
            // A listener removed during this event is still called for it, and one added now
            // starts with the next event. The pointer is valid only during the call, because the
            // event is a local that the next one overwrites.
            for (const Listener& listener : listeners)
                listener(&event);
        }
    }
}

int Window::AddListener(Listener listener) {
    State& s = TheState();
    // Ids only grow and the map is sorted by id, so listeners run in the order they were added.
    const int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Window::RemoveListener(int id) {
    TheState().listeners.erase(id);
}

bool Window::QuitRequested() {
    return TheState().quit;
}

void Window::RequestQuit() {
    TheState().quit = true;
}

void Window::ClearQuitRequest() {
    TheState().quit = false;
}

// Lists the modes of the platform's first display, sorted by width, height and refresh rate. It
// works before the window exists if the on-screen video layer is up, and is empty when there are
// neither modes nor a known size.
std::vector<DisplayMode> Window::DisplayModes() {
    State& s = TheState();
    std::vector<DisplayMode> modes;
    if (s.window != nullptr || (s.videoStarted && !s.offscreen)) {
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w > 0 && mode.h > 0)
                modes.push_back({mode.w, mode.h, mode.refresh_rate});
        }
    }
    // With no modes reported, the current size at 60 Hz stands in as the one choice.
    if (modes.empty() && s.width > 0)
        modes.push_back({s.width, s.height, 60});
    std::sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        return std::tie(a.width, a.height, a.refreshRate) < std::tie(b.width, b.height, b.refreshRate);
    });
    // Removes only neighbours that are equal, so it depends on the sort. A platform can report one
    // size and rate in several pixel formats: three entries of 1920 x 1080 at 60 become one.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

DisplayMode Window::DesktopMode() {
    State& s = TheState();
    SDL_DisplayMode mode{};
    if (s.window != nullptr && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        return {mode.w, mode.h, mode.refresh_rate};
    // Without a window or a usable answer this is the last known size at 60 Hz, which is 0 x 0
    // until a size has been set.
    return {s.width, s.height, 60};
}

int Display::Count() {
    State& s = TheState();
    if (s.window == nullptr)
        return 1;
    // SDL reports a failed query as a negative number, which becomes 1 here.
    return std::max(SDL_GetNumVideoDisplays(), 1);
}

bool Display::IsActive(int index) {
    return index == 0 || TheState().displays.contains(index);
}

bool Display::Activate(int index, std::string* error) {
    State& s = TheState();
    if (IsActive(index))
        return true;
    // Every player's camera and display asks for the same display: a refusal is logged the first time only.
    const auto refuse = [&](std::string message) {
        // Inserts only when the display has no refusal yet, otherwise yields the stored one to
        // compare with. A different reason is logged again, such as first "before the window
        // opens" and later "There is no display".
        const auto [known, added] = s.refusals.try_emplace(index, message);
        if (added || known->second != message) {
            known->second = message;
            Log::Error(message);
        }
        if (error)
            *error = std::move(message);
        return false;
    };
    // Messages count displays from one, so index 1 reads as "Display 2".
    if (s.window == nullptr)
        return refuse(fmt::format("Display {0} cannot be activated before the window opens", index + 1));
    const int count = Count();
    if (index < 0 || index >= count)
        return refuse(fmt::format("There is no display {0}: the platform reports {1}", index + 1, count));
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(index, &bounds) != 0)
        return refuse(fmt::format("Display {0} has no bounds: {1}", index + 1, SDL_GetError()));
    // The desktop variant of full screen keeps the display's current mode and covers it with a
    // borderless window.
    SDL_Window* window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_UNDEFINED_DISPLAY(index),
                                          SDL_WINDOWPOS_UNDEFINED_DISPLAY(index), bounds.w, bounds.h,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (window == nullptr)
        return refuse(fmt::format("Display {0}: no window: {1}", index + 1, SDL_GetError()));
    // Every window draws with the one context, so pictures, meshes and targets serve them all.
    if (SDL_GL_MakeCurrent(window, s.context) != 0) {
        std::string message = fmt::format("Display {0} cannot be drawn on: {1}", index + 1, SDL_GetError());
        // The context goes back to the game window before the failed window is destroyed, so it is
        // not left bound to a window that is gone.
        SDL_GL_MakeCurrent(s.window, s.context);
        SDL_DestroyWindow(window);
        return refuse(std::move(message));
    }
    SDL_GL_SetSwapInterval(0);  // the game window's sync paces the frame
    DisplayWindow display{window, bounds.w, bounds.h};
    // Replaces the bounds with the size really drawn on, in pixels.
    SDL_GL_GetDrawableSize(window, &display.width, &display.height);
    // Activation leaves the game window current, so drawing goes on there until MakeCurrent picks
    // another display.
    SDL_GL_MakeCurrent(s.window, s.context);
    s.displays.emplace(index, display);
    // A failure after a later Deactivate counts as new and is logged.
    s.refusals.erase(index);
    Log::Info("Display {0} active: {1}x{2}", index + 1, display.width, display.height);
    return true;
}

void Display::Deactivate(int index) {
    State& s = TheState();
    // Display 0 is not in the map, so asking to close it ends here.
    const auto found = s.displays.find(index);
    if (found == s.displays.end())
        return;
    SDL_DestroyWindow(found->second.window);
    s.displays.erase(found);
    // The closed window may have been the current one, so the context is bound to the game window
    // again.
    if (s.window != nullptr)
        SDL_GL_MakeCurrent(s.window, s.context);
    Log::Info("Display {0} closed", index + 1);
}

int Display::OfWindow(std::uint32_t windowId) {
    for (const auto& [index, display] : TheState().displays) {
        if (SDL_GetWindowID(display.window) == windowId)
            return index;
    }
    return 0;
}

int Display::Width(int index) {
    if (index == 0)
        return Window::Width();
    const auto found = TheState().displays.find(index);
    return found != TheState().displays.end() ? found->second.width : 0;
}

int Display::Height(int index) {
    if (index == 0)
        return Window::Height();
    const auto found = TheState().displays.find(index);
    return found != TheState().displays.end() ? found->second.height : 0;
}

bool Display::MakeCurrent(int index) {
    State& s = TheState();
    if (s.window == nullptr)
        return false;
    if (index == 0)
        return SDL_GL_MakeCurrent(s.window, s.context) == 0;
    const auto found = s.displays.find(index);
    // Only the target window changes, the context is the same for all displays. The choice lasts
    // until the next call, so whoever draws on another display has to switch back to 0 afterwards.
    return found != s.displays.end() && SDL_GL_MakeCurrent(found->second.window, s.context) == 0;
}

void Display::Present(int index) {
    State& s = TheState();
    if (index == 0) {
        Window::Present();
        return;
    }
    // SDL swaps a window only while it is the current one, so MakeCurrent for this display has to
    // come before. An inactive display is passed over.
    if (const auto found = s.displays.find(index); found != s.displays.end())
        SDL_GL_SwapWindow(found->second.window);
}

}  // namespace Engine
