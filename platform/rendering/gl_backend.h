// The OpenGL 3.3 backend. Everything is drawn into framebuffers of the backend's own (the screen's, and one per
// render texture); the end of the frame copies the screen's into the window and swaps. So read-back and
// screenshots work the same in a shown window, a hidden one and under Xvfb.
//
// A view's draws are batched: items that share mesh, texture and state become one instanced draw, with the
// object matrix and colour per instance. Opaque items are reordered by state first (their order cannot show);
// transparent ones keep the world's back-to-front order and only merge with neighbours.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render_backend.h"
#include "platform/rendering/gl_device.h"
#include "platform/rendering/gl_device_cache.h"
#include "platform/rendering/gl_multisample.h"
#include "platform/rendering/gl_programs.h"
#include "platform/rendering/gl_text.h"

class Window;

namespace gl {

struct Instance {
    float matrix[16];
    float color[4];
    float emission[4];   // rgb; a = 1 when the projectors fall on it
    float surface[4];    // glossiness, metallic, in-game shadow factor, crack overlay
    float colorB[4];     // second body tone, a = its weight
    float lights[8];     // indices into the view's lights, -1 for none
    float lightmapST[4]; // lightmap scale and offset
};

struct StreamVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

// One item of a view, resolved to device state.
struct Prepared {
    int queue = 0;
    bool blend = false;
    bool cull = true;
    bool lit = false;
    bool vertexColors = false;
    GLuint texture = 0;
    GLuint lightmapA = 0;     // zero: not lightmapped
    GLuint lightmapB = 0;     // zero: one lightmap, else blended from A by "_lerpLM"
    bool carPaint = false;
    float ditherFade = 1.0f;  // below 1: an opaque item fading in or out, drawn through a screen-door pattern
    bool castsShadows = false;
    bool shadowsOnly = false;  // drawn into the shadow map only
    Vector4 textureTransform{1, 1, 0, 0};
    Vector2 fresnel{0, 0};            // a paint's rim: its share facing the viewer, its intensity (0: none)
    GLuint reflection = 0;            // a cube map a glossy paint reflects; zero: the sky's gradient
    const MeshCopy* mesh = nullptr;   // null: streamed geometry, already in world space
    GLsizei count = 0;                // indices of the submesh, or streamed vertices
    std::size_t first = 0;
    Instance instance{};
};

class GlRenderBackend final : public RenderBackend {
public:
    GlRenderBackend(Window* window, std::string fontsFolder);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;
    bool Start(std::string& error);

    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawView(const CameraView& view, std::span<const DrawItem> items) override;
    void Clear(RenderTexture* target, const Rect& rect, bool clearColor, Color color, bool clearDepth) override;
    void Blit(const Texture& source, RenderTexture* destination, const Rect& rect, const Material* material,
              int pass) override;
    void DrawFullScreenQuad(RenderTexture* target, const Material& material, int pass) override;
    void DrawOverlay(std::span<const OverlayItem> items) override;
    std::vector<Color32> ReadPixels(const RenderTexture* target, const Rect& rect) override;
    void EndFrame() override;

    RenderBackendStats frameStats() const override { return finishedStats; }
    int graphicsShaderLevel() const override;
    bool supportsAstc4x4() const override;

private:
    // Binds the framebuffer of target (null: the screen) and gives its size.
    void BindTarget(RenderTexture* target, int& width, int& height);
    static void SetViewport(const Rect& rect, int width, int height);
    void DrawQuad(GLuint texture, Color color, bool blend, Vector2 blurStep);

