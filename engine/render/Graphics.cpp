/*
 * One process-wide state holds the running back end, and a hook on the runtime's draw point drives
 * it each frame. Render tidies displays, gathers template scenes, rebuilds the overlay, plans what
 * each camera sees, and hands that plan to the back end, timing the whole. Initialize installs the
 * back end and the hook together and Shutdown removes both, so the hook exists only while a back
 * end does. Pictures are read from the back end after a Render.
 */
#include "engine/render/Graphics.h"

#include "engine/assets/TemplateScenes.h"
#include "engine/platform/Display.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/detail/Backend.h"
#include "engine/render/detail/Device.h"
#include "engine/render/detail/FramePlan.h"
#include "engine/render/detail/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>

namespace Engine {
namespace {

// Shutdown resets the back end, its kind, the hook, the sync value and the figures; the output
// size and the eachFrame choice outlive it.
struct State {
    std::unique_ptr<Detail::Backend> backend;
    GraphicsBackend kind = GraphicsBackend::Null;
    EventToken drawHook;
    int width = 1280;
    int height = 720;
    bool present = true;
    bool eachFrame = true;  // false: frames only cull, as without a drawing back end; Render still draws
    int vsync = -1;         // the vertical sync last given to the window
    FrameStats stats;
};

State& TheState() {
    static State state;
    return state;
}

// A display other than the first that no camera of the output aims at any more, enabled or not (the two
// players' race is over), is closed rather than left black until the game quits.
void CloseUnwatchedDisplays() {
    const int displays = Display::Count();
    // Collected first so that the usual case, with no second display active, returns before the
    // costly search through all cameras.
    std::vector<int> active;
    for (int d = 1; d < displays; ++d) {
        if (Display::IsActive(d))
            active.push_back(d);
    }
    if (active.empty())
        return;
    const std::vector<Camera*> cameras = FindObjectsOfType<Camera>(true);
    for (const int d : active) {
        if (std::none_of(cameras.begin(), cameras.end(), [d](const Camera* c) {
                return c->TargetTexture() == nullptr && c->TargetDisplay() == d;
            }))
            Display::Deactivate(d);
    }
}

}  // namespace

bool Graphics::Initialize(GraphicsBackend backend, std::string* error) {
    State& s = TheState();
    // A second start first takes down the running back end and its hook; otherwise two hooks would
    // draw each frame.
    if (s.backend)
        Shutdown();
    std::string message;
    if (backend == GraphicsBackend::OpenGL && !Window::IsOpen()) {
        message = "Drawing needs an open window";
    } else {
        auto made = backend == GraphicsBackend::OpenGL ? Detail::MakeGlBackend() : Detail::MakeNullBackend();
        if (made->Start(message)) {
            s.backend = std::move(made);
            s.kind = backend;
        }
    }
    // Nothing was stored, either for want of a window or because Start failed. The device record
    // is cleared in case a failed start had begun to fill it, and no hook is added.
    if (!s.backend) {
        Log::Error("Graphics could not start: {0}", message);
        if (error)
            *error = message;
        Detail::TheDevice() = {};
        return false;
    }
    // Set afresh at each start, so a choice made with SetPresent has to come after Initialize.
    s.present = backend == GraphicsBackend::OpenGL && !Window::IsOffscreen();
    s.drawHook = Runtime::DrawHook().Add([] {
        // Read on every frame, not when the hook is added, so SetDrawEachFrame takes effect at the
        // next draw point. The short path empties the overlay without building it and leaves the
        // figures of the last Render standing.
        if (TheState().eachFrame) {
            Render();
            return;
        }
        Detail::CollectTemplateScenes();
        Overlay::Clear();
        Detail::PlanFrame(Width(), Height(), Detail::PlanScope::AskedVisibility);
    });
    return true;
}

void Graphics::Shutdown() {
    State& s = TheState();
    // The hook goes first, so that no draw point can reach a back end that is being stopped.
    Runtime::DrawHook().Remove(s.drawHook);
    s.drawHook = {};
    if (s.backend) {
        s.backend->Stop();
        s.backend.reset();
    }
    s.kind = GraphicsBackend::Null;
    // Forgetting the value makes the first Render after a restart give the window its sync setting
    // again.
    s.vsync = -1;
    s.stats = {};
    Detail::TheDevice() = {};
}

bool Graphics::IsInitialized() {
    return TheState().backend != nullptr;
}

GraphicsBackend Graphics::Backend() {
    return TheState().kind;
}

std::string Graphics::DeviceDescription() {
    const State& s = TheState();
    return s.backend ? s.backend->Description() : "none";
}

int Graphics::Width() {
    // An open window's size wins over the one set with SetOutputSize, which counts again once the
    // window is closed.
    return Window::IsOpen() ? Window::Width() : TheState().width;
}

int Graphics::Height() {
    return Window::IsOpen() ? Window::Height() : TheState().height;
}

void Graphics::SetOutputSize(int width, int height) {
    // Both sides must be above zero; otherwise the earlier size stays in force.
    if (width <= 0 || height <= 0) {
        Log::Error("Output size {0}x{1} is not valid", width, height);
        return;
    }
    TheState().width = width;
    TheState().height = height;
}

void Graphics::Render() {
    State& s = TheState();
    const auto start = std::chrono::steady_clock::now();
    CloseUnwatchedDisplays();
    Detail::CollectTemplateScenes();
    // The overlay is emptied before the hook refills it; without this the triangles of earlier
    // frames would pile up.
    Overlay::Clear();
    // The null back end draws nothing, so nobody needs the overlay's triangles (the UI still lays out).
    if (s.kind != GraphicsBackend::Null)
        Overlay::BuildHook()();
    // Planned after the displays were tidied and the template scenes gathered, so the plan
    // reflects both. The null back end asks for the narrower scope, as nothing will be drawn from
    // the plan.
    Detail::FramePlan plan = Detail::PlanFrame(
        Width(), Height(),
        s.kind == GraphicsBackend::Null ? Detail::PlanScope::AskedVisibility : Detail::PlanScope::Drawing);
    FrameStats stats;
    stats.cameras = static_cast<int>(plan.views.size());
    // Sums over views, not distinct objects: a renderer seen by both halves of a split screen
    // counts twice, and a caster in three cascades counts three times.
    for (const auto& view : plan.views) {
        stats.visibleRenderers += static_cast<int>(view.visible.size());
        for (const auto& cascade : view.cascades)
            stats.shadowCasters += static_cast<int>(cascade.casters.size());
    }
    // The window is told only when the setting changes, not every frame. The stored value is the
    // one asked for, not whether the window accepted it, so a refusal is not tried again each
    // frame. Any count above 0 simply means on.
    if (s.kind == GraphicsBackend::OpenGL && s.vsync != QualitySettings::VSyncCount() && Window::IsOpen()) {
        s.vsync = QualitySettings::VSyncCount();
        Window::SetVSync(s.vsync > 0);  // refused by virtual displays: the frame pacer caps instead
    }
    // Without a back end Render still plans and counts, but draws nothing.
    if (s.backend)
        s.backend->Draw(plan, s.present, stats);
    stats.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Stored whole at the end, so LastFrame shows the previous figures until this frame is
    // complete.
    s.stats = stats;
}

void Graphics::SetPresent(bool present) {
    TheState().present = present;
}

void Graphics::SetDrawEachFrame(bool draw) {
    TheState().eachFrame = draw;
}

bool Graphics::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    return ReadPixels(0, rgba, width, height);
}

bool Graphics::ReadPixels(int display, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    State& s = TheState();
    return s.backend && s.backend->ReadPixels(display, rgba, width, height);
}

bool Graphics::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    return SaveScreenshot(0, file, error);
}

bool Graphics::SaveScreenshot(int display, const std::filesystem::path& file, std::string* error) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string message;
    // The picture comes back as tightly packed RGBA, hence four channels and a row step of w * 4
    // bytes for the writer. An empty message afterwards is the sign of success.
    if (!ReadPixels(display, rgba, w, h)) {
        message = "Nothing drawn to save in " + file.string();
    } else if (stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4) == 0) {
        message = file.string() + ": cannot be written";
    }
    if (message.empty())
        return true;
    Log::Error(message);
    if (error)
        *error = message;
    return false;
}

const FrameStats& Graphics::LastFrame() {
    return TheState().stats;
}

}  // namespace Engine
