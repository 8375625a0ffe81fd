// The game host of the clock tests: the harness engine, a real HTTP client on its main-thread queue, a device
// whose network state the test scripts, and the local time server. Replies come from a worker thread and a
// socket, which no harness clock can drive: Settle drains the main-thread queue, without moving game time,
// until no reply is awaited (bounded by a second of real time), then runs one frame for the waiting routines.
#pragma once

#include <gtest/gtest.h>


#include "GameHarness.h"
#include "LocalTimeServer.h"
#include "RunUntil.h"
#include "frame/InternetTimeUtility.h"
#include "platform/device.h"
#include "platform/http.h"

class ClockFixture : public testing::Test {
protected:
    ClockFixture()
        : client(std::make_unique<HttpClient>(harness->mainThread(), harness->log())),
          scope(GameHostParts{.engine = &harness.engine(), .http = client.get(), .device = &device})
    {
        device.ScriptNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        InternetTimeUtility::INTERNET_REQUEST_SERVER = server.Url("/page");
        InternetTimeUtility::defaultTimeServers = {server.Url("/time1"), server.Url("/time2")};
    }
    ~ClockFixture() override
    {
        InternetTimeUtility::INTERNET_REQUEST_SERVER = kDefaultPage;
        InternetTimeUtility::defaultTimeServers = kDefaultServers;
    }

    void Settle(const InternetTimeUtility& utility)
    {
        EXPECT_TRUE(RunUntil([&] { harness->mainThread().Drain(); return !utility.HasRequestInFlight(); }, 1.0))
            << "no reply within a second";
        harness.frames(1);
    }

    static inline const std::string kDefaultPage = InternetTimeUtility::INTERNET_REQUEST_SERVER;
    static inline const std::vector<std::string> kDefaultServers = InternetTimeUtility::defaultTimeServers;

    EngineHarness harness;
    Device device;
    std::unique_ptr<HttpClient> client;
    GameHostScope scope;
    LocalTimeServer server;   // goes first, releasing any reply it holds back
};
