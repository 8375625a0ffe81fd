#include "StartupFixture.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/ui_toolkit.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/quality/PerformanceManager.h"

namespace {
struct ScenesFixture : StartupFixture {
    ManagerScenes* scenes = nullptr;
    std::vector<std::pair<std::string, Scenes>> raised;
    std::vector<Zone> zones;

    void StartEngine() override
    {
        // The base class creates the engine, so it has to run before the scene registry can be
        // used.
        StartupFixture::StartEngine();
        SceneManager& registry = engine().scenes();
        registry.RegisterScene("LV_00Start", 0, [](Engine&) {});
        // The overlay is built together with its scene, so each load of LV_Loading makes a new
        // one. Its `parent` and `loadingText` are filled in here because no scene file supplies
        // them.
        registry.RegisterScene("LV_Loading", 23, [](Engine& e) {
            GameObject& root = e.CreateGameObject("LV_LoadingManager");
            auto& overlay = root.AddComponent<LV_LoadingManager>();
            overlay.parent = e.CreateGameObject("LoadingCanvas", root.transform());
            overlay.loadingText = e.CreateGameObject("LoadingText", overlay.parent->transform());
        });
        for (Scenes scene : {Scenes::LA_01_GarageMenu_01, Scenes::LV_02Game, Scenes::LA_02_SceneCITY,
                             Scenes::LA_02_SceneAIRPORT}) {
            // The scene's enum value doubles as its number in the registry, and the name comes
            // from the same enum, so the manager and the engine agree on both.
            registry.RegisterScene(SceneName(scene), static_cast<int>(scene),
                                   [scene](Engine& e) { e.CreateGameObject(SceneName(scene) + "Root"); });
        }
    }
    // The scene manager started from the first scene, as the runner starts it.
    void StartManager()
    {
        // Initialize accepts only an active scene that belongs to the game, so the first scene is
        // loaded before anything else. The two frames after it let the move to the loading scene
        // finish. Listening starts last, which keeps start-up out of the recorded events.
        engine().scenes().LoadScene("LV_00Start");
        scenes = &game->Spawn<ManagerScenes>();
        game->frames(1);
        scenes->Initialize(nullptr);
        game->frames(2);
        Listen();
    }
    void Listen()
    {
        // Each handler stores its event's name with the scene, so one list shows the order across
        // the different events. The numbers in the keys keep the handlers of this one owner apart.
        auto record = [this](const char* name) {
            return [this, name](Scenes scene) { raised.emplace_back(name, scene); };
        };
        ManagerScenes::MainSceneLoaded.Add(EventKey::Explicit(this, 1), record("MainSceneLoaded"));
        ManagerScenes::AdditiveSyncSceneLoaded.Add(EventKey::Explicit(this, 2), record("AdditiveSyncSceneLoaded"));
        ManagerScenes::AdditiveSyncSceneUnloaded.Add(EventKey::Explicit(this, 3), record("AdditiveSyncSceneUnloaded"));
        ManagerScenes::LoadMultipleScenesFinished.Add(EventKey::Explicit(this, 4), record("LoadMultipleScenesFinished"));
        // This event carries no scene, so None is stored to fit the common list.
        ManagerScenes::AdditiveSyncScenesUnloaded.Add(EventKey::Explicit(this, 5),
                                                      [this] { raised.emplace_back("AdditiveSyncScenesUnloaded", Scenes::None); });
        ManagerScenes::OnZoneLoaded.Add(EventKey::Explicit(this, 6), [this](Zone zone) { zones.push_back(zone); });
    }
    std::vector<std::string> Loaded() const
    {
        std::vector<std::string> names;
        for (const Scene& scene : game->engine().scenes().loadedScenes()) names.push_back(scene.name);
        return names;
    }
    // A scene loaded twice appears twice in the list, so the count reveals a double load that a
    // simple "is it loaded" would hide.
    long CountLoaded(const std::string& name) const
    {
        const std::vector<std::string> names = Loaded();
        return std::count(names.begin(), names.end(), name);
    }
    std::string Active() const { return game->engine().scenes().GetActiveScene().name; }
};
using Raised = std::vector<std::pair<std::string, Scenes>>;
}  // namespace

