/*
 * Takes the player from sign-in to a loaded online level and back to the garage. Init starts the
 * sign-in and the region check; JoinMatchMakeClick goes on only once both have succeeded, unless
 * forceIp skips the search. A ticket is then created and polled until it yields an address,
 * BeginConnection starts the client, and the layer's connected event loads the level. Service
 * replies arrive in callbacks, and the routines wait on the flags these set. Starting, stopping
 * and polling share ticketId and the routine handles, and an empty ticketId ends the polling loop.
 */
#include "multiplayer/match/ClientMultiplayEntryPoint.h"

#include <functional>

#include "frame/GameHost.h"
#include "frame/InternetTimeUtility.h"
#include "frame/ManagerScenes.h"
#include "frame/TimeManager.h"
#include "frame/analytics/IPLocationUtil.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "multiplayer/match/ClientConnectionData.h"
#include "multiplayer/match/ClientPayload.h"
#include "multiplayer/match/MultiplayerColors.h"
#include "multiplayer/match/NameGenerator.h"
#include "multiplayer/match/RegionUtility.h"
#include "multiplayer/match/UserConnectionData.h"
#include "platform/encoding.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/online_services.h"
#include "world/quality/PerformanceManager.h"

namespace {
constexpr float kClientMultiplayEntryPointMinimumAlpha = 0.96f;

std::string ClientMultiplayEntryPointAddress(const std::string& ip, int port) { return ip + ":" + std::to_string(port); }
}  // namespace

void ClientMultiplayEntryPoint::Attach(OnlineMatch* onlineServices, NetObjects* layer)
{
    attachedServices = onlineServices;
    attachedLayer = layer;
}

void ClientMultiplayEntryPoint::ResetForNewRun()
{
    instance = nullptr;
    IsLevelReady = false;
    attachedServices = nullptr;
    attachedLayer = nullptr;
    // The five events without arguments have one type and fit in a list; the others carry
    // arguments and are cleared by name. All are static, so handlers left from an earlier run
    // would otherwise still be called.
    for (auto* event : {&OnServicesInitialized, &UserConnected, &UserConnectionFailed, &LevelReady,
                        &OwnerClientManualDisconnection})
        event->Clear();
    UserAuthenticated.Clear();
    UserAuthenticationFailed.Clear();
    RegionIsReady.Clear();
    RegionNotReady.Clear();
    CreatedMatchRequest.Clear();
    MatchFound.Clear();
    MatchFailed.Clear();
    StartedClient.Clear();
}

float ClientMultiplayEntryPoint::Now() const { return static_cast<float>(engine().time().time()); }

UserConnectionData* ClientMultiplayEntryPoint::User() const
{
    // Null until a ClientPayload has woken, so callers test the result and fetch it again at each
    // use.
    return ClientPayload::instance ? ClientPayload::instance->userConnectionData.get() : nullptr;
}

void ClientMultiplayEntryPoint::Awake()
{
    if (instance && instance != this) {
        engine().Destroy(*this);
        return;
    }
    instance = this;
}

void ClientMultiplayEntryPoint::OnDestroy()
{
    // A duplicate turned away by Awake is destroyed through here too; the comparison keeps it from
    // clearing the pointer to the object that stays.
    if (instance == this) instance = nullptr;
}

void ClientMultiplayEntryPoint::OnEnable()
{
    // Keeps a duplicate from subscribing, which would handle each connection twice.
    if (instance != this) return;
    if (NetObjects* layer = network()) {
        // Each handler is removed before it is added, so enabling the object again leaves one
        // subscription and not two.
        layer->OnClientConnected.Remove(this, &ClientMultiplayEntryPoint::OnClientConnected);
        layer->OnClientConnected.Add(this, &ClientMultiplayEntryPoint::OnClientConnected);
        layer->OnClientDisconnected.Remove(this, &ClientMultiplayEntryPoint::OnClientStopped);
        layer->OnClientDisconnected.Add(this, &ClientMultiplayEntryPoint::OnClientStopped);
    }
    if (ServicesInitialized()) {
        SubscribeSignIn();
    } else {
        // The sign-in events are hooked up only once the services are initialised. Until then a
        // one-shot handler waits under an explicit key, since a lambda has no method to be removed
        // by; OnDisable uses the same key to cancel it.
        OnServicesInitialized.Add(EventKey::Explicit(this, 1), [this] {
            OnServicesInitialized.Remove(EventKey::Explicit(this, 1));
            SubscribeSignIn();
        });
    }
    InternetTimeUtility::InternetAvailable.Remove(this, &ClientMultiplayEntryPoint::InternetChangeState);
    InternetTimeUtility::InternetAvailable.Add(this, &ClientMultiplayEntryPoint::InternetChangeState);
}

