/*
 * Turns scene requests into engine loads and unloads, and reports their completion through
 * one-slot static events that Update delivers. Main-scene changes pass through the loading scene:
 * a single load finishes in a short routine, while a multiple load holds every scene back until
 * all are ready and activates them together. Additive loads and unloads keep the list of current
 * additive scenes in step with the engine. Asynchronous operations stay in record lists until
 * their completion handlers match them by address.
 */
#include "frame/ManagerScenes.h"

#include <algorithm>
#include <exception>

#include "frame/DebugFeatures.h"
#include "frame/LV_LoadingManager.h"
#include "frame/ManagerDebug.h"
#include "frame/ManagerErrors.h"
#include "monetization/ads/TorvaneAds.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/quality/PerformanceManager.h"

namespace {
// Keys of the completion handlers on an asynchronous operation; each operation has its own event.
constexpr std::uint64_t kMultipleLoadKey = 1;
constexpr std::uint64_t kAdditiveLoadKey = 2;
constexpr std::uint64_t kUnloadKey = 3;

// UnloadSectorScenes removes exactly these, and SetZoneEvent maps the same three to zones, so a
// new sector belongs in both places.
const std::vector<Scenes> kSectorScenes{Scenes::LA_02_SceneAIRPORT, Scenes::LA_02_SceneCITY, Scenes::LA_02_SceneOFFROAD};

// Does nothing while no overlay instance exists, so scene changes work without one.
void ShowOverlay()
{
    if (LV_LoadingManager* overlay = LV_LoadingManager::instance()) overlay->ToggleLoading(true);
}

// A drive that cannot be loaded is reported and not loaded; the caller's scene stays.
void ReportLoadActionPhaseFailure(const std::exception& e)
{
    const ManagerErrors::Metadata metadata{{"Ex.", TypeNameOf(e) + ": " + e.what()},
                                           {"Ex. (2)", e.what()},
                                           {"Stacktrace", ""},
                                           {"Source", TypeNameOf(e)}};
    ManagerErrors::BreadcrumbMessage("ManagerScenes.LoadActionPhase", ManagerErrors::BreadcrumbType::Error, &metadata);
    ManagerErrors::Notify(e, ManagerErrors::Severity::Error);
}

void HideOverlay()
{
    if (LV_LoadingManager* overlay = LV_LoadingManager::instance()) overlay->ToggleLoading(false);
}
}  // namespace

// Drops subscribers as well as pending flags, so listeners must subscribe again for the next run.
// The pending arguments may keep old values because each is read only after its flag has been set
// again. Instance fields are not touched.
void ManagerScenes::ResetForNewRun()
{
    isLoadingScenes = false;
    pendingAdditiveSyncSceneLoaded = pendingAdditiveSyncSceneUnloaded = pendingMainSceneLoaded = false;
    pendingOnZoneLoaded = pendingLoadMultipleScenesFinished = pendingAdditiveSyncScenesUnloaded = false;
    AdditiveSyncSceneLoaded.Clear();
    AdditiveSyncSceneUnloaded.Clear();
    MainSceneLoaded.Clear();
    OnZoneLoaded.Clear();
    LoadMultipleScenesFinished.Clear();
    AdditiveSyncScenesUnloaded.Clear();
}

void ManagerScenes::Set_currentScene(Scenes scene)
{
    // The old value must be saved before it is overwritten. Setting the same scene twice makes the
    // previous and current scene equal.
    _lastScene = __currentScene;
    __currentScene = scene;
}

void ManagerScenes::Initialize(std::function<void()> onInitialize)
{
    // The name is read before the loading scene is requested below, since that load replaces the
    // active scene.
    const std::string activeName = engine().scenes().GetActiveScene().name;
    const std::optional<Scenes> active = ParseEnum<Scenes>(activeName);
    // The name must parse and the result must also have a name of its own; failing either stops
    // the start-up.
    if (!active || !EnumName(*active)) {
        engine().log().Error("ManagerScenes: the active scene '" + activeName +
                             "' is not one of the game's scenes; the scene manager cannot start");
        // On this path onInitialize is not called and no scene is loaded.
        return;
    }
    spawnPoint.reset();
    Set_currentScene(*active);
    // The callback is moved away here, so nothing below may use it.
    FinishInitialize(PluginState::READY, std::move(onInitialize));
    LV_LoadingManager::loadingData.withScreenshot = true;
    LV_LoadingManager::loadingData.loadingTextEnabled = true;
    ShowOverlay();
    engine().scenes().LoadScene(SceneName(Scenes::LV_Loading), LoadSceneMode::Single);
}

