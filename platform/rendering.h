// platform/rendering.h: the render model game code uses, and the world that draws it. Its pieces have headers
// of their own: cameras (camera.h); renderers, their materials and shaders (renderer.h, mesh_renderer.h,
// material.h, shader.h, shader_globals.h); meshes, textures and sprites (mesh.h, texture.h, render_texture.h,
// sprite.h); lights, level-of-detail groups, particles, lines and trails (light.h, lod.h, particles.h,
// line_renderer.h); the scene look and quality (render_settings.h); the screen (screen.h); and the device seam
// under them all (render_backend.h).
//
// Components (cameras, renderers, lights, LOD groups, particle systems) join the engine's RenderWorld while they
// are active and enabled; without an installed world they keep their state and draw nothing (the dedicated
// server). Each frame, after the late-frame hooks, the world steps particles and trails; at render it draws the
// cameras in depth order (ties in the order they were enabled):
//   draw the view through the backend → post-render hooks of the camera's object → image hooks, chained from
//   the drawn picture to the camera's target
// then updates renderer visibility (became-visible / became-invisible hooks), then draws the UI overlay.
// When nobody looks at the screen (headless without a screenshot) the world can be told so: cameras that draw
// to the screen then only cull, for the visibility the game reads, and still run their hooks; no draw list is
// made or sorted, no UI is laid into items, the backend is handed nothing. Such a camera culls only the renderers
// whose visibility is watched (a component of their object has the visibility hooks or reads it, or someone
// asked), and keeps its view so that the first ask of another renderer is answered as the frame would have. Cameras with a target texture draw
// as always (the game may read their pictures), and a frame with a screen capture asked draws in full.
// The backend is chosen once by the app (null for tests, the server and --headless; OpenGL for the window).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/light.h"
#include "platform/line_renderer.h"
#include "platform/lod.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/render_backend.h"
#include "platform/render_settings.h"
#include "platform/render_texture.h"
#include "platform/renderer.h"
#include "platform/screen.h"
#include "platform/shader.h"
#include "platform/shader_globals.h"
#include "platform/source_location.h"
#include "platform/sprite.h"
#include "platform/static_renderer_grid.h"
#include "platform/texture.h"

// Hands the world the UI to draw over the cameras (the UI system), and the world-space canvases a camera sees.
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual void CollectOverlay(std::vector<OverlayItem>& out) = 0;
    virtual void CollectWorldCanvases(const Camera& camera, std::vector<WorldCanvasView>& out)
    {
        (void)camera;
        (void)out;
    }
};

struct RenderStats {
    int camerasDrawn = 0;
    int drawItems = 0;
    int overlayItems = 0;
};

class RenderWorld final : public EngineSystem {
public:
    // The backend is required: the app chooses it (null or OpenGL) and no one else.
    RenderWorld(Engine& engine, std::unique_ptr<RenderBackend> backend);
    ~RenderWorld() override;
    // Adds the world (and the resource table) to the engine; the app calls it once at start-up. A second call
    // returns the first world, its backend dropped with an error that names the caller.
    static RenderWorld& Install(Engine& engine, std::unique_ptr<RenderBackend> backend,
                                SourceLocation caller = SourceLocation::current());
    // Null when no world is installed.
    static RenderWorld* Of(const Engine& engine);

    RenderBackend& backend() { return *device; }
    Screen& screen() { return display; }
    const Screen& screen() const { return display; }
    RenderSettings& settings() { return sceneLook; }
    QualitySettings& quality() { return qualityValues; }
    const QualitySettings& quality() const { return qualityValues; }
    ShaderGlobals& shaderGlobals() { return globals; }
    ShaderLibrary& shaders() { return library; }
    LightmapTable& lightmaps() { return lightmapTable; }
    const std::shared_ptr<Texture2D>& whiteTexture() const { return white; }
    const std::shared_ptr<Texture2D>& blackTexture() const { return black; }

    // The first enabled camera tagged "MainCamera"; null when none.
    Camera* mainCamera() const;
    // Enabled cameras in draw order.
    std::vector<Camera*> allCameras() const;

    // The target ReadPixels and Clear work on; null is the screen.
    void SetActiveRenderTexture(std::shared_ptr<RenderTexture> texture) { active = std::move(texture); }
    const std::shared_ptr<RenderTexture>& activeRenderTexture() const { return active; }
    // Copies a rectangle of the active target into destination at (destX, destY); apply it afterwards. A
    // rectangle outside the target, or one that does not fit the texture, is refused with an error line.
    bool ReadPixels(Texture2D& destination, const Rect& source, int destX, int destY);
    // Copies source over all of destination (null: the screen), scaling; through a material pass when given.
    void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr, int pass = -1);
    void Clear(bool clearDepth, bool clearColor, Color color);
    // A clip-space quad over the target being drawn (in a post-render hook: the camera's), else the active one.
    void DrawFullScreenQuad(const Material& material, int pass = 0);

    // A render texture from the pool; give it back with ReleaseTemporary. One left unused for more than
    // kTemporaryIdleFrames frames is released.
    static constexpr int kTemporaryIdleFrames = 3;
    std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                                RenderTextureFormat format = RenderTextureFormat::ARGB32);
    void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    int temporaryCount() const;

    // A screen-sized RGB24 copy of the finished frame, handed over at the end of the frame.
    void CaptureScreen(std::function<void(std::shared_ptr<Texture2D>)> done);

    // Draws one camera now, enabled or not.
    void Render(Camera& camera);
    void SetOverlaySource(OverlaySource* source) { overlay = source; }
    OverlaySource* overlaySource() const { return overlay; }
    const RenderStats& lastFrameStats() const { return stats; }
    // Counts the render passes (the frame's, and each Render call), so that what one pass prepares is kept for it.
    std::uint64_t renderPass() const { return passes; }
    // Whether the screen's picture is looked at (on unless the app says otherwise).
    void SetScreenWatched(bool value) { screenIsWatched = value; }
    bool screenWatched() const { return screenIsWatched; }

    // Membership, kept by the components themselves.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    // From now on the renderer's visibility is worked out in frames that draw nothing too (they look only at the
    // renderers watched); if the last frame left it out, its visibility is first worked out from that frame's
    // cameras.
    void Watch(Renderer& renderer);
    // A transform that holds a renderer of the still-renderer grid moved, or its object's renderer setup changed.
    void RendererChanged(const Transform& transform) { stillRenderers.Changed(transform); }
    void Add(Light& light);
    void Remove(Light& light);
    void Add(LODGroup& group);
    void Remove(LODGroup& group);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(LensFlare& flare);
    void Remove(LensFlare& flare);

    void OnAfterLateUpdate() override;
    void OnRender() override;
    void OnEndOfFrame() override;

