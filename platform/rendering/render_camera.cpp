// One camera's pass: view, culling (layers, LOD levels, frustum), sorting, drawing, then its object's hooks.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/rendering/frame.h"

namespace {

// Draws one camera, or only works out what it sees, and then runs the hooks of its object.
// RenderCamera builds a view, and CollectVisible turns the world's renderers into sorted draw
// items for the device, passing LOD, layer and frustum tests on the way. When nobody would see the
// frame, culling may still run just to mark renderers seen; MarkSeen writes those marks, and the
// world compares them after the cameras are done. Post-render hooks come next, and last the image
// effects, which pass a temporary picture from one to the next until it is blitted to the camera's
// target.
const std::string kNoTag;

// Components that are part of the picture rather than effects on it.
bool IsRenderPart(const Component& component)
{
    // A component type missing from this list counts as a possible image effect, and one enabled
    // on a camera's object makes that camera draw into an intermediate picture first.
    return dynamic_cast<const Camera*>(&component) || dynamic_cast<const Renderer*>(&component) ||
           dynamic_cast<const Light*>(&component) || dynamic_cast<const LODGroup*>(&component) ||
           dynamic_cast<const ParticleSystem*>(&component) || dynamic_cast<const FlareLayer*>(&component) ||
           dynamic_cast<const LensFlare*>(&component) || dynamic_cast<const Projector*>(&component);
}

// A strict ordering for the sort: queue first, then a rule that depends on the queue. Up to
// GeometryLast, nearer items go first, so of distances 3 and 8 the 3 is drawn first. Past it,
// sortingOrder decides, and at equal order the farther goes first, so the 8 precedes the 3, as
// blending needs.
bool DrawsBefore(const DrawItem& a, const DrawItem& b)
{
    if (a.renderQueue != b.renderQueue) return a.renderQueue < b.renderQueue;
    if (a.renderQueue <= RenderQueue::GeometryLast) return a.cameraDistance < b.cameraDistance;
    const int orderA = a.renderer ? a.renderer->sortingOrder() : 0;
    const int orderB = b.renderer ? b.renderer->sortingOrder() : 0;
    if (orderA != orderB) return orderA < orderB;
    return a.cameraDistance > b.cameraDistance;
}

// The loop over every renderer is bound by its first reads of each renderer and its object, scattered in memory:
// they are asked for ahead, the renderer some places before its object, so that both are there when it comes.
// A renderer's flags lie past its first cache line, so its first two lines are asked for.
constexpr std::size_t kRenderCameraObjectAhead = 12;
// Twice the object distance: at index 100 the renderer at 124 is asked for and the object of the
// one at 112, whose own lines were due to be asked for at index 88.
constexpr std::size_t kRenderCameraRendererAhead = 24;
constexpr std::size_t kRenderCameraLine = 64;

// Only renderers the loop will read are asked for: not those the grid skips, nor still ones whose kept bounds
// are tested first (most of them out of view).
[[gnu::always_inline]] inline bool RenderCameraWillRead(const StaticRendererGrid& grid, std::size_t index)
{
    return !grid.Culled(index) && !grid.KeptBounds(index);
}

// Inlined always: a separate function of prefetches alone would be taken for one without effects and dropped.
[[gnu::always_inline]] inline void RenderCameraPrefetch(const std::vector<Ref<Renderer>>& list,
                                                        const StaticRendererGrid& grid, std::size_t index)
{
    if (index + kRenderCameraRendererAhead < list.size() && RenderCameraWillRead(grid, index + kRenderCameraRendererAhead)) {
        if (const Renderer* renderer = list[index + kRenderCameraRendererAhead].get()) {
            const char* ahead = reinterpret_cast<const char*>(renderer);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + kRenderCameraLine);
        }
    }
    if (index + kRenderCameraObjectAhead < list.size() && RenderCameraWillRead(grid, index + kRenderCameraObjectAhead)) {
        if (const Renderer* ahead = list[index + kRenderCameraObjectAhead].get()) {
            // Finding these addresses reads the renderer itself, so this would stall on memory if
            // its lines had not been asked for some steps earlier.
            __builtin_prefetch(&ahead->gameObject());
            __builtin_prefetch(&ahead->transform());
        }
    }
}

