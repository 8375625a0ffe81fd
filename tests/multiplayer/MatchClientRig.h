// The online-match client on a headless game: scripted online services that answer on the frame after a call,
// the player's online data, an online internet state, the scenes the match loads, a dedicated-server layer in
// this process, and every static event of the client recorded in the order raised.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "frame/InternetTimeUtility.h"
#include "frame/LV_LoadingManager.h"
#include "frame/ManagerScenes.h"
#include "frame/TimeManager.h"
#include "frame/analytics/IPLocationUtil.h"
#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "multiplayer/match/ClientPayload.h"
#include "multiplayer/match/MatchManager.h"
#include "multiplayer/match/UserConnectionData.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/netobjects.h"
#include "platform/online_match.h"
#include "platform/online_services.h"
#include "world/quality/PerformanceManager.h"

// The online services' initialiser, answering on the frame after a call.
class ScriptedOnlineServices final : public OnlineServices {
public:
    OnlineServicesState state = OnlineServicesState::Uninitialized;
    // Read when the answer is delivered, not when Initialize is called, so a test may still change
    // it in between.
    bool failInit = false;

    // The queue is emptied before any answer runs. An answer may call Initialize again, and its
    // entry then waits for the next flush instead of growing the vector being walked.
    void Flush()
    {
        auto due = std::move(pending);
        pending.clear();
        for (auto& answer : due) answer();
    }
    OnlineServicesState State() const override { return state; }
    // The state is Initializing from the call until the next flush. It takes its final value
    // before done runs, so the callback already sees the outcome; an empty string means success.
    void Initialize(InitializeDone done) override
    {
        state = OnlineServicesState::Initializing;
        pending.push_back([this, done] {
            state = failInit ? OnlineServicesState::Uninitialized : OnlineServicesState::Initialized;
            done(failInit ? "no services" : "");
        });
    }

private:
    std::vector<std::function<void()>> pending;
};

// Plays the online match service from public fields: a test sets the outcomes beforehand and reads
// the recorded requests and counters afterwards. Requests are noted at the call, while their
// answers are queued and run by Flush.
class ScriptedOnlineMatch final : public OnlineMatch {
public:
    bool signedIn = false;
    std::string playerId = "player-7";
    // When set, sign-in fails with this error and signedIn stays false.
    std::optional<OnlineError> signInError;
    int signIns = 0;
    // Clearing this makes the region request fail with a 503; the default lists a single region.
    std::optional<std::string> regionsBody = std::string(
        R"([{"MultiplayRegionId":"X","MultiplayRegionName":"europe-west1","QoSRegionId":"Q1"}])");
    std::vector<std::string> regionAsks;
    std::vector<OnlineTicket> tickets;
    std::optional<OnlineError> createError;
    // The answer to each status request, by its number from 0.
    std::function<std::pair<std::optional<OnlineTicketStatus>, std::optional<OnlineError>>(int)> status;
    int statusAsks = 0;
    std::vector<std::string> deleted;

    // Runs what was answered since the last frame.
    void Flush()
    {
        // Taken out first, so a request made from inside an answer is served one flush later.
        auto due = std::move(pending);
        pending.clear();
        for (auto& answer : due) answer();
    }