TEST_F(ScenesFixture, StartTakesTheActiveSceneAndMovesToTheLoadingScene)
{
    int callbacks = 0;
    engine().scenes().LoadScene("LV_00Start");
    scenes = &game->Spawn<ManagerScenes>();
    game->frames(1);
    // The checks after this call run before the next frame, so the state, the callback and the
    // current scene are all settled inside Initialize.
    scenes->Initialize([&callbacks] { ++callbacks; });
    EXPECT_TRUE(scenes->initialized());
    EXPECT_EQ(scenes->pluginState(), PluginState::READY);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(scenes->GetCurrentScene(), Scenes::LV_00Start);
    EXPECT_EQ(scenes->lastScene(), Scenes::None);
    EXPECT_TRUE(LV_LoadingManager::loadingData.withScreenshot);
    game->frames(2);
    // The loading scene has replaced the first one and does not sit beside it, which is why the
    // manager's survival is checked next.
    EXPECT_EQ(Loaded(), std::vector<std::string>{"LV_Loading"});
    EXPECT_EQ(ManagerScenes::instance(), scenes);   // it survives the load
    EXPECT_EQ(LV_LoadingManager::loadingState, LV_LoadingManager::LoadingState::enabled);
}

TEST_F(ScenesFixture, AnActiveSceneOutsideTheGamesScenesCannotStart)
{
    // No scene is loaded here, so the engine's own "Untitled" is active and the manager has no
    // enum value for it.
    scenes = &game->Spawn<ManagerScenes>();
    game->frames(1);
    scenes->Initialize(nullptr);
    EXPECT_FALSE(scenes->initialized());
    EXPECT_TRUE(engine().log().Contains("the active scene 'Untitled' is not one of the game's scenes"));
}

TEST_F(ScenesFixture, SingleLoadGoesThroughTheLoadingSceneAndHidesTheOverlayAfter15Frames)
{
    StartManager();
    auto& ads = game->Spawn<Refactor::TorvaneAds>();
    // The banner, the performance manager and the Traffic mode below are set up only so that the
    // load has something to hide, pause and change.
    ads.ShowBanner();
    ASSERT_NE(Refactor::TorvaneAds::instance(), nullptr);
    auto& performance = game->Spawn<PerformanceManager>();
    std::vector<std::pair<Scenes, Scenes>> changes;
    scenes->onChangeScene.Add(EventKey::Explicit(this), [&changes](Scenes from, Scenes to) { changes.emplace_back(from, to); });
    int disabled = 0;
    LV_LoadingManager::OnLoadingDisabled.Add(EventKey::Explicit(this), [&disabled] { ++disabled; });
    scenes->currentGameMode = GameMode::Traffic;

    scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, false);
    // No frame has passed yet: the mode, the banner, the pause and the breadcrumb all change
    // inside the loading call.
    EXPECT_EQ(scenes->currentGameMode, GameMode::Menu);
    EXPECT_FALSE(ads.isBannerShown());
    EXPECT_TRUE(performance.adjustProfilePaused);
    EXPECT_EQ(Breadcrumbs().back(), "Process Loading\ntype\tsingle\nscene\tLA_01_GarageMenu_01");
    EXPECT_EQ(scenes->GetCurrentScene(), Scenes::LA_01_GarageMenu_01);
    // The loading scene was passed on the way but does not count as a scene the player came from.
    EXPECT_EQ(scenes->lastScene(), Scenes::LV_00Start);

    // Between frames the engine loads at once; the events and the switch of active scene wait for the frame.
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"LV_Loading", "LA_01_GarageMenu_01"}));
    EXPECT_NE(Active(), "LA_01_GarageMenu_01");
    game->frames(1);
    EXPECT_EQ(raised, (Raised{{"MainSceneLoaded", Scenes::LA_01_GarageMenu_01}}));
    EXPECT_EQ(Active(), "LA_01_GarageMenu_01");
    EXPECT_EQ(changes, (std::vector<std::pair<Scenes, Scenes>>{{Scenes::LV_00Start, Scenes::LA_01_GarageMenu_01}}));
    // With the frame above this makes 15, when the overlay begins to go. The 16th frame finishes
    // it and raises OnLoadingDisabled once.
    game->frames(14);
    EXPECT_EQ(LV_LoadingManager::loadingState, LV_LoadingManager::LoadingState::disabling);
    game->frames(1);
    EXPECT_EQ(LV_LoadingManager::loadingState, LV_LoadingManager::LoadingState::disabled);
    EXPECT_EQ(disabled, 1);
    game->seconds(2.1);   // frame-rate checking comes back 2 s after the overlay went
    EXPECT_FALSE(performance.adjustProfilePaused);
}

