#include "platform/engine.h"

#include <algorithm>
#include <filesystem>

#include "platform/exception_text.h"

namespace {

// A stretch of one of the engine's scratch lists, for the length of one call. The call appends after what its
// callers hold and trims back on return, so hooks that (de)activate other objects nest without disturbing the
// walk of their caller, and the list's buffer, once grown, serves every later call without allocating.
template <class T>
class ScratchSpan {
public:
    explicit ScratchSpan(std::vector<T>& scratch) : list(scratch), first(scratch.size()) {}
    ~ScratchSpan() { list.erase(list.begin() + static_cast<std::ptrdiff_t>(first), list.end()); }
    ScratchSpan(const ScratchSpan&) = delete;
    ScratchSpan& operator=(const ScratchSpan&) = delete;
    std::size_t begin() const { return first; }
    std::size_t end() const { return list.size(); }
    T& operator[](std::size_t index) const { return list[index]; }

private:
    std::vector<T>& list;
    std::size_t first;
};
std::shared_ptr<ILogHandler> MakeHandler(const EngineSettings& settings)
{
    std::string path;
    if (!settings.dataDir.empty() && !settings.logFileName.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(settings.dataDir, ignored);
        path = (std::filesystem::path(settings.dataDir) / settings.logFileName).string();
    }
    return std::make_shared<StreamLogHandler>(path, settings.logToStderr);
}

// By index over the systems there were at the start: a system added during the pass (by a component's first
// enable) joins at the next pass instead of invalidating the walk.
template <class Step>
void ForEachSystem(const std::vector<std::unique_ptr<EngineSystem>>& systems, Step&& step)
{
    const std::size_t count = systems.size();
    for (std::size_t i = 0; i < count; ++i) step(*systems[i]);
}
}  // namespace

Engine::Engine(EngineSettings settings) : config(std::move(settings))
{
    static std::uint64_t engines = 0;
    serialNumber = ++engines;
    logger.SetHandler(MakeHandler(config));
    clock.SetFixedDeltaTime(config.fixedDeltaTime);
    clock.SetMaximumDeltaTime(config.maximumDeltaTime);
    frameRateTarget = config.targetFrameRate;
    sceneManager = std::make_unique<SceneManager>(*this);
    scheduler = std::make_unique<RoutineScheduler>(
        clock, [this](const std::exception_ptr& error, Component* host) { ReportException(error, host); });
}

Engine::~Engine()
{
    Shutdown();
    systems.clear();
}

bool Engine::isDeveloperVersion() const
{
    return config.versionText == "0.0.0";
}

// ---- driving ----

void Engine::Frame(float unscaledDelta)
{
    if (shutDown) return;
    const float delta = std::max(0.0f, unscaledDelta);
    if (paused) {
        AdvanceRealTime(delta);
        return;
    }
    frameRunning = true;
    mainQueue.Drain();
    logger.DeliverQueued();

    ++clock.frames;
    clock.unscaledDelta = delta;
    clock.unscaledClock += delta;
    clock.realClock += delta;
    clock.scaledDelta = std::min(delta, clock.maximumDelta) * clock.scale;
    clock.scaledClock += clock.scaledDelta;

    MergeNewBehaviours();
    ForEachSystem(systems, [&](EngineSystem& system) { system.OnInputUpdate(); });
    afterInputUpdate.Raise();
    RunPhysicsSteps();
    RunStarts();
    ForEachSystem(systems, [&](EngineSystem& system) { system.OnBeforeUpdate(); });
    RunPass(Pass::Update);
    ForEachSystem(systems, [&](EngineSystem& system) { system.OnAfterUpdate(); });
    scheduler->ResumeFrame();
    RunPass(Pass::Late);
    ForEachSystem(systems, [&](EngineSystem& system) { system.OnAfterLateUpdate(); });
    ForEachSystem(systems, [&](EngineSystem& system) { system.OnRender(); });
    scheduler->ResumeEndOfFrame();
    ForEachSystem(systems, [&](EngineSystem& system) { system.OnEndOfFrame(); });
    ProcessDeferredDestroy();
    sceneManager->AdvanceOperations();
    sceneManager->ApplyPending();
    ProcessDeferredDestroy();
    CompactBehaviours();
    frameRunning = false;
}

