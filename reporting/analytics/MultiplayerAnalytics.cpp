/*
 * Turns the multiplayer flow, from opening the screen to leaving the match, into netplayer_
 * events. Handlers early in the flow leave values for later ones: the quick or join placement, the
 * region ping and the match id from the ticket. Fire_netplayer_start resets the session's flags
 * and latency sums, takes a snapshot of the connection and opens the session. While it is open,
 * other handlers only note what happened, such as zones seen or a pause, and a timer samples the
 * latency. Fire_netplayer_disconnect closes the session and sends the summary built from all of
 * this.
 */
#include "reporting/analytics/MultiplayerAnalytics.h"

#include "frame/GameHost.h"
#include "frame/ManagerScenes.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frontend/menu/UIGameMode.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "multiplayer/match/ClientPayload.h"
#include "multiplayer/match/MatchManager.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "multiplayer/match/UserConnectionData.h"
#include "multiplayer/ui/UI_MultiPause.h"
#include "platform/delayed_posts.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/math.h"
#include "platform/netobjects.h"
#include "platform/online_match.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/streaming/LoadAdditiveSceneTrigger.h"

namespace {
using MultiplayerEvent = ManagerAnalytics::EventType;
// The loader's events carry the name of whichever pack they concern, so the three bundle handlers
// compare against this name and ignore the rest.
constexpr const char* kMultiplayerAnalyticsPack = "multiplayer";

// The signed-in player of the online services; empty before sign-in.
std::string MultiplayerAnalyticsAuthId()
{
    const OnlineMatch* services = ClientMultiplayEntryPoint::services();
    return services ? services->PlayerId() : std::string();
}

int MultiplayerAnalyticsAvatarEdits()
{
    const ClientMultiplayEntryPoint* client = ClientMultiplayEntryPoint::instance;
    return client ? client->avatarEditCount : 0;
}

int MultiplayerAnalyticsMs(float seconds)
{
    // Halves go to the even neighbour: 0.0625 s is 62.5 ms and is sent as 62.
    return Mathf::RoundHalfToEven(seconds * 1000.0f);
}

double MultiplayerAnalyticsGameClock()
{
    Engine* engine = GameHost::TryEngine();
    // Without an engine both clocks read 0, so time differences taken then come out as 0 instead
    // of failing.
    return engine ? engine->time().time() : 0.0;
}

double MultiplayerAnalyticsRealClock()
{
    Engine* engine = GameHost::TryEngine();
    return engine ? engine->time().realtimeSinceStartup() : 0.0;
}

const UserConnectionData* MultiplayerAnalyticsConnection()
{
    const ClientPayload* payload = ClientPayload::instance;
    // The pointer is borrowed from the payload, which keeps ownership; use it at once and don't
    // store it. It is null without a payload or before the payload has connection data.
    return payload ? payload->userConnectionData.get() : nullptr;
}

std::string MultiplayerAnalyticsRegion()
{
    const UserConnectionData* data = MultiplayerAnalyticsConnection();
    return data ? data->regionName : std::string();
}

int MultiplayerAnalyticsConnectionPing()
{
    const UserConnectionData* data = MultiplayerAnalyticsConnection();
    // Without connection data the ping is sent as 0, which a reader of the events can't tell from
    // a measured 0.
    return Mathf::RoundHalfToEven(data ? data->averagePingMS : 0.0f);
}

std::string MultiplayerAnalyticsQueue()
{
    // Holding the shared_ptr keeps the settings alive while the queue is read. Without settings
    // the free-mode queue is reported.
    const std::shared_ptr<MultiplayerSettings> settings = MultiplayerSettings::instance();
    const QueueName queue = settings ? settings->defaultQueue : QueueName::freeMode;
    return std::string(EnumName(queue).value_or(""));
}

void MultiplayerAnalyticsFire(MultiplayerEvent type, AnalyticsProperties parameters = {})
{
    ManagerAnalytics::FireGenericEvent(type, std::move(parameters));
}
}  // namespace