TEST_F(ScenesFixture, AnInfiniteLoadKeepsTheOverlayUp)
{
    StartManager();
    scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, true);
    // Thirty frames are twice the 15 extra frames, so an overlay that is still up is being held
    // and is not just late.
    game->frames(30);
    EXPECT_EQ(LV_LoadingManager::loadingState, LV_LoadingManager::LoadingState::enabled);
    EXPECT_EQ(LV_LoadingManager::loadingData.extraFrames, 15);
}

TEST_F(ScenesFixture, EachEventKeepsOnePendingSlotAndHoldsItWhilePaused)
{
    StartManager();
    // Invoking only fills the slot. The second call overwrites the first before a frame delivers
    // it, so LV_02Game is not announced at all.
    scenes->InvokeMainSceneLoaded(Scenes::LV_02Game);
    scenes->InvokeMainSceneLoaded(Scenes::LA_01_GarageMenu_01);
    game->frames(1);
    EXPECT_EQ(raised, (Raised{{"MainSceneLoaded", Scenes::LA_01_GarageMenu_01}}));

    raised.clear();
    scenes->ApplicationPause();
    scenes->InvokeMainSceneLoaded(Scenes::LV_02Game);
    // Frames that pass while paused neither deliver nor discard the pending event; it goes out on
    // the first frame after resuming.
    game->frames(5);
    EXPECT_TRUE(raised.empty());
    scenes->ApplicationResume();
    game->frames(1);
    EXPECT_EQ(raised, (Raised{{"MainSceneLoaded", Scenes::LV_02Game}}));
}