    // One flag drives sign-in, authorization, player id and token, so they change together.
    bool IsSignedIn() const override { return signedIn; }
    bool IsAuthorized() const override { return signedIn; }
    std::string PlayerId() const override { return signedIn ? playerId : ""; }
    std::string AccessToken() const override { return signedIn ? "token" : ""; }
    bool SessionTokenExists() const override { return false; }
    void SignInAnonymously(Done done) override
    {
        ++signIns;
        Later([this, done] {
            // The order matters to listeners: the flag is updated first, then the event is raised,
            // and done is called last.
            signedIn = !signInError;
            if (signInError) SignInFailed.Raise(*signInError);
            else SignedIn.Raise();
            done(signInError);
        });
    }
    void GetQoSRegions(const std::string& fleetId, Regions answer) override
    {
        regionAsks.push_back(fleetId);
        Later([this, answer] {
            if (regionsBody) answer(regionsBody, std::nullopt);
            else answer(std::nullopt, OnlineError{"503 from the hosting service", 503, "ServiceUnavailable"});
        });
    }
    // The ticket is recorded even when creation is set to fail. The id comes from the number of
    // tickets at the time of the answer, so a single first request gets ticket-1.
    void CreateTicket(const OnlineTicket& ticket, Created answer) override
    {
        tickets.push_back(ticket);
        Later([this, answer] {
            if (createError) answer(std::nullopt, createError);
            else answer("ticket-" + std::to_string(tickets.size()), std::nullopt);
        });
    }
    void GetTicketStatus(const std::string&, Status answer) override
    {
        // The number is fixed at the call, so a later request that raises the counter cannot shift
        // which scripted answer this one gets.
        const int asked = statusAsks++;
        Later([this, answer, asked] {
            // Without a script the answer carries neither a status nor an error.
            auto [reply, error] = status ? status(asked) : std::pair<std::optional<OnlineTicketStatus>, std::optional<OnlineError>>{};
            answer(reply, error);
        });
    }
    void DeleteTicket(const std::string& ticketId) override { deleted.push_back(ticketId); }

private:
    void Later(std::function<void()> answer) { pending.push_back(std::move(answer)); }
    std::vector<std::function<void()>> pending;
};

// A port of 0 leaves the assignment's port unset instead of storing 0, which lets a test build an
// assignment that has no port.
inline OnlineTicketStatus MatchClientAssignment(OnlineAssignmentStatus status, std::string ip = "", int port = 0)
{
    OnlineAssignment assignment;
    assignment.status = static_cast<int>(status);
    assignment.ip = std::move(ip);
    if (port) assignment.port = port;
    assignment.matchId = "match-1";
    return {assignment};
}

// A clock without stored data: saving and loading do nothing, and callers of GetData get null.
class OnlineTestClock final : public TimeManager {
public:
    void Save() override {}
    void Load() override {}
    TimeDataInfo* GetData() override { return nullptr; }
};

// Sets up a whole client in one object. The game's frames drive the scripted services and the
// in-process server, while events and logLines collect what the client did for Raised, Logged and
// LinesWith to search.
struct MatchClientRig {
    // Parts runs while the members are still being built. It may use device and initialiser only
    // because both are declared above game.
    MatchClientRig() : game(Parts())
    {
        // Answers to calls made during one frame are delivered just before the next. The server
        // exists only after StartServer, hence the check.
        game.WaitBeforeEachFrame([this] {
            initialiser.Flush();
            services.Flush();
            if (server) server->Poll();
        });
        RegisterScenes();
        GameObject& managers = game->CreateGameObject("Managers");
        // The managers must survive the scene loads that the match performs.
        game->DontDestroyOnLoad(managers);
        internet = &managers.AddComponent<InternetTimeUtility>();
        clock = &managers.AddComponent<OnlineTestClock>();
        performance = &managers.AddComponent<PerformanceManager>();
        clock->internetTimeUtiliy = internet;
        internet->currentInternetState = true;
        game.Spawn<ClientPayload>();
        layer = std::make_unique<NetObjects>(game->log());
        // The entry point holds these pointers statically, so the destructor has to detach them
        // before the objects go away.
        ClientMultiplayEntryPoint::Attach(&services, layer.get());
        Record();
        // The callback can come from other threads, so each access to logLines takes logMutex.
        game->log().AddThreadedCallback([this](const std::string& message, const std::string&, LogType) {
            const std::lock_guard lock(logMutex);
            logLines.push_back(message);
        });
    }
    ~MatchClientRig()
    {
        ClientMultiplayEntryPoint::Attach(nullptr, nullptr);   // the layer goes before the game's objects
        if (layer) layer->Shutdown();
        if (server) server->Shutdown();
    }

