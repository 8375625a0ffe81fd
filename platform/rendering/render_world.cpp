// The world's membership lists, its frame steps and the order of the render pass.
#include <algorithm>
#include <cassert>
#include <iterator>

#include "platform/device_choice.h"
#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/ref_list.h"
#include "platform/rendering/frame.h"
#include "platform/rendering/gone_places.h"
#include "platform/rendering/temporaries.h"
#include "platform/resources.h"

namespace {

// Keeps the lists of what can be rendered and runs each frame's render pass over them. Components
// join and leave through Add and Remove; a renderer's place in the list is also its index in
// several parallel arrays, which must change together. OnRender draws the cameras by depth, which
// marks renderers seen, then turns changed marks into visibility hooks, and only then closes up
// empty places and starts new watches. Watched renderers have their visibility decided in every
// pass, while others are caught up on their first ask if a camera was not drawn.
bool RenderWorldObjectWatchesVisibility(const GameObject& object)
{
    for (const auto& component : object.GetAllComponents()) {
        if (ComponentHooks::WatchesVisibility(*component)) return true;
    }
    return false;
}

// Picks up components that were already active before the world was installed; inactive ones are
// left out.
template <class T>
void JoinExisting(Engine& engine, RenderWorld& world)
{
    for (T* component : engine.FindObjectsOfType<T>()) {
        if (component->isActiveAndEnabled()) world.Add(*component);
    }
}

}  // namespace

