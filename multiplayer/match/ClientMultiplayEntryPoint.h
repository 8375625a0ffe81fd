// The client side of an online match: starts the online services, signs the player in anonymously, finds the
// player's server region, asks the matchmaking service for a server with a ticket polled every 2 s of real
// time, connects to the assigned server, switches to the online mode and level, and returns to the garage on
// leaving or on a server drop. Every step is reported through the static events below, with a status or reason
// and the seconds it took on the frame clock; failures are reported the same way, never thrown to the caller.
//
// The services and the networked-object layer are attached by the app (Attach) before the entry popup makes
// the object; without them nothing is asked and the steps fail with their events.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "multiplayer/match/MatchTicketProperties.h"
#include "frame/Scenes.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/netobjects.h"
#include "platform/online_match.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"

class UserConnectionData;


class ClientMultiplayEntryPoint : public Component {
public:
    static constexpr std::uint16_t kForcedPort = 7777;
    static constexpr float kPollSeconds = 2.0f;
    static constexpr float kRetrySeconds = 1.0f;
    // How long the region check waits for the country lookup before it gives up.
    static constexpr double kCountryWaitSeconds = 10.0;

    static inline ClientMultiplayEntryPoint* instance = nullptr;
    static inline bool IsLevelReady = false;

    static inline Event<> OnServicesInitialized;
    static inline Event<std::string, std::string, float> UserAuthenticated;   // player id, status, seconds
    static inline Event<std::string, float> UserAuthenticationFailed;         // stage, seconds
    static inline Event<std::string, float, float, float, std::string> RegionIsReady;   // name, ping, loss, s, status
    static inline Event<std::string> RegionNotReady;
    static inline Event<float> CreatedMatchRequest;
    static inline Event<std::string, std::string, float> MatchFound;   // match id, "ip:port", seconds
    static inline Event<std::string, float> MatchFailed;               // error, seconds
    static inline Event<std::string, bool, float> StartedClient;       // "ip:port", started, seconds
    static inline Event<> UserConnected;
    static inline Event<> UserConnectionFailed;
    static inline Event<> LevelReady;
    static inline Event<> OwnerClientManualDisconnection;

    // The online services and the client's networked-object layer, owned by the app.
    static void Attach(OnlineMatch* onlineServices, NetObjects* layer);
    static OnlineMatch* services() { return attachedServices; }
    static NetObjects* network() { return attachedLayer; }
    // The online services' initialiser the game host holds, the same one the purchase store waits for.
    static bool ServicesInitialized();

    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ClientMultiplayEntryPoint);

    bool forceIp = false;
    std::string ip = "127.0.0.1";
    std::shared_ptr<MultiplayerSettings> multiplayerSettings;
    bool authorizing = false;
    float authStartTime = 0;
    bool userHasQos = false;
    std::string ticketId;
    int avatarEditCount = 0;
    RoutineHandle pollTicketRoutine;
    RoutineHandle qosRoutine;
    std::optional<OnlineTicketStatus> ticketStatusResponse;
    OnlineAssignment assignment;
    std::vector<OnlineQoSResult> listQoSResults;
    float QosTime_A = 0;
    float QosTime_B = 0;

    void Init();
    void ResetTasks();
    bool userSignedAndAuthed() const;
    void JoinMatchMakeClick(const MatchTicketProperties& properties);
    void StartMatchSearch(const MatchTicketProperties& properties);
    void CreateQueueTicket(const MatchTicketProperties& properties, const UserConnectionData& user);
    void StopMatchSearch();
    void StopQosResult();
    void CheckRegion();
    void BeginConnection(const std::string& address, int port);
    void Disconnect();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    static inline OnlineMatch* attachedServices = nullptr;
    static inline NetObjects* attachedLayer = nullptr;

    float Now() const;
    UserConnectionData* User() const;
    void StartServices();
    void Authenticate();
    void SubscribeSignIn();
    void UnsubscribeSignIn();
    void OnSignedIn();
    void OnSignInFailed(OnlineError error);
    void OnSignedOut();
    void OnExpired();
    void OnTicketCreated(std::optional<std::string> id, std::optional<OnlineError> error, float startedAt);
    struct StatusAnswer {
        bool done = false;
        std::optional<OnlineTicketStatus> status;
        std::optional<OnlineError> error;
    };
    struct RegionAnswer {
        bool done = false;
        std::optional<std::string> body;
        std::optional<OnlineError> error;
    };
    Routine AuthenticateTask();
    void SignIn();
    Routine PollTicketTask();
    std::shared_ptr<StatusAnswer> AskTicketStatus();
    bool OnTicketStatus(const StatusAnswer& answer, float tA);
    void EndSearch(const std::string& error, float seconds);
    bool RegionCanBeAsked();
    static bool CountryLocated();
    Routine GetQoSRegionHTTP();
    Routine AskRegions(std::string country);
    void RegionFailed(const std::string& why);
    void OnRegions(const RegionAnswer& answer, const std::string& country);
    void OnMatchFound(float seconds);
    void OnMatchFailed(const std::string& error, float seconds);
    void PausePerformanceChecker(bool pause) const;
    void OnClientConnected(NetClientId client);
    void LoadLevel();
    void OnLoadMultipleScenesFinished(Scenes scene);
    void OnClientStopped(NetClientId client);
    void InternetChangeState(bool online);
    bool InternetOnline() const;

    // Answers of the services reach this object only while it lives.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    bool leavingByChoice = false;
};