void Engine::RunPhysicsSteps()
{
    clock.fixedAccumulator += clock.scaledDelta;
    const double step = clock.fixedStep;
    // A small tolerance keeps 0.02 s steps from slipping a frame through rounding of the accumulated sum.
    while (clock.fixedAccumulator + 1e-7 >= step) {
        clock.fixedAccumulator -= step;
        clock.fixedClock += step;
        clock.inFixedStep = true;
        RunPass(Pass::Fixed);
        scheduler->ResumeFixedStep();
        ForEachSystem(systems, [&](EngineSystem& system) { system.OnPhysicsSimulate(clock.fixedStep); });
        ForEachSystem(systems, [&](EngineSystem& system) { system.OnPhysicsDeliver(); });
        clock.inFixedStep = false;
    }
}

void Engine::AdvanceRealTime(double seconds)
{
    clock.realClock += std::max(0.0, seconds);
}

void Engine::SetApplicationPaused(bool value)
{
    if (paused == value) return;
    paused = value;
    SendToAll([value](Component& c) { c.OnApplicationPause(value); });
    applicationPause.Raise(value);
}

void Engine::SetApplicationFocus(bool value)
{
    if (focused == value) return;
    focused = value;
    SendToAll([value](Component& c) { c.OnApplicationFocus(value); });
    applicationFocus.Raise(value);
}

void Engine::NotifyLowMemory()
{
    lowMemory.Raise();
}

void Engine::Quit(int code)
{
    quitFlag = true;
    exitCodeValue = code;
}

void Engine::Shutdown()
{
    if (shutDown) return;
    SendToAll([](Component& c) { c.OnApplicationQuit(); });
    applicationQuitting.Raise();
    shutDown = true;
    sceneManager->UnloadAll();
    scheduler->StopEverything();
    for (PassList& list : passes) list.members.clear();
    newBehaviours.clear();
}

void Engine::SendToAll(const std::function<void(Component&)>& send)
{
    std::vector<Ref<Component>> receivers;
    VisitLive(false, [&receivers](const GameObject& object) {
        for (const auto& component : object.GetAllComponents()) {
            if (component->awoken && !component->destroyed) receivers.emplace_back(component.get());
        }
        return true;
    });
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.get();
        if (!component) continue;
        try {
            send(*component);
        } catch (...) {
            ReportException(std::current_exception(), component);
        }
    }
}

void Engine::ReportException(const std::exception_ptr& error, const Component* context)
{
    const std::string where = context ? context->ToString() : std::string("engine");
    const std::string message = ExceptionMessage(error);
    logger.Exception(message, "at " + where);
    if (nonFatalReporter) nonFatalReporter(ExceptionTypeName(error), message, where);
}

// ---- hooks ----

void Engine::Invoke(Component& component, Hook hook)
{
    try {
        (component.*hook)();
    } catch (...) {
        ReportException(std::current_exception(), &component);
    }
}

// A component destroyed during the pass leaves a null behind and one added joins at the next frame, so the
// walk by index over the count at the start stays valid.
void Engine::RunPass(Pass pass)
{
    const PassList& list = passes[static_cast<std::size_t>(pass)];
    const std::size_t count = list.members.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list.members[i];
        if (!component || !component->started || !component->enabledFlag || !component->enableDelivered) continue;
        if (component->isPendingDestroy()) continue;
        Invoke(*component, list.hook);
    }
}

// A component enabled before its Start keeps its place in the queue while it waits (disabled, or on a parked
// object), so starts keep the order of first enabling. The two lists trade buffers, so a walk allocates nothing.
// While no component has been enabled since the last walk, every one in the queue still waits and a walk would
// leave the queue as it is, so none is made.
void Engine::RunStarts()
{
    if (!startsMayBeDue) return;
    startsMayBeDue = false;   // before the walk: an enable by one of its Starts is for the next walk
    startRunning.swap(startQueue);
    startQueue.clear();
    for (const Ref<Component>& entry : startRunning) {
        Component* component = entry.get();
        if (!component || component->started || component->isPendingDestroy()) continue;
        if (!component->enableDelivered) {
            startQueue.push_back(entry);   // Start waits until the component is enabled
            continue;
        }
        component->started = true;
        Invoke(*component, &Component::Start);
    }
    startRunning.clear();
}

