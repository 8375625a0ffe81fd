// The online-match client and the match manager against scripted online services: sign-in, the region check
// with its bounded country wait, the ticket a search sends, the polling and every way a search ends, the
// connection to a server in this process with the level it loads, refusal, leaving and losing internet.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MatchClientRig.h"
#include "frame/GameMode.h"
#include "multiplayer/match/ServerTools.h"
#include "platform/utc_clock.h"

namespace {
using Answer = std::pair<std::optional<OnlineTicketStatus>, std::optional<OnlineError>>;

// An answer carries either a status or an error. This one ignores its argument and reports
// progress each time, so a search that uses it goes on until something else ends it.
Answer InProgressAnswer(int) { return {MatchClientAssignment(OnlineAssignmentStatus::InProgress), std::nullopt}; }
}  // namespace

TEST(MatchClient, SignsInOnceAndTellsAnAlreadySignedPlayerApart)
{
    MatchClientRig rig;
    ClientMultiplayEntryPoint& entry = rig.Entry();
    IPLocationUtil::userCountry = "Germany";
    entry.Init();
    // The second call must join the sign-in already running, which the count of one shows. The
    // third Init below comes after it has finished, and that one reports the player as
    // already_authed without asking the service again.
    entry.Init();   // while the first sign-in runs
    rig.game.frames(5);
    EXPECT_EQ(rig.services.signIns, 1);
    EXPECT_TRUE(rig.Raised("UserAuthenticated player-7 success"));
    EXPECT_TRUE(rig.Logged("[AUTH] - Sign in anonymously succeeded! - PlayerID: player-7"));
    entry.Init();
    rig.game.frames(3);
    EXPECT_EQ(rig.services.signIns, 1);
    EXPECT_TRUE(rig.Raised("UserAuthenticated player-7 already_authed"));
}

TEST(MatchClient, FailedServicesAndSignInEndWithTheirStage)
{
    {
        // The inner scope destroys the first rig before the second is built, so the two failures
        // do not share any state the rig holds. This one fails before sign-in is reached, the
        // other in sign-in itself, and both must lower authorizing again.
        MatchClientRig rig;
        rig.initialiser.failInit = true;
        rig.Entry().Init();
        rig.game.frames(4);
        EXPECT_TRUE(rig.Raised("UserAuthenticationFailed init_services"));
        EXPECT_FALSE(rig.entry->authorizing);
    }
    MatchClientRig rig;
    rig.services.signInError = OnlineError{"bad", 401, "Unauthorized"};
    rig.Entry().Init();
    rig.game.frames(5);
    EXPECT_TRUE(rig.Raised("UserAuthenticationFailed sign_in"));
    EXPECT_TRUE(rig.Logged("[AUTH] - Auth failed: bad - Error code: 401"));
    EXPECT_FALSE(rig.entry->authorizing);
}

TEST(MatchClient, RegionIsStoredFromTheCountryAndTheFleetsReply)
{
    struct Case {
        const char* country;
        const char* body;
        const char* name;
        const char* id;
    };
    // Japan gets the single region of the fleet's reply, with its id X. A country that is not
    // known gives Unknown and ---- although the reply does list a region. With an empty list the
    // region's name and id have to come from the client itself.
    const Case cases[] = {
        {"Japan", R"([{"MultiplayRegionId":"X","MultiplayRegionName":"europe-west1","QoSRegionId":"Q1"}])", "europe-west1", "X"},
        {"Atlantis", R"([{"MultiplayRegionId":"X","MultiplayRegionName":"europe-west1","QoSRegionId":"Q1"}])", "Unknown", "----"},
        {"Germany", "[]", "europe-west1", "c4a0e2f8-1b7d-4e39-8f56-2a9d3c71e0b4"},
    };
    for (const Case& c : cases) {
        MatchClientRig rig;
        // The region check needs the services already started; otherwise it ends with
        // init_services, as one of the cases in RegionCheckEndsWithAReasonWhenItCannot shows.
        rig.initialiser.state = OnlineServicesState::Initialized;
        rig.services.regionsBody = c.body;
        rig.Ready(c.country);
        EXPECT_EQ(rig.User().regionName, c.name) << c.country;
        EXPECT_EQ(rig.User().regionId, c.id) << c.country;
        // Latency and loss are the same 50 and 0 in all three cases, even for the unknown region,
        // and they are the figures a ticket later carries.
        EXPECT_EQ(rig.User().averagePingMS, 50.0f);
        EXPECT_EQ(rig.User().averagePacketLoss, 0.0f);
        EXPECT_TRUE(rig.entry->userHasQos);
        EXPECT_TRUE(rig.Raised(std::string("RegionIsReady ") + c.name + " 50 0 success")) << c.country;
    }
}