void ClientMultiplayEntryPoint::OnDisable()
{
    OnServicesInitialized.Remove(EventKey::Explicit(this, 1));
    if (ServicesInitialized()) UnsubscribeSignIn();
    if (NetObjects* layer = network()) {
        layer->OnClientConnected.Remove(this, &ClientMultiplayEntryPoint::OnClientConnected);
        layer->OnClientDisconnected.Remove(this, &ClientMultiplayEntryPoint::OnClientStopped);
    }
    InternetTimeUtility::InternetAvailable.Remove(this, &ClientMultiplayEntryPoint::InternetChangeState);
    // LoadLevel adds this handler, so a level load still under way when the object is disabled no
    // longer sets IsLevelReady through it.
    ManagerScenes::LoadMultipleScenesFinished.Remove(this, &ClientMultiplayEntryPoint::OnLoadMultipleScenesFinished);
}

bool ClientMultiplayEntryPoint::ServicesInitialized()
{
    const OnlineServices* initialiser = GameHost::onlineServices();
    return initialiser && initialiser->State() == OnlineServicesState::Initialized;
}

void ClientMultiplayEntryPoint::Start()
{
    // Gives a failed start of the services a time to count from; Authenticate sets it again for
    // the sign-in proper, which waits for Init.
    authStartTime = Now();
    StartServices();
}

void ClientMultiplayEntryPoint::OnApplicationQuit() { StopMatchSearch(); }

void ClientMultiplayEntryPoint::SubscribeSignIn()
{
    OnlineMatch* online = services();
    if (!online) return;
    UnsubscribeSignIn();
    online->SignedIn.Add(this, &ClientMultiplayEntryPoint::OnSignedIn);
    online->SignInFailed.Add(this, &ClientMultiplayEntryPoint::OnSignInFailed);
    online->SignedOut.Add(this, &ClientMultiplayEntryPoint::OnSignedOut);
    online->Expired.Add(this, &ClientMultiplayEntryPoint::OnExpired);
}

void ClientMultiplayEntryPoint::UnsubscribeSignIn()
{
    OnlineMatch* online = services();
    if (!online) return;
    online->SignedIn.Remove(this, &ClientMultiplayEntryPoint::OnSignedIn);
    online->SignInFailed.Remove(this, &ClientMultiplayEntryPoint::OnSignInFailed);
    online->SignedOut.Remove(this, &ClientMultiplayEntryPoint::OnSignedOut);
    online->Expired.Remove(this, &ClientMultiplayEntryPoint::OnExpired);
}

void ClientMultiplayEntryPoint::OnSignedIn()
{
    const std::string id = services()->PlayerId();
    engine().log().Info("[AUTH] - Sign in anonymously succeeded! - PlayerID: " + id);
    UserAuthenticated.Raise(id, "success", Now() - authStartTime);
}

void ClientMultiplayEntryPoint::OnSignInFailed(OnlineError error)
{
    engine().log().Warning("[AUTH] - Auth failed: " + error.text + " - Error code: " + std::to_string(error.code));
    UserAuthenticationFailed.Raise("sign_in", Now() - authStartTime);
}

void ClientMultiplayEntryPoint::OnSignedOut() { engine().log().Info("[AUTH] - Sign out!"); }

void ClientMultiplayEntryPoint::OnExpired() { engine().log().Info("[AUTH] - Session expired"); }