    // The garage as the current main scene, reached the way the game reaches it.
    void StartInGarage()
    {
        game->scenes().LoadScene("LV_00Start");
        scenes = &game.Spawn<ManagerScenes>();
        game.frames(1);
        scenes->Initialize(nullptr);
        game.frames(2);
        scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, false);
        SettleScenes();
    }
    // Waits for both the scene flag and the loading overlay, since either may finish last. After
    // 600 frames it gives up without reporting, leaving the caller's own checks to fail.
    void SettleScenes()
    {
        for (int i = 0; i < 600 && (ManagerScenes::isLoadingScenes || LV_LoadingManager::loadingState != LV_LoadingManager::LoadingState::disabled); ++i)
            game.frames(1);
    }

    ClientMultiplayEntryPoint& Entry()
    {
        // Spawned on first use, so a test can script the services before the entry point exists.
        // The game owns the object; the pointer is only a shortcut.
        if (!entry) entry = &game.Spawn<ClientMultiplayEntryPoint>();
        return *entry;
    }
    // Init with the services up, the player signed in and the region found.
    ClientMultiplayEntryPoint& Ready(const std::string& country = "Germany")
    {
        // The country is set before Init so that it is already there when the region is looked up.
        // Each scripted answer takes one frame, and the five frames leave room for initialising,
        // signing in and fetching regions in turn.
        IPLocationUtil::userCountry = country;
        Entry().Init();
        game.frames(5);
        return Entry();
    }
    // Needs ClientPayload's instance, which the constructor has spawned.
    UserConnectionData& User() { return *ClientPayload::instance->userConnectionData; }

    // A dedicated-server layer in this process that approves, or refuses with the reason given.
    std::uint16_t StartServer(std::string refusal = "")
    {
        server = std::make_unique<NetObjects>(serverLog);
        server->SetApprover([refusal](NetClientId, ByteView, NetObjects::Answer answer) {
            // The empty string means approval: "" answers true with no reason, while "full"
            // answers false with the reason "full".
            answer({refusal.empty(), refusal});
        });
        NetServerConfig config;
        // The system picks a free port, which is returned for the test to put into its assignment.
        config.port = 0;
        EXPECT_EQ(server->StartServer(config), "");
        return server->port();
    }
    // Frames, with real time given to the transport between them, until the condition holds.
    bool FramesUntil(const std::function<bool()>& done, int most = 600)
    {
        // The client layer is polled here and the server by the hook before each frame. The 2 ms
        // pause gives the sockets real time, so 600 rounds last at least 1.2 seconds. The
        // condition is evaluated again on return, so it must be free of side effects.
        for (int i = 0; i < most && !done(); ++i) {
            layer->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            game.frames(1);
        }
        return done();
    }

    bool Logged(const std::string& text) { return LinesWith(text) > 0; }
    std::size_t LinesWith(const std::string& text)
    {
        const std::lock_guard lock(logMutex);
        std::size_t count = 0;
        for (const std::string& line : logLines) count += line.find(text) != std::string::npos;
        return count;
    }
    // Matches the start of the recorded text, so "MatchFound" finds the event whatever its id and
    // address, and a longer string can pin those down too.
    bool Raised(const std::string& name) const
    {
        for (const std::string& event : events)
            if (event.starts_with(name)) return true;
        return false;
    }

    // Everything from here to logLines is declared before game and so outlives it: the host keeps
    // pointers to the device and the initialiser, and the log callback may still write while the
    // game is torn down.
    ScriptedOnlineServices initialiser;
    ScriptedOnlineMatch services;
    Device device;
    std::vector<std::string> events;
    std::mutex logMutex;
    std::vector<std::string> logLines;
    GameHarness game;
    InternetTimeUtility* internet = nullptr;
    OnlineTestClock* clock = nullptr;
    PerformanceManager* performance = nullptr;
    ManagerScenes* scenes = nullptr;
    ClientMultiplayEntryPoint* entry = nullptr;
    // Declared after game, so the layer is destroyed while the game's log, which it was built
    // with, still exists.
    std::unique_ptr<NetObjects> layer;
    Logger serverLog;
    std::unique_ptr<NetObjects> server;