TEST(MatchClient, ASecondInitShortCutsAndAsksNothing)
{
    MatchClientRig rig;
    rig.initialiser.state = OnlineServicesState::Initialized;
    rig.Ready("Japan");
    rig.events.clear();
    rig.entry->Init();
    // Compared before a frame has run, so the stored region is reported from within Init. The
    // frames after it would expose a request sent late; the single ask is the one from Ready.
    EXPECT_EQ(rig.events, (std::vector<std::string>{"RegionIsReady europe-west1 50 0 already_obtained"}));
    rig.game.frames(3);
    EXPECT_EQ(rig.services.regionAsks.size(), 1u);
}

TEST(MatchClient, RegionCheckEndsWithAReasonWhenItCannot)
{
    struct Case {
        const char* name;
        bool online;
        OnlineServicesState state;
        std::optional<std::string> body;
        const char* event;
        const char* line;
    };
    // The first two cases stop on a precondition. In the other three the request fails or its
    // reply cannot be used: an object where a list is expected, text that is not JSON, and an
    // absent body, which stands for a refused request. The two parse failures give just the start
    // of the log line, as the rest is the parser's wording.
    const Case cases[] = {
        {"offline", false, OnlineServicesState::Initialized, "[]", "RegionNotReady no_internet", "Region not ready - No internet"},
        {"services starting", true, OnlineServicesState::Uninitialized, "[]", "RegionNotReady init_services",
         "Region not ready - Init services"},
        {"object body", true, OnlineServicesState::Initialized, R"({"rows": []})", "RegionNotReady fail_exception",
         "Region not ready - "},
        {"not json", true, OnlineServicesState::Initialized, "not json", "RegionNotReady fail_exception", "Region not ready - "},
        {"refused", true, OnlineServicesState::Initialized, std::nullopt, "RegionNotReady fail_exception",
         "Region not ready - 503 from the hosting service"},
    };
    for (const Case& c : cases) {
        MatchClientRig rig;
        rig.internet->currentInternetState = c.online;
        rig.initialiser.state = c.state;
        rig.services.regionsBody = c.body;
        rig.Ready();
        EXPECT_TRUE(rig.Raised(c.event)) << c.name;
        EXPECT_TRUE(rig.Logged(c.line)) << c.name;
        // A failed check must leave no region behind, because a search needs one before it sends a
        // ticket.
        EXPECT_TRUE(rig.User().regionId.empty()) << c.name;
        EXPECT_FALSE(rig.entry->userHasQos) << c.name;
    }
}

TEST(MatchClient, CountryThatNeverArrivesEndsTheCheckAfterTenSeconds)
{
    MatchClientRig rig;
    rig.initialiser.state = OnlineServicesState::Initialized;
    IPLocationUtil::userCountry = std::string();
    rig.Entry().Init();
    // 9.8 s and then 10.2 s in total bracket the ten-second limit. No region request is made,
    // since the check asks the fleet after it has a country, and the routine must be cleared once
    // it gives up.
    rig.game.seconds(9.8);
    EXPECT_FALSE(rig.Raised("RegionNotReady"));
    rig.game.seconds(0.4);
    EXPECT_TRUE(rig.Raised("RegionNotReady fail_exception"));
    EXPECT_TRUE(rig.services.regionAsks.empty());
    EXPECT_FALSE(rig.entry->qosRoutine);
}