MultiplayerAnalytics::MultiplayerAnalytics() = default;

MultiplayerAnalytics::~MultiplayerAnalytics()
{
    // The static events outlive this object, so its subscriptions must go before it does, or a
    // later event would call a destroyed reporter.
    OnDisable();
}

void MultiplayerAnalytics::OnEnable()
{
    // Makes enabling repeatable: old subscriptions are dropped before the new ones are added, so
    // no event is sent twice. Each Add below needs its matching Remove in OnDisable.
    OnDisable();
    UIGameMode::GameModeEntered.Add(this, &MultiplayerAnalytics::Fire_netplayer_showscreen);
    ManagerMegaskinsLoader::OnMSBundleStartDelivery.Add(this, &MultiplayerAnalytics::Fire_netplayer_bundle_start);
    // Ready and error are events of the loader object, unlike the static ones around them. If
    // there is no loader yet, they stay unsubscribed until the next OnEnable.
    if (ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance()) {
        loader->OnMSBundleReady.Add(this, &MultiplayerAnalytics::Fire_netplayer_bundle_complete);
        loader->OnMSBundleError.Add(this, &MultiplayerAnalytics::Fire_netplayer_bundle_error);
    }
    ClientMultiplayEntryPoint::UserAuthenticated.Add(this, &MultiplayerAnalytics::Fire_netplayer_auth);
    ClientMultiplayEntryPoint::UserAuthenticationFailed.Add(this, &MultiplayerAnalytics::Fire_netplayer_auth_failed);
    ClientMultiplayEntryPoint::RegionIsReady.Add(this, &MultiplayerAnalytics::Fire_netplayer_bestregion);
    ClientMultiplayEntryPoint::RegionNotReady.Add(this, &MultiplayerAnalytics::Fire_netplayer_region_failed);
    MatchManager::OnQuickMatch.Add(this, &MultiplayerAnalytics::Fire_netplayer_quickmatch);
    MatchManager::OnJoinMatch.Add(this, &MultiplayerAnalytics::Fire_netplayer_joinmatch);
    MatchManager::OnLobbyError.Add(this, &MultiplayerAnalytics::Fire_netplayer_lobby_error);
    ClientMultiplayEntryPoint::CreatedMatchRequest.Add(this, &MultiplayerAnalytics::Fire_netplayer_createticket);
    ClientMultiplayEntryPoint::MatchFound.Add(this, &MultiplayerAnalytics::Fire_netplayer_responseticket);
    ClientMultiplayEntryPoint::MatchFailed.Add(this, &MultiplayerAnalytics::Fire_netplayer_responseticketFailed);
    ClientMultiplayEntryPoint::StartedClient.Add(this, &MultiplayerAnalytics::Fire_netplayer_connection);
    ClientMultiplayEntryPoint::UserConnectionFailed.Add(this, &MultiplayerAnalytics::Fire_netplayer_connection_failed);
    NetVehicleController::OwnerClientReady.Add(this, &MultiplayerAnalytics::Fire_netplayer_start);
    NetVehicleController::OnEmojiDisplay.Add(this, &MultiplayerAnalytics::Fire_netplayer_emoji_select);
    NetVehicleController::OnBackFromBackground.Add(this, &MultiplayerAnalytics::CheckBackFromBackground);
    UINavigationManager::ScreenShowed.Add(this, &MultiplayerAnalytics::CheckPauseScreenShow);
    LoadAdditiveSceneTrigger::NewMapSectorLoaded.Add(this, &MultiplayerAnalytics::CheckNewMapLoad);
    ClientMultiplayEntryPoint::OwnerClientManualDisconnection.Add(this, &MultiplayerAnalytics::Fire_netplayer_manual_disconnect);
    NetVehicleController::OnPlayerDisconnected.Add(this, &MultiplayerAnalytics::Fire_netplayer_disconnect);
}