void Engine::RegisterBehaviour(Component& component)
{
    const auto order = executionOrders.find(std::type_index(typeid(component)));
    component.executionOrder = order == executionOrders.end() ? component.ExecutionOrder() : order->second;
    component.creationSequence = nextCreationSequence++;
    component.newBehaviourIndex = static_cast<int>(newBehaviours.size());
    newBehaviours.push_back(&component);
}

void Engine::UnregisterBehaviour(Component& component)
{
    for (std::size_t pass = 0; pass < passCount; ++pass) {
        int& index = component.passIndex[pass];
        if (index < 0) continue;
        passes[pass].members[static_cast<std::size_t>(index)] = nullptr;
        passes[pass].dirty = true;
        index = -1;
    }
    if (component.newBehaviourIndex >= 0) {
        newBehaviours[static_cast<std::size_t>(component.newBehaviourIndex)] = nullptr;
        component.newBehaviourIndex = -1;
    }
}

void Engine::MergeNewBehaviours()
{
    if (newBehaviours.empty()) return;
    const auto before = [](const Component* a, const Component* b) {
        if (a->executionOrder != b->executionOrder) return a->executionOrder < b->executionOrder;
        return a->creationSequence < b->creationSequence;
    };
    CompactBehaviours();
    std::array<bool, passCount> inserted{};
    for (Component* component : newBehaviours) {
        if (!component) continue;
        component->newBehaviourIndex = -1;
        for (std::size_t pass = 0; pass < passCount; ++pass) {
            std::vector<Component*>& members = passes[pass].members;
            if (!component->Overrides(passes[pass].hook)) continue;
            if (members.empty() || !before(component, members.back())) {
                component->passIndex[pass] = static_cast<int>(members.size());
                members.push_back(component);
                continue;
            }
            members.insert(std::upper_bound(members.begin(), members.end(), component, before), component);
            inserted[pass] = true;
        }
    }
    newBehaviours.clear();
    for (std::size_t pass = 0; pass < passCount; ++pass) {
        if (inserted[pass]) Reindex(passes[pass], pass);
    }
}

void Engine::CompactBehaviours()
{
    for (std::size_t pass = 0; pass < passCount; ++pass) {
        PassList& list = passes[pass];
        if (!list.dirty) continue;
        std::erase(list.members, nullptr);
        list.dirty = false;
        Reindex(list, pass);
    }
}

void Engine::Reindex(PassList& list, std::size_t pass)
{
    for (std::size_t i = 0; i < list.members.size(); ++i) list.members[i]->passIndex[pass] = static_cast<int>(i);
}

void Engine::ActivateComponent(Component& component)
{
    if (component.destroyed || component.isPendingDestroy()) return;
    if (!component.awoken) {
        component.awoken = true;
        RegisterBehaviour(component);
        Invoke(component, &Component::Awake);
    }
    if (!component.enabledFlag || component.enableDelivered || component.isPendingDestroy()) return;
    if (!component.gameObject().activeInHierarchy() || component.gameObject().isPendingDestroy()) return;
    component.enableDelivered = true;
    if (!component.started) startsMayBeDue = true;
    if (!component.started && !component.startQueued) {
        component.startQueued = true;
        startQueue.emplace_back(&component);
    }
    Invoke(component, &Component::OnEnable);
}

// The components as they are on entry: one added by a hook meanwhile is activated by its own attach.
void Engine::ActivateObject(GameObject& object)
{
    const ScratchSpan list(componentScratch);
    for (const auto& component : object.components) componentScratch.emplace_back(component.get());
    for (std::size_t i = list.begin(); i < list.end(); ++i) {
        Component* component = list[i].get();
        if (component && object.activeInHierarchy()) ActivateComponent(*component);
    }
}

void Engine::AppendComponentsOfTree(const GameObject& object, std::vector<Ref<Component>>& list)
{
    object.VisitHierarchy(true, [&list](const GameObject& each) {
        for (const auto& component : each.components) list.emplace_back(component.get());
        return true;
    });
}

void Engine::DeliverDisable(Component& component)
{
    if (!component.enableDelivered) return;
    component.enableDelivered = false;
    Invoke(component, &Component::OnDisable);
}

void Engine::DeactivateTree(GameObject& object)
{
    const ScratchSpan list(componentScratch);
    AppendComponentsOfTree(object, componentScratch);
    for (std::size_t i = list.begin(); i < list.end(); ++i) {
        Component* component = list[i].get();
        if (!component) continue;
        scheduler->StopAll(*component);
        DeliverDisable(*component);
    }
}