TEST(MatchManagerSearch, TicketCarriesThePlayerItsCodeTheVersionAndOneQoSResult)
{
    MatchClientRig rig;
    // Keeps the searches from ending, so both tickets are the result of the two calls alone.
    rig.services.status = InProgressAnswer;
    rig.initialiser.state = OnlineServicesState::Initialized;
    MatchManager& manager = rig.game.Spawn<MatchManager>();
    rig.Ready();
    manager.QuickMatch();
    const std::string code = ServerTools::GeneratePrivateRoomPass();
    manager.JoinPrivateGame(code);
    rig.game.frames(2);
    ASSERT_EQ(rig.services.tickets.size(), 2u);
    // In the order of the calls: a quick match asks for the shared word public, a private one for
    // its room code, so players with the same code are the ones matched.
    const std::vector<std::string> checklists[] = {{"public"}, {code}};
    for (int i = 0; i < 2; ++i) {
        const OnlineTicket& ticket = rig.services.tickets[static_cast<std::size_t>(i)];
        ASSERT_EQ(ticket.players.size(), 1u);
        const OnlineTicketPlayer& player = ticket.players[0];
        EXPECT_EQ(player.id, "player-7");
        EXPECT_EQ(player.checklist, checklists[i]);
        EXPECT_EQ(player.version, rig.game->settings().versionText);
        ASSERT_EQ(player.qosResults.size(), 1u);
        EXPECT_EQ(player.qosResults[0].regionId, "X");
        // The ticket repeats what the region check stored: region X, no loss and 50 ms.
        EXPECT_EQ(player.qosResults[0].packetLoss, 0.0);
        EXPECT_EQ(player.qosResults[0].latency, 50.0);
        EXPECT_EQ(ticket.queueName, "freeMode");
    }
    EXPECT_TRUE(rig.Raised("OnQuickMatch"));
    EXPECT_TRUE(rig.Raised("OnJoinMatch"));
    EXPECT_TRUE(rig.Raised("CreatedMatchRequest"));
}

TEST(MatchManagerSearch, RefusesCodesOfAnotherHourOrLengthAndWaitsForARegion)
{
    MatchClientRig rig;
    rig.initialiser.state = OnlineServicesState::Initialized;
    MatchManager& manager = rig.game.Spawn<MatchManager>();
    // Without a region both calls return without raising any event, not even an error, which the
    // empty list confirms.
    manager.QuickMatch();   // before the region is known
    manager.JoinPrivateGame(ServerTools::GeneratePrivateRoomPass());
    EXPECT_TRUE(rig.events.empty());
    rig.Ready();
    rig.events.clear();
    // Ticks are 100 ns, so 36,000,000,000 of them are 3600 s. Exactly one hour back falls in the
    // previous hour whatever the current minute is.
    const std::int64_t anHourAgo = UtcTicksNow() - std::int64_t{36000000000};
    // Three ways for a code to be wrong: made in another hour, one character too long, and empty.
    // Each is refused inside the call, so the error is already the last event when it returns.
    for (const std::string& code : {ServerTools::GeneratePrivateRoomPass(12345, anHourAgo),
                                    ServerTools::GeneratePrivateRoomPass() + "A", std::string()}) {
        manager.JoinPrivateGame(code);
        EXPECT_EQ(rig.events.back(), "OnLobbyError join Code error") << code;
    }
    // The frames give a ticket time to be sent, so that an empty list means none was requested.
    rig.game.frames(2);
    EXPECT_TRUE(rig.services.tickets.empty());
}

