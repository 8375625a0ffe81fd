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
class Cubemap;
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
enum class LightShadowResolution;
class LightmapTable;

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
    LightShadowResolution shadowResolution{};   // FromQualitySettings
    float shadowBias = 0.05f;
    float shadowNormalBias = 0.4f;
    float shadowNearPlane = 0.2f;
};

// The glow of a lens flare: where its light is and how bright it shines. Only cameras with a FlareLayer see them.
struct FlareItem {
    Vector3 position;
    Color color = Color::white();
    float brightness = 1.0f;
};

// What the world's lit surfaces take from the projectors' global values. The projectors publish their
// attenuation as 1 - distance, so a slot's weight is 1 - its attenuation: slot A darkens by its texture
// ("_ProjTex_Shadow" through "ProjMatrix_A", weight 1 - "ProjAttenuation".x, its dark part tinted by
// "_Tint_ProjTex_Shadow" times "_Tint_Exposure"), slot B adds its texture ("_ProjTex_Light_B" through
// "ProjMatrix_B", weight (1 - .y) times the light intensity .z). A missing texture leaves its slot out; only
// the inside of a slot's clip volume (-1..1 on every axis) receives it.
struct ProjectorLook {
    std::shared_ptr<Texture> shadowTexture;
    Matrix4x4 shadowMatrix = Matrix4x4::identity();
    float shadowStrength = 0.0f;
    std::shared_ptr<Texture> lightTexture;
    Matrix4x4 lightMatrix = Matrix4x4::identity();
    float lightStrength = 0.0f;
    Color shadowTint = Color::black();
    float tintExposure = 0.0f;
};
ProjectorLook ResolveProjectors(const ShaderGlobals* globals);

// The car-body, wheel and glass inputs of the lit program, resolved for one draw: the body colour ("_ColorA"
// when the material has it, else "_Color") with its second tone ("_ColorB", or made from the first when
// "_Auto_ColorB" is 1) blended in by "_ColorLerp" (0.6 when unset); a wheel's three tint channels "_ColorR",
// "_ColorG" and "_ColorB" (a material with "_ColorG") mixed into one colour; "_SpecSmoothnes" (or the glass's
// "_SpecSmoothness") with "_SpecShininess" as glossiness, "_MetallicAmount" as metallic; a glass tint
// "_CommonColor" at opacity "_CommonAmount", drawn blended; "_Tint_Neon" as the glow of a neon part;
// "_GlassTransparency" (0 normal, 1 invisible), "_ShatterOpacity" (crack overlay, 0 none, 1 full) and
// "_InGameShadow" (a factor on the lit colour, 1 neutral); a paint's rim of sky light, "_Fresnel_S" of it even
// where the surface faces the viewer, all of it at grazing angles, times "_Fresnel_I" (0 or unset: none); and
// "_ReflectionTex", a cube map that a glossy surface reflects in place of the sky's gradient.
struct SurfaceLook {
    Color color = Color::white();
    bool twoTone = false;
    Color colorB = Color::black();
    float colorBWeight = 0.6f;
    std::optional<float> glossiness;   // unset: the material's "_Glossiness"
    std::optional<float> metallic;     // unset: the material's "_Metallic"
    std::optional<Color> glow;         // unset: the material's "_EmissionColor"
    bool blended = false;              // a tinted glass
    float glassTransparency = 0.0f;
    float shatterOpacity = 0.0f;
    float inGameShadow = 1.0f;
    float fresnelSurface = 0.0f;
    float fresnelIntensity = 0.0f;
    const Cubemap* reflection = nullptr;
};
SurfaceLook ResolveSurface(const DrawItem& item, const ShaderGlobals* globals);

