// The one place through which the game changes scenes. It knows the scenes by `Scenes`, keeps the current and
// previous main scene and the additive scenes of the current one, carries the hand-over data of the next drive
// (game mode, spawn record), and announces loads through static events.
//
// Every change of main scene goes through the loading scene, whose overlay covers the switch. The static events
// are raised from the manager's next frame through one pending slot each, so a second raise before that frame
// replaces the first one's argument, and nothing is raised while the application is paused; onChangeScene is
// raised where the change happens.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actionphase/driving/CarSpawnPoint.h"
#include "frame/GameMode.h"
#include "frame/IManagerable.h"
#include "frame/Scenes.h"
#include "frame/Singleton.h"
#include "platform/run_wide_state.h"
#include "playerdata/ChallengeID.h"
#include "world/Zone.h"

class ManagerScenes : public ZUNO::Singleton<ManagerScenes>, public ManagerableBase {
public:
    struct AsyncSceneOperation {
        std::shared_ptr<AsyncOperation> asyncOperation;
        Scenes scene = Scenes::None;
    };

    // Service contract: no dependencies, finishes at once.
    void Initialize(std::function<void()> onInitialize) override;

    void LoadSingleScene(Scenes scene, bool infiniteLoading);
    void LoadMultipleScenes(Scenes mainScene, const std::vector<Scenes>& additiveScenes);
    void LoadActionPhase();
    void LoadActionPhase(bool loadFirst, const std::vector<Scenes>& otherScenes);
    void LoadActionPhase_Debug_Offroad();
    void LoadActionPhase_Debug_Airport();
    void LoadAdditiveScene(Scenes scene);
    void LoadAdditiveSceneSync(Scenes scene);
    void LoadAdditiveSceneAsync(Scenes scene);
    void UnLoadAdditiveScene(Scenes scene);
    void UnloadAdditiveScenes();
    void UnloadAdditiveScenes(const std::vector<Scenes>& mapScenes);
    void UnloadSectorScenes();

    bool SceneIsLoaded(Scenes scene) const;
    bool SceneIsLoaded(std::string_view nameFragment) const;
    bool SceneIsLoaded(const Scene& scene) const;
    Scenes GetCurrentScene() const { return __currentScene; }
    Scenes _currentScene() const { return __currentScene; }
    void Set_currentScene(Scenes scene);
    Scenes lastScene() const { return _lastScene; }
    const std::vector<Scenes>& challengeScenes() const { return _challengeScenes; }
    const std::vector<Scenes>& currentAdditiveScenes() const { return _currentAdditiveScenes; }

    void InvokeMainSceneLoaded(Scenes scene);
    // The scene of a challenge; none and unknown ids give the first trial.
    static Scenes GetChallengeSceneToLoad(ChallengeID challengeID);
    static void SendBreadCrumbProcessScene(Scenes scene, const std::string& sceneType, const std::string& message);

    // Where a developer spawn puts the car, scene-set by the world's layout; heading in degrees about the vertical.
    struct DebugSpawn {
        Vector3 position;
        float heading = 180.0f;
    };
    DebugSpawn offroadDebugSpawn{{-25.0f, 1.0f, -508.0f}, 180.0f};
    DebugSpawn airportDebugSpawn{{547.0f, 1.6f, -475.0f}, 180.0f};

    GameMode currentGameMode = GameMode::Menu;
    bool overrideSpawnPoint = false;
    int garageID = 0;   // the drive-in garage the next drive starts from; 0: none
    std::optional<CarSpawnPoint> spawnPoint;
    Event<Scenes, Scenes> onChangeScene;   // previous, new main scene
    bool debugPause = false;               // holds a multi-scene load before it starts

    std::vector<AsyncSceneOperation> loadingScenes;
    std::vector<AsyncSceneOperation> unLoadingScenes;
    AsyncSceneOperation mainSceneaAsyncOp;
    std::optional<std::vector<AsyncSceneOperation>> additiveScenesAsyncOp;
    int currentLoadedScenes = 0;

    static inline bool isLoadingScenes = false;

    static inline Event<Scenes> AdditiveSyncSceneLoaded;
    static inline Event<Scenes> AdditiveSyncSceneUnloaded;
    static inline Event<Scenes> MainSceneLoaded;
    static inline Event<Zone> OnZoneLoaded;
    static inline Event<Scenes> LoadMultipleScenesFinished;
    static inline Event<> AdditiveSyncScenesUnloaded;

    static inline bool pendingAdditiveSyncSceneLoaded = false;
    static inline Scenes pendingAdditiveSyncSceneLoadedArg = Scenes::None;
    static inline bool pendingAdditiveSyncSceneUnloaded = false;
    static inline Scenes pendingAdditiveSyncSceneUnloadedArg = Scenes::None;
    static inline bool pendingMainSceneLoaded = false;
    static inline Scenes pendingMainSceneLoadedArg = Scenes::None;
    static inline bool pendingOnZoneLoaded = false;
    static inline Zone pendingOnZoneLoadedArg = Zone::None;
    static inline bool pendingLoadMultipleScenesFinished = false;
    static inline Scenes pendingLoadMultipleScenesFinishedArg = Scenes::None;
    static inline bool pendingAdditiveSyncScenesUnloaded = false;

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ManagerScenes);

protected:
    void Update() override;

private:
    Routine ActivateAfterSingleLoad(Scenes scene, bool infiniteLoading);
    Routine RunMultipleLoad(Scenes mainScene, std::vector<Scenes> additiveScenes);
    Routine AnnounceAdditiveScenes(Scenes mainScene, std::vector<Scenes> additiveScenes);
    Routine AnnounceAdditiveSceneLoaded(Scenes scene);
    void OnMultipleLoadCompleted(AsyncOperation& operation, Scenes mainScene, std::vector<Scenes> additiveScenes);
    void OnAdditiveAsyncLoaded(AsyncOperation& operation);
    void OnUnloadCompleted(AsyncOperation& operation);
    void LoadAdditiveSceneNow(Scenes scene, const std::string& breadcrumbType);
    bool IsPartOfMultipleLoad(Scenes scene) const;
    bool IsInAdditiveList(Scenes scene) const;
    void SetZoneEvent(Scenes scene);
    void StartUnload(Scenes scene, const std::string& breadcrumbType);
    void BlockUserInput();
    void PrepareSceneChange();
    void SetActiveScene(Scenes scene);
    void DeliverPendingEvents();
    void CreateDebugSpawn(const DebugSpawn& spawn, Scenes sector);

    Scenes __currentScene = Scenes::None;
    Scenes _lastScene = Scenes::None;
    std::vector<Scenes> _currentAdditiveScenes;
    std::vector<Scenes> _challengeScenes{
        Scenes::LA_05_Challenge_CRASHABLE_01, Scenes::LA_05_Challenge_CRASHABLE_02, Scenes::LA_05_Challenge_CRASHABLE_03,
        Scenes::LA_05_Challenge_CRASHABLE_04, Scenes::LA_05_Challenge_RADAR_01,     Scenes::LA_05_Challenge_RADAR_02,
        Scenes::LA_05_Challenge_RADAR_03,     Scenes::LA_05_Challenge_RADAR_04,     Scenes::LA_05_Challenge_TRIAL_01,
        Scenes::LA_05_Challenge_TRIAL_02,     Scenes::LA_05_Challenge_TRIAL_03,     Scenes::LA_05_Challenge_TRIAL_04};
};