void MultiplayerAnalytics::OnDisable()
{
    // Mirrors OnEnable entry by entry. It also runs before the first subscription, from OnEnable
    // itself, so removing a handler that isn't there has to be harmless.
    UIGameMode::GameModeEntered.Remove(this, &MultiplayerAnalytics::Fire_netplayer_showscreen);
    ManagerMegaskinsLoader::OnMSBundleStartDelivery.Remove(this, &MultiplayerAnalytics::Fire_netplayer_bundle_start);
    // The loader is looked up again instead of remembered, since it may have gone since OnEnable.
    if (ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance()) {
        loader->OnMSBundleReady.Remove(this, &MultiplayerAnalytics::Fire_netplayer_bundle_complete);
        loader->OnMSBundleError.Remove(this, &MultiplayerAnalytics::Fire_netplayer_bundle_error);
    }
    ClientMultiplayEntryPoint::UserAuthenticated.Remove(this, &MultiplayerAnalytics::Fire_netplayer_auth);
    ClientMultiplayEntryPoint::UserAuthenticationFailed.Remove(this, &MultiplayerAnalytics::Fire_netplayer_auth_failed);
    ClientMultiplayEntryPoint::RegionIsReady.Remove(this, &MultiplayerAnalytics::Fire_netplayer_bestregion);
    ClientMultiplayEntryPoint::RegionNotReady.Remove(this, &MultiplayerAnalytics::Fire_netplayer_region_failed);
    MatchManager::OnQuickMatch.Remove(this, &MultiplayerAnalytics::Fire_netplayer_quickmatch);
    MatchManager::OnJoinMatch.Remove(this, &MultiplayerAnalytics::Fire_netplayer_joinmatch);
    MatchManager::OnLobbyError.Remove(this, &MultiplayerAnalytics::Fire_netplayer_lobby_error);
    ClientMultiplayEntryPoint::CreatedMatchRequest.Remove(this, &MultiplayerAnalytics::Fire_netplayer_createticket);
    ClientMultiplayEntryPoint::MatchFound.Remove(this, &MultiplayerAnalytics::Fire_netplayer_responseticket);
    ClientMultiplayEntryPoint::MatchFailed.Remove(this, &MultiplayerAnalytics::Fire_netplayer_responseticketFailed);
    ClientMultiplayEntryPoint::StartedClient.Remove(this, &MultiplayerAnalytics::Fire_netplayer_connection);
    ClientMultiplayEntryPoint::UserConnectionFailed.Remove(this, &MultiplayerAnalytics::Fire_netplayer_connection_failed);
    NetVehicleController::OwnerClientReady.Remove(this, &MultiplayerAnalytics::Fire_netplayer_start);
    NetVehicleController::OnEmojiDisplay.Remove(this, &MultiplayerAnalytics::Fire_netplayer_emoji_select);
    NetVehicleController::OnBackFromBackground.Remove(this, &MultiplayerAnalytics::CheckBackFromBackground);
    UINavigationManager::ScreenShowed.Remove(this, &MultiplayerAnalytics::CheckPauseScreenShow);
    LoadAdditiveSceneTrigger::NewMapSectorLoaded.Remove(this, &MultiplayerAnalytics::CheckNewMapLoad);
    ClientMultiplayEntryPoint::OwnerClientManualDisconnection.Remove(this, &MultiplayerAnalytics::Fire_netplayer_manual_disconnect);
    NetVehicleController::OnPlayerDisconnected.Remove(this, &MultiplayerAnalytics::Fire_netplayer_disconnect);
}

std::pair<std::string, std::string> MultiplayerAnalytics::SplitAddress(const std::string& ipPort)
{
    // Splits at the first colon: "host:7777" gives "host" and "7777", while "host" alone gives
    // "host" and an empty port. An empty address gives two empty parts.
    const std::size_t colon = ipPort.find(':');
    if (colon == std::string::npos) return {ipPort, ""};
    return {ipPort.substr(0, colon), ipPort.substr(colon + 1)};
}

