// The UI pass, the canvas batches in draw order, ray casts against them, and the overlay handed to the renderer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/font_library.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_layout_record.h"
#include "platform/ui/layout_walk.h"
#include "platform/ref_list.h"
#include "platform/same_bits.h"
#include "platform/ui_toolkit.h"

namespace {

// The far edges are held at or beyond the near ones, so rectangles that do not meet give a zero
// size and never a negative one: spans 0 to 10 and 20 to 30 give 20 to 20. CollectGraphics culls
// on that zero.
Rect Intersect(const Rect& a, const Rect& b)
{
    const float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::max(xMin, std::min(a.xMax(), b.xMax()));
    const float yMax = std::max(yMin, std::min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// The group's alpha scales only the alpha channel, while the two colours multiply in all four.
Color Multiply(Color a, Color b, float alpha)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

// Asked only when items are made. Such a graphic still stands in its batch, so it takes ray casts
// although it is not drawn.
bool HidesOwnGraphic(const GameObject& object)
{
    const Mask* mask = object.GetComponent<Mask>();
    return mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic();
}

// Camera-facing canvases have a camera to go through; an overlay canvas (or a camera canvas without one) is
// the screen itself.
Camera* UsableCamera(const Canvas& canvas)
{
    // A disabled camera counts as none, which turns a camera canvas into an overlay one in both
    // PlaceRoot and BuildBatches.
    Camera* camera = canvas.eventCamera();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

// A graphic shows its face along its -z; seen from behind (its face turned from the camera) it takes no hits.
bool FacesAway(const Graphic& graphic, const Camera* camera)
{
    if (!camera) return false;
    const Transform& eye = camera->transform();
    // Measured from the near plane and not from the eye. With the eye at z 0 looking along +z and
    // a near plane at 1, a graphic at z 10 gives 9 when its forward is +z and -9 when it is turned
    // round; the negative one faces away.
    const Vector3 toGraphic = graphic.transform().position() - eye.position() - eye.forward() * camera->nearClipPlane();
    return Vector3::Dot(toGraphic, graphic.transform().forward()) < 0.0f;
}

// A root canvas is placed on every pass; a value its transform already holds, bit for bit, is not written again,
// so its tree keeps its world matrices and its layout stamp. Under a tree whose moves the physics world follows,
// every value is written as it always was, so that it hears of the same moves.
void UiSystemPlaceRootTransform(Transform& transform, const Quaternion& rotation, const Vector3& scale,
                                const Vector3& position)
{
    if (transform.moveWatchedBelow() > 0) {
        transform.SetRotation(rotation);
        transform.SetLocalScale(scale);
        transform.SetPosition(position);
        return;
    }
    // The targets for rotation and position are world values while the transform holds local ones,
    // so each is converted before the comparison.
    if (!SameBits(transform.LocalRotationFor(rotation), transform.localRotation())) {
        transform.SetRotation(rotation);
    }
    if (!SameBits(scale, transform.localScale())) transform.SetLocalScale(scale);
    if (!SameBits(transform.LocalPositionFor(position), transform.localPosition())) {
        transform.SetPosition(position);
    }
}

// What a layout writes in a subtree, object by object: the transform's local values and the rect transform's
// fields.
struct UiSystemLaidOutObject {
    const GameObject* object;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    // Tells an object without a rect transform from one whose fields happen to equal the defaults
    // used in its place.
    bool hasRect;
    RectTransform::LayoutFields rect;
};

void UiSystemSnapshot(const GameObject& object, std::vector<UiSystemLaidOutObject>& out)
{
    const Transform& transform = object.transform();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    out.push_back({&object, transform.localPosition(), transform.localRotation(), transform.localScale(),
                   rect != nullptr, rect ? rect->layoutFields() : RectTransform::LayoutFields{}});
    // Parents come before children and siblings in order, so two snapshots of an unchanged tree
    // line up entry by entry.
    for (int i = 0; i < transform.childCount(); ++i) UiSystemSnapshot(transform.GetChild(i)->gameObject(), out);
}

bool UiSystemSameObject(const UiSystemLaidOutObject& a, const UiSystemLaidOutObject& b)
{
    // The object pointer is compared too, so a child added, removed or moved within the tree shows
    // up as a difference.
    return a.object == b.object && SameBits(a.position, b.position) && SameBits(a.rotation, b.rotation) &&
           SameBits(a.scale, b.scale) && a.hasRect == b.hasRect && SameBits(a.rect, b.rect);
}

}  // namespace

UiSystem::UiSystem(Engine& engine, RenderWorld& world)
    : owner(engine), renderer(world), fontLibrary(std::make_unique<FontLibrary>())
{
    // Only the presence of the variable counts, not its value. It turns the check on and also
    // makes a failure end the process.
    selfCheckEndsProcess = std::getenv("TORVANE_UI_LAYOUT_SELF_CHECK") != nullptr;
    layoutSelfCheck = selfCheckEndsProcess;
    uiMaterial = std::make_shared<Material>(world.shaders().Find("UI/Default"));
    uiMaterial->SetName("Default UI Material");
    // A font failure is logged and the system is built all the same.
    if (!fontLibrary->error().empty()) engine.log().Error(fontLibrary->error());
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Install(Engine& engine, RenderWorld& world)
{
    // A second call returns the installed system and adds nothing.
    if (UiSystem* existing = Of(engine)) return *existing;
    UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>(engine, world));
    // The event system is given the UI system, so it has to be added after it.
    ui.eventSystem = &engine.AddSystem(std::make_unique<EventSystem>(engine, ui));
    world.SetOverlaySource(&ui);
    // Canvases that were active before the install are gathered here, and the raycasters after
    // them. A root canvas among them also raises rootAdded, so the next input update runs a pass.
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled()) ui.Add(*canvas);
    }
    for (GraphicRaycaster* raycaster : engine.FindObjectsOfType<GraphicRaycaster>()) {
        if (raycaster->isActiveAndEnabled()) ui.Add(*raycaster);
    }
    return ui;
}

UiSystem* UiSystem::Of(const Engine& engine)
{
    return engine.GetSystem<UiSystem>();
}

// A new root canvas (a scene's UI, built at once) is laid out before the frame's starts, so the components under
// it that start on its first frame read their rectangles where they will be drawn.
void UiSystem::Add(Canvas& canvas)
{
    AddOnce(canvases, canvas);
    if (canvas.isRootCanvas()) rootAdded = true;
}

void UiSystem::OnInputUpdate()
{
    if (!rootAdded) return;
    // Lowered before the pass, so a root canvas added while it runs gets a pass of its own on the
    // next update. Several roots added together share one pass.
    rootAdded = false;
    RunPass();
}

void UiSystem::Remove(Canvas& canvas) { RemoveFrom(canvases, canvas); }
void UiSystem::Add(GraphicRaycaster& raycaster) { AddOnce(raycasters, raycaster); }
void UiSystem::Remove(GraphicRaycaster& raycaster) { RemoveFrom(raycasters, raycaster); }

void UiSystem::PlaceRoot(Canvas& canvas)
{
    if (layoutSelfCheck) CheckOwnParts(canvas);
    RectTransform* rect = canvas.ownRectTransform();
    // Everything below sizes the canvas through a rect transform, so a root without one is given
    // one here.
    if (!rect) rect = &canvas.gameObject().AddComponent<RectTransform>();
    const Screen& display = renderer.screen();
    // The scaler runs before scaleFactor is read below, as the size and the scale written there
    // both depend on that factor.
    if (CanvasScaler* scaler = canvas.ownScaler(); scaler && scaler->isActiveAndEnabled()) {
        scaler->Apply({static_cast<float>(display.width()), static_cast<float>(display.height())}, display.dpi());
    }
    // A world-space canvas keeps the size, pivot and place its scene gave it; only its scaler is
    // applied.
    if (canvas.renderMode() == RenderMode::WorldSpace) return;
    const float scale = canvas.scaleFactor();
    Transform& transform = canvas.transform();
    // With the pivot in the middle, the positions written below are the centre of the screen or of
    // the camera's view.
    rect->SetPivot({0.5f, 0.5f});
    const Camera* camera = canvas.renderMode() == RenderMode::ScreenSpaceCamera ? UsableCamera(canvas) : nullptr;
    if (!camera) {
        const Vector2 size{static_cast<float>(display.width()), static_cast<float>(display.height())};
        // On a 1920 by 1080 screen with scale 2 the rectangle is 960 by 540 units; scaled by 2 and
        // centred at (960, 540), it covers the screen exactly, and its world coordinates are
        // screen pixels.
        rect->SetSizeDelta(size / scale);
        UiSystemPlaceRootTransform(transform, Quaternion::identity(), {scale, scale, scale},
                                   {size.x * 0.5f, size.y * 0.5f, 0.0f});
        return;
    }
    // Filling the camera's view at the plane distance: one canvas unit is scale pixels of that camera.
    const float distance = canvas.planeDistance();
    // The world height the camera sees at the plane: twice the orthographic size, or 2 * d *
    // tan(fov / 2). A field of view of 90 degrees at distance 10 gives 20; over 1000 pixels that
    // is 0.02 units per pixel, and a canvas scale of 2 makes the transform's scale 0.04.
    const float viewHeight = camera->orthographic()
                                 ? camera->orthographicSize() * 2.0f
                                 : 2.0f * distance * Mathf::Tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    const Rect pixels = camera->pixelRect();
    // A viewport without height falls back to 1, which avoids a division by zero.
    const float unitsPerPixel = pixels.height > 0.0f ? viewHeight / pixels.height : 1.0f;
    rect->SetSizeDelta(pixels.size() / scale);
    UiSystemPlaceRootTransform(transform, camera->transform().rotation(), Vector3::one() * (unitsPerPixel * scale),
                               camera->transform().position() + camera->transform().forward() * distance);
}

void UiSystem::RunPass()
{
    // Walks a copy, since placing and laying out can add components and so change the list. An
    // entry may also have died since it was added, hence the test of the reference.
    const std::vector<Ref<Canvas>> list = canvases;
    for (const Ref<Canvas>& canvas : list) {
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        // The root is placed first because its size is what the layout of its subtree starts from.
        // Nested canvases are skipped by this loop, as they are laid out inside their root's
        // subtree.
        PlaceRoot(*canvas);
        LayOut(*canvas);
    }
}

// The record is begun before the walk: whatever the walk itself changes makes the next pass lay the canvas out
// again, as a layout that has not settled would be laid out again on every pass.
void UiSystem::LayOut(Canvas& canvas)
{
    const Screen& display = renderer.screen();
    CanvasLayoutRecord& record = canvas.layoutRecord();
    // When nothing the record watches has changed, the results of the last walk still stand in the
    // transforms and the walk is left out.
    if (record.StillHolds(canvas, display)) {
        ++skippedLayouts;
        if (layoutSelfCheck) CheckSkippedLayout(canvas);
        return;
    }
    record.Begin(canvas, display);
    ui::LayoutSubtree(canvas.gameObject(), &display, &record);
}

void UiSystem::CheckSkippedLayout(Canvas& canvas)
{
    std::vector<UiSystemLaidOutObject> before, after;
    UiSystemSnapshot(canvas.gameObject(), before);
    // Run without a record, so the check does not touch the one that led to the skip. The walk
    // does write to the tree: after a failed check the canvas holds the new layout.
    ui::LayoutSubtree(canvas.gameObject(), &renderer.screen());
    UiSystemSnapshot(canvas.gameObject(), after);
    // Given both ends, mismatch also stops where one snapshot runs out, so a tree that grew or
    // shrank is reported as well.
    const auto differs = std::mismatch(before.begin(), before.end(), after.begin(), after.end(), UiSystemSameObject);
    if (differs.first == before.end() && differs.second == after.end()) return;
    const std::string where = differs.first != before.end() ? differs.first->object->name() : "the end of the tree";
    ReportSelfCheckFailure("UI layout self-check: the layout of canvas '" + canvas.gameObject().name() +
                           "' was skipped, but laying it out changes '" + where + "'");
}

void UiSystem::CheckOwnParts(const Canvas& canvas)
{
    // Compares the pointers the canvas keeps with a fresh lookup. Two nulls agree, so a canvas
    // without a scaler passes.
    if (canvas.ownRectTransform() == canvas.GetComponent<RectTransform>() &&
        canvas.ownScaler() == canvas.GetComponent<CanvasScaler>()) {
        return;
    }
    ReportSelfCheckFailure("UI layout self-check: the kept rect transform or scaler of canvas '" +
                           canvas.gameObject().name() + "' is not the one its object holds");
}

void UiSystem::ReportSelfCheckFailure(const std::string& message)
{
    // Counted whether or not the process ends, so failures can still be read afterwards when it
    // goes on.
    ++selfCheckFailures;
    owner.log().Error(message);
    if (!selfCheckEndsProcess) return;
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}

// Walks the tree in draw order, parents before children, and fills the batch. The clips are taken
// by value, so an area that one object adds reaches its own subtree and not its siblings.
void UiSystem::CollectGraphics(GameObject& object, CanvasBatch& batch, std::vector<CanvasBatch>& nested,
                               std::vector<Rect> clips)
{
    if (!object.activeInHierarchy()) return;
    Canvas* own = object.GetComponent<Canvas>();
    // The walk enters a nested canvas's object a second time with that canvas as the batch's own.
    // Without the second test it would start a new batch for it again without end.
    if (own && own != batch.canvas) {
        if (!own->isActiveAndEnabled()) return;
        // A nested canvas that does not override sorting falls through, and its graphics join the
        // batch of the canvas around it.
        if (own->overrideSorting()) {
            // The new batch has its own sorting order but takes the camera, the overlay flag and
            // the distance of the outer one. The clips go along too, so masks above it still
            // apply.
            CanvasBatch sub{own, own->sortingOrder(), batch.overlay, batch.cameraDepth, batch.eventCamera, {}, {},
                            batch.worldSpace, batch.distance};
            CollectGraphics(object, sub, nested, clips);
            nested.push_back(std::move(sub));
            return;
        }
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // An object without a rect transform draws nothing and adds no clip, but its children are
    // still walked.
    if (rect) {
        const Rect screenRect = RectTransformUtility::ScreenRect(*rect, batch.eventCamera);
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->isActiveAndEnabled()) continue;
            const bool clipped = !clips.empty() && graphic->maskable();
            Rect clipRect = screenRect;
            if (clipped) {
                // Clips from nested masks add up: what remains is the part common to all of them.
                clipRect = clips.front();
                for (const Rect& clip : clips) clipRect = Intersect(clipRect, clip);
            }
            const bool culled = clipped && (clipRect.width <= 0.0f || clipRect.height <= 0.0f ||
                                            !clipRect.Overlaps(screenRect));
            // The index is read before the push below, so it is the place the graphic is about to
            // get. A culled graphic gets -1 and stays out of the batch, so it is neither drawn nor
            // hit by ray casts.
            graphic->SetPassState(culled ? -1 : static_cast<int>(batch.graphics.size()), clipped, clipRect, culled);
            if (!culled) batch.graphics.push_back(graphic);
        }
        // Placed between the object's own graphics and its children, and before its own mask is
        // added, so particles draw over the former, under the latter, and are not clipped by a
        // mask on the same object.
        CollectParticles(object, batch, clips);
        const Mask* mask = object.GetComponent<Mask>();
        const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
        if ((mask && mask->isActiveAndEnabled()) || (rectMask && rectMask->isActiveAndEnabled())) {
            Rect area = screenRect;
            // The sizes are tested because the padding below divides by them; an empty rectangle
            // clips to its plain screen rectangle.
            if (rectMask && rectMask->isActiveAndEnabled() && rect->rect().width > 0.0f && rect->rect().height > 0.0f) {
                // Padding is in the mask's own units; screen pixels per unit follow from the two rectangles.
                const Vector2 perUnit{screenRect.width / rect->rect().width, screenRect.height / rect->rect().height};
                // The components are left, bottom, right and top. On a mask 200 units wide
                // covering 400 pixels, a left padding of 10 moves the edge in by 20 pixels; a
                // negative padding moves it out.
                const Vector4 pad = rectMask->padding();
                area = Rect::MinMaxRect(area.xMin() + pad.x * perUnit.x, area.yMin() + pad.y * perUnit.y,
                                        area.xMax() - pad.z * perUnit.x, area.yMax() - pad.w * perUnit.y);
            }
            clips.push_back(area);
        }
    }
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        CollectGraphics(transform.GetChild(i)->gameObject(), batch, nested, clips);
    }
}