void ManagerScenes::Update()
{
    // Pending flags survive a pause and are delivered on the first update after it, each with its
    // latest argument.
    if (paused) return;
    DeliverPendingCallback();
    DeliverPendingEvents();
}

void ManagerScenes::DeliverPendingEvents()
{
    // Each flag is cleared before its event is raised, so a handler that fills the same slot again
    // is served next frame instead of being lost. A slot further down that a handler fills is
    // still served in this pass: a MainSceneLoaded handler that calls LoadAdditiveScene for a
    // sector gets OnZoneLoaded at once.
    if (std::exchange(pendingAdditiveSyncSceneLoaded, false)) AdditiveSyncSceneLoaded.Raise(pendingAdditiveSyncSceneLoadedArg);
    if (std::exchange(pendingAdditiveSyncSceneUnloaded, false)) {
        AdditiveSyncSceneUnloaded.Raise(pendingAdditiveSyncSceneUnloadedArg);
    }
    if (std::exchange(pendingMainSceneLoaded, false)) MainSceneLoaded.Raise(pendingMainSceneLoadedArg);
    if (std::exchange(pendingOnZoneLoaded, false)) OnZoneLoaded.Raise(pendingOnZoneLoadedArg);
    if (std::exchange(pendingLoadMultipleScenesFinished, false)) {
        LoadMultipleScenesFinished.Raise(pendingLoadMultipleScenesFinishedArg);
    }
    // Comes last so that listeners hear of the final unloaded scene before they hear that all
    // unloads are done.
    if (std::exchange(pendingAdditiveSyncScenesUnloaded, false)) AdditiveSyncScenesUnloaded.Raise();
}

void ManagerScenes::InvokeMainSceneLoaded(Scenes scene)
{
    pendingMainSceneLoaded = true;
    pendingMainSceneLoadedArg = scene;
}

Scenes ManagerScenes::GetChallengeSceneToLoad(ChallengeID challengeID)
{
    switch (challengeID) {
    case ChallengeID::radar_1: return Scenes::LA_05_Challenge_RADAR_01;
    case ChallengeID::radar_2: return Scenes::LA_05_Challenge_RADAR_02;
    case ChallengeID::radar_3: return Scenes::LA_05_Challenge_RADAR_03;
    case ChallengeID::radar_4: return Scenes::LA_05_Challenge_RADAR_04;
    case ChallengeID::destruction_1: return Scenes::LA_05_Challenge_CRASHABLE_01;
    case ChallengeID::destruction_2: return Scenes::LA_05_Challenge_CRASHABLE_02;
    case ChallengeID::destruction_3: return Scenes::LA_05_Challenge_CRASHABLE_03;
    case ChallengeID::destruction_4: return Scenes::LA_05_Challenge_CRASHABLE_04;
    case ChallengeID::trial_2: return Scenes::LA_05_Challenge_TRIAL_02;
    case ChallengeID::trial_3: return Scenes::LA_05_Challenge_TRIAL_03;
    case ChallengeID::trial_4: return Scenes::LA_05_Challenge_TRIAL_04;
    // A new challenge id needs its own case above, or it opens the first trial.
    default: return Scenes::LA_05_Challenge_TRIAL_01;
    }
}

void ManagerScenes::SendBreadCrumbProcessScene(Scenes scene, const std::string& sceneType, const std::string& message)
{
    const ManagerErrors::Metadata metadata{{"type", sceneType}, {"scene", SceneName(scene)}};
    ManagerErrors::BreadcrumbMessage(message, ManagerErrors::BreadcrumbType::Process, &metadata);
}

// The scene is looked up by name among the engine's scenes, so callers wait for the load to finish
// first.
void ManagerScenes::SetActiveScene(Scenes scene)
{
    SceneManager& scenes = engine().scenes();
    scenes.SetActiveScene(scenes.GetSceneByName(SceneName(scene)));
}

