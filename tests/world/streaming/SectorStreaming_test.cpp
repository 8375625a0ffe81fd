// Sector swaps at the border triggers: the events, slow motion, analytics and loads of one swap, the trigger of
// the sector already loaded, and a swap with no sector loaded at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerScenes.h"
#include "frame/TimeManager.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/scene_manager.h"
#include "world/streaming/DisableOnMapZone.h"
#include "world/streaming/LoadAdditiveSceneTrigger.h"

namespace {
// A time manager with saving and loading emptied out and no data object, so the rig can run the
// slow motion without any stored state.
class SwapClock : public TimeManager {
public:
    void Save() override {}
    void Load() override {}
    TimeDataInfo* GetData() override { return nullptr; }
};

struct StreamingRig {
    // The order matters here. Scenes are registered before the first load asks for one by name,
    // the managers are spawned once the start scene is in, and the clock is resumed before any
    // test reads the time scale. The border trigger and the car come last, when scene manager and
    // clock are both running.
    StreamingRig()
    {
        SceneManager& registry = game->scenes();
        registry.RegisterScene("LV_00Start", 0, [](Engine&) {});
        // Each sector scene builds a single root object named after itself, which is enough for a
        // load or unload to be real without any sector content.
        for (Scenes scene : {Scenes::LA_02_SceneCITY, Scenes::LA_02_SceneAIRPORT, Scenes::LA_02_SceneOFFROAD}) {
            registry.RegisterScene(SceneName(scene), static_cast<int>(scene),
                                   [scene](Engine& e) { e.CreateGameObject(SceneName(scene) + "Root"); });
        }
        registry.LoadScene("LV_00Start");
        scenes = &game.Spawn<ManagerScenes>();
        clock = &game.Spawn<SwapClock>();
        game.frames(1);
        scenes->Initialize(nullptr);
        clock->ResumeTime(false, 0.0f, true);   // the clock starts paused until a drive runs
        game.frames(2);

        GameObject& border = game->CreateGameObject("AirportBorder");
        border.AddComponent<BoxCollider>().SetIsTrigger(true);
        trigger = &border.AddComponent<LoadAdditiveSceneTrigger>();
        trigger->_sceneName = Scenes::LA_02_SceneAIRPORT;
        trigger->zone = Zone::Airport;
        GameObject& car = game->CreateGameObject("PlayerTrigger");
        // The car gets both the player layer and a PlayerTrigger component, so that its collider
        // looks like the player's to the border trigger.
        car.SetLayer(LoadAdditiveSceneTrigger::kPlayerLayer);
        car.AddComponent<PlayerTrigger>();
        carTrigger = &car.AddComponent<SphereCollider>();
        // Both events are static members of the trigger class, so the listeners are keyed with
        // this rig's address and a number. They write into one list, which lets a test check the
        // order of the events as well as their count.
        LoadAdditiveSceneTrigger::PreNewMapSectorLoaded.Add(EventKey::Explicit(this, 1), [this] { heard.push_back("Pre"); });
        LoadAdditiveSceneTrigger::NewMapSectorLoaded.Add(EventKey::Explicit(this, 2), [this](Scenes s) {
            heard.push_back("New " + SceneName(s));
        });
        // The queue is static too. Emptying it after the set-up means that a test finding one
        // event knows that its own swap queued it.
        ManagerAnalytics::queuedEvents.clear();
        game.frames(1);
    }

    // Calls the trigger hook directly, so a test decides the exact moment of entry and need not
    // move the car through physics.
    void Enter() { ComponentHooks::TriggerEnter(*trigger, *carTrigger); }
    bool Loaded(Scenes s) const { return scenes->SceneIsLoaded(s); }
    float TimeScale() { return game->time().timeScale(); }

    GameHarness game;
    ManagerScenes* scenes = nullptr;
    SwapClock* clock = nullptr;
    LoadAdditiveSceneTrigger* trigger = nullptr;
    SphereCollider* carTrigger = nullptr;
    std::vector<std::string> heard;
};
}  // namespace

