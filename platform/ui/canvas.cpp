/*
 * Answers what a canvas, scaler, canvas group or raycaster takes from its surroundings: the
 * canvases above it, the screen and the UI system. Most canvas queries climb through
 * parentCanvas(), whose cached answer holds until an engine epoch moves. CanvasScaler::Apply turns
 * screen size and dpi into a scale factor and sprite density for a root canvas, while canvases and
 * raycasters join the UiSystem when enabled and leave it when disabled.
 */
#include "platform/canvas.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/same_bits.h"
#include "platform/ui_toolkit.h"

namespace {

// Units per inch, used as a divisor: at 96 dpi, points give 96 / 72 = 1.33 pixels per unit.
float PhysicalUnitDpi(PhysicalUnit unit)
{
    switch (unit) {
        case PhysicalUnit::Centimeters: return 2.54f;
        case PhysicalUnit::Millimeters: return 25.4f;
        case PhysicalUnit::Inches: return 1.0f;
        case PhysicalUnit::Points: return 72.0f;
        case PhysicalUnit::Picas: return 6.0f;
    }
    return 72.0f;
}

}  // namespace

Canvas* Canvas::parentCanvas() const
{
    const std::uint64_t components = engine().componentEpoch();
    const std::uint64_t hierarchy = engine().hierarchyEpoch();
    // A null result is cached too, which is why parentKnown exists beside the pointer. Either
    // epoch moving forces a new search, since a canvas may have been added or an ancestor moved.
    if (parentKnown && parentComponentEpoch == components && parentHierarchyEpoch == hierarchy) return parentFound;
    const Transform* parent = transform().parent();
    // The search begins at the parent object, so this canvas cannot find itself.
    parentFound = parent ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
    parentComponentEpoch = components;
    parentHierarchyEpoch = hierarchy;
    parentKnown = true;
    return parentFound;
}

void Canvas::FindOwnParts() const
{
    const std::uint32_t version = gameObject().componentVersion();
    // Both lookups are redone together when the object's component version changes; missing parts
    // are remembered as null.
    if (ownPartsKnown && ownPartsVersion == version) return;
    ownRect = GetComponent<RectTransform>();
    ownScalerFound = GetComponent<CanvasScaler>();
    ownPartsVersion = version;
    ownPartsKnown = true;
}

RectTransform* Canvas::ownRectTransform() const
{
    FindOwnParts();
    return ownRect;
}

CanvasScaler* Canvas::ownScaler() const
{
    FindOwnParts();
    return ownScalerFound;
}

// Images under the canvas offer their sprites to layout at this density.
void Canvas::SetReferencePixelsPerUnit(float value)
{
    // CanvasScaler::Apply sets the density without comparing, so an unchanged value is filtered
    // here and notes no layout change.
    const bool same = SameBits(value, pixelsPerUnit);
    pixelsPerUnit = value;
    if (!same) transform().NoteLayoutChange();
}

bool Canvas::isRootCanvas() const
{
    return parentCanvas() == nullptr;
}

Canvas& Canvas::rootCanvas()
{
    Canvas* root = this;
    while (Canvas* parent = root->parentCanvas()) root = parent;
    return *root;
}

// The root's mode and camera decide, whatever a nested canvas has set. Callers must accept null:
// overlay mode gives it, as does a missing camera.
Camera* Canvas::eventCamera() const
{
    const Canvas* root = this;
    while (const Canvas* parent = root->parentCanvas()) root = parent;
    switch (root->mode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->camera.get();
        case RenderMode::WorldSpace: {
            if (root->camera) return root->camera.get();
            const RenderWorld* world = RenderWorld::Of(engine());
            return world ? world->mainCamera() : nullptr;
        }
    }
    return nullptr;
}

int Canvas::effectiveSortingOrder() const
{
    const Canvas* parent = parentCanvas();
    // The order comes from the nearest canvas, going up, that has its own sorting, or else from
    // the root.
    if (!parent || ownSorting) return order;
    return parent->effectiveSortingOrder();
}