private:
    class Temporaries;
    struct Frame;
    // What a camera that drew nothing culled with, kept for the renderers it left out.
    struct CullView {
        Plane planes[6];
        int cullingMask = 0;
        std::vector<const Renderer*> hidden;   // by their LOD group, sorted
    };

    void RenderCamera(Camera& camera, Frame& frame);
    CameraView BuildView(Camera& camera, RenderTexture* target, const std::vector<LightItem>& lights) const;
    // Fills `out` with the camera's draw items in draw order; with `keep` off it only marks what would be drawn
    // as seen and leaves `out` empty.
    void CollectVisible(const Camera& camera, const CameraView& view, std::vector<DrawItem>& out, Frame& frame,
                        bool keep = true) const;
    void MarkSeen(Renderer& renderer, std::size_t index, const Frame& frame) const;
    // For a camera that draws nothing: marks the watched renderers it sees, and keeps its view for the others.
    void MarkWatchedSeen(const Camera& camera, const CameraView& view, Frame& frame);
    std::vector<const Renderer*> HiddenByLod(const Camera& camera) const;
    static bool Sees(const CullView& cull, const Renderer& renderer);
    std::size_t IndexOf(const Renderer& renderer) const;
    void CompactIfSparse();
    // Works out the visibility of a renderer the last pass left out from that pass's kept views.
    void CatchUp(std::size_t index);
    void StartWatches();
    bool IsWatched(std::size_t index) const;
    bool DrawsFrame(const Camera& camera) const;
    void RunPostRender(const Camera& camera);
    bool FinishItem(const Camera& camera, const Bounds& bounds, DrawItem& item) const;
    std::vector<Ref<Component>> ImageEffectCandidates(const Camera& camera) const;
    void RunImageEffects(const std::vector<Ref<Component>>& effects, std::shared_ptr<RenderTexture> picture,
                         RenderTexture* target, const Rect& pixelRect);
    std::vector<LightItem> CollectLights() const;
    std::vector<FlareItem> CollectFlares(const Camera& camera) const;
    void UpdateVisibility(const Frame& frame);
    void UpdateVisibilityOf(Renderer& renderer, const Frame& frame);
    void CopyVisibilityMarks();
    void DrawOverlay();
    void Invoke(Component& component, const std::function<void(Component&)>& hook);

    Engine& owner;
    std::unique_ptr<RenderBackend> device;
    Screen display;
    RenderSettings sceneLook;
    QualitySettings qualityValues;
    ShaderGlobals globals;
    ShaderLibrary library;
    LightmapTable lightmapTable;
    std::shared_ptr<Texture2D> white;
    std::shared_ptr<Texture2D> black;
    std::shared_ptr<Material> spriteDefault;   // for sprites without a material
    std::shared_ptr<RenderTexture> active;
    RenderTexture* drawingTarget = nullptr;   // the camera target during its hooks
    bool drawingCamera = false;
    std::unique_ptr<Temporaries> temporaries;
    std::vector<std::function<void(std::shared_ptr<Texture2D>)>> captures;
    OverlaySource* overlay = nullptr;
    RenderStats stats;
    bool screenIsWatched = true;
    std::uint64_t passes = 0;

    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Renderer>> renderers;
    mutable StaticRendererGrid stillRenderers;   // in step with `renderers`
    // In step with `renderers`: copies of each one's seenInPass and visible, so that a pass finds the renderers
    // whose visibility changed without reading every renderer.
    mutable std::vector<std::uint64_t> seenPassAt;
    std::vector<char> visibleAt;
    std::vector<std::size_t> watchedPlaces;        // the places in `renderers` of the watched ones, ascending
    std::vector<std::uint64_t> joinedBeforePass;   // in step: the first pass each one took part in
    // The places renderers left empty since the list was last closed up, in the order they left; it is closed
    // up when there is one for every kListPerGonePlace places.
    static constexpr std::size_t kListPerGonePlace = 16;
    std::vector<std::size_t> gonePlaces;
    // The views of the last pass's cameras that drew nothing and so left out the renderers not watched;
    // keptViewsPass is that pass, 0 when the last pass left none out.
    std::vector<CullView> keptViews;
    std::uint64_t keptViewsPass = 0;
    bool inPass = false;
    std::vector<Ref<Renderer>> watchesAfterPass;   // watches begun during a pass, started at its end
    std::uint64_t rendererListChanges = 0;
    std::vector<Ref<Renderer>> steppedRenderers;   // the renderers made to step every frame, in the same order
    std::uint64_t visibilityPasses = 0;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<LODGroup>> lodGroups;
    std::vector<Ref<ParticleSystem>> particleSystems;
    std::vector<Ref<LensFlare>> lensFlares;
};
