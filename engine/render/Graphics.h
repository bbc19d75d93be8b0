#pragma once
// The renderer's front door. Initialize picks a back end: OpenGL ES 3.1 into the open window (drawn into the
// renderer's own framebuffer, shown in the window and read back for pictures), or the null back end, which
// runs everything but the drawing itself (culling, levels of detail, visibility) for the unattended game
// and tests. Once started, the renderer draws every camera at the frame's draw point.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

enum class GraphicsBackend { Null, OpenGL };

// Figures of the last frame drawn.
struct FrameStats {
    int cameras = 0;
    int visibleRenderers = 0;  // summed over cameras
    int shadowCasters = 0;     // summed over cameras and cascades
    int drawCalls = 0;
    int instancedDrawCalls = 0;  // draws of more than one instance
    std::int64_t triangles = 0;
    double milliseconds = 0;  // time spent in Render, finish of the GPU work included when drawing
};

class Graphics {
public:
    // Registers the renderer's components, asset types and the file loaders for pictures (".png", ".jpg")
    // and models (".glb", ".gltf"). Called once at start-up.
    static void RegisterTypes();

    // OpenGL needs an open window. False, with `error`, when the back end cannot start; the null back end
    // always starts.
    static bool Initialize(GraphicsBackend backend, std::string* error = nullptr);
    static void Shutdown();
    static bool IsInitialized();
    static GraphicsBackend Backend();
    // "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL ES 3.2 Mesa 22.3.6" and the like; "none" for the null back
    // end.
    static std::string DeviceDescription();

    // The size of the output in pixels: the window's while one is open, else the size set here (1280 x 720
    // by default).
    static int Width();
    static int Height();
    static void SetOutputSize(int width, int height);

    // Draws (or, with the null back end, culls) every camera now. Runs by itself at each frame's draw point
    // from Initialize to Shutdown.
    static void Render();
    // Whether Render shows each frame in the window (on by default when the window is visible).
    static void SetPresent(bool present);
    // Off, frames only cull and lay out as without a drawing back end, until a picture is asked for with
    // Render (unattended runs that want a few pictures of a long run). On by default.
    static void SetDrawEachFrame(bool draw);

    // The last frame's picture on the first display, RGBA rows from the top; false without a drawing back
    // end.
    static bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // The same on display `display`; false also when nothing was drawn there.
    static bool ReadPixels(int display, std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Writes the last frame on the first display, or on `display`, to a PNG file.
    static bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);
    static bool SaveScreenshot(int display, const std::filesystem::path& file, std::string* error = nullptr);

    static const FrameStats& LastFrame();
};

}  // namespace Engine