// One quad of the UI overlay, drawn over every camera in the order given. Corners are screen pixels (bottom
// left, top left, top right, bottom right), or canvas units in a world-space canvas's plane; uv maps the
// texture (or the sprite's rectangle) across them.
struct OverlayItem {
    Vector2 corners[4];
    Color color = Color::white();
    const Texture* texture = nullptr;   // null: a plain colour
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    const Material* material = nullptr;
    bool clipped = false;
    Rect clipRect;                      // screen pixels, when clipped
    std::string text;                   // non-empty: a run of plain text laid out by the backend
    float fontSize = 14.0f;             // screen pixels
    bool wrapText = true;               // wrap at the box's width; false: one line as given (a laid-out run)
    bool bold = false;
    int alignment = 0;                  // 0..8: rows top to bottom, columns left to right
    bool hasCornerUv = false;           // uv per corner instead of uvRect (the pieces of a radial fill)
    Vector2 cornerUv[4];
    const Texture* alphaMask = nullptr; // the material's "_AlphaMask": its alpha multiplies the item's
    Vector2 maskUv[4];                  // where each corner samples the mask
    // A band of light across the item (platform/ui_shine.h): each corner's distance from the band's centre line
    // in half band widths; the band lifts the colour towards white by shineBrightness at its centre, fading over
    // its softness to nothing at distance 1. Brightness 0: no band.
    float shineDistance[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float shineSoftness = 0.0f;
    float shineBrightness = 0.0f;
    int canvasSortingOrder = 0;

    // A plain quad filling `rect` (screen pixels, y up) in one colour.
    static OverlayItem Quad(const Rect& rect, const Color& color)
    {
        OverlayItem item;
        item.corners[0] = {rect.x, rect.y};
        item.corners[1] = {rect.x, rect.y + rect.height};
        item.corners[2] = {rect.x + rect.width, rect.y + rect.height};
        item.corners[3] = {rect.x + rect.width, rect.y};
        item.color = color;
        return item;
    }
};

// A world-space canvas as one camera sees it. Its items are laid out in the canvas's own plane (x right, y up, in
// canvas units, corners and text as for the overlay) and placed in the world by planeToWorld. The camera draws
// them after its geometry, tested against that geometry's depth but writing none, so a canvas's later items
// stay on top of its earlier ones; canvases in the order given (sorting order, then far to near). A clipping
// rectangle is in the camera's screen pixels.
struct WorldCanvasView {
    std::string canvasName;
    Matrix4x4 planeToWorld = Matrix4x4::identity();
    int sortingOrder = 0;
    float cameraDistance = 0.0f;   // metres from the camera to the canvas's origin
    std::vector<OverlayItem> items;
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
    std::span<const FlareItem> flares;   // empty unless the camera has a FlareLayer
    std::span<const WorldCanvasView> worldCanvases;   // drawn after the items
    const LightmapTable* lightmaps = nullptr;   // what renderers' lightmap indices point into
    bool allowHDR = false;
    bool allowMSAA = false;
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
    // What the graphics device offers, read once the device is running: the shader level (50 most capable) and
    // ASTC 4x4 texture support. The null backend reports a capable device.
    virtual int graphicsShaderLevel() const { return 50; }
    virtual bool supportsAstc4x4() const { return true; }
};

// What a draw uses for a property: the renderer's block, else the material (or its shader's default), else the
// global value; nullopt when none has it.
std::optional<Color> ResolveColor(const DrawItem& item, const ShaderGlobals* globals, PropertyId property);
std::optional<float> ResolveFloat(const DrawItem& item, const ShaderGlobals* globals, PropertyId property);
std::optional<std::shared_ptr<Texture>> ResolveTexture(const DrawItem& item, const ShaderGlobals* globals,
                                                       PropertyId property);
// The colours a particle draw shows, one per particle: each particle's colour now (its start colour through the
// system's colour over lifetime) times the draw's "_Tint" (white when nothing sets it).
std::vector<Color> ResolveParticleColors(const DrawItem& item, const ShaderGlobals* globals);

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
    SurfaceLook surface;          // what the lit program would draw the body and glass with
    int particleCount = 0;
    std::vector<Color> particleColors;   // as drawn: colour over lifetime times "_Tint"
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
    ProjectorLook projectors;
    std::vector<FlareItem> flares;
    std::vector<RecordedDraw> draws;
    std::vector<WorldCanvasView> worldCanvases;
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
// context lacks what the backend needs. Text uses the fonts in fontsFolder (empty: the build's fonts folder).
std::unique_ptr<RenderBackend> MakeGlRenderBackend(Window& window, std::string& whyNot, std::string fontsFolder = {});
