/*
 * Keeps the list of loaded scenes and carries out requests to load or unload them by name, a scene
 * being filled by a builder registered beforehand. LoadScene calls made during a frame wait in
 * pendingSync for ApplyPending; asynchronous requests wait in pendingAsync, where
 * AdvanceOperations moves their progress and picks those that are due. Both paths end in Load or
 * Unload, which fix the order of building, switching the active scene and raising events. The
 * persistent scene and the template holder stay outside the loaded list, so unloading never
 * removes them.
 */
#include "platform/scene_manager.h"

#include <algorithm>

#include "platform/engine.h"

namespace {
constexpr float kLoadProgressPerFrame = 0.3f;
constexpr float kHeldProgress = 0.9f;
}  // namespace

void AsyncOperation::SetAllowSceneActivation(bool allow)
{
    // A repeated true must stop here: it would take a new order number and put the operation
    // behind others allowed after it.
    if (allowActivation == allow) return;
    allowActivation = allow;
    if (allow && manager) manager->OnActivationAllowed(*this);
}

SceneManager::SceneManager(Engine& owner) : engine(owner)
{
    persistent = std::make_unique<SceneData>();
    persistent->info = {nextHandle++, "DontDestroyOnLoad", -1};
    persistent->persistent = true;
    templates = std::make_unique<SceneData>();
    templates->info = {nextHandle++, "", -1};
    templates->isTemplateHolder = true;
    auto untitled = std::make_unique<SceneData>();
    untitled->info = {nextHandle++, "Untitled", -1};
    active = untitled.get();
    loaded.push_back(std::move(untitled));
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, int buildIndex, SceneBuilder builder)
{
    builders[std::move(name)] = {buildIndex, std::move(builder)};
}

bool SceneManager::HasScene(std::string_view name) const
{
    return builders.find(name) != builders.end();
}