bool Engine::IsUnderConstruction(const GameObject& object) const
{
    return object.underConstruction || (object.sceneData && object.sceneData->isTemplateHolder);
}

void Engine::OnComponentAttached(Component& component)
{
    ++componentChanges;
    GameObject& object = component.gameObject();
    if (IsUnderConstruction(object) || shutDown || !object.activeInHierarchy()) return;
    ActivateComponent(component);
}

void Engine::OnActiveInHierarchyChanged(GameObject& object, bool nowActive)
{
    if (nowActive) ++lookupChanges;
    if (shutDown) return;
    if (IsUnderConstruction(object)) {
        OnActiveChangedDuringBuild(object, nowActive);
        return;
    }
    if (!nowActive) {
        DeactivateTree(object);
        return;
    }
    const ScratchSpan tree(objectScratch);
    object.VisitHierarchy(false, [this](const GameObject& each) {
        objectScratch.emplace_back(const_cast<GameObject*>(&each));
        return true;
    });
    for (std::size_t i = tree.begin(); i < tree.end(); ++i) {
        if (GameObject* each = tree[i].get()) ActivateObject(*each);
    }
}

// The build's own objects wait for its end whatever happens meanwhile. Objects below them that are not the build's
// own (a copy whose own build has ended, an object moved in) go off with them at once, and once switched on wake
// or come back on at the end of the innermost scene build, with the objects built there.
void Engine::OnActiveChangedDuringBuild(GameObject& object, bool nowActive)
{
    if (object.isTemplate()) return;
    const ScratchSpan tree(objectScratch);
    object.VisitHierarchy(!nowActive, [this](const GameObject& each) {
        if (!each.underConstruction) objectScratch.emplace_back(const_cast<GameObject*>(&each));
        return true;
    });
    for (std::size_t i = tree.begin(); i < tree.end(); ++i) {
        GameObject* each = tree[i].get();
        if (!each) continue;
        if (nowActive) {
            InnermostSceneBuild().created.emplace_back(each);
            continue;
        }
        DeactivateObject(*each);
    }
}

// Falls back to the innermost build, whose end then drops the objects, when only template builds run.
Engine::Construction& Engine::InnermostSceneBuild()
{
    const auto scene = std::find_if(constructions.rbegin(), constructions.rend(),
                                    [](const Construction& each) { return !each.target->isTemplateHolder; });
    return scene == constructions.rend() ? constructions.back() : *scene;
}

void Engine::DeactivateObject(GameObject& object)
{
    const ScratchSpan list(componentScratch);
    for (const auto& component : object.components) componentScratch.emplace_back(component.get());
    for (std::size_t i = list.begin(); i < list.end(); ++i) {
        Component* component = list[i].get();
        if (!component) continue;
        scheduler->StopAll(*component);
        DeliverDisable(*component);
    }
}

void Engine::OnComponentEnabledChanged(Component& component)
{
    if (IsUnderConstruction(component.gameObject()) || shutDown) return;
    if (component.enabledFlag) {
        if (component.gameObject().activeInHierarchy()) ActivateComponent(component);
        return;
    }
    DeliverDisable(component);
}

void Engine::BeginConstruction(SceneData& target)
{
    constructions.push_back({&target, {}});
}

void Engine::EndConstruction()
{
    Construction construction = std::move(constructions.back());
    constructions.pop_back();
    // Every mark comes off before any hook runs: a hook may touch any object of the build.
    for (const Ref<GameObject>& created : construction.created) {
        if (GameObject* object = created.get()) object->underConstruction = false;
    }
    if (construction.target->isTemplateHolder) return;
    for (const Ref<GameObject>& created : construction.created) {
        GameObject* object = created.get();
        if (object && object->activeInHierarchy()) ActivateObject(*object);
    }
}

SceneData& Engine::CreationTarget() const
{
    if (!constructions.empty()) return *constructions.back().target;
    if (SceneData* active = sceneManager->activeData()) return *active;
    return sceneManager->persistentData();
}

// ---- objects ----

// An object made during a build waits, hooks and all, until the build ends; the mark is what the engine asks
// on every component added meanwhile, so it must cost one read, whatever the size of the build.
void Engine::MarkIfUnderConstruction(GameObject& created)
{
    if (constructions.empty()) return;
    created.underConstruction = true;
    constructions.back().created.emplace_back(&created);
}

