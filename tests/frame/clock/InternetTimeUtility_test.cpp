/*
 * Drives the internet probe and the time request against a local server, with game time under the
 * test's control. CustomInit starts the time machine, while the probe runs from the component's
 * own frames. Replies arrive outside game time, so a test waits for the server to count a hit and
 * then calls Settle to deliver the reply and run a frame. Results are read from the utility's
 * state, the server's hit counts and the static events.
 */
#include "RunUntil.h"
#include "frame/InternetTimeUtility.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ClockFixture.h"
#include "frame/ManagerErrors.h"
#include "platform/crash_reporter.h"

using ZUNO::Managers::InternetState::InternetInitState;

namespace {
constexpr const char* kServerDate = "Tue, 02 Jan 2024 03:04:05 GMT";

// Records the utility's events in order, and stops listening when it goes.
struct EventLog {
    std::vector<std::string> entries;
    EventLog()
    {
        // The events are static and outlive the log, so the destructor must remove both handlers;
        // otherwise a later raise would write to a destroyed object.
        InternetTimeUtility::InternetAvailable.Add(EventKey::Explicit(this), [this](bool online) {
            entries.push_back(online ? "online" : "offline");
        });
        InternetTimeUtility::InternetTimeIsReady.Add(EventKey::Explicit(this), [this] { entries.push_back("time"); });
    }
    ~EventLog()
    {
        InternetTimeUtility::InternetAvailable.Remove(EventKey::Explicit(this));
        InternetTimeUtility::InternetTimeIsReady.Remove(EventKey::Explicit(this));
    }
};

class InternetTimeTest : public ClockFixture {
protected:
    // The fixture's base is built first, so the local server addresses are already in place when
    // the component is created.
    InternetTimeUtility& utility = harness.Spawn<InternetTimeUtility>();
    // Follows the controller pointer, so the tests call it only after CustomInit has started the
    // machine.
    InternetInitState state() const { return utility.internetStateController->currentState; }
};
}  // namespace

TEST_F(InternetTimeTest, WithoutADateTheRetriesCome10Then30Then60SecondsLaterAlternatingServers)
{
    server.SetPageStatus(404);   // stays offline: only the time machine is under test
    utility.CustomInit();
    ASSERT_TRUE(server.WaitForHits("/time1", 1));
    Settle(utility);
    EXPECT_EQ(state(), InternetInitState::TryAgain);

    struct Step { double wait; const char* server; int hits; };
    // The first request went to /time1, so the retries begin with /time2. The wait grows to 60 s
    // and then stays there, which the second 60 s step confirms. The hit counts are running totals
    // for each server.
    const Step steps[] = {{10.0, "/time2", 1}, {30.0, "/time1", 2}, {60.0, "/time2", 2}, {60.0, "/time1", 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.wait);
        server.HoldTimeReplies(true);   // the attempt stays in flight until its state has been seen
        // Stops 0.1 s short of the retry. The next step of 0.15 s ends just past it, so the wait
        // is pinned down from both sides.
        harness.seconds(step.wait - 0.1);
        EXPECT_EQ(state(), InternetInitState::TryAgain);
        harness.seconds(0.15);
        EXPECT_EQ(state(), InternetInitState::Initializing);
        EXPECT_TRUE(server.WaitForHits(step.server, step.hits));
        // Releases the held reply; it carries no usable date, so the machine goes back to waiting.
        server.HoldTimeReplies(false);
        Settle(utility);
        EXPECT_EQ(state(), InternetInitState::TryAgain);
    }
    EXPECT_FALSE(utility.HasTimeFromInternet());
    EXPECT_EQ(utility.GetTimeFromInternet(), DateTime::MinValue());
}