private:
    GameHostParts Parts()
    {
        // Reports a local network, so the client does not see the device as offline.
        device.ScriptNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        GameHostParts parts;
        parts.device = &device;
        parts.onlineServices = &initialiser;
        return parts;
    }
    void RegisterScenes()
    {
        SceneManager& registry = game->scenes();
        registry.RegisterScene("LV_00Start", 0, [](Engine&) {});
        registry.RegisterScene("LV_Loading", 23, [](Engine& e) {
            // The overlay gets the two objects it refers to, a canvas and a text below it, as the
            // real loading scene would supply them.
            GameObject& root = e.CreateGameObject("LV_LoadingManager");
            auto& overlay = root.AddComponent<LV_LoadingManager>();
            overlay.parent = e.CreateGameObject("LoadingCanvas", root.transform());
            overlay.loadingText = e.CreateGameObject("LoadingText", overlay.parent->transform());
        });
        // The remaining scenes need only exist: each creates one root object named after itself
        // and is registered under its enum value.
        for (Scenes scene : {Scenes::LA_01_GarageMenu_01, Scenes::LV_02Game, Scenes::LA_02_SceneCITY})
            registry.RegisterScene(SceneName(scene), static_cast<int>(scene),
                                   [scene](Engine& e) { e.CreateGameObject(SceneName(scene) + "Root"); });
    }
    void Record()
    {
        using E = ClientMultiplayEntryPoint;
        // Each handler's key pairs this rig with a number, so the numbers below must stay
        // distinct.
        auto key = [this](int id) { return EventKey::Explicit(this, static_cast<std::uint64_t>(id)); };
        auto plain = [this](std::string name) { return [this, name] { events.push_back(name); }; };
        E::OnServicesInitialized.Add(key(1), plain("OnServicesInitialized"));
        // Events are stored as the name followed by the arguments, separated by spaces. The
        // elapsed times are left out because they vary from run to run.
        E::UserAuthenticated.Add(key(2), [this](std::string id, std::string status, float) {
            events.push_back("UserAuthenticated " + id + " " + status);
        });
        E::UserAuthenticationFailed.Add(key(3), [this](std::string stage, float) { events.push_back("UserAuthenticationFailed " + stage); });
        E::RegionIsReady.Add(key(4), [this](std::string name, float ping, float loss, float, std::string status) {
            // Ping and loss are cut to whole numbers, so a ping of 12.7 is recorded as 12.
            events.push_back("RegionIsReady " + name + " " + std::to_string(static_cast<int>(ping)) + " " +
                             std::to_string(static_cast<int>(loss)) + " " + status);
        });
        E::RegionNotReady.Add(key(5), [this](std::string reason) { events.push_back("RegionNotReady " + reason); });
        E::CreatedMatchRequest.Add(key(6), [this](float) { events.push_back("CreatedMatchRequest"); });
        E::MatchFound.Add(key(7), [this](std::string id, std::string address, float) {
            events.push_back("MatchFound " + id + " " + address);
        });
        E::MatchFailed.Add(key(8), [this](std::string error, float) { events.push_back("MatchFailed " + error); });
        E::StartedClient.Add(key(9), [this](std::string address, bool started, float) {
            events.push_back("StartedClient " + address + (started ? " started" : " not started"));
        });
        E::UserConnected.Add(key(10), plain("UserConnected"));
        E::UserConnectionFailed.Add(key(11), plain("UserConnectionFailed"));
        E::LevelReady.Add(key(12), plain("LevelReady"));
        E::OwnerClientManualDisconnection.Add(key(13), plain("OwnerClientManualDisconnection"));
        MatchManager::OnQuickMatch.Add(key(14), plain("OnQuickMatch"));
        MatchManager::OnJoinMatch.Add(key(15), plain("OnJoinMatch"));
        MatchManager::OnLobbyError.Add(key(16), [this](std::string placement, std::string reason) {
            events.push_back("OnLobbyError " + placement + " " + reason);
        });
    }
};
