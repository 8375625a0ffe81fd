// platform/render_backend.h: the seam between the render model and a device. Once per frame the world hands
// the backend each camera's view with its draw items, then the UI overlay; between frames it may ask for clears,
// blits, full-screen quads and read-back. The backend owns nothing the game can observe: the model does.
// Backend copies of textures and meshes hang on the resources (Asset::SetDevice).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/draw_item.h"
#include "platform/math.h"
#include "platform/shader_properties.h"

class Camera;
class Material;
namespace rendering {
class NullSurface;
}
class RenderTexture;
class ShaderGlobals;
class Texture;
struct QualitySettings;
struct RenderSettings;
enum class CameraClearFlags;
enum class LightType;
enum class LightShadows;

struct LightItem {
    LightType type{};
    Color color = Color::white();
    float intensity = 1.0f;
    Vector3 position;
    Vector3 direction{0.0f, 0.0f, 1.0f};
    float range = 10.0f;
    float spotAngle = 30.0f;
    std::uint32_t cullingMask = ~0u;
    LightShadows shadows{};
    float shadowStrength = 1.0f;
};

// One camera's picture: where it goes, how it is cleared and seen, and what lights it.
struct CameraView {
    const Camera* camera = nullptr;
    RenderTexture* target = nullptr;   // null: the screen
    Rect pixelRect;                    // inside the target, pixels
    Matrix4x4 worldToCamera = Matrix4x4::identity();   // OpenGL view space (looks down -z)
    Matrix4x4 projection = Matrix4x4::identity();
    Vector3 position;
    CameraClearFlags clearFlags{};
    Color backgroundColor;
    const Material* skybox = nullptr;
    const RenderSettings* settings = nullptr;
    const QualitySettings* quality = nullptr;
    const ShaderGlobals* globals = nullptr;
    std::span<const LightItem> lights;
    bool allowHDR = false;
    bool allowMSAA = false;
};

// One quad of the UI overlay, drawn over every camera in the order given. Corners are screen pixels (bottom
// left, top left, top right, bottom right); uv maps the texture (or the sprite's rectangle) across them.
struct OverlayItem {
    Vector2 corners[4];
    Color color = Color::white();
    const Texture* texture = nullptr;   // null: a plain colour
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    const Material* material = nullptr;
    bool clipped = false;
    Rect clipRect;                      // screen pixels, when clipped
    std::string text;                   // non-empty: a run of plain text laid out by the backend
    float fontSize = 14.0f;
    bool bold = false;
    int alignment = 0;                  // 0..8: rows top to bottom, columns left to right
    bool hasCornerUv = false;           // uv per corner instead of uvRect (the pieces of a radial fill)
    Vector2 cornerUv[4];
    const Texture* alphaMask = nullptr; // the material's "_AlphaMask": its alpha multiplies the item's
    Vector2 maskUv[4];                  // where each corner samples the mask
    int canvasSortingOrder = 0;
};

// What the last finished frame cost the device.
struct RenderBackendStats {
    int views = 0;
    int drawCalls = 0;       // draws sent to the device, after batching
    int itemsDrawn = 0;      // draw items and overlay items those draws covered
    double prepareMilliseconds = 0.0;   // CPU time turning items into batches, outside the device's calls
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Starts a frame on a screen of this many pixels.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    // Clears the view's rectangle of its target as its flags say, then draws the items in the order given.
    virtual void DrawView(const CameraView& view, std::span<const DrawItem> items) = 0;
    // Fills rect of target (null: the screen; an empty rect: all of it) with colour and/or resets depth.
    virtual void Clear(RenderTexture* target, const Rect& rect, bool clearColor, Color color, bool clearDepth) = 0;
    // Copies source over rect of destination (null: the screen; empty rect: all of it), scaling; with a
    // material, through its pass (-1: every pass).
    virtual void Blit(const Texture& source, RenderTexture* destination, const Rect& rect, const Material* material,
                      int pass) = 0;
    // Covers target (null: the screen) with a clip-space quad drawn with one pass of material.
    virtual void DrawFullScreenQuad(RenderTexture* target, const Material& material, int pass) = 0;
    // Draws the UI over the screen.
    virtual void DrawOverlay(std::span<const OverlayItem> items) = 0;
    // The pixels of rect (clipped to the target) as 8-bit RGBA, rows upwards; a target never drawn, released or
    // discarded reads clear.
    virtual std::vector<Color32> ReadPixels(const RenderTexture* target, const Rect& rect) = 0;
    // Ends the frame and shows it.
    virtual void EndFrame() = 0;
    // The null backend draws nothing and reports zeros.
    virtual RenderBackendStats frameStats() const { return {}; }
};