TEST_F(InternetTimeTest, OnlyTheHttpDateLayoutCounts)
{
    struct Case { const char* date; bool accepted; };
    // The second entry has a number where the month name belongs, and the third is an ISO date.
    // Both name a time but not in the accepted layout.
    const Case cases[] = {{kServerDate, true}, {"Tue, 02 01 2024 03:04:05 GMT", false},
                          {"2024-01-02T03:04:05Z", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        server.SetDate(c.date);
        // Starts the machine over for each entry. The accepted date comes first, so the later
        // refusals also show that a restart drops the time received before.
        utility.CustomInit();
        Settle(utility);
        EXPECT_EQ(utility.HasTimeFromInternet(), c.accepted);
        EXPECT_EQ(state(), c.accepted ? InternetInitState::Completed : InternetInitState::TryAgain);
    }
}

TEST_F(InternetTimeTest, ATimeReceivedFiveSecondsInMovesOnWithRealTime)
{
    CrashReporter reporter(harness.dataDir());
    // Adds a crash reporter to the host. The fixture's engine, client and device are listed again
    // so that this scope offers them too.
    GameHostScope withReporter(
        GameHostParts{.engine = &harness.engine(), .crashReporter = &reporter, .http = client.get(), .device = &device});
    harness.Spawn<ManagerErrors>().Initialize(nullptr);
    server.SetDate(kServerDate);
    EventLog log;

    // Settle runs one more frame, which brings the time to exactly 5 s.
    harness.seconds(5.0 - EngineHarness::kFrameSeconds);   // the reply lands with the frame at 5 s
    utility.CustomInit();
    Settle(utility);
    ASSERT_TRUE(utility.HasTimeFromInternet());
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "time"), 1);
    DateTime sent;
    ASSERT_TRUE(DateTime::TryParseExact(kServerDate, "ddd, dd MMM yyyy HH:mm:ss 'GMT'", sent));
    // The header is in GMT and the utility answers in local time, so the expected value is
    // converted before comparing.
    EXPECT_NEAR((utility.GetTimeFromInternet() - sent.ToLocalTime()).TotalSeconds(), 0.0, 0.02);

    harness.seconds(15.0);
    const TimeSpan ahead = utility.GetTimeFromInternet() - sent.ToLocalTime();
    // 15 s and not 20: the time runs on from the moment of receipt, not from start-up.
    EXPECT_NEAR(ahead.TotalSeconds(), 15.0, 0.02);
    EXPECT_EQ(utility.GetTimeFromInternetPlusLocalTimenZone(), utility.GetTimeFromInternet());

    // The state change is looked for in the reporter's file, to show that it was passed on as well
    // as made.
    std::ifstream reports(reporter.reportPath());
    std::stringstream text;
    text << reports.rdbuf();
    EXPECT_NE(text.str().find("Updating InternetConnection from INITIALIZING to READY"), std::string::npos);
}

TEST_F(InternetTimeTest, ReachabilityIsA2xxReplyAndFailedProbesRepeatEveryTenSeconds)
{
    struct Case { int status; bool online; };
    for (const Case c : {Case{200, true}, Case{204, true}, Case{404, false}, Case{500, false}}) {
        SCOPED_TRACE(c.status);
        EngineHarness fresh;   // each case from a fresh start, so the first frame probes
        HttpClient freshClient(fresh->mainThread(), fresh->log());
        GameHostScope host(GameHostParts{.engine = &fresh.engine(), .http = &freshClient, .device = &device});
        auto& probe = fresh.Spawn<InternetTimeUtility>();
        server.SetPageStatus(c.status);
        // The server is shared by all the cases and keeps counting, so each case measures from its
        // own starting count.
        const int before = server.Hits("/page");
        fresh.frames(1);
        // Settle would drain the fixture's own queue. This reply waits on the fresh harness's
        // queue, so the same wait is written out here.
        RunUntil([&] { fresh->mainThread().Drain(); return !probe.HasRequestInFlight(); }, 1.0);
        fresh.frames(1);
        EXPECT_EQ(probe.currentInternetState, c.online);
        fresh.seconds(10.0);
        // One hit is the first probe. A failed one is followed by a second within the 10 s; a
        // successful one is not.
        EXPECT_TRUE(server.WaitForHits("/page", before + (c.online ? 1 : 2)));
        EXPECT_EQ(server.Hits("/page"), before + (c.online ? 1 : 2));   // online: no further probe
    }
}