void UiSystem::CollectParticles(GameObject& object, CanvasBatch& batch, const std::vector<Rect>& clips)
{
    ParticleSystem* system = object.GetComponent<ParticleSystem>();
    if (!system || !system->isActiveAndEnabled()) return;
    // The count of graphics so far marks the place in the draw order: these particles go before
    // the graphic that will get that index. Clipping follows from the masks alone.
    CanvasParticles entry{system, batch.graphics.size(), !clips.empty(), {}};
    if (entry.clipped) {
        entry.clipRect = clips.front();
        for (const Rect& clip : clips) entry.clipRect = Intersect(entry.clipRect, clip);
    }
    batch.particles.push_back(entry);
}

// One quad per live particle, centred on its screen point, as wide as its size seen through the canvas, in
// its colour over lifetime; drawn with the material of its renderer when it has one.
void UiSystem::PopulateParticles(const CanvasBatch& batch, const CanvasParticles& entry, const Placement& place,
                                 std::vector<OverlayItem>& out) const
{
    const ParticleSystem& system = *entry.system;
    const bool local = system.main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Transform& origin = system.transform();
    const float alpha = CanvasGroup::Combined(system.gameObject()).alpha;
    const ParticleSystemRenderer* drawer = system.GetComponent<ParticleSystemRenderer>();
    const std::shared_ptr<Material> material = drawer ? drawer->sharedMaterial() : nullptr;
    for (const Particle& particle : system.liveParticles()) {
        // Local particles move with the system's transform; the others already hold world
        // positions.
        const Vector3 world = local ? origin.TransformPoint(particle.position) : particle.position;
        const Vector2 centre = place(world);
        // A second point, one particle size away along the system's right, is projected like the
        // centre. If the two land 30 apart, half is 15 and the quad is 30 wide, so perspective and
        // canvas scale are both taken in.
        const Vector3 side = world + origin.right() * (particle.startSize * origin.lossyScale().x);
        const float half = 0.5f * (place(side) - centre).magnitude();
        OverlayItem item;
        // The quad is upright in the target's coordinates, whatever the system's rotation.
        item.corners[0] = centre + Vector2{-half, -half};
        item.corners[1] = centre + Vector2{-half, half};
        item.corners[2] = centre + Vector2{half, half};
        item.corners[3] = centre + Vector2{half, -half};
        Color color = system.CurrentColor(particle);
        color.a *= alpha;
        item.color = color;
        // Items hold plain pointers and own nothing, so the material has to outlive them.
        item.material = material ? material.get() : uiMaterial.get();
        item.clipped = entry.clipped;
        item.clipRect = entry.clipRect;
        // Set here because PopulateBatch stamps the order only on items that come from graphics.
        item.canvasSortingOrder = batch.sortingOrder;
        out.push_back(item);
    }
}