void ClientMultiplayEntryPoint::Init()
{
    IsLevelReady = false;
    multiplayerSettings = MultiplayerSettings::instance();
    userHasQos = false;
    engine().DontDestroyOnLoad(gameObject());
    // Only missing values are filled in: an empty name, or a colour with alpha below 0.96. A
    // colour with alpha 0 is replaced by a random one, one with alpha 1 is kept.
    if (UserConnectionData* user = User()) {
        if (user->userName.empty()) user->SetUserName(NameGenerator::GetName(Encoding::NewGuid()));
        if (user->userColor.a < kClientMultiplayEntryPointMinimumAlpha) user->SetUserColor(MultiplayerColors::Random());
    }
    // Authenticate goes first because it sets authorizing, which the region routine watches before
    // it sends its request. CheckRegion does not wait for the services: while they are still
    // starting it raises RegionNotReady, and the region is asked for at the next call.
    Authenticate();
    CheckRegion();
}

void ClientMultiplayEntryPoint::ResetTasks()
{
    StopQosResult();
    StopMatchSearch();
}

bool ClientMultiplayEntryPoint::userSignedAndAuthed() const
{
    const OnlineMatch* online = services();
    return online && online->IsSignedIn() && online->IsAuthorized();
}

// Finishes at once when the services are up or starting; the waiters of Authenticate poll the state.
void ClientMultiplayEntryPoint::StartServices()
{
    OnlineServices* initialiser = GameHost::onlineServices();
    if (!services() || !initialiser) return;
    // Start and Authenticate both come here; whichever is second finds the services starting or up
    // and leaves them alone.
    if (initialiser->State() != OnlineServicesState::Uninitialized) return;
    // The reply may come after this object is gone. The weak pointer expires with alive, so it is
    // tested before anything is reached through this; SignIn and CreateQueueTicket guard their
    // callbacks the same way.
    std::weak_ptr<int> living = alive;
    initialiser->Initialize([this, living](const std::string& error) {
        if (living.expired()) return;
        // An empty error text means success. Raising the event also runs the handler that OnEnable
        // left waiting, which subscribes to the sign-in events.
        if (error.empty()) return OnServicesInitialized.Raise();
        engine().log().Error("[AUTH] - Init services failed: " + error);
        UserAuthenticationFailed.Raise("init_services", Now() - authStartTime);
    });
}

void ClientMultiplayEntryPoint::Authenticate()
{
    // Lets one sign-in run at a time. SignIn must therefore reset authorizing on each way out, or
    // later calls would return here and the region routine would wait out its full bound.
    if (authorizing) return;
    authorizing = true;
    authStartTime = Now();
    StartServices();
    StartRoutine(AuthenticateTask());
}

Routine ClientMultiplayEntryPoint::AuthenticateTask()
{
    // Waits only while the state is Initializing. A start that failed also ends the wait, and
    // SignIn then finds the services not initialised and gives up.
    co_await WaitWhile{[] {
        const OnlineServices* initialiser = GameHost::onlineServices();
        return services() && initialiser && initialiser->State() == OnlineServicesState::Initializing;
    }};
    SignIn();
}

void ClientMultiplayEntryPoint::SignIn()
{
    OnlineMatch* online = services();
    if (!online || !ServicesInitialized()) {
        authorizing = false;
        return;
    }
    if (userSignedAndAuthed()) {
        engine().log().Info("[AUTH] - Already signed in!");
        UserAuthenticated.Raise(online->PlayerId(), "already_authed", Now() - authStartTime);
        authorizing = false;
        return;
    }
    if (online->SessionTokenExists()) engine().log().Info("[AUTH] - Session token already cached!");
    std::weak_ptr<int> living = alive;
    // The callback frees authorizing and logs an error, but raises no event: the outcome of a new
    // sign-in is reported by OnSignedIn and OnSignInFailed. Only the branch above, for a player
    // already signed in, raises UserAuthenticated itself.
    online->SignInAnonymously([this, living](std::optional<OnlineError> error) {
        if (living.expired()) return;
        authorizing = false;
        if (error)
            engine().log().Warning("[AUTH] - Auth failed: " + error->text + " - Error code: " + std::to_string(error->code));
    });
}

void ClientMultiplayEntryPoint::JoinMatchMakeClick(const MatchTicketProperties& properties)
{
    // A forced address goes straight to port 7777 with no ticket, sign-in check or region.
    // Otherwise a click before both the sign-in and the region are ready does nothing and raises
    // no event.
    if (forceIp) return BeginConnection(ip, kForcedPort);
    if (userSignedAndAuthed() && userHasQos) StartMatchSearch(properties);
}