// What the LOD groups say of their renderers for this camera, group by group: hidden, or shown (with the fade
// of one that cross-fades); a later word on a renderer overrides an earlier one.
template <class Word>
void RenderCameraLodWords(const std::vector<Ref<LODGroup>>& groups, const Camera& camera, float lodBias, Word&& word)
{
    // Within a group, hide words come before show words, because a cross-fade shows a level that
    // the first loop has just hidden. With three levels, level 1 shown and a share of 0.3, levels
    // 0 and 2 are hidden, then level 1 gets 0.3 and level 2 is shown again with -0.7.
    for (const Ref<LODGroup>& group : groups) {
        if (!group || !group->isActiveAndEnabled()) continue;
        const int shown = group->ActiveLevel(camera, lodBias);
        const std::vector<LOD>& levels = group->GetLODs();
        for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
            if (i == shown) continue;
            for (const Ref<Renderer>& renderer : levels[static_cast<std::size_t>(i)].renderers) word(renderer.get(), true, 1.0f);
        }
        // A negative level means that the group shows nothing; by now each of its levels has been
        // hidden.
        if (shown < 0) continue;
        const float share = group->ShownFade(camera, lodBias);
        for (const Ref<Renderer>& renderer : levels[static_cast<std::size_t>(shown)].renderers) {
            word(renderer.get(), false, share);
        }
        if (share >= 1.0f) continue;
        // The next level is read without a bounds check, so this relies on ShownFade giving a
        // share below 1 only when a level follows the shown one.
        for (const Ref<Renderer>& renderer : levels[static_cast<std::size_t>(shown) + 1].renderers) {
            word(renderer.get(), false, share - 1.0f);   // negative: the complementary pattern
        }
    }
}

}  // namespace

// Snapshots the active lights in list order, as plain values. The frame takes it once, before its
// cameras, so a hook that moves a light between two cameras does not change what the second one is
// lit by.
std::vector<LightItem> RenderWorld::CollectLights() const
{
    std::vector<LightItem> list;
    for (const Ref<Light>& light : lights) {
        if (!light || !light->isActiveAndEnabled()) continue;
        LightItem item;
        item.type = light->type();
        item.color = light->color();
        item.intensity = light->intensity();
        item.position = light->transform().position();
        item.direction = light->transform().forward();
        item.range = light->range();
        item.spotAngle = light->spotAngle();
        item.cullingMask = light->cullingMask();
        item.shadows = light->shadows();
        item.shadowStrength = light->shadowStrength();
        item.shadowResolution = light->shadowResolution();
        item.shadowBias = light->shadowBias();
        item.shadowNormalBias = light->shadowNormalBias();
        item.shadowNearPlane = light->shadowNearPlane();
        list.push_back(item);
    }
    return list;
}

std::vector<FlareItem> RenderWorld::CollectFlares(const Camera& camera) const
{
    std::vector<FlareItem> list;
    // Without a FlareLayer on the camera's object no flare is gathered at all.
    if (!camera.GetComponent<FlareLayer>()) return list;
    for (const Ref<LensFlare>& flare : lensFlares) {
        if (!flare || !flare->isActiveAndEnabled()) continue;
        if (!MaskHasLayer(camera.cullingMask(), flare->gameObject().layer())) continue;
        FlareItem item;
        item.position = flare->transform().position();
        // The flare takes the colour of a Light on its own object; with none, the item keeps its
        // default colour.
        if (const Light* light = flare->GetComponent<Light>()) item.color = light->color();
        item.brightness = flare->brightness();
        list.push_back(item);
    }
    return list;
}

// Gathers what the device needs from the camera and the world. Several fields are plain pointers
// into the world or to the camera, so the view is meant for use during the pass and must not
// outlive them.
CameraView RenderWorld::BuildView(Camera& camera, RenderTexture* target, const std::vector<LightItem>& lightList) const
{
    CameraView view;
    view.camera = &camera;
    view.target = target;
    view.pixelRect = camera.pixelRect();
    view.worldToCamera = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.position = camera.transform().position();
    view.clearFlags = camera.clearFlags();
    view.backgroundColor = camera.backgroundColor();
    view.skybox = sceneLook.skybox.get();
    view.settings = &sceneLook;
    view.quality = &qualityValues;
    view.globals = &globals;
    view.lights = lightList;
    view.lightmaps = &lightmapTable;
    view.allowHDR = camera.allowHDR();
    // Both sides must agree: the camera allows it and the quality settings ask for more than one
    // sample.
    view.allowMSAA = camera.allowMSAA() && qualityValues.antiAliasing > 1;
    return view;
}