void MultiplayerAnalytics::AddLatencySample(std::uint32_t milliseconds)
{
    // A zero is taken as no measurement and left out of both sum and count, so it doesn't pull the
    // average down. Samples of 40, 0 and 60 average 50, not 33.
    if (milliseconds == 0) return;
    latencySum += milliseconds;
    ++latencySamples;
}

void MultiplayerAnalytics::ScheduleLatencySample()
{
    Engine* engine = GameHost::TryEngine();
    if (!engine) return;
    // The timer is created on first use, when an engine is there to supply its main thread, and is
    // reused for later sessions.
    if (!latencyTimer) latencyTimer = std::make_unique<DelayedPosts>(engine->mainThread(), MultiplayerAnalyticsGameClock);
    // One chain of samples: each run takes a measurement and schedules the next. The first run
    // that finds the session closed returns without scheduling, which ends the chain.
    latencyTimer->After(kLatencySampleSeconds, [this] {
        if (!sessionOpen) return;
        // With no network layer the sample is skipped, but the chain goes on, so sampling resumes
        // once the layer is back. The round trip is measured to the server's client id.
        if (const NetObjects* layer = ClientMultiplayEntryPoint::network()) AddLatencySample(layer->CurrentRtt(kNetServerClientId));
        ScheduleLatencySample();
    });
}

void MultiplayerAnalytics::Fire_netplayer_showscreen(GameMode mode)
{
    // The event is raised for every game mode entered; only multiplayer counts as showing its
    // screen.
    if (mode != GameMode::Multiplayer) return;
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_showscreen);
    // Forgets the choice of an earlier visit, so later events don't carry an old "quick" or "join"
    // until the player picks again.
    currentPlacement = "none";
}

void MultiplayerAnalytics::Fire_netplayer_bundle_start(std::string pack)
{
    if (pack == kMultiplayerAnalyticsPack) MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_bundle_start);
}

void MultiplayerAnalytics::Fire_netplayer_bundle_complete(std::string pack)
{
    if (pack != kMultiplayerAnalyticsPack) return;
    // The time is that of the last silent download, read from the loader when the pack reports
    // ready, because the event itself brings only the pack's name.
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_bundle_complete,
                             {{"delivery_time", MultiplayerAnalyticsMs(DeliveryLoader::lastSilentDownloadTime)}});
}

void MultiplayerAnalytics::Fire_netplayer_bundle_error(std::string pack)
{
    if (pack == kMultiplayerAnalyticsPack) MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_bundle_error);
}

void MultiplayerAnalytics::Fire_netplayer_auth(std::string playerId, std::string status, float seconds)
{
    // The player id comes with the event here; later events read it from the online services
    // instead.
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_auth, {{"auth_id", std::move(playerId)},
                                                                {"result", std::move(status)},
                                                                {"response_time", MultiplayerAnalyticsMs(seconds)}});
}

void MultiplayerAnalytics::Fire_netplayer_auth_failed(std::string placement, float seconds)
{
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_auth_failed,
                             {{"placement", std::move(placement)}, {"response_time", MultiplayerAnalyticsMs(seconds)}});
}

void MultiplayerAnalytics::Fire_netplayer_bestregion(std::string region, float ping, float packetLoss, float seconds,
                                                     std::string status)
{
    // Kept unrounded for Fire_netplayer_start, which sends it as its average ping. The click and
    // ticket events read theirs from the connection data instead, so the two figures can differ.
    cache_ping = ping;
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_bestregion, {{"auth_id", MultiplayerAnalyticsAuthId()},
                                                                      {"result", std::move(status)},
                                                                      {"region", std::move(region)},
                                                                      {"average_ping", Mathf::RoundHalfToEven(ping)},
                                                                      {"average_packetloss", packetLoss},
                                                                      {"response_time", MultiplayerAnalyticsMs(seconds)}});
}