TEST(MatchClientPolling, InProgressForAMinuteAsksAtMostThirtyTimes)
{
    MatchClientRig rig;
    rig.services.status = InProgressAnswer;
    rig.initialiser.state = OnlineServicesState::Initialized;
    rig.Ready();
    rig.entry->JoinMatchMakeClick({});
    rig.game.seconds(60.0);
    EXPECT_TRUE(rig.performance->adjustProfilePaused) << "the frame-rate checker waits while a search runs";
    // At most 30 asks in 60 s means about 2 s between them. The lower bound of 28 leaves room for
    // creating the ticket first and still catches polling that has stalled.
    EXPECT_LE(rig.services.statusAsks, 30);
    EXPECT_GE(rig.services.statusAsks, 28);
    EXPECT_EQ(rig.entry->ticketId, "ticket-1");
    EXPECT_TRUE(rig.services.deleted.empty());
}

TEST(MatchClientPolling, EveryEndOfASearchDeletesTheTicketOnceAndReportsIt)
{
    struct Case {
        const char* name;
        std::function<Answer(int)> status;
        std::optional<OnlineError> createError;
        const char* failure;
        std::size_t deletes;
    };
    // Each case is an answer, or a failure to create the ticket, with the reason it must report.
    // An error is reported by its own reason text, while a reply of another kind and a status
    // outside the known values, here 9, both end as Failed. The delete count is 0 just where
    // creation failed, as there is no ticket to delete.
    const Case cases[] = {
        {"timeout", [](int n) { return n < 2 ? InProgressAnswer(n) : Answer{MatchClientAssignment(OnlineAssignmentStatus::Timeout), {}}; },
         {}, "MatchFailed Timeout", 1},
        {"failed", [](int) { return Answer{MatchClientAssignment(OnlineAssignmentStatus::Failed), {}}; }, {}, "MatchFailed Failed", 1},
        {"poll error", [](int) { return Answer{std::nullopt, OnlineError{"refused", 429, "TooManyRequests"}}; }, {},
         "MatchFailed TooManyRequests", 1},
        {"other kind of reply", [](int) { return Answer{OnlineTicketStatus{}, {}}; }, {}, "MatchFailed Failed", 1},
        {"status out of range", [](int) { return Answer{MatchClientAssignment(static_cast<OnlineAssignmentStatus>(9)), {}}; }, {},
         "MatchFailed Failed", 1},
        {"creation fails", InProgressAnswer, OnlineError{"boom", 500, "ServiceUnavailable"}, "MatchFailed ServiceUnavailable", 0},
    };
    for (const Case& c : cases) {
        MatchClientRig rig;
        rig.initialiser.state = OnlineServicesState::Initialized;
        rig.services.status = c.status;
        rig.services.createError = c.createError;
        rig.Ready();
        rig.entry->JoinMatchMakeClick({});
        // At about 2 s a poll, 8 s leaves time for the timeout case, which reports progress before
        // it ends.
        rig.game.seconds(8.0);
        EXPECT_TRUE(rig.Raised(c.failure)) << c.name;
        EXPECT_EQ(rig.services.deleted.size(), c.deletes) << c.name;
        EXPECT_TRUE(rig.entry->ticketId.empty()) << c.name;
        EXPECT_FALSE(rig.entry->pollTicketRoutine) << c.name;
        // The count is taken after the search has ended, and 4 more seconds would fit about two
        // polls, so an unchanged count proves the polling stopped.
        const int asks = rig.services.statusAsks;
        rig.game.seconds(4.0);
        EXPECT_EQ(rig.services.statusAsks, asks) << c.name << ": polling went on";
        EXPECT_FALSE(rig.performance->adjustProfilePaused) << c.name << ": the frame-rate checker stayed paused";
    }
}