void ClientMultiplayEntryPoint::PausePerformanceChecker(bool pause) const
{
    if (PerformanceManager* manager = PerformanceManager::instance()) manager->PausePerformanceChecker(pause);
}

void ClientMultiplayEntryPoint::StartMatchSearch(const MatchTicketProperties& properties)
{
    UserConnectionData* user = User();
    if (!user || !services()) return;
    // Stays paused until StopMatchSearch or OnMatchFailed lifts it.
    PausePerformanceChecker(true);
    CreateQueueTicket(properties, *user);
}

void ClientMultiplayEntryPoint::CreateQueueTicket(const MatchTicketProperties& properties, const UserConnectionData& user)
{
    OnlineMatch* online = services();
    if (!online) return;
    // The list is replaced, not extended, so the ticket offers one region: the one CheckRegion
    // settled on, with its measured loss and ping.
    listQoSResults = {{user.regionId, static_cast<double>(user.averagePacketLoss), static_cast<double>(user.averagePingMS)}};
    OnlineTicketPlayer player{online->PlayerId(), {properties.Checklist()}, engine().settings().versionText, listQoSResults};
    // A queue value without a name is sent as freeMode.
    const OnlineTicket ticket{{std::move(player)}, std::string(EnumName(properties.queue).value_or("freeMode"))};
    const float startedAt = Now();
    std::weak_ptr<int> living = alive;
    online->CreateTicket(ticket, [this, living, startedAt](std::optional<std::string> id, std::optional<OnlineError> error) {
        if (!living.expired()) OnTicketCreated(std::move(id), std::move(error), startedAt);
    });
}

void ClientMultiplayEntryPoint::OnTicketCreated(std::optional<std::string> id, std::optional<OnlineError> error,
                                                float startedAt)
{
    if (!id) {
        engine().log().Warning("[CLIENT] Ticket creation failed: " + (error ? error->text : std::string()));
        // The search is closed before the failure is reported, so a handler of MatchFailed finds
        // no ticket or polling routine left over.
        StopMatchSearch();
        return OnMatchFailed(error ? error->reason : "Failed", Now() - startedAt);
    }
    CreatedMatchRequest.Raise(Now() - startedAt);
    ticketId = *id;
    // A routine still polling for an earlier ticket is stopped first; both loops read ticketId and
    // would otherwise ask about the new ticket side by side.
    if (pollTicketRoutine) StopRoutine(pollTicketRoutine);
    pollTicketRoutine = StartRoutine(PollTicketTask());
}

// Written without early returns from the routine's body, the steps that decide living in plain functions, and
// with predicates that capture only plain pointers and values: the compiler destroys the
// awaited wait's temporary twice, which only a trivially destructible capture survives.
Routine ClientMultiplayEntryPoint::PollTicketTask()
{
    const float tA = Now();
    bool polling = true;
    while (polling && !ticketId.empty()) {
        // With no services attached the ticket is kept and tried again after 1 s; once they are
        // there, questions are 2 s apart, plus the time each reply takes.
        if (!services()) {
            co_await WaitForSecondsRealtime{kRetrySeconds};
            continue;
        }
        const std::shared_ptr<StatusAnswer> answer = AskTicketStatus();
        // The plain pointer stays valid because answer, held by the routine across the wait, owns
        // the object.
        const StatusAnswer* pending = answer.get();
        co_await WaitUntil{[pending] { return pending->done; }};
        polling = OnTicketStatus(*answer, tA);
        if (polling) co_await WaitForSecondsRealtime{kPollSeconds};
    }
    pollTicketRoutine = {};
}

std::shared_ptr<ClientMultiplayEntryPoint::StatusAnswer> ClientMultiplayEntryPoint::AskTicketStatus()
{
    // Routine and callback share the answer. If the routine is stopped before the reply comes, the
    // callback still writes into live memory, and it needs no guard because it does not touch this
    // object.
    auto answer = std::make_shared<StatusAnswer>();
    services()->GetTicketStatus(ticketId, [answer](std::optional<OnlineTicketStatus> status, std::optional<OnlineError> error) {
        *answer = {true, std::move(status), std::move(error)};
    });
    return answer;
}

