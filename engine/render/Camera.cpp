/*
 * Cameras put themselves on the render world's shared list while enabled, and that list, in the
 * order of enabling, is what Main and AllCameras read. The setters refuse or clamp bad values, so
 * the matrices can be built without checking again, apart from a far plane that is not beyond the
 * near one. PixelRect turns the 0..1 viewport into pixels of the current output; Aspect, the
 * projection and the screen conversions all follow from it, so they change with the output's size
 * without being told.
 */
#include "engine/render/Camera.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Display.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Camera::~Camera() {
    // The list holds bare pointers that Main and AllCameras follow, so the camera must be off it
    // before its memory goes.
    Detail::Unlist(Detail::TheRenderWorld().cameras, this);
}

Camera* Camera::Main() {
    for (Camera* camera : Detail::TheRenderWorld().cameras) {
        if (camera->GetGameObject().CompareTag("MainCamera"))
            return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorts a copy, so the shared list keeps the order of enabling. The sort has to be stable for
    // that order to decide between cameras of equal depth.
    std::vector<Camera*> cameras = Detail::TheRenderWorld().cameras;
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aTarget = a->TargetTexture() != nullptr, bTarget = b->TargetTexture() != nullptr;
        if (aTarget != bTarget)
            return aTarget;
        return a->Depth() < b->Depth();
    });
    return cameras;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    targetTexture_ = std::move(texture);
}

void Camera::SetTargetDisplay(int display) {
    // Only negative numbers are refused; whether the display exists or is active is not checked
    // here.
    if (display < 0) {
        Log::Error("Camera {0}: display {1} is not valid", GetGameObject().Name(), display);
        return;
    }
    targetDisplay_ = display;
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, for which every comparison is false, is refused as
    // well. The old value stays after a refusal.
    if (!(degrees > 0 && degrees < 180)) {
        Log::Error("Camera {0}: field of view {1} is not valid", GetGameObject().Name(), degrees);
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetNearClipPlane(float distance) {
    if (!(distance > 0)) {
        Log::Error("Camera {0}: near clip {1} is not valid", GetGameObject().Name(), distance);
        return;
    }
    near_ = distance;
}

void Camera::SetFarClipPlane(float distance) {
    // The far plane is not compared with the near one here, so the two can be set in either order;
    // ProjectionMatrix settles a conflict.
    if (!(distance > 0)) {
        Log::Error("Camera {0}: far clip {1} is not valid", GetGameObject().Name(), distance);
        return;
    }
    far_ = distance;
}

void Camera::SetRect(ViewportRect rect) {
    // Kept inside the output, as a viewport cannot reach beyond it.
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    // The far edges are clamped, not the size, so a part hanging outside is cut off rather than
    // pushed in: x -0.25 with width 0.5 becomes x 0 with width 0.25.
    const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    rect_ = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

Engine::PixelRect Camera::PixelRect() const {
    float w = 0, h = 0;
    if (targetTexture_ != nullptr) {
        w = static_cast<float>(targetTexture_->Width());
        h = static_cast<float>(targetTexture_->Height());
    } else if (targetDisplay_ == 0) {
        w = static_cast<float>(Graphics::Width());
        h = static_cast<float>(Graphics::Height());
    } else {
        w = static_cast<float>(Display::Width(targetDisplay_));
        h = static_cast<float>(Display::Height(targetDisplay_));
    }
    // Edges are rounded and the size taken from their difference, so neighbouring viewports meet
    // without a gap or an overlap. On an output 1281 wide, two halves share the edge at 641 and
    // get widths of 641 and 640.
    const int x0 = static_cast<int>(std::lround(rect_.x * w));
    const int y0 = static_cast<int>(std::lround(rect_.y * h));
    const int x1 = static_cast<int>(std::lround((rect_.x + rect_.width) * w));
    const int y1 = static_cast<int>(std::lround((rect_.y + rect_.height) * h));
    return {x0, y0, x1 - x0, y1 - y0};
}

float Camera::Aspect() const {
    const Engine::PixelRect r = PixelRect();
    // An empty viewport, as of an output without size, answers 1 so that the projection never
    // divides by zero.
    return r.width > 0 && r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    return Matrix4x4::LookFrom(GetTransform().Position(), GetTransform().Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // Keeps some depth between the planes when far is at or before near: near 10 with far 5 uses
    // 10.01. The stored value is left alone.
    const float far = std::max(far_, near_ * 1.001f);
    return Matrix4x4::Perspective(fieldOfView_, Aspect(), near_, far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4{view.x, view.y, view.z, 1};
    // A point with a clip w of zero has no finite position in the viewport; the tiny divisor gives
    // a very large one instead of infinity or NaN.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // The point at distance z along the view through the viewport position.
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const Vector3 view{(viewport.x * 2 - 1) * tanHalf * Aspect() * viewport.z,
                       (viewport.y * 2 - 1) * tanHalf * viewport.z, viewport.z};
    return GetTransform().Position() + GetTransform().Rotation() * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Engine::PixelRect r = PixelRect();
    return {static_cast<float>(r.x) + v.x * static_cast<float>(r.width),
            static_cast<float>(r.y) + v.y * static_cast<float>(r.height), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Engine::PixelRect r = PixelRect();
    // An empty viewport divides by 1, which gives finite if meaningless coordinates.
    const float w = r.width > 0 ? static_cast<float>(r.width) : 1.0f;
    const float h = r.height > 0 ? static_cast<float>(r.height) : 1.0f;
    return {(screen.x - static_cast<float>(r.x)) / w, (screen.y - static_cast<float>(r.y)) / h, screen.z};
}

void Camera::OnEnable() {
    // Appending at the end makes the list's order the order of enabling, on which Main's choice
    // and the ties in AllCameras rest.
    Detail::TheRenderWorld().cameras.push_back(this);
}

void Camera::OnDisable() {
    Detail::Unlist(Detail::TheRenderWorld().cameras, this);
}

}  // namespace Engine