TEST(MatchClientPolling, SearchBeforeSignInOrRegionDoesNothing)
{
    MatchClientRig rig;
    // The entry point exists but Init has not been called, so there is neither a player nor a
    // region to put in a ticket.
    rig.Entry().JoinMatchMakeClick({});
    rig.game.frames(3);
    EXPECT_TRUE(rig.services.tickets.empty());
    EXPECT_FALSE(rig.Raised("CreatedMatchRequest"));
}

TEST(MatchClientPolling, LosingInternetDuringASearchDeletesTheTicket)
{
    MatchClientRig rig;
    rig.services.status = InProgressAnswer;
    rig.initialiser.state = OnlineServicesState::Initialized;
    rig.Ready();
    rig.entry->JoinMatchMakeClick({});
    rig.game.seconds(3.0);
    // The checks follow with no frame in between, so the ticket is deleted and the region dropped
    // within the event itself. With userHasQos down, a new region check is needed before the next
    // search.
    InternetTimeUtility::InternetAvailable.Raise(false);
    EXPECT_EQ(rig.services.deleted, (std::vector<std::string>{"ticket-1"}));
    EXPECT_TRUE(rig.entry->ticketId.empty());
    EXPECT_FALSE(rig.entry->userHasQos);
    EXPECT_TRUE(rig.User().regionName.empty());
    EXPECT_TRUE(rig.User().regionId.empty());
}

TEST(MatchClientConnection, FoundMatchConnectsThenLoadsTheCityAndSurvivesLosingInternet)
{
    MatchClientRig rig;
    rig.StartInGarage();
    const std::uint16_t port = rig.StartServer();
    rig.initialiser.state = OnlineServicesState::Initialized;
    // The first ask reports progress and a later one names the server started above on its local
    // port, so the search goes through polling before it connects.
    rig.services.status = [port](int n) {
        return n < 1 ? InProgressAnswer(n) : Answer{MatchClientAssignment(OnlineAssignmentStatus::Found, "127.0.0.1", port), {}};
    };
    rig.Ready();
    rig.entry->JoinMatchMakeClick({});
    // The connection goes over a real local socket, so its length in frames varies; the test waits
    // for the event with 2000 frames as the limit and prints the events seen if it runs out.
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.Raised("LevelReady"); }, 2000)) << testing::PrintToString(rig.events);
    rig.SettleScenes();
    const std::string address = "127.0.0.1:" + std::to_string(port);
    // Keeps the match, client and user events and LevelReady, without the sign-in, and compares
    // the whole sequence, so an event out of order or raised twice fails as well.
    std::vector<std::string> flow;
    for (const std::string& event : rig.events)
        if (event.starts_with("Match") || event.starts_with("Started") || event.starts_with("User") || event == "LevelReady")
            if (!event.starts_with("UserAuthenticated")) flow.push_back(event);
    EXPECT_EQ(flow, (std::vector<std::string>{"MatchFound match-1 " + address, "StartedClient " + address + " started",
                                              "UserConnected", "LevelReady"}));
    EXPECT_TRUE(ClientMultiplayEntryPoint::IsLevelReady);
    EXPECT_EQ(rig.scenes->currentGameMode, GameMode::Multiplayer);
    EXPECT_EQ(rig.scenes->GetCurrentScene(), Scenes::LV_02Game);
    EXPECT_TRUE(rig.scenes->SceneIsLoaded(Scenes::LA_02_SceneCITY));
    EXPECT_EQ(rig.User().ip_port, address);

    InternetTimeUtility::InternetAvailable.Raise(false);
    // The condition stays false, so all 20 frames run and a disconnection would have time to show.
    // Losing internet ends a search, but it must not end a match that is already connected.
    rig.FramesUntil([] { return false; }, 20);
    EXPECT_TRUE(rig.layer->IsConnectedClient());
    EXPECT_TRUE(ClientMultiplayEntryPoint::IsLevelReady);

}