// What every change of main scene does first: frame-rate checking pauses, the banner goes, the overlay shows.
// The scene that is leaving takes no more taps; the next scene's navigation manager opens its own gate.
void ManagerScenes::BlockUserInput()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(false);
}

// User input is not touched here; LoadSingleScene and LoadActionPhase block it themselves
// beforehand.
void ManagerScenes::PrepareSceneChange()
{
    if (PerformanceManager* performance = PerformanceManager::instance()) performance->PausePerformanceChecker(true);
    // The flag is tested before instance() is called, so the banner is hidden only when the ads
    // object already exists.
    if (Refactor::TorvaneAds::instanced) Refactor::TorvaneAds::instance()->HideBanner();
    ShowOverlay();
}

// ---- single scene ----

void ManagerScenes::LoadSingleScene(Scenes scene, bool infiniteLoading)
{
    // Only the garage menu resets the mode; for other scenes the mode chosen by the caller stays.
    if (scene == Scenes::LA_01_GarageMenu_01) currentGameMode = GameMode::Menu;
    BlockUserInput();
    PrepareSceneChange();
    SceneManager& scenes = engine().scenes();
    // The loading scene replaces everything loaded, and the requested scene is then added on top
    // of it.
    scenes.LoadScene(SceneName(Scenes::LV_Loading), LoadSceneMode::Single);
    SendBreadCrumbProcessScene(scene, "single", "Loading");
    scenes.LoadScene(SceneName(scene), LoadSceneMode::Additive);
    // The single-mode load above dropped the old additive scenes, so the list must be emptied with
    // them.
    _currentAdditiveScenes.clear();
    // The records change at once, while the scene becomes active and onChangeScene is raised one
    // frame later.
    Set_currentScene(scene);
    InvokeMainSceneLoaded(scene);
    // A time scale left over from the previous scene, such as 0 from a pause, must not carry into
    // the new one.
    engine().time().SetTimeScale(1.0f);
    StartRoutine(ActivateAfterSingleLoad(scene, infiniteLoading));
}

Routine ManagerScenes::ActivateAfterSingleLoad(Scenes scene, bool infiniteLoading)
{
    // The wait gives the load requested in LoadSingleScene time to finish; activating the scene in
    // the same frame would be too early.
    co_await NextFrame{};
    SetActiveScene(scene);
    // Set before the overlay is told to close, so that the value is in place when it does.
    LV_LoadingManager::loadingData.extraFrames = 15;
    // With infiniteLoading the overlay stays up, and whoever asked for it has to close it.
    if (!infiniteLoading) HideOverlay();
    onChangeScene.Raise(_lastScene, scene);
}

// ---- main scene with map sectors ----

void ManagerScenes::LoadMultipleScenes(Scenes mainScene, const std::vector<Scenes>& additiveScenes)
{
    // Stays true until AnnounceAdditiveScenes has announced the last additive scene, not merely
    // until the loads complete.
    isLoadingScenes = true;
    PrepareSceneChange();
    engine().scenes().LoadScene(SceneName(Scenes::LV_Loading), LoadSceneMode::Single);
    StartRoutine(RunMultipleLoad(mainScene, additiveScenes));
}

