// The online-play reporter: the funnel events carry the search's placement and the cached match, the play start
// records the session, and the end of the player's own session reports its length, zones, mean round trip,
// flags and the reason it ended; remote cars and sessions never started report nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "../multiplayer/MatchClientRig.h"
#include "frame/ManagerScenes.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frontend/menu/UIGameMode.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "multiplayer/match/ClientPayload.h"
#include "multiplayer/match/MatchManager.h"
#include "multiplayer/ui/UI_MultiPause.h"
#include "reporting/analytics/MultiplayerAnalytics.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/streaming/LoadAdditiveSceneTrigger.h"

namespace {
using OnlineEvent = ManagerAnalytics::EventType;

// The reporter is declared before the scripted match and the scenes, and all of them after the
// harness that spawns the scene manager. The constructor then fills in the state the reporter
// reads when events arrive.
struct OnlineReporter : ::testing::Test {
    GameHarness game;
    MultiplayerAnalytics reporter;
    ScriptedOnlineMatch online;
    ManagerScenes& scenes = game.Spawn<ManagerScenes>();

    OnlineReporter()
    {
        ClientPayload& payload = game.Spawn<ClientPayload>();
        // The connection data is created only if the payload has none, so data it already made for
        // itself is kept and just overwritten field by field.
        if (!payload.userConnectionData) payload.userConnectionData = std::make_unique<UserConnectionData>();
        payload.userConnectionData->ip_port = "10.1.2.3:7777";
        payload.userConnectionData->regionName = "europe";
        payload.userConnectionData->averagePingMS = 42.5f;
        online.signedIn = true;
        online.playerId = "player-1";
        // The entry point is given the address of a fixture member, so the scripted match has to
        // live as long as anything that asks for the player id.
        ClientMultiplayEntryPoint::Attach(&online, nullptr);
        scenes.currentGameMode = GameMode::Multiplayer;
        reporter.OnEnable();
        // Clearing last gives every test an empty queue, whatever the set-up above may have
        // queued.
        ManagerAnalytics::queuedEvents.clear();
    }
    std::vector<ManagerAnalytics::QueuedEvent> Take()
    {
        // Returns the queued events and empties the queue, so a test can also call it just to
        // throw away events it doesn't care about.
        std::vector<ManagerAnalytics::QueuedEvent> events(ManagerAnalytics::queuedEvents.begin(),
                                                          ManagerAnalytics::queuedEvents.end());
        ManagerAnalytics::queuedEvents.clear();
        return events;
    }
    // Ownership is what separates the player's car from a remote one: only a car marked this way
    // may end the session when it goes away.
    GameObject& OwnCar()
    {
        GameObject& car = game->CreateGameObject("OwnCar");
        car.AddComponent<NetVehicleController>().IsOwner = true;
        return car;
    }
    // The frame after Destroy lets the engine carry out the removal. It has zero length so that
    // leaving adds nothing to the session time being measured.
    void Leave(GameObject& car)
    {
        game->Destroy(car);
        game.frames(1, 0.0f);
    }
};
}  // namespace