    // The scene (gl_scene.cpp).
    void ClearView(const CameraView& view);
    void DrawSky(const CameraView& view);
    void SetViewUniforms(const CameraView& view);
    void Prepare(const CameraView& view, const DrawItem& item);
    // True when the draw is a tinted glass, which blends.
    bool PrepareSurface(const CameraView& view, const DrawItem& item, Prepared& entry);
    static constexpr int kReflectionUnit = 8;
    void BindReflection(GLuint cube);
    void PrepareMesh(const DrawItem& item, const Prepared& shared);
    void PrepareSprite(const DrawItem& item, Prepared shared);
    void PrepareLine(const CameraView& view, const DrawItem& item, Prepared shared);
    void PrepareParticles(const CameraView& view, const DrawItem& item, Prepared shared);
    // Opaque items grouped by state, the rest in the world's order; fills the instance data in that order.
    void Order();
    void Submit();
    void BindInstances(std::size_t firstInstance);
    void BindLightmaps(const Prepared& head);
    void SetProjectorUniforms(const CameraView& view);
    void DrawFlares(const CameraView& view);

    // Lights, shadows and lightmaps (gl_lighting.cpp).
    void SelectViewLights(const CameraView& view);
    bool CastsShadow(const DrawItem& item) const;
    void PrepareLighting(const CameraView& view, const DrawItem& item, Prepared& entry);
    void SetLightUniforms(const CameraView& view);
    void DrawShadowMap(const CameraView& view);
    void UploadInstances();

    // The colour table and vignette over the finished picture (gl_grade.cpp).
    void ApplyGrade();

    // The quality settings (gl_quality.cpp): the frame's first camera drawing to the screen decides whether
    // the screen is multisampled (when it allows anti-aliasing), provided nothing reached the screen before it.
    void ApplyQuality(const CameraView& view);
    void ResolveScreen();

    // The UI (gl_overlay.cpp).
    static constexpr int kOverlayFloats = 10;   // per overlay vertex
    void AddQuad(const Vector2 corners[4], const Rect& uv, bool flipV, Color color, const Vector2* cornerUv = nullptr,
                 const Vector2* maskUv = nullptr, const OverlayItem* shine = nullptr);
    void FlushOverlay(GLuint texture, GLuint mask, const OverlayItem* clip);
    // Items in order through `placement` (item space to clip space), on the bound target and viewport.
    void DrawUiItems(std::span<const OverlayItem> items, const Matrix4x4& placement);
    // The view's world-space canvases, depth-tested against what the view drew.
    void DrawWorldCanvases(const CameraView& view, int targetWidth, int targetHeight);

    Window* window;
    ContextToken token;
    Programs programs;
    std::unique_ptr<DeviceCache> cache;
    std::unique_ptr<TextCache> text;
    std::string fontsFolder;
    GLuint emptyVao = 0;
    GLuint instanceBuffer = 0;
    GLuint streamVao = 0;
    GLuint streamBuffer = 0;
    GLuint overlayVao = 0;
    GLuint overlayBuffer = 0;
    int screenWidth = 1920;
    int screenHeight = 1080;
    struct ShadowTarget {
        GLuint framebuffer = 0;
        GLuint depth = 0;
        int size = 0;
    } shadowTarget;
    int shadowLight = -1;   // index into viewLights, -1 when the view draws no shadows
    Matrix4x4 shadowMatrix = Matrix4x4::identity();
    Vector3 shadowCentre;
    float shadowReach = 0.0f;
    std::vector<LightItem> viewLights;
    struct GradeTarget {
        GLuint framebuffer = 0;
        GLuint color = 0;
        int width = 0;
        int height = 0;
    } gradeTarget;
    const ShaderGlobals* gradeGlobals = nullptr;   // set when a view reached the screen this frame
    RenderBackendStats finishedStats;
    RenderBackendStats building;

    // Scratch kept between views, so a steady scene allocates nothing.
    std::vector<Prepared> prepared;
    std::vector<std::size_t> order;
    std::vector<Instance> instances;
    std::vector<StreamVertex> stream;
    std::vector<float> overlayVertices;

    MultisampleTarget multisample{token};
    int frameSamples = 1;
    bool screenViewSeen = false;
    bool screenDrawn = false;
    bool multisampleDirty = false;
};

}  // namespace gl