// Completes one item, or returns false to have it dropped. An item without a material is dropped
// unless it is a sprite, which gets the default sprite material together with its shader and
// queue.
bool RenderWorld::FinishItem(const Camera& camera, const Bounds& bounds, DrawItem& item) const
{
    if (!item.material) {
        if (item.kind != DrawKind::Sprite) return false;
        item.material = spriteDefault.get();
        item.shader = spriteDefault->shader().get();
        item.renderQueue = spriteDefault->renderQueue();
    }
    if (const auto& replacement = camera.replacementShader()) {
        const std::string& tag = camera.replacementTag();
        if (!tag.empty()) {
            // An item without a shader reads as untagged. An untagged item is dropped; a tagged
            // one is dropped only if the replacement names a different value. With "Opaque" on the
            // item, a replacement saying "Transparent" drops it, while one that lacks the tag
            // keeps it.
            const std::string& value = item.shader ? item.shader->GetTag(tag) : kNoTag;
            const std::string& wanted = replacement->GetTag(tag);
            if (value.empty() || (!wanted.empty() && value != wanted)) return false;
        }
        // Only the shader changes. Material and render queue stay, so sorting still follows the
        // original material.
        item.shader = replacement.get();
    }
    // Measured to the centre of the renderer's bounds, so all items of one renderer get the same
    // distance and the stable sort can keep their order.
    item.cameraDistance = Vector3::Distance(bounds.center, camera.transform().position());
    return true;
}

// Walks the renderers and appends the draw items of the visible ones to out. With keep false
// nothing is left in out and the walk serves only to mark renderers seen.
void RenderWorld::CollectVisible(const Camera& camera, const CameraView& view, std::vector<DrawItem>& out,
                                 Frame& frame, bool keep) const
{
    // An empty mask matches no layer, so the walk would find nothing.
    if (camera.cullingMask() == 0) return;
    Plane planes[6];
    CalculateFrustumPlanes(view.projection * view.worldToCamera, planes);

    std::unordered_set<const Renderer*> hidden;
    std::unordered_map<const Renderer*, float> fading;
    RenderCameraLodWords(lodGroups, camera, qualityValues.lodBias, [&](const Renderer* renderer, bool hide, float fade) {
        // Keeps the last word on each renderer: a show word takes back an earlier hide. Shares
        // below 1, negative ones included, are remembered for the items' lodFade.
        if (hide) {
            hidden.insert(renderer);
            return;
        }
        hidden.erase(renderer);
        if (fade < 1.0f) fading[renderer] = fade;
    });

    // The grid is refreshed before it is culled, and both happen before the loop, which relies on
    // Culled and KeptBounds for each index.
    stillRenderers.Refresh();
    stillRenderers.Cull(planes);
    for (std::size_t index = 0; index < renderers.size(); ++index) {
        // A member of a cell out of view is out of view itself.
        if (stillRenderers.Culled(index)) continue;
        RenderCameraPrefetch(renderers, stillRenderers, index);
        // A still renderer's bounds are kept by the grid: one out of view is passed without being read.
        const Bounds* keptBounds = stillRenderers.KeptBounds(index);
        if (keptBounds && !TestPlanesAABB(planes, *keptBounds)) continue;
        Renderer* renderer = renderers[index].get();
        if (!renderer || !renderer->isActiveAndEnabled()) continue;
        if (!MaskHasLayer(camera.cullingMask(), renderer->gameObject().layer())) continue;
        const Bounds bounds = keptBounds ? *keptBounds : renderer->bounds();
        // Hands the bounds just computed to the grid under the same index, where KeptBounds may
        // find them for a later walk.
        if (!keptBounds) stillRenderers.Keep(index, bounds);
        if (!TestPlanesAABB(planes, bounds) || (!hidden.empty() && hidden.count(renderer))) continue;
        // Without a replacement shader, DrawsAnything answers the question without building items.
        // With one, the items must be built, since FinishItem may drop them all and leave the
        // renderer unseen.
        if (!keep && !camera.replacementShader()) {
            if (frame.visibilityPass != 0 && renderer->DrawsAnything()) MarkSeen(*renderer, index, frame);
            continue;
        }
        // Items from here on belong to this renderer, so the filter, the fade and the seen test
        // below leave those of earlier renderers alone.
        const std::size_t first = out.size();
        renderer->CollectDrawItems(out);
        const auto kept = std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                                         [&](DrawItem& item) { return !FinishItem(camera, bounds, item); });
        out.erase(kept, out.end());
        if (const auto fade = fading.find(renderer); fade != fading.end()) {
            for (std::size_t i = first; i < out.size(); ++i) out[i].lodFade = fade->second;
        }
        if (out.size() > first && frame.visibilityPass != 0) MarkSeen(*renderer, index, frame);
        if (!keep) out.clear();
    }
    // Stable, so items that compare equal keep renderer order, and a renderer's items their own
    // order, rather than swapping from frame to frame.
    if (keep) std::stable_sort(out.begin(), out.end(), DrawsBefore);
}