// The list is taken by value because the routine outlives the call; LoadActionPhase passes a
// temporary vector.
Routine ManagerScenes::RunMultipleLoad(Scenes mainScene, std::vector<Scenes> additiveScenes)
{
    currentLoadedScenes = 0;
    co_await NextFrame{};
    while (debugPause) co_await NextFrame{};
    SceneManager& scenes = engine().scenes();
    auto startLoad = [&](Scenes scene) {
        SendBreadCrumbProcessScene(scene, "additive async", "Loading");
        std::shared_ptr<AsyncOperation> operation = scenes.LoadSceneAsync(SceneName(scene), LoadSceneMode::Additive);
        // Activation is withheld so that a fast sector does not appear before the main scene is
        // ready.
        operation->SetAllowSceneActivation(false);
        // Each handler captures its own copies of the scene ids, since it may run after this
        // routine has ended.
        operation->completed.Add(*this, kMultipleLoadKey, [this, mainScene, additiveScenes](AsyncOperation& done) {
            OnMultipleLoadCompleted(done, mainScene, additiveScenes);
        });
        return AsyncSceneOperation{operation, scene};
    };
    mainSceneaAsyncOp = startLoad(mainScene);
    // From here until the reset in OnMultipleLoadCompleted, IsPartOfMultipleLoad turns away
    // separate requests for these scenes.
    additiveScenesAsyncOp.emplace();
    for (Scenes scene : additiveScenes) additiveScenesAsyncOp->push_back(startLoad(scene));

    // Held back, the engine stops a load at 0.9.
    auto ready = [this] {
        // The limit sits just under 0.9 so that float rounding cannot keep the wait going: 0.8999
        // already counts as ready. With no additive scenes the main scene alone decides.
        if (mainSceneaAsyncOp.asyncOperation->progress() < 0.89f) return false;
        return std::all_of(additiveScenesAsyncOp->begin(), additiveScenesAsyncOp->end(),
                           [](const AsyncSceneOperation& op) { return op.asyncOperation->progress() >= 0.89f; });
    };
    while (!ready()) co_await NextFrame{};
    // All loads are released in the same frame; the completions may then arrive in any order,
    // which the counter in OnMultipleLoadCompleted allows for.
    mainSceneaAsyncOp.asyncOperation->SetAllowSceneActivation(true);
    for (const AsyncSceneOperation& op : *additiveScenesAsyncOp) op.asyncOperation->SetAllowSceneActivation(true);
}

void ManagerScenes::OnMultipleLoadCompleted(AsyncOperation& operation, Scenes mainScene,
                                            std::vector<Scenes> additiveScenes)
{
    // Runs once per operation, for the main scene and for each additive one. The list is a
    // by-value parameter, so it stays valid even if removing the handler below destroys the lambda
    // that captured it.
    ++currentLoadedScenes;
    operation.completed.Remove(EventKey::Explicit(static_cast<const Object*>(this), kMultipleLoadKey));
    // The main scene becomes active as soon as its own load completes, even while sectors are
    // still outstanding.
    if (&operation == mainSceneaAsyncOp.asyncOperation.get()) SetActiveScene(mainScene);
    // The extra one is the main scene: with two sectors, the first two completions return here and
    // the third carries on.
    if (currentLoadedScenes != static_cast<int>(additiveScenes.size()) + 1) return;
    // Must come before onChangeScene is raised, which takes the previous scene from _lastScene.
    Set_currentScene(mainScene);
    _currentAdditiveScenes.clear();
    onChangeScene.Raise(_lastScene, mainScene);
    // Repeated now that every load is complete and the onChangeScene handlers have run, so the
    // main scene ends up active whichever load finished last.
    SetActiveScene(mainScene);
    engine().time().SetTimeScale(1.0f);
    currentLoadedScenes = 0;
    InvokeMainSceneLoaded(__currentScene);
    for (Scenes scene : additiveScenes) {
        // The list was cleared above, so this check only drops an id that the request names twice.
        if (!IsInAdditiveList(scene)) _currentAdditiveScenes.push_back(scene);
        // All calls in this loop share one slot, so only the last sector's zone is announced: city
        // followed by off-road gives Forest alone.
        SetZoneEvent(scene);
    }
    StartRoutine(AnnounceAdditiveScenes(mainScene, additiveScenes));
    HideOverlay();
    // An empty optional means that no multiple load is running, so separate additive requests are
    // accepted again.
    additiveScenesAsyncOp.reset();
}

Routine ManagerScenes::AnnounceAdditiveScenes(Scenes mainScene, std::vector<Scenes> additiveScenes)
{
    // One scene is announced per frame because they share a single slot. With two sectors, the
    // second is stored in the same step as the finished event, and DeliverPendingEvents raises the
    // scene event first. An empty list finishes without waiting.
    for (Scenes scene : additiveScenes) {
        co_await NextFrame{};
        pendingAdditiveSyncSceneLoaded = true;
        pendingAdditiveSyncSceneLoadedArg = scene;
    }
    isLoadingScenes = false;
    pendingLoadMultipleScenesFinished = true;
    pendingLoadMultipleScenesFinishedArg = mainScene;
}