std::vector<CanvasBatch> UiSystem::BuildBatches()
{
    std::vector<CanvasBatch> batches;
    const std::vector<Ref<Canvas>> list = canvases;
    for (const Ref<Canvas>& canvas : list) {
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        Camera* camera = UsableCamera(*canvas);
        const bool worldSpace = canvas->renderMode() == RenderMode::WorldSpace;
        // A world-space canvas never counts as overlay, not even without a usable camera; a camera
        // canvas without one does.
        const bool overlay = !worldSpace && (canvas->renderMode() == RenderMode::ScreenSpaceOverlay || !camera);
        const float distance = worldSpace && camera
                                   ? Vector3::Distance(camera->transform().position(), canvas->transform().position())
                                   : 0.0f;
        // An overlay batch carries no camera, which the projections take to mean that world x and
        // y are already pixels.
        CanvasBatch batch{canvas.get(), canvas->sortingOrder(), overlay, camera ? camera->depth() : 0.0f,
                          overlay ? nullptr : camera, {}, {}, worldSpace, distance};
        std::vector<CanvasBatch> nested;
        CollectGraphics(canvas->gameObject(), batch, nested, {});
        // The root goes in ahead of its nested batches. As the sort below is stable, a nested
        // canvas of equal order is drawn over its root.
        batches.push_back(std::move(batch));
        for (CanvasBatch& sub : nested) batches.push_back(std::move(sub));
    }
    // Batches are drawn from first to last, so overlays come last and end on top. Among the others
    // the lower camera depth goes first, then the lower sorting order, then the farther canvas.
    // The distance is 0 outside world space, so at equal depth and order a world canvas is drawn
    // before a screen one.
    std::stable_sort(batches.begin(), batches.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
    return batches;
}

std::vector<RaycastResult> UiSystem::Raycast(Vector2 screenPoint, const GraphicRaycaster* only)
{
    std::vector<RaycastResult> hits;
    const std::vector<CanvasBatch> batches = BuildBatches();
    // Both loops run against the draw order, so the topmost graphic is the first hit.
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
        for (auto it = batch->graphics.rbegin(); it != batch->graphics.rend(); ++it) {
            Graphic* graphic = *it;
            if (!graphic->raycastTarget()) continue;
            // The nearest raycaster at or above the graphic answers for it. A graphic with none
            // takes no hits, and a null filter admits every raycaster.
            const GraphicRaycaster* raycaster = graphic->GetComponentInParent<GraphicRaycaster>();
            if (!raycaster || !raycaster->isActiveAndEnabled() || (only && raycaster != only)) continue;
            if (!CanvasGroup::Combined(graphic->gameObject()).blocksRaycasts) continue;
            if (batch->worldSpace && raycaster->ignoreReversedGraphics && FacesAway(*graphic, batch->eventCamera)) continue;
            if (!graphic->Raycast(screenPoint, batch->eventCamera)) continue;
            RaycastResult hit;
            hit.gameObject = &graphic->gameObject();
            hit.graphic = graphic;
            hit.module = raycaster;
            hit.screenPosition = screenPoint;
            hit.depth = graphic->depth();
            hit.sortingOrder = batch->sortingOrder;
            hit.overlay = batch->overlay;
            hit.cameraDepth = batch->cameraDepth;
            hit.eventCamera = batch->eventCamera;
            hit.worldPosition = {screenPoint.x, screenPoint.y, graphic->transform().position().z};
            if (batch->eventCamera) {
                // This is the graphic's own position and not the point struck, and the distance is
                // measured to it.
                hit.worldPosition = graphic->transform().position();
                hit.distance = Vector3::Distance(batch->eventCamera->transform().position(), hit.worldPosition);
            }
            hits.push_back(std::move(hit));
        }
    }
    return hits;
}