void MultiplayerAnalytics::Fire_netplayer_region_failed(std::string reason)
{
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_region_failed, {{"reason", std::move(reason)}});
}

void MultiplayerAnalytics::Fire_netplayer_quickmatch()
{
    // The placement must be set before the shared click event is sent, because that event reads
    // it. It then stays for the ticket, connection and start events of the same attempt.
    currentPlacement = "quick";
    Fire_netplayer_clickmatch();
}

void MultiplayerAnalytics::Fire_netplayer_joinmatch()
{
    currentPlacement = "join";
    Fire_netplayer_clickmatch();
}

void MultiplayerAnalytics::Fire_netplayer_clickmatch()
{
    // Shared by the quick and join handlers, which differ only in the placement. Region and ping
    // come from the connection data and are empty and 0 when there is none.
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_clickjoinmatch,
                             {{"auth_id", MultiplayerAnalyticsAuthId()},
                              {"region", MultiplayerAnalyticsRegion()},
                              {"average_ping", MultiplayerAnalyticsConnectionPing()},
                              {"queue", MultiplayerAnalyticsQueue()},
                              {"placement", currentPlacement},
                              {"avatar_edit_count", MultiplayerAnalyticsAvatarEdits()}});
}

void MultiplayerAnalytics::Fire_netplayer_lobby_error(std::string placement, std::string reason)
{
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_lobby_error,
                             {{"placement", std::move(placement)}, {"reason", std::move(reason)}});
}

void MultiplayerAnalytics::Fire_netplayer_createticket(float seconds)
{
    // The placement is the one left by the last quick or join click, since the request event
    // itself brings only its duration.
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_createticket,
                             {{"auth_id", MultiplayerAnalyticsAuthId()},
                              {"region", MultiplayerAnalyticsRegion()},
                              {"average_ping", MultiplayerAnalyticsConnectionPing()},
                              {"queue", MultiplayerAnalyticsQueue()},
                              {"response_time", MultiplayerAnalyticsMs(seconds)},
                              {"placement", currentPlacement}});
}

void MultiplayerAnalytics::Fire_netplayer_responseticket(std::string matchId, std::string ipPort, float seconds)
{
    // Copied before matchId is moved into the event below; the connection, start and disconnect
    // events all send this cached id.
    cache_match_id = matchId;
    // The split has to come before ipPort is moved into the event. Its parts are separate strings,
    // so the move doesn't disturb them.
    auto [ip, port] = SplitAddress(ipPort);
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_responseticket,
                             {{"auth_id", MultiplayerAnalyticsAuthId()},
                              {"region", MultiplayerAnalyticsRegion()},
                              {"match_id", std::move(matchId)},
                              {"ip_port", std::move(ipPort)},
                              {"ip", std::move(ip)},
                              {"port", std::move(port)},
                              {"response_time", MultiplayerAnalyticsMs(seconds)},
                              {"placement", currentPlacement}});
}

void MultiplayerAnalytics::Fire_netplayer_responseticketFailed(std::string error, float)
{
    // Sent under the name netplayer_match_failed. The float that comes with the failure is left
    // unnamed and isn't reported.
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_match_failed,
                             {{"reason", std::move(error)}, {"placement", currentPlacement}});
}

void MultiplayerAnalytics::Fire_netplayer_connection(std::string ipPort, bool success, float seconds)
{
    auto [ip, port] = SplitAddress(ipPort);
    // The match id is the one cached from the ticket response, as this event brings only the
    // address. The result is a boolean here, while the sign-in and region events send a status
    // text under the same key.
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_connection,
                             {{"auth_id", MultiplayerAnalyticsAuthId()},
                              {"region", MultiplayerAnalyticsRegion()},
                              {"match_id", cache_match_id},
                              {"ip_port", std::move(ipPort)},
                              {"ip", std::move(ip)},
                              {"port", std::move(port)},
                              {"result", success},
                              {"response_time", MultiplayerAnalyticsMs(seconds)},
                              {"placement", currentPlacement}});
}

