// platform/scene_manager.h: the registry of scene builders and the loaded scenes.
//
// Loads and unloads take effect at the end of the frame (between frames, a synchronous load happens at once).
// A single load unloads every scene but the persistent one, builds the new scene and makes it active.
// Asynchronous loads move their progress over a few frames up to 0.9; when activation is allowed, the scene is
// built at the next frame boundary, then the operation is done and its completion is raised.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(builders.size()); }
    std::string SceneNameByBuildIndex(int buildIndex) const;

    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloading a scene that is not loaded fails quietly: the operation is done at once.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    Scene GetActiveScene() const;
    bool SetActiveScene(const Scene& scene);
    // Loaded scenes in load order; the persistent scene is not among them.
    std::vector<Scene> loadedScenes() const;
    int sceneCount() const { return static_cast<int>(loaded.size()); }
    Scene GetSceneByName(std::string_view name) const;
    bool IsLoaded(std::string_view name) const;
    std::vector<GameObject*> GetRootGameObjects(const Scene& scene) const;
    Scene persistentScene() const;

    Event<Scene, Scene> activeSceneChanged;   // (old, new)
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;

    // Engine side.
    SceneData& persistentData() { return *persistent; }
    SceneData& templateHolder() { return *templates; }
    SceneData* activeData() const;
    SceneData* DataOf(const Scene& scene) const;
    // Every scene whose objects take part in the frame: persistent first, then load order.
    std::vector<SceneData*> liveScenes() const;
    void ApplyPending();         // at the end of the frame
    void AdvanceOperations();    // at the end of the frame, before ApplyPending
    void OnActivationAllowed(AsyncOperation& operation);
    void UnloadAll();            // engine shutdown

private:
    struct Registered { int buildIndex; SceneBuilder builder; };
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        bool unload = false;
        std::shared_ptr<AsyncOperation> operation;
    };

    void Load(const std::string& name, LoadSceneMode mode);
    void Unload(SceneData& scene, bool announceActiveChange = true);
    void Build(SceneData& scene, const SceneBuilder& builder);
    void Finish(AsyncOperation& operation);
    SceneData* FindLoaded(std::string_view name) const;

    Engine& engine;
    std::map<std::string, Registered, std::less<>> builders;
    std::unique_ptr<SceneData> persistent;
    std::unique_ptr<SceneData> templates;
    std::vector<std::unique_ptr<SceneData>> loaded;
    SceneData* active = nullptr;
    std::vector<Pending> pendingSync;
    std::vector<Pending> pendingAsync;
    int nextHandle = 1;
    std::uint64_t nextAllowOrder = 1;
};
