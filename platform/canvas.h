// platform/canvas.h: canvases (the roots UI is drawn and hit-tested under), their scalers, the canvas groups
// that gate a subtree's input, the graphic ray caster, and the safe-area root.
//
// A root canvas in overlay mode covers the screen: its rectangle is the screen size divided by the scale factor,
// in pixels with the origin at the bottom left. In camera mode it stands planeDistance in front of its camera,
// filling that camera's view; in world space it sits where its transform puts it, its face toward -z (readable
// to a camera looking along its +z), and every camera whose culling mask holds its layer draws it inside the
// scene, behind what stands in front of it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/canvas_layout_record.h"

class CanvasScaler;
class Graphic;
class RectTransform;
struct RaycastResult;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
public:
    RenderMode renderMode() const { return mode; }
    void SetRenderMode(RenderMode value) { mode = value; }
    const Ref<Camera>& worldCamera() const { return camera; }
    void SetWorldCamera(Camera* value) { camera = value; }
    float planeDistance() const { return distance; }
    void SetPlaneDistance(float metres) { distance = metres; }
    int sortingOrder() const { return order; }
    void SetSortingOrder(int value) { order = value; }
    // A nested canvas sorts on its own only with this set.
    bool overrideSorting() const { return ownSorting; }
    void SetOverrideSorting(bool value) { ownSorting = value; }
    bool pixelPerfect() const { return snapToPixels; }
    void SetPixelPerfect(bool value) { snapToPixels = value; }
    // Set by a canvas scaler on a root canvas, else by the game.
    float scaleFactor() const { return scale; }
    void SetScaleFactor(float value) { scale = value > 0.0f ? value : 1.0f; }
    float referencePixelsPerUnit() const { return pixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value);

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The camera events and screen points go through: null for an overlay canvas (or a camera canvas without a
    // camera); a world-space canvas without one uses the main camera.
    Camera* eventCamera() const;
    // The order this canvas's graphics sort in: its own, or its parent canvas's.
    int effectiveSortingOrder() const;
    // What the UI pass's last layout of this root canvas read.
    CanvasLayoutRecord& layoutRecord() { return lastLayout; }
    // The first rect transform and canvas scaler of the canvas's object (null when it has none), as
    // GetComponent finds them; found again only after a component came to or went from the object.
    RectTransform* ownRectTransform() const;
    CanvasScaler* ownScaler() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The nearest canvas above this one, kept until a component comes or goes or an object changes parent.
    Canvas* parentCanvas() const;
    void FindOwnParts() const;

    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera;
    float distance = 100.0f;
    int order = 0;
    bool ownSorting = false;
    bool snapToPixels = false;
    float scale = 1.0f;
    float pixelsPerUnit = 100.0f;
    mutable Canvas* parentFound = nullptr;
    mutable std::uint64_t parentComponentEpoch = 0;
    mutable std::uint64_t parentHierarchyEpoch = 0;
    mutable bool parentKnown = false;
    mutable RectTransform* ownRect = nullptr;
    mutable CanvasScaler* ownScalerFound = nullptr;
    mutable std::uint32_t ownPartsVersion = 0;
    mutable bool ownPartsKnown = false;
    CanvasLayoutRecord lastLayout;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
enum class PhysicalUnit { Centimeters, Millimeters, Inches, Points, Picas };

// Sets its root canvas's scale factor from the screen every frame.
class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                      // constant pixel size
    Vector2 referenceResolution{800.0f, 600.0f};   // scale with screen size
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;               // 0 matches width, 1 height, blended between in log space
    PhysicalUnit physicalUnit = PhysicalUnit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;
    float referencePixelsPerUnit = 100.0f;

    // The scale factor for a screen of this size and density (0 dpi: unknown).
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
    // Applies it to the canvas on this object.
    void Apply(Vector2 screenSize, float dpi);
};

// Alpha, interactivity and ray-cast blocking for a subtree; groups multiply down the hierarchy until one
// ignores its parents.
class CanvasGroup final : public Component {
public:
    float alpha() const { return opacity; }
    void SetAlpha(float value) { opacity = Mathf::Clamp01(value); }
    bool interactable() const { return allowsInteraction; }
    void SetInteractable(bool value) { allowsInteraction = value; }
    bool blocksRaycasts() const { return takesRaycasts; }
    void SetBlocksRaycasts(bool value) { takesRaycasts = value; }
    bool ignoreParentGroups() const { return ignoresParents; }
    void SetIgnoreParentGroups(bool value) { ignoresParents = value; }

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of every active group from object upwards.
    static Effect Combined(const GameObject& object);

private:
    float opacity = 1.0f;
    bool allowsInteraction = true;
    bool takesRaycasts = true;
    bool ignoresParents = false;
};

// Hit-tests the graphics of its canvas. Disabling it blocks that canvas's input.
class GraphicRaycaster final : public Component {
public:
    bool ignoreReversedGraphics = true;

    // Graphics under the screen point that take ray casts, top-most first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Keeps its rectangle on the screen's safe area (clear of notches); popups go under it.
class SafeAreaRoot final : public Component {
public:
    void Apply(const Rect& safeArea, Vector2 screenSize);
};