TEST_F(OnlineReporter, TheFunnelCarriesTheSearchPlacementAndThePlayStartItsCachedMatch)
{
    UIGameMode::GameModeEntered.Raise(GameMode::Menu);
    ManagerMegaskinsLoader::OnMSBundleStartDelivery.Raise("megaskins_car_006");
    EXPECT_TRUE(Take().empty()) << "another game mode, another pack";

    UIGameMode::GameModeEntered.Raise(GameMode::Multiplayer);
    ManagerMegaskinsLoader::OnMSBundleStartDelivery.Raise("multiplayer");
    // The quick match marks the placement of this search as "quick". The later funnel events take
    // it from there, as their own raises don't carry one.
    MatchManager::OnQuickMatch.Raise();
    ClientMultiplayEntryPoint::CreatedMatchRequest.Raise(0.25f);
    // The match id arrives here once and is remembered: the client start and the play start report
    // "match-7" although neither raise mentions it.
    ClientMultiplayEntryPoint::MatchFound.Raise("match-7", "10.0.0.1", 1.0f);
    ClientMultiplayEntryPoint::StartedClient.Raise("10.1.2.3:7777", true, 0.5f);
    ClientMultiplayEntryPoint::RegionIsReady.Raise("europe", 30.5f, 0.25f, 2.0f, "success");
    NetVehicleController::OwnerClientReady.Raise("testServerID", "testAllocationID", 99, 3.0f);
    const std::vector<ManagerAnalytics::QueuedEvent> events = Take();
    // Eight raises, one event each, so every index below lines up with the raise at the same
    // position.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].type, OnlineEvent::netplayer_showscreen);
    EXPECT_EQ(events[1].type, OnlineEvent::netplayer_bundle_start);
    // At this point the ping is still the payload's 42.5, sent as 42. The region's own measurement
    // comes later and replaces it.
    EXPECT_EQ(events[2].parameters, (AnalyticsProperties{{"auth_id", "player-1"},
                                                         {"region", "europe"},
                                                         {"average_ping", 42},
                                                         {"queue", "freeMode"},
                                                         {"placement", "quick"},
                                                         {"avatar_edit_count", 0}}));
    // Response times are raised in seconds and sent in milliseconds: 0.25 becomes 250, and the 3.0
    // of the play start 3000.
    EXPECT_EQ(events[3].parameters.at("response_time"), AnalyticsValue(250));
    EXPECT_EQ(events[3].parameters.at("placement"), AnalyticsValue("quick"));
    EXPECT_EQ(events[4].parameters.at("ip"), AnalyticsValue("10.0.0.1")) << "an address without a colon";
    EXPECT_EQ(events[4].parameters.at("port"), AnalyticsValue(""));
    EXPECT_EQ(events[5].parameters.at("match_id"), AnalyticsValue("match-7"));
    EXPECT_EQ(events[5].parameters.at("result"), AnalyticsValue(true));
    EXPECT_EQ(events[6].parameters.at("average_ping"), AnalyticsValue(30)) << "30.5 rounds to the even 30";
    EXPECT_EQ(events[7].type, OnlineEvent::netplayer_start);
    // The play start gathers its fields from several places: the address is the payload's, split
    // at the colon, the ids and the player count come from the raise, the match id from the found
    // match, and the ping of 30 from the region event, not the payload's 42.
    EXPECT_EQ(events[7].parameters, (AnalyticsProperties{{"auth_id", "player-1"},
                                                         {"ip_port", "10.1.2.3:7777"},
                                                         {"ip", "10.1.2.3"},
                                                         {"port", "7777"},
                                                         {"server_id", "testServerID"},
                                                         {"allocation_id", "testAllocationID"},
                                                         {"region", "europe"},
                                                         {"num_players", 99},
                                                         {"response_time", 3000},
                                                         {"match_id", "match-7"},
                                                         {"average_ping", 30},
                                                         {"placement", "quick"}}));
}

