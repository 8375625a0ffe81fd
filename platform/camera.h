// platform/camera.h: the camera component. A camera draws the renderers whose layer is in its culling mask
// into its target (a render texture, or the screen when none), in depth order with the other cameras; then the
// post-render hooks of its object run, then the image hooks chain from the drawn picture to the target.
//
// Camera space looks down +z (the camera's forward); the matrices handed to a backend follow OpenGL (view space
// looks down -z, clip depth -1..1). Viewport points are normalised in the camera's viewport rectangle, screen
// points are pixels of the target from its bottom-left corner; in both, z is the depth in camera space (m).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/math.h"

class RenderTexture;
class RenderWorld;
class Shader;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
enum class DepthTextureMode : std::uint32_t { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
enum class GateFitMode { Vertical, Horizontal, Fill, Overscan, None };

class Camera final : public Component {
public:
    Camera();

    float depth() const { return drawDepth; }
    void SetDepth(float value) { drawDepth = value; }
    float fieldOfView() const { return verticalFov; }   // vertical, degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return nearClip; }
    void SetNearClipPlane(float metres) { nearClip = metres; }
    float farClipPlane() const { return farClip; }
    void SetFarClipPlane(float metres) { farClip = metres; }
    std::uint32_t cullingMask() const { return mask; }   // 0 draws nothing
    void SetCullingMask(std::uint32_t value) { mask = value; }
    CameraClearFlags clearFlags() const { return clear; }
    void SetClearFlags(CameraClearFlags flags) { clear = flags; }
    Color backgroundColor() const { return background; }
    void SetBackgroundColor(Color color) { background = color; }

    // Width over height of the pixel rectangle, unless forced (thumbnails force 2).
    float aspect() const;
    void SetAspect(float value) { forcedAspect = value; }
    void ResetAspect() { forcedAspect = 0.0f; }

    const std::shared_ptr<RenderTexture>& targetTexture() const { return target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target = std::move(texture); }

    bool orthographic() const { return ortho; }
    void SetOrthographic(bool value) { ortho = value; }
    float orthographicSize() const { return orthoSize; }   // half the view height, metres
    void SetOrthographicSize(float value) { orthoSize = value; }

    // Normalised viewport rectangle inside the target.
    Rect rect() const { return viewportRect; }
    void SetRect(Rect value) { viewportRect = value; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    DepthTextureMode depthTextureMode() const { return depthMode; }
    void SetDepthTextureMode(DepthTextureMode mode) { depthMode = mode; }
    bool allowMSAA() const { return msaa; }
    void SetAllowMSAA(bool value) { msaa = value; }
    bool useOcclusionCulling() const { return occlusion; }
    void SetUseOcclusionCulling(bool value) { occlusion = value; }
    bool allowHDR() const { return hdr; }
    void SetAllowHDR(bool value) { hdr = value; }
    bool allowDynamicResolution() const { return dynamicResolution; }
    void SetAllowDynamicResolution(bool value) { dynamicResolution = value; }
    // Every setting back to a new camera's.
    void Reset();

    // Physical mode: the field of view follows focal length and sensor size through the gate fit.
    bool usePhysicalProperties() const { return physical; }
    void SetUsePhysicalProperties(bool value) { physical = value; }
    GateFitMode gateFit() const { return fit; }
    void SetGateFit(GateFitMode mode) { fit = mode; }
    Vector2 sensorSize() const { return sensor; }   // millimetres
    void SetSensorSize(Vector2 millimetres) { sensor = millimetres; }
    float focalLength() const;                       // millimetres, from the vertical field of view
    void SetFocalLength(float millimetres);

    // Draw objects with this shader instead of theirs; with a tag, only objects whose shader has the tag with the
    // value the replacement shader gives (or any value when the replacement has no value for it).
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string replacementTag);
    void ResetReplacementShader();
    const std::shared_ptr<Shader>& replacementShader() const { return replacement; }
    const std::string& replacementTag() const { return replacementTagText; }

    // Draws this camera now, outside the frame's pass (a thumbnail into a render texture).
    void Render();

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The size of what the camera draws into: the target texture's, else the screen's.
    Vector2 targetSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderWorld* world() const;
    // Point in camera space (x right, y up, z forward) for a viewport point.
    Vector3 ViewportToCameraSpace(const Vector3& viewport) const;

    float drawDepth = 0.0f;
    float verticalFov = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    std::uint32_t mask = ~0u;
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background{0.192157f, 0.301961f, 0.474510f, 0.0f};
    float forcedAspect = 0.0f;
    std::shared_ptr<RenderTexture> target;
    bool ortho = false;
    float orthoSize = 5.0f;
    Rect viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    DepthTextureMode depthMode = DepthTextureMode::None;
    bool msaa = true;
    bool occlusion = true;
    bool hdr = true;
    bool dynamicResolution = false;
    bool physical = false;
    GateFitMode fit = GateFitMode::Horizontal;
    Vector2 sensor{36.0f, 24.0f};
    std::shared_ptr<Shader> replacement;
    std::string replacementTagText;
};

// Marks a camera whose lens flares are drawn.
class FlareLayer final : public Component {};