TEST_F(InternetTimeTest, GoingOfflineAndBackRaisesEachEventOnce)
{
    EventLog log;
    harness.frames(1);
    Settle(utility);
    ASSERT_TRUE(utility.currentInternetState);
    device.ScriptNetworkReachability(NetworkReachability::NotReachable);
    // A full interval, so at least one reachability check falls after the device has lost its
    // network.
    harness.seconds(10.0);
    EXPECT_FALSE(utility.currentInternetState);
    harness.seconds(10.0);   // still no network: nothing new
    device.ScriptNetworkReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    harness.seconds(10.0);
    Settle(utility);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"online", "offline", "online"}));
}

TEST_F(InternetTimeTest, AProbeThatNeverAnswersTimesOutAndFreesTheSlot)
{
    EventLog log;
    server.SetHanging(true);
    harness.frames(1);
    ASSERT_TRUE(server.WaitForHits("/page", 1));
    harness.seconds(10.0);   // the check at 10 s finds the probe still running: no second one
    EXPECT_EQ(server.Hits("/page"), 1);
    EXPECT_FALSE(utility.currentInternetState);
    EXPECT_FALSE(utility.CheckInternetConnectionCoroutine.IsRunning());   // given up after 10 s
    // The state was offline from the start, so giving up changes nothing and raises no event.
    EXPECT_TRUE(log.entries.empty());

    // The status is set before the server stops hanging, so that an answer given from then on is a
    // 200.
    server.SetPageStatus(200);
    server.SetHanging(false);
    harness.seconds(10.0);   // the check at 20 s probes again
    EXPECT_TRUE(server.WaitForHits("/page", 2));
    Settle(utility);
    EXPECT_TRUE(utility.currentInternetState);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"online"}));
}

TEST_F(InternetTimeTest, WithoutANetworkTheFirstRequestWaitsInThreeSecondSteps)
{
    device.ScriptNetworkReachability(NetworkReachability::NotReachable);
    server.SetDate(kServerDate);
    utility.CustomInit();
    // Polls fall at 3 s and 6 s and find no network. At 8 s the next is still a second away, so
    // restoring the network does not send a request at once.
    harness.seconds(8.0);
    EXPECT_EQ(server.Hits("/time1"), 0);
    device.ScriptNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    harness.seconds(1.1);   // the poll at 9 s
    EXPECT_TRUE(server.WaitForHits("/time1", 1));
    Settle(utility);
    EXPECT_TRUE(utility.HasTimeFromInternet());
}

TEST_F(InternetTimeTest, ATimeArrivingWhileOfflineBringsTheStateOnlineRightAfterIt)
{
    EventLog log;
    // The probe fails while the time request can succeed, so only the arriving time can bring the
    // state online.
    server.SetPageStatus(500);
    server.SetDate(kServerDate);
    harness.frames(1);
    Settle(utility);
    ASSERT_FALSE(utility.currentInternetState);
    utility.CustomInit();
    Settle(utility);
    EXPECT_TRUE(utility.currentInternetState);
    // The order is part of the contract: a listener to the online event can already read the time.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"time", "online"}));
}

TEST_F(InternetTimeTest, RegainingFocusChecksOneSecondLater)
{
    // A failing page keeps the utility offline, so there is still something to check when focus
    // returns.
    server.SetPageStatus(404);
    harness.frames(1);
    Settle(utility);
    harness.seconds(3.0);
    harness.focus(false);
    harness.focus(true);
    // Focus returns at about 3 s and the regular check is due at 10 s, so a second hit around 4 s
    // can only come from the focus check.
    harness.seconds(0.9);
    EXPECT_EQ(server.Hits("/page"), 1);
    harness.seconds(0.2);
    EXPECT_TRUE(server.WaitForHits("/page", 2));
}

TEST_F(InternetTimeTest, RemoteServerListTakesOverFromTheNextAttempt)
{
    server.SetPageStatus(404);
    utility.CustomInit();
    Settle(utility);
    ASSERT_EQ(server.Hits("/time1"), 1);
    utility.SetTimeServers({});   // an empty list keeps the one in use
    utility.SetTimeServers({server.Url("/time2")});
    // The date is supplied only now: the first attempt had to fail for there to be a retry, due 10
    // s later, that uses the new list.
    server.SetDate(kServerDate);
    harness.seconds(10.1);
    EXPECT_TRUE(server.WaitForHits("/time2", 1));
    Settle(utility);
    EXPECT_TRUE(utility.HasTimeFromInternet());
}
