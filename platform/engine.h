// platform/engine.h: the engine core. One Engine runs one game (the app builds it and passes it on; nothing
// here is global). It owns the scenes and their objects, the clocks, the routines, the templates, the log and
// the main-thread queue, and runs the frame:
//
//   input → physics steps (fixed step of game time: physics-step hooks, "next physics step" routines,
//   simulation, contacts) → first-frame hooks, UI dispatch, every-frame hooks, tween step → routine resumes →
//   late-frame hooks, animation → render → end-of-frame routines → deferred destruction → scene loads.
//
// An exception escaping a hook or a routine step is caught here, logged as an Exception line, and the frame
// goes on with the next component.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/type_name.h"
#include "platform/type_registry.h"

struct EngineSettings {
    std::string dataDir;                      // every file the game writes goes under it
    std::string versionText = "0.0.0";        // "0.0.0" marks a developer's build without a version
    std::string applicationIdentifier = "com.zav.racing";
    std::string platformName = "Linux";
    std::vector<std::string> commandLine;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = 60;
    bool logToStderr = true;
    std::string logFileName = "torvane.log";  // in dataDir; empty for none
};

// A platform kind that takes part in the frame (physics, input, UI events, tweens, rendering). Systems run in
// the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInputUpdate() {}
    virtual void OnPhysicsSimulate(float step) { (void)step; }   // after the physics-step hooks
    virtual void OnPhysicsDeliver() {}                          // trigger and contact callbacks
    virtual void OnBeforeUpdate() {}                            // UI event dispatch
    virtual void OnAfterUpdate() {}                             // tween step
    virtual void OnAfterLateUpdate() {}                         // timeline, virtual cameras, animation
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
};

using TemplateBuilder = std::function<void(GameObject& root)>;

struct InstantiateParams {
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    Transform* parent = nullptr;
    bool worldPositionStays = false;   // with a parent: keep the template's world pose instead of placing locally
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineSettings& settings() const { return config; }
    Time& time() { return clock; }
    const Time& time() const { return clock; }
    Logger& log() { return logger; }
    MainThreadQueue& mainThread() { return mainQueue; }
    SceneManager& scenes() { return *sceneManager; }
    RoutineScheduler& routines() { return *scheduler; }
    RandomGenerator& random() { return sharedRandom; }
    LayerTable& layers() { return layerTable; }
    TypeRegistry& types() { return typeRegistry; }
    // Who hears of moved, reparented and rescaled watched transforms (the physics world); null when nobody.
    TransformWatcher* transformWatcher() const { return watcher; }
    void SetTransformWatcher(TransformWatcher* value) { watcher = value; }
    // Counts components attached to and removed from objects, so that what is worked out from the components
    // of an object can be kept until it changes.
    std::uint64_t componentEpoch() const { return componentChanges; }
    // Counts the changes that can make a lookup across the scenes find what it did not before, other than a
    // component being made: a scene loaded or unloaded, an object tree becoming active. A lookup that found
    // nothing can be kept as long as this, the engine's serial and the count of its kind of component stay.
    std::uint64_t lookupEpoch() const { return lookupChanges; }
    // Counts objects given a new parent and objects destroyed, so that what is worked out from an object's
    // ancestors can be kept until then.
    std::uint64_t hierarchyEpoch() const { return hierarchyChanges; }
    // Unique per engine in the process, counted from 1.
    std::uint64_t serial() const { return serialNumber; }
    bool isDeveloperVersion() const;   // the version text is "0.0.0": a build without a version (not the build flavour)

    // Driving: the app's loop or the test harness.
    void Frame(float unscaledDelta);
    void AdvanceRealTime(double seconds);   // time passing with no frame (in the background)
    void SetApplicationPaused(bool paused);
    bool isPaused() const { return paused; }
    void SetApplicationFocus(bool focused);
    bool isFocused() const { return focused; }
    void NotifyLowMemory();
    // Ends the run after the current frame; the quit hooks run in Shutdown.
    void Quit(int exitCode = 0);
    bool quitRequested() const { return quitFlag; }
    int exitCode() const { return exitCodeValue; }
    void Shutdown();   // quit hooks, then every scene unloads; idempotent
    int targetFrameRate() const { return frameRateTarget; }
    void SetTargetFrameRate(int fps) { frameRateTarget = fps; }
    bool inFrame() const { return frameRunning; }