// What a draw uses for a property: the renderer's block, else the material (or its shader's default), else the
// global value; nullopt when none has it.
std::optional<Color> ResolveColor(const DrawItem& item, const ShaderGlobals* globals, PropertyId property);
std::optional<float> ResolveFloat(const DrawItem& item, const ShaderGlobals* globals, PropertyId property);
std::optional<std::shared_ptr<Texture>> ResolveTexture(const DrawItem& item, const ShaderGlobals* globals,
                                                       PropertyId property);

// What the null backend saw, for tests and the headless build.
struct RecordedDraw {
    DrawKind kind = DrawKind::Mesh;
    int rendererId = 0;           // instance id of the renderer component
    std::string objectName;
    std::string meshName;
    std::string materialName;
    std::string shaderName;
    Matrix4x4 localToWorld;
    int renderQueue = 0;
    int subMesh = 0;
    Color color;                  // resolved "_Color" (white when nothing sets it)
    int particleCount = 0;
    int pointCount = 0;
    int triangleCount = 0;        // of the submesh, in the data a device draws the mesh from
};

struct RecordedView {
    int cameraId = 0;
    std::string cameraName;
    std::string targetName;       // empty for the screen
    Vector2 targetSize;
    Rect pixelRect;
    CameraClearFlags clearFlags{};
    Color backgroundColor;
    bool fog = false;
    int lightCount = 0;
    std::vector<RecordedDraw> draws;
};

struct RecordedFrame {
    std::vector<RecordedView> views;
    std::vector<std::string> operations;   // "clear <target>", "blit <source> -> <target>", "quad <material>"
    std::vector<OverlayItem> overlay;
};

// Keeps every target's pixels in memory (render textures on the texture, the screen here). A view clears to its
// background colour (a skybox clear does too); geometry, quads and the overlay are recorded, not rasterised;
// blits copy by nearest pixel, with or without a material.
class NullRenderBackend final : public RenderBackend {
public:
    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawView(const CameraView& view, std::span<const DrawItem> items) override;
    void Clear(RenderTexture* target, const Rect& rect, bool clearColor, Color color, bool clearDepth) override;
    void Blit(const Texture& source, RenderTexture* destination, const Rect& rect, const Material* material,
              int pass) override;
    void DrawFullScreenQuad(RenderTexture* target, const Material& material, int pass) override;
    void DrawOverlay(std::span<const OverlayItem> items) override;
    std::vector<Color32> ReadPixels(const RenderTexture* target, const Rect& rect) override;
    void EndFrame() override;

    // The frame being drawn, or the last one once it ended.
    const RecordedFrame& lastFrame() const { return finished; }
    int framesDrawn() const { return frameCount; }

private:
    rendering::NullSurface& SurfaceOf(RenderTexture* target);

    RecordedFrame current;
    RecordedFrame finished;
    std::shared_ptr<rendering::NullSurface> screen;
    int screenWidth = 1920;
    int screenHeight = 1080;
    int frameCount = 0;
    bool inFrame = false;
};

std::unique_ptr<NullRenderBackend> MakeNullRenderBackend();

class Window;
// Draws with OpenGL 3.3 on the window's context (current on this thread). Null, and whyNot says why, when the
// context lacks what the backend needs. Text uses the TrueType font at fontPath (empty: DejaVu Sans).
std::unique_ptr<RenderBackend> MakeGlRenderBackend(Window& window, std::string& whyNot, std::string fontPath = {});