// A UI material with an "_AlphaMask" texture masks what it draws: each corner samples the mask at its point in
// the canvas's own coordinates, through the mask's texture scale and offset (set by the scroll masks).
namespace {
const PropertyId kAlphaMask{"_AlphaMask"};
}  // namespace

namespace {
// An item corner (screen pixels, or the root's plane for a world-space canvas) in the batch canvas's own
// coordinates.
Vector2 CanvasPointOf(const CanvasBatch& batch, const RectTransform& canvasRect, Vector2 corner)
{
    // The corner lies in the root's plane while the batch's canvas may be a nested one, so the
    // point goes out to the world and back into that canvas's coordinates.
    if (batch.worldSpace) {
        const Vector3 world = batch.canvas->rootCanvas().transform().TransformPoint({corner.x, corner.y, 0.0f});
        return Vector2(canvasRect.transform().InverseTransformPoint(world));
    }
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, corner, batch.eventCamera, local);
    return local;
}
}  // namespace

void UiSystem::ApplyAlphaMasks(const CanvasBatch& batch, std::vector<OverlayItem>& out, std::size_t first) const
{
    const RectTransform* canvasRect = batch.canvas ? batch.canvas->GetComponent<RectTransform>() : nullptr;
    // Starts at this batch's first item. Earlier items in the list may belong to other canvases,
    // whose coordinates differ.
    for (std::size_t i = first; i < out.size(); ++i) {
        OverlayItem& item = out[i];
        if (!canvasRect || !item.material || !item.material->HasProperty(kAlphaMask)) continue;
        const std::shared_ptr<Texture> mask = item.material->GetTexture(kAlphaMask);
        if (!mask) continue;
        const Vector2 scale = item.material->GetTextureScale("_AlphaMask");
        const Vector2 offset = item.material->GetTextureOffset("_AlphaMask");
        item.alphaMask = mask.get();
        for (int c = 0; c < 4; ++c) {
            const Vector2 local = CanvasPointOf(batch, *canvasRect, item.corners[c]);
            // With scale 0.01 and offset 0.5, a corner at x = 50 in the canvas samples the mask at
            // 1.0.
            item.maskUv[c] = {local.x * scale.x + offset.x, local.y * scale.y + offset.y};
        }
    }
}