TEST(MatchClientConnection, LeavingTheMatchReturnsToTheGarageOnce)
{
    // The same return to the garage is checked for both causes: the server shutting down and the
    // player leaving.
    for (const bool serverDrops : {true, false}) {
        MatchClientRig rig;
        rig.StartInGarage();
        const std::uint16_t port = rig.StartServer();
        rig.initialiser.state = OnlineServicesState::Initialized;
        rig.Ready();
        // Goes straight to the connection without a ticket, as this test is about what happens
        // after a match has been joined.
        rig.entry->BeginConnection("127.0.0.1", port);
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.Raised("LevelReady"); }, 2000));
        rig.SettleScenes();
        int garageLoads = 0;
        rig.scenes->onChangeScene.Add(EventKey::Explicit(&garageLoads), [&garageLoads](Scenes, Scenes to) {
            if (to == Scenes::LA_01_GarageMenu_01) ++garageLoads;
        });
        if (serverDrops) rig.server->Shutdown("server closed");
        else rig.entry->Disconnect();
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.scenes->GetCurrentScene() == Scenes::LA_01_GarageMenu_01; }, 2000));
        // Reaching the garage is not enough: letting the scenes settle gives a second load the
        // chance to happen and be counted.
        rig.SettleScenes();
        EXPECT_EQ(garageLoads, 1) << (serverDrops ? "drop" : "disconnect");
        EXPECT_FALSE(ClientMultiplayEntryPoint::IsLevelReady);
        // Ending a connection that was established is not a failed connection, whichever side ends
        // it. The manual event must appear when the player leaves and must be absent when the
        // server drops.
        EXPECT_FALSE(rig.Raised("UserConnectionFailed"));
        EXPECT_EQ(rig.Raised("OwnerClientManualDisconnection"), !serverDrops);
    }
}

TEST(MatchClientConnection, RefusedConnectionIsLoggedAndStaysInTheGarage)
{
    for (const char* reason : {"server full", "not assigned"}) {
        MatchClientRig rig;
        rig.StartInGarage();
        const std::uint16_t port = rig.StartServer(reason);
        rig.initialiser.state = OnlineServicesState::Initialized;
        rig.Ready();
        rig.entry->BeginConnection("127.0.0.1", port);
        ASSERT_TRUE(rig.FramesUntil([&] { return rig.Raised("UserConnectionFailed"); }, 2000)) << reason;
        // The server's own reason text must reach the client's log, and exactly once, so a refusal
        // handled twice would show up here.
        EXPECT_EQ(rig.LinesWith(std::string("Connection not approved. Reason: ") + reason), 1u) << reason;
        EXPECT_FALSE(rig.Raised("LevelReady"));
        rig.SettleScenes();
        EXPECT_EQ(rig.scenes->GetCurrentScene(), Scenes::LA_01_GarageMenu_01);
    }
}

TEST(MatchClientConnection, DisconnectInTheGarageLoadsNoSceneAndClientThatDoesNotStartFails)
{
    MatchClientRig rig;
    rig.StartInGarage();
    rig.Ready();
    int loads = 0;
    rig.scenes->onChangeScene.Add(EventKey::Explicit(&loads), [&loads](Scenes, Scenes) { ++loads; });
    // Set by hand to stand for a search in progress, so the test can see Disconnect clear it
    // without any polling.
    rig.entry->ticketId = "ticket-9";
    rig.entry->Disconnect();
    rig.game.frames(3);
    EXPECT_TRUE(rig.Raised("OwnerClientManualDisconnection"));
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(rig.entry->ticketId.empty());

    rig.events.clear();
    // Port 0 is not one a client can connect to, so the start fails at once. Both events are
    // compared without running a frame, which means the failure is raised inside BeginConnection,
    // after the report that the client did not start.
    rig.entry->BeginConnection("127.0.0.1", 0);
    EXPECT_EQ(rig.events, (std::vector<std::string>{"StartedClient 127.0.0.1:0 not started", "UserConnectionFailed"}));
}