// Returns true only while the ticket is in progress, which makes the routine wait and ask again.
// With each false the search has already been ended or the connection begun, so the routine has
// nothing left to do but finish.
bool ClientMultiplayEntryPoint::OnTicketStatus(const StatusAnswer& answer, float tA)
{
    if (!answer.status) {
        const OnlineError error = answer.error.value_or(OnlineError{"no reply", 0, "Failed"});
        engine().log().Warning("[CLIENT] Poll exception: " + error.text);
        EndSearch(error.reason, 0);
        return false;
    }
    ticketStatusResponse = answer.status;
    if (!answer.status->assignment) {
        EndSearch("Failed", Now() - tA);
        return false;
    }
    assignment = *answer.status->assignment;
    // The status arrives as a number. One that matches no case falls out of the switch and ends
    // the search as Failed, so an unexpected value cannot keep the poll going.
    switch (static_cast<OnlineAssignmentStatus>(assignment.status)) {
    case OnlineAssignmentStatus::Timeout: EndSearch("Timeout", Now() - tA); return false;
    case OnlineAssignmentStatus::Failed: EndSearch("Failed", Now() - tA); return false;
    case OnlineAssignmentStatus::InProgress: return true;
    case OnlineAssignmentStatus::Found:
        // The polling routine is still running this call. Dropping its handle first means that a
        // handler of MatchFound that calls StopMatchSearch does not stop the routine from inside
        // itself.
        pollTicketRoutine = {};
        OnMatchFound(Now() - tA);
        return false;
    }
    engine().log().Warning("[CLIENT] Unknown ticket status " + std::to_string(assignment.status));
    EndSearch("Failed", Now() - tA);
    return false;
}

// A search that ends without a server: the ticket goes, then the failure is reported.
void ClientMultiplayEntryPoint::EndSearch(const std::string& error, float seconds)
{
    // Called from within the polling routine, so the handle is dropped before StopMatchSearch,
    // which would otherwise stop the routine that is executing.
    pollTicketRoutine = {};
    StopMatchSearch();
    OnMatchFailed(error, seconds);
}

void ClientMultiplayEntryPoint::StopMatchSearch()
{
    if (pollTicketRoutine) StopRoutine(pollTicketRoutine);
    pollTicketRoutine = {};
    // Can be called with no search running: the ticket is deleted only if there is one and the
    // services are attached, while the id is cleared either way.
    if (!ticketId.empty() && services()) services()->DeleteTicket(ticketId);
    ticketId.clear();
    PausePerformanceChecker(false);
}

void ClientMultiplayEntryPoint::OnMatchFailed(const std::string& error, float seconds)
{
    MatchFailed.Raise(error, seconds);
    PausePerformanceChecker(false);
}

void ClientMultiplayEntryPoint::OnMatchFound(float seconds)
{
    // A missing port becomes 0, which BeginConnection refuses. MatchFound is then still raised,
    // followed by StartedClient with false and UserConnectionFailed.
    const int port = assignment.port.value_or(0);
    MatchFound.Raise(assignment.matchId, ClientMultiplayEntryPointAddress(assignment.ip, port), seconds);
    BeginConnection(assignment.ip, port);
}

void ClientMultiplayEntryPoint::StopQosResult()
{
    if (qosRoutine) StopRoutine(qosRoutine);
    qosRoutine = {};
}

void ClientMultiplayEntryPoint::BeginConnection(const std::string& address, int port)
{
    const std::string text = ClientMultiplayEntryPointAddress(address, port);
    if (UserConnectionData* user = User()) user->ip_port = text;
    NetObjects* layer = network();
    ClientConnectionData payload;
    // Without services the id is empty, and FromPayload turns such a payload down.
    payload.playerId = services() ? services()->PlayerId() : std::string();
    const float t0 = Now();
    // The range is checked on the int, before the cast to 16 bits: 70000 would otherwise wrap to
    // 4464 and reach a different port. Port 0 is refused as well.
    const bool portInRange = port > 0 && port <= 65535;
    const bool started = layer && portInRange && layer->StartClient(address, static_cast<std::uint16_t>(port), payload.ToPayload());
    const float t1 = Now();
    // A true here says only that the client was started; the connection itself is reported by
    // OnClientConnected.
    StartedClient.Raise(text, started, t1 - t0);
    if (!started) UserConnectionFailed.Raise();
}