void MultiplayerAnalytics::Fire_netplayer_connection_failed()
{
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_connection_failed, {{"placement", currentPlacement}});
}

void MultiplayerAnalytics::Fire_netplayer_start(std::string serverId, std::string allocationId, int players, float seconds)
{
    // From here to the latency counters, everything the disconnect summary reads is reset, so
    // nothing of an earlier match leaks into this one.
    emojiSelected = false;
    // The city is the starting zone; CheckNewMapLoad extends this value as further sectors load.
    zonesViewed = "city";
    // Any negative time means no return from the background yet; BackFromBackgroundRecently tests
    // for that.
    backFromBackgroundAt = -1.0;
    pauseShowed = false;
    manualDisconnection = false;
    start_time = MultiplayerAnalyticsGameClock();
    latencySum = 0;
    latencySamples = 0;
    const UserConnectionData* data = MultiplayerAnalyticsConnection();
    // Without connection data the address is empty, and Fire_netplayer_disconnect will then send
    // no summary for this session.
    const std::string ipPort = data ? data->ip_port : std::string();
    auto [ip, port] = SplitAddress(ipPort);
    // Built from copies, because the same strings are still needed for the caches below. The ping
    // is the one measured for the best region, not the connection's own average.
    AnalyticsProperties event{{"auth_id", MultiplayerAnalyticsAuthId()},
                              {"ip_port", ipPort},
                              {"ip", ip},
                              {"port", port},
                              {"server_id", serverId},
                              {"allocation_id", allocationId},
                              {"region", MultiplayerAnalyticsRegion()},
                              {"num_players", players},
                              {"response_time", MultiplayerAnalyticsMs(seconds)},
                              {"match_id", cache_match_id},
                              {"average_ping", Mathf::RoundHalfToEven(cache_ping)},
                              {"placement", currentPlacement}};
    // The ids are moved only now that the event holds its copies; moving them earlier would send
    // empty ones.
    cache_serverID = std::move(serverId);
    cache_allocationID = std::move(allocationId);
    // Region, address and player id are frozen here for the disconnect summary, because the live
    // connection data may have changed or gone by the time the player leaves.
    cache_region = MultiplayerAnalyticsRegion();
    cache_ip_port = ipPort;
    cache_auth_id = MultiplayerAnalyticsAuthId();
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_start, std::move(event));
    // Remembers whether a session was already open. A second start without a disconnect between
    // them keeps the running chain of samples instead of adding another, which would sample twice
    // as often.
    const bool sampling = sessionOpen;
    sessionOpen = true;
    if (!sampling) ScheduleLatencySample();
}

void MultiplayerAnalytics::Fire_netplayer_emoji_select(std::string emoji)
{
    // Besides its own event, an emoji marks the session, and the disconnect summary reports
    // whether one was used at all.
    emojiSelected = true;
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_emoji_select, {{"emoji_id", std::move(emoji)}});
}

bool MultiplayerAnalytics::BackFromBackgroundRecently() const
{
    // The negative start value must be ruled out first: shortly after launch, the clock minus -1
    // could still be under the interval and pass as a recent return. The real-time clock is used
    // here, not the game clock that times the session.
    return backFromBackgroundAt >= 0.0 && MultiplayerAnalyticsRealClock() - backFromBackgroundAt < BackFromBackgroundInterval;
}

void MultiplayerAnalytics::CheckBackFromBackground()
{
    if (BackFromBackgroundRecently()) return;   // the open window is not extended
    // For example, with a return at 100 s, another one inside the interval leaves the mark at 100;
    // the first one after the interval has passed sets a new mark.
    backFromBackgroundAt = MultiplayerAnalyticsRealClock();
}