TEST_F(ScenesFixture, MultipleLoadAnnouncesTheMainSceneThenEachSectorFrameByFrame)
{
    StartManager();
    scenes->LoadMultipleScenes(Scenes::LV_02Game, {Scenes::LA_02_SceneCITY, Scenes::LA_02_SceneAIRPORT});
    // The flag is set by the call itself, so code asking in the same frame already sees the load
    // as running.
    EXPECT_TRUE(ManagerScenes::isLoadingScenes);
    // Twenty frames cover the announcements, which are spread over several frames, as well as the
    // overlay's 15 and the one that ends it.
    game->frames(20);
    EXPECT_FALSE(ManagerScenes::isLoadingScenes);
    EXPECT_EQ(raised, (Raised{{"MainSceneLoaded", Scenes::LV_02Game},
                              {"AdditiveSyncSceneLoaded", Scenes::LA_02_SceneCITY},
                              {"AdditiveSyncSceneLoaded", Scenes::LA_02_SceneAIRPORT},
                              {"LoadMultipleScenesFinished", Scenes::LV_02Game}}));
    // Both zones were set in one frame: the one slot keeps the last.
    EXPECT_EQ(zones, std::vector<Zone>{Zone::Airport});
    EXPECT_EQ(scenes->currentAdditiveScenes(), (std::vector<Scenes>{Scenes::LA_02_SceneCITY, Scenes::LA_02_SceneAIRPORT}));
    EXPECT_EQ(Active(), "LV_02Game");
    // The text form matches part of a scene's name, so "LA_02" is true as long as one of the
    // sectors is loaded. The enum form below asks for one exact scene.
    EXPECT_TRUE(scenes->SceneIsLoaded("LA_02"));
    EXPECT_TRUE(scenes->SceneIsLoaded(Scenes::LA_02_SceneCITY));
    EXPECT_EQ(LV_LoadingManager::loadingState, LV_LoadingManager::LoadingState::disabled);
    EXPECT_EQ(CountBreadcrumbs("Process Loading\ntype\tadditive async\nscene\tLA_02_SceneAIRPORT"), 1u);

    raised.clear();
    // With no sectors the load still ends with its finished event, and the sectors of the previous
    // load are gone from the list.
    scenes->LoadMultipleScenes(Scenes::LV_02Game, {});
    game->frames(10);
    EXPECT_EQ(raised, (Raised{{"MainSceneLoaded", Scenes::LV_02Game}, {"LoadMultipleScenesFinished", Scenes::LV_02Game}}));
    EXPECT_TRUE(scenes->currentAdditiveScenes().empty());
}

TEST_F(ScenesFixture, AdditiveLoadsAndUnloadsOfSingleScenes)
{
    StartManager();
    scenes->LoadAdditiveScene(Scenes::LA_02_SceneCITY);
    // The frames between the calls let each event leave its slot. Without them the second request
    // would overwrite the first and only one would be recorded.
    game->frames(2);
    scenes->LoadAdditiveScene(Scenes::LA_02_SceneCITY);   // already there: nothing loads, events again
    game->frames(2);
    scenes->LoadAdditiveSceneSync(Scenes::LA_02_SceneCITY);   // already there: nothing at all
    game->frames(2);
    EXPECT_EQ(CountLoaded("LA_02_SceneCITY"), 1);
    EXPECT_EQ(raised, (Raised{{"AdditiveSyncSceneLoaded", Scenes::LA_02_SceneCITY},
                              {"AdditiveSyncSceneLoaded", Scenes::LA_02_SceneCITY}}));
    EXPECT_EQ(zones, (std::vector<Zone>{Zone::City, Zone::City}));

    raised.clear();
    scenes->LoadAdditiveSceneAsync(Scenes::LA_02_SceneAIRPORT);
    // The asynchronous load gets more frames than the direct one, since it has to finish before
    // its event can be raised. `loadingScenes` is empty again by then.
    game->frames(6);
    EXPECT_EQ(raised, (Raised{{"AdditiveSyncSceneLoaded", Scenes::LA_02_SceneAIRPORT}}));
    EXPECT_TRUE(scenes->loadingScenes.empty());

    raised.clear();
    // Both sectors were loaded by different routes, one directly and one asynchronously, and this
    // single call unloads the two of them.
    scenes->UnloadSectorScenes();
    game->frames(6);
    // Both unloads end in one frame: the one slot of the per-scene event keeps the last.
    EXPECT_EQ(raised, (Raised{{"AdditiveSyncSceneUnloaded", Scenes::LA_02_SceneAIRPORT},
                              {"AdditiveSyncScenesUnloaded", Scenes::None}}));
    EXPECT_TRUE(scenes->currentAdditiveScenes().empty());
    EXPECT_FALSE(scenes->SceneIsLoaded("LA_02"));
}