void ClientMultiplayEntryPoint::OnClientConnected(NetClientId client)
{
    (void)client;
    UserConnected.Raise();
    LoadLevel();
}

void ClientMultiplayEntryPoint::LoadLevel()
{
    ManagerScenes* scenes = ManagerScenes::instance();
    if (!scenes) return;
    scenes->currentGameMode = GameMode::Multiplayer;
    ManagerAnalytics::FireStartGame(false, scenes->garageID);
    // The handler is in place before the load is requested, so the end of the load cannot be
    // missed, and removing it first keeps it single if the client connects again.
    ManagerScenes::LoadMultipleScenesFinished.Remove(this, &ClientMultiplayEntryPoint::OnLoadMultipleScenesFinished);
    ManagerScenes::LoadMultipleScenesFinished.Add(this, &ClientMultiplayEntryPoint::OnLoadMultipleScenesFinished);
    scenes->LoadMultipleScenes(Scenes::LV_02Game, {Scenes::LA_02_SceneCITY});
}

void ClientMultiplayEntryPoint::OnLoadMultipleScenesFinished(Scenes scene)
{
    (void)scene;
    // Serves one load only; otherwise a later load of several scenes would report the level ready
    // again.
    ManagerScenes::LoadMultipleScenesFinished.Remove(this, &ClientMultiplayEntryPoint::OnLoadMultipleScenesFinished);
    // Set before the event so that handlers of LevelReady already read true.
    IsLevelReady = true;
    LevelReady.Raise();
}

void ClientMultiplayEntryPoint::Disconnect()
{
    IsLevelReady = false;
    NetObjects* layer = network();
    // A shutdown already under way is not started twice. During our own, leavingByChoice makes
    // OnClientStopped return at once; without it that handler would load the garage and the code
    // below might ask for it again.
    if (layer && !layer->ShutdownInProgress()) {
        leavingByChoice = true;   // the layer tells of its own shutdown at once: that is no server drop
        layer->Shutdown();
        leavingByChoice = false;
    }
    OwnerClientManualDisconnection.Raise();
    ManagerScenes* scenes = ManagerScenes::instance();
    if (scenes && scenes->GetCurrentScene() != Scenes::LA_01_GarageMenu_01)
        scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, false);
    ticketId.clear();
}

void ClientMultiplayEntryPoint::OnClientStopped(NetClientId client)
{
    (void)client;
    if (leavingByChoice) return;
    IsLevelReady = false;
    ManagerScenes* scenes = ManagerScenes::instance();
    // In the garage no level was entered, so the stop counts as a failed connection and is
    // reported. Anywhere else it is a drop during play, and the player is taken back to the garage
    // without that event.
    if (!scenes || scenes->GetCurrentScene() == Scenes::LA_01_GarageMenu_01) UserConnectionFailed.Raise();
    else scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, false);
    ticketId.clear();
}

bool ClientMultiplayEntryPoint::InternetOnline() const
{
    const TimeManager* time = TimeManager::instance();
    return time && time->isInternetAvailable();
}

void ClientMultiplayEntryPoint::InternetChangeState(bool online)
{
    if (online) return;
    // Going offline forgets the region. Both strings must go: an empty regionName makes
    // CheckRegion ask again, and OnRegions ignores an answer while regionId is filled. Coming back
    // online starts nothing here.
    userHasQos = false;
    if (UserConnectionData* user = User()) {
        user->regionName.clear();
        user->regionId.clear();
    }
    StopQosResult();
    StopMatchSearch();
}

void ClientMultiplayEntryPoint::CheckRegion()
{
    QosTime_A = Now();
    UserConnectionData* user = User();
    if (!user || user->regionName.empty()) {
        // An earlier request is stopped before a new one starts, so at most one region routine is
        // kept in qosRoutine.
        StopQosResult();
        if (RegionCanBeAsked()) qosRoutine = StartRoutine(GetQoSRegionHTTP());
        return;
    }
    // A region already known is reported again without a request, so listeners get their event on
    // each check.
    userHasQos = true;
    QosTime_B = Now();
    RegionIsReady.Raise(user->regionName, user->averagePingMS, user->averagePacketLoss, QosTime_B - QosTime_A,
                        "already_obtained");
}