// Turns a batch into items in draw order. The place function decides the target space: screen
// pixels for the overlay, the root's plane for a world canvas.
void UiSystem::PopulateBatch(const CanvasBatch& batch, const Placement& place, std::vector<OverlayItem>& out) const
{
    const std::size_t batchFirst = out.size();
    std::size_t nextParticles = 0;
    const auto particlesBefore = [&](std::size_t graphicIndex) {
        // The entries were gathered with rising indices, so one forward pointer is enough. With
        // entries at 0 and 2 and three graphics, the order is particles, graphic 0, graphic 1,
        // particles, graphic 2.
        while (nextParticles < batch.particles.size() && batch.particles[nextParticles].beforeGraphic <= graphicIndex) {
            PopulateParticles(batch, batch.particles[nextParticles++], place, out);
        }
    };
    for (std::size_t index = 0; index < batch.graphics.size(); ++index) {
        particlesBefore(index);
        Graphic* graphic = batch.graphics[index];
        if (HidesOwnGraphic(graphic->gameObject())) continue;
        // CollectGraphics admits only graphics on objects with a rect transform, so the pointer is
        // used without a test.
        const RectTransform* rect = graphic->rectTransform();
        Vector3 world[4];
        rect->GetWorldCorners(world);
        Vector2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = place(world[i]);
        const float alpha = CanvasGroup::Combined(graphic->gameObject()).alpha;
        const std::size_t first = out.size();
        graphic->Populate(corners, Multiply(graphic->color(), graphic->tint(), alpha), out);
        // One graphic may add several items or none, as a label does, so the loop covers whatever
        // Populate appended.
        for (std::size_t i = first; i < out.size(); ++i) {
            out[i].canvasSortingOrder = batch.sortingOrder;
            if (!out[i].material) out[i].material = uiMaterial.get();
        }
    }
    // Particles that follow the last graphic have an index equal to the count, which the loop
    // above never reaches.
    particlesBefore(batch.graphics.size());
    // Comes last because it reads each item's material, which the steps above may have filled in.
    ApplyAlphaMasks(batch, out, batchFirst);
}