    // Objects. A new object is a root of the scene being built, or else of the active scene.
    GameObject& CreateGameObject(std::string name);
    GameObject& CreateGameObject(std::string name, Transform& parent);
    void Destroy(GameObject& object);            // at the end of the frame
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // Root objects only: moves the object and its children to the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

    // Templates: named factories that build a fresh object tree.
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    // Every registered template's name, sorted.
    std::vector<std::string> TemplateNames() const;
    // The template's prototype (built once, in no loaded scene); nullptr and an error line when unknown.
    GameObject* LoadTemplate(std::string_view name);
    GameObject* Instantiate(std::string_view templateName, const InstantiateParams& params = {});
    GameObject* Instantiate(const GameObject& original, const InstantiateParams& params = {});

    // Lookups across the loaded scenes (persistent scene first, then load order, then hierarchy order).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitLive(includeInactive, [&found](const GameObject& object) {
            for (const auto& component : object.GetAllComponents()) {
                if (component->isPendingDestroy()) continue;
                if (T* match = ComponentCast::To<T>(*component)) {
                    found = match;
                    return false;
                }
            }
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        VisitLive(includeInactive, [&found](const GameObject& object) {
            for (const auto& component : object.GetAllComponents()) {
                if (component->isPendingDestroy()) continue;
                if (T* match = ComponentCast::To<T>(*component)) found.push_back(match);
            }
            return true;
        });
        return found;
    }
    GameObject* Find(std::string_view nameOrPath) const;   // active objects only
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class Visitor>
    void VisitLive(bool includeInactive, Visitor&& visit) const
    {
        for (SceneData* scene : sceneManager->liveScenes()) {
            for (const auto& root : scene->roots) {
                if (!root->VisitHierarchy(includeInactive, visit)) return;
            }
        }
    }

    // Systems.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system)
    {
        T& added = *system;
        systems.push_back(std::move(system));
        return added;
    }
    // Systems are only ever added, so a lookup holds while this engine has as many as when it was made.
    template <class T>
    T* GetSystem() const
    {
        thread_local SystemLookup<T> last;
        if (last.engine == serialNumber && last.count == systems.size()) return last.system;
        T* found = nullptr;
        for (const auto& system : systems) {
            if (auto* match = dynamic_cast<T*>(system.get())) {
                found = match;
                break;
            }
        }
        last = {serialNumber, systems.size(), found};
        return found;
    }

    // Replaces the ExecutionOrder of exactly class T (not of its subclasses) for components that wake from now on.
    template <class T>
    void SetExecutionOrder(int order)
    {
        executionOrders[std::type_index(typeid(T))] = order;
    }

    Event<bool> applicationPause;     // true when going to the background
    Event<bool> applicationFocus;
    Event<> applicationQuitting;
    Event<> lowMemory;
    Event<> afterInputUpdate;

    // Reports an exception from a hook or routine step of `context` (may be null): the log's exception line,
    // then the non-fatal reporter when one is set (type, message, the context's text form).
    void ReportException(const std::exception_ptr& error, const Component* context);
    using NonFatalReporter = std::function<void(const std::string& type, const std::string& message,
                                                const std::string& where)>;
    void SetNonFatalReporter(NonFatalReporter reporter) { nonFatalReporter = std::move(reporter); }

    // Engine-internal: called by GameObject, Component, Transform and SceneManager.
    void OnComponentAttached(Component& component);
    void OnScenesChanged() { ++lookupChanges; }
    void OnHierarchyChanged() { ++hierarchyChanges; }
    void OnActiveInHierarchyChanged(GameObject& object, bool nowActive);
    void OnComponentEnabledChanged(Component& component);
    void BeginConstruction(SceneData& target);
    void EndConstruction();
    SceneData& CreationTarget() const;
    void DestroySceneObjects(SceneData& scene);
    bool IsUnderConstruction(const GameObject& object) const;