// Gives the same answer as the hidden set in CollectVisible, but as a sorted list that Sees can
// search and a CullView can keep after the pass.
std::vector<const Renderer*> RenderWorld::HiddenByLod(const Camera& camera) const
{
    std::vector<std::pair<const Renderer*, bool>> words;
    RenderCameraLodWords(lodGroups, camera, qualityValues.lodBias,
                         [&words](const Renderer* renderer, bool hide, float) { words.emplace_back(renderer, hide); });
    // Sorted by renderer (only searched: the order changes nothing), each renderer's words in the groups' order.
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Renderer*> list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Only the last word on a renderer counts. If one group hides it and a later group shows
        // it, its words are hide, show, and it is not listed.
        const bool last = i + 1 == words.size() || words[i + 1].first != words[i].first;
        if (last && words[i].second) list.push_back(words[i].first);
    }
    return list;
}

// The tests of CollectVisible's loop for one renderer, without the grid (which only spares work).
bool RenderWorld::Sees(const CullView& cull, const Renderer& renderer)
{
    if (!renderer.isActiveAndEnabled()) return false;
    if (!MaskHasLayer(cull.cullingMask, renderer.gameObject().layer())) return false;
    if (!TestPlanesAABB(cull.planes, renderer.bounds())) return false;
    // Needs cull.hidden in ascending address order, which is how HiddenByLod returns it.
    if (std::binary_search(cull.hidden.begin(), cull.hidden.end(), &renderer)) return false;
    return renderer.DrawsAnything();
}

void RenderWorld::MarkWatchedSeen(const Camera& camera, const CameraView& view, Frame& frame)
{
    if (camera.cullingMask() == 0) return;
    CullView cull;
    CalculateFrustumPlanes(view.projection * view.worldToCamera, cull.planes);
    cull.cullingMask = camera.cullingMask();
    cull.hidden = HiddenByLod(camera);
    for (const std::size_t index : watchedPlaces) {
        // A watched place may be empty, since a removed renderer leaves its index behind until the
        // list is closed up.
        Renderer* renderer = renderers[index].get();
        if (renderer && Sees(cull, *renderer)) MarkSeen(*renderer, index, frame);
    }
    frame.leftOut.push_back(std::move(cull));
}

// Writes the pass number to the renderer and to the list's own copy. Both must agree, as
// UpdateVisibility scans the copy and then decides by the renderer's mark.
void RenderWorld::MarkSeen(Renderer& renderer, std::size_t index, const Frame& frame) const
{
    renderer.seenInPass = frame.visibilityPass;
    seenPassAt[index] = frame.visibilityPass;
}

// A frame is worth drawing if the screen is watched, the camera has a texture of its own to fill,
// or a capture is pending.
bool RenderWorld::DrawsFrame(const Camera& camera) const
{
    return screenIsWatched || camera.targetTexture() || !captures.empty();
}

// Any enabled component that is not a render part may be an effect; whether it really is one shows
// only when it runs and writes its destination.
std::vector<Ref<Component>> RenderWorld::ImageEffectCandidates(const Camera& camera) const
{
    std::vector<Ref<Component>> effects;
    for (const auto& component : camera.gameObject().GetAllComponents()) {
        if (component->isActiveAndEnabled() && !IsRenderPart(*component)) effects.emplace_back(component.get());
    }
    return effects;
}