// ---- drives ----

void ManagerScenes::LoadActionPhase()
{
    // Only failures up to the routine's first wait can be caught here; the rest of the load runs
    // outside this block.
    try {
        if (PerformanceManager* performance = PerformanceManager::instance()) performance->ForceEndMeasurement();
        BlockUserInput();
        // The choices are tried in order: off-road debug spawn, airport debug spawn, spawn record,
        // then the city. With both debug features on, off-road wins.
        if (ManagerDebug::IsDebugModuleActived(DebugFeatures::OffRoadSpawn)) {
            LoadActionPhase_Debug_Offroad();
        } else if (ManagerDebug::IsDebugModuleActived(DebugFeatures::AirportSpawn)) {
            // The override flag, a record and its loadMapSector must all be present; if one is
            // missing, the drive starts in the city.
            LoadActionPhase_Debug_Airport();
        } else if (overrideSpawnPoint && spawnPoint && spawnPoint->loadMapSector) {
            LoadMultipleScenes(Scenes::LV_02Game, {spawnPoint->mapSector});
        } else {
            LoadMultipleScenes(Scenes::LV_02Game, {Scenes::LA_02_SceneCITY});
        }
    } catch (const std::exception& e) {
        ReportLoadActionPhaseFailure(e);
    }
}

void ManagerScenes::LoadActionPhase(bool loadFirst, const std::vector<Scenes>& otherScenes)
{
    try {
        if (PerformanceManager* performance = PerformanceManager::instance()) performance->ForceEndMeasurement();
        BlockUserInput();
        // otherScenes takes part only when a spawn record is active; otherwise the city is loaded
        // alone. The debug spawn features are not consulted in this overload.
        if (overrideSpawnPoint && spawnPoint && spawnPoint->loadMapSector) {
            std::vector<Scenes> scenes = otherScenes;
            // The position decides the announcement order and which zone is announced, as the last
            // sector wins. With the city in otherScenes and an airport record, loadFirst ends in
            // City, and without it the result is Airport.
            if (loadFirst) {
                scenes.insert(scenes.begin(), spawnPoint->mapSector);
            } else {
                scenes.push_back(spawnPoint->mapSector);
            }
            LoadMultipleScenes(Scenes::LV_02Game, scenes);
        } else {
            LoadMultipleScenes(Scenes::LV_02Game, {Scenes::LA_02_SceneCITY});
        }
    } catch (const std::exception& e) {
        ReportLoadActionPhaseFailure(e);
    }
}

void ManagerScenes::CreateDebugSpawn(const DebugSpawn& spawn, Scenes sector)
{
    // An active spawn record takes precedence: the debug position and sector are used only when
    // there is none.
    if (!(overrideSpawnPoint && spawnPoint && spawnPoint->loadMapSector)) {
        CarSpawnPoint point;
        point.loadMapSector = true;
        point.cameFrom = CarSpawnPointType::Challenge;
        point.globalRotation = Quaternion::Euler(0.0f, spawn.heading, 0.0f);
        point.globalPosition = spawn.position;
        point.mapSector = sector;
        spawnPoint = point;
        overrideSpawnPoint = true;
    }
    // The record exists on both paths here, and its own sector is loaded, which can differ from
    // the sector argument.
    LoadMultipleScenes(Scenes::LV_02Game, {spawnPoint->mapSector});
}

void ManagerScenes::LoadActionPhase_Debug_Offroad()
{
    CreateDebugSpawn(offroadDebugSpawn, Scenes::LA_02_SceneOFFROAD);
}

void ManagerScenes::LoadActionPhase_Debug_Airport()
{
    CreateDebugSpawn(airportDebugSpawn, Scenes::LA_02_SceneAIRPORT);
}

// ---- single additive loads ----

bool ManagerScenes::IsPartOfMultipleLoad(Scenes scene) const
{
    // Must be checked first, because mainSceneaAsyncOp still holds the last main scene after its
    // load has ended.
    if (!additiveScenesAsyncOp) return false;
    if (mainSceneaAsyncOp.scene == scene) return true;
    return std::any_of(additiveScenesAsyncOp->begin(), additiveScenesAsyncOp->end(),
                       [scene](const AsyncSceneOperation& op) { return op.scene == scene; });
}

