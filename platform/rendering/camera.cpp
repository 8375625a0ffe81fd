/*
 * Holds a camera's lens, viewport and target state and turns it into matrices and into conversions
 * between world, viewport and screen positions. Enabling and disabling joins and leaves the
 * engine's RenderWorld, which does the drawing; without one, Render does nothing and the target
 * size falls back to a fixed value. Screen conversions pass through viewport space. Unless an
 * aspect is forced, widths follow from aspect() and so from pixelRect() and the target, worked out
 * again on each call, so a changed target or viewport shows at once.
 */
#include "platform/camera.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/rendering.h"

Camera::Camera() = default;

RenderWorld* Camera::world() const
{
    return RenderWorld::Of(engine());
}

void Camera::OnEnable()
{
    if (RenderWorld* w = world()) w->Add(*this);
}

void Camera::OnDisable()
{
    if (RenderWorld* w = world()) w->Remove(*this);
}

void Camera::SetFieldOfView(float degrees)
{
    // The range keeps the tangent of half the angle above zero and finite: 0 degrees would make
    // focalLength() divide by zero, and 180 would put the half angle at 90.
    verticalFov = Mathf::Clamp(degrees, 0.00001f, 179.0f);
}

float Camera::focalLength() const
{
    // With the reset values, a sensor 24 high and 60 degrees, this is 24 / (2 * 0.577), about 20.8
    // mm.
    return sensor.y / (2.0f * Mathf::Tan(verticalFov * 0.5f * Mathf::Deg2Rad));
}

void Camera::SetFocalLength(float millimetres)
{
    if (millimetres <= 0.0f) return;
    // The inverse of focalLength(): 50 mm on a sensor 24 high gives 2 * atan(0.24), about 27
    // degrees. Only the angle is stored, after the clamp in SetFieldOfView.
    SetFieldOfView(2.0f * Mathf::Atan(sensor.y / (2.0f * millimetres)) * Mathf::Rad2Deg);
}

void Camera::Reset()
{
    // The target outlives a reset, so a camera that draws into a texture goes on doing so.
    const std::shared_ptr<RenderTexture> keepTarget = target;
    drawDepth = 0.0f;
    verticalFov = 60.0f;
    nearClip = 0.3f;
    farClip = 1000.0f;
    mask = ~0u;
    clear = CameraClearFlags::Skybox;
    background = Color{0.192157f, 0.301961f, 0.474510f, 0.0f};
    forcedAspect = 0.0f;
    ortho = false;
    orthoSize = 5.0f;
    viewportRect = Rect{0.0f, 0.0f, 1.0f, 1.0f};
    depthMode = DepthTextureMode::None;
    msaa = occlusion = hdr = true;
    dynamicResolution = false;
    physical = false;
    fit = GateFitMode::Horizontal;
    sensor = Vector2{36.0f, 24.0f};
    ResetReplacementShader();
    target = keepTarget;
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string replacementTag)
{
    replacement = std::move(shader);
    replacementTagText = std::move(replacementTag);
}

void Camera::ResetReplacementShader()
{
    replacement.reset();
    replacementTagText.clear();
}

void Camera::Render()
{
    if (RenderWorld* w = world()) w->Render(*this);
}

Vector2 Camera::targetSize() const
{
    if (target) return {static_cast<float>(target->width()), static_cast<float>(target->height())};
    if (const RenderWorld* w = world()) {
        return {static_cast<float>(w->screen().width()), static_cast<float>(w->screen().height())};
    }
    return {1920.0f, 1080.0f};
}

Rect Camera::pixelRect() const
{
    const Vector2 size = targetSize();
    const float xMin = Mathf::Clamp01(viewportRect.xMin()), xMax = Mathf::Clamp01(viewportRect.xMax());
    const float yMin = Mathf::Clamp01(viewportRect.yMin()), yMax = Mathf::Clamp01(viewportRect.yMax());
    // The max keeps a rectangle that ends before it starts at zero size instead of a negative one.
    // A viewport from 0.5 to 1.5 on a 1920 wide target is cut to 960..1920.
    return Rect::MinMaxRect(xMin * size.x, yMin * size.y, std::max(xMin, xMax) * size.x, std::max(yMin, yMax) * size.y);
}

int Camera::pixelWidth() const
{
    return Mathf::RoundToInt(pixelRect().width);
}

int Camera::pixelHeight() const
{
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const
{
    if (forcedAspect > 0.0f) return forcedAspect;
    const Rect pixels = pixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    const Matrix4x4 pose = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
    // The pose takes unit scale, so a scaled object does not stretch the view. The flip makes
    // forward negative z, as OpenGL view space has it, while the point conversions below keep
    // forward positive.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const
{
    if (!ortho) return Matrix4x4::Perspective(verticalFov, aspect(), nearClip, farClip);
    const float halfWidth = orthoSize * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthoSize, orthoSize, nearClip, farClip);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    const Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    float halfHeight = orthoSize;
    // In perspective the visible half height grows with depth: at 60 degrees and depth 10 it is
    // about 5.77. Behind the camera it turns negative, which mirrors x and y, so callers must look
    // at the sign of the returned z.
    if (!ortho) halfHeight = local.z * Mathf::Tan(verticalFov * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * aspect();
    return {local.x / halfWidth * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToCameraSpace(const Vector3& viewport) const
{
    float halfHeight = orthoSize;
    if (!ortho) halfHeight = viewport.z * Mathf::Tan(verticalFov * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * aspect();
    return {(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    return transform().position() + transform().rotation() * ViewportToCameraSpace(viewport);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const
{
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const
{
    const Rect pixels = pixelRect();
    // An empty picture divides by 1, so the result stays finite.
    const float w = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float h = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const
{
    // The ray starts on the near plane, and the z passed in is ignored. Orthographic rays all run
    // along forward; perspective ones lead away from the camera's position.
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClip});
    if (ortho) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}