void RenderWorld::RenderCamera(Camera& camera, Frame& frame)
{
    // Hooks run below and may destroy the camera; this reference tells afterwards whether it still
    // exists.
    const Ref<Camera> alive(camera);
    RenderTexture* finalTarget = camera.targetTexture().get();
    if (finalTarget && !finalTarget->IsCreated()) finalTarget->Create();
    const Rect pixelRect = camera.pixelRect();
    const std::vector<Ref<Component>> effects = ImageEffectCandidates(camera);

    // With image effects the camera draws into a picture of its own size; the chain ends on its target.
    std::shared_ptr<RenderTexture> picture;
    RenderTexture* drawTarget = finalTarget;
    CameraView view = BuildView(camera, drawTarget, frame.lights);
    if (!effects.empty()) {
        // At least one pixel each way, so that a camera with an empty rectangle still gets a valid
        // picture.
        picture = GetTemporary(std::max(1, camera.pixelWidth()), std::max(1, camera.pixelHeight()), 24);
        drawTarget = picture.get();
        view.target = drawTarget;
        // The picture holds just this camera's part, so drawing starts at its corner. A camera
        // covering the right half of the screen draws at 0,0 here, and the final blit puts the
        // result in its place with the rectangle saved above.
        view.pixelRect = Rect(0.0f, 0.0f, static_cast<float>(picture->width()), static_cast<float>(picture->height()));
    }

    if (DrawsFrame(camera)) {
        const std::vector<FlareItem> flares = CollectFlares(camera);
        view.flares = flares;
        std::vector<DrawItem> items;
        CollectVisible(camera, view, items, frame);
        std::vector<WorldCanvasView> canvases;
        if (overlay && camera.cullingMask() != 0) overlay->CollectWorldCanvases(camera, canvases);
        view.worldCanvases = canvases;
        device->DrawView(view, items);
        if (drawTarget) drawTarget->MarkWritten();
        ++stats.camerasDrawn;
        stats.drawItems += static_cast<int>(items.size());
    } else if (camera.replacementShader()) {
        // Stays empty after the call; it only gives CollectVisible room to test which items
        // survive the replacement shader.
        std::vector<DrawItem> scratch;
        CollectVisible(camera, view, scratch, frame, false);
    } else if (frame.visibilityPass != 0) {
        // Culling alone only marks renderers seen: only those whose visibility is watched need it now.
        MarkWatchedSeen(camera, view, frame);
    }

    // These two are set only while the post-render hooks run. Invoke catches what a hook throws,
    // so they are reset before the image effects start.
    drawingTarget = drawTarget;
    drawingCamera = true;
    RunPostRender(camera);
    drawingCamera = false;
    drawingTarget = nullptr;
    // If a hook destroyed the camera, the target pointer taken from it is no longer used and null
    // is passed instead.
    if (picture) RunImageEffects(effects, picture, alive ? finalTarget : nullptr, pixelRect);
}

void RenderWorld::RunPostRender(const Camera& camera)
{
    // The components are copied as references first, since a hook may add or remove some while the
    // loop runs; each is checked again before its turn.
    std::vector<Ref<Component>> targets;
    for (const auto& component : camera.gameObject().GetAllComponents()) targets.emplace_back(component.get());
    for (const Ref<Component>& target : targets) {
        if (target && target->isActiveAndEnabled()) Invoke(*target, [](Component& c) { ComponentHooks::PostRender(c); });
    }
}

// Runs the chain, with source holding the latest picture. If the second of three effects writes
// nothing, the third reads the output of the first.
void RenderWorld::RunImageEffects(const std::vector<Ref<Component>>& effects, std::shared_ptr<RenderTexture> picture,
                                  RenderTexture* target, const Rect& pixelRect)
{
    std::shared_ptr<RenderTexture> source = std::move(picture);
    for (const Ref<Component>& effect : effects) {
        if (!effect || !effect->isActiveAndEnabled()) continue;
        std::shared_ptr<RenderTexture> destination = GetTemporary(source->width(), source->height(), 0);
        // The version is taken before the hook, so any write during it shows as a difference.
        const std::uint64_t before = destination->contentVersion();
        Invoke(*effect, [&](Component& c) { ComponentHooks::RenderImage(c, *source, *destination); });
        // A component that wrote nothing is no effect: the picture passes it unchanged.
        if (destination->contentVersion() == before) {
            ReleaseTemporary(destination);
            continue;
        }
        ReleaseTemporary(source);
        source = std::move(destination);
    }
    // Runs even if no effect wrote anything, because the camera drew into the picture and its
    // target has received nothing yet.
    device->Blit(*source, target, pixelRect, nullptr, -1);
    if (target) target->MarkWritten();
    ReleaseTemporary(source);
}
