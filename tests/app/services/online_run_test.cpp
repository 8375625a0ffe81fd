// The headless game with --online quick against the services app as its own process: two players, the second 5 s
// after the first, sign in after the consent, find their region, get the same server from quick tickets, load the
// online level and stream their cars' state through it while they drive; a later run on the same data folder
// signs in as the same player, and stopping the app stops the server.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../SavedFiles.h"
#include "OnlineRuns.h"
#include "ServicesProcess.h"
#include "multiplayer/car/NetCarMessages.h"
#include "platform/support/temp_folder.h"
#include "platform/enum_names.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// The clients and the state calls the server relayed, summed over its relayed lines.
struct OnlineRunRelayed {
    std::set<std::string> clients;
    std::int64_t stateCalls = 0;
};

OnlineRunRelayed OnlineRunRelayedCalls(const std::vector<JsonValue>& lines)
{
    OnlineRunRelayed relayed;
    for (const JsonValue& line : lines) {
        for (const JsonValue::Member& client : line.Find("by_client")->AsObject())
            if (client.value.AsInt() > 0) relayed.clients.insert(client.key);
        for (const std::uint32_t call : {NetCarCall::UpdateVehicle_ServerRpc_Full, NetCarCall::UpdateVehicle_ServerRpc_Short})
            if (const JsonValue* count = line.Find("by_id")->Find(std::to_string(call))) relayed.stateCalls += count->AsInt();
    }
    return relayed;
}

template <class Record>
bool OnlineRunWriteSaved(const std::filesystem::path& file, const Record& record)
{
    const CipherResult sealed = DesCbc::Encrypt(WriteRecord(record), Data_Persistent::key(), Data_Persistent::iv());
    return sealed.value && Files::WriteAllBytes(file.string(), *sealed.value).ok();
}

// A data folder whose player owns and drives a car with a megaskin pack of its own: a short first run writes
// the records, which then take the car.
bool OnlineRunDriveCar(const std::string& dataDir, const std::string& scriptDir, CarID car)
{
    const std::string script = scriptDir + "/first_run.txt";
    std::ofstream(script) << "3 tap CoppaAcceptButton\n6 quit\n";
    const std::string command = std::string(TORVANE_GAME_BINARY) + " --headless --seconds 10 --data-dir " + dataDir +
                                " --script " + script + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    const std::filesystem::path files = std::filesystem::path(dataDir) / "files";
    const std::filesystem::path carFile = files / ("CarInfo_DAO_" + std::string(EnumName(car).value_or("")) + ".txt");
    std::optional<PlayerInfo_DAO> player = ReadSaved<PlayerInfo_DAO>(files / "PlayerInfo_DAO_.txt");
    std::optional<CarInfo_DAO> owned = ReadSaved<CarInfo_DAO>(carFile);
    if (!player || !owned) return false;
    player->SetSelectedCar(car);
    owned->SetOwned(true);
    return OnlineRunWriteSaved(files / "PlayerInfo_DAO_.txt", *player) && OnlineRunWriteSaved(carFile, *owned);
}
}  // namespace