GameObject& Engine::CreateGameObject(std::string name)
{
    SceneData& target = CreationTarget();
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    created.sceneData = &target;
    target.roots.push_back(std::move(object));
    MarkIfUnderConstruction(created);
    return created;
}

GameObject& Engine::CreateGameObject(std::string name, Transform& parent)
{
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    created.sceneData = parent.gameObject().sceneData;
    created.transformPart.parentTransform = &parent;
    created.activeInTree = parent.gameObject().activeInTree;
    parent.children.push_back(std::move(object));
    parent.NoteLayoutChange();
    MarkIfUnderConstruction(created);
    return created;
}

void Engine::Destroy(GameObject& object)
{
    if (object.pendingDestroy) return;
    object.pendingDestroy = true;
    destroyObjects.emplace_back(&object);
}

void Engine::Destroy(Component& component)
{
    if (component.pendingDestroy) return;
    component.pendingDestroy = true;
    destroyComponents.emplace_back(&component);
}

void Engine::DestroyImmediate(GameObject& object)
{
    DestroyObjectNow(object);
}

void Engine::DestroyImmediate(Component& component)
{
    DestroyComponentNow(component);
}

void Engine::ProcessDeferredDestroy()
{
    while (!destroyComponents.empty() || !destroyObjects.empty()) {
        auto components = std::move(destroyComponents);
        destroyComponents.clear();
        for (const Ref<Component>& entry : components) {
            if (Component* component = entry.get()) DestroyComponentNow(*component);
        }
        auto objects = std::move(destroyObjects);
        destroyObjects.clear();
        for (const Ref<GameObject>& entry : objects) {
            if (GameObject* object = entry.get()) DestroyObjectNow(*object);
        }
    }
}

void Engine::DestroyComponentNow(Component& component)
{
    component.pendingDestroy = true;
    scheduler->StopAll(component);
    DeliverDisable(component);
    if (component.awoken && !component.destroyed) {
        component.destroyed = true;
        Invoke(component, &Component::OnDestroy);
    }
    UnregisterBehaviour(component);
    GameObject& object = component.gameObject();
    auto& list = object.components;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (at != list.end()) list.erase(at);   // the component is gone from here on
    ++object.componentChanges;
    ++componentChanges;
    object.transform().NoteLayoutChange();
    object.transform().ReportRendererChange();
}

void Engine::DestroyObjectNow(GameObject& object)
{
    Ref<GameObject> guard(&object);
    // The whole tree is marked first, so a disable hook that enables a component of the tree again cannot
    // bring it back to life half-way through its destruction.
    object.VisitHierarchy(true, [](const GameObject& each) {
        const_cast<GameObject&>(each).pendingDestroy = true;
        return true;
    });
    if (object.activeInHierarchy() && !IsUnderConstruction(object)) DeactivateTree(object);
    const ScratchSpan list(componentScratch);
    AppendComponentsOfTree(object, componentScratch);
    for (std::size_t i = list.begin(); i < list.end(); ++i) {
        Component* component = list[i].get();
        if (!component) continue;
        scheduler->StopAll(*component);
        component->pendingDestroy = true;
        if (component->awoken && !component->destroyed) {
            component->destroyed = true;
            Invoke(*component, &Component::OnDestroy);
        }
    }
    for (std::size_t i = list.begin(); i < list.end(); ++i) {
        if (Component* component = list[i].get()) UnregisterBehaviour(*component);
    }
    if (!guard) return;   // a hook already destroyed it
    ++hierarchyChanges;
    std::unique_ptr<GameObject> owned = object.transformPart.TakeOut();
}

void Engine::DestroySceneObjects(SceneData& scene)
{
    while (!scene.roots.empty()) DestroyObjectNow(*scene.roots.back());
}

void Engine::DontDestroyOnLoad(GameObject& object)
{
    if (object.transformPart.parent()) {
        logger.Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    SceneData& persistent = sceneManager->persistentData();
    if (object.sceneData == &persistent) return;
    std::unique_ptr<GameObject> owned = object.transformPart.TakeOut();
    persistent.roots.push_back(std::move(owned));
    Transform::SetSceneOfTree(object, &persistent);
}