RenderWorld::RenderWorld(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : owner(engine),
      device(std::move(backend)),
      white(Texture2D::Solid(Color::white())),
      black(Texture2D::Solid(Color::black())),
      temporaries(std::make_unique<Temporaries>())
{
    // A precondition, not a runtime check: with NDEBUG the assert is gone and the next line uses
    // the device regardless.
    assert(device && "the app chooses the render backend");
    // The library learns what the device supports before the first shader is looked up in it
    // below.
    library.SetGraphicsShaderLevel(device->graphicsShaderLevel());
    library.SetAstc4x4Supported(device->supportsAstc4x4());
    white->SetName("White");
    black->SetName("Black");
    spriteDefault = std::make_shared<Material>(library.Find("Sprites/Default"));
    spriteDefault->SetName("Sprites-Default");
}

RenderWorld::~RenderWorld() = default;

RenderWorld& RenderWorld::Install(Engine& engine, std::unique_ptr<RenderBackend> backend, SourceLocation caller)
{
    // An engine has one render world. A second call leaves it in place, and the backend passed in
    // is destroyed on return, as this function owns it.
    if (RenderWorld* existing = Of(engine)) {
        RefuseSecondDevice(engine, "render", caller);
        return *existing;
    }
    Resources::Of(engine);
    RenderWorld& world = engine.AddSystem(std::make_unique<RenderWorld>(engine, std::move(backend)));
    JoinExisting<Camera>(engine, world);
    JoinExisting<Renderer>(engine, world);
    JoinExisting<Light>(engine, world);
    JoinExisting<LODGroup>(engine, world);
    JoinExisting<ParticleSystem>(engine, world);
    JoinExisting<LensFlare>(engine, world);
    return world;
}

RenderWorld* RenderWorld::Of(const Engine& engine)
{
    return engine.GetSystem<RenderWorld>();
}

void RenderWorld::Add(Camera& camera) { AddOnce(cameras, camera); }
void RenderWorld::Remove(Camera& camera) { RemoveFrom(cameras, camera); }
void RenderWorld::Add(Renderer& renderer)
{
    // IndexOf gives the list's size for a renderer that is not in it, so adding one twice does
    // nothing here.
    if (IndexOf(renderer) == renderers.size()) {
        renderers.emplace_back(renderer);
        stillRenderers.Append(renderer);
        // The marks are taken from the renderer, so one that leaves and joins again keeps its last
        // visibility and gets no hook for merely returning.
        seenPassAt.push_back(renderer.seenInPass);
        visibleAt.push_back(renderer.visible ? 1 : 0);
        // Watched when asked, or when a component of its object watches visibility.
        renderer.watched = renderer.watched || RenderWorldObjectWatchesVisibility(renderer.gameObject());
        // The new place is the highest, so appending keeps watchedPlaces sorted, which its binary
        // searches need.
        if (renderer.watched) watchedPlaces.push_back(renderers.size() - 1);
        // The first pass that can look at it. Joining after pass 5 gives 6, so CatchUp will not
        // answer for it from the views of pass 5.
        joinedBeforePass.push_back(visibilityPasses + 1);
        ++rendererListChanges;
    }
    if (renderer.steps) AddOnce(steppedRenderers, renderer);
}

// The place is left empty, with marks that never count as a change: every walk of the list passes it as it
// passes a renderer that is gone, until the list is closed up.
void RenderWorld::Remove(Renderer& renderer)
{
    const std::size_t index = IndexOf(renderer);
    if (index < renderers.size()) {
        stillRenderers.Erase(index);
        seenPassAt[index] = 0;
        visibleAt[index] = 0;
        renderers[index].reset();
        // The other arrays keep their entry, and watchedPlaces may still name this index, until
        // CompactIfSparse closes them all up together.
        gonePlaces.push_back(index);
        ++rendererListChanges;
        if (!inPass) CompactIfSparse();
    }
    if (renderer.steps) RemoveFrom(steppedRenderers, renderer);
}

// Closed up once the empty places are a share of the list, outside a pass, whose walks keep places across hooks.
void RenderWorld::CompactIfSparse()
{
    // Waits until the gone places times kListPerGonePlace reach the list's size, which spreads the
    // cost of moving entries over many removals. Were the constant 4, a list of 100 would be
    // closed up at the 25th gone place.
    if (gonePlaces.empty() || gonePlaces.size() * kListPerGonePlace < renderers.size()) return;
    std::sort(gonePlaces.begin(), gonePlaces.end());
    stillRenderers.Compact(gonePlaces);
    EraseGonePlaces(renderers, gonePlaces);
    EraseGonePlaces(seenPassAt, gonePlaces);
    EraseGonePlaces(visibleAt, gonePlaces);
    EraseGonePlaces(joinedBeforePass, gonePlaces);
    // This list holds places rather than one entry per renderer, so its values shift: with place 3
    // gone, 7 becomes 6.
    RenumberAfterGonePlaces(watchedPlaces, gonePlaces);
    gonePlaces.clear();
}

// Makes passes decide this renderer's visibility even when nothing is drawn. It is first brought
// up to date from the last pass; a renderer not in the list, or already watched, is left alone.
void RenderWorld::Watch(Renderer& renderer)
{
    const std::size_t index = IndexOf(renderer);
    if (index == renderers.size() || IsWatched(index)) return;
    CatchUp(index);
    // A pass looks at the same renderers with each of its cameras: this one is looked at from the next pass.
    if (inPass) {
        watchesAfterPass.emplace_back(&renderer);
        return;
    }
    // Inserted in order, because IsWatched searches by halves and UpdateVisibility calls hooks in
    // list order.
    watchedPlaces.insert(std::lower_bound(watchedPlaces.begin(), watchedPlaces.end(), index), index);
}

bool RenderWorld::IsWatched(std::size_t index) const
{
    return std::binary_search(watchedPlaces.begin(), watchedPlaces.end(), index);
}

// The grid keeps the renderers' addresses in step with the list, so the list is found in without reading it.
std::size_t RenderWorld::IndexOf(const Renderer& renderer) const
{
    return stillRenderers.IndexOf(renderer);
}

// Exact as long as nothing the cull reads changed since that pass; game code that reads visibility watches it
// from the start (Component::ReadsVisibility), so only a first ask from elsewhere comes here.
void RenderWorld::CatchUp(std::size_t index)
{
    Renderer* renderer = renderers[index].get();
    // There is nothing to catch up on if the place is empty, if the last pass left no view
    // undrawn, or if the renderer joined after that pass.
    if (!renderer || keptViewsPass == 0 || joinedBeforePass[index] > keptViewsPass) return;
    // A camera that did draw in that pass has already marked what it saw; the kept views answer
    // for the cameras that did not.
    bool seen = renderer->seenInPass == keptViewsPass;
    for (const CullView& view : keptViews) {
        if (!seen) seen = Sees(view, *renderer);
    }
    if (seen) {
        renderer->seenInPass = keptViewsPass;
        seenPassAt[index] = keptViewsPass;
    }
    // Set directly, without the visibility hooks: this fills in an earlier answer and is not a
    // change happening now.
    renderer->visible = seen;
    visibleAt[index] = seen ? 1 : 0;
}

void RenderWorld::StartWatches()
{
    const std::vector<Ref<Renderer>> pending = std::move(watchesAfterPass);
    // A moved-from vector has no promised content, so it is emptied explicitly before new requests
    // can be added.
    watchesAfterPass.clear();
    for (const Ref<Renderer>& renderer : pending) {
        if (renderer) Watch(*renderer);
    }
}

void RenderWorld::Add(Light& light) { AddOnce(lights, light); }
void RenderWorld::Remove(Light& light) { RemoveFrom(lights, light); }
void RenderWorld::Add(LODGroup& group) { AddOnce(lodGroups, group); }
void RenderWorld::Remove(LODGroup& group) { RemoveFrom(lodGroups, group); }
void RenderWorld::Add(ParticleSystem& system) { AddOnce(particleSystems, system); }
void RenderWorld::Remove(ParticleSystem& system) { RemoveFrom(particleSystems, system); }
void RenderWorld::Add(LensFlare& flare) { AddOnce(lensFlares, flare); }
void RenderWorld::Remove(LensFlare& flare) { RemoveFrom(lensFlares, flare); }

// The first active camera with the tag in list order, whatever its depth; null if there is none.
Camera* RenderWorld::mainCamera() const
{
    for (const Ref<Camera>& camera : cameras) {
        if (camera && camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera")) {
            return camera.get();
        }
    }
    return nullptr;
}

std::vector<Camera*> RenderWorld::allCameras() const
{
    std::vector<Camera*> list;
    for (const Ref<Camera>& camera : cameras) {
        if (camera && camera->isActiveAndEnabled()) list.push_back(camera.get());
    }
    // Lower depth draws first; the stable sort keeps cameras of equal depth in list order.
    std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return list;
}

// Runs one hook and reports what it throws together with its component, so one failing component
// does not stop the rest of the pass.
void RenderWorld::Invoke(Component& component, const std::function<void(Component&)>& hook)
{
    try {
        hook(component);
    } catch (...) {
        owner.ReportException(std::current_exception(), &component);
    }
}

void RenderWorld::OnAfterLateUpdate()
{
    const float delta = owner.time().deltaTime();
    const float unscaled = owner.time().unscaledDeltaTime();
    // Works on a copy, so a list that changes during the steps does not upset the loop; the same
    // holds for the renderers below.
    const std::vector<Ref<ParticleSystem>> systems = particleSystems;
    for (const Ref<ParticleSystem>& system : systems) {
        if (system && system->isActiveAndEnabled()) system->Simulate(system->main.useUnscaledTime ? unscaled : delta);
    }
    const std::vector<Ref<Renderer>> stepped = steppedRenderers;
    for (const Ref<Renderer>& renderer : stepped) {
        if (renderer && renderer->isActiveAndEnabled()) renderer->StepFrame(delta);
    }
}

void RenderWorld::OnRender()
{
    ++passes;
    stats = {};
    device->BeginFrame(display.width(), display.height());
    Frame frame;
    // Each pass gets a new number, so marks of earlier passes go stale by themselves and need no
    // clearing.
    frame.visibilityPass = ++visibilityPasses;
    inPass = true;
    frame.lights = CollectLights();
    // Held as references and checked again in the loop, since a hook of one camera may destroy or
    // disable a later one.
    std::vector<Ref<Camera>> order;
    for (Camera* camera : allCameras()) order.emplace_back(camera);
    for (const Ref<Camera>& camera : order) {
        if (camera && camera->isActiveAndEnabled()) RenderCamera(*camera, frame);
    }
    // Must come before leftOut is moved away on the next line, because it reads whether any camera
    // was left undrawn.
    UpdateVisibility(frame);
    keptViews = std::move(frame.leftOut);
    keptViewsPass = keptViews.empty() ? 0 : frame.visibilityPass;
    // Cleared before StartWatches, as Watch would otherwise put each request back on the waiting
    // list.
    inPass = false;
    CompactIfSparse();
    StartWatches();
    if (screenIsWatched || !captures.empty()) DrawOverlay();
    device->EndFrame();
    temporaries->EndFrame();
}

// Draws one camera on demand, with lights gathered afresh. It opens no new visibility pass and
// does not run UpdateVisibility, and it neither begins nor ends a device frame.
void RenderWorld::Render(Camera& camera)
{
    ++passes;
    Frame frame;
    frame.lights = CollectLights();
    RenderCamera(camera, frame);
}

// Only the renderers whose marks changed get their hooks, in list order: the others' hooks would find no
// change, as nothing a hook can do marks a renderer seen.
void RenderWorld::UpdateVisibility(const Frame& frame)
{
    // A pass whose cameras drew nothing decided only the watched renderers.
    const auto changes = [&](std::size_t i) { return (seenPassAt[i] == frame.visibilityPass) != (visibleAt[i] != 0); };
    // A place has changed when seen now and visible before differ. In pass 7, a mark of 7 with
    // visible 0 has appeared, a mark of 6 with visible 1 has vanished, and a mark of 6 with
    // visible 0 is no change.
    std::vector<std::size_t> changedAt;
    if (!frame.leftOut.empty()) {
        std::copy_if(watchedPlaces.begin(), watchedPlaces.end(), std::back_inserter(changedAt), changes);
    } else {
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            if (changes(i)) changedAt.push_back(i);
        }
    }
    if (changedAt.empty()) return;
    // Hooks may add or remove renderers, so the changed ones are held by reference rather than
    // looked up by place during the loop.
    std::vector<Ref<Renderer>> changed;
    for (const std::size_t i : changedAt) changed.push_back(renderers[i]);
    const std::uint64_t listBefore = rendererListChanges;
    for (const Ref<Renderer>& entry : changed) {
        if (entry) UpdateVisibilityOf(*entry, frame);
    }
    // A hook changed the list, so the marks are read again for every place instead of only the
    // changed ones.
    if (rendererListChanges != listBefore) {
        CopyVisibilityMarks();
        return;
    }
    for (const std::size_t i : changedAt) {
        if (const Renderer* renderer = renderers[i].get()) visibleAt[i] = renderer->visible ? 1 : 0;
    }
}