private:
    using Hook = void (Component::*)();
    // The every-step, every-frame and late-frame passes; each walks only the components whose class overrides it.
    enum class Pass { Fixed, Update, Late };
    static constexpr std::size_t passCount = 3;
    struct PassList {
        Hook hook;
        std::vector<Component*> members;   // sorted by (execution order, creation); null once destroyed
        bool dirty = false;
    };
    struct Construction { SceneData* target; std::vector<Ref<GameObject>> created; };

    void Invoke(Component& component, Hook hook);
    void ActivateObject(GameObject& object);
    void ActivateComponent(Component& component);
    void DeactivateTree(GameObject& object);
    void DeliverDisable(Component& component);
    static void AppendComponentsOfTree(const GameObject& object, std::vector<Ref<Component>>& list);
    void MarkIfUnderConstruction(GameObject& created);
    void OnActiveChangedDuringBuild(GameObject& object, bool nowActive);
    Construction& InnermostSceneBuild();
    void DeactivateObject(GameObject& object);
    void RegisterBehaviour(Component& component);
    void UnregisterBehaviour(Component& component);
    static void Reindex(PassList& list, std::size_t pass);
    void MergeNewBehaviours();
    void CompactBehaviours();
    void RunPass(Pass pass);
    void RunStarts();
    void RunPhysicsSteps();
    void ProcessDeferredDestroy();
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void SendToAll(const std::function<void(Component&)>& send);
    GameObject* BuildFromTemplate(const std::string& templateName, std::string objectName, SceneData& target);

    EngineSettings config;
    Time clock;
    Logger logger;
    NonFatalReporter nonFatalReporter;
    MainThreadQueue mainQueue;
    RandomGenerator sharedRandom;
    LayerTable layerTable;
    TransformWatcher* watcher = nullptr;
    std::uint64_t componentChanges = 0;
    std::uint64_t lookupChanges = 0;
    std::uint64_t hierarchyChanges = 0;
    std::uint64_t serialNumber = 0;
    TypeRegistry typeRegistry;
    std::unique_ptr<SceneManager> sceneManager;
    std::unique_ptr<RoutineScheduler> scheduler;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    template <class T>
    struct SystemLookup {
        std::uint64_t engine = 0;   // serial numbers start at 1
        std::size_t count = 0;
        T* system = nullptr;
    };
    std::unordered_map<std::string, TemplateBuilder> templateBuilders;
    std::unordered_map<std::string, Ref<GameObject>> prototypes;
    std::unordered_map<std::type_index, int> executionOrders;

    std::array<PassList, passCount> passes{
        {{&Component::FixedUpdate, {}}, {&Component::Update, {}}, {&Component::LateUpdate, {}}}};
    std::vector<Component*> newBehaviours;    // joined at the start of the next frame
    std::vector<Ref<Component>> startQueue;     // enabled components waiting for their Start
    std::vector<Ref<Component>> startRunning;   // the queue RunStarts is working through
    bool startsMayBeDue = false;                 // a component not yet started was enabled since the last walk
    // Activation and deactivation walk copies of the lists they change; these keep the buffers (ScratchSpan).
    std::vector<Ref<Component>> componentScratch;
    std::vector<Ref<GameObject>> objectScratch;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<Construction> constructions;
    std::uint64_t nextCreationSequence = 1;
    bool frameRunning = false;
    bool paused = false;
    bool focused = true;
    bool quitFlag = false;
    bool shutDown = false;
    int exitCodeValue = 0;
    int frameRateTarget = 60;
};

template <class T>
void TypeRegistry::Register(std::string name)
{
    if (Has(name)) return;
    factories.emplace(std::move(name), Entry{[](GameObject& object) -> Component& { return object.AddComponent<T>(); },
                                             nextId++});
}