TEST_F(ScenesFixture, AnAdditiveSceneOfARunningMultipleLoadIsNotLoadedTwice)
{
    StartManager();
    scenes->LoadMultipleScenes(Scenes::LV_02Game, {Scenes::LA_02_SceneCITY});
    game->frames(2);
    // Without this check the test could pass for the wrong reason: if the multiple load were
    // already over, the two requests below would not meet a running one.
    ASSERT_TRUE(scenes->additiveScenesAsyncOp.has_value());
    scenes->LoadAdditiveScene(Scenes::LA_02_SceneCITY);
    scenes->LoadAdditiveSceneAsync(Scenes::LA_02_SceneCITY);
    game->frames(20);
    // The engine's own list is counted and not the events, because a request for a scene already
    // there may announce it again.
    EXPECT_EQ(CountLoaded("LA_02_SceneCITY"), 1);
}

TEST_F(ScenesFixture, ADriveHonoursTheSpawnRecordsSector)
{
    StartManager();
    CarSpawnPoint spawn;
    spawn.loadMapSector = true;
    // The airport is chosen because it differs from the default sector; with the city, an ignored
    // spawn record would go unnoticed.
    spawn.mapSector = Scenes::LA_02_SceneAIRPORT;
    scenes->spawnPoint = spawn;
    scenes->overrideSpawnPoint = true;
    scenes->LoadActionPhase();
    game->frames(20);
    EXPECT_EQ(scenes->currentAdditiveScenes(), std::vector<Scenes>{Scenes::LA_02_SceneAIRPORT});

    // The record still names the airport, so the city below shows that the flag alone decides
    // whether the record is used.
    scenes->overrideSpawnPoint = false;
    scenes->LoadActionPhase();
    game->frames(20);
    EXPECT_EQ(scenes->currentAdditiveScenes(), std::vector<Scenes>{Scenes::LA_02_SceneCITY});
    EXPECT_EQ(scenes->GetCurrentScene(), Scenes::LV_02Game);
}

TEST(ManagerScenesChallenges, EachChallengeHasItsSceneAndNoneGivesTheFirstTrial)
{
    struct Case { ChallengeID id; Scenes scene; };
    // The first and last numbers of a kind stand for its range. The last two rows check the
    // fallback: both `none` and the number 77 give the first trial.
    const Case cases[] = {{ChallengeID::radar_1, Scenes::LA_05_Challenge_RADAR_01},
                          {ChallengeID::radar_4, Scenes::LA_05_Challenge_RADAR_04},
                          {ChallengeID::destruction_1, Scenes::LA_05_Challenge_CRASHABLE_01},
                          {ChallengeID::destruction_3, Scenes::LA_05_Challenge_CRASHABLE_03},
                          {ChallengeID::trial_2, Scenes::LA_05_Challenge_TRIAL_02},
                          {ChallengeID::trial_4, Scenes::LA_05_Challenge_TRIAL_04},
                          {ChallengeID::none, Scenes::LA_05_Challenge_TRIAL_01},
                          {static_cast<ChallengeID>(77), Scenes::LA_05_Challenge_TRIAL_01}};
    for (const Case& c : cases) {
        EXPECT_EQ(ManagerScenes::GetChallengeSceneToLoad(c.id), c.scene) << static_cast<int>(c.id);
    }
}

TEST_F(ScenesFixture, SceneChangesAndDrivesBlockTheInterfacesInput)
{
    StartManager();
    GameObject& canvas = engine().CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    auto& navigation = engine().CreateGameObject("UINavigationManager", canvas.transform()).AddComponent<UINavigationManager>();
    engine().DontDestroyOnLoad(canvas);   // kept across the loads, so that its gate can be read after them
    game->frames(1);
    ASSERT_TRUE(navigation.userInputEnabled());
    scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, false);
    EXPECT_FALSE(navigation.userInputEnabled());
    game->frames(20);
    // Input is switched on again by hand, so the block seen after LoadActionPhase must come from
    // that call and not from the earlier scene change.
    navigation.ToggleUserInput(true);
    scenes->LoadActionPhase();
    EXPECT_FALSE(navigation.userInputEnabled());
}