// Rebuilds both mark arrays from the renderers themselves; an empty place gets zeros.
void RenderWorld::CopyVisibilityMarks()
{
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const Renderer* renderer = renderers[i].get();
        seenPassAt[i] = renderer ? renderer->seenInPass : 0;
        visibleAt[i] = renderer && renderer->visible ? 1 : 0;
    }
}

void RenderWorld::UpdateVisibilityOf(Renderer& renderer, const Frame& frame)
{
    const bool now = renderer.seenInPass == frame.visibilityPass;
    if (now == renderer.visible) return;
    // Set before the hooks, so a hook that reads the renderer's visibility finds the new state.
    renderer.visible = now;
    std::vector<Ref<Component>> targets;
    for (const auto& component : renderer.gameObject().GetAllComponents()) targets.emplace_back(component.get());
    for (const Ref<Component>& target : targets) {
        // Checked at each turn, because an earlier hook may have destroyed or disabled this
        // component.
        if (!target || !target->isActiveAndEnabled()) continue;
        Invoke(*target, [now](Component& c) {
            if (now) {
                ComponentHooks::BecameVisible(c);
            } else {
                ComponentHooks::BecameInvisible(c);
            }
        });
    }
}

void RenderWorld::DrawOverlay()
{
    // Without an overlay the device is not called, and the item count stays as OnRender reset it.
    if (!overlay) return;
    std::vector<OverlayItem> items;
    overlay->CollectOverlay(items);
    stats.overlayItems = static_cast<int>(items.size());
    device->DrawOverlay(items);
}
