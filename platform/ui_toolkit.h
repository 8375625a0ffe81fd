// platform/ui_toolkit.h: the UI toolkit, with the UI system that runs it. Its pieces have headers of their own:
// canvases, their scalers, canvas groups, ray casters and the safe-area root (canvas.h); rect transforms
// (rect_transform.h); graphics and masks (ui_graphics.h); text (ui_text.h); controls (ui_widgets.h); layout
// (ui_layout.h); and pointer events with the event system (ui_events.h).
//
// Each frame, at UI dispatch: the UI pass (canvas scalers, safe-area roots, fitters and layout groups, rect
// positions) runs, then the event system sends the queued pointer input. Before render the UI pass runs again and
// the canvases are handed to the renderer as the overlay: root canvases by sorting order (overlay canvases above
// camera and world-space ones), graphics in hierarchy order, later siblings on top.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/rect_transform.h"
#include "platform/rendering.h"
#include "platform/ui_events.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"

class FontLibrary;

// The graphics of one canvas (or nested canvas with its own sorting) in draw order.
// A particle system under a canvas: drawn in canvas order, before the graphic at `beforeGraphic`.
struct CanvasParticles {
    ParticleSystem* system = nullptr;
    std::size_t beforeGraphic = 0;
    bool clipped = false;
    Rect clipRect;
};

struct CanvasBatch {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    bool overlay = true;
    float cameraDepth = 0.0f;
    Camera* eventCamera = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<CanvasParticles> particles;
    bool worldSpace = false;   // drawn in the scene by the cameras that see it, not over them
    float distance = 0.0f;     // a world-space canvas's from its event camera: the farther sorts below
};

class UiSystem final : public EngineSystem, public OverlaySource {
public:
    UiSystem(Engine& engine, RenderWorld& world);
    ~UiSystem() override;
    // Adds the UI system and its event system over the engine's render world (once; a second call returns the
    // first system).
    static UiSystem& Install(Engine& engine, RenderWorld& world);
    static UiSystem* Of(const Engine& engine);

    Screen& screen() { return renderer.screen(); }
    RenderWorld& renderWorld() { return renderer; }
    EventSystem& events() { return *eventSystem; }
    const std::shared_ptr<Material>& defaultMaterial() const { return uiMaterial; }
    // The fonts every label is measured with: the build's, the ones the window draws with.
    const FontLibrary& fonts() const { return *fontLibrary; }

    // Scalers, safe-area roots, layout and positions of every canvas, now. A root canvas is laid out again only
    // when something its layout reads changed since its last layout (see CanvasLayoutRecord).
    void RunPass();
    // With the self-check on, a root canvas whose layout is skipped is laid out all the same, and a layout that
    // then changes anything is a failure: logged and counted; so is a root canvas's kept rect transform or scaler
    // that a fresh lookup does not find. Set in the environment, TORVANE_UI_LAYOUT_SELF_CHECK
    // turns the check on and makes a failure end the process; turned on here, failures are only counted.
    void SetLayoutSelfCheck(bool on)
    {
        layoutSelfCheck = on;
        selfCheckEndsProcess = false;
    }
    std::uint64_t layoutsSkipped() const { return skippedLayouts; }
    std::uint64_t layoutSelfCheckFailures() const { return selfCheckFailures; }
    // Batches bottom first; assigns graphic depths, clipping and culling.
    std::vector<CanvasBatch> BuildBatches();
    // Hits of one ray caster's graphics (all ray casters when null), top-most first.
    std::vector<RaycastResult> Raycast(Vector2 screenPoint, const GraphicRaycaster* only);

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(GraphicRaycaster& raycaster);
    void Remove(GraphicRaycaster& raycaster);

    void OnInputUpdate() override;   // lays out a root canvas added since the last frame, before the starts
    void OnBeforeUpdate() override { RunPass(); }
    void OnAfterLateUpdate() override { RunPass(); }
    void CollectOverlay(std::vector<OverlayItem>& out) override;
    void CollectWorldCanvases(const Camera& camera, std::vector<WorldCanvasView>& out) override;

private:
    void PlaceRoot(Canvas& canvas);
    void LayOut(Canvas& canvas);
    void CheckSkippedLayout(Canvas& canvas);
    // The canvas's kept rect transform and scaler against a fresh lookup.
    void CheckOwnParts(const Canvas& canvas);
    void ReportSelfCheckFailure(const std::string& message);
    void CollectParticles(GameObject& object, CanvasBatch& batch, const std::vector<Rect>& clips);
    // Where a world point lands in the items' space: screen pixels, or a world-space canvas's plane.
    using Placement = std::function<Vector2(const Vector3& world)>;
    void PopulateBatch(const CanvasBatch& batch, const Placement& place, std::vector<OverlayItem>& out) const;
    void ApplyAlphaMasks(const CanvasBatch& batch, std::vector<OverlayItem>& out, std::size_t first) const;
    void PopulateParticles(const CanvasBatch& batch, const CanvasParticles& entry, const Placement& place,
                           std::vector<OverlayItem>& out) const;
    void CollectGraphics(GameObject& object, CanvasBatch& batch, std::vector<CanvasBatch>& nested,
                         std::vector<Rect> clips);
    // The batches of the current render pass, built at its first ask.
    const std::vector<CanvasBatch>& PassBatches();

    Engine& owner;
    RenderWorld& renderer;
    EventSystem* eventSystem = nullptr;
    std::shared_ptr<Material> uiMaterial;
    std::unique_ptr<FontLibrary> fontLibrary;
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<GraphicRaycaster>> raycasters;
    std::vector<CanvasBatch> passBatches;
    std::uint64_t passBatchesOf = 0;   // the render pass they were built in
    bool rootAdded = false;            // a root canvas was enabled since the last input update
    bool layoutSelfCheck = false;
    bool selfCheckEndsProcess = false;
    std::uint64_t skippedLayouts = 0;
    std::uint64_t selfCheckFailures = 0;
};