// The cameras of one pass share them; the overlay and the ray casts, which may come between passes after a
// change, build their own.
const std::vector<CanvasBatch>& UiSystem::PassBatches()
{
    // A pass number of 0 never reuses the kept batches. The reference returned is good until the
    // next rebuild.
    if (renderer.renderPass() != 0 && passBatchesOf == renderer.renderPass()) return passBatches;
    passBatches = BuildBatches();
    passBatchesOf = renderer.renderPass();
    return passBatches;
}

void UiSystem::CollectOverlay(std::vector<OverlayItem>& out)
{
    for (const CanvasBatch& batch : BuildBatches()) {
        // Camera canvases go out here along with overlay ones, their corners projected through
        // their own camera.
        if (batch.worldSpace) continue;
        const Camera* camera = batch.eventCamera;
        PopulateBatch(batch, [camera](const Vector3& world) { return RectTransformUtility::WorldToScreenPoint(camera, world); },
                      out);
    }
}

// A camera sees a world-space canvas when its culling mask holds the canvas's layer. The items are laid out in
// the root canvas's own plane, which its transform places in the world.
void UiSystem::CollectWorldCanvases(const Camera& camera, std::vector<WorldCanvasView>& out)
{
    // Every camera asks; without a world-space canvas, none pays for the batches.
    const bool anyInWorld = std::any_of(canvases.begin(), canvases.end(), [](const Ref<Canvas>& canvas) {
        return canvas && canvas->isActiveAndEnabled() && canvas->renderMode() == RenderMode::WorldSpace;
    });
    if (!anyInWorld) return;
    // The list may already hold views; only those added by this call are sorted below.
    const std::size_t first = out.size();
    const Vector3 eye = camera.transform().position();
    for (const CanvasBatch& batch : PassBatches()) {
        if (!batch.worldSpace) continue;
        // Nested batches also use the root's transform and layer, so a whole canvas tree is seen
        // or left out together.
        const Transform& plane = batch.canvas->rootCanvas().transform();
        if (!MaskHasLayer(camera.cullingMask(), plane.gameObject().layer())) continue;
        WorldCanvasView view;
        view.canvasName = batch.canvas->gameObject().name();
        view.planeToWorld = plane.localToWorldMatrix();
        view.sortingOrder = batch.sortingOrder;
        view.cameraDistance = Vector3::Distance(eye, plane.position());
        // Drops the depth off the plane; CanvasPointOf puts a corner back into the world with z =
        // 0 to match.
        PopulateBatch(batch, [&plane](const Vector3& world) { return Vector2(plane.InverseTransformPoint(world)); },
                      view.items);
        out.push_back(std::move(view));
    }
    // Lower sorting orders are drawn first, and farther canvases before nearer ones. Batches of
    // one root have the same distance, so at equal order the stable sort keeps them in batch
    // order.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const WorldCanvasView& a, const WorldCanvasView& b) {
                         if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                         return a.cameraDistance > b.cameraDistance;
                     });
}