// The region routine's first steps, which run at once.
bool ClientMultiplayEntryPoint::RegionCanBeAsked()
{
    // The connection is tested before the services, so when both are missing the reason given is
    // no_internet.
    if (!InternetOnline()) {
        engine().log().Info("Region not ready - No internet");
        RegionNotReady.Raise("no_internet");
        return false;
    }
    if (!services() || !ServicesInitialized()) {
        engine().log().Info("Region not ready - Init services");
        RegionNotReady.Raise("init_services");
        return false;
    }
    return true;
}

bool ClientMultiplayEntryPoint::CountryLocated() { return IPLocationUtil::userCountry && !IPLocationUtil::userCountry->empty(); }

// Waits for the country, and for a sign-in under way since the request carries its token, within one bound.
Routine ClientMultiplayEntryPoint::GetQoSRegionHTTP()
{
    // The bound runs on unscaled time, so a slowed or paused game does not stretch it. Started at
    // 100 s, with the country known at 103 and the sign-in done at 104, the request goes out at
    // 104. If the sign-in hangs, it goes out at 110 all the same, since only the country is tested
    // after the wait.
    const double until = engine().time().unscaledTime() + kCountryWaitSeconds;
    co_await WaitUntil{[this, until] {
        return engine().time().unscaledTime() >= until || (CountryLocated() && !authorizing);
    }};
    if (CountryLocated()) co_await AskRegions(*IPLocationUtil::userCountry);
    else RegionFailed("no country located in " + std::to_string(static_cast<int>(kCountryWaitSeconds)) + " s");
    qosRoutine = {};
}

// The country is taken by value: the routine keeps its own copy across the wait, whatever happens
// meanwhile to the shared one it was read from.
Routine ClientMultiplayEntryPoint::AskRegions(std::string country)
{
    auto answer = std::make_shared<RegionAnswer>();
    const std::string fleetId = multiplayerSettings ? multiplayerSettings->GetFleetID() : std::string();
    services()->GetQoSRegions(fleetId, [answer](std::optional<std::string> body, std::optional<OnlineError> error) {
        *answer = {true, std::move(body), std::move(error)};
    });
    const RegionAnswer* pending = answer.get();
    co_await WaitUntil{[pending] { return pending->done; }};
    OnRegions(*answer, country);
}

void ClientMultiplayEntryPoint::RegionFailed(const std::string& why)
{
    engine().log().Info("Region not ready - " + why);
    RegionNotReady.Raise("fail_exception");
}

void ClientMultiplayEntryPoint::OnRegions(const RegionAnswer& answer, const std::string& country)
{
    // An answer with no body fails with the service's own text, or with "no reply" when it gave
    // none.
    std::string error = answer.error ? answer.error->text : std::string("no reply");
    std::optional<std::vector<MultiplayQoSRegions>> rows;
    if (answer.body) rows = RegionUtility::ReadRows(*answer.body, error);
    if (!rows) return RegionFailed(error);
    const std::vector<Region> regions = RegionUtility::BuildRegions(*rows);
    const std::string fallback = multiplayerSettings ? multiplayerSettings->fallbackRegionId : MultiplayerSettings().fallbackRegionId;
    const Region region = RegionUtility::GetRegion(country, &regions, fallback);
    UserConnectionData* user = User();
    // The first region stored wins: a later answer is dropped without an event while regionId is
    // filled.
    if (!user || !user->regionId.empty()) return;
    user->regionId = region.ID;
    user->regionName = region.Name;
    user->averagePingMS = region.averagePingMS;
    user->averagePacketLoss = region.packetLossPercent;
    // The user's fields and this flag are set before RegionIsReady is raised, so a handler may
    // start a search at once and CreateQueueTicket finds the region, ping and loss in place.
    userHasQos = true;
    // The time reported includes the wait for the country and the sign-in: a check begun at 5.0 s
    // and answered at 7.5 s gives 2.5.
    QosTime_B = Now();
    RegionIsReady.Raise(user->regionName, user->averagePingMS, user->averagePacketLoss, QosTime_B - QosTime_A, "success");
}