bool ManagerScenes::IsInAdditiveList(Scenes scene) const
{
    return std::find(_currentAdditiveScenes.begin(), _currentAdditiveScenes.end(), scene) !=
           _currentAdditiveScenes.end();
}

void ManagerScenes::SetZoneEvent(Scenes scene)
{
    Zone zone = Zone::None;
    if (scene == Scenes::LA_02_SceneCITY) zone = Zone::City;
    if (scene == Scenes::LA_02_SceneOFFROAD) zone = Zone::Forest;
    if (scene == Scenes::LA_02_SceneAIRPORT) zone = Zone::Airport;
    // A scene that is not a sector leaves the slot alone, so a zone already waiting there is still
    // announced.
    if (zone == Zone::None) return;
    pendingOnZoneLoaded = true;
    pendingOnZoneLoadedArg = zone;
}

Routine ManagerScenes::AnnounceAdditiveSceneLoaded(Scenes scene)
{
    // The synchronous load needs until the next frame to finish, so that listeners find the scene
    // in place.
    co_await NextFrame{};
    pendingAdditiveSyncSceneLoaded = true;
    pendingAdditiveSyncSceneLoadedArg = scene;
}

void ManagerScenes::LoadAdditiveSceneNow(Scenes scene, const std::string& breadcrumbType)
{
    SendBreadCrumbProcessScene(scene, breadcrumbType, "Loading");
    engine().scenes().LoadScene(SceneName(scene), LoadSceneMode::Additive);
    // Recorded at the request, not at completion, so a second request in the same frame finds it
    // in the list and does not load it again.
    _currentAdditiveScenes.push_back(scene);
}

void ManagerScenes::LoadAdditiveScene(Scenes scene)
{
    // A scene in a running multiple load is announced by that load instead.
    if (IsPartOfMultipleLoad(scene)) return;
    // A scene that is already loaded is not loaded again, but its zone and loaded events are still
    // sent, so a caller waiting for them gets an answer.
    if (!IsInAdditiveList(scene)) LoadAdditiveSceneNow(scene, "additive");
    SetZoneEvent(scene);
    StartRoutine(AnnounceAdditiveSceneLoaded(scene));
}

void ManagerScenes::LoadAdditiveSceneSync(Scenes scene)
{
    // Unlike LoadAdditiveScene, a request for a scene already in the list ends silently, with no
    // events.
    if (IsPartOfMultipleLoad(scene) || IsInAdditiveList(scene)) return;
    LoadAdditiveSceneNow(scene, "additive Sync");
    SetZoneEvent(scene);
    StartRoutine(AnnounceAdditiveSceneLoaded(scene));
}

void ManagerScenes::LoadAdditiveSceneAsync(Scenes scene)
{
    if (IsPartOfMultipleLoad(scene) || IsInAdditiveList(scene)) return;
    SendBreadCrumbProcessScene(scene, "additive async", "Loading");
    std::shared_ptr<AsyncOperation> operation = engine().scenes().LoadSceneAsync(SceneName(scene), LoadSceneMode::Additive);
    operation->completed.Add(*this, kAdditiveLoadKey, [this](AsyncOperation& done) { OnAdditiveAsyncLoaded(done); });
    // The record keeps the operation alive and lets the handler find its scene. The scene joins
    // the additive list only on completion.
    loadingScenes.push_back({operation, scene});
}

void ManagerScenes::OnAdditiveAsyncLoaded(AsyncOperation& operation)
{
    operation.completed.Remove(EventKey::Explicit(static_cast<const Object*>(this), kAdditiveLoadKey));
    // The handler receives only the operation, so its address is what identifies the scene.
    const auto record = std::find_if(loadingScenes.begin(), loadingScenes.end(),
                                     [&](const AsyncSceneOperation& op) { return op.asyncOperation.get() == &operation; });
    if (record == loadingScenes.end()) return;
    // Copied out because the erase below invalidates the record.
    const Scenes scene = record->scene;
    // A synchronous request may have listed the scene while this load was running.
    if (!IsInAdditiveList(scene)) _currentAdditiveScenes.push_back(scene);
    SetZoneEvent(scene);
    loadingScenes.erase(record);
    StartRoutine(AnnounceAdditiveSceneLoaded(scene));
}