std::string SceneManager::SceneNameByBuildIndex(int buildIndex) const
{
    for (const auto& [name, entry] : builders) {
        if (entry.buildIndex == buildIndex) return name;
    }
    return {};
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    if (!HasScene(name)) {
        engine.log().Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return;
    }
    // A Single load destroys the objects of the loaded scenes, so one asked for during a frame is
    // put off until ApplyPending.
    if (!engine.inFrame()) {
        Load(std::string(name), mode);
        return;
    }
    pendingSync.push_back({std::string(name), mode, false, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    auto operation = std::make_shared<AsyncOperation>();
    operation->manager = this;
    operation->allowedOrder = nextAllowOrder++;
    // An unregistered name still yields an operation, already done at progress 1. It never enters
    // the queue, so completed is not raised for it.
    if (!HasScene(name)) {
        engine.log().Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        operation->done = true;
        operation->progressValue = 1.0f;
        return operation;
    }
    pendingAsync.push_back({std::string(name), mode, false, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name)
{
    auto operation = std::make_shared<AsyncOperation>();
    operation->manager = this;
    operation->allowedOrder = nextAllowOrder++;
    if (!FindLoaded(name)) {
        operation->done = true;
        operation->progressValue = 1.0f;
        return operation;
    }
    pendingAsync.push_back({std::string(name), LoadSceneMode::Additive, true, operation});
    return operation;
}

void SceneManager::OnActivationAllowed(AsyncOperation& operation)
{
    // The number is renewed when permission comes, so held loads start in the order they were
    // allowed: with A at 5, B at 6 and 7 next, allowing B and then A gives 7 and 8, and B loads
    // first.
    operation.allowedOrder = nextAllowOrder++;
}

Scene SceneManager::GetActiveScene() const
{
    return active ? active->info : Scene{};
}

bool SceneManager::SetActiveScene(const Scene& scene)
{
    SceneData* data = DataOf(scene);
    if (!data || data->persistent || data->isTemplateHolder) return false;
    if (data == active) return true;
    const Scene old = GetActiveScene();
    active = data;
    activeSceneChanged.Raise(old, data->info);
    return true;
}

std::vector<Scene> SceneManager::loadedScenes() const
{
    std::vector<Scene> scenes;
    for (const auto& scene : loaded) scenes.push_back(scene->info);
    return scenes;
}

Scene SceneManager::GetSceneByName(std::string_view name) const
{
    SceneData* scene = FindLoaded(name);
    return scene ? scene->info : Scene{};
}

bool SceneManager::IsLoaded(std::string_view name) const
{
    return FindLoaded(name) != nullptr;
}

std::vector<GameObject*> SceneManager::GetRootGameObjects(const Scene& scene) const
{
    std::vector<GameObject*> roots;
    if (SceneData* data = DataOf(scene)) {
        for (const auto& root : data->roots) roots.push_back(root.get());
    }
    return roots;
}

Scene SceneManager::persistentScene() const
{
    return persistent->info;
}

SceneData* SceneManager::activeData() const
{
    return active;
}

SceneData* SceneManager::DataOf(const Scene& scene) const
{
    if (scene.handle == persistent->info.handle) return persistent.get();
    for (const auto& data : loaded) {
        if (data->info.handle == scene.handle) return data.get();
    }
    return nullptr;
}

std::vector<SceneData*> SceneManager::liveScenes() const
{
    std::vector<SceneData*> scenes{persistent.get()};
    for (const auto& data : loaded) scenes.push_back(data.get());
    return scenes;
}

SceneData* SceneManager::FindLoaded(std::string_view name) const
{
    for (const auto& data : loaded) {
        if (data->info.name == name) return data.get();
    }
    return nullptr;
}

void SceneManager::AdvanceOperations()
{
    std::vector<Pending*> ready;
    for (Pending& pending : pendingAsync) {
        AsyncOperation& operation = *pending.operation;
        // Starting from 0, progress goes 0.3, 0.6, 0.9 and stops there, so an operation is ready
        // on the third call at the earliest. Unloads do not wait for permission.
        operation.progressValue = std::min(kHeldProgress, operation.progressValue + kLoadProgressPerFrame);
        if (operation.progressValue >= kHeldProgress && (pending.unload || operation.allowActivation)) {
            ready.push_back(&pending);
        }
    }
    std::stable_sort(ready.begin(), ready.end(), [](const Pending* a, const Pending* b) {
        return a->operation->allowedOrder < b->operation->allowedOrder;
    });
    // Due entries are copied and taken off the queue before the first one runs, since handlers
    // raised by Load or Unload may queue new operations and so move the elements that ready points
    // to.
    std::vector<Pending> due;
    for (Pending* pending : ready) due.push_back(*pending);
    std::erase_if(pendingAsync, [&due](const Pending& p) {
        return std::any_of(due.begin(), due.end(), [&p](const Pending& d) { return d.operation == p.operation; });
    });
    for (Pending& pending : due) {
        if (pending.unload) {
            // Looked up again by name, because an earlier entry may have unloaded it; the
            // operation is finished either way.
            if (SceneData* scene = FindLoaded(pending.name)) Unload(*scene);
        } else {
            Load(pending.name, pending.mode);
        }
        Finish(*pending.operation);
    }
}

void SceneManager::ApplyPending()
{
    // Handlers may ask for more loads while the batch runs; those land in the emptied pendingSync,
    // not in the vector being walked.
    auto batch = std::move(pendingSync);
    pendingSync.clear();
    for (const Pending& pending : batch) Load(pending.name, pending.mode);
}

void SceneManager::Finish(AsyncOperation& operation)
{
    operation.progressValue = 1.0f;
    operation.done = true;
    operation.completed.Raise(operation);
}

void SceneManager::Load(const std::string& name, LoadSceneMode mode)
{
    const auto entry = builders.find(name);
    if (entry == builders.end()) return;
    // Read before unloading, which changes active. The unloads below keep quiet about that, so the
    // switch is announced once, at the end, from the old scene to the new.
    const Scene previousActive = GetActiveScene();
    if (mode == LoadSceneMode::Single) {
        while (!loaded.empty()) Unload(*loaded.back(), false);
    }
    auto data = std::make_unique<SceneData>();
    data->info = {nextHandle++, name, entry->second.buildIndex};
    SceneData& scene = *data;
    loaded.push_back(std::move(data));
    engine.OnScenesChanged();
    // Set before the builder runs, so GetActiveScene already returns the new scene there. An
    // additive load takes over only when no scene is active.
    if (mode == LoadSceneMode::Single || !active) active = &scene;
    Build(scene, entry->second.builder);
    sceneLoaded.Raise(scene.info, mode);
    if (active == &scene && !(previousActive == scene.info)) activeSceneChanged.Raise(previousActive, scene.info);
}

void SceneManager::Build(SceneData& scene, const SceneBuilder& builder)
{
    engine.BeginConstruction(scene);
    try {
        builder(engine);
    } catch (...) {
        // A throwing builder does not stop the load: EndConstruction still runs, and the scene
        // stays loaded with what was built so far.
        engine.ReportException(std::current_exception(), nullptr);
    }
    engine.EndConstruction();
}

void SceneManager::Unload(SceneData& scene, bool announceActiveChange)
{
    // Copied because the erase below frees scene, while the events still need its identity.
    const Scene info = scene.info;
    engine.DestroySceneObjects(scene);
    const bool wasActive = active == &scene;
    std::erase_if(loaded, [&scene](const std::unique_ptr<SceneData>& data) { return data.get() == &scene; });
    engine.OnScenesChanged();
    // The oldest scene left takes over; once the last one goes, active is null until the next
    // load.
    if (wasActive) active = loaded.empty() ? nullptr : loaded.front().get();
    sceneUnloaded.Raise(info);
    if (announceActiveChange && wasActive && active) activeSceneChanged.Raise(info, active->info);
}

// Ordinary scenes go first, newest to oldest; the persistent scene and the template holder are
// then emptied but stay in place.
void SceneManager::UnloadAll()
{
    while (!loaded.empty()) Unload(*loaded.back(), false);
    engine.DestroySceneObjects(*persistent);
    engine.DestroySceneObjects(*templates);
}