TEST_F(OnlineReporter, TheSessionEndReportsItsLengthZonesLatencyFlagsAndReason)
{
    // The remote car stays through all the cases below. It is counted in the number of players,
    // and its own leaving must report nothing.
    GameObject& remote = game->CreateGameObject("Remote");
    remote.AddComponent<NetVehicleController>();
    // An owned car that leaves before any play start has no session to end, so ownership alone
    // must not produce an event.
    GameObject& early = OwnCar();
    Leave(early);
    EXPECT_TRUE(Take().empty()) << "no play start in this run";

    // Times are counted in frames of a quarter second, a step that floats hold exactly, so the
    // totals land precisely on the half seconds the rounding is tested with.
    struct Case {
        const char* name;
        bool exitButton;
        int quarterSecondsBeforeReturn;   // -1: no return from the background
        int quarterSecondsAfterReturn;
        int sessionSeconds;
        const char* reason;
    };
    // Lengths round halves to even: 360 + 2 frames are 90.5 s and give 90, 360 + 6 are 91.5 s and
    // give 92. The exit button wins over a recent return, a loss 0.5 s after a return counts as a
    // background timeout, and one after 1.5 s doesn't.
    const Case cases[] = {{"exit right after a return", true, 360, 2, 90, "exit_button"},
                          {"lost 0.5 s after a return", false, 360, 2, 90, "background_timeout"},
                          {"lost 1.5 s after a return", false, 360, 6, 92, "other"},
                          {"90.5 s", false, 362, 0, 90, "other"}};
    for (const Case& c : cases) {
        GameObject& car = OwnCar();
        NetVehicleController::OwnerClientReady.Raise("server", "allocation", 3, 0.0f);
        game.frames(c.quarterSecondsBeforeReturn, 0.25f);
        // The return is raised only when frames are to follow it, so the last case, with 0, runs
        // its 362 frames without one.
        if (c.quarterSecondsAfterReturn > 0) NetVehicleController::OnBackFromBackground.Raise();
        game.frames(c.quarterSecondsAfterReturn, 0.25f);
        if (c.exitButton) ClientMultiplayEntryPoint::OwnerClientManualDisconnection.Raise();
        // Drops the play start of this round, so the one event left after leaving is the session's
        // end.
        Take();
        Leave(car);
        const std::vector<ManagerAnalytics::QueuedEvent> events = Take();
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].parameters.at("reason"), AnalyticsValue(c.reason)) << c.name;
        EXPECT_EQ(events[0].parameters.at("session_seconds"), AnalyticsValue(c.sessionSeconds)) << c.name;
        // The count is taken from the cars present at the end. The 3 passed with the play start is
        // not repeated here.
        EXPECT_EQ(events[0].parameters.at("num_players"), AnalyticsValue(2)) << "the remote car plus the player";
    }

    GameObject& car = OwnCar();
    NetVehicleController::OwnerClientReady.Raise("server", "allocation", 3, 0.0f);
    // The mode is switched away for one sector load, which must not be counted as a zone of the
    // session, and back again before the loads that do count.
    scenes.currentGameMode = GameMode::Menu;
    LoadAdditiveSceneTrigger::NewMapSectorLoaded.Raise(Scenes::LA_02_SceneOFFROAD);   // outside online play
    scenes.currentGameMode = GameMode::Multiplayer;
    LoadAdditiveSceneTrigger::NewMapSectorLoaded.Raise(Scenes::LA_02_SceneAIRPORT);
    LoadAdditiveSceneTrigger::NewMapSectorLoaded.Raise(Scenes::LA_02_SceneAIRPORT);
    LoadAdditiveSceneTrigger::NewMapSectorLoaded.Raise(Scenes::LA_02_SceneOFFROAD);
    UI_MultiPause& pause = game->CreateGameObject("Pause").AddComponent<UI_MultiPause>();
    // Showing the pause screen is enough to set the session's paused flag; the event passes the
    // screen itself, so the reporter can tell which one it is.
    UINavigationManager::ScreenShowed.Raise(&pause);
    NetVehicleController::OnEmojiDisplay.Raise("emoji_3");
    // The mean is (40 + 60) / 2 = 50. If the zero were counted as a sample, the result would be
    // 33.
    reporter.AddLatencySample(40);
    reporter.AddLatencySample(0);   // unknown: not counted
    reporter.AddLatencySample(60);
    Take();
    // The remote car leaves first, which must queue nothing and also lowers the final player count
    // from 2 to 1.
    Leave(remote);
    EXPECT_TRUE(Take().empty()) << "a remote car leaving";
    Leave(car);
    const std::vector<ManagerAnalytics::QueuedEvent> events = Take();
    ASSERT_EQ(events.size(), 1u);
    // No frames with a length ran in this session, so it lasts 0 seconds. No match was found in
    // this test either, so the match id is sent as an empty text and its key is kept.
    EXPECT_EQ(events[0].parameters, (AnalyticsProperties{{"auth_id", "player-1"},
                                                         {"ip", "10.1.2.3"},
                                                         {"port", "7777"},
                                                         {"session_seconds", 0},
                                                         {"server_id", "server"},
                                                         {"allocation_id", "allocation"},
                                                         {"region", "europe"},
                                                         {"match_id", ""},
                                                         {"session_average_latency", 50},
                                                         {"num_players", 1},
                                                         {"reason", "other"},
                                                         {"zones_viewed", "all"},
                                                         {"game_paused", true},
                                                         {"emoji_selected", true}}));
}