// ---- unloads ----

void ManagerScenes::StartUnload(Scenes scene, const std::string& breadcrumbType)
{
    SendBreadCrumbProcessScene(scene, breadcrumbType, "Unloading");
    std::shared_ptr<AsyncOperation> operation = engine().scenes().UnloadSceneAsync(SceneName(scene));
    // The record must exist before the completion check, because OnUnloadCompleted looks the
    // operation up and ignores one it cannot find.
    unLoadingScenes.push_back({operation, scene});
    // An operation that is already finished is handled directly instead of waiting for its
    // completed event.
    if (operation->isDone()) {
        OnUnloadCompleted(*operation);
        return;
    }
    operation->completed.Add(*this, kUnloadKey, [this](AsyncOperation& done) { OnUnloadCompleted(done); });
}

void ManagerScenes::UnLoadAdditiveScene(Scenes scene)
{
    // A scene outside the additive list is ignored, and no event follows.
    if (IsInAdditiveList(scene)) StartUnload(scene, "single async");
}

void ManagerScenes::UnloadAdditiveScenes()
{
    // Iterates over a copy, because an unload that finishes at once erases its scene from
    // _currentAdditiveScenes during the loop.
    const std::vector<Scenes> scenes = _currentAdditiveScenes;
    for (Scenes scene : scenes) StartUnload(scene, "additive async");
}

void ManagerScenes::UnloadAdditiveScenes(const std::vector<Scenes>& mapScenes)
{
    const std::vector<Scenes> scenes = _currentAdditiveScenes;
    for (Scenes scene : scenes) {
        // Only scenes that are both loaded and named are unloaded. If none match, no unload starts
        // and AdditiveSyncScenesUnloaded is not raised by this call.
        if (std::find(mapScenes.begin(), mapScenes.end(), scene) != mapScenes.end()) StartUnload(scene, "additive async");
    }
}

void ManagerScenes::UnloadSectorScenes()
{
    UnloadAdditiveScenes(kSectorScenes);
}

void ManagerScenes::OnUnloadCompleted(AsyncOperation& operation)
{
    // Also reached straight from StartUnload, before any handler has been added.
    operation.completed.Remove(EventKey::Explicit(static_cast<const Object*>(this), kUnloadKey));
    const auto record = std::find_if(unLoadingScenes.begin(), unLoadingScenes.end(),
                                     [&](const AsyncSceneOperation& op) { return op.asyncOperation.get() == &operation; });
    if (record == unLoadingScenes.end()) return;
    const Scenes scene = record->scene;
    // Removes every entry of the scene, so it counts as unloaded even if it was listed more than
    // once.
    std::erase(_currentAdditiveScenes, scene);
    unLoadingScenes.erase(record);
    pendingAdditiveSyncSceneUnloaded = true;
    pendingAdditiveSyncSceneUnloadedArg = scene;
    // The last outstanding unload triggers the batch event: of three, the first two leave records
    // behind and the third empties the list. If two finish between updates, only the second scene
    // is named, while the batch event still comes once.
    if (unLoadingScenes.empty()) pendingAdditiveSyncScenesUnloaded = true;
}

// ---- queries ----

bool ManagerScenes::SceneIsLoaded(Scenes scene) const
{
    // Answers from the manager's own records, so it is already true right after LoadSingleScene,
    // before the engine has finished the load.
    return __currentScene == scene || IsInAdditiveList(scene);
}

// Asks the engine instead of the records, so it also sees scenes this manager did not load. The
// match is a case-sensitive substring, and an empty fragment matches any loaded scene.
bool ManagerScenes::SceneIsLoaded(std::string_view nameFragment) const
{
    const std::vector<Scene> loaded = engine().scenes().loadedScenes();
    return std::any_of(loaded.begin(), loaded.end(),
                       [nameFragment](const Scene& scene) { return scene.name.find(nameFragment) != std::string::npos; });
}

bool ManagerScenes::SceneIsLoaded(const Scene& scene) const
{
    const std::vector<Scene> loaded = engine().scenes().loadedScenes();
    return std::find(loaded.begin(), loaded.end(), scene) != loaded.end();
}