void MultiplayerAnalytics::CheckPauseScreenShow(NavScreen* screen)
{
    // The cast gives null for other screens and for a null pointer, so only the multiplayer pause
    // screen raises the flag. It stays raised until the next start.
    if (dynamic_cast<UI_MultiPause*>(screen)) pauseShowed = true;
}

void MultiplayerAnalytics::CheckNewMapLoad(Scenes scene)
{
    const ManagerScenes* scenes = ManagerScenes::instance();
    // The sector trigger also fires in other game modes, whose loads must not count as zones seen
    // in a match.
    if (!scenes || scenes->currentGameMode != GameMode::Multiplayer) return;
    const bool airport = scene == Scenes::LA_02_SceneAIRPORT;
    const bool offroad = scene == Scenes::LA_02_SceneOFFROAD;
    // Each load moves the text at most one step. Airport and then offroad goes from "city" to
    // "city_and_airport" to "all", and the other order ends in "all" too. A zone already counted,
    // or any other scene, changes nothing.
    if (zonesViewed == "city" && airport) zonesViewed = "city_and_airport";
    else if (zonesViewed == "city" && offroad) zonesViewed = "city_and_offroad";
    else if ((zonesViewed == "city_and_airport" && offroad) || (zonesViewed == "city_and_offroad" && airport)) zonesViewed = "all";
}

void MultiplayerAnalytics::Fire_netplayer_manual_disconnect()
{
    // Sends nothing itself. The mark has to be set before the disconnect is handled, as it decides
    // the reason sent there.
    manualDisconnection = true;
}

void MultiplayerAnalytics::Fire_netplayer_disconnect(NetVehicleController* car)
{
    // The event is raised for other players' cars as well; only the local player's own car ends
    // the session. The address is filled in by Fire_netplayer_start, so without a start that had
    // one there is nothing to sum up.
    if (!car || !car->IsOwner || cache_ip_port.empty()) return;
    end_time = MultiplayerAnalyticsGameClock();
    // Stops the latency sampling: the next timer run sees the closed session and schedules no
    // more.
    sessionOpen = false;
    // The order sets the priority: leaving by the button wins even shortly after a return from the
    // background, and the background is blamed only inside its interval. Everything else is
    // "other".
    const char* reason = manualDisconnection ? "exit_button" : BackFromBackgroundRecently() ? "background_timeout" : "other";
    // The zero check avoids a division by zero when no sample was taken, and the cast to double
    // keeps the fraction for rounding. Samples adding up to 151 over 3 give 50.33, sent as 50.
    const int latency = latencySamples == 0 ? 0
                                            : static_cast<int>(Mathf::RoundHalfToEven(
                                                  static_cast<double>(latencySum) / latencySamples, 0));
    auto [ip, port] = SplitAddress(cache_ip_port);
    // Player id, address, region and server ids come from the values cached at the start, not from
    // the live services. The length is game-clock time in whole seconds with halves to even, so
    // 2.5 is sent as 2.
    MultiplayerAnalyticsFire(MultiplayerEvent::netplayer_disconnect,
                             {{"auth_id", cache_auth_id},
                              {"ip", std::move(ip)},
                              {"port", std::move(port)},
                              {"session_seconds", Mathf::RoundHalfToEven(static_cast<float>(end_time - start_time))},
                              {"server_id", cache_serverID},
                              {"allocation_id", cache_allocationID},
                              {"region", cache_region},
                              {"match_id", cache_match_id},
                              {"session_average_latency", latency},
                              {"num_players", static_cast<int>(NetVehicleController::allNetVehicleControllers.size()) + 1},
                              {"reason", reason},
                              {"zones_viewed", zonesViewed},
                              {"game_paused", pauseShowed},
                              {"emoji_selected", emojiSelected}});
}
