#pragma once
// A view into the scene. Several cameras draw in order of Depth, each into its viewport (a part of the
// output in 0..1 units from the bottom left), which is how split screen works. The camera looks along its
// object's +z. A camera with a target texture draws into that instead (the viewport is then a part of the
// texture), before every camera of the output, and without shadows or screen effects: a cheap second view
// such as a minimap. A camera of the output draws on its target display (0, the game window's, by default);
// aimed at an inactive display it draws nothing.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

struct ViewportRect {
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;
    bool operator==(const ViewportRect&) const = default;
    template <class F>
    void Fields(F& f) {
        f("x", x);
        f("y", y);
        f("width", width);
        f("height", height);
    }
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
    ENGINE_COMPONENT(Camera)
public:
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", or none.
    static Camera* Main();
    // Every enabled camera in drawing order: those with a target texture first, then those of the output,
    // each by Depth, then in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance);
    ViewportRect Rect() const { return rect_; }
    void SetRect(ViewportRect rect);
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    // Layers drawn: bit n for layer n.
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    // The texture it draws into; none: the output.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    int TargetDisplay() const { return targetDisplay_; }
    void SetTargetDisplay(int display);

    // The viewport in pixels of what it draws into: the target texture, else the output of its display (the
    // window, or the off-screen target, for display 0).
    Engine::PixelRect PixelRect() const;
    float Aspect() const;
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    // Viewport points: x and y 0..1 across the viewport from the bottom left, z the distance along the view.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Screen points: pixels of the output (or of the target texture) from the bottom left.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    void OnEnable() override;
    void OnDisable() override;

    template <class F>
    void Fields(F& f) {
        f("FieldOfView", fieldOfView_);
        f("NearClipPlane", near_);
        f("FarClipPlane", far_);
        f("Rect", rect_);
        f("Depth", depth_);
        f("ClearFlags", clearFlags_);
        f("BackgroundColor", background_);
        f("CullingMask", cullingMask_);
        f("TargetTexture", targetTexture_);
        f("TargetDisplay", targetDisplay_);
    }

private:
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    ViewportRect rect_;
    float depth_ = 0;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    std::uint32_t cullingMask_ = 0xffffffffu;
    std::shared_ptr<RenderTexture> targetTexture_;
    int targetDisplay_ = 0;
};

}  // namespace Engine