TEST(SectorStreaming, ASwapSlowsTimeUnloadsTheCityLoadsTheAirportAndRestores)
{
    StreamingRig rig;
    rig.scenes->LoadAdditiveScene(Scenes::LA_02_SceneCITY);
    rig.game.frames(3);
    ASSERT_TRUE(rig.Loaded(Scenes::LA_02_SceneCITY));

    rig.Enter();
    rig.Enter();   // a second collider while pending is ignored
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"Pre"}));
    EXPECT_TRUE(rig.trigger->loadingPending);
    // The slow motion is already in force when Enter returns, before another frame has run.
    EXPECT_NEAR(rig.TimeScale(), 0.1f, 1e-5f);
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 1u);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].type, ManagerAnalytics::EventType::zone_changed);
    EXPECT_EQ(ManagerAnalytics::queuedEvents[0].parameters.at("zone_to"), "airport");

    // The wait before the unload counts real time. Measured in scaled time, 0.3 s at a scale of
    // 0.1 would stretch to 3 s.
    rig.game.frames(10);   // well under 0.3 s of real time
    EXPECT_TRUE(rig.Loaded(Scenes::LA_02_SceneCITY));
    rig.game.seconds(1.0);
    EXPECT_FALSE(rig.Loaded(Scenes::LA_02_SceneCITY));
    EXPECT_TRUE(rig.Loaded(Scenes::LA_02_SceneAIRPORT));
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"Pre", "New LA_02_SceneAIRPORT"}));
    EXPECT_FALSE(rig.trigger->loadingPending);
    EXPECT_NEAR(rig.TimeScale(), 1.0f, 1e-5f);

    // Clearing the list leaves it empty unless the second entry raises something. The analytics
    // queue is kept instead, so its size must stay at the one event of the first swap.
    rig.heard.clear();
    rig.Enter();   // its sector is loaded now
    rig.game.frames(3);
    EXPECT_TRUE(rig.heard.empty());
    EXPECT_EQ(ManagerAnalytics::queuedEvents.size(), 1u);
}

// The scene manager reports no unload when there was nothing to unload; the swap goes on regardless.
TEST(SectorStreaming, ASwapWithNoSectorLoadedStillLoadsTheSectorAndFinishes)
{
    StreamingRig rig;
    rig.Enter();
    rig.game.seconds(1.0);
    EXPECT_TRUE(rig.Loaded(Scenes::LA_02_SceneAIRPORT));
    // The same two events in the same order as in a full swap: listeners can't tell that no sector
    // was unloaded in between.
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"Pre", "New LA_02_SceneAIRPORT"}));
    EXPECT_NEAR(rig.TimeScale(), 1.0f, 1e-5f);
    EXPECT_FALSE(rig.trigger->loadingPending);
}

TEST(SectorStreaming, DisableOnMapZoneHidesItsObjectsWhileItsZoneIsLoaded)
{
    StreamingRig rig;
    GameObject& silhouettes = rig.game->CreateGameObject("CitySilhouettes");
    GameObject& holder = rig.game->CreateGameObject("Hider");
    auto& hider = holder.AddComponent<DisableOnMapZone>();
    hider.zone = Zone::City;
    // The hidden object is separate from the one carrying the component, so the hider itself stays
    // active and can bring the silhouettes back later.
    hider.objectsToDisable = {&silhouettes};
    // One frame passes before the load, so the hider is already in the scene when the city
    // arrives.
    rig.game.frames(1);
    rig.scenes->LoadAdditiveScene(Scenes::LA_02_SceneCITY);
    rig.game.frames(3);
    EXPECT_FALSE(silhouettes.activeSelf());
    // Follows the order of a real swap, old sector out and then the new one in. The silhouettes
    // are checked only after the airport has loaded; their state between the two steps is left
    // open.
    rig.scenes->UnloadSectorScenes();
    rig.game.frames(3);
    rig.scenes->LoadAdditiveScene(Scenes::LA_02_SceneAIRPORT);
    rig.game.frames(3);
    EXPECT_TRUE(silhouettes.activeSelf());
}