TEST(OnlineRun, TwoPlayersShareAQuickMatchServerAndALaterRunIsTheSamePlayer)
{
    TempFolder folder;
    const std::string drive = folder.path() + "/drive.txt";
    std::ofstream(drive) << "15 tap CoppaAcceptButton\n30 hold W 20\n58 quit\n";
    const std::string first = folder.path() + "/D1";
    const std::string second = folder.path() + "/D2";
    // The second player's car has a megaskin pack the first client has not got: its copy there waits for the
    // pack, which goes through the first client's megaskin queue.
    ASSERT_TRUE(OnlineRunDriveCar(second, folder.path(), CarID::car_006));
    std::string journal;
    std::set<std::string> players;   // the two players' client ids on the server
    {
        ServicesProcess app({TORVANE_SERVICES_BINARY, "--port", "0", "--data-dir", folder.path() + "/services"});
        ASSERT_GT(app.port(), 0);
        int firstExit = -1;
        int secondExit = -1;
        std::thread firstRun([&] { firstExit = OnlineRuns::Game(first, app.url(), drive, 60); });
        std::this_thread::sleep_for(std::chrono::seconds(5));
        std::thread secondRun([&] { secondExit = OnlineRuns::Game(second, app.url(), drive, 60); });
        firstRun.join();
        secondRun.join();
        EXPECT_EQ(firstExit, 0);
        EXPECT_EQ(secondExit, 0);
        std::vector<std::string> servers;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() + "/services/servers"))
            servers.push_back(entry.path().string());
        ASSERT_EQ(servers.size(), 1u) << "both players on one server";
        journal = servers.front() + "/server.jsonl";
        const std::string player = OnlineRuns::Player(OnlineRuns::Text(first + "/torvane.log"));
        for (const JsonValue& approved : OnlineRuns::Journal(journal, "approved"))
            players.insert(std::to_string(approved.Find("client")->AsInt()));
        EXPECT_EQ(players.size(), 2u);

        ASSERT_FALSE(player.empty()) << "no sign-in line";
        for (const std::string& data : {first, second}) {
            const std::string log = OnlineRuns::Text(data + "/torvane.log");
            EXPECT_FALSE(OnlineRuns::Player(log).empty()) << data << ": no sign-in line";
            EXPECT_NE(log.find("[CLIENT] Connection info: serverID testServerID, allocationID testAllocationID, numPlayers 99"),
                      std::string::npos)
                << data;
            EXPECT_EQ(log.find("Connection not approved"), std::string::npos) << data;
            const std::string report = OnlineRuns::Text(data + "/crash_reports.jsonl");
            EXPECT_NE(report.find("LV_02Game"), std::string::npos) << data;
            EXPECT_NE(report.find("LA_02_SceneCITY"), std::string::npos) << data;
            const auto saved = ReadSaved<PlayerInfo_DAO>(std::filesystem::path(data) / "files" / "PlayerInfo_DAO_.txt");
            EXPECT_TRUE(saved) << data << ": the player's record, distance totals included, survives the online drive";
        }

        const std::string firstLog = OnlineRuns::Text(first + "/torvane.log");
        const std::size_t queued = firstLog.find("Adding megaskin to queue: megaskins_car_006");
        const std::size_t ready = firstLog.find("Bundle ready: megaskins_car_006");
        ASSERT_NE(queued, std::string::npos) << "the remote car asks the queue for its pack";
        ASSERT_NE(ready, std::string::npos) << "the queue fetched it while the match ran";
        EXPECT_LT(queued, ready);
        EXPECT_NE(firstLog.find("RayCastToCar", ready), std::string::npos)
            << "the remote car is built once its pack is there, and its label finds the roof";

        std::ofstream(folder.path() + "/again.txt") << "20 quit\n";
        ASSERT_EQ(OnlineRuns::Game(first, app.url(), folder.path() + "/again.txt", 25), 0);
        const std::string again = OnlineRuns::Text(first + "/torvane.log");
        EXPECT_EQ(OnlineRuns::Player(again), player);
        EXPECT_NE(again.find("[AUTH] - Session token already cached!"), std::string::npos);
    }
    EXPECT_EQ(OnlineRuns::Journal(journal, "shutdown").size(), 1u) << "stopping the app stops its server";
    // The server writes what it relayed once a minute and when it stops.
    const OnlineRunRelayed relayed = OnlineRunRelayedCalls(OnlineRuns::Journal(journal, "relayed"));
    for (const std::string& client : players) EXPECT_TRUE(relayed.clients.contains(client)) << "state from client " << client;
    EXPECT_GT(relayed.stateCalls, 0);
}

// Through the menus: the game-mode screen's online button opens the entry popup, which loads the pack, signs in,
// finds the region and, on quick match with no distance to drive first, joins a server; the run keeps to the wall
// clock meanwhile, so the ticket's polls and the connection take the time the script gives them.
TEST(OnlineRun, TheEntryPopupsQuickMatchJoinsAServer)
{
    TempFolder folder;
    std::string config = OnlineRuns::Text(std::string(TORVANE_ASSETS_DIR) + "/services/remote_config_template.json");
    const std::size_t unlock = config.find("\"meters_to_unlock\": 20000");
    ASSERT_NE(unlock, std::string::npos);
    config.replace(unlock, std::string("\"meters_to_unlock\": 20000").size(), "\"meters_to_unlock\": 0");
    const std::string configPath = folder.path() + "/config.json";
    std::ofstream(configPath) << config;
    const std::string script = folder.path() + "/menus.txt";
    std::ofstream(script) << "15 tap CoppaAcceptButton\n22 tap GameModesButton\n25 tap MultiplayerModeButton\n"
                             "35 tap JoinMatchButton\n55 quit\n";
    const std::string data = folder.path() + "/D";
    ServicesProcess app({TORVANE_SERVICES_BINARY, "--port", "0", "--config", configPath, "--data-dir", folder.path() + "/services"});
    ASSERT_GT(app.port(), 0);
    EXPECT_EQ(OnlineRuns::Game(data, app.url(), script, 60, ""), 0);
    const std::string log = OnlineRuns::Text(data + "/torvane.log");
    EXPECT_EQ(log.find("[Error] Script: "), std::string::npos) << "every scripted tap found its button";
    EXPECT_FALSE(OnlineRuns::Player(log).empty()) << "no sign-in line";
    EXPECT_NE(log.find("#UI_Connection OnMatchFound "), std::string::npos);
    EXPECT_NE(log.find("#UI_Connection OnUserConnected "), std::string::npos);
    EXPECT_NE(OnlineRuns::Text(data + "/crash_reports.jsonl").find("LA_02_SceneCITY"), std::string::npos);
}