void Canvas::OnEnable()
{
    if (UiSystem* ui = UiSystem::Of(engine())) ui->Add(*this);
}

void Canvas::OnDisable()
{
    if (UiSystem* ui = UiSystem::Of(engine())) ui->Remove(*this);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize, float dpi) const
{
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // Keeps a zero or negative reference size out of the divisions below.
            if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
            const float widthRatio = screenSize.x / referenceResolution.x;
            const float heightRatio = screenSize.y / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending logarithms treats doubling and halving as equal and opposite:
                    // ratios 2 and 0.5 at match 0.5 give logs 1 and -1, blend 0 and scale 1, where
                    // a plain average would give 1.25.
                    const float logWidth = std::log2(widthRatio), logHeight = std::log2(heightRatio);
                    const float blend = Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight));
                    return std::exp2(blend);
                }
                // For a 1920x1080 screen and an 800x600 reference the ratios are 2.4 and 1.8:
                // Expand takes 1.8, so the whole reference area fits, and Shrink takes 2.4.
                case ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
                case ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            // A dpi of zero or less counts as unknown.
            const float known = dpi > 0.0f ? dpi : fallbackScreenDPI;
            return known / PhysicalUnitDpi(physicalUnit);
        }
    }
    return 1.0f;
}

void CanvasScaler::Apply(Vector2 screenSize, float dpi)
{
    Canvas* canvas = GetComponent<Canvas>();
    // Nested and world-space canvases keep the scale and density they have.
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) return;
    canvas->SetScaleFactor(ComputeScaleFactor(screenSize, dpi));
    float pixelsPerUnit = referencePixelsPerUnit;
    if (uiScaleMode == ScaleMode::ConstantPhysicalSize && defaultSpriteDPI > 0.0f) {
        // With 100 reference pixels, points and a default sprite dpi of 96, the density becomes
        // 100 * 72 / 96 = 75.
        pixelsPerUnit = referencePixelsPerUnit * PhysicalUnitDpi(physicalUnit) / defaultSpriteDPI;
    }
    canvas->SetReferencePixelsPerUnit(pixelsPerUnit);
}

// Climbs from the object itself to the root, multiplying alphas (0.5 under 0.5 gives 0.25); one
// group refusing interaction or raycasts refuses it for the whole result.
CanvasGroup::Effect CanvasGroup::Combined(const GameObject& object)
{
    Effect effect;
    for (const GameObject* at = &object; at;
         at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr) {
        bool stop = false;
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            effect.alpha *= group->opacity;
            effect.interactable = effect.interactable && group->allowsInteraction;
            effect.blocksRaycasts = effect.blocksRaycasts && group->takesRaycasts;
            // The climb stops only after all groups on this object are counted, so their order
            // does not matter.
            stop = stop || group->ignoresParents;
        }
        if (stop) break;
    }
    return effect;
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const
{
    UiSystem* ui = UiSystem::Of(engine());
    if (!ui || !isActiveAndEnabled()) return;
    // Hits are appended; results already in the list stay.
    for (RaycastResult& hit : ui->Raycast(screenPoint, this)) results.push_back(std::move(hit));
}

void GraphicRaycaster::OnEnable()
{
    if (UiSystem* ui = UiSystem::Of(engine())) ui->Add(*this);
}

void GraphicRaycaster::OnDisable()
{
    if (UiSystem* ui = UiSystem::Of(engine())) ui->Remove(*this);
}

void SafeAreaRoot::Apply(const Rect& safeArea, Vector2 screenSize)
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;
    // Anchors are fractions of the screen: an area from 50 to 950 on a width of 1000 gives 0.05
    // and 0.95. Zero size delta and position then make the rect match the anchors exactly.
    rect->SetAnchors(safeArea.min() / screenSize, safeArea.max() / screenSize);
    rect->SetSizeDelta(Vector2::zero());
    rect->SetAnchoredPosition(Vector2::zero());
}
